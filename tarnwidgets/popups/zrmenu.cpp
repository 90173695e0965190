// SPDX-License-Identifier: MIT
#include "zrmenu.h"

#include "zraccessible_p.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QWidgetAction>

namespace {

// Drawn over the entry that the keyboard has reached; entries paint themselves, so the
// mark has to lie on top of them.
class ZRMenuHighlight : public QWidget
{
public:
    explicit ZRMenuHighlight(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        ZRFocusRing::paint(&painter, QRectF(rect()), 4.0, 1.0);
    }
};

// The text an entry action was given by the menu, so that one the application set is kept.
const char kEntryName[] = "_zr_entryName";

bool isActivationKey(const QKeyEvent* e)
{
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
        && !e->isAutoRepeat() && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

// Assistive tools read a menu's entries by their actions' texts; a widget entry's action has
// none, so it takes the name of its widget. The menu skips the text of such an action when
// it lays out, paints and matches keys, so nothing else changes.
void nameEntry(QWidgetAction* wa)
{
    if (!wa->defaultWidget())
        return;
    const QVariant given = wa->property(kEntryName);
    if (!wa->text().isEmpty() && (!given.isValid() || wa->text() != given.toString()))
        return;
    QString name = wa->defaultWidget()->accessibleName();
    if (name.isEmpty()) {
        if (QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(wa->defaultWidget()))
            name = iface->text(QAccessible::Name);
    }
    name.replace(QLatin1Char('&'), QLatin1String("&&"));
    wa->setProperty(kEntryName, name);
    if (wa->text() != name)
        wa->setText(name);
}

} // namespace

ZRMenu::ZRMenu(QWidget* parent)
    : QMenu(parent)
{
    setWindowFlag(Qt::NoDropShadowWindowHint, true);
    // A pointer moving over the entries takes over from the keyboard.
    connect(this, &QMenu::hovered, this, [this] {
        if (!m_keyboardMove)
            updateHighlight(false);
    });
}

void ZRMenu::addItem(QWidget* widget)
{
    if (!widget)
        return;
    auto* action = new QWidgetAction(this);
    action->setDefaultWidget(widget);
    addAction(action);
    widget->installEventFilter(this);
    // The entries before it are named again when the menu shows.
    nameEntry(action);
}

// The widgets' names may have changed since their entries were added.
void ZRMenu::nameEntries()
{
    const QList<QAction*> all = actions();
    for (QAction* a : all) {
        if (auto* wa = qobject_cast<QWidgetAction*>(a))
            nameEntry(wa);
    }
}

void ZRMenu::showEvent(QShowEvent* event)
{
    nameEntries();
    QWidget::showEvent(event);
    Q_EMIT visibleChanged(true);
}

void ZRMenu::hideEvent(QHideEvent* event)
{
    updateHighlight(false);
    QMenu::hideEvent(event);
    Q_EMIT visibleChanged(false);
}

void ZRMenu::keyPressEvent(QKeyEvent* event)
{
    if (isActivationKey(event)) {
        if (QWidgetAction* action = entryAction(nullptr)) {
            activateEntry(action);
            return;
        }
    }
    m_keyboardMove = true;
    QMenu::keyPressEvent(event);
    m_keyboardMove = false;
    updateHighlight(true);
}

bool ZRMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Keys reach a focused entry before the menu; a button would take Space as its own
    // click without the menu's action.
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()
        && isActivationKey(static_cast<QKeyEvent*>(event))) {
        if (QWidgetAction* action = entryAction(static_cast<QWidget*>(watched))) {
            activateEntry(action);
            return true;
        }
    }
    return QMenu::eventFilter(watched, event);
}

// The entry action of `widget`, or with no widget the entry the menu has made current.
QWidgetAction* ZRMenu::entryAction(const QWidget* widget) const
{
    const QList<QAction*> all = actions();
    for (QAction* a : all) {
        auto* wa = qobject_cast<QWidgetAction*>(a);
        if (!wa || !wa->defaultWidget())
            continue;
        if (widget ? wa->defaultWidget() == widget : wa == activeAction())
            return wa;
    }
    return nullptr;
}

void ZRMenu::activateEntry(QWidgetAction* action)
{
    QWidget* widget = action->defaultWidget();
    if (!action->isEnabled() || !widget || !widget->isEnabled())
        return;
    // A slot may delete the menu or the entry.
    const QPointer<ZRMenu> self(this);
    const QPointer<QWidgetAction> guard(action);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->click();
    if (!guard)
        return;
    action->trigger();
    if (self)
        hide();
}

void ZRMenu::updateHighlight(bool show)
{
    QWidgetAction* action = show ? entryAction(nullptr) : nullptr;
    if (!action || !action->defaultWidget()->isVisible()) {
        if (m_highlight)
            m_highlight->hide();
        return;
    }
    if (!m_highlight)
        m_highlight = new ZRMenuHighlight(this);
    m_highlight->setGeometry(action->defaultWidget()->geometry());
    m_highlight->raise();
    m_highlight->show();
    m_highlight->update();
}
