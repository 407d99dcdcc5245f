#pragma once

#include "ui/ColourSwatch.h"

#include <QColor>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class WindowDmxAdd;

// The panel of the DMX channel dialog in which the attribute is chosen and the DMX
// channels are entered. The dialog fills and reads its controls. Beside them it keeps
// the highlight as last given, with the resolution it was given at: a change between 8
// and 16 bits shows it at the new resolution, converted from what was given and never
// from a text converted before, so that undoing the change gives back the very text.
// For the same reason it keeps the channel's own fine channel, which unticking the
// 16-bit box empties from the field and ticking it again gives back.
//
// The controls' change handlers run whenever a value changes, also when the program
// sets it, and the 16-bit box runs its action only when its value really changes: the
// coupling of the coarse, fine and 16-bit controls relies on both.
class ContainerControlAttributePicker : public QWidget {
public:
    // host: the dialog that embeds the panel, told whenever the attribute may have
    // changed; null for a panel on its own.
    explicit ContainerControlAttributePicker(WindowDmxAdd* host, QWidget* parent = nullptr);

    QComboBox* ComboBox1;
    QLabel* Label1;
    QCheckBox* CheckBox16Bit;
    QLabel* Label2;
    QLabel* LabelDmxCoarse;
    QLabel* LabelDmxFine;
    QLineEdit* TextFieldDmxCoarse;
    QLineEdit* TextFieldDmxFine;
    QLineEdit* TextFieldPhysEntry2;
    QLineEdit* TextFieldPhysEntry1;
    QFrame* Separator1;
    QLabel* LabelPhys1;
    QLabel* LabelPhys2;
    QLabel* LabelPhysUnits1;
    QLabel* LabelPhysUnits2;
    QLabel* Label3;
    QLineEdit* TextFieldHighlight;
    ColourSwatch* RectangleColorDisplay;
    QLabel* LabelPhysUnits;

    // The attribute text as typed or picked.
    QString attributeText() const;
    // Sets the attribute text; the list is searched anew even when the text does not
    // change, so that a new tab lists its own attributes.
    void setAttributeTextAndSearch(const QString& text);

    // ---- Handlers ----
    // Searches the catalogue for the attribute text and refills the list.
    void ComboBox1_TextChanged();
    // Fills the list with the tab's attributes when the panel is built.
    void ComboBox1_Open();
    void ComboBox1_Change();
    // A press on the attribute box: the colour buttons are checked again and the text
    // emptied, so that the whole list of the tab is offered.
    void ComboBox1_MouseDown();
    void CheckBox16Bit_Action();
    void TextFieldDmxCoarse_TextChange();
    void TextFieldDmxFine_TextChange();
    void TextFieldHighlight_TextChange();

    // Shows the highlight of a channel loaded into the panel, as given at the resolution
    // the 16-bit box shows now; remembered so even when the field shows that text
    // already (the channel before it, converted, may have).
    void giveHighlight(const QString& text);
    // Shows the fine channel of a channel loaded into the panel, the 16-bit box telling
    // its resolution by the one rule (loading is no tick of the user's, so the text
    // stays as given: a file's fine="0" unticked and kept), and takes it as the
    // channel's own fine channel.
    void giveFine(const QString& text);

    // Shows and labels the physical-range rows for PAN, TILT and ZOOM; hides and
    // empties them for any other attribute.
    void DrawPhysicalEntry(const QString& attributeName);

    // The fields in their keyboard order.
    QList<QWidget*> tabOrder() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateControls();
    // Replaces the list's rows without touching the text the user typed.
    void replaceRows(const QStringList& attributes);

    // The highlight at the resolution the 16-bit box shows.
    void showHighlightAtResolution();

    WindowDmxAdd* host_;
    QString highlightGiven_;
    bool highlightGivenAt16Bit_ = false;
    // Set while the panel itself shows the highlight converted, which is no new value.
    bool showingHighlight_ = false;
    // The channel's own fine channel, as given or as last typed; empty while it has
    // none, and the box then proposes the one after the coarse channel. A change of
    // the coarse channel while the box is ticked replaces the fine channel by that
    // proposal, so the channel's own is no longer.
    QString ownFine_;
    // Set while the panel itself writes the fine field, which is no fine channel typed.
    bool writingFine_ = false;
    // The text a press on the box emptied to offer the whole tab; an Escape that closes
    // the list without a pick puts it back.
    QString textBeforePress_;
};
