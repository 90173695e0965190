// SPDX-License-Identifier: MIT
// The calendar's value is its selected date. Its grid of days (the table view inside
// QCalendarWidget) gets an interface of the library's own: the view's model knows only day
// numbers and column numbers, so cells are named here with their full date and columns with
// the names of the days.
#include "zraccessible_p.h"
#include "zrcalendarcontrol.h"
#include "zrcalendarwidget.h"

#include <QAbstractItemModel>
#include <QCoreApplication>
#include <QHash>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLocale>
#include <QPointer>
#include <QTableView>

#include <utility>

namespace {

QString calendarName(const QWidget*)
{
    return QCoreApplication::translate("ZRCalendarWidget", "Calendar");
}

QString dateText(const QDate& date)
{
    return date.isValid() ? QLocale().toString(date, QLocale::LongFormat) : QString();
}

QAccessible::Role calendarRole(const QWidget*)
{
    return QAccessible::Client;
}

// Read by Widget as the value and the description (which AT-SPI carries) of a calendar.
class CalendarInterface : public ZRAccessible::Widget
{
public:
    CalendarInterface(QWidget* w, TextFn selected)
        : Widget(w, calendarRole, calendarName, selected)
        , m_selected(selected)
    {
    }

    QString text(QAccessible::Text t) const override
    {
        QString str = Widget::text(t);
        if (str.isEmpty() && t == QAccessible::Description)
            str = m_selected(widget());
        return str;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = Widget::state();
        // The keys go to the grid of days; the calendar itself is no stop of its own.
        if (widget()->focusProxy() || !(widget()->focusPolicy() & Qt::TabFocus))
            s.focusable = false;
        return s;
    }

private:
    TextFn m_selected;
};

QAccessibleInterface* createCalendarWidget(QWidget* w)
{
    return new CalendarInterface(w, [](const QWidget* w) {
        return dateText(const_cast<ZRCalendarWidget*>(static_cast<const ZRCalendarWidget*>(w))->selectedDate());
    });
}

QAccessibleInterface* createCalendarControl(QWidget* w)
{
    return new CalendarInterface(w, [](const QWidget* w) {
        return dateText(static_cast<const ZRCalendarControl*>(w)->selectedDate());
    });
}

class DayGrid;

// One place of the grid as QTableView numbers its places for assistive tools: the corner,
// then the column headers, then each row's header followed by its cells.
class DayCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    enum Kind { Corner, ColumnHeader, RowHeader, Cell };

    DayCell(QTableView* view, Kind kind, int row, int column)
        : m_view(view)
        , m_kind(kind)
        , m_row(row)
        , m_column(column)
    {
    }

    bool isValid() const override { return m_view && m_view->model(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface && m_kind == Cell)
            return static_cast<QAccessibleTableCellInterface*>(this);
        return nullptr;
    }

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    /// The date of a cell of the model, invalid for one that holds no day.
    static QDate dateOf(const QTableView* view, int row, int column);

private:
    QModelIndex index() const { return m_view->model()->index(m_row, m_column); }

    QPointer<QTableView> m_view;
    Kind m_kind;
    int m_row;
    int m_column;
};

const QCalendarWidget* calendarOf(const QTableView* view)
{
    for (QObject* o = view->parent(); o; o = o->parent()) {
        if (auto* calendar = qobject_cast<const QCalendarWidget*>(o))
            return calendar;
    }
    return nullptr;
}

QDate DayCell::dateOf(const QTableView* view, int row, int column)
{
    const QCalendarWidget* calendar = calendarOf(view);
    const QAbstractItemModel* model = view->model();
    if (!calendar || !model)
        return QDate();
    // The model leads with a row of day names and a column of week numbers when shown.
    const int firstRow = calendar->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
    const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
    if (row < firstRow || column < firstColumn)
        return QDate();
    bool ok = false;
    const int day = model->index(row, column).data(Qt::DisplayRole).toInt(&ok);
    if (!ok || day < 1)
        return QDate();
    // Six weeks are shown: the first two rows can only hold late days of the month before,
    // the last two only early days of the month after.
    const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
    QDate month = first;
    const int week = row - firstRow;
    if (week <= 1 && day > 14)
        month = first.addMonths(-1);
    else if (week >= 4 && day < 15)
        month = first.addMonths(1);
    return QDate(month.year(), month.month(), day);
}

QWindow* DayCell::window() const
{
    QAccessibleInterface* p = parent();
    return p ? p->window() : nullptr;
}

QString DayCell::text(QAccessible::Text t) const
{
    if (t != QAccessible::Name || !isValid())
        return QString();
    const QCalendarWidget* calendar = calendarOf(m_view);
    switch (m_kind) {
    case Corner:
    case RowHeader:
        return QString();
    case ColumnHeader: {
        if (!calendar)
            return QString();
        const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        if (m_column < firstColumn)
            return QCoreApplication::translate("ZRCalendarWidget", "Week");
        const int day = (int(calendar->firstDayOfWeek()) - 1 + m_column - firstColumn) % 7 + 1;
        return QLocale().dayName(day, QLocale::LongFormat);
    }
    case Cell:
        break;
    }
    const QDate date = dateOf(m_view, m_row, m_column);
    if (date.isValid())
        return dateText(date);
    return index().data(Qt::DisplayRole).toString();
}

QRect DayCell::rect() const
{
    if (!isValid())
        return QRect();
    QRect r;
    QWidget* origin = m_view;
    switch (m_kind) {
    case Corner:
        return QRect();
    case ColumnHeader: {
        QHeaderView* header = m_view->horizontalHeader();
        if (!header->isVisible())
            return QRect();
        r = QRect(header->sectionViewportPosition(m_column), 0, header->sectionSize(m_column), header->height());
        origin = header;
        break;
    }
    case RowHeader:
        return QRect();
    case Cell:
        r = m_view->visualRect(index());
        origin = m_view->viewport();
        break;
    }
    return QRect(origin->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role DayCell::role() const
{
    switch (m_kind) {
    case Corner:
        return QAccessible::Pane;
    case ColumnHeader:
        return QAccessible::ColumnHeader;
    case RowHeader:
        return QAccessible::RowHeader;
    case Cell:
        break;
    }
    return QAccessible::Cell;
}

QAccessible::State DayCell::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    if (m_kind != Cell) {
        // The grid has no row headers and may hide its column headers.
        if (m_kind != ColumnHeader || !m_view->horizontalHeader()->isVisible())
            s.invisible = true;
        return s;
    }
    const QRect r = m_view->visualRect(index());
    if (!m_view->isVisible() || !m_view->viewport()->rect().intersects(r))
        s.invisible = true;
    if (!m_view->isEnabled() || !(index().flags() & Qt::ItemIsEnabled))
        s.disabled = true;
    s.focusable = true;
    s.selectable = true;
    s.selected = isSelected();
    s.focused = m_view->hasFocus() && m_view->currentIndex() == index();
    return s;
}

bool DayCell::isSelected() const
{
    return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
}

class DayGrid : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit DayGrid(QWidget* w)
        : QAccessibleWidget(w, QAccessible::Table)
    {
    }

    ~DayGrid() override { clearCells(); }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    int rows() const { return view()->model() ? view()->model()->rowCount() : 0; }
    int columns() const { return view()->model() ? view()->model()->columnCount() : 0; }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    int childCount() const override { return view()->model() ? (rows() + 1) * (columns() + 1) : 0; }

    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        const auto it = m_cells.constFind(index);
        if (it != m_cells.constEnd())
            return QAccessible::accessibleInterface(*it);
        const int row = index / (columns() + 1) - 1;
        const int column = index % (columns() + 1) - 1;
        DayCell::Kind kind = DayCell::Cell;
        if (row < 0 && column < 0)
            kind = DayCell::Corner;
        else if (row < 0)
            kind = DayCell::ColumnHeader;
        else if (column < 0)
            kind = DayCell::RowHeader;
        auto* cell = new DayCell(view(), kind, row, column);
        m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        for (auto it = m_cells.constBegin(); it != m_cells.constEnd(); ++it) {
            if (*it == id)
                return it.key();
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint local = view()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = view()->indexAt(local);
        if (!index.isValid())
            return nullptr;
        return cellAt(index.row(), index.column());
    }

    QAccessibleInterface* focusChild() const override
    {
        const QModelIndex index = view()->currentIndex();
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }

    // The table interface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (row < 0 || column < 0 || row >= rows() || column >= columns())
            return nullptr;
        return child((row + 1) * (columns() + 1) + column + 1);
    }
    int selectedCellCount() const override { return selectedIndexes().size(); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selectedIndexes())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        QAccessibleInterface* header = child(column + 1);
        return header ? header->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int) const override { return QString(); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return columns(); }
    int rowCount() const override { return rows(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override
    {
        // Names are read from the model when asked; only the places can go stale.
        if (m_cells.size() > childCount())
            clearCells();
    }

private:
    QModelIndexList selectedIndexes() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    void clearCells()
    {
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
        m_cells.clear();
    }

    mutable QHash<int, QAccessible::Id> m_cells;
};

QList<QAccessibleInterface*> DayCell::columnHeaderCells() const
{
    QAccessibleInterface* grid = parent();
    if (!grid)
        return {};
    QAccessibleInterface* header = grid->child(m_column + 1);
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QAccessibleInterface* createDayGrid(QWidget* w)
{
    // Only the grid of a calendar: the class is QCalendarWidget's own.
    if (!qobject_cast<QTableView*>(w) || !calendarOf(static_cast<QTableView*>(w)))
        return nullptr;
    return new DayGrid(w);
}

const bool registered = [] {
    ZRAccessible::registerInterface("ZRCalendarWidget", createCalendarWidget);
    ZRAccessible::registerInterface("ZRCalendarControl", createCalendarControl);
    ZRAccessible::registerInterface("QCalendarView", createDayGrid);
    return true;
}();

} // namespace
