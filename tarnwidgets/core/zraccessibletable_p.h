// SPDX-License-Identifier: MIT
#ifndef ZRACCESSIBLETABLE_P_H
#define ZRACCESSIBLETABLE_P_H

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

class QTableView;

namespace ZRAccessible {

class Table;

/// One place of a table view, numbered as QTableView numbers its places in the events it
/// raises: the corner, the column headers, then each row's header followed by its cells. Its
/// texts and states are read from the table it belongs to when asked.
class TablePlace : public QAccessibleInterface,
                   public QAccessibleTableCellInterface,
                   public QAccessibleActionInterface
{
public:
    enum Kind { Corner, ColumnHeader, RowHeader, Cell };

    TablePlace(QTableView* view, Kind kind, int row, int column);

    QTableView* view() const { return m_view; }
    Kind kind() const { return m_kind; }
    /// The model index of a cell; invalid for the other places.
    QModelIndex index() const;
    /// The place's number among the table's children.
    int logicalIndex() const;

    bool isValid() const override;
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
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
    void* interface_cast(QAccessible::InterfaceType t) override;

    // The cell interface
    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;
    int columnIndex() const override { return m_column; }
    int rowIndex() const override { return m_row; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // The action interface: toggling a cell selects it or lets it go, as in Qt's tables.
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    Table* owner() const;

    QPointer<QTableView> m_view;
    Kind m_kind;
    int m_row;
    int m_column;
};

/// The interface of a table view whose places the library describes itself. By default a
/// place reads as in Qt's tables (cells by their accessible or shown text, headers by the
/// model's header data); subclasses change what they must, and may follow the places with
/// children of their own.
class Table : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit Table(QWidget* w);
    ~Table() override;

    QTableView* view() const;
    /// The number of places: the corner, the headers and the cells.
    int places() const;

    /// What the place says and shows; defaults as in Qt's tables.
    virtual QString placeText(const TablePlace& place, QAccessible::Text t) const;
    virtual QAccessible::State placeState(const TablePlace& place) const;
    /// Whether the place offers Qt's toggle action (cells do).
    virtual bool placeActs(const TablePlace& place) const;
    /// Whether cells name a header of that orientation as theirs (a header shown, by default).
    virtual bool hasHeader(Qt::Orientation orientation) const;
    /// Children after the places.
    virtual int extraChildCount() const { return 0; }
    virtual QAccessibleInterface* extraChild(int) const { return nullptr; }
    virtual int indexOfExtraChild(const QAccessibleInterface*) const { return -1; }

    void* interface_cast(QAccessible::InterfaceType t) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // The table interface
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override;
    int selectedRowCount() const override;
    int columnCount() const override;
    int rowCount() const override;
    QList<int> selectedColumns() const override;
    QList<int> selectedRows() const override;
    bool isColumnSelected(int column) const override;
    bool isRowSelected(int row) const override;
    bool selectRow(int row) override;
    bool selectColumn(int column) override;
    bool unselectRow(int row) override;
    bool unselectColumn(int column) override;
    void modelChange(QAccessibleTableModelChangeEvent* event) override;

    /// The header place of a column (horizontal) or row, or null.
    QAccessibleInterface* headerPlace(Qt::Orientation orientation, int section) const;

private:
    QList<int> selectedLines(Qt::Orientation orientation) const;
    bool selectLine(int line, Qt::Orientation orientation, bool select);
    void clearPlaces();

    mutable QHash<int, QAccessible::Id> m_places;
};

} // namespace ZRAccessible

#endif // ZRACCESSIBLETABLE_P_H
