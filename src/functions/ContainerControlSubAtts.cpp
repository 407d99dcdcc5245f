#include "functions/ContainerControlSubAtts.h"

#include "store/Module1.h"
#include "ui/KeyFilter.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* rangeField(QWidget* parent, const QRect& geometry, KeyFilter::Filter filter) {
    auto* field = new QLineEdit(parent);
    field->setGeometry(geometry);
    field->setEnabled(false);
    KeyFilter::install(field, filter);
    return field;
}

QLabel* label(QWidget* parent, const QString& text, const QRect& geometry, Qt::Alignment alignment) {
    auto* l = new QLabel(text, parent);
    l->setGeometry(geometry);
    l->setAlignment(alignment | Qt::AlignVCenter);
    return l;
}

} // namespace

ContainerControlSubAtts::ContainerControlSubAtts(QWidget* parent) : QWidget(parent) {
    resize(561, 128);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);

    TextFieldFeaturePhysicalTo = rangeField(this, {233, 60, 72, 22}, Module1::AllowOnlyNumericAndMinus);
    TextFieldFeatureTo = rangeField(this, {233, 28, 72, 22}, Module1::AllowOnlyNumericAndMinus);
    TextFieldFeaturePhysicalFrom = rangeField(this, {140, 60, 72, 22}, Module1::AllowOnlyNumericAndMinus);
    TextFieldFeatureFrom = rangeField(this, {140, 27, 72, 22}, Module1::AllowOnlyNumericAndMinus);
    TextFieldFeatureDmxRangeFrom = rangeField(this, {140, 92, 72, 22}, Module1::AllowOnlyNumeric);
    TextFieldFeatureDmxRangeTo = rangeField(this, {233, 92, 72, 22}, Module1::AllowOnlyNumeric);

    LabelFeature5 = label(this, QStringLiteral("Minumum"), {141, 6, 70, 20}, Qt::AlignHCenter);
    LabelFeaturePhysical = label(this, QString(), {308, 60, 120, 20}, Qt::AlignLeft);
    LabelFeature1 = label(this, QStringLiteral("Maximum"), {233, 6, 68, 20}, Qt::AlignHCenter);
    LabelFeature = label(this, QStringLiteral("Encoder Readout:"), {15, 28, 120, 20}, Qt::AlignRight);

    LabelSubAttributeCurrent = label(this, QStringLiteral("LABEL"), {473, 51, 59, 15}, Qt::AlignLeft);
    QFont subAttributeFont = LabelSubAttributeCurrent->font();
    subAttributeFont.setPointSize(14);
    LabelSubAttributeCurrent->setFont(subAttributeFont);
    LabelSubAttributeCurrent->hide();

    LabelFeatureDmxRange = label(this, QString(), {308, 92, 120, 20}, Qt::AlignLeft);

    CheckBox1 = new QCheckBox(QStringLiteral("Allow Editing"), this);
    CheckBox1->setGeometry(434, 10, 107, 20);
    CheckBox1->setEnabled(false);

    LabelFeature6 = label(this, QStringLiteral("Physical:"), {15, 60, 120, 20}, Qt::AlignRight);
    LabelFeature7 = label(this, QStringLiteral("Dmx Range:"), {15, 92, 120, 20}, Qt::AlignRight);

    RectangleColourChip = new QFrame(this);
    RectangleColourChip->setGeometry(315, 60, 22, 22);
    RectangleColourChip->setFrameShape(QFrame::Box);
    RectangleColourChip->setLineWidth(1);
    RectangleColourChip->setAutoFillBackground(true);
    RectangleColourChip->hide();

    WindowLinks::setSubAttributePanel(this);
}

ContainerControlSubAtts::~ContainerControlSubAtts() {
    if (WindowLinks::subAttributePanel() == this)
        WindowLinks::setSubAttributePanel(nullptr);
}

void ContainerControlSubAtts::clearRangeFields() {
    for (QLineEdit* field : {TextFieldFeatureFrom, TextFieldFeatureTo, TextFieldFeatureDmxRangeFrom,
                             TextFieldFeatureDmxRangeTo, TextFieldFeaturePhysicalFrom, TextFieldFeaturePhysicalTo})
        field->setText(QString());
}

QList<QWidget*> ContainerControlSubAtts::tabOrder() const {
    return {TextFieldFeatureFrom,         TextFieldFeatureTo,         TextFieldFeaturePhysicalFrom,
            TextFieldFeaturePhysicalTo,   TextFieldFeatureDmxRangeFrom, TextFieldFeatureDmxRangeTo,
            CheckBox1};
}
