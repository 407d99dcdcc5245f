#include "ImportedFileFixture.h"

#include "store/ConsoleValues.h"
#include "support/KeyboardWalk.h"
#include "support/WorkingDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <string>

// A set's slot reaches the file only where a wheel holds it, and a slot_index a file
// wrote comes back as the file wrote it: the import keeps it, the dialog shows it and
// judges it only once the user changes it, the wheel rebuild makes no slot of it. A
// Slot hidden by the subattribute chosen is neither judged nor stored.

namespace {

const QString kSlotMessage = QStringLiteral("Slot must be a whole number from 1 to 256.");
const QString kDimTakesNoSlot = QStringLiteral(
    "The sets of the DIM channel take no Slot: only a SCROLLER or COLOR1 to COLOR4 channel has a wheel. Empty "
    "the Slot, or Cancel, to leave the set without one.");

class FileSlot : public ImportedFileTest {
protected:
    // wheel_red_green.xml as another program might write it, Green's slot_index="1"
    // replaced by the text given.
    void importRedGreen(const QString& greenSlot) {
        QFile source(QStringLiteral(QUORVANE_TEST_DATA "/wheel_red_green.xml"));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        QByteArray xml = source.readAll();
        const QByteArray from = "name=\"Green\" from_dmx=\"30\" to_dmx=\"49\" slot_index=\"1\"";
        ASSERT_TRUE(xml.contains(from));
        xml.replace(from, "name=\"Green\" from_dmx=\"30\" to_dmx=\"49\" slot_index=\"" + greenSlot.toUtf8() + "\"");
        ASSERT_TRUE(folder.isValid());
        const QString path = folder.filePath(QStringLiteral("red_green_%1.xml").arg(++written));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        file.close();
        scripted().reset();
        ASSERT_NO_FATAL_FAILURE(importPath(path));
        colourRow = int(column(dmx(), 2).indexOf("COLOR1"));
        dimRow = int(column(dmx(), 2).indexOf("DIM"));
        ASSERT_GE(colourRow, 0);
        ASSERT_GE(dimRow, 0);
        selectChannel(colourRow);
        scripted().reset();
    }

    // The opening tag of the exported set of that name.
    static QString exportedSet(const QByteArray& xml, const QString& name) {
        const QStringList tags = openingTags(xml, "ChannelSet").filter(QStringLiteral(" name=\"%1\"").arg(name));
        return tags.size() == 1 ? tags[0] : QStringLiteral("%1 sets named %2").arg(tags.size()).arg(name);
    }

    // The wheels and slots of an export, one opening tag each.
    static QStringList wheelTags(const QByteArray& xml) { return openingTags(xml, "Wheel") + openingTags(xml, "Slot"); }

    // A set's opening tag without its place among its function's sets.
    static QString withoutIndex(QString tag) {
        return tag.remove(QRegularExpression(QStringLiteral(" index=\"\\d+\"")));
    }

    // The set of that name dragged by the mouse above the set in row `to`.
    void dragAbove(const QString& name, int to) {
        const int from = setRow(name);
        ASSERT_GE(from, 0) << name.toStdString();
        clickCell(sets(), from, 1);
        const QPoint start = centreOf(sets(), from, 1);
        const QPoint end = sets()->visualRect(sets()->model()->index(to, 1)).topLeft() + QPoint(5, 2);
        QTest::mousePress(sets()->viewport(), Qt::LeftButton, {}, start);
        QTest::mouseMove(sets()->viewport(), (start + end) / 2);
        QTest::mouseMove(sets()->viewport(), end);
        QTest::mouseRelease(sets()->viewport(), Qt::LeftButton, {}, end);
        EXPECT_EQ(setRow(name), to) << "dropped there";
    }

    // "…" on the set, "Save" with nothing changed.
    void saveUnchanged(const QString& name) {
        edit(setRow(name));
        ASSERT_NE(dialog(), nullptr);
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    }

    QTemporaryDir folder;
    int written = 0;
    int colourRow = -1;
    int dimRow = -1;
};

// The file's slot_index, whatever it holds, is the set's own: the list and the dialog
// show it (a plain number counted from 1, as every slot), a save without a change and
// a rename write it back as it came, the wheel gains no slot from it, and the set never
// takes Red's slot or gel.
TEST_F(FileSlot, AFilesSlotIndexComesBackAsTheFileWroteIt) {
    const struct {
        const char* file;  // Green's slot_index
        const char* shown; // the list's and the dialog's Slot
    } cases[] = {
        {"abc", "abc"}, {"-1", "-1"}, {"", ""}, {"1.5", "1.5"}, {"+1", "+1"}, {" 1 ", " 1 "},
        {"01", "01"},   {"1e0", "1e0"}, {"300", "301"}, {"256", "257"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("slot_index=\"") + c.file + "\"");
        ASSERT_NO_FATAL_FAILURE(importRedGreen(QString::fromUtf8(c.file)));
        const int green = setRow("Green");
        ASSERT_GE(green, 0);
        EXPECT_EQ(sets()->cell(green, 4), QString::fromUtf8(c.shown));
        EXPECT_NE(sets()->cellTag(green, 4), sets()->cellTag(setRow("Red"), 4)) << "not Red's gel";
        const QByteArray imported = exportFixtureType();
        const QString greenTag = exportedSet(imported, "Green");
        EXPECT_TRUE(greenTag.contains(QStringLiteral(" slot_index=\"%1\"").arg(QString::fromUtf8(c.file))))
            << greenTag.toStdString();
        EXPECT_TRUE(exportedSet(imported, "Red").contains(" slot_index=\"0\""));
        scripted().reset();

        // Opened and saved unchanged: the dialog shows the file's text and takes it back.
        edit(setRow("Green"));
        ASSERT_NE(dialog(), nullptr);
        EXPECT_EQ(dialog()->TextFieldSlotNumber->text(), QString::fromUtf8(c.shown));
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(exportFixtureType().toStdString(), imported.toStdString());
        scripted().reset();

        // Renamed: the set keeps its slot; the wheel gains no slot for it.
        renameSet(colourRow, "Green", "Lime");
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(sets()->cell(setRow("Lime"), 4), QString::fromUtf8(c.shown));
        const QByteArray renamed = exportFixtureType();
        const QString limeTag = exportedSet(renamed, "Lime");
        EXPECT_TRUE(limeTag.contains(QStringLiteral(" slot_index=\"%1\"").arg(QString::fromUtf8(c.file))))
            << limeTag.toStdString();
        EXPECT_EQ(wheelTags(renamed), wheelTags(imported)) << "no slot made for the file's own text";
        scripted().reset();
    }
}

// A slot a wheel can hold (1 to 256) is a slot of the wheel as before; the rebuild
// makes none from a slot beyond: Green, saved unchanged with the file's 300, leaves the
// wheel of 0 to 2 as it was, and so does Red moved onto another set's odd slot by hand.
TEST_F(FileSlot, TheWheelRebuildMakesNoSlotThatNoWheelCanHold) {
    ASSERT_NO_FATAL_FAILURE(importRedGreen("300"));
    const QByteArray imported = exportFixtureType();
    const QStringList wheelBefore = wheelTags(imported);
    ASSERT_EQ(wheelBefore.size(), 4) << wheelBefore.join('\n').toStdString();
    scripted().reset();

    edit(setRow("Green"));
    ASSERT_NE(dialog(), nullptr);
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const QByteArray saved = exportFixtureType();
    EXPECT_EQ(wheelTags(saved), wheelBefore);
    EXPECT_TRUE(exportedSet(saved, "Green").contains(" slot_index=\"300\""));

    // The slot rule still holds for a slot typed: 300 is refused, 3 goes on the wheel.
    scripted().reset();
    edit(setRow("Green"));
    ASSERT_NE(dialog(), nullptr);
    retype(dialog()->TextFieldSlotNumber, "300");
    click(dialog()->PushButtonUpdate);
    EXPECT_EQ(scripted().messages, QStringList{kSlotMessage});
    ASSERT_NE(dialog(), nullptr);
    retype(dialog()->TextFieldSlotNumber, "3");
    scripted().reset();
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const QByteArray moved = exportFixtureType();
    EXPECT_TRUE(exportedSet(moved, "Green").contains(" slot_index=\"2\"")) << exportedSet(moved, "Green").toStdString();
    EXPECT_EQ(openingTags(moved, "Slot").size(), 3) << "slot 2 of the file, Yellow, is Green's now";
}

// A slot a wheel can hold that the file's wheel lacks stays missing through saves that
// do not bring a set to it: Green's 254 (Slot 255) saved unchanged, and Red saved
// unchanged beside it, leave the file as it was. Typed anew, the slot joins the wheel.
TEST_F(FileSlot, ASlotTheFilesWheelLacksStaysMissingUntilASetIsBroughtToIt) {
    ASSERT_NO_FATAL_FAILURE(importRedGreen("254"));
    const QByteArray imported = exportFixtureType();
    const QStringList wheelBefore = wheelTags(imported);
    ASSERT_TRUE(exportedSet(imported, "Green").contains(" slot_index=\"254\""));
    for (const QString& name : {QStringLiteral("Green"), QStringLiteral("Red")}) {
        SCOPED_TRACE(name.toStdString());
        scripted().reset();
        edit(setRow(name));
        ASSERT_NE(dialog(), nullptr);
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(exportFixtureType(), imported) << "a save unchanged changes nothing";
    }

    scripted().reset();
    edit(setRow("Green"));
    ASSERT_NE(dialog(), nullptr);
    retype(dialog()->TextFieldSlotNumber, "200");
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const QByteArray moved = exportFixtureType();
    EXPECT_TRUE(exportedSet(moved, "Green").contains(" slot_index=\"199\""));
    EXPECT_EQ(wheelTags(moved).size(), wheelBefore.size() + 1);
    EXPECT_TRUE(wheelTags(moved).filter(QStringLiteral("index=\"199\"")).size() == 1)
        << wheelTags(moved).join('\n').toStdString();
}

// On the DIM channel of the file, which has no wheel, the set dialog offers COLOR1 through
// "More of type COLOR...": a Slot typed there is refused as a gel is, naming Slot, and
// nothing is stored; emptied, the set saves without a slot.
TEST_F(FileSlot, ASlotTypedWhereNoWheelHoldsItIsRefused) {
    ASSERT_NO_FATAL_FAILURE(importRedGreen("1"));
    selectChannel(dimRow);
    const QByteArray before = exportFixtureType();
    const QStringList tablesBefore = fixtureTypeTables();
    scripted().reset();
    for (QPushButton* WindowChannelsetAdd::*button :
         {&WindowChannelsetAdd::PushButtonUpdate, &WindowChannelsetAdd::PushButtonUpdateNew}) {
        clickCell(sets(), 0, 1);
        add();
        ASSERT_NE(dialog(), nullptr);
        choose("More of type COLOR...");
        choose("Select : COLOR1");
        ASSERT_TRUE(dialog()->TextFieldSlotNumber->isVisibleTo(dialog()));
        fill("G2", "100", "120", "1");
        WindowChannelsetAdd* d = dialog();
        click(d->*button);
        EXPECT_EQ(scripted().messages, QStringList{kDimTakesNoSlot});
        ASSERT_EQ(dialog(), d) << "the dialog stays, no next one";
        EXPECT_EQ(d->focusWidget(), d->TextFieldSlotNumber);
        EXPECT_EQ(fixtureTypeTables(), tablesBefore) << "nothing stored";
        click(d->PushButtonCancel);
        ASSERT_EQ(dialog(), nullptr);
        EXPECT_EQ(exportFixtureType().toStdString(), before.toStdString());
        scripted().reset();
    }

    clickCell(sets(), 0, 1);
    add();
    ASSERT_NE(dialog(), nullptr);
    choose("More of type COLOR...");
    choose("Select : COLOR1");
    fill("G2", "100", "120", "1");
    retype(dialog()->TextFieldSlotNumber, "");
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const QString g2 = exportedSet(exportFixtureType(), "G2");
    EXPECT_FALSE(g2.contains("slot_index")) << g2.toStdString();
}

// A Slot the subattribute chosen hides is not the user's to see: Save neither judges
// nor stores it, nor the medium's colour, and no wheel is made for the spin function.
// Chosen back, the wheel's subattribute shows the typed slot again, which saves.
TEST_F(FileSlot, AHiddenSlotIsNeitherJudgedNorStored) {
    const struct {
        const char* what;
        const char* slot;
        bool gel;
    } cases[] = {
        {"slot 7", "7", false},
        {"the text abc", "abc", false},
        {"slot 7 and a gel", "7", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(importRedGreen("1"));
        const QByteArray before = exportFixtureType();
        scripted().reset();
        clickCell(sets(), setRow("Red"), 1);
        add();
        ASSERT_NE(dialog(), nullptr);
        choose("Select : COLOR1");
        fill("Amber", "60", "70", QString());
        keyboard::paste(dialog()->TextFieldSlotNumber, QString::fromUtf8(c.slot));
        if (c.gel) {
            ASSERT_FALSE(pickGel("Lee", "106").isEmpty());
        }
        choose("Spin : COLOR1_SPIN");
        ASSERT_FALSE(dialog()->TextFieldSlotNumber->isVisibleTo(dialog()));
        ASSERT_FALSE(dialog()->RectangleColorMedia->isVisibleTo(dialog()));
        scripted().reset();
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        EXPECT_TRUE(scripted().messages.isEmpty());
        const int amber = setRow("Amber");
        ASSERT_GE(amber, 0);
        EXPECT_EQ(sets()->cell(amber, 0), "COLOR1_SPIN");
        EXPECT_EQ(sets()->cell(amber, 4), "-");
        EXPECT_EQ(sets()->cellTag(amber, 4), "");
        const QByteArray xml = exportFixtureType();
        EXPECT_FALSE(exportedSet(xml, "Amber").contains("slot_index")) << exportedSet(xml, "Amber").toStdString();
        EXPECT_EQ(wheelTags(xml), wheelTags(before)) << "no wheel for COLOR1_SPIN, no slot added";
    }

    // Switched back before saving, the typed slot shows again and saves.
    ASSERT_NO_FATAL_FAILURE(importRedGreen("1"));
    clickCell(sets(), setRow("Red"), 1);
    add();
    ASSERT_NE(dialog(), nullptr);
    choose("Select : COLOR1");
    fill("Amber", "60", "70", "3");
    choose("Spin : COLOR1_SPIN");
    choose("Select : COLOR1");
    ASSERT_TRUE(dialog()->TextFieldSlotNumber->isVisibleTo(dialog()));
    EXPECT_EQ(dialog()->TextFieldSlotNumber->text(), "3");
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    EXPECT_TRUE(exportedSet(exportFixtureType(), "Amber").contains(" slot_index=\"2\""));
}

// A set moved by the dialog from the wheel's function to one without wheel controls
// leaves its slot, which the wheel then drops; a set of a function without wheel
// controls that a file gave an odd slot keeps it through a save.
TEST_F(FileSlot, ASetMovedOffTheWheelLeavesItsSlot) {
    ASSERT_NO_FATAL_FAILURE(importRedGreen("1"));
    edit(setRow("Green"));
    ASSERT_NE(dialog(), nullptr);
    choose("Spin : COLOR1_SPIN");
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
    const QByteArray xml = exportFixtureType();
    EXPECT_FALSE(exportedSet(xml, "Green").contains("slot_index")) << exportedSet(xml, "Green").toStdString();
    EXPECT_TRUE(exportedSet(xml, "Red").contains(" slot_index=\"0\""));
}

// Two texts of a file read otherwise in the list: its "-" as a set without a slot, and
// 18 nines, whose count from 1 would be too long to count, as a count. Both come back as
// the file wrote them, with slot_from, slot_to and auto_create beside them, through
// every command that leaves Green as it was; neither makes a slot on the wheel.
TEST_F(FileSlot, AFilesDashAndItsLongestNumberComeBackAsTheFileWroteThem) {
    const struct {
        const char* what;
        std::function<void()> run;
        bool sameFile; // the whole file as imported, not only Green
    } commands[] = {
        {"Green opened and saved unchanged", [this] { saveUnchanged("Green"); }, true},
        {"Red opened and saved unchanged", [this] { saveUnchanged("Red"); }, true},
        {"Red dragged above Green", [this] { dragAbove("Red", 0); }, false},
        {"Green dragged back above Red", [this] { dragAbove("Green", 0); }, true},
        {"the wheel wizard's Done unchanged",
         [this] {
             press(window->PushButtonScrollerGelstring);
             ASSERT_NE(WindowScollerWizard::existing(), nullptr);
             click(WindowScollerWizard::existing()->PushButton1);
             ASSERT_EQ(WindowScollerWizard::existing(), nullptr) << scripted().messages.join(" | ").toStdString();
         },
         true},
        {"Red deleted", [this] { remove(setRow("Red")); }, false},
    };
    for (const char* file : {"-", "999999999999999999"}) {
        SCOPED_TRACE(std::string("slot_index=\"") + file + "\"");
        ASSERT_NO_FATAL_FAILURE(importRedGreen(QString::fromUtf8(file)));
        EXPECT_EQ(sets()->cell(setRow("Green"), 4), QString::fromUtf8(file)) << "as the file wrote it";
        const QByteArray imported = exportFixtureType();
        const QString green = exportedSet(imported, "Green");
        EXPECT_EQ(withoutIndex(green), QStringLiteral("<ChannelSet name=\"Green\" from_dmx=\"30\" to_dmx=\"49\" "
                                                      "slot_index=\"%1\" slot_from=\"-0.5\" slot_to=\"0.5\" "
                                                      "auto_create=\"\"/>")
                                           .arg(QString::fromUtf8(file)));
        for (const auto& c : commands) {
            SCOPED_TRACE(c.what);
            selectChannel(colourRow);
            scripted().reset();
            ASSERT_NO_FATAL_FAILURE(c.run());
            EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
            EXPECT_EQ(sets()->cell(setRow("Green"), 4), QString::fromUtf8(file));
            const QByteArray now = exportFixtureType();
            EXPECT_EQ(withoutIndex(exportedSet(now, "Green")).toStdString(), withoutIndex(green).toStdString());
            if (c.sameFile) {
                EXPECT_EQ(now.toStdString(), imported.toStdString());
            }
        }
    }
}

// Over the file's "-" or 18 nines, a slot typed is the set's slot as any slot typed is,
// and the field emptied leaves the set without one.
TEST_F(FileSlot, ASlotTypedOverTheFilesTextReplacesIt) {
    const struct {
        const char* file;
        const char* typed;
        const char* listed;
        const char* exported; // Green's slot_index, nullptr for none
    } cases[] = {
        {"-", "3", "3", "2"},
        {"-", "", "-", nullptr},
        {"999999999999999999", "1", "1", "0"},
        {"999999999999999999", "", "-", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " typed over with \"" + c.typed + "\"");
        ASSERT_NO_FATAL_FAILURE(importRedGreen(QString::fromUtf8(c.file)));
        edit(setRow("Green"));
        ASSERT_NE(dialog(), nullptr);
        retype(dialog()->TextFieldSlotNumber, QString::fromUtf8(c.typed));
        click(dialog()->PushButtonUpdate);
        ASSERT_EQ(dialog(), nullptr) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(sets()->cell(setRow("Green"), 4), QString::fromUtf8(c.listed));
        const QString green = exportedSet(exportFixtureType(), "Green");
        if (c.exported) {
            EXPECT_TRUE(green.contains(QStringLiteral(" slot_index=\"%1\"").arg(QString::fromUtf8(c.exported))))
                << green.toStdString();
        } else {
            EXPECT_FALSE(green.contains("slot_")) << green.toStdString();
        }
        // As stored: the list read back shows the same.
        selectChannel(dimRow);
        selectChannel(colourRow);
        EXPECT_EQ(sets()->cell(setRow("Green"), 4), QString::fromUtf8(c.listed));
    }
}

// The rule behind the import, the list, the store and the export.
TEST(FileSlotText, APlainNumberIsCountedFromOneAnyOtherTextStaysTheFiles) {
    const struct {
        const char* file;
        const char* listed;
        qint64 wheel; // the slot a wheel holds, 0 for none
    } cases[] = {
        {"0", "1", 1},      {"255", "256", 256}, {"256", "257", 0}, {"299", "300", 0}, {"abc", "abc", 0},
        {"", "", 0},        {"-1", "-1", 0},     {"+1", "+1", 0},   {" 1 ", " 1 ", 0}, {"01", "01", 0},
        {"1.0", "1.0", 0},  {"99999999999999999999", "99999999999999999999", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("\"") + c.file + "\"");
        const QString listed = consolevalues::slotFromFile(QString::fromUtf8(c.file));
        EXPECT_EQ(listed, QString::fromUtf8(c.listed));
        EXPECT_EQ(consolevalues::wheelSlot(listed), c.wheel);
        EXPECT_EQ(consolevalues::slotFromStore(consolevalues::slotToStore(listed)), listed);
        QString back;
        EXPECT_TRUE(consolevalues::slotForFile(listed, &back));
        EXPECT_EQ(back, QString::fromUtf8(c.file));
    }
}

// The same rule where the list shows a file's text as it shows something else: the
// Slot cell's tag keeps them apart, and each comes back through the store as the file
// wrote it, while the list's own "-" writes no slot.
TEST(FileSlotText, AFilesTextThatReadsOtherwiseIsToldApartByItsTag) {
    const struct {
        const char* file; // nullptr: a set the program made without a slot
        const char* listed;
        bool told; // the tag tells the file's text apart
    } cases[] = {
        {"-", "-", true},
        {"999999999999999999", "999999999999999999", true},
        {"999999999999999998", "999999999999999999", false},
        {"99999999999999999999", "99999999999999999999", false},
        {"abc", "abc", false},
        {"4", "5", false},
        {nullptr, "-", false},
    };
    const QString medium = QStringLiteral("0 255 0");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file ? std::string("\"") + c.file + "\"" : std::string("no slot_index"));
        const QString stored = c.file ? consolevalues::storedSlotFromFile(QString::fromUtf8(c.file)) : "-";
        const QString listed = consolevalues::slotFromStore(stored);
        const QString tag = consolevalues::slotTagFromStore(stored, medium);
        EXPECT_EQ(listed, QString::fromUtf8(c.listed));
        EXPECT_EQ(consolevalues::isFilesOwnSlot(listed, tag), c.told);
        EXPECT_EQ(tag == medium, !c.told);
        EXPECT_EQ(consolevalues::slotToStore(listed, tag), stored);
        if (c.told) {
            EXPECT_EQ(consolevalues::wheelSlot(listed), 0);
        }
        QString back;
        EXPECT_EQ(consolevalues::storedSlotForFile(stored, &back), c.file != nullptr);
        if (c.file) {
            EXPECT_EQ(back, QString::fromUtf8(c.file));
        }
    }
    // The same text with any other tag is what the list's own cell would be.
    EXPECT_EQ(consolevalues::slotToStore(QStringLiteral("-"), QString()), QStringLiteral("-"));
    EXPECT_EQ(consolevalues::slotToStore(QStringLiteral("-"), QStringLiteral("  ")), QStringLiteral("-"));
    EXPECT_EQ(consolevalues::slotToStore(QStringLiteral("7"), QStringLiteral("'-")), QStringLiteral("7"));
}

} // namespace
