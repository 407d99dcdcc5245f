// An import is one unit. From work made through the dialogs, each way an import can
// fail part-way (a refused row, a rolled-back transaction, a full database, a failed
// store of the list order, a commit that fails, an exception while reading) must leave
// the tables, both lists, the header, the panel and the selection exactly as they were,
// say so once, naming the file, and export the same bytes as before. While an import
// runs, what the user types or clicks is dropped and no window closes.

#include "ForcedFailures.h"
#include "MainWindowDriver.h"
#include "MainWindowState.h"

#include "exchange/WindowExportChooser.h"
#include "support/FixtureTypeFiles.h"
#include "support/KeyboardWalk.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest/qtestspontaneevent.h>
#include <QWindow>

#include <functional>
#include <iostream>
#include <new>

namespace {

// A file shaped as the export writes it: `channels` channels of one function with
// `sets` sets each ("Set <channel>-<set>"), a wheel of two slots and a macro.
QByteArray manyChannels(int channels, int sets) {
    QByteArray x = "<?xml version=\"1.0\"?>\n<ZQ major_vers=\"3\" minor_vers=\"1\" stream_vers=\"0\">\n"
                   "  <FixtureType index=\"1\" name=\"Big\" mode=\"Full\">\n"
                   "    <short_name>Big</short_name>\n    <manufacturer>Other Maker</manufacturer>\n"
                   "    <Modules index=\"0\">\n      <Module index=\"0\" name=\"Main Module\" class=\"LED\" "
                   "beamtype=\"Wash\" beam_angle=\"30\" beam_intensity=\"9000\">\n";
    for (int c = 1; c <= channels; ++c) {
        const QByteArray n = QByteArray::number(c);
        x += "        <ChannelType index=\"" + QByteArray::number(c - 1) + "\" attribute=\"ATTR" + n +
             "\" feature=\"CONTROL\" preset=\"CONTROL\" coarse=\"" + n + "\" default=\"0\">\n"
             "          <ChannelFunction index=\"0\" from=\"0\" to=\"100\" physfrom=\"0\" physto=\"1\" "
             "min_dmx_24=\"0\" max_dmx_24=\"16777215\" subattribute=\"SUB" + n + "\" attribute=\"ATTR" + n +
             "\" feature=\"CONTROL\" preset=\"CONTROL\">\n";
        for (int s = 1; s <= sets; ++s)
            x += "            <ChannelSet index=\"" + QByteArray::number(s - 1) + "\" name=\"Set " + n + "-" +
                 QByteArray::number(s) + "\" from_dmx=\"" + QByteArray::number(s * 10) + "\" to_dmx=\"" +
                 QByteArray::number(s * 10 + 9) + "\"/>\n";
        x += "          </ChannelFunction>\n        </ChannelType>\n";
    }
    x += "      </Module>\n    </Modules>\n    <Wheels index=\"2\">\n"
         "      <Wheel index=\"0\" subattribute=\"SUB1\" attribute=\"ATTR1\" feature=\"CONTROL\" preset=\"CONTROL\">\n"
         "        <Slot index=\"0\" media_name=\"Open\" r=\"255\" g=\"255\" b=\"255\"/>\n"
         "        <Slot index=\"1\" media_name=\"Red\" r=\"255\" g=\"0\" b=\"0\"/>\n      </Wheel>\n    </Wheels>\n"
         "    <FixtureMacroCollect index=\"5\">\n      <FixtureMacro index=\"0\" name=\"Reset\">\n"
         "        <PhysicalFeatures subattribute=\"SUB1\"/>\n"
         "        <FixtureMacroStep index=\"0\" duration=\"20\" dmx_value=\"128\" attribute=\"ATTR1\" "
         "instance_index=\"0\"/>\n      </FixtureMacro>\n    </FixtureMacroCollect>\n  </FixtureType>\n</ZQ>\n";
    return x;
}

// The main window as the import drives it, with a hook before each channel it appends.
class HookedTarget : public ForwardingTarget {
public:
    void appendDmxChannel(const ImportedDmxChannel& c) override {
        ++channels;
        if (beforeChannel)
            beforeChannel(channels);
        ForwardingTarget::appendDmxChannel(c);
    }

    std::function<void(int)> beforeChannel;
    int channels = 0;
};

class ImportAllOrNothing : public MainWindowDriver, public FixtureTypeFiles {
protected:
    void TearDown() override {
        exchange::setImportTarget(nullptr);
        delete WindowExportChooser::existing();
        MainWindowDriver::TearDown();
    }

    // Work made through the dialogs: three channels with their default sets, a channel
    // of several sets highlighted and its second set clicked, every header field filled.
    void makePreviousWork() {
        ASSERT_TRUE(addChannel({"DIM", "1", true}));
        ASSERT_TRUE(addChannel({"COLOR1", "2"}));
        ASSERT_TRUE(addChannel({"TILT", "3", false, "4"}));
        int withSets = -1;
        for (int r = 0; r < dmx()->rowCount() && withSets < 0; ++r) {
            clickCell(dmx(), r, 2);
            if (sets()->rowCount() >= 2)
                withSets = r;
        }
        ASSERT_GE(withSets, 0) << "a channel whose default sets are several";
        clickCell(sets(), 1, 1);
        QTest::keyClicks(main->TextFieldFixTypeMode, "Mode2");
        QTest::keyClicks(main->TextFieldFixTypeBeamAngle, "25");
        main->PopupMenuModuleClass->setCurrentIndex(2);
        main->PopupMenuModuleBeam->setCurrentIndex(3);
        main->SliderBeamInt->setValue(15000);
        main->WarningTimer_Action();
    }

    QString writeImportFile(const QByteArray& bytes) {
        const QString path = temp.path() + "/big.xml";
        writeFile(path, bytes);
        return path;
    }

    // File > "Import..." with that file, through the target given or the main window's own.
    void importThrough(const QString& path, ImportTarget* target = nullptr) {
        exchange::setImportTarget(target);
        scripted().reset();
        scripted().openFiles = {path};
        replaceWork("FileImport");
        exchange::setImportTarget(nullptr);
    }

};

TEST_F(ImportAllOrNothing, AFailureAnywhereLeavesThePreviousWorkAndSaysSoOnce) {
    constexpr int kChannels = 160;
    makePreviousWork();
    const QString path = writeImportFile(manyChannels(kChannels, 4));
    scripted().reset();
    const QByteArray exported = exportFixtureType();
    ASSERT_FALSE(exported.isEmpty());
    const QString before = finalState(main, {}).join(u'\n');

    const QString refused = QStringLiteral("^big\\.xml was not imported: the database refused the set \"Set 150-3\" "
                                           "of channel 150 \\(ATTR150\\): %1\\.$");
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> undo;
        QString message; // a pattern
        std::function<void(int channel)> duringReading = {};
    };
    const forced::Failure refuse = forced::raising("ABORT", "channeltype_table", "INSERT",
                                                   "NEW.CHANNELSET_NAME = 'Set 150-3'", "not this one");
    const forced::Failure rollBack = forced::raising("ROLLBACK", "channeltype_table", "INSERT",
                                                     "NEW.CHANNELSET_NAME = 'Set 150-3'", "all of it back");
    const forced::Failure full = forced::fullDatabase(8);
    const forced::Failure noOrder = forced::raising("ABORT", "channeltype_table", "UPDATE", {}, "no order");
    const forced::Failure commit =
        forced::failingCommit("channeltype_table", "INSERT", "NEW.CHANNELSET_NAME = 'Set 150-3'");
    const Case cases[] = {
        {"a row the database refuses", refuse.arrange, refuse.undo, refused.arg("not this one")},
        {"a trigger that rolls the whole transaction back", rollBack.arrange, rollBack.undo,
         refused.arg("all of it back")},
        {"the database fills up", full.arrange, full.undo,
         "^big\\.xml was not imported: the database refused the (set \"Set [0-9]+-[0-9]\"|function SUB[0-9]+) "
         "of channel [0-9]+ \\(ATTR[0-9]+\\): database or disk is full\\.$"},
        {"the list order cannot be stored", noOrder.arrange, noOrder.undo,
         "^big\\.xml was not imported: the database could not store it: no order\\.$"},
        {"the commit fails", commit.arrange, commit.undo,
         "^big\\.xml was not imported: the database could not store it: FOREIGN KEY constraint failed\\.$"},
        {"memory runs out while reading", [] {}, [] {},
         "^big\\.xml was not imported: there was not enough memory to read it\\.$",
         [](int channel) {
             if (channel == 150)
                 throw std::bad_alloc();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange();
        HookedTarget hooked;
        hooked.beforeChannel = c.duringReading;
        importThrough(path, c.duringReading ? &hooked : nullptr);
        c.undo();
        ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
        EXPECT_TRUE(QRegularExpression(c.message).match(scripted().messages[0]).hasMatch())
            << scripted().messages[0].toStdString();
        EXPECT_EQ(finalState(main, {}).join(u'\n').toStdString(), before.toStdString());
        scripted().reset();
        EXPECT_EQ(exportFixtureType(), exported);
    }

    // The same file, nothing in the way: all of it arrives.
    importThrough(path);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(dmx()->rowCount(), kChannels);
    EXPECT_EQ(countRows("channeltype_table"), kChannels * 4);
    EXPECT_EQ(main->TextFieldFixTypeName->text(), "Big");
    expectListMatchesStore();
}

TEST_F(ImportAllOrNothing, WhatTheUserDoesDuringAnImportIsDroppedAndNoWindowCloses) {
    makePreviousWork();
    const QString path = dataFile("fixture_roundtrip.xml");
    // What the import leaves when nobody touches anything.
    importThrough(path);
    ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    const QString undisturbed = finalState(main, {}).join(u'\n');

    trigger("FileExport");
    QPointer<WindowExportChooser> chooser = WindowExportChooser::existing();
    ASSERT_NE(chooser, nullptr);
    keyboard::activate(main);
    main->TextFieldFixTypeName->setFocus();

    HookedTarget hooked;
    int closesAsked = 0;
    int closesAccepted = 0;
    bool labelShown = true;
    hooked.beforeChannel = [&](int channel) {
        labelShown = labelShown && main->WorkingLabel->isVisible();
        if (channel != 2)
            return;
        // Typed into the focused name field, through the window as the keyboard sends it.
        for (Qt::Key key : {Qt::Key_Z, Qt::Key_Z, Qt::Key_Z})
            QTest::keyClick(main->windowHandle(), key);
        QTest::keyClicks(main->TextFieldFixTypeName, "ZZZ");
        // Waiting in the queue when the import would handle its events next.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::postEvent(main->TextFieldManufacturer,
                                        new QKeyEvent(QEvent::KeyPress, Qt::Key_Y, Qt::NoModifier, "Y"));
        // "+", a click on another channel, Quit.
        click(main->PushButtonAddRow);
        clickCell(dmx(), 0, 2);
        keyboard::type(Qt::Key_Q, Qt::ControlModifier);
        // The window system's close requests, as they arrive while the import handles
        // its events: to the main window and to another.
        const auto windowSystemClose = [&closesAsked, &closesAccepted](QWidget* w) {
            ++closesAsked;
            QCloseEvent close;
            QSpontaneKeyEvent::setSpontaneous(&close);
            qApp->notify(w->windowHandle(), &close);
            closesAccepted += close.isAccepted() ? 1 : 0;
        };
        for (QWidget* w : {static_cast<QWidget*>(main), static_cast<QWidget*>(chooser.data())}) {
            QMetaObject::invokeMethod(
                qApp, [w, windowSystemClose] { windowSystemClose(w); }, Qt::QueuedConnection);
        }
        // The main window's close, also when it comes straight from the program.
        windowSystemClose(main);
        QCoreApplication::postEvent(main->windowHandle(), new QCloseEvent);
    };
    importThrough(path, &hooked);
    ASSERT_GE(hooked.channels, 2);
    EXPECT_EQ(closesAsked, 3) << "every close request arrived while the file was read";
    // Whatever might still wait in a queue acts now.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();

    EXPECT_TRUE(labelShown);
    EXPECT_EQ(closesAccepted, 0);
    EXPECT_TRUE(scripted().questions.isEmpty()) << "no close question";
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    ASSERT_FALSE(main.isNull());
    EXPECT_TRUE(main->isVisible());
    ASSERT_FALSE(chooser.isNull());
    EXPECT_TRUE(chooser->isVisible());
    EXPECT_EQ(dmxDialog(), nullptr);
    EXPECT_EQ(main->TextFieldFixTypeName->text(), "Round & Trip");
    EXPECT_EQ(main->TextFieldManufacturer->text(), "Smith & Co");
    EXPECT_EQ(finalState(main, {}).join(u'\n').toStdString(), undisturbed.toStdString());

    // Once the import is over the keys reach the fields again.
    QTest::keyClicks(main->TextFieldFixTypeMode, "X");
    EXPECT_EQ(main->TextFieldFixTypeMode->text(), "Mode 16X");
}

TEST_F(ImportAllOrNothing, ARefusedFileIsNamedWithItsReasonAndThePreviousWorkStays) {
    makePreviousWork();
    scripted().reset();
    const QByteArray exported = exportFixtureType();
    ASSERT_FALSE(exported.isEmpty());
    const QString before = finalState(main, {}).join(u'\n');

    // The line of the file on which a byte stands.
    const auto lineOf = [](const QByteArray& bytes, qsizetype at) {
        return QString::number(bytes.left(at).count('\n') + 1);
    };
    // Our own export, changed where `what` stands first.
    const auto changed = [&exported](const QByteArray& what, const QByteArray& into) {
        QByteArray bytes = exported;
        const qsizetype at = bytes.indexOf(what);
        EXPECT_GE(at, 0) << what.constData();
        return bytes.replace(at, what.size(), into);
    };
    const QByteArray half = exported.left(exported.size() / 2);
    // Cut inside an attribute's name, as a copy broken off there leaves it.
    const QByteArray inName = exported.left(exported.indexOf(" to_dmx=") + 5);
    const QByteArray latin1 = changed("<manufacturer>Maker<", "<manufacturer>Mak\xE9r<");
    const QByteArray lessThan = changed("name=\"Sequence\"", "name=\"Seq<uence\"");
    const QByteArray inUtf16 =
        "<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + exported.mid(exported.indexOf("?>") + 2);
    const QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">\n"
                           "  <rect x=\"0\" y=\"0\" width=\"10\" height=\"10\" fill=\"#ff0000\"/>\n</svg>\n";

    struct Case {
        const char* what;
        QString name;                               // the file's name
        std::function<QString(const QString&)> put; // makes it at that path; answers the path to choose
        QString reason;                             // a pattern for what follows "<name> was not imported: "
    };
    const auto bytes = [this](const QByteArray& content) {
        return [this, content](const QString& path) {
            writeFile(path, content);
            return path;
        };
    };
    const auto copyOf = [this](const char* fixture) {
        return [this, fixture](const QString& path) {
            QFile::copy(dataFile(fixture), path);
            return path;
        };
    };
    const auto quoted = [](const QString& text) { return QRegularExpression::escape(text); };
    const Case cases[] = {
        {"our export cut half way", "half.xml", bytes(half),
         "the file ends early \\(line " + lineOf(half, half.size()) + "\\): .+\\."},
        {"cut inside an attribute's name", "cut.xml", bytes(inName),
         "the file ends early \\(line " + lineOf(inName, inName.size()) +
             "\\): [^:]+ value for attribute to_d\\."},
        {"an empty file", "empty.xml", bytes(""), "the file is empty\\."},
        {"a Latin-1 byte in a file read as UTF-8", "latin1.xml", bytes(latin1),
         "the file is not valid UTF-8 text \\(line " + lineOf(latin1, latin1.indexOf('\xE9')) +
             "\\): Input is not proper UTF-8, indicate encoding ! Bytes: 0xE9 .+\\."},
        {"a file that says UTF-16 but is not", "utf16.xml", bytes(inUtf16),
         "the file's text cannot be read in the encoding it declares \\(line 1\\): .*UTF-16.*\\."},
        {"an entity bomb", "bomb.xml", copyOf("fixture_entity_bomb.xml"),
         "the file's entities expand too far \\(line 15\\): Detected an entity reference loop\\."},
        {"a < in a value", "less.xml", bytes(lessThan),
         "the file is not well-formed XML \\(line " + lineOf(lessThan, lessThan.indexOf("Seq<")) +
             "\\): Unescaped '<' not allowed in attributes values\\."},
        {"a drawing, not a fixture type", "drawing.xml", bytes(svg),
         quoted("it is not a fixture-type file (it holds no FixtureType).")},
        {"a macro index that is no whole number", "macro.xml", copyOf("fixture_macro_index_fraction.xml"),
         "the macro \".+\" has the index \".+\", which is not a whole number .+\\."},
        {"an xmlp file", "fixture.xmlp", bytes(exported),
         quoted("xmlp files cannot be opened with Quorvane.")},
        {"a folder given as the file", "folder.xml",
         [](const QString& path) {
             QDir().mkpath(path);
             return path;
         },
         quoted("it is a folder, not a file.")},
        {"a file gone before it is read", "gone.xml",
         [this, &exported](const QString& path) {
             writeFile(path, exported);
             QFile::remove(path);
             return path;
         },
         quoted("the file does not exist.")},
        // The kernel refuses to read this one even for root: its first page is not mapped.
        {"a file whose reading fails", "memory.xml",
         [](const QString& path) {
             QFile::link("/proc/self/mem", path);
             return path;
         },
         "the file could not be read: .+\\."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (QString(c.what) == "a file whose reading fails" && !QFileInfo::exists("/proc/self/mem")) {
            std::cout << "[ note ] no /proc/self/mem here: the failing read is not tried\n";
            continue;
        }
        const QString path = c.put(temp.path() + "/" + c.name);
        importThrough(path);
        ASSERT_EQ(scripted().messages.size(), 1) << scripted().messages.join(" | ").toStdString();
        EXPECT_TRUE(QRegularExpression("^" + QRegularExpression::escape(c.name) +
                                       " was not imported: " + c.reason + "$")
                        .match(scripted().messages[0])
                        .hasMatch())
            << scripted().messages[0].toStdString();
        EXPECT_EQ(finalState(main, {}).join(u'\n').toStdString(), before.toStdString());
        scripted().reset();
        EXPECT_EQ(exportFixtureType(), exported);
    }
}

TEST_F(ImportAllOrNothing, TheWorkingLabelShowsItsWholeText) {
    const QLabel* label = main->WorkingLabel;
    EXPECT_EQ(label->text(), "Importing... please wait...");
    EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->contentsRect().width());
    EXPECT_EQ(label->height(), 24);
}

} // namespace
