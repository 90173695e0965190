// SPDX-License-Identifier: MIT
#include "zrtheme.h"
#include "zrtheme_p.h"

#include "zrlog_p.h"
#include "zrqtcompat.h"

#include <QApplication>
#include <QMetaEnum>
#include <QPair>
#include <QPointer>
#include <QVector>
#include <QRegularExpression>
#include <QWidget>

#include <cctype>
#include <cmath>

#ifdef TARNWIDGETS_HAVE_DBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#endif

namespace {

// Answers which colour a role has in the current mode, and carries mode changes through to the
// application. Fixed colours come from one table; with an accent other than this one, the accent
// family is computed instead. System mode is resolved from Qt's hint, the desktop portal or the
// application's palette, in that order. Changes of mode or desktop scheme meet in update(), which
// sets the palette, emits changed() and repaints the windows, in that order. Style sheets and SVG
// icons get their colours by text replacement from the same table.
constexpr QRgb kDesignedAccent = 0xff3664ec;

// One row of the colour table, as ARGB values. A null style name means that styleName() spells the
// colour from its value.
struct RoleColors
{
    ZRTheme::Role role;
    // For the icon roles this is also the colour that themedSvg() searches for in the SVG text.
    QRgb light;
    QRgb dark;
    QRgb highContrast;
    const char* lightStyleName; // how the designed style sheets spell the Light colour
};

// Adds full alpha, so rgb(0x1e1f22) is 0xff1e1f22.
constexpr QRgb rgb(unsigned v)
{
    return 0xff000000u | v;
}
// Each argument must lie in 0 to 255, as a larger one would spill into the next channel. rgba(33,
// 33, 33, 216) gives 0xd8212121.
constexpr QRgb rgba(unsigned r, unsigned g, unsigned b, unsigned a)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

// Every colour the controls paint by default. Light is the design; Dark and HighContrast keep
// text at 4.5:1 and 7:1 with what lies behind it, and outlines of enabled controls at 3:1.
// The accent rows are those of the designed blue; another accent is derived in accentRole().
const RoleColors kRoles[] = {
    // surfaces
    {ZRTheme::Surface, rgb(0xffffff), rgb(0x1e1f22), rgb(0x000000), nullptr},
    {ZRTheme::SurfaceHover, rgb(0xebf0fe), rgb(0x2b3550), rgb(0x1f1f1f), nullptr},
    {ZRTheme::RaisedSurface, rgb(0x3e3e3e), rgb(0x2d2e32), rgb(0x000000), nullptr},
    {ZRTheme::TitleBar, rgb(0x383838), rgb(0x2b2c30), rgb(0x000000), nullptr},
    {ZRTheme::ControlFill, rgb(0x4d4d4d), rgb(0x45474d), rgb(0x000000), nullptr},
    {ZRTheme::ControlFillHover, rgb(0x636363), rgb(0x5a5c63), rgb(0x1f1f1f), nullptr},
    {ZRTheme::ControlBorder, rgb(0x636363), rgb(0xb0b3bb), rgb(0xffffff), nullptr},
    {ZRTheme::Groove, rgb(0x4d4d4d), rgb(0x6e7077), rgb(0xffffff), nullptr},
    {ZRTheme::WindowBorder, rgb(0x4d4d4d), rgb(0xc0c3cb), rgb(0xffffff), nullptr},
    {ZRTheme::Tip, rgb(0x212121), rgb(0x3a3b40), rgb(0x000000), nullptr},
    {ZRTheme::HoverTip, rgb(0x151515), rgb(0x3a3b40), rgb(0x000000), nullptr},
    {ZRTheme::Toast, rgba(23, 23, 26, 255), rgb(0x3a3b40), rgb(0x000000), nullptr},
    {ZRTheme::TipsPanel, rgba(33, 33, 33, 216), rgba(58, 59, 64, 230), rgb(0x000000), nullptr},
    {ZRTheme::ListTip, rgb(0xffffff), rgb(0x3a3b40), rgb(0x000000), nullptr},
    {ZRTheme::ScrollTrack, rgb(0xffffff), rgb(0x1e1f22), rgb(0x000000), "white"},
    {ZRTheme::ScrollHandle, rgb(0xf2f3f5), rgb(0x5a5c63), rgb(0xffffff), nullptr},
    {ZRTheme::LoadingTrack, rgba(0x99, 0x99, 0x99, 85), rgba(200, 200, 200, 60), rgba(255, 255, 255, 120), nullptr},
    {ZRTheme::CountdownTrack, rgb(0x636363), rgb(0x5a5c63), rgb(0x7f7f7f), nullptr},
    // text
    {ZRTheme::Text, rgba(0, 0, 0, 166), rgb(0xe8e8e8), rgb(0xffffff), nullptr},
    {ZRTheme::SecondaryText, rgb(0x676d7d), rgb(0xb9bdc7), rgb(0xffffff), nullptr},
    {ZRTheme::DayText, rgb(0x595959), rgb(0xe0e0e0), rgb(0xffffff), nullptr},
    {ZRTheme::OtherMonthText, rgb(0xc6c6c6), rgb(0x8d9099), rgb(0xc0c0c0), nullptr},
    {ZRTheme::PlaceholderText, rgba(156, 160, 170, 255), rgb(0x9a9ea8), rgb(0xc0c0c0), nullptr},
    {ZRTheme::GrayText, rgb(0xa2a2a2), rgb(0xa8a8a8), rgb(0xffffff), nullptr},
    {ZRTheme::RowTipsText, rgb(0x36363a), rgb(0xffd7d7), rgb(0xffffff), nullptr},
    {ZRTheme::ListTipText, rgb(0x636363), rgb(0xe8e8e8), rgb(0xffffff), nullptr},
    {ZRTheme::TitleText, rgb(0xe8e8e8), rgb(0xe8e8e8), rgb(0xffffff), nullptr},
    {ZRTheme::TitleTextDisabled, rgb(0x7a7a7a), rgb(0xbcbcbc), rgb(0xc0c0c0), nullptr},
    {ZRTheme::LightTextDisabled, rgb(0x636363), rgb(0x9a9a9a), rgb(0xc0c0c0), nullptr},
    {ZRTheme::TextOnDark, rgb(0xffffff), rgb(0xffffff), rgb(0xffffff), nullptr},
    {ZRTheme::CornerMarkText, rgb(0x000000), rgb(0x000000), rgb(0x000000), nullptr},
    // accent and blues
    {ZRTheme::Accent, kDesignedAccent, kDesignedAccent, rgb(0x1aebff), nullptr},
    {ZRTheme::AccentHover, rgb(0x547bef), rgb(0x3c63e0), rgb(0x7ff3ff), nullptr},
    {ZRTheme::AccentPressed, rgb(0x325cd9), rgb(0x2d54c8), rgb(0x00c8dc), nullptr},
    {ZRTheme::AccentDisabled, rgb(0xafc1f7), rgb(0x2c3f7a), rgb(0xa0a0a0), nullptr},
    {ZRTheme::AccentText, kDesignedAccent, rgb(0x9db6ff), rgb(0x1aebff), nullptr},
    {ZRTheme::AccentTextDisabled, rgb(0xafc1f7), rgb(0x8a9ad0), rgb(0xa0a0a0), nullptr},
    {ZRTheme::TextOnAccent, rgb(0xffffff), rgb(0xffffff), rgb(0x000000), nullptr},
    {ZRTheme::AccentDeep, rgb(0x244eb0), rgb(0x5b82f0), rgb(0x1aebff), nullptr},
    {ZRTheme::Link, rgb(0x0551ff), rgb(0x7aa2ff), rgb(0xffff00), nullptr},
    {ZRTheme::LinkOutline, rgb(0x0051ff), rgb(0xa8c2ff), rgb(0xffff00), nullptr},
    // lines
    {ZRTheme::Border, rgb(0xcccccc), rgb(0xc0c3cb), rgb(0xffffff), nullptr},
    {ZRTheme::LightBorder, rgb(0xd5d9de), rgb(0xc0c3cb), rgb(0xffffff), nullptr},
    {ZRTheme::Divider, rgba(0, 0, 0, 15), rgba(255, 255, 255, 26), rgb(0xffffff), nullptr},
    // states
    {ZRTheme::Danger, rgb(0xfc4c4c), rgb(0xc8373c), rgb(0xff6b6b), nullptr},
    {ZRTheme::DangerHover, rgb(0xfc6767), rgb(0xd13b40), rgb(0xff9a9a), nullptr},
    {ZRTheme::DangerPressed, rgb(0xe84646), rgb(0xa92f33), rgb(0xff8080), nullptr},
    {ZRTheme::DangerDisabled, rgb(0xfeb7b7), rgb(0x5c2a2c), rgb(0xc0c0c0), nullptr},
    {ZRTheme::DangerTint, rgb(0xffeeee), rgb(0x3d2224), rgb(0x000000), nullptr},
    {ZRTheme::DangerText, rgb(0xfc4c4c), rgb(0xffb0b0), rgb(0xffa0a0), nullptr},
    {ZRTheme::TextOnDanger, rgb(0xffffff), rgb(0xffffff), rgb(0x000000), nullptr},
    {ZRTheme::Warning, rgb(0xff902d), rgb(0xff902d), rgb(0xffb000), nullptr},
    {ZRTheme::TextOnWarning, rgb(0xffffff), rgb(0x000000), rgb(0x000000), nullptr},
    {ZRTheme::VolumeLevel, rgb(0xff9500), rgb(0xff9500), rgb(0xffb000), nullptr},
    {ZRTheme::Success, rgb(0x26c281), rgb(0x2fd08f), rgb(0x3cff9e), nullptr},
    // depth and focus
    {ZRTheme::Shadow, rgba(23, 37, 73, 26), rgba(0, 0, 0, 110), rgba(0, 0, 0, 0), nullptr},
    {ZRTheme::CalendarShadow, rgba(0, 0, 0, 0x33), rgba(0, 0, 0, 140), rgba(0, 0, 0, 0), nullptr},
    {ZRTheme::FocusRing, kDesignedAccent, rgb(0x7b9dff), rgb(0xffff00), nullptr},
    {ZRTheme::FocusRingInner, rgb(0xffffff), rgb(0x1e1f22), rgb(0x000000), nullptr},
    {ZRTheme::ResizeMask, rgba(0x36, 0x64, 0xec, 0x33), rgba(0x36, 0x64, 0xec, 0x33), rgba(0x1a, 0xeb, 0xff, 0x55),
     nullptr},
    {ZRTheme::ShadowRing, rgba(150, 150, 150, 50), rgba(0, 0, 0, 50), rgba(0, 0, 0, 50), nullptr},
    {ZRTheme::FrameBorder, rgba(33, 33, 33, 216), rgb(0x5a5c63), rgb(0xffffff), nullptr},
    // inputs and lines
    {ZRTheme::InputText, rgba(45, 45, 51, 255), rgb(0xe8e8e8), rgb(0xffffff), nullptr},
    {ZRTheme::InputFill, rgba(245, 247, 250, 255), rgb(0x2b2c30), rgb(0x000000), nullptr},
    {ZRTheme::Line, rgba(211, 211, 211, 255), rgb(0x5a5c63), rgb(0xffffff), nullptr},
    // text buttons
    {ZRTheme::FaintFillDisabled, rgb(0xd5d9de), rgb(0x5a5c63), rgb(0x000000), nullptr},
    {ZRTheme::DangerTextHover, rgb(0xfc6767), rgb(0xffd0d0), rgb(0xffc0c0), nullptr},
    {ZRTheme::DangerTextPressed, rgb(0xe84646), rgb(0xffc0c0), rgb(0xffb0b0), nullptr},
    {ZRTheme::DangerTextDisabled, rgb(0xfeb7b7), rgb(0xd08a8a), rgb(0xd09a9a), nullptr},
    {ZRTheme::OutlineText, rgb(0xcccccc), rgb(0xc8c8c8), rgb(0xffffff), nullptr},
    {ZRTheme::OutlineTextDisabled, rgb(0xcccccc), rgb(0xb4b4b4), rgb(0xc0c0c0), nullptr},
    {ZRTheme::DisabledFill, rgb(0xcccccc), rgb(0x3a3b40), rgb(0x000000), nullptr},
    {ZRTheme::TextOnLink, rgb(0xffffff), rgb(0x000000), rgb(0x000000), nullptr},
    {ZRTheme::WarningHoverText, rgb(0xffffff), rgb(0xffffff), rgb(0xffffff), nullptr},
    {ZRTheme::LinkDisabled, rgba(5, 81, 255, 128), rgb(0x8f9bbd), rgb(0xa0a0a0), nullptr},
    {ZRTheme::FaintTextDisabled, rgb(0xd5d9de), rgb(0xb4b4b4), rgb(0xc0c0c0), nullptr},
    // icons
    {ZRTheme::Icon, rgb(0x595959), rgb(0xe0e0e0), rgb(0xffffff), nullptr},
    {ZRTheme::IconMuted, rgb(0x8c8c8c), rgb(0x8a8d95), rgb(0x7f7f7f), nullptr},
    {ZRTheme::IconDisabled, rgb(0xd0d0d0), rgb(0x55575d), rgb(0x7f7f7f), nullptr},
    {ZRTheme::IconActive, rgb(0x0551ff), rgb(0x7aa2ff), rgb(0xffff00), nullptr},
    {ZRTheme::IconPressed, rgb(0x0340cc), rgb(0x5b86ff), rgb(0x1aebff), nullptr},
    {ZRTheme::IconOnDark, rgb(0xb4b4b4), rgb(0xc8c8c8), rgb(0xffffff), nullptr},
    {ZRTheme::IconOnDarkDisabled, rgb(0x5a5a5a), rgb(0x6e7077), rgb(0x7f7f7f), nullptr},
    {ZRTheme::IconOnDarkHover, rgb(0xffffff), rgb(0xffffff), rgb(0xffffff), nullptr},
    {ZRTheme::IconSuccess, rgb(0x26c281), rgb(0x2fd08f), rgb(0x3cff9e), nullptr},
};
// This compares the number of rows only. Each role must also appear exactly once, because rowOf()
// dereferences the pointer stored for it.
static_assert(sizeof(kRoles) / sizeof(kRoles[0]) == ZRTheme::RoleCount, "every role has one row");

// The rows are indexed by role at the first call, so their order in the table is free. The role
// must be from 0 to RoleCount - 1; color() and styleName() check this before they call.
const RoleColors& rowOf(ZRTheme::Role role)
{
    static const auto* rows = [] {
        static const RoleColors* byRole[ZRTheme::RoleCount] = {};
        for (const RoleColors& r : kRoles)
            byRole[r.role] = &r;
        return byRole;
    }();
    return *rows[role];
}

// Turns an sRGB channel of 0 to 255 into linear light of 0 to 1: 128 becomes about 0.216, not 0.5.
double channel(double c)
{
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. Alpha plays no part.
double luminance(const QColor& c)
{
    return 0.2126 * channel(c.red()) + 0.7152 * channel(c.green()) + 0.0722 * channel(c.blue());
}

// Moves each channel by the share t, 0 giving a and 1 giving b, and keeps the alpha of a. Red 54
// mixed with 255 at 0.6 is 54 + 120.6, rounded to 175.
QColor mix(const QColor& a, const QColor& b, double t)
{
    return QColor(qRound(a.red() + (b.red() - a.red()) * t), qRound(a.green() + (b.green() - a.green()) * t),
                  qRound(a.blue() + (b.blue() - a.blue()) * t), a.alpha());
}

// \a c moved toward \a target until it stands at \a ratio against \a against.
QColor reach(const QColor& c, const QColor& target, const QColor& against, double ratio)
{
    // Goes in steps of 5 percent and stops at the first that suffices, so a colour that already
    // has the contrast comes back unchanged. The last step is the target itself; the return after
    // the loop is reached only when even that falls short.
    for (int i = 0; i <= 20; ++i) {
        const QColor m = mix(c, target, i / 20.0);
        if (ZRTheme::contrast(m, against) >= ratio)
            return m;
    }
    return target;
}

// The accent family for an accent other than the designed blue.
QColor accentRole(ZRTheme::Role role, ZRTheme::Mode mode, const QColor& accent)
{
    const bool dark = mode == ZRTheme::Dark;
    // The mode is Light or Dark here: color() resolves System beforehand and takes HighContrast
    // from the table.
    const QColor surface = QColor::fromRgba(dark ? rowOf(ZRTheme::Surface).dark : rowOf(ZRTheme::Surface).light);
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    switch (role) {
    case ZRTheme::Accent:
        return accent;
    case ZRTheme::AccentHover:
    case ZRTheme::AccentPressed: {
        // In Dark, hover and press move away from the text on the accent, keeping its contrast.
        const double step = role == ZRTheme::AccentHover ? 0.1 : 0.2;
        // The recursive call ends after one level, since TextOnAccent depends on the accent alone.
        // With white text the accent is darkened, with black text it is lightened.
        if (dark)
            return mix(accent, accentRole(ZRTheme::TextOnAccent, mode, accent) == white ? black : white, step);
        // Qt scales the HSV value here: lighter(112) multiplies it by 1.12 and darker(110) divides
        // it by 1.1.
        return role == ZRTheme::AccentHover ? accent.lighter(112) : accent.darker(110);
    }
    case ZRTheme::AccentDisabled:
        // For the designed blue 0x3664ec the Light formula gives 0xafc1f7, the same as its table
        // row.
        return dark ? mix(accent, surface, 0.55) : mix(accent, white, 0.6);
    case ZRTheme::AccentText:
    case ZRTheme::FocusRing:
        // In Dark the accent is lightened until it reads at 4.5:1 on the surface; in Light it is
        // used as it is, whatever its contrast.
        return dark ? reach(accent, white, surface, 4.5) : accent;
    case ZRTheme::AccentTextDisabled:
        // In Dark this starts from the readable text colour and goes a fifth of the way back to
        // the surface, so it stays related to AccentText.
        return dark ? mix(reach(accent, white, surface, 4.5), surface, 0.2) : mix(accent, white, 0.6);
    case ZRTheme::TextOnAccent:
        return ZRTheme::contrast(white, accent) >= ZRTheme::contrast(black, accent) ? white : black;
    case ZRTheme::SurfaceHover:
        return dark ? mix(accent, surface, 0.8) : mix(accent, white, 0.9);
    case ZRTheme::ResizeMask: {
        QColor c = accent;
        // The same alpha as in the table's Light and Dark rows, so what lies under the mask shows
        // through with any accent.
        c.setAlpha(0x33);
        return c;
    }
    default:
        // An invalid colour; color() does not get here because it asks followsAccent() first.
        return QColor();
    }
}

// Must name the same roles as the cases of accentRole(). A role listed here without a case there
// would come out as an invalid colour, and one with a case but not listed here would keep its
// table colour.
bool followsAccent(ZRTheme::Role role)
{
    switch (role) {
    case ZRTheme::Accent:
    case ZRTheme::AccentHover:
    case ZRTheme::AccentPressed:
    case ZRTheme::AccentDisabled:
    case ZRTheme::AccentText:
    case ZRTheme::AccentTextDisabled:
    case ZRTheme::TextOnAccent:
    case ZRTheme::SurfaceHover:
    case ZRTheme::FocusRing:
    case ZRTheme::ResizeMask:
        return true;
    default:
        return false;
    }
}

// Builds the application palette for Dark and HighContrast; in Light the application's own palette
// is used instead. Colours are asked for with an explicit mode, so the result does not depend on
// the theme's current one.
QPalette themePalette(const ZRTheme* t, ZRTheme::Mode mode)
{
    auto c = [t, mode](ZRTheme::Role r) { return t->color(r, mode); };
    const bool hc = mode == ZRTheme::HighContrast;
    const QColor window = c(ZRTheme::Surface);
    const QColor text = c(ZRTheme::Text);
    const QColor base = hc ? QColor(0, 0, 0) : QColor(0x17, 0x18, 0x1a);
    const QColor button = hc ? QColor(0, 0, 0) : c(ZRTheme::RaisedSurface);
    const QColor disabledText = hc ? QColor(0xc0, 0xc0, 0xc0) : QColor(0xb4, 0xb4, 0xb4);

    // The constructor derives a full palette from these two colours, so roles not set below still
    // get a fitting value.
    QPalette p(button, window);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool off = g == QPalette::Disabled;
        p.setColor(g, QPalette::Window, window);
        p.setColor(g, QPalette::WindowText, off ? disabledText : text);
        p.setColor(g, QPalette::Base, base);
        p.setColor(g, QPalette::AlternateBase, hc ? QColor(0x1f, 0x1f, 0x1f) : c(ZRTheme::TitleBar));
        p.setColor(g, QPalette::Text, off ? disabledText : text);
        p.setColor(g, QPalette::Button, button);
        p.setColor(g, QPalette::ButtonText, off ? disabledText : text);
        p.setColor(g, QPalette::BrightText, hc ? QColor(0xff, 0xff, 0x00) : QColor(0xff, 0xff, 0xff));
        // The fill under selected text is one of the few entries that differ for disabled widgets;
        // the others are the three text colours.
        p.setColor(g, QPalette::Highlight, off ? c(ZRTheme::AccentDisabled) : c(ZRTheme::Accent));
        p.setColor(g, QPalette::HighlightedText, c(ZRTheme::TextOnAccent));
        p.setColor(g, QPalette::ToolTipBase, c(ZRTheme::Tip));
        p.setColor(g, QPalette::ToolTipText, c(ZRTheme::TextOnDark));
        p.setColor(g, QPalette::PlaceholderText, c(ZRTheme::PlaceholderText));
        p.setColor(g, QPalette::Link, c(ZRTheme::Link));
        p.setColor(g, QPalette::LinkVisited, c(ZRTheme::Link));
        p.setColor(g, QPalette::Light, hc ? QColor(0xff, 0xff, 0xff) : button.lighter(150));
        p.setColor(g, QPalette::Midlight, hc ? QColor(0xff, 0xff, 0xff) : button.lighter(125));
        p.setColor(g, QPalette::Mid, hc ? QColor(0xff, 0xff, 0xff) : c(ZRTheme::Border));
        p.setColor(g, QPalette::Dark, hc ? QColor(0xff, 0xff, 0xff) : window.darker(150));
        p.setColor(g, QPalette::Shadow, QColor(0, 0, 0));
    }
    return p;
}

} // namespace

#ifdef TARNWIDGETS_HAVE_DBUS
// Reads the desktop's colour scheme from the XDG desktop portal without waiting for it, then
// follows its changes. Lives as a child of the theme.
class ZRThemePortal : public QObject
{
    Q_OBJECT

public:
    // Subscribes first and reads second, so that a change between the two is not lost. Without a
    // session bus it does nothing and the theme keeps the portal scheme it has.
    explicit ZRThemePortal(ZRTheme* theme)
        : QObject(theme)
        , m_theme(theme)
    {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected())
            return;
        // Qt 6 registers the type on first use; a slot naming an unregistered type is refused.
        qRegisterMetaType<QDBusVariant>();
        // The slot is found by this string at run time, so its name and argument types must be
        // kept in step with handleSettingChanged(). A refused connection is only logged; the
        // current value is still read below.
        if (!bus.connect(service(), path(), interface(), QStringLiteral("SettingChanged"), this,
                         SLOT(handleSettingChanged(QString, QString, QDBusVariant))))
            ZRLOG_WARN("<ZRTheme> cannot follow the desktop portal's colour scheme");
        QDBusMessage read = QDBusMessage::createMethodCall(service(), path(), interface(), QStringLiteral("Read"));
        read << appearance() << colorScheme();
        // The call returns at once and the answer comes through the event loop. As a child of this
        // object the watcher goes with it if no answer has arrived.
        auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(read), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            const QDBusMessage reply = w->reply();
            // An error reply, as when no portal is running, leaves the scheme untouched.
            if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
                return;
            // A change that arrived while the read was under way is newer than its answer.
            if (!m_changeSeen)
                m_theme->setPortalScheme(schemeOf(reply.arguments().constFirst()));
        });
    }

private Q_SLOTS:
    // The signal reports changes of any portal setting, so everything but the colour scheme is
    // dropped here.
    void handleSettingChanged(const QString& ns, const QString& key, const QDBusVariant& value)
    {
        if (ns != appearance() || key != colorScheme())
            return;
        // From now on a late answer to the first read is ignored.
        m_changeSeen = true;
        m_theme->setPortalScheme(schemeOf(value.variant()));
    }

private:
    static QString service() { return QStringLiteral("org.freedesktop.portal.Desktop"); }
    static QString path() { return QStringLiteral("/org/freedesktop/portal/desktop"); }
    static QString interface() { return QStringLiteral("org.freedesktop.portal.Settings"); }
    static QString appearance() { return QStringLiteral("org.freedesktop.appearance"); }
    static QString colorScheme() { return QStringLiteral("color-scheme"); }

    // Read() answers a variant holding the value's variant; SettingChanged carries the value's.
    static int schemeOf(QVariant v)
    {
        // Unwraps one variant per turn: an answer to Read() holding a variant in a variant takes
        // two. The limit of four keeps odd nesting from going on.
        for (int depth = 0; depth < 4 && v.canConvert<QDBusVariant>() && v.userType() == qMetaTypeId<QDBusVariant>();
             ++depth)
            v = v.value<QDBusVariant>().variant();
        bool ok = false;
        const uint scheme = v.toUInt(&ok);
        // Only 0, 1 and 2 pass; another number or a value that is not a number becomes 0, which
        // resolveSystem() treats as no preference.
        return ok && scheme <= 2 ? int(scheme) : 0;
    }

    // The parent, which deletes this object, so it is there for as long as this is.
    ZRTheme* m_theme;
    bool m_changeSeen = false;
};
#endif

// The theme belongs to the application object and is deleted with it. The QPointer then becomes
// null, and the next call makes a new theme that starts again from the designed accent.
ZRTheme* ZRTheme::instance()
{
    static QPointer<ZRTheme> theme;
    if (!theme) {
        theme = new ZRTheme(QCoreApplication::instance());
    }
    return theme;
}

ZRTheme::ZRTheme(QObject* parent)
    : QObject(parent)
    , m_accent(QColor::fromRgba(kDesignedAccent))
{
    setObjectName(QStringLiteral("zrTheme"));
#ifdef TARNWIDGETS_HAVE_DBUS
    // Made only when an application object exists, so a theme created before it does not follow
    // the portal.
    if (QCoreApplication::instance())
        new ZRThemePortal(this);
#endif
    // Runs in every mode, but has an effect only in System: with a fixed mode update() finds
    // nothing changed and returns.
    ZRQtCompat::onColorSchemeChanged(this, [this] { update(); });
}

ZRTheme::Mode ZRTheme::mode() const
{
    return m_mode;
}

void ZRTheme::setMode(Mode mode)
{
    // Relies on Light being the first and System the last mode of the enum. A value cast from an
    // integer may lie outside and is refused, leaving the mode as it was.
    if (mode < Light || mode > System) {
        ZRLOG_WARN("<ZRTheme> unknown mode %d refused", int(mode));
        return;
    }
    if (mode == m_mode)
        return;
    m_mode = mode;
    // A new mode need not mean new colours: going from Dark to System on a dark desktop stores the
    // mode but emits no changed().
    update();
}

ZRTheme::Mode ZRTheme::effectiveMode() const
{
    return m_effective;
}

QColor ZRTheme::accentColor() const
{
    return m_accent;
}

void ZRTheme::setAccentColor(const QColor& color)
{
    // An invalid colour brings back the designed accent. Converting to RGB and forcing full alpha
    // make the comparisons with m_accent and kDesignedAccent hold for equal colours given in
    // another form.
    QColor c = color.isValid() ? color.toRgb() : QColor::fromRgba(kDesignedAccent);
    c.setAlpha(255);
    if (c == m_accent)
        return;
    m_accent = c;
    // Of the palettes only the Dark one contains the accent: Light has the application's own, and
    // HighContrast takes its accent from the table.
    if (m_effective == Dark)
        applyPalette(m_effective);
    Q_EMIT changed();
    repaintWindows();
}

QColor ZRTheme::color(Role role) const
{
    return color(role, m_effective);
}

QColor ZRTheme::color(Role role, Mode mode) const
{
    if (role < 0 || role >= RoleCount)
        return QColor();
    // Resolved afresh instead of using m_effective, since the caller may ask about System while
    // another mode is set.
    if (mode == System)
        mode = resolveSystem();
    if (mode != HighContrast && m_accent.rgba() != kDesignedAccent && followsAccent(role))
        return accentRole(role, mode, m_accent);
    const RoleColors& row = rowOf(role);
    return QColor::fromRgba(mode == Light ? row.light : mode == Dark ? row.dark : row.highContrast);
}

QString ZRTheme::styleName(Role role) const
{
    // The designed spelling holds only for the table's Light colour, so a changed accent rules it
    // out for the accent family. ScrollTrack is "white" in Light and "#1e1f22" in Dark.
    if (m_effective == Light && role >= 0 && role < RoleCount && rowOf(role).lightStyleName
        && !(followsAccent(role) && m_accent.rgba() != kDesignedAccent))
        return QString::fromLatin1(rowOf(role).lightStyleName);
    const QColor c = color(role);
    // name() leaves out alpha, so translucent colours need the rgba form below. Light Text becomes
    // "rgba(0,0,0,166)".
    if (c.alpha() == 255)
        return c.name();
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

QString ZRTheme::fillStyleSheet(const QString& sheet) const
{
    // Takes all letters that follow, so "@AccentHover" is never read as "@Accent" with a rest.
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    const QMetaEnum roles = QMetaEnum::fromType<Role>();
    QString out;
    out.reserve(sheet.size());
    int last = 0;
    auto it = token.globalMatch(sheet);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        bool ok = false;
        const int role = roles.keyToValue(m.captured(1).toLatin1().constData(), &ok);
        // An unknown word stays in the sheet as written: last is not moved, so the next copy
        // includes it. RoleCount is a key of the enum but has no colour.
        if (!ok || role == RoleCount)
            continue;
        out += sheet.mid(last, m.capturedStart() - last);
        out += styleName(Role(role));
        last = m.capturedEnd();
    }
    out += sheet.mid(last);
    return out;
}

QPalette ZRTheme::palette() const
{
    // While a theme palette is installed, the application's own is the saved one; otherwise it is
    // the current one.
    if (m_effective == Light)
        return m_paletteSaved ? m_appPalette : QApplication::palette();
    return themePalette(this, m_effective);
}

quint64 ZRTheme::key() const
{
    // color(role) depends on the mode and the accent, which fill the upper and lower 32 bits.
    // HighContrast ignores the accent, so it counts as 0 there and a new accent does not change
    // the key.
    const QRgb accent = m_effective == HighContrast ? 0 : m_accent.rgba();
    return (quint64(m_effective) << 32) | accent;
}

// The WCAG contrast ratio, the same in either order: from 1 for equal colours to 1.05 / 0.05 = 21
// for black and white. Alpha is ignored, so a translucent colour is measured as if opaque.
double ZRTheme::contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a.toRgb());
    const double lb = luminance(b.toRgb());
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

void ZRTheme::setPortalScheme(int scheme)
{
    if (scheme == m_portalScheme)
        return;
    // Stored in a fixed mode as well, so that a later switch to System finds the current value.
    m_portalScheme = scheme;
    if (m_mode == System)
        update();
}

ZRTheme::Mode ZRTheme::resolveSystem() const
{
    // 1 stands for dark and 2 for light, as in the portal's scheme; with other values the next
    // source decides.
    const int hint = ZRQtCompat::colorScheme();
    if (hint == 1)
        return Dark;
    if (hint == 2)
        return Light;
    if (m_portalScheme == 1)
        return Dark;
    if (m_portalScheme == 2)
        return Light;
    // The saved palette must be used while a theme palette is installed. Otherwise the theme's own
    // dark window colour would be read as the desktop's and System could not return to Light.
    const QPalette p = m_paletteSaved ? m_appPalette : QApplication::palette();
    return p.color(QPalette::Window).lightness() < 128 ? Dark : Light;
}

void ZRTheme::update()
{
    const Mode effective = m_mode == System ? resolveSystem() : m_mode;
    if (effective == m_effective)
        return;
    // Set before the palette and the signal, so that code run by either already gets the new
    // colours from color().
    m_effective = effective;
    applyPalette(effective);
    Q_EMIT changed();
    repaintWindows();
}

void ZRTheme::repaintWindows()
{
    // Controls read their colours when they paint; every shown window is painted anew.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        const QWidgetList windows = QApplication::topLevelWidgets();
        for (QWidget* w : windows) {
            // Hidden windows are left out, as they are painted when shown.
            if (w->isVisible())
                w->update();
        }
    }
}

void ZRTheme::applyPalette(Mode effective)
{
    // Palettes need a QApplication; in a program with only a core application the colours still
    // change, but no palette is set.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (effective == Light) {
        // Nothing was replaced, so a palette the application set itself is left alone.
        if (!m_paletteSaved)
            return;
        m_paletteSaved = false;
        QApplication::setPalette(m_appPalette);
        return;
    }
    // Saved only when leaving Light. On a change from Dark to HighContrast, or of the accent in
    // Dark, the current palette is the theme's and would overwrite the application's.
    if (!m_paletteSaved) {
        m_appPalette = QApplication::palette();
        m_paletteSaved = true;
    }
    QApplication::setPalette(themePalette(this, effective));
}

QByteArray ZRThemePrivate::themedSvg(const QByteArray& svg)
{
    const ZRTheme* t = ZRTheme::instance();
    // The files are drawn in the Light colours, so there is nothing to replace.
    if (t->effectiveMode() == ZRTheme::Light)
        return svg;
    QVector<QPair<QByteArray, QByteArray>> swaps;
    // Relies on the icon roles standing together in the enum, from Icon to IconSuccess. Their
    // Light colours must differ from each other, since the first matching pair is used.
    for (int role = ZRTheme::Icon; role <= ZRTheme::IconSuccess; ++role) {
        const QByteArray from = QColor::fromRgba(rowOf(ZRTheme::Role(role)).light).name().toLatin1();
        const QByteArray to = t->color(ZRTheme::Role(role)).name().toLatin1();
        if (from != to)
            swaps.append({from, to});
    }
    // One pass, so that a colour put in is never taken for a designed one; "#0551ff" and
    // "#0551FF" alike, but not the start of a longer number.
    QByteArray out = svg;
    for (int at = 0; (at = out.indexOf('#', at)) >= 0; ++at) {
        // A '#' needs six characters after it and no seventh hex digit, so "#0551ff80" is left as
        // it is.
        if (at + 7 > out.size() || (at + 7 < out.size() && isxdigit(static_cast<unsigned char>(out.at(at + 7)))))
            continue;
        for (const auto& swap : swaps) {
            if (qstrnicmp(out.constData() + at, swap.first.constData(), 7) == 0) {
                // Both texts are seven characters long, so the length stays the same, and the
                // search goes on behind this '#'.
                out.replace(at, 7, swap.second);
                // Without this, a later pair could match the colour just put in and replace it
                // again.
                break;
            }
        }
    }
    return out;
}

#ifdef TARNWIDGETS_HAVE_DBUS
#include "zrtheme.moc"
#endif
