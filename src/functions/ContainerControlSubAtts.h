#pragma once

#include "store/WindowLinks.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <utility>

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
    // Resolution of the channel that carries the subattribute: 8, 16, or 0 when unknown.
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
    // Says, while more than one channel holds the subattribute, that an edit here
    // changes the ranges of all of them.
    QLabel* LabelSharedRanges;

    // The panel's fields in their tab order, for the window that embeds it.
    QList<QWidget*> tabOrder() const;

    // Shows the remembered channel function of the subattribute in
    // LabelSubAttributeCurrent, for the main window's selected attribute, with the DMX
    // range at the channel's resolution.
    void RefreshSubattributeDisplay();
    // Stores one field's text (named by the field's control name) for the pair, in the
    // channel rows and in the remembered values; the DMX fields go back to 24 bits.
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

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // One field's value into the channel's rows and the remembered values, inside the
    // caller's frame; false for a name that is not a range field.
    bool writeRangeField(const QString& controlName, const QString& text);
    // The fields given (name, text) as one unit: stored all, or none with one message.
    void storeRangeFields(const QList<std::pair<QString, QString>>& fields);
    // The main window that embeds the panel; null while it stands alone.
    Window1* owner() const;
    QString attributeName() const;
    QList<QLineEdit*> rangeFields() const;

    QMetaObject::Connection focusWatch_;
};
