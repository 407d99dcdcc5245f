#include "ChannelSetFixture.h"

#include "colour_media/NumericSearchBox.h"
#include "colour_media/WindowSwatchbook.h"
#include "exchange/XmlWriteFixtureType.h"
#include "store/ColourText.h"
#include "support/KeyboardWalk.h"

#include <QXmlStreamReader>

namespace {

class SwatchPickerInTheDialog : public ChannelSetTest {
protected:
    void TearDown() override {
        delete WindowSwatchbook::existing();
        ChannelSetTest::TearDown();
    }

    // A COLOR1 channel with one set, and the dialog adding a second set in slot 2.
    void addSetInSlot2() {
        showChannel({"1", "", "COLOR1", 1001, true, {{"COLOR1", "open", "0", "0", "-", {}, {}, {}, true, "0"}}});
        clickCell(sets(), 0, 1);
        add();
        ASSERT_NE(dialog(), nullptr);
        choose("Select : COLOR1");
        fill("Primary Red", "10", "20", "2");
    }

    // Lee 106 as the books hold it: "R G B".
    static QString lee106() {
        const store::Rows rows = Module1::myDB->query(
            "SELECT RED, GREEN, BLUE FROM swatchbook_table WHERE GELPOOL_NAME = 'Lee' AND GEL_KEY = '106'");
        return rows.size() == 1 ? rows[0].text("RED") + u' ' + rows[0].text("GREEN") + u' ' + rows[0].text("BLUE")
                                : QString();
    }

    // The exported wheel slots: "index media_name r g b".
    static QStringList exportedSlots() {
        XmlWriteFixtureType writer;
        XmlDocPtr doc = writer.buildDocument();
        if (!doc)
            return {"no document"};
        QXmlStreamReader xml(XmlWriteFixtureType::indentedText(doc.get()));
        QStringList found;
        while (!xml.atEnd()) {
            if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != QLatin1String("Slot"))
                continue;
            const QXmlStreamAttributes a = xml.attributes();
            found.append(QStringList{a.value("index").toString(), a.value("media_name").toString(),
                                     a.value("r").toString(), a.value("g").toString(), a.value("b").toString()}
                             .join(' '));
        }
        return found;
    }
};

TEST_F(SwatchPickerInTheDialog, AGelPickedForASlotIsSavedAndExported) {
    addSetInSlot2();
    WindowSwatchbook* picker = clickMediaRectangle();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->parentWidget(), dialog()) << "a tool window of the dialog";

    QLineEdit* search = picker->genericSearch1->cuelistSearchBox;
    search->setFocus();
    QTest::keyClicks(search, "106");
    ListBox* list = picker->ListboxColourPicker;
    const int row = gelRow(list, "Lee", "106");
    ASSERT_GE(row, 0);
    clickCell(list, row, 2);
    const QString rgb = lee106();
    ASSERT_FALSE(rgb.isEmpty());
    EXPECT_EQ(dialog()->mRed + u' ' + dialog()->mGreen + u' ' + dialog()->mBlue, rgb);
    EXPECT_EQ(dialog()->RectangleColorMedia->FillColor(), colourtext::colour(rgb)) << "shown at the click";
    EXPECT_EQ(dialog()->LabelWheelMediaName->text(), "L106") << "the name a wizard frame of the gel gets";

    click(picker->PushButton1);
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
    EXPECT_EQ(dialog()->RectangleColorMedia->FillColor(), colourtext::colour(rgb));

    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(sets()->cellTag(1, 4), rgb);
    const QString components = QString(rgb).replace(' ', ',');
    // The gel is the slot's medium: its colour and its name, whatever the set is called.
    EXPECT_EQ(sets()->cell(1, 1), "Primary Red");
    EXPECT_EQ(wheelRows(), QStringList({"0 COLOR1 COLOR1 1 " + components + " L106"}));
    EXPECT_EQ(exportedSlots(), QStringList({"1 L106 " + rgb}));
}

TEST_F(SwatchPickerInTheDialog, ThePickerClosesWithTheDialog) {
    addSetInSlot2();
    ASSERT_NE(clickMediaRectangle(), nullptr);
    click(dialog()->PushButtonCancel);
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);
    EXPECT_EQ(dialog(), nullptr) << "no fresh dialog appears";

    addSetInSlot2();
    WindowSwatchbook* picker = clickMediaRectangle();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(clickMediaRectangle(), picker) << "a second click shows the same picker";
    clickCell(picker->ListboxColourPicker, 1, 0);
    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr) << "the save closes it";
}

// The picker from the keyboard alone: the gel its keys highlight is handed to the
// dialog at once, "Select" is reached with Tab and pressed with Space, and the save
// stores that gel.
TEST_F(SwatchPickerInTheDialog, AGelReachedByKeysAloneIsTheOneSaved) {
    addSetInSlot2();
    WindowSwatchbook* picker = clickMediaRectangle();
    ASSERT_NE(picker, nullptr);
    keyboard::activate(picker);
    ListBox* list = picker->ListboxColourPicker;
    list->setFocus(Qt::TabFocusReason);
    const QColor before = dialog()->RectangleColorMedia->FillColor();

    // Up and Down are swallowed in a list of many gels.
    keyboard::type(Qt::Key_Down);
    EXPECT_EQ(list->highlightedRow(), -1);
    // With no gel current yet, the first key that moves lands on the first gel.
    keyboard::type(Qt::Key_PageDown);
    EXPECT_EQ(list->highlightedRow(), 0);
    keyboard::type(Qt::Key_PageDown);
    const int row = list->highlightedRow();
    ASSERT_GT(row, 0);
    const QString rgb = list->cell(row, 3);
    EXPECT_EQ(dialog()->mRed + u' ' + dialog()->mGreen + u' ' + dialog()->mBlue, rgb);
    EXPECT_EQ(dialog()->RectangleColorMedia->FillColor(), colourtext::colour(rgb));
    EXPECT_NE(dialog()->RectangleColorMedia->FillColor(), before);

    keyboard::type(Qt::Key_Tab);
    keyboard::type(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), picker->PushButton1);
    keyboard::type(Qt::Key_Space);
    EXPECT_EQ(WindowSwatchbook::existing(), nullptr);

    click(dialog()->PushButtonUpdate);
    ASSERT_EQ(dialog(), nullptr) << scripted().messages.join('|').toStdString();
    EXPECT_EQ(sets()->cellTag(1, 4), rgb);
}

} // namespace
