// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrmenu.h>

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QWidgetAction>

namespace {

// Takes the first argument of every recorded emission in order, so a repeated or missing signal
// shows up as a different list.
QList<bool> visibilities(const QSignalSpy& spy)
{
    QList<bool> result;
    for (const QList<QVariant>& args : spy)
        result << args.at(0).toBool();
    return result;
}

} // namespace

class TestZRMenu : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void addItem();
    void popupAndDismiss();
    void execAndChoose();
    void itemsDieWithTheMenu();
};

void TestZRMenu::construction()
{
    QWidget parent;
    ZRMenu menu(&parent);
    QCOMPARE(menu.parentWidget(), &parent);
    QVERIFY(menu.windowFlags().testFlag(Qt::NoDropShadowWindowHint));
    QVERIFY(menu.windowFlags().testFlag(Qt::Popup));
    QVERIFY(menu.actions().isEmpty());
}

void TestZRMenu::addItem()
{
    ZRMenu menu;
    // A null widget must be ignored and must not leave an empty entry behind.
    menu.addItem(nullptr);
    QVERIFY(menu.actions().isEmpty());

    // Both widgets are created without a parent; the menu takes them over.
    auto* first = new QLabel(QStringLiteral("First entry"));
    auto* second = new QPushButton(QStringLiteral("Second entry"));
    menu.addItem(first);
    menu.addItem(second);
    QCOMPARE(menu.actions().size(), 2);
    auto* a1 = qobject_cast<QWidgetAction*>(menu.actions().at(0));
    auto* a2 = qobject_cast<QWidgetAction*>(menu.actions().at(1));
    QVERIFY(a1 && a2);
    QCOMPARE(a1->defaultWidget(), first);
    QCOMPARE(a2->defaultWidget(), second);
    // The menu owns the action, so the entry goes away with it.
    QCOMPARE(a1->parent(), &menu);

    menu.popup(QPoint(100, 100));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    // The widgets themselves are the entries, one below the other in the order added.
    QCOMPARE(first->parentWidget(), &menu);
    QCOMPARE(second->parentWidget(), &menu);
    QVERIFY(first->isVisible() && second->isVisible());
    // bottom() is the last row inside the first entry, so a strict comparison rules out any
    // overlap.
    QVERIFY(first->geometry().bottom() < second->geometry().top());
    QCOMPARE(menu.actionGeometry(a1), first->geometry());
    menu.hide();
}

void TestZRMenu::popupAndDismiss()
{
    ZRMenu menu;
    menu.addItem(new QLabel(QStringLiteral("Entry")));
    QSignalSpy spy(&menu, &ZRMenu::visibleChanged);
    // popup() returns at once, unlike exec(), so the test can send the key itself.
    menu.popup(QPoint(50, 50));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(visibilities(spy), (QList<bool>{true}));
    QTest::keyClick(&menu, Qt::Key_Escape);
    QTRY_VERIFY(!menu.isVisible());
    QCOMPARE(visibilities(spy), (QList<bool>{true, false}));
}

void TestZRMenu::execAndChoose()
{
    ZRMenu menu;
    menu.addItem(new QLabel(QStringLiteral("Header")));
    QAction* choice = menu.addAction(QStringLiteral("Open"));
    QSignalSpy spy(&menu, &ZRMenu::visibleChanged);
    QAction* chosen = nullptr;
    // Choose the plain action from inside the menu's own event loop.
    QTimer::singleShot(0, &menu, [&menu, choice]() {
        QTRY_VERIFY(menu.isVisible());
        QTest::mouseClick(&menu, Qt::LeftButton, Qt::NoModifier, menu.actionGeometry(choice).center());
    });
    QTimer::singleShot(5000, &menu, [&menu]() { menu.close(); }); // a stuck menu fails, not hangs
    // exec() returns the chosen action, or null if the menu was only closed, so the timeout below
    // five seconds of success makes the next check fail.
    chosen = menu.exec(QPoint(80, 80));
    QCOMPARE(chosen, choice);
    QCOMPARE(visibilities(spy), (QList<bool>{true, false}));
}

void TestZRMenu::itemsDieWithTheMenu()
{
    // QPointer turns null when the label is deleted, which makes the deletion visible without
    // touching freed memory.
    QPointer<QLabel> label = new QLabel(QStringLiteral("Entry"));
    {
        // The menu is never shown, so ownership must already pass in addItem().
        ZRMenu menu;
        menu.addItem(label);
    }
    QVERIFY(label.isNull());
}

TARN_TEST_MAIN(TestZRMenu)
#include "tst_zrmenu.moc"
