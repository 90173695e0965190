// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrstyledmaskframe.h>

#include <QApplication>
#include <QPainter>

#include <memory>

namespace {

enum class Painted { RoundedRect, ShadowBox, Nothing, StyleSheet };

// A frame whose four possible looks are told apart by one pixel each.
ZRStyledMaskFrame* makeProbeFrame(QWidget* parent)
{
    auto* f = new ZRStyledMaskFrame(1.0, parent);
    f->setGeometry(0, 0, 60, 60);
    f->setFrameStyle(0, 0, QColor(255, 0, 0), QColor(0, 0, 0));
    f->setShadowBoxStyle(10, ZRStyledMaskFrame::HeavyShadow);
    f->setStyleSheet(QStringLiteral("ZRStyledMaskFrame { background-color: #0000ff; }"));
    return f;
}

Painted classify(ZRStyledMaskFrame* f)
{
    const QImage img = TarnTest::render(f);
    const QColor centre = img.pixelColor(30, 30);
    const QColor ring = img.pixelColor(9, 30);
    if (centre == QColor(255, 0, 0))
        return Painted::RoundedRect;
    if (centre == QColor(0, 0, 255))
        return Painted::StyleSheet;
    if (ring.alpha() > 0)
        return Painted::ShadowBox;
    return Painted::Nothing;
}

// Alpha that two half-covering rings of alphas a and b leave on one pixel column.
int twoHalfRings(int a, int b)
{
    const double fa = a / 255.0 * 0.5;
    const double fb = b / 255.0 * 0.5;
    return qRound((1.0 - (1.0 - fa) * (1.0 - fb)) * 255.0);
}

} // namespace

Q_DECLARE_METATYPE(Painted)

class TestZRStyledMaskFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void defaults();
    void maskFlags_data();
    void maskFlags();
    void radiusScalesWithRatio();
    void borderPenWidth_data();
    void borderPenWidth();
    void noBorderWhenWidthIsZero();
    void shadowRings_data();
    void shadowRings();
    void shadowFillInside();
    void shadowWidthZeroPaintsNothing();
    void otherWeightUsesAlpha50();
    void opaqueChildrenPaintOverTheSamePixels_data();
    void opaqueChildrenPaintOverTheSamePixels();
};

namespace {

// Paints as a plain frame does, but is not one: its parent paints everything under it.
class FrameSubclass : public ZRStyledMaskFrame
{
public:
    using ZRStyledMaskFrame::ZRStyledMaskFrame;
};

// A frame with a border and frame children of several kinds, as a window nests them. With
// `plain` false every child is a subclass, so the parent paints its whole background.
std::unique_ptr<ZRStyledMaskFrame> nestedFrames(bool plain, double ratio)
{
    std::unique_ptr<ZRStyledMaskFrame> parent(new ZRStyledMaskFrame(ratio));
    parent->resize(120, 90);
    parent->setFrameStyle(1, 4, QColor(62, 62, 62), QColor(77, 77, 77));
    auto child = [&](const QRect& g, const QColor& bk, int border, int radius) {
        ZRStyledMaskFrame* c = plain ? new ZRStyledMaskFrame(ratio, parent.get()) : new FrameSubclass(ratio, parent.get());
        c->setGeometry(g);
        c->setFrameStyle(border, radius, bk, QColor(200, 40, 40, 160));
        return c;
    };
    child(QRect(1, 1, 118, 30), QColor(56, 56, 56), 0, 4);   // a bar along the top
    child(QRect(1, 32, 118, 57), QColor(62, 62, 62), 0, 4);  // the content, to the bottom edge
    child(QRect(20, 40, 50, 30), QColor(10, 120, 200), 2, 6); // bordered, over the content
    child(QRect(60, 10, 70, 20), QColor(250, 250, 250), 1, 3); // beyond the parent's edge
    child(QRect(30, 50, 40, 30), QColor(0, 200, 0, 128), 0, 0); // translucent: painted under
    child(QRect(80, 50, 30, 30), QColor(220, 220, 0), 0, 8)->hide();
    return parent;
}

} // namespace

void TestZRStyledMaskFrame::opaqueChildrenPaintOverTheSamePixels_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1") << 1.0 << qreal(1.0);
    QTest::newRow("ratio 1.5") << 1.5 << qreal(1.0);
    QTest::newRow("device scale 1.5") << 1.0 << qreal(1.5);
    QTest::newRow("device scale 2") << 1.0 << qreal(2.0);
}

void TestZRStyledMaskFrame::opaqueChildrenPaintOverTheSamePixels()
{
    // A frame leaves out the background under its plain opaque frame children, which paint
    // over it: the window must come out exactly as if it had painted everything.
    QFETCH(double, ratio);
    QFETCH(qreal, scale);
    auto renderAt = [scale](QWidget* w) {
        QImage img((QSizeF(w->size()) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        img.setDevicePixelRatio(scale);
        img.fill(Qt::transparent);
        w->render(&img);
        return img;
    };
    const std::unique_ptr<ZRStyledMaskFrame> plain = nestedFrames(true, ratio);
    const std::unique_ptr<ZRStyledMaskFrame> full = nestedFrames(false, ratio);
    QCOMPARE(renderAt(plain.get()), renderAt(full.get()));
    // Repainting one child alone repaints the parent under it first.
    ZRStyledMaskFrame* content = plain->findChildren<ZRStyledMaskFrame*>().at(1);
    QImage once = renderAt(plain.get());
    QPainter p(&once);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(content->geometry()), Qt::transparent);
    p.end();
    plain->render(&once, content->pos(), QRegion(content->geometry()));
    QCOMPARE(once, renderAt(full.get()));
}

void TestZRStyledMaskFrame::defaults()
{
    ZRStyledMaskFrame f(1.0, nullptr);
    QCOMPARE(f.borderRadius(), 4);
    QCOMPARE(f.borderWidth(), 1);
    QCOMPARE(f.bkColor(), QColor(QStringLiteral("#3e3e3e")));
    QCOMPARE(f.borderColor(), QColor(33, 33, 33, 216));
    QVERIFY(f.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!f.autoFillBackground());

    f.resize(40, 30);
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const QImage img = TarnTest::render(&f);
    TARN_COMPARE_COLOR(img.pixelColor(20, 15), QColor(0x3e, 0x3e, 0x3e), 0);
    TARN_COMPARE_COLOR(img.pixelColor(20, 1), QColor(0x3e, 0x3e, 0x3e), 0);
    // The 1-pixel border is centred on the edge: the outer row mixes fill and border.
    const QColor edge = img.pixelColor(20, 0);
    QVERIFY2(edge.red() < 0x3e && edge.red() > 33, qPrintable(TarnTest::describe(edge)));
    QCOMPARE(img.pixelColor(0, 0).alpha(), 0); // rounded corner shows what lies behind
}

void TestZRStyledMaskFrame::maskFlags_data()
{
    // Each step: a mask type and + (on) or - (off).
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<Painted>("expected");
    QTest::newRow("fresh") << QStringList{} << Painted::RoundedRect;
    QTest::newRow("rounded on/off") << QStringList{"R+", "R-"} << Painted::RoundedRect;
    QTest::newRow("shadow") << QStringList{"S+"} << Painted::ShadowBox;
    QTest::newRow("shadow+transparent") << QStringList{"S+", "T+"} << Painted::Nothing;
    QTest::newRow("transparent cleared") << QStringList{"S+", "T+", "T-"} << Painted::ShadowBox;
    QTest::newRow("rounded on keeps shadow") << QStringList{"S+", "R+"} << Painted::ShadowBox;
    QTest::newRow("style sheet") << QStringList{"C+"} << Painted::StyleSheet;
    QTest::newRow("style sheet off") << QStringList{"S+", "T+", "C-"} << Painted::RoundedRect;
    QTest::newRow("style sheet then shadow off") << QStringList{"C+", "S-"} << Painted::Nothing;
    QTest::newRow("out of range 7 on") << QStringList{"7+"} << Painted::StyleSheet;
    QTest::newRow("out of range -4 off") << QStringList{"C+", "-4-"} << Painted::RoundedRect;
}

void TestZRStyledMaskFrame::maskFlags()
{
    QFETCH(QStringList, steps);
    QFETCH(Painted, expected);
    QWidget holder;
    holder.resize(60, 60);
    ZRStyledMaskFrame* f = makeProbeFrame(&holder);
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    for (const QString& step : steps) {
        const QString what = step.left(step.size() - 1);
        const bool on = step.endsWith(QLatin1Char('+'));
        int type = 0;
        if (what == QLatin1String("R"))
            type = ZRStyledMaskFrame::RoundedRectMask;
        else if (what == QLatin1String("S"))
            type = ZRStyledMaskFrame::ShadowBoxMask;
        else if (what == QLatin1String("T"))
            type = ZRStyledMaskFrame::TransparentMask;
        else if (what == QLatin1String("C"))
            type = ZRStyledMaskFrame::StyleSheetMask;
        else
            type = what.toInt();
        f->setStyledMaskType(static_cast<ZRStyledMaskFrame::EStyledMaskType>(type), on);
    }
    QCOMPARE(classify(f), expected);
}

void TestZRStyledMaskFrame::radiusScalesWithRatio()
{
    ZRStyledMaskFrame one(1.0, nullptr);
    ZRStyledMaskFrame three(3.0, nullptr);
    for (ZRStyledMaskFrame* f : {&one, &three}) {
        f->setFrameStyle(0, 4, QColor(Qt::white), QColor(Qt::black));
        f->resize(40, 40);
    }
    // (2, 2) lies inside a 4-pixel corner but outside a 12-pixel one.
    QCOMPARE(TarnTest::render(&one).pixelColor(2, 2), QColor(Qt::white));
    QCOMPARE(TarnTest::render(&three).pixelColor(2, 2).alpha(), 0);
    QCOMPARE(TarnTest::render(&three).pixelColor(12, 12), QColor(Qt::white));
}

void TestZRStyledMaskFrame::borderPenWidth_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("borderWidth");
    QTest::addColumn<int>("pen"); // expected pen width: ceil(width x ratio), at least 1
    QTest::newRow("1 x 1.5") << 1.5 << 1 << 2;
    QTest::newRow("1 x 0.5") << 0.5 << 1 << 1;
    QTest::newRow("1 x 0.1") << 0.1 << 1 << 1;
    QTest::newRow("2 x 1") << 1.0 << 2 << 2;
    QTest::newRow("3 x 1.4") << 1.4 << 3 << 5;
}

void TestZRStyledMaskFrame::borderPenWidth()
{
    QFETCH(double, ratio);
    QFETCH(int, borderWidth);
    QFETCH(int, pen);
    ZRStyledMaskFrame f(ratio, nullptr);
    f.setFrameStyle(borderWidth, 0, QColor(Qt::black), QColor(Qt::white));
    f.resize(40, 40);
    const QImage img = TarnTest::render(&f);
    // The pen is centred on the edge, so half of it lies inside the widget.
    const int fullRows = pen / 2;
    for (int y = 0; y < fullRows; ++y)
        TARN_COMPARE_COLOR(img.pixelColor(20, y), QColor(Qt::white), 1);
    const QColor boundary = img.pixelColor(20, fullRows);
    if (pen % 2) {
        QVERIFY2(boundary.red() > 60 && boundary.red() < 195, qPrintable(TarnTest::describe(boundary)));
    } else {
        TARN_COMPARE_COLOR(boundary, QColor(Qt::black), 1);
    }
    TARN_COMPARE_COLOR(img.pixelColor(20, fullRows + 1), QColor(Qt::black), 0);
}

void TestZRStyledMaskFrame::noBorderWhenWidthIsZero()
{
    ZRStyledMaskFrame f(2.0, nullptr);
    f.setFrameStyle(0, 0, QColor(Qt::black), QColor(Qt::white));
    f.resize(20, 20);
    TARN_COMPARE_COLOR(TarnTest::render(&f).pixelColor(10, 0), QColor(Qt::black), 0);
    f.setBorderWidth(-3);
    TARN_COMPARE_COLOR(TarnTest::render(&f).pixelColor(10, 0), QColor(Qt::black), 0);
}

void TestZRStyledMaskFrame::shadowRings_data()
{
    QTest::addColumn<int>("weight");
    QTest::addColumn<QList<int>>("alphas"); // ring 0 (innermost) to 9
    QTest::newRow("light") << int(ZRStyledMaskFrame::LightShadow)
                           << QList<int>{50, 25, 14, 6, 0, 0, 0, 0, 0, 0};
    QTest::newRow("heavy") << int(ZRStyledMaskFrame::HeavyShadow)
                           << QList<int>{150, 100, 79, 63, 50, 38, 27, 17, 8, 0};
}

void TestZRStyledMaskFrame::shadowRings()
{
    QFETCH(int, weight);
    QFETCH(QList<int>, alphas);
    ZRStyledMaskFrame f(1.0, nullptr);
    f.setStyledMaskType(ZRStyledMaskFrame::ShadowBoxMask, true);
    f.setFrameStyle(1, 0, QColor(Qt::red), QColor(Qt::red));
    f.setShadowBoxStyle(10, static_cast<ZRStyledMaskFrame::EShadowBoxWeight>(weight));
    f.resize(60, 60);
    const QImage img = TarnTest::render(&f);
    // Ring i is a 1-pixel outline at x = 10 - i; pixel column k holds half of the ring at
    // x = k and half of the ring at x = k + 1.
    for (int k = 0; k <= 10; ++k) {
        const int outer = 10 - k; // ring index at x = k
        const int a = outer <= 9 ? alphas.at(outer) : 0;
        const int b = outer - 1 >= 0 ? alphas.at(outer - 1) : 0;
        const QColor px = img.pixelColor(k, 30);
        QVERIFY2(qAbs(px.alpha() - twoHalfRings(a, b)) <= 3,
                 qPrintable(QStringLiteral("column %1: alpha %2, expected %3").arg(k).arg(px.alpha()).arg(twoHalfRings(a, b))));
        // Low alphas lose colour precision in the premultiplied image.
        if (px.alpha() > 60)
            TARN_COMPARE_COLOR(px, QColor(150, 150, 150, px.alpha()), 6);
    }
    QCOMPARE(img.pixelColor(30, 30).alpha(), 0); // inside stays clear without fillShadowInside
}

void TestZRStyledMaskFrame::shadowFillInside()
{
    ZRStyledMaskFrame f(1.5, nullptr);
    f.setStyledMaskType(ZRStyledMaskFrame::ShadowBoxMask, true);
    f.setShadowBoxStyle(4, ZRStyledMaskFrame::HeavyShadow);
    f.setFrameStyle(1, 0, QColor(Qt::green), QColor(Qt::red));
    f.setFillShadowInside(true);
    f.resize(40, 40);
    const QImage img = TarnTest::render(&f);
    TARN_COMPARE_COLOR(img.pixelColor(20, 20), QColor(Qt::green), 0);
    TARN_COMPARE_COLOR(img.pixelColor(6, 20), QColor(Qt::green), 0); // inside starts at 4 x 1.5 = 6
    QVERIFY(img.pixelColor(5, 20) != QColor(Qt::green));
}

void TestZRStyledMaskFrame::shadowWidthZeroPaintsNothing()
{
    ZRStyledMaskFrame f(1.0, nullptr);
    f.setStyledMaskType(ZRStyledMaskFrame::ShadowBoxMask, true);
    f.setShadowBoxStyle(0, ZRStyledMaskFrame::HeavyShadow);
    f.setFillShadowInside(true);
    f.resize(30, 30);
    const QImage img = TarnTest::render(&f);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixelColor(x, y).alpha(), 0);
}

void TestZRStyledMaskFrame::otherWeightUsesAlpha50()
{
    ZRStyledMaskFrame f(1.0, nullptr);
    f.setStyledMaskType(ZRStyledMaskFrame::ShadowBoxMask, true);
    f.setShadowBoxStyle(10, static_cast<ZRStyledMaskFrame::EShadowBoxWeight>(7));
    f.resize(60, 60);
    const QImage img = TarnTest::render(&f);
    QVERIFY(qAbs(img.pixelColor(0, 30).alpha() - twoHalfRings(50, 0)) <= 3);
    QVERIFY(qAbs(img.pixelColor(5, 30).alpha() - twoHalfRings(50, 50)) <= 3);
}

TARN_TEST_MAIN(TestZRStyledMaskFrame)
#include "tst_zrstyledmaskframe.moc"
