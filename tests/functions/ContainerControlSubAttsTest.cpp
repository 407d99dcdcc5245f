/*
 * Tests of the subattribute panel in the main window, which shows the newest remembered channel
 * function of the clicked channel's subattribute, with its DMX range turned from 24 bits into the
 * channel's 8 or 16 bits, and stores a field back when it loses the focus or when CheckBox1 is
 * toggled. Each test stores a fresh channel, remembers a function through DBAccessController and
 * clicks the channel's row. It then reads the newest row of channelfunction_table to see what was
 * stored. Temporary triggers that raise an abort stand for a database that refuses a write, and
 * scripted() collects the messages shown.
 */
#include "shell/MainWindowFixture.h"

#include "functions/ContainerControlSubAtts.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"

#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The panel in the main window, with one channel whose first set is shown.
class SubAttsPanelTest : public MainWindowTest {
protected:
    // The window is made active because the tests move the focus between fields, and a lost-focus
    // store needs focus events.
    void SetUp() override {
        MainWindowTest::SetUp();
        panel = window->ContainerControlSubAtts1;
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    }

    // Remembers a channel function: encoder from and to, DMX from and to at 24 bits,
    // physical from and to.
    static void remember(const QString& subAttribute, const QString& attribute, const QStringList& six) {
        // The six values come in the order encoder from and to, DMX from and to at 24 bits,
        // physical from and to; each call stores a row newer than the last, which is why a later
        // call wins over an earlier one.
        DBAccessController c;
        c.CHANNELFUNCTION_SUBATTRIBUTE = subAttribute;
        c.CHANNELFUNCTION_ATTRIBUTE_NAME = attribute;
        c.CHANNELFUNCTION_FROM = six[0];
        c.CHANNELFUNCTION_TO = six[1];
        c.CHANNELFUNCTION_MIN_DMX_24 = six[2];
        c.CHANNELFUNCTION_MAX_DMX_24 = six[3];
        c.CHANNELFUNCTION_PHYSFROM = six[4];
        c.CHANNELFUNCTION_PHYSTO = six[5];
        c.UpdateSubAttributeDefaults();
    }

    // Stores a channel of one set, remembers its function and clicks it.
    void showChannel(const QString& attribute, const QString& fine, const QStringList& six) {
        // A fresh database and an empty list keep rows from an earlier case from counting as the
        // newest; clicking column 2 of the only row selects the channel and fills the panel.
        useFreshWorkingDatabase();
        window->ListBoxDMXChannels->removeAllRows();
        addChannel({"1", fine, attribute, 1001, true, {{attribute, "a", "0", "255"}}});
        remember(attribute, attribute, six);
        clickCell(window->ListBoxDMXChannels, 0, 2);
    }

    // Reads one column of the row with the highest P_KEY, which is the function remembered last;
    // gives "none" when the table has no rows.
    static QString rememberedNewest(const char* column) {
        const QString sql = QStringLiteral("SELECT %1 FROM channelfunction_table ORDER BY P_KEY DESC LIMIT 1")
                                .arg(QLatin1StringView(column));
        const QByteArray text = sql.toLatin1();
        const store::Rows rows = Module1::myDB->query(text.constData());
        return rows.empty() ? QStringLiteral("none") : rows[0].at(0).toText();
    }

    // Types into a field as the user does, and moves on to the name field.
    void typeInto(QLineEdit* field, const QString& text) {
        // Selecting all makes the keys replace the old text, and moving the focus to the name
        // field afterwards is what fires the field's lost-focus store.
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
        window->TextFieldFixTypeName->setFocus();
    }

    // Same order as the six values given to remember, so a test can compare what is shown with
    // what was remembered.
    QStringList shown() const {
        return {panel->TextFieldFeatureFrom->text(),         panel->TextFieldFeatureTo->text(),
                panel->TextFieldFeatureDmxRangeFrom->text(), panel->TextFieldFeatureDmxRangeTo->text(),
                panel->TextFieldFeaturePhysicalFrom->text(), panel->TextFieldFeaturePhysicalTo->text()};
    }

    ContainerControlSubAtts* panel = nullptr;
};

// DMX from 0 to 16777215 is the whole 24-bit range, shown as 255 at 8 bits and 65535 at 16 bits.
const QStringList kFull{"0", "100", "0", "16777215", "0", "1"};

TEST_F(SubAttsPanelTest, ShowsTheNewestFunctionAtTheChannelsResolution) {
    struct Case {
        const char* fine;
        qint32 bits;
        const char* maximum;
        const char* rangeLabel;
    };
    // No fine channel means 8 bits, fine channel "2" means 16; 8421504 at 24 bits is shown as
    // 8421504 / 65793 = 128 at 8 bits and as 8421504 / 256 = 32896 at 16 bits.
    const Case cases[] = {{"", 8, "128", "(0-255) 8-bit"}, {"2", 16, "32896", "(0-65535) 16-bit"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        showChannel("DIM", c.fine, kFull);
        EXPECT_EQ(shown(), (QStringList{"0", "100", "0", c.bits == 8 ? "255" : "65535", "0", "1"}));
        // A newer remembered function wins.
        remember("DIM", "DIM", {"5", "95", "0", "8421504", "0", "1"});
        // Refreshing the panel picks up the function remembered just before.
        window->populateSubAttContainer();
        EXPECT_EQ(shown(), (QStringList{"5", "95", "0", c.maximum, "0", "1"}));
        EXPECT_EQ(panel->mBitSize, c.bits);
        EXPECT_EQ(panel->LabelFeatureDmxRange->text(), c.rangeLabel);
        EXPECT_EQ(panel->LabelSubAttributeCurrent->text(), "DIM");
        EXPECT_EQ(panel->LabelFeaturePhysical->text(), DBAccessController().GetSubAttributePhysicalUnits("DIM"));
        EXPECT_EQ(window->GroupBox1->title(),
                  "Subattribute: DIM (" + DBAccessController().FindSubAttrPrettyName("DIM") + ") ");
        EXPECT_TRUE(panel->RectangleColourChip->isHidden());
    }
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

TEST_F(SubAttsPanelTest, AFieldIsStoredWhenItLosesTheFocus) {
    struct Case {
        const char* fine;
        const char* field;
        const char* typed;
        const char* column;
        const char* stored;
    };
    // Worked conversions back to 24 bits: at 8 bits a minimum of 1 is 1 × 65793 = 65793 and 255 is
    // 16777215; at 16 bits a minimum of 100 is 100 × 256 = 25600 and a maximum of 65535 is stored
    // as 16777215, the top of its step. Physical and encoder values are stored as typed.
    const Case cases[] = {
        {"", "TextFieldFeatureDmxRangeFrom", "1", "CFT_CHANNELFUNCTION_MIN_DMX_24", "65793"},
        {"", "TextFieldFeatureDmxRangeTo", "255", "CFT_CHANNELFUNCTION_MAX_DMX_24", "16777215"},
        {"2", "TextFieldFeatureDmxRangeTo", "65535", "CFT_CHANNELFUNCTION_MAX_DMX_24", "16777215"},
        {"2", "TextFieldFeatureDmxRangeFrom", "100", "CFT_CHANNELFUNCTION_MIN_DMX_24", "25600"},
        {"", "TextFieldFeaturePhysicalTo", "-5", "CFT_CHANNELFUNCTION_PHYSTO", "-5"},
        {"", "TextFieldFeaturePhysicalFrom", "-132.5", "CFT_CHANNELFUNCTION_PHYSFROM", "-132.5"},
        {"", "TextFieldFeatureFrom", "12", "CFT_CHANNELFUNCTION_FROM", "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        showChannel("DIM", c.fine, kFull);
        window->WarningTimer_Action();
        // The check box is clicked only when it is not already checked, so the fields end up
        // enabled, as the next lines require.
        if (!panel->CheckBox1->isChecked())
            QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        auto* field = panel->findChild<QLineEdit*>(c.field);
        ASSERT_NE(field, nullptr);
        ASSERT_TRUE(field->isEnabled());

        typeInto(field, c.typed);
        EXPECT_EQ(rememberedNewest(c.column), c.stored);
        EXPECT_EQ(field->text(), c.typed) << "the field keeps what was typed until the next refresh";
    }
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

TEST_F(SubAttsPanelTest, AllowEditingStoresWhatChangedBeforeOpeningOrClosingTheFields) {
    // 100000 at 8 bits shows as 1, since 100000 / 65793 is about 1.52 and the fraction is dropped.
    showChannel("DIM", "", {"0", "100", "0", "100000", "0", "1"});
    window->WarningTimer_Action();
    EXPECT_EQ(panel->TextFieldFeatureDmxRangeTo->text(), "1");

    // The stored value between two 8-bit steps stays as stored: nothing was changed.
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    // Toggling without a change must not write back the shown 1 as 65793.
    EXPECT_EQ(rememberedNewest("CFT_CHANNELFUNCTION_MAX_DMX_24"), "100000");
    EXPECT_TRUE(panel->TextFieldFeatureDmxRangeTo->isEnabled());
    EXPECT_TRUE(panel->TextFieldFeaturePhysicalFrom->isEnabled());

    // A text set while the field had no focus, as a store the database refused leaves
    // it, is stored with the others.
    panel->TextFieldFeatureTo->setText("50");
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    EXPECT_EQ(rememberedNewest("CFT_CHANNELFUNCTION_TO"), "50");
    EXPECT_EQ(rememberedNewest("CFT_CHANNELFUNCTION_MAX_DMX_24"), "100000");
    EXPECT_FALSE(panel->TextFieldFeatureTo->isEnabled());
    EXPECT_FALSE(panel->TextFieldFeatureDmxRangeFrom->isEnabled());
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

TEST_F(SubAttsPanelTest, SeveralFieldsStoredAtOnceAreOneCommandWithOneMessage) {
    const QStringList full{"0", "100", "0", "100000", "0", "1"};
    struct Case {
        const char* what;
        bool databaseRefuses;
        QStringList stored; // encoder to, physical to, DMX to at 24 bits
        QStringList shownAfter;
        QStringList message;
    };
    // DMX from 256 lies outside 0 to 255 and "1-" is no whole number, so both are refused and show
    // the stored 0 again, while encoder to 90 and physical to 0.5 are valid. In the second case
    // the trigger refuses the update, so 100 and 1 stay stored and the fields keep 90 and 0.5; in
    // both cases every reason comes in a single message.
    const Case cases[] = {
        {"the valid fields are stored, the refused ones show the stored values",
         false,
         {"90", "0.5", "100000"},
         {"0", "90", "0", "1", "0", "0.5"},
         {"Dmx Range Minumum must be a whole number from 0 to 255.",
          "Encoder Readout Minumum must be a whole number."}},
        {"the database refuses the rest: nothing stored, one message",
         true,
         {"100", "1", "100000"},
         {"0", "90", "0", "1", "0", "0.5"},
         {"Dmx Range Minumum must be a whole number from 0 to 255.",
          "Encoder Readout Minumum must be a whole number.", "The range of DIM was not stored: "}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showChannel("DIM", "", full);
        window->WarningTimer_Action();
        QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        scripted().reset();
        panel->TextFieldFeatureDmxRangeFrom->setText("256");
        panel->TextFieldFeatureFrom->setText("1-");
        panel->TextFieldFeatureTo->setText("90");
        panel->TextFieldFeaturePhysicalTo->setText("0.5");
        if (c.databaseRefuses) {
            // The trigger aborts every update of channelfunction_table with the text "disk is
            // full", which the message must then contain; it is dropped straight after the click
            // so later reads and cases can write again.
            ASSERT_TRUE(Module1::myDB->write("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON channelfunction_table "
                                             "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
        }
        QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
        if (c.databaseRefuses) {
            ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER refuse"));
        }

        ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
        const QString message = scripted().messages.front();
        for (const QString& part : c.message)
            EXPECT_TRUE(message.contains(part)) << message.toStdString();
        EXPECT_EQ(message.contains("disk is full"), c.databaseRefuses) << message.toStdString();
        EXPECT_EQ((QStringList{rememberedNewest("CFT_CHANNELFUNCTION_TO"), rememberedNewest("CFT_CHANNELFUNCTION_PHYSTO"),
                               rememberedNewest("CFT_CHANNELFUNCTION_MAX_DMX_24")}),
                  c.stored);
        // Listed in this order: DMX from, encoder to, encoder from, DMX to, physical from,
        // physical to.
        EXPECT_EQ((QStringList{panel->TextFieldFeatureDmxRangeFrom->text(), panel->TextFieldFeatureTo->text(),
                               panel->TextFieldFeatureFrom->text(), panel->TextFieldFeatureDmxRangeTo->text(),
                               panel->TextFieldFeaturePhysicalFrom->text(), panel->TextFieldFeaturePhysicalTo->text()}),
                  c.shownAfter);
    }
}

TEST_F(SubAttsPanelTest, AFailedCommandThatPutsThePanelBackLeavesItsValuesUntouched) {
    useFreshWorkingDatabase();
    window->ListBoxDMXChannels->removeAllRows();
    // DIM is the first channel and the one clicked; IRIS becomes the first channel once DIM is
    // deleted.
    addChannel({"1", "", "DIM", 1001, true, {{"DIM", "a", "0", "255"}}});
    addChannel({"2", "", "IRIS", 1002, false, {{"IRIS", "a", "0", "255"}}});
    remember("IRIS", "IRIS", kFull);
    remember("DIM", "DIM", {"0", "100", "0", "100000", "0", "1"});
    clickCell(window->ListBoxDMXChannels, 0, 2);
    window->WarningTimer_Action();
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    const QStringList before = shown();
    // The 100000 remembered for DIM shows as 1 at 8 bits.
    ASSERT_EQ(before[3], "1");

    // "-" on DIM: the panel shows IRIS, the new first channel, until the order of the
    // channels left cannot be stored; then the window is put back as it was.
    ASSERT_TRUE(Module1::myDB->write("CREATE TEMP TRIGGER refuse BEFORE UPDATE ON channeltype_table "
                                     "BEGIN SELECT RAISE(ABORT, 'disk is full'); END"));
    scripted().reset();
    window->WarningTimer_Action();
    QTest::mouseClick(window->PushButtonDeleteRow, Qt::LeftButton);
    ASSERT_TRUE(Module1::myDB->write("DROP TRIGGER refuse"));
    ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
    // The refused reorder puts the deleted row back, so both channels are listed again.
    ASSERT_EQ(window->ListBoxDMXChannels->rowCount(), 2);
    EXPECT_EQ(shown(), before);

    // The fields as they were stand for what is stored: leaving them writes nothing.
    scripted().reset();
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    // Had the restored fields been taken as changed, the maximum would have been rewritten as
    // 65793.
    EXPECT_EQ(rememberedNewest("CFT_CHANNELFUNCTION_MAX_DMX_24"), "100000");
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
}

TEST_F(SubAttsPanelTest, APhysicalFieldTakesOneDecimalPointAndTheOthersNone) {
    showChannel("DIM", "", kFull);
    window->WarningTimer_Action();
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    const struct {
        QLineEdit* field;
        const char* keys;
        const char* kept;
    } cases[] = {
        {panel->TextFieldFeaturePhysicalFrom, "-1.2.3", "-1.23"},
        {panel->TextFieldFeaturePhysicalTo, "..5", ".5"},
        {panel->TextFieldFeatureFrom, "-1.5", "-15"},
        {panel->TextFieldFeatureDmxRangeTo, "-1.5", "15"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        c.field->setFocus();
        c.field->selectAll();
        QTest::keyClicks(c.field, c.keys);
        EXPECT_EQ(c.field->text(), c.kept);
    }
    // A point that replaces the selected one is typed.
    QLineEdit* physical = panel->TextFieldFeaturePhysicalFrom;
    physical->setFocus();
    // Selects the point at index 2 of "-1.23", so the typed point replaces it rather than adding a
    // second one; the focus move afterwards stores the value.
    physical->setSelection(2, 1);
    QTest::keyClicks(physical, ".");
    EXPECT_EQ(physical->text(), "-1.23");
    window->TextFieldFixTypeName->setFocus();
    EXPECT_EQ(rememberedNewest("CFT_CHANNELFUNCTION_PHYSFROM"), "-1.23");
}

TEST_F(SubAttsPanelTest, TheColourMixingAttributesShowAChipByTheirPhysicalDirection) {
    struct Case {
        const char* attribute;
        const char* from;
        const char* to;
        const char* colourName;
        QColor chip;
    };
    // The colour follows the attribute and the physical direction: COLORRGB1 from 0 to 1 is red
    // and from 1 to 0 is cyan. A range of 0 to 2, COLORRGB4 or DIM gets no colour name and no
    // chip, so the title ends in ") ".
    const Case cases[] = {
        {"COLORRGB1", "0", "1", "RED", QColor(255, 0, 0)},
        {"COLORRGB1", "1", "0", "CYAN", QColor(0, 255, 255)},
        {"COLORRGB2", "1", "0", "MAGENTA", QColor(255, 0, 255)},
        {"COLORRGB3", "0", "1", "BLUE", QColor(0, 0, 255)},
        {"COLORRGB3", "1", "0", "YELLOW", QColor(255, 255, 0)},
        {"COLORRGB2", "0", "2", "", {}},
        {"COLORRGB4", "0", "1", "", {}},
        {"DIM", "0", "1", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.attribute) + " " + c.from + " " + c.to);
        showChannel(c.attribute, "", {"0", "100", "0", "16777215", c.from, c.to});
        const QString pretty = DBAccessController().FindSubAttrPrettyName(c.attribute);
        EXPECT_EQ(window->GroupBox1->title(),
                  "Subattribute: " + QString(c.attribute) + " (" + pretty + ") " + c.colourName);
        EXPECT_EQ(panel->DrawColourChip, c.chip.isValid());
        EXPECT_EQ(!panel->RectangleColourChip->isHidden(), c.chip.isValid());
        if (c.chip.isValid()) {
            EXPECT_EQ(panel->ColourChip, c.chip);
            EXPECT_EQ(panel->RectangleColourChip->palette().color(QPalette::Window), c.chip);
        }
    }

    showChannel("COLORRGB1", "", kFull);
    // The pretty name of COLORRGB1 is "R", and full range 0 to 1 still names the colour red.
    EXPECT_EQ(window->GroupBox1->title(), "Subattribute: COLORRGB1 (R) RED");

    // A changed direction shows as soon as its field loses the focus.
    showChannel("COLORRGB2", "", {"0", "100", "0", "16777215", "1", "0"});
    window->WarningTimer_Action();
    QTest::mouseClick(panel->CheckBox1, Qt::LeftButton);
    // Physical to 1 makes the range run from 1 to 1, with no direction, so the chip is hidden and
    // the colour name leaves the title.
    typeInto(panel->TextFieldFeaturePhysicalTo, "1");
    EXPECT_TRUE(panel->RectangleColourChip->isHidden());
    EXPECT_TRUE(window->GroupBox1->title().endsWith(") "));
}

TEST_F(SubAttsPanelTest, WithoutAChannelOfThePairTheRangeIsShownAndStoredAt8Bits) {
    showChannel("DIM", "2", kFull);
    EXPECT_EQ(panel->LabelFeatureDmxRange->text(), "(0-65535) 16-bit");
    remember("SHUTTER", "DIM", kFull);
    // SHUTTER is remembered under the attribute DIM and made the panel's subattribute; the panel
    // then has bit size 0 and shows the 24-bit maximum at 8 bits as 255.
    window->mSubAttributeChannelSets = "SHUTTER";
    window->populateSubAttContainer();
    EXPECT_EQ(panel->mBitSize, 0);
    EXPECT_EQ(panel->TextFieldFeatureDmxRangeTo->text(), "255");
    EXPECT_EQ(panel->LabelFeatureDmxRange->text(), "(0-65535) 16-bit") << "the label keeps its text";

    // Stored back from what is shown, not as 0: a maximum as the last value of its step.
    panel->LostFocusUpdate("TextFieldFeatureDmxRangeTo", "128");
    EXPECT_EQ(rememberedNewest("CFT_CHANNELFUNCTION_MAX_DMX_24"), QString::number(128 * 65793 + 65792));
}

} // namespace
