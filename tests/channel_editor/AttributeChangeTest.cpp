/*
 * Checks what happens when the attribute of an existing DMX channel is changed, across nine
 * prepared channels. The helpers drive the editor: addChannel and saveSet press its buttons, while
 * shownSets and wheelSlots read back the set list and the wheel_table row count. The test rebuilds
 * the fixture for each case with TearDown then SetUp, then records the exported file and the
 * stored state. Where a question is expected, it is first answered with cancel and nothing may
 * change; then it is answered with the action and the new default sets are checked.
 */
#include "DmxDialogFixture.h"

#include "functions/ContainerControlSubAtts.h"
#include "functions/WindowChannelsetAdd.h"
#include "store/Module1.h"
#include "support/FixtureTypeFiles.h"

#include <functional>

// A channel given another attribute gets the new attribute's default sets. What it
// held beyond its own defaults (sets made or changed by hand, a file's functions, a
// wheel) goes only after a question that names it; "Go Back" returns to the dialog
// with nothing stored.

namespace {

class AttributeChangeTest : public DmxDialogTest, protected FixtureTypeFiles {
protected:
    void TearDown() override {
        // Closes a channel-set dialog that a failed case may have left open before the base
        // fixture tears down; deleting null does nothing.
        delete WindowChannelsetAdd::existing();
        DmxDialogTest::TearDown();
    }

    // Calls WarningTimer_Action by hand instead of waiting for the timer; the helpers do this
    // before each step that clicks.
    void tick() { window->WarningTimer_Action(); }

    // "+" under the DMX list, the attribute typed (or a colour shortcut clicked), Save.
    void addChannel(const QString& attribute, bool sixteenBit = false, const QString& range = {},
                    const QString& shortcut = {}) {
        tick();
        click(window->PushButtonAddRow);
        // An ASSERT in this void helper only returns from the helper, so the test checks
        // HasFatalFailure after prepare.
        ASSERT_NE(dialog(), nullptr);
        if (sixteenBit)
            click(picker()->CheckBox16Bit);
        if (shortcut.isEmpty()) {
            typeAttribute(attribute);
        } else {
            // The shortcut path clicks every button on tab 3 whose text matches, e.g. "Cyan", and
            // then requires the attribute box to show the expected attribute.
            clickTab(3);
            for (QPushButton* b : picker()->findChildren<QPushButton*>()) {
                if (b->text() == shortcut)
                    click(b);
            }
            ASSERT_EQ(picker()->ComboBox1->currentText(), attribute);
        }
        // An empty range types nothing; the PAN case types "360".
        QTest::keyClicks(picker()->TextFieldPhysEntry1, range);
        click(dialog()->PushButtonUpdate);
        // The dialog being gone means the save was accepted; otherwise the messages the user would
        // have seen are printed.
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    }

    // The channel-set dialog on the current channel, opened by "+" or by "…" on a set,
    // filled and saved.
    void saveSet(int editedRow, const QString& name, const QString& from, const QString& to) {
        tick();
        // A row of 0 or more edits that set, chosen by clicking its cell in column 1; -1 adds a
        // new set. saveSet(1, "Full", "255", "255") turns SHUTTER's second set into "Full".
        if (editedRow >= 0) {
            clickCell(setList(), editedRow, 1);
            tick();
        }
        click(editedRow >= 0 ? window->PushButtonEditRowChannelset : window->PushButtonAddRowChannelset);
        WindowChannelsetAdd* d = WindowChannelsetAdd::existing();
        ASSERT_NE(d, nullptr);
        retype(d->TextFieldName, name);
        retype(d->TextFieldDmxFrom, from);
        retype(d->TextFieldDmxTo, to);
        click(d->PushButtonUpdate);
        ASSERT_EQ(WindowChannelsetAdd::existing(), nullptr) << scripted().messages.join('|').toStdString();
    }

    QStringList shownSets() const {
        QStringList rows;
        // Each row becomes its first four cells joined by spaces, e.g. "COLOR2 min 0 0".
        for (int r = 0; r < setList()->rowCount(); ++r)
            rows << setRow(r).mid(0, 4).join(' ');
        return rows;
    }

    static qint64 wheelSlots() {
        const store::Rows rows = Module1::myDB->query("SELECT COUNT(*) FROM wheel_table");
        // Answers -1 when the query gives no row, so that case never compares equal to an expected
        // count of 0.
        return rows.empty() ? -1 : rows.front().at(0).toInteger();
    }
};

TEST_F(AttributeChangeTest, WorkBeyondTheDefaultsGoesOnlyAfterAQuestionThatNamesIt) {
    const QString data = QStringLiteral(QUORVANE_TEST_DATA "/");
    struct Case {
        const char* what;
        // Brings the fixture type to where the user changes the attribute; answers the
        // channel's row.
        std::function<int()> prepare;
        const char* from;
        const char* to;
        // What the question says will be removed; none asked when null.
        const char* removed;
        QStringList setsAfter; // name, from, to
        qint64 wheelSlotsAfter;
    };
    const Case cases[] = {
        {"an imported wheel channel with a second function",
         [&] {
             importFixtureType(*app, data + "fixture_roundtrip.xml");
             return 1;
         },
         "COLOR1", "COLOR2",
         "\"Open\" (0\u20139), \"Red\" (10\u201319), the function NOT_IN_ANY_CATALOGUE and its wheel of 2 slots "
         "(Open, Lee 106 Primary Red)",
         {"COLOR2 min 0 0", "COLOR2 max 255 255"}, 0},
        {"an imported wheel channel of many sets",
         [&] {
             importFixtureType(*app, data + "wheel_two_functions.xml");
             return 0;
         },
         "COLOR1", "COLOR3",
         "its 9 sets and its wheel of 5 slots (Open White, Lee 106 Primary Red, Lee 119 Dark Blue, Lee 139 Primary "
         "Green, Lee 101 Yellow)",
         {"COLOR3 min 0 0", "COLOR3 max 255 255"}, 5},
        {"a set added by hand",
         [&] {
             addChannel("DIM");
             // Adds "Half" beside DIM's sets "closed" and "open", so the question names all three.
             saveSet(-1, "Half", "128", "128");
             return 0;
         },
         "DIM", "IRIS", "\"closed\" (0\u20130), \"Half\" (128\u2013128) and \"open\" (255\u2013255)",
         {"IRIS min 0 0", "IRIS max 255 255"}, 0},
        {"a default set renamed",
         [&] {
             addChannel("SHUTTER");
             saveSet(1, "Full", "255", "255");
             return 0;
         },
         "SHUTTER", "FROST", "\"min\" (0\u20130) and \"Full\" (255\u2013255)",
         {"FROST min 0 0", "FROST max 255 255"}, 0},
        {"a channel just made beside a wheel no function names",
         [&] {
             importFixtureType(*app, data + "wheel_unused_color2.xml");
             addChannel("COLOR2");
             return 1;
         },
         "COLOR2", "COLOR3",
         "its wheel of 5 slots (Open, Lee 202 Half CT Blue, Lee 201 Full CT Blue, Lee 205 Half CT Orange, Lee 204 "
         "Full CT Orange)",
         {"COLOR3 min 0 0", "COLOR3 max 255 255"}, 0},
        {"a dimmer just made",
         [&] {
             addChannel("DIM");
             return 0;
         },
         "DIM", "IRIS", nullptr, {"IRIS min 0 0", "IRIS max 255 255"}, 0},
        // The second one's values are the newest remembered for DUMMY, and the defaults:
        // the first keeps its own.
        {"a DUMMY just made whose physical range was edited, beside another one made after it",
         [&] {
             addChannel("DUMMY");
             tick();
             ContainerControlSubAtts* panel = window->ContainerControlSubAtts1;
             click(panel->CheckBox1);
             panel->TextFieldFeaturePhysicalTo->selectAll();
             QTest::keyClicks(panel->TextFieldFeaturePhysicalTo, "5");
             click(panel->CheckBox1);
             addChannel("DUMMY");
             clickCell(dmxList(), 0, 2);
             return 0;
         },
         "DUMMY", "IRIS", "\"min\" (0\u20130) and \"max\" (255\u2013255)", {"IRIS min 0 0", "IRIS max 255 255"}, 0},
        {"a 16-bit pan just made with its range",
         [&] {
             addChannel("IRIS");
             // A 16-bit PAN with range 360; after the change the new attribute's sets run to 65535
             // and include home at 32768.
             addChannel("PAN", true, "360");
             return 1;
         },
         "PAN", "TILT", nullptr, {"TILT min 0 0", "TILT home 32768 32768", "TILT max 65535 65535"}, 0},
        {"a colour mix just made with a subtractive shortcut",
         [&] {
             addChannel("COLORRGB1", false, {}, "Cyan");
             return 0;
         },
         "COLORRGB1", "COLORRGB2", nullptr, {"COLORRGB2 min 0 0", "COLORRGB2 max 255 255"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh fixture; on the first pass this replaces the one gtest set
        // up for the test.
        TearDown();
        SetUp();
        const int row = c.prepare();
        // Stops the case if an ASSERT inside prepare's helpers failed.
        ASSERT_FALSE(HasFatalFailure());
        // Column 2 of the DMX list holds the attribute; the prepared channel must carry the case's
        // starting one.
        ASSERT_EQ(dmxList()->cell(row, 2), c.from);
        scripted().reset();
        const QByteArray exported = exportFixtureType();
        ASSERT_FALSE(exported.isEmpty()) << scripted().messages.join('|').toStdString();
        // The reset after the export means only the questions and messages of the attribute change
        // are counted.
        scripted().reset();
        clickCell(dmxList(), row, 2);
        tick();
        // The state before the change, compared after "Go Back" to prove nothing was stored.
        const std::string before = everything();
        const QStringList setsBefore = shownSets();

        click(window->PushButtonEditRow);
        WindowDmxAdd* d = dialog();
        ASSERT_NE(d, nullptr);
        typeAttribute(QString::fromLatin1(c.to));
        if (c.removed) {
            // "Go Back": the dialog as it was, nothing stored, the file as before.
            scripted().answers = {"cancelPressed"};
            click(d->PushButtonUpdate);
            ASSERT_EQ(scripted().questions.size(), 1);
            const ScriptedInteraction::Question q = scripted().questions.first();
            // For DIM to IRIS this reads: Save replaces the sets of DIM with the default sets of
            // IRIS; "closed" (0–0), "Half" (128–128) and "open" (255–255) will be removed.
            EXPECT_EQ(q.message, QStringLiteral("Save replaces the sets of %1 with the default sets of %2; %3 will be "
                                                "removed.")
                                     .arg(c.from, c.to, QString::fromUtf8(c.removed)))
                << q.message.toStdString();
            EXPECT_EQ(q.action, "Replace");
            EXPECT_EQ(q.cancel, "Go Back");
            EXPECT_FALSE(q.showAlternate);
            EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
            ASSERT_EQ(dialog(), d) << "the dialog stays open";
            EXPECT_EQ(picker()->ComboBox1->currentText(), c.to);
            EXPECT_EQ(shownSets(), setsBefore);
            EXPECT_EQ(everything(), before);
            EXPECT_EQ(exportFixtureType().toStdString(), exported.toStdString());
            scripted().reset();
            // The second press of Save is answered with the action, "Replace".
            scripted().answers = {"actionPressed"};
        }

        click(d->PushButtonUpdate);
        // The counter was reset before this press, so 1 means the Replace press asked exactly
        // once; cases without a removal text must ask nothing.
        EXPECT_EQ(scripted().questions.size(), c.removed ? 1 : 0) << "one question at most";
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();
        EXPECT_EQ(dmxList()->cell(row, 2), c.to);
        EXPECT_EQ(shownSets(), c.setsAfter);
        // The wheel_table count after the change: 5 for the many-set wheel case, 0 for every other
        // case.
        EXPECT_EQ(wheelSlots(), c.wheelSlotsAfter);
        const QByteArray changed = exportFixtureType();
        EXPECT_FALSE(changed.isEmpty()) << scripted().messages.join('|').toStdString();
        // The exported file must name the new attribute as attribute="…", e.g. attribute="TILT".
        EXPECT_TRUE(changed.contains(QStringLiteral("attribute=\"%1\"").arg(c.to).toUtf8()));
    }
}

} // namespace
