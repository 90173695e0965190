// SPDX-License-Identifier: MIT
#include "zrarrowtooltip.h"

#include "zrfont_p.h"
#include "zrratio_p.h"
#include "zrtheme_p.h"
#include "zrtiptimers_p.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// Sizes a frameless window to its text, lays a label over the box part and paints the box with an
// arrow on one edge. Changes of text, font, position or ratio all go through updateToolTipText(),
// which measures the text, fixes the window size and only then places the label. boxRect() and
// arrowPolygon() work from the current window size, and painting uses the same two, so label, box
// and arrow agree. Two timers end a timed show or a delayed hide.
int truncToInt(double v)
{
    // Truncation goes toward zero: 20.9 gives 20 and -2.5 gives -2.
    return ZRRatio::clampToInt(std::trunc(v));
}

} // namespace

ZRArrowToolTip::ZRArrowToolTip(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
    , m_ratio(ratio)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    // Leaves the areas beside the arrow and outside the round corners see-through; without it the
    // window would show as a full rectangle.
    setAttribute(Qt::WA_TranslucentBackground);

    ZRFont::setPixelSize(m_font, ZRRatio::scaled(14, ratio));

    // Repeating on purpose, as in ZRToolTip.
    m_showTimer = new QTimer(this);
    m_hideTimer = new QTimer(this);
    connect(m_showTimer, &QTimer::timeout, this, &ZRArrowToolTip::handleShowTipTimeout);
    connect(m_hideTimer, &QTimer::timeout, this, &ZRArrowToolTip::handleHideTipTimeout);

    m_label = new QLabel(this);
    m_label->setFont(m_font);
    applyTextColor();
    ZRThemePrivate::onChanged(this, [this] { applyTextColor(); });
}

void ZRArrowToolTip::applyTextColor()
{
    // Starts from the label's own palette so that its other roles stay as they are. The colour is
    // set for all groups, because a tip is often shown in a window that is not active.
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::All, QPalette::WindowText, ZRTheme::instance()->color(ZRTheme::TextOnDark));
    m_label->setPalette(palette);
}

void ZRArrowToolTip::setToolTipText(const QString& text)
{
    m_text = text;
    updateToolTipText();
}

QString ZRArrowToolTip::toolTipText() const
{
    return m_text;
}

void ZRArrowToolTip::setTextFont(const QFont& font)
{
    m_font = font;
    // The label must draw with the font that updateToolTipText() measures, or the text would not
    // fit the window.
    m_label->setFont(m_font);
    updateToolTipText();
}

QFont ZRArrowToolTip::textFont() const
{
    return m_font;
}

void ZRArrowToolTip::setTipsPos(ETipsPos pos)
{
    m_tipsPos = pos;
    updateToolTipText();
}

ZRArrowToolTip::ETipsPos ZRArrowToolTip::tipsPos() const
{
    return m_tipsPos;
}

void ZRArrowToolTip::setRatio(double ratio)
{
    m_ratio = ratio;
    updateToolTipText();
}

void ZRArrowToolTip::setBackgroundColor(const QColor& color)
{
    m_backgroundColor.set(color);
    update();
}

QColor ZRArrowToolTip::backgroundColor() const
{
    return m_backgroundColor;
}

void ZRArrowToolTip::showTips(int msecs)
{
    ZRTipTimers::showTips(this, m_showTimer, msecs);
}

void ZRArrowToolTip::hideTips(int msecs)
{
    ZRTipTimers::hideTips(this, m_showTimer, m_hideTimer, msecs);
}

// The label keeps showing its last text: only the stored text is emptied.
void ZRArrowToolTip::handleShowTipTimeout()
{
    ZRTipTimers::expire(this, m_text);
}

void ZRArrowToolTip::handleHideTipTimeout()
{
    ZRTipTimers::expire(this, m_text);
}

void ZRArrowToolTip::paintEvent(QPaintEvent*)
{
    if (m_tipsPos < TipsPosTop || m_tipsPos > TipsPosLeft)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Outline and fill share one colour, so no line shows where the arrow meets the box.
    painter.setPen(m_backgroundColor.value());
    painter.setBrush(QBrush(m_backgroundColor.value()));
    painter.drawPolygon(arrowPolygon(), Qt::OddEvenFill);
    const qreal radius = 4 * m_ratio;
    painter.drawRoundedRect(boxRect(), radius, radius, Qt::AbsoluteSize);
}

void ZRArrowToolTip::updateToolTipText()
{
    const double r = m_ratio;
    // Empty text leaves the window at its last size; the label is still placed and cleared below.
    if (!m_text.isEmpty()) {
        const QFontMetrics metrics(m_font);
        int textWidth = 0;
        int textHeight = 0;
        if (!m_text.contains(QLatin1Char('\n'))) {
            const QRect bounds = metrics.boundingRect(m_text);
            textWidth = bounds.width();
            textHeight = bounds.height();
        } else {
            const QStringList lines = m_text.split(QLatin1Char('\n'), Qt::KeepEmptyParts, Qt::CaseSensitive);
            // The widest line sets the width and the heights add up: lines of 40 × 12 and 60 × 12
            // give 60 × 24.
            for (const QString& line : lines) {
                const QRect bounds = metrics.boundingRect(line);
                textWidth = std::max(textWidth, bounds.width());
                textHeight += bounds.height();
            }
        }
        // 16 × ratio is the margin of both sides together, and the arrow's 5 × ratio is added on
        // the axis it points along. Text of 60 × 14 at ratio 1 gives 76 × 35 above or below the
        // anchor and 81 × 30 beside it.
        switch (m_tipsPos) {
        case TipsPosTop:
        case TipsPosBottom:
            setFixedSize(truncToInt(textWidth + 16 * r), truncToInt(textHeight + 16 * r + 5 * r));
            break;
        case TipsPosRight:
        case TipsPosLeft:
            setFixedSize(truncToInt(textWidth + 16 * r + 5 * r), truncToInt(textHeight + 16 * r));
            break;
        }
    }

    // Read only after setFixedSize(), as boxRect() depends on the new width and height.
    QRect box = boxRect();
    if (m_text.contains(QLatin1Char('\n'))) {
        // Left-aligned lines need the left margin made here, while a single line gets its margins
        // from being centred. A box 76 wide at ratio 1 becomes 68 wide from x = 8, so its right
        // edge stays in place.
        box.setRect(truncToInt(box.x() + 8 * r), box.y(), truncToInt(box.width() - 8 * r), box.height());
        m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    } else {
        m_label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    }
    m_label->setGeometry(box);
    m_label->setText(m_text);
    update();
}

QPolygon ZRArrowToolTip::arrowPolygon() const
{
    const int w = width();
    const int h = height();
    const double r = m_ratio;
    // The arrow is 9 × ratio wide and 5 × ratio deep, its base lying on the edge of the box. For
    // TipsPosTop in a 76 × 35 window at ratio 1, the point is (38, 35) and the base runs from (33,
    // 30) to (42, 30).
    switch (m_tipsPos) {
    case TipsPosTop:
        return QPolygon({QPoint(w / 2, h), QPoint(truncToInt((w - 9 * r) * 0.5), truncToInt(h - 5 * r)),
                         QPoint(truncToInt((w + 9 * r) * 0.5), truncToInt(h - 5 * r))});
    case TipsPosRight:
        return QPolygon({QPoint(0, h / 2), QPoint(truncToInt(5 * r), truncToInt((h - 9 * r) * 0.5)),
                         QPoint(truncToInt(5 * r), truncToInt((h + 9 * r) * 0.5))});
    case TipsPosBottom:
        return QPolygon({QPoint(w / 2, 0), QPoint(truncToInt((w - 9 * r) * 0.5), truncToInt(5 * r)),
                         QPoint(truncToInt((w + 9 * r) * 0.5), truncToInt(5 * r))});
    case TipsPosLeft:
        return QPolygon({QPoint(truncToInt(w - 5 * r), truncToInt((h - 9 * r) * 0.5)),
                         QPoint(truncToInt(w - 5 * r), truncToInt((h + 9 * r) * 0.5)), QPoint(w, h / 2)});
    }
    return QPolygon();
}

QRect ZRArrowToolTip::boxRect() const
{
    const int w = width();
    const int h = height();
    const double r = m_ratio;
    // A box shorter than the arrow is empty: a negative length would overflow the QRect's
    // far edge for a huge ratio, and a widget is never given a negative size anyway.
    const auto length = [](double v) { return std::max(0, truncToInt(v)); };
    // The box is the window without the arrow's strip: a 76 × 35 window at ratio 1 leaves 76 × 30.
    // Only TipsPosRight and TipsPosBottom shift its origin, as their arrow lies on the left or top
    // edge.
    switch (m_tipsPos) {
    case TipsPosTop:
        return QRect(0, 0, w, length(h - 5 * r));
    case TipsPosRight:
        return QRect(truncToInt(5 * r), 0, length(w - 5 * r), h);
    case TipsPosBottom:
        return QRect(0, truncToInt(5 * r), w, length(h - 5 * r));
    case TipsPosLeft:
        return QRect(0, 0, length(w - 5 * r), h);
    }
    // Any other position gives an empty rectangle, which leaves the label no room.
    return QRect();
}
