// SPDX-License-Identifier: MIT
#include "zrtextbutton.h"

#include "zraccessible_p.h"
#include "zrfont_p.h"
#include "zrlog_p.h"
#include "zrratio_p.h"
#include "zrtextbuttonstyles_p.h"
#include "zrtheme_p.h"

#include <QFontMetrics>
#include <QPainter>
#include <QVariant>

#include <vector>

namespace {

// A colour of a predefined style: a role of the theme, with the alpha the style gives it
// (-1: the role's own), or nothing (transparent).
struct Slot
{
    int role = -1;
    int alpha = -1;
};
constexpr Slot T{};
// The role is kept as an int so that -1 can stand for "no colour". For example, r(ZRTheme::Danger,
// 25) is the theme's Danger colour at alpha 25 of 255, about 10 % opaque.
constexpr Slot r(ZRTheme::Role role, int alpha = -1)
{
    return Slot{int(role), alpha};
}

// Holds roles instead of finished colours, so a theme change only needs the table built again. The
// groups and their indexes mirror ZRTextButtonStyles::Colors, because buildTable() copies them
// index by index.
struct Spec
{
    Slot bg[4], bd[4], txt[4];
};

// Styles 1 to 14, each group in the order primary, hovered, pressed, disabled.
const Spec kSpecs[ZRTextButtonStyles::kCount] = {
    // BlueFill
    {{r(ZRTheme::Accent), r(ZRTheme::AccentHover), r(ZRTheme::AccentPressed), r(ZRTheme::AccentDisabled)},
     {T, T, T, T},
     {r(ZRTheme::TextOnAccent), r(ZRTheme::TextOnAccent), r(ZRTheme::TextOnAccent), r(ZRTheme::TextOnAccent)}},
    // DarkGrayFill
    {{r(ZRTheme::ControlFill), r(ZRTheme::ControlFillHover), r(ZRTheme::ControlFill), r(ZRTheme::ControlFill)},
     {r(ZRTheme::ControlBorder), T, T, T},
     {r(ZRTheme::TitleText), r(ZRTheme::TextOnDark), r(ZRTheme::TitleText), r(ZRTheme::TitleTextDisabled)}},
    // RedFill
    {{r(ZRTheme::Danger), r(ZRTheme::DangerHover), r(ZRTheme::DangerPressed), r(ZRTheme::DangerDisabled)},
     {T, T, T, T},
     {r(ZRTheme::TextOnDanger), r(ZRTheme::TextOnDanger), r(ZRTheme::TextOnDanger), r(ZRTheme::TextOnDanger, 204)}},
    // DarkRedOutline
    {{r(ZRTheme::ControlFill), r(ZRTheme::Danger, 25), r(ZRTheme::DangerPressed, 51), T},
     {r(ZRTheme::ControlBorder), r(ZRTheme::DangerTextHover), r(ZRTheme::DangerTextPressed),
      r(ZRTheme::DangerTextDisabled)},
     {r(ZRTheme::DangerText), r(ZRTheme::DangerTextHover), r(ZRTheme::DangerTextPressed),
      r(ZRTheme::DangerTextDisabled)}},
    // LightTextOnly
    {{T, T, T, T},
     {T, T, T, T},
     {r(ZRTheme::TitleText), r(ZRTheme::TextOnDark), r(ZRTheme::TitleText), r(ZRTheme::LightTextDisabled)}},
    // RedTextOnly
    {{T, T, T, T},
     {T, T, T, T},
     {r(ZRTheme::DangerText), r(ZRTheme::DangerTextHover), r(ZRTheme::DangerTextPressed),
      r(ZRTheme::DangerTextDisabled)}},
    // WhiteBlueOutline
    {{r(ZRTheme::Surface), r(ZRTheme::Surface), r(ZRTheme::LinkOutline), r(ZRTheme::DisabledFill)},
     {r(ZRTheme::Border), r(ZRTheme::LinkOutline), r(ZRTheme::LinkOutline), T},
     {r(ZRTheme::OutlineText), r(ZRTheme::LinkOutline), r(ZRTheme::TextOnLink), r(ZRTheme::OutlineTextDisabled)}},
    // OrangeFill
    {{r(ZRTheme::Warning), r(ZRTheme::Warning, 51), r(ZRTheme::Warning), r(ZRTheme::ControlFill)},
     {T, T, T, T},
     {r(ZRTheme::TextOnWarning), r(ZRTheme::WarningHoverText), r(ZRTheme::TextOnWarning),
      r(ZRTheme::TitleTextDisabled)}},
    // BlueOutline
    {{r(ZRTheme::Surface), r(ZRTheme::SurfaceHover), r(ZRTheme::Surface), r(ZRTheme::Surface)},
     {r(ZRTheme::AccentText), r(ZRTheme::AccentText), r(ZRTheme::AccentText), r(ZRTheme::AccentTextDisabled)},
     {r(ZRTheme::AccentText), r(ZRTheme::AccentText), r(ZRTheme::AccentText), r(ZRTheme::AccentTextDisabled)}},
    // GrayTextOnly
    {{T, T, T, T},
     {T, T, T, T},
     {r(ZRTheme::GrayText), r(ZRTheme::GrayText), r(ZRTheme::GrayText), r(ZRTheme::GrayText)}},
    // DarkFill
    {{r(ZRTheme::TitleBar), r(ZRTheme::TitleBar), r(ZRTheme::TitleBar), r(ZRTheme::TitleBar)},
     {r(ZRTheme::TitleBar), r(ZRTheme::TitleBar), r(ZRTheme::TitleBar), r(ZRTheme::TitleBar)},
     {r(ZRTheme::TextOnDark), r(ZRTheme::TextOnDark), r(ZRTheme::TextOnDark), r(ZRTheme::TextOnDark)}},
    // WhiteFill
    {{r(ZRTheme::Surface), r(ZRTheme::Surface), r(ZRTheme::Surface), r(ZRTheme::Surface)},
     {r(ZRTheme::Surface), r(ZRTheme::Surface), r(ZRTheme::Surface), r(ZRTheme::Surface)},
     {r(ZRTheme::SecondaryText), r(ZRTheme::SecondaryText), r(ZRTheme::SecondaryText), r(ZRTheme::SecondaryText)}},
    // BlueTextOnly
    {{T, T, T, T},
     {T, T, T, T},
     {r(ZRTheme::Link), r(ZRTheme::Link), r(ZRTheme::Link), r(ZRTheme::LinkDisabled)}},
    // WhiteLightOutline
    {{r(ZRTheme::Surface), r(ZRTheme::Accent, 26), r(ZRTheme::Accent, 51), r(ZRTheme::FaintFillDisabled, 102)},
     {r(ZRTheme::LightBorder), r(ZRTheme::AccentText), r(ZRTheme::AccentText), r(ZRTheme::FaintFillDisabled, 102)},
     {r(ZRTheme::SecondaryText), r(ZRTheme::AccentText), r(ZRTheme::AccentText), r(ZRTheme::FaintTextDisabled)}},
};

// Resolves a slot against the theme that is current at the call, so the result is out of date once
// the theme changes.
QColor colorOf(const Slot& slot)
{
    if (slot.role < 0)
        return QColor(Qt::transparent);
    QColor c = ZRTheme::instance()->color(ZRTheme::Role(slot.role));
    // An alpha of 0 counts as an override; only a negative one keeps the alpha of the theme's
    // colour.
    if (slot.alpha >= 0)
        c.setAlpha(slot.alpha);
    return c;
}

// The styles in the colours of the current theme.
std::vector<ZRTextButtonStyles::Colors> buildTable()
{
    // Sized up front because the loop assigns by index. Entry s holds style s + 1: BlueFill (1) is
    // at 0 and WhiteLightOutline (14) at 13.
    std::vector<ZRTextButtonStyles::Colors> styles(ZRTextButtonStyles::kCount);
    for (int s = 0; s < ZRTextButtonStyles::kCount; ++s) {
        for (int i = 0; i < 4; ++i) {
            styles[size_t(s)].bg[i] = colorOf(kSpecs[s].bg[i]);
            styles[size_t(s)].bd[i] = colorOf(kSpecs[s].bd[i]);
            styles[size_t(s)].txt[i] = colorOf(kSpecs[s].txt[i]);
        }
    }
    return styles;
}

// The theme key the table was last built for. Its initial 0 is not relied on, since of() also
// tests for an empty table.
quint64& tableTheme()
{
    static quint64 key = 0;
    return key;
}

// Created on the first call and returned by reference, so that of() and invalidate() work on the
// same vector.
std::vector<ZRTextButtonStyles::Colors>& table()
{
    static std::vector<ZRTextButtonStyles::Colors> styles;
    return styles;
}

} // namespace

namespace ZRTextButtonStyles {

// The pointer leads into the shared table and lasts only until the table is rebuilt or
// invalidated. Copy the colours out at once, as applyStyleColors() does, and do not store it.
const Colors* of(int style)
{
    // Also turns away Custom (0), which has no entry in the table.
    if (style < 1 || style > kCount)
        return nullptr;
    std::vector<Colors>& styles = table();
    // Built again for another theme or accent.
    if (styles.empty() || tableTheme() != ZRTheme::instance()->key()) {
        styles = buildTable();
        // Recorded along with the new table; without it, a key other than the stored one would
        // make later lookups rebuild the table again.
        tableTheme() = ZRTheme::instance()->key();
    }
    return &styles[size_t(style - 1)];
}

void invalidate()
{
    // Being empty is what forces the rebuild, even when the theme key has not changed. Buttons
    // keep the colours they copied until applyStyleColors() runs for them again.
    table().clear();
}

} // namespace ZRTextButtonStyles

// Sets up the geometry, fills the colour slots and then connects the repaint triggers. With Custom
// no slot is filled, so the twelve colours stay invalid QColors until the setters are called.
ZRTextButton::ZRTextButton(TextButtonColorStyle style, double ratio, QWidget* parent)
    : ZRPushButton(parent)
    , m_colorStyle(style)
    , m_ratio(ratio)
{
    // Width and radius are derived from the ratio only here; a ratio of 1.5 gives a radius of 6.0
    // pixels. Later changes go through setBorderWidth() and setBorderRadius().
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
    // The next paint reads this for the underline bar and the focus ring.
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
    // The signal belongs to the base class. initConnect() ties it to update(), so this emission is
    // also what repaints the button in its new look.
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

namespace {

// Sets one of the twelve colour slots and marks it as the application's own (bit `slot`).
template <typename Mask> void choose(QColor& colorSlot, Mask& chosen, int slot, const QColor& color)
{
    colorSlot = color;
    // The mark makes applyStyleColors() pass over this slot on a theme change. Slot 9, the hovered
    // text, sets bit 9 (512). Choosing a predefined style clears the marks.
    chosen |= Mask(1) << slot;
}

} // namespace

// The slot numbers in these twelve setters must match the order of colorSlots in
// applyStyleColors(): 0 to 3 background, 4 to 7 border, 8 to 11 text. A mismatch would protect one
// colour and let the theme overwrite another.
void ZRTextButton::setBgColor_primary(const QColor& color) { choose(m_bgColor_primary, m_chosenColors, 0, color); }
void ZRTextButton::setBgColor_hovered(const QColor& color) { choose(m_bgColor_hovered, m_chosenColors, 1, color); }
void ZRTextButton::setBgColor_pressed(const QColor& color) { choose(m_bgColor_pressed, m_chosenColors, 2, color); }
void ZRTextButton::setBgColor_disabled(const QColor& color) { choose(m_bgColor_disabled, m_chosenColors, 3, color); }
void ZRTextButton::setBdColor_primary(const QColor& color) { choose(m_bdColor_primary, m_chosenColors, 4, color); }
void ZRTextButton::setBdColor_hovered(const QColor& color) { choose(m_bdColor_hovered, m_chosenColors, 5, color); }
void ZRTextButton::setBdColor_pressed(const QColor& color) { choose(m_bdColor_pressed, m_chosenColors, 6, color); }
void ZRTextButton::setBdColor_disabled(const QColor& color) { choose(m_bdColor_disabled, m_chosenColors, 7, color); }
void ZRTextButton::setTxtColor_primary(const QColor& color) { choose(m_txtColor_primary, m_chosenColors, 8, color); }
void ZRTextButton::setTxtColor_hovered(const QColor& color) { choose(m_txtColor_hovered, m_chosenColors, 9, color); }
void ZRTextButton::setTxtColor_pressed(const QColor& color) { choose(m_txtColor_pressed, m_chosenColors, 10, color); }
void ZRTextButton::setTxtColor_disabled(const QColor& color) { choose(m_txtColor_disabled, m_chosenColors, 11, color); }

// Goes through the single setters so that each look is also marked as chosen, here bits 0 to 3.
// Writing the members directly would lose the colours at the next theme change.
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

// Kept apart from the twelve slots: choosing a colour style neither changes nor resets it.
void ZRTextButton::setUnderlineColor(const QColor& color)
{
    m_underlineColor.set(color);
}

void ZRTextButton::setBorderRadius(double radius)
{
    m_borderRadius = radius;
}

// Values below 1 are accepted and hide the border, because paintEvent() then uses a transparent
// pen.
void ZRTextButton::setBorderWidth(int width)
{
    m_borderWidth = width;
}

// A predefined style discards colours set earlier through the slot setters, so call this first and
// adjust single colours afterwards. Custom and unknown values leave both the colours and their
// marks alone.
void ZRTextButton::setButtonColorStyle(TextButtonColorStyle style)
{
    // Stored before anything else because applyStyleColors() reads the style from this member.
    m_colorStyle = style;
    if (style == Custom)
        return;
    // Tested before the marks are cleared, so an unknown value does not make the button forget
    // which colours were chosen.
    if (!ZRTextButtonStyles::of(style))
        return;
    // Must come before applyStyleColors(), which would otherwise skip the slots still marked.
    m_chosenColors = 0;
    applyStyleColors();
    update();
}

// Copies the current style's colours into the unmarked slots. It serves both a style change and a
// theme change and does not repaint; both callers follow it with update().
void ZRTextButton::applyStyleColors()
{
    const ZRTextButtonStyles::Colors* colors = ZRTextButtonStyles::of(m_colorStyle);
    if (!colors)
        return;
    // The position in this array is the slot number used by the setters' marks, and it also
    // selects the group and the look below.
    QColor* const colorSlots[12] = {&m_bgColor_primary,  &m_bgColor_hovered,  &m_bgColor_pressed,  &m_bgColor_disabled,
                         &m_bdColor_primary,  &m_bdColor_hovered,  &m_bdColor_pressed,  &m_bdColor_disabled,
                         &m_txtColor_primary, &m_txtColor_hovered, &m_txtColor_pressed, &m_txtColor_disabled};
    for (int i = 0; i < 12; ++i) {
        // A colour the application gave one slot stays in every theme.
        if (m_chosenColors & (1 << i))
            continue;
        // Four slots per group: for i = 6 the group is bd and 6 % 4 = 2, the pressed border.
        const QColor* group = i < 4 ? colors->bg : i < 8 ? colors->bd : colors->txt;
        *colorSlots[i] = group[i % 4];
    }
}

ZRTextButton::TextButtonColorStyle ZRTextButton::buttonColorStyle() const
{
    return m_colorStyle;
}

void ZRTextButton::setButtonTextFontSize(double size)
{
    // Works on a copy of the current font, so family and weight survive and a refused size leaves
    // the button's font as it was.
    QFont f = font();
    // Truncated through the ratio helper so that a NaN or huge size cannot overflow.
    if (!ZRFont::setPixelSize(f, ZRRatio::scaled(size, 1.0))) {
        ZRLOG_WARN("<ZRTextButton> ignored font pixel size %f", size);
        return;
    }
    setFont(f);
}

// Follows the current text and font on each call and gives 0 for an empty text. The ratio plays no
// part.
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
    // Runs through the setter so that the change is signalled and the button repaints.
    setHovered(true);
}

// Bypasses the push button's handler just as enterEvent() does, so that both events drive the same
// flag.
void ZRTextButton::leaveEvent(QEvent* e)
{
    QPushButton::leaveEvent(e);
    setHovered(false);
}

// Paints everything itself without calling a base class: first the box, then the text, the
// underline and the focus ring, each over the one before. Only the text of the button is drawn,
// not an icon.
void ZRTextButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);

    QColor bg = m_bgColor_primary;
    QColor bd = m_bdColor_primary;
    QColor txt = m_txtColor_primary;
    // The order of the tests is the priority: disabled wins over pressed, and pressed over
    // hovered. A button disabled under the mouse therefore shows its disabled colours although
    // m_hovered is still true.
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
    // Qt draws a pen of width 0 as a one-pixel line, so a zero width alone would not hide the
    // border; the transparent colour does.
    painter.setPen(QPen(QBrush(m_borderWidth >= 1 ? bd : QColor(Qt::transparent)), penWidth));
    painter.setBrush(QBrush(bg));
    // AbsoluteSize makes the radius a length in pixels; relative mode would read it as a
    // percentage of the button's size.
    painter.drawRoundedRect(rect(), m_borderRadius, m_borderRadius, Qt::AbsoluteSize);

    // Text is drawn with the pen, which until here holds the border colour.
    painter.setPen(txt);
    painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, text());

    if (m_showUnderline)
        drawUnderline(painter);
    // Comes last so that the ring lies over the underline, and takes the box's radius to follow
    // its corners.
    if (ZRFocusRing::wanted(this))
        ZRFocusRing::paint(&painter, QRectF(rect()), m_borderRadius, m_ratio);
}

// Expects the painter of the running paintEvent() and leaves its pen and brush changed, so it has
// to come after the box and the text.
void ZRTextButton::drawUnderline(QPainter& painter)
{
    painter.setPen(m_underlineColor.value());
    painter.setBrush(QBrush(m_underlineColor.value()));
    const int barWidth = ZRRatio::scaled(24, m_ratio);
    const int barHeight = ZRRatio::scaled(3, m_ratio);
    // At ratio 1.0 a button of 100 x 40 gets its bar at x = (100 - 24) / 2 = 38 and y = 40 - 3 =
    // 37. In a button narrower than the bar, x turns negative and both ends are cut off.
    const QRect bar((width() - barWidth) / 2, height() - barHeight, barWidth, barHeight);
    painter.drawRects(&bar, 1);
}

void ZRTextButton::initPredefColorStyles()
{
    // Lets a style sheet address these buttons with the class selector `.textButton`.
    setProperty("class", QStringLiteral("textButton"));
    setCursor(Qt::PointingHandCursor);
    // The fourteen styles live in one table shared by every button (built at first use).
}

// Called once, from the constructor; a second call would connect the same repaints again.
void ZRTextButton::initConnect()
{
    // A predefined style takes the new theme's colours; a custom one keeps its own.
    ZRThemePrivate::onChanged(this, [this] {
        if (m_colorStyle == Custom)
            return;
        // Slots marked as chosen keep their colours here, since a theme change does not clear the
        // marks.
        applyStyleColors();
        update();
    });
    // QWidget::update() is overloaded, and the empty QOverload picks the version without
    // arguments. The repaint is needed because paintEvent() reads isDown() to choose the pressed
    // look.
    connect(this, &QAbstractButton::pressed, this, QOverload<>::of(&QWidget::update));
    connect(this, &QAbstractButton::released, this, QOverload<>::of(&QWidget::update));
    // setHovered() emits this signal; without the connection the hovered colours would not appear
    // until some other repaint.
    connect(this, &ZRPushButton::hoveredChanged, this, QOverload<>::of(&QWidget::update));
}
