// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrtheme.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Checks the single ZRTheme instance: its colours, its changed() signal, the application palette
// it sets and the contrast of its tables. The tests share that instance, so cleanup() puts mode
// and accent back after each of them, and each test may count on starting in Light with the
// built-in accent. The application palette is shared too but is not part of cleanup(), so the
// tests that replace it restore it themselves. Two tests need no mode switch to look at other
// modes, because color() also takes a mode as its second argument.
class TestZRTheme : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after every test function and also after every data row, so one row's
    // mode or accent can't leak into the next.
    void cleanup()
    {
        ZRTheme::instance()->setMode(ZRTheme::Light);
        // An invalid QColor asks for the built-in accent; changedOncePerChange() checks that
        // #3664EC comes back.
        ZRTheme::instance()->setAccentColor(QColor());
    }

    // Has to stay the first test: Qt Test runs the slots in the order of declaration, and only
    // here has no setMode() or setAccentColor() of another test come before.
    void startsAsTheDesign()
    {
        ZRTheme* t = ZRTheme::instance();
        QCOMPARE(t, ZRTheme::instance());
        QCOMPARE(t->mode(), ZRTheme::Light);
        QCOMPARE(t->effectiveMode(), ZRTheme::Light);
        QCOMPARE(t->accentColor(), QColor(QStringLiteral("#3664EC")));
        QCOMPARE(t->color(ZRTheme::Accent), QColor(54, 100, 236));
        // Black at alpha 166 is about 65 % opaque (166 / 255), so the colour seen depends on what
        // lies beneath.
        QCOMPARE(t->color(ZRTheme::Text), QColor(0, 0, 0, 166));
        QCOMPARE(t->color(ZRTheme::TitleBar), QColor(56, 56, 56));
    }

    // changed() comes once for each change of the look, never for a call that changes nothing.
    void changedOncePerChange()
    {
        ZRTheme* t = ZRTheme::instance();
        // The spy is never cleared, so each expected count below is the running total since this
        // line.
        QSignalSpy spy(t, &ZRTheme::changed);
        t->setMode(ZRTheme::Dark);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(t->effectiveMode(), ZRTheme::Dark);
        t->setMode(ZRTheme::Dark);
        QCOMPARE(spy.count(), 1);
        t->setMode(ZRTheme::HighContrast);
        QCOMPARE(spy.count(), 2);
        t->setMode(ZRTheme::Light);
        QCOMPARE(spy.count(), 3);
        // The test has a light palette and no desktop portal: System is Light, no change.
        t->setMode(ZRTheme::System);
        // mode() keeps the choice as it was made, effectiveMode() says what it comes to. The
        // signal goes by the latter: Light to System ends in Light again, so the count stays 3.
        QCOMPARE(t->mode(), ZRTheme::System);
        QCOMPARE(t->effectiveMode(), ZRTheme::Light);
        QCOMPARE(spy.count(), 3);

        t->setAccentColor(QColor(0x2f, 0x9e, 0x6e));
        QCOMPARE(spy.count(), 4);
        QCOMPARE(t->color(ZRTheme::Accent), QColor(0x2f, 0x9e, 0x6e));
        t->setAccentColor(QColor(0x2f, 0x9e, 0x6e));
        QCOMPARE(spy.count(), 4);
        // Going back to the built-in accent is a change like any other, here from #2f9e6e to
        // #3664ec, and counts once.
        t->setAccentColor(QColor());
        QCOMPARE(spy.count(), 5);
        QCOMPARE(t->accentColor(), QColor(0x36, 0x64, 0xec));
        QCOMPARE(t->color(ZRTheme::AccentHover), QColor(QStringLiteral("#547bef")));
    }

    void refusesAnUnknownMode()
    {
        ZRTheme* t = ZRTheme::instance();
        // Starts from Dark so that a refused call which fell back to Light would be noticed.
        t->setMode(ZRTheme::Dark);
        TarnTest::LogCapture log;
        QSignalSpy spy(t, &ZRTheme::changed);
        // The cast gets a number past the compiler that is none of the modes. The call must leave
        // the mode alone, stay silent and log a line with the class name in it.
        t->setMode(ZRTheme::Mode(7));
        QCOMPARE(t->mode(), ZRTheme::Dark);
        QCOMPARE(spy.count(), 0);
        QVERIFY2(log.text().contains(QStringLiteral("<ZRTheme>")), qPrintable(log.text()));
    }

    // Plain Qt widgets turn dark with the theme and look as before once it is Light again,
    // also when the application had set a palette of its own.
    void paletteFollowsAndComesBack_data()
    {
        QTest::addColumn<bool>("ownPalette");
        QTest::newRow("style palette") << false;
        QTest::newRow("application palette") << true;
    }
    void paletteFollowsAndComesBack()
    {
        QFETCH(bool, ownPalette);
        // Taken before anything is changed: it is the base of the application's own palette, the
        // expected value of the first row and what is restored at the end.
        const QPalette before = QApplication::palette();
        if (ownPalette) {
            QPalette p = before;
            p.setColor(QPalette::Window, QColor(0xf4, 0xe9, 0xd8));
            p.setColor(QPalette::Button, QColor(0xd8, 0xe9, 0xf4));
            QApplication::setPalette(p);
        }
        // Only plain Qt widgets are used, which know nothing of the theme, so it can reach them
        // only through the application.
        QWidget w;
        auto* layout = new QVBoxLayout(&w);
        layout->addWidget(new QLabel(QStringLiteral("Label text"), &w));
        layout->addWidget(new QPushButton(QStringLiteral("Button"), &w));
        w.resize(160, 80);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const QImage light = w.grab().toImage();
        // A point this close to the corner lies in the layout's margin and shows the bare window
        // background, not the label or the button.
        const QColor lightWindow = light.pixelColor(2, 2);

        // Goes from Dark straight to HighContrast, without Light between them. The second switch
        // thus starts from a palette the theme itself has set, and the checks after the loop fail
        // if that one was remembered as the application's.
        for (ZRTheme::Mode mode : {ZRTheme::Dark, ZRTheme::HighContrast}) {
            ZRTheme::instance()->setMode(mode);
            // Lets pending palette and repaint events reach the widgets before the picture is
            // taken.
            QCoreApplication::processEvents();
            const QImage dark = w.grab().toImage();
            // lightness() runs from 0 to 255, so the background has to be in the darkest quarter.
            QVERIFY2(dark.pixelColor(2, 2).lightness() < 64, qPrintable(TarnTest::describe(dark.pixelColor(2, 2))));
            QCOMPARE(QApplication::palette().color(QPalette::Window), ZRTheme::instance()->color(ZRTheme::Surface));
        }
        ZRTheme::instance()->setMode(ZRTheme::Light);
        QCoreApplication::processEvents();
        const QImage again = w.grab().toImage();
        // The single pixel comes first because its failure names two colours; the comparison of
        // whole images then covers label and button as well.
        QCOMPARE(again.pixelColor(2, 2), lightWindow);
        QCOMPARE(again, light);
        QCOMPARE(QApplication::palette().color(QPalette::Window),
                 ownPalette ? QColor(0xf4, 0xe9, 0xd8) : before.color(QPalette::Window));
        QApplication::setPalette(before);
    }

    // With no desktop to ask, System follows the lightness of the application's palette.
    void systemFollowsThePalette()
    {
        const QPalette before = QApplication::palette();
        QPalette p = before;
        // A window colour of 0x20, lightness 32 of 255, makes this a dark palette. It is set while
        // the theme is Light, so it counts as the application's own.
        p.setColor(QPalette::Window, QColor(0x20, 0x20, 0x20));
        QApplication::setPalette(p);
        ZRTheme* t = ZRTheme::instance();
        t->setMode(ZRTheme::System);
        QCOMPARE(t->effectiveMode(), ZRTheme::Dark);
        t->setMode(ZRTheme::Light);
        // Light gives the application its own palette back, even a dark one; it doesn't impose a
        // light one.
        QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
        // Must come before the next setMode(): System is then resolved against the light palette.
        QApplication::setPalette(before);
        t->setMode(ZRTheme::System);
        QCOMPARE(t->effectiveMode(), ZRTheme::Light);
    }

    void fillsStyleSheets()
    {
        ZRTheme* t = ZRTheme::instance();
        // Holds one case of each kind: @Text is translucent and becomes rgba(), @ScrollTrack and
        // @Border are opaque and become a name or #rrggbb, and @NoSuchRole is no role and stays as
        // written.
        const QString sheet = QStringLiteral("QLabel{color:@Text;background:@ScrollTrack;border:1px solid @Border}"
                                             " @NoSuchRole");
        QCOMPARE(t->fillStyleSheet(sheet),
                 QStringLiteral("QLabel{color:rgba(0,0,0,166);background:white;border:1px solid #cccccc} @NoSuchRole"));
        t->setMode(ZRTheme::Dark);
        // name() leaves out alpha, so this also demands that the three roles are opaque in Dark.
        QCOMPARE(t->fillStyleSheet(sheet), QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3} @NoSuchRole")
                                               .arg(t->color(ZRTheme::Text).name(), t->color(ZRTheme::ScrollTrack).name(),
                                                    t->color(ZRTheme::Border).name()));
    }

    // The tables themselves: text roles against the surfaces they are painted on.
    void tableContrast_data()
    {
        QTest::addColumn<int>("fg");
        QTest::addColumn<int>("bg");
        QTest::addColumn<bool>("text");
        // Roles travel as int, which a data column can hold without registering the enum;
        // tableContrast() casts them back.
        auto row = [](const char* name, ZRTheme::Role fg, ZRTheme::Role bg, bool text) {
            QTest::newRow(name) << int(fg) << int(bg) << text;
        };
        row("text on surface", ZRTheme::Text, ZRTheme::Surface, true);
        row("secondary on surface", ZRTheme::SecondaryText, ZRTheme::Surface, true);
        row("days", ZRTheme::DayText, ZRTheme::Surface, true);
        row("other month days", ZRTheme::OtherMonthText, ZRTheme::Surface, true);
        row("placeholder", ZRTheme::PlaceholderText, ZRTheme::Surface, true);
        row("accent text", ZRTheme::AccentText, ZRTheme::Surface, true);
        row("disabled accent text", ZRTheme::AccentTextDisabled, ZRTheme::Surface, true);
        row("link", ZRTheme::Link, ZRTheme::Surface, true);
        row("on accent", ZRTheme::TextOnAccent, ZRTheme::Accent, true);
        row("on accent hover", ZRTheme::TextOnAccent, ZRTheme::AccentHover, true);
        row("on accent pressed", ZRTheme::TextOnAccent, ZRTheme::AccentPressed, true);
        row("on disabled accent", ZRTheme::TextOnAccent, ZRTheme::AccentDisabled, true);
        row("on danger", ZRTheme::TextOnDanger, ZRTheme::Danger, true);
        row("on danger hover", ZRTheme::TextOnDanger, ZRTheme::DangerHover, true);
        row("on danger pressed", ZRTheme::TextOnDanger, ZRTheme::DangerPressed, true);
        row("danger text", ZRTheme::DangerText, ZRTheme::ControlFill, true);
        row("on warning", ZRTheme::TextOnWarning, ZRTheme::Warning, true);
        row("title", ZRTheme::TitleText, ZRTheme::TitleBar, true);
        row("grey button", ZRTheme::TitleText, ZRTheme::ControlFill, true);
        row("grey button disabled", ZRTheme::TitleTextDisabled, ZRTheme::ControlFill, true);
        row("tip", ZRTheme::TextOnDark, ZRTheme::Tip, true);
        row("toast", ZRTheme::TextOnDark, ZRTheme::Toast, true);
        row("row tips", ZRTheme::RowTipsText, ZRTheme::DangerTint, true);
        row("list tip", ZRTheme::ListTipText, ZRTheme::ListTip, true);
        // The last three rows are lines and marks, not text, and need less contrast.
        row("border", ZRTheme::Border, ZRTheme::Surface, false);
        row("groove", ZRTheme::Groove, ZRTheme::Surface, false);
        row("focus ring", ZRTheme::FocusRing, ZRTheme::Surface, false);
    }
    void tableContrast()
    {
        QFETCH(int, fg);
        QFETCH(int, bg);
        QFETCH(bool, text);
        ZRTheme* t = ZRTheme::instance();
        for (ZRTheme::Mode mode : {ZRTheme::Dark, ZRTheme::HighContrast}) {
            // Text needs 4.5 in Dark and 7.0 in HighContrast, the WCAG levels AA and AAA; anything
            // else needs 3.0 in both. So "days" must reach 4.5 and then 7.0, "border" 3.0 twice.
            const double need = !text ? 3.0 : mode == ZRTheme::Dark ? 4.5 : 7.0;
            const double got = ZRTheme::contrast(t->color(ZRTheme::Role(fg), mode), t->color(ZRTheme::Role(bg), mode));
            QVERIFY2(got >= need, qPrintable(QStringLiteral("%1: %2 < %3").arg(mode).arg(got, 0, 'f', 2).arg(need)));
        }
    }

    // Another accent: its text and fills keep the contrast the theme promises.
    void derivedAccent_data()
    {
        QTest::addColumn<QColor>("accent");
        // Navy is hard to read as text on a dark surface. Yellow and green are too light for white
        // text, which gets about 1.4:1 and 3.4:1 on them, so the text on the accent has to adapt.
        QTest::newRow("navy") << QColor(0x1a, 0x23, 0x7e);
        QTest::newRow("yellow") << QColor(0xff, 0xd4, 0x00);
        QTest::newRow("green") << QColor(0x2f, 0x9e, 0x6e);
    }
    void derivedAccent()
    {
        QFETCH(QColor, accent);
        ZRTheme* t = ZRTheme::instance();
        t->setAccentColor(accent);
        QCOMPARE(t->color(ZRTheme::Accent, ZRTheme::Light), accent);
        QCOMPARE(t->color(ZRTheme::Accent, ZRTheme::Dark), accent);
        QVERIFY(ZRTheme::contrast(t->color(ZRTheme::AccentText, ZRTheme::Dark), t->color(ZRTheme::Surface, ZRTheme::Dark))
                >= 4.5);
        // Without a mode argument color() uses the current mode, which is Light here.
        QVERIFY(ZRTheme::contrast(t->color(ZRTheme::TextOnAccent), accent) >= 4.5);
        // HighContrast keeps its own accent.
        QCOMPARE(t->color(ZRTheme::Accent, ZRTheme::HighContrast), QColor(0x1a, 0xeb, 0xff));
        // Read while the other accent is set; the key must differ once the accent is reset, so it
        // has to depend on the accent and not just on the mode.
        const quint64 key = t->key();
        t->setAccentColor(QColor());
        QVERIFY(t->key() != key);
    }

    void contrastFormula()
    {
        // The two ends of the scale: (1 + 0.05) / (0 + 0.05) = 21 for black on white, and 1.05 /
        // 1.05 = 1 for equal colours.
        QCOMPARE(ZRTheme::contrast(Qt::black, Qt::white), 21.0);
        QCOMPARE(ZRTheme::contrast(Qt::white, Qt::white), 1.0);
        // A grey inside the scale catches a wrong gamma step, which black and white can't: #767676
        // has a luminance of about 0.181, and 1.05 / 0.231 = 4.54.
        QVERIFY(qAbs(ZRTheme::contrast(QColor(0x76, 0x76, 0x76), Qt::white) - 4.54) < 0.01);
    }
};

// The order matters: the bus address must be in the environment before anything opens the session
// bus, and the environment must be ready before QApplication is constructed.
int main(int argc, char* argv[])
{
    // No desktop portal: System is decided by the palette here (the portal has a test of its own).
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tarn-no-bus");
    TarnTest::prepareEnvironment();
    QApplication app(argc, argv);
    TarnTest::prepareApplication();
    TestZRTheme tc;
    return QTest::qExec(&tc, argc, argv);
}

#include "tst_zrtheme.moc"
