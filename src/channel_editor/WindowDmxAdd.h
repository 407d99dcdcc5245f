#pragma once

#include "ui/ImplicitInstance.h"
#include "ui/ListBox.h"
#include "ui/ShownInput.h"

#include <QDialog>
#include <QString>
#include <QStringList>

class ContainerControlAttributePicker;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

// The floating dialog that adds one DMX channel to the fixture type or edits one:
// preset-type tabs, the attribute picker, the start-address box and nine colour
// shortcuts. The main window opens and fills it (Window1::populateWindowEditPopup);
// saving writes the channel into the main window's lists and the working database.
class WindowDmxAdd : public QDialog, public ImplicitInstance<WindowDmxAdd> {
public:
    WindowDmxAdd();
    ~WindowDmxAdd() override;

    // True while the dialog adds a channel into the provisional row the main window
    // has inserted; false while it edits an existing channel.
    bool ButtonAddedNewRow = false;
    // Caption of the last colour shortcut pressed, or empty.
    QString mLastColourButtonPressed;
    // The edited channel had a fine channel when the edit began.
    bool UnitsWere16Bit = false;

    // ---- Controls, in the order they are created ----
    QPushButton* PushButtonUpdate;
    QPushButton* PushButtonCancel;
    QPushButton* PushButtonUpdateNew;
    QLabel* LabelUID;
    QCheckBox* CheckBoxDmxBreak;
    QLabel* LabelWhatsThis;
    QTabWidget* TabPanel1;
    ContainerControlAttributePicker* ContainerControlAttributePicker1;
    QPushButton* PushButton8; // White
    QPushButton* PushButton6; // Blue
    QPushButton* PushButton7; // Amber
    QPushButton* PushButton2; // Mag
    QPushButton* PushButton3; // Yellow
    QPushButton* PushButton4; // Red
    QPushButton* PushButton1; // Cyan
    QPushButton* PushButton5; // Green
    QPushButton* PushButton9; // Scroller

    // The provisional row of the channel being added, which follows the row wherever
    // rows are inserted or removed around it. Set by the main window for an add.
    void setProvisionalRow(const ListBox* list, int row);
    // Its index in that list now; -1 when it is no longer there.
    int provisionalRow(const ListBox* list) const;

    // Closes the dialog the way its owner does (no Cancel): its closing handling runs.
    void Close();

    // What the dialog shows once the main window has filled it is what the user starts
    // from: remembered, so that only a change of the user's counts as input.
    void rememberShownInput();
    // Whether anything the save would store differs from what the dialog was filled
    // with: typed, picked or ticked, and not saved yet. Typed back, it is no input.
    bool holdsUnsavedInput() const;

    // ---- Handlers ----
    void PushButtonUpdate_Action();
    void PushButtonCancel_Action();
    void PushButtonUpdateNew_Action();
    void CheckBoxDmxBreak_Action();
    void LabelWhatsThis_MouseDown();
    void TabPanel1_Open();
    void TabPanel1_Change();
    // A press on the tab panel, y measured from its top.
    void TabPanel1_MouseDown(int y);
    void PushButton1_Action();
    void PushButton2_Action();
    void PushButton3_Action();
    void PushButton4_Action();
    void PushButton5_Action();
    void PushButton6_Action();
    void PushButton7_Action();
    void PushButton8_Action();
    void PushButton9_Action();
    void Event_Open();
    void Event_Close();

    // ---- Methods ----
    // Forgets the colour shortcut.
    void CancelColourShortcuts();
    // Replaces the main window's channel-set list by the default sets of the current
    // channel's attribute.
    void generateMaxMinChannelsets();
    // Appends one default set to the main window's channel-set list.
    void generateRowChannelSets(const QString& subAttribute, const QString& name, const QString& from,
                                const QString& to, const QString& defaultValue);
    void hideWhatsThis();
    void MakeColorButtonsVisible(bool show);
    // Writes the attribute of the last colour shortcut into the picker.
    void RefreshComboBoxChoice();
    // Checks, refuses or saves the channel; true when it saved and the dialog closed.
    bool savePushbutton();
    // Enables the colour shortcuts whose colour no stored channel uses yet.
    void SetColourButtonsStatus();
    // Stores the channel-function defaults of the current channel's first subattribute.
    void UpdateSubattributeDefaults();

    // The two generators for callers that must not open a dialog just to reach them:
    // they use the open dialog's colour shortcut, or none when no dialog is open.
    static void generateMaxMinChannelsetsForOpenDialog();
    static void UpdateSubattributeDefaultsForOpenDialog();

    // The generators themselves, for callers that must not touch a DMX channel dialog
    // the user may have open: with no shortcut (empty text, null dialog) they give
    // what a channel made without one gets. generateDefaultSets answers false, leaving
    // the list as it was, when the catalogue offers no sets for the attribute.
    static bool generateDefaultSets(const QString& lastColourButton);
    static void storeChannelFunctionDefaults(WindowDmxAdd* dialog);

    // The preset-type key of each tab, in tab order.
    static const QStringList& tabKeys();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void CreateControls();
    // Steps 1 to 3 of a tab change, for the tab selected now.
    void applySelectedTab();
    void colourButtonPressed(QPushButton* button);
    // What a Cancel does before the dialog closes.
    void takeBackProvisionalRow();
    QList<QPushButton*> colourButtons() const;


    // Everything the save reads of the controls, one text each.
    QStringList inputNow() const;

    HeldRow provisionalRow_;
    // What inputNow() gave when the dialog was filled.
    showninput::Snapshot shownInput_;
    bool closingByOwner_ = false;
};
