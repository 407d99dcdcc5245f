// The import loads the channel shown last once, when the file has been read, instead of
// after every element. What the user finds afterwards must be exactly what loading it
// after every element leaves: the same rows in every table, the same lists, the same
// highlighted channel, panel and messages. The reference below does the per-element
// refresh through the main window's own entry point, and both imports of every file
// are compared field by field.

#include "MainWindowState.h"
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
        // The tables may still hold the fixture type of the window before: it goes.
        scripted().answers = {"Import"};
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
