/*
 * Builds a translucent 140 by 38 search widget: a yellow, digits-only line edit with a yellow
 * square holding a clear button at its right end. Each change of the field's text goes to the
 * populate callback and shows the clear button. Pressing the clear button empties the field, which
 * runs that same path with empty text before the button is hidden. genericSearchSwatchbook's
 * callback calls its host's PopulateSwatchList.
 */
#include "colour_media/NumericSearchBox.h"

#include "colour_media/WindowSwatchbook.h"
#include "shell/Pictures.h"
#include "store/Module1.h"
#include "ui/Anchors.h"
#include "ui/KeyFilter.h"
#include "ui/WindowKinds.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// The rectangles given to Anchors below are measured in this size, which is also the widget's
// starting size.
constexpr QSize kDesignSize(140, 38);
const char* const kYellow = "rgb(254, 254, 0)";

} // namespace

NumericSearchBox::NumericSearchBox(QWidget* parent, Populate populate)
    : QWidget(parent), populate_(std::move(populate)) {
    setAttribute(Qt::WA_TranslucentBackground);
    resize(kDesignSize);
    auto* anchors = new Anchors(this, kDesignSize);
    constexpr int LB = Anchors::Left | Anchors::Bottom;

    // The field runs from x 3 to 3 + 111 = 114, where the clear background begins, so the two
    // yellow areas meet with no gap.
    cuelistSearchBox = anchors->place(new QLineEdit(this), {3, 8, 111, 22}, LB);
    cuelistSearchBox->setPlaceholderText(QStringLiteral("Search Number"));
    cuelistSearchBox->setFrame(false);
    cuelistSearchBox->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cuelistSearchBox->setAttribute(Qt::WA_MacShowFocusRect, false);
    cuelistSearchBox->setStyleSheet(
        QStringLiteral("QLineEdit { background: %1; color: black; border: none; }").arg(QLatin1String(kYellow)));
    KeyFilter::install(cuelistSearchBox, Module1::AllowOnlyNumeric);
    // Return and Escape belong to the field, which swallows them: no shortcut of the
    // window (or of a dialog behind it) may take them first.
    keepReturnAndEscape(cuelistSearchBox);

    cuelistSearchClearBkgr = anchors->place(new QWidget(this), {114, 8, 22, 22}, LB);
    cuelistSearchClearBkgr->setObjectName(QStringLiteral("cuelistSearchClearBkgr"));
    cuelistSearchClearBkgr->setStyleSheet(
        QStringLiteral("#cuelistSearchClearBkgr { background: %1; border: none; }").arg(QLatin1String(kYellow)));
    // A plain QWidget paints a style-sheet background only with this attribute; without it the
    // yellow behind the transparent button would not show.
    cuelistSearchClearBkgr->setAttribute(Qt::WA_StyledBackground);

    cuelistSearchClear = new QToolButton(cuelistSearchClearBkgr);
    cuelistSearchClear->setGeometry(0, 0, 22, 22);
    cuelistSearchClear->setAutoRaise(true);
    // Clicking the button leaves keyboard focus in the field.
    cuelistSearchClear->setFocusPolicy(Qt::NoFocus);
    cuelistSearchClear->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; "
                                                     "color: black; }"));
    const QPixmap picture = Pictures::clearX();
    // Without a picture, the button shows a multiplication sign as its text.
    if (picture.isNull()) {
        cuelistSearchClear->setText(QStringLiteral("\u00D7"));
    } else {
        cuelistSearchClear->setIcon(QIcon(picture));
        cuelistSearchClear->setIconSize(QSize(16, 16));
    }
    // Hidden until the text first changes.
    cuelistSearchClear->hide();

    // textChanged fires for typed edits and for setText alike, so clearing also refills the host's
    // list.
    connect(cuelistSearchBox, &QLineEdit::textChanged, this, [this] { cuelistSearchBox_TextChange(); });
    // The list comes back at the press, as soon as the user touches the button.
    connect(cuelistSearchClear, &QToolButton::pressed, this, [this] { cuelistSearchClear_MouseDown(); });
}

void NumericSearchBox::cuelistSearchBox_TextChange() {
    // An empty callback is skipped; the button is still shown.
    if (populate_)
        populate_(cuelistSearchBox->text());
    cuelistSearchClear->show();
    cuelistSearchClear->setEnabled(true);
}

void NumericSearchBox::cuelistSearchClear_MouseDown() {
    // setText emits textChanged, which refills with empty text and shows the button again; the
    // hide must come after it, or the button would stay visible.
    cuelistSearchBox->setText(QString());
    cuelistSearchClear->hide();
}

genericSearchSwatchbook::genericSearchSwatchbook(WindowSwatchbook* host)
    : NumericSearchBox(host, [host](const QString& text) { host->PopulateSwatchList(text); }) {}
