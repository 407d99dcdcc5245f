#pragma once

#include "store/WindowLinks.h"

#include <QColor>
#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;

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

    // The panel's fields in their tab order, for the window that embeds it.
    QList<QWidget*> tabOrder() const;

    // SubAttributePanelLink
    void clearRangeFields() override;
};
