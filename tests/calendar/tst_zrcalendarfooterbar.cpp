// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcalendarfooterbar.h>
#include <zrtextbutton.h>

#include <QApplication>

namespace {

// Checks a calendar footer bar and its single button: sizes at three scale ratios, the colours of
// the button's states, and when a click reaches the bar's signal. Each test builds its own bar and
// passes it through showBar, so that layout has run before geometry is read, pixels are rendered
// or clicks are sent. The _data slots supply rows that Qt Test feeds to the slot of the same base
// name, which picks them up with QFETCH.
void showBar(ZRCalendarFooterBar& bar)
{
    bar.resize(300, bar.sizeHint().height());
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

// The opaque pixel of `img` that differs most from `fill`.
QColor strongestInk(const QImage& img, const QColor& fill)
{
    QColor best = fill;
    // Starting below zero lets the first opaque pixel win even when it equals the fill. An image
    // without opaque pixels returns the fill itself.
    int bestDistance = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            const int d = qAbs(c.red() - fill.red()) + qAbs(c.green() - fill.green()) + qAbs(c.blue() - fill.blue());
            if (c.alpha() == 255 && d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

} // namespace

class TestZRCalendarFooterBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void geometry_data();
    void geometry();
    void looks_data();
    void looks();
    void clicksAndDisabling();
};

void TestZRCalendarFooterBar::geometry_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("button");
    QTest::addColumn<int>("margin");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<bool>("wideBorder"); // ceil(ratio) > 1
    // Expected margins are whole pixels: 5 x 0.5 = 2.5 is listed as 2, and 5 x 1.5 = 7.5 as 7.
    QTest::newRow("0.5") << 0.5 << QSize(88, 15) << 2 << 8 << false;
    QTest::newRow("1") << 1.0 << QSize(176, 30) << 5 << 16 << false;
    QTest::newRow("1.5") << 1.5 << QSize(264, 45) << 7 << 24 << true;
}

void TestZRCalendarFooterBar::geometry()
{
    QFETCH(double, ratio);
    QFETCH(QSize, button);
    QFETCH(int, margin);
    QFETCH(int, fontPixels);
    QFETCH(bool, wideBorder);
    ZRCalendarFooterBar bar(ratio, nullptr);
    QCOMPARE(bar.objectName(), QStringLiteral("zrCalendarFooterBar"));
    showBar(bar);
    ZRTextButton* b = bar.controlButton();
    QCOMPARE(b->objectName(), QStringLiteral("zrCalendarCtrlBtn"));
    QCOMPARE(b->text(), QStringLiteral("Today"));
    QCOMPARE(b->size(), button);
    QCOMPARE(bar.height(), button.height() + 2 * margin);
    // The 300 is the width set in showBar, so both must change together. At ratio 1 the button
    // starts at (300 - 176) / 2 = 62.
    QCOMPARE(b->geometry().topLeft(), QPoint((300 - button.width()) / 2, margin));
    QCOMPARE(b->font().pixelSize(), fontPixels);

    // The outline is drawn centred on the edge: a 1-pixel pen half covers the outer pixel
    // column, a 2-pixel one covers it fully.
    const QColor edge = TarnTest::render(b).pixelColor(0, button.height() / 2);
    if (wideBorder) {
        TARN_COMPARE_COLOR(edge, QColor("#0551FF"), 2);
    } else {
        // Half coverage mixes the outline's red of 5 with the white button, giving about 130,
        // while blue stays at 255 in both colours.
        QVERIFY2(edge.red() > 60 && edge.red() < 200 && edge.blue() > 240, qPrintable(TarnTest::describe(edge)));
    }
}

void TestZRCalendarFooterBar::looks_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("text");
    QTest::newRow("primary") << "primary" << QColor("#ffffff") << QColor("#0551FF");
    QTest::newRow("hovered") << "hovered" << QColor("#547bef") << QColor("#ffffff");
    QTest::newRow("pressed") << "pressed" << QColor("#0551FF") << QColor("#ffffff");
    QTest::newRow("disabled") << "disabled" << QColor("#afc1f7") << QColor("#ffffff");
}

void TestZRCalendarFooterBar::looks()
{
    QFETCH(QString, state);
    QFETCH(QColor, background);
    QFETCH(QColor, text);
    ZRCalendarFooterBar bar(1.0, nullptr);
    showBar(bar);
    ZRTextButton* b = bar.controlButton();
    // The "primary" row matches no branch and tests the button as built.
    if (state == QLatin1String("hovered"))
        b->setHovered(true);
    else if (state == QLatin1String("pressed"))
        b->setDown(true);
    else if (state == QLatin1String("disabled"))
        bar.setEnableContrlButton(false);
    const QImage img = TarnTest::render(b);
    TARN_COMPARE_COLOR(img.pixelColor(12, 15), background, 1);
    // The crop keeps the outline out of the search. In the primary state the outline has the
    // text's colour, so an uncropped search would succeed even with no text drawn.
    TARN_COMPARE_COLOR(strongestInk(img.copy(40, 4, 96, 22), background), text, 10);
}

void TestZRCalendarFooterBar::clicksAndDisabling()
{
    ZRCalendarFooterBar bar(1.0, nullptr);
    showBar(bar);
    QSignalSpy spy(&bar, &ZRCalendarFooterBar::controlButtonClicked);
    ZRTextButton* b = bar.controlButton();
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    QCOMPARE(spy.count(), 1);

    bar.setEnableContrlButton(false);
    QVERIFY(!b->isEnabled());
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    // The count must stay at 1: a disabled button swallows the click.
    QCOMPARE(spy.count(), 1);

    bar.setEnableContrlButton(true);
    bar.setControlBtnText(QStringLiteral("Heute"));
    QCOMPARE(b->text(), QStringLiteral("Heute"));
    QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    // Only the first and third clicks count, which also shows that changing the text keeps the
    // signal connected.
    QCOMPARE(spy.count(), 2);
}

TARN_TEST_MAIN(TestZRCalendarFooterBar)
#include "tst_zrcalendarfooterbar.moc"
