// SPDX-License-Identifier: MIT
#include "zrhovertiptext.h"

#include "zrfont_p.h"
#include "zrtheme_p.h"
#include "zrtooltip.h"

#include <QFontMetrics>
#include <QTimer>
#include <QtGlobal>

// Shows the full text of an elided label in a tool tip after a hover delay. Entering the label
// starts a single-shot timer; its timeout calls showToopTip(), which measures the text, then
// sizes, places and shows the tip; leaving stops the timer and hides the tip. The setters pass
// colours, font and margin straight to the tip, while its size and position are worked out at each
// showing. drawUI() must run before initConnection(), which connects the timer made there.
ZRHoverTipText::ZRHoverTipText(QWidget* parent)
    : ZRText(parent)
{
    drawUI();
    initConnection();
}

void ZRHoverTipText::drawUI()
{
    m_tip = new ZRToolTip(1.0, this);
    m_tip->setBKColor(m_tipBgColor.value());
    m_tip->setBorderColor(txtColor());
    m_tip->setTextColor(m_tipTextColor.value());
    // The tip was handed plain colour values, so both are read again and passed on when the theme
    // changes.
    ZRThemePrivate::onChanged(this, [this] {
        m_tip->setBKColor(m_tipBgColor.value());
        m_tip->setTextColor(m_tipTextColor.value());
    });
    m_tip->setTextFont(tipFont());
    m_tip->setHMargin(m_tipTextSpacing);
    m_tip->setAllowWordWrap(false);
    m_tip->hide();

    m_hoverTimer = new QTimer(this);
    m_hoverTimer->setInterval(200);
    m_hoverTimer->setSingleShot(true);
}

void ZRHoverTipText::initConnection()
{
    connect(m_hoverTimer, &QTimer::timeout, this, &ZRHoverTipText::showToopTip);
}

QFont ZRHoverTipText::tipFont() const
{
    QFont font;
    ZRFont::setPixelSize(font, m_tipTextPixelSize);
    font.setWeight(QFont::Normal);
    return font;
}

void ZRHoverTipText::setMaxMultiplesOfTxtWidth(int multiples)
{
    m_maxMultiplesOfTxtWidth = multiples;
}

int ZRHoverTipText::maxMultiplesOfTxtWidth() const
{
    return m_maxMultiplesOfTxtWidth;
}

void ZRHoverTipText::setTipBgColor(const QColor& color)
{
    m_tipBgColor.set(color);
    m_tip->setBKColor(color);
}

QColor ZRHoverTipText::tipBgColor() const
{
    return m_tipBgColor;
}

void ZRHoverTipText::setTipTextColor(const QColor& color)
{
    m_tipTextColor.set(color);
    m_tip->setTextColor(color);
}

QColor ZRHoverTipText::tipTextColor() const
{
    return m_tipTextColor;
}

void ZRHoverTipText::setTipTextPixelSize(int pixelSize)
{
    m_tipTextPixelSize = pixelSize;
    m_tip->setTextFont(tipFont());
}

int ZRHoverTipText::tipTextPixelSize() const
{
    return m_tipTextPixelSize;
}

void ZRHoverTipText::setTipTextSpacing(int spacing)
{
    m_tipTextSpacing = spacing;
    m_tip->setHMargin(spacing);
}

int ZRHoverTipText::tipTextSpacing() const
{
    return m_tipTextSpacing;
}

void ZRHoverTipText::setTipBorderColor(const QColor& color)
{
    m_tip->setBorderColor(color);
}

void ZRHoverTipText::setTipBorderRadius(int radius)
{
    m_tip->setBorderRadius(radius);
}

void ZRHoverTipText::setTipBorderWidth(int width)
{
    m_tip->setBorderWidth(width);
}

void ZRHoverTipText::enterEvent(ZREnterEvent* event)
{
    ZRText::enterEvent(event);
    if (isTextElideShow()) {
        if (m_hoverTimer->isActive())
            m_hoverTimer->stop();
        m_hoverTimer->start();
    }
}

void ZRHoverTipText::leaveEvent(QEvent* event)
{
    ZRText::leaveEvent(event);
    // A timer left running would open the tip after the mouse has gone.
    if (m_hoverTimer->isActive())
        m_hoverTimer->stop();
    m_tip->hideTips(0);
}

void ZRHoverTipText::showToopTip()
{
    const int labelWidth = width();
    const int multiples = m_maxMultiplesOfTxtWidth;
    // Both serve as divisors below, labelWidth directly and multiples through maxWidth, so neither
    // may be zero.
    if (!m_tip || labelWidth <= 0 || multiples <= 0)
        return;

    const QString fullText = text();
    m_tip->setToolTipText(fullText);

    const QFontMetrics metrics(m_tip->textFont());
    const qint64 textWidth = metrics.horizontalAdvance(fullText);
    const qint64 lineHeight = metrics.descent() + metrics.ascent() + metrics.leading();
    const qint64 spacing = m_tipTextSpacing;
    // 64-bit so that a large multiple cannot overflow; Qt bounds the sizes it is given.
    const qint64 maxWidth = qint64(labelWidth) * multiples;
    const auto toSize = [](qint64 v) { return int(qBound(qint64(0), v, qint64(QWIDGETSIZE_MAX))); };
    if (textWidth / labelWidth <= multiples) {
        m_tip->setFixedWidth(toSize(textWidth + 2 * spacing));
        m_tip->setAllowWordWrap(false);
        m_tip->setFixedHeight(toSize(lineHeight + 2 * spacing));
    } else {
        m_tip->setFixedWidth(toSize(maxWidth + 2 * spacing));
        m_tip->setAllowWordWrap(true);
        // Rounds up to whole lines. With a label 100 wide, 2 multiples and a text 450 wide,
        // maxWidth is 200 and (450 + 199) / 200 gives 3 lines; at spacing 4 the tip is 208 wide.
        const qint64 lines = (textWidth + maxWidth - 1) / maxWidth;
        m_tip->setFixedHeight(toSize(lines * lineHeight + 2 * spacing));
    }

    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    // The height must be set by now, as the tip's top is derived from it. For a label at y 500, a
    // tip 25 high and spacing 4, the top is 471, which leaves a gap of 4.
    m_tip->move(topLeft.x(), topLeft.y() - (m_tip->height() + m_tipTextSpacing));
    m_tip->showTips(5000);
}
