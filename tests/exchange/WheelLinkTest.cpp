// A set that goes into a wheel ties its function to that wheel in the file: from
// files that bring a wheel no function names yet, every writer of a set's slot (a new
// set, an edited set, the wizard's "Done") leaves a file in which each function whose
// sets carry a slot names a wheel of its attribute holding that slot.

#include "WheelWizardDriver.h"

#include <QFile>

#include <functional>

namespace {

std::string joined(const QStringList& list) {
    return list.join(" | ").toStdString();
}

class WheelLink : public WheelWizardDriver {
public:
    // "+" under the channel-set list, the wheel's function, a name, values and slot,
    // a gel, then "Save".
    void addSlotSet(const QString& subAttribute, const QString& name, const QString& slot,
                    const QString& gel) {
        ASSERT_NO_FATAL_FAILURE(fillNewSet(subAttribute, name, "100", "120", slot));
        WindowChannelsetAdd* d = setDialog();
        if (!gel.isEmpty())
            pickGel("Lee", gel);
        click(d->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << joined(scripted().messages);
    }

    // A click on the set of that name, "…", the slot typed, "Save".
    void giveSetASlot(const QString& name, const QString& slot) {
        const int row = rowWith(sets(), 1, name);
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(sets(), row, 1);
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        ASSERT_NE(setDialog(), nullptr);
        setDialog()->TextFieldSlotNumber->setText(slot);
        click(setDialog()->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr) << joined(scripted().messages);
    }

    // "Wheel Wizard..." on the highlighted channel, a gel double-clicked, "Done".
    void wizardAddsAFrame() {
        ASSERT_NE(openWizard(), nullptr);
        const int frames = wizard()->ListboxSlots->rowCount();
        doubleClickGel(3);
        ASSERT_EQ(wizard()->ListboxSlots->rowCount(), frames + 1);
        click(wizard()->PushButton1);
        ASSERT_EQ(wizard(), nullptr) << joined(scripted().messages);
    }

    // "Wheel Wizard..." on the highlighted channel, the first frame renamed, "Done".
    void wizardRenamesAFrame() {
        ASSERT_NE(openWizard(), nullptr);
        ListBox* frames = wizard()->ListboxSlots;
        ASSERT_GT(frames->rowCount(), 0);
        clickCell(frames, 0, 1);
        QLineEdit* editor = frames->cellEditor();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, "Renamed");
        QTest::keyClick(editor, Qt::Key_Return);
        click(wizard()->PushButton1);
        ASSERT_EQ(wizard(), nullptr) << joined(scripted().messages);
    }

    // The Wheel elements of an exported file, each as its attribute and slot count.
    static QStringList wheelsOf(const QByteArray& xml) {
        QStringList wheels;
        for (int i = 0; i < elementCount(xml, "Wheel"); ++i)
            wheels << elementAttributes(xml, "Wheel", i)->value("attribute");
        return wheels;
    }
};

// Each writer of a slot, on a wheel channel made with "+" and the dialog in a file that
// brought a wheel of that attribute which no function names: the set's slot goes into
// that wheel (no second wheel of the attribute appears), the function names it, and the
// file comes back unchanged through New and Import.
TEST_F(WheelLink, EveryWriterOfASlotNamesTheWheelOnItsFunction) {
    const struct {
        const char* file;
        const char* attribute; // of the unused wheel, and of the channel made
        const char* coarse;
    } starts[] = {
        // Its COLOR1 wheel holds slot 0 only, with names unlike the catalogue's.
        {"fixture_names_quotes.xml", "COLOR1", "2"},
        // Its COLOR3 wheel is the second, beside a COLOR1 wheel its channel names.
        {"wheel_unused_color3.xml", "COLOR3", "3"},
    };
    const struct {
        const char* what;
        std::function<void(WheelLink&, const QString&)> write;
    } writers[] = {
        {"a new set in slot 1 with a gel",
         [](WheelLink& t, const QString& a) { t.addSlotSet(a, "Gel One", "1", "106"); }},
        {"a new set in slot 4 without a gel",
         [](WheelLink& t, const QString& a) { t.addSlotSet(a, "Four", "4", {}); }},
        {"\"min\" edited into slot 2", [](WheelLink& t, const QString&) { t.giveSetASlot("min", "2"); }},
        {"the wizard's \"Done\" after a frame was added",
         [](WheelLink& t, const QString&) { t.wizardAddsAFrame(); }},
        {"the wizard's \"Done\" after a frame was renamed",
         [](WheelLink& t, const QString&) { t.wizardRenamesAFrame(); }},
    };
    for (const auto& start : starts) {
        for (const auto& writer : writers) {
            SCOPED_TRACE(testing::Message() << start.file << ", " << writer.what);
            importData(start.file);
            ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
            if (HasFatalFailure())
                return;
            const QStringList wheelsBefore = wheelsOf(exportNow());
            ASSERT_TRUE(wheelsBefore.contains(start.attribute)) << joined(wheelsBefore);
            scripted().reset();
            ASSERT_TRUE(addChannel({start.attribute, start.coarse})) << joined(scripted().messages);
            clickCell(dmx(), rowWith(dmx(), 2, start.attribute), 2);

            writer.write(*this, start.attribute);
            if (HasFatalFailure())
                return;
            EXPECT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);

            const QByteArray file = exportNow();
            ASSERT_FALSE(file.isEmpty()) << joined(scripted().messages);
            EXPECT_EQ(joined(wheelLinkFaults(file)), "") << file.toStdString();
            EXPECT_EQ(joined(wheelsOf(file)), joined(wheelsBefore))
                << "the slot went into the wheel the file brought";
            expectListMatchesStore();
            expectRoundTrip();
        }
    }
}

// Another program's file whose function has slot sets but names no wheel: a set saved
// unchanged writes nothing into the wheel and the file stays the same bytes; a save that
// renames a slot writes the new name and the function's link to the wheel, nothing else.
TEST_F(WheelLink, AFunctionNamingNoWheelGetsItsLinkOnlyFromASaveThatWritesTheWheel) {
    importData("wheel_not_named.xml");
    ASSERT_TRUE(scripted().messages.isEmpty()) << joined(scripted().messages);
    const QByteArray imported = exportNow();
    ASSERT_FALSE(imported.isEmpty()) << joined(scripted().messages);
    ASSERT_FALSE(elementAttributes(imported, "ChannelFunction", 0)->contains("wheel"));
    scripted().reset();
    clickCell(dmx(), 0, 2);
    for (const char* name : {"Open", "Red"}) {
        SCOPED_TRACE(name);
        clickCell(sets(), rowWith(sets(), 1, name), 1);
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        click(setDialog()->PushButtonUpdate);
        ASSERT_EQ(setDialog(), nullptr);
        EXPECT_EQ(exportNow().toStdString(), imported.toStdString());
    }

    clickCell(sets(), rowWith(sets(), 1, "Red"), 1);
    ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
    setDialog()->TextFieldName->setText("Deep Red");
    click(setDialog()->PushButtonUpdate);
    ASSERT_EQ(setDialog(), nullptr);
    const QByteArray renamed = exportNow();
    QByteArray expected = imported;
    expected.replace(R"(max_dmx_24="16777215" subattribute="COLOR2")",
                     R"(max_dmx_24="16777215" wheel="1" subattribute="COLOR2")");
    expected.replace(R"(name="Red")", R"(name="Deep Red")");
    expected.replace(R"(media_name="Lee 106 Primary Red")", R"(media_name="Deep Red")");
    EXPECT_EQ(renamed.toStdString(), expected.toStdString());
    EXPECT_EQ(joined(wheelLinkFaults(renamed)), "");
    expectRoundTrip();
}

} // namespace
