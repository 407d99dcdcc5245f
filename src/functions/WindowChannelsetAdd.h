#pragma once

#include "colour_media/SwatchbookHost.h"
#include "ui/ImplicitInstance.h"
#include "ui/ListBox.h"
#include "ui/ShownInput.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

class ColourSwatch;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class Window1;

// What a command changed in the channel's sets, so that the wheel rebuild touches only
// that: the set saved (its row in the channel-set list, -1 for none) as it was before,
// and the slots (subattribute and slot cell) that sets used before the command. A slot
// that no set uses after it leaves the wheel.
struct WheelSlotEdit {
    int row = -1;
    QString subAttributeBefore;
    QString nameBefore;
    QString slotBefore;
    QString colourBefore;
    QList<std::pair<QString, QString>> slotsBefore;
    // A gel was picked for the saved set's slot (and still shows): the slot takes it as
    // its medium, its name and its colour, whether the wheel held the slot or not.
    bool gelPicked = false;
    QString gelName;

    // The set in `row` of the channel-set list, as it stands before the command changes it.
    static WheelSlotEdit before(const ListBox& sets, int row);
};

// "Add Function": adds one channel set to the selected DMX channel or edits one. The
// main window opens and fills it (Window1::populateChannelsetPopup) for one row of its
// channel-set list; the save writes that row back and stores the channel, rebuilding
// the wheel of a scroller or colour-wheel channel, all in one transaction.
//
// The dialog is bound to the channel and the row it was filled for: the row is held as
// a persistent index, so rows moving around it never redirect the save, and the save
// refuses when the channel has left the DMX list.

class WindowChannelsetAdd : public QDialog, public ImplicitInstance<WindowChannelsetAdd>, public SwatchbookHost {
public:
    WindowChannelsetAdd();
    ~WindowChannelsetAdd() override;

    // True while the dialog fills a provisional row that the main window has just
    // added; false while it edits an existing row.
    bool ButtonAddedNewChanSet = false;
    // The channel has a fine channel, so the list holds its values at 16 bits.
    bool UnitsAre16Bit = false;
    // The slot's media colour, one decimal number each; the save joins them as
    // "R G B" into the slot's colour tag.
    QString mRed;
    QString mGreen;
    QString mBlue;
    // The chooser text that "Save and Add" carries into the next dialog.
    QString PersistantSubAttPopup;

    // ---- Controls, in the order they are created ----
    QPushButton* PushButtonUpdate;
    QPushButton* PushButtonCancel;
    QLabel* LabelWhatsThis;
    QComboBox* PopupMenu1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* LabelWheelMedia;
    QLineEdit* TextFieldName;
    QLineEdit* TextFieldDmxFrom;
    QLineEdit* TextFieldDmxTo;
    QCheckBox* CheckBoxAutoCreate;
    QLabel* Label4;
    QRadioButton* RadioButtonFeatureDecimal;
    QRadioButton* RadioButtonFeature16Bit;
    QRadioButton* RadioButtonFeaturePercent;
    QLabel* LabelUID;
    QFrame* Separator1;
    QLabel* LabelUnits1;
    QLabel* LabelUnits2;
    QLabel* Label7;
    QPushButton* PushButtonUpdateNew;
    QLabel* LabelSubattributeDescription;
    QLabel* LabelSlot;
    QLineEdit* TextFieldSlotNumber;
    ColourSwatch* RectangleColorMedia;
    // Right of the colour rectangle: the name of the medium the set will have: that of
    // a gel picked, else of the medium the wheel holds in the slot typed; empty for a
    // slot the wheel does not hold yet, which takes the set's name.
    QLabel* LabelWheelMediaName;

    // ---- Handlers ----
    void PushButtonUpdate_Action();
    void PushButtonCancel_Action();
    void LabelWhatsThis_MouseDown();
    void PopupMenu1_Open();
    void PopupMenu1_Change();
    void RadioButtonFeatureDecimal_Action();
    void RadioButtonFeature16Bit_Action();
    void RadioButtonFeaturePercent_Action();
    void PushButtonUpdateNew_Action();
    // A click on the colour rectangle: where the gel picker opens.
    void RectangleColorMedia_MouseDown();
    void Event_Open();
    void Event_Close();

    // ---- Methods ----
    void hideWhatsThis();
    // Brings the wheel of the selected channel (SCROLLER, COLOR1 to COLOR4; any other
    // attribute has none) in line with the channel-set rows that carry a slot number:
    // a slot no stored wheel row has yet is added from its set; the set just edited
    // (edit, when given) gives its slot its name and colour when it changed them, and
    // the slot it left goes when no set uses it any more. Every other stored slot
    // keeps its name and colour. A new wheel's number and index are stored on its
    // channel function. One transaction, or part of the caller's. False when a write
    // failed (the message has been shown).
    static bool RecalculateAndCommitWheels(const WheelSlotEdit* edit = nullptr);
    // Checks the input and stores the row and the channel; true when it stored and
    // the dialog closed. On false the message has been shown, the list row and the
    // working database are as before, and the dialog stays open with its input.
    bool savePushbutton();

    // ---- Binding ----
    // The list row the dialog works on, held wherever rows move around it.
    void setEditedRow(const ListBox* list, int row);
    // Its index in that list now; -1 when it is no longer there.
    int editedRow(const ListBox* list) const;
    // Puts the chooser on the row of a subattribute, adding it at the top when the
    // chooser does not offer it; an empty subattribute leaves nothing chosen.
    void chooseSubAttribute(const QString& subAttribute);
    // The subattribute of the chosen row (its text after the display name and " : ");
    // empty when none is chosen or the row offers more rows rather than one.
    QString chosenSubAttribute() const;

    // Closes the dialog without storing anything: an add's provisional row goes, the
    // channel's sets are not restored. For emptying the fixture type.
    void closeUnsaved();
    // Closes the gel picker that floats over the dialog, when one is open.
    void closeSwatchbook();

    // What the dialog shows once the main window has filled it is what the user starts
    // from: remembered, so that only a change of the user's counts as input.
    void rememberShownInput();
    // Whether anything the save would store differs from what the dialog was filled
    // with: typed, chosen, ticked or a gel picked, and not saved yet. Typed back, it is
    // no input.
    bool holdsUnsavedInput() const;

    // The medium the row opens with: its slot (of that subattribute; none for an add)
    // and its colour tag. The dialog shows it while the slot typed is not one the wheel
    // holds, or is the row's own.
    void setRowMedium(const QString& subAttribute, const QString& slot, const QString& colour);
    // Shows the medium the set will have, by the last thing the user did: a slot typed
    // that the channel's wheel holds shows that slot's medium, a gel picked shows the
    // gel (its colour and the name it gives a slot), any other slot the gel picked or
    // else the medium the row opened with.
    void showSlotMedium();

    // SwatchbookHost
    QWidget* swatchbookOwner() override;
    void setMediaComponents(const QString& red, const QString& green, const QString& blue) override;
    void setMediaName(const QString& name) override;
    void paintMediaRectangle() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    // The subattribute of the set being edited when that set has a slot: an imported
    // wheel may be kept under a subattribute of its own.
    QString wheelSubAttributeOfRow_;
    void CreateControls();
    // The rebuild of one wheel of the selected channel, named by its subattribute.
    static bool rebuildWheel(const QString& subAttribute, const WheelSlotEdit* edit);
    // Shows the slot and media controls for a wheel subattribute, hides them otherwise.
    void showWheelControls();
    // Replaces the chooser's rows by the subattributes of a preset type, followed by the
    // "More of type" rows of the others.
    void expandPresetType(const QString& presetType);
    // What Cancel undoes before the dialog closes: an add's row goes, or the sets of a
    // channel whose only set was removed come back. False when that failed.
    bool undoForCancel();
    // The add's provisional row leaves the list; an edit changes nothing.
    void takeBackProvisionalRow();
    // Writes the defaults back after the channel's only set was removed; false when
    // that failed and the dialog stays open.
    bool restoreDefaultSets(Window1& main);
    // Where the save writes; -1, with the message shown, when the channel or the row
    // has gone.
    int rowToSave(Window1& main);

    // Sets mRed, mGreen and mBlue from an "R G B" text and paints the rectangle.
    void showMediaColour(const QString& colour);
    // The medium's name beside the rectangle and in its tool tip.
    void showMediaName(const QString& name);

    // Everything the save reads of the dialog, one text each.
    QStringList inputNow() const;

    HeldRow editedRow_;
    // What inputNow() gave when the dialog was filled.
    showninput::Snapshot shownInput_;
    // What the dialog shows for a slot the wheel does not hold: the gel picked, else
    // the row's own colour.
    bool rowMediumSet_ = false;
    QString rowSubAttribute_;
    QString rowSlot_;
    QString rowColour_;
    bool gelPicked_ = false;
    QString gelColour_;
    QString gelName_;
    // The medium shown is the gel picked (the last action was the pick, or the slot
    // typed is not one the wheel holds): the save makes it the slot's medium.
    bool gelShown_ = false;
    bool closingByOwner_ = false;
};
