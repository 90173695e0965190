// SPDX-License-Identifier: MIT
#ifndef ZRLISTVIEW_H
#define ZRLISTVIEW_H

#include "tarnwidgets_export.h"

#include <QListView>
#include <QModelIndex>

class ZRToolTip;

/**
 * A QListView that can repaint the item under the mouse, can show the hovered item's text
 * in a tool tip next to the cursor (once per item entered), and reports its own showing
 * and hiding.
 *
 *     auto* list = new ZRListView(ratio, popup);
 *     list->setEnableToolTips(true);
 */
class TARNWIDGETS_EXPORT ZRListView : public QListView
{
    Q_OBJECT

public:
    explicit ZRListView(double ratio = 1.0, QWidget* parent = nullptr);

    /// Repaint the item under the mouse at every hover move.
    void setAutoUpdate(bool autoUpdate);
    /// Also turns mouse tracking on; turning tips off leaves tracking on.
    void setEnableToolTips(bool enable);

    ZRToolTip* toolTip() const;
    double ratio() const;

Q_SIGNALS:
    void visibleChanged(bool bVisible);

protected Q_SLOTS:
    void handleTipsVisibleChanged(bool visible);
    void updateViewIndex(QModelIndex index);

protected:
    void hideToolTip();
    /// Follows the tip's own hiding, so that the item under the mouse can show it again.
    /// Not called by the constructor.
    void initConnect();
    void initToolTipStyle();
    /// Hover handling for a point in viewport coordinates.
    void updateView(const QPoint& pos);

    bool event(QEvent* event) override;
    /// Marks the current row with the library's focus ring while the keyboard is in the list.
    void paintEvent(QPaintEvent* event) override;

private:
    double m_ratio = 1.0;
    bool m_autoUpdate = false;
    bool m_enableToolTips = false;
    QModelIndex m_hoverIndex;
    ZRToolTip* m_tip = nullptr;
};

#endif // ZRLISTVIEW_H
