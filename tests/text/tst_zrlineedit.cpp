// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrimagebutton.h>
#include <zrlineedit.h>
#include <zrnormaltextinput.h>

#include <QApplication>
#include <QCursor>
#include <QLayout>

namespace {

using TarnTest::placeCursor;
using TarnTest::PressTarget;

// Where the real cursor stands while the press is delivered to the target widget. The two are set
// independently, which shows that the decision to drop focus depends on the cursor position and
// not on the widget pressed alone.
enum class Cursor { OnTarget, InsideEdit, EditEdge, JustOutsideEdit };

// Looks the button up among the input's descendants by type. The result is null if there is none,
// and it stays owned by the input.
ZRImageButton* clearButton(ZRNormalTextInput* input)
{
    return input->findChild<ZRImageButton*>();
}

using TarnTest::showWithFocus;

} // namespace

// Lets QTest store the enum in a data column and QFETCH read it back. It has to stand at global
// scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(Cursor)

class TestZRLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outsidePressClearsFocus_data();
    void outsidePressClearsFocus();
    void textInputSizes_data();
    void textInputSizes();
    void clearButtonFollowsText();
    void clearButtonClearsOnPress();
    void disablingDeleteButton();
    void textInputHoverAndFocus();
};

void TestZRLineEdit::outsidePressClearsFocus_data()
{
    // filter: 0 never enabled, 1 enabled, 2 enabled twice then disabled once
    QTest::addColumn<int>("filter");
    QTest::addColumn<Cursor>("cursor");
    QTest::addColumn<bool>("keepsFocus");
    QTest::newRow("on, cursor on target") << 1 << Cursor::OnTarget << false;
    QTest::newRow("on, cursor inside edit") << 1 << Cursor::InsideEdit << true;
    QTest::newRow("on, cursor on edit's edge") << 1 << Cursor::EditEdge << true;
    QTest::newRow("on, cursor just outside edit") << 1 << Cursor::JustOutsideEdit << false;
    QTest::newRow("never enabled") << 0 << Cursor::OnTarget << true;
    // Enabling is not counted: after two calls to enable, a single call to disable must switch the
    // behaviour off completely.
    QTest::newRow("enabled twice, disabled") << 2 << Cursor::OnTarget << true;
}

void TestZRLineEdit::outsidePressClearsFocus()
{
    QFETCH(int, filter);
    QFETCH(Cursor, cursor);
    QFETCH(bool, keepsFocus);

    QWidget window;
    window.setGeometry(80, 80, 300, 200);
    auto* edit = new ZRLineEdit(&window);
    edit->setGeometry(20, 20, 150, 30);
    auto* target = new PressTarget(&window);
    target->setGeometry(20, 100, 150, 60);
    // Serves filter values 1 and 2 alike; the block below adds the second enable and the disable
    // for value 2.
    if (filter >= 1)
        edit->setClickOutsideClearFocusEnable(true);
    if (filter == 2) {
        edit->setClickOutsideClearFocusEnable(true);
        edit->setClickOutsideClearFocusEnable(false);
    }
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(edit->hasFocus());

    const QPoint editTopLeft = edit->mapToGlobal(QPoint(0, 0));
    QPoint global;
    switch (cursor) {
    case Cursor::OnTarget:
        global = target->mapToGlobal(target->rect().center());
        break;
    case Cursor::InsideEdit:
        global = edit->mapToGlobal(edit->rect().center());
        break;
    case Cursor::EditEdge:
        // The last pixel that still belongs to the edit: for 150x30 that is offset (149,29), so it
        // counts as inside.
        global = editTopLeft + QPoint(edit->width() - 1, edit->height() - 1);
        break;
    case Cursor::JustOutsideEdit:
        // One column further, at offset 150, is the first position outside. Together with the edge
        // case this pins the boundary to the exact pixel.
        global = editTopLeft + QPoint(edit->width(), edit->height() / 2);
        break;
    }
    QVERIFY(placeCursor(global));
    // The click goes straight to the target whatever the cursor position, so in the InsideEdit row
    // the target is pressed while the cursor is over the edit.
    QTest::mouseClick(target, Qt::LeftButton);
    // The press must still reach its target; clearing the focus may not swallow it.
    QCOMPARE(target->presses, 1);
    QCOMPARE(edit->hasFocus(), keepsFocus);

    // Presses on the edit itself are its own business.
    if (filter == 1) {
        // The focus was lost in some of these rows, so it is given back first. The cursor is then
        // put over the target, where a press on another widget would clear the focus, to show that
        // a press received by the edit keeps it.
        edit->setFocus(Qt::OtherFocusReason);
        QVERIFY(placeCursor(target->mapToGlobal(target->rect().center())));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
    }
}

// The base values 20, 8 and 30 are scaled and cut to whole pixels, each on its own: at 1.33 they
// are 26.6, 10.64 and 39.9, giving 26, 10 and 39.
void TestZRLineEdit::textInputSizes_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("layoutRight");
    QTest::addColumn<int>("textRight");
    QTest::newRow("1") << 1.0 << 20 << 8 << 30;
    QTest::newRow("1.5") << 1.5 << 30 << 12 << 45;
    QTest::newRow("1.33, truncated") << 1.33 << 26 << 10 << 39;
}

void TestZRLineEdit::textInputSizes()
{
    QFETCH(double, ratio);
    QFETCH(int, button);
    QFETCH(int, layoutRight);
    QFETCH(int, textRight);

    ZRNormalTextInput input(ratio, nullptr);
    QCOMPARE(input.ratio(), ratio);
    QCOMPARE(input.objectName(), QStringLiteral("ZRNormalTextInput"));
    QCOMPARE(input.textMargins(), QMargins(0, 0, textRight, 0));
    QCOMPARE(input.layout()->contentsMargins(), QMargins(0, 0, layoutRight, 0));
    ZRImageButton* btn = clearButton(&input);
    QVERIFY(btn);
    QCOMPARE(btn->size(), QSize(button, button));

    input.resize(300, 60);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    // With no text there is nothing to clear, so the button starts hidden even though the input is
    // on screen.
    QVERIFY(btn->isHidden());
    input.setText(QStringLiteral("x"));
    QTRY_VERIFY(btn->isVisible());
    // The button sits against the right layout margin and is centred vertically. At ratio 1 that
    // is x = 300 - 8 - 20 = 272 and y = (60 - 20) / 2 = 20.
    QTRY_COMPARE(btn->geometry(), QRect(300 - layoutRight - button, (60 - button) / 2, button, button));
}

void TestZRLineEdit::clearButtonFollowsText()
{
    ZRNormalTextInput input(1.0, nullptr);
    input.resize(240, 32);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    ZRImageButton* btn = clearButton(&input);
    QTest::keyClick(&input, Qt::Key_A);
    QVERIFY(btn->isVisible());
    QTest::keyClick(&input, Qt::Key_B);
    QVERIFY(btn->isVisible());
    // Removing one of two characters must not hide the button; only the second backspace, which
    // empties the text, does.
    QTest::keyClick(&input, Qt::Key_Backspace);
    QVERIFY(btn->isVisible());
    QTest::keyClick(&input, Qt::Key_Backspace);
    QCOMPARE(input.text(), QString());
    QVERIFY(btn->isHidden());
}

void TestZRLineEdit::clearButtonClearsOnPress()
{
    QWidget window;
    window.resize(300, 80);
    auto* input = new ZRNormalTextInput(1.0, &window);
    input->setGeometry(10, 10, 240, 32);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 45, 240, 30);
    // Focus begins on the other edit, so finding it on the input afterwards proves that pressing
    // the button moved it there.
    QVERIFY(showWithFocus(&window, other));
    input->setText(QStringLiteral("some text"));
    ZRImageButton* btn = clearButton(input);
    QTRY_VERIFY(btn->isVisible());

    QSignalSpy changed(input, &QLineEdit::textChanged);
    // Press and release are sent separately to tell clearing at the press from clearing at the
    // click.
    QTest::mousePress(btn, Qt::LeftButton);
    QCOMPARE(input->text(), QString()); // already at the press
    QCOMPARE(changed.count(), 1);
    QVERIFY(btn->isHidden());
    QVERIFY(input->hasFocus());
    // The release arrives at a button that is already hidden and must change neither the text nor
    // the focus.
    QTest::mouseRelease(btn, Qt::LeftButton);
    QCOMPARE(input->text(), QString());
    QVERIFY(input->hasFocus());
}

void TestZRLineEdit::disablingDeleteButton()
{
    ZRNormalTextInput input(1.5, nullptr);
    input.resize(300, 60);
    input.show();
    QVERIFY(QTest::qWaitForWindowExposed(&input));
    ZRImageButton* btn = clearButton(&input);
    input.setText(QStringLiteral("abc"));
    QTRY_COMPARE(btn->x(), 300 - 12 - 30);

    // Disabling drops the right margin at once, moving the button from x = 258 to 270, but does
    // not hide it. Visibility is worked out again only when the text changes, as the next
    // setText() shows.
    input.enableDeleteButton(false);
    QCOMPARE(input.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QTRY_COMPARE(btn->x(), 300 - 30); // flush right, still shown
    QVERIFY(btn->isVisible());
    input.setText(QStringLiteral("abcd"));
    QVERIFY(btn->isHidden());

    // Enabling follows the same rule: the button stays hidden, although there is text, until the
    // next change, and then returns to x = 258.
    input.enableDeleteButton(true);
    QVERIFY(btn->isHidden());
    input.setText(QStringLiteral("abcde"));
    QVERIFY(btn->isVisible());
    QTRY_COMPARE(btn->x(), 300 - 12 - 30);
}

void TestZRLineEdit::textInputHoverAndFocus()
{
    QWidget window;
    window.setGeometry(80, 80, 300, 120);
    auto* input = new ZRNormalTextInput(1.0, &window);
    input->setGeometry(10, 10, 240, 32);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 70, 240, 30);
    // Starts the cursor 50 pixels beyond the window's bottom right corner, so the input is not
    // hovered when the spies are created.
    QVERIFY(placeCursor(window.geometry().bottomRight() + QPoint(50, 50)));
    QVERIFY(showWithFocus(&window, other));

    QSignalSpy hovered(input, &ZRNormalTextInput::hoveredChanged);
    QSignalSpy focus(input, &ZRNormalTextInput::textInputFousChanged);
    QVERIFY(placeCursor(input->mapToGlobal(input->rect().center())));
    QTRY_COMPARE(hovered.count(), 1);
    QCOMPARE(hovered.at(0).at(0).toBool(), true);
    QVERIFY(input->hovered());
    // The same state must also be readable by name through the property system.
    QCOMPARE(input->property("hovered").toBool(), true);
    QVERIFY(placeCursor(other->mapToGlobal(other->rect().center())));
    QTRY_COMPARE(hovered.count(), 2);
    QCOMPARE(hovered.at(1).at(0).toBool(), false);
    QVERIFY(!input->hovered());

    input->setFocus(Qt::TabFocusReason);
    // Each change is awaited before the next one, so entry 0 is the gain of focus and entry 1 the
    // loss.
    QTRY_COMPARE(focus.count(), 1);
    other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus.count(), 2);
    QCOMPARE(focus.at(0).at(0).toBool(), true);
    QCOMPARE(focus.at(1).at(0).toBool(), false);
}

TARN_TEST_MAIN(TestZRLineEdit)
#include "tst_zrlineedit.moc"
