#include "functions/ContainerControlSubAtts.h"

#include "shell/Window1.h"
#include "store/CommandFailure.h"
#include "store/ConsoleValues.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/UserInteraction.h"
#include "store/ValueConverter.h"
#include "ui/KeyFilter.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

#include <algorithm>
#include <iterator>

namespace {

QLineEdit* rangeField(QWidget* parent, const char* name, const QRect& geometry, KeyFilter::Filter filter) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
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

// What each range field stands for: its column, the rule its text must pass and the
// name a message gives it (row label and side, as the user reads them).
struct ContainerControlSubAtts::RangeField {
    enum class Kind { Encoder, Physical, Dmx };
    QLineEdit* ContainerControlSubAtts::*field;
    const char* control;
    const char* column;
    Kind kind;
    const char* caption;
};

// A changed field on its way to the store: its text and the value the column takes.
struct ContainerControlSubAtts::Edit {
    const RangeField* spec;
    QString text;
    QString value;
};

namespace {

using RangeField = ContainerControlSubAtts::RangeField;

// In the order LostFocusUpdateAll stores them, which is also the order of shownTexts().
const RangeField kRangeFields[] = {
    {&ContainerControlSubAtts::TextFieldFeatureDmxRangeFrom, "TextFieldFeatureDmxRangeFrom",
     "CHANNELFUNCTION_MIN_DMX_24", RangeField::Kind::Dmx, "Dmx Range Minumum"},
    {&ContainerControlSubAtts::TextFieldFeatureDmxRangeTo, "TextFieldFeatureDmxRangeTo",
     "CHANNELFUNCTION_MAX_DMX_24", RangeField::Kind::Dmx, "Dmx Range Maximum"},
    {&ContainerControlSubAtts::TextFieldFeatureFrom, "TextFieldFeatureFrom", "CHANNELFUNCTION_FROM",
     RangeField::Kind::Encoder, "Encoder Readout Minumum"},
    {&ContainerControlSubAtts::TextFieldFeatureTo, "TextFieldFeatureTo", "CHANNELFUNCTION_TO",
     RangeField::Kind::Encoder, "Encoder Readout Maximum"},
    {&ContainerControlSubAtts::TextFieldFeaturePhysicalFrom, "TextFieldFeaturePhysicalFrom",
     "CHANNELFUNCTION_PHYSFROM", RangeField::Kind::Physical, "Physical Minumum"},
    {&ContainerControlSubAtts::TextFieldFeaturePhysicalTo, "TextFieldFeaturePhysicalTo", "CHANNELFUNCTION_PHYSTO",
     RangeField::Kind::Physical, "Physical Maximum"},
};
constexpr int kRangeFieldCount = int(std::size(kRangeFields));

int indexOf(const RangeField* spec) {
    return int(spec - kRangeFields);
}

} // namespace

ContainerControlSubAtts::ContainerControlSubAtts(QWidget* parent) : QWidget(parent) {
    resize(561, 128);
    setFocusPolicy(Qt::NoFocus);
    setAutoFillBackground(false);

    TextFieldFeaturePhysicalTo = rangeField(this, "TextFieldFeaturePhysicalTo", {233, 60, 72, 22}, Module1::AllowOnlyDecimalAndMinus);
    TextFieldFeatureTo = rangeField(this, "TextFieldFeatureTo", {233, 28, 72, 22}, Module1::AllowOnlyNumericAndMinus);
    TextFieldFeaturePhysicalFrom = rangeField(this, "TextFieldFeaturePhysicalFrom", {140, 60, 72, 22}, Module1::AllowOnlyDecimalAndMinus);
    TextFieldFeatureFrom = rangeField(this, "TextFieldFeatureFrom", {140, 27, 72, 22}, Module1::AllowOnlyNumericAndMinus);
    TextFieldFeatureDmxRangeFrom = rangeField(this, "TextFieldFeatureDmxRangeFrom", {140, 92, 72, 22}, Module1::AllowOnlyNumeric);
    TextFieldFeatureDmxRangeTo = rangeField(this, "TextFieldFeatureDmxRangeTo", {233, 92, 72, 22}, Module1::AllowOnlyNumeric);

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

    shown_ = QStringList(kRangeFieldCount, QString());

    LabelSharedRanges = label(this, QString(), {434, 34, 124, 80}, Qt::AlignLeft);
    LabelSharedRanges->setObjectName(QStringLiteral("LabelSharedRanges"));
    LabelSharedRanges->setWordWrap(true);
    QFont sharedFont = LabelSharedRanges->font();
    sharedFont.setPointSizeF(sharedFont.pointSizeF() * 0.85);
    LabelSharedRanges->setFont(sharedFont);
    LabelSharedRanges->hide();

    // Each field stores its value when it loses the focus, and all six are stored
    // again when the focus leaves the panel.
    for (QLineEdit* field : rangeFields())
        field->installEventFilter(this);
    connect(CheckBox1, &QCheckBox::clicked, this, &ContainerControlSubAtts::CheckBox1_Action);
    focusWatch_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old && isAncestorOf(old) && !(now && isAncestorOf(now)))
            Event_LostFocus();
    });

    WindowLinks::setSubAttributePanel(this);
}

ContainerControlSubAtts::~ContainerControlSubAtts() {
    // The fields go after this object: nothing may store through it while they do.
    disconnect(focusWatch_);
    for (QLineEdit* field : rangeFields())
        field->removeEventFilter(this);
    if (WindowLinks::subAttributePanel() == this)
        WindowLinks::setSubAttributePanel(nullptr);
}

void ContainerControlSubAtts::setShownTexts(const QStringList& texts) {
    if (texts.size() == kRangeFieldCount)
        shown_ = texts;
}

void ContainerControlSubAtts::clearRangeFields() {
    for (QLineEdit* field : {TextFieldFeatureFrom, TextFieldFeatureTo, TextFieldFeatureDmxRangeFrom,
                             TextFieldFeatureDmxRangeTo, TextFieldFeaturePhysicalFrom, TextFieldFeaturePhysicalTo})
        field->setText(QString());
    shown_ = QStringList(kRangeFieldCount, QString());
}

bool ContainerControlSubAtts::holdsUnsavedInput() const {
    // A field is stored as it is left, and then shows what it stands for.
    for (int i = 0; i < kRangeFieldCount; ++i) {
        if ((this->*kRangeFields[i].field)->text() != shown_[i])
            return true;
    }
    return false;
}

QList<QWidget*> ContainerControlSubAtts::tabOrder() const {
    return {TextFieldFeatureFrom,         TextFieldFeatureTo,         TextFieldFeaturePhysicalFrom,
            TextFieldFeaturePhysicalTo,   TextFieldFeatureDmxRangeFrom, TextFieldFeatureDmxRangeTo,
            CheckBox1};
}

QList<QLineEdit*> ContainerControlSubAtts::rangeFields() const {
    return {TextFieldFeatureDmxRangeFrom, TextFieldFeatureDmxRangeTo, TextFieldFeatureFrom,
            TextFieldFeatureTo,           TextFieldFeaturePhysicalFrom, TextFieldFeaturePhysicalTo};
}

Window1* ContainerControlSubAtts::owner() const {
    return dynamic_cast<Window1*>(window());
}

QString ContainerControlSubAtts::attributeName() const {
    const Window1* w = owner();
    return w ? w->mAttributeNameDmxChannels : QString();
}

bool ContainerControlSubAtts::eventFilter(QObject* watched, QEvent* event) {
    // A physical value takes one decimal point: a second one is not typed. This runs
    // before the field's key filter, which lets points through.
    if (event->type() == QEvent::KeyPress &&
        (watched == TextFieldFeaturePhysicalFrom || watched == TextFieldFeaturePhysicalTo)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* field = static_cast<QLineEdit*>(watched);
        if (!(key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) && key->text() == QLatin1StringView(".")) {
            QString kept = field->text();
            if (field->hasSelectedText())
                kept.remove(field->selectionStart(), field->selectedText().size());
            if (kept.contains(u'.'))
                return true;
        }
    }
    if (event->type() == QEvent::FocusOut) {
        if (auto* field = qobject_cast<QLineEdit*>(watched))
            LostFocusUpdate(field->objectName(), field->text());
    }
    return QWidget::eventFilter(watched, event);
}

qint32 ContainerControlSubAtts::readShownValues(DBAccessController& c) const {
    const QString subAttribute = LabelSubAttributeCurrent->text();
    // Two heads of one attribute hold the pair with ranges and resolutions of their
    // own: the channel shown is the one clicked.
    const Window1* w = owner();
    if (w && c.GetChannelFunctionData(w->mUIDCurrent, subAttribute))
        return consolevalues::isSixteenBitChannel(c.CHANNELTYPE_FINE_VALUE) ? 16 : 8;
    c.GetSubAttributeData(subAttribute, attributeName());
    return c.Lookup8Bit16Bit(subAttribute, attributeName());
}

void ContainerControlSubAtts::RefreshSubattributeDisplay() {
    DBAccessController c;
    const QString subAttribute = LabelSubAttributeCurrent->text();
    const QString attribute = attributeName();
    mBitSize = readShownValues(c);

    TextFieldFeatureFrom->setText(c.CHANNELFUNCTION_FROM);
    TextFieldFeatureTo->setText(c.CHANNELFUNCTION_TO);
    TextFieldFeaturePhysicalFrom->setText(c.CHANNELFUNCTION_PHYSFROM);
    TextFieldFeaturePhysicalTo->setText(c.CHANNELFUNCTION_PHYSTO);
    // The caption names the colour the physical range gives, as now shown.
    GroupBoxCaptionUpdate();

    // Stored at 24 bits, shown at the channel's resolution; at 8 bits while no channel
    // row of the pair tells which.
    TextFieldFeatureDmxRangeFrom->setText(
        QString::number(functionValueAt(numbers::wholeNumber(c.CHANNELFUNCTION_MIN_DMX_24), mBitSize == 16)));
    TextFieldFeatureDmxRangeTo->setText(
        QString::number(functionValueAt(numbers::wholeNumber(c.CHANNELFUNCTION_MAX_DMX_24), mBitSize == 16)));

    if (mBitSize == 8)
        LabelFeatureDmxRange->setText(QStringLiteral("(0-255) 8-bit"));
    else if (mBitSize == 16)
        LabelFeatureDmxRange->setText(QStringLiteral("(0-65535) 16-bit"));
    LabelFeaturePhysical->setText(c.GetSubAttributePhysicalUnits(subAttribute));

    for (int i = 0; i < kRangeFieldCount; ++i)
        shown_[i] = (this->*kRangeFields[i].field)->text();

    // The fields show this channel's values; a value edited here goes to every channel
    // that holds the attribute and subattribute, and to their remembered values.
    const qint32 channels = c.CountChannelsOfSubAttribute(subAttribute, attribute);
    LabelSharedRanges->setText(
        QStringLiteral("Ranges of this channel. %1 channels hold %2: a value edited here changes in all of them.")
            .arg(channels)
            .arg(subAttribute));
    LabelSharedRanges->setVisible(channels > 1);
}

const ContainerControlSubAtts::RangeField* ContainerControlSubAtts::rangeFieldNamed(const QString& controlName) const {
    for (const RangeField& f : kRangeFields) {
        if (controlName.compare(QLatin1StringView(f.control), Qt::CaseInsensitive) == 0)
            return &f;
    }
    return nullptr;
}

QString ContainerControlSubAtts::problemOf(const RangeField& field, const QString& text) const {
    const QString caption = QString::fromLatin1(field.caption);
    switch (field.kind) {
    case RangeField::Kind::Encoder:
        return consolevalues::encoderValueProblem(caption, text);
    case RangeField::Kind::Physical:
        return consolevalues::physicalValueProblem(caption, text);
    case RangeField::Kind::Dmx:
        // Shown at 8 bits also while the resolution is unknown, and taken so.
        return consolevalues::dmxValueProblem(caption, text, consolevalues::dmxTop(mBitSize == 16));
    }
    return {};
}

qint64 ContainerControlSubAtts::dmxAt24Bits(const RangeField& field, const QString& text) const {
    // Back from the resolution the field shows: 16 bits for a 16-bit channel, else
    // 8 bits, as the refresh shows it also while the resolution is unknown. A maximum
    // stands for its whole step, as makers write it: 0-127 beside 128-255 still touch
    // at 16 bits, and the sets laid out in them with them.
    return functionValueTo24(consolevalues::wholeValue(text), mBitSize == 16, &field == &kRangeFields[1]);
}

QString ContainerControlSubAtts::refuseBackwardsDmxRange(QList<Edit>* edits, QList<Edit>* refused) const {
    const RangeField* minimum = &kRangeFields[0];
    const RangeField* maximum = &kRangeFields[1];
    int from = -1;
    int to = -1;
    for (int i = 0; i < edits->size(); ++i) {
        if ((*edits)[i].spec == minimum)
            from = i;
        else if ((*edits)[i].spec == maximum)
            to = i;
    }
    if (from < 0 && to < 0)
        return {};
    const auto refuseBoth = [&] {
        for (int i : {std::max(from, to), std::min(from, to)}) {
            if (i >= 0)
                refused->append(edits->takeAt(i));
        }
    };
    const QString minimumCaption = QString::fromLatin1(minimum->caption);
    const QString maximumCaption = QString::fromLatin1(maximum->caption);
    const QString rule = QStringLiteral("a DMX range runs from its minimum up to its maximum.");

    // The side left alone counts as stored for the channel shown, exactly.
    DBAccessController stored;
    readShownValues(stored);
    const qint64 low = from >= 0 ? (*edits)[from].value.toLongLong()
                                 : consolevalues::wholeValue(stored.CHANNELFUNCTION_MIN_DMX_24);
    const qint64 high = to >= 0 ? (*edits)[to].value.toLongLong()
                                : consolevalues::wholeValue(stored.CHANNELFUNCTION_MAX_DMX_24);
    if (low > high) {
        const QString lowText = from >= 0 ? (*edits)[from].text.trimmed() : shown_[indexOf(minimum)];
        const QString highText = to >= 0 ? (*edits)[to].text.trimmed() : shown_[indexOf(maximum)];
        refuseBoth();
        // A maximum stands for the whole of its step and a minimum for its first value, so
        // a range shown as one step never runs backwards: the shown values tell.
        return QStringLiteral("%1 (%2) lies above %3 (%4): ").arg(minimumCaption, lowText, maximumCaption, highText) +
               rule;
    }
    if (from >= 0 && to >= 0)
        return {}; // every channel of the pair takes both sides

    // The one side edited goes to every other channel of the pair too, whose other side
    // stays its own: it must not turn theirs backwards either.
    const Window1* w = owner();
    qint64 shownUid = 0;
    if (!w || !numbers::parseInteger(w->mUIDCurrent, &shownUid))
        shownUid = -1;
    bool ok = false;
    const store::Rows others = Module1::myDB->query(
        "SELECT ACTUAL_UID, CHANNELTYPE_PART, CHANNELTYPE_COARSE_VALUE, CHANNELTYPE_FINE_VALUE, "
        "CHANNELFUNCTION_MIN_DMX_24, CHANNELFUNCTION_MAX_DMX_24 FROM channeltype_table WHERE P_KEY IN "
        "(SELECT MIN(P_KEY) FROM channeltype_table WHERE (CHANNELFUNCTION_SUBATTRIBUTE = ?) AND "
        "(CHANNELFUNCTION_ATTRIBUTE_NAME = ?) GROUP BY ACTUAL_UID) ORDER BY CHANNELTYPE_PART, P_KEY",
        {LabelSubAttributeCurrent->text(), attributeName()}, &ok);
    if (!ok) {
        refuseBoth(); // unread, the edit could not be checked; the query has said why
        return {};
    }
    for (const store::Row& other : others) {
        if (other.integer("ACTUAL_UID") == shownUid)
            continue;
        const qint64 otherLow = from >= 0 ? low : consolevalues::wholeValue(other.text("CHANNELFUNCTION_MIN_DMX_24"));
        const qint64 otherHigh = to >= 0 ? high : consolevalues::wholeValue(other.text("CHANNELFUNCTION_MAX_DMX_24"));
        if (otherLow <= otherHigh)
            continue;
        const Edit& edited = (*edits)[from >= 0 ? from : to];
        // The other channel's side as its own resolution shows it.
        const qint64 otherSide =
            functionValueAt(from >= 0 ? otherHigh : otherLow,
                            consolevalues::isSixteenBitChannel(other.text("CHANNELTYPE_FINE_VALUE")));
        const QString reason =
            QStringLiteral("%1 (%2) would lie %3 the %4 (%5) of the %6 channel at coarse channel %7 of start "
                           "address %8, which takes it too: ")
                .arg(QString::fromLatin1(edited.spec->caption), edited.text.trimmed(),
                     from >= 0 ? QStringLiteral("above") : QStringLiteral("below"),
                     from >= 0 ? QStringLiteral("maximum") : QStringLiteral("minimum"),
                     QString::number(otherSide), attributeName(), other.text("CHANNELTYPE_COARSE_VALUE"),
                     other.text("CHANNELTYPE_PART")) +
            rule;
        refuseBoth();
        return reason;
    }
    return {};
}

void ContainerControlSubAtts::storeRangeFields(const QList<std::pair<QString, QString>>& fields) {
    if (!Module1::myDB)
        return;
    // Only what the user changed is written: a shown value put back at its column
    // would replace a stored 24-bit value by the step shown.
    QList<Edit> edits;
    QList<Edit> refused;
    QStringList reasons;
    for (const auto& [controlName, text] : fields) {
        const RangeField* spec = rangeFieldNamed(controlName);
        if (!spec || text == shown_[indexOf(spec)])
            continue;
        const QString problem = problemOf(*spec, text);
        if (!problem.isEmpty()) {
            reasons.append(problem);
            refused.append({spec, text, {}});
            continue;
        }
        const QString value =
            spec->kind == RangeField::Kind::Dmx ? QString::number(dmxAt24Bits(*spec, text)) : text.trimmed();
        edits.append({spec, text, value});
    }
    const QString backwards = refuseBackwardsDmxRange(&edits, &refused);
    if (!backwards.isEmpty())
        reasons.append(backwards);

    // A refused field shows its stored value again before anyone is told.
    for (const Edit& e : refused)
        (this->*e.spec->field)->setText(shown_[indexOf(e.spec)]);
    const QString refusal = reasons.join(u'\n');

    bool stored = false;
    if (!edits.isEmpty()) {
        // Each changed field's column in the rows of every channel of the pair and in
        // the remembered values; their other columns stay each channel's own. All of it
        // or none; the fields keep what was typed, for another try.
        CommandFrame unit(*Module1::myDB);
        for (const Edit& e : edits)
            DBAccessController().UpdateSubattributeData(LabelSubAttributeCurrent->text(), attributeName(),
                                                        QString::fromLatin1(e.spec->column), e.value);
        QString whatFailed = QStringLiteral("The range of %1 was not stored").arg(LabelSubAttributeCurrent->text());
        if (!refusal.isEmpty())
            whatFailed = refusal + u'\n' + whatFailed;
        stored = unit.commit(whatFailed);
        if (stored) {
            for (const Edit& e : edits)
                shown_[indexOf(e.spec)] = e.text;
        }
    }
    // A refused field is back at what the caption was worked out from.
    if (stored)
        GroupBoxCaptionUpdate();
    if ((stored || edits.isEmpty()) && !refusal.isEmpty())
        UserInteraction::current().showMessage(refusal);
}

void ContainerControlSubAtts::LostFocusUpdate(const QString& controlName, const QString& text) {
    storeRangeFields({{controlName, text}});
}

void ContainerControlSubAtts::LostFocusUpdateAll() {
    QList<std::pair<QString, QString>> fields;
    for (QLineEdit* field : rangeFields())
        fields.append({field->objectName(), field->text()});
    storeRangeFields(fields);
}

void ContainerControlSubAtts::EnableDisableSubAtts(bool enable) {
    for (QLineEdit* field : rangeFields())
        field->setEnabled(enable);
}

void ContainerControlSubAtts::GroupBoxCaptionUpdate() {
    Window1* w = owner();
    const QString subAttribute = w ? w->mSubAttributeChannelSets : QString();
    const QString prettyName = DBAccessController().FindSubAttrPrettyName(subAttribute);
    QString caption = QStringLiteral("Subattribute: ") + LabelSubAttributeCurrent->text() + QStringLiteral(" (") +
                      prettyName + u')';

    // The direction of the physical range, read as text: "0" to "1" or "1" to "0".
    const QString from = TextFieldFeaturePhysicalFrom->text();
    const QString to = TextFieldFeaturePhysicalTo->text();
    const bool normal = from == QLatin1StringView("0") && to == QLatin1StringView("1");
    const bool inverted = from == QLatin1StringView("1") && to == QLatin1StringView("0");

    static const struct {
        const char* attribute;
        const char* normalName;
        QRgb normalColour;
        const char* invertedName;
        QRgb invertedColour;
    } kChips[] = {
        {"COLORRGB1", "RED", qRgb(255, 0, 0), "CYAN", qRgb(0, 255, 255)},
        {"COLORRGB2", "GREEN", qRgb(0, 255, 0), "MAGENTA", qRgb(255, 0, 255)},
        {"COLORRGB3", "BLUE", qRgb(0, 0, 255), "YELLOW", qRgb(255, 255, 0)},
    };
    DrawColourChip = false;
    QString colourName;
    const QString attribute = attributeName();
    for (const auto& chip : kChips) {
        if (attribute.compare(QLatin1StringView(chip.attribute), Qt::CaseInsensitive) != 0 || !(normal || inverted))
            continue;
        DrawColourChip = true;
        ColourChip = QColor(normal ? chip.normalColour : chip.invertedColour);
        colourName = QString::fromLatin1(normal ? chip.normalName : chip.invertedName);
    }
    caption += u' ' + colourName;
    if (w)
        w->GroupBox1->setTitle(caption);

    if (DrawColourChip) {
        QPalette p = RectangleColourChip->palette();
        p.setColor(QPalette::Window, ColourChip);
        RectangleColourChip->setPalette(p);
        RectangleColourChip->show();
    } else {
        RectangleColourChip->hide();
    }
}

void ContainerControlSubAtts::CheckBox1_Action() {
    // Stores what the fields show before they open or close for editing.
    LostFocusUpdateAll();
    EnableDisableSubAtts(CheckBox1->isChecked());
}

void ContainerControlSubAtts::Event_LostFocus() {
    LostFocusUpdateAll();
}
