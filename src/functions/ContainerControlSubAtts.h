#pragma once

#include "store/WindowLinks.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QWidget>

#include <utility>

class DBAccessController;
class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class Window1;

// The subattribute range panel of the main window: the encoder readout, physical and
// DMX ranges of one subattribute of the selected channel, with "Allow Editing".
class ContainerControlSubAtts : public QWidget, public SubAttributePanelLink {
public:
    explicit ContainerControlSubAtts(QWidget* parent = nullptr);
    ~ContainerControlSubAtts() override;

    // The colour chip of the colour-mixing attributes, as last worked out.
    QColor ColourChip{Qt::black};
    bool DrawColourChip = false;
    // Resolution of the channel whose values the panel shows: 8, 16, or 0 when unknown.
    qint32 mBitSize = 0;

    QLineEdit* TextFieldFeaturePhysicalTo;
    QLineEdit* TextFieldFeatureTo;
    QLineEdit* TextFieldFeaturePhysicalFrom;
    QLineEdit* TextFieldFeatureFrom;
    QLineEdit* TextFieldFeatureDmxRangeFrom;
    QLineEdit* TextFieldFeatureDmxRangeTo;
    QLabel* LabelFeature5;
    QLabel* LabelFeaturePhysical;
    QLabel* LabelFeature1;
    QLabel* LabelFeature;
    // Holds the subattribute the panel shows and edits.
    QLabel* LabelSubAttributeCurrent;
    QLabel* LabelFeatureDmxRange;
    QCheckBox* CheckBox1;
    QLabel* LabelFeature6;
    QLabel* LabelFeature7;
    QFrame* RectangleColourChip;
    // Says, while more than one channel holds the subattribute, that a value edited
    // here changes in all of them.
    QLabel* LabelSharedRanges;

    // The panel's fields in their tab order, for the window that embeds it.
    QList<QWidget*> tabOrder() const;

    // Shows the selected channel's own function of the subattribute in
    // LabelSubAttributeCurrent (the values the export writes for it), with the DMX
    // range at that channel's resolution.
    void RefreshSubattributeDisplay();
    // Stores one field's text (named by the field's control name) for the pair: that
    // column, and only that one, in the rows of every channel that holds the pair and
    // in the remembered values; the DMX fields go back to 24 bits.
    // A text the field showed already is not written back; one its rule refuses is
    // not stored: the field shows its stored value again and a message says why.
    void LostFocusUpdate(const QString& controlName, const QString& text);
    void LostFocusUpdateAll();
    void EnableDisableSubAtts(bool enable);
    // Writes the main window's group-box caption and shows the colour chip of the
    // colour-mixing attributes.
    void GroupBoxCaptionUpdate();

    // "Allow Editing" ticked or unticked by the user.
    void CheckBox1_Action();
    // The focus has left the panel.
    void Event_LostFocus();

    // SubAttributePanelLink
    void clearRangeFields() override;
    bool holdsUnsavedInput() const override;

    // What each field showed at the last refresh, or holds since it was stored: the
    // texts that stand for the stored values, one per range field in the order
    // LostFocusUpdateAll stores them. A window that puts the fields back puts these
    // back beside them.
    QStringList shownTexts() const { return shown_; }
    void setShownTexts(const QStringList& texts);

    // What one range field stands for (its column, rule and name in a message).
    struct RangeField;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Edit;
    // The values the panel shows for the subattribute in LabelSubAttributeCurrent,
    // loaded into the six range properties: the main window's selected channel's own.
    // Where that channel holds no function of the subattribute, the remembered values
    // of the pair with the main window's attribute. Answers the resolution they are
    // shown at: the fine channel of the channel they belong to (16 or 8), 0 when no
    // channel row of the pair tells.
    qint32 readShownValues(DBAccessController& c) const;
    // The field of that control name (letter case ignored), or null.
    const RangeField* rangeFieldNamed(const QString& controlName) const;
    // Why the text cannot be stored in the field, or empty when it can.
    QString problemOf(const RangeField& field, const QString& text) const;
    // A DMX field's text at the channel's resolution, as the 24-bit value it stands for.
    qint64 dmxAt24Bits(const RangeField& field, const QString& text) const;
    // The edits that would turn the DMX range backwards, with the reason; they are
    // taken out of the edits.
    QString refuseBackwardsDmxRange(QList<Edit>* edits, QList<Edit>* refused) const;
    // The fields given (name, text) as one unit: the changed ones that pass their rule
    // stored all, or none; one message for whatever was refused or failed.
    void storeRangeFields(const QList<std::pair<QString, QString>>& fields);
    // The main window that embeds the panel; null while it stands alone.
    Window1* owner() const;
    QString attributeName() const;
    QList<QLineEdit*> rangeFields() const;

    QMetaObject::Connection focusWatch_;
    QStringList shown_;
};
