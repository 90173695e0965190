// SPDX-License-Identifier: MIT
#include "zrtooltip.h"

#include "zrfont_p.h"
#include "zrratio_p.h"
#include "zrtheme_p.h"
#include "zrtiptimers_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>
#include <QTimer>

// Paints a text over a styled frame and limits how long it stays up. The text and font setters fix
// the width unless wrapping is allowed, and paintEvent() reads the stored text, font, colour and
// margin afresh. Showing and hiding go through the shared timer functions, and both timeouts end
// in clearing the same text.
ZRToolTip::ZRToolTip(double ratio, QWidget* parent)
    : ZRStyledMaskFrame(ratio, parent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    ZRThemePrivate::follow(
        this, ZRTheme::Tip, [this] { return bkColor(); }, [this](const QColor& c) { setBKColor(c); });
    setBorderRadius(4);
    setBorderWidth(0);
    setStyledMaskType(RoundedRectMask, true);

    // Sets the font's pixel size before a first text can be measured with it.
    resizeUI();

    // Deliberately repeating: every further tick empties the text and hides the tip again
    // until the next showTips() or hideTips() stops the timer.
    m_showTimer = new QTimer(this);
    m_hideTimer = new QTimer(this);
    connect(m_showTimer, &QTimer::timeout, this, &ZRToolTip::handleShowTipTimeout);
    connect(m_hideTimer, &QTimer::timeout, this, &ZRToolTip::handleHideTipTimeout);
}

void ZRToolTip::setToolTipText(const QString& text)
{
    m_text = text;
    // An empty text keeps the previous width. An advance of 92 gives a width of 100.
    if (!m_allowWordWrap && !m_text.isEmpty())
        setFixedWidth(QFontMetrics(m_textFont).horizontalAdvance(m_text) + 8);
    update();
}

QString ZRToolTip::toolTipText() const
{
    return m_text;
}

void ZRToolTip::setTextFont(const QFont& font)
{
    m_textFont = font;
    if (!m_allowWordWrap && !m_text.isEmpty())
        setFixedWidth(QFontMetrics(m_textFont).horizontalAdvance(m_text) + 16);
    update();
}

QFont ZRToolTip::textFont()
{
    return m_textFont;
}

void ZRToolTip::setTextColor(const QColor& color)
{
    m_textColor.set(color);
}

QColor ZRToolTip::textColor() const
{
    return m_textColor;
}

void ZRToolTip::setAllowWordWrap(bool allow)
{
    // A width fixed by an earlier text stays in force after wrapping is turned on, until the
    // caller sets another.
    m_allowWordWrap = allow;
}

bool ZRToolTip::allowWordWrap() const
{
    return m_allowWordWrap;
}

void ZRToolTip::setTipsPos(ETipsPos pos)
{
    m_tipsPos = pos;
    update();
}

ZRToolTip::ETipsPos ZRToolTip::tipsPos() const
{
    return m_tipsPos;
}

void ZRToolTip::setHMargin(int margin)
{
    m_hMargin = margin;
    update();
}

int ZRToolTip::hMargin() const
{
    return m_hMargin;
}

void ZRToolTip::showTips(int msecs)
{
    ZRTipTimers::showTips(this, m_showTimer, msecs);
}

void ZRToolTip::hideTips(int msecs)
{
    ZRTipTimers::hideTips(this, m_showTimer, m_hideTimer, msecs);
}

void ZRToolTip::handleShowTipTimeout()
{
    // The text is lost here, so it has to be set again before the tip is next shown.
    ZRTipTimers::expire(this, m_text);
}

void ZRToolTip::handleHideTipTimeout()
{
    ZRTipTimers::expire(this, m_text);
}

void ZRToolTip::resizeUI()
{
    // Touches the font alone: a width already fixed stays until the text or font is next set.
    ZRFont::setPixelSize(m_textFont, ZRRatio::scaled(14, ratio()));
}

void ZRToolTip::paintEvent(QPaintEvent* event)
{
    // The frame goes first, so that the text lies on top of it.
    ZRStyledMaskFrame::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    painter.setPen(m_textColor.value());
    painter.setFont(m_textFont);
    // The margin is taken off both sides: a width of 100 with a margin of 4 leaves 92, starting at
    // 4.
    const QRect textRect(m_hMargin, 0, width() - 2 * m_hMargin, height());
    if (m_allowWordWrap) {
        QTextOption option(Qt::AlignLeft | Qt::AlignVCenter);
        // A word wider than the tip is broken inside rather than running past the edge.
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        painter.drawText(QRectF(textRect), m_text, option);
    } else {
        painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter, m_text);
    }
}

void ZRToolTip::showEvent(QShowEvent* event)
{
    ZRStyledMaskFrame::showEvent(event);
}
