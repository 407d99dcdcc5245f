#pragma once

#include <QObject>
#include <QString>

class QKeyEvent;
class QWidget;

// The one-character key a text field's filter is asked about: the typed character,
// or a control character for an editing key (backspace 8, tab 9, home 1, end 4,
// left 28, right 29, up 30, down 31, delete 127, return 13, enter 3, escape 27).
// Keys that type nothing and are none of these give an empty text.
QString filterKeyText(const QKeyEvent* event);

// Swallows the keys of a field that its filter refuses. Chords with Ctrl or Meta pass
// untouched, so copy, paste, undo and select-all keep working; pasted text is not
// filtered.
class KeyFilter : public QObject {
public:
    using Filter = bool (*)(const QString& key);

    KeyFilter(Filter filter, QObject* parent);
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Installs a filter on a field; the filter lives as long as the field.
    static void install(QWidget* field, Filter filter);

private:
    Filter filter_;
};
