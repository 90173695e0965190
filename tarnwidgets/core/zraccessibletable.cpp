// SPDX-License-Identifier: MIT
// A table view described by the library: its places carry QTableView's own numbering, so
// that the view's focus and selection events name the right place, and read their texts and
// states from the table interface that owns them.
#include "zraccessibletable_p.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

#include <utility>

namespace ZRAccessible {

namespace {

// Presents a QTableView to assistive tools as a Table whose children are small TablePlace objects,
// each holding a view pointer, a kind, a row and a column. Table makes a place when child() is
// first asked for its number, registers it with QAccessible and keeps the id in m_places for the
// next call. Questions flow back: a place finds its Table through the view and lets it answer for
// text, state and actions, so subclasses can override them. Selection requests end in the view's
// selection model, and structural model changes empty m_places.
QHeaderView* headerOf(const QTableView* view, Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? view->horizontalHeader() : view->verticalHeader();
}

// The number of the place at `row` and `column` of the view's table, where row -1 is the row
// of the column headers and column -1 the column of the row headers.
int placeNumber(const QTableView* view, int row, int column)
{
    // Each row takes one number more than there are columns, for its header. With 3 columns the
    // corner is 0, the header of column 0 is 1, the header of row 1 is 2 * 4 + 0 = 8 and cell (1,
    // 2) is 2 * 4 + 3 = 11.
    const int columns = view && view->model() ? view->model()->columnCount() : 0;
    return (row + 1) * (columns + 1) + column + 1;
}

} // namespace

TablePlace::TablePlace(QTableView* view, Kind kind, int row, int column)
    : m_view(view)
    , m_kind(kind)
    , m_row(row)
    , m_column(column)
{
}

QModelIndex TablePlace::index() const
{
    if (m_kind != Cell || !isValid())
        return QModelIndex();
    return m_view->model()->index(m_row, m_column, m_view->rootIndex());
}

int TablePlace::logicalIndex() const
{
    // The kind decides which coordinate becomes -1, whatever row or column the constructor was
    // given, so a header's number cannot land among the cells.
    const bool headerRow = m_kind == Corner || m_kind == ColumnHeader;
    const bool headerColumn = m_kind == Corner || m_kind == RowHeader;
    return placeNumber(m_view, headerRow ? -1 : m_row, headerColumn ? -1 : m_column);
}

bool TablePlace::isValid() const
{
    if (!m_view || !m_view->model())
        return false;
    const QAbstractItemModel* model = m_view->model();
    // Only the upper bounds are tested, so the -1 of headers and corner passes: a column header
    // stays valid in a table with no rows, since -1 < 0.
    return m_row < model->rowCount() && m_column < model->columnCount();
}

// Looks the table up through the view on each call instead of storing it. The result is null when
// the view is gone or is described by something other than a Table, so callers must check it.
Table* TablePlace::owner() const
{
    return dynamic_cast<Table*>(parent());
}

QWindow* TablePlace::window() const
{
    QAccessibleInterface* p = parent();
    return p ? p->window() : nullptr;
}

QAccessibleInterface* TablePlace::parent() const
{
    return QAccessible::queryAccessibleInterface(m_view.data());
}

QString TablePlace::text(QAccessible::Text t) const
{
    Table* table = isValid() ? owner() : nullptr;
    return table ? table->placeText(*this, t) : QString();
}

QRect TablePlace::rect() const
{
    if (!isValid())
        return QRect();
    QHeaderView* horizontal = m_view->horizontalHeader();
    QHeaderView* vertical = m_view->verticalHeader();
    switch (m_kind) {
    case Corner:
        if (!horizontal->isVisible() || !vertical->isVisible())
            return QRect();
        // The corner's box is put together from both headers: as wide as the vertical one, as tall
        // as the horizontal one, and starting that height above the vertical header's top.
        return QRect(vertical->mapToGlobal(QPoint(0, -horizontal->height())),
                     QSize(vertical->width(), horizontal->height()));
    case ColumnHeader:
        if (!horizontal->isVisible())
            return QRect();
        return QRect(horizontal->mapToGlobal(QPoint(horizontal->sectionViewportPosition(m_column), 0)),
                     QSize(horizontal->sectionSize(m_column), horizontal->height()));
    case RowHeader:
        if (!vertical->isVisible())
            return QRect();
        return QRect(vertical->mapToGlobal(QPoint(0, vertical->sectionViewportPosition(m_row))),
                     QSize(vertical->width(), vertical->sectionSize(m_row)));
    case Cell:
        break;
    }
    // visualRect() answers in viewport coordinates, so the viewport must do the mapping; mapping
    // through the view would be off by the size of the headers.
    const QRect r = m_view->visualRect(index());
    return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role TablePlace::role() const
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

QAccessible::State TablePlace::state() const
{
    Table* table = isValid() ? owner() : nullptr;
    // A place that has lost its row, column, view or table reports itself invalid and sets nothing
    // else.
    if (!table) {
        QAccessible::State s;
        s.invalid = true;
        return s;
    }
    return table->placeState(*this);
}

// The static_casts matter because the result is a void pointer: each base class sits at its own
// offset in the object, and the caller takes the address as exactly the type it asked for.
void* TablePlace::interface_cast(QAccessible::InterfaceType t)
{
    if (m_kind != Cell)
        return nullptr;
    if (t == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    if (t == QAccessible::ActionInterface) {
        Table* table = owner();
        return table && table->placeActs(*this) ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    return nullptr;
}

bool TablePlace::isSelected() const
{
    return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
}

QList<QAccessibleInterface*> TablePlace::columnHeaderCells() const
{
    Table* table = isValid() ? owner() : nullptr;
    QAccessibleInterface* header = table ? table->headerPlace(Qt::Horizontal, m_column) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> TablePlace::rowHeaderCells() const
{
    Table* table = isValid() ? owner() : nullptr;
    QAccessibleInterface* header = table ? table->headerPlace(Qt::Vertical, m_row) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QStringList TablePlace::actionNames() const
{
    return {toggleAction()};
}

// Turns the toggle into a selection change that suits the view's behaviour: for whole rows or
// columns the table's line methods apply the rules, and only under SelectItems is a single cell
// changed here. Other action names and stale places do nothing.
void TablePlace::doAction(const QString& actionName)
{
    if (actionName != toggleAction() || !isValid() || !m_view->selectionModel())
        return;
    Table* table = owner();
    const bool select = !isSelected();
    switch (m_view->selectionBehavior()) {
    case QAbstractItemView::SelectRows:
        if (table)
            select ? table->selectRow(m_row) : table->unselectRow(m_row);
        return;
    case QAbstractItemView::SelectColumns:
        if (table)
            select ? table->selectColumn(m_column) : table->unselectColumn(m_column);
        return;
    case QAbstractItemView::SelectItems:
        break;
    }
    const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
    if (mode == QAbstractItemView::NoSelection)
        return;
    if (select) {
        // The selection model does not know the view's selection mode, so the old selection is
        // cleared by hand; otherwise a single-selection view would end up with two cells selected.
        if (mode == QAbstractItemView::SingleSelection)
            m_view->clearSelection();
        m_view->selectionModel()->select(index(), QItemSelectionModel::Select);
        return;
    }
    // Only a selection that may hold many cells can be left with none.
    if (mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection
        || m_view->selectionModel()->selectedIndexes().size() > 1)
        m_view->selectionModel()->select(index(), QItemSelectionModel::Deselect);
}

Table::Table(QWidget* w)
    : QAccessibleWidget(w, QAccessible::Table)
{
}

Table::~Table()
{
    // Places have no QObject whose destruction would make QAccessible drop them, so the table
    // deletes the ones it registered.
    clearPlaces();
}

QTableView* Table::view() const
{
    // The cast is unchecked, so the widget given to the constructor must be a QTableView.
    return static_cast<QTableView*>(widget());
}

int Table::places() const
{
    const QAbstractItemModel* model = view()->model();
    // Hidden headers are counted too, so hiding one does not renumber anything. A table of 2 rows
    // and 3 columns has 3 * 4 = 12 places.
    return model ? (model->rowCount() + 1) * (model->columnCount() + 1) : 0;
}

// Only Name and Description give text; other kinds come back empty. A name is taken from the
// accessible text role and falls back to the display role when that is empty, while a description
// has no fallback.
QString Table::placeText(const TablePlace& place, QAccessible::Text t) const
{
    const QAbstractItemModel* model = view()->model();
    if (place.kind() == TablePlace::Corner || !model)
        return QString();
    if (place.kind() == TablePlace::Cell) {
        const QModelIndex i = place.index();
        if (t == QAccessible::Description)
            return i.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return QString();
        const QString name = i.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? i.data(Qt::DisplayRole).toString() : name;
    }
    const bool column = place.kind() == TablePlace::ColumnHeader;
    const Qt::Orientation orientation = column ? Qt::Horizontal : Qt::Vertical;
    const int section = column ? place.columnIndex() : place.rowIndex();
    if (t == QAccessible::Description)
        return model->headerData(section, orientation, Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return QString();
    const QString name = model->headerData(section, orientation, Qt::AccessibleTextRole).toString();
    return name.isEmpty() ? model->headerData(section, orientation, Qt::DisplayRole).toString() : name;
}

QAccessible::State Table::placeState(const TablePlace& place) const
{
    QAccessible::State s;
    QTableView* v = view();
    if (place.kind() != TablePlace::Cell) {
        QHeaderView* header = headerOf(v, place.kind() == TablePlace::RowHeader ? Qt::Vertical : Qt::Horizontal);
        // The corner borrows the horizontal header above, so the vertical one is tested here as
        // well: the corner shows only where both headers do.
        s.invisible = !header->isVisible() || (place.kind() == TablePlace::Corner && !v->verticalHeader()->isVisible());
        s.disabled = !header->isEnabled();
        return s;
    }
    const QModelIndex i = place.index();
    // A cell scrolled out of the viewport counts as invisible even while the view itself is shown.
    if (!v->isVisible() || !v->viewport()->rect().intersects(v->visualRect(i)))
        s.invisible = true;
    QItemSelectionModel* selection = v->selectionModel();
    s.selected = selection && selection->isSelected(i);
    s.focused = v->hasFocus() && v->currentIndex() == i;
    const Qt::ItemFlags flags = i.flags();
    const QVariant check = i.data(Qt::CheckStateRole);
    // Checkable needs both the flag and a check value, while checked and mixed follow the value
    // alone, so a box the user cannot change still reports its mark.
    s.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    s.checked = check.isValid() && check.toInt() == Qt::Checked;
    s.checkStateMixed = check.isValid() && check.toInt() == Qt::PartiallyChecked;
    if (flags & Qt::ItemIsSelectable) {
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = v->selectionMode() == QAbstractItemView::MultiSelection;
        s.extSelectable = v->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    s.editable = bool(flags & Qt::ItemIsEditable);
    s.disabled = !v->isEnabled() || !(flags & Qt::ItemIsEnabled);
    return s;
}

bool Table::placeActs(const TablePlace& place) const
{
    return place.kind() == TablePlace::Cell;
}

bool Table::hasHeader(Qt::Orientation orientation) const
{
    // isVisible() is also false while the view or its window is hidden, so by default cells name
    // no headers until the table is shown.
    return headerOf(view(), orientation)->isVisible();
}

void* Table::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int Table::childCount() const
{
    return places() + extraChildCount();
}

QAccessibleInterface* Table::child(int index) const
{
    const int count = places();
    if (index < 0)
        return nullptr;
    // Extra children are numbered from zero in their own methods: with 12 places, child 13 is
    // extraChild(1). As places() is 0 without a model, the code below this test can rely on having
    // one.
    if (index >= count)
        return extraChild(index - count);
    const auto it = m_places.find(index);
    if (it != m_places.end()) {
        // Without an assistive tool the view tells no one of changes to its model, so a
        // place kept from before may now stand at another number.
        auto* kept = dynamic_cast<TablePlace*>(QAccessible::accessibleInterface(*it));
        if (kept && kept->isValid() && kept->logicalIndex() == index)
            return kept;
        // If the table grew from 3 columns to 4, the place kept under 11 is cell (1, 2), whose
        // number is now 2 * 5 + 3 = 13. It is deleted, and 11 is built afresh as cell (1, 0).
        // Pointers to the deleted place must not be used afterwards.
        QAccessible::deleteAccessibleInterface(*it);
        m_places.erase(it);
    }
    const int columns = view()->model()->columnCount() + 1;
    // Undoes placeNumber(): with 3 columns, 11 gives row 11 / 4 - 1 = 1 and column 11 % 4 - 1 = 2,
    // while 8 gives row 1 and column -1, that row's header.
    const int row = index / columns - 1;
    const int column = index % columns - 1;
    TablePlace::Kind kind = TablePlace::Cell;
    if (row < 0 && column < 0)
        kind = TablePlace::Corner;
    else if (row < 0)
        kind = TablePlace::ColumnHeader;
    else if (column < 0)
        kind = TablePlace::RowHeader;
    auto* place = new TablePlace(view(), kind, row, column);
    // Registration hands the place to QAccessible, which frees it when its id is deleted, so the
    // hash needs to hold only the id.
    m_places.insert(index, QAccessible::registerAccessibleInterface(place));
    return place;
}

int Table::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child || !view()->model())
        return -1;
    // A place of another view, or one whose row or column is gone, gets -1, since its number would
    // name something else here.
    if (auto* place = dynamic_cast<const TablePlace*>(child))
        return place->view() == view() && place->isValid() ? place->logicalIndex() : -1;
    const int extra = indexOfExtraChild(child);
    return extra < 0 ? -1 : places() + extra;
}

QAccessibleInterface* Table::childAt(int x, int y) const
{
    QTableView* v = view();
    if (!v->model())
        return nullptr;
    const QPoint global(x, y);
    const QModelIndex index = v->indexAt(v->viewport()->mapFromGlobal(global));
    // indexAt() works from row and column positions and can name a scrolled-out cell for a point
    // over a header, so the point itself must also lie in the viewport.
    if (index.isValid() && v->viewport()->rect().contains(v->viewport()->mapFromGlobal(global)))
        return cellAt(index.row(), index.column());
    // A point on the corner lies in neither header and ends in null.
    for (Qt::Orientation orientation : {Qt::Horizontal, Qt::Vertical}) {
        QHeaderView* header = headerOf(v, orientation);
        const QPoint local = header->mapFromGlobal(global);
        if (header->isVisible() && header->rect().contains(local)) {
            const int section = header->logicalIndexAt(local);
            return section < 0 ? nullptr : headerPlace(orientation, section);
        }
    }
    return nullptr;
}

QAccessibleInterface* Table::focusChild() const
{
    if (view()->hasFocus()) {
        const QModelIndex index = view()->currentIndex();
        return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
    }
    return QAccessibleWidget::focusChild();
}

QAccessibleInterface* Table::cellAt(int row, int column) const
{
    // Without the bounds a wrong column would name another place: in a table of 3 columns, (1, 3)
    // gives 2 * 4 + 4 = 12, the header of row 2.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return nullptr;
    return child(placeNumber(view(), row, column));
}

QAccessibleInterface* Table::headerPlace(Qt::Orientation orientation, int section) const
{
    const bool horizontal = orientation == Qt::Horizontal;
    // hasHeader() limits only what is handed out here; a hidden header still has its number, and
    // child() returns it.
    if (section < 0 || section >= (horizontal ? columnCount() : rowCount()) || !hasHeader(orientation))
        return nullptr;
    return child(horizontal ? placeNumber(view(), -1, section) : placeNumber(view(), section, -1));
}

int Table::selectedCellCount() const
{
    return view()->selectionModel() ? int(view()->selectionModel()->selectedIndexes().size()) : 0;
}

QList<QAccessibleInterface*> Table::selectedCells() const
{
    QList<QAccessibleInterface*> cells;
    if (!view()->selectionModel())
        return cells;
    for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
        cells.append(cellAt(index.row(), index.column()));
    return cells;
}

QString Table::columnDescription(int column) const
{
    if (column < 0 || column >= columnCount())
        return QString();
    // Going through child() instead of headerPlace() gives the description even when the header is
    // hidden.
    return child(placeNumber(view(), -1, column))->text(QAccessible::Name);
}

QString Table::rowDescription(int row) const
{
    if (row < 0 || row >= rowCount())
        return QString();
    return child(placeNumber(view(), row, -1))->text(QAccessible::Name);
}

int Table::selectedColumnCount() const
{
    return int(selectedColumns().size());
}

int Table::selectedRowCount() const
{
    return int(selectedRows().size());
}

int Table::columnCount() const
{
    return view()->model() ? view()->model()->columnCount() : 0;
}

int Table::rowCount() const
{
    return view()->model() ? view()->model()->rowCount() : 0;
}

QList<int> Table::selectedColumns() const
{
    return selectedLines(Qt::Horizontal);
}

QList<int> Table::selectedRows() const
{
    return selectedLines(Qt::Vertical);
}

bool Table::isColumnSelected(int column) const
{
    return view()->selectionModel() && view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
}

bool Table::isRowSelected(int row) const
{
    return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
}

bool Table::selectRow(int row)
{
    return selectLine(row, Qt::Vertical, true);
}

bool Table::selectColumn(int column)
{
    return selectLine(column, Qt::Horizontal, true);
}

bool Table::unselectRow(int row)
{
    return selectLine(row, Qt::Vertical, false);
}

bool Table::unselectColumn(int column)
{
    return selectLine(column, Qt::Horizontal, false);
}

// Dropped places are made again by child() on demand. A row inserted at the top, for example,
// moves the numbers of the old rows up by columns + 1.
void Table::modelChange(QAccessibleTableModelChangeEvent* event)
{
    // A place reads its texts from the model when asked; only the numbering can go stale.
    if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
        clearPlaces();
}

QList<int> Table::selectedLines(Qt::Orientation orientation) const
{
    QList<int> lines;
    QItemSelectionModel* selection = view()->selectionModel();
    if (!selection)
        return lines;
    const bool rows = orientation == Qt::Vertical;
    // selectedRows() gives one index, in column 0, for each row selected in full, so a row with 2
    // of its 3 cells selected is not listed. selectedColumns() does the same with row 0.
    for (const QModelIndex& index : rows ? selection->selectedRows() : selection->selectedColumns())
        lines.append(rows ? index.row() : index.column());
    return lines;
}

// Selects or lets go a whole row (vertical) or column, where the view's selection allows it:
// a single selection takes one line only of a table one line wide, and a selection that
// keeps one item keeps its last line, as it would for the mouse.
bool Table::selectLine(int line, Qt::Orientation orientation, bool select)
{
    QTableView* v = view();
    QItemSelectionModel* selection = v->selectionModel();
    if (!v->model() || !selection)
        return false;
    const bool rows = orientation == Qt::Vertical;
    // One index can stand for the line, because the Rows or Columns flag widens it when the
    // selection changes.
    const QModelIndex first = rows ? v->model()->index(line, 0, v->rootIndex()) : v->model()->index(0, line, v->rootIndex());
    if (!first.isValid())
        return false;
    const QAbstractItemView::SelectionMode mode = v->selectionMode();
    const QItemSelectionModel::SelectionFlags span = rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
    if (!select) {
        const bool keepsOne = mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::ContiguousSelection;
        // The count covers lines selected in full: with rows 2 and 3 selected one may go, and the
        // one left is then refused.
        if (keepsOne && (rows ? selectedRowCount() : selectedColumnCount()) <= 1)
            return false;
        selection->select(first, QItemSelectionModel::Deselect | span);
        return true;
    }
    const QAbstractItemView::SelectionBehavior whole = rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns;
    const QAbstractItemView::SelectionBehavior across = rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows;
    if (mode == QAbstractItemView::NoSelection || v->selectionBehavior() == across)
        return false;
    if (mode == QAbstractItemView::SingleSelection) {
        // Under SelectItems a row of 3 cells would be three items, too many for a single
        // selection, while under SelectRows the row counts as one.
        if (v->selectionBehavior() != whole && (rows ? columnCount() : rowCount()) > 1)
            return false;
        v->clearSelection();
    } else if (mode == QAbstractItemView::ContiguousSelection) {
        const auto isSelected = [&](int l) {
            return rows ? selection->isRowSelected(l, v->rootIndex()) : selection->isColumnSelected(l, v->rootIndex());
        };
        // The new line must touch the selection or replace it. With rows 2 and 3 selected, row 4
        // extends them because row 3 is its neighbour, while row 6 has neither 5 nor 7 selected
        // and starts over.
        if ((line == 0 || !isSelected(line - 1)) && !isSelected(line + 1))
            v->clearSelection();
    }
    selection->select(first, QItemSelectionModel::Select | span);
    return true;
}

void Table::clearPlaces()
{
    // The ids must be used before the hash is cleared, as they are the table's only hold on its
    // places.
    for (QAccessible::Id id : std::as_const(m_places))
        QAccessible::deleteAccessibleInterface(id);
    m_places.clear();
}

} // namespace ZRAccessible
