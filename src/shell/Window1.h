#pragma once

#include "store/MainWindowLink.h"
#include "store/WindowLinks.h"
#include "ui/ImplicitInstance.h"

#include <QHash>
#include <QMainWindow>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class Anchors;
class ContainerControlSubAtts;
class ListBox;
class MainWindowSnapshot;
namespace store {
class WriteFrame;
}
struct WheelSlotEdit;
class QColor;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPainter;
class QProgressBar;
class QPushButton;
class QSize;
class QSlider;
class QTimer;

// The main editor window: the fixture-type header, the DMX channel list, the channel
// sets of the selected channel, the subattribute panel and the collision warnings.
// Other windows reach it through Window1::instance() and use its controls and state
// directly.
class Window1 : public QMainWindow,
                public MainWindowLink,
                public MainWindowListsLink,
                public ImplicitInstance<Window1> {
public:
    Window1();
    ~Window1() override;

    // The version shown in the title; a "BETA" version also shows it in Label9.
    static inline const QString versionText = QStringLiteral("v1.2.1.3");

    // ---- Controls, in the order they are created ----
    QGroupBox* GroupBox1;
    QLineEdit* TextFieldFixTypeName;
    QLabel* Label1;
    QLineEdit* TextFieldFixTypeMode;
    QLabel* Label2;
    QLineEdit* TextFieldManufacturer;
    QLabel* Label3;
    QLineEdit* TextFieldShortManufacturer;
    QLabel* Label4;
    QLineEdit* TextFieldFixTypeShortName;
    QLabel* Label5;
    QLabel* Label6;
    QComboBox* PopupMenuModuleClass;
    QLabel* Label7;
    QComboBox* PopupMenuModuleBeam;
    QSlider* SliderBeamInt;
    QLabel* Label8;
    QPushButton* PushButtonDeleteRow;
    QPushButton* PushButtonEditRow;
    QPushButton* PushButtonAddRow;
    ListBox* ListBoxDMXChannels;
    ListBox* ListBoxChannelSets;
    QPushButton* PushButtonAddRowChannelset;
    QPushButton* PushButtonDeleteRowChannelset;
    QPushButton* PushButtonEditRowChannelset;
    QPushButton* PushButtonDeleteAllRows;
    QLabel* SliderBeamIntLabel;
    QLabel* Label9;
    QLabel* LabelDuplicateAttribtues;
    QLabel* LabelDuplicateChannel;
    QTimer* WarningTimer;
    ContainerControlSubAtts* ContainerControlSubAtts1;
    QPushButton* PushButtonScrollerGelstring;
    QTimer* DragReorderTimer;
    QLabel* LabelFilename;
    QLabel* LabelFilename1;
    QLabel* LabelDBEncrypted;
    QLineEdit* TextFieldFixTypeBeamAngle;
    QLabel* Label11;
    QLabel* Label12;
    QLabel* Label13;
    QLabel* LabelFunctions;
    QProgressBar* WorkingProgressWheel;
    QLabel* WorkingLabel;
    // Shown while the list holds more than four start addresses (a file can bring five).
    QLabel* LabelFifthStartAddress;

    // ---- The current DMX channel ----
    // Loaded from the highlighted row (loadDmxChannelContext); the row is -1 and the
    // texts are empty while no row is highlighted.
    qint32 mRowDmxChannels = -1;
    qint32 mColumnDmxChannels = 0;
    QString mUIDCurrent;
    QString mAttributeNameDmxChannels;
    QString mAttributeCoarseDmxChannels;
    QString mAttributeFineDmxChannels;
    QString mAttributeHighlightValue;
    QString mIsDmxBreak;
    qint32 mUID = 0;
    qint32 BiggestBreakNumber = 0;

    // ---- The current channel set ----
    // The channel-set list's current row; -1 while none is highlighted.
    qint32 mRowChannelset = -1;
    qint32 mColumnChannelset = 0;
    QString mSubAttributeChannelSets;
    bool userHasDeletedLastChannelSet = false;
    bool userPressedChannelSetMinus = false;

    // ---- Dialog and warning flags ----
    bool isOpenOtherWindow = false;
    bool WarningDuplicateChannel = false;
    bool WarningDuplicateAttribute = false;
    bool WarningFifthStartAddress = false;

    // ---- Header fields ----
    void TextFieldFixTypeName_TextChange();
    void TextFieldFixTypeMode_TextChange();
    void TextFieldManufacturer_TextChange();
    void TextFieldFixTypeBeamAngle_TextChange();
    // The beam angle typed or pasted is checked as its entry ends (Return, or the focus
    // leaving the field): a value a console cannot use is refused, naming the field and
    // its range, and the field shows the angle it held before the entry again.
    void TextFieldFixTypeBeamAngle_EditingFinished();
    // The beam angle the file takes: the field's text, but while an entry the user has
    // not ended holds a value a console cannot use, the angle held before it.
    QString beamAngleForFile() const;
    // The angle a refused entry goes back to: as the program last set the field, or as
    // the user's last entry was taken. A window put back puts it back too.
    QString beamAngleBeforeEntry;
    void SliderBeamInt_ValueChanged();
    // Shows the export file name under the header.
    void UpdateFilenameLabel();

    // ---- Storing the selected channel, collisions, the channel-set list and panel ----
    // Deletes the selected channel's rows and writes them anew from the channel-set
    // list, all in one transaction: on a failure the old rows stay and the message has
    // been shown. Answers whether it stored.
    bool StoreSelectedChannel();
    void FlushFromListboxToDB();
    // What every command runs once after it stored or changed the DMX list, in this
    // order: the first row's start mark, the list order and marks stored, the start
    // addresses renumbered, the column-4 tags refreshed, the collisions checked.
    void settleDmxList();
    // Empties the four tables and both lists as one unit; on failure nothing changes
    // but for one message. Answers whether it emptied them.
    bool deleteEverything();
    // The collision marks and the warning flags from the stored numbers and the
    // column-4 tags, which the caller has brought up to date, and the start marks.
    void CheckForErrors();
    void PopulateChannelSetListbox();
    // Lists the current channel's sets again as stored, the highlighted set staying
    // highlighted wherever its new row is. While the channel-set dialog holds a row
    // of the list, that waits until the dialog closes.
    void relistChannelSets(const QWidget* closing = nullptr);
    // The channel-set dialog closes: the sets numbered anew while it held its row are
    // listed in their new order now.
    void channelSetDialogClosing(const QWidget* dialog) {
        if (channelSetsRelistPending_)
            relistChannelSets(dialog);
    }
    // Keeps the sets of each function together after the row took its function (a
    // set added or given another function): a row that stands apart from its
    // function's other sets joins them, one that splits another function's sets goes
    // below them. Answers the row's place.
    int keepFunctionTogether(int row);
    void populateSubAttContainer();

    // What the tags and the collision check need of each stored channel, by UID, from
    // its first row (every row of a channel carries the same values): its start-address
    // number as text and the whole numbers stored as start address, coarse and fine.
    struct StoredChannelNumbers {
        QString partText;
        std::optional<qint64> part, coarse, fine;
    };
    using StoredChannels = QHash<qint64, StoredChannelNumbers>;

    // ---- The DMX channel list's events (src/shell/Window1Lists.cpp) ----
    bool ListBoxDMXChannels_CellTextPaint(QPainter& g, int row, int column);
    // Answers true to swallow the click.
    bool ListBoxDMXChannels_CellClick(int row, int column);
    void ListBoxDMXChannels_Change();
    // The highlighted row moved, however it moved: the remembered row and the selection
    // context follow it.
    void ListBoxDMXChannels_HighlightMoved(int row);
    void ListBoxDMXChannels_CellAction(int row, int column);
    // How many rows of the DMX list show a start mark, leaving out row `besides`.
    int startMarksShown(int besides = -1) const;
    // How many start addresses the DMX list stands for, leaving out row `besides`: its
    // marks, and the first row, which starts one whether its box is ticked yet or not.
    int startAddressesShown(int besides = -1) const;
    // Whether a start mark on row, beside the marks of the other rows, would make a
    // fifth start address; and the message that refuses it.
    bool startAddressWouldBeFifth(int row) const;
    static void tellNoFifthStartAddress();
    bool ListBoxDMXChannels_DragReorderRows(int newPosition);
    bool ListBoxDMXChannels_KeyDown(const QString& key);
    void DragReorderTimer_Action();

    // ---- The channel-set list's events (src/shell/Window1Lists.cpp) ----
    void ListBoxChannelSets_Change();
    void ListBoxChannelSets_HighlightMoved(int row);
    bool ListBoxChannelSets_CellBackgroundPaint(QPainter& g, const QSize& cell, int row, int column);
    bool ListBoxChannelSets_CellTextPaint(QPainter& g, const QSize& cell, int row, int column, int x, int y);
    bool ListBoxChannelSets_CellClick(int row, int column);
    void ListBoxChannelSets_GotFocus();
    void ListBoxChannelSets_LostFocus();
    bool ListBoxChannelSets_KeyDown(const QString& key);
    bool ListBoxChannelSets_DragReorderRows(int newPosition);
    void ListBoxChannelSets_DoubleClick();
    // A box ticked or cleared by the user: "Default" (column 6) makes the row's range
    // give the channel's default, "Auto-Create" (column 5) is stored at once.
    void ListBoxChannelSets_CellAction(int row, int column);
    // The colour of an "R G B" colour text, as the file gives a slot of that text: a
    // missing or empty component is 0, so empty text gives black.
    static QColor SetFillColour(const QString& colourText);

    // ---- Warnings, the wheel wizard and the demo scroller (src/shell/Window1Warnings.cpp) ----
    void WarningTimer_Action();
    void PushButtonScrollerGelstring_Action();
    void NewScrollerFixtureType();

    // ---- Adding, editing and deleting DMX channels (src/shell/Window1DmxCommands.cpp) ----
    void PushButtonAddRow_Action();
    void PushButtonAddRowAction();
    void populateWindowEditPopup(const QString& text);
    void PushButtonEditRow_Action();
    void ListBoxDMXChannels_DoubleClick();
    void PushButtonDeleteRow_Action();
    void PushButtonDeleteAllRows_Action();
    // True while the DMX channel dialog fills a row just added: clicks on other rows
    // must not move the selection away from it.
    bool DmxDialogIsAddingChannel() const;
    // The DMX list's row that the DMX channel dialog is adding, -1 when it adds none.
    int addedDmxRow() const;
    // Whether row is a row of the DMX list and highlighted: the commands act on no other.
    bool dmxRowIsHighlighted(int row) const;
    // True while the current channel must stay as it is (the DMX channel dialog adds
    // one, or the channel-set dialog holds a row of its sets): every click, key or
    // change of the DMX list's selection is refused then.
    bool channelChangeIsLocked() const;

    // ---- The selection context (src/shell/Window1Lists.cpp) ----
    // Loads the current channel from the highlighted row of the DMX list (none: an
    // empty context), then shows its sets and the subattribute panel of its first set.
    // Every way a row becomes current ends here.
    void loadDmxChannelContext();
    // Highlights a row chosen by the program (-1: none) and loads its context.
    void makeDmxChannelCurrent(int row);
    // Loads the current channel set from the channel-set list's current row.
    void loadChannelSetContext();

    // ---- Adding, editing and deleting channel sets (src/shell/Window1ChannelsetCommands.cpp) ----
    void PushButtonAddRowChannelset_Action();
    void PushButtonAddRowChannelsetAction();
    void PushButtonEditRowChannelset_Action();
    void PushButtonDeleteRowChannelset_Action();
    // Fills the channel-set dialog for row mRowChannelset: "AddButtonPressed" for the
    // provisional row of an add, any other text for an edit.
    void populateChannelsetPopup(const QString& mode);
    // The default value of a DMX range given by its ends in either order: its middle,
    // the half span made whole by the program's one rule (0..255 gives 128).
    static qint32 DefaultValueCalculator(qint32 a, qint32 b);
    // Makes the middle of from..to the selected channel's default: every row of the
    // channel-set list takes it and the channel is stored. Answers the value, stored
    // or not (a failure has been shown and the stored default stays).
    qint32 DefaultValueSet(qint32 from, qint32 to);
    // Stores the selected channel from the channel-set list and rebuilds the wheel of
    // a wheel channel, in one transaction. Answers whether it stored.
    bool StoreSelectedChannelAndWheel(const WheelSlotEdit* edit = nullptr);
    // Ticks the "Default" box of the first set whose range holds the channel's
    // default, as the list shows after it is read from the database, and clears the others.
    void tickDefaultSet();
    // Whether a DMX channel dialog or a channel-set dialog other than `closing` is open.
    bool channelDialogOpenBesides(const QWidget* closing) const;

    // ---- Window events ----
    void Event_Open();
    void Event_Moved();
    // Asks before the window closes; true keeps it open.
    bool Event_CancelClose();
    void Event_Close();

    // MainWindowLink
    QString manufacturerText() const override;
    QString fixtureTypeNameText() const override;
    QString fixtureTypeModeText() const override;
    void setDatabaseNotEncryptedVisible(bool visible) override;

    // MainWindowListsLink
    QString currentChannelUid() const override;
    int dmxChannelRowCount() const override;
    QString dmxChannelUid(int row) const override;
    QString dmxChannelAttribute(int row) const override;
    bool dmxChannelStartsAddress(int row) const override;
    bool dmxChannelIsBeingAdded(int row) const override;
    void removeAllChannelSetRows() override;
    void removeAllDmxChannelRows() override;
    void channelSetsRenumbered() override;

protected:
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void Label9_Open();

    // ---- Lists, timers and buttons (src/shell/Window1Lists.cpp) ----
    void connectListHandlers();
    // The lists outlive this class's part of the window while it is destroyed: nothing
    // they raise then may reach it.
    void disconnectListHandlers();
    static StoredChannels readStoredChannels();
    // Each DMX row's "StartAddr" tag from the channel's stored start-address number.
    void refreshStartAddressTags(const StoredChannels& stored);
    void checkCollisions(const StoredChannels& stored);
    // Ticks the first row's start box when it is clear and the row holds a channel;
    // answers whether it ticked it. The list only: the store of the list order writes it.
    bool markFirstRowInList();
    // The stored half of the sequence below, inside the caller's frame when there is
    // one: the first row's mark, then the list order and marks, then the numbers.
    // Answers whether it ticked the first row.
    bool storeDmxListOrder();
    // The half that follows a stored list: the column-4 tags, then the collisions.
    void afterDmxListStored();
    // One command's frame: what `write` writes, then the list order (the stored half),
    // committed together; then the half that follows on success, or the first row's
    // tick taken back on failure. Answers whether the frame committed.
    bool storeWithListOrder(const std::function<void(store::WriteFrame&)>& write);
    // Whether the drag about to move row `from` to `to` would leave an unmarked first
    // row that, marked, makes a fifth start address.
    bool dragWouldMakeFifthStartAddress(int from, int to) const;
    bool dragRefused_ = false;
    // The window as it was before the first drag that the timer has not stored yet: a
    // drag whose order cannot be stored puts the rows back in it.
    std::unique_ptr<MainWindowSnapshot> beforeDrag_;
    // While a dialog holds the current channel its row stays the highlighted one.
    // Answers that row, -1 when no dialog holds one.
    int keepAddedRowHighlighted();
    // Deletes the current channel's rows and the wheels no channel uses any more, in
    // one transaction; false after its message.
    bool deleteCurrentChannelRows();
    bool firstStartMarkPending_ = false;
    // The sets were numbered anew while the channel-set dialog held a row of the list.
    bool channelSetsRelistPending_ = false;
};
