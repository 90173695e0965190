// SPDX-License-Identifier: MIT
#ifndef WINDOWS_HELPERS_H
#define WINDOWS_HELPERS_H

#include <zrframelesswidget.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <QtTest>

namespace WindowsTest {

// Records every hook a subclass can override, in call order.
class ProbeWindow : public ZRFramelessWidget
{
public:
    using ZRFramelessWidget::ZRFramelessWidget;
    QStringList calls;
    QList<QPoint> positions;
    QList<QRect> geometries;

protected:
    void handleMaxBtnClicked() override { calls << "max"; }
    void handleMinBtnClicked() override { calls << "min"; }
    void handleCloseBtnClicked() override
    {
        calls << "close";
        ZRFramelessWidget::handleCloseBtnClicked();
    }
    void handlePrevBtnClicked() override { calls << "prev"; }
    void handleNextBtnClicked() override { calls << "next"; }
    void handleReturnPressed(int pageNum) override { calls << QStringLiteral("return %1").arg(pageNum); }
    void handlePageEditFocusChanged(bool hasFocus) override { calls << QStringLiteral("focus %1").arg(hasFocus); }
    void handleMaximizedShowChanged() override
    {
        calls << "maximized";
        ZRFramelessWidget::handleMaximizedShowChanged();
    }
    void handleVisibleChanged(bool visible) override { calls << QStringLiteral("visible %1").arg(visible); }
    void handleMousePressed(EMouseOperateReason reason) override { calls << QStringLiteral("pressed %1").arg(reason); }
    void handleMouseReleased(EMouseOperateReason reason) override
    {
        calls << QStringLiteral("released %1").arg(reason);
    }
    void handlePositionWillChange(const QPoint& pos) override { positions << pos; }
    void handleGeometryWillChange(const QRect& rect) override { geometries << rect; }
};

// A mouse that sends its events through the window-system layer at explicit global
// positions, as a real pointer does: a press goes to the widget under the pointer, moves and
// the release go to the widget that took the press, and the held buttons ride along on every
// move. Unlike QTest's widget helpers, the global position does not follow a window that
// moves itself under the pointer.
class Pointer
{
public:
    explicit Pointer(QWidget* anyWidgetOfWindow)
        : m_window(anyWidgetOfWindow->window()->windowHandle())
    {
    }

    void press(const QPoint& global, Qt::MouseButton button = Qt::LeftButton)
    {
        m_buttons |= button;
        send(global, button, QEvent::MouseButtonPress);
    }

    void moveTo(const QPoint& global) { send(global, Qt::NoButton, QEvent::MouseMove); }

    void release(const QPoint& global, Qt::MouseButton button = Qt::LeftButton)
    {
        m_buttons &= ~Qt::MouseButtons(button);
        send(global, button, QEvent::MouseButtonRelease);
        // Keeps the next press from being taken for the second half of a double click.
        QTest::lastMouseTimestamp += 1000;
    }

    // Two clicks at `global` close enough in time to make a double click.
    void doubleClick(const QPoint& global, Qt::MouseButton button = Qt::LeftButton)
    {
        for (int i = 0; i < 2; ++i) {
            m_buttons |= button;
            send(global, button, QEvent::MouseButtonPress);
            m_buttons &= ~Qt::MouseButtons(button);
            send(global, button, QEvent::MouseButtonRelease);
        }
        QTest::lastMouseTimestamp += 1000;
    }

    // Lets go of `button` without a release reaching the application, as when the window
    // system took over the drag and kept the release to itself.
    void lose(Qt::MouseButton button = Qt::LeftButton) { m_buttons &= ~Qt::MouseButtons(button); }

    // Press at `from`, move to `to` in `steps` equal steps, release there.
    void drag(const QPoint& from, const QPoint& to, int steps = 1, Qt::MouseButton button = Qt::LeftButton)
    {
        press(from, button);
        for (int i = 1; i <= steps; ++i)
            moveTo(from + (to - from) * i / steps);
        release(to, button);
    }

private:
    void send(const QPoint& global, Qt::MouseButton button, QEvent::Type type)
    {
        QVERIFY(m_window);
        qt_handleMouseEvent(m_window, m_window->mapFromGlobal(global), global, m_buttons, button, type,
                            Qt::NoModifier, ++QTest::lastMouseTimestamp);
        QApplication::processEvents();
    }

    QPointer<QWindow> m_window;
    Qt::MouseButtons m_buttons;
};

// Shows `w` as a frameless top-level window at `pos` and waits until it is on screen there.
// (The offscreen platform draws a 2-pixel frame around other windows; xcb without a window
// manager draws none.)
inline bool showAt(QWidget* w, const QPoint& pos)
{
    w->setWindowFlags(w->windowFlags() | Qt::FramelessWindowHint);
    w->move(pos);
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        return false;
    // Without a window manager the position is ours; give the server a moment to confirm it.
    return QTest::qWaitFor([w, pos]() { return w->windowHandle()->position() == pos && w->geometry().topLeft() == pos; },
                           2000);
}

// Whether the platform lets a window place itself (Wayland does not).
inline bool windowsPlaceThemselves()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Shows `w` as a frameless top-level window: at `pos` where windows place themselves, where
// the compositor puts it otherwise.
inline bool showWindow(QWidget* w, const QPoint& pos)
{
    if (windowsPlaceThemselves())
        return showAt(w, pos);
    w->setWindowFlags(w->windowFlags() | Qt::FramelessWindowHint);
    w->show();
    return QTest::qWaitForWindowExposed(w);
}

} // namespace WindowsTest

#endif // WINDOWS_HELPERS_H
