// SPDX-License-Identifier: MIT
#include "zrwidget.h"

#include "zrratio_p.h"

#include <QCloseEvent>
#include <QMoveEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOption>

// Adds a stored scale factor to QWidget and turns its move, resize, show, hide and close events
// into signals. The factor is only kept and announced here; updateSize() passes the call down the
// tree of ZRWidget children, and overrides do the actual layout work. The order of signal and base
// handler differs between the event handlers.
ZRWidget::ZRWidget(QWidget* parent)
    : QWidget(parent)
{
}

ZRWidget::ZRWidget(double ratio, QWidget* parent)
    : QWidget(parent)
{
    if (!ZRRatio::same(m_ratio, ratio)) {
        m_ratio = ratio;
        Q_EMIT ratioChanged(m_ratio);
    }
}

double ZRWidget::ratio() const
{
    return m_ratio;
}

void ZRWidget::setRatio(double r)
{
    if (ZRRatio::same(m_ratio, r))
        return;
    m_ratio = r;
    Q_EMIT ratioChanged(m_ratio);
}

void ZRWidget::updateSize()
{
    // Copy: an updateSize() override may add or remove children.
    const QObjectList kids = children();
    for (QObject* child : kids) {
        if (auto* w = qobject_cast<ZRWidget*>(child))
            w->updateSize();
    }
}

void ZRWidget::updateScreenRatio() {}

void ZRWidget::paintEvent(QPaintEvent*)
{
    // A QWidget subclass gets its style sheet background and border only if it draws PE_Widget
    // itself.
    QStyleOption opt;
    opt.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &opt, &painter, this);
}

void ZRWidget::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    Q_EMIT posChanged(event->pos(), event->oldPos());
}

void ZRWidget::resizeEvent(QResizeEvent* event)
{
    if (event->size().width() != event->oldSize().width())
        Q_EMIT widthChanged();
    if (event->size().height() != event->oldSize().height())
        Q_EMIT heightChanged();
    // Follows the per-axis signals: going from 100x50 to 100x80 emits heightChanged(), then
    // sizeChanged().
    Q_EMIT sizeChanged(event->size());
    QWidget::resizeEvent(event);
}

void ZRWidget::closeEvent(QCloseEvent* event)
{
    Q_EMIT aboutToClose();
    QWidget::closeEvent(event);
    // QWidget::close() hides the widget after this handler returns, so closed() arrives before
    // visibleChanged(false).
    Q_EMIT closed();
}

void ZRWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Q_EMIT visibleChanged(true);
}

void ZRWidget::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    Q_EMIT visibleChanged(false);
}
