// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcalendarnavibar.h>
#include <zrimagebutton.h>
#include <zrstyledmaskframe.h>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>

#include <algorithm>

namespace {

// Checks the calendar's navigation bar: the date label's text and colour, the four buttons'
// signals and icons, the layout at four scale ratios, and the split line. The probe subclass opens
// the language setter and finds the label, buttons and line among the bar's children, since the
// tests inspect real widgets. Tests that depend on positions, rendering or clicks call showBar
// first, because the layout must have placed the children. Icons are judged by drawing the same
// SVG resource separately and comparing the two images pixel by pixel.
class ProbeNaviBar : public ZRCalendarNaviBar
{
public:
    using ZRCalendarNaviBar::setLanguageType;
    using ZRCalendarNaviBar::ZRCalendarNaviBar;

    QLabel* label() const { return findChild<QLabel*>(); }
    // Left to right: previous year, previous month, next month, next year.
    QList<ZRImageButton*> buttons() const
    {
        QList<ZRImageButton*> list = findChildren<ZRImageButton*>();
        // Children are found in object-tree order, which need not match the screen, so they are
        // sorted by x. That works only once the bar has been laid out, hence showBar has to run
        // before this is called.
        std::sort(list.begin(), list.end(), [](ZRImageButton* a, ZRImageButton* b) { return a->x() < b->x(); });
        return list;
    }
    ZRStyledMaskFrame* splitLine() const { return findChild<ZRStyledMaskFrame*>(); }
};

// A bar laid out the way the calendar places it.
void showBar(ProbeNaviBar& bar, double ratio)
{
    // Fractions are cut off: ratio 0.5 gives 200 x 25. The geometry test relies on this fixed
    // width to place the outer buttons.
    bar.setFixedSize(int(400 * ratio), int(50 * ratio));
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
}

QImage svgImage(const QString& path, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised memory, so without this the areas the SVG leaves empty
    // would contain random pixels.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QSvgRenderer renderer(path);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&painter, QRectF(QPoint(0, 0), size));
    painter.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Returns the largest difference found at one pixel, taking the greater of the alpha gap and the
// summed red and blue gaps. Images of different size give 256, well above the tolerance of 8 used
// by buttonIcons.
int maxDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return 256;
    int worst = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            // Colour counts only where the first image is more than half opaque, since the colour
            // of a nearly transparent pixel is imprecise after premultiplication.
            worst = std::max({worst, qAbs(p.alpha() - q.alpha()),
                              p.alpha() > 128 ? qAbs(p.red() - q.red()) + qAbs(p.blue() - q.blue()) : 0});
        }
    return worst;
}

} // namespace

class TestZRCalendarNaviBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void labelText_data();
    void labelText();
    void labelChangesOnlyWithADate();
    void buttonClicks_data();
    void buttonClicks();
    void buttonIcons_data();
    void buttonIcons();
    void geometry_data();
    void geometry();
    void textColourIsOpaque();
    void splitLine();
};

void TestZRCalendarNaviBar::labelText_data()
{
    QTest::addColumn<int>("format"); // -1: the bar's default
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("expected");
    const QDate march2024(2024, 3, 5);
    QTest::newRow("default") << -1 << "" << "" << false << march2024 << "2024/03";
    // Format 0 puts the first text after the year and the second after the month, with a space
    // between the parts. Format 1 below puts only the first text between them and ignores the
    // second.
    QTest::newRow("suffixed") << 0 << "Y" << "M" << false << march2024 << "2024Y 03M";
    QTest::newRow("separated, own text") << 1 << "-" << "ignored" << false << QDate(2024, 12, 31) << "2024-12";
    QTest::newRow("suffixed, wide texts") << 0 << QString::fromUtf8("年") << QString::fromUtf8("月") << false
                                          << march2024 << QString::fromUtf8("2024年 03月");
    // Percent signs must come through unchanged, so the texts may not be used as a format string.
    QTest::newRow("texts are not templates") << 0 << "%s" << "%d%%" << false << march2024 << "2024%s 03%d%%";
    QTest::newRow("year below 1000") << -1 << "" << "" << false << QDate(999, 7, 1) << "0999/07";
    QTest::newRow("one-digit year") << 0 << "." << "." << false << QDate(5, 1, 9) << "0005. 01.";
    // Values outside the known formats, 7 here and -5 below, give an empty label instead of
    // falling back to the default.
    QTest::newRow("unknown format") << 7 << "/" << "/" << false << march2024 << "";
    QTest::newRow("negative format") << -5 << "/" << "/" << false << march2024 << "";
    QTest::newRow("English") << -1 << "" << "" << true << march2024 << "Mar 2024";
    // English mode wins over a format that was set explicitly, and neither "Y" nor "M" appears.
    QTest::newRow("English over a format") << 0 << "Y" << "M" << true << QDate(2024, 9, 1) << "Sep 2024";
    QTest::newRow("English, year below 1000") << -1 << "" << "" << true << QDate(812, 8, 1) << "Aug 0812";
}

void TestZRCalendarNaviBar::labelText()
{
    QFETCH(int, format);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(bool, english);
    QFETCH(QDate, date);
    QFETCH(QString, expected);
    ProbeNaviBar bar(1.0, nullptr);
    // Only -1 skips the call and leaves the default format in place; -5 is passed on as a real,
    // unknown format.
    if (format != -1)
        bar.setDateFormat(static_cast<ZRCalendarNaviBar::EDateFormat>(format), first, second);
    bar.setLanguageType(english);
    // The date has to come last, because the format and language setters do not rewrite the label.
    bar.setCurrentDate(date);
    QCOMPARE(bar.label()->text(), expected);
}

void TestZRCalendarNaviBar::labelChangesOnlyWithADate()
{
    ProbeNaviBar bar(1.0, nullptr);
    QCOMPARE(bar.label()->text(), QString());
    bar.setCurrentDate(QDate(2024, 3, 5));
    bar.setDateFormat(ZRCalendarNaviBar::YearMonthSuffixed, QStringLiteral("Y"), QStringLiteral("M"));
    bar.setLanguageType(true);
    // Both setters have run, yet the label still shows the old format. The new suffixes appear
    // only with the next date, after English has been switched off again.
    QCOMPARE(bar.label()->text(), QStringLiteral("2024/03"));
    bar.setLanguageType(false);
    bar.setCurrentDate(QDate(2024, 4, 1));
    QCOMPARE(bar.label()->text(), QStringLiteral("2024Y 04M"));

    // An invalid date would read "0000Y 00M"; it is refused and the label stays.
    TarnTest::LogCapture log;
    // February 30 does not exist, so this QDate is invalid.
    bar.setCurrentDate(QDate(2024, 2, 30));
    QCOMPARE(bar.label()->text(), QStringLiteral("2024Y 04M"));
    QVERIFY2(log.text().contains(QStringLiteral("<ZRCalendarNaviBar> invalid date ignored")), qPrintable(log.text()));
}

void TestZRCalendarNaviBar::buttonClicks_data()
{
    QTest::addColumn<int>("button"); // left to right
    QTest::newRow("previous year") << 0;
    QTest::newRow("previous month") << 1;
    QTest::newRow("next month") << 2;
    QTest::newRow("next year") << 3;
}

void TestZRCalendarNaviBar::buttonClicks()
{
    QFETCH(int, button);
    ProbeNaviBar bar(1.0, nullptr);
    showBar(bar, 1.0);
    bar.setCurrentDate(QDate(2024, 3, 5));
    // All four signals are watched, so a button wired to a wrong or additional signal is caught
    // too.
    QSignalSpy prevYear(&bar, &ZRCalendarNaviBar::prevYearBtnClicked);
    QSignalSpy prevMonth(&bar, &ZRCalendarNaviBar::prevMonthBtnClicked);
    QSignalSpy nextMonth(&bar, &ZRCalendarNaviBar::nextMonthBtnClicked);
    QSignalSpy nextYear(&bar, &ZRCalendarNaviBar::nextYearBtnClicked);
    const QList<ZRImageButton*> buttons = bar.buttons();
    QCOMPARE(buttons.size(), 4);
    QTest::mouseClick(buttons.at(button), Qt::LeftButton, Qt::NoModifier, buttons.at(button)->rect().center());
    const QList<int> counts{int(prevYear.count()), int(prevMonth.count()), int(nextMonth.count()),
                            int(nextYear.count())};
    QList<int> expected{0, 0, 0, 0};
    // For button 2, next month, the expected counts become {0, 0, 1, 0}.
    expected[button] = 1;
    QCOMPARE(counts, expected);
    // The click only emits a signal; the bar does not move its own date.
    QCOMPARE(bar.label()->text(), QStringLiteral("2024/03"));
}

void TestZRCalendarNaviBar::buttonIcons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    const char* const names[] = {"preYear", "preMonth", "nextMonth", "nextYear"};
    // Builds 12 rows, four buttons by three states. The order of names must match the
    // left-to-right order of buttons(), because the index selects the widget.
    for (int b = 0; b < 4; ++b)
        for (const char* state : {"default", "hover", "pressed"})
            QTest::addRow("%s %s", names[b], state) << b << QString::fromLatin1(names[b]) << QString::fromLatin1(state);
}

void TestZRCalendarNaviBar::buttonIcons()
{
    QFETCH(int, button);
    QFETCH(QString, name);
    QFETCH(QString, state);
    ProbeNaviBar bar(1.0, nullptr);
    showBar(bar, 1.0);
    ZRImageButton* b = bar.buttons().at(button);
    if (state == QLatin1String("hover"))
        b->setHovered(true);
    else if (state == QLatin1String("pressed"))
        b->setDown(true);
    // The row for button 0 hovered gives ":/Icons/controls/calendar_preYear_hover.svg".
    const QString path = QStringLiteral(":/Icons/controls/calendar_%1_%2.svg").arg(name, state);
    // If the resource were missing, the button and the reference could both be blank and compare
    // as equal.
    QVERIFY(QFile::exists(path));
    const int diff = maxDifference(TarnTest::render(b), svgImage(path, b->size()));
    QVERIFY2(diff <= 8, qPrintable(QStringLiteral("%1 differs by %2").arg(path).arg(diff)));
}

void TestZRCalendarNaviBar::geometry_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("labelHeight");
    QTest::addColumn<int>("fontPixels");
    QTest::addColumn<int>("line");
    // The line thickness is the ratio cut to a whole number but at least 1: 0.5 and 1.5 both give
    // 1, and 2 gives 2.
    QTest::newRow("0.5") << 0.5 << 16 << 4 << 10 << 8 << 1;
    QTest::newRow("1") << 1.0 << 32 << 8 << 20 << 16 << 1;
    QTest::newRow("1.5") << 1.5 << 48 << 12 << 30 << 24 << 1;
    QTest::newRow("2") << 2.0 << 64 << 16 << 40 << 32 << 2;
}

void TestZRCalendarNaviBar::geometry()
{
    QFETCH(double, ratio);
    QFETCH(int, button);
    QFETCH(int, spacing);
    QFETCH(int, labelHeight);
    QFETCH(int, fontPixels);
    QFETCH(int, line);
    ProbeNaviBar bar(ratio, nullptr);
    QCOMPARE(bar.objectName(), QStringLiteral("zrCalendarNaviBar"));
    showBar(bar, ratio);
    const QList<ZRImageButton*> buttons = bar.buttons();
    for (ZRImageButton* b : buttons)
        QCOMPARE(b->size(), QSize(button, button));
    QCOMPARE(buttons.at(0)->x(), 0);
    QCOMPARE(buttons.at(1)->x(), button + spacing);
    // QRect::right() is x + width - 1, so the last button ends flush with the bar's edge.
    QCOMPARE(buttons.at(3)->geometry().right(), bar.width() - 1);
    QLabel* label = bar.label();
    QCOMPARE(label->height(), labelHeight);
    QCOMPARE(label->font().pixelSize(), fontPixels);
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    // The + 1 makes up for right() being inclusive. At ratio 1 the second button covers x 40 to
    // 71, so the label starts at 72 + 8 = 80.
    QCOMPARE(label->x(), buttons.at(1)->geometry().right() + 1 + spacing);
    QCOMPARE(label->geometry().right() + 1 + spacing, buttons.at(2)->x());
    // The row is centred vertically above the split line, which spans the bottom edge.
    const QRect lineRect = bar.splitLine()->geometry();
    // At ratio 1 the bar is 400 x 50 and the line is expected at (0, 49), 400 wide and 1 high.
    QCOMPARE(lineRect, QRect(0, bar.height() - line, bar.width(), line));
    // One pixel of slack absorbs the rounding of centres for odd and even heights.
    QVERIFY(qAbs(buttons.at(0)->geometry().center().y() - (bar.height() - line) / 2) <= 1);
}

void TestZRCalendarNaviBar::textColourIsOpaque()
{
    ProbeNaviBar bar(1.0, nullptr);
    QCOMPARE(bar.label()->styleSheet(), QStringLiteral("color:#000000;"));
    // The alpha of 40 must be dropped: the style sheet below carries only the red, green and blue
    // parts.
    bar.setDateTextColor(QColor(255, 0, 0, 40));
    QCOMPARE(bar.label()->styleSheet(), QStringLiteral("color:#ff0000;"));
    showBar(bar, 1.0);
    // The label is empty until a date is set, so there would be no text to look at.
    bar.setCurrentDate(QDate(2024, 3, 5));
    // On white, text that kept alpha 40 would be a pale pink near (255, 215, 215), far from the
    // pure red searched for.
    const QImage img = TarnTest::render(bar.label(), Qt::white);
    bool opaqueRed = false;
    for (int y = 0; y < img.height() && !opaqueRed; ++y)
        for (int x = 0; x < img.width() && !opaqueRed; ++x)
            opaqueRed = TarnTest::fuzzyColor(img.pixelColor(x, y), QColor(255, 0, 0), 12);
    QVERIFY(opaqueRed);
}

void TestZRCalendarNaviBar::splitLine()
{
    ProbeNaviBar bar(1.0, nullptr);
    showBar(bar, 1.0);
    ZRStyledMaskFrame* line = bar.splitLine();
    // A child reports itself visible only while its parent is shown, so this depends on showBar.
    QVERIFY(line->isVisible());
    QCOMPARE(line->borderWidth(), 0);
    QCOMPARE(line->bkColor(), QColor(0, 0, 0, 15));
    // Black at alpha 15 over white leaves 255 - 15 = 240 in each channel. Row 0 is the line's only
    // row at ratio 1, and x 200 is its middle.
    TARN_COMPARE_COLOR(TarnTest::render(line, Qt::white).pixelColor(200, 0), QColor(240, 240, 240), 2);
    bar.showSplitline(false);
    QVERIFY(!line->isVisible());
    bar.showSplitline(true);
    QVERIFY(line->isVisible());
}

TARN_TEST_MAIN(TestZRCalendarNaviBar)
#include "tst_zrcalendarnavibar.moc"
