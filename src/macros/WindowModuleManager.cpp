/*
 * Lays out a module as a grid of instance numbers: the user picks row and column counts of 1 to
 * 25, then clicks cells to number them one after another from a counter field. Each count change
 * resizes the grid's rows or columns and then refits the grid into a 500-pixel square, with a text
 * size matched to the larger count. Before the attribute list loads, the window registers itself
 * as the instance attribute list, so the store's loader can reach it. The loader then fills the
 * list, and its third column is turned into checkboxes.
 */
#include "macros/WindowModuleManager.h"

#include "shell/Pictures.h"
#include "store/DBAccessController.h"
#include "store/Module1.h"
#include "store/Numbers.h"
#include "ui/KeyFilter.h"
#include "ui/ListBox.h"

#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <limits>

namespace {

// The largest row or column count the popups offer. It is also the number of empty headings the
// grid starts with.
constexpr int kMaxCount = 25;
// The grid always fits this square, shrinking towards its top-left corner.
constexpr int kGridSide = 500;
// The grid's top-left corner in the window. Both the first placement and every resize keep it
// fixed.
constexpr QPoint kGridPlace(397, 55);
const QColor kShade(241, 244, 247);

// The grid's text size for the larger of its two counts.
int textSizeFor(int larger) {
    // For example, 12 rows by 5 columns gives a larger count of 12 and so 22 pixels. Counts of 17
    // or more, and any count below 1, get 12.
    if (larger >= 1 && larger <= 9)
        return 30;
    if (larger >= 10 && larger <= 13)
        return 22;
    if (larger >= 14 && larger <= 16)
        return 16;
    return 12;
}

} // namespace

WindowModuleManager::WindowModuleManager() {
    setWindowTitle(QStringLiteral("Module and Instance Manager"));
    setFixedSize(950, 682);
    // The attribute list is filled through the store while the window opens.
    WindowLinks::setInstanceAttributeList(this);
    CreateControls();
    // The controls open in the order they were created.
    ListboxArrangement_Open();
    PopupMenuRows_Open();
    PopupMenuColumns_Open();
    ListboxInstanceAttributes_Open();
    // The popups' first choice shapes the grid once, as a choice of the user's would.
    PopupMenuRows_Change();
    PopupMenuColumns_Change();
}

// The link is cleared only while it still names this window, so a window registered later stays
// linked.
WindowModuleManager::~WindowModuleManager() {
    if (WindowLinks::instanceAttributeList() == this)
        WindowLinks::setInstanceAttributeList(nullptr);
}

void WindowModuleManager::CreateControls() {
    auto label = [this](const QString& text, const QRect& place, Qt::Alignment align) {
        auto* l = new QLabel(text, this);
        l->setGeometry(place);
        l->setAlignment(align | Qt::AlignVCenter);
        return l;
    };
    auto picture = [this](const QPixmap& pixmap, const QRect& place) {
        auto* canvas = new QLabel(this);
        canvas->setGeometry(place);
        canvas->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        canvas->setPixmap(pixmap);
        canvas->setAttribute(Qt::WA_TranslucentBackground);
        return canvas;
    };
    // Fields for whole numbers, shown on yellow, whose keys pass through the filter installed with
    // Module1::AllowOnlyNumeric.
    auto sizeField = [this](const QRect& place) {
        auto* field = new QLineEdit(this);
        field->setGeometry(place);
        QPalette yellow = field->palette();
        yellow.setColor(QPalette::Base, QColor(255, 255, 0));
        field->setPalette(yellow);
        KeyFilter::install(field, Module1::AllowOnlyNumeric);
        return field;
    };
    const Qt::Alignment right = Qt::AlignRight, left = Qt::AlignLeft;

    ListboxArrangement = new ListBox(this);
    // The full square until the first count change refits the grid to its counts.
    ListboxArrangement->setGeometry(QRect(kGridPlace, QSize(kGridSide, kGridSide)));
    // One empty heading per possible column. The column count is set to the chosen number when the
    // columns popup changes.
    ListboxArrangement->setHeadings(QStringList(kMaxCount, QString()));
    ListboxArrangement->setColumnWidths(QList<double>(kMaxCount, 1.0));
    ListboxArrangement->horizontalHeader()->hide();
    ListboxArrangement->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListboxArrangement->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Numbers go in by clicks only; no cell or row stays selected.
    ListboxArrangement->setSelectionMode(QAbstractItemView::NoSelection);
    ListboxArrangement->setFocusPolicy(Qt::NoFocus);
    // Cells as small as 20 pixels, whatever the text size.
    ListboxArrangement->horizontalHeader()->setMinimumSectionSize(1);
    ListboxArrangement->verticalHeader()->setMinimumSectionSize(1);

    GroupBox1 = new QGroupBox(QStringLiteral("Overall Module Size"), this);
    GroupBox1->setGeometry(20, 20, 344, 168);
    Separator1 = new QFrame(this);
    Separator1->setGeometry(35, 108, 301, 4);
    Separator1->setFrameShape(QFrame::HLine);
    Separator1->setFrameShadow(QFrame::Sunken);
    Canvas2 = picture(Pictures::DistanceY(), {140, 145, 20, 20});
    Canvas1 = picture(Pictures::DistanceX(), {140, 81, 20, 20});
    Label7 = label(QStringLiteral("(mm)"), {316, 81, 38, 20}, left);
    Label6 = label(QStringLiteral("Total X:"), {113, 81, 131, 20}, right);
    Label5 = label(QStringLiteral("(mm)"), {316, 147, 38, 20}, left);
    Label4 = label(QStringLiteral("Total Y:"), {113, 145, 131, 20}, right);
    TextFieldDistanceY = sizeField({250, 144, 60, 22});
    TextFieldDistanceX = sizeField({250, 81, 60, 22});
    PopupMenuRows = new QComboBox(this);
    PopupMenuRows->setGeometry(250, 116, 60, 20);
    PopupMenuColumns = new QComboBox(this);
    PopupMenuColumns->setGeometry(250, 54, 60, 20);
    Label3 = label(QStringLiteral("Number of Rows:"), {113, 115, 131, 20}, right);
    Label2 = label(QStringLiteral("Number of Columns:"), {102, 54, 142, 20}, right);
    Label8 = label(QStringLiteral("(mm)"), {316, 226, 38, 20}, left);
    Label9 = label(QStringLiteral("Instance X:"), {113, 226, 131, 20}, right);
    Canvas4 = picture(Pictures::DistanceX(), {140, 226, 20, 20});
    Label10 = label(QStringLiteral("(mm)"), {316, 256, 38, 20}, left);
    Label11 = label(QStringLiteral("Instance Y:"), {113, 254, 131, 20}, right);
    TextFieldInstanceY1 = sizeField({250, 254, 60, 22});
    TextFieldInstanceX1 = sizeField({250, 226, 60, 22});

    GroupBox2 = new QGroupBox(QStringLiteral("Instance Layout of Module"), this);
    GroupBox2->setGeometry(376, 20, 545, 580);
    PushButton1 = new QPushButton(QStringLiteral("Reset"), this);
    PushButton1->setGeometry(812, 569, 80, 20);
    PushButton1->setAutoDefault(false);
    // The counter field: each grid click writes its text into the cell and moves it one higher.
    // Reset puts it back to 1.
    TextFieldNextNumber = sizeField({589, 567, 38, 22});
    TextFieldNextNumber->setText(QStringLiteral("1"));
    Label1 = label(QStringLiteral("Next click on grid is Instance:"), {370, 568, 211, 20}, right);
    Canvas3 = picture(Pictures::DistanceY(), {140, 256, 20, 20});

    ListboxInstanceAttributes = new ListBox(this);
    ListboxInstanceAttributes->setGeometry(20, 311, 344, 289);
    ListboxInstanceAttributes->setHeadings(
        {QStringLiteral("Patch"), QStringLiteral("Attribute Name"), QStringLiteral("Included")});
    ListboxInstanceAttributes->setColumnWidths({0.2, 1, 0.3});
    ListboxInstanceAttributes->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListboxInstanceAttributes->setZebra(true);

    // The frames lie under what they frame, so that every control inside takes its clicks.
    GroupBox1->lower();
    GroupBox2->lower();

    ListboxArrangement->onCellBackgroundPaint = [this](QPainter& g, const QSize& cell, int row, int column) {
        return ListboxArrangement_CellBackgroundPaint(g, cell, row, column);
    };
    ListboxArrangement->onCellTextPaint = [this](QPainter& g, const QSize& cell, int row, int column, int, int y) {
        return ListboxArrangement_CellTextPaint(g, cell, row, column, y);
    };
    ListboxArrangement->onCellClick = [this](int row, int column, int, int) {
        return ListboxArrangement_CellClick(row, column);
    };
    connect(PushButton1, &QPushButton::clicked, this, [this] { PushButton1_Action(); });
}

// ---- The grid ----

void WindowModuleManager::ListboxArrangement_Open() {
    // Five rows, matching the fifth entry that both count popups select when filled.
    for (int i = 0; i < 5; ++i)
        ListboxArrangement->addRow();
}

bool WindowModuleManager::ListboxArrangement_CellBackgroundPaint(QPainter& g, const QSize& cell, int row,
                                                                 int column) {
    // A checkerboard whose top-left cell is shaded. Painting only paints: the grid's
    // size and text size are set when a count changes.
    if (row % 2 == column % 2)
        g.fillRect(QRect(QPoint(0, 0), cell), kShade);
    return false;
}

bool WindowModuleManager::ListboxArrangement_CellTextPaint(QPainter& g, const QSize& cell, int row, int column,
                                                           int y) {
    const QString text = ListboxArrangement->cell(row, column);
    // Centres the text across the cell. For a cell 100 pixels wide and text 30 pixels wide, x is
    // 50 − 15 = 35. The baseline y is used as the list passes it.
    const double x = cell.width() / 2.0 - g.fontMetrics().horizontalAdvance(text) / 2.0;
    g.drawText(numbers::toWhole(x), y, text);
    return true;
}

bool WindowModuleManager::ListboxArrangement_CellClick(int row, int column) {
    ListboxArrangement->setCell(row, column, TextFieldNextNumber->text());
    // Counting stops at the largest whole number the program keeps, instead of wrapping
    // round to a negative instance.
    const qint64 next = qint64(numbers::wholeNumber(TextFieldNextNumber->text())) + 1;
    TextFieldNextNumber->setText(QString::number(std::min<qint64>(next, std::numeric_limits<qint32>::max())));
    // Taken over whole: the grid keeps no selection.
    return true;
}

void WindowModuleManager::ResizeModuleGrid() {
    const int rows = numbers::wholeNumber(PopupMenuRows->currentText());
    const int columns = numbers::wholeNumber(PopupMenuColumns->currentText());
    // Returns at once if either popup shows no count, so a half-empty choice never resizes the
    // grid.
    if (rows < 1 || columns < 1)
        return;
    const int larger = std::max(rows, columns);
    // One cell side for both directions, so cells stay square. With 5 rows by 7 columns, the side
    // is the whole of 500 / 7 ≈ 71.4, and the grid is 7 cells wide by 5 high.
    const int cell = numbers::toWhole(double(kGridSide) / larger);
    // The cells take the size; the list's border goes round them.
    const int border = 2 * ListboxArrangement->frameWidth();
    ListboxArrangement->setGeometry(QRect(kGridPlace, QSize(columns * cell + border, rows * cell + border)));
    QHeaderView* rowHeader = ListboxArrangement->verticalHeader();
    // The default size covers rows added later, and the loop resizes the rows that already exist.
    rowHeader->setDefaultSectionSize(cell);
    for (int r = 0; r < ListboxArrangement->rowCount(); ++r)
        ListboxArrangement->setRowHeight(r, cell);
    // One equal share per column, so the columns split the new width evenly.
    ListboxArrangement->setColumnWidths(QList<double>(ListboxArrangement->columnCount(), 1.0));

    // Kept in a member as well as set on the font.
    FontSizeListBox = textSizeFor(larger);
    QFont font = ListboxArrangement->font();
    font.setPixelSize(FontSizeListBox);
    ListboxArrangement->setFont(font);
}

// ---- The two counts ----

void WindowModuleManager::PopupMenuRows_Open() {
    fillCountPopup(PopupMenuRows, [this] { PopupMenuRows_Change(); });
}

void WindowModuleManager::PopupMenuColumns_Open() {
    fillCountPopup(PopupMenuColumns, [this] { PopupMenuColumns_Change(); });
}

void WindowModuleManager::fillCountPopup(QComboBox* popup, const std::function<void()>& change) {
    {
        const QSignalBlocker quiet(popup);
        for (int n = 1; n <= kMaxCount; ++n)
            popup->addItem(QString::number(n));
        // Index 4 is the count 5. The signals are blocked, so the handler does not run while the
        // popup fills.
        popup->setCurrentIndex(4);
    }
    // Connected only after filling, so only later changes reach the handler. The constructor calls
    // the handlers once itself.
    connect(popup, &QComboBox::currentIndexChanged, this, change);
}

// A popup that shows no choice (emptied) leaves the grid as it is.
void WindowModuleManager::PopupMenuRows_Change() {
    const int n = numbers::wholeNumber(PopupMenuRows->currentText());
    if (n < 1)
        return;
    // Rows are added one by one up to the count. A smaller count cuts rows off from the bottom.
    while (ListboxArrangement->rowCount() < n)
        ListboxArrangement->addRow();
    // Rows beyond the count go with their numbers.
    if (ListboxArrangement->rowCount() > n)
        ListboxArrangement->setRowCount(n);
    ResizeModuleGrid();
}

void WindowModuleManager::PopupMenuColumns_Change() {
    const int n = numbers::wholeNumber(PopupMenuColumns->currentText());
    if (n < 1)
        return;
    // Grows or shrinks the columns in one step. The cells of removed columns go with them.
    ListboxArrangement->setColumnCount(n);
    ResizeModuleGrid();
}

void WindowModuleManager::PushButton1_Action() {
    // Clears the text of every cell but keeps the counts and cell sizes, then restarts the counter
    // at 1.
    for (int r = 0; r < ListboxArrangement->rowCount(); ++r) {
        for (int c = 0; c < ListboxArrangement->columnCount(); ++c)
            ListboxArrangement->setCell(r, c, QString());
    }
    TextFieldNextNumber->setText(QStringLiteral("1"));
}

// ---- The attribute list ----

void WindowModuleManager::ListboxInstanceAttributes_Open() {
    // Emptied first so the loader's rows are the only ones. After loading, the third column of
    // every row becomes a checkbox.
    ListboxInstanceAttributes->removeAllRows();
    DBAccessController().LoadInstanceAttributes();
    for (int r = 0; r < ListboxInstanceAttributes->rowCount(); ++r)
        ListboxInstanceAttributes->setCellType(r, 2, ListBox::CellType::CheckBox);
}

// Adds one row showing the patch and the attribute name. The start address is kept as the tag of
// the patch cell in the row just added.
void WindowModuleManager::appendInstanceAttribute(const QString& patch, const QString& startAddress,
                                                  const QString& attributeName) {
    ListboxInstanceAttributes->addRow({patch, attributeName});
    ListboxInstanceAttributes->setCellTag(ListboxInstanceAttributes->lastIndex(), 0, startAddress);
}
