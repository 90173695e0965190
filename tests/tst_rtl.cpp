// SPDX-License-Identifier: MIT
// Right to left the controls mirror: texts at the right, the title bar's buttons, the
// drop-down and the clear button at the left, the calendar's "previous" buttons and its
// Sunday column at the right. The same checks left to right show the mirror is exact.
#include "tarntest.h"

#include <zrbasestyletitlebar.h>
#include <zrbutton.h>
#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrcomboedit.h>
#include <zrimagebutton.h>
#include <zrnormaltextinput.h>
#include <zrtext.h>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

QString nameOfButton(QWidget* w)
{
    return w->accessibleName();
}

// Where the edit draws the start of its text.
int textStartX(QLineEdit* edit)
{
    edit->setCursorPosition(0);
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
}

// The parts are laid out as in a window that the application laid out in `direction`.
struct Window
{
    explicit Window(Qt::LayoutDirection direction)
    {
        QApplication::setLayoutDirection(direction);
        auto* layout = new QVBoxLayout(&window);
        bar = new ZRBaseStyleTitleBar(1.0, &window);
        bar->setTitleText(QStringLiteral("Class schedule"));
        bar->setTitleVisible(true);
        bar->setMaxBtnVisible(true);
        bar->setFixedWidth(600);
        layout->addWidget(bar);
        combo = new ZRComboEdit(true, 1.0, &window);
        combo->setFixedSize(300, 40);
        combo->setText(QStringLiteral("Chemistry"));
        layout->addWidget(combo);
        input = new ZRNormalTextInput(1.0, &window);
        input->setFixedSize(300, 32);
        input->setText(QStringLiteral("Room 204"));
        layout->addWidget(input);
        button = new ZRButton(&window);
        button->addContens(QPixmap(16, 16), QStringLiteral("Courses"));
        button->setFixedSize(160, 32);
        layout->addWidget(button);
        calendar = new ZRCalendarWidget(1.0, &window);
        layout->addWidget(calendar);
        window.show();
    }
    ~Window() { QApplication::setLayoutDirection(Qt::LeftToRight); }

    QWidget window;
    ZRBaseStyleTitleBar* bar = nullptr;
    ZRComboEdit* combo = nullptr;
    ZRNormalTextInput* input = nullptr;
    ZRButton* button = nullptr;
    ZRCalendarWidget* calendar = nullptr;
};

} // namespace

class TestRightToLeft : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void controlsMirror_data();
    void controlsMirror();
    void switchingDirectionLater();
};

void TestRightToLeft::controlsMirror_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("left to right") << Qt::LeftToRight;
    QTest::newRow("right to left") << Qt::RightToLeft;
}

void TestRightToLeft::controlsMirror()
{
    QFETCH(Qt::LayoutDirection, direction);
    Window w(direction);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    const bool rtl = direction == Qt::RightToLeft;
    // Mirrors x for the expectations: the left-to-right places, read from the other side.
    const auto leading = [rtl](QWidget* parent, const QRect& r) { return rtl ? parent->width() - 1 - r.right() : r.left(); };

    // Title bar: the title 16 pixels in from its leading side, the buttons 6 in from the other,
    // close at the far end.
    auto* title = w.bar->findChild<ZRText*>(QStringLiteral("titlebar_titleLab"));
    auto* close = w.bar->findChild<ZRImageButton*>(QStringLiteral("titlebar_closeBtn"));
    auto* min = w.bar->findChild<ZRImageButton*>(QStringLiteral("titlebar_minBtn"));
    QCOMPARE(leading(w.bar, title->geometry()), 16);
    QCOMPARE(w.bar->width() - 1 - (rtl ? w.bar->width() - 1 - close->geometry().left() : close->geometry().right()), 6);
    QVERIFY(rtl ? close->x() < min->x() : close->x() > min->x());
    QVERIFY(rtl ? title->x() > min->x() : title->x() < min->x());

    // Combo edit: the button 16 pixels (the padding) in from the trailing side, the text at the
    // leading side.
    auto* dropdown = w.combo->findChild<ZRImageButton*>();
    QVERIFY(dropdown);
    QCOMPARE(w.combo->width() - 1 - leading(w.combo, dropdown->geometry()) - (dropdown->width() - 1), 16);
    const int comboText = textStartX(w.combo);
    QVERIFY2(rtl ? comboText > w.combo->width() / 2 : comboText < w.combo->width() / 2, qPrintable(QString::number(comboText)));

    // Text input: the clear button 8 pixels in from the trailing side, the text kept 30 pixels
    // clear of that side.
    auto* clear = w.input->findChild<ZRImageButton*>();
    QVERIFY(clear->isVisible());
    QCOMPARE(w.input->width() - 1 - leading(w.input, clear->geometry()) - (clear->width() - 1), 8);
    const QMargins margins = w.input->textMargins();
    QCOMPARE(rtl ? margins.left() : margins.right(), 30);
    QCOMPARE(rtl ? margins.right() : margins.left(), 0);
    const int inputText = textStartX(w.input);
    QVERIFY(rtl ? inputText > w.input->width() / 2 : inputText < w.input->width() / 2);

    // Composite button: icon, then text, in reading order.
    auto* icon = w.button->findChild<QLabel*>(QStringLiteral("iconLab"));
    auto* text = w.button->findChild<QLabel*>(QStringLiteral("textLab"));
    QVERIFY(rtl ? icon->x() > text->x() : icon->x() < text->x());

    // Calendar: "previous" at the reading start, Sunday's column first in reading order.
    QList<ZRImageButton*> navi = w.calendar->naviBar()->findChildren<ZRImageButton*>();
    QCOMPARE(navi.size(), 4);
    std::sort(navi.begin(), navi.end(), [](ZRImageButton* a, ZRImageButton* b) { return a->x() < b->x(); });
    QCOMPARE(nameOfButton(navi.first()), rtl ? QStringLiteral("Next year") : QStringLiteral("Previous year"));
    QCOMPARE(nameOfButton(navi.last()), rtl ? QStringLiteral("Previous year") : QStringLiteral("Next year"));
    auto* view = w.calendar->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    const QRect sunday = view->visualRect(view->model()->index(1, 0));
    const QRect saturday = view->visualRect(view->model()->index(1, 6));
    QVERIFY(rtl ? sunday.x() > saturday.x() : sunday.x() < saturday.x());
}

void TestRightToLeft::switchingDirectionLater()
{
    // Built left to right, then the application turns: the margins change sides once, and
    // turning back restores them.
    Window w(Qt::LeftToRight);
    QVERIFY(QTest::qWaitForWindowExposed(&w.window));
    auto* clear = w.input->findChild<ZRImageButton*>();
    const int ltrClearX = clear->x();
    QApplication::setLayoutDirection(Qt::RightToLeft);
    QTRY_COMPARE(w.input->textMargins(), QMargins(30, 0, 0, 0));
    QTRY_COMPARE(clear->x(), 8);
    QApplication::setLayoutDirection(Qt::LeftToRight);
    QTRY_COMPARE(w.input->textMargins(), QMargins(0, 0, 30, 0));
    QTRY_COMPARE(clear->x(), ltrClearX);
    auto* title = w.bar->findChild<ZRText*>(QStringLiteral("titlebar_titleLab"));
    QTRY_COMPARE(title->x(), 16);
}

TARN_TEST_MAIN(TestRightToLeft)
#include "tst_rtl.moc"
