// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrlineedit.h>

#include <QApplication>
#include <QCursor>

namespace {

class PressTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        // The base handler ignores the press, so Qt passes it on to the parent as it would for a
        // plain widget.
        QWidget::mousePressEvent(e);
    }
};

// Moving the cursor may take effect late, so this waits until the reported position matches. It
// returns false after two seconds without a match.
bool placeCursor(const QPoint& global)
{
    QCursor::setPos(global);
    return QTest::qWaitFor([&global]() { return QCursor::pos() == global; }, 2000);
}

// Says where the real cursor is, which is separate from the widget that receives the click.
enum class Cursor { OnTarget, InsideEdit, EditEdge, JustOutsideEdit };

} // namespace

// Lets QFETCH carry the enum in a QVariant. The macro specialises a Qt template, so it stands
// outside the anonymous namespace.
Q_DECLARE_METATYPE(Cursor)

class TestZRLineEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void outsidePressClearsFocus_data();
    void outsidePressClearsFocus();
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
    if (filter >= 1)
        edit->setClickOutsideClearFocusEnable(true);
    // One disable must undo two enables, so enabling is a switch and not a counter.
    if (filter == 2) {
        edit->setClickOutsideClearFocusEnable(true);
        edit->setClickOutsideClearFocusEnable(false);
    }
    window.show();
    window.activateWindow();
    // A widget gets keyboard focus only in an active window, so this wait precedes setFocus().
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
        // For the 150 by 30 edit this is offset (149, 29), the last pixel inside. The next case
        // uses (150, 15), the first column outside.
        global = editTopLeft + QPoint(edit->width() - 1, edit->height() - 1);
        break;
    case Cursor::JustOutsideEdit:
        global = editTopLeft + QPoint(edit->width(), edit->height() / 2);
        break;
    }
    QVERIFY(placeCursor(global));
    // The click goes to the target in each row, so only the cursor position can explain a
    // different focus result. The press count shows that the target still gets it.
    QTest::mouseClick(target, Qt::LeftButton);
    QCOMPARE(target->presses, 1);
    QCOMPARE(edit->hasFocus(), keepsFocus);

    // Presses on the edit itself are its own business.
    if (filter == 1) {
        edit->setFocus(Qt::OtherFocusReason);
        // Here the cursor is outside but the press goes to the edit. The receiver decides, and
        // focus stays.
        QVERIFY(placeCursor(target->mapToGlobal(target->rect().center())));
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(edit->hasFocus());
    }
}

TARN_TEST_MAIN(TestZRLineEdit)
#include "tst_zrlineedit.moc"
