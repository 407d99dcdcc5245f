/*
 * Tests the attribute picker of the DMX channel dialog by driving its widgets with QTest keys and
 * clicks, then checking the listed attributes, the edit text, the physical-range rows, the
 * coarse/fine/16-bit coupling and what each field accepts. Most tests set
 * Module1::persitantTabDmxAdd to choose a tab and then call WindowDmxAdd::instance(). The
 * table-driven tests delete WindowDmxAdd::existing() before each case, so every case starts from a
 * newly built dialog. The fixture's scripted() record shows whether a database error message came
 * up. Two tests rename a table to make a query fail and rename it back before checking.
 */
#include "DmxDialogFixture.h"

#include <QApplication>
#include <QClipboard>

namespace {

using AttributePickerTest = DmxDialogTest;

// Each case sets the tab, rebuilds the dialog and types. An empty expected list checks only the
// count, and a count of -1 checks only that the expected names are listed, as in the FOCUS zoom
// case.
TEST_F(AttributePickerTest, TypingSearchesTheTabsAttributesAndKeepsTheText) {
    struct Case {
        const char* tabKey;
        const char* typed;
        QStringList expected; // empty: just the count below
        // Exact number of listed rows; a negative value skips the size check.
        int count;
    };
    // The quote cases expect no rows and, checked after the loop, no recorded message. "_" listing
    // all 47 POSITION rows, the same number as empty text, shows it matches any one character.
    const Case cases[] = {
        // All of the tab, the common attributes first.
        {"POSITION", "", {}, 47},
        {"POSITION", "pan", {"PAN", "PANMODE", "PANOFFSET", "PANOFFSETAMPLITUDE", "GLOBALPAN"}, 5},
        {"POSITION", "nothing like it", {}, 0},
        // A quote is a character like any other: no database error, no attribute.
        {"POSITION", "pan'", {}, 0},
        {"POSITION", "' OR 'a'='a", {}, 0},
        // "_" stands for any one character.
        {"POSITION", "_", {}, 47},
        {"CONTROL", "", {}, 235},
        {"FOCUS", "zoom", {"ZOOM", "ZOOMBLINK", "ZOOMBYPASS", "ZOOMMODE"}, -1},
    };
    for (const Case& c : cases) {
        Module1::persitantTabDmxAdd = QString::fromLatin1(c.tabKey);
        // On the first pass no dialog exists yet, and deleting a null pointer does nothing in C++,
        // so the loop needs no special first case.
        delete WindowDmxAdd::existing();
        WindowDmxAdd::instance();
        typeAttribute(QString::fromLatin1(c.typed));
        const QStringList listed = listedAttributes();
        if (!c.expected.isEmpty()) {
            for (const QString& attribute : c.expected) {
                EXPECT_TRUE(listed.contains(attribute)) << c.typed << " lists " << attribute.toStdString();
            }
        }
        // The FOCUS case uses -1 here because only its four expected names are checked, not how
        // many other zoom attributes the tab holds.
        if (c.count >= 0) {
            EXPECT_EQ(listed.size(), c.count) << c.tabKey << " " << c.typed;
        }
        // A search may neither rewrite the typed text with a matching row nor select one, so the
        // index stays -1 even when the text equals a listed name.
        EXPECT_EQ(picker()->ComboBox1->currentText(), QString::fromLatin1(c.typed)) << "the text stays as typed";
        EXPECT_EQ(picker()->ComboBox1->currentIndex(), -1) << "no row is picked by a search";
    }
    // Checked once after all cases: none of the inputs, including the quoted ones, may have
    // produced a recorded message.
    EXPECT_TRUE(scripted().messages.isEmpty()) << scripted().messages.join('|').toStdString();

    // The common attributes come first.
    Module1::persitantTabDmxAdd = QStringLiteral("POSITION");
    // The dialog is not rebuilt here and was last opened on FOCUS, so the test expects typing to
    // pick up the new POSITION key by itself.
    typeAttribute(QString());
    EXPECT_EQ(listedAttributes().mid(0, 2), (QStringList{"PAN", "TILT"}));
}

// Setting the edit text directly, without typing, must still switch the physical-range rows. Pan
// and tilt show one row with their full range as the placeholder, zoom shows two rows for its
// minimum and maximum angle, and any other text hides both.
TEST_F(AttributePickerTest, PhysicalRangeRowsFollowTheAttributeText) {
    Module1::persitantTabDmxAdd = QStringLiteral("FOCUS");
    WindowDmxAdd::instance();
    ContainerControlAttributePicker* p = picker();

    struct Case {
        const char* text;
        const char* label1; // empty: row hidden
        const char* cue1;
        const char* label2;
        const char* cue2;
    };
    const Case cases[] = {
        {"pan", "Total physical range of Pan:", "540", "", ""},
        {"TILT", "Total physical range of Tilt:", "270", "", ""},
        {"zoom", "Zoom angle when Dmx value is minimum:", "14", "Zoom angle when Dmx value is maximum:", "55"},
        {"ZOOMMODE", "", "", "", ""},
        {"", "", "", "", ""},
    };
    for (const Case& c : cases) {
        p->ComboBox1->setEditText(QString::fromLatin1(c.text));
        // Testing the first character turns a non-empty label into true; an empty C string gives
        // false, meaning the row must be hidden.
        const bool row1 = *c.label1;
        const bool row2 = *c.label2;
        EXPECT_EQ(p->LabelPhys1->isVisible(), row1) << c.text;
        EXPECT_EQ(p->TextFieldPhysEntry1->isVisible(), row1) << c.text;
        EXPECT_EQ(p->LabelPhysUnits1->isVisible(), row1) << c.text;
        EXPECT_EQ(p->LabelPhys2->isVisible(), row2) << c.text;
        EXPECT_EQ(p->TextFieldPhysEntry2->isVisible(), row2) << c.text;
        EXPECT_EQ(p->LabelPhys1->text(), QString::fromLatin1(c.label1)) << c.text;
        EXPECT_EQ(p->LabelPhys2->text(), QString::fromLatin1(c.label2)) << c.text;
        if (row1) {
            EXPECT_EQ(p->TextFieldPhysEntry1->placeholderText(), QString::fromLatin1(c.cue1));
            EXPECT_EQ(p->LabelPhysUnits1->text(), "(degrees)");
        }
        if (row2) {
            EXPECT_EQ(p->TextFieldPhysEntry2->placeholderText(), QString::fromLatin1(c.cue2));
        }
        // The colour swatch belongs to the colour shortcuts and stays hidden for every FOCUS text.
        EXPECT_FALSE(p->RectangleColorDisplay->isVisible());
    }

    // An entry keeps its text while its row stays, and is emptied when the row goes.
    p->ComboBox1->setEditText("ZOOM");
    QTest::keyClicks(p->TextFieldPhysEntry1, "10");
    QTest::keyClicks(p->TextFieldPhysEntry2, "40");
    // "ZOOM " with a trailing space names no attribute with a physical row, so going through it
    // and back to ZOOM hides and then reshows the rows. The entries come back empty.
    p->ComboBox1->setEditText("ZOOM ");
    p->ComboBox1->setEditText("ZOOM");
    EXPECT_EQ(p->TextFieldPhysEntry1->text(), "") << "a text other than ZOOM came in between";
    QTest::keyClicks(p->TextFieldPhysEntry1, "10");
    QTest::keyClicks(p->TextFieldPhysEntry2, "40");
    // Straight from ZOOM to PAN (a pan channel loaded into the open dialog): the second
    // row does not stay with the zoom's maximum angle.
    p->ComboBox1->setEditText("PAN");
    // Row 1 keeps "10" because both ZOOM and PAN show row 1 throughout. Row 2 exists only for
    // zoom, so it is hidden and its "40" is cleared.
    EXPECT_EQ(p->TextFieldPhysEntry1->text(), "10");
    EXPECT_FALSE(p->TextFieldPhysEntry2->isVisible());
    EXPECT_EQ(p->TextFieldPhysEntry2->text(), "");
}

// A click into the line edit clears the text, so all 47 POSITION attributes are listed again. The
// cleared text no longer names PAN, so row 1 hides and its "360" is emptied.
TEST_F(AttributePickerTest, APressOnTheBoxOffersTheWholeTabAgain) {
    Module1::persitantTabDmxAdd = QStringLiteral("POSITION");
    WindowDmxAdd::instance();
    ContainerControlAttributePicker* p = picker();
    typeAttribute("PAN");
    QTest::keyClicks(p->TextFieldPhysEntry1, "360");
    ASSERT_TRUE(p->LabelPhys1->isVisible());

    QTest::mouseClick(p->ComboBox1->lineEdit(), Qt::LeftButton);
    EXPECT_EQ(p->ComboBox1->currentText(), "");
    EXPECT_EQ(listedAttributes().size(), 47);
    EXPECT_FALSE(p->LabelPhys1->isVisible());
    EXPECT_EQ(p->TextFieldPhysEntry1->text(), "");
}

// Choosing the DIM row by index rather than typing runs the same search on the chosen text: DIM
// and DIMMERCURVE contain it, MAXINTENSITY does not.
TEST_F(AttributePickerTest, PickingARowSetsTheTextAndNarrowsTheList) {
    Module1::persitantTabDmxAdd = QStringLiteral("DIMMER");
    WindowDmxAdd::instance();
    QComboBox* box = picker()->ComboBox1;
    const int dim = box->findText("DIM");
    ASSERT_GE(dim, 0);
    box->setCurrentIndex(dim);
    EXPECT_EQ(box->currentText(), "DIM");
    const QStringList listed = listedAttributes();
    EXPECT_TRUE(listed.contains("DIM"));
    EXPECT_TRUE(listed.contains("DIMMERCURVE"));
    EXPECT_FALSE(listed.contains("MAXINTENSITY"));
}

// The coarse, fine and 16-bit controls, driven by typed keys and clicks. Each step
// gives the state after it: coarse, fine, box ticked.
TEST_F(AttributePickerTest, SixteenBitBoxCouplesCoarseAndFine) {
    struct Step {
        // Each kind maps to one input action in the switch below. TickStart clicks the dialog's
        // start-address box, not a picker control.
        enum Kind { TypeCoarse, TypeFine, BackspaceFine, ClearCoarse, ClearFine, ClickBox, TypeHighlight, TickStart } kind;
        const char* keys;
        const char* coarse;
        const char* fine;
        bool ticked;
    };
    struct Case {
        const char* name;
        QList<Step> steps;
    };
    // Tracing the second case: coarse 4, then a tick offers fine 5. Clearing fine unticks the box,
    // and typing 20 ticks it again and keeps 20. Typing 200 into the highlight leaves fine alone.
    // Typing 0 after the 4 makes coarse 40, and the hand-typed 20 is replaced by 41.
    const QList<Case> cases = {
        {"ticked box follows every coarse change",
         {{Step::ClickBox, "", "", "", true},
          {Step::TypeCoarse, "12", "12", "13", true},
          {Step::TypeCoarse, "5", "125", "126", true},
          {Step::ClearCoarse, "", "", "", true}}},
        {"hand-typed fine replaced by the next coarse change, not by the highlight",
         {{Step::TypeCoarse, "4", "4", "", false},
          {Step::ClickBox, "", "4", "5", true},
          {Step::ClearFine, "", "4", "", false},
          {Step::TypeFine, "20", "4", "20", true},
          {Step::TypeHighlight, "200", "4", "20", true},
          {Step::TypeCoarse, "0", "40", "41", true}}},
        {"fine typed into an unticked box ticks it",
         {{Step::TypeFine, "7", "", "7", true}}},
        {"emptying the fine channel unticks the box",
         {{Step::TypeCoarse, "3", "3", "", false},
          {Step::ClickBox, "", "3", "4", true},
          {Step::BackspaceFine, "", "3", "", false}}},
        {"a fine 0 unticks the box and disappears",
         {{Step::ClickBox, "", "", "", true},
          {Step::TypeFine, "0", "", "", false}}},
        {"ticking with no coarse channel changes nothing, unticking empties fine",
         {{Step::TypeCoarse, "0", "0", "", false},
          {Step::ClickBox, "", "0", "", true},
          {Step::ClickBox, "", "0", "", false},
          {Step::TypeFine, "9", "0", "9", true},
          {Step::ClickBox, "", "0", "", false}}},
        {"a start address makes coarse 1 and fine follows",
         {{Step::TypeCoarse, "17", "17", "", false},
          {Step::ClickBox, "", "17", "18", true},
          {Step::TickStart, "", "1", "2", true}}},
        {"a fine channel typed comes back with the tick, whatever the coarse channel became",
         {{Step::TypeCoarse, "4", "4", "", false},
          {Step::TypeFine, "9", "4", "9", true},
          {Step::ClickBox, "", "4", "", false},
          {Step::TypeCoarse, "0", "40", "", false},
          {Step::ClickBox, "", "40", "9", true}}},
        {"the channel after the coarse one is only offered, never kept",
         {{Step::TypeCoarse, "4", "4", "", false},
          {Step::ClickBox, "", "4", "5", true},
          {Step::ClickBox, "", "4", "", false},
          {Step::TypeCoarse, "0", "40", "", false},
          {Step::ClickBox, "", "40", "41", true}}},
    };
    // A fresh dialog per case keeps ticks and remembered fine channels from leaking between cases.
    for (const Case& c : cases) {
        delete WindowDmxAdd::existing();
        WindowDmxAdd::instance();
        ContainerControlAttributePicker* p = picker();
        // n numbers the steps in the failure messages.
        int n = 0;
        for (const Step& s : c.steps) {
            switch (s.kind) {
            case Step::TypeCoarse:
                QTest::keyClicks(p->TextFieldDmxCoarse, s.keys);
                break;
            case Step::TypeFine:
                QTest::keyClicks(p->TextFieldDmxFine, s.keys);
                break;
            case Step::BackspaceFine:
                // end(false) moves the cursor to the end without selecting, so Backspace removes
                // the last digit, here the only one, "4".
                p->TextFieldDmxFine->end(false);
                QTest::keyClick(p->TextFieldDmxFine, Qt::Key_Backspace);
                break;
            case Step::ClearCoarse:
                retype(p->TextFieldDmxCoarse, "");
                break;
            case Step::ClearFine:
                retype(p->TextFieldDmxFine, "");
                break;
            case Step::ClickBox:
                click(p->CheckBox16Bit);
                break;
            case Step::TypeHighlight:
                QTest::keyClicks(p->TextFieldHighlight, s.keys);
                break;
            case Step::TickStart:
                click(dialog()->CheckBoxDmxBreak);
                break;
            }
            EXPECT_EQ(p->TextFieldDmxCoarse->text(), QString::fromLatin1(s.coarse)) << c.name << ", step " << n;
            EXPECT_EQ(p->TextFieldDmxFine->text(), QString::fromLatin1(s.fine)) << c.name << ", step " << n;
            EXPECT_EQ(p->CheckBox16Bit->isChecked(), s.ticked) << c.name << ", step " << n;
            ++n;
        }
    }
}

// Ticking the start-address box writes coarse 1. After coarse is retyped as 9, unticking leaves 9
// rather than restoring or clearing anything.
TEST_F(AttributePickerTest, StartAddressUntickedLeavesTheCoarseChannel) {
    WindowDmxAdd::instance();
    QTest::keyClicks(picker()->TextFieldDmxCoarse, "9");
    click(dialog()->CheckBoxDmxBreak);
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "1");
    retype(picker()->TextFieldDmxCoarse, "9");
    click(dialog()->CheckBoxDmxBreak);
    EXPECT_FALSE(dialog()->CheckBoxDmxBreak->isChecked());
    EXPECT_EQ(picker()->TextFieldDmxCoarse->text(), "9");
}

// Each field gets "1a-.2", then Up and Down, then "3". The integer fields keep only the digits,
// "123". The physical entries also keep the point, "1.23", so the letter, the minus sign and the
// arrow keys add nothing to either kind.
TEST_F(AttributePickerTest, NumberFieldsTakeDigitsDegreesAPointTheAttributeBoxAnything) {
    WindowDmxAdd::instance();
    ContainerControlAttributePicker* p = picker();
    const std::pair<QLineEdit*, const char*> fields[] = {
        {p->TextFieldDmxCoarse, "123"},    {p->TextFieldDmxFine, "123"},      {p->TextFieldHighlight, "123"},
        {p->TextFieldPhysEntry1, "1.23"}, {p->TextFieldPhysEntry2, "1.23"},
    };
    for (const auto& [field, kept] : fields) {
        // Clearing first removes any text an earlier field's setup or the dialog may have placed,
        // so only the typed keys count.
        field->clear();
        QTest::keyClicks(field, "1a-.2");
        QTest::keyClick(field, Qt::Key_Up);
        QTest::keyClick(field, Qt::Key_Down);
        QTest::keyClicks(field, "3");
        EXPECT_EQ(field->text(), kept) << field->objectName().toStdString();
    }
    // The attribute box applies no such filter and keeps every typed character.
    typeAttribute("a-.1");
    EXPECT_EQ(p->ComboBox1->currentText(), "a-.1");
}

// Renaming presettypes_table away makes the TILT search fail. The test expects a "DB Error: "
// message, the list and PAN's row 1 label left from the last good search, and the typed TILT still
// in the box.
TEST_F(AttributePickerTest, AFailingSearchLeavesListAndRowsAsTheyWere) {
    Module1::persitantTabDmxAdd = QStringLiteral("POSITION");
    WindowDmxAdd::instance();
    typeAttribute("PAN");
    const QStringList before = listedAttributes();
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE presettypes_table RENAME TO presettypes_away"));
    typeAttribute("TILT");
    // Restoring the name before the ASSERT below means that assertion aborting the test cannot
    // leave the table renamed.
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE presettypes_away RENAME TO presettypes_table"));

    ASSERT_FALSE(scripted().messages.isEmpty());
    EXPECT_TRUE(scripted().messages.first().startsWith("DB Error: "));
    EXPECT_EQ(listedAttributes(), before);
    EXPECT_EQ(picker()->LabelPhys1->text(), "Total physical range of Pan:");
    EXPECT_EQ(picker()->ComboBox1->currentText(), "TILT");
}

} // namespace

namespace {

// PushButtonAddRow_Action puts the dialog in adding mode with one new list row. Escape inside an
// open popup may only close the popup, while Escape on the line edit with no popup cancels the add
// and removes the row.
TEST_F(AttributePickerTest, EscapeClosesThePopupOnlyAndKeepsTheText) {
    Module1::persitantTabDmxAdd = QStringLiteral("DIMMER");
    window->PushButtonAddRow_Action();
    QComboBox* box = picker()->ComboBox1;
    // An ASSERT inside a lambda returns from the lambda only, so a popup that failed to open skips
    // the Escape but the test goes on.
    auto escapeInThePopup = [box] {
        ASSERT_TRUE(box->view()->isVisible());
        QTest::keyClick(box->view(), Qt::Key_Escape);
        EXPECT_FALSE(box->view()->isVisible());
    };

    // Opened after typing: the typed text stays.
    typeAttribute("DIM");
    box->showPopup();
    escapeInThePopup();
    EXPECT_EQ(box->currentText(), "DIM");

    // Opened by a press on the box, which offers the whole tab: the attribute comes back.
    QTest::mousePress(box, Qt::LeftButton, {}, QPoint(box->width() - 5, box->height() / 2));
    EXPECT_EQ(box->currentText(), "") << "the press offers the whole tab";
    if (!box->view()->isVisible())
        box->showPopup();
    escapeInThePopup();
    // Escaping this popup restores DIM, the text from before the press cleared it, and the add
    // continues with its one row.
    EXPECT_EQ(box->currentText(), "DIM");
    ASSERT_NE(dialog(), nullptr) << "the add goes on";
    EXPECT_TRUE(dialog()->ButtonAddedNewRow);
    EXPECT_EQ(dmxList()->rowCount(), 1);

    // The dialog's Escape waits while a list is open.
    box->showPopup();
    // processEvents lets the shown popup become the active popup widget. If none becomes active,
    // the block is skipped rather than failing.
    QApplication::processEvents();
    if (QApplication::activePopupWidget()) {
        QTest::keyClick(dialog(), Qt::Key_Escape);
        EXPECT_NE(dialog(), nullptr);
        box->hidePopup();
    }

    // With no list open, Escape cancels the add.
    QTest::keyClick(box->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(dmxList()->rowCount(), 0);
}

} // namespace
