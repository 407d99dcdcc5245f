#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;
class WindowSwatchbook;

// The yellow "Search Number" field with a clear button at its right end that filters a
// swatch list by gel number. Every change of its text, typed or set by code, hands the
// text to its host (which refills its list from the text's digits); only digits and
// editing keys can be typed. The clear button empties the text, so the host lists
// every gel again, and hides itself until the text next changes.
class NumericSearchBox : public QWidget {
public:
    // What the host does with the text at each change: refill its swatch list.
    using Populate = std::function<void(const QString& searchText)>;

    NumericSearchBox(QWidget* parent, Populate populate);

    // ---- Controls, in the order they are created ----
    QLineEdit* cuelistSearchBox;
    QWidget* cuelistSearchClearBkgr;
    QToolButton* cuelistSearchClear;

    // ---- Handlers ----
    void cuelistSearchBox_TextChange();
    void cuelistSearchClear_MouseDown();

private:
    Populate populate_;
};

// The search box of the gel picker: it refills the picker's list.
class genericSearchSwatchbook : public NumericSearchBox {
public:
    explicit genericSearchSwatchbook(WindowSwatchbook* host);
};

// The search box of the scroller wizard: the wizard hands it its own refill.
class genericSearch : public NumericSearchBox {
public:
    using NumericSearchBox::NumericSearchBox;
};
