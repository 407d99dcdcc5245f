// The import loads the channel shown last once, when the file has been read, instead of
// after every element. What the user finds afterwards must be exactly what loading it
// after every element leaves: the same rows in every table, the same lists, the same
// highlighted channel, panel and messages. The reference below does the per-element
// refresh through the main window's own entry point, and both imports of every file
// are compared field by field.

#include "RealAppFixture.h"

#include "exchange/MainWindowExchange.h"
#include "functions/ContainerControlSubAtts.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <memory>

namespace {

// The main window as the import drives it (MainWindowExchange), with a hook after each
// call for the tests to look in or change what it does.
class ForwardingTarget : public ImportTarget {
public:
    void setFixtureTypeName(const QString& t) override { window.setFixtureTypeName(t); }
    void setFixtureTypeMode(const QString& t) override { window.setFixtureTypeMode(t); }
    void setFixtureTypeShortName(const QString& t) override { window.setFixtureTypeShortName(t); }
    void setManufacturer(const QString& t) override { window.setManufacturer(t); }
    void setShortManufacturer(const QString& t) override { window.setShortManufacturer(t); }
    void selectModuleClassRow(int row) override { window.selectModuleClassRow(row); }
    void selectModuleBeamRow(int row) override { window.selectModuleBeamRow(row); }
    void setBeamIntensity(int value) override { window.setBeamIntensity(value); }
    void setBeamAngle(const QString& t) override { window.setBeamAngle(t); }
    void appendDmxChannel(const ImportedDmxChannel& c) override { window.appendDmxChannel(c); }
    void showChannel(const QString& uid) override { window.showChannel(uid); }
    void setImportRunning(bool running) override { window.setImportRunning(running); }
    void keepWork() override { window.keepWork(); }
    void finishImport() override { window.finishImport(); }
    void restoreWork() override { window.restoreWork(); }

    ::MainWindowExchange window;
};

// The reference: every channel shown is loaded at once, element by element, the
// selection context, the channel-set list and the panel refreshed after each end tag.
class PerElementRefresh : public ForwardingTarget {
public:
    void showChannel(const QString& uid) override {
        Window1* w = Window1::existing();
        ASSERT_NE(w, nullptr);
        const ListBox* list = w->ListBoxDMXChannels;
        int row = -1;
        for (int r = 0; r < list->rowCount() && row < 0 && !uid.isEmpty(); ++r) {
            if (list->cell(r, 3) == uid)
                row = r;
        }
        w->makeDmxChannelCurrent(row);
        ++shown;
    }

    int shown = 0;
};

void addTable(QStringList& state, const char* name, const char* sql) {
    bool ok = false;
    const store::Rows rows = Module1::myDB->query(sql, {}, &ok);
    state << QStringLiteral("%1: %2 rows%3").arg(QLatin1StringView(name)).arg(rows.size()).arg(ok ? "" : " (failed)");
    for (const store::Row& row : rows) {
        QStringList values;
        for (int i = 0; i < row.size(); ++i)
            values << (row.at(i).isNull() ? QStringLiteral("NULL") : row.at(i).toText());
        state << QStringLiteral("  ") + values.join(u'|');
    }
}

void addList(QStringList& state, const char* name, const ListBox* list) {
    state << QStringLiteral("%1: %2 rows, selected %3, current %4, %5 selected, %6")
                 .arg(QLatin1StringView(name))
                 .arg(list->rowCount())
                 .arg(list->selectedRow())
                 .arg(list->currentRow())
                 .arg(list->selectedRowCount())
                 .arg(list->updatesEnabled() ? "drawn" : "not drawn");
    for (int r = 0; r < list->rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < list->columnCount(); ++c) {
            QString cell = list->cell(r, c) + u'/' + list->cellTag(r, c);
            if (list->cellType(r, c) == ListBox::CellType::CheckBox)
                cell += list->cellCheck(r, c) ? QStringLiteral("/[x]") : QStringLiteral("/[ ]");
            cells << cell;
        }
        state << QStringLiteral("  ") + cells.join(u'|');
    }
}

QString onOff(const QWidget* w) {
    return QStringLiteral("%1%2").arg(w->isEnabled() ? "enabled" : "disabled", w->isHidden() ? " hidden" : "");
}

// Everything the import leaves for the user to see or the export to write.
QStringList finalState(Window1* w, const QStringList& messages) {
    QStringList state;
    state << QStringLiteral("messages: ") + messages.join(QStringLiteral(" | "));
    addTable(state, "channeltype_table", "SELECT * FROM channeltype_table ORDER BY P_KEY");
    addTable(state, "channelfunction_table", "SELECT * FROM channelfunction_table ORDER BY P_KEY");
    addTable(state, "wheel_table", "SELECT * FROM wheel_table ORDER BY P_KEY");
    addTable(state, "macro_table", "SELECT * FROM macro_table ORDER BY P_KEY");
    addList(state, "DMX list", w->ListBoxDMXChannels);
    addList(state, "channel-set list", w->ListBoxChannelSets);
    state << QStringLiteral("context: row %1 uid %2 attribute %3 coarse %4 fine %5 highlight %6 subattribute %7 "
                            "set row %8")
                 .arg(w->mRowDmxChannels)
                 .arg(w->mUIDCurrent, w->mAttributeNameDmxChannels, w->mAttributeCoarseDmxChannels,
                      w->mAttributeFineDmxChannels, w->mAttributeHighlightValue, w->mSubAttributeChannelSets)
                 .arg(w->mRowChannelset);
    state << QStringLiteral("warnings: channel %1 attribute %2")
                 .arg(w->WarningDuplicateChannel)
                 .arg(w->WarningDuplicateAttribute);
    const ContainerControlSubAtts* panel = w->ContainerControlSubAtts1;
    const std::pair<const char*, const QLineEdit*> fields[] = {
        {"from", panel->TextFieldFeatureFrom},
        {"to", panel->TextFieldFeatureTo},
        {"physical from", panel->TextFieldFeaturePhysicalFrom},
        {"physical to", panel->TextFieldFeaturePhysicalTo},
        {"dmx from", panel->TextFieldFeatureDmxRangeFrom},
        {"dmx to", panel->TextFieldFeatureDmxRangeTo},
    };
    for (const auto& [name, field] : fields)
        state << QStringLiteral("panel %1: %2 %3").arg(QLatin1StringView(name), field->text(), onOff(field));
    state << QStringLiteral("panel labels: %1 | %2 | %3 | chip %4 | allow %5")
                 .arg(panel->LabelSubAttributeCurrent->text(), panel->LabelFeaturePhysical->text(),
                      panel->LabelFeatureDmxRange->text(), onOff(panel->RectangleColourChip),
                      onOff(panel->CheckBox1));
    state << QStringLiteral("group box: ") + w->GroupBox1->title();
    state << QStringLiteral("header: %1 | %2 | %3 | %4 | %5 | %6 | %7 | %8 | %9")
                 .arg(w->TextFieldFixTypeName->text(), w->TextFieldFixTypeMode->text(),
                      w->TextFieldFixTypeShortName->text(), w->TextFieldManufacturer->text(),
                      w->TextFieldShortManufacturer->text(), w->PopupMenuModuleClass->currentText(),
                      w->PopupMenuModuleBeam->currentText(), QString::number(w->SliderBeamInt->value()),
                      w->TextFieldFixTypeBeamAngle->text());
    state << QStringLiteral("file name: ") + w->LabelFilename->text() + u'|' + w->LabelFilename1->text();
    state << QStringLiteral("buttons: delete all %1, delete %2, edit %3, add set %4")
                 .arg(onOff(w->PushButtonDeleteAllRows), onOff(w->PushButtonDeleteRow), onOff(w->PushButtonEditRow),
                      onOff(w->PushButtonAddRowChannelset));
    state << QStringLiteral("working: %1 %2").arg(onOff(w->WorkingLabel), onOff(w->WorkingProgressWheel));
    state << QStringLiteral("next uid after %1").arg(Module1::actualUID);
    return state;
}

class ImportInMainWindow : public RealAppExchangeTest {
protected:
    void SetUp() override {
        RealAppExchangeTest::SetUp();
        insertCatalogueEntry("DIMMER", "DIMMER", "RT_DIM", "RTDIM");
        insertCatalogueEntry("COLOR", "COLOR", "RT_COLOR", "RTCOLOR1");
    }
    void TearDown() override {
        exchange::setImportTarget(nullptr);
        RealAppExchangeTest::TearDown();
    }

    // A new main window holding an earlier fixture type, its first channel highlighted
    // and its second set clicked, so that the import has something to replace.
    Window1* openMainWindow() {
        closeMainWindow();
        Module1::actualUID = 1000;
        Window1* w = startMainWindow();
        scripted().reset();
        scripted().openFiles = {dataFile("fixture_roundtrip.xml")};
        app->menuBar().item(QStringLiteral("FileImport"))->trigger();
        w->makeDmxChannelCurrent(0);
        ListBox* sets = w->ListBoxChannelSets;
        if (sets->rowCount() > 1)
            QTest::mouseClick(sets->viewport(), Qt::LeftButton, {},
                              sets->visualRect(sets->model()->index(1, 1)).center());
        return w;
    }
    void closeMainWindow() {
        if (Window1* w = Window1::existing())
            delete w;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QStringList importWith(ImportTarget* target, const char* file) {
        Window1* w = openMainWindow();
        exchange::setImportTarget(target);
        scripted().reset();
        scripted().openFiles = {dataFile(file)};
        app->menuBar().item(QStringLiteral("FileImport"))->trigger();
        exchange::setImportTarget(nullptr);
        return finalState(w, scripted().messages);
    }
};

class ImportFinalState : public ImportInMainWindow, public ::testing::WithParamInterface<const char*> {};

TEST_P(ImportFinalState, LoadingTheLastChannelOnceEndsAsLoadingEveryChannelDoes) {
    PerElementRefresh reference;
    const QStringList expected = importWith(&reference, GetParam());
    const QStringList actual = importWith(nullptr, GetParam());
    EXPECT_EQ(actual.join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    // The file was read, or refused before anything changed; either way the reference
    // saw what the program shows.
    if (expected.first() == QStringLiteral("messages: "))
        EXPECT_GT(reference.shown, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFixtureFile, ImportFinalState,
                         ::testing::Values("fixture_roundtrip.xml", "fixture_macros.xml", "fixture_names_quotes.xml",
                                           "fixture_non_numeric.xml", "fixture_wrong_root.xml",
                                           "fixture_huge_attribute.xml", "fixture_truncated.xml",
                                           "fixture_entity_bomb.xml", "fixture_external_entity.xml",
                                           "scroller_spin_only.xml"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // "fixture_non_numeric.xml" runs as "FixtureNonNumeric".
                             std::string name;
                             bool upper = true;
                             for (const char* c = info.param; *c && *c != '.'; ++c) {
                                 if (*c == '_') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper ? char(std::toupper(static_cast<unsigned char>(*c))) : *c;
                                 upper = false;
                             }
                             return name;
                         });

// While the file is read the window keeps turning its wheel, but it cannot be closed
// under the import, and its channel list is drawn once, when whole.
class CloseDuringImport : public ForwardingTarget {
public:
    void appendDmxChannel(const ImportedDmxChannel& c) override {
        ForwardingTarget::appendDmxChannel(c);
        Window1* w = Window1::existing();
        ASSERT_NE(w, nullptr);
        QCloseEvent close;
        QCoreApplication::sendEvent(w, &close);
        closesAccepted += close.isAccepted() ? 1 : 0;
        listDrawnMeanwhile = listDrawnMeanwhile || w->ListBoxDMXChannels->updatesEnabled();
        wheelShown = wheelShown && w->WorkingProgressWheel->isVisibleTo(w);
        ++channels;
    }

    int channels = 0;
    int closesAccepted = 0;
    bool listDrawnMeanwhile = false;
    bool wheelShown = true;
};

TEST_F(ImportInMainWindow, TheWindowStaysOpenAndItsListUndrawnWhileTheFileIsRead) {
    CloseDuringImport target;
    const QStringList state = importWith(&target, "fixture_roundtrip.xml");
    EXPECT_EQ(target.channels, 4);
    EXPECT_EQ(target.closesAccepted, 0);
    EXPECT_FALSE(target.listDrawnMeanwhile);
    EXPECT_TRUE(target.wheelShown);
    ASSERT_NE(Window1::existing(), nullptr);
    EXPECT_TRUE(Window1::existing()->isVisible());
    EXPECT_TRUE(Window1::existing()->ListBoxDMXChannels->updatesEnabled());
    EXPECT_TRUE(Window1::existing()->WorkingProgressWheel->isHidden());
    EXPECT_EQ(state.first(), QStringLiteral("messages: "));
}

} // namespace
