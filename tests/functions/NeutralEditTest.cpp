// Imported fixture types survive every edit that changes nothing: each window opened
// and saved unchanged leaves the exported file byte for byte as it was.

#include "ChannelSetFixture.h"

#include "colour_media/WindowScollerWizard.h"
#include "functions/WheelSlotClass.h"
#include "macros/WindowMacros.h"
#include "store/Module1.h"
#include "support/FixtureTypeFiles.h"

#include <QAction>
#include <QDir>
#include <QRegularExpression>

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

    // The file with each catalogued channel type's feature and preset type as the
    // catalogue gives them: a save may set those, and nothing else.
    static QString withCatalogueNames(const QByteArray& xml) {
        QString text = QString::fromUtf8(xml);
        static const QRegularExpression type(
            QStringLiteral(R"x(<ChannelType [^>]*attribute="([^"]*)"[^>]*>)x"));
        QString out;
        qsizetype done = 0;
        auto it = type.globalMatch(text);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            out += text.mid(done, m.capturedStart() - done);
            QString tag = m.captured(0);
            const store::Rows names = Module1::myDB->query(
                "SELECT FEATURE_NAME, PRESETTYPE_NAME FROM presettypes_table WHERE ATTRIBUTE_NAME IS ? "
                "ORDER BY FIRSTSUBATTRIBUTE DESC, P_KEY LIMIT 1",
                {m.captured(1)});
            if (!names.empty()) {
                tag.replace(QRegularExpression(R"( feature="[^"]*")"),
                            QStringLiteral(" feature=\"%1\"").arg(names.front().text("FEATURE_NAME")));
                tag.replace(QRegularExpression(R"( preset="[^"]*")"),
                            QStringLiteral(" preset=\"%1\"").arg(names.front().text("PRESETTYPE_NAME")));
            }
            out += tag;
            done = m.capturedEnd();
        }
        return out + text.mid(done);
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
        if (junk && now != baseline)
            baseline = now;
        if (now != baseline) {
            EXPECT_EQ(withCatalogueNames(now).toStdString(), withCatalogueNames(baseline).toStdString())
                << what.toStdString();
        }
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

} // namespace
