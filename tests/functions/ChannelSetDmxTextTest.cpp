#include "ImportedFileFixture.h"

#include "support/KeyboardWalk.h"
#include "support/WorkingDatabase.h"

#include <QApplication>
#include <QClipboard>

// The channel-set dialog's Dmx From and Dmx To take whole numbers, whichever way the
// text reached them: the key filter stops only keys, not a paste. A text a file
// brought stays the set's own while the user leaves it.

namespace {

// The ways a user reaches a save of the two fields.
enum class Flow { SaveAndAddOnAnAdd, SaveOnAnAdd, SaveOnAnImportedWheelSet };

class ChannelSetDmxText : public ImportedFileTest {
protected:
    // An imported COLOR1 wheel channel with two functions whose sets stand out of DMX
    // order, and beside it the DIM channel made through the dialog.
    void importAndMakeDim() {
        importData("sets_out_of_order.xml");
        dimRow = makeDimChannel();
        ASSERT_GE(dimRow, 0);
        colourRow = int(column(dmx(), 2).indexOf("COLOR1"));
        ASSERT_GE(colourRow, 0);
        scripted().reset();
    }

    // The dialog opened for the flow, with valid numbers in both fields for a case to
    // paste over; answers the button that saves.
    QPushButton* open(Flow flow) {
        selectChannel(channelOf(flow));
        if (flow == Flow::SaveOnAnImportedWheelSet) {
            edit(setRow("Green"));
            EXPECT_NE(dialog(), nullptr);
            return dialog() ? dialog()->PushButtonUpdate : nullptr;
        }
        clickCell(sets(), 0, 1);
        add();
        EXPECT_NE(dialog(), nullptr);
        if (!dialog())
            return nullptr;
        fill("half", "10", "20");
        return flow == Flow::SaveAndAddOnAnAdd ? dialog()->PushButtonUpdateNew : dialog()->PushButtonUpdate;
    }

    int channelOf(Flow flow) const { return flow == Flow::SaveOnAnImportedWheelSet ? colourRow : dimRow; }

    int dimRow = -1;
    int colourRow = -1;
};

const std::pair<Flow, const char*> kFlows[] = {
    {Flow::SaveAndAddOnAnAdd, "Save and Add on a set added to the DIM channel"},
    {Flow::SaveOnAnAdd, "Save on a set added to the DIM channel"},
    {Flow::SaveOnAnImportedWheelSet, "Save on the imported set Green of the COLOR1 wheel"},
};

TEST_F(ChannelSetDmxText, PastedTextThatIsNoWholeNumberIsRefusedNamingItsField) {
    // Read by their leading number, these would be stored as a value ("12abc" as 12,
    // "abc" as 0) without a word; "-5", no DMX value either, is named like them.
    const char* const pasted[] = {"abc", "12abc", "1e2", "4o", "1.5", "12 3", "-5", "+7", "0x1F",
                                  "１２" /* full-width digits */};
    ASSERT_NO_FATAL_FAILURE(importAndMakeDim());
    const QStringList tablesBefore = fixtureTypeTables();

    for (const auto& [flow, flowName] : kFlows) {
        for (const bool to : {false, true}) {
            const QString field = to ? QStringLiteral("Dmx To") : QStringLiteral("Dmx From");
            for (const char* text : pasted) {
                SCOPED_TRACE(std::string(flowName) + ", " + field.toStdString() + " \"" + text + "\"");
                scripted().reset();
                selectChannel(channelOf(flow));
                const QStringList listBefore = listRows();
                QPushButton* save = open(flow);
                ASSERT_NE(save, nullptr);
                WindowChannelsetAdd* d = dialog();
                QLineEdit* entry = to ? d->TextFieldDmxTo : d->TextFieldDmxFrom;
                keyboard::paste(entry, QString::fromUtf8(text));
                ASSERT_EQ(entry->text(), QString::fromUtf8(text)) << "the paste passes the key filter";
                // The user goes on to the name before saving.
                d->TextFieldName->setFocus();
                const QStringList listOpen = listRows();

                click(save);
                EXPECT_EQ(scripted().messages, QStringList{field + " must be a whole number of 0 or more."});
                EXPECT_TRUE(scripted().questions.isEmpty());
                ASSERT_EQ(dialog(), d) << "the dialog stays open, no next one";
                EXPECT_EQ(entry->text(), QString::fromUtf8(text)) << "with what was pasted";
                EXPECT_EQ(d->focusWidget(), entry);
                EXPECT_EQ(listRows(), listOpen);
                EXPECT_EQ(fixtureTypeTables(), tablesBefore) << "nothing stored, the wheel untouched";

                click(d->PushButtonCancel);
                EXPECT_EQ(dialog(), nullptr);
                EXPECT_EQ(listRows(), listBefore);
            }
        }
    }
}

// Each field is judged as text, then as a value of the units chosen, Dmx From first;
// the range runs up from From to To.
TEST_F(ChannelSetDmxText, EachFieldIsJudgedAsTextThenAsAValueFromFirst) {
    const struct {
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"abc", "xyz", "Dmx From must be a whole number of 0 or more."},
        {"12abc", "300", "Dmx From must be a whole number of 0 or more."},
        {"300", "abc", "Dmx From value is out of range for the units selected by the radio button."},
        {"99999999999", "5", "Dmx From value is out of range for the units selected by the radio button."},
        {"5", "4o", "Dmx To must be a whole number of 0 or more."},
        {"5", "256", "Dmx To value is out of range for the units selected by the radio button."},
        {" 200 ", "100",
         "Dmx From (200) lies above Dmx To (100): a set's DMX range runs from its first value up to its last."},
    };
    ASSERT_NO_FATAL_FAILURE(importAndMakeDim());
    const QStringList tablesBefore = fixtureTypeTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to);
        scripted().reset();
        ASSERT_NE(open(Flow::SaveOnAnAdd), nullptr);
        keyboard::paste(dialog()->TextFieldDmxFrom, QString::fromUtf8(c.from));
        keyboard::paste(dialog()->TextFieldDmxTo, QString::fromUtf8(c.to));
        click(dialog()->PushButtonUpdate);
        EXPECT_EQ(scripted().messages, QStringList{QString::fromUtf8(c.message)});
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->TextFieldDmxFrom->text(), QString::fromUtf8(c.from));
        EXPECT_EQ(dialog()->TextFieldDmxTo->text(), QString::fromUtf8(c.to));
        EXPECT_EQ(fixtureTypeTables(), tablesBefore);
        click(dialog()->PushButtonCancel);
    }
}

// What passes is stored as it was before the fields were judged as text: a blank
// field as 0, a number with blanks around it or leading zeros as the number.
TEST_F(ChannelSetDmxText, BlankFieldsAndNumbersWithBlanksStoreWhatTheyStoredBefore) {
    const struct {
        Flow flow;
        const char* units; // radio caption
        const char* from;
        const char* to;
        const char* stored; // from-to in the list and the table
    } cases[] = {
        {Flow::SaveOnAnAdd, "8Bit", "", " 12 ", "0-12"},
        {Flow::SaveOnAnAdd, "8Bit", "", "", "0-0"},
        {Flow::SaveOnAnAdd, "8Bit", "   ", "255 ", "0-255"},
        {Flow::SaveOnAnAdd, "8Bit", "007", "010", "7-10"},
        {Flow::SaveOnAnAdd, "%", " 50 ", "100", "127-255"},
        {Flow::SaveAndAddOnAnAdd, "8Bit", " 12 ", "20 ", "12-20"},
        {Flow::SaveOnAnImportedWheelSet, "8Bit", " 44", "84 ", "44-84"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.units) + " \"" + c.from + "\" to \"" + c.to + "\"");
        ASSERT_NO_FATAL_FAILURE(importAndMakeDim());
        QPushButton* save = open(c.flow);
        ASSERT_NE(save, nullptr);
        const QString name = dialog()->TextFieldName->text();
        const int uid = dialog()->LabelUID->text().toInt();
        for (QRadioButton* r : {dialog()->RadioButtonFeatureDecimal, dialog()->RadioButtonFeature16Bit,
                                dialog()->RadioButtonFeaturePercent}) {
            if (r->text() == QLatin1StringView(c.units))
                click(r);
        }
        keyboard::paste(dialog()->TextFieldDmxFrom, QString::fromUtf8(c.from));
        keyboard::paste(dialog()->TextFieldDmxTo, QString::fromUtf8(c.to));
        click(save);
        ASSERT_NO_FATAL_FAILURE(expectSavedAndClosed(c.flow == Flow::SaveAndAddOnAnAdd));
        const int saved = int(column(sets(), 1).indexOf(name));
        ASSERT_GE(saved, 0);
        EXPECT_EQ(sets()->cell(saved, 2) + "-" + sets()->cell(saved, 3), c.stored);
        const QStringList stored = storedSets(uid).filter(QStringLiteral("|%1|").arg(name));
        ASSERT_EQ(stored.size(), 1) << storedSets(uid).join(" / ").toStdString();
        EXPECT_EQ(stored[0].section('|', 2, 3).replace('|', '-'), c.stored);
    }
}

// A file may bring text no console reads as a value ("zero"); the save reads it as it
// always has (0) while the user leaves it, and judges what the user puts in its place.
TEST_F(ChannelSetDmxText, TextAFileBroughtIsReadAsBeforeUntilTheUserReplacesIt) {
    importData("fixture_non_numeric.xml");
    selectChannel(0);
    ASSERT_EQ(column(sets(), 1), QStringList({"Full"}));
    ASSERT_EQ(sets()->cell(0, 2) + " to " + sets()->cell(0, 3), "zero to ' OR ''='");
    const QStringList tablesBefore = fixtureTypeTables();
    scripted().reset();

    // Pasted over one of them, the other left as loaded: only the pasted one is named.
    for (const bool to : {false, true}) {
        SCOPED_TRACE(to ? "Dmx To pasted" : "Dmx From pasted");
        edit(0);
        ASSERT_NE(dialog(), nullptr);
        QLineEdit* entry = to ? dialog()->TextFieldDmxTo : dialog()->TextFieldDmxFrom;
        keyboard::paste(entry, "12abc");
        click(dialog()->PushButtonUpdate);
        EXPECT_EQ(scripted().messages,
                  QStringList{(to ? QStringLiteral("Dmx To") : QStringLiteral("Dmx From")) +
                              " must be a whole number of 0 or more."});
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(entry->text(), "12abc");
        EXPECT_EQ(fixtureTypeTables(), tablesBefore);
        click(dialog()->PushButtonCancel);
        scripted().reset();
    }

    // Left as loaded, with only the name changed, both read as 0, as before.
    edit(0);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->TextFieldDmxFrom->text(), "zero");
    retype(dialog()->TextFieldName, "Full on");
    click(dialog()->PushButtonUpdate);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(storedSets(1001).value(0).section('|', 1, 3), "Full on|0|0");
}

} // namespace
