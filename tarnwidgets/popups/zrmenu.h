// SPDX-License-Identifier: MIT
#ifndef ZRMENU_H
#define ZRMENU_H

#include "tarnwidgets_export.h"

#include <QMenu>

class QWidgetAction;

/**
 * A popup menu whose entries are widgets of the application, shown without the platform's
 * menu shadow, that reports when it is shown and hidden. Up and Down move a highlight over
 * the entries; Return, Enter or Space click an entry that is a button, trigger its action
 * and close the menu.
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
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidgetAction* entryAction(const QWidget* widget) const;
    void activateEntry(QWidgetAction* action);
    void nameEntries();
    void updateHighlight(bool show);

    QWidget* m_highlight = nullptr;
    bool m_keyboardMove = false;
};

#endif // ZRMENU_H
