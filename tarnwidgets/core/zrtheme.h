// SPDX-License-Identifier: MIT
#ifndef ZRTHEME_H
#define ZRTHEME_H

#include "tarnwidgets_export.h"

#include <QColor>
#include <QObject>
#include <QPalette>
#include <QString>

/**
 * The look every control of the library paints with: Light (the designed colours), Dark,
 * HighContrast, or System (Light or Dark, as the desktop prefers), and an accent colour.
 * Controls read their colours from the current theme's table of roles and repaint when
 * changed() is emitted; a colour an application passes to a control's setter is kept in
 * every theme.
 *
 *     ZRTheme::instance()->setMode(ZRTheme::Dark);
 *     ZRTheme::instance()->setAccentColor(QColor("#2f9e6e"));
 *
 * Dark and HighContrast also give the application a matching QPalette; going back to Light
 * puts back the palette the application had before. System follows, in this order, Qt's
 * colour-scheme hint (Qt 6.5 and later), the desktop portal's "color-scheme" setting (read
 * over D-Bus without blocking, then followed), and the lightness of the application
 * palette's window colour. HighContrast keeps its own accent: a chosen accent colour is
 * painted in Light and Dark.
 *
 * An application's own style sheets can use the roles by name: fillStyleSheet() replaces
 * every "@RoleName" (for example "QLabel{color:@Text;background:@Surface}") with the role's
 * colour; re-apply the sheet on changed().
 */
class TARNWIDGETS_EXPORT ZRTheme : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode WRITE setMode NOTIFY changed)
    Q_PROPERTY(QColor accentColor READ accentColor WRITE setAccentColor NOTIFY changed)

public:
    enum Mode : int {
        Light,
        Dark,
        HighContrast,
        System,
    };
    Q_ENUM(Mode)

    /// The colour roles. Each comment names where Light uses the role.
    enum Role : int {
        // surfaces
        Surface,          ///< light surfaces: calendar, white buttons, lists, popups
        SurfaceHover,     ///< a light surface under the pointer (outlined blue button)
        RaisedSurface,    ///< the styled mask frame's own background
        TitleBar,         ///< title bars and dark filled buttons
        ControlFill,      ///< grooves, split lines, window borders, grey buttons
        ControlFillHover, ///< a grey button under the pointer
        ControlBorder,    ///< the outline of a grey button
        Groove,           ///< grooves and scales of sliders and volume bars
        WindowBorder,     ///< the frameless window's border and its title split line
        Tip,              ///< tool tips
        HoverTip,         ///< the hover tip of a text label
        Toast,            ///< toasts
        TipsPanel,        ///< the panel behind a loading indicator with tips
        ListTip,          ///< the tip of a list view row
        ScrollTrack,      ///< the combo edit's scroll bar groove
        ScrollHandle,     ///< the combo edit's scroll bar handle
        LoadingTrack,     ///< the ring behind a loading indicator
        CountdownTrack,   ///< the ring behind a countdown
        // text
        Text,             ///< text on light surfaces (calendar navigation, week days)
        SecondaryText,    ///< quieter text on light surfaces (white buttons)
        DayText,          ///< the calendar's days of the shown month
        OtherMonthText,   ///< the calendar's days of other months
        PlaceholderText,  ///< place-holder text of inputs
        GrayText,         ///< grey text-only buttons
        RowTipsText,      ///< row tips
        ListTipText,      ///< the list view's row tip, its text and border
        TitleText,        ///< text on dark surfaces: titles, light text buttons
        TitleTextDisabled,///< disabled text on dark filled buttons
        LightTextDisabled,///< disabled light text-only buttons
        TextOnDark,       ///< text of tips, toasts and panels; hovered light text
        CornerMarkText,   ///< the corner mark of a composite button
        // accent and blues
        Accent,           ///< the accent: selection, focus, blue buttons (follows accentColor())
        AccentHover,      ///< an accent fill under the pointer
        AccentPressed,    ///< a pressed accent fill
        AccentDisabled,   ///< a disabled accent fill or outline
        AccentText,       ///< text and outlines in the accent colour on a surface
        AccentTextDisabled, ///< disabled text and outlines in the accent colour
        TextOnAccent,     ///< text on an accent fill
        AccentDeep,       ///< the filled part of a slider's groove
        Link,             ///< the calendar's today and its footer button, blue text buttons
        LinkOutline,      ///< the white-and-blue outlined button
        // lines
        Border,           ///< outlines of light controls
        LightBorder,      ///< faint outlines of light controls
        Divider,          ///< split lines on light surfaces
        // states
        Danger,
        DangerHover,
        DangerPressed,
        DangerDisabled,
        DangerTint,       ///< background of row tips
        DangerText,       ///< text in the danger colour on a surface
        TextOnDanger,     ///< text on a danger fill
        Warning,          ///< the countdown, orange buttons
        TextOnWarning,    ///< text on an orange fill
        VolumeLevel,      ///< the filled part of a volume bar
        Success,
        // depth and focus
        Shadow,           ///< popup shadows
        CalendarShadow,   ///< the calendar's shadow
        FocusRing,        ///< the outer line of the focus ring
        FocusRingInner,   ///< the inner line of the focus ring
        ResizeMask,       ///< the tint over a widget being resized
        ShadowRing,       ///< the rings of a styled mask frame's shadow box (their alpha is the frame's)
        FrameBorder,      ///< the styled mask frame's own border
        // inputs and lines
        InputText,        ///< text of the combo edit
        InputFill,        ///< fill (and resting border) of the combo edit
        Line,             ///< a line's own colour
        // text buttons
        FaintFillDisabled,///< fill and outline of the disabled light outlined button
        DangerTextHover,  ///< danger text under the pointer
        DangerTextPressed,///< pressed danger text
        DangerTextDisabled, ///< disabled danger text
        OutlineText,      ///< the grey text of the white-and-blue outlined button
        OutlineTextDisabled, ///< its disabled text
        DisabledFill,     ///< its disabled fill
        TextOnLink,       ///< text on a link-blue fill
        WarningHoverText, ///< text of an orange button under the pointer
        LinkDisabled,     ///< disabled blue text-only buttons
        FaintTextDisabled,///< disabled text of the light outlined button
        // the colours of the icons the controls name (SVGs are drawn in these roles)
        Icon,             ///< icons on light surfaces (calendar arrows)
        IconMuted,        ///< quiet icons on light surfaces (drop-down arrows, clear buttons)
        IconDisabled,     ///< disabled icons on light surfaces
        IconActive,       ///< icons under the pointer, today's mark
        IconPressed,      ///< pressed icons
        IconOnDark,       ///< icons on title bars
        IconOnDarkDisabled, ///< disabled icons on title bars
        IconOnDarkHover,  ///< icons on title bars under the pointer, marks on filled icons
        IconSuccess,      ///< the mark of a lesson to come
        RoleCount
    };
    Q_ENUM(Role)

    /// Made on first use; lives until the application ends.
    static ZRTheme* instance();

    /// Light until set.
    Mode mode() const;
    void setMode(Mode mode);
    /// mode(), with System resolved to Light or Dark.
    Mode effectiveMode() const;

    /// The designed blue (#3664EC) until set.
    QColor accentColor() const;
    /// An invalid colour goes back to the designed blue.
    void setAccentColor(const QColor& color);

    /// The colour of \a role in the current theme.
    QColor color(Role role) const;
    /// The colour of \a role in \a mode (Light, Dark or HighContrast) with the current accent.
    QColor color(Role role, Mode mode) const;
    /// The colour of \a role as a style sheet writes it: in Light the designed spelling
    /// ("white" where the design writes white), otherwise QColor::name() (rgba() with alpha).
    QString styleName(Role role) const;
    /// \a sheet with every "@RoleName" replaced by styleName() of that role; unknown names
    /// are left as they stand.
    QString fillStyleSheet(const QString& sheet) const;

    /// The palette of the current theme: the application's own in Light.
    QPalette palette() const;

    /// A number that changes with every change of the effective mode or the accent and is
    /// the same for the same look; drawings kept between paints are keyed on it.
    quint64 key() const;

    /// The contrast ratio of two opaque colours (1 to 21), as the accessibility guidelines
    /// define it.
    static double contrast(const QColor& a, const QColor& b);

Q_SIGNALS:
    /// Once per change of effectiveMode() or accentColor().
    void changed();

private:
    explicit ZRTheme(QObject* parent = nullptr);
    friend class ZRThemePortal;
    void setPortalScheme(int scheme);
    Mode resolveSystem() const;
    void update();
    void repaintWindows();
    void applyPalette(Mode effective);

    Mode m_mode = Light;
    Mode m_effective = Light;
    QColor m_accent;
    int m_portalScheme = -1; // -1 unknown, else the portal's 0, 1 or 2
    bool m_paletteSaved = false;
    QPalette m_appPalette; // the application's own, while Dark or HighContrast is applied
};

/**
 * A colour a control paints with: a role of the current theme until a colour is set, then
 * that colour in every theme.
 *
 *     ZRThemeColor groove(ZRTheme::Groove);   // the theme's groove colour, whatever the theme
 *     groove.set(QColor(0x40, 0x40, 0x40));     // from now on this colour in every theme
 */
class ZRThemeColor
{
public:
    explicit ZRThemeColor(ZRTheme::Role role)
        : m_role(role)
    {
    }

    QColor value() const { return m_set ? m_color : ZRTheme::instance()->color(m_role); }
    operator QColor() const { return value(); }
    /// Keeps \a color in every theme; false when it is the colour painted already.
    bool set(const QColor& color)
    {
        const bool same = color == value();
        m_color = color;
        m_set = true;
        return !same;
    }
    bool isSet() const { return m_set; }
    ZRTheme::Role role() const { return m_role; }

private:
    QColor m_color;
    ZRTheme::Role m_role;
    bool m_set = false;
};

#endif // ZRTHEME_H
