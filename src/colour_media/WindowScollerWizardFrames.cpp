#include "colour_media/WindowScollerWizard.h"

#include "store/ColourText.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

// The wizard's frames: adding, naming, numbering, loading, and writing them as a wheel.

namespace {

bool sameText(const QString& a, const char* b) {
    return a.compare(QLatin1StringView(b), Qt::CaseInsensitive) == 0;
}

} // namespace

QString WindowScollerWizard::StripLettersAndZeros(const QString& text, bool dropLeadingZero) {
    QString digits;
    for (const QChar c : text) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (dropLeadingZero && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

QString WindowScollerWizard::shortMediaName(const QString& book, const QString& key, const QString& gelName) {
    if (sameText(book, "Lee"))
        return QStringLiteral("L") + key;
    if (sameText(book, "Roscolux") || sameText(book, "Supergel"))
        return QStringLiteral("R") + StripLettersAndZeros(key, true);
    if (sameText(book, "GamColor"))
        return QStringLiteral("G") + StripLettersAndZeros(key, false);
    return gelName;
}

void WindowScollerWizard::AddFrame() {
    const ListBox* gels = ListboxColourPicker;
    // The row last clicked may be gone since: a search with fewer gels refilled the list.
    if (mRowColorPicker < 0 || mRowColorPicker >= gels->rowCount())
        return;
    ListBox* frames = ListboxSlots;
    frames->addRow();
    const int r = frames->lastIndex();
    frames->setCell(r, 0, QString::number(frames->rowCount()));
    frames->setCell(r, 2, gels->cell(mRowColorPicker, 3));
    frames->setCell(r, 1,
                    shortMediaName(gels->cell(mRowColorPicker, 0), gels->cell(mRowColorPicker, 1),
                                   gels->cell(mRowColorPicker, 2)));
    frames->scrollToItem(frames->item(r, 0));
    frames->viewport()->update();
}

QString WindowScollerWizard::GetIndividualRgbValue(const QString& rgbText, const QString& componentName) const {
    return colourtext::component(rgbText, componentName);
}

void WindowScollerWizard::LoadFromWheelsDB() {
    ListBox* frames = ListboxSlots;
    frames->removeAllRows();
    if (!Module1::myDB)
        return;
    // In slot order: the rows of a wheel need not be stored in it, and "Done" writes
    // the frames back by their place in the list.
    bool ok = false;
    const store::Rows rows = Module1::myDB->query(
        "SELECT WHEEL_SLOT_MEDIA_NAME, WHEEL_SLOT_MEDIA_RED, WHEEL_SLOT_MEDIA_GREEN, WHEEL_SLOT_MEDIA_BLUE "
        "FROM wheel_table WHERE WHEEL_ATTRIBUTE_NAME = ? ORDER BY WHEEL_SLOT_INDEX, P_KEY",
        {channelAttribute_}, &ok);
    if (!ok)
        return;
    for (const store::Row& row : rows) {
        frames->addRow();
        const int r = frames->lastIndex();
        frames->setCell(r, 0, QString::number(frames->rowCount()));
        frames->setCell(r, 1, row.text("WHEEL_SLOT_MEDIA_NAME"));
        frames->setCell(r, 2,
                        row.text("WHEEL_SLOT_MEDIA_RED") + u' ' + row.text("WHEEL_SLOT_MEDIA_GREEN") + u' ' +
                            row.text("WHEEL_SLOT_MEDIA_BLUE"));
    }
}

void WindowScollerWizard::PopulateSwatchList(const QString&) {
}

void WindowScollerWizard::RefreshFrameNumber() {
    ListBox* frames = ListboxSlots;
    for (int r = 0; r < frames->rowCount(); ++r) {
        const QString number = QString::number(r + 1);
        if (frames->cell(r, 0) != number)
            frames->setCell(r, 0, number);
    }
}

bool WindowScollerWizard::DoneButton() {
    return false;
}
