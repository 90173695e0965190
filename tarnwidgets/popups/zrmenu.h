// SPDX-License-Identifier: MIT
#ifndef ZRMENU_H
#define ZRMENU_H

#include "tarnwidgets_export.h"

#include <QMenu>

/**
 * A popup menu whose entries are widgets of the application, shown without the platform's
 * menu shadow, that reports when it is shown and hidden.
 *
 *     auto* menu = new ZRMenu(button);
 *     auto* rename = new ZRTextButton(ZRTextButton::BlueFill, ratio, menu);
 *     rename->setText(tr("Rename"));
 *     menu->addItem(rename);
 *     menu->popup(button->mapToGlobal(QPoint(0, button->height())));
 */
class TARNWIDGETS_EXPORT ZRMenu : public QMenu
{
    Q_OBJECT

public:
    explicit ZRMenu(QWidget* parent = nullptr);

    /// Adds `widget` as the next entry; the menu takes it over. A null widget is ignored.
    void addItem(QWidget* widget);

Q_SIGNALS:
    void visibleChanged(bool bVisible);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
};

#endif // ZRMENU_H
