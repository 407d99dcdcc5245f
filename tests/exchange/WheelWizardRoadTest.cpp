// The wheel wizard on the road users take: channels made with "+" and the DMX channel
// dialog (with the "min" and "max" sets it gives them) and files from other programs
// with two functions on one channel. "Done" makes the wheel's function exactly its
// frames, spread over that function's own DMX range, and leaves every other function,
// channel and wheel as it was; the file exports, imports and exports again unchanged.

#include "WheelWizardDriver.h"

#include "colour_media/NumericSearchBox.h"
#include "colour_media/WindowScollerWizard.h"
#include "colour_media/WindowSwatchbook.h"
#include "functions/ContainerControlSubAtts.h"
#include "functions/WheelSlotClass.h"
#include "store/ColourText.h"
#include "store/Numbers.h"
#include "ui/ColourSwatch.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <functional>
#include <map>
#include <tuple>

namespace {

// Lists compared as one line each, which a failure prints readably.
std::string joined(const QStringList& list) {
    return list.join(" | ").toStdString();
}

// One set of a channel: function, name and DMX range.
struct SetOf {
    QString subAttribute;
    QString name;
    qint64 from;
    qint64 to;
    bool operator==(const SetOf&) const = default;
    bool overlaps(const SetOf& o) const {
        return std::max(std::min(from, to), std::min(o.from, o.to)) <=
               std::min(std::max(from, to), std::max(o.from, o.to));
    }
    QString text() const { return QStringLiteral("%1 %2 %3-%4").arg(subAttribute, name).arg(from).arg(to); }
};

class WheelWizardRoad : public WheelWizardDriver {
protected:
    void TearDown() override {
        delete WindowSwatchbook::existing();
        WheelWizardDriver::TearDown();
    }

public:
    // Used by the tables' steps as well as by the tests.
    static ListBox* frames() { return wizard()->ListboxSlots; }

    // File > "New FixtureType", agreed to; the header the exports are named by.
    void startAgain() {
        scripted().answers = {"Delete All", "Delete All"};
        trigger("FileNewFixtureType");
        scripted().answers.clear();
        main->TextFieldManufacturer->setText("Maker");
        main->TextFieldFixTypeName->setText("Sequence");
        scripted().reset();
    }

    static void activate(QWidget* w) {
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    }

    // "Wheel Wizard..." on the channel of that row, also where the main window hides it
    // (COLOR4, which another program's file may bring).
    WindowScollerWizard* openWizardOn(int row) {
        clickCell(dmx(), row, 2);
        main->WarningTimer_Action();
        click(main->PushButtonScrollerGelstring);
        if (WindowScollerWizard* w = wizard())
            activate(w);
        return wizard();
    }

    // The gel's number typed into the wizard's search, then a double-click on the gel.
    static void addGel(const QString& book, const QString& key) {
        QLineEdit* search = wizard()->genericSearch1->cuelistSearchBox;
        search->setFocus();
        search->selectAll();
        QTest::keyClicks(search, WindowScollerWizard::StripLettersAndZeros(key, false));
        ListBox* gels = wizard()->ListboxColourPicker;
        for (int r = 0; r < gels->rowCount(); ++r) {
            if (gels->cell(r, 0) != book || gels->cell(r, 1) != key)
                continue;
            gels->scrollToItem(gels->item(r, 1));
            doubleClickGel(r);
            return;
        }
        ADD_FAILURE() << "no gel " << book.toStdString() << " " << key.toStdString();
    }

    // A click on a frame's number, "Remove Frame".
    static void removeFrame(int row) {
        clickCell(frames(), row, 0);
        click(wizard()->PushButtonRemove);
    }

    static void done() { click(wizard()->PushButton1); }

    // The channel-set list's rows of one function, in list order.
    QStringList shownSetsOf(const QString& subAttribute) const {
        QStringList rows;
        for (int r = 0; r < sets()->rowCount(); ++r) {
            if (sets()->cell(r, 0) == subAttribute)
                rows << shownSets().value(r);
        }
        return rows;
    }

    // The channel-set list: "subattribute name from-to slot".
    QStringList shownSets() const {
        QStringList rows;
        for (int r = 0; r < sets()->rowCount(); ++r)
            rows << QStringLiteral("%1 %2 %3-%4 %5")
                        .arg(sets()->cell(r, 0), sets()->cell(r, 1), sets()->cell(r, 2), sets()->cell(r, 3),
                             sets()->cell(r, 4));
        return rows;
    }

    // The stored sets of every channel, by UID, in set order.
    static std::map<qint64, QList<SetOf>> storedSets() {
        std::map<qint64, QList<SetOf>> channels;
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT ACTUAL_UID, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_NAME, CHANNELSET_FROM_DMX, "
                 "CHANNELSET_TO_DMX FROM channeltype_table ORDER BY ACTUAL_UID, CHANNELSET_INDEX, P_KEY"))
            channels[r.integer("ACTUAL_UID")].append(SetOf{r.text("CHANNELFUNCTION_SUBATTRIBUTE"),
                                                           r.text("CHANNELSET_NAME"),
                                                           r.integer("CHANNELSET_FROM_DMX"),
                                                           r.integer("CHANNELSET_TO_DMX")});
        return channels;
    }

    // The stored rows of the tables that are not the wizard channel's wheel function:
    // its other functions' sets, the other channels, the other wheels and every other
    // remembered function, each row as text.
    static QStringList everythingBut(qint64 uid, const QString& attribute, const QString& subAttribute) {
        return rowsAsText("SELECT ACTUAL_UID, CHANNELTYPE_ATTRIBUTE_NAME, CHANNELTYPE_COARSE_VALUE, "
                          "CHANNELTYPE_FINE_VALUE, CHANNELTYPE_DEFAULT, CHANNELTYPE_PART, CHANNELFUNCTION_SUBATTRIBUTE, "
                          "CHANNELSET_NAME, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, CHANNELSET_SLOT_INDEX, "
                          "CHANNELSET_SLOT_FROM, CHANNELSET_SLOT_TO, CHANNELSET_AUTO_CREATE FROM channeltype_table "
                          "WHERE NOT (ACTUAL_UID = ? AND CHANNELFUNCTION_SUBATTRIBUTE IS ?) "
                          "ORDER BY ACTUAL_UID, CHANNELFUNCTION_SUBATTRIBUTE, CHANNELSET_FROM_DMX, CHANNELSET_TO_DMX, "
                          "CHANNELSET_NAME",
                          {uid, subAttribute}) +
               QStringList{"--"} +
               rowsAsText("SELECT WHEEL_INDEX, WHEEL_SUBATTRIBUTE, WHEEL_ATTRIBUTE_NAME, WHEEL_FEATURE_NAME, "
                          "WHEEL_PRESETTYPE_NAME, WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, "
                          "WHEEL_SLOT_MEDIA_BLUE, WHEEL_SLOT_MEDIA_NAME FROM wheel_table "
                          "WHERE NOT (WHEEL_ATTRIBUTE_NAME = ? COLLATE NOCASE AND WHEEL_SUBATTRIBUTE IS ?) "
                          "ORDER BY P_KEY",
                          {attribute, subAttribute}) +
               QStringList{"--"} +
               rowsAsText("SELECT * FROM channelfunction_table WHERE NOT (CFT_CHANNELFUNCTION_SUBATTRIBUTE IS ? "
                          "AND CFT_CHANNELFUNCTION_ATTRIBUTE_NAME IS ?) ORDER BY P_KEY",
                          {subAttribute, attribute});
    }

    // The newest remembered DMX range of a pair, at 24 bits.
    static QString rememberedRange(const QString& subAttribute, const QString& attribute) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT CFT_CHANNELFUNCTION_MIN_DMX_24, CFT_CHANNELFUNCTION_MAX_DMX_24 FROM channelfunction_table "
            "WHERE CFT_CHANNELFUNCTION_SUBATTRIBUTE = ? AND CFT_CHANNELFUNCTION_ATTRIBUTE_NAME = ? "
            "ORDER BY P_KEY DESC LIMIT 1",
            {subAttribute, attribute});
        return rows.empty() ? QStringLiteral("none")
                            : rows[0].text("CFT_CHANNELFUNCTION_MIN_DMX_24") + u'-' +
                                  rows[0].text("CFT_CHANNELFUNCTION_MAX_DMX_24");
    }

    // The DMX range the Sub Attributes panel shows for the set of that row.
    QString panelRange(int setRow) {
        clickCell(sets(), setRow, 1);
        const ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
        return panel->TextFieldFeatureDmxRangeFrom->text() + u'-' + panel->TextFieldFeatureDmxRangeTo->text();
    }

    // "Allow Editing" in the panel and the function's DMX range typed in, as shown for
    // the set of that name.
    void narrowFunction(const QString& setName, const QString& from, const QString& to) {
        activate(main);
        ASSERT_GE(rowWith(sets(), 1, setName), 0) << setName.toStdString();
        clickCell(sets(), rowWith(sets(), 1, setName), 1);
        ContainerControlSubAtts* panel = main->ContainerControlSubAtts1;
        main->WarningTimer_Action();
        if (!panel->CheckBox1->isChecked())
            click(panel->CheckBox1);
        for (const auto& [field, text] : {std::pair{panel->TextFieldFeatureDmxRangeFrom, from},
                                          std::pair{panel->TextFieldFeatureDmxRangeTo, to}}) {
            field->setFocus();
            field->selectAll();
            QTest::keyClicks(field, text);
        }
        main->TextFieldFixTypeName->setFocus();
    }

    // The exported sets of each channel type, and whether two of one channel overlap.
    static QList<QList<SetOf>> exportedSets(const QByteArray& xml) {
        QList<QList<SetOf>> types;
        QString function;
        eachElement(xml, [&](const QString& name, const Attributes& a) {
            if (name == "ChannelType")
                types.append(QList<SetOf>());
            else if (name == "ChannelFunction")
                function = a.value("subattribute");
            else if (name == "ChannelSet" && !types.isEmpty())
                types.last().append(SetOf{function, a.value("name"), a.value("from_dmx").toLongLong(),
                                          a.value("to_dmx").toLongLong()});
        });
        return types;
    }
    static QStringList overlapsIn(const QList<SetOf>& sets) {
        QStringList found;
        for (int i = 0; i < sets.size(); ++i) {
            for (int j = i + 1; j < sets.size(); ++j) {
                if (sets[i].overlaps(sets[j]))
                    found << sets[i].text() + " / " + sets[j].text();
            }
        }
        return found;
    }
    // Every slot of every Wheel of an exported file, one line each ("index attribute
    // slot n name r g b"), sorted: the wheels' contents whatever order they are written in.
    static QStringList slotsOfWheels(const QByteArray& xml) {
        QStringList lines;
        QString wheel;
        eachElement(xml, [&](const QString& name, const Attributes& a) {
            if (name == "Wheel")
                wheel = a.value("index") + u' ' + a.value("attribute");
            else if (name == "Slot")
                lines << QString("%1 slot %2 %3 %4 %5 %6")
                             .arg(wheel, a.value("index"), a.value("media_name"), a.value("r"), a.value("g"),
                                  a.value("b"));
        });
        lines.sort();
        return lines;
    }
    // The index of the file's Wheel of that attribute, several joined by blanks.
    static QString wheelIndexOf(const QByteArray& xml, const QString& attribute) {
        QStringList found;
        for (int i = 0; i < elementCount(xml, "Wheel"); ++i) {
            const auto a = elementAttributes(xml, "Wheel", i);
            if (a->value("attribute").compare(attribute, Qt::CaseInsensitive) == 0)
                found << a->value("index");
        }
        return found.join(u' ');
    }
    // The wheel="" of the functions of that subattribute on channel types of that
    // attribute, several joined by blanks.
    static QString functionWheel(const QByteArray& xml, const QString& attribute, const QString& subAttribute) {
        QStringList found;
        QString type;
        eachElement(xml, [&](const QString& name, const Attributes& a) {
            if (name == "ChannelType")
                type = a.value("attribute");
            else if (name == "ChannelFunction" && type == attribute && a.value("subattribute") == subAttribute)
                found << a.value("wheel");
        });
        return found.join(u' ');
    }

    // The list shows what is stored, the file comes back unchanged through New and
    // Import, and no two sets of one channel type in it overlap. Answers the file.
    QByteArray expectStoredFileWithoutOverlap() {
        expectListMatchesStore();
        const QByteArray file = expectRoundTrip();
        for (const QList<SetOf>& type : exportedSets(file))
            EXPECT_EQ(joined(overlapsIn(type)), "");
        return file;
    }
};

// ---- Channels made with "+" and the DMX channel dialog ----

// The dialog gives a new wheel channel "min" and "max" without a slot; three gels and
// "Done" leave exactly the three frames, over the whole channel, in the list, the
// tables and the file.
TEST_F(WheelWizardRoad, ANewChannelsDefaultSetsGiveWayToItsFrames) {
    const struct {
        const char* attribute;
        const char* fine;
        const char* subAttribute;
        QStringList ranges;
        const char* panel;
    } cases[] = {
        {"SCROLLER", "", "SCROLLERSELECT", {"0-63", "64-191", "192-255"}, "0-255"},
        {"COLOR1", "", "COLOR1", {"0-63", "64-191", "192-255"}, "0-255"},
        {"COLOR2", "2", "COLOR2", {"0-16383", "16384-49151", "49152-65535"}, "0-65535"},
        {"COLOR3", "", "COLOR3", {"0-63", "64-191", "192-255"}, "0-255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        startAgain();
        ASSERT_TRUE(addChannel({c.attribute, "1", false, c.fine}));
        const QString max = QString(c.fine).isEmpty() ? "255" : "65535";
        ASSERT_EQ(joined(shownSets()), joined({QString("%1 min 0-0 -").arg(c.subAttribute),
                                               QString("%1 max %2-%2 -").arg(c.subAttribute, max)}))
            << "the dialog's default sets";

        ASSERT_NE(openWizardOn(0), nullptr);
        EXPECT_EQ(frames()->rowCount(), 0);
        addGel("Lee", "002");
        addGel("Roscolux", "R002");
        addGel("GamColor", "100");
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_TRUE(scripted().questions.isEmpty()) << "the dialog's own \"min\" and \"max\" go unasked";

        const QStringList names = {"L002", "R02", "G100"};
        QStringList expected;
        for (int i = 0; i < 3; ++i)
            expected << QString("%1 %2 %3 %4").arg(c.subAttribute, names[i], c.ranges[i]).arg(i + 1);
        EXPECT_EQ(joined(shownSets()), joined(expected));
        EXPECT_EQ(panelRange(0), c.panel) << "the function's range and its sets agree";
        const QByteArray file = expectStoredFileWithoutOverlap();
        const QList<QList<SetOf>> exported = exportedSets(file);
        ASSERT_EQ(exported.size(), 1);
        EXPECT_EQ(exported[0].size(), 3);
        EXPECT_EQ(elementCount(file, "Slot"), 3);
    }
}

// Files that bring a wheel no function names, as other programs write them (a single
// slot, slots stored out of order, beside a named wheel or a channel of two functions):
// a channel made for that wheel's attribute shows its frames in the wizard, and "Done",
// untouched or after a rename, makes them the channel's sets without a question. The
// wheel keeps its number and stays its attribute's one wheel, now named by the channel's
// function; a second "Done" untouched writes nothing.
TEST_F(WheelWizardRoad, ANewChannelTakesTheUnusedWheelTheWizardShows) {
    const struct {
        const char* file;
        ChannelEntry channel;
        const char* subAttribute;
        QStringList media; // the unused wheel's slots in slot order
        qint64 top;
    } files[] = {
        {"fixture_names_quotes.xml", {"COLOR1", "2"}, "COLOR1", {"Rosco 'Fire' & Ice"}, 255},
        {"wheel_unused_color2.xml",
         {"COLOR2", "3", false, "4"},
         "COLOR2",
         {"Open", "Lee 202 Half CT Blue", "Lee 201 Full CT Blue", "Lee 205 Half CT Orange", "Lee 204 Full CT Orange"},
         65535},
        {"wheel_unused_color3.xml",
         {"COLOR3", "3"},
         "COLOR3",
         {"Lee 101 Yellow", "Lee 115 Peacock Blue", "Lee 128 Bright Pink"},
         255},
        {"wheel_unused_scroller.xml", {"SCROLLER", "2"}, "SCROLLERSELECT", {"L002", "R02", "L106", "G100"}, 255},
    };
    for (const auto& f : files) {
        for (const bool rename : {false, true}) {
            SCOPED_TRACE(testing::Message() << f.file << (rename ? ", a frame renamed" : ", untouched"));
            importData(f.file);
            ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
            const QByteArray imported = exportNow();
            ASSERT_FALSE(imported.isEmpty()) << joined(scripted().messages);
            const QStringList wheelsBefore = slotsOfWheels(imported);
            const QString wheelBefore = wheelIndexOf(imported, f.channel.attribute);
            ASSERT_FALSE(wheelBefore.isEmpty()) << "the file brings such a wheel";
            scripted().reset();
            ASSERT_TRUE(addChannel(f.channel)) << joined(scripted().messages);
            const int row = rowWith(dmx(), 2, f.channel.attribute);

            ASSERT_NE(openWizardOn(row), nullptr);
            QStringList names;
            for (int r = 0; r < frames()->rowCount(); ++r)
                names << frames()->cell(r, 1);
            ASSERT_EQ(joined(names), joined(f.media)) << "the wizard shows the unused wheel";
            if (rename) {
                renameFrame(int(names.size()) - 1, "Renamed");
                names.last() = "Renamed";
            }
            done();
            EXPECT_EQ(wizard(), nullptr);
            EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
            EXPECT_TRUE(scripted().questions.isEmpty()) << "the dialog's own \"min\" and \"max\" go unasked";

            // The function's sets are the frames, in slot order, tiling the channel.
            QStringList setNames, slotCells;
            qint64 next = 0;
            for (int r = 0; r < sets()->rowCount(); ++r) {
                ASSERT_EQ(sets()->cell(r, 0), f.subAttribute) << joined(shownSets());
                setNames << sets()->cell(r, 1);
                slotCells << sets()->cell(r, 4);
                EXPECT_EQ(sets()->cell(r, 2).toLongLong(), next) << joined(shownSets());
                EXPECT_LE(sets()->cell(r, 2).toLongLong(), sets()->cell(r, 3).toLongLong());
                next = sets()->cell(r, 3).toLongLong() + 1;
            }
            EXPECT_EQ(next, f.top + 1) << joined(shownSets());
            EXPECT_EQ(joined(setNames), joined(names));
            QStringList oneToN;
            for (int i = 1; i <= names.size(); ++i)
                oneToN << QString::number(i);
            EXPECT_EQ(joined(slotCells), joined(oneToN));

            // The export: the function names the wheel the file brought, under its own
            // number, holding the frames; no other wheel changed, none was added.
            const QByteArray file = expectStoredFileWithoutOverlap();
            EXPECT_EQ(joined(wheelLinkFaults(file)), "");
            EXPECT_EQ(wheelIndexOf(file, f.channel.attribute).toStdString(), wheelBefore.toStdString());
            EXPECT_EQ(functionWheel(file, f.channel.attribute, f.subAttribute).toStdString(),
                      std::to_string(wheelBefore.toLongLong() + 1));
            QStringList wheelsExpected = wheelsBefore;
            if (rename) {
                const QString slot =
                    QString("%1 %2 slot %3 ").arg(wheelBefore, f.channel.attribute).arg(names.size() - 1);
                for (QString& line : wheelsExpected) {
                    if (line.startsWith(slot + f.media.last() + u' '))
                        line = slot + "Renamed" + line.mid(slot.size() + f.media.last().size());
                }
            }
            EXPECT_EQ(joined(slotsOfWheels(file)), joined(wheelsExpected));

            // Taken, the wheel is the function's: "Done" untouched writes nothing.
            ASSERT_NE(openWizardOn(rowWith(dmx(), 2, f.channel.attribute)), nullptr);
            EXPECT_EQ(frames()->rowCount(), names.size());
            done();
            EXPECT_EQ(wizard(), nullptr);
            EXPECT_EQ(exportNow().toStdString(), file.toStdString());
        }
    }
}

// ---- Files from other programs ----

// A function whose sets carry no slot, its wheel stored: "Done" on the frames as
// loaded leaves the sets as they are; with a frame added, and the question agreed to,
// the frames take their place.
TEST_F(WheelWizardRoad, ImportedSetsWithoutSlotsGiveWayToTheFramesOnlyWhenAsked) {
    const struct {
        const char* what;
        int row;
        bool addAGel;
        QStringList after;
    } cases[] = {
        {"scroller, frames as loaded", 0, false,
         {"SCROLLERSELECT Old A 0-127 -", "SCROLLERSELECT Old B 128-255 -"}},
        {"scroller, a frame added", 0, true,
         {"SCROLLERSELECT L002 0-63 1", "SCROLLERSELECT R02 64-191 2", "SCROLLERSELECT L106 192-255 3"}},
        {"one set over the channel, frames as loaded", 1, false, {"COLOR3 Full 0-255 -"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importData("wheel_sets_without_slots.xml");
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        const QString uid = dmx()->cell(c.row, 3);
        const QString attribute = dmx()->cell(c.row, 2);
        clickCell(dmx(), c.row, 2);
        const QString function = sets()->cell(0, 0);
        const QStringList others = everythingBut(uid.toLongLong(), attribute, function);

        ASSERT_NE(openWizardOn(c.row), nullptr);
        if (c.addAGel)
            addGel("Lee", "106");
        scripted().answers = {"actionPressed"};
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_EQ(scripted().questions.size(), c.addAGel ? 1 : 0);
        EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join(" | ").toStdString();
        EXPECT_EQ(joined(shownSets()), joined(c.after));
        EXPECT_EQ(joined(everythingBut(uid.toLongLong(), attribute, function)), joined(others));
        expectStoredFileWithoutOverlap();
    }
}

// A wheel function over half the channel beside a spin function over the other half,
// as another program writes it: the frames share out the wheel function's own values
// and take the place of all its sets; the spin, the other channel and the remembered
// ranges stay as they were.
TEST_F(WheelWizardRoad, FramesTileOnlyTheWheelFunctionsOwnRange) {
    const struct {
        int row;
        const char* attribute;
        const char* spin;
        QStringList media; // the wheel's slots as imported
    } cases[] = {
        {0, "COLOR1", "COLOR1_SPIN",
         {"Open White", "Lee 106 Primary Red", "Lee 119 Dark Blue", "Lee 139 Primary Green", "Lee 101 Yellow"}},
        {1, "COLOR2", "COLOR2_SPIN", {"White", "Red", "Blue", "Green", "Yellow"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.attribute);
        importData("wheel_two_functions.xml");
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        const qint64 uid = dmx()->cell(c.row, 3).toLongLong();
        clickCell(dmx(), c.row, 2);
        const QStringList others = everythingBut(uid, c.attribute, c.attribute);
        const QStringList spinBefore = shownSetsOf(c.spin);
        ASSERT_EQ(spinBefore.size(), 3);
        const QString spinRange = rememberedRange(c.spin, c.attribute);

        ASSERT_NE(openWizardOn(c.row), nullptr);
        ASSERT_EQ(frames()->rowCount(), 5);
        addGel("Lee", "106");
        scripted().answers = {"actionPressed"};
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_EQ(scripted().questions.size(), 1) << "\"rainbow\" goes only when agreed";
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);

        const QStringList names = c.media + QStringList{"L106"};
        const char* ranges[] = {"0-12", "13-38", "39-63", "64-88", "89-114", "115-127"};
        QStringList expected;
        for (int i = 0; i < 6; ++i)
            expected << QString("%1 %2 %3 %4").arg(c.attribute, names[i], ranges[i]).arg(i + 1);
        EXPECT_EQ(joined(shownSetsOf(c.attribute)), joined(expected)) << "\"rainbow\" has gone with the rest";
        EXPECT_EQ(joined(shownSetsOf(c.spin)), joined(spinBefore));
        // The function still spans 0-127, and the panel shows the range its sets fill.
        EXPECT_EQ(rememberedRange(c.attribute, c.attribute), "0-8421503");
        EXPECT_EQ(rememberedRange(c.spin, c.attribute), spinRange);
        EXPECT_EQ(panelRange(0), "0-127");
        EXPECT_EQ(joined(everythingBut(uid, c.attribute, c.attribute)), joined(others));
        expectListMatchesStore();

        const QByteArray file = expectRoundTrip();
        for (const QList<SetOf>& type : exportedSets(file))
            EXPECT_EQ(joined(overlapsIn(type)), "");
    }
}

// "Done" says why it cannot place the frames and writes nothing; once the user has
// made room, the same frames go in.
TEST_F(WheelWizardRoad, DoneRefusesFramesItCannotPlaceUntilThereIsRoom) {
    const struct {
        const char* what;
        std::function<void(WheelWizardRoad&)> arrange;
        int gels;
        const char* message;
        std::function<void(WheelWizardRoad&)> makeRoom;
        QStringList after;
    } cases[] = {
        {"the function has fewer values than frames",
         [](WheelWizardRoad& t) { t.narrowFunction("min", "0", "2"); }, 4,
         "The function SCROLLERSELECT of this channel has the 3 DMX values 0 to 2, so it cannot hold 4 frames.",
         [](WheelWizardRoad& t) { t.narrowFunction("min", "0", "3"); },
         {"SCROLLERSELECT L002 0-0 1", "SCROLLERSELECT R02 1-1 2", "SCROLLERSELECT G100 2-2 3",
          "SCROLLERSELECT L106 3-3 4"}},
        {"a set of another function lies in the range",
         [](WheelWizardRoad& t) { t.addSet("SCROLLERSPIN", "Spin", "200", "255"); }, 2,
         "The frames would take the DMX values 0 to 255 of the function SCROLLERSELECT, where the set \"Spin\" of "
         "the function SCROLLERSPIN lies (200 to 255). Please narrow the DMX range of SCROLLERSELECT in the Sub "
         "Attributes panel, or move that set, first.",
         [](WheelWizardRoad& t) { t.narrowFunction("min", "0", "199"); },
         {"SCROLLERSELECT L002 0-99 1", "SCROLLERSELECT R02 100-199 2"}},
    };
    const QList<std::pair<const char*, const char*>> gels = {
        {"Lee", "002"}, {"Roscolux", "R002"}, {"GamColor", "100"}, {"Lee", "106"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        ASSERT_TRUE(addChannel({"SCROLLER", "1"}));
        c.arrange(*this);
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        const QStringList before = fixtureTypeTables();
        const QStringList shown = shownSets();
        const QStringList spin = shownSetsOf("SCROLLERSPIN");

        ASSERT_NE(openWizardOn(0), nullptr);
        for (int g = 0; g < c.gels; ++g)
            addGel(gels[g].first, gels[g].second);
        done();
        EXPECT_EQ(joined(scripted().messages), c.message);
        ASSERT_NE(wizard(), nullptr) << "the wizard keeps its frames";
        EXPECT_EQ(frames()->rowCount(), c.gels);
        EXPECT_TRUE(fixtureTypeTables() == before);
        EXPECT_EQ(joined(shownSets()), joined(shown));

        scripted().reset();
        c.makeRoom(*this);
        activate(wizard());
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        EXPECT_EQ(joined(shownSetsOf("SCROLLERSELECT")), joined(c.after));
        EXPECT_EQ(joined(shownSetsOf("SCROLLERSPIN")), joined(spin));
        expectStoredFileWithoutOverlap();
    }
}

// "Done" on the frames as loaded writes nothing, whatever the wheel's function holds:
// sets named otherwise than their media, sets without a slot, ranges tuned by hand.
TEST_F(WheelWizardRoad, DoneOnFramesAsLoadedWritesNothing) {
    const auto madeWithTwoFrames = [](WheelWizardRoad& t) {
        ASSERT_TRUE(t.addChannel({"SCROLLER", "1"}));
        t.openWizardOn(0);
        addGel("Lee", "002");
        addGel("Roscolux", "R002");
        done();
    };
    // A COLOR3 channel made with the dialog in a file whose COLOR3 wheel no function names.
    const auto madeBesideUnusedWheel = [](WheelWizardRoad& t) {
        t.importData("wheel_unused_color3.xml");
        ASSERT_TRUE(t.addChannel({"COLOR3", "3"})) << joined(scripted().messages);
    };
    // The row of that channel, wherever "+" put it.
    constexpr int kMadeLast = -1;
    const struct {
        const char* what;
        std::function<void(WheelWizardRoad&)> arrange;
        int row;
    } cases[] = {
        {"a new scroller after Done", madeWithTwoFrames, 0},
        {"a frame's set given a range that leaves a gap",
         [&](WheelWizardRoad& t) {
             madeWithTwoFrames(t);
             clickCell(t.sets(), t.rowWith(t.sets(), 1, "R02"), 1);
             ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
             t.setDialog()->TextFieldDmxFrom->setText("200");
             click(t.setDialog()->PushButtonUpdate);
             ASSERT_TRUE(t.shownSets().contains("SCROLLERSELECT R02 200-255 2")) << joined(t.shownSets());
         },
         0},
        {"an imported COLOR4 wheel whose sets are its slots",
         [](WheelWizardRoad& t) { t.importData("neutral_wheels.xml"); }, 3},
        {"an imported wheel with more slots than slot sets and a set without a slot",
         [](WheelWizardRoad& t) { t.importData("neutral_wheels.xml"); }, 1},
        {"an imported wheel whose sets are named otherwise, beside a set without a slot",
         [](WheelWizardRoad& t) { t.importData("wheel_two_functions.xml"); }, 0},
        {"an imported scroller whose sets have no slot",
         [](WheelWizardRoad& t) { t.importData("wheel_sets_without_slots.xml"); }, 0},
        {"hand-set ranges, a set without a slot and a spin function",
         [](WheelWizardRoad& t) { t.importData("wheel_hand_set_ranges.xml"); }, 0},
        {"a scroller with hand-set ranges and a set without a slot among its slot sets",
         [](WheelWizardRoad& t) { t.importData("wheel_hand_set_ranges.xml"); }, 1},
        // A channel made beside a wheel no function names takes that wheel only while
        // its function holds nothing but the dialog's untouched "min" and "max".
        {"a channel made beside an unused wheel, its \"max\" renamed",
         [&](WheelWizardRoad& t) {
             madeBesideUnusedWheel(t);
             clickCell(t.sets(), t.rowWith(t.sets(), 1, "max"), 1);
             ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
             t.setDialog()->TextFieldName->setText("full");
             click(t.setDialog()->PushButtonUpdate);
             ASSERT_EQ(t.setDialog(), nullptr) << joined(scripted().messages);
         },
         kMadeLast},
        {"a channel made beside an unused wheel, a set of its wheel function added",
         [&](WheelWizardRoad& t) {
             madeBesideUnusedWheel(t);
             t.addSet("COLOR3", "half", "100", "120");
         },
         kMadeLast},
        {"a channel made beside an unused wheel that took it",
         [&](WheelWizardRoad& t) {
             madeBesideUnusedWheel(t);
             ASSERT_NE(t.openWizardOn(t.rowWith(t.dmx(), 2, "COLOR3")), nullptr);
             done();
             ASSERT_EQ(t.wizard(), nullptr) << joined(scripted().messages);
             ASSERT_EQ(t.shownSetsOf("COLOR3").size(), 3) << joined(t.shownSets());
         },
         kMadeLast},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        c.arrange(*this);
        ASSERT_EQ(wizard(), nullptr);
        const int row = c.row == kMadeLast ? rowWith(dmx(), 2, "COLOR3") : c.row;
        clickCell(dmx(), row, 2);
        // An export numbers what it writes; the tables are compared from then on.
        const QByteArray fileBefore = exportNow();
        ASSERT_FALSE(fileBefore.isEmpty()) << joined(scripted().messages);
        scripted().reset();
        const QStringList before = fixtureTypeTables();
        const QStringList shown = shownSets();

        ASSERT_NE(openWizardOn(row), nullptr);
        ASSERT_GT(frames()->rowCount(), 0) << "the wizard shows a wheel";
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_TRUE(fixtureTypeTables() == before);
        EXPECT_EQ(joined(shownSets()), joined(shown));
        EXPECT_EQ(exportNow().toStdString(), fileBefore.toStdString());
    }
}

// ---- Frames edited on wheels whose ranges the maker set by hand ----

namespace {

// A file as a flat list: each element's name, attributes and text, in document order.
struct Element {
    QString name;
    std::map<QString, QString> attributes;
    QString text;
    bool operator==(const Element&) const = default;
};
QList<Element> elementsOf(const QByteArray& xml) {
    QList<Element> elements;
    QXmlStreamReader r(xml);
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType t = r.readNext();
        if (t == QXmlStreamReader::StartElement) {
            Element e{r.name().toString(), {}, {}};
            for (const QXmlStreamAttribute& a : r.attributes())
                e.attributes[a.name().toString()] = a.value().toString();
            elements.append(e);
        } else if (t == QXmlStreamReader::Characters && !r.isWhitespace() && !elements.isEmpty()) {
            elements.last().text += r.text();
        }
    }
    return elements;
}
QString textOf(const Element& e) {
    QString text = e.name;
    for (const auto& [name, value] : e.attributes)
        text += QStringLiteral(" %1=\"%2\"").arg(name, value);
    return e.text.isEmpty() ? text : text + " | " + e.text;
}

// One attribute of the n-th element of a name (counted over the whole file) as it
// must read after the edit.
struct FieldChange {
    const char* element;
    int n;
    const char* attribute;
    QString value;
};

} // namespace

// Renamed, recoloured or dragged frames, as many as were loaded: every set keeps its
// DMX range and every other field as the file gave them (empty slot marks, "false"
// auto-create, a set without a slot among the slot sets, the spin function); the
// export differs from the one before exactly in the fields edited.
TEST_F(WheelWizardRoad, EditedFramesChangeOnlyTheEditedFieldsOfTheFile) {
    const QColor navy(10, 20, 30);
    const struct {
        const char* what;
        int row;
        std::function<void(WheelWizardRoad&)> edit;
        QList<FieldChange> changes;
    } cases[] = {
        {"COLOR1: a frame renamed", 0, [](WheelWizardRoad&) { renameFrame(1, "Deep Red"); },
         {{"ChannelSet", 1, "name", "Deep Red"}, {"Slot", 1, "media_name", "Deep Red"}}},
        {"COLOR1: a frame recoloured", 0,
         [&](WheelWizardRoad&) {
             scripted().colours.append(navy);
             clickCell(frames(), 2, 2);
             QCoreApplication::sendPostedEvents(wizard(), QEvent::MetaCall);
             ASSERT_EQ(frames()->cell(2, 2), "10 20 30");
         },
         {{"Slot", 2, "r", "10"}, {"Slot", 2, "g", "20"}, {"Slot", 2, "b", "30"}}},
        {"COLOR1: two frames renamed, one of them back", 0,
         [](WheelWizardRoad&) {
             renameFrame(0, "Clear");
             renameFrame(4, "Amber");
             renameFrame(4, "Lee 101 Yellow");
         },
         {{"ChannelSet", 0, "name", "Clear"}, {"Slot", 0, "media_name", "Clear"}}},
        {"scroller: a frame renamed behind a set without a slot", 1,
         [](WheelWizardRoad&) { renameFrame(1, "R02 Pale"); },
         {{"ChannelSet", 9, "name", "R02 Pale"}, {"Slot", 6, "media_name", "R02 Pale"}}},
        {"scroller: the last frame dragged to the top", 1,
         [](WheelWizardRoad&) { dragAbove(frames(), 3, 0); },
         {{"ChannelSet", 7, "name", "L106"},
          {"ChannelSet", 9, "name", "L002"},
          {"ChannelSet", 10, "name", "R02"},
          {"ChannelSet", 11, "name", "G100"},
          {"Slot", 5, "media_name", "L106"}, {"Slot", 5, "r", "230"}, {"Slot", 5, "g", "0"}, {"Slot", 5, "b", "20"},
          {"Slot", 6, "media_name", "L002"}, {"Slot", 6, "r", "255"}, {"Slot", 6, "g", "120"}, {"Slot", 6, "b", "220"},
          {"Slot", 7, "media_name", "R02"}, {"Slot", 7, "r", "255"}, {"Slot", 7, "g", "209"}, {"Slot", 7, "b", "172"},
          {"Slot", 8, "media_name", "G100"}, {"Slot", 8, "r", "250"}, {"Slot", 8, "g", "170"},
          {"Slot", 8, "b", "200"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importData("wheel_hand_set_ranges.xml");
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        clickCell(dmx(), c.row, 2);
        const QByteArray before = exportNow();
        ASSERT_FALSE(before.isEmpty()) << joined(scripted().messages);
        scripted().reset();

        ASSERT_NE(openWizardOn(c.row), nullptr);
        c.edit(*this);
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        EXPECT_TRUE(scripted().questions.isEmpty());

        QList<Element> expected = elementsOf(before);
        std::map<QString, int> seen;
        for (Element& e : expected) {
            const int n = seen[e.name]++;
            for (const FieldChange& change : c.changes) {
                if (e.name == change.element && n == change.n) {
                    ASSERT_TRUE(e.attributes.count(change.attribute)) << change.element << " " << change.n;
                    e.attributes[change.attribute] = change.value;
                }
            }
        }
        QStringList want, got;
        for (const Element& e : expected)
            want << textOf(e);
        for (const Element& e : elementsOf(exportNow()))
            got << textOf(e);
        EXPECT_EQ(want.join("\n").toStdString(), got.join("\n").toStdString());
        clickCell(dmx(), c.row, 2);
        expectListMatchesStore();
        expectRoundTrip();
    }
}

// Frames added or removed share out the wheel function's own range and replace its
// sets; a set of that function that is not a frame goes only once the user agreed to
// the question that names it. "Go Back" returns to the wizard with nothing written.
TEST_F(WheelWizardRoad, AddedOrRemovedFramesAskBeforeASetThatIsNotAFrameGoes) {
    const auto renameMax = [](WheelWizardRoad& t) {
        ASSERT_TRUE(t.addChannel({"SCROLLER", "1"}));
        clickCell(t.sets(), t.rowWith(t.sets(), 1, "max"), 1);
        ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
        t.setDialog()->TextFieldName->setText("open");
        click(t.setDialog()->PushButtonUpdate);
        ASSERT_TRUE(t.shownSets().contains("SCROLLERSELECT open 255-255 -")) << joined(t.shownSets());
    };
    const struct {
        const char* what;
        std::function<void(WheelWizardRoad&)> arrange;
        int row;
        std::function<void(WheelWizardRoad&)> edit;
        const char* question;
        QStringList after; // the wheel function's sets once replaced
        QStringList stays; // the channel's other sets, as listed
    } cases[] = {
        {"COLOR1: a frame added",
         [](WheelWizardRoad& t) { t.importData("wheel_hand_set_ranges.xml"); }, 0,
         [](WheelWizardRoad&) { addGel("Lee", "106"); },
         "Done replaces the sets of COLOR1 with 6 frames; \"rainbow\" (80\u2013127) will be removed.",
         {"COLOR1 Open White 0-12 1", "COLOR1 Lee 106 Primary Red 13-38 2", "COLOR1 Lee 119 Dark Blue 39-63 3",
          "COLOR1 Lee 139 Primary Green 64-88 4", "COLOR1 Lee 101 Yellow 89-114 5", "COLOR1 L106 115-127 6"},
         {"COLOR1_SPIN Spin 128-255 -"}},
        {"COLOR1: a frame removed",
         [](WheelWizardRoad& t) { t.importData("wheel_hand_set_ranges.xml"); }, 0,
         [](WheelWizardRoad&) { removeFrame(0); },
         "Done replaces the sets of COLOR1 with 4 frames; \"rainbow\" (80\u2013127) will be removed.",
         {"COLOR1 Lee 106 Primary Red 0-21 1", "COLOR1 Lee 119 Dark Blue 22-63 2",
          "COLOR1 Lee 139 Primary Green 64-105 3", "COLOR1 Lee 101 Yellow 106-127 4"},
         {"COLOR1_SPIN Spin 128-255 -"}},
        {"scroller: a frame removed",
         [](WheelWizardRoad& t) { t.importData("wheel_hand_set_ranges.xml"); }, 1,
         [](WheelWizardRoad&) { removeFrame(3); },
         "Done replaces the sets of SCROLLERSELECT with 3 frames; \"Shake\" (32\u201363) will be removed.",
         {"SCROLLERSELECT L002 0-63 1", "SCROLLERSELECT R02 64-191 2", "SCROLLERSELECT G100 192-255 3"},
         {}},
        {"two sets without a slot",
         [](WheelWizardRoad& t) { t.importData("wheel_sets_without_slots.xml"); }, 0,
         [](WheelWizardRoad&) { addGel("Lee", "106"); },
         "Done replaces the sets of SCROLLERSELECT with 3 frames; \"Old A\" (0\u2013127) and \"Old B\" "
         "(128\u2013255) will be removed.",
         {"SCROLLERSELECT L002 0-63 1", "SCROLLERSELECT R02 64-191 2", "SCROLLERSELECT L106 192-255 3"},
         {}},
        {"a new channel's default set renamed",
         renameMax, 0, [](WheelWizardRoad&) { addGel("Lee", "106"); },
         "Done replaces the sets of SCROLLERSELECT with 1 frame; \"min\" (0\u20130) and \"open\" (255\u2013255) "
         "will be removed.",
         {"SCROLLERSELECT L106 0-255 1"},
         {}},
        {"a file's sets named and placed as the dialog's defaults, with slot_index \"-\"",
         [](WheelWizardRoad& t) {
             QByteArray xml = readFile(QStringLiteral(QUORVANE_TEST_DATA "/wheel_sets_without_slots.xml"));
             xml.replace(R"(name="Old A" from_dmx="0" to_dmx="127")",
                         R"(name="min" from_dmx="0" to_dmx="0" slot_index="-")");
             xml.replace(R"(name="Old B" from_dmx="128" to_dmx="255")",
                         R"(name="max" from_dmx="255" to_dmx="255" slot_index="-")");
             t.newAndImport(xml);
             t.main->TextFieldFixTypeMode->setText(QString());
         },
         0, [](WheelWizardRoad&) { addGel("Lee", "106"); },
         "Done replaces the sets of SCROLLERSELECT with 3 frames; \"min\" (0\u20130) and \"max\" (255\u2013255) "
         "will be removed.",
         {"SCROLLERSELECT L002 0-63 1", "SCROLLERSELECT R02 64-191 2", "SCROLLERSELECT L106 192-255 3"},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        c.arrange(*this);
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        clickCell(dmx(), c.row, 2);
        const QByteArray fileBefore = exportNow();
        ASSERT_FALSE(fileBefore.isEmpty()) << joined(scripted().messages);
        scripted().reset();
        const QStringList tablesBefore = fixtureTypeTables();
        const QStringList shownBefore = shownSets();

        ASSERT_NE(openWizardOn(c.row), nullptr);
        c.edit(*this);
        const QStringList framesBefore = highlight::allRows(frames());

        // "Go Back": the wizard as it was, nothing written.
        scripted().answers = {"cancelPressed"};
        done();
        ASSERT_EQ(scripted().questions.size(), 1);
        EXPECT_EQ(scripted().questions[0].message, c.question);
        EXPECT_EQ(scripted().questions[0].action, "Replace");
        EXPECT_EQ(scripted().questions[0].cancel, "Go Back");
        EXPECT_FALSE(scripted().questions[0].showAlternate);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        ASSERT_NE(wizard(), nullptr);
        EXPECT_EQ(joined(highlight::allRows(frames())), joined(framesBefore));
        EXPECT_TRUE(fixtureTypeTables() == tablesBefore);
        EXPECT_EQ(joined(shownSets()), joined(shownBefore));
        EXPECT_EQ(exportNow().toStdString(), fileBefore.toStdString());

        // "Replace": the frames take the place of the function's sets.
        scripted().reset();
        scripted().answers = {"actionPressed"};
        activate(wizard());
        done();
        EXPECT_EQ(scripted().questions.size(), 1);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        EXPECT_EQ(wizard(), nullptr);
        QStringList own, others;
        const QString function = c.after[0].section(' ', 0, 0);
        for (const QString& row : shownSets())
            (row.startsWith(function + ' ') ? own : others) << row;
        EXPECT_EQ(joined(own), joined(c.after));
        EXPECT_EQ(joined(others), joined(c.stays));
        expectStoredFileWithoutOverlap();
    }
}

// A function that names a wheel while none of its sets carries one of its slots: a
// file's sets without a slot beside the wheel, or the slot sets deleted with "-" while
// the wheel keeps a slot. The wizard shows the wheel's frames. "Done" on them as loaded
// writes nothing; "Done" after an edit (a frame renamed, recoloured, dragged or
// replaced by a gel) makes the frames the function's sets, as added frames do: after
// the question that names the sets without a slot, where there are any, whose
// "Go Back" writes nothing.
TEST_F(WheelWizardRoad, EditedFramesOfAWheelNoSetCarriesBecomeTheFunctionsSets) {
    const auto setsWithoutSlots = [](WheelWizardRoad& t) { t.importData("wheel_sets_without_slots.xml"); };
    const auto slotSetsDeleted = [](WheelWizardRoad& t) {
        t.importData("wheel_red_green.xml");
        clickCell(t.dmx(), 1, 2);
        for (const char* name : {"Red", "Green"}) {
            clickCell(t.sets(), t.rowWith(t.sets(), 1, name), 1);
            ASSERT_FALSE(t.pressMinus(t.sets()).isEmpty()) << name;
        }
        ASSERT_EQ(joined(t.shownSets()), "COLOR1_SPIN Spin 128-255 -");
    };
    const QString oldAB = QStringLiteral("\"Old A\" (0\u2013127) and \"Old B\" (128\u2013255)");
    const struct {
        const char* what;
        std::function<void(WheelWizardRoad&)> arrange;
        int row;
        std::function<void(WheelWizardRoad&)> edit;
        QString question;  // none when empty
        QStringList after; // the wheel function's sets
        QStringList stays; // the channel's other sets
    } cases[] = {
        {"sets without a slot, a frame renamed",
         setsWithoutSlots,
         0,
         [](WheelWizardRoad&) { renameFrame(1, "R02 Pale"); },
         "Done replaces the sets of SCROLLERSELECT with 2 frames; " + oldAB + " will be removed.",
         {"SCROLLERSELECT L002 0-127 1", "SCROLLERSELECT R02 Pale 128-255 2"},
         {}},
        {"sets without a slot, a frame replaced by a gel",
         setsWithoutSlots,
         0,
         [](WheelWizardRoad&) {
             removeFrame(1);
             addGel("Lee", "106");
         },
         "Done replaces the sets of SCROLLERSELECT with 2 frames; " + oldAB + " will be removed.",
         {"SCROLLERSELECT L002 0-127 1", "SCROLLERSELECT L106 128-255 2"},
         {}},
        {"sets without a slot, the frames dragged",
         setsWithoutSlots,
         0,
         [](WheelWizardRoad&) { dragAbove(frames(), 1, 0); },
         "Done replaces the sets of SCROLLERSELECT with 2 frames; " + oldAB + " will be removed.",
         {"SCROLLERSELECT R02 0-127 1", "SCROLLERSELECT L002 128-255 2"},
         {}},
        {"one set over the channel, its frame recoloured",
         setsWithoutSlots,
         1,
         [](WheelWizardRoad&) {
             scripted().colours.append(QColor(10, 20, 30));
             clickCell(frames(), 0, 2);
             QCoreApplication::sendPostedEvents(wizard(), QEvent::MetaCall);
             ASSERT_EQ(frames()->cell(0, 2), "10 20 30");
         },
         "Done replaces the sets of COLOR3 with 1 frame; \"Full\" (0\u2013255) will be removed.",
         {"COLOR3 Amber 0-255 1"},
         {}},
        {"the slot sets deleted with \"-\", a frame renamed",
         slotSetsDeleted,
         1,
         [](WheelWizardRoad&) { renameFrame(0, "Deep Yellow"); },
         {},
         {"COLOR1 Deep Yellow 0-127 1"},
         {"COLOR1_SPIN Spin 128-255 -"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        c.arrange(*this);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        clickCell(dmx(), c.row, 2);
        const QString attribute = dmx()->cell(c.row, 2);
        const QByteArray fileBefore = exportNow();
        ASSERT_FALSE(fileBefore.isEmpty()) << joined(scripted().messages);
        scripted().reset();
        const QStringList tablesBefore = fixtureTypeTables();
        const QStringList shownBefore = shownSets();
        const auto expectNothingWritten = [&](const char* when) {
            EXPECT_TRUE(fixtureTypeTables() == tablesBefore) << when;
            EXPECT_EQ(joined(shownSets()), joined(shownBefore)) << when;
            EXPECT_EQ(exportNow().toStdString(), fileBefore.toStdString()) << when;
        };

        // Untouched: nothing written, nothing asked.
        ASSERT_NE(openWizardOn(c.row), nullptr);
        ASSERT_GT(frames()->rowCount(), 0) << "the wizard shows the wheel";
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_TRUE(scripted().questions.isEmpty());
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        expectNothingWritten("after Done untouched");
        scripted().reset();

        ASSERT_NE(openWizardOn(c.row), nullptr);
        c.edit(*this);
        if (HasFatalFailure())
            return;
        QStringList frameSlots;
        for (int i = 0; i < frames()->rowCount(); ++i)
            frameSlots
                << QStringLiteral("slot %1 %2 %3").arg(i).arg(frames()->cell(i, 1), frames()->cell(i, 2));
        if (!c.question.isEmpty()) {
            // "Go Back": the wizard keeps its frames, nothing is written.
            scripted().answers = {"cancelPressed"};
            done();
            ASSERT_EQ(scripted().questions.size(), 1);
            EXPECT_EQ(scripted().questions[0].message, c.question);
            EXPECT_EQ(scripted().questions[0].action, "Replace");
            EXPECT_EQ(scripted().questions[0].cancel, "Go Back");
            ASSERT_NE(wizard(), nullptr);
            expectNothingWritten("after Go Back");
            scripted().reset();
            scripted().answers = {"actionPressed"};
            activate(wizard());
        }
        // "Replace", or no set to ask about: the frames are the function's sets.
        done();
        EXPECT_EQ(wizard(), nullptr);
        EXPECT_EQ(scripted().questions.size(), c.question.isEmpty() ? 0 : 1);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        const QString function = c.after[0].section(' ', 0, 0);
        QStringList own, others;
        for (const QString& row : shownSets())
            (row.startsWith(function + ' ') ? own : others) << row;
        EXPECT_EQ(joined(own), joined(c.after));
        EXPECT_EQ(joined(others), joined(c.stays));
        const QByteArray file = expectStoredFileWithoutOverlap();
        EXPECT_EQ(joined(wheelLinkFaults(file)), "");
        QStringList wheel;
        for (const QString& line : slotsOfWheels(file)) {
            if (line.section(' ', 1, 1).compare(attribute, Qt::CaseInsensitive) == 0)
                wheel << line.section(' ', 2);
        }
        EXPECT_EQ(joined(wheel), joined(frameSlots)) << "one wheel of the attribute, holding the frames";
    }
}

// A set saved in the main window while the wizard is open rewrites the wheel the
// frames were loaded from: "Done" on edited frames then says so and writes nothing,
// and the wizard opened again shows the wheel as it now is.
TEST_F(WheelWizardRoad, EditedFramesAreNotWrittenOverAWheelChangedMeanwhile) {
    importData("wheel_hand_set_ranges.xml");
    ASSERT_NE(openWizardOn(0), nullptr);
    renameFrame(0, "Clear");

    activate(main);
    clickCell(sets(), rowWith(sets(), 1, "Red"), 1);
    ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
    setDialog()->TextFieldName->setText("Crimson");
    click(setDialog()->PushButtonUpdate);
    ASSERT_EQ(setDialog(), nullptr) << joined(scripted().messages);
    ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
    const QByteArray fileBefore = exportNow();
    scripted().reset();
    const QStringList tablesBefore = fixtureTypeTables();

    activate(wizard());
    done();
    EXPECT_EQ(joined(scripted().messages),
              "The wheel of this channel has been changed since the wizard opened it, so the frames were not "
              "written. Please cancel the wizard and open it again.");
    ASSERT_NE(wizard(), nullptr);
    EXPECT_TRUE(fixtureTypeTables() == tablesBefore);
    EXPECT_EQ(exportNow().toStdString(), fileBefore.toStdString());

    click(wizard()->PushButton2);
    ASSERT_NE(openWizardOn(0), nullptr);
    EXPECT_EQ(frames()->cell(0, 1), "Open White");
    EXPECT_EQ(frames()->cell(1, 1), "Crimson");
}

// ---- The channel-set save's wheel rebuild ----

// Saving a set of either function rebuilds only the wheel of the set's own function:
// the other function's sets, both remembered ranges and the other channel stay.
TEST_F(WheelWizardRoad, ASetSaveTouchesOnlyItsOwnFunctionsWheel) {
    const struct {
        const char* what;
        std::function<void(WheelWizardRoad&)> save;
        QStringList wheelAfter; // the COLOR1 wheel: slot name
        QString changedSet;     // the set the save wrote, as listed
    } cases[] = {
        {"a slot set renamed",
         [](WheelWizardRoad& t) {
             clickCell(t.sets(), t.rowWith(t.sets(), 1, "Red"), 1);
             ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
             t.setDialog()->TextFieldName->setText("Deep Red");
             click(t.setDialog()->PushButtonUpdate);
         },
         {"0 Open White", "1 Deep Red", "2 Lee 119 Dark Blue", "3 Lee 139 Primary Green", "4 Lee 101 Yellow"},
         "COLOR1 Deep Red 21-41 2"},
        {"a spin set renamed",
         [](WheelWizardRoad& t) {
             clickCell(t.sets(), t.rowWith(t.sets(), 1, "Stop"), 1);
             ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
             t.setDialog()->TextFieldName->setText("Halt");
             click(t.setDialog()->PushButtonUpdate);
         },
         {"0 Open White", "1 Lee 106 Primary Red", "2 Lee 119 Dark Blue", "3 Lee 139 Primary Green",
          "4 Lee 101 Yellow"},
         "COLOR1_SPIN Halt 176-191 -"},
        {"a slot set added to the wheel's function",
         [](WheelWizardRoad& t) {
             clickCell(t.sets(), t.rowWith(t.sets(), 1, "rainbow"), 1);
             t.addSet("COLOR1", "Extra", "105", "110", "6");
         },
         {"0 Open White", "1 Lee 106 Primary Red", "2 Lee 119 Dark Blue", "3 Lee 139 Primary Green",
          "4 Lee 101 Yellow", "5 Extra"},
         "COLOR1 Extra 105-110 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        importData("wheel_two_functions.xml");
        ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        clickCell(dmx(), 0, 2);
        const QStringList spinBefore = shownSetsOf("COLOR1_SPIN");
        const QStringList otherChannel = everythingBut(dmx()->cell(0, 3).toLongLong(), "COLOR1", "COLOR1")
                                             .filter(QRegularExpression("COLOR2"));
        const QString ranges = rememberedRange("COLOR1", "COLOR1") + " " + rememberedRange("COLOR1_SPIN", "COLOR1");

        c.save(*this);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
        QStringList wheel;
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT WHEEL_SLOT_INDEX, WHEEL_SLOT_MEDIA_NAME FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = "
                 "'COLOR1' ORDER BY WHEEL_SLOT_INDEX"))
            wheel << r.text("WHEEL_SLOT_INDEX") + u' ' + r.text("WHEEL_SLOT_MEDIA_NAME");
        EXPECT_EQ(joined(wheel), joined(c.wheelAfter));
        EXPECT_TRUE(shownSets().contains(c.changedSet)) << joined(shownSets());
        if (!QString(c.changedSet).startsWith("COLOR1_SPIN")) {
            EXPECT_EQ(joined(shownSetsOf("COLOR1_SPIN")), joined(spinBefore));
        }
        EXPECT_EQ(rememberedRange("COLOR1", "COLOR1") + " " + rememberedRange("COLOR1_SPIN", "COLOR1"), ranges);
        EXPECT_EQ(joined(everythingBut(dmx()->cell(0, 3).toLongLong(), "COLOR1", "COLOR1")
                             .filter(QRegularExpression("COLOR2"))),
                  joined(otherChannel));
        expectListMatchesStore();
        expectRoundTrip();
    }
}

// ---- The colour of a slot ----

// Every window shows a slot's colour as the file gets it: the channel-set list, the
// channel-set dialog, the wizard and the export agree, for a slot saved without a gel
// (black) and for one with a gel.
TEST_F(WheelWizardRoad, EveryWindowShowsTheColourTheFileGets) {
    const struct {
        const char* what;
        bool pickGel;
    } cases[] = {{"no gel clicked", false}, {"Lee 106 clicked", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        startAgain();
        ASSERT_TRUE(addChannel({"SCROLLER", "1"}));
        clickCell(sets(), 1, 1);
        ASSERT_TRUE(press(main->PushButtonAddRowChannelset));
        WindowChannelsetAdd* d = setDialog();
        ASSERT_NE(d, nullptr);
        d->TextFieldName->setText("Plain");
        d->TextFieldDmxFrom->setText("10");
        d->TextFieldDmxTo->setText("20");
        d->TextFieldSlotNumber->setText("1");
        const QColor beforeSave = d->RectangleColorMedia->FillColor();
        if (c.pickGel) {
            QTest::mouseClick(d->RectangleColorMedia, Qt::LeftButton);
            WindowSwatchbook* picker = WindowSwatchbook::existing();
            ASSERT_NE(picker, nullptr);
            QTest::keyClicks(picker->genericSearch1->cuelistSearchBox, "106");
            ListBox* gels = picker->ListboxColourPicker;
            int row = -1;
            for (int r = 0; r < gels->rowCount(); ++r)
                row = gels->cell(r, 0) == "Lee" && gels->cell(r, 1) == "106" ? r : row;
            ASSERT_GE(row, 0);
            clickCell(gels, row, 2);
            click(picker->PushButton1);
        }
        const QColor shownAtSave = d->RectangleColorMedia->FillColor();
        click(d->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join(" | ").toStdString();

        // The file; the list then shows the sets in the order it holds them.
        const QByteArray file = exportNow();
        int row = -1;
        for (int r = 0; r < sets()->rowCount(); ++r)
            row = sets()->cell(r, 1) == "Plain" ? r : row;
        ASSERT_GE(row, 0);
        const std::optional<Attributes> slot = elementAttributes(file, "Slot", 0);
        ASSERT_TRUE(slot.has_value()) << file.toStdString();
        const QColor inFile(slot->value("r").toInt(), slot->value("g").toInt(), slot->value("b").toInt());
        if (!c.pickGel) {
            EXPECT_EQ(inFile, QColor(0, 0, 0));
            EXPECT_EQ(beforeSave, inFile) << "the dialog showed what the save stores";
        }
        EXPECT_EQ(shownAtSave, inFile);

        // The channel-set list's swatch, right of the slot number.
        sets()->clearSelection();
        const QImage image = sets()->viewport()->grab().toImage();
        const QRect cell = sets()->visualRect(sets()->model()->index(row, 4));
        EXPECT_EQ(QColor(image.pixel(QPoint(cell.left() + 30, cell.center().y()) * image.devicePixelRatio())),
                  inFile);
        // The dialog opened on the set.
        clickCell(sets(), row, 1);
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        EXPECT_EQ(setDialog()->RectangleColorMedia->FillColor(), inFile);
        click(setDialog()->PushButtonCancel);
        // The wizard's frame.
        ASSERT_NE(openWizardOn(0), nullptr);
        ASSERT_EQ(frames()->rowCount(), 1);
        EXPECT_EQ(colourtext::colour(frames()->cell(0, 2)), inFile);
        click(wizard()->PushButton2);
    }
}

// ---- The property ----

// "Done" after frames were added, removed, renamed and dragged, on every wheel channel
// of every fixture file here and of channels made with the DMX channel dialog: no two
// sets of a channel overlap unless they did before, every other function, channel and
// wheel stays exactly as it was, and the file comes back unchanged through New and
// Import.
TEST_F(WheelWizardRoad, DoneAfterFrameEditsKeepsEveryOtherFunctionAndAddsNoOverlap) {
    // Fixture types to start from: each file here that imports, and one made with the
    // dialog holding a channel of each wheel attribute.
    QList<std::pair<QString, std::function<void()>>> starts;
    const QDir data(QStringLiteral(QUORVANE_TEST_DATA));
    for (const QString& name : data.entryList({"*.xml"}, QDir::Files, QDir::Name)) {
        starts.append({name, [this, name] { importData(name); }});
    }
    starts.append({"made with the dialog", [this] {
                       startAgain();
                       // The catalogue offers no COLOR4 attribute, so the dialog makes no
                       // COLOR4 channel; neutral_wheels.xml brings one.
                       const ChannelEntry made[] = {
                           {"SCROLLER", "1"}, {"COLOR1", "2"}, {"COLOR2", "3", false, "4"}, {"COLOR3", "5"}};
                       for (const ChannelEntry& e : made)
                           ASSERT_TRUE(addChannel(e)) << e.attribute.toStdString() << joined(scripted().messages);
                   }});

    int wheelChannels = 0;
    for (const auto& [what, start] : starts) {
        SCOPED_TRACE(what.toStdString());
        start();
        scripted().reset();
        for (int row = 0; row < dmx()->rowCount(); ++row) {
            if (!WheelSlotClass::isWheelAttribute(dmx()->cell(row, 2)))
                continue;
            SCOPED_TRACE(testing::Message() << "channel " << row << " " << dmx()->cell(row, 2).toStdString());
            ++wheelChannels;
            scripted().reset();
            const qint64 uid = dmx()->cell(row, 3).toLongLong();
            const QString attribute = dmx()->cell(row, 2);
            clickCell(dmx(), row, 2);
            const std::map<qint64, QList<SetOf>> before = storedSets();
            const QStringList tablesBefore = fixtureTypeTables();
            // What the tables hold besides each function the wheel's may be: one of the
            // channel's, or the one its attribute owns.
            std::map<QString, QStringList> besides;
            for (const SetOf& s : before.count(uid) ? before.at(uid) : QList<SetOf>())
                besides.emplace(s.subAttribute, everythingBut(uid, attribute, s.subAttribute));
            const QString owned = WheelSlotClass::wheelSubAttributeOf(attribute, {});
            besides.emplace(owned, everythingBut(uid, attribute, owned));

            ASSERT_NE(openWizardOn(row), nullptr);
            addGel("Lee", "002");
            addGel("Roscolux", "R002");
            addGel("GamColor", "100");
            removeFrame(0);
            renameFrame(0, "Renamed");
            dragAbove(frames(), frames()->rowCount() - 1, 0);
            // A set of the function that is not a frame goes: agreed to.
            scripted().answers = {"actionPressed"};
            done();

            if (wizard()) {
                // Refused: it said why, and nothing changed.
                EXPECT_EQ(scripted().messages.size(), 1);
                EXPECT_TRUE(fixtureTypeTables() == tablesBefore);
                click(wizard()->PushButton2);
                scripted().reset();
                continue;
            }
            EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
            const std::map<qint64, QList<SetOf>> after = storedSets();
            // The wheel's function: the one the frames now make.
            QString function;
            for (const SetOf& s : after.at(uid)) {
                if (s.name == "Renamed")
                    function = s.subAttribute;
            }
            ASSERT_FALSE(function.isEmpty());
            ASSERT_TRUE(besides.count(function)) << function.toStdString();
            EXPECT_EQ(joined(everythingBut(uid, attribute, function)), joined(besides.at(function)))
                << "every other function, channel and wheel";
            for (const auto& [channel, setsAfter] : after) {
                const QList<SetOf> setsBefore = before.count(channel) ? before.at(channel) : QList<SetOf>();
                if (channel != uid) {
                    EXPECT_EQ(setsAfter, setsBefore) << "another channel";
                    continue;
                }
                QList<SetOf> othersBefore, othersAfter, ownBefore;
                for (const SetOf& s : setsBefore)
                    (s.subAttribute == function ? ownBefore : othersBefore).append(s);
                for (const SetOf& s : setsAfter) {
                    if (s.subAttribute != function)
                        othersAfter.append(s);
                }
                EXPECT_EQ(othersAfter, othersBefore) << "the channel's other functions";
                for (int i = 0; i < setsAfter.size(); ++i) {
                    for (int j = i + 1; j < setsAfter.size(); ++j) {
                        const SetOf& a = setsAfter[i];
                        const SetOf& b = setsAfter[j];
                        if (!a.overlaps(b))
                            continue;
                        const bool aNew = !setsBefore.contains(a), bNew = !setsBefore.contains(b);
                        // Two sets that were there already overlap as before; a frame
                        // may share a value with another set only where a set of the
                        // wheel's function did.
                        bool allowed = !aNew && !bNew;
                        if (aNew != bNew) {
                            const qint64 from = std::max(std::min(a.from, a.to), std::min(b.from, b.to));
                            const qint64 to = std::min(std::max(a.from, a.to), std::max(b.from, b.to));
                            allowed = true;
                            for (qint64 v = from; v <= to && allowed; ++v)
                                allowed = std::any_of(ownBefore.begin(), ownBefore.end(), [&](const SetOf& own) {
                                    return own.overlaps(SetOf{{}, {}, v, v});
                                });
                        }
                        EXPECT_TRUE(allowed) << a.text().toStdString() << " / " << b.text().toStdString();
                    }
                }
            }
            expectListMatchesStore();
            expectRoundTrip();
        }
    }
    EXPECT_GE(wheelChannels, 15);
}

} // namespace
