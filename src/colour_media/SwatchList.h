#pragma once

#include <QString>

class ListBox;
class QPainter;
class QSize;

// The gel lists: one row per gel of the swatch books, searched by number and painted in
// the gel's colour. The picker's list and the scroller wizard's lists are all set up
// here, so a gel looks and behaves the same wherever it is chosen.
//
// A swatch list has the columns "Swatch" (the book), "Number" (the gel key, letters
// included), "Name" and "RGB" (the colour as "R G B" text, also the cell's tag).
namespace swatchlist {

constexpr int kColourColumn = 3;

// Makes a list a swatch list: the four headings and their widths, one row selected at
// a time and outlined so it keeps its colour, no dragging, a vertical scroll bar only
// while needed, columns the user cannot resize, a heading click sorts. Installs the
// colour painting on the "RGB" column and the arrow-key rule.
void setUp(ListBox* list);

// The digits of a search text, in order; everything else is dropped ("R-02" gives "02").
QString searchDigits(const QString& searchText);

// The digits of a gel key, with one "0" at the front dropped when asked ("SG001" gives
// "01" so, "105X" gives "105" without).
QString keyDigits(const QString& key, bool dropLeadingZero);

// The name a gel gives the wheel slot whose medium it becomes, wherever it is chosen
// (a frame of the wheel wizard, a gel picked in the channel-set dialog): a short code
// for the books that have one ("L002", "R02", "G105"), the gel's own name for the
// others. Books are matched whole, without regard to letter case.
QString mediaName(const QString& book, const QString& key, const QString& gelName);
// The same for a row of a swatch list; empty for a row the list does not have.
QString mediaNameOfRow(const ListBox& list, int row);

// Refills the list with every gel whose key holds the search text's digits as one
// unbroken run (every gel for none), in the order the books were stored. A failed query
// shows "DB Error: " with the database's message, leaves the rows as they were and
// answers false.
bool populate(ListBox* list, const QString& searchText);

// The colour painting rule: every cell of a row is filled with the colour of the row's
// colour cell, and its text is written white where that colour is too dark for the
// list's own text colour. Rows below the last are left alone. Both answer false, so the
// list goes on drawing (the outline of a selected row, the text in the pen set here).
// The wizard's frame list keeps its colour in another column.
bool paintCellBackground(const ListBox& list, QPainter& g, const QSize& cell, int row, int colourColumn);
bool paintCellText(const ListBox& list, QPainter& g, int row, int colourColumn);
// Installs the two as the list's paint hooks.
void paintInGelColours(ListBox* list, int colourColumn);

// A colour whose text is written white: two of its components (each held to 0..255)
// sum below 50.
bool wantsWhiteText(const QString& rgbText);


} // namespace swatchlist
