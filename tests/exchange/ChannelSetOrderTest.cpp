/*
 * Checks that a channel's sets keep one order through the commands that change them, on fixture
 * types imported from sets_out_of_order.xml. ChannelSetOrder adds to WheelWizardDriver a few
 * helpers: they show a channel, click or drag a set by name, and read a channel's sets from an
 * exported file. expectListsAsExported compares each channel's list with such a file while keeping
 * the highlighted set. The main test runs every command twice, straight after the import and after
 * an export. After each it checks the list against the store, against its own rebuild and against
 * the next export.
 */
#include "WheelWizardDriver.h"

#include <functional>

// One order for a channel's sets: the list shows them function by function, as the
// store holds them and, right after an export, as the file holds them; every command
// leaves the list as a click on the channel would list it again.

namespace {

// The COLOR1 and TILT sets in the order the file lists them, which is how the lists show them
// straight after the import.
const QStringList kColourAsFiled{"Red", "Green", "Blue", "rainbow", "stop", "spin CW", "spin CCW"};
const QStringList kTiltAsFiled{"tilt", "rotate slow", "rotate fast"};

class ChannelSetOrder : public WheelWizardDriver {
public:
    // The names of the sets of the channel type of that attribute, in file order.
    static QStringList setsInFile(const QByteArray& xml, const QString& attribute) {
        QStringList names;
        QString current;
        // current holds the attribute of the last ChannelType opened, so each ChannelSet counts
        // for the channel type above it; a set under a ChannelType with attribute "TILT" is listed
        // for "TILT" only.
        eachElement(xml, [&](const QString& name, const Attributes& a) {
            if (name == "ChannelType")
                current = a.value("attribute");
            else if (name == "ChannelSet" && current == attribute)
                names.append(a.value("name"));
        });
        return names;
    }

    QStringList names() const { return columnTexts(sets(), 1); }

    // The DMX list's row whose third column holds the attribute is clicked, which shows its sets.
    void showChannel(const QString& attribute) { clickCell(dmx(), rowWith(dmx(), 2, attribute), 2); }
    void clickSet(const QString& name) {
        const int row = rowWith(sets(), 1, name);
        // A failed assertion returns only from this helper; the main test checks HasFatalFailure
        // after each command.
        ASSERT_GE(row, 0) << name.toStdString();
        clickCell(sets(), row, 1);
    }

    // Each channel's list, clicked, is what the file holds of it, in its order; the
    // highlighted set stays the one that was.
    void expectListsAsExported(const QByteArray& file) {
        // The name, not the row, is what must stay highlighted, since the export may place the set
        // at another row.
        const int highlighted = sets()->highlightedRow();
        const QString name = highlighted >= 0 ? sets()->cell(highlighted, 1) : QString();
        EXPECT_EQ(names(), setsInFile(file, main->mAttributeNameDmxChannels)) << "right after the export";
        EXPECT_EQ(main->mRowChannelset, sets()->highlightedRow());
        if (!name.isEmpty()) {
            EXPECT_EQ(sets()->cell(sets()->highlightedRow(), 1), name) << "the highlighted set stays highlighted";
        }
        expectSetListIsItsRebuild(QStringLiteral("right after the export"));
        const QString current = main->mAttributeNameDmxChannels;
        // Each of both channels is clicked and compared with the file; the channel shown before is
        // clicked again after, so the caller goes on where it was.
        for (const QString& attribute : {QStringLiteral("COLOR1"), QStringLiteral("TILT")}) {
            showChannel(attribute);
            EXPECT_EQ(names(), setsInFile(file, attribute)) << attribute.toStdString();
        }
        showChannel(current);
    }

    // A set dragged by the mouse above row `to` of the channel-set list.
    void dragSet(const QString& name, int to) {
        const int from = rowWith(sets(), 1, name);
        ASSERT_GE(from, 0);
        // Clicked first, so the drag starts from the highlighted row.
        clickCell(sets(), from, 1);
        dragAbove(sets(), from, to);
    }
};

TEST_F(ChannelSetOrder, EveryCommandLeavesTheListAsItIsStoredFunctionByFunction) {
    struct Command {
        const char* what;
        std::function<void(ChannelSetOrder&)> run;
        // Where the set the command made or moved stands, when it made or moved one.
        QStringList colourAfter = {};
    };
    // Each command runs on a fresh import, from the COLOR1 channel unless it shows another, and
    // must leave no message.
    const Command commands[] = {
        {"nothing", [](ChannelSetOrder&) {}},
        {"a spin set added below a wheel set",
         [](ChannelSetOrder& t) {
             t.clickSet("rainbow");
             t.addSet("COLOR1_SPIN", "spin slow", "128", "140");
         }},
        {"a wheel set added below a spin set",
         [](ChannelSetOrder& t) {
             t.clickSet("stop");
             t.addSet("COLOR1", "Half", "20", "30");
         }},
        {"a wheel set edited into a spin set",
         [](ChannelSetOrder& t) {
             t.clickSet("Green");
             // The set's function is switched to the spin function and its slot number emptied;
             // the dialog closing on Update shows the save was taken, and otherwise the messages
             // say why not.
             ASSERT_TRUE(t.press(t.main->PushButtonEditRowChannelset));
             WindowChannelsetAdd* d = setDialog();
             ASSERT_NE(d, nullptr);
             d->PopupMenu1->setCurrentIndex(d->PopupMenu1->findText("Spin : COLOR1_SPIN"));
             ASSERT_GE(d->PopupMenu1->currentIndex(), 0);
             d->TextFieldSlotNumber->clear();
             click(d->PushButtonUpdate);
             ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join("|").toStdString();
         }},
        {"a set deleted",
         [](ChannelSetOrder& t) {
             t.clickSet("Green");
             // The list is focused before "-" so the press acts on the set list.
             t.focusList(t.sets());
             ASSERT_TRUE(t.press(t.main->PushButtonDeleteRowChannelset));
         }},
        {"the set that holds the default deleted",
         [](ChannelSetOrder& t) {
             t.clickSet("Red");
             t.focusList(t.sets());
             ASSERT_TRUE(t.press(t.main->PushButtonDeleteRowChannelset));
         }},
        {"a wheel set that holds the default too dragged above the one ticked",
         [](ChannelSetOrder& t) { t.dragSet("rainbow", 0); }},
        {"the Default box ticked",
         [](ChannelSetOrder& t) { clickBox(t.sets(), rowWith(t.sets(), 1, "stop"), 6); }},
        {"the wizard's Done on a renamed frame",
         [](ChannelSetOrder& t) {
             ASSERT_NE(t.openWizard(), nullptr);
             renameFrame(1, "Deep Green");
             click(wizard()->PushButton1);
             ASSERT_EQ(wizard(), nullptr) << scripted().messages.join("|").toStdString();
         }},
        {"the wizard's Done on an added frame, agreed to",
         [](ChannelSetOrder& t) {
             ASSERT_NE(t.openWizard(), nullptr);
             doubleClickGel(3);
             // Done on a frame added asks a question, answered here with its action.
             scripted().answers = {"actionPressed"};
             click(wizard()->PushButton1);
             ASSERT_EQ(wizard(), nullptr) << scripted().messages.join("|").toStdString();
         }},
        {"a spin set dragged among the spin sets", [](ChannelSetOrder& t) { t.dragSet("spin CCW", rowWith(t.sets(), 1, "stop")); }},
        {"a rotate set added below the tilt set",
         [](ChannelSetOrder& t) {
             t.showChannel("TILT");
             t.clickSet("tilt");
             t.addSet("TILTROTATE", "rotate stop", "190", "199");
         }},
    };
    // Each command runs twice: on the sets as imported, and on the sets an export has numbered
    // anew.
    for (const bool exportedFirst : {false, true}) {
        for (const Command& c : commands) {
            SCOPED_TRACE(std::string(exportedFirst ? "after an export, " : "after the import, ") + c.what);
            importData("sets_out_of_order.xml");
            showChannel("COLOR1");
            if (!exportedFirst) {
                EXPECT_EQ(names(), kColourAsFiled) << "right after the import, as the file has them";
                showChannel("TILT");
                EXPECT_EQ(names(), kTiltAsFiled);
                showChannel("COLOR1");
            } else {
                // A set is highlighted before the export, so expectListsAsExported can check that
                // it stays highlighted.
                clickSet("Blue");
                const QByteArray file = exportNow();
                ASSERT_FALSE(file.isEmpty()) << scripted().messages.join("|").toStdString();
                // The export groups the sets by function: the wheel sets Red, rainbow, Green and
                // Blue come before the spin sets, unlike the file's order in kColourAsFiled.
                EXPECT_EQ(setsInFile(file, "COLOR1"),
                          (QStringList{"Red", "rainbow", "Green", "Blue", "spin CW", "stop", "spin CCW"}));
                expectListsAsExported(file);
            }
            // The messages are reset so only the command's own are counted.
            scripted().reset();
            c.run(*this);
            // An ASSERT inside a command returns only from its lambda, so a fatal failure is
            // checked here before the checks after it.
            ASSERT_FALSE(HasFatalFailure());
            EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
            EXPECT_EQ(main->mRowChannelset, sets()->highlightedRow());
            expectSetListIsItsRebuild(QStringLiteral("after the command"));
            expectListMatchesStore();

            // The next export writes the list's sets, each function's together, and the
            // list then shows them as written.
            const QByteArray file = exportNow();
            ASSERT_FALSE(file.isEmpty()) << scripted().messages.join("|").toStdString();
            expectListsAsExported(file);
            // The first failing command ends the test, so the failures of one command do not
            // repeat through the rest.
            if (HasFailure())
                return;
        }
    }
}

TEST_F(ChannelSetOrder, AnAddedSetStandsAmongItsFunctionsSets) {
    importData("sets_out_of_order.xml");
    showChannel("COLOR1");
    clickSet("rainbow");
    // Below the last wheel set it stands first among the spin sets.
    addSet("COLOR1_SPIN", "spin slow", "128", "140");
    EXPECT_EQ(names(), (QStringList{"Red", "Green", "Blue", "rainbow", "spin slow", "stop", "spin CW", "spin CCW"}));
    EXPECT_EQ(sets()->cell(sets()->highlightedRow(), 1), "spin slow") << "the new set is the highlighted one";

    // Among the spin sets it joins the wheel's, below them.
    clickSet("spin CW");
    addSet("COLOR1", "Half", "20", "30");
    EXPECT_EQ(names(),
              (QStringList{"Red", "Green", "Blue", "rainbow", "Half", "spin slow", "stop", "spin CW", "spin CCW"}));
    EXPECT_EQ(sets()->cell(sets()->highlightedRow(), 1), "Half");
    // The remembered set row follows the new set's row.
    EXPECT_EQ(main->mRowChannelset, sets()->highlightedRow());

    // Below a set of its own function it stays where the user put it.
    clickSet("Red");
    addSet("COLOR1", "Orange", "40", "42");
    EXPECT_EQ(names().mid(0, 3), (QStringList{"Red", "Orange", "Green"}));
    // A function of its own does not split another's sets.
    clickSet("stop");
    addSet("COLOR1WHEELRANDOM", "random", "0", "0");
    expectSetListIsItsRebuild();
}

TEST_F(ChannelSetOrder, ASetDragsOnlyAmongItsFunctionsSets) {
    importData("sets_out_of_order.xml");
    showChannel("COLOR1");
    // The export before the refused drag is kept to show that the refusal stored nothing.
    const QByteArray before = exportNow();
    scripted().reset();
    const QStringList listed = names();
    const QStringList rows = setRowsShown();

    dragSet("spin CCW", rowWith(sets(), 1, "Green"));
    EXPECT_EQ(scripted().messages,
              QStringList{"The set \"spin CCW\" can only be moved among the sets of its own function, COLOR1_SPIN."});
    EXPECT_EQ(setRowsShown(), rows) << "nothing moved";
    EXPECT_EQ(exportNow(), before) << "nothing stored";
    EXPECT_EQ(setRowsShown(), rows);
    scripted().reset();

    dragSet("spin CCW", rowWith(sets(), 1, "spin CW"));
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    QStringList moved = listed;
    // QStringList::move takes spin CCW from its index and puts it at the index spin CW held, so it
    // ends just above spin CW with the rest in their order.
    moved.move(moved.indexOf("spin CCW"), moved.indexOf("spin CW"));
    EXPECT_EQ(names(), moved);
    EXPECT_EQ(sets()->cell(sets()->highlightedRow(), 1), "spin CCW");
    EXPECT_EQ(main->mRowChannelset, sets()->highlightedRow());
    expectSetListIsItsRebuild(QStringLiteral("after the drag"));

    // While the set dialog holds a row, no row moves under it.
    clickSet("Red");
    ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
    const QStringList held = setRowsShown();
    // Blue is dragged to the top while the dialog holds Red's row; no row may move under it.
    dragAbove(sets(), rowWith(sets(), 1, "Blue"), 0);
    EXPECT_EQ(setRowsShown(), held);
    click(setDialog()->PushButtonCancel);
}

TEST_F(ChannelSetOrder, TheWizardRenamesAFrameAfterAnExportAndOnlyThatNameChanges) {
    importData("sets_out_of_order.xml");
    showChannel("COLOR1");
    // The first export fixes the file the second is compared with, byte for byte.
    const QByteArray first = exportNow();
    ASSERT_FALSE(first.isEmpty());
    scripted().reset();
    ASSERT_NE(openWizard(), nullptr);
    renameFrame(1, "Deep Green");
    click(wizard()->PushButton1);
    ASSERT_EQ(wizard(), nullptr) << scripted().messages.join("|").toStdString();
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join("|").toStdString();
    const QByteArray second = exportNow();
    QByteArray expected = first;
    // QByteArray::replace changes every occurrence, so each element named Green and each with that
    // media name is expected renamed.
    expected.replace("name=\"Green\"", "name=\"Deep Green\"");
    expected.replace("media_name=\"Lee 139 Primary Green\"", "media_name=\"Deep Green\"");
    EXPECT_EQ(second.toStdString(), expected.toStdString());
}

// The set dialog open while the export numbers the sets anew: its row stays its own,
// and once it is cancelled the list shows the order the export wrote.
TEST_F(ChannelSetOrder, AnExportWhileTheSetDialogIsOpenListsTheNewOrderOnceItCloses) {
    importData("sets_out_of_order.xml");
    showChannel("COLOR1");
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "cancelled");
        // Each pass imports again, so the cancelled and the saved pass start from the same sets.
        importData("sets_out_of_order.xml");
        showChannel("COLOR1");
        clickSet("rainbow");
        ASSERT_TRUE(press(main->PushButtonEditRowChannelset));
        // The export runs while the dialog holds rainbow's row.
        const QByteArray file = exportNow();
        ASSERT_FALSE(file.isEmpty());
        EXPECT_EQ(names(), kColourAsFiled) << "the list stays while the dialog holds its row";
        ASSERT_NE(setDialog(), nullptr);
        setDialog()->TextFieldName->setText("all colours");
        click(save ? setDialog()->PushButtonUpdate : setDialog()->PushButtonCancel);
        ASSERT_EQ(setDialog(), nullptr) << scripted().messages.join("|").toStdString();
        if (save) {
            // Saved, the list keeps the order it showed, with the renamed set in rainbow's place.
            EXPECT_EQ(names(), (QStringList{"Red", "Green", "Blue", "all colours", "stop", "spin CW", "spin CCW"}));
        } else {
            // Cancelled, rainbow stays highlighted at the row the export's order gives it.
            EXPECT_EQ(names(), setsInFile(file, "COLOR1"));
            EXPECT_EQ(sets()->cell(sets()->highlightedRow(), 1), "rainbow");
        }
        expectSetListIsItsRebuild();
    }
}

} // namespace
