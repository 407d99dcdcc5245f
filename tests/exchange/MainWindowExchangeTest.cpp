#include "ExchangeFixture.h"

#include "exchange/WindowExportChooser.h"
#include "shell/App.h"
#include "shell/FileTypes.h"
#include "shell/Window1.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSlider>

#include <memory>

namespace {

// The export and the import working with the real main window and menus.
class MainWindowExchange : public ExchangeTest {
protected:
    void SetUp() override {
        ExchangeTest::SetUp();
        exchange::setHeaderSource(nullptr);
        exchange::setImportTarget(nullptr);
        FileTypes::Initialize();
        app = std::make_unique<App>();
        main = Window1::instance();
        insertCatalogueEntry("DIMMER", "DIMMER", "RT_DIM", "RTDIM");
        insertCatalogueEntry("COLOR", "COLOR", "RT_COLOR", "RTCOLOR1");
        insertCatalogueEntry("CONTROL", "CONTROL", "RT_DUMMY", "RTDUMMY");
    }
    void TearDown() override {
        if (WindowExportChooser* chooser = WindowExportChooser::existing())
            delete chooser;
        delete main.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        app.reset();
        ExchangeTest::TearDown();
    }

    void trigger(const char* item) { app->menuBar().item(item)->trigger(); }

    std::unique_ptr<App> app;
    QPointer<Window1> main;
};

TEST_F(MainWindowExchange, ImportFillsTheHeaderAndTheChannelList) {
    main->PopupMenuModuleClass->setCurrentIndex(0);
    main->WorkingLabel->setVisible(false);
    scripted().openFiles = {dataFile("fixture_roundtrip.xml")};
    trigger("FileImport");
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();

    EXPECT_EQ(main->TextFieldFixTypeName->text(), "Round & Trip");
    EXPECT_EQ(main->TextFieldFixTypeMode->text(), "Mode 16");
    EXPECT_EQ(main->TextFieldFixTypeShortName->text(), "RT");
    EXPECT_EQ(main->TextFieldManufacturer->text(), "Smith & Co");
    EXPECT_EQ(main->TextFieldShortManufacturer->text(), "S&C");
    EXPECT_EQ(main->PopupMenuModuleClass->currentText(), "Mirror");
    EXPECT_EQ(main->PopupMenuModuleBeam->currentText(), "Effect");
    EXPECT_EQ(main->SliderBeamInt->value(), 14000);
    EXPECT_EQ(main->TextFieldFixTypeBeamAngle->text(), "25");

    ListBox* list = main->ListBoxDMXChannels;
    ASSERT_EQ(list->rowCount(), 4);
    EXPECT_EQ(list->cell(0, 0), "1");
    EXPECT_EQ(list->cell(0, 1), "2");
    EXPECT_EQ(list->cell(0, 2), "DIM");
    EXPECT_EQ(list->cell(0, 3), "1001");
    EXPECT_EQ(list->cell(0, 5), "255");
    EXPECT_EQ(list->cell(1, 1), "");
    const bool ticks[] = {true, false, true, false};
    const char* tags[] = {"1", "1", "2", "2"};
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(list->cellType(row, 4), ListBox::CellType::CheckBox);
        EXPECT_EQ(list->cellCheck(row, 4), ticks[row]) << row;
        EXPECT_EQ(list->cellTag(row, 4), tags[row]) << row;
    }
    // The channel shown last is the current one, its whole context loaded from its row.
    EXPECT_EQ(main->mUIDCurrent, "1004");
    EXPECT_EQ(list->selectedRow(), 3);
    EXPECT_EQ(main->mRowDmxChannels, 3);
    EXPECT_EQ(main->mAttributeNameDmxChannels, list->cell(3, 2));
    EXPECT_EQ(main->mAttributeCoarseDmxChannels, list->cell(3, 0));
    EXPECT_EQ(main->mAttributeFineDmxChannels, list->cell(3, 1));
    EXPECT_EQ(main->mAttributeHighlightValue, list->cell(3, 5));
    for (int r = 0; r < main->ListBoxChannelSets->rowCount(); ++r)
        EXPECT_EQ(main->ListBoxChannelSets->cell(r, 7), "1004");
    EXPECT_TRUE(main->WorkingLabel->isHidden());
    EXPECT_FALSE(main->WorkingProgressWheel->isEnabled());
    EXPECT_EQ(Module1::actualUID, 1004);
}

TEST_F(MainWindowExchange, ImportedFileExportsBackFromTheMainWindow) {
    scripted().openFiles = {dataFile("fixture_roundtrip.xml")};
    trigger("FileImport");
    scripted().reset();
    scripted().folders = {temp.path()};
    trigger("FileExportToFolder");
    const QString path = temp.path() + "/Smith_&_Co@Round_&_Trip@Mode_16.xml";
    EXPECT_EQ(scripted().messages, QStringList{"Your fixture file Smith_&_Co@Round_&_Trip@Mode_16 has been exported"});
    const QByteArray exported = readFile(path);
    ASSERT_FALSE(exported.isEmpty());
    EXPECT_EQ(canonical(exported).toStdString(), canonical(readFile(dataFile("fixture_roundtrip.xml"))).toStdString());
}

TEST_F(MainWindowExchange, DriveExportCommandOpensTheExportWindowOnce) {
    trigger("FileExport");
    WindowExportChooser* chooser = WindowExportChooser::existing();
    ASSERT_NE(chooser, nullptr);
    chooser->mPopupValue = "kept";
    main->activateWindow();
    QCoreApplication::processEvents();
    trigger("FileExport");
    EXPECT_EQ(WindowExportChooser::existing(), chooser);
    QCoreApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), chooser) << "the open window comes to the front";
    EXPECT_EQ(chooser->mPopupValue, "kept") << "the open window is not listed again";

    delete chooser;
    main->WarningDuplicateChannel = true;
    trigger("FileExport");
    EXPECT_EQ(WindowExportChooser::existing(), nullptr);
}

TEST_F(MainWindowExchange, ExportWithoutAMainWindowReadsEmptyFields) {
    delete main.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    XmlWriteFixtureType writer;
    XmlDocPtr doc = writer.buildDocument();
    ASSERT_TRUE(doc);
    const QByteArray text = XmlWriteFixtureType::indentedText(doc.get());
    EXPECT_EQ(elementAttributes(text, "FixtureType")->value("name"), "Fixture Type");
    EXPECT_EQ(elementAttributes(text, "Module")->value("class"), "Headmover");
}

} // namespace
