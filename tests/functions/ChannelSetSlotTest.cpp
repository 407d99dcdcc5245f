#include "ImportedFileFixture.h"

#include "store/ColourText.h"
#include "support/KeyboardWalk.h"
#include "support/WorkingDatabase.h"

#include <QRegularExpression>

#include <string>

// The channel-set dialog's Slot takes nothing (no slot) or a slot a wheel can have,
// whichever way the text reached it: the key filter stops only keys, not a paste. A
// slot a file brought stays the set's own while the user leaves it. A gel picked for a
// set goes into its slot, or the save says why it cannot.

namespace {

// The ways a user reaches a save of the slot on the imported COLOR1 wheel channel.
enum class Flow { SaveAndAddOnAnAdd, SaveOnAnAdd, SaveOnASetWithSlot, SaveOnASetWithoutSlot };

const std::pair<Flow, const char*> kFlows[] = {
    {Flow::SaveAndAddOnAnAdd, "Save and Add on a set added"},
    {Flow::SaveOnAnAdd, "Save on a set added"},
    {Flow::SaveOnASetWithSlot, "Save on the imported set Green, in slot 2"},
    {Flow::SaveOnASetWithoutSlot, "Save on the imported set rainbow, without slot"},
};

const QString kSlotMessage = QStringLiteral("Slot must be a whole number from 1 to 256.");
const QString kGelNeedsSlot = QStringLiteral(
    "The gel picked needs a Slot: please give the set the wheel slot (1 to 256) the gel goes into.");
const QString kDimTakesNoGel = QStringLiteral("The sets of the DIM channel take no gel: only a SCROLLER or "
                                              "COLOR1 to COLOR4 channel has a wheel. Cancel to "
                                              "leave the set without it.");

class ChannelSetSlot : public ImportedFileTest {
protected:
    void TearDown() override {
        delete WindowSwatchbook::existing();
        ImportedFileTest::TearDown();
    }

    // The COLOR1 wheel channel of a file another editor wrote: two functions, sets out
    // of DMX order, a set without slot ("rainbow").
    void importColourWheel() {
        scripted().reset();
        importData("sets_out_of_order.xml");
        colourRow = int(column(dmx(), 2).indexOf("COLOR1"));
        ASSERT_GE(colourRow, 0);
        scripted().reset();
    }

    // The dialog opened for the flow; an add is given the wheel's slot subattribute and
    // a usable name and range. Answers the button that saves.
    QPushButton* open(Flow flow) {
        selectChannel(colourRow);
        if (flow == Flow::SaveOnASetWithSlot || flow == Flow::SaveOnASetWithoutSlot) {
            edit(setRow(flow == Flow::SaveOnASetWithSlot ? "Green" : "rainbow"));
            EXPECT_NE(dialog(), nullptr);
            return dialog() ? dialog()->PushButtonUpdate : nullptr;
        }
        clickCell(sets(), setRow("Blue"), 1);
        add();
        EXPECT_NE(dialog(), nullptr);
        if (!dialog())
            return nullptr;
        choose("Select : COLOR1");
        fill("Amber", "128", "130");
        return flow == Flow::SaveAndAddOnAnAdd ? dialog()->PushButtonUpdateNew : dialog()->PushButtonUpdate;
    }

    // Digits as the keys type them; anything else pasted, which the key filter lets by.
    static void enterSlot(const QString& text) {
        QLineEdit* slot = dialog()->TextFieldSlotNumber;
        bool digits = !text.isEmpty();
        for (QChar c : text)
            digits = digits && c >= u'0' && c <= u'9';
        if (digits)
            retype(slot, text);
        else
            keyboard::paste(slot, text);
        ASSERT_EQ(slot->text(), text);
    }

    // The exported set of that name, its slot as the file numbers it ("-" for none), and
    // whether the wheel its function names holds that slot.
    QString exportedSlotOf(const QByteArray& xml, const QString& name) {
        const QStringList set =
            openingTags(xml, "ChannelSet").filter(QStringLiteral(" name=\"%1\"").arg(name));
        if (set.size() != 1)
            return QStringLiteral("%1 sets named %2").arg(set.size()).arg(name);
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral(" slot_index=\"([^\"]*)\"")).match(set[0]);
        if (!m.hasMatch())
            return QStringLiteral("-");
        const bool onWheel =
            !openingTags(xml, "Slot").filter(QStringLiteral(" index=\"%1\"").arg(m.captured(1))).isEmpty();
        return m.captured(1) + (onWheel ? "" : " (no such slot on the wheel)");
    }

    int colourRow = -1;
};

TEST_F(ChannelSetSlot, TextThatIsNoSlotIsRefusedNamingTheFieldAndItsRange) {
    // Read by its leading number, each of these was stored as a slot ("3x" as 3, "1e2"
    // as 100, the long one as 2147483647) or silently as none ("abc", "-1", "１２").
    const char* const entered[] = {"3x",  "12abc", "1e2", "123456789012345678901234567890",
                                   "abc", "-1",    "-",   "１２" /* full-width digits */,
                                   "2.5", "0",     "257", "00"};
    ASSERT_NO_FATAL_FAILURE(importColourWheel());
    const QByteArray exportBefore = exportFixtureType();
    const QStringList tablesBefore = fixtureTypeTables();

    for (const auto& [flow, flowName] : kFlows) {
        for (const char* text : entered) {
            // The set without slot shows "-": left so, it is the set's own.
            if (flow == Flow::SaveOnASetWithoutSlot && std::string(text) == "-")
                continue;
            SCOPED_TRACE(std::string(flowName) + ", Slot \"" + text + "\"");
            scripted().reset();
            selectChannel(colourRow);
            const QStringList listBefore = listRows();
            QPushButton* save = open(flow);
            ASSERT_NE(save, nullptr);
            WindowChannelsetAdd* d = dialog();
            ASSERT_NO_FATAL_FAILURE(enterSlot(QString::fromUtf8(text)));
            // The user goes on to the name before saving.
            d->TextFieldName->setFocus();
            const QStringList listOpen = listRows();

            click(save);
            EXPECT_EQ(scripted().messages, QStringList{kSlotMessage});
            EXPECT_TRUE(scripted().questions.isEmpty());
            ASSERT_EQ(dialog(), d) << "the dialog stays open, no next one";
            EXPECT_EQ(d->TextFieldSlotNumber->text(), QString::fromUtf8(text)) << "with what was entered";
            EXPECT_EQ(d->focusWidget(), d->TextFieldSlotNumber);
            EXPECT_EQ(listRows(), listOpen);
            EXPECT_EQ(fixtureTypeTables(), tablesBefore) << "nothing stored, the wheel untouched";

            click(d->PushButtonCancel);
            EXPECT_EQ(dialog(), nullptr);
            EXPECT_EQ(listRows(), listBefore);
        }
    }
    scripted().reset();
    EXPECT_EQ(exportFixtureType().toStdString(), exportBefore.toStdString());
}

// One message, the first of the fields in their order: Dmx From and Dmx To as text and
// as values, their order, then the slot, then where a gel picked would go.
TEST_F(ChannelSetSlot, OneMessageForTheFirstFieldRefusedSlotAfterDmxGelAfterSlot) {
    const struct {
        const char* from;
        const char* to;
        const char* slot;
        bool gel;
        QString message;
    } cases[] = {
        {"abc", "20", "3x", false, "Dmx From must be a whole number of 0 or more."},
        {"300", "20", "3x", true,
         "Dmx From value is out of range for the units selected by the radio button."},
        {"10", "4o", "3x", false, "Dmx To must be a whole number of 0 or more."},
        {"10", "256", "0", true, "Dmx To value is out of range for the units selected by the radio button."},
        {"30", "20", "3x", true,
         "Dmx From (30) lies above Dmx To (20): a set's DMX range runs from its first value up to its last."},
        {"10", "20", "3x", true, kSlotMessage},
        {"10", "20", "", true, kGelNeedsSlot},
    };
    ASSERT_NO_FATAL_FAILURE(importColourWheel());
    const QStringList tablesBefore = fixtureTypeTables();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " to " + c.to + ", slot \"" + c.slot +
                     (c.gel ? "\", a gel" : "\""));
        ASSERT_NE(open(Flow::SaveOnAnAdd), nullptr);
        keyboard::paste(dialog()->TextFieldDmxFrom, QString::fromUtf8(c.from));
        keyboard::paste(dialog()->TextFieldDmxTo, QString::fromUtf8(c.to));
        keyboard::paste(dialog()->TextFieldSlotNumber, QString::fromUtf8(c.slot));
        if (c.gel) {
            ASSERT_FALSE(pickGel("Lee", "106").isEmpty());
        }
        scripted().reset();
        click(dialog()->PushButtonUpdate);
        EXPECT_EQ(scripted().messages, QStringList{c.message});
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(fixtureTypeTables(), tablesBefore);
        click(dialog()->PushButtonCancel);
    }
}

// A slot typed or pasted with blanks or leading zeros is stored as its number, and
// the export writes it, counted from 0, as a slot of the channel's wheel; an empty
// field is no slot.
TEST_F(ChannelSetSlot, AUsableSlotIsStoredAsItsNumberAndExportedOnTheWheel) {
    const struct {
        Flow flow;
        const char* entered;
        const char* listed;   // the slot cell of the list and of the table
        const char* exported; // slot_index, "-" for none
    } cases[] = {
        {Flow::SaveOnAnAdd, " 4 ", "4", "3"},
        {Flow::SaveOnAnAdd, "007", "7", "6"},
        {Flow::SaveOnAnAdd, "", "-", "-"},
        {Flow::SaveAndAddOnAnAdd, "256", "256", "255"},
        {Flow::SaveOnASetWithSlot, "5", "5", "4"},
        {Flow::SaveOnASetWithSlot, "", "-", "-"},
        {Flow::SaveOnASetWithoutSlot, "1", "1", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kFlows[int(c.flow)].second) + ", Slot \"" + c.entered + "\"");
        ASSERT_NO_FATAL_FAILURE(importColourWheel());
        QPushButton* save = open(c.flow);
        ASSERT_NE(save, nullptr);
        const QString name = dialog()->TextFieldName->text();
        const int uid = dialog()->LabelUID->text().toInt();
        ASSERT_NO_FATAL_FAILURE(enterSlot(QString::fromUtf8(c.entered)));
        click(save);
        ASSERT_NO_FATAL_FAILURE(expectSavedAndClosed(c.flow == Flow::SaveAndAddOnAnAdd));
        const int saved = setRow(name);
        ASSERT_GE(saved, 0);
        EXPECT_EQ(sets()->cell(saved, 4), c.listed);
        const QStringList stored = storedSets(uid).filter(QStringLiteral("|%1|").arg(name));
        ASSERT_EQ(stored.size(), 1) << storedSets(uid).join(" / ").toStdString();
        EXPECT_EQ(stored[0].section('|', 4, 4), c.listed);
        EXPECT_EQ(exportedSlotOf(exportFixtureType(), name), c.exported);
    }
}

// A file may bring a slot beyond those a wheel can have (300). While the user leaves
// the field it is the set's own, and so is the "-" of a set without slot: a save
// changes nothing in the file. A slot typed in its place is judged.
TEST_F(ChannelSetSlot, ASlotTheFileBroughtStaysTheSetsOwnUntilTheUserReplacesIt) {
    importData("wheel_slot_beyond_256.xml");
    ASSERT_EQ(column(dmx(), 2), QStringList{"COLOR2"});
    selectChannel(0);
    ASSERT_EQ(sets()->cell(setRow("Frost"), 4), "300");
    const QByteArray imported = exportFixtureType();
    ASSERT_EQ(exportedSlotOf(imported, "Frost"), "299");
    scripted().reset();

    // Saved as opened; "-" pasted over the "-" it shows is the set's own too.
    for (const char* set : {"Frost", "rainbow"}) {
        SCOPED_TRACE(set);
        edit(setRow(set));
        ASSERT_NE(dialog(), nullptr);
        if (std::string(set) == "rainbow") {
            ASSERT_EQ(dialog()->TextFieldSlotNumber->text(), "-");
            keyboard::paste(dialog()->TextFieldSlotNumber, "-");
        }
        click(dialog()->PushButtonUpdate);
        EXPECT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(exportFixtureType().toStdString(), imported.toStdString());
        scripted().reset();
    }

    // Renamed, the set keeps its slot.
    renameSet(0, "Frost", "Haze");
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(sets()->cell(setRow("Haze"), 4), "300");
    const QByteArray renamed = exportFixtureType();
    EXPECT_EQ(exportedSlotOf(renamed, "Haze"), "299");
    scripted().reset();

    // Another slot typed is judged; typed back to the file's, it is the set's own again.
    const QStringList tablesBefore = fixtureTypeTables();
    edit(setRow("Haze"));
    ASSERT_NE(dialog(), nullptr);
    retype(dialog()->TextFieldSlotNumber, "301");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList{kSlotMessage});
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(fixtureTypeTables(), tablesBefore);
    retype(dialog()->TextFieldSlotNumber, "300");
    scripted().reset();
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(exportFixtureType().toStdString(), renamed.toStdString());
    scripted().reset();

    edit(setRow("Haze"));
    ASSERT_NE(dialog(), nullptr);
    retype(dialog()->TextFieldSlotNumber, "12");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(sets()->cell(setRow("Haze"), 4), "12");
    EXPECT_EQ(exportedSlotOf(exportFixtureType(), "Haze"), "11");
}

// A gel picked for a set is its slot's medium; a save that would store the set without
// it says why and stores nothing, the gel still shown: a set without slot, or on a
// channel without a wheel (a DIM channel offers the wheel's subattribute through "More
// of type COLOR...", and with it the slot and the colour rectangle).
TEST_F(ChannelSetSlot, AGelPickedIsNeverDroppedWithoutAWord) {
    enum Channel { ImportedColour1, MadeDim };
    const struct {
        const char* what;
        Channel channel;
        Flow flow; // an add, or the edit of rainbow, without slot
        const char* slot;
        QString message;
    } cases[] = {
        {"an add on the COLOR1 wheel, no slot, Save", ImportedColour1, Flow::SaveOnAnAdd, "", kGelNeedsSlot},
        {"an add on the COLOR1 wheel, no slot, Save and Add", ImportedColour1, Flow::SaveAndAddOnAnAdd, " ",
         kGelNeedsSlot},
        {"the set without slot on the COLOR1 wheel", ImportedColour1, Flow::SaveOnASetWithoutSlot, nullptr,
         kGelNeedsSlot},
        {"an add on the DIM channel, no slot", MadeDim, Flow::SaveOnAnAdd, "", kDimTakesNoGel},
        {"an add on the DIM channel, slot 2", MadeDim, Flow::SaveOnAnAdd, "2", kDimTakesNoGel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(importColourWheel());
        const int dimRow = makeDimChannel();
        ASSERT_GE(dimRow, 0);
        const int channel = c.channel == MadeDim ? dimRow : colourRow;
        selectChannel(channel);
        scripted().reset();
        const QByteArray exportBefore = exportFixtureType();
        scripted().reset();
        const QStringList listBefore = listRows();
        const QStringList tablesBefore = fixtureTypeTables();

        QPushButton* save = nullptr;
        if (c.channel == MadeDim) {
            clickCell(sets(), 0, 1);
            add();
            ASSERT_NE(dialog(), nullptr);
            choose("More of type COLOR...");
            choose("Select : COLOR1");
            ASSERT_TRUE(dialog()->RectangleColorMedia->isVisibleTo(dialog()));
            fill("Amber", "10", "20");
            save = dialog()->PushButtonUpdate;
        } else {
            save = open(c.flow);
        }
        ASSERT_NE(save, nullptr);
        WindowChannelsetAdd* d = dialog();
        if (c.slot)
            keyboard::paste(d->TextFieldSlotNumber, QString::fromUtf8(c.slot));
        const QString rgb = pickGel("Lee", "106");
        ASSERT_FALSE(rgb.isEmpty());
        const QStringList listOpen = listRows();

        click(save);
        EXPECT_EQ(scripted().messages, QStringList{c.message});
        ASSERT_EQ(dialog(), d) << "the dialog stays open, no next one";
        EXPECT_EQ(d->RectangleColorMedia->FillColor(), colourtext::colour(rgb)) << "the gel still shown";
        EXPECT_EQ(d->LabelWheelMediaName->text(), "L106");
        if (c.message == kGelNeedsSlot) {
            EXPECT_EQ(d->focusWidget(), d->TextFieldSlotNumber);
        }
        EXPECT_EQ(listRows(), listOpen);
        EXPECT_EQ(fixtureTypeTables(), tablesBefore) << "nothing stored";

        if (c.channel == MadeDim) {
            click(d->PushButtonCancel);
            EXPECT_EQ(dialog(), nullptr);
            EXPECT_EQ(listRows(), listBefore);
            EXPECT_EQ(exportFixtureType().toStdString(), exportBefore.toStdString());
            continue;
        }
        // Given a slot, the set goes there with the gel as the slot's medium.
        scripted().reset();
        const QString name = d->TextFieldName->text();
        retype(d->TextFieldSlotNumber, "4");
        click(save);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        if (dialog())
            click(dialog()->PushButtonCancel); // the next add, which Save and Add opened
        const int saved = setRow(name);
        ASSERT_GE(saved, 0);
        EXPECT_EQ(sets()->cell(saved, 4), "4");
        EXPECT_EQ(sets()->cellTag(saved, 4), rgb);
        const QByteArray xml = exportFixtureType();
        EXPECT_EQ(exportedSlotOf(xml, name), "3");
        EXPECT_EQ(openingTags(xml, "Slot").filter(QStringLiteral("index=\"3\" media_name=\"L106\"")).size(),
                  1)
            << openingTags(xml, "Slot").join('\n').toStdString();
    }
}

} // namespace
