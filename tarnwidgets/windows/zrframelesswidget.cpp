// SPDX-License-Identifier: MIT
#include "zrframelesswidget.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrabstractfooterbar.h"
#include "zrbasestyletitlebar.h"
#include "zrframelesshelper.h"
#include "zrlog_p.h"
#include "zrqtcompat.h"
#include "zrresizeitem.h"
#include "zrstyledmaskframe.h"
#include "zrsystemmove_p.h"
#include "zrtoast.h"

#include <QAccessible>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include <cmath>

// Makes a window without a system frame out of nested parts: a transparent outer widget holds a
// bordered frame, in which title bar, split line, content and an optional footer are stacked.
// Buttons of the bars and the resize item report by signals to handler methods, many of them empty
// hooks for a subclass. A mouse press is sorted into resize, move or neither, and that reason
// stays in shared flags until finishPress() reports it and clears them. A move is done here, left
// to a hook or handed to the window system. The end of the code describes the window to assistive
// tools.
ZRFramelessWidget::ZRFramelessWidget(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
    , m_anchorParent(parent)
{
    init();
    initConnect();
}

ZRFramelessWidget::~ZRFramelessWidget() = default;

ZRAbstractTitleBar* ZRFramelessWidget::titleBar() const
{
    return m_titleBar;
}

ZRAbstractFooterbar* ZRFramelessWidget::footerBar() const
{
    return m_footerBar;
}

QWidget* ZRFramelessWidget::contentWidget() const
{
    return m_contentWidget;
}

ZRStyledMaskFrame* ZRFramelessWidget::frameWidget() const
{
    return m_frameWidget;
}

ZRStyledMaskFrame* ZRFramelessWidget::centralFrameWidget() const
{
    return m_centralFrameWidget;
}

// Returns the wish last set, not what is on screen, so it can be true while the window itself is
// hidden.
bool ZRFramelessWidget::titleBarVisible() const
{
    return m_titleBarVisible;
}

bool ZRFramelessWidget::hasMaximizedShow() const
{
    return m_hasMaximizedShow;
}

// Builds the widget tree in a fixed order: the frame layout must exist before a title bar is
// installed, and the split line and content are added after it. This gives the layout positions 0
// for the title bar, 1 for the line and 2 for the content, on which both setCustom...() methods
// rely.
void ZRFramelessWidget::init()
{
    setObjectName(QStringLiteral("zrFramelessWidget"));
    setContentsMargins(0, 0, 0, 0);
    // The flags carry no window type, so with a parent this becomes a child laid into it, and
    // without one a top-level window. The isWindow() tests further down tell the two cases apart.
    setWindowFlags(Qt::FramelessWindowHint);
    setAttribute(Qt::WA_MouseTracking);
    setAttribute(Qt::WA_Hover);
    // Leaves the area outside the frame see-through, which the rounded corners and the drop shadow
    // need.
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);
    resize(800, 600);

    m_mainLayout = new QVBoxLayout(this);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);

    m_frameWidget = new ZRStyledMaskFrame(ratio(), this);
    m_frameWidget->setObjectName(QStringLiteral("zrFramelessContent"));
    // One pixel on each side keeps the bars and the content off the border that is set to width 1
    // below.
    m_frameWidget->setContentsMargins(1, 1, 1, 1);
    m_mainLayout->addWidget(m_frameWidget);

    m_frameLayout = new QVBoxLayout(m_frameWidget);
    m_frameLayout->setContentsMargins(0, 0, 0, 0);
    m_frameLayout->setSpacing(0);

    // The split line does not exist yet at this point, which is why setCustomTitleBar() tests it
    // for null.
    setCustomTitleBar(new ZRBaseStyleTitleBar(ratio(), this));

    m_splitLine = new ZRStyledMaskFrame(ratio(), m_frameWidget);
    m_splitLine->setBorderWidth(0);
    m_splitLine->setBorderRadius(0);
    // A local copy lets the callbacks capture the line itself, the same object that is passed as
    // their owner, instead of this.
    ZRStyledMaskFrame* line = m_splitLine;
    ZRThemePrivate::follow(
        line, ZRTheme::WindowBorder, [line] { return line->bkColor(); }, [line](const QColor& c) { line->setBKColor(c); });
    m_splitLine->setFixedHeight(1);
    m_splitLine->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_splitLine->setContentsMargins(0, 0, 0, 0);

    m_centralFrameWidget = new ZRStyledMaskFrame(ratio(), m_frameWidget);
    m_centralFrameWidget->setContentsMargins(0, 0, 0, 0);
    m_centralFrameWidget->setBorderWidth(0);
    m_centralFrameWidget->setBorderRadius(4);
    m_centralLayout = new QVBoxLayout;
    m_centralLayout->setContentsMargins(0, 0, 0, 0);
    m_centralFrameWidget->setLayout(m_centralLayout);

    m_frameLayout->addWidget(m_splitLine);
    m_frameLayout->addWidget(m_centralFrameWidget);

    m_resizeItem = new ZRResizeItem(ratio(), this);
    // Must be set before the next call, which reads it to configure the resize item.
    m_useSystemMove = ZRSystemMove::platformNeedsIt();
    applySystemResizeToItem();

    m_frameWidget->setBorderWidth(1);
    m_frameWidget->setBorderRadius(4);
    ZRStyledMaskFrame* frame = m_frameWidget;
    ZRThemePrivate::follow(
        frame, ZRTheme::WindowBorder, [frame] { return frame->borderColor(); },
        [frame](const QColor& c) { frame->setBorderColor(c); });
}

void ZRFramelessWidget::initConnect()
{
    connect(m_resizeItem, &ZRResizeItem::geometryResized, this, &ZRFramelessWidget::handleGeometryResized);
    connect(this, &ZRFramelessWidget::hasMaximizedShowChanged, this, &ZRFramelessWidget::handleMaximizedShowChanged);
    connect(this, &ZRWidget::visibleChanged, this, &ZRFramelessWidget::handleVisibleChanged);
}

// Puts a new bar in place and returns the former one, which stays a child of the frame until the
// caller deletes or moves it. Null comes back both on failure, for a null or already installed
// bar, and when there was no former bar, so it is not a reliable sign of an error.
ZRAbstractTitleBar* ZRFramelessWidget::setCustomTitleBar(ZRAbstractTitleBar* bar)
{
    if (!bar || bar == m_titleBar) {
        ZRLOG_ERROR("<ZRFramelessWidget> set custome title bar failure!");
        return nullptr;
    }
    m_frameLayout->insertWidget(0, bar);

    ZRAbstractTitleBar* previous = m_titleBar;
    if (previous) {
        // Called without arguments it cuts every connection from the old bar's signals, also those
        // made by other code. Otherwise its buttons would go on working this window; anyone who
        // uses the bar again has to connect it anew.
        previous->disconnect();
        m_frameLayout->removeWidget(previous);
        previous->removeEventFilter(this);
    }

    m_titleBar = bar;
    bar->setParent(m_frameWidget);
    bar->installEventFilter(this);

    // The new bar takes over the wish set through setTitleBarVisible(), whatever its own state
    // was.
    bar->setVisible(m_titleBarVisible);
    if (m_splitLine)
        m_splitLine->setVisible(m_titleBarVisible);

    // These connections are found by name at run time, so both the signals and the slots must keep
    // their exact names.
    connect(bar, SIGNAL(minBtnClicked()), this, SLOT(handleMinBtnClicked()));
    connect(bar, SIGNAL(maxBtnClicked()), this, SLOT(handleMaxBtnClicked()));
    connect(bar, SIGNAL(closeBtnClicked()), this, SLOT(handleCloseBtnClicked()));
    return previous;
}

ZRAbstractFooterbar* ZRFramelessWidget::setCustomFooterBar(ZRAbstractFooterbar* bar)
{
    if (!bar || bar == m_footerBar) {
        ZRLOG_ERROR("<ZRFramelessWidget> set custome footer bar failure!");
        return nullptr;
    }
    // Position 3 is right below the content. An old footer moves on to 4 for a moment and is then
    // removed.
    m_frameLayout->insertWidget(3, bar);

    ZRAbstractFooterbar* previous = m_footerBar;
    if (previous) {
        previous->disconnect();
        m_frameLayout->removeWidget(previous);
        previous->setVisible(false);
    }

    m_footerBar = bar;
    bar->setParent(m_frameWidget);
    // The two methods call each other, but only once: m_footerBar is already set here, so
    // setFooterBarVisible() creates no second bar. With the wish still false, the new footer stays
    // hidden.
    setFooterBarVisible(m_footerBarVisible);

    connect(bar, &ZRAbstractFooterbar::prevBtnClicked, this, &ZRFramelessWidget::handlePrevBtnClicked);
    connect(bar, &ZRAbstractFooterbar::nextBtnClicked, this, &ZRFramelessWidget::handleNextBtnClicked);
    connect(bar, &ZRAbstractFooterbar::inputReturnPressed, this, &ZRFramelessWidget::handleReturnPressed);
    connect(bar, &ZRAbstractFooterbar::pageEditFocusChanged, this, &ZRFramelessWidget::handlePageEditFocusChanged);
    return previous;
}

// The window takes over the widget and deletes the one it replaces, so pointers to the old content
// must not be kept. Null is ignored and therefore cannot be used to clear the content.
void ZRFramelessWidget::setContentWidget(QWidget* w)
{
    if (!w || w == m_contentWidget)
        return;
    m_centralLayout->addWidget(w);
    if (m_contentWidget) {
        m_centralLayout->removeWidget(m_contentWidget);
        // Deferred, so the content can be exchanged from a handler of the old widget's own
        // signals.
        m_contentWidget->deleteLater();
    }
    m_contentWidget = w;
    w->setParent(m_centralFrameWidget);
}

void ZRFramelessWidget::setTitleBarVisible(bool visible)
{
    m_titleBarVisible = visible;
    if (m_titleBar)
        m_titleBar->setVisible(visible);
    if (m_splitLine)
        m_splitLine->setVisible(visible);
}

// Gives 0 when the bar is switched off. The pixel of the split line below the bar is not counted.
int ZRFramelessWidget::titleBarHeight()
{
    if (!m_titleBarVisible || !m_titleBar)
        return 0;
    return m_titleBar->height();
}

void ZRFramelessWidget::setTitleBarHeight(int height)
{
    if (m_titleBar)
        m_titleBar->setFixedHeight(height);
}

void ZRFramelessWidget::setFooterBarVisible(bool visible)
{
    m_footerBarVisible = visible;
    // The plain footer is created only when one is first asked for. A caller with its own footer
    // avoids it by installing that one first.
    if (visible && !m_footerBar)
        setCustomFooterBar(new ZRAbstractFooterbar(ratio(), m_frameWidget));
    if (m_footerBar)
        m_footerBar->setVisible(m_footerBarVisible);
}

void ZRFramelessWidget::setSplitLineColor(const QColor& color)
{
    m_splitLine->setBKColor(color);
}

// Lasts only until setTitleBarVisible() or setCustomTitleBar(), which set the line to follow the
// title bar again.
void ZRFramelessWidget::setSplitLineVisible(bool visible)
{
    m_splitLine->setVisible(visible);
}

void ZRFramelessWidget::setFrameWidgetMinimumSize()
{
    // Copies the value of this moment. After a later change to the window's minimum size the
    // method has to be called again.
    m_frameWidget->setMinimumSize(minimumSize());
}

void ZRFramelessWidget::setQtDropShadowEffect(int radius, const QColor& color)
{
    if (!m_dropShadowEffect)
        m_dropShadowEffect = new QGraphicsDropShadowEffect;
    // The shadow is painted outside the frame but still inside the window, so the window must
    // leave room for it. With a radius of 10 the frame loses 10 pixels on each side.
    setContentsMargins(radius, radius, radius, radius);
    m_dropShadowEffect->setBlurRadius(radius);
    m_dropShadowEffect->setOffset(0, 0);
    m_dropShadowEffect->setColor(color);
    // The frame becomes the owner of the effect, so it must not be deleted separately.
    m_frameWidget->setGraphicsEffect(m_dropShadowEffect);
}

// Only records the state and announces it; the window's size is not changed here. The signal leads
// to handleMaximizedShowChanged(), which updates the title bar's button. The early return keeps
// repeated calls from emitting again.
void ZRFramelessWidget::setHasMaximizedShow(bool maximized)
{
    if (maximized == m_hasMaximizedShow)
        return;
    m_hasMaximizedShow = maximized;
    Q_EMIT hasMaximizedShowChanged();
}

// Without the parent given at construction nothing is moved, though the window may still be shown.
// For a parent of 1000 by 700 at (200, 100) and a window of 800 by 600, the target is (100, 50),
// or (300, 150) with addParentPos. The first suits a child, whose position counts from its parent,
// the second a window placed in the same coordinates as the parent.
void ZRFramelessWidget::centerWidget(bool show, bool addParentPos)
{
    if (m_anchorParent) {
        int x = static_cast<int>(std::trunc((m_anchorParent->width() - width()) * 0.5));
        int y = static_cast<int>(std::trunc((m_anchorParent->height() - height()) * 0.5));
        if (addParentPos) {
            x += m_anchorParent->pos().x();
            y += m_anchorParent->pos().y();
        }
        move(x, y);
    }
    if (show)
        this->show();
}

void ZRFramelessWidget::showToast(const QString& text)
{
    ZRLOG_INFO("<framelessWidget> %p  toast:%s", static_cast<void*>(this), text.toUtf8().constData());
    // Only one toast is kept at a time; a new one replaces the old at once instead of lying on top
    // of it.
    if (m_toast) {
        m_toast->setVisible(false);
        m_toast->close();
        m_toast = nullptr;
    }
    m_toast = new ZRToast(ratio(), this);
    // Clearing the flags makes the toast a plain child, so the position set below counts from this
    // window's corner.
    m_toast->setWindowFlags(Qt::WindowFlags());
    m_toast->setAttribute(Qt::WA_DeleteOnClose);
    m_toast->setText(text);
    m_toast->adjustUI();
    // Comes after adjustUI() so that centring uses the size fitted to the text.
    m_toast->move((width() - m_toast->width()) / 2, (height() - m_toast->height()) / 2);
    m_toast->showAuto(3000);
}

// With moveWindow false a drag is still followed, but the window stays put and the wanted position
// goes to handlePositionWillChange() and positionChanged().
void ZRFramelessWidget::setEnableDrag(bool enable, bool moveWindow)
{
    m_enableDrag = enable;
    m_moveWindow = moveWindow;
}

bool ZRFramelessWidget::enableDrag() const
{
    return m_enableDrag;
}

// The region is in this window's own coordinates. If it is switched on but not valid, the title
// bar strip stays the drag area.
void ZRFramelessWidget::enableCustomDragRegion(bool enable, const QRect& region)
{
    m_customDragRegionOn = enable;
    m_customDragRegion = region;
}

// With the limit on, resizing no longer sets the geometry here. A subclass must apply it in
// handleGeometryWillChange(), or the window keeps its size.
void ZRFramelessWidget::enableAvaliableRegionLimit(bool enable)
{
    m_avaliableRegionLimit = enable;
    applySystemResizeToItem();
}

bool ZRFramelessWidget::avaliableRegionLimit() const
{
    return m_avaliableRegionLimit;
}

void ZRFramelessWidget::enableCheckWindowState(bool enable)
{
    m_checkWindowState = enable;
}

void ZRFramelessWidget::setEnableResize(bool enable)
{
    m_enableResize = enable;
    // An item is missing here if reSetResizeItem() was given null. The new one needs the same
    // connection and settings as the one made in init(). Switching resizing off keeps the item and
    // only disables it.
    if (enable && !m_resizeItem) {
        m_resizeItem = new ZRResizeItem(ratio(), this);
        connect(m_resizeItem, &ZRResizeItem::geometryResized, this, &ZRFramelessWidget::handleGeometryResized);
        applySystemResizeToItem();
    }
    if (m_resizeItem)
        m_resizeItem->setEnableResize(m_enableResize);
}

bool ZRFramelessWidget::enableResize() const
{
    return m_enableResize;
}

// Just exchanges the pointer. The former item is neither deleted nor disconnected here, and a new
// one still needs its geometryResized() signal connected and its system resize setting applied.
void ZRFramelessWidget::reSetResizeItem(ZRResizeItem* item)
{
    m_resizeItem = item;
}

void ZRFramelessWidget::setUseSystemMove(bool use)
{
    m_useSystemMove = use;
    applySystemResizeToItem();
}

bool ZRFramelessWidget::useSystemMove() const
{
    return m_useSystemMove;
}

// Has to run after each change to the item or to one of the two flags it combines, as the item
// keeps its own copy of the result.
void ZRFramelessWidget::applySystemResizeToItem()
{
    // While the region limit is on, a subclass vets every geometry; the window system would
    // bypass it.
    if (m_resizeItem)
        m_resizeItem->setUseSystemResize(m_useSystemMove && !m_avaliableRegionLimit);
}

// Empty: what maximizing means is left to a subclass, which should also call setHasMaximizedShow()
// so that the button shows the right images.
void ZRFramelessWidget::handleMaxBtnClicked() {}

void ZRFramelessWidget::handleMinBtnClicked()
{
    ZRFramelessHelper::showMinimized(this);
}

void ZRFramelessWidget::handleCloseBtnClicked()
{
    close();
}

void ZRFramelessWidget::handlePrevBtnClicked() {}

void ZRFramelessWidget::handleNextBtnClicked() {}

void ZRFramelessWidget::handleReturnPressed(int) {}

void ZRFramelessWidget::handlePageEditFocusChanged(bool) {}

void ZRFramelessWidget::handleMaximizedShowChanged()
{
    if (m_titleBar)
        m_titleBar->updateMaxBtnStatus(m_hasMaximizedShow);
}

void ZRFramelessWidget::handleVisibleChanged(bool) {}

void ZRFramelessWidget::handleGeometryResized(QRect rectWnd)
{
    if (!m_avaliableRegionLimit)
        setGeometry(rectWnd);
    else
        handleGeometryWillChange(rectWnd);
}

void ZRFramelessWidget::handleMouseReleased(EMouseOperateReason) {}

void ZRFramelessWidget::handleMousePressed(EMouseOperateReason) {}

void ZRFramelessWidget::handlePositionWillChange(const QPoint&) {}

void ZRFramelessWidget::handleGeometryWillChange(const QRect&) {}

// Brings press, move and resize back to idle without emitting a signal. Callers that want to
// report the end must do so first, as finishPress() does.
void ZRFramelessWidget::resetMouseOperateState()
{
    m_leftPressed = false;
    m_moving = false;
    m_resizing = false;
    if (m_systemDrag)
        m_systemDrag->reset();
    setCursor(Qt::ArrowCursor);
}

// Resize is tested first, so it wins should both flags be set.
ZRFramelessWidget::EMouseOperateReason ZRFramelessWidget::currentReason() const
{
    if (m_resizing)
        return OperateResize;
    if (m_moving)
        return OperateMove;
    return OperateNone;
}

bool ZRFramelessWidget::resizeItemIsResizing() const
{
    return m_resizeItem && m_resizeItem->isResizingState();
}

// Created at the first press that needs it; until then m_systemDrag is null and moves are done
// here. The callback ends the press in the usual way when the window system keeps the mouse
// release for itself.
ZRSystemMove::Drag* ZRFramelessWidget::systemDrag()
{
    if (!m_systemDrag)
        m_systemDrag = new ZRSystemMove::Drag(this, [this]() { finishPress(); });
    return m_systemDrag;
}

void ZRFramelessWidget::finishPress()
{
    // Must be read before the flags are cleared at the end, or both listeners would be told
    // OperateNone.
    const EMouseOperateReason reason = currentReason();
    Q_EMIT mouseReleased(reason);
    handleMouseReleased(reason);
    resetMouseOperateState();
}

bool ZRFramelessWidget::event(QEvent* event)
{
    // A window that loses activation during a drag may never get the release, and would then stick
    // to the pointer on its return. Both the item and the window go back to idle, without a
    // mouseReleased() signal.
    if (event->type() == QEvent::WindowDeactivate && m_checkWindowState) {
        if (m_resizeItem)
            m_resizeItem->resetMouseOperateState();
        resetMouseOperateState();
    }
    return ZRWidget::event(event);
}

void ZRFramelessWidget::mousePressEvent(QMouseEvent* event)
{
    ZRWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton) {
        m_leftPressed = true;
        // The resize item is asked first because its edge zone can overlap the title bar. A press
        // it claims must not start a move as well.
        m_resizing = resizeItemIsResizing();
        if (!m_resizing && m_enableDrag) {
            QRect dragRect;
            if (m_customDragRegionOn && m_customDragRegion.isValid())
                dragRect = m_customDragRegion;
            else if (m_titleBar && m_titleBarVisible)
                dragRect = QRect(0, 0, width(), m_titleBar->height());
            // With a window 800 wide and a bar 40 high the strip is (0, 0, 800, 40): a press at
            // (400, 39) starts a move, one at (400, 40) does not. If neither a region nor a
            // visible bar exists, the rectangle is empty and contains nothing.
            if (dragRect.contains(event->pos())) {
                m_moving = true;
                setCursor(Qt::ClosedHandCursor);
                m_pressGlobalPos = ZRQtCompat::globalPos(event);
                m_pressWindowPos = pos();
                // The window system can move only a real top-level window, and it would move it
                // even where moveWindow is false, so all three conditions are needed.
                if (m_useSystemMove && m_moveWindow && isWindow())
                    systemDrag()->press(ZRQtCompat::globalPos(event));
            }
        }
    }
    // Read once more outside the left-button branch, so the reason is also correct for presses of
    // other buttons.
    m_resizing = resizeItemIsResizing();
    // The resize item may hand this drag to the window system, which may keep the release.
    if (m_resizing && event->button() == Qt::LeftButton && m_resizeItem->useSystemResize() && isWindow())
        systemDrag()->watchForEnd();
    const EMouseOperateReason reason = currentReason();
    Q_EMIT mousePressed(reason);
    handleMousePressed(reason);
}

void ZRFramelessWidget::mouseMoveEvent(QMouseEvent* event)
{
    ZRWidget::mouseMoveEvent(event);
    if (!m_leftPressed || !m_moving)
        return;
    if (m_systemDrag) {
        ZRSystemMove::State state = m_systemDrag->state();
        // While waiting, each mouse move asks again whether the window system takes the drag. Once
        // it has, the window must not be moved here too; in any other state the code falls through
        // to its own move.
        if (state == ZRSystemMove::Waiting)
            state = m_systemDrag->move(this, Qt::Edges(), ZRQtCompat::globalPos(event));
        if (state == ZRSystemMove::Waiting || state == ZRSystemMove::HandedOver)
            return;
    }
    // Counts from the press and not from the last event, so rounding or skipped events do not add
    // up. For a window at (100, 100) pressed at (150, 110), the pointer at (170, 125) gives (120,
    // 115). Global positions are needed because local ones shift with the moving window.
    const QPoint newPos = m_pressWindowPos + (ZRQtCompat::globalPos(event) - m_pressGlobalPos);
    if (m_moveWindow)
        move(newPos);
    else
        handlePositionWillChange(newPos);
    Q_EMIT positionChanged(newPos);
}

void ZRFramelessWidget::mouseReleaseEvent(QMouseEvent* event)
{
    ZRWidget::mouseReleaseEvent(event);
    finishPress();
}

void ZRFramelessWidget::moveEvent(QMoveEvent* event)
{
    ZRWidget::moveEvent(event);
    // A tip is placed in screen coordinates and would stay behind when the window moves.
    if (m_titleBar)
        m_titleBar->hideToolTip();
}

namespace {

// The title the bar shows: the first label in it with a text, read as assistive tools read
// it (the whole text of a label that shows it elided).
QString shownTitle(const ZRAbstractTitleBar* bar)
{
    if (!bar)
        return QString();
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    for (QLabel* label : labels) {
        // isHidden() is true only for a label hidden on its own account, so the title is found
        // even before the window is shown. A label with its title switched off is skipped.
        if (label->isHidden() || label->text().isEmpty())
            continue;
        // The interface can be null, and its name can be empty; in both cases the label's own text
        // is used.
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(label)) {
            const QString name = iface->text(QAccessible::Name);
            if (!name.isEmpty())
                return name;
        }
        return label->text();
    }
    return QString();
}

// A window of its own is a frame named after its title; one laid into another window is a
// pane of that window.
QAccessibleInterface* createFramelessWidget(QWidget* w)
{
    return new ZRAccessible::Widget(
        w, [](const QWidget* w) { return w->isWindow() ? QAccessible::Window : QAccessible::Client; },
        [](const QWidget* w) {
            // A title set on the window comes before the text in the bar. The cast relies on the
            // function being registered for this class alone.
            if (!w->windowTitle().isEmpty())
                return w->windowTitle();
            return shownTitle(static_cast<const ZRFramelessWidget*>(w)->titleBar());
        },
        nullptr, [](const QWidget* w, QAccessible::State& s) {
            if (w->isWindow() && w->isActiveWindow())
                s.active = true;
        });
}

// The comma expression runs the registration while static objects are being set up and then yields
// true; the constant exists just to trigger that. The string must equal the class name.
const bool registered = (ZRAccessible::registerInterface("ZRFramelessWidget", createFramelessWidget), true);

} // namespace
