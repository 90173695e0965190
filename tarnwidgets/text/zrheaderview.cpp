// SPDX-License-Identifier: MIT
#include "zrheaderview.h"
#include "zrheaderview_p.h"

#include "zrlog_p.h"

ZRHeaderView::ZRHeaderView(Qt::Orientation orientation, QWidget* parent)
    : QHeaderView(orientation, parent)
{
    ZRHeaderViewAccessible::watch(this);
}

void ZRHeaderView::setHeaderItemWidget(int section, QWidget* widget)
{
    if (!widget) {
        ZRLOG_WARN("<ZRHeaderView> null widget refused for section %d", section);
        return;
    }
    const QPointer<QWidget> current = m_sectionWidgets.value(section);
    // Deleting the current widget here would delete the very widget being handed in.
    if (current == widget)
        return;
    if (current)
        delete current.data();
    m_sectionWidgets.remove(section);

    widget->setParent(this);
    m_sectionWidgets.insert(section, QPointer<QWidget>(widget));
    // Until the section's next paint the widget would keep whatever size it had; an opaque
    // widget covering the viewport would then keep that paint from ever happening.
    if (section >= 0 && section < count() && !isSectionHidden(section)) {
        const int pos = sectionViewportPosition(section);
        const int size = sectionSize(section);
        widget->setGeometry(orientation() == Qt::Horizontal ? QRect(pos, 0, size, height())
                                                            : QRect(0, pos, width(), size));
    }
    ZRHeaderViewAccessible::widgetsChanged(this);
}

void ZRHeaderView::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const QPointer<QWidget> widget = m_sectionWidgets.value(logicalIndex);
    if (widget) {
        widget->setGeometry(rect);
        return;
    }
    QHeaderView::paintSection(painter, rect, logicalIndex);
}
