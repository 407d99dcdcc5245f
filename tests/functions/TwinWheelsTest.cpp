// Two channels of one wheel attribute (two heads of a fixture) each keep the wheel their
// function names: an import exports the same links, and an edit of one head writes
// only that head's wheel.

#include "ImportedFileFixture.h"

#include "colour_media/WindowScollerWizard.h"
#include "store/Module1.h"

#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

// Rows of the DMX list in twin_wheels.xml: each head of the fixture is a start address.
enum TwinRow { Dim = 0, HeadA = 1, Reserved = 2, HeadB = 3 };

class TwinWheels : public ImportedFileTest {
protected:
    // A head in the export: its channel type (less its place in the list, which a delete
    // above it moves) with its functions and sets, and the wheel its function names.
    // Head A sits in the first start address, head B in the second.
    static QString head(const QByteArray& xml, TwinRow which) {
        const QString text = QString::fromUtf8(xml);
        static const QRegularExpression type(QStringLiteral(R"(<ChannelType [^>]*>.*?</ChannelType>)"),
                                             QRegularExpression::DotMatchesEverythingOption);
        auto it = type.globalMatch(text);
        while (it.hasNext()) {
            QString block = it.next().captured(0);
            const QString opening = block.left(block.indexOf(u'>'));
            if (!opening.contains(QLatin1StringView(R"(attribute="COLOR1")")) ||
                opening.contains(QLatin1StringView(R"( part="2")")) != (which == HeadB))
                continue;
            block.replace(QRegularExpression(QStringLiteral(R"(^<ChannelType index="\d+")")),
                          QStringLiteral("<ChannelType"));
            const QRegularExpressionMatch link = QRegularExpression(QStringLiteral(R"x( wheel="(\d+)")x")).match(block);
            if (!link.hasMatch())
                return block + QStringLiteral("\n<no wheel named>");
            const QRegularExpression wheel(
                QStringLiteral(R"(<Wheel index="%1" .*?</Wheel>)").arg(link.captured(1).toLongLong() - 1),
                QRegularExpression::DotMatchesEverythingOption);
            const QRegularExpressionMatch named = wheel.match(text);
            return block + u'\n' + (named.hasMatch() ? named.captured(0) : QStringLiteral("<wheel missing>"));
        }
        return QStringLiteral("<no such head>");
    }

    static QByteArray fileBytes(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // "…" on the channel's first set and "Save" with nothing changed.
    void saveSetUnchanged(int channelRow) {
        selectChannel(channelRow);
        edit(0);
        ASSERT_TRUE(dialog());
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    }

    // "Wheel Wizard...", as many gels double-clicked as asked, "Done".
    void wizardDone(int channelRow, int gelsAdded) {
        selectChannel(channelRow);
        click(window->PushButtonScrollerGelstring);
        WindowScollerWizard* w = WindowScollerWizard::existing();
        ASSERT_TRUE(w);
        ListBox* gels = w->ListboxColourPicker;
        ASSERT_GT(gels->rowCount(), 0);
        const int framesBefore = w->ListboxSlots->rowCount();
        for (int i = 0; i < gelsAdded; ++i) {
            const QPoint at = gels->visualRect(gels->model()->index(i, 1)).center();
            QTest::mouseClick(gels->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(gels->viewport(), Qt::LeftButton, {}, at);
        }
        ASSERT_EQ(w->ListboxSlots->rowCount(), framesBefore + gelsAdded);
        click(w->PushButton1);
        ASSERT_EQ(WindowScollerWizard::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
    }

    // "Wheel Wizard...", a click on a frame's name, the new name typed, Return, "Done".
    void wizardRenameDone(int channelRow, int frame, const QString& name) {
        selectChannel(channelRow);
        click(window->PushButtonScrollerGelstring);
        WindowScollerWizard* w = WindowScollerWizard::existing();
        ASSERT_TRUE(w);
        clickCell(w->ListboxSlots, frame, 1);
        ASSERT_TRUE(w->ListboxSlots->isEditingCell());
        QLineEdit* editor = w->ListboxSlots->cellEditor();
        editor->selectAll();
        QTest::keyClicks(editor, name);
        QTest::keyClick(editor, Qt::Key_Return);
        click(w->PushButton1);
        ASSERT_EQ(WindowScollerWizard::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
    }

    // "-" on the channel.
    void deleteChannel(int channelRow) {
        selectChannel(channelRow);
        press(window->PushButtonDeleteRow);
        ASSERT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    }

    static int slotCount(const QString& headText) { return int(headText.count(QLatin1StringView("<Slot "))); }
};

TEST_F(TwinWheels, AnImportExportsEachHeadsOwnWheelByteForByte) {
    const QString path = QStringLiteral(QUORVANE_TEST_DATA "/twin_wheels.xml");
    importPath(path);
    const QByteArray exported = exportFixtureType();
    ASSERT_FALSE(exported.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(QString::fromUtf8(exported).toStdString(), QString::fromUtf8(fileBytes(path)).toStdString());
    EXPECT_TRUE(head(exported, HeadA).contains(R"(wheel="1")"));
    EXPECT_TRUE(head(exported, HeadB).contains(R"(wheel="2")"));

    // The list shows each head's sets in the colours of its own wheel.
    const struct {
        TwinRow row;
        QStringList colours;
    } heads[] = {{HeadA, {"255 255 255", "255 0 0", "0 0 200"}}, {HeadB, {"250 240 220", "0 200 0"}}};
    for (const auto& h : heads) {
        selectChannel(h.row);
        QStringList colours;
        for (int r = 0; r < sets()->rowCount(); ++r)
            colours << sets()->cellTag(r, 4);
        EXPECT_EQ(colours, h.colours) << h.row;
        // The wizard opens on the head's own frames.
        click(window->PushButtonScrollerGelstring);
        ASSERT_TRUE(WindowScollerWizard::existing());
        QStringList frameColours;
        for (int r = 0; r < WindowScollerWizard::existing()->ListboxSlots->rowCount(); ++r)
            frameColours << WindowScollerWizard::existing()->ListboxSlots->cell(r, 2);
        EXPECT_EQ(frameColours, h.colours) << h.row;
        delete WindowScollerWizard::existing();
    }

    // And the export read back exports the same bytes.
    scripted().reset();
    importPath(lastExport);
    EXPECT_EQ(exportFixtureType(), exported);
}

TEST_F(TwinWheels, AnEditOfOneHeadWritesOnlyThatHeadsWheel) {
    enum class Own { Unchanged, Renamed, OneMoreSlot, OneSlotLess, Gone };
    const struct {
        const char* what;
        std::function<void(TwinRow)> edit;
        Own own;
    } edits[] = {
        {"set renamed",
         [this](TwinRow row) { renameSet(row, row == HeadA ? "Red" : "Green", "Renamed"); },
         Own::Renamed},
        {"set saved unchanged", [this](TwinRow row) { saveSetUnchanged(row); }, Own::Unchanged},
        {"slot set added", [this](TwinRow row) { addSlotSet(row, "Select : COLOR1", "Added", "250", "255", "9"); },
         Own::OneMoreSlot},
        {"slot set deleted",
         [this](TwinRow row) {
             selectChannel(row);
             remove(setRow(row == HeadA ? "Red" : "Green"));
         },
         Own::OneSlotLess},
        {"wizard frame added, Done", [this](TwinRow row) { wizardDone(row, 1); }, Own::OneMoreSlot},
        // The heads' sets are not named as their slots, and stay so.
        {"wizard Done unchanged", [this](TwinRow row) { wizardDone(row, 0); }, Own::Unchanged},
        {"wizard frame renamed, Done", [this](TwinRow row) { wizardRenameDone(row, 1, "Renamed"); },
         Own::Renamed},
        {"channel deleted", [this](TwinRow row) { deleteChannel(row); }, Own::Gone},
        {"attribute changed", [this](TwinRow row) { changeAttribute(row, "GOBO1"); }, Own::Gone},
    };
    for (const TwinRow edited : {HeadA, HeadB}) {
        const TwinRow other = edited == HeadA ? HeadB : HeadA;
        for (const auto& e : edits) {
            SCOPED_TRACE(std::string(e.what) + (edited == HeadA ? " on head A" : " on head B"));
            scripted().reset();
            importData("twin_wheels.xml");
            const QByteArray before = exportFixtureType();
            ASSERT_FALSE(before.isEmpty());
            scripted().reset();

            e.edit(edited);
            EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
            const QByteArray after = exportFixtureType();
            ASSERT_FALSE(after.isEmpty()) << scripted().messages.join(" | ").toStdString();

            EXPECT_EQ(head(after, other).toStdString(), head(before, other).toStdString());
            const QString ownBefore = head(before, edited);
            const QString ownAfter = head(after, edited);
            switch (e.own) {
            case Own::Unchanged:
                EXPECT_EQ(QString::fromUtf8(after).toStdString(), QString::fromUtf8(before).toStdString());
                break;
            case Own::Renamed:
                EXPECT_TRUE(ownAfter.contains(R"(<Slot index="1" media_name="Renamed")")) << ownAfter.toStdString();
                EXPECT_EQ(slotCount(ownAfter), slotCount(ownBefore));
                break;
            case Own::OneMoreSlot:
                EXPECT_EQ(slotCount(ownAfter), slotCount(ownBefore) + 1) << ownAfter.toStdString();
                EXPECT_TRUE(ownAfter.contains(edited == HeadA ? R"(wheel="1")" : R"(wheel="2")"));
                break;
            case Own::OneSlotLess:
                EXPECT_EQ(slotCount(ownAfter), slotCount(ownBefore) - 1) << ownAfter.toStdString();
                break;
            case Own::Gone:
                EXPECT_EQ(ownAfter, "<no such head>");
                EXPECT_EQ(openingTags(after, "Wheel").size(), 1);
                break;
            }
        }
    }
}

// Two heads whose wheel functions span DMX values of their own, at resolutions of their
// own: the wizard spreads a head's frames over its own function's values, beside its
// other function, and leaves the other head as it was.
TEST_F(TwinWheels, TheWizardSpreadsEachHeadsFramesOverItsOwnFunctionsValues) {
    // The DMX ranges of a head's sets, in the file's order, with their slots.
    const auto setRanges = [](const QString& headText) {
        QStringList ranges;
        static const QRegularExpression set(
            QStringLiteral(R"x(<ChannelSet [^>]*from_dmx="(\d+)" to_dmx="(\d+)"(?: slot_index="(\d*)")?)x"));
        auto it = set.globalMatch(headText);
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            ranges << m.captured(1) + '-' + m.captured(2) + (m.captured(3).isEmpty() ? "" : " slot " + m.captured(3));
        }
        return ranges;
    };
    const auto functions = [](const QString& headText) { return openingTags(headText.toUtf8(), "ChannelFunction"); };
    importData("twin_wheels_own_ranges.xml");
    const QByteArray before = exportFixtureType();
    ASSERT_FALSE(before.isEmpty()) << scripted().messages.join(" | ").toStdString();
    ASSERT_EQ(setRanges(head(before, HeadA)), (QStringList{"0-63 slot 0", "64-127 slot 1", "128-255"}));
    scripted().reset();

    // Head A: an 8-bit channel whose wheel function spans 0 to 127, its spin above.
    wizardDone(0, 2);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    const QByteArray afterA = exportFixtureType();
    ASSERT_FALSE(afterA.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(setRanges(head(afterA, HeadA)),
              (QStringList{"0-21 slot 0", "22-63 slot 1", "64-105 slot 2", "106-127 slot 3", "128-255"}));
    EXPECT_EQ(functions(head(afterA, HeadA)), functions(head(before, HeadA)));
    EXPECT_EQ(slotCount(head(afterA, HeadA)), 4);
    EXPECT_EQ(head(afterA, HeadB).toStdString(), head(before, HeadB).toStdString());
    scripted().reset();

    // Head B: a 16-bit channel whose wheel function spans the whole channel.
    wizardDone(1, 1);
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
    const QByteArray afterB = exportFixtureType();
    ASSERT_FALSE(afterB.isEmpty()) << scripted().messages.join(" | ").toStdString();
    EXPECT_EQ(setRanges(head(afterB, HeadB)),
              (QStringList{"0-16383 slot 0", "16384-49151 slot 1", "49152-65535 slot 2"}));
    EXPECT_EQ(functions(head(afterB, HeadB)), functions(head(before, HeadB)));
    EXPECT_EQ(head(afterB, HeadA).toStdString(), head(afterA, HeadA).toStdString());
}

TEST_F(TwinWheels, AChannelOfAWheelAttributeMadeByTheDialogGetsAWheelOfItsOwn) {
    // The dialog keeps one channel per attribute ...
    importData("twin_wheels.xml");
    press(window->PushButtonAddRow);
    ASSERT_TRUE(WindowDmxAdd::existing());
    WindowDmxAdd::existing()->ContainerControlAttributePicker1->ComboBox1->setEditText("COLOR1");
    click(WindowDmxAdd::existing()->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList{"You have already used this attribute, please choose another."});
    WindowDmxAdd::existing()->PushButtonCancel_Action();
    scripted().reset();

    // ... but another program's attribute in other letters is another attribute to it,
    // while both name the one COLOR2 wheel: a new COLOR2 channel beside an imported
    // "color2" one, each with sets from the dialog, wizard and set dialog.
    importData("neutral_wheels.xml");
    const int imported = 5; // "color2", its function naming wheel 5 of one slot, "Pink"
    ASSERT_EQ(dmx()->cell(imported, 2), "color2");
    press(window->PushButtonAddRow);
    ASSERT_TRUE(WindowDmxAdd::existing());
    WindowDmxAdd::existing()->ContainerControlAttributePicker1->ComboBox1->setEditText("COLOR2");
    WindowDmxAdd::existing()->ContainerControlAttributePicker1->TextFieldDmxCoarse->setText("7");
    click(WindowDmxAdd::existing()->PushButtonUpdate);
    ASSERT_EQ(WindowDmxAdd::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
    const int made = dmx()->rowCount() - 1;
    ASSERT_EQ(dmx()->cell(made, 2), "COLOR2");
    const QStringList importedWheel = {"4 color2 COLOR2 0 255,100,100 Pink"};
    const auto wheelOf = [](const char* attribute) {
        return wheelRows().filter(QRegularExpression(QStringLiteral("^\\d+ %1 ").arg(attribute)));
    };
    ASSERT_EQ(wheelOf("color2"), importedWheel);

    // The new channel's wizard starts empty: the imported wheel is the other channel's.
    selectChannel(made);
    click(window->PushButtonScrollerGelstring);
    ASSERT_TRUE(WindowScollerWizard::existing());
    EXPECT_EQ(WindowScollerWizard::existing()->ListboxSlots->rowCount(), 0);
    delete WindowScollerWizard::existing();
    wizardDone(made, 2);
    const QStringList madeWheel = wheelOf("COLOR2");
    ASSERT_EQ(madeWheel.size(), 2);
    EXPECT_TRUE(madeWheel[0].startsWith("6 COLOR2 COLOR2 0 ")) << madeWheel[0].toStdString();
    EXPECT_EQ(wheelOf("color2"), importedWheel);

    // A set save on either channel writes into its own wheel only.
    selectChannel(made);
    renameSet(made, sets()->cell(int(column(sets(), 4).indexOf("2")), 1), "Made Two");
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_TRUE(wheelOf("COLOR2").value(1).endsWith(" Made Two"));
    EXPECT_EQ(wheelOf("color2"), importedWheel);
    addSlotSet(made, "Select : COLOR2", "Made Three", "250", "255", "3");
    EXPECT_EQ(wheelOf("COLOR2").size(), 3);
    EXPECT_EQ(wheelOf("color2"), importedWheel);
    renameSet(imported, "Pink", "Rose");
    EXPECT_EQ(wheelOf("color2"), QStringList{"4 color2 COLOR2 0 255,100,100 Rose"});
    EXPECT_EQ(wheelOf("COLOR2").size(), 3);
    wizardDone(imported, 1);
    EXPECT_EQ(wheelOf("color2").size(), 2);
    EXPECT_EQ(wheelOf("COLOR2").size(), 3);

    // Each function names its own wheel in the file, and the file reads back so.
    scripted().reset();
    const QByteArray exported = exportFixtureType();
    ASSERT_FALSE(exported.isEmpty()) << scripted().messages.join(" | ").toStdString();
    const QStringList functions = openingTags(exported, "ChannelFunction").filter(R"(subattribute="COLOR2")");
    ASSERT_EQ(functions.size(), 2);
    EXPECT_TRUE(functions[0].contains(R"(wheel="5")")) << functions[0].toStdString();
    EXPECT_TRUE(functions[1].contains(R"(wheel="7")")) << functions[1].toStdString();
    scripted().reset();
    importPath(lastExport);
    EXPECT_EQ(exportFixtureType(), exported);
}

} // namespace
