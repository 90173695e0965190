// SPDX-License-Identifier: MIT
#ifndef ZRFRAMELESSWIDGET_H
#define ZRFRAMELESSWIDGET_H

#include "zrwidget.h"

#include <QPoint>
#include <QPointer>
#include <QRect>

class QGraphicsDropShadowEffect;
class QVBoxLayout;
class ZRAbstractFooterbar;
class ZRAbstractTitleBar;
class ZRResizeItem;
class ZRStyledMaskFrame;
class ZRToast;
namespace ZRSystemMove {
class Drag;
}

/**
 * A window without a native frame: a translucent outer widget holding a rounded, bordered
 * frame with a title bar, a one-pixel split line, a central frame for the content and an
 * optional footer bar. The window moves while its title bar (or a custom region) is dragged
 * with the left button and, after setEnableResize(true), resizes by its edges and corners.
 * Subclasses take over through the protected handle...() hooks.
 *
 * Where the window system has to move windows itself (Wayland; see setUseSystemMove()), a
 * drag is handed to it once the pointer has moved the application's drag distance. The
 * window then reports the press and the release as usual (mousePressed(OperateMove) first,
 * mouseReleased(OperateMove) last) but not the positions in between: positionChanged() is
 * not emitted and handlePositionWillChange() is not called, since the window system does not
 * tell them; the window's own move events follow wherever the platform reports them. Edge
 * resizing is handed over the same way, with mousePressed(OperateResize) and
 * mouseReleased(OperateResize) around it and no geometry from the resize item.
 *
 *     auto* window = new ZRFramelessWidget(ratio, mainWindow);
 *     window->setContentWidget(page);
 *     window->centerWidget(true, true);
 */
class TARNWIDGETS_EXPORT ZRFramelessWidget : public ZRWidget
{
    Q_OBJECT

public:
    /// Why a press or release happened, as carried by mousePressed() and mouseReleased().
    enum EMouseOperateReason : int {
        OperateNone = 0,
        OperateMove = 1,
        OperateResize = 2,
    };
    Q_ENUM(EMouseOperateReason)

    /// With a null parent the window is a top-level window; with a parent it stays a child
    /// until a window type is set. The parent is the anchor of centerWidget().
    explicit ZRFramelessWidget(double ratio = 1.0, QWidget* parent = nullptr);
    ~ZRFramelessWidget() override;

    ZRAbstractTitleBar* titleBar() const;
    ZRAbstractFooterbar* footerBar() const;
    QWidget* contentWidget() const;
    ZRStyledMaskFrame* frameWidget() const;
    ZRStyledMaskFrame* centralFrameWidget() const;
    bool titleBarVisible() const;
    bool hasMaximizedShow() const;

    /// Installs `bar` and hands back the previous one, neither hidden nor deleted (null if
    /// there was none). A null bar or the installed one is refused: logged, null returned.
    ZRAbstractTitleBar* setCustomTitleBar(ZRAbstractTitleBar* bar);
    /// Installs `bar` below the central frame and hands back the previous one, hidden but
    /// not deleted. A null bar or the installed one is refused: logged, null returned.
    ZRAbstractFooterbar* setCustomFooterBar(ZRAbstractFooterbar* bar);
    /// The previous content is deleted once control returns to the event loop.
    void setContentWidget(QWidget* w);
    /// Shows or hides the title bar together with the split line below it.
    void setTitleBarVisible(bool visible);
    /// 0 while the title bar is hidden.
    int titleBarHeight();
    /// Fixes the title bar's height, in pixels, not scaled.
    void setTitleBarHeight(int height);
    /// Creates a plain ZRAbstractFooterbar the first time it is asked to show one.
    void setFooterBarVisible(bool visible);
    void setSplitLineColor(const QColor& color);
    void setSplitLineVisible(bool visible);
    /// Gives the frame the window's current minimum size.
    void setFrameWidgetMinimumSize();
    /// A drop shadow of `radius` pixels (not scaled) around the frame, inside the window.
    void setQtDropShadowEffect(int radius, const QColor& color);
    /// Set by the owner when it shows the window maximized; the title bar follows.
    void setHasMaximizedShow(bool maximized);
    /// Centres the window over its anchor parent (in the parent's coordinates, or on screen
    /// with `addParentPos`), then shows it when `show` is set.
    void centerWidget(bool show, bool addParentPos);
    /// Shows `text` in a toast centred over the window for 3 seconds, replacing any toast
    /// still on screen.
    void showToast(const QString& text);

    /// With `moveWindow` false a drag leaves the window in place and reports each new
    /// position to handlePositionWillChange().
    void setEnableDrag(bool enable, bool moveWindow);
    bool enableDrag() const;
    /// A press inside `region` (window coordinates) starts a drag instead of one on the title
    /// bar; an invalid region is ignored.
    void enableCustomDragRegion(bool enable, const QRect& region);
    /// While set, resizing by the edges only reports the geometry to handleGeometryWillChange().
    void enableAvaliableRegionLimit(bool enable);
    bool avaliableRegionLimit() const;
    /// Whether losing activation drops any drag under way.
    void enableCheckWindowState(bool enable);
    /// Edge and corner resizing; off until called with true.
    void setEnableResize(bool enable);
    bool enableResize() const;
    /// Replaces the resize item without connecting or deleting anything.
    void reSetResizeItem(ZRResizeItem* item);
    /// Hands title-bar drags and edge resizing to the window system (see the class comment).
    /// On by default under Wayland, where a window cannot place itself, off elsewhere. Only a
    /// top-level window that moves itself uses it: not while setEnableDrag(..., false) leaves
    /// the positions to a subclass, nor for resizing while enableAvaliableRegionLimit() is on.
    /// Where the window system refuses, the drag goes on as without it.
    void setUseSystemMove(bool use);
    bool useSystemMove() const;

Q_SIGNALS:
    void positionChanged(QPoint ptNewPos);
    void mouseReleased(int reason);
    void mousePressed(int reason);
    void hasMaximizedShowChanged();

protected Q_SLOTS:
    virtual void handleMaxBtnClicked();
    virtual void handleMinBtnClicked();
    virtual void handleCloseBtnClicked();
    virtual void handlePrevBtnClicked();
    virtual void handleNextBtnClicked();
    virtual void handleReturnPressed(int pageNum);
    virtual void handlePageEditFocusChanged(bool hasFocus);
    virtual void handleMaximizedShowChanged();
    virtual void handleVisibleChanged(bool visible);
    /// Applies the geometry computed by the resize item, or hands it to
    /// handleGeometryWillChange() while the region limit is on.
    void handleGeometryResized(QRect rectWnd);

protected:
    virtual void handleMouseReleased(EMouseOperateReason reason);
    virtual void handleMousePressed(EMouseOperateReason reason);
    virtual void handlePositionWillChange(const QPoint& pos);
    virtual void handleGeometryWillChange(const QRect& rect);

    void init();
    void initConnect();
    void resetMouseOperateState();

    bool event(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

private:
    EMouseOperateReason currentReason() const;
    bool resizeItemIsResizing() const;
    void applySystemResizeToItem();
    ZRSystemMove::Drag* systemDrag();
    void finishPress();

    QPointer<QWidget> m_anchorParent;
    ZRStyledMaskFrame* m_frameWidget = nullptr;
    QVBoxLayout* m_mainLayout = nullptr;
    QVBoxLayout* m_frameLayout = nullptr;
    // Guarded: the caller may delete the bars and the content it handed in.
    QPointer<ZRAbstractTitleBar> m_titleBar;
    ZRStyledMaskFrame* m_splitLine = nullptr;
    ZRStyledMaskFrame* m_centralFrameWidget = nullptr;
    QVBoxLayout* m_centralLayout = nullptr;
    QPointer<QWidget> m_contentWidget;
    QPointer<ZRAbstractFooterbar> m_footerBar;
    QPointer<ZRToast> m_toast;
    bool m_titleBarVisible = true;
    bool m_footerBarVisible = false;
    // Owned by the frame once installed; guarded in case the frame gets another effect.
    QPointer<QGraphicsDropShadowEffect> m_dropShadowEffect;
    bool m_hasMaximizedShow = false;

    bool m_enableResize = true;
    bool m_enableDrag = true;
    bool m_customDragRegionOn = false;
    QRect m_customDragRegion{0, 0, 0, 0};
    bool m_moveWindow = true;
    bool m_avaliableRegionLimit = false;
    bool m_checkWindowState = true;
    bool m_leftPressed = false;
    bool m_moving = false;
    bool m_resizing = false;
    QPoint m_pressWindowPos;
    QPoint m_pressGlobalPos;
    QPointer<ZRResizeItem> m_resizeItem;
    bool m_useSystemMove = false;
    // Made on the first press that may hand a drag to the window system.
    ZRSystemMove::Drag* m_systemDrag = nullptr;
};

#endif // ZRFRAMELESSWIDGET_H
