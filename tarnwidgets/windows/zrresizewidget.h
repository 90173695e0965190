// SPDX-License-Identifier: MIT
#ifndef ZRRESIZEWIDGET_H
#define ZRRESIZEWIDGET_H

#include "zrwidget.h"

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>

namespace ZRSystemMove {
class Drag;
}

/**
 * A widget the user moves by dragging its middle and resizes by dragging one of its eight
 * 8-pixel border zones, within a bounding rectangle and down to a minimum size. Both are off
 * until enabled; moving also needs setUseAutoMove(true) unless a subclass positions the
 * widget itself in doMoveFunc().
 *
 *     auto* box = new ZRResizeWidget(ratio, canvas);
 *     box->setEnableMove(true); box->setUseAutoMove(true); box->setEnableResize(true);
 *
 * As a top-level window where the window system has to place windows (Wayland; see
 * setUseSystemMove()), a drag is handed to it once the pointer has moved the application's
 * drag distance; doMoveFunc() and doResizeFunc() are then not called for that drag.
 */
class TARNWIDGETS_EXPORT ZRResizeWidget : public ZRWidget
{
    Q_OBJECT

public:
    explicit ZRResizeWidget(double ratio = 1.0, QWidget* parent = nullptr);

    void setEnableMove(bool enable);
    bool enableMove() const;
    void setEnableResize(bool enable);
    bool enableResize() const;
    void setUseAutoMove(bool use);
    bool useAutoMove() const;
    /// Bounds of a top-level widget's moves and of every resize, in the coordinates the
    /// widget is positioned in.
    void setAvailableGeometry(const QRect& rect);
    void setDragMinSize(const QSize& size);
    /// Hands the drags of a top-level widget to the window system: the middle zone's move
    /// while useAutoMove() is on, the border zones' resize (with their edges) while
    /// enableResize() is on. On by default under Wayland, off elsewhere. Where the window
    /// system refuses, the drag goes on as without it.
    void setUseSystemMove(bool use);
    bool useSystemMove() const;

    /// Where the last press fell, as fractions of the width and height (0 on an empty side).
    QPointF getRealPressedPos() const;
    /// 1 to 9, row by row from the top-left zone (5 is the middle); 0 when idle.
    int getDragType() const;
    /// Scales the widget by `scale` around the pressed point; once per press.
    void shrinkWidget(double scale);

Q_SIGNALS:
    /// For subclasses; never emitted by this class.
    void positionWillChanged(QRect rc, QPoint pos);

protected Q_SLOTS:
    virtual bool doResizeFunc(int dragType, QPoint pos);
    virtual bool doMoveFunc(QPoint globalPos);

protected:
    int calcDragType(QPoint pos);
    /// Hover feedback for subclasses: the resize or move cursor of a drag type.
    void updateCursorShape(int dragType);

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    QPoint m_pressOffset;
    double m_pressedRatioX = 0.0;
    double m_pressedRatioY = 0.0;
    bool m_shrunk = false;
    QPoint m_shrinkOffset;
    QRect m_availableGeometry{0, 0, 0, 0};
    int m_dragType = 0;
    bool m_pressed = false;
    bool m_useAutoMove = false;
    bool m_enableMove = false;
    bool m_enableResize = false;
    QSize m_dragMinSize{20, 20};
    bool m_useSystemMove = false;
    // Made on the first press that may hand a drag to the window system.
    ZRSystemMove::Drag* m_systemDrag = nullptr;
};

#endif // ZRRESIZEWIDGET_H
