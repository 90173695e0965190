// SPDX-License-Identifier: MIT
#include "buttons_helpers.h"
#include "tarntest.h"

#include <zrtextbutton.h>
#include <zrtextbuttonstyles_p.h>

#include <QApplication>

namespace {

// A colour as written in the style table: "#rrggbb", "#rrggbb@alpha", "W" (white) or
// "T" (transparent).
QColor colorOf(const QString& s)
{
    // The one-letter words are caught first because QColor can't parse them as colour names and
    // would give an invalid colour.
    if (s == QLatin1String("W"))
        return QColor(Qt::white);
    // Qt::transparent is black with alpha 0. QColor equality compares every component, so "T" does
    // not match another colour that merely has alpha 0.
    if (s == QLatin1String("T"))
        return QColor(Qt::transparent);
    // Without an "@" the list has one part and the alpha stays 255. "#fc4c4c@25" splits into
    // "#fc4c4c" and "25", giving (252, 76, 76) with alpha 25.
    const QStringList parts = s.split(QLatin1Char('@'));
    QColor c(parts.at(0));
    if (parts.size() > 1)
        c.setAlpha(parts.at(1).toInt());
    return c;
}

// The order is a contract with the tests below: index = group * 4 + look, with groups background
// 0, border 1, text 2 and looks primary 0, hovered 1, pressed 2, disabled 3. The pressed border is
// 1 * 4 + 2 = 6. Reordering the list breaks the index arithmetic in lookByState and groupSetters
// and the word order of the style table.
QList<QColor> slotsOf(const ZRTextButton& b)
{
    return {b.bgColor_primary(),  b.bgColor_hovered(),  b.bgColor_pressed(),  b.bgColor_disabled(),
            b.bdColor_primary(),  b.bdColor_hovered(),  b.bdColor_pressed(),  b.bdColor_disabled(),
            b.txtColor_primary(), b.txtColor_hovered(), b.txtColor_pressed(), b.txtColor_disabled()};
}

// Distinct opaque colours for every slot: background, border and text per look.
void setProbeColors(ZRTextButton& b)
{
    // Because no two slots share a colour, one matching pixel tells which slot was painted. Full
    // opacity keeps the backdrop from mixing into the painted values.
    b.setBgColor_primary(QColor(200, 0, 0));
    b.setBgColor_hovered(QColor(0, 200, 0));
    b.setBgColor_pressed(QColor(0, 0, 200));
    b.setBgColor_disabled(QColor(200, 200, 0));
    b.setBdColor_primary(QColor(100, 0, 0));
    b.setBdColor_hovered(QColor(0, 100, 0));
    b.setBdColor_pressed(QColor(0, 0, 100));
    b.setBdColor_disabled(QColor(100, 100, 0));
    b.setTxtColor_primary(QColor(255, 128, 128));
    b.setTxtColor_hovered(QColor(128, 255, 128));
    b.setTxtColor_pressed(QColor(128, 128, 255));
    b.setTxtColor_disabled(QColor(255, 255, 128));
}

// The match is exact, so antialiased pixels, which are blends, do not count. A caller looking for
// text needs glyphs with some fully covered pixels.
bool containsColor(const QImage& img, const QColor& c)
{
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixelColor(x, y) == c)
                return true;
        }
    }
    return false;
}

} // namespace

// Qt Test runs each private slot as a test of its own, and a slot ending in _data supplies the
// rows for the slot it is named after. Most tests set colours, render the button to an image and
// probe single pixels, so the sizes and coordinates in a test belong together: changing one means
// working out the others again.
class TestZRTextButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction();
    void predefinedStyles_data();
    void predefinedStyles();
    void customStyleKeepsInvalidColours();
    void unknownStyleKeepsColours();
    void sharedStylesAreCopiedIntoEachButton();
    void groupSetters();
    void lookByState_data();
    void lookByState();
    void hoverWithMouse();
    void pressWithMouse();
    void borderWidthFollowsRatio_data();
    void borderWidthFollowsRatio();
    void borderRadiusFollowsRatio();
    void zeroBorderWidthPaintsNoOutline();
    void underlineBar_data();
    void underlineBar();
    void setRatioAndUnderlineSignals();
    void toolTipTextEmitsEveryCall();
    void fontSizeAndImplicitWidth();
};

void TestZRTextButton::construction()
{
    // The constructor without a style argument must end up in LightTextOnly, with that style's
    // colours already loaded.
    ZRTextButton b(1.0, nullptr);
    QCOMPARE(b.buttonColorStyle(), ZRTextButton::LightTextOnly);
    QCOMPARE(b.bgColor_primary(), QColor(Qt::transparent));
    QCOMPARE(b.bdColor_primary(), QColor(Qt::transparent));
    QCOMPARE(b.txtColor_primary(), QColor(QStringLiteral("#e8e8e8")));
    QCOMPARE(b.txtColor_hovered(), QColor(Qt::white));
    // property() gives an invalid variant for a name that was not set, which would turn into an
    // empty string and fail here.
    QCOMPARE(b.property("class").toString(), QStringLiteral("textButton"));
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(b.ratio(), 1.0);
    QVERIFY(!b.hovered());
    QVERIFY(!b.showUnderline());
    QVERIFY(b.toolTipText().isEmpty());
    QVERIFY(!b.twiceClickCheck());
}

// Each row pairs a style's numeric value with twelve colour words in the order of slotsOf. The
// double blanks only set the three groups apart for the reader.
void TestZRTextButton::predefinedStyles_data()
{
    // Background, border, text; each four looks: primary, hovered, pressed, disabled.
    QTest::addColumn<int>("style");
    QTest::addColumn<QString>("colours");
    QTest::newRow("BlueFill") << 1 << "#3664ec #547bef #325cd9 #afc1f7  T T T T  W W W W";
    QTest::newRow("DarkGrayFill") << 2 << "#4d4d4d #636363 #4d4d4d #4d4d4d  #636363 T T T  #e8e8e8 W #e8e8e8 #7a7a7a";
    QTest::newRow("RedFill") << 3 << "#fc4c4c #fc6767 #e84646 #feb7b7  T T T T  W W W #ffffff@204";
    // The adjacent literals join into one string. The blanks before the closing quote matter:
    // without them the last border word and the first text word would fuse and the row would have
    // eleven words.
    QTest::newRow("DarkRedOutline") << 4
                                    << "#4d4d4d #fc4c4c@25 #e84646@51 T  #636363 #fc6767 #e84646 #feb7b7  "
                                       "#fc4c4c #fc6767 #e84646 #feb7b7";
    QTest::newRow("LightTextOnly") << 5 << "T T T T  T T T T  #e8e8e8 W #e8e8e8 #636363";
    QTest::newRow("RedTextOnly") << 6 << "T T T T  T T T T  #fc4c4c #fc6767 #e84646 #feb7b7";
    QTest::newRow("WhiteBlueOutline") << 7 << "W W #0051ff #cccccc  #cccccc #0051ff #0051ff T  #cccccc #0051ff W #cccccc";
    QTest::newRow("OrangeFill") << 8 << "#ff902d #ff902d@51 #ff902d #4d4d4d  T T T T  W W W #7a7a7a";
    QTest::newRow("BlueOutline") << 9
                                 << "W #ebf0fe W W  #3664ec #3664ec #3664ec #afc1f7  #3664ec #3664ec #3664ec #afc1f7";
    QTest::newRow("GrayTextOnly") << 10 << "T T T T  T T T T  #a2a2a2 #a2a2a2 #a2a2a2 #a2a2a2";
    QTest::newRow("DarkFill") << 11 << "#383838 #383838 #383838 #383838  #383838 #383838 #383838 #383838  W W W W";
    QTest::newRow("WhiteFill") << 12 << "W W W W  W W W W  #676d7d #676d7d #676d7d #676d7d";
    QTest::newRow("BlueTextOnly") << 13 << "T T T T  T T T T  #0551ff #0551ff #0551ff #0551ff@128";
    QTest::newRow("WhiteLightOutline") << 14
                                       << "W #3664ec@26 #3664ec@51 #d5d9de@102  #d5d9de #3664ec #3664ec #d5d9de@102  "
                                          "#676d7d #3664ec #3664ec #d5d9de";
}

void TestZRTextButton::predefinedStyles()
{
    QFETCH(int, style);
    QFETCH(QString, colours);
    // Skipping empty parts is what allows the double blanks between groups; otherwise each would
    // add an empty word to the list.
    const QStringList words = colours.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A failed QCOMPARE leaves the test function, so the at(i) calls further down can't run past a
    // short row.
    QCOMPARE(words.size(), 12);
    QList<QColor> expected;
    for (const QString& s : words)
        expected << colorOf(s);

    // Colours can arrive by two routes, the constructor and setButtonColorStyle, and both are held
    // against the same expected list.
    ZRTextButton constructed(static_cast<ZRTextButton::TextButtonColorStyle>(style), 1.0, nullptr);
    QCOMPARE(constructed.buttonColorStyle(), style);
    // Switched to from another style, every slot is overwritten.
    ZRTextButton switched(style == 1 ? ZRTextButton::DarkFill : ZRTextButton::BlueFill, 1.0, nullptr);
    // The starting style differs from the target in each row: DarkFill for style 1, BlueFill for
    // the rest. The call is therefore a real change, and a slot left over from the old style would
    // show up.
    switched.setButtonColorStyle(static_cast<ZRTextButton::TextButtonColorStyle>(style));
    for (const ZRTextButton* b : {&constructed, &switched}) {
        const QList<QColor> actual = slotsOf(*b);
        for (int i = 0; i < 12; ++i)
            QVERIFY2(actual.at(i) == expected.at(i), qPrintable(QStringLiteral("slot %1: %2, expected %3")
                                                                    .arg(i)
                                                                    .arg(TarnTest::describe(actual.at(i)),
                                                                         TarnTest::describe(expected.at(i)))));
    }
}

void TestZRTextButton::customStyleKeepsInvalidColours()
{
    // Custom brings no colours of its own, so all twelve slots start as default, invalid QColors
    // until a setter fills them.
    ZRTextButton b(ZRTextButton::Custom, 1.0, nullptr);
    for (const QColor& c : slotsOf(b))
        QVERIFY(!c.isValid());
    b.setBgColor_primary(QColor(1, 2, 3));
    // Selecting Custom again must not reset what the setters stored.
    b.setButtonColorStyle(ZRTextButton::Custom);
    QCOMPARE(b.bgColor_primary(), QColor(1, 2, 3));
}

void TestZRTextButton::unknownStyleKeepsColours()
{
    ZRTextButton b(ZRTextButton::BlueFill, 1.0, nullptr);
    const QList<QColor> before = slotsOf(b);
    // 15 is one past the last predefined style, 14. The button records the number but finds no
    // colours for it, so the BlueFill slots stay in place.
    b.setButtonColorStyle(static_cast<ZRTextButton::TextButtonColorStyle>(15));
    QCOMPARE(slotsOf(b), before);
    QCOMPARE(int(b.buttonColorStyle()), 15);
    // Custom likewise changes only the recorded style; the colours shown before carry over as a
    // starting point.
    b.setButtonColorStyle(ZRTextButton::Custom);
    QCOMPARE(slotsOf(b), before);
    QCOMPARE(b.buttonColorStyle(), ZRTextButton::Custom);
}

void TestZRTextButton::sharedStylesAreCopiedIntoEachButton()
{
    // The predefined colours come from one table shared by all buttons: a button's own
    // setters must not reach the table or another button, and a rebuilt table (as after a
    // theme switch) gives the same colours without touching buttons already made.
    ZRTextButton a(ZRTextButton::BlueFill, 1.0, nullptr);
    const QList<QColor> blue = slotsOf(a);
    // This overwrites the four background slots of one button. The next button is built afterwards
    // on purpose: had the setter written through to the table, the new button would pick up (1, 2,
    // 3).
    a.setBgColor(QColor(1, 2, 3));
    ZRTextButton b(ZRTextButton::BlueFill, 1.0, nullptr);
    QCOMPARE(slotsOf(b), blue);

    // After the table is dropped, the two existing buttons must still hold their own copies, one
    // changed and one plain blue.
    ZRTextButtonStyles::invalidate();
    QCOMPARE(a.bgColor_primary(), QColor(1, 2, 3));
    QCOMPARE(slotsOf(b), blue);
    // Starting from another style forces a fresh lookup of BlueFill after the invalidation, so the
    // comparison covers the rebuilt table.
    ZRTextButton c(ZRTextButton::DarkFill, 1.0, nullptr);
    c.setButtonColorStyle(ZRTextButton::BlueFill);
    QCOMPARE(slotsOf(c), blue);
    // 0 and 15 lie just outside the predefined range 1 to 14, and the lookup answers with a null
    // result for both.
    QVERIFY(!ZRTextButtonStyles::of(0));
    QVERIFY(!ZRTextButtonStyles::of(15));
}

void TestZRTextButton::groupSetters()
{
    ZRTextButton b(ZRTextButton::BlueFill, 1.0, nullptr);
    b.setBgColor(QColor(1, 1, 1));
    b.setBdColor(QColor(2, 2, 2));
    b.setTxtColor(QColor(3, 3, 3));
    const QList<QColor> actual = slotsOf(b);
    // Integer division turns the slot index into its group: slots 0 to 3 give 1, 4 to 7 give 2 and
    // 8 to 11 give 3. Slot 5, the hovered border, must be (2, 2, 2).
    for (int i = 0; i < 12; ++i)
        QCOMPARE(actual.at(i), QColor(i / 4 + 1, i / 4 + 1, i / 4 + 1));
}

// The rows fix the precedence when several states hold at once: disabled first, then pressed, then
// hovered, then primary.
void TestZRTextButton::lookByState_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<int>("look"); // 0 primary, 1 hovered, 2 pressed, 3 disabled
    QTest::newRow("primary") << true << false << false << 0;
    QTest::newRow("hovered") << true << false << true << 1;
    QTest::newRow("pressed") << true << true << false << 2;
    QTest::newRow("pressed beats hovered") << true << true << true << 2;
    QTest::newRow("disabled") << false << false << false << 3;
    QTest::newRow("disabled beats pressed") << false << true << false << 3;
    QTest::newRow("disabled beats hovered") << false << false << true << 3;
}

void TestZRTextButton::lookByState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hovered);
    QFETCH(int, look);
    ZRTextButton b(ZRTextButton::Custom, 2.0, nullptr); // 2-pixel border, fully covering column 0
    setProbeColors(b);
    // Wide letters at 20 pixels have strokes thick enough to leave fully covered pixels, which the
    // exact colour search for the text depends on.
    b.setText(QStringLiteral("MMMM"));
    QFont f = b.font();
    f.setPixelSize(20);
    b.setFont(f);
    b.resize(120, 40);
    // Disabling comes before setDown because QAbstractButton clears the down flag when it becomes
    // disabled. In the reverse order the "disabled beats pressed" row would no longer test both
    // states together.
    b.setEnabled(enabled);
    b.setDown(down);
    b.setHovered(hovered);
    const QList<QColor> colors = slotsOf(b);
    const QImage img = TarnTest::render(&b);
    // The point (4, 20) is past the 2-pixel border and near the left edge, away from the centred
    // text, so it shows the background alone. For look 2 the three checks use slots 2, 6 and 10.
    TARN_COMPARE_COLOR(img.pixelColor(4, 20), colors.at(look), 0);
    TARN_COMPARE_COLOR(img.pixelColor(0, 20), colors.at(4 + look), 0);
    QVERIFY(containsColor(img, colors.at(8 + look)));
    // The background and text colours of the other three looks must be absent from the whole
    // image, which catches a painter that mixes looks. Border slots are not part of this search.
    for (int other = 0; other < 4; ++other) {
        if (other != look) {
            QVERIFY(!containsColor(img, colors.at(other)));
            QVERIFY(!containsColor(img, colors.at(8 + other)));
        }
    }
}

void TestZRTextButton::hoverWithMouse()
{
    QWidget holder;
    // The holder owns the button as its child and deletes it when it goes out of scope, so the
    // test has no delete.
    auto* b = new ZRTextButton(ZRTextButton::BlueFill, 1.0, &holder);
    b->setGeometry(50, 30, 80, 30);
    QVERIFY(ButtonsTest::showHolder(holder));
    QSignalSpy spy(b, &ZRPushButton::hoveredChanged);
    ButtonsTest::hoverCenter(b);
    // Enter and leave events arrive through the event loop, so the state is polled rather than
    // read once.
    QTRY_VERIFY(b->hovered());
    QCOMPARE(spy.count(), 1);
    // The push button's own enter handling is skipped, so its flag stays clear.
    QVERIFY(!static_cast<ZRPushButton*>(b)->hovered());
    TARN_COMPARE_COLOR(TarnTest::render(b).pixelColor(40, 3), QColor(QStringLiteral("#547bef")), 0);
    // Setting the value it already has must stay silent, so the count remains at 1.
    b->setHovered(true);
    QCOMPARE(spy.count(), 1);
    // Leaving is the second real change. The pixel at (40, 3) lies above the text line and goes
    // back to the primary fill.
    ButtonsTest::hoverAway(b);
    QTRY_VERIFY(!b->hovered());
    QCOMPARE(spy.count(), 2);
    TARN_COMPARE_COLOR(TarnTest::render(b).pixelColor(40, 3), QColor(QStringLiteral("#3664ec")), 0);
}

void TestZRTextButton::pressWithMouse()
{
    QWidget holder;
    auto* b = new ZRTextButton(ZRTextButton::BlueFill, 1.0, &holder);
    b->setGeometry(50, 30, 80, 30);
    QVERIFY(ButtonsTest::showHolder(holder));
    QSignalSpy clicked(b, &QAbstractButton::clicked);
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    // The image is taken between press and release, while the button is still down; the fill is
    // the pressed colour of BlueFill.
    TARN_COMPARE_COLOR(TarnTest::render(b).pixelColor(40, 3), QColor(QStringLiteral("#325cd9")), 0);
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 1);
    // The click guard is inherited.
    b->enableTwiceClickCheck(true, 60000);
    // The second click falls well inside the guard interval and is dropped, so two more clicks add
    // only one: 1 + 1 = 2.
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 15));
    QCOMPARE(clicked.count(), 2);
}

void TestZRTextButton::borderWidthFollowsRatio_data()
{
    // The pen is centred on the edge: a width of 1 covers half of column 0, 2 all of it,
    // 3 all of column 0 and half of column 1.
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("column0Full");
    QTest::addColumn<bool>("column1Touched");
    // The row names give ratio and expected border width. Halves round up, so 0.5 gives 1, 1.5
    // gives 2 and 2.5 gives 3.
    QTest::newRow("0.5 -> 1") << 0.5 << false << false;
    QTest::newRow("1.0 -> 1") << 1.0 << false << false;
    QTest::newRow("1.5 -> 2") << 1.5 << true << false;
    QTest::newRow("2.5 -> 3") << 2.5 << true << true;
}

void TestZRTextButton::borderWidthFollowsRatio()
{
    QFETCH(double, ratio);
    QFETCH(bool, column0Full);
    QFETCH(bool, column1Touched);
    ZRTextButton b(ZRTextButton::Custom, ratio, nullptr);
    // Fill, text and backdrop are all white, so any darkening in the image comes from the black
    // border.
    b.setBgColor(Qt::white);
    b.setBdColor(Qt::black);
    b.setTxtColor(Qt::white);
    b.resize(80, 40);
    const QImage img = TarnTest::render(&b, Qt::white);
    const QColor c0 = img.pixelColor(0, 20);
    const QColor c1 = img.pixelColor(1, 20);
    // Half coverage of black on white lands near 127 and full coverage at 0, so 200 separates both
    // from an unpainted column.
    QVERIFY2(c0.red() < 200, qPrintable(TarnTest::describe(c0))); // some border in column 0
    QCOMPARE(c0 == QColor(Qt::black), column0Full);
    QCOMPARE(c1 != QColor(Qt::white), column1Touched);
    // Even the widest border here, 3, reaches only 1.5 pixels inwards, so column 3 stays white in
    // each row.
    QCOMPARE(img.pixelColor(3, 20), QColor(Qt::white));
}

void TestZRTextButton::borderRadiusFollowsRatio()
{
    ZRTextButton one(ZRTextButton::Custom, 1.0, nullptr);
    ZRTextButton three(ZRTextButton::Custom, 3.0, nullptr);
    for (ZRTextButton* b : {&one, &three}) {
        b->setBgColor(Qt::white);
        b->setBdColor(Qt::white);
        b->setTxtColor(Qt::white);
        // With no outline the white fill alone decides which corner pixels are covered.
        b->setBorderWidth(0);
        b->resize(60, 40);
    }
    // (2, 2) lies inside a 4-pixel corner but outside a 12-pixel one.
    QCOMPARE(TarnTest::render(&one).pixelColor(2, 2), QColor(Qt::white));
    // Pixel (2, 2) has its centre at 2.5. A 12-pixel corner is centred on (12, 12), about 13.4
    // away and so outside the arc; a 4-pixel corner is centred on (4, 4), about 2.1 away and
    // inside.
    QCOMPARE(TarnTest::render(&three).pixelColor(2, 2).alpha(), 0);
    // A radius of 0 makes the corner square, so even the outermost pixel is filled.
    three.setBorderRadius(0.0);
    QCOMPARE(TarnTest::render(&three).pixelColor(0, 0), QColor(Qt::white));
}

void TestZRTextButton::zeroBorderWidthPaintsNoOutline()
{
    // Ratio 2 would otherwise give a 2-pixel border. Zero and a negative width must both switch
    // the outline off.
    for (int width : {0, -3}) {
        ZRTextButton b(ZRTextButton::Custom, 2.0, nullptr);
        b.setBgColor(Qt::white);
        b.setBdColor(Qt::black);
        b.setTxtColor(Qt::white);
        b.setBorderWidth(width);
        b.resize(80, 40);
        const QImage img = TarnTest::render(&b, Qt::white);
        for (int x = 0; x < 4; ++x)
            QCOMPARE(img.pixelColor(x, 20), QColor(Qt::white));
    }
}

// The bar is 24 x 3 times the ratio, centred and resting on the bottom edge, with fractions cut
// off. At ratio 1.3 the size 31.2 x 3.9 becomes 31 x 3, x is (100 - 31) / 2 = 34 and y is 30 - 3 =
// 27.
void TestZRTextButton::underlineBar_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QRect>("bar");
    QTest::newRow("ratio 1") << 1.0 << QSize(100, 30) << QRect(38, 27, 24, 3);
    QTest::newRow("odd width truncates") << 1.0 << QSize(101, 30) << QRect(38, 27, 24, 3);
    QTest::newRow("25 wide") << 1.0 << QSize(25, 20) << QRect(0, 17, 24, 3);
    QTest::newRow("ratio 1.5") << 1.5 << QSize(100, 30) << QRect(32, 26, 36, 4);
    QTest::newRow("ratio 1.3 truncates") << 1.3 << QSize(100, 30) << QRect(34, 27, 31, 3);
}

void TestZRTextButton::underlineBar()
{
    QFETCH(double, ratio);
    QFETCH(QSize, size);
    QFETCH(QRect, bar);
    ZRTextButton b(ZRTextButton::Custom, ratio, nullptr);
    b.setBgColor(Qt::white);
    b.setBdColor(Qt::white);
    b.setTxtColor(Qt::white);
    b.setUnderlineColor(QColor(0, 0, 0));
    b.resize(size);
    QSignalSpy spy(&b, &ZRTextButton::showUnderlineChanged);
    b.setShowUnderline(true);
    QCOMPARE(spy.count(), 1);
    const QImage img = TarnTest::render(&b, Qt::white);
    const QColor ink(0, 0, 0);
    // Fully inked: the bar's own pixels.
    for (int x = bar.left(); x <= bar.right(); ++x) {
        // QRect::right() and bottom() are the last pixels inside the rectangle, hence the
        // inclusive loops: a bar at 38 of width 24 runs to 61.
        for (int y = bar.top(); y <= qMin(bar.bottom(), size.height() - 1); ++y)
            QCOMPARE(img.pixelColor(x, y), ink);
    }
    // The outline pen adds half a pixel around the bar, and nothing further out.
    const int above = bar.top() - 2;
    // The row directly above the bar may be partly inked by the pen, so the probe sits two rows
    // up.
    QCOMPARE(img.pixelColor(bar.center().x(), above), QColor(Qt::white));
    // The side probes are skipped where they would leave the image. In the "25 wide" row the bar
    // spans 0 to 23, so neither -2 nor 25 exists.
    if (bar.left() >= 2)
        QCOMPARE(img.pixelColor(bar.left() - 2, bar.top() + 1), QColor(Qt::white));
    if (bar.right() + 2 < size.width())
        QCOMPARE(img.pixelColor(bar.right() + 2, bar.top() + 1), QColor(Qt::white));
}

void TestZRTextButton::setRatioAndUnderlineSignals()
{
    ZRTextButton b(ZRTextButton::Custom, 1.0, nullptr);
    b.setBgColor(Qt::white);
    b.setBdColor(Qt::white);
    b.setTxtColor(Qt::white);
    b.setUnderlineColor(Qt::black);
    b.resize(100, 30);
    QSignalSpy ratioSpy(&b, &ZRTextButton::ratioChanged);
    QSignalSpy underlineSpy(&b, &ZRTextButton::showUnderlineChanged);
    // Both calls repeat the current values, 1.0 from the constructor and the default false, and
    // must not signal.
    b.setRatio(1.0);
    b.setShowUnderline(false);
    QCOMPARE(ratioSpy.count(), 0);
    QCOMPARE(underlineSpy.count(), 0);
    b.setRatio(2.0);
    QCOMPARE(ratioSpy.count(), 1);
    QCOMPARE(b.ratio(), 2.0);
    QCOMPARE(b.property("ratio").toDouble(), 2.0);
    b.setShowUnderline(true);
    b.setShowUnderline(true);
    QCOMPARE(underlineSpy.count(), 1);
    // The bar uses the new ratio: 48 x 6 at x 26; the border keeps its width of 1.
    const QImage img = TarnTest::render(&b, Qt::white);
    // The bar spans x = (100 - 48) / 2 = 26 to 73 and starts at y = 30 - 6 = 24. Both ends are
    // probed, then a point two rows above it.
    QCOMPARE(img.pixelColor(26, 24), QColor(Qt::black));
    QCOMPARE(img.pixelColor(73, 24), QColor(Qt::black));
    QCOMPARE(img.pixelColor(50, 22), QColor(Qt::white));
}

void TestZRTextButton::toolTipTextEmitsEveryCall()
{
    ZRTextButton b(1.0, nullptr);
    QSignalSpy spy(&b, &ZRTextButton::toolTipTextChanged);
    b.setToolTipText(QStringLiteral("Tip"));
    b.setToolTipText(QStringLiteral("Tip"));
    // Unlike the ratio and underline setters, this one signals even when the text is unchanged.
    QCOMPARE(spy.count(), 2);
    QCOMPARE(b.toolTipText(), QStringLiteral("Tip"));
    // The text is held apart from QWidget's own tooltip, which stays empty.
    QVERIFY(b.toolTip().isEmpty());
}

void TestZRTextButton::fontSizeAndImplicitWidth()
{
    ZRTextButton b(2.0, nullptr);
    b.setButtonTextFontSize(13.9);
    // The fraction is cut off, not rounded, and the button's ratio of 2 does not scale the size.
    QCOMPARE(b.font().pixelSize(), 13);
    b.setText(QStringLiteral("Save changes"));
    // The implicit width is the bare text advance in the current font, with no padding or border
    // added.
    QCOMPARE(b.implicitWidth(), QFontMetrics(b.font()).horizontalAdvance(QStringLiteral("Save changes")));
    QVERIFY(b.implicitWidth() > 0);

    // The capture must exist before the refused calls, or their warnings would be missed.
    TarnTest::LogCapture log;
    // 0.5 would truncate to 0, which is no valid pixel size, and NaN has no integer value. Both
    // are refused with a warning and the font stays at 13.
    b.setButtonTextFontSize(0.5);
    b.setButtonTextFontSize(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(b.font().pixelSize(), 13);
    QVERIFY2(log.text().contains(QStringLiteral("<ZRTextButton> ignored font pixel size")), qPrintable(log.text()));
}

// The Q_OBJECT class is defined in a .cpp file, so moc's output has to be included after it;
// without that the meta-object code is not linked in.
TARN_TEST_MAIN(TestZRTextButton)
#include "tst_zrtextbutton.moc"
