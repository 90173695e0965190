// SPDX-License-Identifier: MIT
// The widgets a ZRHeaderView lays over its sections (a check box that picks every row, say)
// are controls of their own, but Qt's interface for a table lists only the table's cells and
// header sections. So a table view with a ZRHeaderView gets an interface of the library's
// own: its places are numbered as QTableView numbers them in its focus and selection events
// (the corner, the column headers, then each row's header followed by its cells), and each
// of its ZRHeaderViews that carries widgets follows them as one more child, listing those
// widgets. The header is the widgets' parent, so the tree reads the same down and up.
#include "zraccessible_p.h"
#include "zraccessibletable_p.h"
#include "zrheaderview.h"
#include "zrheaderview_p.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QEvent>
#include <QTableView>

#include <algorithm>
#include <utility>

namespace {

// Whether `w`, set over `section`, is a part of the header: not a widget the application took
// back, nor one over a section the header does not show.
bool isShownSectionWidget(const QHeaderView* header, int section, const QWidget* w)
{
    return w && w->parentWidget() == header && section >= 0 && section < header->count() &&
           !header->isSectionHidden(section);
}

} // namespace

bool ZRHeaderViewAccessible::hasSectionWidgets(const ZRHeaderView* header)
{
    if (!header)
        return false;
    const auto& widgets = header->m_sectionWidgets;
    for (auto it = widgets.constBegin(); it != widgets.constEnd(); ++it) {
        if (isShownSectionWidget(header, it.key(), it.value()))
            return true;
    }
    return false;
}

QList<QWidget*> ZRHeaderViewAccessible::sectionWidgets(const ZRHeaderView* header)
{
    QList<QWidget*> widgets;
    if (!header)
        return widgets;
    QList<int> sections;
    for (auto it = header->m_sectionWidgets.constBegin(); it != header->m_sectionWidgets.constEnd(); ++it) {
        if (isShownSectionWidget(header, it.key(), it.value()))
            sections.append(it.key());
    }
    std::sort(sections.begin(), sections.end(),
              [header](int a, int b) { return header->visualIndex(a) < header->visualIndex(b); });
    for (int section : std::as_const(sections))
        widgets.append(header->m_sectionWidgets.value(section).data());
    return widgets;
}

QWidget* ZRHeaderViewAccessible::sectionWidget(const ZRHeaderView* header, int section)
{
    QWidget* w = header ? header->m_sectionWidgets.value(section).data() : nullptr;
    return w && isShownSectionWidget(header, section, w) ? w : nullptr;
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
        if (ZRHeaderViewAccessible::hasSectionWidgets(header))
            headers.append(header);
    }
    return headers;
}

// The table of a view with a library header: Qt's numbering, then the headers that carry
// widgets.
class HeaderTable : public ZRAccessible::Table
{
public:
    using Table::Table;

    QAccessible::State state() const override
    {
        QAccessible::State s = Table::state();
        // The focus is told of the current cell, not of the table around it.
        s.focused = false;
        return s;
    }

    QString placeText(const ZRAccessible::TablePlace& place, QAccessible::Text t) const override
    {
        QString str = Table::placeText(place, t);
        if (!str.isEmpty() || t != QAccessible::Name || place.kind() == ZRAccessible::TablePlace::Cell
            || place.kind() == ZRAccessible::TablePlace::Corner)
            return str;
        // A section showing a widget in place of its label is named after the widget.
        const bool column = place.kind() == ZRAccessible::TablePlace::ColumnHeader;
        QHeaderView* header = column ? view()->horizontalHeader() : view()->verticalHeader();
        QWidget* w = ZRHeaderViewAccessible::sectionWidget(qobject_cast<ZRHeaderView*>(header),
                                                           column ? place.columnIndex() : place.rowIndex());
        QAccessibleInterface* iface = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
        return iface ? iface->text(QAccessible::Name) : str;
    }

    int extraChildCount() const override { return int(headersWithWidgets(view()).size()); }

    QAccessibleInterface* extraChild(int index) const override
    {
        const QList<ZRHeaderView*> headers = headersWithWidgets(view());
        return index >= 0 && index < headers.size() ? QAccessible::queryAccessibleInterface(headers.at(index))
                                                    : nullptr;
    }

    int indexOfExtraChild(const QAccessibleInterface* child) const override
    {
        return int(headersWithWidgets(view()).indexOf(qobject_cast<ZRHeaderView*>(child->object())));
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        for (ZRHeaderView* header : headersWithWidgets(view())) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(header);
            if (iface && iface->childAt(x, y))
                return iface;
        }
        return Table::childAt(x, y);
    }
};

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
    return new HeaderTable(w);
}

// Makes sure the header's table is described by a HeaderTable: Qt's own interface is made for it
// when it is asked for before the header joined it, and is then replaced. `changed` says that
// the header's widgets changed, so that a HeaderTable already there has other children.
void renewTableInterface(QHeaderView* header, bool changed)
{
    QTableView* view = tableOf(header);
    if (!view)
        return;
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(view);
    if (!iface)
        return;
    if (dynamic_cast<HeaderTable*>(iface)) {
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
        // the table tells assistive tools of it no sooner than when it is shown. Without an
        // assistive tool there is no one to tell.
        if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && QAccessible::isActive())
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
