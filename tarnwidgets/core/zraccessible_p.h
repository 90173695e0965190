// SPDX-License-Identifier: MIT
#ifndef ZRACCESSIBLE_P_H
#define ZRACCESSIBLE_P_H

#include <QAccessibleWidget>
#include <QMargins>
#include <QString>

#include <functional>

class QLineEdit;
class QPainter;
class QRectF;
class QWidget;

// Accessible names, roles and texts that follow the application's language.
namespace ZRAccessible {

/// Gives `w` the accessible name `name` unless the application named it itself. A name
/// given this way is replaced by the next call, so it can follow state and language.
void setFallbackName(QWidget* w, const QString& name);

/// Calls `retranslate` now and again whenever the application's language changes.
void followLanguage(QWidget* w, std::function<void()> retranslate);

/// Calls `relayout` now and again whenever the widget's layout direction changes, for the
/// parts a mirrored layout does not turn by itself (margins, images that point a way).
void followLayoutDirection(QWidget* w, std::function<void()> relayout);

/// `m` as it stands on the widget's side: left and right swapped right to left.
QMargins mirrored(const QWidget* w, const QMargins& m);

/// Puts the edit's text at its leading end: the left, or right to left the right whatever
/// the script of the text, so that it stays clear of a button at the other end. An
/// alignment the application chose is kept.
void alignTextLeading(QLineEdit* edit);

/// Keeps the edit named after its placeholder text while it has no name of its own.
void nameAfterPlaceholder(QLineEdit* edit);

/// Keeps the widget named after its tool tip while it has no name of its own.
void nameAfterToolTip(QWidget* w);

/// Interfaces for the library's classes that paint their own content, looked up by the
/// class name of the widget's meta-object.
using Creator = QAccessibleInterface* (*)(QWidget*);
void registerInterface(const char* className, Creator creator);

/// Interfaces for widgets of Qt's own classes that the library changes from inside (a table
/// view given a library header). Asked for every class name of every widget when no interface
/// is registered for that name, so each returns null at once for a widget that is not its own.
/// Such an interface is only chosen over Qt's after askBeforeQt().
void registerFallbackInterface(Creator creator);

/// The interface of a self-painted control: a role and, where given, a default name, a
/// value and state flags, each read from the widget when asked.
class Widget : public QAccessibleWidget
{
public:
    using RoleFn = QAccessible::Role (*)(const QWidget*);
    using TextFn = QString (*)(const QWidget*);
    using StateFn = void (*)(const QWidget*, QAccessible::State&);

    Widget(QWidget* w, RoleFn role, TextFn defaultName = nullptr, TextFn value = nullptr, StateFn state = nullptr);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;

private:
    RoleFn m_role;
    TextFn m_defaultName;
    TextFn m_value;
    StateFn m_state;
};

/// A self-painted control that shows a number (a level, a count, a progress): the interface
/// of Widget plus the value interface, read-only, its current value and range read from the
/// widget when asked.
class ValueWidget : public Widget, public QAccessibleValueInterface
{
public:
    using NumberFn = double (*)(const QWidget*);

    ValueWidget(QWidget* w, RoleFn role, TextFn defaultName, NumberFn current, NumberFn minimum, NumberFn maximum,
                StateFn state = nullptr);

    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    NumberFn m_current;
    NumberFn m_minimum;
    NumberFn m_maximum;
};

/// Tells assistive tools that the value shown by `w` is now `value`.
void notifyValueChanged(QWidget* w, double value);

/// Tells assistive tools that `w` appeared with something to say at once (a toast): an
/// alert, and a new name, so that it is read even by a tool that missed the alert.
void announce(QWidget* w);

/// Makes `w` announce() itself each time it is shown.
void announceOnShow(QWidget* w);

/// Raises `type` for `w` when an assistive tool listens; a null widget is passed over.
void notify(QWidget* w, QAccessible::Event type);

/// Tells assistive tools that the accessible name or description of `w` changed.
void notifyNameChanged(QWidget* w);
void notifyDescriptionChanged(QWidget* w);

/// Installed while the library is loaded.
void installFactory();
void removeFactory();
/// Has the library's interfaces chosen before Qt's own for the classes both describe: to be
/// called once a QApplication exists.
void askBeforeQt();

} // namespace ZRAccessible

// The focus indication of the library's self-painted controls: a ring of the accent blue
// around a thin white one, inside `rect`, so that it shows on light, dark and blue fills.
namespace ZRFocusRing {

/// Makes `w` remember whether its focus came from a click, for wanted().
void track(QWidget* w);
/// Whether `w` has focus that came from the keyboard (or the program), not from a click.
bool wanted(const QWidget* w);
/// Paints the ring inside `rect` with corners of `radius`, its width following `ratio`.
void paint(QPainter* painter, const QRectF& rect, double radius, double ratio);

/// Paints the ring over the whole widget, unclipped, when the painting it guards ends,
/// whichever way that painting returns.
class PaintAtEnd
{
public:
    PaintAtEnd(QPainter* painter, const QWidget* w, double radius, double ratio);
    ~PaintAtEnd();
    PaintAtEnd(const PaintAtEnd&) = delete;
    PaintAtEnd& operator=(const PaintAtEnd&) = delete;

private:
    QPainter* m_painter;
    const QWidget* m_widget;
    double m_radius;
    double m_ratio;
};

} // namespace ZRFocusRing

#endif // ZRACCESSIBLE_P_H
