// SPDX-License-Identifier: MIT
#include "zrcombobox.h"

#include "zrbasestyleitemdelegate.h"
#include "zrlineeditabstractstyleddelegate.h"
#include "zrlistview.h"

#include <QPainter>
#include <QWheelEvent>

ZRComboBox::ZRComboBox(QWidget* parent, double ratio, const QString& name)
    : QComboBox(parent)
    , m_ratio(ratio)
{
    if (!name.isEmpty())
        setObjectName(name);
    init();
    resizeUI();
}

void ZRComboBox::disableWheelScrolling(bool disable)
{
    m_wheelScrollingDisabled = disable;
}

void ZRComboBox::setLineEditDelegate(ZRLineEditAbstractStyledDelegate* delegate)
{
    m_lineEditDelegate = delegate;
}

bool ZRComboBox::isHovered() const
{
    return m_hovered;
}

void ZRComboBox::init()
{
    m_listView = new ZRListView(m_ratio, this);
    setView(m_listView);
    m_listView->setFocusPolicy(Qt::NoFocus);
    m_listView->setSelectionMode(QAbstractItemView::NoSelection);
    m_listView->setTextElideMode(Qt::ElideRight);
    if (auto* container = qobject_cast<QWidget*>(m_listView->parent()))
        container->setWindowFlag(Qt::NoDropShadowWindowHint);

    m_itemDelegate = new ZRBaseStyleItemDelegate(this, m_ratio);
    m_itemDelegate->setRowHeight(32);
    setItemDelegate(m_itemDelegate);
}

void ZRComboBox::resizeUI()
{
    // arg(double) writes the shortest general form: 20, 25, 26.6.
    setStyleSheet(QStringLiteral("QComboBox::drop-down{width:%1px; height:%1px;}"
                                 "QComboBox::down-arrow{width:%1px; height:%1px;}")
                      .arg(20 * m_ratio));
}

void ZRComboBox::paintEvent(QPaintEvent* event)
{
    QComboBox::paintEvent(event);
    if (m_lineEditDelegate) {
        QPainter painter(this);
        m_lineEditDelegate->paint(&painter, this);
    }
}

void ZRComboBox::wheelEvent(QWheelEvent* event)
{
    // Swallowed on purpose: a combo box in a scrolled form must neither change its item
    // nor scroll the form while the wheel turns over it. Qt hands wheel events over
    // ignored, so they must be accepted here or they travel on to the scroll area.
    if (m_wheelScrollingDisabled) {
        event->accept();
        return;
    }
    QComboBox::wheelEvent(event);
}

void ZRComboBox::enterEvent(ZREnterEvent* event)
{
    QWidget::enterEvent(event);
    m_hovered = true;
}

void ZRComboBox::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    m_hovered = false;
}

void ZRComboBox::focusInEvent(QFocusEvent* event)
{
    QComboBox::focusInEvent(event);
    Q_EMIT focusChanged(true);
}

void ZRComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    Q_EMIT focusChanged(false);
}
