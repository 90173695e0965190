// SPDX-License-Identifier: MIT
#include "zrmouseoverlay.h"

#include "zrratio_p.h"

#include <QCursor>
#include <QEvent>

// Blocks pointer input by answering it in event() before the base class sees it, and marks the
// covered area with a cursor image scaled once, at construction.
ZRMouseOverlay::ZRMouseOverlay(double ratio, QWidget* parent)
    : ZRStyledMaskFrame(ratio, parent)
{
    setFrameStyle(0, 0, Qt::transparent, Qt::transparent);
    loadCursorPixmap();
}

bool ZRMouseOverlay::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseMove:
    case QEvent::TabletMove:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::Gesture:
    case QEvent::GestureOverride:
    case QEvent::TouchCancel:
        event->accept();
        return true;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Unlike the pointer events above, focus changes still go on to the base class, so its
        // focus handling keeps working.
        event->accept();
        break;
    default:
        break;
    }
    return ZRStyledMaskFrame::event(event);
}

void ZRMouseOverlay::loadCursorPixmap()
{
    const QPixmap image(QStringLiteral(":/Icons/controls/red_mouse_forbidden.png"));
    if (image.isNull())
        return;
    const int side = ZRRatio::scaled(28, ratio());
    const QPixmap scaled = image.scaled(side, side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    if (scaled.isNull())
        return;
    m_cursorPixmap = scaled;
    // The scaled image may exceed the square: 40x20 scaled to side 28 becomes 56x28, so the hot
    // spot (28, 14) comes from the real size.
    setCursor(QCursor(m_cursorPixmap, m_cursorPixmap.width() / 2, m_cursorPixmap.height() / 2));
}
