#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class ListBox;
class QPainter;
class QPushButton;
class QSize;
class SwatchbookHost;
class genericSearchSwatchbook;

// "Swatchbook": the floating gel picker of the channel-set dialog. It lists the gels of
// the swatch books, searched by number; a click on a gel hands its colour to the dialog
// at once, "Select" or a double-click closes the picker. It serves the one dialog that
// opened it and goes with it: once that dialog has closed nothing reaches it any more.
class WindowSwatchbook : public QWidget {
public:
    // Shows the picker of this dialog: the open one as it is (search, rows, selection and
    // place kept), or a new one listing every gel, placed left of the dialogs. A picker
    // still open for another dialog closes first.
    static WindowSwatchbook* openFor(SwatchbookHost* host);
    // The open picker, or null.
    static WindowSwatchbook* existing();
    // Closes the picker when it serves this dialog.
    static void closeFor(const SwatchbookHost* host);

    ~WindowSwatchbook() override;

    // ---- Controls, in the order they are created ----
    ListBox* ListboxColourPicker;
    genericSearchSwatchbook* genericSearch1;
    QPushButton* PushButton1; // "Select"

    // The highlighted row (last clicked, or moved to by a key or a sort), whose colour
    // SetCurrentColour hands on; -1 once a search has refilled the list.
    int mRowColorPicker = 0;

    // ---- Handlers ----
    // The swatch lists' painting and arrow-key rules (colour_media/SwatchList).
    bool ListboxColourPicker_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column);
    bool ListboxColourPicker_CellTextPaint(QPainter& g, int row, int column);
    bool ListboxColourPicker_CellClick(int row, int column);
    bool ListboxColourPicker_KeyDown(const QString& key);
    void ListboxColourPicker_DoubleClick();
    void ListboxColourPicker_Open();
    void PushButton1_Action();
    void Event_Open();

    // ---- Methods ----
    // Paints the dialog's colour rectangle with the colour it holds and closes.
    void DoneButton();
    // One component ("Red", "Green", "Blue") of an "R G B" text, as decimal text.
    static QString GetIndividualRgbValue(const QString& rgbText, const QString& componentName);
    // Refills the list with the gels whose number holds the digits of the text.
    void PopulateSwatchList(const QString& searchText);
    // Hands the colour of row mRowColorPicker to the dialog, and the name the gel gives
    // a slot.
    void SetCurrentColour();

    // The dialog served, or null once it has closed.
    SwatchbookHost* host() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowSwatchbook(SwatchbookHost* host);
    void CreateControls();

    SwatchbookHost* host_;
    QPointer<QWidget> owner_;
};
