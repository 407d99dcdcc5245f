#pragma once

#include "ui/ImplicitInstance.h"

#include <QString>
#include <QStringList>
#include <QWidget>

class ListBox;
class genericSearch;
class QLabel;
class QPainter;
class QPushButton;
class WheelSlotClass;

// The window in which the frames of a colour scroller's gel string, or the slots of a
// colour wheel, are put together from the gel books: a double-click on a gel adds a
// frame; frames are renamed in place, recoloured, dragged into order and removed;
// "Done" writes them as the wheel and the channel sets of the channel the wizard was
// opened for. Until then the frame list is the only place the frames are kept.
class WindowScollerWizard : public QWidget, public ImplicitInstance<WindowScollerWizard> {
public:
    WindowScollerWizard();
    ~WindowScollerWizard() override;

    // The highlighted row of the swatch list (last clicked, or moved to by a key, a
    // refill or the program): the gel the next double-click adds; -1 for none.
    qint32 mRowColorPicker = -1;
    // The highlighted row of the frame list, wherever a click, a key, a drag or the
    // program put it: the frame "Remove Frame" removes; -1 for none.
    qint32 mRowSlotList = -1;

    // ---- Controls, in the order they are created ----
    ListBox* ListboxSlots;
    ListBox* ListboxColourPicker;
    genericSearch* genericSearch1;
    QLabel* Label1;
    QPushButton* PushButton1;       // "Done"
    QPushButton* PushButtonRemove;  // "Remove Frame"
    QPushButton* PushButtonRemove1; // "Remove All"
    QPushButton* PushButton2;       // "Cancel"

    // The channel the wizard belongs to: the one selected in the main window when it
    // opened. Its frames come from that channel's attribute, and "Done" writes to it.
    QString channelUid() const { return channelUid_; }
    QString channelAttribute() const { return channelAttribute_; }

    // ---- The frame list's events ----
    bool ListboxSlots_CellTextPaint(QPainter& g, const QSize& cell, int row, int column);
    bool ListboxSlots_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column);
    bool ListboxSlots_KeyDown(const QString& key);
    bool ListboxSlots_DragReorderRows(int newPosition);
    void ListboxSlots_Change();
    bool ListboxSlots_CellClick(int row, int column);
    void ListboxSlots_Open();
    void ListboxSlots_LostFocus();

    // ---- The swatch list's events ----
    bool ListboxColourPicker_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column);
    bool ListboxColourPicker_CellTextPaint(QPainter& g, int row, int column);
    bool ListboxColourPicker_CellClick(int row, int column);
    bool ListboxColourPicker_KeyDown(const QString& key);
    // row is the row under the pointer, -1 below the last row.
    void ListboxColourPicker_DoubleClick(int row);
    void ListboxColourPicker_Open();

    // ---- The buttons ----
    void PushButton1_Action();
    void PushButtonRemove_Action();
    void PushButtonRemove_Open();
    void PushButtonRemove1_Action();
    void PushButtonRemove1_Open();
    void PushButton2_Action();

    // ---- Frames and the commit ----
    // Appends the gel of swatch row mRowColorPicker as a new frame; nothing when that
    // row does not exist.
    void AddFrame();
    // Writes what changed in the frames to the wheel and the channel sets of the
    // wizard's channel, in one transaction, and closes the wizard: nothing for frames as
    // loaded; an edited frame only renames and recolours (every DMX range stays); added
    // or removed frames, and edited frames of a wheel on none of whose slots the
    // function has a set, replace the wheel function's sets, after a question where a
    // set that is not a frame would go. A channel just made beside a wheel no function
    // names takes the frames it shows, as loaded or edited, as added frames are taken.
    // Refuses with a message, or on "Go Back", and stays open with nothing written.
    // Answers whether it closed.
    bool DoneButton();
    QString GetIndividualRgbValue(const QString& rgbText, const QString& componentName) const;
    // Fills the frame list from the stored wheel of the wizard's attribute, in slot order.
    void LoadFromWheelsDB();
    void PopulateSwatchList(const QString& searchText);
    // Numbers the frames 1 to n from the top.
    void RefreshFrameNumber();
    // The digits of a text; with dropLeadingZero one "0" at the front goes too.
    static QString StripLettersAndZeros(const QString& text, bool dropLeadingZero);
    // A frame's name from its gel: a short code for the books that have one ("L002",
    // "R02", "G105"), the gel's own name for the others. The set dialog names a slot
    // after a gel picked for it the same way (swatchlist::mediaName).
    static QString shortMediaName(const QString& book, const QString& key, const QString& gelName);

    // The colour the picker opens on for a click on a frame's "RGB" cell, run once that
    // click has been handled.
    void pickFrameColour(int row);

    // Whether the frames shown differ from those loaded: a frame added, removed,
    // dragged, renamed (also while the name is still being typed) or recoloured, and
    // "Done" not pressed yet.
    bool holdsUnsavedInput() const;

private:
    void CreateControls();
    // Whether "Done" may write to the wizard's channel now (a message says why not);
    // makes that channel the main window's current one.
    bool channelCanTakeFrames();

    // The frames as name and colour, one text each, as the list shows them: a name
    // being typed counts as typed so far.
    QStringList currentFrames() const;

    // Where each frame as loaded is stored: its wheel_table row and its slot index.
    struct StoredSlot {
        qint64 key = 0;
        qint64 slotIndex = 0;
        bool operator==(const StoredSlot&) const = default;
    };
    // The stored slots of a wheel in the order the frames list them; false when the
    // wheel could not be read.
    static bool readWheelSlots(qint64 wheelIndex, QStringList* frames, QList<StoredSlot>* storedAt);

    // Whether the wizard's channel is one just made beside a wheel no function names:
    // its wheel function holds only the DMX channel dialog's own untouched "min" and
    // "max", names no wheel yet, and the wheel the wizard shows is the one its names
    // found. The frames shown are then the channel's to take, even unedited.
    bool newChannelTakesShownWheel() const;
    // Whether a stored set of the wizard's wheel function carries one of the slots the
    // frames were loaded from: only then are edited frames written in place.
    bool functionCarriesLoadedSlots() const;
    // "Done" on as many frames as were loaded: each frame edited (renamed, recoloured,
    // or another one dragged to its place) rewrites its wheel slot, and the sets that
    // slot's number ties to it take its name. Every DMX range and every other set stay.
    bool writeEditedFrames();
    // "Done" on frames added or removed: the frames share out the wheel function's range
    // and take the place of its sets, once the user agreed to lose those that are not
    // frames.
    bool replaceSetsWithFrames();
    // A frame's name and colour as the wheel slot's media.
    void takeFrameMedia(WheelSlotClass& wheel, int frame) const;

    QString channelUid_;
    QString channelAttribute_;
    // The frames as LoadFromWheelsDB found them, where they are stored, and the wheel:
    // "Done" writes nothing while the frames stand as loaded.
    QStringList loadedFrames_;
    QList<StoredSlot> loadedSlots_;
    qint64 loadedWheel_ = -1;
    bool colourPickPending_ = false;
};
