// The DMX channel dialog's 16-Bit box, worked by a click or by Space, on channels made
// through the dialogs: unticked and ticked again, a channel gets back its own fine
// channel, the one it was opened with or the one last typed; only a channel without
// one is offered the channel after its coarse one. A coarse channel typed while the box
// is ticked still takes the fine channel with it. Back as it opened, the dialog holds
// no input, and its Save leaves the channel and its sets exactly as they were.

#include "WheelWizardDriver.h"

namespace {

class SixteenBitBox : public WheelWizardDriver {
protected:
    // A 16-bit shutter (coarse 1, fine 7) and an 8-bit dimmer (coarse 10), each with
    // the sets the dialog gives it.
    void SetUp() override {
        WheelWizardDriver::SetUp();
        ASSERT_TRUE(addChannel({"SHUTTER", "1", false, "7"})) << scripted().messages.join(" | ").toStdString();
        ASSERT_TRUE(addChannel({"DIM", "10"})) << scripted().messages.join(" | ").toStdString();
        ASSERT_EQ(dmx()->cell(kShutter, 1), "7");
        ASSERT_EQ(dmx()->cell(kDimmer, 1), "");
        scripted().reset();
    }
    static constexpr int kShutter = 0;
    static constexpr int kDimmer = 1;

    static ContainerControlAttributePicker* picker() { return dmxDialog()->ContainerControlAttributePicker1; }
    // Everything selected in the field, then the keys typed (none empties it).
    static void retype(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
};

TEST_F(SixteenBitBox, TickedAgainAChannelGetsItsOwnFineChannelBack) {
    struct Step {
        enum Kind { Click, Space, TypeFine, ClearFine, TypeCoarse, ShowRow } kind;
        const char* text; // keys typed, or the row shown
        const char* coarse;
        const char* fine;
        bool ticked;
    };
    const struct {
        const char* name;
        int row;
        QList<Step> steps;
        // After the steps: "Save" leaves the file as it was, but for the channel's
        // coarse and fine attributes, which become these; none: "Cancel".
        const char* savedAs;
    } cases[] = {
        {"unticked and ticked by clicks", kShutter,
         {{Step::Click, "", "1", "", false}, {Step::Click, "", "1", "7", true}},
         R"(coarse="1" fine="7")"},
        {"unticked and ticked by Space", kShutter,
         {{Step::Space, "", "1", "", false}, {Step::Space, "", "1", "7", true}},
         R"(coarse="1" fine="7")"},
        {"emptied by hand, then ticked", kShutter,
         {{Step::ClearFine, "", "1", "", false}, {Step::Click, "", "1", "7", true}},
         R"(coarse="1" fine="7")"},
        {"a fine channel typed is the one given back", kShutter,
         {{Step::TypeFine, "9", "1", "9", true},
          {Step::Click, "", "1", "", false},
          {Step::Space, "", "1", "9", true}},
         R"(coarse="1" fine="9")"},
        {"a coarse channel typed while unticked leaves the fine channel", kShutter,
         {{Step::Click, "", "1", "", false},
          {Step::TypeCoarse, "3", "3", "", false},
          {Step::Click, "", "3", "7", true}},
         R"(coarse="3" fine="7")"},
        {"a coarse channel typed while ticked takes the fine channel with it", kShutter,
         {{Step::TypeCoarse, "3", "3", "4", true},
          {Step::Click, "", "3", "", false},
          {Step::Click, "", "3", "4", true}},
         R"(coarse="3" fine="4")"},
        {"an 8-bit channel is offered the channel after its coarse one", kDimmer,
         {{Step::Click, "", "10", "11", true},
          {Step::Click, "", "10", "", false},
          {Step::TypeCoarse, "20", "20", "", false},
          {Step::Space, "", "20", "21", true}},
         nullptr},
        {"the dialog following to another channel takes that channel's fine channel", kShutter,
         {{Step::ShowRow, "1", "10", "", false},
          {Step::Click, "", "10", "11", true},
          {Step::ShowRow, "0", "1", "7", true},
          {Step::Click, "", "1", "", false},
          {Step::Click, "", "1", "7", true}},
         R"(coarse="1" fine="7")"},
    };
    const QByteArray before = exportNow();
    ASSERT_FALSE(before.isEmpty()) << scripted().messages.join(" | ").toStdString();
    ASSERT_TRUE(before.contains(R"(coarse="1" fine="7")"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList tables = fixtureTypeTables();
        clickCell(dmx(), c.row, 2);
        ASSERT_TRUE(press(main->PushButtonEditRow));
        ASSERT_NE(dmxDialog(), nullptr);
        const QString highlight = picker()->TextFieldHighlight->text();
        int n = 0;
        for (const Step& s : c.steps) {
            QCheckBox* box = picker()->CheckBox16Bit;
            switch (s.kind) {
            case Step::Click:
                click(box);
                break;
            case Step::Space:
                box->setFocus();
                QTest::keyClick(box, Qt::Key_Space);
                break;
            case Step::TypeFine:
                retype(picker()->TextFieldDmxFine, s.text);
                break;
            case Step::ClearFine:
                retype(picker()->TextFieldDmxFine, "");
                break;
            case Step::TypeCoarse:
                retype(picker()->TextFieldDmxCoarse, s.text);
                break;
            case Step::ShowRow:
                clickCell(dmx(), QString(s.text).toInt(), 2);
                break;
            }
            ASSERT_NE(dmxDialog(), nullptr);
            EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), s.coarse) << "step " << n;
            EXPECT_EQ(picker()->TextFieldDmxFine->text(), s.fine) << "step " << n;
            EXPECT_EQ(picker()->CheckBox16Bit->isChecked(), s.ticked) << "step " << n;
            ++n;
        }
        if (!c.savedAs) {
            click(dmxDialog()->PushButtonCancel);
            ASSERT_EQ(dmxDialog(), nullptr);
            EXPECT_EQ(fixtureTypeTables(), tables);
            continue;
        }
        const QByteArray saved = QByteArray(c.savedAs);
        const bool asOpened = saved == R"(coarse="1" fine="7")";
        EXPECT_EQ(dmxDialog()->holdsUnsavedInput(), !asOpened);
        if (asOpened) {
            EXPECT_EQ(picker()->TextFieldHighlight->text(), highlight);
        }
        click(dmxDialog()->PushButtonUpdate);
        ASSERT_EQ(dmxDialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        QByteArray expected = before;
        expected.replace(R"(coarse="1" fine="7")", saved);
        EXPECT_EQ(exportNow().toStdString(), expected.toStdString());
        if (asOpened)
            continue;
        // The channel as it was, for the next case.
        ASSERT_TRUE(editChannel(kShutter, {"SHUTTER", "1", false, "7"}));
        ASSERT_EQ(exportNow().toStdString(), before.toStdString());
    }
}

} // namespace
