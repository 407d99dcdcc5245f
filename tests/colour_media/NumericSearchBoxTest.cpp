/*
 * Tests the genericSearch number box, alone and inside the swatch picker. The field accepts only
 * digits. Each change of its text calls the host's refill callback once with the new text. A clear
 * button appears after the first change and hides when clicked. The fixture builds the box with a
 * null parent and a callback that appends each text to refills, so the tests read refills to see
 * what the host was asked to list. SetUp shows the box and focuses the field so that key clicks
 * reach it.
 */
#include "SwatchPickerFixture.h"

namespace {

// The box alone, with a host that records what it is asked to list.
class NumericSearchBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        box.show();
        box.cuelistSearchBox->setFocus();
    }
    QLineEdit* field() { return box.cuelistSearchBox; }

    QStringList refills;
    // Declared after refills, so refills is constructed before the box that captures it in the
    // callback.
    genericSearch box{nullptr, [this](const QString& text) { refills.append(text); }};
};

TEST_F(NumericSearchBoxTest, AYellowFieldWithItsCueAndAHiddenClearButton) {
    EXPECT_EQ(field()->placeholderText(), "Search Number");
    EXPECT_EQ(field()->text(), "");
    EXPECT_FALSE(box.cuelistSearchClear->isVisible()) << "not before the first change";
    EXPECT_TRUE(refills.isEmpty());
    const QImage image = box.grab().toImage();
    // Points are multiplied by devicePixelRatio so that logical positions map to the grabbed
    // image's physical pixels on scaled screens.
    EXPECT_EQ(image.pixelColor(QPoint(20, 12) * image.devicePixelRatio()), QColor(254, 254, 0));
    EXPECT_EQ(image.pixelColor(QPoint(130, 12) * image.devicePixelRatio()), QColor(254, 254, 0));
    // Without its picture the clear button still shows what it does.
    if (box.cuelistSearchClear->icon().isNull())
        EXPECT_EQ(box.cuelistSearchClear->text(), QString(QChar(0x00D7)));
}

TEST_F(NumericSearchBoxTest, OnlyDigitsAndEditingKeysReachTheField) {
    // Of "1a0 -x." only the digits arrive, giving "10". The rejected characters cause no refill,
    // so there are exactly two refills.
    QTest::keyClicks(field(), "1a0 -x.");
    EXPECT_EQ(field()->text(), "10");
    EXPECT_EQ(refills, (QStringList{"1", "10"})) << "one refill per change";
    // These keys are swallowed and leave the text as it was.
    for (Qt::Key swallowed : {Qt::Key_Return, Qt::Key_Escape, Qt::Key_Up, Qt::Key_Down, Qt::Key_Space}) {
        QTest::keyClick(field(), swallowed);
        EXPECT_EQ(field()->text(), "10");
    }
    // Home then Delete removes the "1", leaving "0". End then Left puts the cursor before "0", so
    // typing "7" gives "70".
    QTest::keyClick(field(), Qt::Key_Home);
    QTest::keyClick(field(), Qt::Key_Delete);
    QTest::keyClick(field(), Qt::Key_End);
    QTest::keyClick(field(), Qt::Key_Left);
    QTest::keyClicks(field(), "7");
    EXPECT_EQ(field()->text(), "70");
    QTest::keyClick(field(), Qt::Key_End);
    // Two backspaces from the end empty "70".
    QTest::keyClick(field(), Qt::Key_Backspace);
    QTest::keyClick(field(), Qt::Key_Backspace);
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(refills.last(), "") << "emptied: the host lists every gel";
    EXPECT_TRUE(box.cuelistSearchClear->isVisible()) << "the button stays until it is clicked";
}

TEST_F(NumericSearchBoxTest, TheClearButtonEmptiesTheFieldAndHides) {
    QTest::keyClicks(field(), "106");
    ASSERT_TRUE(box.cuelistSearchClear->isVisible());
    refills.clear();
    QTest::mouseClick(box.cuelistSearchClear, Qt::LeftButton);
    EXPECT_EQ(field()->text(), "");
    EXPECT_EQ(refills, QStringList{""});
    EXPECT_FALSE(box.cuelistSearchClear->isVisible());
}

TEST_F(SwatchPickerTest, ClearingTheSearchListsEveryGelAgain) {
    WindowSwatchbook* picker = openPicker();
    QLineEdit* field = picker->genericSearch1->cuelistSearchBox;
    field->setFocus();
    // The "R" is rejected, so the field holds "106" and the list shows only the keys stored for
    // that number.
    QTest::keyClicks(field, "R106");
    EXPECT_EQ(field->text(), "106");
    EXPECT_EQ(column(picker->ListboxColourPicker, 1), storedKeys(QStringLiteral("106")));
    QTest::mouseClick(picker->genericSearch1->cuelistSearchClear, Qt::LeftButton);
    // Clearing passes an empty text, and the picker then lists every stored key.
    EXPECT_EQ(picker->ListboxColourPicker->rowCount(), storedKeys().size());
    EXPECT_FALSE(picker->genericSearch1->cuelistSearchClear->isVisible());
}

} // namespace
