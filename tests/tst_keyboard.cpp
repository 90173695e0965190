// SPDX-License-Identifier: MIT
// The library driven from the keyboard alone: every control that takes focus shows it, on
// light and dark fills and at every ratio; Tab walks the title bar as it stands; the menu
// moves a highlight over its entries and activates them; the calendar pages by keys.
#include "tarntest.h"

#include <zrbasestyletitlebar.h>
#include <zrbutton.h>
#include <zrcalendarcontrol.h>
#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrcheckbox.h>
#include <zrcombobox.h>
#include <zrframelesswidget.h>
#include <zrcomboedit.h>
#include <zrimagebutton.h>
#include <zrlineedit.h>
#include <zrlistview.h>
#include <zrnormaltextinput.h>
#include <zrmenu.h>
#include <zrpushbutton.h>
#include <zrradiobutton.h>
#include <zrroundedimagebutton.h>
#include <zrslider.h>
#include <zrswitchbutton.h>
#include <zrtextbutton.h>

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTableView>
#include <QWidgetAction>

#include <functional>

namespace {

using Factory = std::function<QWidget*(double ratio, QWidget* parent)>;

// Shows `window` active, with the keyboard focus on `first` as Tab would put it there.
bool showActive(QWidget* window, QWidget* first)
{
    // The focus reason matters as much as the widget: clickFocusShowsNoRing below relies on a
    // button looking different after Qt::TabFocusReason than after Qt::MouseFocusReason. With
    // another reason here, a test could start from a state that Tab does not produce.
    return TarnTest::showWithFocus(window, first, Qt::TabFocusReason);
}

// The strongest change of one colour channel between two renders of the same size.
int strongestChange(const QImage& a, const QImage& b)
{
    // The result is the largest single-channel step at any one pixel, not a sum, so a thin ring
    // counts as much as a large area. A pixel going from (250, 250, 250) to (54, 100, 236) changes
    // by 196, 150 and 14 and so scores 196. Alpha is left out. The loops run over the size of `a`,
    // so `b` must be at least as large.
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            most = qMax(most, qMax(qAbs(p.red() - q.red()), qMax(qAbs(p.green() - q.green()), qAbs(p.blue() - q.blue()))));
        }
    }
    return most;
}

// The sizes are truncated to whole pixels: ratio 1.5 gives 144 x 48. The parent passed in owns the
// button, so callers do not delete it.
QWidget* textButton(ZRTextButton::TextButtonColorStyle style, double ratio, QWidget* parent)
{
    auto* b = new ZRTextButton(style, ratio, parent);
    b->setText(QStringLiteral("Join"));
    b->setFixedSize(int((96) * (ratio)), int((32) * (ratio)));
    return b;
}

} // namespace

// QFETCH and addColumn carry the factory in a QVariant, which needs the type declared to the
// meta-type system. The macro specialises a Qt template, so it has to stand outside the unnamed
// namespace and ahead of the first addColumn<Factory>.
Q_DECLARE_METATYPE(Factory)

class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void focusIsShown_data();
    void focusIsShown();
    void clickFocusShowsNoRing();
    void titleBarTabOrderFollowsTheRow();
    void menuHighlightFollowsUpAndDown();
    void menuActivatesTheHighlightedEntry_data();
    void menuActivatesTheHighlightedEntry();
    void calendarKeys_data();
    void calendarKeys();
};

// Crosses 18 controls with three ratios and two fills, which makes 108 rows. Each control is
// stored as a factory rather than a widget, so every row builds a fresh one under its own window.
// The map keys must stay unique, since a repeated key would leave just one of its entries, and
// QMap hands the rows out in alphabetical order.
void TestKeyboard::focusIsShown_data()
{
    QTest::addColumn<Factory>("make");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QColor>("fill");
    const QMap<QString, Factory> controls{
        {"text button, blue fill", [](double r, QWidget* p) { return textButton(ZRTextButton::BlueFill, r, p); }},
        {"text button, white fill", [](double r, QWidget* p) { return textButton(ZRTextButton::WhiteFill, r, p); }},
        {"text button, dark fill", [](double r, QWidget* p) { return textButton(ZRTextButton::DarkFill, r, p); }},
        {"text button, text only", [](double r, QWidget* p) { return textButton(ZRTextButton::LightTextOnly, r, p); }},
        {"image button",
         [](double r, QWidget* p) {
             auto* b = new ZRImageButton(QStringLiteral(":/Icons/controls/dialog_close_primary.svg"),
                                         ZRControlsEnums::AutoState, p);
             b->setFixedSize(int((24) * (r)), int((24) * (r)));
             return b;
         }},
        {"rounded image button",
         [](double r, QWidget* p) {
             auto* b = new ZRRoundedImageButton(QStringLiteral(":/Icons/controls/dialog_min_primary.svg"), p);
             b->setFixedSize(int((40) * (r)), int((40) * (r)));
             b->setBorderRadius(int((8) * (r)), int((8) * (r)));
             return b;
         }},
        {"slider",
         [](double r, QWidget* p) {
             auto* s = new ZRSlider(r, p);
             s->setFixedSize(int((120) * (r)), int((20) * (r)));
             return s;
         }},
        {"composite button",
         [](double, QWidget* p) {
             // This constructor call takes no ratio, so the button keeps its 100 x 32 size in
             // every ratio row.
             auto* b = new ZRButton(p);
             b->setButtonText(QStringLiteral("Courses"));
             b->setFixedSize(100, 32);
             return b;
         }},
        {"check box", [](double r, QWidget* p) { return new ZRCheckBox(QStringLiteral("Remember"), r, p); }},
        {"radio button",
         [](double r, QWidget* p) {
             auto* b = new ZRRadioButton(r, p);
             b->setName(QStringLiteral("Morning"));
             b->setFixedWidth(int((120) * (r)));
             return b;
         }},
        {"switch", [](double r, QWidget* p) { return new ZRSwitchButton(r, p); }},
        {"calendar widget",
         [](double r, QWidget* p) {
             auto* c = new ZRCalendarWidget(r, p);
             // A fixed date keeps the selected cell the same on whatever day the test runs.
             c->setSelectedDate(QDate(2024, 3, 15));
             return c;
         }},
        {"calendar grid",
         [](double r, QWidget* p) {
             auto* c = new ZRCalendarControl(r, p);
             c->setNavigationBarVisible(false);
             c->setSelectedDate(QDate(2024, 3, 15));
             return c;
         }},
        {"list view",
         [](double r, QWidget* p) {
             auto* list = new ZRListView(r, p);
             // A view does not take ownership of its model, so the model is made a child of the
             // list and goes away with it. The model in turn owns the items appended to it.
             auto* model = new QStandardItemModel(list);
             for (const char* row : {"Lesson 1", "Lesson 2"})
                 model->appendRow(new QStandardItem(QString::fromLatin1(row)));
             list->setModel(model);
             list->setFixedSize(int(160 * r), int(80 * r));
             return list;
         }},
        {"text input", [](double r, QWidget* p) { return new ZRNormalTextInput(r, p); }},
        {"line edit", [](double, QWidget* p) { return new ZRLineEdit(p); }},
        {"combo edit",
         [](double r, QWidget* p) {
             auto* e = new ZRComboEdit(false, r, p);
             e->setFixedWidth(int(200 * r));
             return e;
         }},
        {"combo box",
         [](double r, QWidget* p) {
             auto* c = new ZRComboBox(p, r);
             c->addItems({QStringLiteral("Grade 1"), QStringLiteral("Grade 2")});
             return c;
         }},
    };
    for (auto it = controls.cbegin(); it != controls.cend(); ++it) {
        for (double ratio : {1.0, 1.5, 2.0}) {
            // Both backgrounds are needed because a ring that stands out on white could vanish on
            // dark grey, and the other way round.
            for (const QColor& fill : {QColor(Qt::white), QColor(0x38, 0x38, 0x38)}) {
                // The row name is built printf-style, for example "slider, ratio 1.5, dark", so a
                // single combination can be picked out on the command line.
                QTest::addRow("%s, ratio %.1f, %s", qPrintable(it.key()), ratio,
                              fill == Qt::white ? "light" : "dark")
                    << it.value() << ratio << fill;
            }
        }
    }
}

// Compares three renders of one control: at rest, focused by Tab, and at rest again after Backtab.
// All use the same fill, so a difference between them comes from the control itself.
void TestKeyboard::focusIsShown()
{
    QFETCH(Factory, make);
    QFETCH(double, ratio);
    QFETCH(QColor, fill);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    // Created ahead of the control because Qt's default tab order follows the order of creation:
    // one Tab from here must land on the control, and one Backtab must return.
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    layout->addWidget(before);
    QWidget* control = make(ratio, &window);
    layout->addWidget(control);
    QVERIFY(showActive(&window, before));
    // Taken once the window is active and the focus sits on the neighbour. Any earlier, the layout
    // or the window's activation could change the look and be mistaken for the effect of focus.
    const QImage rest = TarnTest::render(control, fill);

    QTest::keyClick(before, Qt::Key_Tab);
    // A composite control hands the focus to the part that takes keys.
    QTRY_VERIFY(QApplication::focusWidget() == control || control->isAncestorOf(QApplication::focusWidget()));
    // Must come after the wait above, or the picture might still show the control without focus.
    const QImage focused = TarnTest::render(control, fill);
    // Visible: some pixel changes by more than a faint tint would.
    QVERIFY2(strongestChange(rest, focused) >= 96,
             qPrintable(QStringLiteral("strongest change %1").arg(strongestChange(rest, focused))));

    // Leaving again restores the look at rest.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Waits for the focus to move before rendering. The comparison that follows has no tolerance,
    // so a single leftover pixel of the ring fails the row.
    QTRY_COMPARE(QApplication::focusWidget(), before);
    QCOMPARE(TarnTest::render(control, fill), rest);
}

void TestKeyboard::clickFocusShowsNoRing()
{
    // The library's own ring marks keyboard focus; a pointer user sees the control as drawn.
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* before = new QPushButton(QStringLiteral("Before"), &window);
    layout->addWidget(before);
    auto* button = static_cast<ZRTextButton*>(textButton(ZRTextButton::BlueFill, 1.0, &window));
    layout->addWidget(button);
    QVERIFY(showActive(&window, before));
    const QImage rest = TarnTest::render(button, Qt::white);
    // Sets the focus with the mouse reason instead of simulating a click: no press or release
    // reaches the button, so focus is the one thing that changes between the two renders.
    button->setFocus(Qt::MouseFocusReason);
    QVERIFY(button->hasFocus());
    QCOMPARE(TarnTest::render(button, Qt::white), rest);
    // The focus has to leave first. Calling setFocus on a widget that already has it does nothing,
    // so the button would never receive the Tab reason.
    before->setFocus(Qt::TabFocusReason);
    button->setFocus(Qt::TabFocusReason);
    QVERIFY(TarnTest::render(button, Qt::white) != rest);
}

// Takes the buttons' positions on screen as the truth and checks that Tab visits them from left to
// right, whatever order they were created in.
void TestKeyboard::titleBarTabOrderFollowsTheRow()
{
    ZRFramelessWidget window(1.0);
    auto* bar = qobject_cast<ZRBaseStyleTitleBar*>(window.titleBar());
    QVERIFY(bar);
    // findChildren also returns hidden buttons, while Tab skips them. The optional buttons are
    // therefore switched on, so that the row found and the row walked can match.
    bar->setMaxBtnVisible(true);
    bar->setRefreshBtnVisible(true);
    bar->setClearCacheBtnVisible(true);
    bar->setExportBtnVisible(true);
    window.resize(600, 300);
    QList<ZRImageButton*> row = bar->findChildren<ZRImageButton*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(row.size(), 6);
    // Showing the window comes before sorting because the sort reads x(), which is settled only
    // when the layout has placed the buttons.
    QVERIFY(showActive(&window, row.first()));
    std::sort(row.begin(), row.end(), [](ZRImageButton* a, ZRImageButton* b) { return a->x() < b->x(); });
    // Sorting may have put another button first, so the walk is restarted from the leftmost one.
    row.first()->setFocus(Qt::TabFocusReason);
    QList<QWidget*> visited{QApplication::focusWidget()};
    // The starting button is already in the list, so six buttons take five Tab presses.
    for (int i = 1; i < row.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    // Copied into a list of QWidget pointers because QCOMPARE needs both sides to have the same
    // type.
    QList<QWidget*> expected;
    for (ZRImageButton* b : row)
        expected << b;
    QCOMPARE(visited, expected);
    QCOMPARE(visited.last()->objectName(), QStringLiteral("titlebar_closeBtn"));
}

namespace {

// A menu of three entries, a button, a plain widget holding a label, and another button, so the
// tests can tell an entry with its own click signal from one without. The order of the addItem
// calls fixes the key count: one Down reaches `open`, two reach `row`, three reach `remove`.
struct MenuFixture
{
    ZRMenu menu;
    ZRTextButton* open = nullptr;
    QWidget* row = nullptr;
    ZRTextButton* remove = nullptr;

    MenuFixture()
    {
        open = new ZRTextButton(ZRTextButton::WhiteFill, 1.0);
        open->setText(QStringLiteral("Open"));
        open->setFixedSize(120, 32);
        row = new QWidget;
        row->setFixedSize(120, 32);
        new QLabel(QStringLiteral("Share"), row);
        remove = new ZRTextButton(ZRTextButton::WhiteFill, 1.0);
        remove->setText(QStringLiteral("Delete"));
        remove->setFixedSize(120, 32);
        menu.addItem(open);
        menu.addItem(row);
        menu.addItem(remove);
    }

    // Finds the action behind an entry by its default widget, which works as long as the menu
    // wraps its entries in QWidgetAction. Returns null for a widget that is not an entry.
    QWidgetAction* actionOf(QWidget* w) const
    {
        for (QAction* a : menu.actions()) {
            auto* wa = qobject_cast<QWidgetAction*>(a);
            if (wa && wa->defaultWidget() == w)
                return wa;
        }
        return nullptr;
    }

    // Whether the menu shows the accent ring along the left edge of `entry`.
    bool highlighted(QWidget* entry) const
    {
        // grab() is not const, hence the cast. The sample point is the middle of the entry's left
        // edge, 16 pixels down for a 32-pixel entry, and three columns are tried so that a
        // slightly inset ring is still found. Widget coordinates serve as image coordinates, which
        // holds at a device pixel ratio of 1 and for entries that are direct children of the menu.
        const QImage image = const_cast<ZRMenu&>(menu).grab().toImage();
        const QPoint p = entry->geometry().topLeft() + QPoint(0, entry->height() / 2);
        for (int dx = 0; dx < 3; ++dx) {
            if (TarnTest::fuzzyColor(image.pixelColor(p + QPoint(dx, 0)), QColor(54, 100, 236), 40))
                return true;
        }
        return false;
    }

    // popup() returns at once, whereas exec() would block in its own event loop and the test could
    // send no keys.
    bool show()
    {
        menu.popup(QPoint(40, 40));
        return QTest::qWaitForWindowExposed(&menu);
    }
};

} // namespace

void TestKeyboard::menuHighlightFollowsUpAndDown()
{
    MenuFixture f;
    QVERIFY(f.show());
    // An opened menu starts with no highlight, so the first Down lands on the first entry and not
    // on the second.
    QVERIFY(!f.highlighted(f.open));
    QTest::keyClick(&f.menu, Qt::Key_Down);
    QTRY_VERIFY(f.highlighted(f.open));
    QVERIFY(!f.highlighted(f.row));
    // Moving the highlight may also move the focus into an entry, so the key goes to whichever
    // widget has the focus, and to the menu if none has.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.menu, Qt::Key_Down);
    QTRY_VERIFY(f.highlighted(f.row));
    QVERIFY(!f.highlighted(f.open));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.menu, Qt::Key_Down);
    QTRY_VERIFY(f.highlighted(f.remove));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.menu, Qt::Key_Up);
    QTRY_VERIFY(f.highlighted(f.row));
}

void TestKeyboard::menuActivatesTheHighlightedEntry_data()
{
    QTest::addColumn<int>("key");
    // The number of Down presses also selects the target: 3 means the `remove` button, 2 the plain
    // row.
    QTest::addColumn<int>("downs");
    QTest::newRow("return on a button") << int(Qt::Key_Return) << 3;
    QTest::newRow("enter on a button") << int(Qt::Key_Enter) << 3;
    QTest::newRow("space on a button") << int(Qt::Key_Space) << 3;
    QTest::newRow("return on a plain row") << int(Qt::Key_Return) << 2;
}

void TestKeyboard::menuActivatesTheHighlightedEntry()
{
    QFETCH(int, key);
    QFETCH(int, downs);
    MenuFixture f;
    QWidget* target = downs == 3 ? static_cast<QWidget*>(f.remove) : f.row;
    // The spies are connected before the menu opens, so a stray activation while it is shown or
    // navigated is counted too and breaks the exact counts below.
    QSignalSpy clicked(f.remove, &QAbstractButton::clicked);
    QSignalSpy otherClicked(f.open, &QAbstractButton::clicked);
    QSignalSpy triggered(&f.menu, &QMenu::triggered);
    QSignalSpy entryTriggered(f.actionOf(target), &QAction::triggered);
    QVERIFY(f.show());
    for (int i = 0; i < downs; ++i)
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.menu, Qt::Key_Down);
    QTRY_VERIFY(f.highlighted(target));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f.menu, Qt::Key(key));
    // Exactly one, not at least one: a button's own click and the menu's key handling could each
    // trigger the entry, and that would show here as 2.
    QCOMPARE(entryTriggered.count(), 1);
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.first().first().value<QAction*>(), f.actionOf(target));
    // The plain row has no click signal, so its activation shows only through the action, and
    // `remove` must stay unclicked.
    QCOMPARE(clicked.count(), downs == 3 ? 1 : 0);
    QCOMPARE(otherClicked.count(), 0);
    QTRY_VERIFY(!f.menu.isVisible());
}

// Every row starts from 15 March 2024. Left and Right move one day, Up and Down seven (15 + 7 =
// 22, 15 - 7 = 8), and the page keys one month. The 15th exists in every month, so paging never
// has to shorten the day.
void TestKeyboard::calendarKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QDate>("selected");
    QTest::addColumn<QString>("label");
    QTest::newRow("right") << int(Qt::Key_Right) << QDate(2024, 3, 16) << "2024/03";
    QTest::newRow("left") << int(Qt::Key_Left) << QDate(2024, 3, 14) << "2024/03";
    QTest::newRow("down") << int(Qt::Key_Down) << QDate(2024, 3, 22) << "2024/03";
    QTest::newRow("up a week") << int(Qt::Key_Up) << QDate(2024, 3, 8) << "2024/03";
    QTest::newRow("page down") << int(Qt::Key_PageDown) << QDate(2024, 4, 15) << "2024/04";
    QTest::newRow("page up") << int(Qt::Key_PageUp) << QDate(2024, 2, 15) << "2024/02";
}

void TestKeyboard::calendarKeys()
{
    QFETCH(int, key);
    QFETCH(QDate, selected);
    QFETCH(QString, label);
    ZRCalendarWidget calendar(1.0);
    calendar.setSelectedDate(QDate(2024, 3, 15));
    // This is the object name Qt gives the table inside QCalendarWidget, and that table is what
    // handles the keys. The name is internal to Qt, so the check below stops the test if the
    // lookup finds nothing.
    auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    QVERIFY(showActive(&calendar, view));
    // Connected after the initial selection, so only signals caused by the key are recorded. The
    // number of signals is left open; the last one must carry the final date.
    QSignalSpy dateSelected(&calendar, &ZRCalendarWidget::dateSelected);
    QTest::keyClick(view, Qt::Key(key));
    QCOMPARE(calendar.selectedDate(), selected);
    QVERIFY(!dateSelected.isEmpty());
    QCOMPARE(dateSelected.last().first().toDate(), selected);
    // Takes the first label found in the navigation bar, so this depends on the month label being
    // that one.
    auto* dateLabel = calendar.naviBar()->findChild<QLabel*>();
    QVERIFY(dateLabel);
    QCOMPARE(dateLabel->text(), label);

    // Return takes the day: the grid reports it as activated.
    auto* grid = calendar.findChild<ZRCalendarControl*>();
    // Created after the navigation key, so the count of 1 belongs to Return alone.
    QSignalSpy activated(grid, &QCalendarWidget::activated);
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.first().first().toDate(), selected);
}

TARN_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
