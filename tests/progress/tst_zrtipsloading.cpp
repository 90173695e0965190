// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrloading.h>
#include <zrtextbutton.h>
#include <zrtipsloading.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Searches all descendants by type and object name and gives null when none matches. The style
// sheet selects the label by the same name, so renaming it affects both.
QLabel* tipsText(ZRTipsLoading* p)
{
    return p->findChild<QLabel*>(QStringLiteral("loadingTipsTxt"));
}

// Both the name and the type must match, so a button of another class with this name would not be
// found.
ZRTextButton* tipsButton(ZRTipsLoading* p)
{
    return p->findChild<ZRTextButton*>(QStringLiteral("loadingTipsBtn"));
}

} // namespace

// Each test builds its own panel and reaches the parts inside it with findChild(), since it holds
// no pointers to them. Geometry and visibility are checked after the panel has been shown, because
// a layout places its widgets only then.
class TestZRTipsLoading : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void builtForTheRatio_data();
    void builtForTheRatio();
    void stacksCentredInOrder();
    void panelLook();
    void tipsTextColourStyleSheet();
    void labelFollowsPanelWidth_data();
    void labelFollowsPanelWidth();
    void buttonClickEmitsOnce();
    void textsAndVisibility();
    void circleTurnsWhilePanelVisible();
};

void TestZRTipsLoading::builtForTheRatio_data()
{
    // The base sizes are 24 for the text and the spacing, 64 for the circle and 16 for the
    // button's text, each multiplied by the ratio. In the 1.3 row only the button tells truncation
    // from rounding: 20.8 gives 20 instead of 21, while 31.2 and 83.2 come out the same either
    // way.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("textPixels");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("circle");
    QTest::addColumn<int>("buttonPixels");
    QTest::newRow("1") << 1.0 << 24 << 24 << 64 << 16;
    QTest::newRow("1.5") << 1.5 << 36 << 36 << 96 << 24;
    // Truncated toward zero: 24 × 1.3 = 31.2, 64 × 1.3 = 83.2, 16 × 1.3 = 20.8.
    QTest::newRow("1.3") << 1.3 << 31 << 31 << 83 << 20;
}

void TestZRTipsLoading::builtForTheRatio()
{
    QFETCH(double, ratio);
    QFETCH(int, textPixels);
    QFETCH(int, spacing);
    QFETCH(int, circle);
    QFETCH(int, buttonPixels);
    ZRTipsLoading panel(ratio, nullptr);

    QLabel* text = tipsText(&panel);
    // Stops the test before a missing label would be used through a null pointer; the layout,
    // circle and button are guarded in the same way.
    QVERIFY(text);
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QCOMPARE(text->font().pixelSize(), textPixels);
    // Converting both sides to int lets QCOMPARE work whichever type weight() returns.
    QCOMPARE(int(text->font().weight()), int(QFont::Normal));

    auto* layout = qobject_cast<QVBoxLayout*>(panel.layout());
    QVERIFY(layout);
    QCOMPARE(layout->spacing(), spacing);
    QCOMPARE(layout->contentsMargins(), QMargins(0, 0, 0, 0));

    auto* loading = panel.findChild<ZRLoading*>();
    QVERIFY(loading);
    QCOMPARE(loading->ratio(), ratio);
    // Equal minimum and maximum sizes mean that the layout can neither stretch nor shrink the
    // circle.
    QCOMPARE(loading->minimumSize(), QSize(circle, circle));
    QCOMPARE(loading->maximumSize(), QSize(circle, circle));

    ZRTextButton* button = tipsButton(&panel);
    QVERIFY(button);
    QCOMPARE(button->ratio(), ratio);
    QCOMPARE(button->font().pixelSize(), buttonPixels);
    QCOMPARE(button->bgColor_primary(), QColor(QStringLiteral("#3664EC")));
    // The same colour as the primary one, so the button's background does not change under the
    // mouse.
    QCOMPARE(button->bgColor_hovered(), QColor(QStringLiteral("#3664EC")));
    QCOMPARE(button->txtColor_primary(), QColor(Qt::white));
    // The other slots keep the text button's own default look.
    QCOMPARE(button->bgColor_pressed(), QColor(Qt::transparent));
}

void TestZRTipsLoading::stacksCentredInOrder()
{
    ZRTipsLoading panel(1.0, nullptr);
    panel.setTipsText(QStringLiteral("Loading the courseware"));
    panel.setTipsButtonText(QStringLiteral("Cancel"));
    panel.resize(400, 400);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* loading = panel.findChild<ZRLoading*>();
    QLabel* text = tipsText(&panel);
    ZRTextButton* button = tipsButton(&panel);
    // Top to bottom: circle, text, button, 24 pixels apart, the group centred.
    QCOMPARE(text->geometry().top(), loading->geometry().bottom() + 1 + 24);
    QCOMPARE(button->geometry().top(), text->geometry().bottom() + 1 + 24);
    const int above = loading->geometry().top();
    // Counts the free rows under the button, to match the free rows above the circle. A difference
    // of one is allowed because an odd remainder cannot be split evenly.
    const int below = panel.height() - 1 - button->geometry().bottom();
    QVERIFY2(qAbs(above - below) <= 1, qPrintable(QStringLiteral("%1 above, %2 below").arg(above).arg(below)));
    // The casts give the list a single element type. The panel is 400 wide, so its centre in whole
    // pixels is (0 + 399) / 2 = 199.
    for (QWidget* w : {static_cast<QWidget*>(loading), static_cast<QWidget*>(text), static_cast<QWidget*>(button)})
        QVERIFY2(qAbs(w->geometry().center().x() - 199) <= 1, w->metaObject()->className());
}

void TestZRTipsLoading::panelLook()
{
    ZRTipsLoading panel(2.0, nullptr);
    // With the text and the button hidden, only the circle is left in the layout and it takes the
    // middle of the panel.
    panel.showTipsText(false);
    panel.showTipsButton(false);
    panel.resize(200, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(panel.testAttribute(Qt::WA_TranslucentBackground));
    const QImage img = TarnTest::render(&panel);
    // Square corners and no border, whatever the ratio.
    for (const QPoint& p : {QPoint(0, 0), QPoint(199, 299), QPoint(100, 0), QPoint(100, 20)})
        TARN_COMPARE_COLOR(img.pixelColor(p), QColor(33, 33, 33, 216), 1);
    // The circle (an SVG filling its 128-pixel box) is painted over it, centred.
    const QRect circle = panel.findChild<ZRLoading*>()->geometry();
    QCOMPARE(circle.size(), QSize(128, 128));
    QVERIFY(img.pixelColor(circle.center().x(), circle.top() + 10) != img.pixelColor(0, 0));
}

// The sheet is compared as an exact string, so the selector, the spacing and the lower-case colour
// name all matter: #3664EC must come out as #3664ec.
void TestZRTipsLoading::tipsTextColourStyleSheet()
{
    ZRTipsLoading panel(1.0, nullptr);
    QLabel* text = tipsText(&panel);
    QCOMPARE(text->styleSheet(), QStringLiteral("QLabel#loadingTipsTxt{color:#ffffff}"));
    panel.setTipsTextColor(QColor(255, 0, 0));
    QCOMPARE(text->styleSheet(), QStringLiteral("QLabel#loadingTipsTxt{color:#ff0000}"));
    panel.setTipsTextColor(QColor(QStringLiteral("#3664EC")));
    QCOMPARE(text->styleSheet(), QStringLiteral("QLabel#loadingTipsTxt{color:#3664ec}"));
    // The panel is never shown here, so the style sheet has to be applied explicitly before the
    // label's palette reflects it.
    text->ensurePolished();
    QCOMPARE(text->palette().color(QPalette::WindowText), QColor(QStringLiteral("#3664ec")));
}

void TestZRTipsLoading::labelFollowsPanelWidth_data()
{
    // The label is 10 pixels narrower than the panel: 300 gives 290 and 10 gives 0. For 4 the
    // difference would be -6, which is held at 0.
    QTest::addColumn<int>("panelWidth");
    QTest::addColumn<int>("labelWidth");
    QTest::newRow("300") << 300 << 290;
    QTest::newRow("1000") << 1000 << 990;
    QTest::newRow("10") << 10 << 0;
    QTest::newRow("4") << 4 << 0; // never a negative width
}

void TestZRTipsLoading::labelFollowsPanelWidth()
{
    QFETCH(int, panelWidth);
    QFETCH(int, labelWidth);
    // A child panel, sized by its owner (as an overlay is); a top-level one could not
    // shrink below its label, whose fixed width its layout turns into a minimum.
    QWidget holder;
    holder.resize(1100, 450);
    auto* panel = new ZRTipsLoading(1.0, &holder);
    // The starting width of 500 is in none of the rows, so the later resize() always changes the
    // width and causes a resize event.
    panel->setGeometry(0, 0, 500, 400);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    panel->resize(panelWidth, 400);
    QCOMPARE(panel->width(), panelWidth);
    QLabel* text = tipsText(panel);
    // Both limits must agree, since together they fix the label's width.
    QCOMPARE(text->minimumWidth(), labelWidth);
    QCOMPARE(text->maximumWidth(), labelWidth);
}

void TestZRTipsLoading::buttonClickEmitsOnce()
{
    ZRTipsLoading panel(1.0, nullptr);
    panel.setTipsButtonText(QStringLiteral("Retry"));
    panel.resize(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QSignalSpy clicked(&panel, &ZRTipsLoading::tipsBtnClicked);
    ZRTextButton* button = tipsButton(&panel);
    // The position is in the button's own coordinates, so the click meets it wherever the layout
    // has placed it.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    QCOMPARE(clicked.count(), 1);
    // A press outside the button, on the panel, emits nothing.
    QTest::mouseClick(&panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(clicked.count(), 1);
}

void TestZRTipsLoading::textsAndVisibility()
{
    ZRTipsLoading panel(1.0, nullptr);
    panel.setTipsText(QStringLiteral("Please wait"));
    panel.setTipsButtonText(QStringLiteral("Cancel"));
    QCOMPARE(tipsText(&panel)->text(), QStringLiteral("Please wait"));
    QCOMPARE(tipsButton(&panel)->text(), QStringLiteral("Cancel"));
    // isVisible() is true only when the parents are visible too, so the panel must be shown before
    // the label and button can be checked.
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(tipsText(&panel)->isVisible());
    QVERIFY(tipsButton(&panel)->isVisible());
    panel.showTipsText(false);
    panel.showTipsButton(false);
    QVERIFY(!tipsText(&panel)->isVisible());
    QVERIFY(!tipsButton(&panel)->isVisible());
    // The button must come back in a panel that is already on screen, without showing the panel
    // again.
    panel.showTipsButton(true);
    QVERIFY(tipsButton(&panel)->isVisible());
}

// The panel is only shown and hidden, and the circle is never started or stopped directly; it has
// to follow its parent's visibility.
void TestZRTipsLoading::circleTurnsWhilePanelVisible()
{
    ZRTipsLoading panel(1.0, nullptr);
    auto* loading = panel.findChild<ZRLoading*>();
    QVERIFY(!loading->isRunning());
    panel.resize(300, 300);
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    QVERIFY(loading->isRunning());
    // Connected after the panel appears, so the two awaited steps are changes made while it is on
    // screen.
    QSignalSpy steps(loading, &ZRLoading::rotationChanged);
    QTRY_VERIFY_WITH_TIMEOUT(steps.count() >= 2, 2000);
    panel.hide();
    QVERIFY(!loading->isRunning());
}

TARN_TEST_MAIN(TestZRTipsLoading)
#include "tst_zrtipsloading.moc"
