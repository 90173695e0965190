// SPDX-License-Identifier: MIT
#include "zrmenu.h"

#include <QWidgetAction>

ZRMenu::ZRMenu(QWidget* parent)
    : QMenu(parent)
{
    setWindowFlag(Qt::NoDropShadowWindowHint, true);
}

void ZRMenu::addItem(QWidget* widget)
{
    if (!widget)
        return;
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    addAction(action);
}

void ZRMenu::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    Q_EMIT visibleChanged(true);
}

void ZRMenu::hideEvent(QHideEvent* event)
{
    QMenu::hideEvent(event);
    Q_EMIT visibleChanged(false);
}
