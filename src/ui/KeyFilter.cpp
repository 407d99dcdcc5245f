/*
 * Lets a field vet each key press before it edits anything. filterKeyText reduces the key to one
 * character: a control code for editing and navigation keys, or the typed printable character. The
 * installed filter's answer then decides whether the press is swallowed. Shortcuts with Control or
 * Meta, and modifiers pressed alone, pass on untouched.
 */
#include "ui/KeyFilter.h"

#include <QKeyEvent>
#include <QWidget>

QString filterKeyText(const QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QString(QChar(8));
    case Qt::Key_Tab:
    // Tab and Backtab give the same code, so the filter cannot tell them apart.
    case Qt::Key_Backtab:
        return QString(QChar(9));
    case Qt::Key_Home:
        return QString(QChar(1));
    case Qt::Key_End:
        return QString(QChar(4));
    case Qt::Key_Left:
        return QString(QChar(28));
    case Qt::Key_Right:
        return QString(QChar(29));
    case Qt::Key_Up:
        return QString(QChar(30));
    case Qt::Key_Down:
        return QString(QChar(31));
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Return:
        return QString(QChar(13));
    case Qt::Key_Enter:
        return QString(QChar(3));
    case Qt::Key_Escape:
        return QString(QChar(27));
    default:
        break;
    }
    const QString text = event->text();
    if (text.size() == 1 && text.at(0).isPrint())
        return text;
    // A character beyond the basic plane arrives as two units; it is still one key.
    if (text.size() == 2 && text.at(0).isHighSurrogate())
        return text;
    // Any other key, one that types nothing or a character that is not printable, still reaches
    // the filter, as empty text.
    return QString();
}

KeyFilter::KeyFilter(Filter filter, QObject* parent) : QObject(parent), filter_(filter) {}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    // A modifier pressed alone types nothing and edits nothing.
    switch (key->key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Meta:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_CapsLock:
        return false;
    default:
        break;
    }
    return filter_(filterKeyText(key));
}

void KeyFilter::install(QWidget* field, Filter filter) {
    // The filter is made the field's child, so it is deleted along with the field.
    field->installEventFilter(new KeyFilter(filter, field));
}
