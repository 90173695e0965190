// SPDX-License-Identifier: MIT
#ifndef ZRRESIZEITEM_H
#define ZRRESIZEITEM_H

#include "tarnwidgets_export.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QFrame;
class QMouseEvent;
class ZRWidget;
namespace ZRSystemMove {
class Drag;
}

/**
 * Eight invisible handle frames laid along the edges and corners of a ZRWidget. While the
 * left button drags a handle, the item computes the widget's new geometry, limited by its
 * minimum and maximum size, and emits it; the owner applies it.
 *
 * Where the window system has to resize windows itself (Wayland; see setUseSystemResize()),
 * a drag on a handle of a top-level widget is handed to it with the handle's edges once the
 * pointer has moved the application's drag distance. resizedBegin() still comes at the
 * press and resizedFinished() at the end of the drag, but no geometryResized() in between:
 * the window system resizes the widget, and its resize events follow.
 *
 *     auto* item = new ZRResizeItem(ratio, window);
 *     connect(item, &ZRResizeItem::geometryResized, window, qOverload<const QRect&>(&QWidget::setGeometry));
 *     item->setEnableResize(true);
 */
class TARNWIDGETS_EXPORT ZRResizeItem : public QObject
{
    Q_OBJECT

public:
    /// The handle under drag, numbered clockwise from the top-left corner.
    enum WindowStretchRectState : int {
        StretchNone = 0,
        StretchTopLeft = 1,
        StretchTop = 2,
        StretchTopRight = 3,
        StretchRight = 4,
        StretchBottomRight = 5,
        StretchBottom = 6,
        StretchBottomLeft = 7,
        StretchLeft = 8,
    };
    Q_ENUM(WindowStretchRectState)

    /// Becomes a child of `widget` and lays its handles on it; they stay hidden until
    /// setEnableResize(true).
    explicit ZRResizeItem(double ratio = 1.0, ZRWidget* widget = nullptr);
    ~ZRResizeItem() override;

    /// Shows or hides the handles and drops any drag under way, silently.
    void setEnableResize(bool on);
    bool isResizingState() const;
    /// Drops any drag under way without a signal.
    void resetMouseOperateState();
    /// Raises the handles above children added to the widget after them.
    void raiseItem();
    /// Hands handle drags of a top-level widget to the window system (see the class
    /// comment). On by default under Wayland, off elsewhere. Where the window system refuses,
    /// the drag goes on as without it.
    void setUseSystemResize(bool use);
    bool useSystemResize() const;

public Q_SLOTS:
    void handleFrameSizeChanged(const QSize& size);

Q_SIGNALS:
    void geometryResized(QRect wndRect);
    void resizedFinished();
    void resizedBegin();

protected:
    bool eventFilter(QObject* obj, QEvent* event) override;

    /// The geometry a drag starts from: the widget's geometry, or a null rectangle once the
    /// widget is gone.
    virtual QRect getWindowRectBeforeStretch();

    void createBorderItems(ZRWidget* widget);
    WindowStretchRectState getCurrentStretchState(QObject* obj) const;
    /// Brings `rect` within the widget's minimum and maximum size, keeping the side opposite
    /// to the dragged one in place.
    QRect correctResizeGeometry(const QRect& rect, WindowStretchRectState state);

    void handleMousePressed(QObject* obj, QMouseEvent* event);
    void handleMouseMoveEvent(QObject* obj, QMouseEvent* event);
    void handleMouseReleased(QObject* obj, QMouseEvent* event);

private:
    ZRSystemMove::Drag* systemDrag();

    QPointer<ZRWidget> m_target;
    // Children of the target, not of the item: they may die before or after it.
    QPointer<QFrame> m_leftEdge;
    QPointer<QFrame> m_topEdge;
    QPointer<QFrame> m_rightEdge;
    QPointer<QFrame> m_bottomEdge;
    QPointer<QFrame> m_topLeftCorner;
    QPointer<QFrame> m_bottomLeftCorner;
    QPointer<QFrame> m_topRightCorner;
    QPointer<QFrame> m_bottomRightCorner;
    int m_edgeWidth = 5;
    int m_edgeHeight = 5;
    int m_cornerSize = 15;
    int m_frameHeight = 100;
    int m_frameWidth = 100;
    WindowStretchRectState m_stretchState = StretchNone;
    QRect m_rectBeforeStretch;
    QPoint m_pressGlobalPos;
    QPoint m_lastGlobalPos;
    bool m_pressed = false;
    bool m_enableResize = false;
    double m_ratio = 1.0;
    bool m_useSystemResize = false;
    // Made on the first press that may hand a drag to the window system.
    ZRSystemMove::Drag* m_systemDrag = nullptr;
};

#endif // ZRRESIZEITEM_H
