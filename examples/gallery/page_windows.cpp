// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrabstractfooterbar.h>
#include <zrabstracttitlebar.h>
#include <zrbasestyletitlebar.h>
#include <zrframelesswidget.h>
#include <zrmouseoverlay.h>
#include <zrresizemask.h>
#include <zrresizewidget.h>
#include <zrwidget.h>

#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Whether windows opened from the page hand their drags to the window system; starts as the
// library's default for the platform.
bool& useSystemMove()
{
    // Initialized on the first call from a temporary window that is destroyed at once, so that
    // call must come after the QApplication is created. Later changes go through the returned
    // reference, as in moveMode().
    static bool on = ZRFramelessWidget().useSystemMove();
    return on;
}

// Cuts off the fraction instead of rounding: 15 at ratio 1.25 is 18.75 and gives 18.
int scaled(int design, double ratio)
{
    return static_cast<int>(design * ratio);
}

// A footer with real controls: previous, a page input, next and the page count.
class DemoFooterBar : public ZRAbstractFooterbar
{
public:
    // Creates the controls as children of the bar and connects the two buttons straight to the
    // base class's signals. A window or a log then listens to the bar and needs to know nothing
    // about the controls inside.
    explicit DemoFooterBar(double ratio, QWidget* parent = nullptr)
        : ZRAbstractFooterbar(ratio, parent)
    {
        setFixedHeight(scaled(44, ratio));
        setBKColor(QColor(QStringLiteral("#2b2b2b")));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(scaled(12, ratio), 0, scaled(12, ratio), 0);
        m_prev = new QPushButton(QStringLiteral("‹ Previous"), this);
        m_next = new QPushButton(QStringLiteral("Next ›"), this);
        m_page = new QLineEdit(this);
        m_page->setAccessibleName(QStringLiteral("Page number"));
        m_page->setFixedWidth(scaled(48, ratio));
        m_page->setAlignment(Qt::AlignCenter);
        // QLineEdit emits returnPressed only for text its validator accepts, so an empty field or
        // 0 sends nothing. The range isn't tied to the page count: 37 is let through with 5 pages,
        // and the receiver has to limit it, as PagedWindow::setPage() does.
        m_page->setValidator(new QIntValidator(1, 999, m_page));
        // QLineEdit has no signal for gaining or losing focus, so the bar watches the field's
        // events in eventFilter().
        m_page->installEventFilter(this);
        m_total = new QLabel(this);
        m_total->setStyleSheet(QStringLiteral("color: #e8e8e8;"));
        layout->addStretch(1);
        layout->addWidget(m_prev);
        layout->addWidget(m_page);
        layout->addWidget(m_total);
        layout->addWidget(m_next);
        layout->addStretch(1);
        connect(m_prev, &QPushButton::clicked, this, &ZRAbstractFooterbar::prevBtnClicked);
        connect(m_next, &QPushButton::clicked, this, &ZRAbstractFooterbar::nextBtnClicked);
        // Runs only with text that passed the validator, so toInt() yields a number from 1 to 999.
        connect(m_page, &QLineEdit::returnPressed, this,
                [this]() { Q_EMIT inputReturnPressed(m_page->text().toInt()); });
        // The setters write to m_total and m_page and therefore have to come after both are
        // created. Called from the constructor, they resolve to this class's versions.
        setTotalPage(5);
        setCurPage(1);
    }

    // Changes the text only; the validator's range and the current page stay as they are.
    void setTotalPage(int total) override { m_total->setText(QStringLiteral("/ %1").arg(total)); }
    // Setting the text from code doesn't emit returnPressed, so a window can write the page number
    // back while it handles a page change without starting another one.
    void setCurPage(int page) override { m_page->setText(QString::number(page)); }
    void setPrevBtnEnable(bool enable) override { m_prev->setEnabled(enable); }
    void setNextBtnEnable(bool enable) override { m_next->setEnabled(enable); }

protected:
    bool eventFilter(QObject* obj, QEvent* event) override
    {
        // Sends true for gained and false for lost focus. The event then goes on to the base
        // class; returning true here instead would keep the line edit from handling its own focus.
        if (obj == m_page && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
            Q_EMIT pageEditFocusChanged(event->type() == QEvent::FocusIn);
        return ZRAbstractFooterbar::eventFilter(obj, event);
    }

private:
    // The controls are deleted by Qt as children of the bar, so no destructor is needed. These
    // pointers exist because the setters and the event filter use them after construction.
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QLineEdit* m_page = nullptr;
    QLabel* m_total = nullptr;
};

// A light title bar of the application's own making, with a single close button.
class DemoTitleBar : public ZRAbstractTitleBar
{
public:
    // The close button only emits closeBtnClicked; acting on it is left to whoever holds the bar.
    // The title stays empty until setTitleText() is called.
    explicit DemoTitleBar(double ratio, QWidget* parent = nullptr)
        : ZRAbstractTitleBar(ratio, parent)
    {
        setFixedHeight(scaled(36, ratio));
        setBKColor(QColor(QStringLiteral("#0551ff")));
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(scaled(12, ratio), 0, scaled(6, ratio), 0);
        m_title = new QLabel(this);
        m_title->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        layout->addWidget(m_title);
        layout->addStretch(1);
        layout->addWidget(close);
        connect(close, &QPushButton::clicked, this, &ZRAbstractTitleBar::closeBtnClicked);
    }
    void setTitleText(const QString& text) override { m_title->setText(text); }

private:
    QLabel* m_title = nullptr;
};

// A paged window: the footer's signals arrive in the window's hooks.
class PagedWindow : public ZRFramelessWidget
{
public:
    // The label must exist before showPage() writes to it. The footer is installed by the caller
    // after construction, which is why showPage() checks for one.
    PagedWindow(double ratio, QWidget* anchor)
        : ZRFramelessWidget(ratio, anchor)
    {
        m_label = new QLabel;
        m_label->setAlignment(Qt::AlignCenter);
        m_label->setStyleSheet(QStringLiteral("color: #e8e8e8; font-size: 20px;"));
        setContentWidget(m_label);
        showPage();
    }

protected:
    // Both buttons and the typed number end in setPage(), so one limit applies to all three.
    void handlePrevBtnClicked() override { setPage(m_page - 1); }
    void handleNextBtnClicked() override { setPage(m_page + 1); }
    void handleReturnPressed(int pageNum) override { setPage(pageNum); }

private:
    void setPage(int page)
    {
        // Keeps m_page within 1 to 5. "Previous" on page 1 asks for 0 and stays on 1, and a typed
        // 37 becomes 5.
        m_page = qBound(1, page, 5);
        showPage();
    }
    // Brings the label and, if there is one, the footer in line with m_page. On page 1 the test
    // m_page > 1 fails and "Previous" is disabled; on page 5 the same happens to "Next".
    // setCurPage() also replaces a typed number that was out of range with the page really shown.
    void showPage()
    {
        m_label->setText(QStringLiteral("Page %1 of 5").arg(m_page));
        if (footerBar()) {
            footerBar()->setCurPage(m_page);
            footerBar()->setPrevBtnEnable(m_page > 1);
            footerBar()->setNextBtnEnable(m_page < 5);
        }
    }
    QLabel* m_label = nullptr;
    // The current page, 1 to 5. The starting value agrees with the page DemoFooterBar shows when
    // it is created, so the two match before the first page change.
    int m_page = 1;
};

// A window that maximizes from its title bar and lays a translucent mask over itself
// while its edges are dragged.
class ResizableWindow : public ZRFramelessWidget
{
public:
    ResizableWindow(double ratio, QWidget* anchor)
        : ZRFramelessWidget(ratio, anchor)
    {
        // The mask belongs to no layout, so its geometry is set by hand: in full when a resize
        // starts, and by size alone while it goes on.
        m_mask = new ZRResizeMask(ratio, this);
        m_mask->hide();
        // The signal carries the reason of the press, and only OperateResize brings up the mask. A
        // press for another reason leaves it hidden.
        connect(this, &ZRFramelessWidget::mousePressed, this, [this](int reason) {
            if (reason != OperateResize)
                return;
            // The geometry is refreshed before the mask appears, so it covers the window as it is
            // now. raise() is needed because the content widget is set after the constructor and
            // may lie above the mask.
            m_mask->setGeometry(rect());
            m_mask->show();
            m_mask->raise();
        });
        // Connected without looking at the reason, since hiding a mask that is already hidden does
        // nothing.
        connect(this, &ZRFramelessWidget::mouseReleased, m_mask, &QWidget::hide);
        // Follows the window during the drag. Resizing is enough, because the mask stays at the
        // window's origin.
        connect(this, &ZRWidget::sizeChanged, m_mask, [this](QSize s) { m_mask->resize(s); });
    }

protected:
    void handleMaxBtnClicked() override
    {
        // The flag is read to choose the action and inverted only afterwards. It starts a round as
        // false: the first click maximizes and sets it to true, the next one restores the window
        // and sets it back. Inverting it first would swap the two actions.
        if (hasMaximizedShow())
            showNormal();
        else
            showMaximized();
        setHasMaximizedShow(!hasMaximizedShow());
    }

private:
    ZRResizeMask* m_mask = nullptr;
};

// A movable resizable box that shows the cursor of the zone under the pointer.
class DemoResizeBox : public ZRResizeWidget
{
public:
    explicit DemoResizeBox(double ratio, QWidget* parent)
        : ZRResizeWidget(ratio, parent)
    {
        // Without tracking, Qt sends move events only while a button is held, and the branch in
        // mouseMoveEvent() that picks the cursor would never run.
        setMouseTracking(true);
        setEnableMove(true);
        setUseAutoMove(true);
        setEnableResize(true);
        // The smallest size a drag may leave, 40 x 30 at ratio 1.
        setDragMinSize(QSize(scaled(40, ratio), scaled(30, ratio)));
        setStyleSheet(QStringLiteral("background: #2d6cdf; border: 2px solid #0d3c91; border-radius: 6px;"));
        auto* text = new QLabel(QStringLiteral("Drag me\nor my edges"), this);
        text->setAlignment(Qt::AlignCenter);
        // The label fills the box and would be the widget under the pointer. With this attribute
        // Qt delivers the mouse events to the box itself.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The box's sheet has no selector, and the bounding area's sheet names QFrame, a base
        // class of QLabel. Both reach this label, so it needs a sheet of its own to stay free of
        // their background and border.
        text->setStyleSheet(QStringLiteral("color: white; background: transparent; border: none;"));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(text);
    }

protected:
    void mouseMoveEvent(QMouseEvent* e) override
    {
        // The cursor is chosen only while no button is down, so this code leaves it alone during a
        // drag, even when the pointer passes over another zone. The base class gets the event in
        // both cases, as it needs the moves for dragging.
        if (e->buttons() == Qt::NoButton)
            updateCursorShape(calcDragType(e->pos()));
        ZRResizeWidget::mouseMoveEvent(e);
    }
};

// Takes the size for ratio 1 and scales it here, so callers must not scale it first.
QFrame* boundingArea(double ratio, const QSize& size)
{
    auto* area = new QFrame;
    area->setFrameShape(QFrame::Box);
    area->setStyleSheet(QStringLiteral("QFrame { background: #f4f6fa; border: 1px dashed #8a94a6; }"));
    area->setFixedSize(scaled(size.width(), ratio), scaled(size.height(), ratio));
    // The box is a child of the area but in no layout, since a layout would put it back in place
    // after it was dragged. Qt also clips it at the area's edges.
    auto* box = new DemoResizeBox(ratio, area);
    // At ratio 1.5 the box starts at (30, 30) and measures 210 x 120.
    box->setGeometry(scaled(20, ratio), scaled(20, ratio), scaled(140, ratio), scaled(80, ratio));
    return area;
}

// A button that an overlay can lock.
QWidget* overlayDemo(double ratio)
{
    auto* holder = new QWidget;
    auto* layout = new QHBoxLayout(holder);
    auto* target = new QPushButton(QStringLiteral("Press me (0)"));
    target->setMinimumSize(scaled(160, ratio), scaled(36, ratio));
    auto* lock = new QCheckBox(QStringLiteral("Lock with a mouse overlay"));
    layout->addWidget(target);
    layout->addWidget(lock);
    layout->addStretch(1);
    auto* overlay = new ZRMouseOverlay(ratio, target);
    // A child that was hidden explicitly stays hidden when its parent is shown, so the demo starts
    // unlocked, like the unchecked box.
    overlay->hide();
    // The lambda holds the counter through the shared pointer, so it lives as long as the
    // connection. Each call of overlayDemo() makes its own, which keeps the count on the page
    // apart from the one in the opened window.
    auto clicks = std::make_shared<int>(0);
    QObject::connect(target, &QPushButton::clicked, target, [target, clicks]() {
        target->setText(QStringLiteral("Press me (%1)").arg(++*clicks));
    });
    QObject::connect(lock, &QCheckBox::toggled, overlay, [overlay, target](bool on) {
        // Taken anew at each toggle, because the layout sets the button's size only after this
        // function has returned. rect() starts at (0, 0), as the overlay is placed relative to the
        // button.
        overlay->setGeometry(target->rect());
        overlay->setVisible(on);
        overlay->raise();
    });
    return holder;
}

// A frameless window anchored to the gallery window and centred over it.
template <typename Window = ZRFramelessWidget>
Window* openWindow(QWidget* from, double ratio, const QString& title, const QSize& size)
{
    // The button that was clicked is only a way to reach its top-level window, which then serves
    // as the anchor.
    QWidget* anchor = from->window();
    auto* w = new Window(ratio, anchor);
    // Qt::Window keeps this a window of its own although it is given a parent; without it the
    // widget would be embedded in the gallery window.
    w->setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // The window deletes itself when it is closed. Callers finish setting it up right after this
    // function returns and must not keep the pointer beyond that without watching for its
    // deletion.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // The switch is read when a window opens, so changing it later affects only the windows opened
    // after that.
    w->setUseSystemMove(useSystemMove());
    w->resize(scaled(size.width(), ratio), scaled(size.height(), ratio));
    // ZRBaseStyleTitleBar needs its title made visible as well; another kind of bar gets just the
    // text, and without a bar the title is dropped. A custom bar isn't installed yet at this
    // point, so its title has to be set by the caller.
    if (auto* bar = qobject_cast<ZRBaseStyleTitleBar*>(w->titleBar())) {
        bar->setTitleText(title);
        bar->setTitleVisible(true);
    } else if (w->titleBar()) {
        w->titleBar()->setTitleText(title);
    }
    w->centerWidget(true, true);
    // A new window takes the keys, also on a display without a window manager.
    w->activateWindow();
    return w;
}

QLabel* contentText(const QString& text)
{
    auto* label = new QLabel(text);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: #e8e8e8; font-size: 15px; padding: 16px;"));
    return label;
}

QString moveModeText()
{
    // The name of the Qt platform plugin in use, such as xcb or windows. The sentence is built
    // from the current state of the switch, so it has to be asked for again after each change.
    const QString platform = QGuiApplication::platformName();
    return useSystemMove()
               ? QStringLiteral("Move mode on %1: the window system moves and resizes the windows "
                                "(QWindow::startSystemMove).")
                     .arg(platform)
               : QStringLiteral("Move mode on %1: the windows move and resize themselves.").arg(platform);
}

// Which move mode the windows below use, with a switch to try the other one.
QWidget* moveMode()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new QLabel(moveModeText());
    line->setObjectName(QStringLiteral("moveModeLine"));
    auto* toggle = new QCheckBox(QStringLiteral("Hand drags to the window system"));
    // Set before the connection is made, so the initial state doesn't run the handler.
    toggle->setChecked(useSystemMove());
    QObject::connect(toggle, &QCheckBox::toggled, line, [line](bool on) {
        // Must come before the next line, because moveModeText() reads the setting it describes.
        useSystemMove() = on;
        line->setText(moveModeText());
    });
    layout->addWidget(line);
    layout->addWidget(toggle);
    layout->addStretch(1);
    return row;
}

QWidget* windowButtons(double ratio)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(moveMode());
    auto* row = new QWidget;
    column->addWidget(row);
    auto* layout = new QHBoxLayout(row);
    // The auto parameter lets each lambda keep its own type. A copy is stored in the connection,
    // and on a click it receives the button, from which openWindow() finds the gallery window.
    auto add = [layout](const QString& text, auto open) {
        auto* b = new QPushButton(text);
        QObject::connect(b, &QPushButton::clicked, b, [b, open]() { open(b); });
        layout->addWidget(b);
    };
    add(QStringLiteral("Default window"), [ratio](QWidget* from) {
        auto* w = openWindow(from, ratio, QStringLiteral("A default frameless window"), QSize(520, 340));
        auto* content = new QWidget;
        auto* v = new QVBoxLayout(content);
        v->addWidget(contentText(QStringLiteral("Drag the title bar to move the window; the buttons on the "
                                                "right minimize and close it.")));
        auto* toast = new QPushButton(QStringLiteral("Show a toast"));
        v->addWidget(toast, 0, Qt::AlignHCenter);
        v->addStretch(1);
        // The window is the context object, so the connection ends when the window deletes itself
        // on closing.
        QObject::connect(toast, &QPushButton::clicked, w, [w]() { w->showToast(QStringLiteral("Saved to the cloud")); });
        w->setContentWidget(content);
        // The toast's label keeps the text label's own colours; the application styles it.
        w->setStyleSheet(QStringLiteral("ZRToast ZRText { color: #f0f0f0; }"));
        // Comes after the style sheet, so the colour rule is already in place for the first toast.
        w->showToast(QStringLiteral("Welcome"));
    });
    add(QStringLiteral("Custom title and footer bars"), [ratio](QWidget* from) {
        // The title is left empty because the bar that would show it is replaced in the next step.
        auto* w = openWindow<PagedWindow>(from, ratio, QString(), QSize(520, 340));
        // The pointer that setCustomTitleBar() returns is deleted by this caller; a null result
        // would do no harm. From here on titleBar() has to be asked again, as the next line does.
        delete w->setCustomTitleBar(new DemoTitleBar(ratio));
        w->titleBar()->setTitleText(QStringLiteral("Courseware viewer"));
        // The footer arrives after the window's constructor has already run showPage(). Its own
        // defaults, page 1 of 5, agree with the window's starting page.
        w->setCustomFooterBar(new DemoFooterBar(ratio));
        w->setFooterBarVisible(true);
        w->setSplitLineColor(QColor(QStringLiteral("#0551ff")));
    });
    add(QStringLiteral("Resizable, with drop shadow"), [ratio](QWidget* from) {
        auto* w = openWindow<ResizableWindow>(from, ratio, QStringLiteral("Drag an edge or a corner"), QSize(520, 340));
        // The text in the window names this limit for ratio 1; at ratio 1.5 it is 480 x 300
        // pixels.
        w->setMinimumSize(scaled(320, ratio), scaled(200, ratio));
        w->setQtDropShadowEffect(scaled(16, ratio), QColor(0, 0, 0, 160));
        w->setEnableResize(true);
        // The maximize button belongs to ZRBaseStyleTitleBar and not to the abstract bar, hence
        // the cast. Showing it gives access to ResizableWindow::handleMaxBtnClicked().
        if (auto* bar = qobject_cast<ZRBaseStyleTitleBar*>(w->titleBar()))
            bar->setMaxBtnVisible(true);
        w->setContentWidget(contentText(QStringLiteral("Edges and corners resize the window down to 320 × 200; "
                                                       "the maximize button toggles the maximized look.")));
    });
    add(QStringLiteral("Movable resizable widget"), [ratio](QWidget* from) {
        auto* w = openWindow(from, ratio, QStringLiteral("A movable resizable widget"), QSize(560, 380));
        auto* content = new QWidget;
        auto* v = new QVBoxLayout(content);
        // Smaller than the window's 560 x 380, which leaves space for the title bar and the
        // margins around it.
        v->addWidget(boundingArea(ratio, QSize(500, 280)), 0, Qt::AlignCenter);
        w->setContentWidget(content);
    });
    add(QStringLiteral("Mouse overlay"), [ratio](QWidget* from) {
        auto* w = openWindow(from, ratio, QStringLiteral("A mouse overlay over a button"), QSize(480, 220));
        auto* content = new QWidget;
        // The selector limits the light colour to the check box, so the push button keeps its
        // normal look.
        content->setStyleSheet(QStringLiteral("QCheckBox { color: #e8e8e8; }"));
        auto* v = new QVBoxLayout(content);
        v->addStretch(1);
        v->addWidget(overlayDemo(ratio));
        v->addStretch(1);
        w->setContentWidget(content);
    });
    layout->addStretch(1);
    return box;
}

// The log is created by the caller and has to exist first, because it is the context object of
// each connection made here.
QWidget* titleBars(double ratio, QPlainTextEdit* log)
{
    auto* box = new QWidget;
    auto* v = new QVBoxLayout(box);
    const int width = scaled(640, ratio);

    auto* plain = new ZRBaseStyleTitleBar(ratio);
    plain->setFixedWidth(width);
    plain->setTitleText(QStringLiteral("Class schedule"));
    plain->setTitleVisible(true);

    auto* full = new ZRBaseStyleTitleBar(ratio);
    full->setFixedWidth(width);
    full->setTitleText(QStringLiteral("Courseware: an unusually long lesson title that gets elided in the middle"));
    full->setTitleVisible(true);
    full->setTitleTipsEnable(true);
    full->setMaxBtnVisible(true);
    full->setRefreshBtnVisible(true);
    full->setClearCacheBtnVisible(true);
    full->setClearCacheBtnToolTips(QStringLiteral("Clear the cache"));
    full->setExportBtnVisible(true);

    // Both bars get the same connections, although refresh, clear cache and export are switched on
    // only for the second. A button enabled later on the first bar would be logged without further
    // wiring.
    for (ZRBaseStyleTitleBar* bar : {plain, full}) {
        const QString name = bar == plain ? QStringLiteral("first bar") : QStringLiteral("second bar");
        // Captures the log pointer and the name by value, and each connection copies the whole
        // lambda, so nothing refers to the loop's variables afterwards. A line reads, for example,
        // "second bar: refreshBtnClicked()".
        auto note = [log, name](const char* what) { log->appendPlainText(name + QLatin1String(": ") + QLatin1String(what)); };
        QObject::connect(bar, &ZRAbstractTitleBar::minBtnClicked, log, [note]() { note("minBtnClicked()"); });
        QObject::connect(bar, &ZRAbstractTitleBar::maxBtnClicked, log, [note]() { note("maxBtnClicked()"); });
        QObject::connect(bar, &ZRAbstractTitleBar::closeBtnClicked, log, [note]() { note("closeBtnClicked()"); });
        QObject::connect(bar, &ZRBaseStyleTitleBar::refreshBtnClicked, log, [note]() { note("refreshBtnClicked()"); });
        QObject::connect(bar, &ZRBaseStyleTitleBar::clearCacheBtnClicked, log,
                         [note]() { note("clearCacheBtnClicked()"); });
        QObject::connect(bar, &ZRBaseStyleTitleBar::exportBtnClicked, log, [note]() { note("exportBtnClicked()"); });
        v->addWidget(bar);
    }

    // This footer isn't part of a PagedWindow, so the handlers here only write to the log and the
    // page stays put. Typing 37 logs inputReturnPressed(37), with no limit to 5.
    auto* footer = new DemoFooterBar(ratio);
    footer->setFixedWidth(width);
    QObject::connect(footer, &ZRAbstractFooterbar::prevBtnClicked, log,
                     [log]() { log->appendPlainText(QStringLiteral("footer: prevBtnClicked()")); });
    QObject::connect(footer, &ZRAbstractFooterbar::nextBtnClicked, log,
                     [log]() { log->appendPlainText(QStringLiteral("footer: nextBtnClicked()")); });
    QObject::connect(footer, &ZRAbstractFooterbar::inputReturnPressed, log,
                     [log](int page) { log->appendPlainText(QStringLiteral("footer: inputReturnPressed(%1)").arg(page)); });
    v->addWidget(new QLabel(QStringLiteral("A footer bar (a ZRAbstractFooterbar subclass with page controls):")));
    v->addWidget(footer);
    return box;
}

QWidget* createWindowsPage(double ratio)
{
    auto* page = new ZRWidget(ratio);
    auto* layout = new QVBoxLayout(page);
    // Created first because titleBars() connects to it, but added to the layout near the end, so
    // it appears below the sections.
    auto* log = new QPlainTextEdit;
    log->setAccessibleName(QStringLiteral("Signals of the bars"));
    log->setReadOnly(true);
    log->setPlaceholderText(QStringLiteral("Signals of the bars appear here."));
    log->setMaximumHeight(scaled(90, ratio));

    layout->addWidget(gallerySection(QStringLiteral("Open a window"), windowButtons(ratio)));
    layout->addWidget(gallerySection(QStringLiteral("ZRBaseStyleTitleBar and a footer bar"), titleBars(ratio, log)));

    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(gallerySection(QStringLiteral("ZRResizeWidget inside a bounding area"),
                                boundingArea(ratio, QSize(360, 150))));
    // The stretch factor gives this section the spare width of the row, while the bounding area
    // beside it has a fixed size.
    h->addWidget(gallerySection(QStringLiteral("ZRMouseOverlay"), overlayDemo(ratio)), 1);
    layout->addWidget(row);
    layout->addWidget(log);
    layout->addStretch(1);
    return page;
}

// As a namespace-scope object it is constructed before main(), so it passes on just the function's
// address and leaves the building of widgets for later.
const GalleryPageRegistrar registrar(40, "windows", "Windows", &createWindowsPage);

} // namespace
