// SPDX-License-Identifier: MIT
#include "zrtoast.h"

#include "zrtheme.h"

#include "zraccessible_p.h"
#include "zrfont_p.h"
#include "zrlog_p.h"
#include "zrratio_p.h"
#include "zrtext.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVariant>

#include <cmath>

namespace {

void setLabelPixelSize(ZRText* label, double ratio)
{
    QFont font = label->font();
    if (ZRFont::setPixelSize(font, ZRRatio::scaled(14, ratio)))
        label->setFont(font);
}

// The ratio a toast takes from its parent: the parent's `ratio` property when it is a
// positive number, else 1.0 (a missing property would read as 0 and give an unreadable,
// sizeless toast).
double ratioOf(const QWidget* parent)
{
    if (!parent)
        return 1.0;
    const QVariant value = parent->property("ratio");
    bool ok = false;
    const double ratio = value.toDouble(&ok);
    if (!value.isValid() || !ok || !std::isfinite(ratio) || ratio <= 0.0) {
        ZRLOG_DEBUG("<ZRToast> parent has no positive ratio, using 1.0");
        return 1.0;
    }
    return ratio;
}

} // namespace

ZRToast::ZRToast(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
    setFocusPolicy(Qt::NoFocus);
    drawUI();
    ZRAccessible::announceOnShow(this);
}

void ZRToast::drawUI()
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A message, not a window to type into: showing it must leave the active window and
    // the keyboard focus where they are. A plain window is activated when shown (by the
    // window manager, or by Qt where there is none), and activating it walks every
    // top-level window; a tool-tip window (still a window, frameless and on top) is not.
    setWindowFlags((windowFlags() & ~Qt::WindowType_Mask) | Qt::ToolTip | Qt::FramelessWindowHint |
                   Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    setLayout(layout);

    m_label = new ZRText(this);
    setLabelPixelSize(m_label, ratio());
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    layout->addWidget(m_label);
}

void ZRToast::setText(const QString& text)
{
    m_label->setText(text);
}

QString ZRToast::text()
{
    return m_label->text();
}

void ZRToast::adjustUI()
{
    const double r = ratio();
    setFixedSize(ZRRatio::clampToInt(std::trunc(m_label->implicitWidth() + 24 * r)),
                 ZRRatio::clampToInt(std::trunc(m_label->height() + 16 * r)));
}

void ZRToast::resizeUI()
{
    if (!m_label)
        return;
    const double r = ratio();
    setLabelPixelSize(m_label, r);
    setFixedSize(ZRRatio::clampToInt(std::trunc(m_label->implicitWidth() + 24 * r)), ZRRatio::scaled(46, r));
}

void ZRToast::showAuto(int msecs)
{
    show();
    if (!m_closeTimer) {
        m_closeTimer = new QTimer(this);
        connect(m_closeTimer, &QTimer::timeout, this, [this]() { close(); });
    }
    m_closeTimer->stop();
    // QTimer refuses negative intervals and would never fire, leaving the toast up.
    m_closeTimer->setInterval(qMax(0, msecs));
    m_closeTimer->setSingleShot(true);
    m_closeTimer->start();
}

void ZRToast::showToast(const QString& text, QWidget* parent, int msecs)
{
    const double ratio = ratioOf(parent);
    auto* toast = new ZRToast(ratio, parent);
    toast->m_label->setText(text);
    // Sized before the first show, while the label still has its initial height.
    toast->adjustUI();

    QPoint pos;
    if (parent) {
        pos = parent->mapToGlobal(
            QPoint((parent->width() - toast->width()) / 2, (parent->height() - toast->height()) / 2));
    } else if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize screenSize = screen->size();
        pos = QPoint((screenSize.width() - toast->width()) / 2, (screenSize.height() - toast->height()) / 2);
    }
    toast->move(pos);
    toast->setAttribute(Qt::WA_DeleteOnClose);
    toast->showAuto(msecs);
}

void ZRToast::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(ZRTheme::instance()->color(ZRTheme::Toast));
    const qreal radius = 5 * ratio();
    painter.drawRoundedRect(QRectF(0, 0, width(), height()), radius, radius, Qt::AbsoluteSize);
}
