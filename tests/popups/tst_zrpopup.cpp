// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrpopup.h>
#include <zrpopupex.h>

#include <QApplication>
#include <QCursor>
#include <QWindow>

#include <memory>

// ZRPopup and ZRPopupEx behave the same; every test runs for both.

namespace {

using TarnTest::placeCursor;
using TarnTest::PressTarget;

// Counts presses that reach the popup itself, then lets the base class handle them as usual, so
// the counting does not alter the behaviour under test.
template <class P>
class PressPopup : public P
{
public:
    using P::P;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        P::mousePressEvent(e);
    }
};

// Names both the widget that gets the press and the place where the pointer rests; pressPlace()
// turns each value into the two.
enum class Where { Other, Parent, ParentEdge, JustOutsideParent, PopupItself, PopupChild };

// A parent window, a popup of that parent with one child widget, and an unrelated window.
template <class P>
struct Scene
{
    // Without a parent the owner window still exists and is still shown, so the same press can be
    // tried when it means nothing to the popup.
    explicit Scene(bool withParent)
        : popup(1.0, withParent ? &owner : nullptr)
    {
        // The three windows are placed so that none overlaps another, which keeps each pointer
        // position unambiguous.
        owner.setGeometry(60, 60, 200, 120);
        other.setGeometry(60, 320, 200, 120);
        otherTarget = new PressTarget(&other);
        otherTarget->setGeometry(20, 20, 100, 60);
        popupChild = new PressTarget(&popup);
        // The child covers only the upper left of the popup and leaves the rest bare, so the
        // pointer can rest on the popup without being on the child.
        popupChild->setGeometry(10, 10, 50, 50);
        popupChild->raise();
        popup.setGeometry(420, 60, 160, 160);
    }

    bool showAll()
    {
        owner.show();
        other.show();
        popup.show();
        return QTest::qWaitForWindowExposed(&owner) && QTest::qWaitForWindowExposed(&other)
               && QTest::qWaitForWindowExposed(&popup);
    }

    // Takes a plain int so that the tests can also pass values outside the known policies, such as
    // -1 and 8.
    void setPolicy(int policy) { popup.setClosePolicy(static_cast<typename P::ClosePolicy>(policy)); }

    // The owner is declared before the popup and so destroyed after it. The popup, a member and
    // not a heap object, can leave its parent's child list before the parent would try to delete
    // it.
    PressTarget owner;
    PressTarget other;
    PressTarget* otherTarget = nullptr;
    PressPopup<P> popup;
    PressTarget* popupChild = nullptr;
};

// The receiving widget and the pointer position are kept apart because a test may want them to
// disagree.
struct Place
{
    QWidget* widget;
    // Points into the scene, so a Place must not outlive the Scene it was made from.
    int* presses;
    QPoint global; // where the cursor is put for the press
};

// Call this after showAll(), since the global positions are taken from where the windows stand at
// that moment.
template <class P>
Place pressPlace(Scene<P>& s, Where where)
{
    const QPoint ownerTopLeft = s.owner.mapToGlobal(QPoint(0, 0));
    const QPoint onOther = s.otherTarget->mapToGlobal(s.otherTarget->rect().center());
    switch (where) {
    case Where::Other:
        return {s.otherTarget, &s.otherTarget->presses, onOther};
    case Where::Parent:
        return {&s.owner, &s.owner.presses, s.owner.mapToGlobal(s.owner.rect().center())};
    case Where::ParentEdge:
        // Width and height less one give the last pixel that still belongs to the parent, (199,
        // 119) for this 200 by 120 window.
        return {&s.owner, &s.owner.presses, ownerTopLeft + QPoint(s.owner.width() - 1, s.owner.height() - 1)};
    case Where::JustOutsideParent:
        // The press still goes to the parent, but the cursor lies one pixel past its edge.
        return {&s.owner, &s.owner.presses, ownerTopLeft + QPoint(s.owner.width(), s.owner.height() / 2)};
    case Where::PopupItself:
        // The cursor stays away from the popup, so the hover guard is not involved.
        return {&s.popup, &s.popup.presses, onOther};
    case Where::PopupChild:
        return {s.popupChild, &s.popupChild->presses, onOther};
    }
    // Each enumerator returns above; this line only gives the function a value on every path.
    return {nullptr, nullptr, QPoint()};
}

const char* kindName(bool ex)
{
    return ex ? "ZRPopupEx" : "ZRPopup";
}

// Runs once for each popup class. The owner is declared first, so the popup on the stack is gone
// before its parent.
template <class P>
void construction()
{
    QWidget owner;
    P popup(1.5, &owner);
    QCOMPARE(popup.ratio(), 1.5);
    // The flags are compared as a whole, so an additional flag fails the test just as a missing
    // one does.
    QCOMPARE(popup.windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
    QVERIFY(popup.testAttribute(Qt::WA_MacAlwaysShowToolWindow));
    QVERIFY(popup.isHidden());
    QVERIFY(popup.allowAutoClose());
    QVERIFY(!popup.childNoHandleClose());
}

// One press for one row of the policy table. Everything is configured before the windows are
// shown, then the pointer is placed and the press sent to the chosen widget.
template <class P>
void pressCase()
{
    QFETCH(int, policy);
    QFETCH(Where, where);
    QFETCH(bool, withParent);
    QFETCH(bool, noMouseReplay);
    QFETCH(bool, childNoHandleClose);
    QFETCH(bool, closed);

    Scene<P> s(withParent);
    s.setPolicy(policy);
    s.popup.setNoMouseReplay(noMouseReplay);
    s.popup.setChildNoHandleClose(childNoHandleClose);
    QVERIFY(s.showAll());

    const Place place = pressPlace(s, where);
    QVERIFY(placeCursor(place.global));
    // The hover guard must be armed before the press. Otherwise a popup that stays open could be
    // due to the guard and not to the policy.
    QVERIFY(s.popup.allowAutoClose());

    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    const QPoint local = place.widget->mapFromGlobal(place.global);
    // When the pointer was put outside the widget, the event still needs a position inside it, so
    // the centre is used. For the spot just outside the parent, local (200, 60) becomes the centre
    // (99, 59), while the real pointer stays where it was.
    const QPoint at = place.widget->rect().contains(local) ? local : place.widget->rect().center();
    // Press and release are sent separately to pin down that the press decides.
    QTest::mousePress(place.widget, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(*place.presses, 1); // never consumed, closing or not
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    QCOMPARE(s.popup.isVisible(), !closed);
    QTest::mouseRelease(place.widget, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(closedSpy.count(), closed ? 1 : 0); // releases never close
}

// Presses delivered through the native window, as the platform delivers them: the window
// object sees the press before the widget under the mouse.
template <class P>
void windowDeliveryCase()
{
    QFETCH(bool, intoSubWindow);
    QFETCH(bool, childNoHandleClose);
    QFETCH(bool, closed);

    Scene<P> s(true);
    // A descendant of the popup in a window of its own, like a combo box's drop-down list.
    auto* sub = new PressTarget(&s.popup);
    sub->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    sub->setGeometry(420, 320, 100, 80);
    // This policy closes on a press on a child of the popup unless children are exempt, so the
    // exemption flag decides the outcome for the sub-window.
    s.setPolicy(1);
    s.popup.setChildNoHandleClose(childNoHandleClose);
    QVERIFY(s.showAll());
    sub->show();
    QVERIFY(QTest::qWaitForWindowExposed(sub));

    PressTarget* target = intoSubWindow ? sub : &s.other;
    // The press is sent to a window, so its position is in that window's coordinates: the middle
    // of the target inside the other window, or the middle of the sub-window.
    const QPoint local = intoSubWindow ? sub->rect().center() : s.otherTarget->geometry().center();
    QVERIFY(placeCursor(target->mapToGlobal(local)));

    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    QTest::mousePress(target->windowHandle(), Qt::LeftButton, Qt::NoModifier, local);
    // Events given to a native window reach the widget by way of the event system, so the count is
    // polled.
    QTRY_COMPARE(intoSubWindow ? sub->presses : s.otherTarget->presses, 1);
    // The same press passes the window object and then the widget, yet the popup must close only
    // once.
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    QTest::mouseRelease(target->windowHandle(), Qt::LeftButton, Qt::NoModifier, local);
}

template <class P>
void escapeCase()
{
    QFETCH(int, policy);
    QFETCH(bool, visible);
    QFETCH(bool, closed);

    QWidget owner;
    owner.setGeometry(60, 60, 200, 120);
    P popup(1.0, &owner);
    popup.setGeometry(420, 60, 160, 160);
    // The cast lets the rows from -1 to 8 through, including those that name no policy.
    popup.setClosePolicy(static_cast<typename P::ClosePolicy>(policy));
    owner.show();
    if (visible) {
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
    }
    QSignalSpy closedSpy(&popup, &ZRWidget::closed);
    // An ordinary key must not close the popup under any policy; only then is Escape tried.
    QTest::keyClick(&popup, Qt::Key_A);
    QCOMPARE(closedSpy.count(), 0);
    QTest::keyClick(&popup, Qt::Key_Escape);
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    // A popup that was never shown has to stay hidden and must not report a close.
    QCOMPARE(popup.isVisible(), visible && !closed);
}

template <class P>
void hoverGuardCase()
{
    Scene<P> s(true);
    s.setPolicy(1);
    QVERIFY(s.showAll());
    const QPoint onOther = s.otherTarget->mapToGlobal(s.otherTarget->rect().center());
    // 20 pixels in from the lower right corner is (140, 140) in the popup, well clear of the child
    // that ends before 60.
    const QPoint onPopup = s.popup.mapToGlobal(QPoint(s.popup.width() - 20, s.popup.height() - 20));
    // The pointer starts away from the popup, so entering it below is a real change that the spy
    // can count.
    QVERIFY(placeCursor(onOther));
    QSignalSpy changed(&s.popup, &P::allowAutoCloseChanged);

    QVERIFY(placeCursor(onPopup));
    // The guard reacts to the pointer entering, which comes through the event loop, so the test
    // polls for up to two seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!s.popup.allowAutoClose(), 2000);
    QCOMPARE(changed.count(), 1);

    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    // These clicks go to their widgets while the pointer itself stays over the popup. Both would
    // close it under this policy if the guard did not hold.
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QTest::mouseClick(s.popupChild, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 0);
    // The guard holds back only the closing; the widget still receives its press.
    QCOMPARE(s.otherTarget->presses, 1);

    QVERIFY(placeCursor(onOther));
    // Leaving the popup arms it again, which is the second change counted.
    QTRY_VERIFY_WITH_TIMEOUT(s.popup.allowAutoClose(), 2000);
    QCOMPARE(changed.count(), 2);
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 1);

    // A caller's own disarming lasts until the next leave.
    s.popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.popup));
    // Switched off by hand with the pointer outside, so no enter or leave is involved until the
    // pointer is moved below.
    s.popup.setAllowAutoClose(false);
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 1);
    // Enters and leaves once. The leave switches auto-close on again even though the caller had
    // switched it off, so a caller who wants it to stay off must set it again.
    QVERIFY(placeCursor(onPopup));
    QVERIFY(placeCursor(onOther));
    QTRY_VERIFY_WITH_TIMEOUT(s.popup.allowAutoClose(), 2000);
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 2);
}

template <class P>
void hiddenCase()
{
    Scene<P> s(true);
    // While visible, this policy closes on outside presses and on Escape, so one popup covers both
    // ways once it is hidden.
    s.setPolicy(7);
    QVERIFY(s.showAll());
    s.popup.hide();
    QVERIFY(placeCursor(s.otherTarget->mapToGlobal(s.otherTarget->rect().center())));
    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    // Sent straight to the widget; the next press goes through the native window, so both delivery
    // routes are tried and two presses are expected.
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QTest::mousePress(s.other.windowHandle(), Qt::LeftButton, Qt::NoModifier, s.otherTarget->geometry().center());
    QTest::mouseRelease(s.other.windowHandle(), Qt::LeftButton, Qt::NoModifier, s.otherTarget->geometry().center());
    QTest::keyClick(&s.popup, Qt::Key_Escape);
    QCOMPARE(s.otherTarget->presses, 2);
    QCOMPARE(closedSpy.count(), 0);
}

template <class P>
void setterSignalsCase()
{
    P popup(1.0, nullptr);
    QSignalSpy allow(&popup, &P::allowAutoCloseChanged);
    QSignalSpy child(&popup, &P::childNoHandleCloseChanged);
    // Setting the values that already hold must stay silent, so handlers run only on real changes.
    popup.setAllowAutoClose(true);
    popup.setChildNoHandleClose(false);
    QCOMPARE(allow.count(), 0);
    QCOMPARE(child.count(), 0);
    // Goes through the property system, which also checks that the property names are declared and
    // lead to the setters.
    popup.setProperty("allowAutoClose", false);
    popup.setProperty("childNoHandleClose", true);
    QCOMPARE(allow.count(), 1);
    QCOMPARE(child.count(), 1);
    QCOMPARE(popup.property("allowAutoClose").toBool(), false);
    QCOMPARE(popup.property("childNoHandleClose").toBool(), true);
}

// Counts the application events it is shown, and overrides the show and hide handlers
// without calling the base, as a subclass may.
template <class P>
class CountingPopup : public P
{
public:
    using P::P;
    // The one object whose events are counted. Other application traffic passes through the filter
    // as well and would make the count unpredictable.
    QObject* probe = nullptr;
    int seen = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == probe)
            ++seen;
        return P::eventFilter(watched, event);
    }
    // Left empty so that nothing here can reach the base handlers. The popup must switch its
    // application filter on and off by a route that does not depend on them.
    void showEvent(QShowEvent*) override {}
    void hideEvent(QHideEvent*) override {}
};

template <class P>
void filterWhileVisibleCase()
{
    QObject probe;
    // sendEvent() delivers at once and offers the event to application-wide filters first. The
    // probe has no tie to the popup, so only such a filter can count it.
    auto poke = [&probe] {
        QEvent e(QEvent::User);
        QCoreApplication::sendEvent(&probe, &e);
    };
    auto* popup = new CountingPopup<P>(1.0, nullptr);
    popup->probe = &probe;
    popup->setGeometry(500, 400, 80, 80);
    poke();
    // Merely constructing a popup must not put a filter on the application.
    QCOMPARE(popup->seen, 0);
    for (int round = 1; round <= 2; ++round) { // shown, hidden, shown again
        popup->show();
        poke();
        // One more event per round means the filter is active again after each show, and the same
        // count after hiding means it was taken off.
        QCOMPARE(popup->seen, round);
        popup->hide();
        poke();
        QCOMPARE(popup->seen, round);
    }
    popup->show();
    poke();
    QCOMPARE(popup->seen, 3);
    // On the heap so that it can be deleted in the middle of the test, while its filter is still
    // installed.
    delete popup; // while visible: later events reach no dangling filter
    poke();
}

// Two popups closing on a press anywhere; in some rows the first one's close shows the
// second, as a handler of the application may. What the press does to the second depends
// on which popup was made first, as it did when every popup filtered from construction on.
template <class P>
void pressOrderCase()
{
    QFETCH(bool, showerFirst);
    QFETCH(bool, bothOpen);
    QFETCH(QStringList, closes);
    QFETCH(bool, secondOpenAfter);
    // The pointer is parked far from both popups, so the hover guard of neither can stop a close.
    QVERIFY(placeCursor(QPoint(20, 900)));

    std::unique_ptr<P> shower;
    std::unique_ptr<P> shown;
    // The order of construction is the thing under test, so both orders are spelled out.
    if (showerFirst) {
        shower.reset(new P(1.0, nullptr));
        shown.reset(new P(1.0, nullptr));
    } else {
        shown.reset(new P(1.0, nullptr));
        shower.reset(new P(1.0, nullptr));
    }
    QStringList closed;
    for (P* p : {shower.get(), shown.get()}) {
        p->setClosePolicy(P::CloseOnPressOutside);
        const QString name = p == shower.get() ? QStringLiteral("shower") : QStringLiteral("shown");
        // Both popups add to one list, which records the order of the closes as well as their
        // number.
        QObject::connect(p, &ZRWidget::closed, p, [&closed, name] { closed << name; });
    }
    shower->setGeometry(600, 100, 80, 80);
    shown->setGeometry(700, 100, 80, 80);
    if (!bothOpen)
        QObject::connect(shower.get(), &ZRWidget::closed, shown.get(), [&shown] { shown->show(); });
    // The shower is always shown first, whichever was made first. Differences between the rows
    // with both open therefore come from construction order and not from the order of showing.
    shower->show();
    if (bothOpen)
        shown->show();

    PressTarget target;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // Delivered synchronously through the application's filters, so the results can be checked
    // right away. The target is never shown, which also keeps window placement out of this test.
    QCoreApplication::sendEvent(&target, &press);
    QCOMPARE(target.presses, 1);
    QCOMPARE(closed, closes);
    QVERIFY(!shower->isVisible());
    QCOMPARE(shown->isVisible(), secondOpenAfter);
}

void addPressOrderRows()
{
    QTest::addColumn<bool>("ex");
    QTest::addColumn<bool>("showerFirst");
    QTest::addColumn<bool>("bothOpen");
    QTest::addColumn<QStringList>("closes");
    QTest::addColumn<bool>("secondOpenAfter");
    const QStringList shower{QStringLiteral("shower")};
    const QStringList showerThenShown{QStringLiteral("shower"), QStringLiteral("shown")};
    const QStringList shownThenShower{QStringLiteral("shown"), QStringLiteral("shower")};
    for (bool ex : {false, true}) {
        const QString kind = QString::fromLatin1(kindName(ex));
        // The popup made later has its turn first. It was hidden then, so when the shower closes
        // and shows it, this press has already gone past it and it stays open.
        QTest::newRow(qPrintable(kind + QStringLiteral(": shown by a handler, made later")))
            << ex << true << false << shower << true;
        // The popup made earlier has its turn after the shower. By then the handler has shown it,
        // so the same press closes it too.
        QTest::newRow(qPrintable(kind + QStringLiteral(": shown by a handler, made earlier")))
            << ex << false << false << showerThenShown << false;
        // Two open at once: the popup made last hears the press first.
        QTest::newRow(qPrintable(kind + QStringLiteral(": both open, shower made first")))
            << ex << true << true << shownThenShower << false;
        QTest::newRow(qPrintable(kind + QStringLiteral(": both open, shower made last")))
            << ex << false << true << showerThenShown << false;
    }
}

// Every test taking part in the two-class scheme needs this column, since the dispatch macro
// fetches "ex" by name.
void addKindColumn()
{
    QTest::addColumn<bool>("ex");
}

void addKindRows()
{
    addKindColumn();
    for (bool ex : {false, true})
        QTest::newRow(kindName(ex)) << ex;
}

} // namespace

// Qt Test stores column values in QVariant, so the enum must be known as a metatype before it can
// be a column. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Where)

#define TARN_FOR_KIND(body)                                                                                \
    do {                                                                                                   \
        QFETCH(bool, ex);                                                                                  \
        if (ex)                                                                                            \
            body<ZRPopupEx>();                                                                             \
        else                                                                                               \
            body<ZRPopup>();                                                                               \
    } while (false)

class TestZRPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction_data() { addKindRows(); }
    // The leading :: is needed because the member function of the same name hides the free
    // template inside this class.
    void construction() { TARN_FOR_KIND(::construction); }
    void pressClosesByPolicy_data();
    void pressClosesByPolicy() { TARN_FOR_KIND(pressCase); }
    void windowDeliveryAndChildNoHandle_data();
    void windowDeliveryAndChildNoHandle() { TARN_FOR_KIND(windowDeliveryCase); }
    void escapeByPolicy_data();
    void escapeByPolicy() { TARN_FOR_KIND(escapeCase); }
    void hoverGuard_data() { addKindRows(); }
    void hoverGuard() { TARN_FOR_KIND(hoverGuardCase); }
    void hiddenPopupIgnoresPressesAndKeys_data() { addKindRows(); }
    void hiddenPopupIgnoresPressesAndKeys() { TARN_FOR_KIND(hiddenCase); }
    void setterSignals_data() { addKindRows(); }
    void setterSignals() { TARN_FOR_KIND(setterSignalsCase); }
    void plainPopupBuildsNothing();
    void applicationFilterOnlyWhileVisible_data() { addKindRows(); }
    void applicationFilterOnlyWhileVisible() { TARN_FOR_KIND(filterWhileVisibleCase); }
    void pressOrderAcrossPopups_data() { addPressOrderRows(); }
    void pressOrderAcrossPopups() { TARN_FOR_KIND(pressOrderCase); }
};

void TestZRPopup::pressClosesByPolicy_data()
{
    struct Case
    {
        const char* name;
        int policy;
        Where where;
        bool withParent;
        bool noMouseReplay;
        bool childNoHandleClose;
        bool closed;
    };
    const bool T = true;
    const bool F = false;
    // Read across the rows: 0, 5, 8 and -1 ignore presses; 1, 3 and 6 close on a press anywhere
    // outside, the parent included; 2, 4 and 7 spare the parent. For the parent the pointer
    // position decides, not the receiving widget: one pixel past the edge closes. With replay
    // allowed, policy 1 spares the parent as well. Without a parent, policy 2 has nothing to spare
    // and closes over the former parent's area.
    static const Case cases[] = {
        {"0 other", 0, Where::Other, T, T, F, F},
        {"0 parent", 0, Where::Parent, T, T, F, F},

        {"1 other", 1, Where::Other, T, T, F, T},
        {"1 parent", 1, Where::Parent, T, T, F, T},
        {"1 popup itself", 1, Where::PopupItself, T, T, F, F},
        {"1 popup child", 1, Where::PopupChild, T, T, F, T},
        {"1 popup child, childNoHandle", 1, Where::PopupChild, T, T, T, F},
        {"1 other, childNoHandle", 1, Where::Other, T, T, T, T},
        {"1 parent, replay", 1, Where::Parent, T, F, F, F},
        {"1 parent edge, replay", 1, Where::ParentEdge, T, F, F, F},
        {"1 just outside parent, replay", 1, Where::JustOutsideParent, T, F, F, T},
        {"1 other, replay", 1, Where::Other, T, F, F, T},

        {"2 other", 2, Where::Other, T, T, F, T},
        {"2 parent", 2, Where::Parent, T, T, F, F},
        {"2 parent edge", 2, Where::ParentEdge, T, T, F, F},
        {"2 just outside parent", 2, Where::JustOutsideParent, T, T, F, T},
        {"2 no parent, other", 2, Where::Other, F, T, F, T},
        {"2 no parent, over former parent", 2, Where::Parent, F, T, F, T},

        {"3 other", 3, Where::Other, T, T, F, T},
        {"3 parent", 3, Where::Parent, T, T, F, T},
        {"4 other", 4, Where::Other, T, T, F, T},
        {"4 parent", 4, Where::Parent, T, T, F, F},
        {"4 just outside parent", 4, Where::JustOutsideParent, T, T, F, T},

        {"5 other", 5, Where::Other, T, T, F, F},
        {"6 other", 6, Where::Other, T, T, F, T},
        {"6 parent", 6, Where::Parent, T, T, F, T},
        {"7 other", 7, Where::Other, T, T, F, T},
        {"7 parent", 7, Where::Parent, T, T, F, F},
        {"7 parent edge", 7, Where::ParentEdge, T, T, F, F},
        {"7 just outside parent", 7, Where::JustOutsideParent, T, T, F, T},

        {"8 other", 8, Where::Other, T, T, F, F},
        {"-1 other", -1, Where::Other, T, T, F, F},
    };

    // The columns must be added in the order in which the rows below stream their values,
    // beginning with the class column.
    addKindColumn();
    QTest::addColumn<int>("policy");
    QTest::addColumn<Where>("where");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("noMouseReplay");
    QTest::addColumn<bool>("childNoHandleClose");
    QTest::addColumn<bool>("closed");
    for (bool ex : {false, true}) {
        for (const Case& c : cases)
            QTest::addRow("%s: %s", kindName(ex), c.name) << ex << c.policy << c.where << c.withParent
                                                          << c.noMouseReplay << c.childNoHandleClose << c.closed;
    }
}

void TestZRPopup::windowDeliveryAndChildNoHandle_data()
{
    addKindColumn();
    QTest::addColumn<bool>("intoSubWindow");
    QTest::addColumn<bool>("childNoHandleClose");
    QTest::addColumn<bool>("closed");
    for (bool ex : {false, true}) {
        // By default a window belonging to the popup counts as outside it, so a press there closes
        // the popup.
        QTest::addRow("%s: sub-window of the popup", kindName(ex)) << ex << true << false << true;
        QTest::addRow("%s: sub-window of the popup, childNoHandle", kindName(ex)) << ex << true << true << false;
        // The exemption covers only descendants of the popup; a press in an unrelated window still
        // closes it.
        QTest::addRow("%s: other window, childNoHandle", kindName(ex)) << ex << false << true << true;
    }
}

void TestZRPopup::escapeByPolicy_data()
{
    addKindColumn();
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("closed");
    for (bool ex : {false, true}) {
        // Covers the values 0 to 7 and one on either side, which must do nothing.
        for (int policy = -1; policy <= 8; ++policy) {
            // Taken with the press table, 5 reacts to Escape alone, while 6 and 7 react to both
            // Escape and presses.
            const bool closes = policy == 5 || policy == 6 || policy == 7;
            QTest::addRow("%s: %d visible", kindName(ex), policy) << ex << policy << true << closes;
        }
        QTest::addRow("%s: 5 hidden", kindName(ex)) << ex << 5 << false << false;
        QTest::addRow("%s: 7 hidden", kindName(ex)) << ex << 7 << false << false;
    }
}

// The base popup must stay empty, so that users can install their own layout, children and style
// without first removing any.
void TestZRPopup::plainPopupBuildsNothing()
{
    ZRPopup popup(1.0, nullptr);
    QVERIFY(popup.children().isEmpty());
    QVERIFY(popup.layout() == nullptr);
    QVERIFY(popup.styleSheet().isEmpty());
}

TARN_TEST_MAIN(TestZRPopup)
#include "tst_zrpopup.moc"
