/*
 * Sets up a four-column swatch list, fills it from swatchbook_table, and paints each cell in its
 * gel's colour. Rows whose key contains the search text's digits are kept. Column 3 holds the
 * colour as "R G B" text, which the paint hooks read back on each paint. mediaName turns a row's
 * book and key into a short media name.
 */
#include "colour_media/SwatchList.h"

#include "store/ColourText.h"
#include "store/Module1.h"
#include "ui/ListBox.h"

#include <QHeaderView>
#include <QPainter>
#include <algorithm>

namespace swatchlist {

// Gives the list fixed-width columns with the given relative widths, single selection, no drag
// reordering and heading sorts, and installs the gel-colour paint hooks.
void setUp(ListBox* list) {
    list->setHeadings({QStringLiteral("Swatch"), QStringLiteral("Number"), QStringLiteral("Name"),
                       QStringLiteral("RGB")});
    list->setColumnWidths({0.75, 0.5, 1.5, 0.5});
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragReorder(false);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setHeadingSorts(true);
    list->setSelectionOutline(true);
    paintInGelColours(list, kColourColumn);
    list->onKeyDown = [list](const QString& key) { return list->swallowsArrowStep(key); };
}

// Keeps only ASCII digits, in order: "R-27a" gives "27"; text without digits gives an empty
// string.
QString searchDigits(const QString& searchText) {
    QString digits;
    for (const QChar c : searchText) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    return digits;
}

// At most one leading zero is removed: "007" with dropLeadingZero gives "07".
QString keyDigits(const QString& key, bool dropLeadingZero) {
    QString digits = searchDigits(key);
    if (dropLeadingZero && digits.startsWith(u'0'))
        digits.remove(0, 1);
    return digits;
}

// Book names match case-insensitively. Examples: Lee with key "106" gives "L106", Roscolux with
// "R02" gives "R2", and GamColor with "0480" gives "G0480". Any other book returns the gel name
// unchanged.
QString mediaName(const QString& book, const QString& key, const QString& gelName) {
    const auto is = [&](const char* name) {
        return book.compare(QLatin1StringView(name), Qt::CaseInsensitive) == 0;
    };
    if (is("Lee"))
        return QStringLiteral("L") + key;
    if (is("Roscolux") || is("Supergel"))
        return QStringLiteral("R") + keyDigits(key, true);
    if (is("GamColor"))
        return QStringLiteral("G") + keyDigits(key, false);
    return gelName;
}

QString mediaNameOfRow(const ListBox& list, int row) {
    // Out-of-range rows give an empty string.
    if (row < 0 || row >= list.rowCount())
        return {};
    return mediaName(list.cell(row, 0), list.cell(row, 1), list.cell(row, 2));
}

bool populate(ListBox* list, const QString& searchText) {
    bool ok = false;
    // The digits are wrapped as a LIKE pattern: "12" becomes "%12%", which matches every key
    // containing 12. Empty digits become "%%", which matches every row.
    const store::Rows gels = Module1::myDB->query(
        "SELECT GELPOOL_NAME, GEL_KEY, GEL_NAME, RED, GREEN, BLUE FROM swatchbook_table "
        "WHERE GEL_KEY LIKE ? ORDER BY P_KEY",
        {QLatin1Char('%') + searchDigits(searchText) + QLatin1Char('%')}, &ok);
    // If the query fails, the list keeps its old rows.
    if (!ok)
        return false;

    // One repaint for the whole refill, not one per row.
    list->setUpdatesEnabled(false);
    list->removeAllRows();
    // All rows at once: one insertion instead of one per gel.
    list->setRowCount(int(gels.size()));
    // The new cells are announced to the view once, for all of them, not cell by cell.
    QAbstractItemModel* model = list->model();
    // The earlier blocked state is put back afterwards rather than forced off.
    const bool wasBlocked = model->blockSignals(true);
    int row = 0;
    // The fields by their place in the query's column list.
    for (const store::Row& gel : gels) {
        // The colour text is "R G B", joined with single spaces.
        const QString rgb = gel.at(3).toText() + QLatin1Char(' ') + gel.at(4).toText() + QLatin1Char(' ') +
                            gel.at(5).toText();
        list->setCell(row, 0, gel.at(0).toText());
        list->setCell(row, 1, gel.at(1).toText());
        list->setCell(row, 2, gel.at(2).toText());
        list->setCell(row, kColourColumn, rgb);
        list->setCellTag(row, kColourColumn, rgb);
        ++row;
    }
    model->blockSignals(wasBlocked);
    // With no rows there is no valid range to report, so no signal is sent.
    if (row > 0)
        emit model->dataChanged(model->index(0, 0), model->index(row - 1, list->columnCount() - 1));
    list->setUpdatesEnabled(true);
    return true;
}

// Asks for white text when any two channels sum below 50. For example, (10, 30, 200) gives r + g =
// 40, so white text is used.
bool wantsWhiteText(const QString& rgbText) {
    const QColor c = colourtext::colour(rgbText);
    const int r = c.red(), g = c.green(), b = c.blue();
    return r + g < 50 || r + b < 50 || g + b < 50;
}

bool paintCellBackground(const ListBox& list, QPainter& g, const QSize& cell, int row, int colourColumn) {
    // Rows past the end are left unpainted.
    if (row < list.rowCount())
        g.fillRect(QRect(QPoint(0, 0), cell), colourtext::colour(list.cell(row, colourColumn)));
    return false;
}

bool paintCellText(const ListBox& list, QPainter& g, int row, int colourColumn) {
    // Only dark colours set the pen; otherwise the pen is left as it was.
    if (row < list.rowCount() && wantsWhiteText(list.cell(row, colourColumn)))
        g.setPen(QColor(255, 255, 255));
    return false;
}

// Both hooks capture the list pointer and the column, and each reads the colour text anew on every
// paint.
void paintInGelColours(ListBox* list, int colourColumn) {
    list->onCellBackgroundPaint = [list, colourColumn](QPainter& g, const QSize& cell, int row, int) {
        return paintCellBackground(*list, g, cell, row, colourColumn);
    };
    list->onCellTextPaint = [list, colourColumn](QPainter& g, const QSize&, int row, int, int, int) {
        return paintCellText(*list, g, row, colourColumn);
    };
}

} // namespace swatchlist
