/*
 * Tests the swatch list helpers: the digit filter used by searches, the rule for white text on
 * dark swatches, and the painting of a list prepared by swatchlist::setUp. The paint fixture fills
 * a shown ListBox with three rows whose last column holds RGB text. It grabs the viewport to check
 * pixels, and checks arrow handling through the list's onKeyDown.
 */
#include "colour_media/SwatchList.h"
#include "ui/ListBox.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(SwatchList, SearchKeepsOnlyTheDigits) {
    // Only the digits 0 to 9 stay, wherever they stand: "a1b2 c3" gives "123".
    EXPECT_EQ(swatchlist::searchDigits("R-02"), "02");
    EXPECT_EQ(swatchlist::searchDigits("a1b2 c3"), "123");
    EXPECT_EQ(swatchlist::searchDigits("Lee%_"), "");
    // The non-ASCII character before "4" is dropped.
    EXPECT_EQ(swatchlist::searchDigits(QString::fromUtf8("\xd9\xa3" "4")), "4") << "other scripts' digits are not 0 to 9";
}

// Text turns white when any two components sum below 50. "24 25 200" gives 24 + 25 = 49, white;
// "25 25 200" gives 50, not white.
TEST(SwatchList, WhiteTextWhereTwoComponentsSumBelowFifty) {
    const struct {
        const char* rgb;
        bool white;
    } cases[] = {
        {"0 0 0", true},      {"255 255 255", false}, {"24 25 200", true}, {"25 25 200", false},
        {"200 24 25", true},  {"24 200 25", true},    {"", true},          {"-100 60 300", false},
        {"300 300 -9", false}, {"40 x 200", true},
    };
    // The out-of-range cases expect false, as when components are held to 0..255 before summing:
    // "-100 60 300" becomes 0, 60, 255, whose smallest pair sums to 60. Empty text and "40 x 200"
    // expect white.
    for (const auto& c : cases)
        EXPECT_EQ(swatchlist::wantsWhiteText(QString::fromLatin1(c.rgb)), c.white) << c.rgb;
}

// A shown swatch list with rows of given colours.
class SwatchListPaint : public ::testing::Test {
protected:
    void SetUp() override {
        swatchlist::setUp(&list);
        for (const char* rgb : {"0 0 0", "25 25 200", "300 -5 20"})
            list.addRow({"Book", "1", QString(6, QChar(0x2588)), QString::fromLatin1(rgb)});
        list.resize(463, 229);
        list.show();
    }
    QImage picture() { return list.viewport()->grab().toImage(); }
    QRect cellRect(int row, int column) { return list.visualRect(list.model()->index(row, column)); }
    // How many pixels of a cell have the colour.
    int pixelsOf(const QImage& image, const QRect& cell, const QColor& colour) {
        int n = 0;
        const qreal ratio = image.devicePixelRatio();
        for (int x = cell.left(); x <= cell.right(); ++x)
            for (int y = cell.top(); y <= cell.bottom(); ++y)
                n += image.pixelColor(QPoint(x, y) * ratio) == colour ? 1 : 0;
        return n;
    }

    ListBox list;
};

TEST_F(SwatchListPaint, EveryCellOfARowShowsTheGelAndItsText) {
    const QImage image = picture();
    const qreal ratio = image.devicePixelRatio();
    for (int column = 0; column < 4; ++column) {
        const QRect c0 = cellRect(0, column);
        // Each cell of a row fills its background with the row's colour.
        EXPECT_EQ(image.pixelColor(QPoint(c0.right() - 2, c0.top() + 2) * ratio), QColor(0, 0, 0)) << column;
        const QRect c2 = cellRect(2, column);
        EXPECT_EQ(image.pixelColor(QPoint(c2.right() - 2, c2.top() + 2) * ratio), QColor(255, 0, 20))
            << "components beyond 0..255 are held to it";
    }
    // The black row gets white text; "25 25 200" sums to 50, so it keeps the palette's text
    // colour.
    EXPECT_GT(pixelsOf(image, cellRect(0, 2), QColor(255, 255, 255)), 20) << "white text on black";
    EXPECT_EQ(pixelsOf(image, cellRect(1, 2), QColor(255, 255, 255)), 0) << "25 25 200 keeps the list's text colour";
    EXPECT_GT(pixelsOf(image, cellRect(1, 2), list.palette().color(QPalette::Text)), 20);

    // Below the last row the list's own ground shows.
    const QRect last = cellRect(2, 0);
    const QPoint below(last.center().x(), last.bottom() + 20);
    // The space below the last row is not painted in that row's colour.
    EXPECT_NE(image.pixelColor(below * ratio), QColor(255, 0, 20));
}

TEST_F(SwatchListPaint, ASelectedRowKeepsItsColour) {
    list.selectOnlyRow(1);
    const QImage image = picture();
    const QRect cell = cellRect(1, 1);
    // Selection does not replace the swatch colour.
    EXPECT_EQ(image.pixelColor(QPoint(cell.right() - 4, cell.center().y()) * image.devicePixelRatio()),
              QColor(25, 25, 200));
}

TEST_F(SwatchListPaint, ArrowKeysAreSwallowedFromTwoRowsOn) {
    // With three rows, the same up and down characters as in the wizard test are swallowed, and
    // the other keys pass.
    EXPECT_TRUE(list.onKeyDown(QString(QChar(30))));
    EXPECT_TRUE(list.onKeyDown(QString(QChar(31))));
    for (const QString& other : {QString(QChar(28)), QString(QChar(29)), QString(QChar(1)), QStringLiteral("a")})
        EXPECT_FALSE(list.onKeyDown(other));
    list.removeRow(2);
    list.removeRow(1);
    // With one row left, the arrows pass through again.
    EXPECT_FALSE(list.onKeyDown(QString(QChar(30))));
    EXPECT_FALSE(list.onKeyDown(QString(QChar(31))));
}

} // namespace
