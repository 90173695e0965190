// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrarrowtooltip.h>
#include <zrtooltip.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>

#include <memory>

namespace {

// The timer behaviour is the same in both tips; these adapters let one table drive both.
struct TipProbe
{
    // makeProbe() hands out probes through the base pointer, so the virtual destructor is what
    // destroys the derived probe together with the tip it holds by value.
    virtual ~TipProbe() = default;
    virtual QWidget* widget() = 0;
    virtual void setText(const QString& text) = 0;
    virtual QString text() = 0;
    virtual void showTips(int msecs) = 0;
    virtual void hideTips(int msecs) = 0;

    // Looks for QTimer objects among the widget's children, at any depth. It sees the display
    // timer and the delayed-hide timer alike, but a timer that is not a QObject child of the tip
    // would go unnoticed.
    bool anyTimerActive()
    {
        const QList<QTimer*> timers = widget()->findChildren<QTimer*>();
        for (const QTimer* t : timers) {
            if (t->isActive())
                return true;
        }
        return false;
    }
};

// The tip is a member with no parent widget, so it is a top-level window that lives exactly as
// long as its probe. The ratio of 1.0 has no bearing on the timer tests.
struct ToolTipProbe : TipProbe
{
    ZRToolTip tip{1.0, nullptr};
    QWidget* widget() override { return &tip; }
    void setText(const QString& text) override { tip.setToolTipText(text); }
    QString text() override { return tip.toolTipText(); }
    void showTips(int msecs) override { tip.showTips(msecs); }
    void hideTips(int msecs) override { tip.hideTips(msecs); }
};

struct ArrowToolTipProbe : TipProbe
{
    ZRArrowToolTip tip{1.0, nullptr};
    QWidget* widget() override { return &tip; }
    void setText(const QString& text) override { tip.setToolTipText(text); }
    QString text() override { return tip.toolTipText(); }
    void showTips(int msecs) override { tip.showTips(msecs); }
    void hideTips(int msecs) override { tip.hideTips(msecs); }
};

// Any kind other than "arrow" gives the plain tip, so the strings in showAndHide_data() have to
// match the one tested here.
std::unique_ptr<TipProbe> makeProbe(const QString& kind)
{
    if (kind == QLatin1String("arrow"))
        return std::make_unique<ArrowToolTipProbe>();
    return std::make_unique<ToolTipProbe>();
}

// Bounding box of the light pixels (the white text) of an image painted on a dark box.
QRect textBounds(const QImage& img)
{
    // Starts as a null rectangle, which a union ignores: light pixels at (12, 9) and (15, 11) give
    // left 12 and right 15, both inclusive. An image without light pixels returns the null
    // rectangle, so callers check isEmpty() before they trust the edges.
    QRect bounds;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // The box colour #212121 has lightness 33 and white has 255, so 110 is passed by a
            // glyph's edge pixel that is about 35 percent white or more. The alpha limit keeps out
            // the half transparent pixels at the rounded corners.
            if (c.alpha() > 200 && c.lightness() > 110)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Expected sizes must drop the fraction just as the widgets do, or they are off by one at ratio
// 1.5: 5 × 1.5 is 7.5 and counts as 7.
int truncInt(double v) // what the tips compute with
{
    return static_cast<int>(v);
}

} // namespace

// Qt Test runs the private slots and pairs each test with its _data slot by name, so the two must
// be renamed together. Expected sizes are worked out from QFontMetrics at run time, because the
// fonts differ from machine to machine.
class TestToolTips : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void construction_data();
    void construction();
    void showAndHide_data();
    void showAndHide();
    void repeatingTimers_data();
    void repeatingTimers();

    void toolTipWidth();
    void toolTipMarginClipsText();
    void toolTipWrapsWithinMargins();
    void toolTipWithCallerHeight();

    void arrowGeometry_data();
    void arrowGeometry();
    void arrowPixels_data();
    void arrowPixels();
    void arrowMultiLine_data();
    void arrowMultiLine();
    void arrowOwnRatio();
    void arrowInvalidPosition();
    void arrowEmptiedTextKeepsLabel();
};

// The pixel size is 14 times the ratio without its fraction: 1.5 gives 21, and 1.1 gives 15.4,
// hence 15.
void TestToolTips::construction_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("1") << 1.0 << 14;
    QTest::newRow("1.5") << 1.5 << 21;
    QTest::newRow("1.1 truncates") << 1.1 << 15;
}

void TestToolTips::construction()
{
    QFETCH(double, ratio);
    QFETCH(int, pixelSize);

    ZRToolTip tip(ratio, nullptr);
    QCOMPARE(tip.textFont().pixelSize(), pixelSize);
    QVERIFY(tip.windowFlags().testFlag(Qt::Tool));
    QVERIFY(tip.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(tip.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(tip.bkColor(), QColor(QStringLiteral("#212121")));
    QCOMPARE(tip.borderRadius(), 4); // not scaled
    QCOMPARE(tip.borderWidth(), 0);
    QCOMPARE(tip.textColor(), QColor(Qt::white));
    QCOMPARE(tip.tipsPos(), ZRToolTip::TipsPosRight);
    QVERIFY(!tip.allowWordWrap());
    QCOMPARE(tip.hMargin(), 0);
    QVERIFY(!tip.isVisible());

    ZRArrowToolTip arrow(ratio, nullptr);
    QCOMPARE(arrow.textFont().pixelSize(), pixelSize);
    QVERIFY(arrow.windowFlags().testFlag(Qt::Tool));
    QVERIFY(arrow.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(arrow.testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(arrow.tipsPos(), ZRArrowToolTip::TipsPosRight);
    QCOMPARE(arrow.backgroundColor(), QColor(21, 21, 21));
    // The arrow tip shows its text in a child label, which has a font and palette of its own. Both
    // are checked on the label too, since the tip's own getters do not prove that the label
    // received them.
    auto* label = arrow.findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->font().pixelSize(), pixelSize);
    // A tip's window is usually not the active one, so text that is white in the active group
    // alone would change colour on screen.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        QCOMPARE(label->palette().color(group, QPalette::WindowText), QColor(Qt::white));
    QVERIFY(!arrow.isVisible());
}

void TestToolTips::showAndHide_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("ZRToolTip") << QStringLiteral("plain");
    QTest::newRow("ZRArrowToolTip") << QStringLiteral("arrow");
}

// One tip goes through all the steps, and each step starts from the state the one before it left:
// visible or not, timer running or stopped, text kept or emptied. Moving a step changes what the
// next ones test.
void TestToolTips::showAndHide()
{
    QFETCH(QString, kind);
    std::unique_ptr<TipProbe> p = makeProbe(kind);
    QWidget* tip = p->widget();
    p->setText(QStringLiteral("Close"));

    // No time, no tip.
    p->showTips(0);
    QVERIFY(!tip->isVisible());
    p->showTips(-5);
    QVERIFY(!tip->isVisible());
    QVERIFY(!p->anyTimerActive());

    // Shown at once; a later showTips(0) stops the display timer but leaves the tip up.
    p->showTips(60000);
    QVERIFY(tip->isVisible());
    QVERIFY(p->anyTimerActive());
    p->showTips(0);
    QVERIFY(tip->isVisible());
    QVERIFY(!p->anyTimerActive());
    QCOMPARE(p->text(), QStringLiteral("Close"));

    // hideTips(0) hides now, keeps the text and stops the display timer.
    p->showTips(60000);
    p->hideTips(0);
    QVERIFY(!tip->isVisible());
    QVERIFY(!p->anyTimerActive());
    QCOMPARE(p->text(), QStringLiteral("Close"));

    // The display time runs out: hidden, text emptied.
    p->showTips(40);
    // No events are processed between showTips(40) and this line, so the timer cannot have fired
    // yet, however slow the machine is.
    QVERIFY(tip->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 2000);
    QCOMPARE(p->text(), QString());

    // A delayed hide leaves the tip up until it fires, then empties the text.
    p->setText(QStringLiteral("Minimize"));
    // The display time is a minute, so a tip that disappears within the two seconds below was
    // hidden by the delayed hide and not by the display timer.
    p->showTips(60000);
    p->hideTips(40);
    QVERIFY(tip->isVisible());
    QCOMPARE(p->text(), QStringLiteral("Minimize"));
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 2000);
    QCOMPARE(p->text(), QString());
}

void TestToolTips::repeatingTimers_data()
{
    showAndHide_data();
}

void TestToolTips::repeatingTimers()
{
    QFETCH(QString, kind);
    std::unique_ptr<TipProbe> p = makeProbe(kind);
    QWidget* tip = p->widget();
    p->setText(QStringLiteral("Close"));
    p->showTips(30);
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 2000);

    // The display timer keeps ticking: a tip shown by other means is hidden again and its
    // new text emptied, until showTips() or hideTips() stops the timer.
    QVERIFY(p->anyTimerActive());
    p->setText(QStringLiteral("Again"));
    // Calling show() on the widget goes round showTips(), so nothing starts a timer here. If the
    // tip hides again, it was the 30 ms timer left running from the first showTips().
    tip->show();
    QTRY_VERIFY_WITH_TIMEOUT(!tip->isVisible(), 2000);
    QCOMPARE(p->text(), QString());

    p->hideTips(0);
    QVERIFY(!p->anyTimerActive());
}

void TestToolTips::toolTipWidth()
{
    ZRToolTip tip(1.0, nullptr);
    tip.resize(123, 30);
    tip.setToolTipText(QString());
    QCOMPARE(tip.width(), 123); // an empty text never fixes the width

    const QString text = QStringLiteral("Minimize window");
    tip.setToolTipText(text);
    // Setting a text fixes the width to the line's advance plus 8 at pixel size 14. The larger
    // font further down recomputes it without a new text, and the extra is then 16.
    QCOMPARE(tip.width(), QFontMetrics(tip.textFont()).horizontalAdvance(text) + 8);
    QCOMPARE(tip.minimumWidth(), tip.maximumWidth());

    QFont bigger = tip.textFont();
    bigger.setPixelSize(22);
    tip.setTextFont(bigger);
    QCOMPARE(tip.width(), QFontMetrics(bigger).horizontalAdvance(text) + 16);

    // With word wrap on, neither the text nor the font decides the width: the 80 pixels from
    // resize() stay, and the maximum remains at Qt's value for no limit.
    ZRToolTip wrapping(1.0, nullptr);
    wrapping.setAllowWordWrap(true);
    wrapping.resize(80, 40);
    wrapping.setToolTipText(text);
    wrapping.setTextFont(bigger);
    QCOMPARE(wrapping.width(), 80);
    QCOMPARE(wrapping.maximumWidth(), QWIDGETSIZE_MAX);
}

void TestToolTips::toolTipMarginClipsText()
{
    ZRToolTip tip(1.0, nullptr);
    tip.setHMargin(10);
    // One centred line, far wider than the room it has.
    tip.setToolTipText(QStringLiteral("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"));
    // The size has to be fixed after the text, because setting a text without word wrap fixes the
    // width to the whole line and would undo the 100 pixels.
    tip.setFixedSize(100, 30);
    const QImage img = TarnTest::render(&tip);
    const QRect ink = textBounds(img);
    QVERIFY(!ink.isEmpty());
    // Margins of 10 in a width of 100 leave columns 10 to 89. The centred line overflows on both
    // sides, so its ink must reach both limits without crossing them; one pixel of slack allows
    // for a gap between letters at the cut.
    QVERIFY2(ink.left() >= 10 && ink.left() <= 11, qPrintable(QString::number(ink.left())));
    QVERIFY2(ink.right() <= 89 && ink.right() >= 88, qPrintable(QString::number(ink.right())));
}

void TestToolTips::toolTipWrapsWithinMargins()
{
    ZRToolTip tip(1.0, nullptr);
    tip.setAllowWordWrap(true);
    tip.setHMargin(10);
    tip.setToolTipText(QStringLiteral("one two three four five six seven"));
    // A plain resize() is enough here, since a wrapping tip leaves its width free.
    tip.resize(100, 120);
    const QImage img = TarnTest::render(&tip);
    const QRect ink = textBounds(img);
    QVERIFY(!ink.isEmpty());
    QVERIFY2(ink.left() >= 10 && ink.left() <= 12, qPrintable(QString::number(ink.left())));
    QVERIFY(ink.right() < 90);
    // Several lines, vertically centred.
    QVERIFY(ink.height() > 2 * QFontMetrics(tip.textFont()).height());
    // Compares the free rows above the ink with those below it. In a height of 120, ink from row
    // 36 to row 84 leaves 36 above and 120 - 1 - 84 = 35 below. The slack of 3 covers letters that
    // do not fill the whole line height.
    QVERIFY(qAbs(ink.top() - (img.height() - 1 - ink.bottom())) <= 3);
}

void TestToolTips::toolTipWithCallerHeight()
{
    // Callers fix the height to one line of the tip's font plus 8: the text is then centred
    // in a box that just holds it.
    ZRToolTip tip(1.0, nullptr);
    const QString text = QStringLiteral("Close");
    tip.setToolTipText(text);
    const QFontMetrics metrics(tip.textFont());
    tip.setFixedHeight(metrics.height() + 8);
    tip.move(40, 40);
    tip.showTips(60000);
    QVERIFY(QTest::qWaitForWindowExposed(&tip));
    QCOMPARE(tip.size(), QSize(metrics.horizontalAdvance(text) + 8, metrics.height() + 8));

    const QImage img = TarnTest::render(&tip);
    // Column 2 at half height lies left of the text, whose ink starts at column 3 or later, and
    // away from the rounded corners, so it shows the bare box colour.
    TARN_COMPARE_COLOR(img.pixelColor(2, tip.height() / 2), QColor(0x21, 0x21, 0x21), 0);
    QCOMPARE(img.pixelColor(0, 0).alpha(), 0); // rounded corner
    const QRect ink = textBounds(img);
    QVERIFY(!ink.isEmpty());
    // The 8 extra rows are split into 4 above and 4 below: in a height of 25 the ink must stay
    // within rows 4 to 20. Sideways one pixel less is asked for, as a glyph may reach slightly
    // past its advance.
    QVERIFY(ink.top() >= 4 && ink.bottom() <= tip.height() - 5);
    QVERIFY(ink.left() >= 3 && ink.right() <= tip.width() - 4);
    QVERIFY(qAbs(ink.left() - (img.width() - 1 - ink.right())) <= 2);
    // Text is white.
    bool white = false;
    // Glyph edges are blended with the box, so one nearly white pixel inside a stroke is enough.
    // Both loops stop at the first one found.
    for (int x = ink.left(); x <= ink.right() && !white; ++x)
        for (int y = ink.top(); y <= ink.bottom() && !white; ++y)
            white = TarnTest::fuzzyColor(img.pixelColor(x, y), Qt::white, 30);
    QVERIFY(white);
}

// Twelve rows, four positions at three ratios. The numbers are cast to ETipsPos: 0 is top, 1
// right, 2 bottom and 3 left.
void TestToolTips::arrowGeometry_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("ratio");
    for (double r : {1.0, 1.5, 2.0}) {
        for (int pos = 0; pos < 4; ++pos)
            QTest::addRow("pos %d ratio %g", pos, r) << pos << r;
    }
}

void TestToolTips::arrowGeometry()
{
    QFETCH(int, pos);
    QFETCH(double, ratio);
    ZRArrowToolTip tip(ratio, nullptr);
    tip.setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(pos));
    const QString text = QStringLiteral("Minimize");
    tip.setToolTipText(text);

    const QRect bounds = QFontMetrics(tip.textFont()).boundingRect(text);
    const int tw = bounds.width();
    const int th = bounds.height();
    const bool vertical = pos == 0 || pos == 2;
    // The text gets 8 × ratio on each side, and the arrow adds 5 × ratio in the direction it
    // points, which makes 16 and 21. The sum is truncated, not its parts: a text 60 by 11 at ratio
    // 1.5 in position 0 gives 84 by 42, from 42.5.
    const QSize expected = vertical ? QSize(truncInt(tw + 16 * ratio), truncInt(th + 21 * ratio))
                                    : QSize(truncInt(tw + 21 * ratio), truncInt(th + 16 * ratio));
    QCOMPARE(tip.size(), expected);
    QCOMPARE(tip.minimumSize(), expected);
    QCOMPARE(tip.maximumSize(), expected);

    const int w = expected.width();
    const int h = expected.height();
    const int a = truncInt(5 * ratio);
    QRect box;
    switch (pos) {
    // The box is the widget without the arrow's strip, and a tip above its target has the arrow
    // below. Offset and length are truncated separately: at height 42 and ratio 1.5, position 2
    // starts at row 7 and is 34 rows high, from 34.5.
    case 0: box = QRect(0, 0, w, truncInt(h - 5 * ratio)); break;
    case 1: box = QRect(a, 0, truncInt(w - 5 * ratio), h); break;
    case 2: box = QRect(0, a, w, truncInt(h - 5 * ratio)); break;
    case 3: box = QRect(0, 0, truncInt(w - 5 * ratio), h); break;
    }
    auto* label = tip.findChild<QLabel*>();
    QCOMPARE(label->geometry(), box);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
}

void TestToolTips::arrowPixels_data()
{
    arrowGeometry_data();
}

void TestToolTips::arrowPixels()
{
    QFETCH(int, pos);
    QFETCH(double, ratio);
    ZRArrowToolTip tip(ratio, nullptr);
    tip.setBackgroundColor(QColor(200, 30, 30));
    tip.setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(pos));
    tip.setToolTipText(QStringLiteral("Tip"));
    const QImage img = TarnTest::render(&tip);
    const int w = tip.width();
    const int h = tip.height();
    const int depth = truncInt(5 * ratio);
    const QColor fill(200, 30, 30);

    // Just inside the arrow's point, halfway through the arrow, in the box, and beside the
    // arrow (transparent).
    QPoint nearPoint, midArrow, inBox, besideArrow;
    switch (pos) {
    case 0:
        nearPoint = QPoint(w / 2, h - 2);
        // At ratio 1 the arrow takes the last five rows, and h - 2 - 1 is the middle one of them.
        midArrow = QPoint(w / 2, h - depth / 2 - 1);
        // This point is clear of the text, which keeps 8 × ratio from the side, and still inside
        // the rounded corner at ratio 2, where the radius is 8.
        inBox = QPoint(6, 3);
        besideArrow = QPoint(1, h - 2);
        break;
    case 1:
        nearPoint = QPoint(1, h / 2);
        midArrow = QPoint(depth / 2, h / 2);
        inBox = QPoint(w - 7, 3);
        besideArrow = QPoint(1, 1);
        break;
    case 2:
        nearPoint = QPoint(w / 2, 1);
        midArrow = QPoint(w / 2, depth / 2);
        inBox = QPoint(6, h - 4);
        besideArrow = QPoint(w - 2, 1);
        break;
    case 3:
        nearPoint = QPoint(w - 2, h / 2);
        midArrow = QPoint(w - depth / 2 - 1, h / 2);
        inBox = QPoint(6, 3);
        besideArrow = QPoint(w - 2, h - 2);
        break;
    }
    QColor pointColor = img.pixelColor(nearPoint);
    QVERIFY2(pointColor.alpha() > 100, qPrintable(TarnTest::describe(pointColor)));
    // The pixel at the point is only partly covered, so its alpha is checked first and then made
    // opaque; the comparison that follows is about the colour alone. The tolerance of 4 leaves
    // room for rounding at partial alpha, while the solid spots below must match exactly.
    pointColor.setAlpha(255);
    TARN_COMPARE_COLOR(pointColor, fill, 4);
    TARN_COMPARE_COLOR(img.pixelColor(midArrow), fill, 0);
    TARN_COMPARE_COLOR(img.pixelColor(inBox), fill, 0);
    QCOMPARE(img.pixelColor(besideArrow).alpha(), 0);
}

void TestToolTips::arrowMultiLine_data()
{
    QTest::addColumn<int>("pos");
    QTest::addColumn<double>("ratio");
    QTest::newRow("top, 1") << 0 << 1.0;
    QTest::newRow("right, 1") << 1 << 1.0;
    QTest::newRow("bottom, 2") << 2 << 2.0;
    QTest::newRow("left, 1.5") << 3 << 1.5;
}

void TestToolTips::arrowMultiLine()
{
    QFETCH(int, pos);
    QFETCH(double, ratio);
    ZRArrowToolTip tip(ratio, nullptr);
    tip.setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(pos));
    const QString shortLine = QStringLiteral("Line");
    const QString longLine = QStringLiteral("A much longer second line");
    tip.setToolTipText(shortLine + QLatin1Char('\n') + longLine);

    const QFontMetrics metrics(tip.textFont());
    const int tw = metrics.boundingRect(longLine).width();
    // The longest line sets the width, and the heights of the separate lines are added up; no line
    // spacing comes into it.
    const int th = metrics.boundingRect(shortLine).height() + metrics.boundingRect(longLine).height();
    const bool vertical = pos == 0 || pos == 2;
    const QSize expected = vertical ? QSize(truncInt(tw + 16 * ratio), truncInt(th + 21 * ratio))
                                    : QSize(truncInt(tw + 21 * ratio), truncInt(th + 16 * ratio));
    QCOMPARE(tip.size(), expected);

    auto* label = tip.findChild<QLabel*>();
    // A text with a line break is aligned left, whereas a single line is centred, as
    // arrowGeometry() checks.
    QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignVCenter);
    const int w = expected.width();
    const int h = expected.height();
    QRect box;
    switch (pos) {
    case 0: box = QRect(0, 0, w, truncInt(h - 5 * ratio)); break;
    case 1: box = QRect(truncInt(5 * ratio), 0, truncInt(w - 5 * ratio), h); break;
    case 2: box = QRect(0, truncInt(5 * ratio), w, truncInt(h - 5 * ratio)); break;
    case 3: box = QRect(0, 0, truncInt(w - 5 * ratio), h); break;
    }
    // Left-aligned text needs its margin from the label's position, so the label starts 8 × ratio
    // further right and is narrower by the same amount. At ratio 1 in position 1 the box starts at
    // 5 and the label at 13.
    QCOMPARE(label->geometry(), QRect(truncInt(box.x() + 8 * ratio), box.y(), truncInt(box.width() - 8 * ratio), box.height()));

    // The text starts 8 × ratio inside the box.
    tip.setBackgroundColor(Qt::black);
    const QImage img = TarnTest::render(&tip);
    // Cutting out the box first makes the ink's position relative to the box, so the arrow's strip
    // on the left in position 1 does not have to be subtracted.
    const QRect ink = textBounds(img.copy(box));
    QVERIFY(!ink.isEmpty());
    QVERIFY2(qAbs(ink.left() - truncInt(8 * ratio)) <= 2, qPrintable(QString::number(ink.left())));
}

void TestToolTips::arrowOwnRatio()
{
    ZRArrowToolTip tip(1.0, nullptr);
    tip.setTipsPos(ZRArrowToolTip::TipsPosTop);
    const QString text = QStringLiteral("Close");
    tip.setToolTipText(text);
    const QSize atOne = tip.size();

    // The new ratio takes effect at once, with no new text: 16 and 21 become 32 and 42, while the
    // font stays at 14 pixels and so the text's bounds do not change.
    tip.setRatio(2.0);
    const QRect bounds = QFontMetrics(tip.textFont()).boundingRect(text);
    QCOMPARE(tip.size(), QSize(bounds.width() + 32, bounds.height() + 42));
    QCOMPARE(tip.size() - atOne, QSize(16, 21)); // margins and arrow doubled
    QCOMPARE(tip.textFont().pixelSize(), 14);
    QCOMPARE(tip.findChild<QLabel*>()->font().pixelSize(), 14);
    // setRatio() and ratio() do not form a pair here: the size follows the value that was set, yet
    // the getter still returns the one from construction.
    QCOMPARE(tip.ratio(), 1.0); // the widget's own ratio property is untouched
    QCOMPARE(tip.findChild<QLabel*>()->geometry(), QRect(0, 0, tip.width(), tip.height() - 10));

    // The corner radius follows the tip's ratio too: 8 pixels at ratio 2.
    tip.setBackgroundColor(Qt::white);
    const QImage img = TarnTest::render(&tip);
    // The centre of pixel (1, 1) is about 9.2 from the corner circle's centre at radius 8, so it
    // lies outside. At radius 4, back at ratio 1, the distance is about 3.5 and the pixel is
    // filled.
    QVERIFY2(img.pixelColor(1, 1).alpha() < 40, qPrintable(TarnTest::describe(img.pixelColor(1, 1))));
    TARN_COMPARE_COLOR(img.pixelColor(8, 8), QColor(Qt::white), 0);
    tip.setRatio(1.0);
    TARN_COMPARE_COLOR(TarnTest::render(&tip).pixelColor(1, 1), QColor(Qt::white), 10);
}

void TestToolTips::arrowInvalidPosition()
{
    ZRArrowToolTip tip(1.0, nullptr);
    tip.setToolTipText(QStringLiteral("Close"));
    const QSize before = tip.size();
    tip.setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(7));
    // This text would need a wider tip, so an unchanged size shows that no layout was done for a
    // position outside 0 to 3.
    tip.setToolTipText(QStringLiteral("A different, longer text"));
    QCOMPARE(tip.size(), before); // size left alone
    QVERIFY(tip.findChild<QLabel*>()->geometry().isEmpty());

    const QImage img = TarnTest::render(&tip);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixelColor(x, y).alpha(), 0);

    // Values below the range are treated like those above it. One pixel in the middle is enough,
    // as any box would cover it.
    tip.setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(-1));
    QVERIFY(TarnTest::render(&tip).pixelColor(before.width() / 2, before.height() / 2).alpha() == 0);
}

void TestToolTips::arrowEmptiedTextKeepsLabel()
{
    // The timeout empties the stored text only: the label keeps the last one it was given,
    // and the size stays until a new text comes.
    ZRArrowToolTip tip(1.0, nullptr);
    tip.setToolTipText(QStringLiteral("Close"));
    const QSize size = tip.size();
    tip.showTips(30);
    QTRY_VERIFY_WITH_TIMEOUT(!tip.isVisible(), 2000);
    // Stops the display timer, which would otherwise go on firing every 30 ms during the checks
    // below.
    tip.hideTips(0);
    QCOMPARE(tip.toolTipText(), QString());
    QCOMPARE(tip.findChild<QLabel*>()->text(), QStringLiteral("Close"));
    // An empty text given by the caller does reach the label, unlike the timeout, but it leaves
    // the size alone as well.
    tip.setToolTipText(QString());
    QCOMPARE(tip.size(), size);
    QCOMPARE(tip.findChild<QLabel*>()->text(), QString());
}

TARN_TEST_MAIN(TestToolTips)
#include "tst_tooltips.moc"
