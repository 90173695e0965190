// SPDX-License-Identifier: MIT
// Controls on a screen of device pixel ratio 2: icons and pictures are drawn from their
// sources at the screen's pixels (not drawn at the logical size and enlarged), and the ratio stays the
// application's own scale on top of the screen's.
#include "tarntest.h"

#include <zrbasestyletitlebar.h>
#include <zrbutton.h>
#include <zrcalendarcontrol.h>
#include <zrframelesswidget.h>
#include <zrstyledmaskframe.h>
#include <zrimage.h>
#include <zrimagebutton.h>
#include <zrloading.h>
#include <zrlocalimage.h>
#include <zrroundimage.h>

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr qreal kDpr = 2.0;

// The largest difference of any channel between two images of the same size.
int maxDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    int worst = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            worst = qMax(worst, qAbs(qRed(p[col]) - qRed(q[col])));
            worst = qMax(worst, qAbs(qGreen(p[col]) - qGreen(q[col])));
            worst = qMax(worst, qAbs(qBlue(p[col]) - qBlue(q[col])));
            worst = qMax(worst, qAbs(qAlpha(p[col]) - qAlpha(q[col])));
        }
    }
    return worst;
}

// The mean difference over every channel of every pixel, for drawings that pass through a
// scaling filter and so differ a little everywhere.
double meanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 256;
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    qint64 sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col) {
            sum += qAbs(qRed(p[col]) - qRed(q[col])) + qAbs(qGreen(p[col]) - qGreen(q[col]))
                   + qAbs(qBlue(p[col]) - qBlue(q[col])) + qAbs(qAlpha(p[col]) - qAlpha(q[col]));
        }
    }
    return double(sum) / (4.0 * x.width() * x.height());
}

// `svg` drawn straight into `pixels`, over `background`.
QImage svgAt(const QString& svg, const QSize& pixels, const QColor& background)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer renderer(svg);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    painter.end();
    return image;
}

// What an icon looks like when it is drawn at the logical size and enlarged to the screen's.
QImage enlarged(const QImage& logical, const QSize& pixels)
{
    return logical.scaled(pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Checks that `actual` (the control's device pixels of an icon) is the icon drawn at those
// pixels, and that the test can tell that from an enlarged drawing at all.
#define VERIFY_CRISP(actual, crisp, blurred)                                                               \
    do {                                                                                                   \
        QVERIFY2(maxDifference(crisp, blurred) >= 32, "this icon looks the same enlarged: pick another");   \
        const int crispDiff = maxDifference(actual, crisp);                                                \
        QVERIFY2(crispDiff <= 8, qPrintable(QStringLiteral("drawing differs from one at the screen's "    \
                                                           "pixels by %1 (from an enlarged one by %2)")       \
                                                .arg(crispDiff)                                            \
                                                .arg(maxDifference(actual, blurred))));                   \
    } while (false)

// 48 x 48 pixels of one-pixel stripes, the detail that enlarging a smaller copy loses.
QImage stripesImage()
{
    QImage stripes(48, 48, QImage::Format_ARGB32);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 48; ++x)
            stripes.setPixel(x, y, (x + y / 8) % 2 ? qRgb(20, 80, 230) : qRgb(250, 250, 250));
    }
    return stripes;
}

class CellPainter : public ZRCalendarControl
{
public:
    using ZRCalendarControl::ZRCalendarControl;
    using ZRCalendarControl::iconRes;
    void paintCellInto(QPainter* painter, const QRect& rect, const QDate& date) const
    {
        paintCell(painter, rect, date);
    }
};

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void imageButtonSvg();
    void imageButtonBitmap();
    void compositeButtonSvg();
    void pictures_data();
    void pictures();
    void titleBar();
    void ratioOnTopOfTheScreen();
    void calendarCellIcon();
};

void TestHighDpi::initTestCase()
{
    QWidget probe;
    QCOMPARE(probe.devicePixelRatioF(), kDpr);
    // Away from every window, so that no button shows its hover icon.
    QCursor::setPos(1500, 1000);
}

void TestHighDpi::imageButtonSvg()
{
    const QString svg = QStringLiteral(":/Icons/controls/dialog_close_primary.svg");
    ZRImageButton button(svg);
    button.setFixedSize(24, 24);
    const QImage actual = TarnTest::renderScaled(&button, kDpr);
    QCOMPARE(actual.size(), QSize(48, 48));
    VERIFY_CRISP(actual, svgAt(svg, QSize(48, 48), Qt::transparent),
                 enlarged(svgAt(svg, QSize(24, 24), Qt::transparent), QSize(48, 48)));
}

void TestHighDpi::imageButtonBitmap()
{
    // A bitmap with as many pixels as the button has on this screen, in one-pixel stripes.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage stripes = stripesImage();
    const QString path = dir.filePath(QStringLiteral("stripes.png"));
    QVERIFY(stripes.save(path));

    ZRImageButton button(path);
    button.setFixedSize(24, 24);
    const QImage actual = TarnTest::renderScaled(&button, kDpr);
    VERIFY_CRISP(actual, stripes, enlarged(stripes.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                           QSize(48, 48)));
}

void TestHighDpi::compositeButtonSvg()
{
    // The icon label scales the drawing to its size: from the screen's pixels it comes out as
    // the icon drawn at that size, give or take the filtering.
    const QString svg = QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg");
    ZRButton button(nullptr, ZRButton::IconLeftTextRight);
    button.setButtonIconSize(QSize(20, 20));
    button.setButtonSvgIcon(svg);
    auto* icon = button.findChild<QLabel*>(QStringLiteral("iconLab"));
    QVERIFY(icon);
    icon->resize(20, 20);
    const QImage actual = TarnTest::renderScaled(icon, kDpr);
    const QImage crisp = svgAt(svg, QSize(40, 40), Qt::transparent);
    // What a 32 x 32 drawing at the logical size gives once scaled to the label and enlarged.
    const QImage blurred = enlarged(
        svgAt(svg, QSize(32, 32), Qt::transparent).scaled(20, 20, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
        QSize(40, 40));
    QVERIFY(meanDifference(crisp, blurred) > 5.0);
    const double diff = meanDifference(actual, crisp);
    QVERIFY2(diff < 2.0, qPrintable(QStringLiteral("icon differs from a drawing at the screen's pixels by %1 "
                                                   "on average (from an enlarged one by %2)")
                                        .arg(diff)
                                        .arg(meanDifference(actual, blurred))));
}

void TestHighDpi::pictures_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("ZRImage, fitted") << "ZRImage";
    QTest::newRow("ZRLocalImage, fitted") << "ZRLocalImage";
    QTest::newRow("ZRRoundImage") << "ZRRoundImage";
    QTest::newRow("ZRLoading, unturned") << "ZRLoading";
}

void TestHighDpi::pictures()
{
    // A 48 x 48 picture in a 24 x 24 control has as many pixels as the control on this screen.
    QFETCH(QString, control);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QImage stripes = stripesImage();
    const QString path = dir.filePath(QStringLiteral("stripes.png"));
    QVERIFY(stripes.save(path));

    std::unique_ptr<QWidget> w;
    if (control == "ZRImage") {
        auto* image = new ZRImage(nullptr);
        image->setImage(stripes, ZRImage::KeepAspect);
        w.reset(image);
    } else if (control == "ZRLocalImage") {
        auto* image = new ZRLocalImage(nullptr);
        image->setImage(stripes, ZRLocalImage::KeepAspect);
        w.reset(image);
    } else if (control == "ZRLoading") {
        auto* loading = new ZRLoading(1.0, nullptr);
        loading->setLoadingImage(path);
        loading->setLoadingImageSize(24, 24);
        w.reset(loading);
    } else {
        auto* image = new ZRRoundImage(nullptr);
        image->setImagePath(path);
        w.reset(image);
    }
    w->setFixedSize(24, 24);
    QImage actual = TarnTest::renderScaled(w.get(), kDpr);
    QImage crisp = stripes;
    QImage blurred = enlarged(stripes.scaled(24, 24, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), QSize(48, 48));
    if (control == "ZRRoundImage") {
        // Inside the round clip only.
        const QRect inner(14, 14, 20, 20);
        actual = actual.copy(inner);
        crisp = crisp.copy(inner);
        blurred = blurred.copy(inner);
    }
    VERIFY_CRISP(actual, crisp, blurred);
}

void TestHighDpi::titleBar()
{
    ZRBaseStyleTitleBar bar(1.0);
    bar.setFixedWidth(400);
    bar.setMaxBtnVisible(true);
    bar.move(100, 100);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage image = TarnTest::renderScaled(&bar, kDpr);
    QCOMPARE(image.size(), QSize(800, 80));

    const struct {
        const char* name;
        const char* svg;
    } buttons[] = {
        {"titlebar_closeBtn", ":/Icons/controls/dialog_close_primary.svg"},
        {"titlebar_minBtn", ":/Icons/controls/dialog_min_primary.svg"},
        {"titlebar_maxBtn", ":/Icons/controls/dialog_max_primary.svg"},
    };
    for (const auto& b : buttons) {
        auto* button = bar.findChild<ZRImageButton*>(QLatin1String(b.name));
        QVERIFY2(button && button->isVisible(), b.name);
        const QRect logical(button->mapTo(&bar, QPoint(0, 0)), button->size());
        const QRect pixels(logical.topLeft() * kDpr, logical.size() * kDpr);
        // The bar's own colour, one logical pixel left of the button.
        const QColor background = image.pixelColor(pixels.left() - 2, pixels.center().y());
        const QString svg = QLatin1String(b.svg);
        VERIFY_CRISP(image.copy(pixels), svgAt(svg, pixels.size(), background),
                     enlarged(svgAt(svg, logical.size(), background), pixels.size()));
    }
}

void TestHighDpi::ratioOnTopOfTheScreen()
{
    // The ratio scales the design sizes in logical pixels; the screen doubles them again.
    ZRBaseStyleTitleBar plain(1.0);
    ZRBaseStyleTitleBar larger(1.5);
    for (ZRBaseStyleTitleBar* bar : {&plain, &larger}) {
        bar->setFixedWidth(400);
        bar->show();
        QVERIFY(QTest::qWaitForWindowExposed(bar));
    }
    QCOMPARE(plain.height(), 40);
    QCOMPARE(larger.height(), 60);
    auto* plainClose = plain.findChild<ZRImageButton*>(QStringLiteral("titlebar_closeBtn"));
    auto* largerClose = larger.findChild<ZRImageButton*>(QStringLiteral("titlebar_closeBtn"));
    QCOMPARE(largerClose->size(), plainClose->size() * 1.5);
    QCOMPARE(TarnTest::renderScaled(&larger, kDpr).size(), QSize(800, 120));

    // A frameless window keeps its logical layout: shadow margins, frame, title bar, handles.
    ZRFramelessWidget window(1.0, nullptr);
    window.resize(400, 300);
    window.setQtDropShadowEffect(16, QColor(0, 0, 0, 160));
    window.setEnableResize(true);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.frameWidget()->geometry(), QRect(16, 16, 368, 268));
    QCOMPARE(window.titleBarHeight(), 40);
    QRect leftEdge;
    for (QFrame* handle : window.findChildren<QFrame*>(QStringLiteral("resizeItemEdge"))) {
        if (handle->x() == 0)
            leftEdge = handle->geometry();
    }
    QCOMPARE(leftEdge, QRect(0, 15, 5, 270));
    QCOMPARE(window.grab().size(), QSize(800, 600));
}

void TestHighDpi::calendarCellIcon()
{
    CellPainter calendar(1.0);
    const QDate today = QDate::currentDate();
    calendar.setCurrentPage(today.year(), today.month());
    calendar.setSelectedDate(today);
    calendar.setShowIconConditionCallback([](const QDate&) { return true; });
    const QString svg = calendar.iconRes(today);
    QVERIFY(!svg.isEmpty());

    // One 44 x 44 cell: a 30-pixel circle centred in it and a 6-pixel icon 2 pixels below,
    // reaching past the cell's bottom.
    const QRect cell(0, 0, 44, 44);
    QImage image(QSize(44, 50) * kDpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kDpr);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        calendar.paintCellInto(&painter, cell, today);
    }
    image.setDevicePixelRatio(1.0);
    const QRect logical(19, 7 + 30 + 2, 6, 6);
    const QRect pixels(logical.topLeft() * kDpr, logical.size() * kDpr);
    VERIFY_CRISP(image.copy(pixels), svgAt(svg, pixels.size(), Qt::transparent),
                 enlarged(svgAt(svg, logical.size(), Qt::transparent), pixels.size()));
}

TARN_TEST_MAIN_SCALED(TestHighDpi, 2.0)
#include "tst_highdpi.moc"
