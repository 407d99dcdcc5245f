// A set added or moved to a slot its wheel already holds takes that slot's medium: the
// dialog shows the slot's colour and name, a save without a gel leaves the slot's name
// and colour as they are (the sets already on it, and every console, keep showing
// them), and a gel picked recolours the slot for every set on it.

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

// "+" with slot 2 on three wheels: one a file brought with its channel, an unused one a
// channel made with the DMX dialog adopts, and one the wheel wizard made. Without a gel
// the slot keeps its medium, in the store, the list and the file; with a gel the slot
// takes the gel's colour for every set on it, and keeps its name.
TEST_F(SlotMedium, ANewSetOnASlotTheWheelHoldsKeepsItsMediumUnlessAGelIsPicked) {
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
    const QString gel = gelColour("Lee", "181");
    ASSERT_FALSE(gel.isEmpty());

    for (const auto& w : wheels) {
        SCOPED_TRACE(w.what);
        scripted().reset();
        const Medium slot2 = w.start(*this);
        if (HasFatalFailure())
            return;
        ASSERT_FALSE(slot2.name.isEmpty());
        ASSERT_NE(gel, slot2.colour) << "the gel must show a change";
        const QString medium = slot2.name + u' ' + slot2.colour;
        const QByteArray before = exportNow();
        ASSERT_EQ(exportedSlot(before, w.attribute, 1).medium.toStdString(),
                  w.attribute == QLatin1String("COLOR3") ? std::string() : medium.toStdString())
            << "an unused wheel is named by no function yet";
        const QStringList setsBefore = exportedSlot(before, w.attribute, 1).sets;
        const int wheelCount = elementCount(before, "Wheel");
        scripted().reset();

        // No gel: the dialog shows the slot's medium, and the save keeps it.
        ASSERT_NO_FATAL_FAILURE(openAdd(w.attribute));
        typeSet("Half", "20", "29", "2");
        EXPECT_EQ(shown().text(), slot2.text()) << "the dialog shows the slot's medium";
        ASSERT_NO_FATAL_FAILURE(save());
        EXPECT_EQ(joined(storedSlot(w.attribute, 1)), medium.toStdString());
        EXPECT_EQ(sets()->cellTag(rowWith(sets(), 1, "Half"), 4).toStdString(), slot2.colour.toStdString());
        QByteArray file = exportNow();
        ExportedSlot exported = exportedSlot(file, w.attribute, 1);
        EXPECT_EQ(exported.medium.toStdString(), medium.toStdString());
        EXPECT_EQ(joined(exported.sets), joined(sortedWith(setsBefore, {"Half"})));
        EXPECT_EQ(joined(wheelLinkFaults(file)), "") << "the function names the wheel its set went to";
        EXPECT_EQ(elementCount(file, "Wheel"), wheelCount);

        // A gel: the slot takes its colour for every set on it, and keeps its name.
        scripted().reset();
        ASSERT_NO_FATAL_FAILURE(openAdd(w.attribute));
        typeSet("Gelled", "30", "39", "2");
        ASSERT_NO_FATAL_FAILURE(pickGel("Lee", "181"));
        EXPECT_EQ(shown().text(), (Medium{slot2.name, gel}.text())) << "the gel's colour, the slot's name";
        ASSERT_NO_FATAL_FAILURE(save());
        EXPECT_EQ(joined(storedSlot(w.attribute, 1)), (slot2.name + u' ' + gel).toStdString());
        const QStringList listed = listedColours(2);
        EXPECT_EQ(listed.size(), setsBefore.size() + 2);
        for (const QString& tag : listed)
            EXPECT_TRUE(tag.endsWith(": " + gel)) << tag.toStdString();
        // The list shows what the store holds: read back, it is the same.
        selectChannel(w.attribute);
        EXPECT_EQ(joined(sortedWith(listedColours(2), {})), joined(sortedWith(listed, {})));
        file = exportNow();
        exported = exportedSlot(file, w.attribute, 1);
        EXPECT_EQ(exported.medium.toStdString(), (slot2.name + u' ' + gel).toStdString());
        EXPECT_EQ(joined(exported.sets), joined(sortedWith(setsBefore, {"Gelled", "Half"})));
        EXPECT_EQ(joined(wheelLinkFaults(file)), "");
        expectListMatchesStore();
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
    expectShown({yellow.name, gel}, "a gel picked after");
    typeInto(setDialog()->TextFieldSlotNumber, "7");
    expectShown({"", gel}, "a slot the wheel does not hold: the gel");
    typeInto(setDialog()->TextFieldSlotNumber, "2");
    expectShown(green, "slot 2 typed after the gel");
    choose("COLOR1_SPIN");
    expectShown({"", gel}, "a function without a wheel");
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
