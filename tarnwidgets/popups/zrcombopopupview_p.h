// SPDX-License-Identifier: MIT
#ifndef ZRCOMBOPOPUPVIEW_P_H
#define ZRCOMBOPOPUPVIEW_P_H

#include "zrpopup.h"

#include <QModelIndex>

class QGraphicsDropShadowEffect;
class QHBoxLayout;
class ZRListView;
class ZRScrollBar;
class ZRStyledMaskFrame;

/**
 * The drop-down of ZRComboEdit: a list view in a rounded, shadowed frame, inside a popup
 * window that closes on a press outside. Forwards the list's clicks.
 */
class ZRComboPopupView : public ZRPopup
{
    Q_OBJECT

public:
    explicit ZRComboPopupView(double ratio = 1.0, QWidget* parent = nullptr);

    ZRListView* listView() const;
    /// Margin around the list in which its shadow is drawn.
    int shadowMargin() const;

Q_SIGNALS:
    void listViewItemClicked(QModelIndex index);

private:
    void applyThemeColors(double ratio);
    QHBoxLayout* m_outerLayout = nullptr;
    ZRStyledMaskFrame* m_frame = nullptr;
    QHBoxLayout* m_innerLayout = nullptr;
    ZRListView* m_listView = nullptr;
    ZRScrollBar* m_vScrollBar = nullptr;
    int m_shadowMargin = 8;
    QGraphicsDropShadowEffect* m_shadowEffect = nullptr;
};

#endif // ZRCOMBOPOPUPVIEW_P_H
