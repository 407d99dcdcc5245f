/*
 * Drives the gel picker window as a user does: typing into its search field, clicking and
 * double-clicking gels, clicking a heading and pressing keys. It checks what the list shows
 * against the stored books, and what reaches the fixture's dialog. Every test opens the picker
 * through openPicker, and WindowSwatchbook::existing() answers the open picker, or nullptr once it
 * has closed. The tests expect a picker opened for another dialog to take the first one's place.
 * Messages the picker shows are read from scripted(), so a test can tell a silent search from a
 * failed one.
 */
#include "SwatchPickerFixture.h"

#include "ui/ChannelWindows.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>

namespace {

struct Search {
    const char* typed;   // text put into the field, as pasted
    const char* digits;  // what the keys must hold; nullptr for no gel at all
};

TEST_F(SwatchPickerTest, SearchesTheBooksByTheDigitsOfTheText) {
    WindowSwatchbook* picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    EXPECT_EQ(column(list, 1), storedKeys()) << "every gel, in the order the books were stored";
    EXPECT_EQ(list->rowCount(), 1219);

    // Only the digits of the text count: "R-02" lists the same keys as "02"; "Lee" has no digits
    // and lists every gel, like an empty field; "987654" matches no key, so the list empties.
    const Search searches[] = {
        {"02", "02"}, {"R-02", "02"}, {"2", "2"}, {"Lee", ""}, {"", ""}, {"987654", nullptr},
    };
    for (const Search& s : searches) {
        SCOPED_TRACE(s.typed);
        picker->genericSearch1->cuelistSearchBox->clear();
        // insert puts the text in at once, as a paste does, without the key clicks a filter could
        // stop.
        picker->genericSearch1->cuelistSearchBox->insert(QString::fromLatin1(s.typed));
        EXPECT_EQ(picker->genericSearch1->cuelistSearchBox->text(), QString::fromLatin1(s.typed))
            << "pasted text stays as it came";
        // With no digits given for the search the list must be empty; otherwise it lists the
        // stored keys holding them, in stored order.
        EXPECT_EQ(column(list, 1), s.digits ? storedKeys(QString::fromLatin1(s.digits)) : QStringList());
    }
    EXPECT_TRUE(scripted().messages.isEmpty()) << "a search without a match says nothing";

    picker->genericSearch1->cuelistSearchBox->setText(QStringLiteral("02"));
    const QStringList keys = column(list, 1);
    // A match may stand anywhere in the key: "102" and "R002" hold "02", while "200" does not, its
    // zeros coming after the 2.
    for (const char* listed : {"002", "020", "102", "R002", "E002"})
        EXPECT_TRUE(keys.contains(QLatin1String(listed))) << listed;
    EXPECT_FALSE(keys.contains(QStringLiteral("200")));
}

TEST_F(SwatchPickerTest, ARowHoldsBookKeyNameAndColourText) {
    WindowSwatchbook* picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    const int row = rowOfKey(list, QStringLiteral("Lee"), QStringLiteral("106"));
    ASSERT_GE(row, 0);
    // The expected colour text is built from the stored components joined by single spaces, the
    // form the list's fourth column shows and tags.
    const store::Rows stored = Module1::myDB->query(
        "SELECT RED, GREEN, BLUE FROM swatchbook_table WHERE GELPOOL_NAME = 'Lee' AND GEL_KEY = '106'");
    ASSERT_EQ(stored.size(), 1u);
    const QString rgb = stored[0].text("RED") + u' ' + stored[0].text("GREEN") + u' ' + stored[0].text("BLUE");
    EXPECT_EQ(list->cell(row, 2), "Primary Red");
    EXPECT_EQ(list->cell(row, 3), rgb);
    EXPECT_EQ(list->cellTag(row, 3), rgb);
}

TEST_F(SwatchPickerTest, AFailedSearchKeepsTheRowsAndSaysSo) {
    WindowSwatchbook* picker = openPicker();
    picker->genericSearch1->cuelistSearchBox->setText(QStringLiteral("106"));
    const QStringList before = column(picker->ListboxColourPicker, 1);
    // Renaming the table makes the next search's query fail; the name is given back straight after
    // that search, before any check can stop the test.
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE swatchbook_table RENAME TO swatchbook_away"));
    picker->genericSearch1->cuelistSearchBox->setText(QStringLiteral("10"));
    ASSERT_TRUE(Module1::myDB->write("ALTER TABLE swatchbook_away RENAME TO swatchbook_table"));
    ASSERT_EQ(scripted().messages.size(), 1);
    EXPECT_TRUE(scripted().messages[0].startsWith("DB Error: "));
    // The failed search leaves the rows of the earlier "106" search, while the field keeps the
    // text typed and its clear button stays shown.
    EXPECT_EQ(column(picker->ListboxColourPicker, 1), before);
    EXPECT_EQ(picker->genericSearch1->cuelistSearchBox->text(), "10");
    EXPECT_TRUE(picker->genericSearch1->cuelistSearchClear->isVisible());
}

TEST_F(SwatchPickerTest, AGelClickHandsItsColourOnAtOnce) {
    WindowSwatchbook* picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    const int row = rowOfKey(list, QStringLiteral("Lee"), QStringLiteral("106"));
    clickCell(list, row, 1);
    // The click on the key column picks the row: the picker's remembered row and the list's
    // selection both point at it.
    EXPECT_EQ(picker->mRowColorPicker, row);
    EXPECT_EQ(list->selectedRow(), row);
    const QString rgb = list->cell(row, 3);
    EXPECT_EQ(dialog->mRed + u' ' + dialog->mGreen + u' ' + dialog->mBlue, rgb);
    // What the rectangle shows is what the save will store.
    EXPECT_EQ(dialog->rectangle, colourtext::colour(rgb));

    // Closed with its close box, the picker leaves the picked colour in the dialog.
    picker->close();
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
    EXPECT_EQ(dialog->mRed + u' ' + dialog->mGreen + u' ' + dialog->mBlue, rgb);
}

// With its colour a gel hands on the name it gives a slot: the name a wizard frame of
// the same gel gets, a short code where its book has one, else the gel's own name.
TEST_F(SwatchPickerTest, AGelClickHandsOnTheNameAFrameOfItGets) {
    const struct {
        const char* book;
        const char* key;
        const char* name;
    } gels[] = {
        {"Lee", "106", "L106"},       {"Roscolux", "R002", "R02"},      {"SuperGel", "SG001", "R01"},
        {"GamColor", "105X", "G105"}, {"Cinegel", "3102", "Tough MT2"},
    };
    WindowSwatchbook* picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    for (const auto& gel : gels) {
        SCOPED_TRACE(gel.key);
        const int row = rowOfKey(list, gel.book, gel.key);
        ASSERT_GE(row, 0);
        // A click on the book column picks too; each click hands on components, which clear the
        // name, so the name checked is the one this click set.
        clickCell(list, row, 0);
        EXPECT_EQ(dialog->mediaName, gel.name);
        EXPECT_EQ(dialog->mRed + u' ' + dialog->mGreen + u' ' + dialog->mBlue, list->cell(row, 3));
    }
}

TEST_F(SwatchPickerTest, SelectAndDoubleClickPaintTheRectangleAndClose) {
    WindowSwatchbook* picker = openPicker();
    // Nothing picked yet: the dialog's empty components paint black.
    QTest::mouseClick(picker->PushButton1, Qt::LeftButton);
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
    EXPECT_EQ(dialog->rectangle, QColor(0, 0, 0));
    // Select with no gel picked hands nothing on but still paints, from the components the dialog
    // held.
    EXPECT_EQ(dialog->handedOn, 0);

    picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    clickCell(list, 3, 0);
    const QString third = list->cell(3, 3);
    // Yellow again, since the click on the row already painted; the check after Select then shows
    // that Select painted too.
    dialog->rectangle = QColor(255, 255, 0);
    QTest::mouseClick(picker->PushButton1, Qt::LeftButton);
    EXPECT_EQ(dialog->rectangle, colourtext::colour(third));
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);

    picker = openPicker();
    list = picker->ListboxColourPicker;
    const int lee = rowOfKey(list, QStringLiteral("Lee"), QStringLiteral("106"));
    // A double-click on the name column picks the gel, paints and closes the picker, as Select
    // does.
    doubleClickCell(list, lee, 2);
    EXPECT_EQ(dialog->rectangle, colourtext::colour(list->cell(lee, 3)));
    EXPECT_EQ(dialog->mBlue, colourtext::component(list->cell(lee, 3), QStringLiteral("Blue")));
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
}

TEST_F(SwatchPickerTest, ThePickerGoesWithItsDialog) {
    WindowSwatchbook* picker = openPicker();
    EXPECT_EQ(picker->parentWidget(), dialog.get());
    // The picker is a tool window owned by the dialog, and closing the dialog is expected to close
    // it.
    EXPECT_TRUE(picker->windowFlags() & Qt::Tool);
    EXPECT_EQ(picker->host(), dialog.get());

    // The dialog's Cancel: the picker closes with it and nothing more reaches the dialog.
    dialog->close();
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
    EXPECT_EQ(picker->host(), nullptr);
    // Called on a picker whose host has gone, neither call reaches the dialog: its counters stay
    // at zero.
    picker->SetCurrentColour();
    picker->DoneButton();
    EXPECT_EQ(dialog->handedOn, 0);
    EXPECT_EQ(dialog->painted, 0);

    // Another dialog's picker replaces a picker left open for the first one.
    dialog->show();
    WindowSwatchbook* first = openPicker();
    FakeChannelSetDialog other;
    other.show();
    // The QPointer turns null once the first picker is deleted, which the deferred deletes below
    // do.
    QPointer<WindowSwatchbook> gone(first);
    WindowSwatchbook* second = WindowSwatchbook::openFor(&other);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->host(), &other);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(gone.isNull());
    // closeFor closes the picker of the dialog it names and no other.
    WindowSwatchbook::closeFor(dialog.get());
    EXPECT_EQ(WindowSwatchbook::existing(), second) << "closing for one dialog leaves another's picker";
    WindowSwatchbook::closeFor(&other);
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
}

TEST_F(SwatchPickerTest, EmptyingTheFixtureTypeClosesThePicker) {
    openPicker();
    ChannelWindows::closeAllUnsaved();
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
    EXPECT_EQ(dialog->handedOn, 0);
}

TEST_F(SwatchPickerTest, OpensLeftOfTheDialogsInsideTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The checks below need the picker's 503-pixel width and 20 more inside the screen.
    ASSERT_GE(screen.width(), 503 + 20);
    Module1::DmxMapWindowLocationLeft = screen.left() + 420;
    Module1::DmxMapWindowLocationTop = screen.top() + 20;
    WindowSwatchbook* picker = openPicker();
    EXPECT_EQ(picker->windowTitle(), "Swatchbook");
    EXPECT_EQ(picker->size(), QSize(503, 350));
    EXPECT_EQ(picker->minimumSize(), QSize(503, 64));
    EXPECT_EQ(picker->pos(), QPoint(screen.left() + 20, screen.top() + 20));

    // Shown again while open: search and place stay as they are.
    picker->genericSearch1->cuelistSearchBox->setText(QStringLiteral("106"));
    picker->move(picker->pos() + QPoint(10, 10));
    const QPoint moved = picker->pos();
    // Asked for again while open, openFor gives back the same picker rather than a new one.
    EXPECT_EQ(openPicker(), picker);
    EXPECT_EQ(picker->pos(), moved);
    EXPECT_EQ(picker->genericSearch1->cuelistSearchBox->text(), "106");
    picker->close();

    // Left of the screen's edge, or below its bottom, the picker is held inside.
    Module1::DmxMapWindowLocationLeft = screen.left() + 350;
    Module1::DmxMapWindowLocationTop = screen.bottom() + 500;
    picker = openPicker();
    // Held inside: the left edge goes to the screen's, and with a height of 350 a top at bottom +
    // 1 - 350 puts the picker's last row on the screen's bottom row.
    EXPECT_EQ(picker->pos(), QPoint(screen.left(), screen.bottom() + 1 - 350));
    EXPECT_EQ(picker->genericSearch1->cuelistSearchBox->text(), "") << "a new picker starts afresh";
    EXPECT_EQ(picker->mRowColorPicker, 0);
}

TEST_F(SwatchPickerTest, AHeadingClickSortsAndAClickStillPicksItsOwnRow) {
    WindowSwatchbook* picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    picker->genericSearch1->cuelistSearchBox->setText(QStringLiteral("106"));
    QHeaderView* header = list->horizontalHeader();
    // The x is the middle of the name column's section, so the click lands on its heading.
    const int x = header->sectionViewportPosition(2) + header->sectionSize(2) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    QStringList names = column(list, 2);
    QStringList sorted = names;
    // QStringList::sort compares case-sensitively, the order the heading click must give.
    sorted.sort();
    EXPECT_EQ(names, sorted);

    // The row is looked up after the sort, and the click must hand on the colour of the row now
    // shown there.
    const int lee = rowOfKey(list, QStringLiteral("Lee"), QStringLiteral("106"));
    clickCell(list, lee, 0);
    EXPECT_EQ(dialog->mRed + u' ' + dialog->mGreen + u' ' + dialog->mBlue, list->cell(lee, 3));
}

TEST_F(SwatchPickerTest, ArrowKeysMoveOnlyAListOfOneRow) {
    WindowSwatchbook* picker = openPicker();
    ListBox* list = picker->ListboxColourPicker;
    list->setFocus();
    list->selectOnlyRow(1);
    // In a list of many rows, Down then Up leave the selection where it was, while Page Down still
    // moves it.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(list->selectedRow(), 1);
    QTest::keyClick(list, Qt::Key_PageDown);
    EXPECT_GT(list->selectedRow(), 1) << "other keys reach the list";

    // One gel listed: the arrows reach the list again.
    const QString onlyKey = QStringLiteral("5202");
    // A search for "5202" leaves a single gel.
    picker->genericSearch1->cuelistSearchBox->setText(onlyKey);
    ASSERT_EQ(list->rowCount(), 1);
    list->clearSelection();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->selectedRow(), 0);
}

// Run by hand to refresh the picture of the picker in the docs:
//   test_colour_media --gtest_also_run_disabled_tests --gtest_filter='*PickerPicture*'
TEST_F(SwatchPickerTest, DISABLED_PickerPicture) {
    WindowSwatchbook* picker = openPicker();
    QLineEdit* field = picker->genericSearch1->cuelistSearchBox;
    field->setFocus();
    // keyClicks types the text key by key, unlike insert in the other tests.
    QTest::keyClicks(field, "10");
    ListBox* list = picker->ListboxColourPicker;
    clickCell(list, rowOfKey(list, QStringLiteral("Lee"), QStringLiteral("106")), 2);
    // The picture is written under the source tree's docs folder, which mkpath makes when it is
    // missing.
    const QString path = QStringLiteral(QUORVANE_SOURCE_DIR "/docs/swatch-picker.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    ASSERT_TRUE(picker->grab().save(path));
}

} // namespace
