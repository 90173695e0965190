// SPDX-License-Identifier: MIT
// The widgets a ZRHeaderView lays over its sections (a check box that picks every row, say)
// are controls of their own, but Qt's interface for a table lists only the table's cells and
// header sections. So a table view with a ZRHeaderView gets an interface of the library's
// own: its places are numbered as QTableView numbers them in its focus and selection events
// (the corner, the column headers, then each row's header followed by its cells), and each
// of its ZRHeaderViews that carries widgets follows them as one more child, listing those
// widgets. The header is the widgets' parent, so the tree reads the same down and up.
#include "zraccessible_p.h"
#include "zrheaderview.h"
#include "zrheaderview_p.h"

#include <QAbstractItemModel>
#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

#include <algorithm>
#include <utility>

QList<QWidget*> ZRHeaderViewAccessible::sectionWidgets(const ZRHeaderView* header)
{
    QList<QWidget*> widgets;
    if (!header)
        return widgets;
    QList<int> sections;
    for (auto it = header->m_sectionWidgets.constBegin(); it != header->m_sectionWidgets.constEnd(); ++it) {
        const int section = it.key();
        // A widget the application took back, or one over a section the header does not show,
        // is not a part of the header.
        if (it.value() && it.value()->parentWidget() == header && section >= 0 && section < header->count() &&
            !header->isSectionHidden(section))
            sections.append(section);
    }
    std::sort(sections.begin(), sections.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    for (int section : std::as_const(sections))
        widgets.append(header->m_sectionWidgets.value(section).data());
    return widgets;
}

QWidget* ZRHeaderViewAccessible::sectionWidget(const ZRHeaderView* header, int section)
{
    const QList<QWidget*> widgets = sectionWidgets(header);
    QWidget* w = header ? header->m_sectionWidgets.value(section).data() : nullptr;
    return widgets.contains(w) ? w : nullptr;
}

namespace {

// The table whose horizontal or vertical header `header` is.
QTableView* tableOf(const QHeaderView* header)
{
    auto* view = header ? qobject_cast<QTableView*>(header->parentWidget()) : nullptr;
    if (view && (view->horizontalHeader() == header || view->verticalHeader() == header))
        return view;
    return nullptr;
}

// The view's ZRHeaderViews that carry widgets: the horizontal one first.
QList<ZRHeaderView*> headersWithWidgets(const QTableView* view)
{
    QList<ZRHeaderView*> headers;
    for (QHeaderView* h : {view->horizontalHeader(), view->verticalHeader()}) {
        auto* header = qobject_cast<ZRHeaderView*>(h);
        if (header && !ZRHeaderViewAccessible::sectionWidgets(header).isEmpty())
            headers.append(header);
    }
    return headers;
}

class Table;

// One place of the table: the corner, a column or row header, or a cell.
class Place : public QAccessibleInterface,
              public QAccessibleTableCellInterface,
              public QAccessibleActionInterface
{
public:
    enum Kind
    {
        Corner,
        ColumnHeader,
        RowHeader,
        Cell
    };

    Place(QTableView* view, Kind kind, int row, int column)
        : m_view(view)
        , m_kind(kind)
        , m_row(row)
        , m_column(column)
    {
    }

    QTableView* view() const { return m_view; }
    /// The place's number among the table's children.
    int logicalIndex() const
    {
        const int columns = m_view->model()->columnCount() + 1;
        switch (m_kind) {
        case Corner:
            return 0;
        case ColumnHeader:
            return m_column + 1;
        case RowHeader:
            return (m_row + 1) * columns;
        case Cell:
            break;
        }
        return (m_row + 1) * columns + m_column + 1;
    }

    bool isValid() const override
    {
        if (!m_view || !m_view->model())
            return false;
        const QAbstractItemModel* model = m_view->model();
        return m_row < model->rowCount() && m_column < model->columnCount();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override
    {
        QAccessibleInterface* p = parent();
        return p ? p->window() : nullptr;
    }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_view.data());
    }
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
        if (m_kind != Cell)
            return nullptr;
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface*>(this);
        if (t == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface*>(this);
        return nullptr;
    }

    // The cell interface
    bool isSelected() const override
    {
        return isValid() && m_view->selectionModel() && m_view->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // The action interface: toggling a cell selects it or lets it go, as with Qt's tables.
    QStringList actionNames() const override { return {toggleAction()}; }
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, m_column, m_view->rootIndex()); }
    QHeaderView* header() const
    {
        return m_kind == RowHeader ? m_view->verticalHeader() : m_view->horizontalHeader();
    }

    QPointer<QTableView> m_view;
    Kind m_kind;
    int m_row;
    int m_column;
};

QString Place::text(QAccessible::Text t) const
{
    if (!isValid() || m_kind == Corner)
        return QString();
    const QAbstractItemModel* model = m_view->model();
    if (m_kind == Cell) {
        const QModelIndex i = index();
        if (t == QAccessible::Description)
            return i.data(Qt::AccessibleDescriptionRole).toString();
        if (t != QAccessible::Name)
            return QString();
        const QString name = i.data(Qt::AccessibleTextRole).toString();
        return name.isEmpty() ? i.data(Qt::DisplayRole).toString() : name;
    }
    const Qt::Orientation orientation = m_kind == ColumnHeader ? Qt::Horizontal : Qt::Vertical;
    const int section = m_kind == ColumnHeader ? m_column : m_row;
    if (t == QAccessible::Description)
        return model->headerData(section, orientation, Qt::AccessibleDescriptionRole).toString();
    if (t != QAccessible::Name)
        return QString();
    QString name = model->headerData(section, orientation, Qt::AccessibleTextRole).toString();
    if (name.isEmpty())
        name = model->headerData(section, orientation, Qt::DisplayRole).toString();
    // A section showing a widget in place of its label is named after the widget.
    if (name.isEmpty()) {
        QWidget* w = ZRHeaderViewAccessible::sectionWidget(qobject_cast<ZRHeaderView*>(header()), section);
        if (QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr)
            name = iface->text(QAccessible::Name);
    }
    return name;
}

QRect Place::rect() const
{
    if (!isValid())
        return QRect();
    QHeaderView* horizontal = m_view->horizontalHeader();
    QHeaderView* vertical = m_view->verticalHeader();
    switch (m_kind) {
    case Corner: {
        if (horizontal->isHidden() || vertical->isHidden())
            return QRect();
        return QRect(vertical->mapToGlobal(QPoint(0, -horizontal->height())),
                     QSize(vertical->width(), horizontal->height()));
    }
    case ColumnHeader:
        return QRect(horizontal->mapToGlobal(QPoint(horizontal->sectionViewportPosition(m_column), 0)),
                     QSize(horizontal->sectionSize(m_column), horizontal->height()));
    case RowHeader:
        return QRect(vertical->mapToGlobal(QPoint(0, vertical->sectionViewportPosition(m_row))),
                     QSize(vertical->width(), vertical->sectionSize(m_row)));
    case Cell:
        break;
    }
    const QRect r = m_view->visualRect(index());
    return QRect(m_view->viewport()->mapToGlobal(r.topLeft()), r.size());
}

QAccessible::Role Place::role() const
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

QAccessible::State Place::state() const
{
    QAccessible::State s;
    if (!isValid()) {
        s.invalid = true;
        return s;
    }
    if (m_kind != Cell) {
        QHeaderView* h = header();
        s.invisible = !h->isVisible() || (m_kind == Corner && m_view->verticalHeader()->isHidden());
        s.disabled = !h->isEnabled();
        return s;
    }
    const QModelIndex i = index();
    const QRect viewRect(m_view->mapToGlobal(QPoint(0, 0)), m_view->size());
    if (!m_view->isVisible() || !viewRect.intersects(rect()))
        s.invisible = true;
    QItemSelectionModel* selection = m_view->selectionModel();
    s.selected = selection && selection->isSelected(i);
    s.focused = selection && selection->currentIndex() == i;
    const Qt::ItemFlags flags = i.flags();
    const QVariant check = i.data(Qt::CheckStateRole);
    s.checkable = (flags & Qt::ItemIsUserCheckable) && check.isValid();
    s.checked = check.isValid() && check.toInt() == Qt::Checked;
    s.checkStateMixed = check.isValid() && check.toInt() == Qt::PartiallyChecked;
    if (flags & Qt::ItemIsSelectable) {
        s.selectable = true;
        s.focusable = true;
        s.multiSelectable = m_view->selectionMode() == QAbstractItemView::MultiSelection;
        s.extSelectable = m_view->selectionMode() == QAbstractItemView::ExtendedSelection;
    }
    s.editable = bool(flags & Qt::ItemIsEditable);
    s.disabled = !m_view->isEnabled() || !(flags & Qt::ItemIsEnabled);
    return s;
}

class Table : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit Table(QWidget* w) : QAccessibleWidget(w, QAccessible::Table) {}

    ~Table() override { clearPlaces(); }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }
    QAbstractItemModel* model() const { return view()->model(); }
    /// The number of places: the corner, the headers and the cells.
    int places() const { return model() ? (model()->rowCount() + 1) * (model()->columnCount() + 1) : 0; }

    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // The focus is told of the current cell, not of the table around it.
        s.focused = false;
        return s;
    }

    int childCount() const override { return places() + int(headersWithWidgets(view()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const int count = places();
        if (index < 0)
            return nullptr;
        if (index >= count) {
            const QList<ZRHeaderView*> headers = headersWithWidgets(view());
            return index - count < headers.size()
                       ? QAccessible::queryAccessibleInterface(headers.at(index - count))
                       : nullptr;
        }
        const auto it = m_places.find(index);
        if (it != m_places.end()) {
            // Without an assistive tool the view tells no one of changes to its model, so a
            // place kept from before may now stand at another number.
            auto* kept = dynamic_cast<Place*>(QAccessible::accessibleInterface(*it));
            if (kept && kept->isValid() && kept->logicalIndex() == index)
                return kept;
            QAccessible::deleteAccessibleInterface(*it);
            m_places.erase(it);
        }
        const int columns = model()->columnCount() + 1;
        const int row = index / columns - 1;
        const int column = index % columns - 1;
        Place::Kind kind = Place::Cell;
        if (row < 0 && column < 0)
            kind = Place::Corner;
        else if (row < 0)
            kind = Place::ColumnHeader;
        else if (column < 0)
            kind = Place::RowHeader;
        auto* place = new Place(view(), kind, row, column);
        m_places.insert(index, QAccessible::registerAccessibleInterface(place));
        return place;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !model())
            return -1;
        if (auto* place = dynamic_cast<const Place*>(child))
            return place->view() == view() && place->isValid() ? place->logicalIndex() : -1;
        const int at = int(headersWithWidgets(view()).indexOf(qobject_cast<ZRHeaderView*>(child->object())));
        return at < 0 ? -1 : places() + at;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        if (!model())
            return nullptr;
        const QPoint global(x, y);
        for (ZRHeaderView* header : headersWithWidgets(view())) {
            for (QWidget* w : ZRHeaderViewAccessible::sectionWidgets(header)) {
                if (w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(global))
                    return QAccessible::queryAccessibleInterface(header);
            }
        }
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(global));
        if (index.isValid())
            return cellAt(index.row(), index.column());
        QHeaderView* horizontal = view()->horizontalHeader();
        QHeaderView* vertical = view()->verticalHeader();
        if (horizontal->isVisible() && horizontal->rect().contains(horizontal->mapFromGlobal(global))) {
            const int section = horizontal->logicalIndexAt(horizontal->mapFromGlobal(global));
            return section < 0 ? nullptr : child(section + 1);
        }
        if (vertical->isVisible() && vertical->rect().contains(vertical->mapFromGlobal(global))) {
            const int section = vertical->logicalIndexAt(vertical->mapFromGlobal(global));
            return section < 0 ? nullptr : child((section + 1) * (model()->columnCount() + 1));
        }
        return nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        if (view()->hasFocus()) {
            const QModelIndex index = view()->currentIndex();
            return index.isValid() ? cellAt(index.row(), index.column()) : nullptr;
        }
        return QAccessibleWidget::focusChild();
    }

    // The table interface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override
    {
        if (!model() || row < 0 || column < 0 || row >= model()->rowCount() ||
            column >= model()->columnCount())
            return nullptr;
        return child((row + 1) * (model()->columnCount() + 1) + column + 1);
    }
    int selectedCellCount() const override { return int(selected().size()); }
    QList<QAccessibleInterface*> selectedCells() const override
    {
        QList<QAccessibleInterface*> cells;
        for (const QModelIndex& index : selected())
            cells.append(cellAt(index.row(), index.column()));
        return cells;
    }
    QString columnDescription(int column) const override
    {
        QAccessibleInterface* header = column >= 0 && column < columnCount() ? child(column + 1) : nullptr;
        return header ? header->text(QAccessible::Name) : QString();
    }
    QString rowDescription(int row) const override
    {
        QAccessibleInterface* header =
            row >= 0 && row < rowCount() ? child((row + 1) * (columnCount() + 1)) : nullptr;
        return header ? header->text(QAccessible::Name) : QString();
    }
    int selectedColumnCount() const override { return int(selectedColumns().size()); }
    int selectedRowCount() const override { return int(selectedRows().size()); }
    int columnCount() const override { return model() ? model()->columnCount() : 0; }
    int rowCount() const override { return model() ? model()->rowCount() : 0; }
    QList<int> selectedColumns() const override { return selectedLines(Qt::Horizontal); }
    QList<int> selectedRows() const override { return selectedLines(Qt::Vertical); }
    bool isColumnSelected(int column) const override
    {
        return view()->selectionModel() &&
               view()->selectionModel()->isColumnSelected(column, view()->rootIndex());
    }
    bool isRowSelected(int row) const override
    {
        return view()->selectionModel() && view()->selectionModel()->isRowSelected(row, view()->rootIndex());
    }
    bool selectRow(int row) override { return selectLine(row, Qt::Vertical, true); }
    bool selectColumn(int column) override { return selectLine(column, Qt::Horizontal, true); }
    bool unselectRow(int row) override { return selectLine(row, Qt::Vertical, false); }
    bool unselectColumn(int column) override { return selectLine(column, Qt::Horizontal, false); }

    void modelChange(QAccessibleTableModelChangeEvent* event) override
    {
        // A place reads its texts from the model when asked; only the numbering can go stale.
        if (event->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
            clearPlaces();
    }

private:
    QModelIndexList selected() const
    {
        return view()->selectionModel() ? view()->selectionModel()->selectedIndexes() : QModelIndexList();
    }

    QList<int> selectedLines(Qt::Orientation orientation) const
    {
        QList<int> lines;
        QItemSelectionModel* selection = view()->selectionModel();
        if (!selection)
            return lines;
        const QModelIndexList whole =
            orientation == Qt::Vertical ? selection->selectedRows() : selection->selectedColumns();
        for (const QModelIndex& index : whole)
            lines.append(orientation == Qt::Vertical ? index.row() : index.column());
        return lines;
    }

    // Selects or lets go a whole row (vertical) or column, where the view's selection allows
    // it: a single selection takes one line of a one-line table, and one line left selected
    // stays, as it would for the mouse.
    bool selectLine(int line, Qt::Orientation orientation, bool select)
    {
        QItemSelectionModel* selection = view()->selectionModel();
        if (!model() || !selection)
            return false;
        const bool rows = orientation == Qt::Vertical;
        const QModelIndex first = rows ? model()->index(line, 0, view()->rootIndex())
                                       : model()->index(0, line, view()->rootIndex());
        if (!first.isValid())
            return false;
        const QAbstractItemView::SelectionMode mode = view()->selectionMode();
        const QAbstractItemView::SelectionBehavior whole =
            rows ? QAbstractItemView::SelectRows : QAbstractItemView::SelectColumns;
        const QItemSelectionModel::SelectionFlags span =
            rows ? QItemSelectionModel::Rows : QItemSelectionModel::Columns;
        if (!select) {
            const bool keepsOne =
                mode == QAbstractItemView::SingleSelection || mode == QAbstractItemView::ContiguousSelection;
            if (keepsOne && (rows ? selectedRowCount() : selectedColumnCount()) <= 1)
                return false;
            selection->select(first, QItemSelectionModel::Deselect | span);
            return true;
        }
        if (mode == QAbstractItemView::NoSelection ||
            view()->selectionBehavior() ==
                (rows ? QAbstractItemView::SelectColumns : QAbstractItemView::SelectRows))
            return false;
        if (mode == QAbstractItemView::SingleSelection) {
            if (view()->selectionBehavior() != whole && (rows ? columnCount() : rowCount()) > 1)
                return false;
            view()->clearSelection();
        } else if (mode == QAbstractItemView::ContiguousSelection) {
            const auto isSelected = [&](int l) {
                return rows ? selection->isRowSelected(l, view()->rootIndex())
                            : selection->isColumnSelected(l, view()->rootIndex());
            };
            if ((line == 0 || !isSelected(line - 1)) && !isSelected(line + 1))
                view()->clearSelection();
        }
        selection->select(first, QItemSelectionModel::Select | span);
        return true;
    }

    void clearPlaces()
    {
        for (QAccessible::Id id : std::as_const(m_places))
            QAccessible::deleteAccessibleInterface(id);
        m_places.clear();
    }

    mutable QHash<int, QAccessible::Id> m_places;
};

QList<QAccessibleInterface*> Place::columnHeaderCells() const
{
    QAccessibleInterface* table = parent();
    QAccessibleInterface* header = table && isValid() ? table->child(m_column + 1) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

QList<QAccessibleInterface*> Place::rowHeaderCells() const
{
    QAccessibleInterface* table = parent();
    QAccessibleInterface* header =
        table && isValid() ? table->child((m_row + 1) * (m_view->model()->columnCount() + 1)) : nullptr;
    return header ? QList<QAccessibleInterface*>{header} : QList<QAccessibleInterface*>{};
}

void Place::doAction(const QString& actionName)
{
    if (actionName != toggleAction() || !isValid() || !m_view->selectionModel())
        return;
    QAccessibleInterface* t = table();
    QAccessibleTableInterface* cells = t ? t->tableInterface() : nullptr;
    const bool select = !isSelected();
    switch (m_view->selectionBehavior()) {
    case QAbstractItemView::SelectRows:
        if (cells)
            select ? cells->selectRow(m_row) : cells->unselectRow(m_row);
        return;
    case QAbstractItemView::SelectColumns:
        if (cells)
            select ? cells->selectColumn(m_column) : cells->unselectColumn(m_column);
        return;
    case QAbstractItemView::SelectItems:
        break;
    }
    const QAbstractItemView::SelectionMode mode = m_view->selectionMode();
    if (mode == QAbstractItemView::NoSelection)
        return;
    if (select) {
        if (mode == QAbstractItemView::SingleSelection)
            m_view->clearSelection();
        m_view->selectionModel()->select(index(), QItemSelectionModel::Select);
        return;
    }
    // Only a selection that may hold many cells can be left with none.
    if ((mode == QAbstractItemView::MultiSelection || mode == QAbstractItemView::ExtendedSelection) ||
        m_view->selectionModel()->selectedIndexes().size() > 1)
        m_view->selectionModel()->select(index(), QItemSelectionModel::Deselect);
}

// A ZRHeaderView: a group of the widgets over its sections.
class HeaderInterface : public QAccessibleWidget
{
public:
    explicit HeaderInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::Grouping) {}

    ZRHeaderView* header() const { return static_cast<ZRHeaderView*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString str = QAccessibleWidget::text(t);
        if (str.isEmpty() && t == QAccessible::Name) {
            str = header()->orientation() == Qt::Horizontal
                      ? QCoreApplication::translate("ZRHeaderView", "Column headers")
                      : QCoreApplication::translate("ZRHeaderView", "Row headers");
        }
        return str;
    }

    int childCount() const override { return int(ZRHeaderViewAccessible::sectionWidgets(header()).size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QList<QWidget*> widgets = ZRHeaderViewAccessible::sectionWidgets(header());
        return index >= 0 && index < widgets.size() ? QAccessible::queryAccessibleInterface(widgets.at(index))
                                                    : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child || !child->object() || !child->object()->isWidgetType())
            return -1;
        return int(
            ZRHeaderViewAccessible::sectionWidgets(header()).indexOf(static_cast<QWidget*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (QWidget* w : ZRHeaderViewAccessible::sectionWidgets(header())) {
            if (w->isVisible() && QRect(w->mapToGlobal(QPoint(0, 0)), w->size()).contains(x, y))
                return QAccessible::queryAccessibleInterface(w);
        }
        return nullptr;
    }
};

QAccessibleInterface* createHeader(QWidget* w)
{
    return new HeaderInterface(w);
}

QAccessibleInterface* createTable(QWidget* w)
{
    auto* view = qobject_cast<QTableView*>(w);
    if (!view || (!qobject_cast<ZRHeaderView*>(view->horizontalHeader()) &&
                  !qobject_cast<ZRHeaderView*>(view->verticalHeader())))
        return nullptr;
    return new Table(w);
}

// Makes sure the header's table is described by a Table: Qt's own interface is made for it
// when it is asked for before the header joined it, and is then replaced. `changed` says that
// the header's widgets changed, so that a Table already there has other children.
void renewTableInterface(QHeaderView* header, bool changed)
{
    QTableView* view = tableOf(header);
    if (!view)
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    if (!iface)
        return;
    if (dynamic_cast<Table*>(iface)) {
        if (changed) {
            QAccessibleEvent reorder(view, QAccessible::ObjectReorder);
            QAccessible::updateAccessibility(&reorder);
        }
        return;
    }
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(iface));
    QAccessibleEvent created(view, QAccessible::ObjectCreated);
    QAccessible::updateAccessibility(&created);
}

class HeaderWatcher : public QObject
{
public:
    explicit HeaderWatcher(QHeaderView* header) : QObject(header) { header->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A header joins a table by being given to it, which makes it the table's child, and
        // the table tells assistive tools of it no sooner than when it is shown.
        if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show)
            renewTableInterface(static_cast<QHeaderView*>(watched), false);
        return false;
    }
};

const bool registered = [] {
    ZRAccessible::registerInterface("ZRHeaderView", createHeader);
    ZRAccessible::registerFallbackInterface(createTable);
    return true;
}();

} // namespace

void ZRHeaderViewAccessible::watch(ZRHeaderView* header)
{
    // Qt describes a QTableView itself, and would be asked first.
    ZRAccessible::askBeforeQt();
    new HeaderWatcher(header);
}

void ZRHeaderViewAccessible::widgetsChanged(ZRHeaderView* header)
{
    renewTableInterface(header, true);
}
