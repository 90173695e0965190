// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcalendarcontrol.h>

#include <QApplication>
#include <QPainter>

namespace {

const QColor kPastIcon(QStringLiteral("#8c8c8c"));
const QColor kTodayIcon(QStringLiteral("#0551ff"));
const QColor kFutureIcon(QStringLiteral("#26c281"));

// Opens the cell painter and the icon choice to the test.
class ProbeControl : public ZRCalendarControl
{
public:
    using ZRCalendarControl::iconRes;
    using ZRCalendarControl::ZRCalendarControl;

    // The cell alone, painted onto a transparent image large enough to hold `rect`.
    QImage paintedCell(const QRect& rect, const QDate& date) const
    {
        QImage image(rect.right() + 8, rect.bottom() + 8, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintCell(&painter, rect, date);
        painter.end();
        return image.convertToFormat(QImage::Format_ARGB32);
    }
};

// A day of today's month other than today.
QDate otherDayThisMonth()
{
    const QDate today = QDate::currentDate();
    return QDate(today.year(), today.month(), today.day() == 1 ? 2 : 1);
}

// Opaque pixels of `square` that differ from `fill` by more than a faint antialiasing
// trace; the circle's own translucent rim is left out.
QRect inkBounds(const QImage& img, const QRect& square, const QColor& fill)
{
    QRect bounds;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() == 255 && !TarnTest::fuzzyColor(c, fill, 60))
                bounds |= QRect(x, y, 1, 1);
        }
    return bounds;
}

// The opaque pixel of `square` that differs most from `fill`: the core of a glyph stroke.
QColor strongestInk(const QImage& img, const QRect& square, const QColor& fill)
{
    QColor best = fill;
    int bestDistance = -1;
    for (int y = square.top(); y <= square.bottom(); ++y)
        for (int x = square.left(); x <= square.right(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c.alpha() != 255)
                continue;
            const int d = qAbs(c.red() - fill.red()) + qAbs(c.green() - fill.green()) + qAbs(c.blue() - fill.blue());
            if (d > bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

} // namespace

class TestZRCalendarControl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cellGeometry_data();
    void cellGeometry();
    void cellColours_data();
    void cellColours();
    void iconChoice_data();
    void iconChoice();
    void fixedToday();
    void shownGridUsesCellPainter();
};

void TestZRCalendarControl::cellGeometry_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QRect>("cell");
    QTest::addColumn<QRect>("circle");
    QTest::addColumn<QRect>("icon");
    QTest::newRow("ratio 1, 40x50 at origin") << 1.0 << QRect(0, 0, 40, 50) << QRect(5, 10, 30, 30)
                                              << QRect(17, 42, 6, 6);
    // Half-pixel offsets are truncated, and the cell's own position is added.
    QTest::newRow("ratio 1, odd cell off origin") << 1.0 << QRect(100, 200, 45, 44) << QRect(107, 207, 30, 30)
                                                  << QRect(119, 239, 6, 6);
    // The radius is truncated before doubling: 2 x trunc(18.75) = 36, not trunc(37.5).
    QTest::newRow("ratio 1.25") << 1.25 << QRect(0, 0, 55, 55) << QRect(9, 9, 36, 36) << QRect(24, 47, 7, 7);
    QTest::newRow("ratio 1.5") << 1.5 << QRect(0, 0, 66, 66) << QRect(11, 11, 44, 44) << QRect(28, 58, 9, 9);
    QTest::newRow("ratio 2") << 2.0 << QRect(0, 0, 80, 100) << QRect(10, 20, 60, 60) << QRect(34, 84, 12, 12);
}

void TestZRCalendarControl::cellGeometry()
{
    QFETCH(double, ratio);
    QFETCH(QRect, cell);
    QFETCH(QRect, circle);
    QFETCH(QRect, icon);

    ProbeControl grid(ratio, nullptr);
    const QDate today = QDate::currentDate();
    grid.setShowIconConditionCallback([](const QDate&) { return true; });
    grid.setSelectedBgColor(QColor(200, 0, 0));
    const QImage img = grid.paintedCell(cell, today); // today is selected by default
    QCOMPARE(grid.selectedDate(), today);

    // The circle touches its square at the middle of each side and no further.
    const int cx = circle.x() + circle.width() / 2;
    const int cy = circle.y() + circle.height() / 2;
    QCOMPARE(img.pixelColor(circle.left() - 1, cy).alpha(), 0);
    QCOMPARE(img.pixelColor(circle.left() + 1, cy), QColor(200, 0, 0));
    QCOMPARE(img.pixelColor(circle.right() + 1, cy).alpha(), 0);
    QCOMPARE(img.pixelColor(circle.right() - 1, cy), QColor(200, 0, 0));
    QCOMPARE(img.pixelColor(cx, circle.top() - 1).alpha(), 0);
    QCOMPARE(img.pixelColor(cx, circle.top() + 1), QColor(200, 0, 0));
    QCOMPARE(img.pixelColor(cx, circle.bottom() + 1).alpha(), 0);
    QCOMPARE(img.pixelColor(cx, circle.bottom() - 1), QColor(200, 0, 0));
    // Corners of the square stay clear.
    QCOMPARE(img.pixelColor(circle.topLeft()).alpha(), 0);
    QCOMPARE(img.pixelColor(circle.bottomRight()).alpha(), 0);

    // The today icon (a disc filling its square) sits centred under the circle.
    const int ix = icon.x() + icon.width() / 2;
    const int iy = icon.y() + icon.height() / 2;
    TARN_COMPARE_COLOR(img.pixelColor(ix, iy), kTodayIcon, 2);
    QCOMPARE(img.pixelColor(icon.left() - 1, iy).alpha(), 0);
    QCOMPARE(img.pixelColor(icon.right() + 1, iy).alpha(), 0);
    QCOMPARE(img.pixelColor(ix, icon.top() - 1).alpha(), 0);
    QCOMPARE(img.pixelColor(ix, icon.bottom() + 1).alpha(), 0);
    QVERIFY(img.pixelColor(icon.left(), iy).alpha() > 128);
    QVERIFY(img.pixelColor(ix, icon.top()).alpha() > 128);

    // The day number is centred in the circle in a font of 16 x ratio pixels: digits of
    // DejaVu Sans are about 0.73 of the pixel size high.
    const QRect ink = inkBounds(img, circle, QColor(200, 0, 0));
    QVERIFY2(!ink.isEmpty(), "no day number painted");
    const double digitHeight = 0.73 * int(16 * ratio);
    QVERIFY2(qAbs(ink.height() - digitHeight) <= 2.0,
             qPrintable(QStringLiteral("number %1 px high, expected about %2").arg(ink.height()).arg(digitHeight)));
    QVERIFY2(qAbs(ink.center().x() - circle.center().x()) <= 2 && qAbs(ink.center().y() - circle.center().y()) <= 2,
             qPrintable(QStringLiteral("number centred at (%1, %2), circle at (%3, %4)")
                            .arg(ink.center().x())
                            .arg(ink.center().y())
                            .arg(circle.center().x())
                            .arg(circle.center().y())));
}

void TestZRCalendarControl::cellColours_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QColor>("fill");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<bool>("ring");
    QTest::addColumn<QColor>("icon"); // invalid: no icon
    QTest::newRow("selected") << "selected" << QColor("#3664EC") << QColor("#ffffff") << false << QColor();
    QTest::newRow("selected today") << "selected today" << QColor("#3664EC") << QColor("#ffffff") << false
                                    << kTodayIcon;
    QTest::newRow("selected, own colour") << "selected custom" << QColor("#00aa44") << QColor("#ffffff") << false
                                          << QColor();
    QTest::newRow("today, another day selected") << "today" << QColor("#ffffff") << QColor("#595959") << true
                                                 << kTodayIcon;
    QTest::newRow("plain day of the month") << "plain" << QColor("#ffffff") << QColor("#595959") << false
                                            << QColor();
    QTest::newRow("day of the previous month") << "previous month" << QColor("#ffffff") << QColor("#C6C6C6")
                                               << false << QColor();
}

void TestZRCalendarControl::cellColours()
{
    QFETCH(QString, kind);
    QFETCH(QColor, fill);
    QFETCH(QColor, text);
    QFETCH(bool, ring);
    QFETCH(QColor, icon);

    const QDate today = QDate::currentDate();
    const QDate other = otherDayThisMonth();
    ProbeControl grid(1.0, nullptr);
    grid.setCurrentPage(today.year(), today.month());
    QDate date;
    if (kind == QLatin1String("selected") || kind == QLatin1String("selected custom")) {
        grid.setSelectedDate(other);
        date = other;
        if (kind == QLatin1String("selected custom"))
            grid.setSelectedBgColor(fill);
    } else if (kind == QLatin1String("selected today")) {
        grid.setSelectedDate(today);
        date = today;
    } else if (kind == QLatin1String("today")) {
        grid.setSelectedDate(other);
        date = today;
    } else if (kind == QLatin1String("plain")) {
        grid.setSelectedDate(today);
        date = other;
    } else {
        grid.setSelectedDate(today);
        date = QDate(today.year(), today.month(), 1).addDays(-1);
    }
    QCOMPARE(grid.monthShown(), today.month());
    // Icons only where the callback says so: here only for today and the previous month's day,
    // which must not get one.
    const QDate previousMonthDay = QDate(today.year(), today.month(), 1).addDays(-1);
    grid.setShowIconConditionCallback(
        [today, previousMonthDay](const QDate& d) { return d == today || d == previousMonthDay; });

    const QRect circle(5, 10, 30, 30);
    const QImage img = grid.paintedCell(QRect(0, 0, 40, 50), date);

    TARN_COMPARE_COLOR(img.pixelColor(20, 13), fill, 0);
    TARN_COMPARE_COLOR(img.pixelColor(8, 25), fill, 0);
    TARN_COMPARE_COLOR(strongestInk(img, circle, fill), text, 8);

    // The ring is a 1-pixel stroke centred on the circle's edge, so its outer half shows
    // on the row above the circle, where the fill alone leaves nothing.
    const QColor above = img.pixelColor(20, 9);
    if (ring) {
        QVERIFY2(above.alpha() > 90, qPrintable(TarnTest::describe(above)));
        TARN_COMPARE_COLOR(QColor(above.red(), above.green(), above.blue()), QColor("#0551FF"), 6);
        const QColor left = img.pixelColor(4, 25);
        QVERIFY2(left.alpha() > 90 && left.blue() > 200 && left.red() < 40, qPrintable(TarnTest::describe(left)));
    } else {
        QCOMPARE(above.alpha(), 0);
        QCOMPARE(img.pixelColor(4, 25).alpha(), 0);
    }

    const QRect iconSquare(17, 42, 6, 6);
    if (icon.isValid()) {
        TARN_COMPARE_COLOR(img.pixelColor(20, 45), icon, 2);
    } else {
        for (int y = iconSquare.top(); y <= iconSquare.bottom(); ++y)
            for (int x = iconSquare.left(); x <= iconSquare.right(); ++x)
                QCOMPARE(img.pixelColor(x, y).alpha(), 0);
    }
}

void TestZRCalendarControl::iconChoice_data()
{
    QTest::addColumn<QString>("callback"); // none, false, true
    QTest::addColumn<int>("offset");       // days from today
    QTest::addColumn<bool>("pageOfDate");  // shown month: the date's own, or today's
    QTest::addColumn<QString>("expected");
    const QString past = QStringLiteral(":/Icons/ClassSchedule/icon_class_past.svg");
    const QString now = QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg");
    const QString future = QStringLiteral(":/Icons/ClassSchedule/icon_class_future.svg");
    QTest::newRow("yesterday") << "true" << -1 << true << past;
    QTest::newRow("long ago") << "true" << -400 << true << past;
    QTest::newRow("today") << "true" << 0 << true << now;
    QTest::newRow("tomorrow") << "true" << 1 << true << future;
    QTest::newRow("next year") << "true" << 370 << true << future;
    QTest::newRow("no callback") << "none" << 0 << true << QString();
    QTest::newRow("callback false") << "false" << 1 << true << QString();
    QTest::newRow("outside the shown month") << "true" << 40 << false << QString();
    QTest::newRow("same month, other year") << "true" << 366 * 2 << false << QString();
}

void TestZRCalendarControl::iconChoice()
{
    QFETCH(QString, callback);
    QFETCH(int, offset);
    QFETCH(bool, pageOfDate);
    QFETCH(QString, expected);

    const QDate today = QDate::currentDate();
    QDate date = today.addDays(offset);
    if (!pageOfDate && offset > 366) // the same month and day two years on
        date = QDate(today.year() + 2, today.month(), qMin(today.day(), 28));
    ProbeControl grid(1.0, nullptr);
    grid.setMaximumDate(today.addYears(5));
    const QDate page = pageOfDate ? date : today;
    grid.setCurrentPage(page.year(), page.month());
    QCOMPARE(grid.monthShown(), page.month());

    QList<QDate> asked;
    if (callback == QLatin1String("true"))
        grid.setShowIconConditionCallback([&asked](const QDate& d) {
            asked << d;
            return true;
        });
    else if (callback == QLatin1String("false"))
        grid.setShowIconConditionCallback([&asked](const QDate& d) {
            asked << d;
            return false;
        });
    QCOMPARE(grid.iconRes(date), expected);
    // The callback is asked about days of the shown month only, with the day itself.
    if (pageOfDate && callback != QLatin1String("none"))
        QCOMPARE(asked, QList<QDate>{date});
    else
        QVERIFY(asked.isEmpty());
}

void TestZRCalendarControl::fixedToday()
{
    // A leap day years from the clock's date: the icons and the ring follow it, not the clock.
    const QDate fixed(2024, 2, 29);
    ProbeControl grid(1.0, nullptr);
    grid.setToday(fixed);
    QCOMPARE(grid.today(), fixed);
    grid.setCurrentPage(2024, 2);
    grid.setSelectedDate(fixed.addDays(-3));
    grid.setShowIconConditionCallback([](const QDate&) { return true; });
    QCOMPARE(grid.iconRes(fixed.addDays(-1)), QStringLiteral(":/Icons/ClassSchedule/icon_class_past.svg"));
    QCOMPARE(grid.iconRes(fixed), QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg"));
    grid.setCurrentPage(2024, 3);
    QCOMPARE(grid.iconRes(fixed.addDays(1)), QStringLiteral(":/Icons/ClassSchedule/icon_class_future.svg"));
    grid.setCurrentPage(2024, 2);
    // The ring: bluish pixels around the circle (above the icon row) on the fixed day only.
    const auto ringPixels = [&grid](const QDate& date) {
        const QImage img = grid.paintedCell(QRect(0, 0, 40, 50), date);
        int count = 0;
        for (int y = 0; y < 41; ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor c = img.pixelColor(x, y);
                count += c.alpha() > 0 && c.blue() - c.red() > 60;
            }
        return count;
    };
    QVERIFY2(ringPixels(fixed) > 60, qPrintable(QString::number(ringPixels(fixed))));
    QCOMPARE(ringPixels(fixed.addDays(-1)), 0);

    // An invalid date hands today back to the clock.
    grid.setToday(QDate());
    QCOMPARE(grid.today(), QDate::currentDate());
    QCOMPARE(grid.iconRes(fixed), QStringLiteral(":/Icons/ClassSchedule/icon_class_past.svg"));
}

void TestZRCalendarControl::shownGridUsesCellPainter()
{
    ZRCalendarControl grid(1.0, nullptr);
    QCOMPARE(grid.cursor().shape(), Qt::PointingHandCursor);
    const QDate other = otherDayThisMonth();
    grid.setSelectedDate(other);
    QList<QDate> asked;
    grid.setShowIconConditionCallback([&asked](const QDate& d) {
        asked << d;
        return false;
    });
    grid.resize(420, 320);
    grid.show();
    QVERIFY(QTest::qWaitForWindowExposed(&grid));

    const QImage img = grid.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int selectedPixels = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            selectedPixels += img.pixelColor(x, y) == QColor("#3664EC");
    // One filled circle of radius 15, give or take its antialiased rim.
    QVERIFY2(selectedPixels > 550 && selectedPixels < 720, qPrintable(QString::number(selectedPixels)));

    // The grid asks the callback about the days of the shown month only.
    QVERIFY(!asked.isEmpty());
    for (const QDate& d : qAsConst(asked))
        QCOMPARE(d.month(), other.month());
}

TARN_TEST_MAIN(TestZRCalendarControl)
#include "tst_zrcalendarcontrol.moc"
