// SPDX-License-Identifier: MIT
// Switching the theme at run time: shown controls repaint in place, colours the application
// chose stay, icons drawn from SVGs follow, style sheets keep their designed text in Light,
// and switching back and forth leaves memory where it was.
#include "tarntest.h"

#include <zrbasestyletitlebar.h>
#include <zrimagebutton.h>
#include <zrrowtipswidget.h>
#include <zrslider.h>
#include <zrtext.h>
#include <zrtextbutton.h>
#include <zrtheme.h>

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// From the sanitizer runtime (GCC ships no header for its allocator interface).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// Resident memory of the process in KiB.
long residentKiB()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields.at(1).toLong() * 4 : -1;
}

// The memory the process holds. Under AddressSanitizer freed blocks stay resident in its
// quarantine (hundreds of MiB), so there the heap still in use is what counts.
long heldKiB()
{
#if defined(__SANITIZE_ADDRESS__)
    return long(__sanitizer_get_current_allocated_bytes() / 1024);
#else
    return residentKiB();
#endif
}

QColor centre(QWidget* w)
{
    const QImage img = w->grab().toImage();
    return img.pixelColor(img.width() / 2, 3);
}

} // namespace

class TestThemeSwitch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        ZRTheme::instance()->setMode(ZRTheme::Light);
        ZRTheme::instance()->setAccentColor(QColor());
    }

    // The same widgets repaint in the new colours; an application's own colour stays.
    void shownControlsRepaintInPlace()
    {
        QWidget window;
        auto* themed = new ZRTextButton(ZRTextButton::BlueFill, 1.0, &window);
        auto* chosen = new ZRTextButton(ZRTextButton::BlueFill, 1.0, &window);
        auto* whiteFill = new ZRTextButton(ZRTextButton::WhiteFill, 1.0, &window);
        themed->setGeometry(0, 0, 80, 30);
        chosen->setGeometry(0, 40, 80, 30);
        whiteFill->setGeometry(0, 80, 80, 30);
        chosen->setBgColor_primary(QColor(0x12, 0x80, 0x40));
        window.resize(100, 120);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QPointer<ZRTextButton> same(themed);
        QCOMPARE(centre(themed), QColor(0x36, 0x64, 0xec));

        ZRTheme::instance()->setMode(ZRTheme::HighContrast);
        QVERIFY(same);
        QCOMPARE(centre(themed), ZRTheme::instance()->color(ZRTheme::Accent));
        QCOMPARE(centre(chosen), QColor(0x12, 0x80, 0x40));
        // The light fill of a white button becomes the dark surface.
        QCOMPARE(centre(whiteFill), ZRTheme::instance()->color(ZRTheme::Surface));
        QVERIFY(centre(whiteFill).lightness() < 40);

        // The accent colour: the blue button takes it in Light and Dark, not in High contrast.
        ZRTheme::instance()->setAccentColor(QColor(0x2f, 0x9e, 0x6e));
        QCOMPARE(centre(themed), QColor(0x1a, 0xeb, 0xff));
        ZRTheme::instance()->setMode(ZRTheme::Light);
        QCOMPARE(centre(themed), QColor(0x2f, 0x9e, 0x6e));
        ZRTheme::instance()->setAccentColor(QColor());
        QCOMPARE(centre(themed), QColor(0x36, 0x64, 0xec));
        QCOMPARE(centre(whiteFill), QColor(255, 255, 255));
        QCOMPARE(centre(chosen), QColor(0x12, 0x80, 0x40));
    }

    // A predefined style chosen again after a slot was set takes the theme's colours again.
    void predefinedStyleKeepsItsMeaning()
    {
        ZRTextButton red(ZRTextButton::RedFill, 1.0);
        ZRTheme::instance()->setMode(ZRTheme::Dark);
        QCOMPARE(red.bgColor_primary(), ZRTheme::instance()->color(ZRTheme::Danger));
        red.setTxtColor_primary(QColor(0, 0, 0));
        ZRTheme::instance()->setMode(ZRTheme::HighContrast);
        QCOMPARE(red.bgColor_primary(), ZRTheme::instance()->color(ZRTheme::Danger));
        QCOMPARE(red.txtColor_primary(), QColor(0, 0, 0));
        red.setButtonColorStyle(ZRTextButton::RedFill);
        QCOMPARE(red.txtColor_primary(), ZRTheme::instance()->color(ZRTheme::TextOnDanger));
    }

    void settersWinOverRoles()
    {
        ZRSlider themed(1.0), chosen(1.0);
        for (ZRSlider* s : {&themed, &chosen}) {
            s->setOrientation(Qt::Horizontal);
            s->setRange(0, 100);
            s->setValue(0);
            s->resize(200, 24);
        }
        chosen.setGrooveColor(QColor(0x80, 0x10, 0x10));
        ZRTheme::instance()->setMode(ZRTheme::Dark);
        const QImage a = TarnTest::render(&themed, Qt::black);
        const QImage b = TarnTest::render(&chosen, Qt::black);
        TARN_COMPARE_COLOR(a.pixelColor(150, 12), ZRTheme::instance()->color(ZRTheme::Groove), 2);
        TARN_COMPARE_COLOR(b.pixelColor(150, 12), QColor(0x80, 0x10, 0x10), 2);
    }

    // The icons' designed colours are read as roles: the calendar arrow is drawn light in Dark.
    void svgIconsFollow()
    {
        ZRImageButton b(QStringLiteral(":/Icons/controls/calendar_preYear_default.svg"));
        b.resize(32, 32);
        auto strokeOf = [&b] {
            const QImage img = TarnTest::render(&b, QColor(128, 0, 128));
            QColor best(128, 0, 128);
            int bestDistance = 0;
            for (int y = 0; y < img.height(); ++y) {
                for (int x = 0; x < img.width(); ++x) {
                    const QColor c = img.pixelColor(x, y);
                    const int d = qAbs(c.red() - 128) + c.green() + qAbs(c.blue() - 128);
                    if (d > bestDistance) {
                        bestDistance = d;
                        best = c;
                    }
                }
            }
            return best;
        };
        TARN_COMPARE_COLOR(strokeOf(), QColor(0x59, 0x59, 0x59), 3);
        ZRTheme::instance()->setMode(ZRTheme::Dark);
        TARN_COMPARE_COLOR(strokeOf(), ZRTheme::instance()->color(ZRTheme::Icon), 3);
        ZRTheme::instance()->setMode(ZRTheme::Light);
        TARN_COMPARE_COLOR(strokeOf(), QColor(0x59, 0x59, 0x59), 3);
    }

    // Style sheets filled from roles are the designed text in Light and change with the theme.
    void styleSheetsInLightAreTheDesign()
    {
        ZRBaseStyleTitleBar bar(1.0);
        auto* title = bar.findChild<QLabel*>(QStringLiteral("titlebar_titleLab"));
        QVERIFY(title);
        QCOMPARE(title->styleSheet(), QStringLiteral("QLabel#titlebar_titleLab{color:#e8e8e8}"));
        ZRRowTipsWidget tips(1.0);
        auto* text = tips.findChild<ZRText*>();
        QVERIFY(text);
        QCOMPARE(text->styleSheet(), QStringLiteral("color:#36363a;"));
        ZRTheme::instance()->setMode(ZRTheme::HighContrast);
        QCOMPARE(title->styleSheet(), QStringLiteral("QLabel#titlebar_titleLab{color:#ffffff}"));
        QCOMPARE(text->styleSheet(), QStringLiteral("color:#ffffff;"));
        ZRTheme::instance()->setMode(ZRTheme::Light);
        QCOMPARE(title->styleSheet(), QStringLiteral("QLabel#titlebar_titleLab{color:#e8e8e8}"));
        QCOMPARE(text->styleSheet(), QStringLiteral("color:#36363a;"));
        // A colour the application gave the title stays.
        bar.setTitleTextColor(QColor(0xff, 0xcc, 0x00));
        ZRTheme::instance()->setMode(ZRTheme::Dark);
        QCOMPARE(title->styleSheet(), QStringLiteral("QLabel#titlebar_titleLab{color:#ffcc00}"));
    }

    // A thousand switches with shown controls leave resident memory where it was after the
    // first few.
    void thousandSwitchesKeepMemoryFlat()
    {
        if (residentKiB() < 0)
            QSKIP("no /proc/self/statm here");
        QWidget window;
        auto* grid = new QGridLayout(&window);
        for (int i = 0; i < 40; ++i) {
            auto* b = new ZRTextButton(ZRTextButton::TextButtonColorStyle(1 + i % 14), 1.0, &window);
            b->setText(QStringLiteral("Button %1").arg(i));
            grid->addWidget(b, i / 8, i % 8);
        }
        grid->addWidget(new ZRImageButton(QStringLiteral(":/Icons/controls/calendar_preYear_default.svg")), 5, 0);
        grid->addWidget(new ZRBaseStyleTitleBar(1.0), 6, 0, 1, 8);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const ZRTheme::Mode modes[] = {ZRTheme::Dark, ZRTheme::HighContrast, ZRTheme::Light};
        auto switchAndPaint = [&window, &modes](int i) {
            ZRTheme::instance()->setMode(modes[i % 3]);
            window.repaint();
        };
        for (int i = 0; i < 60; ++i)
            switchAndPaint(i);
        QCoreApplication::processEvents();
        const long before = heldKiB();
        for (int i = 0; i < 1000; ++i)
            switchAndPaint(i);
        QCoreApplication::processEvents();
        const long after = heldKiB();
        std::printf("memory held: %ld KiB before, %ld KiB after 1000 switches\n", before, after);
        QVERIFY2(after - before < 2048, qPrintable(QStringLiteral("grew by %1 KiB").arg(after - before)));
    }
};

TARN_TEST_MAIN(TestThemeSwitch)

#include "tst_themeswitch.moc"
