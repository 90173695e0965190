// SPDX-License-Identifier: MIT
#include "zraccessible_p.h"
#include "zrtheme.h"

#include "zrratio_p.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <utility>
#include <vector>

namespace {

// The name the library gave last; a different name on the widget is the application's own.
const char kFallbackName[] = "_zr_fallbackAccessibleName";
// Whether the widget's focus came from the keyboard.
const char kKeyboardFocus[] = "_zr_keyboardFocus";

// Supplies widgets with accessible interfaces, names and notifications, and paints a focus ring
// for keyboard users. Qt calls libraryFactory() with a class name; it tries the table of
// registered creators, then the fallback list. Names and layouts that depend on language,
// direction, placeholder or tool tip are renewed by a ZRAccessibleFollower, a child object that
// filters its widget's events. The same follower notes in a dynamic property how focus arrived,
// and ZRFocusRing::wanted() reads it when painting. Widget and ValueWidget keep no copies of a
// control's state but call plain functions at each query.
QHash<QString, ZRAccessible::Creator>& creators()
{
    static QHash<QString, ZRAccessible::Creator> table;
    return table;
}

// Created at the first call, so a registration made while other static objects are still being
// initialized finds the list ready.
std::vector<ZRAccessible::Creator>& fallbackCreators()
{
    static std::vector<ZRAccessible::Creator> list;
    return list;
}

QAccessibleInterface* libraryFactory(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* w = static_cast<QWidget*>(object);
    const auto it = creators().constFind(className);
    // A registered name settles the matter: its creator's answer is returned even when null, and
    // the fallback creators are not asked.
    if (it != creators().constEnd())
        return (*it)(w);
    for (ZRAccessible::Creator creator : fallbackCreators()) {
        if (QAccessibleInterface* iface = creator(w))
            return iface;
    }
    return nullptr;
}

// Watches one widget for the events after which its derived texts must be renewed.
class ZRAccessibleFollower : public QObject
{
public:
    // As a child of the widget, the follower is deleted with it, and Qt then drops the event
    // filter.
    explicit ZRAccessibleFollower(QWidget* w)
        : QObject(w)
        , m_widget(w)
    {
        w->installEventFilter(this);
    }

    // Returns the widget's one follower, creating it on first need, so that all features share a
    // single filter and one set of flags.
    static ZRAccessibleFollower* of(QWidget* w)
    {
        // No meta-object of its own, so found by its C++ type.
        for (QObject* child : w->children()) {
            if (auto* f = dynamic_cast<ZRAccessibleFollower*>(child))
                return f;
        }
        return new ZRAccessibleFollower(w);
    }

    // Switches on one source of the widget's name and takes the name from it now.
    static void nameAfter(QWidget* w, bool ZRAccessibleFollower::*source)
    {
        if (!w)
            return;
        ZRAccessibleFollower* f = of(w);
        f->*source = true;
        f->syncNames();
    }

    std::vector<std::function<void()>> languageHandlers;
    std::vector<std::function<void()>> directionHandlers;
    bool placeholder = false;
    bool toolTip = false;
    bool focusRing = false;
    bool announce = false;

    void syncNames()
    {
        if (placeholder) {
            if (auto* edit = qobject_cast<QLineEdit*>(m_widget.data()))
                ZRAccessible::setFallbackName(edit, edit->placeholderText());
        }
        // Applied after the placeholder, so with both sources on, the tool tip gives the name.
        if (toolTip && m_widget)
            ZRAccessible::setFallbackName(m_widget, m_widget->toolTip());
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_widget)
            return false;
        switch (event->type()) {
        case QEvent::LanguageChange:
            // Handlers run in order of registration, before the widget's own changeEvent(). None
            // may register another for the same widget, as that would grow the vector during the
            // loop.
            for (const auto& handler : languageHandlers)
                handler();
            break;
        case QEvent::LayoutDirectionChange:
            // The widget already has its new direction when this event arrives, so handlers can
            // read isRightToLeft().
            for (const auto& handler : directionHandlers)
                handler();
            break;
        // A placeholder has no change signal; a changed one is painted, shown or focused
        // before anyone can read it.
        case QEvent::Paint:
        case QEvent::Show:
        case QEvent::FocusIn:
        case QEvent::ToolTipChange:
            syncNames();
            break;
        default:
            break;
        }
        if (announce && event->type() == QEvent::Show)
            announceShown();
        if (focusRing && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            // A window coming back or a popup closing restores the focus as it was.
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
                m_widget->setProperty(kKeyboardFocus, reason != Qt::MouseFocusReason);
        }
        // The follower only observes; false lets the event go on to the widget.
        return false;
    }

private:
    void announceShown()
    {
        ZRAccessible::announce(m_widget);
        // Qt says nothing of a tool-tip window being shown; a message shown as one must
        // still reach a screen reader, which hears of new things by their showing.
        if (m_widget && m_widget->windowType() == Qt::ToolTip)
            ZRAccessible::notify(m_widget, QAccessible::ObjectShow);
    }

    QPointer<QWidget> m_widget;
};

} // namespace

namespace ZRAccessible {

void setFallbackName(QWidget* w, const QString& name)
{
    if (!w)
        return;
    const QString current = w->accessibleName();
    const QVariant given = w->property(kFallbackName);
    // If the library gave "Close" and the widget still bears it, the name may be replaced; if it
    // now reads "Quit", or there is no record at all, it belongs to the application and stays. An
    // empty name is always open to replacement.
    if (!current.isEmpty() && (!given.isValid() || current != given.toString()))
        return;
    w->setProperty(kFallbackName, name);
    // syncNames() gets here at every paint, and setting a name can raise a change event, so an
    // unchanged one is left alone.
    if (current != name)
        w->setAccessibleName(name);
}

void followLanguage(QWidget* w, std::function<void()> retranslate)
{
    if (!w || !retranslate)
        return;
    // The first call must come before the move below takes the function away.
    retranslate();
    ZRAccessibleFollower::of(w)->languageHandlers.push_back(std::move(retranslate));
}

void followLayoutDirection(QWidget* w, std::function<void()> relayout)
{
    if (!w || !relayout)
        return;
    relayout();
    ZRAccessibleFollower::of(w)->directionHandlers.push_back(std::move(relayout));
}

QMargins mirrored(const QWidget* w, const QMargins& m)
{
    if (!w || !w->isRightToLeft())
        return m;
    return QMargins(m.right(), m.top(), m.left(), m.bottom());
}

void alignTextLeading(QLineEdit* edit)
{
    if (!edit)
        return;
    const Qt::Alignment horizontal = edit->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignAbsolute);
    // Without AlignAbsolute, Qt would mirror AlignRight to the left for right-to-left text.
    const Qt::Alignment rightToLeft = Qt::AlignRight | Qt::AlignAbsolute;
    // Only the two values this function sets itself may be changed, so it can run again at each
    // change of direction while centered text stays centered.
    if (horizontal != Qt::AlignLeft && horizontal != rightToLeft)
        return;
    const Qt::Alignment vertical = edit->alignment() & Qt::AlignVertical_Mask;
    // setAlignment() replaces both axes, so the vertical part is carried over.
    edit->setAlignment((edit->isRightToLeft() ? rightToLeft : Qt::AlignLeft) | vertical);
}

void nameAfterPlaceholder(QLineEdit* edit)
{
    ZRAccessibleFollower::nameAfter(edit, &ZRAccessibleFollower::placeholder);
}

void nameAfterToolTip(QWidget* w)
{
    ZRAccessibleFollower::nameAfter(w, &ZRAccessibleFollower::toolTip);
}

void announceOnShow(QWidget* w)
{
    if (w)
        ZRAccessibleFollower::of(w)->announce = true;
}

// A second registration under the same class name replaces the first, whereas fallback creators
// add up and are asked in order of registration.
void registerInterface(const char* className, Creator creator)
{
    creators().insert(QString::fromLatin1(className), creator);
}

void registerFallbackInterface(Creator creator)
{
    fallbackCreators().push_back(creator);
}

// Any of the functions may be null; that answer then comes from QAccessibleWidget.
Widget::Widget(QWidget* w, RoleFn role, TextFn defaultName, TextFn value, StateFn state)
    : QAccessibleWidget(w)
    , m_role(role)
    , m_defaultName(defaultName)
    , m_value(value)
    , m_state(state)
{
}

QAccessible::Role Widget::role() const
{
    return m_role ? m_role(widget()) : QAccessibleWidget::role();
}

QString Widget::text(QAccessible::Text t) const
{
    QString str = QAccessibleWidget::text(t);
    // The default name only fills a gap, so a name set on the widget wins; the value function
    // below replaces whatever the base class returned.
    if (str.isEmpty() && t == QAccessible::Name && m_defaultName)
        str = m_defaultName(widget());
    if (t == QAccessible::Value && m_value)
        str = m_value(widget());
    return str;
}

QAccessible::State Widget::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    // The function receives Qt's flags by reference and can add to them or clear them.
    if (m_state)
        m_state(widget(), s);
    return s;
}

// No value text function is passed on, because the number is offered through the value interface.
ValueWidget::ValueWidget(QWidget* w, RoleFn role, TextFn defaultName, NumberFn current, NumberFn minimum,
                         NumberFn maximum, StateFn state)
    : Widget(w, role, defaultName, nullptr, state)
    , m_current(current)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
}

void* ValueWidget::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface*>(this);
    return Widget::interface_cast(t);
}

QVariant ValueWidget::currentValue() const
{
    return m_current ? m_current(widget()) : 0.0;
}

void ValueWidget::setCurrentValue(const QVariant&)
{
    // Shown, not set: the program drives these controls.
}

QVariant ValueWidget::maximumValue() const
{
    return m_maximum ? m_maximum(widget()) : 0.0;
}

QVariant ValueWidget::minimumValue() const
{
    return m_minimum ? m_minimum(widget()) : 0.0;
}

QVariant ValueWidget::minimumStepSize() const
{
    return 1.0;
}

void notifyValueChanged(QWidget* w, double value)
{
    if (!w || !QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent event(w, value);
    QAccessible::updateAccessibility(&event);
}

void notify(QWidget* w, QAccessible::Event type)
{
    if (!w || !QAccessible::isActive())
        return;
    QAccessibleEvent event(w, type);
    QAccessible::updateAccessibility(&event);
}

void announce(QWidget* w)
{
    notify(w, QAccessible::Alert);
    notifyNameChanged(w);
}

void notifyNameChanged(QWidget* w)
{
    notify(w, QAccessible::NameChanged);
}

void notifyDescriptionChanged(QWidget* w)
{
    notify(w, QAccessible::DescriptionChanged);
}

void installFactory()
{
    QAccessible::installFactory(libraryFactory);
}

void askBeforeQt()
{
    // The factory asked last is installed first. QApplication installs Qt's after the
    // library was loaded; once an application exists, the library's moves behind it.
    static bool done = false;
    // A call made before the application exists leaves `done` unset, so a later one still takes
    // effect.
    if (done || !qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    done = true;
    // Removed first because installing a factory that is already in Qt's list changes nothing.
    QAccessible::removeFactory(libraryFactory);
    QAccessible::installFactory(libraryFactory);
}

void removeFactory()
{
    QAccessible::removeFactory(libraryFactory);
}

} // namespace ZRAccessible

namespace ZRFocusRing {

void track(QWidget* w)
{
    if (w)
        ZRAccessibleFollower::of(w)->focusRing = true;
}

bool wanted(const QWidget* w)
{
    // A widget that was never tracked lacks the property, which reads as false, so it gets no
    // ring.
    return w && w->hasFocus() && w->property(kKeyboardFocus).toBool();
}

void paint(QPainter* painter, const QRectF& rect, double radius, double ratio)
{
    // Never wider than a quarter of the control, whatever the ratio.
    const double room = qMax(1.0, qMin(rect.width(), rect.height()) / 4);
    // In a control 40 x 6, room is 1.5, which caps the outer ring at 1.5 and the inner one at
    // 0.75.
    const double outer = qMin(room, double(qMax(2, ZRRatio::scaledCeil(2, ratio))));
    const double inner = qMin(room / 2, double(qMax(1, ZRRatio::scaledCeil(1, ratio))));
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setBrush(Qt::NoBrush);
    // A pen straddles its outline, so insetting by half its width keeps the stroke inside `rect`;
    // the radius shrinks equally to keep the corners concentric, but not below zero.
    const QRectF outerRect = rect.adjusted(outer / 2, outer / 2, -outer / 2, -outer / 2);
    painter->setPen(QPen(ZRTheme::instance()->color(ZRTheme::FocusRing), outer));
    painter->drawRoundedRect(outerRect, qMax(0.0, radius - outer / 2), qMax(0.0, radius - outer / 2));
    // Puts the inner ring right against the outer: with widths 1.5 and 0.75, d is 1.875 and the
    // stroke covers 1.5 to 2.25 from the edge.
    const double d = outer + inner / 2;
    painter->setPen(QPen(ZRTheme::instance()->color(ZRTheme::FocusRingInner), inner));
    painter->drawRoundedRect(rect.adjusted(d, d, -d, -d), qMax(0.0, radius - d), qMax(0.0, radius - d));
    painter->restore();
}

// Must be declared after the painter it uses, so that it is destroyed first, while the painter
// still exists.
PaintAtEnd::PaintAtEnd(QPainter* painter, const QWidget* w, double radius, double ratio)
    : m_painter(painter)
    , m_widget(w)
    , m_radius(radius)
    , m_ratio(ratio)
{
}

PaintAtEnd::~PaintAtEnd()
{
    // A painter already ended by hand is left alone, and focus is judged now, at the end of
    // painting.
    if (!m_painter || !m_painter->isActive() || !wanted(m_widget))
        return;
    m_painter->setClipping(false);
    paint(m_painter, QRectF(m_widget->rect()), m_radius, m_ratio);
}

} // namespace ZRFocusRing
