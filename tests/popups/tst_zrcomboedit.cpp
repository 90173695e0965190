// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrbasestyleitemdelegate.h>
#include <zrcomboedit.h>
#include <zrcontrolsenums.h>
#include <zrimagebutton.h>
#include <zrlistview.h>
#include <zrpopup.h>

#include <QApplication>
#include <QCursor>
#include <QLayout>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QWindow>

namespace {

using TarnTest::placeCursor;

// Numbering starts at zero, so rows(3) gives "row 0" to "row 2", and rows(0) gives an empty list.
QStringList rows(int n)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << QStringLiteral("row %1").arg(i);
    return list;
}

// Builds the full sheet text that the edit is expected to generate. It is compared as a plain
// string, so order, spacing and lower-case colours all count. The corners come in the order top
// left, bottom left, top right, bottom right. The padding is passed once but fills both sides,
// because %9 occurs twice.
QString editSheet(const QString& text, const QString& bk, int border, const QString& borderColor, int tl, int bl,
                  int tr, int br, int padding)
{
    return QStringLiteral("QLineEdit.zrComboEdit{color:%1;background-color:%2;border:%3px solid %4;"
                          "border-top-left-radius:%5px;border-bottom-left-radius:%6px;"
                          "border-top-right-radius:%7px;border-bottom-right-radius:%8px;"
                          "padding-left:%9px;padding-right:%9px;}")
        .arg(text, bk, QString::number(border), borderColor, QString::number(tl), QString::number(bl),
             QString::number(tr), QString::number(br), QString::number(padding));
}

// The search stops at direct children, so an image button deeper down, inside the popup for
// example, cannot be taken for the dropdown button. The result is null if there is none.
ZRImageButton* dropdownButton(ZRComboEdit* edit)
{
    return edit->findChild<ZRImageButton*>(QString(), Qt::FindDirectChildrenOnly);
}

// This search is recursive and needs no name, because the popup stays in the edit's object tree
// even though it is a window of its own.
ZRPopup* popupOf(ZRComboEdit* edit)
{
    return edit->findChild<ZRPopup*>();
}

// Finds the list by its object name, the same name that the selectors of the list's style sheet
// use. A rename would break both the lookup and the styling.
ZRListView* listOf(ZRComboEdit* edit)
{
    return edit->findChild<ZRListView*>(QStringLiteral("zrComboEditList"));
}

// The same button with a given image map, to compare what the edit's button shows.
QImage buttonWith(const QMap<int, QString>& icons, const QSize& size)
{
    // The expected picture comes from the same button class at the same size, so the comparison
    // depends on the image map and not on how an SVG is rasterised on this machine.
    ZRImageButton reference(icons, ZRControlsEnums::AutoState, nullptr);
    reference.setFixedSize(size);
    return TarnTest::render(&reference);
}

// Images expected while the popup is closed. Hover and Pressed share one file, so a render cannot
// tell these two states apart.
const QMap<int, QString> kPullDown{
    {ZRControlsEnums::Normal, QStringLiteral(":/Icons/account/pulldown_CountryCode_primary.svg")},
    {ZRControlsEnums::Hover, QStringLiteral(":/Icons/account/pulldown_CountryCode_hover.svg")},
    {ZRControlsEnums::Pressed, QStringLiteral(":/Icons/account/pulldown_CountryCode_hover.svg")},
    {ZRControlsEnums::Disabled, QStringLiteral(":/Icons/account/pulldown_disabled.svg")}};
// Images expected while the popup is open, with the same sharing between Hover and Pressed.
const QMap<int, QString> kPullUp{
    {ZRControlsEnums::Normal, QStringLiteral(":/Icons/account/pullup_primary.svg")},
    {ZRControlsEnums::Hover, QStringLiteral(":/Icons/account/pullup_hovered.svg")},
    {ZRControlsEnums::Pressed, QStringLiteral(":/Icons/account/pullup_hovered.svg")},
    {ZRControlsEnums::Disabled, QStringLiteral(":/Icons/account/pullup_disabled.svg")}};

// An edit with a delegate and a model of `n` rows in a window placed on the screen.
struct EditScene
{
    // Sets everything up without showing it, so a test can still change the edit before calling
    // show(). Passing false for withDelegate leaves the list with its own delegate.
    EditScene(int n, double ratio = 1.0, bool withDelegate = true)
        : model(rows(n))
    {
        window.setGeometry(80, 80, 400, 120);
        edit = new ZRComboEdit(true, ratio, &window);
        // Only the height follows the ratio, and the fraction is cut: 40 * 1.33 = 53.2 gives 53.
        // The width stays 240, so tests read the size back from the edit instead of assuming it.
        edit->setGeometry(20, 20, 240, int(40 * ratio));
        if (withDelegate)
            edit->setItemDelegate(new ZRBaseStyleItemDelegate(edit, ratio));
        edit->setModel(&model);
        other = new QWidget(&window);
        other->setGeometry(300, 20, 80, 80);
    }


    bool show()
    {
        // The pointer is parked at (5, 5), outside the window that starts at (80, 80), so no hover
        // state is active when the test begins. If the pointer cannot be placed, the test fails
        // here rather than later with a puzzling result.
        if (!placeCursor(QPoint(5, 5)))
            return false;
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }

    // Declared before the window on purpose. Members are destroyed in reverse order, so the window
    // deletes the edit first and the model is still alive while that happens.
    QStringListModel model;
    QWidget window;
    // Both widgets are children of the window and are deleted with it; these pointers own nothing.
    ZRComboEdit* edit = nullptr;
    QWidget* other = nullptr;
};

} // namespace

// Each test builds its own edit and model, so no widget state passes from one to the next. The
// mouse pointer is shared by the whole desktop, which is why tests that depend on it place it
// themselves.
class TestZRComboEdit : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void scaledDefaults_data();
    void scaledDefaults();
    void styleSheetFollowsSettersAndFocus();
    void popupListStyleSheet_data();
    void popupListStyleSheet();
    void popupGeometry_data();
    void popupGeometry();
    void popupWithoutDelegate();
    void dropdownButtonFollowsRows();
    void buttonTogglesPopupAndSwitchesImages();
    void keysOpenPickAndClose_data();
    void keysOpenPickAndClose();
    void rowClickActivatesAndCloses();
    void pressOutsideCloses();
    void forbiddenSwallowsClicks();
    void dropdownButtonOffset();
    void placeholderNeverLooksLikeAValue_data();
    void placeholderNeverLooksLikeAValue();
};

void TestZRComboEdit::scaledDefaults_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("radius");
    QTest::addColumn<int>("padding");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("font");
    QTest::addColumn<int>("button");
    // The base sizes at ratio 1; the rows below are these numbers scaled and made whole.
    QTest::newRow("1") << 1.0 << 6 << 16 << 2 << 16 << 24;
    // 6 * 1.25 = 7.5 is expected as 8 and 2 * 1.25 = 2.5 as 3, so radius and border must not
    // simply drop the fraction.
    QTest::newRow("1.25") << 1.25 << 8 << 20 << 3 << 20 << 30;
    // This ratio tells the roundings apart. 16 * 1.33 = 21.28 becomes 22 as padding but 21 as font
    // size, and 24 * 1.33 = 31.92 becomes 31 for the button. Using one rounding for all of them
    // would break this row.
    QTest::newRow("1.33") << 1.33 << 8 << 22 << 3 << 21 << 31;
}

void TestZRComboEdit::scaledDefaults()
{
    QFETCH(double, ratio);
    QFETCH(int, radius);
    QFETCH(int, padding);
    QFETCH(int, border);
    QFETCH(int, font);
    QFETCH(int, button);

    // The edit has no parent and is never shown, so every value checked here must already be in
    // place when the constructor returns.
    ZRComboEdit edit(true, ratio, nullptr);
    QCOMPARE(edit.property("class").toString(), QStringLiteral("zrComboEdit"));
    // Without focus the border has the same colour as the background. It takes up its width but
    // cannot be seen.
    QCOMPARE(edit.styleSheet(), editSheet(QStringLiteral("#2d2d33"), QStringLiteral("#f5f7fa"), border,
                                          QStringLiteral("#f5f7fa"), radius, radius, radius, radius, padding));
    QCOMPARE(edit.font().pixelSize(), font);
    QCOMPARE(dropdownButton(&edit)->size(), QSize(button, button));
    // The right margin of the layout equals the padding, which keeps the dropdown button that far
    // from the edge.
    QCOMPARE(edit.layout()->contentsMargins(), QMargins(0, 0, padding, 0));
    QCOMPARE(edit.contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(edit.alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    QCOMPARE(edit.palette().brush(QPalette::Active, QPalette::PlaceholderText).color(), QColor(156, 160, 170));
    // The popup is created together with the edit and starts hidden, so popupOf() finds it before
    // the first opening.
    QVERIFY(popupOf(&edit)->isHidden());
}

void TestZRComboEdit::styleSheetFollowsSettersAndFocus()
{
    QWidget window;
    window.resize(300, 100);
    auto* edit = new ZRComboEdit(true, 1.0, &window);
    edit->setGeometry(10, 10, 200, 40);
    auto* other = new QLineEdit(&window);
    other->setGeometry(10, 60, 200, 30);
    window.show();
    window.activateWindow();
    // Widgets gain keyboard focus only in the active window, so the focus steps below have to wait
    // for activation.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // Focus is moved away from the edit first. Otherwise activation might already have given it
    // focus, and the later setFocus() would change nothing and emit nothing.
    other->setFocus();
    QTRY_VERIFY(other->hasFocus());

    edit->setTextColor(QColor(1, 2, 3));
    // Given in upper case but expected as #abcdef, because the sheet carries the colour's
    // normalised lower-case name.
    edit->setBkColor(QColor(QStringLiteral("#ABCDEF")));
    // Four different radii show up any mix-up of corners between the setter and the sheet.
    edit->setBorderRadius(1, 2, 3, 4);
    edit->setPadding(7);
    edit->setBorder(QColor(255, 0, 0), 1);
    // Only the border colour varies with focus from here on, so it is the single parameter.
    const auto sheet = [](const QString& border) {
        return editSheet(QStringLiteral("#010203"), QStringLiteral("#abcdef"), 1, border, 1, 2, 3, 4, 7);
    };
    QCOMPARE(edit->styleSheet(), sheet(QStringLiteral("#ff0000")));

    // The spy is created after the first focus move, so its count starts at zero for the changes
    // made below.
    QSignalSpy focus(edit, &ZRComboEdit::focusChanged);
    edit->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus.count(), 1);
    QCOMPARE(edit->styleSheet(), sheet(QStringLiteral("#3664ec")));
    other->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(focus.count(), 2);
    QCOMPARE(focus.at(0).at(0).toBool(), true);
    QCOMPARE(focus.at(1).at(0).toBool(), false);
    // After focus is lost the border takes the background colour; the red given to setBorder()
    // does not come back.
    QCOMPARE(edit->styleSheet(), sheet(QStringLiteral("#abcdef")));

    // Without the focus border the border is always drawn in the background colour.
    edit->showFocusBorder(false);
    edit->setFocus(Qt::TabFocusReason);
    // Switching off the focus border affects the drawing only. The signal is still emitted when
    // focus arrives.
    QTRY_COMPARE(focus.count(), 3);
    QCOMPARE(edit->styleSheet(), sheet(QStringLiteral("#abcdef")));

    // The generated sheet really draws: the focused border and the background.
    edit->showFocusBorder(true);
    const QImage img = TarnTest::render(edit);
    // The edit is 200 by 40. Pixel (100, 0) lies on the one-pixel top border, far from the rounded
    // corners, and (100, 20) lies in the middle of the background.
    TARN_COMPARE_COLOR(img.pixelColor(100, 0), QColor(0x36, 0x64, 0xec), 0);
    TARN_COMPARE_COLOR(img.pixelColor(100, 20), QColor(0xab, 0xcd, 0xef), 0);
}

void TestZRComboEdit::popupListStyleSheet_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("expected");
    // 8 * 1.5 = 12 serves as both the bar width and the list radius, and the handle radius is half
    // of that, 6.
    QTest::newRow("1.5") << 1.5
                         << QStringLiteral("QListView#zrComboEditList QScrollBar:vertical{background:white;width:12px;}"
                                           "QListView#zrComboEditList QScrollBar::handle:vertical{background:#f2f3f5;"
                                           "width:12px;border-radius:6px;}"
                                           "QListView#zrComboEditList{border-radius:12px;}");
    // 8 * 1.3 = 10.4. The scroll bar is cut to 10 and its handle radius to 5, while the list's own
    // radius keeps the fraction as 10.4px.
    QTest::newRow("1.3") << 1.3
                         << QStringLiteral("QListView#zrComboEditList QScrollBar:vertical{background:white;width:10px;}"
                                           "QListView#zrComboEditList QScrollBar::handle:vertical{background:#f2f3f5;"
                                           "width:10px;border-radius:5px;}"
                                           "QListView#zrComboEditList{border-radius:10.4px;}");
}

void TestZRComboEdit::popupListStyleSheet()
{
    QFETCH(double, ratio);
    QFETCH(QString, expected);
    ZRComboEdit edit(true, ratio, nullptr);
    // The popup has not been opened yet, so the list and its sheet must come from the edit's
    // constructor.
    ZRListView* list = listOf(&edit);
    QVERIFY(list);
    QCOMPARE(list->styleSheet(), expected);
    QCOMPARE(list->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // Checking the class by name goes through the meta-object, so the test needs no header for the
    // scroll bar class.
    QVERIFY(list->verticalScrollBar()->inherits("ZRScrollBar"));
}

void TestZRComboEdit::popupGeometry_data()
{
    QTest::addColumn<int>("rowCount");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<int>("shownRows");
    QTest::addColumn<int>("rowHeight");
    QTest::addColumn<int>("margin");
    // At most five rows are shown by default, so the popup is 5 * 32 + 2 * 8 = 176 high.
    QTest::newRow("12 rows") << 12 << 1.0 << QPoint() << 5 << 32 << 8;
    // With fewer rows than the limit the popup shrinks to fit them: 3 * 32 + 2 * 8 = 112.
    QTest::newRow("3 rows") << 3 << 1.0 << QPoint() << 3 << 32 << 8;
    QTest::newRow("3 rows, offset") << 3 << 1.0 << QPoint(5, 4) << 3 << 32 << 8;
    // 32 * 1.33 = 42.56 is cut to 42 and 8 * 1.33 = 10.64 goes up to 11, so the popup is 5 * 42 +
    // 2 * 11 = 232 high.
    QTest::newRow("12 rows at 1.33") << 12 << 1.33 << QPoint() << 5 << 42 << 11;
}

void TestZRComboEdit::popupGeometry()
{
    QFETCH(int, rowCount);
    QFETCH(double, ratio);
    QFETCH(QPoint, offset);
    QFETCH(int, shownRows);
    QFETCH(int, rowHeight);
    QFETCH(int, margin);

    EditScene s(rowCount, ratio);
    // The offset is set before opening, because the position is worked out when the popup is
    // shown.
    s.edit->setPopupPosOffset(offset);
    QVERIFY(s.show());
    QCOMPARE(s.edit->count(), rowCount);
    s.edit->showPopup();
    ZRPopup* popup = popupOf(s.edit);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QCOMPARE(popup->size(), QSize(s.edit->width(), rowHeight * shownRows + 2 * margin));
    // The popup hangs from the lower left corner of the edit, in global coordinates, and the
    // offset is added to that point.
    QCOMPARE(popup->pos(), s.edit->mapToGlobal(QPoint(0, s.edit->height()) + offset));

    // Every row that fits is fully inside the list; a scroll bar only when rows are left over.
    ZRListView* list = listOf(s.edit);
    // The list's geometry may settle only once events are processed, hence the retry. At ratio 1
    // with five rows it is (8, 8, 224, 160), the popup less its margin on every side.
    QTRY_COMPARE(list->geometry(), QRect(margin, margin, s.edit->width() - 2 * margin, rowHeight * shownRows));
    QCOMPARE(list->verticalScrollBar()->isVisible(), rowCount > shownRows);
    for (int row = 0; row < shownRows; ++row)
        QVERIFY(list->viewport()->rect().contains(list->visualRect(s.model.index(row, 0))));

    s.edit->hidePopup();
    QVERIFY(popup->isHidden());
}

void TestZRComboEdit::popupWithoutDelegate()
{
    EditScene s(3, 1.0, false);
    QVERIFY(s.show());
    s.edit->showPopup();
    ZRPopup* popup = popupOf(s.edit);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Without the delegate the row height depends on the font and style, so it is read from the
    // list and not written down as a number.
    const int rowHeight = listOf(s.edit)->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    // 16 stands for the top and bottom margin of 8 each.
    QCOMPARE(popup->height(), 3 * rowHeight + 16);

    // With neither delegate nor rows, the usual row height stands in.
    s.edit->hidePopup();
    s.model.setStringList({});
    // An empty model together with a negative limit must not pull the height below the margins: no
    // rows plus 2 * 8 leaves 16.
    s.edit->setMaxVisibleItems(-3);
    s.edit->showPopup();
    QCOMPARE(popup->height(), 16);
}

void TestZRComboEdit::dropdownButtonFollowsRows()
{
    EditScene s(1);
    QVERIFY(s.show());
    ZRImageButton* btn = dropdownButton(s.edit);
    QVERIFY(btn->isVisible());
    // The button is checked straight after the change, without waiting, so the edit has to react
    // directly to the model's row signals.
    s.model.removeRows(0, 1);
    QVERIFY(btn->isHidden());
    s.model.insertRows(0, 1);
    QVERIFY(btn->isVisible());
    QStringListModel empty;
    s.edit->setModel(&empty);
    QVERIFY(btn->isHidden());
    s.model.removeRows(0, 1); // the former model no longer drives the button
    s.model.insertRows(0, 2);
    QVERIFY(btn->isHidden());

    // Built as a plain edit: no button whatever the model holds, until enabled.
    QStringListModel full(rows(4));
    // Created on the stack although it has a parent. It is declared after the scene, so it is
    // destroyed first and takes itself out of the window's children before the window would delete
    // it. The model above it outlives it for the same reason.
    ZRComboEdit plain(false, 1.0, &s.window);
    plain.setModel(&full);
    // A child added to a window that is already shown stays hidden until it is shown itself, and
    // the button can only be visible if the edit is.
    plain.show();
    ZRImageButton* plainBtn = dropdownButton(&plain);
    QVERIFY(plainBtn->isHidden());
    full.removeRows(0, 1);
    full.insertRows(0, 1);
    QVERIFY(plainBtn->isHidden());
    // Enabling has to look at the rows already present: the model holds four again and does not
    // change at this moment, so no row signal would bring the button up.
    plain.setEnableCombo(true);
    QVERIFY(plainBtn->isVisible());
}

void TestZRComboEdit::buttonTogglesPopupAndSwitchesImages()
{
    EditScene s(12);
    QVERIFY(s.show());
    ZRImageButton* btn = dropdownButton(s.edit);
    ZRPopup* popup = popupOf(s.edit);
    // With the pointer off the button its automatic state stays Normal, the state the reference
    // buttons are drawn in. A pointer over it would pick the hover image.
    QVERIFY(placeCursor(btn->mapToGlobal(QPoint(-40, btn->height() / 2)))); // over the edit, off the button
    QCOMPARE(TarnTest::render(btn), buttonWith(kPullDown, btn->size()));
    // Makes sure the two image maps really look different; otherwise the comparisons before and
    // after the click would prove nothing.
    QVERIFY(buttonWith(kPullDown, btn->size()) != buttonWith(kPullUp, btn->size()));

    QTest::mouseClick(btn, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    QVERIFY(popup->isVisible());
    QCOMPARE(TarnTest::render(btn), buttonWith(kPullUp, btn->size()));

    // A press over the edit does not close the popup, so the button's click toggles it.
    QTest::mouseClick(btn, Qt::LeftButton);
    QVERIFY(popup->isHidden());
    QCOMPARE(TarnTest::render(btn), buttonWith(kPullDown, btn->size()));
}

void TestZRComboEdit::keysOpenPickAndClose_data()
{
    // Keys and modifiers travel as int columns, which need no metatype registration, and are cast
    // back where they are used.
    QTest::addColumn<int>("openKey");
    QTest::addColumn<int>("openModifiers");
    QTest::addColumn<int>("closeKey");
    QTest::addColumn<int>("closeModifiers");
    QTest::addColumn<int>("activatedRow"); // -1: closed without a pick
    // Opening makes row 0 current and the test then presses Down once, so a pick reports row 1.
    QTest::newRow("Down, Return picks") << int(Qt::Key_Down) << int(Qt::NoModifier) << int(Qt::Key_Return)
                                        << int(Qt::NoModifier) << 1;
    // Enter on the number pad is a key of its own and arrives with the keypad modifier, so it is
    // covered separately from Return.
    QTest::newRow("Alt+Down, Enter picks") << int(Qt::Key_Down) << int(Qt::AltModifier) << int(Qt::Key_Enter)
                                           << int(Qt::KeypadModifier) << 1;
    QTest::newRow("F4, Escape closes") << int(Qt::Key_F4) << int(Qt::NoModifier) << int(Qt::Key_Escape)
                                       << int(Qt::NoModifier) << -1;
    QTest::newRow("Down, F4 closes") << int(Qt::Key_Down) << int(Qt::NoModifier) << int(Qt::Key_F4)
                                     << int(Qt::NoModifier) << -1;
    QTest::newRow("Down, Alt+Up closes") << int(Qt::Key_Down) << int(Qt::NoModifier) << int(Qt::Key_Up)
                                         << int(Qt::AltModifier) << -1;
}

void TestZRComboEdit::keysOpenPickAndClose()
{
    QFETCH(int, openKey);
    QFETCH(int, openModifiers);
    QFETCH(int, closeKey);
    QFETCH(int, closeModifiers);
    QFETCH(int, activatedRow);
    EditScene s(12);
    QVERIFY(s.show());
    s.window.activateWindow();
    s.edit->setFocus();
    QTRY_VERIFY(s.edit->hasFocus());
    ZRPopup* popup = popupOf(s.edit);
    ZRListView* list = listOf(s.edit);
    // The spy is in place before the popup opens, so the count also proves that opening and moving
    // through the rows activates nothing.
    QSignalSpy activated(s.edit, &ZRComboEdit::activated);

    QTest::keyClick(s.edit, Qt::Key(openKey), Qt::KeyboardModifiers(openModifiers));
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    // Opening hands keyboard focus to the list, which is why the following keys are sent there and
    // not to the edit.
    QTRY_VERIFY(list->hasFocus());
    QCOMPARE(list->currentIndex().row(), 0);
    // The list's own arrows move the current row.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->currentIndex().row(), 1);

    QTest::keyClick(list, Qt::Key(closeKey), Qt::KeyboardModifiers(closeModifiers));
    QVERIFY(popup->isHidden());
    // However the popup was closed, focus must return to the edit so that typing can go on.
    QTRY_VERIFY(s.edit->hasFocus());
    QCOMPARE(activated.count(), activatedRow < 0 ? 0 : 1);
    if (activatedRow >= 0)
        QCOMPARE(activated.at(0).at(0).toInt(), activatedRow);
}

void TestZRComboEdit::rowClickActivatesAndCloses()
{
    EditScene s(12);
    // Text typed beforehand must survive the pick, which is checked at the end: the edit reports
    // the row but does not copy its text.
    s.edit->setText(QStringLiteral("typed"));
    QVERIFY(s.show());
    s.edit->showPopup();
    ZRPopup* popup = popupOf(s.edit);
    QVERIFY(QTest::qWaitForWindowExposed(popup));
    ZRListView* list = listOf(s.edit);
    QSignalSpy activated(s.edit, &ZRComboEdit::activated);
    QSignalSpy itemBtn(s.edit, &ZRComboEdit::itemBtnClicked);
    QSignalSpy current(s.edit, &ZRComboEdit::currentIndexChanged);

    s.edit->setCurrentIndex(7); // scrolls row 7 into view, emits nothing
    QCOMPARE(list->currentIndex().row(), 7);
    QCOMPARE(activated.count(), 0);

    // Row 6 differs from the current row 7, so the signal must carry the clicked row and not the
    // current one.
    const QModelIndex target = s.model.index(6, 0);
    QTRY_VERIFY(list->viewport()->rect().contains(list->visualRect(target)));
    const QPoint local = list->visualRect(target).center();
    // The user's pointer is over the popup when clicking a row.
    QVERIFY(placeCursor(list->viewport()->mapToGlobal(local)));
    // With the pointer over the popup, closing on an outside press is switched off. The close seen
    // below can therefore only come from the row click.
    QTRY_VERIFY(!popup->allowAutoClose());

    QSignalSpy closed(popup, &ZRWidget::closed);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, local);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 6);
    // Exactly one close is expected, so picking a row must not close the popup a second time by
    // another route.
    QCOMPARE(closed.count(), 1);
    QVERIFY(popup->isHidden());
    QCOMPARE(s.edit->text(), QStringLiteral("typed"));
    QCOMPARE(itemBtn.count(), 0); // declared for users; the edit never emits these
    QCOMPARE(current.count(), 0);
}

void TestZRComboEdit::pressOutsideCloses()
{
    EditScene s(3);
    QVERIFY(s.show());
    s.edit->showPopup();
    ZRPopup* popup = popupOf(s.edit);
    QVERIFY(QTest::qWaitForWindowExposed(popup));

    // Simulated clicks do not move the pointer, so it is placed to match each press, as it would
    // be for a real user.
    QVERIFY(placeCursor(s.edit->mapToGlobal(QPoint(10, 10))));
    QTest::mouseClick(s.edit, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    // The edit belongs to the popup's owner, so a press on it leaves the popup open; only the
    // press on the neighbouring widget closes it.
    QVERIFY(popup->isVisible());
    QVERIFY(placeCursor(s.other->mapToGlobal(QPoint(10, 10))));
    QTest::mouseClick(s.other, Qt::LeftButton);
    QVERIFY(popup->isHidden());
    QTest::keyClick(s.edit, Qt::Key_Escape); // no keyboard closing of its own, nothing to close
    QVERIFY(popup->isHidden());
}

void TestZRComboEdit::forbiddenSwallowsClicks()
{
    EditScene s(12);
    QVERIFY(s.show());
    s.window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&s.window));
    s.other->setFocusPolicy(Qt::StrongFocus);
    s.other->setFocus();
    // Focus starts on the other widget, so the check after the clicks shows that the edit did not
    // gain it.
    QTRY_VERIFY(s.other->hasFocus());

    s.edit->setForbiddenEdit(true);
    QVERIFY(s.edit->isReadOnly());
    QCOMPARE(s.edit->focusPolicy(), Qt::NoFocus);
    ZRImageButton* btn = dropdownButton(s.edit);
    // Clicks go to the native window so that Qt itself picks the topmost widget under the point.
    // Sending them straight to the button would bypass the overlay that is being tested.
    QWindow* win = s.window.windowHandle();
    const QPoint onButton = btn->mapTo(&s.window, btn->rect().center());
    const QPoint onText = s.edit->mapTo(&s.window, QPoint(20, s.edit->height() / 2));
    QVERIFY(placeCursor(s.window.mapToGlobal(onButton)));
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, onButton);
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, onText);
    QVERIFY(popupOf(s.edit)->isHidden());
    QVERIFY(!s.edit->hasFocus());

    // The overlay follows the edit's size.
    s.edit->resize(300, 50);
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, s.edit->mapTo(&s.window, QPoint(290, 25)));
    QVERIFY(popupOf(s.edit)->isHidden());

    s.edit->setForbiddenEdit(false);
    QVERIFY(!s.edit->isReadOnly());
    QCOMPARE(s.edit->focusPolicy(), Qt::NoFocus); // not restored
    // Mapped again because the resize moved the button, which is placed relative to the right
    // edge.
    const QPoint movedButton = btn->mapTo(&s.window, btn->rect().center());
    QVERIFY(placeCursor(s.window.mapToGlobal(movedButton)));
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, movedButton);
    QTRY_VERIFY(popupOf(s.edit)->isVisible());
}

void TestZRComboEdit::dropdownButtonOffset()
{
    EditScene s(3);
    QVERIFY(s.show());
    ZRImageButton* btn = dropdownButton(s.edit);
    // QRect::right() is the last column inside the rectangle, hence the extra 1: 240 - 16 - 1 =
    // 223.
    QTRY_COMPARE(btn->geometry().right(), s.edit->width() - 16 - 1);
    s.edit->setDropdownBtnOffset(10);
    // A smaller offset moves the button to the right: 240 - 10 - 1 = 229.
    QTRY_COMPARE(btn->geometry().right(), s.edit->width() - 10 - 1);
    // A resize brings back the default distance of 16, so at width 260 the button ends at 260 - 16
    // - 1 = 243. An offset has to be set again after each change of size.
    s.edit->resize(s.edit->width() + 20, s.edit->height());
    QTRY_COMPARE(btn->geometry().right(), s.edit->width() - 16 - 1);
}

namespace {

// The darkest pixel of the edit's text area, leaving out the text cursor.
QColor darkestInk(ZRComboEdit& edit)
{
    const QImage image = TarnTest::render(&edit, Qt::white);
    // The cursor rectangle is widened by two pixels on either side, so the blinking cursor cannot
    // pass for ink whatever its phase.
    const QRect cursor = edit.inputMethodQuery(Qt::ImCursorRectangle).toRect().adjusted(-2, 0, 2, 0);
    QColor darkest(Qt::white);
    // The outer rows and columns are skipped to keep the border and rounded corners out, and the
    // left half is enough because the text is left aligned. Smoothed glyph edges blend into the
    // background, so the darkest pixel comes closest to the real text colour.
    for (int y = 4; y < image.height() - 4; ++y) {
        for (int x = 8; x < image.width() / 2; ++x) {
            if (cursor.contains(x, y))
                continue;
            const QColor c = image.pixelColor(x, y);
            if (c.lightness() < darkest.lightness())
                darkest = c;
        }
    }
    return darkest;
}

} // namespace

void TestZRComboEdit::placeholderNeverLooksLikeAValue_data()
{
    QTest::addColumn<QString>("change");
    // An empty change matches none of the branches in the test, so this row checks the edit as it
    // was constructed.
    QTest::newRow("as built") << "";
    QTest::newRow("text colour set") << "textColor";
    QTest::newRow("background set") << "bkColor";
    QTest::newRow("border set") << "border";
    QTest::newRow("focused") << "focusIn";
    QTest::newRow("focused and left") << "focusOut";
    QTest::newRow("resized") << "resize";
    QTest::newRow("window inactive") << "inactive";
}

void TestZRComboEdit::placeholderNeverLooksLikeAValue()
{
    QFETCH(QString, change);
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    layout->addWidget(other);
    ZRComboEdit* edit = new ZRComboEdit(false, 1.0, &window);
    edit->setFixedSize(240, 40);
    layout->addWidget(edit);
    edit->setPlaceholderText(QStringLiteral("Subject"));
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    other->setFocus();

    if (change == "textColor")
        edit->setTextColor(QColor(45, 45, 51));
    else if (change == "bkColor")
        edit->setBkColor(QColor(245, 247, 250));
    else if (change == "border")
        edit->setBorder(QColor(Qt::red), 1);
    else if (change == "focusIn" || change == "focusOut")
        edit->setFocus(Qt::TabFocusReason);
    // A second chain, separate from the first, so that "focusOut" both gains focus above and loses
    // it here.
    if (change == "focusOut")
        other->setFocus(Qt::TabFocusReason);
    else if (change == "resize")
        edit->setFixedSize(300, 44);
    // Declared outside the branch so that it stays alive, and keeps the activation, until the
    // colours have been compared.
    QWidget inactiveOwner;
    if (change == "inactive") {
        inactiveOwner.show();
        inactiveOwner.activateWindow();
        if (!QTest::qWaitForWindowActive(&inactiveOwner))
            QSKIP("the platform does not move activation between windows");
        QVERIFY(!window.isActiveWindow());
    }
    // Only the "focusIn" row waits here; for the others the condition is true at once.
    QTRY_VERIFY(change != "focusIn" || edit->hasFocus());
    // The designed sheet still sets the text colour.
    QVERIFY(edit->styleSheet().startsWith(QStringLiteral("QLineEdit.zrComboEdit{color:#")));

    TARN_COMPARE_COLOR(darkestInk(*edit), QColor(156, 160, 170), 16);
    // Real text in the same edit and state must come out dark, which shows that the lighter colour
    // applies to the placeholder alone.
    edit->setText(QStringLiteral("Chemistry"));
    TARN_COMPARE_COLOR(darkestInk(*edit), QColor(45, 45, 51), 16);
}

TARN_TEST_MAIN(TestZRComboEdit)
#include "tst_zrcomboedit.moc"
