// A set added or moved to a slot its wheel already holds takes that slot's medium: the
// dialog shows the slot's colour and name, and a save without a gel leaves the slot's
// name and colour as they are (the sets already on it, and every console, keep showing
// them). A gel picked becomes the slot's medium for every set on it, with the name a
// wizard frame of that gel gets.

#include "WheelWizardDriver.h"

#include "store/ColourText.h"
#include "ui/ColourSwatch.h"

#include <QXmlStreamReader>

#include <functional>

namespace {

std::string joined(const QStringList& list) {
    return list.join(" | ").toStdString();
}

QStringList sortedWith(QStringList names, const QStringList& more) {
    names << more;
    names.sort();
    return names;
}

// A slot's medium: its name and its "R G B" colour.
struct Medium {
    QString name;
    QString colour;
    std::string text() const { return (name + " / " + colour).toStdString(); }
};

// One slot as the exported file ties it to a function: the medium of that slot on the
// wheel the function names, and the sets of the function on it.
struct ExportedSlot {
    QString medium; // "name r g b", empty when the function names no wheel holding it
    QStringList sets;
};

class SlotMedium : public WheelWizardDriver {
public:
    static void typeInto(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // "+" under the channel-set list, the chooser row of the subattribute picked.
    void openAdd(const QString& subAttribute) {
        focusList(sets());
        ASSERT_TRUE(press(main->PushButtonAddRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
        choose(subAttribute);
    }
    // "…" on the set of that name.
    void openEdit(const QString& name) {
        const int row = rowWith(sets(), 1, name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(sets(), row, 1);
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
    }
    static void choose(const QString& subAttribute) {
        QComboBox* chooser = setDialog()->PopupMenu1;
        int item = -1;
        for (int i = 0; i < chooser->count() && item < 0; ++i)
            item = chooser->itemText(i).endsWith(" : " + subAttribute) ? i : -1;
        ASSERT_GE(item, 0) << subAttribute.toStdString();
        chooser->setCurrentIndex(item);
    }
    static void typeSet(const QString& name, const QString& from, const QString& to, const QString& slot) {
        WindowChannelsetAdd* d = setDialog();
        typeInto(d->TextFieldName, name);
        typeInto(d->TextFieldDmxFrom, from);
        typeInto(d->TextFieldDmxTo, to);
        typeInto(d->TextFieldSlotNumber, slot);
    }
    void save() {
        click(setDialog()->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << joined(scripted().messages);
        EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
    }

    // What the open dialog shows as the set's medium.
    static Medium shown() {
        WindowChannelsetAdd* d = setDialog();
        const QColor c = d->RectangleColorMedia->FillColor();
        EXPECT_EQ(d->RectangleColorMedia->toolTip().toStdString(), d->LabelWheelMediaName->text().toStdString());
        EXPECT_EQ(d->LabelWheelMediaName->isVisibleTo(d), d->RectangleColorMedia->isVisibleTo(d));
        return {d->LabelWheelMediaName->text(), QStringLiteral("%1 %2 %3").arg(c.red()).arg(c.green()).arg(c.blue())};
    }

    // The stored rows of an attribute's wheel for one slot index: "name r g b".
    static QStringList storedSlot(const QString& attribute, int slotIndex) {
        QStringList rows;
        for (const store::Row& r : Module1::myDB->query(
                 "SELECT WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE "
                 "FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ? AND WHEEL_SLOT_INDEX = ? ORDER BY P_KEY",
                 {attribute, slotIndex}))
            rows << QStringList{r.at(0).toText(), r.at(1).toText(), r.at(2).toText(), r.at(3).toText()}.join(' ');
        return rows;
    }

    // The colour tags the channel-set list shows for the sets on a slot (1-based).
    QStringList listedColours(int slot) const {
        QStringList tags;
        for (int r = 0; r < sets()->rowCount(); ++r) {
            if (sets()->cell(r, 4) == QString::number(slot))
                tags << sets()->cell(r, 1) + ": " + sets()->cellTag(r, 4);
        }
        return tags;
    }

    // The slot of the wheel that the channel type's function of the attribute's own
    // subattribute names, as the file holds it.
    static ExportedSlot exportedSlot(const QByteArray& xml, const QString& attribute, int slotIndex) {
        ExportedSlot found;
        QString type, function, wheel;
        qint64 wheelIndex = -1;
        std::map<qint64, std::map<qint64, QString>> wheels;
        eachElement(xml, [&](const QString& name, const Attributes& a) {
            if (name == "ChannelType") {
                type = a.value("attribute");
            } else if (name == "ChannelFunction") {
                function = a.value("subattribute");
                if (type == attribute && function == attribute)
                    wheel = a.value("wheel");
            } else if (name == "ChannelSet") {
                if (type == attribute && function == attribute && a.contains("slot_index") &&
                    a.value("slot_index") == QString::number(slotIndex))
                    found.sets << a.value("name");
            } else if (name == "Wheel") {
                wheelIndex = a.value("index").toLongLong();
            } else if (name == "Slot" && wheelIndex >= 0) {
                wheels[wheelIndex][a.value("index").toLongLong()] =
                    QStringList{a.value("media_name"), a.value("r"), a.value("g"), a.value("b")}.join(' ');
            }
        });
        bool isNumber = false;
        const qint64 number = wheel.toLongLong(&isNumber);
        if (isNumber && wheels.count(number - 1) && wheels[number - 1].count(slotIndex))
            found.medium = wheels[number - 1][slotIndex];
        found.sets.sort();
        return found;
    }

    // A gel of the books as "R G B".
    static QString gelColour(const char* book, const char* key) {
        const store::Rows rows = Module1::myDB->query(
            "SELECT RED, GREEN, BLUE FROM swatchbook_table WHERE GELPOOL_NAME = ? AND GEL_KEY = ?", {book, key});
        return rows.size() == 1 ? rows[0].text("RED") + u' ' + rows[0].text("GREEN") + u' ' + rows[0].text("BLUE")
                                : QString();
    }

    void selectChannel(const QString& attribute) {
        const int row = rowWith(dmx(), 2, attribute);
        ASSERT_GE(row, 0) << attribute.toStdString();
        clickCell(dmx(), row, 2);
    }
};

// Sets saved on three wheels: one a file brought with its channel, an unused one a
// channel made with the DMX dialog adopts, and one the wheel wizard made. Without a gel
// a slot the wheel holds keeps its medium and a new slot is named after its set; a gel
// picked becomes the slot's medium, its colour and the name a wizard frame of that gel
// gets, for every set on the slot, whether the wheel held the slot or not. The dialog
// shows that medium, the store holds it, the list shows its colour on every set of the
// slot and the file ties them to it.
TEST_F(SlotMedium, AGelPickedForASlotBecomesItsMediumWithoutOneAHeldSlotKeepsIts) {
    const struct {
        const char* what;
        const char* attribute;
        // Brings the wheel and selects its channel; answers slot 2's medium.
        std::function<Medium(SlotMedium&)> start;
    } wheels[] = {
        {"imported with its channel", "COLOR1",
         [](SlotMedium& t) {
             t.importData("wheel_red_green.xml");
             t.selectChannel("COLOR1");
             return Medium{"Lee 139 Primary Green", "0 255 0"};
         }},
        {"unused, adopted by a new channel", "COLOR3",
         [](SlotMedium& t) {
             t.importData("wheel_unused_color3.xml");
             EXPECT_TRUE(t.addChannel({"COLOR3", "3"})) << joined(scripted().messages);
             t.selectChannel("COLOR3");
             return Medium{"Lee 115 Peacock Blue", "0 160 170"};
         }},
        {"made by the wizard", "COLOR1",
         [](SlotMedium& t) {
             scripted().answers = {"Delete All", "Delete All"};
             t.trigger("FileNewFixtureType");
             scripted().answers.clear();
             t.main->TextFieldManufacturer->setText("Maker");
             t.main->TextFieldFixTypeName->setText("Sequence");
             EXPECT_TRUE(t.addChannel({"COLOR1", "1"})) << joined(scripted().messages);
             t.selectChannel("COLOR1");
             EXPECT_NE(t.openWizard(), nullptr);
             if (!wizard())
                 return Medium{};
             for (int gel = 0; gel < 3; ++gel)
                 doubleClickGel(gel);
             const Medium second{wizard()->ListboxSlots->cell(1, 1), wizard()->ListboxSlots->cell(1, 2)};
             click(wizard()->PushButton1);
             EXPECT_EQ(wizard(), nullptr) << joined(scripted().messages);
             t.selectChannel("COLOR1");
             return second;
         }},
    };
    const QString congoBlue = gelColour("Lee", "181");
    const QString primaryRed = gelColour("Lee", "106");
    const QString bastardAmber = gelColour("Roscolux", "R002");
    ASSERT_FALSE(congoBlue.isEmpty() || primaryRed.isEmpty() || bastardAmber.isEmpty());

    for (const auto& w : wheels) {
        SCOPED_TRACE(w.what);
        scripted().reset();
        const Medium slot2 = w.start(*this);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(slot2.name.isEmpty());
        ASSERT_NE(congoBlue, slot2.colour) << "the gel must show a change";
        const QByteArray before = exportNow();
        ASSERT_EQ(exportedSlot(before, w.attribute, 1).medium.toStdString(),
                  w.attribute == QLatin1String("COLOR3") ? std::string()
                                                         : (slot2.name + u' ' + slot2.colour).toStdString())
            << "an unused wheel is named by no function yet";
        const int wheelCount = elementCount(before, "Wheel");
        // The sets the file ties to each slot (1-based) as the steps go.
        std::map<int, QStringList> setsOnSlot{{2, exportedSlot(before, w.attribute, 1).sets}};

        const struct {
            const char* what;
            const char* edit; // the set edited with "…"; a new set with "+" when null
            const char* name;
            int slot;
            const char* book; // the gel picked; none when null
            const char* key;
            Medium shown;  // in the dialog before "Save"
            Medium stored; // the slot's medium after it
        } steps[] = {
            {"no gel, a slot the wheel holds", nullptr, "Half", 2, nullptr, nullptr, slot2, slot2},
            {"a gel, a slot the wheel holds",
             nullptr,
             "Gelled",
             2,
             "Lee",
             "181",
             {"L181", congoBlue},
             {"L181", congoBlue}},
            {"a gel, a set edited on its own slot",
             "Half",
             "Half",
             2,
             "Lee",
             "106",
             {"L106", primaryRed},
             {"L106", primaryRed}},
            {"a gel, a new slot",
             nullptr,
             "Amber",
             6,
             "Roscolux",
             "R002",
             {"R02", bastardAmber},
             {"R02", bastardAmber}},
            {"no gel, a new slot", nullptr, "Plain", 7, nullptr, nullptr, {"", "0 0 0"}, {"Plain", "0 0 0"}},
        };
        int from = 60;
        for (const auto& step : steps) {
            SCOPED_TRACE(step.what);
            scripted().reset();
            if (step.edit) {
                ASSERT_NO_FATAL_FAILURE(openEdit(step.edit));
            } else {
                ASSERT_NO_FATAL_FAILURE(openAdd(w.attribute));
                typeSet(step.name, QString::number(from), QString::number(from + 9),
                        QString::number(step.slot));
                from += 10;
                setsOnSlot[step.slot] << step.name;
            }
            if (step.book) {
                ASSERT_NO_FATAL_FAILURE(pickGel(step.book, step.key));
            }
            EXPECT_EQ(shown().text(), step.shown.text()) << "the dialog shows the medium the save stores";
            ASSERT_NO_FATAL_FAILURE(save());

            const QString medium = step.stored.name + u' ' + step.stored.colour;
            EXPECT_EQ(joined(storedSlot(w.attribute, step.slot - 1)), medium.toStdString());
            // Every set on the slot shows its colour, as the store gives it when read back.
            const QStringList listed = listedColours(step.slot);
            EXPECT_EQ(listed.size(), qsizetype(setsOnSlot[step.slot].size())) << joined(listed);
            for (const QString& tag : listed)
                EXPECT_TRUE(tag.endsWith(": " + step.stored.colour)) << tag.toStdString();
            selectChannel(w.attribute);
            EXPECT_EQ(joined(sortedWith(listedColours(step.slot), {})), joined(sortedWith(listed, {})));
            expectListMatchesStore();

            const QByteArray file = exportNow();
            const ExportedSlot exported = exportedSlot(file, w.attribute, step.slot - 1);
            EXPECT_EQ(exported.medium.toStdString(), medium.toStdString());
            EXPECT_EQ(joined(exported.sets), joined(sortedWith(setsOnSlot[step.slot], {})));
            EXPECT_EQ(joined(wheelLinkFaults(file)), "") << "the function names the wheel its sets use";
            EXPECT_EQ(elementCount(file, "Wheel"), wheelCount);
        }
        expectRoundTrip();
    }
}

// What the dialog shows follows the user's last action: a slot the wheel holds shows
// its medium, a gel picked afterwards replaces the colour, a slot the wheel does not
// hold shows the gel or else what the row opened with, and the chooser re-evaluates.
TEST_F(SlotMedium, TheDialogShowsTheMediumOfTheLastActionTaken) {
    importData("wheel_red_green.xml");
    selectChannel("COLOR1");
    const Medium red{"Lee 106 Primary Red", "255 0 0"};
    const Medium green{"Lee 139 Primary Green", "0 255 0"};
    const Medium yellow{"Lee 101 Yellow", "255 220 0"};
    const QString gel = gelColour("Lee", "181");
    const auto expectShown = [](const Medium& m, const char* step) { EXPECT_EQ(shown().text(), m.text()) << step; };

    ASSERT_NO_FATAL_FAILURE(openAdd("COLOR1"));
    expectShown({"", "0 0 0"}, "a new set, no slot yet");
    typeInto(setDialog()->TextFieldSlotNumber, "3");
    expectShown(yellow, "slot 3 typed");
    ASSERT_NO_FATAL_FAILURE(pickGel("Lee", "181"));
    expectShown({"L181", gel}, "a gel picked after");
    typeInto(setDialog()->TextFieldSlotNumber, "7");
    expectShown({"L181", gel}, "a slot the wheel does not hold: the gel");
    typeInto(setDialog()->TextFieldSlotNumber, "2");
    expectShown(green, "slot 2 typed after the gel");
    choose("COLOR1_SPIN");
    expectShown({"L181", gel}, "a function without a wheel");
    choose("COLOR1");
    expectShown(green, "back on the wheel's function");
    click(setDialog()->PushButtonCancel);
    ASSERT_EQ(setDialog(), nullptr);

    // An edit opens on the set's own slot and medium; another slot shows its own, one
    // the wheel does not hold the colour the set opened with.
    ASSERT_NO_FATAL_FAILURE(openEdit("Green"));
    expectShown(green, "the set's own slot");
    typeInto(setDialog()->TextFieldSlotNumber, "1");
    expectShown(red, "slot 1 typed");
    typeInto(setDialog()->TextFieldSlotNumber, "9");
    expectShown({"", green.colour}, "a slot the wheel does not hold: the set's colour");
    click(setDialog()->PushButtonCancel);

    // A new set on a slot the wheel does not hold, without a gel, is black and names
    // the new slot after itself.
    scripted().reset();
    ASSERT_NO_FATAL_FAILURE(openAdd("COLOR1"));
    typeSet("Dark", "60", "69", "5");
    expectShown({"", "0 0 0"}, "slot 5");
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(joined(storedSlot("COLOR1", 4)), "Dark 0 0 0");
}

// An edited set moved to a slot the wheel holds takes that slot's medium: the slot keeps
// its name though the set was renamed, and its colour; the other sets on it keep
// showing it.
TEST_F(SlotMedium, ASetMovedToAHeldSlotDoesNotRenameIt) {
    importData("wheel_red_green.xml");
    selectChannel("COLOR1");
    ASSERT_NO_FATAL_FAILURE(openEdit("Red"));
    typeInto(setDialog()->TextFieldName, "Scarlet");
    typeInto(setDialog()->TextFieldSlotNumber, "2");
    EXPECT_EQ(shown().colour.toStdString(), "0 255 0");
    ASSERT_NO_FATAL_FAILURE(save());
    EXPECT_EQ(joined(storedSlot("COLOR1", 1)), "Lee 139 Primary Green 0 255 0");
    EXPECT_EQ(joined(listedColours(2)), "Green: 0 255 0 | Scarlet: 0 255 0");
    const QByteArray file = exportNow();
    const ExportedSlot exported = exportedSlot(file, "COLOR1", 1);
    EXPECT_EQ(exported.medium.toStdString(), "Lee 139 Primary Green 0 255 0");
    EXPECT_EQ(joined(exported.sets), "Green | Scarlet");
    EXPECT_EQ(joined(wheelLinkFaults(file)), "");
    expectRoundTrip();
}

} // namespace
