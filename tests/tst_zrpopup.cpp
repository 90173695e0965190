// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrpopup.h>

#include <QApplication>
#include <QCursor>
#include <QWindow>

namespace {

// Counts the presses it receives, to show that a closing press still reaches its target.
class PressTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        QWidget::mousePressEvent(e);
    }
};

// Counts presses on the popup's own surface, so a test can tell that a press which leaves it open
// was still delivered.
class PressPopup : public ZRPopup
{
public:
    using ZRPopup::ZRPopup;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        ZRPopup::mousePressEvent(e);
    }
};

// Each value names a receiver of the press together with a cursor position. The two differ on
// purpose in some cases, because the popup's decision may depend on either.
enum class Where { Other, Parent, ParentEdge, JustOutsideParent, PopupItself, PopupChild };

// A parent window, a popup of that parent with one child widget, and an unrelated window.
struct Scene
{
    // The popup is handed the address of owner while the members are being initialised, so owner
    // has to be declared before popup. Without a parent the owner window still exists, but is
    // unrelated to the popup.
    explicit Scene(bool withParent)
        : popup(1.0, withParent ? &owner : nullptr)
    {
        owner.setGeometry(60, 60, 200, 120);
        other.setGeometry(60, 320, 200, 120);
        otherTarget = new PressTarget(&other);
        otherTarget->setGeometry(20, 20, 100, 60);
        popupChild = new PressTarget(&popup);
        popupChild->setGeometry(10, 10, 50, 50);
        // The three windows do not overlap: the popup starts at x = 420, while the others end
        // before x = 260. A cursor placed over one of them therefore cannot touch the popup by
        // accident.
        popup.setGeometry(420, 60, 120, 120);
    }

    // Returns false if any window fails to become exposed. Call it before computing screen
    // positions or moving the cursor, as both rely on the windows being in place.
    bool showAll()
    {
        owner.show();
        other.show();
        popup.show();
        return QTest::qWaitForWindowExposed(&owner) && QTest::qWaitForWindowExposed(&other)
               && QTest::qWaitForWindowExposed(&popup);
    }

    // Must stay above popup. Members are destroyed in reverse order, so the popup goes first and
    // detaches itself. Otherwise its parent would try to delete an object that is not on the heap.
    PressTarget owner;
    PressTarget other;
    // Owned by the window it was created in, like popupChild below, so neither is deleted here.
    PressTarget* otherTarget = nullptr;
    PressPopup popup;
    PressTarget* popupChild = nullptr;
};

// Puts the real cursor at `global` and waits until the platform reports it there.
bool placeCursor(const QPoint& global)
{
    QCursor::setPos(global);
    // The result is false if the position is not reached within two seconds. Callers check it,
    // since a stray cursor would make the outcome meaningless.
    return QTest::qWaitFor([&global]() { return QCursor::pos() == global; }, 2000);
}

struct Place
{
    QWidget* widget;
    // Points at the counter of that same widget, so it stays valid only as long as the Scene.
    int* presses;
    QPoint global; // where the cursor is put for the press
};

// Translates a case into receiver, counter and cursor position. It has to run after showAll(),
// because the screen coordinates are taken from the windows as they stand.
Place pressPlace(Scene& s, Where where)
{
    const QPoint ownerTopLeft = s.owner.mapToGlobal(QPoint(0, 0));
    switch (where) {
    case Where::Other:
        return {s.otherTarget, &s.otherTarget->presses, s.otherTarget->mapToGlobal(s.otherTarget->rect().center())};
    case Where::Parent:
        return {&s.owner, &s.owner.presses, s.owner.mapToGlobal(s.owner.rect().center())};
    case Where::ParentEdge:
        // The owner is 200 by 120, so this is offset (199, 119), its last pixel. The case below
        // uses (200, 60), the first column past the right edge.
        return {&s.owner, &s.owner.presses, ownerTopLeft + QPoint(s.owner.width() - 1, s.owner.height() - 1)};
    case Where::JustOutsideParent:
        // The press still goes to the parent, but the cursor lies one pixel past its edge.
        return {&s.owner, &s.owner.presses, ownerTopLeft + QPoint(s.owner.width(), s.owner.height() / 2)};
    case Where::PopupItself:
        // The cursor stays away from the popup, so the hover guard is not involved.
        return {&s.popup, &s.popup.presses, s.otherTarget->mapToGlobal(s.otherTarget->rect().center())};
    case Where::PopupChild:
        return {s.popupChild, &s.popupChild->presses, s.otherTarget->mapToGlobal(s.otherTarget->rect().center())};
    }
    return {nullptr, nullptr, QPoint()};
}

} // namespace

// Needed for the enum to be a test data column, and placed at global scope because it specialises
// a Qt template.
Q_DECLARE_METATYPE(Where)

class TestZRPopup : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void pressClosesByPolicy_data();
    void pressClosesByPolicy();
    void windowDeliveryAndChildNoHandle_data();
    void windowDeliveryAndChildNoHandle();
    void escapeByPolicy_data();
    void escapeByPolicy();
    void hoverGuard();
    void setterSignals();
};

// Pins the state of a popup before any setter runs. Other tests build on these defaults, above all
// that auto-closing starts armed.
void TestZRPopup::construction()
{
    QWidget owner;
    ZRPopup popup(1.5, &owner);
    QCOMPARE(popup.ratio(), 1.5);
    // Compares the whole flag set, so an additional window flag fails the test as well as a
    // missing one.
    QCOMPARE(popup.windowFlags(), Qt::Tool | Qt::FramelessWindowHint);
    // On macOS tool windows are otherwise hidden while the application is inactive.
    QVERIFY(popup.testAttribute(Qt::WA_MacAlwaysShowToolWindow));
    QVERIFY(popup.isHidden());
    QVERIFY(popup.children().isEmpty());
    QVERIFY(popup.allowAutoClose());
    QVERIFY(!popup.childNoHandleClose());
    QVERIFY(popup.styleSheet().isEmpty());
}

// The rows fall into three groups. Policies 1, 3 and 6 close on a press over the parent too, 2, 4
// and 7 spare the parent's rectangle, and 0, 5, 8 and -1 ignore presses.
void TestZRPopup::pressClosesByPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<Where>("where");
    QTest::addColumn<bool>("withParent");
    QTest::addColumn<bool>("noMouseReplay");
    QTest::addColumn<bool>("childNoHandleClose");
    QTest::addColumn<bool>("closed");

    const bool T = true;
    const bool F = false;
    QTest::newRow("0 other") << 0 << Where::Other << T << T << F << F;
    QTest::newRow("0 parent") << 0 << Where::Parent << T << T << F << F;

    QTest::newRow("1 other") << 1 << Where::Other << T << T << F << T;
    QTest::newRow("1 parent") << 1 << Where::Parent << T << T << F << T;
    // The popup's own surface does not count as outside, but a child widget of it does, unless
    // childNoHandleClose is set. That flag has no effect on presses elsewhere, as the row for the
    // other window shows.
    QTest::newRow("1 popup itself") << 1 << Where::PopupItself << T << T << F << F;
    QTest::newRow("1 popup child") << 1 << Where::PopupChild << T << T << F << T;
    QTest::newRow("1 popup child, childNoHandle") << 1 << Where::PopupChild << T << T << T << F;
    QTest::newRow("1 other, childNoHandle") << 1 << Where::Other << T << T << T << T;
    // With noMouseReplay off, policy 1 also spares the parent. The edge row stays open and the row
    // one pixel further closes, so the cursor position decides and not the receiver.
    QTest::newRow("1 parent, replay") << 1 << Where::Parent << T << F << F << F;
    QTest::newRow("1 parent edge, replay") << 1 << Where::ParentEdge << T << F << F << F;
    QTest::newRow("1 just outside parent, replay") << 1 << Where::JustOutsideParent << T << F << F << T;
    QTest::newRow("1 other, replay") << 1 << Where::Other << T << F << F << T;

    QTest::newRow("2 other") << 2 << Where::Other << T << T << F << T;
    QTest::newRow("2 parent") << 2 << Where::Parent << T << T << F << F;
    QTest::newRow("2 parent edge") << 2 << Where::ParentEdge << T << T << F << F;
    QTest::newRow("2 just outside parent") << 2 << Where::JustOutsideParent << T << T << F << T;
    // Without a parent there is no rectangle to spare, so policy 2 closes even over the window
    // that is the parent in the other rows.
    QTest::newRow("2 no parent, other") << 2 << Where::Other << F << T << F << T;
    QTest::newRow("2 no parent, over former parent") << 2 << Where::Parent << F << T << F << T;

    QTest::newRow("3 other") << 3 << Where::Other << T << T << F << T;
    QTest::newRow("3 parent") << 3 << Where::Parent << T << T << F << T;
    QTest::newRow("4 other") << 4 << Where::Other << T << T << F << T;
    QTest::newRow("4 parent") << 4 << Where::Parent << T << T << F << F;
    QTest::newRow("4 just outside parent") << 4 << Where::JustOutsideParent << T << T << F << T;

    QTest::newRow("5 other") << 5 << Where::Other << T << T << F << F;
    QTest::newRow("6 other") << 6 << Where::Other << T << T << F << T;
    QTest::newRow("6 parent") << 6 << Where::Parent << T << T << F << T;
    QTest::newRow("7 other") << 7 << Where::Other << T << T << F << T;
    QTest::newRow("7 parent") << 7 << Where::Parent << T << T << F << F;
    QTest::newRow("7 parent edge") << 7 << Where::ParentEdge << T << T << F << F;
    QTest::newRow("7 just outside parent") << 7 << Where::JustOutsideParent << T << T << F << T;

    // Numbers beyond the tested range of policies must leave the popup open instead of falling
    // into some closing case.
    QTest::newRow("8 other") << 8 << Where::Other << T << T << F << F;
    QTest::newRow("-1 other") << -1 << Where::Other << T << T << F << F;
}

void TestZRPopup::pressClosesByPolicy()
{
    QFETCH(int, policy);
    QFETCH(Where, where);
    QFETCH(bool, withParent);
    QFETCH(bool, noMouseReplay);
    QFETCH(bool, childNoHandleClose);
    QFETCH(bool, closed);

    Scene s(withParent);
    // The cast lets the table hold plain integers, including -1 and 8.
    s.popup.setClosePolicy(static_cast<ZRPopup::ClosePolicy>(policy));
    s.popup.setNoMouseReplay(noMouseReplay);
    s.popup.setChildNoHandleClose(childNoHandleClose);
    QVERIFY(s.showAll());

    const Place place = pressPlace(s, where);
    QVERIFY(placeCursor(place.global));
    // Makes sure the hover guard is not holding the popup open. Otherwise a row expecting no close
    // could pass for the wrong reason.
    QVERIFY(s.popup.allowAutoClose());

    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    const QPoint local = place.widget->mapFromGlobal(place.global);
    // The cursor may lie outside the receiver, and then the press is sent to the centre instead.
    // For JustOutsideParent the local point is (200, 60) in a rectangle whose last column is 199,
    // so the event goes to the middle while the real cursor stays past the edge.
    const QPoint at = place.widget->rect().contains(local) ? local : place.widget->rect().center();
    QTest::mousePress(place.widget, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(*place.presses, 1); // never consumed, closing or not
    // Comparing with exactly one also catches a second closed signal from the same press.
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    QCOMPARE(s.popup.isVisible(), !closed);
    QTest::mouseRelease(place.widget, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(closedSpy.count(), closed ? 1 : 0); // releases never close
}

// A separate window below the popup is treated like a child widget: it closes the popup unless
// childNoHandleClose is set. The last row shows that the flag does not protect against an
// unrelated window.
void TestZRPopup::windowDeliveryAndChildNoHandle_data()
{
    QTest::addColumn<bool>("intoSubWindow");
    QTest::addColumn<bool>("childNoHandleClose");
    QTest::addColumn<bool>("closed");
    QTest::newRow("sub-window of the popup") << true << false << true;
    QTest::newRow("sub-window of the popup, childNoHandle") << true << true << false;
    QTest::newRow("other window, childNoHandle") << false << true << true;
}

// Presses delivered through the native window, as the platform delivers them: the window
// object sees the press before the widget under the mouse.
void TestZRPopup::windowDeliveryAndChildNoHandle()
{
    QFETCH(bool, intoSubWindow);
    QFETCH(bool, childNoHandleClose);
    QFETCH(bool, closed);

    Scene s(true);
    // A descendant of the popup in a window of its own, like a combo box's drop-down list.
    auto* sub = new PressTarget(&s.popup);
    // Turns the child into a window of its own while the popup stays its parent. This comes before
    // setGeometry(), whose coordinates then refer to the screen and not to the popup.
    sub->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    sub->setGeometry(420, 320, 100, 80);
    s.popup.setClosePolicy(ZRPopup::CloseOnPressOutside);
    s.popup.setChildNoHandleClose(childNoHandleClose);
    QVERIFY(s.showAll());
    // showAll() does not know this window, and an explicit show is needed because it is a window
    // in its own right.
    sub->show();
    QVERIFY(QTest::qWaitForWindowExposed(sub));

    PressTarget* target = intoSubWindow ? sub : &s.other;
    // For the other window the point is in that window's coordinates: the target at (20, 20),
    // sized 100 by 60, has its centre at (69, 49). Using the target's own rect() would miss that
    // offset.
    const QPoint local = intoSubWindow ? sub->rect().center() : s.otherTarget->geometry().center();
    QVERIFY(placeCursor(target->mapToGlobal(local)));

    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    // Sent to the QWindow, so Qt itself finds the widget under the point. The counter read next is
    // therefore that of the inner target, not of the window.
    QTest::mousePress(target->windowHandle(), Qt::LeftButton, Qt::NoModifier, local);
    QTRY_COMPARE(intoSubWindow ? sub->presses : s.otherTarget->presses, 1);
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    QTest::mouseRelease(target->windowHandle(), Qt::LeftButton, Qt::NoModifier, local);
}

void TestZRPopup::escapeByPolicy_data()
{
    QTest::addColumn<int>("policy");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("closed");
    // Covers each policy plus one value on either side. Only 5, 6 and 7 react to Escape, and 5 is
    // the one among them that ignores presses in the table above.
    for (int policy = -1; policy <= 8; ++policy) {
        const bool closes = policy == 5 || policy == 6 || policy == 7;
        QTest::addRow("%d visible", policy) << policy << true << closes;
    }
    // A popup that is not shown must not report closed, even under a policy that accepts Escape.
    QTest::newRow("5 hidden") << 5 << false << false;
    QTest::newRow("7 hidden") << 7 << false << false;
}

void TestZRPopup::escapeByPolicy()
{
    QFETCH(int, policy);
    QFETCH(bool, visible);
    QFETCH(bool, closed);

    QWidget owner;
    owner.setGeometry(60, 60, 200, 120);
    ZRPopup popup(1.0, &owner);
    popup.setGeometry(420, 60, 120, 120);
    popup.setClosePolicy(static_cast<ZRPopup::ClosePolicy>(policy));
    owner.show();
    // In the hidden rows the popup is never shown, yet the keys are still sent to it below.
    if (visible) {
        popup.show();
        QVERIFY(QTest::qWaitForWindowExposed(&popup));
    }
    QSignalSpy closedSpy(&popup, &ZRWidget::closed);
    // Another key first, to prove that the policy reacts to Escape and not to key presses in
    // general.
    QTest::keyClick(&popup, Qt::Key_A);
    QCOMPARE(closedSpy.count(), 0);
    QTest::keyClick(&popup, Qt::Key_Escape);
    QCOMPARE(closedSpy.count(), closed ? 1 : 0);
    // Hidden rows expect false here regardless of closing, which is why both values are combined.
    QCOMPARE(popup.isVisible(), visible && !closed);
}

// Entering the popup disarms auto-closing and leaving arms it again. The test follows that cycle
// once with the real cursor and once after a caller has disarmed it by hand.
void TestZRPopup::hoverGuard()
{
    Scene s(true);
    s.popup.setClosePolicy(ZRPopup::CloseOnPressOutside);
    QVERIFY(s.showAll());
    // Starts with the cursor outside, so that the next move is a real entry. The spy is created
    // afterwards and counts only the changes that follow.
    QVERIFY(placeCursor(s.otherTarget->mapToGlobal(s.otherTarget->rect().center())));
    QSignalSpy changed(&s.popup, &ZRPopup::allowAutoCloseChanged);

    QVERIFY(placeCursor(s.popup.mapToGlobal(s.popup.rect().center())));
    // Enter and leave events arrive through the event loop, so the state is polled and not read
    // once.
    QTRY_VERIFY_WITH_TIMEOUT(!s.popup.allowAutoClose(), 2000);
    QCOMPARE(changed.count(), 1);

    QSignalSpy closedSpy(&s.popup, &ZRWidget::closed);
    // While disarmed, neither a press in another window nor one on the popup's child closes it,
    // though both would under this policy when armed. The press counter shows the click was
    // delivered all the same.
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QTest::mouseClick(s.popupChild, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 0);
    QCOMPARE(s.otherTarget->presses, 1);

    QVERIFY(placeCursor(s.otherTarget->mapToGlobal(s.otherTarget->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(s.popup.allowAutoClose(), 2000);
    // Two changes in total: off on entering, on again on leaving.
    QCOMPARE(changed.count(), 2);
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 1);

    // A caller's own disarming lasts until the next leave.
    s.popup.show();
    QVERIFY(QTest::qWaitForWindowExposed(&s.popup));
    // The cursor is still over the other window, so nothing but this call can keep the popup open
    // for the next click.
    s.popup.setAllowAutoClose(false);
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    QCOMPARE(closedSpy.count(), 1);
    // A round trip through the popup is needed, because leaving is what arms it again and there is
    // no leave without an entry.
    QVERIFY(placeCursor(s.popup.mapToGlobal(s.popup.rect().center())));
    QVERIFY(placeCursor(s.otherTarget->mapToGlobal(s.otherTarget->rect().center())));
    QTRY_VERIFY_WITH_TIMEOUT(s.popup.allowAutoClose(), 2000);
    QTest::mouseClick(s.otherTarget, Qt::LeftButton);
    // The spy keeps counting across both halves, so the second close brings it to two.
    QCOMPARE(closedSpy.count(), 2);
}

// Setting a value that is already in force must stay silent, so the first two calls use the
// defaults, true and false.
void TestZRPopup::setterSignals()
{
    ZRPopup popup(1.0, nullptr);
    QSignalSpy allow(&popup, &ZRPopup::allowAutoCloseChanged);
    QSignalSpy child(&popup, &ZRPopup::childNoHandleCloseChanged);
    popup.setAllowAutoClose(true);
    popup.setChildNoHandleClose(false);
    QCOMPARE(allow.count(), 0);
    QCOMPARE(child.count(), 0);
    // Goes through the property system, which checks that the properties are writable under these
    // names and lead to the same change signals as the setters.
    popup.setProperty("allowAutoClose", false);
    popup.setProperty("childNoHandleClose", true);
    QCOMPARE(allow.count(), 1);
    QCOMPARE(child.count(), 1);
    QCOMPARE(popup.property("allowAutoClose").toBool(), false);
    QCOMPARE(popup.property("childNoHandleClose").toBool(), true);
}

TARN_TEST_MAIN(TestZRPopup)
#include "tst_zrpopup.moc"
