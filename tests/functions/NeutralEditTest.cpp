// Imported fixture types survive every edit that changes nothing: each window opened
// and saved unchanged leaves the exported file byte for byte as it was.

#include "ChannelSetFixture.h"

#include "channel_editor/ContainerControlAttributePicker.h"
#include "colour_media/WindowScollerWizard.h"
#include "functions/WheelSlotClass.h"
#include "macros/WindowMacros.h"
#include "store/Module1.h"
#include "support/ConsoleFileCheck.h"
#include "support/FixtureTypeFiles.h"

#include <QAction>
#include <QDir>

#include <functional>

namespace {

class NeutralEdits : public ChannelSetTest, protected FixtureTypeFiles {
protected:
    void TearDown() override {
        delete WindowScollerWizard::existing();
        delete WindowMacros::existing();
        ChannelSetTest::TearDown();
    }

    // What the edit showed, less the export's own report.
    QStringList shownByEdit() const {
        QStringList shown = scripted().messages;
        shown.removeIf([](const QString& m) { return m.startsWith("Your fixture file "); });
        return shown;
    }

    // A console loads the file: every value usable, but for those the imported file
    // brings on purpose.
    void expectUsable(const QByteArray& file, const QString& what) const {
        EXPECT_EQ(consolefile::unallowed(file, unusableOnPurpose), QStringList()) << what.toStdString();
    }

    // Exports after one neutral edit and compares with the baseline. A file of junk
    // values (a text where a number belongs) may come out normalised: the first export
    // that differs becomes its baseline.
    void expectUnchanged(QByteArray& baseline, const QString& what, bool junk = false) {
        const QStringList shown = shownByEdit();
        EXPECT_TRUE(shown.isEmpty()) << what.toStdString() << ": " << shown.join(" | ").toStdString();
        scripted().reset();
        const QByteArray now = exportFixtureType();
        ASSERT_FALSE(now.isEmpty()) << what.toStdString() << ": "
                                    << scripted().messages.join(" | ").toStdString();
        expectUsable(now, what);
        if (junk && now != baseline)
            baseline = now;
        // Byte for byte: the channel type's feature and preset type too, as the file
        // had them, empty or unlike the catalogue's.
        EXPECT_EQ(now.toStdString(), baseline.toStdString()) << what.toStdString();
        scripted().reset();
    }

    void selectChannel(int row) {
        clickCell(dmx(), row, 2);
        window->WarningTimer_Action();
    }

    void saveChannelUnchanged(int row) {
        selectChannel(row);
        press(window->PushButtonEditRow);
        WindowDmxAdd* d = WindowDmxAdd::existing();
        ASSERT_TRUE(d);
        click(d->PushButtonUpdate);
        if (WindowDmxAdd::existing())
            WindowDmxAdd::existing()->PushButtonCancel_Action();
    }

    void saveSetUnchanged(int channelRow, int setRow) {
        selectChannel(channelRow);
        edit(setRow);
        ASSERT_TRUE(dialog());
        click(dialog()->PushButtonUpdate);
        if (dialog())
            dialog()->PushButtonCancel_Action();
    }

    void wizardDoneUnchanged(int row) {
        selectChannel(row);
        click(window->PushButtonScrollerGelstring);
        WindowScollerWizard* w = WindowScollerWizard::existing();
        ASSERT_TRUE(w);
        click(w->PushButton1);
        delete WindowScollerWizard::existing();
    }

    void macrosDoneUnchanged() {
        app->menuBar().item("ToolsMacros")->trigger();
        WindowMacros* m = WindowMacros::existing();
        ASSERT_TRUE(m);
        click(m->PushButtonDone);
        delete WindowMacros::existing();
    }

    QList<consolefile::Allowance> unusableOnPurpose;
};

// Files the import refuses, with the reason shown.
const QStringList kRefused = {"fixture_entity_bomb.xml", "fixture_external_entity.xml",
                              "fixture_truncated.xml", "fixture_wrong_root.xml",
                              "fixture_macro_index_beyond_32_bits.xml", "fixture_macro_index_empty.xml",
                              "fixture_macro_index_fraction.xml", "fixture_macro_index_letters.xml",
                              "fixture_macro_index_twice.xml", "fixture_macro_step_before_macro.xml"};

// Files of junk values: a save may write their numbers normalised, but shows nothing.
const QStringList kJunk = {"fixture_non_numeric.xml"};

TEST_F(NeutralEdits, EveryImportedFileExportsUnchangedAfterEachNeutralEdit) {
    const QDir data(QStringLiteral(QUORVANE_TEST_DATA));
    QStringList files;
    for (const QString& name : data.entryList({"*.xml"}, QDir::Files, QDir::Name)) {
        if ((name.startsWith("fixture_") || name.startsWith("scroller_") || name.startsWith("neutral_") ||
             name.startsWith("twin_") || name.startsWith("wheel_")) &&
            !kRefused.contains(name))
            files.append(name);
    }
    ASSERT_GE(files.size(), 8);

    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        scripted().reset();
        importFixtureType(*app, data.filePath(name));
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        QByteArray baseline = exportFixtureType();
        const bool junk = kJunk.contains(name);
        ASSERT_FALSE(baseline.isEmpty()) << scripted().messages.join(" | ").toStdString();
        unusableOnPurpose = consolefile::unusableOnPurpose(name);
        expectUsable(baseline, name + " imported");
        scripted().reset();

        for (int c = 0; c < dmx()->rowCount(); ++c) {
            const QString channel =
                QStringLiteral("%1 channel %2 (%3)").arg(name).arg(c).arg(dmx()->cell(c, 2));
            saveChannelUnchanged(c);
            expectUnchanged(baseline, channel + " saved", junk);
            selectChannel(c);
            for (int s = 0; s < sets()->rowCount(); ++s) {
                const QString set =
                    channel + QStringLiteral(" set %1 (%2)").arg(s).arg(sets()->cell(s, 1).left(40));
                saveSetUnchanged(c, s);
                expectUnchanged(baseline, set + " saved", junk);
            }
            if (WheelSlotClass::isWheelAttribute(dmx()->cell(c, 2))) {
                wizardDoneUnchanged(c);
                expectUnchanged(baseline, channel + " wizard done", junk);
            }
        }
        macrosDoneUnchanged();
        expectUnchanged(baseline, name + " macros done", junk);
    }
}

// A real edit of a channel another program wrote changes only what was edited: its
// feature and preset type stay as the file had them (here empty) through an edit of
// its channel number or of a set, and only a new attribute takes the catalogue's.
TEST_F(NeutralEdits, AChannelKeepsItsStoredNamesUntilItsAttributeChanges) {
    const QString path = QStringLiteral(QUORVANE_TEST_DATA "/fixture_placeholder_set.xml");
    const struct {
        const char* what;
        std::function<void()> edit;
        // The file expected: the one before the edit with these texts replaced, once each.
        QList<std::pair<QByteArray, QByteArray>> changes;
    } cases[] = {
        {"coarse channel 1 made 7",
         [this] {
             selectChannel(0);
             press(window->PushButtonEditRow);
             WindowDmxAdd* d = WindowDmxAdd::existing();
             ASSERT_TRUE(d);
             d->ContainerControlAttributePicker1->TextFieldDmxCoarse->setText("7");
             click(d->PushButtonUpdate);
             ASSERT_FALSE(WindowDmxAdd::existing());
         },
         {{R"(preset="" coarse="1">)", R"(preset="" coarse="7">)"}}},
        {"set \"Open\" renamed",
         [this] {
             selectChannel(0);
             edit(1);
             ASSERT_TRUE(dialog());
             ASSERT_EQ(dialog()->TextFieldName->text(), "Open");
             dialog()->TextFieldName->setText("Full");
             click(dialog()->PushButtonUpdate);
             ASSERT_FALSE(dialog());
         },
         {{R"(name="Open")", R"(name="Full")"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importFixtureType(*app, path);
        const QByteArray before = exportFixtureType();
        ASSERT_TRUE(
            before.contains(R"(<ChannelType index="0" attribute="DIM" feature="" preset="" coarse="1">)"));
        scripted().reset();
        c.edit();
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_TRUE(shownByEdit().isEmpty()) << shownByEdit().join(" | ").toStdString();
        QByteArray expected = before;
        for (const auto& [from, to] : c.changes) {
            ASSERT_EQ(expected.count(from), 1) << from.toStdString();
            expected.replace(from, to);
        }
        EXPECT_EQ(exportFixtureType().toStdString(), expected.toStdString());
    }

    // The attribute changed: the channel takes the new attribute's names.
    importFixtureType(*app, path);
    selectChannel(0);
    press(window->PushButtonEditRow);
    WindowDmxAdd* d = WindowDmxAdd::existing();
    ASSERT_TRUE(d);
    d->ContainerControlAttributePicker1->ComboBox1->setEditText("IRIS");
    // The file's sets go, once the user agreed.
    scripted().answers = {"actionPressed"};
    click(d->PushButtonUpdate);
    ASSERT_FALSE(WindowDmxAdd::existing()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(scripted().questions.size(), 1);
    const store::Rows catalogue = Module1::myDB->query(
        "SELECT FEATURE_NAME, PRESETTYPE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME = 'IRIS' LIMIT 1");
    ASSERT_EQ(catalogue.size(), 1u);
    EXPECT_TRUE(exportFixtureType().contains(
        QStringLiteral(R"(attribute="IRIS" feature="%1" preset="%2" coarse="1")")
            .arg(catalogue[0].text("FEATURE_NAME"), catalogue[0].text("PRESETTYPE_NAME"))
            .toUtf8()));
}

} // namespace
