#include "channel_editor/ContainerControlAttributePicker.h"

#include "channel_editor/WindowDmxAdd.h"
#include "store/ConsoleValues.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "store/ValueConverter.h"
#include "ui/KeyFilter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>
#include <QSignalBlocker>

namespace {

// Common attributes first; the catalogue's own order within each group.
constexpr const char* kAllOfPresetType =
    "SELECT ATTRIBUTE_NAME FROM presettypes_table WHERE (PRESETTYPE_NAME = ?) AND (FIRSTSUBATTRIBUTE='True') "
    "ORDER BY COMMON DESC, P_KEY";
// "%" and "_" typed by the user keep their meaning as wildcards.
constexpr const char* kSearchInPresetType =
    "SELECT ATTRIBUTE_NAME FROM presettypes_table WHERE (PRESETTYPE_NAME = ?) AND (FIRSTSUBATTRIBUTE='True') "
    "AND (ATTRIBUTE_NAME LIKE ?) ORDER BY COMMON DESC, P_KEY";

QLabel* makeLabel(QWidget* parent, const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text, parent);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLineEdit* makeNumberField(QWidget* parent, KeyFilter::Filter filter = Module1::AllowOnlyNumeric) {
    auto* field = new QLineEdit(parent);
    KeyFilter::install(field, filter);
    return field;
}

void styleHeading(QLabel* label) {
    QFont f = label->font();
    f.setPointSize(9);
    label->setFont(f);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor(75, 75, 75));
    label->setPalette(p);
}

} // namespace

ContainerControlAttributePicker::ContainerControlAttributePicker(WindowDmxAdd* host, QWidget* parent)
    : QWidget(parent), host_(host) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    resize(456, 225);
    CreateControls();
    ComboBox1_Open();
    styleHeading(LabelDmxCoarse);
    styleHeading(LabelDmxFine);
}

void ContainerControlAttributePicker::CreateControls() {
    auto place = [](QWidget* control, int left, int top, int width, int height) {
        control->setGeometry(left, top, width, height);
    };

    ComboBox1 = new QComboBox(this);
    ComboBox1->setEditable(true);
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setAttribute(Qt::WA_MacShowFocusRect, false);
    place(ComboBox1, 92, 20, 204, 20);
    Label1 = makeLabel(this, QStringLiteral("Attribute:"), Qt::AlignRight);
    place(Label1, 1, 20, 88, 20);
    CheckBox16Bit = new QCheckBox(this);
    place(CheckBox16Bit, 209, 73, 19, 20);
    Label2 = makeLabel(this, QStringLiteral("DMX Channel:"), Qt::AlignRight);
    place(Label2, -5, 73, 97, 20);
    LabelDmxCoarse = makeLabel(this, QStringLiteral("Coarse"), Qt::AlignHCenter);
    place(LabelDmxCoarse, 95, 52, 48, 20);
    LabelDmxFine = makeLabel(this, QStringLiteral("Fine"), Qt::AlignHCenter);
    place(LabelDmxFine, 151, 52, 48, 20);
    TextFieldDmxCoarse = makeNumberField(this);
    place(TextFieldDmxCoarse, 95, 72, 48, 22);
    TextFieldDmxFine = makeNumberField(this);
    place(TextFieldDmxFine, 151, 72, 48, 22);
    // Degrees take a decimal point: a data sheet's tilt of 265.5 is typed as it stands.
    TextFieldPhysEntry2 = makeNumberField(this, Module1::AllowOnlyDecimal);
    place(TextFieldPhysEntry2, 317, 191, 48, 22);
    TextFieldPhysEntry2->hide();
    TextFieldPhysEntry1 = makeNumberField(this, Module1::AllowOnlyDecimal);
    place(TextFieldPhysEntry1, 317, 163, 48, 22);
    TextFieldPhysEntry1->hide();
    Separator1 = new QFrame(this);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    place(Separator1, 20, 154, 416, 4);
    LabelPhys1 = makeLabel(this, QString(), Qt::AlignRight);
    place(LabelPhys1, 20, 164, 290, 20);
    LabelPhys1->hide();
    LabelPhys2 = makeLabel(this, QString(), Qt::AlignRight);
    place(LabelPhys2, 20, 191, 290, 20);
    LabelPhys2->hide();
    LabelPhysUnits1 = makeLabel(this, QString(), Qt::AlignLeft);
    place(LabelPhysUnits1, 371, 164, 60, 20);
    LabelPhysUnits1->hide();
    LabelPhysUnits2 = makeLabel(this, QString(), Qt::AlignLeft);
    place(LabelPhysUnits2, 371, 192, 60, 20);
    LabelPhysUnits2->hide();
    Label3 = makeLabel(this, QStringLiteral("Highlight:"), Qt::AlignRight);
    place(Label3, -7, 114, 97, 20);
    TextFieldHighlight = makeNumberField(this);
    place(TextFieldHighlight, 95, 114, 48, 22);
    RectangleColorDisplay = new ColourSwatch(this);
    place(RectangleColorDisplay, 301, 20, 21, 20);
    RectangleColorDisplay->hide();
    LabelPhysUnits = makeLabel(this, QStringLiteral("16-Bit"), Qt::AlignLeft);
    place(LabelPhysUnits, 230, 72, 60, 20);

    connect(ComboBox1, &QComboBox::editTextChanged, this, [this] { ComboBox1_TextChanged(); });
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1_Change(); });
    connect(CheckBox16Bit, &QCheckBox::toggled, this, [this] { CheckBox16Bit_Action(); });
    connect(TextFieldDmxCoarse, &QLineEdit::textChanged, this, [this] { TextFieldDmxCoarse_TextChange(); });
    connect(TextFieldDmxFine, &QLineEdit::textChanged, this, [this] { TextFieldDmxFine_TextChange(); });
    connect(TextFieldHighlight, &QLineEdit::textChanged, this, [this] { TextFieldHighlight_TextChange(); });
    // A press on the box's arrow reaches the box, one on its text the line edit inside.
    ComboBox1->installEventFilter(this);
    ComboBox1->lineEdit()->installEventFilter(this);
    ComboBox1->view()->installEventFilter(this);
    // A pick or a typed text replaces what the press emptied.
    connect(ComboBox1, &QComboBox::activated, this, [this] { textBeforePress_.clear(); });
    connect(ComboBox1->lineEdit(), &QLineEdit::textEdited, this, [this] { textBeforePress_.clear(); });
}

QList<QWidget*> ContainerControlAttributePicker::tabOrder() const {
    return {ComboBox1,           TextFieldDmxCoarse,  TextFieldDmxFine,  CheckBox16Bit,
            TextFieldPhysEntry1, TextFieldPhysEntry2, TextFieldHighlight};
}

QString ContainerControlAttributePicker::attributeText() const {
    return ComboBox1->currentText();
}

void ContainerControlAttributePicker::setAttributeTextAndSearch(const QString& text) {
    if (ComboBox1->currentText() == text)
        ComboBox1_TextChanged();
    else
        ComboBox1->setEditText(text);
}

bool ContainerControlAttributePicker::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && (watched == ComboBox1 || watched == ComboBox1->lineEdit()))
        ComboBox1_MouseDown();
    // Escape in the open list closes the list, and nothing else: the dialog's own
    // Escape (Cancel) must not see it, and the attribute stays.
    if (event->type() == QEvent::KeyPress && watched == ComboBox1->view() &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        ComboBox1->hidePopup();
        if (ComboBox1->currentText().isEmpty() && !textBeforePress_.isEmpty())
            ComboBox1->setEditText(textBeforePress_);
        textBeforePress_.clear();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ContainerControlAttributePicker::replaceRows(const QStringList& attributes) {
    // Emptying an editable box would also empty its text and select a first row when
    // rows arrive; neither may happen, and neither may raise the text handler again.
    QLineEdit* edit = ComboBox1->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const QSignalBlocker blockBox(ComboBox1);
    const QSignalBlocker blockEdit(edit);
    ComboBox1->clear();
    ComboBox1->addItems(attributes);
    ComboBox1->setCurrentIndex(-1);
    edit->setText(text);
    edit->setCursorPosition(cursor);
}

namespace {

QStringList attributeNames(const store::Rows& rows) {
    QStringList attributes;
    attributes.reserve(qsizetype(rows.size()));
    for (const store::Row& row : rows)
        attributes.append(row.text("ATTRIBUTE_NAME"));
    return attributes;
}

} // namespace

void ContainerControlAttributePicker::ComboBox1_Open() {
    // The box completes nothing on its own: the list narrows by the search instead.
    ComboBox1->setCompleter(nullptr);
    replaceRows({});
    bool ok = false;
    const store::Rows rows = Module1::myDB->query(kAllOfPresetType, {Module1::persitantTabDmxAdd}, &ok);
    if (!ok)
        return;
    replaceRows(attributeNames(rows));
}

void ContainerControlAttributePicker::ComboBox1_TextChanged() {
    const QString search = ComboBox1->currentText().toUpper();
    bool ok = false;
    const store::Rows rows =
        search.isEmpty()
            ? Module1::myDB->query(kAllOfPresetType, {Module1::persitantTabDmxAdd}, &ok)
            : Module1::myDB->query(kSearchInPresetType,
                                   {Module1::persitantTabDmxAdd, QStringLiteral("%") + search + QStringLiteral("%")},
                                   &ok);
    if (!ok)
        return;
    replaceRows(attributeNames(rows));
    RectangleColorDisplay->hide();
    DrawPhysicalEntry(search);
    if (host_)
        host_->SetColourButtonsStatus();
}

void ContainerControlAttributePicker::ComboBox1_Change() {
    if (host_)
        host_->SetColourButtonsStatus();
}

void ContainerControlAttributePicker::ComboBox1_MouseDown() {
    if (host_)
        host_->SetColourButtonsStatus();
    if (!ComboBox1->currentText().isEmpty())
        textBeforePress_ = ComboBox1->currentText();
    ComboBox1->setEditText(QString());
}

void ContainerControlAttributePicker::CheckBox16Bit_Action() {
    {
        const QScopedValueRollback writing(writingFine_, true);
        if (!CheckBox16Bit->isChecked()) {
            TextFieldDmxFine->setText(QString());
        } else if (TextFieldDmxFine->text().isEmpty()) {
            // Ticked again, the channel gets its own fine channel back; only one that
            // has none is offered the channel after its coarse one.
            const qint32 coarse = numbers::wholeNumber(TextFieldDmxCoarse->text());
            if (!ownFine_.isEmpty())
                TextFieldDmxFine->setText(ownFine_);
            else if (coarse > 0)
                TextFieldDmxFine->setText(QString::number(numbers::toWhole(double(coarse) + 1)));
        }
    }
    showHighlightAtResolution();
}

void ContainerControlAttributePicker::TextFieldDmxCoarse_TextChange() {
    if (!CheckBox16Bit->isChecked())
        return;
    // The fine channel follows the coarse one: unticking empties it and ticking fills
    // it anew from the coarse channel, in place of the channel's own.
    ownFine_.clear();
    CheckBox16Bit->setChecked(false);
    CheckBox16Bit->setChecked(true);
}

void ContainerControlAttributePicker::TextFieldDmxFine_TextChange() {
    const QString fine = TextFieldDmxFine->text();
    // A pasted "-1" or "abc" is no fine channel, nor the lack of one: unticking would
    // empty the field and make the channel 8-bit without a word. Box and field stay as
    // they are, for the save to refuse the text.
    if (!fine.trimmed().isEmpty() && !consolevalues::isWholeNumberText(fine, false))
        return;
    const bool sixteenBit = consolevalues::isSixteenBitChannel(fine);
    // Emptied or 0, the field keeps the channel's fine channel for a tick to give back.
    if (sixteenBit && !writingFine_)
        ownFine_ = fine;
    CheckBox16Bit->setChecked(sixteenBit);
}

void ContainerControlAttributePicker::giveFine(const QString& text) {
    const bool sixteenBit = consolevalues::isSixteenBitChannel(text);
    {
        // Set first, the box agrees with the text loaded next, which so stays as given.
        const QSignalBlocker asGiven(CheckBox16Bit);
        CheckBox16Bit->setChecked(sixteenBit);
    }
    {
        const QScopedValueRollback writing(writingFine_, true);
        TextFieldDmxFine->setText(text);
    }
    ownFine_ = sixteenBit ? text : QString();
}

void ContainerControlAttributePicker::TextFieldHighlight_TextChange() {
    if (showingHighlight_)
        return;
    // Typed, pasted or loaded: the value the user means, at the resolution shown now.
    highlightGiven_ = TextFieldHighlight->text();
    highlightGivenAt16Bit_ = CheckBox16Bit->isChecked();
}

void ContainerControlAttributePicker::giveHighlight(const QString& text) {
    highlightGiven_ = text;
    highlightGivenAt16Bit_ = CheckBox16Bit->isChecked();
    TextFieldHighlight->setText(text);
}

void ContainerControlAttributePicker::showHighlightAtResolution() {
    const bool sixteenBit = CheckBox16Bit->isChecked();
    QString shown = highlightGiven_;
    // Empty stays empty; a text that is no whole number is left for the save to judge.
    if (sixteenBit != highlightGivenAt16Bit_ && consolevalues::isWholeNumberText(shown, false))
        shown = QString::number(rescaleBetween8And16Bit(consolevalues::wholeValue(shown), sixteenBit));
    const QScopedValueRollback showing(showingHighlight_, true);
    TextFieldHighlight->setText(shown);
}

void ContainerControlAttributePicker::DrawPhysicalEntry(const QString& attributeName) {
    struct Row {
        QLabel* label;
        QLineEdit* entry;
        QLabel* units;
    };
    const Row rows[] = {{LabelPhys1, TextFieldPhysEntry1, LabelPhysUnits1},
                        {LabelPhys2, TextFieldPhysEntry2, LabelPhysUnits2}};
    auto show = [](const Row& row, const QString& label, const QString& cue) {
        row.label->setText(label);
        row.units->setText(QStringLiteral("(degrees)"));
        row.entry->setPlaceholderText(cue);
        row.label->show();
        row.entry->show();
        row.units->show();
    };
    auto hide = [](const Row& row) {
        row.label->setText(QString());
        row.units->setText(QString());
        row.entry->setText(QString());
        row.label->hide();
        row.entry->hide();
        row.units->hide();
    };
    auto is = [&](const char* name) {
        return attributeName.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
    };

    if (is("PAN") || is("TILT")) {
        const bool pan = is("PAN");
        show(rows[0], pan ? QStringLiteral("Total physical range of Pan:") : QStringLiteral("Total physical range of Tilt:"),
             pan ? QStringLiteral("540") : QStringLiteral("270"));
        // A pan or tilt channel has no second range; after a zoom channel it would
        // still offer the zoom's maximum angle.
        hide(rows[1]);
    } else if (is("ZOOM")) {
        show(rows[0], QStringLiteral("Zoom angle when Dmx value is minimum:"), QStringLiteral("14"));
        show(rows[1], QStringLiteral("Zoom angle when Dmx value is maximum:"), QStringLiteral("55"));
    } else {
        hide(rows[0]);
        hide(rows[1]);
    }
}
