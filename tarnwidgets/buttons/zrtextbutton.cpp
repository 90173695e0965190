// SPDX-License-Identifier: MIT
#include "zrtextbutton.h"

#include "zraccessible_p.h"
#include "zrfont_p.h"
#include "zrlog_p.h"
#include "zrratio_p.h"
#include "zrtextbuttonstyles_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariant>

#include <vector>

namespace {

QColor rgb(const char* name, int alpha = 255)
{
    QColor c{QLatin1String(name)};
    c.setAlpha(alpha);
    return c;
}

// One predefined style: four background, four border and four text colours, each group
// in the order primary, hovered, pressed, disabled.
ZRTextButtonStyles::Colors styleOf(const QColor (&bg)[4], const QColor (&bd)[4], const QColor (&txt)[4])
{
    ZRTextButtonStyles::Colors c;
    for (int i = 0; i < 4; ++i) {
        c.bg[i] = bg[i];
        c.bd[i] = bd[i];
        c.txt[i] = txt[i];
    }
    return c;
}

// Styles 1 to 14 at indices 0 to 13.
std::vector<ZRTextButtonStyles::Colors> buildTable()
{
    const QColor T(Qt::transparent);
    const QColor W(Qt::white);
    return {
        // BlueFill
        styleOf({rgb("#3664ec"), rgb("#547bef"), rgb("#325cd9"), rgb("#afc1f7")}, {T, T, T, T}, {W, W, W, W}),
        // DarkGrayFill
        styleOf({rgb("#4d4d4d"), rgb("#636363"), rgb("#4d4d4d"), rgb("#4d4d4d")}, {rgb("#636363"), T, T, T},
                {rgb("#e8e8e8"), W, rgb("#e8e8e8"), rgb("#7a7a7a")}),
        // RedFill
        styleOf({rgb("#fc4c4c"), rgb("#fc6767"), rgb("#e84646"), rgb("#feb7b7")}, {T, T, T, T},
                {W, W, W, rgb("#ffffff", 204)}),
        // DarkRedOutline
        styleOf({rgb("#4d4d4d"), rgb("#fc4c4c", 25), rgb("#e84646", 51), T},
                {rgb("#636363"), rgb("#fc6767"), rgb("#e84646"), rgb("#feb7b7")},
                {rgb("#fc4c4c"), rgb("#fc6767"), rgb("#e84646"), rgb("#feb7b7")}),
        // LightTextOnly
        styleOf({T, T, T, T}, {T, T, T, T}, {rgb("#e8e8e8"), W, rgb("#e8e8e8"), rgb("#636363")}),
        // RedTextOnly
        styleOf({T, T, T, T}, {T, T, T, T}, {rgb("#fc4c4c"), rgb("#fc6767"), rgb("#e84646"), rgb("#feb7b7")}),
        // WhiteBlueOutline
        styleOf({W, W, rgb("#0051ff"), rgb("#cccccc")}, {rgb("#cccccc"), rgb("#0051ff"), rgb("#0051ff"), T},
                {rgb("#cccccc"), rgb("#0051ff"), W, rgb("#cccccc")}),
        // OrangeFill
        styleOf({rgb("#ff902d"), rgb("#ff902d", 51), rgb("#ff902d"), rgb("#4d4d4d")}, {T, T, T, T},
                {W, W, W, rgb("#7a7a7a")}),
        // BlueOutline
        styleOf({W, rgb("#ebf0fe"), W, W}, {rgb("#3664ec"), rgb("#3664ec"), rgb("#3664ec"), rgb("#afc1f7")},
                {rgb("#3664ec"), rgb("#3664ec"), rgb("#3664ec"), rgb("#afc1f7")}),
        // GrayTextOnly
        styleOf({T, T, T, T}, {T, T, T, T}, {rgb("#a2a2a2"), rgb("#a2a2a2"), rgb("#a2a2a2"), rgb("#a2a2a2")}),
        // DarkFill
        styleOf({rgb("#383838"), rgb("#383838"), rgb("#383838"), rgb("#383838")},
                {rgb("#383838"), rgb("#383838"), rgb("#383838"), rgb("#383838")}, {W, W, W, W}),
        // WhiteFill
        styleOf({W, W, W, W}, {W, W, W, W}, {rgb("#676D7D"), rgb("#676D7D"), rgb("#676D7D"), rgb("#676D7D")}),
        // BlueTextOnly
        styleOf({T, T, T, T}, {T, T, T, T}, {rgb("#0551FF"), rgb("#0551FF"), rgb("#0551FF"), rgb("#0551ff", 128)}),
        // WhiteLightOutline
        styleOf({W, rgb("#3664ec", 26), rgb("#3664ec", 51), rgb("#d5d9de", 102)},
                {rgb("#d5d9de"), rgb("#3664ec"), rgb("#3664ec"), rgb("#d5d9de", 102)},
                {rgb("#676d7d"), rgb("#3664EC"), rgb("#3664EC"), rgb("#d5d9de")}),
    };
}

std::vector<ZRTextButtonStyles::Colors>& table()
{
    static std::vector<ZRTextButtonStyles::Colors> styles;
    return styles;
}

} // namespace

namespace ZRTextButtonStyles {

const Colors* of(int style)
{
    if (style < 1 || style > kCount)
        return nullptr;
    std::vector<Colors>& styles = table();
    if (styles.empty())
        styles = buildTable();
    return &styles[size_t(style - 1)];
}

void invalidate()
{
    table().clear();
}

} // namespace ZRTextButtonStyles

ZRTextButton::ZRTextButton(TextButtonColorStyle style, double ratio, QWidget* parent)
    : ZRPushButton(parent)
    , m_colorStyle(style)
    , m_ratio(ratio)
{
    m_borderWidth = ZRRatio::scaledCeil(1, ratio);
    m_borderRadius = ratio * 4.0;
    initPredefColorStyles();
    setButtonColorStyle(style);
    initConnect();
    ZRFocusRing::track(this);
}

ZRTextButton::ZRTextButton(double ratio, QWidget* parent)
    : ZRTextButton(LightTextOnly, ratio, parent)
{
}

double ZRTextButton::ratio() const
{
    return m_ratio;
}

ZRTextButton::ZRTextButton(QWidget* parent)
    : ZRTextButton(1.0, parent)
{
}

void ZRTextButton::setRatio(double ratio)
{
    if (ZRRatio::same(m_ratio, ratio))
        return;
    m_ratio = ratio;
    Q_EMIT ratioChanged();
}

bool ZRTextButton::hovered() const
{
    return m_hovered;
}

void ZRTextButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT ZRPushButton::hoveredChanged();
}

bool ZRTextButton::showUnderline() const
{
    return m_showUnderline;
}

void ZRTextButton::setShowUnderline(bool show)
{
    if (m_showUnderline == show)
        return;
    m_showUnderline = show;
    Q_EMIT showUnderlineChanged();
}

QString ZRTextButton::toolTipText() const
{
    return m_toolTipText;
}

void ZRTextButton::setToolTipText(const QString& text)
{
    m_toolTipText = text;
    Q_EMIT toolTipTextChanged();
}

QColor ZRTextButton::bgColor_primary() const { return m_bgColor_primary; }
QColor ZRTextButton::bgColor_hovered() const { return m_bgColor_hovered; }
QColor ZRTextButton::bgColor_pressed() const { return m_bgColor_pressed; }
QColor ZRTextButton::bgColor_disabled() const { return m_bgColor_disabled; }
QColor ZRTextButton::bdColor_primary() const { return m_bdColor_primary; }
QColor ZRTextButton::bdColor_hovered() const { return m_bdColor_hovered; }
QColor ZRTextButton::bdColor_pressed() const { return m_bdColor_pressed; }
QColor ZRTextButton::bdColor_disabled() const { return m_bdColor_disabled; }
QColor ZRTextButton::txtColor_primary() const { return m_txtColor_primary; }
QColor ZRTextButton::txtColor_hovered() const { return m_txtColor_hovered; }
QColor ZRTextButton::txtColor_pressed() const { return m_txtColor_pressed; }
QColor ZRTextButton::txtColor_disabled() const { return m_txtColor_disabled; }

void ZRTextButton::setBgColor_primary(const QColor& color) { m_bgColor_primary = color; }
void ZRTextButton::setBgColor_hovered(const QColor& color) { m_bgColor_hovered = color; }
void ZRTextButton::setBgColor_pressed(const QColor& color) { m_bgColor_pressed = color; }
void ZRTextButton::setBgColor_disabled(const QColor& color) { m_bgColor_disabled = color; }
void ZRTextButton::setBdColor_primary(const QColor& color) { m_bdColor_primary = color; }
void ZRTextButton::setBdColor_hovered(const QColor& color) { m_bdColor_hovered = color; }
void ZRTextButton::setBdColor_pressed(const QColor& color) { m_bdColor_pressed = color; }
void ZRTextButton::setBdColor_disabled(const QColor& color) { m_bdColor_disabled = color; }
void ZRTextButton::setTxtColor_primary(const QColor& color) { m_txtColor_primary = color; }
void ZRTextButton::setTxtColor_hovered(const QColor& color) { m_txtColor_hovered = color; }
void ZRTextButton::setTxtColor_pressed(const QColor& color) { m_txtColor_pressed = color; }
void ZRTextButton::setTxtColor_disabled(const QColor& color) { m_txtColor_disabled = color; }

void ZRTextButton::setBgColor(const QColor& color)
{
    setBgColor_primary(color);
    setBgColor_hovered(color);
    setBgColor_pressed(color);
    setBgColor_disabled(color);
}

void ZRTextButton::setBdColor(const QColor& color)
{
    setBdColor_primary(color);
    setBdColor_hovered(color);
    setBdColor_pressed(color);
    setBdColor_disabled(color);
}

void ZRTextButton::setTxtColor(const QColor& color)
{
    setTxtColor_primary(color);
    setTxtColor_hovered(color);
    setTxtColor_pressed(color);
    setTxtColor_disabled(color);
}

void ZRTextButton::setUnderlineColor(const QColor& color)
{
    m_underlineColor = color;
}

void ZRTextButton::setBorderRadius(double radius)
{
    m_borderRadius = radius;
}

void ZRTextButton::setBorderWidth(int width)
{
    m_borderWidth = width;
}

void ZRTextButton::setButtonColorStyle(TextButtonColorStyle style)
{
    m_colorStyle = style;
    if (style == Custom)
        return;
    const ZRTextButtonStyles::Colors* colors = ZRTextButtonStyles::of(style);
    if (!colors)
        return;
    m_bgColor_primary = colors->bg[0];
    m_bgColor_hovered = colors->bg[1];
    m_bgColor_pressed = colors->bg[2];
    m_bgColor_disabled = colors->bg[3];
    m_bdColor_primary = colors->bd[0];
    m_bdColor_hovered = colors->bd[1];
    m_bdColor_pressed = colors->bd[2];
    m_bdColor_disabled = colors->bd[3];
    m_txtColor_primary = colors->txt[0];
    m_txtColor_hovered = colors->txt[1];
    m_txtColor_pressed = colors->txt[2];
    m_txtColor_disabled = colors->txt[3];
    update();
}

ZRTextButton::TextButtonColorStyle ZRTextButton::buttonColorStyle() const
{
    return m_colorStyle;
}

void ZRTextButton::setButtonTextFontSize(double size)
{
    QFont f = font();
    // Truncated through the ratio helper so that a NaN or huge size cannot overflow.
    if (!ZRFont::setPixelSize(f, ZRRatio::scaled(size, 1.0))) {
        ZRLOG_WARN("<ZRTextButton> ignored font pixel size %f", size);
        return;
    }
    setFont(f);
}

int ZRTextButton::implicitWidth() const
{
    return QFontMetrics(font()).horizontalAdvance(text());
}

void ZRTextButton::updateSize() {}

void ZRTextButton::enterEvent(ZREnterEvent* e)
{
    // The push button's handler is skipped on purpose: its hover flag stays false and only
    // this button's own flag follows the mouse.
    QPushButton::enterEvent(e);
    setHovered(true);
}

void ZRTextButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    setHovered(false);
}

void ZRTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    QColor bg = m_bgColor_primary;
    QColor bd = m_bdColor_primary;
    QColor txt = m_txtColor_primary;
    if (!isEnabled()) {
        bg = m_bgColor_disabled;
        bd = m_bdColor_disabled;
        txt = m_txtColor_disabled;
    } else if (isDown()) {
        bg = m_bgColor_pressed;
        bd = m_bdColor_pressed;
        txt = m_txtColor_pressed;
    } else if (m_hovered) {
        bg = m_bgColor_hovered;
        bd = m_bdColor_hovered;
        txt = m_txtColor_hovered;
    }

    // A width below 0 is not a pen width Qt defines; nothing is visible either way.
    const int penWidth = qMax(0, m_borderWidth);
    painter.setPen(QPen(QBrush(m_borderWidth >= 1 ? bd : QColor(Qt::transparent)), penWidth));
    painter.setBrush(QBrush(bg));
    painter.drawRoundedRect(rect(), m_borderRadius, m_borderRadius, Qt::AbsoluteSize);

    painter.setPen(txt);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, text());

    if (m_showUnderline)
        drawUnderline(painter);
    if (ZRFocusRing::wanted(this))
        ZRFocusRing::paint(&painter, QRectF(rect()), m_borderRadius, m_ratio);
}

void ZRTextButton::drawUnderline(QPainter& painter)
{
    painter.setPen(m_underlineColor);
    painter.setBrush(QBrush(m_underlineColor));
    const int barWidth = ZRRatio::scaled(24, m_ratio);
    const int barHeight = ZRRatio::scaled(3, m_ratio);
    const QRect bar((width() - barWidth) / 2, height() - barHeight, barWidth, barHeight);
    painter.drawRects(&bar, 1);
}

void ZRTextButton::initPredefColorStyles()
{
    setProperty("class", QStringLiteral("textButton"));
    setCursor(Qt::PointingHandCursor);
    // The fourteen styles live in one table shared by every button (built at first use).
}

void ZRTextButton::initConnect()
{
    connect(this, &QAbstractButton::pressed, this, QOverload<>::of(&QWidget::update));
    connect(this, &QAbstractButton::released, this, QOverload<>::of(&QWidget::update));
    connect(this, &ZRPushButton::hoveredChanged, this, QOverload<>::of(&QWidget::update));
}
