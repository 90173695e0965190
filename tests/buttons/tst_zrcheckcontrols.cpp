// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcheckbox.h>
#include <zrradiobutton.h>
#include <zrswitchbutton.h>

#include <QApplication>
#include <QStyle>

#include <limits>

namespace {

// The indicator size the widget's style really uses, which shows that the style sheet's
// selector matches the widget.
QSize indicatorSize(QWidget* w, bool radio = false)
{
    // Polishing normally waits for the first show. Forcing it here applies the style sheet to the
    // widget, so the metrics are right even for the tests that never show theirs.
    w->ensurePolished();
    QStyle* s = w->style();
    // QStyle keeps separate metrics for radio buttons, called exclusive indicators, so a radio
    // button measured without this flag would report the check box size instead.
    if (radio)
        return {s->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w),
                s->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, w)};
    return {s->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, w), s->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, w)};
}

} // namespace

class TestZRCheckControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkBoxConstruction_data();
    void checkBoxConstruction();
    void checkBoxIconSizeReplacesStyleSheet();
    void checkBoxFontSize();
    void checkBoxFontSizeBelowOneRefused();
    void checkBoxSetRatio();
    void switchSizeFollowsRatio();
    void radioStyleSheet_data();
    void radioStyleSheet();
    void radioFuzzyRatio_data();
    void radioFuzzyRatio();
    void radioNameAndId();
    void radioElidedText_data();
    void radioElidedText();
    void radioEmptyNameClearsText();
    void radioKeepsShortcut_data();
    void radioKeepsShortcut();
};

void TestZRCheckControls::checkBoxConstruction_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("indicator");
    // The rows follow 14 x ratio for the font and 16 x ratio for the indicator, cut to whole
    // pixels: at 1.25 the font is 17.5, which becomes 17, and the indicator is exactly 20.
    QTest::newRow("1.0") << 1.0 << 14 << 16;
    QTest::newRow("1.25") << 1.25 << 17 << 20;
    QTest::newRow("1.5") << 1.5 << 21 << 24;
}

void TestZRCheckControls::checkBoxConstruction()
{
    QFETCH(double, ratio);
    QFETCH(int, pixelSize);
    QFETCH(int, indicator);
    ZRCheckBox plain(ratio, nullptr);
    ZRCheckBox withText(QStringLiteral("Remember me"), ratio, nullptr);
    QCOMPARE(withText.text(), QStringLiteral("Remember me"));
    // One arg() call fills both %1 places. The comparison is on the exact string, so spacing
    // counts: the constructor writes no space after "height:", while setIconSize() writes one.
    const QString sheet = QStringLiteral("ZRCheckBox.zrCheckBox::indicator{width:%1px;height:%1px;}").arg(indicator);
    for (ZRCheckBox* box : {&plain, &withText}) {
        QCOMPARE(box->ratio(), ratio);
        // The .zrCheckBox selector in the sheet matches through this property, so the two names
        // have to agree or the indicator rule has no effect.
        QCOMPARE(box->property("class").toString(), QStringLiteral("zrCheckBox"));
        QCOMPARE(box->cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(box->font().pixelSize(), pixelSize);
        QCOMPARE(box->styleSheet(), sheet);
        QCOMPARE(indicatorSize(box), QSize(indicator, indicator));
    }
}

void TestZRCheckControls::checkBoxIconSizeReplacesStyleSheet()
{
    ZRCheckBox box(1.5, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The host's sheet is there to be lost: setIconSize() writes the whole style sheet anew and
    // does not append to it. The box is already shown, so the new rule must also reach a widget
    // that was polished before.
    box.setStyleSheet(QStringLiteral("QCheckBox { color: red; }"));
    box.setIconSize(QSize(30, 12)); // pixels, not scaled by the ratio
    QCOMPARE(box.styleSheet(), QStringLiteral("ZRCheckBox.zrCheckBox::indicator{width:30px;height: 12px;}"));
    QCOMPARE(indicatorSize(&box), QSize(30, 12));
}

void TestZRCheckControls::checkBoxFontSize()
{
    // The ratio of 2.0 makes scaling visible: a scaled 13.9 would give 27 or 26 pixels, not 13.
    ZRCheckBox box(2.0, nullptr);
    QFont host(QStringLiteral("DejaVu Serif"));
    host.setItalic(true);
    box.setFont(host);
    box.setFontSize(13.9);
    QCOMPARE(box.font().pixelSize(), 13); // truncated and not scaled
    QVERIFY(!box.font().italic());        // a fresh font: the host's attributes are gone
    // The default family differs between platforms, so it is taken from a default-constructed
    // QFont and not written out as a name.
    QCOMPARE(box.font().family(), QFont().family());
}

void TestZRCheckControls::checkBoxFontSizeBelowOneRefused()
{
    ZRCheckBox box(1.0, nullptr);
    QFont host(QStringLiteral("DejaVu Serif"));
    // Size 11 differs from the 14 pixels the constructor sets at ratio 1.0, so a box that fell
    // back to its own default font would be noticed.
    host.setPixelSize(11);
    box.setFont(host);
    TarnTest::LogCapture log;
    // 0.9 lies above zero but would truncate to a pixel size of 0. NaN compares false with
    // everything, so a plain "size < 1" test would let it through.
    for (double size : {0.9, 0.0, -3.0, std::numeric_limits<double>::quiet_NaN()})
        box.setFontSize(size);
    QCOMPARE(box.font().pixelSize(), 11); // the font the box had stays, family included
    // QFont::family() returns the family that was asked for, not the one the system picked, so the
    // check holds even where this font is not installed.
    QCOMPARE(box.font().family(), QStringLiteral("DejaVu Serif"));
    QCOMPARE(log.text().count(QStringLiteral("<ZRCheckBox> ignored font pixel size")), 4);
}

void TestZRCheckControls::checkBoxSetRatio()
{
    ZRCheckBox box(1.0, nullptr);
    QSignalSpy spy(&box, &ZRCheckBox::ratioChanged);
    const QString sheet = box.styleSheet();
    box.setRatio(1.0);
    QCOMPARE(spy.count(), 0);
    // qFuzzyCompare() would take these two values as equal, as 1e-13 is below its relative
    // tolerance of 1e-12. ZRRadioButton does ignore such a step, see radioFuzzyRatio().
    box.setRatio(1.0 + 1e-13); // exact comparison: even a tiny change counts
    QCOMPARE(spy.count(), 1);
    box.setRatio(2.0);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(box.ratio(), 2.0);
    // The font stays at the 14 pixels of ratio 1.0 and does not become 28, and the sheet is
    // unchanged: on a check box, setRatio() stores the value and signals, but resizes nothing.
    QCOMPARE(box.font().pixelSize(), 14);
    QCOMPARE(box.styleSheet(), sheet);
}

void TestZRCheckControls::switchSizeFollowsRatio()
{
    // The signal is sent while the constructor runs, before a QSignalSpy could connect, so a
    // recorder created ahead of the button collects it. The list is copied out because recorder
    // and button end with the block.
    QList<TarnTest::Emission> fromConstructor;
    {
        TarnTest::EmissionRecorder recorder;
        ZRSwitchButton probe(1.5, nullptr);
        fromConstructor = recorder.emissionsOf(&probe);
    }
    QCOMPARE(fromConstructor.size(), 1);
    QCOMPARE(fromConstructor.first().signature, QByteArray("ratioChanged()"));

    ZRSwitchButton sw(1.5, nullptr);
    QCOMPARE(sw.property("class").toString(), QStringLiteral("zrSwitchButton"));
    QCOMPARE(sw.cursor().shape(), Qt::PointingHandCursor);
    // The base size is 34 x 18: times 1.5 it gives 51 x 27, and times 2.0 it gives 68 x 36.
    QCOMPARE(sw.styleSheet(), QStringLiteral("ZRSwitchButton.zrSwitchButton::indicator{width:51px;height: 27px;}"));
    QCOMPARE(indicatorSize(&sw), QSize(51, 27));

    QSignalSpy spy(&sw, &ZRSwitchButton::ratioChanged);
    sw.setRatio(2.0);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(sw.styleSheet(), QStringLiteral("ZRSwitchButton.zrSwitchButton::indicator{width:68px;height: 36px;}"));
    QCOMPARE(indicatorSize(&sw), QSize(68, 36));
    // Emptying the sheet makes any re-application visible. The same ratio must leave it empty,
    // while updateSize() rebuilds it from the stored ratio without needing a change.
    sw.setStyleSheet(QString());
    sw.setRatio(2.0); // unchanged: nothing is re-applied
    QCOMPARE(spy.count(), 1);
    QCOMPARE(sw.styleSheet(), QString());
    sw.updateSize();
    QCOMPARE(sw.styleSheet(), QStringLiteral("ZRSwitchButton.zrSwitchButton::indicator{width:68px;height: 36px;}"));
}

void TestZRCheckControls::radioStyleSheet_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("indicator");
    // The indicator is 16 x ratio and the spacing 8 x ratio, both truncated. The lengths carry no
    // unit, and radioStyleSheet() measures the indicator to show that the style still reads them
    // as pixels.
    QTest::newRow("1.0") << 1.0
                         << QStringLiteral(".zrRatioButton::indicator{width:16; height:16;} .zrRatioButton{spacing:8;}")
                         << 16;
    QTest::newRow("1.5") << 1.5
                         << QStringLiteral(".zrRatioButton::indicator{width:24; height:24;} .zrRatioButton{spacing:12;}")
                         << 24;
    // This row shows the truncation: 16 x 1.3 = 20.8 becomes 20, and 8 x 1.3 = 10.4 becomes 10.
    QTest::newRow("1.3") << 1.3
                         << QStringLiteral(".zrRatioButton::indicator{width:20; height:20;} .zrRatioButton{spacing:10;}")
                         << 20;
}

void TestZRCheckControls::radioStyleSheet()
{
    QFETCH(double, ratio);
    QFETCH(QString, sheet);
    QFETCH(int, indicator);
    ZRRadioButton radio(ratio, nullptr);
    QCOMPARE(radio.property("class").toString(), QStringLiteral("zrRatioButton"));
    QCOMPARE(radio.cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(radio.styleSheet(), sheet);
    QCOMPARE(indicatorSize(&radio, true), QSize(indicator, indicator));

    // A ratio change re-applies the sheet.
    ZRRadioButton later(1.0, nullptr);
    later.setRatio(ratio);
    QCOMPARE(later.styleSheet(), sheet);
}

void TestZRCheckControls::radioFuzzyRatio_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<bool>("changes");
    // The rows fit the rule of qFuzzyCompare(), where difference x 1e12 must not exceed the
    // smaller value. For 1.5, a step of 1e-13 gives 0.1 and is no change, while 1e-11 gives 10 and
    // is one. Next to 0.0 the limit is 0, so even 1e-300 counts.
    QTest::newRow("same") << 1.5 << 1.5 << false;
    QTest::newRow("13th digit") << 1.5 << 1.5000000000001 << false;
    QTest::newRow("11th digit") << 1.5 << 1.50000000001 << true;
    QTest::newRow("other value") << 1.5 << 2.0 << true;
    QTest::newRow("zero to zero") << 0.0 << 0.0 << false;
    QTest::newRow("zero to tiny") << 0.0 << 1e-300 << true;
}

void TestZRCheckControls::radioFuzzyRatio()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(bool, changes);
    ZRRadioButton radio(from, nullptr);
    QSignalSpy spy(&radio, &ZRRadioButton::ratioChanged);
    radio.setRatio(to);
    QCOMPARE(spy.count(), changes ? 1 : 0);
    // QCOMPARE on doubles is fuzzy too, so in the "13th digit" row the signal count above is what
    // tells a refused change from an accepted one.
    QCOMPARE(radio.ratio(), changes ? to : from);
}

void TestZRCheckControls::radioNameAndId()
{
    ZRRadioButton radio(1.0, nullptr);
    QVERIFY(radio.name().isEmpty());
    QVERIFY(radio.id().isEmpty());
    QSignalSpy names(&radio, &ZRRadioButton::nameChanged);
    QSignalSpy ids(&radio, &ZRRadioButton::idChanged);
    // This text stands in the button before the name is set, so the later check can show that
    // setName() leaves the visible text alone.
    radio.setText(QStringLiteral("typed"));
    radio.setName(QStringLiteral("Maths"));
    radio.setName(QStringLiteral("Maths"));
    radio.setId(QStringLiteral("c-17"));
    radio.setId(QStringLiteral("c-17"));
    QCOMPARE(names.count(), 1);
    QCOMPARE(ids.count(), 1);
    QCOMPARE(radio.name(), QStringLiteral("Maths"));
    QCOMPARE(radio.id(), QStringLiteral("c-17"));
    QCOMPARE(radio.property("name").toString(), QStringLiteral("Maths"));
    QCOMPARE(radio.text(), QStringLiteral("typed")); // the name shows at the next resize or show
    // At ratio 1.0 a width of 300 leaves 260 pixels for the text, enough for this short name to
    // appear uncut.
    radio.resize(300, 30);
    radio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&radio));
    QCOMPARE(radio.text(), QStringLiteral("Maths"));
}

void TestZRCheckControls::radioElidedText_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("available"); // int(width - 40 x ratio)
    QTest::newRow("100 at 1.0") << 1.0 << 100 << 60;
    QTest::newRow("200 at 1.5") << 1.5 << 200 << 140;
    QTest::newRow("101 at 1.25") << 1.25 << 101 << 51;
}

void TestZRCheckControls::radioElidedText()
{
    QFETCH(double, ratio);
    QFETCH(int, width);
    QFETCH(int, available);
    const QString name = QStringLiteral("Introduction to physical chemistry, second term");
    ZRRadioButton radio(ratio, nullptr);
    radio.setName(name);
    radio.resize(width, 30);
    radio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&radio));
    // The metrics come from the button's own font after it is shown, so the expected elision uses
    // the same glyph widths as the button whatever fonts the platform has.
    const QFontMetrics fm(radio.font());
    QCOMPARE(radio.text(), fm.elidedText(name, Qt::ElideRight, available));
    // Without this check, a name that fitted would pass the comparison above with no elision at
    // all. U+2026 is the single ellipsis character.
    QVERIFY(radio.text().endsWith(QChar(0x2026)));
    QVERIFY(fm.horizontalAdvance(radio.text()) <= available);

    // Text set directly is replaced by the elided name at the next resize.
    radio.setText(QStringLiteral("other"));
    // The reserved 40 x ratio stays the same, so 200 more pixels of button give 200 more for the
    // text. The text is read straight after the resize, without waiting for a paint.
    radio.resize(width + 200, 30);
    QCOMPARE(radio.text(), fm.elidedText(name, Qt::ElideRight, available + 200));
}

void TestZRCheckControls::radioEmptyNameClearsText()
{
    ZRRadioButton radio(1.0, nullptr);
    // An empty name counts as a name: showing the button replaces this text with nothing.
    radio.setText(QStringLiteral("placeholder"));
    radio.resize(120, 30);
    radio.show();
    QVERIFY(QTest::qWaitForWindowExposed(&radio));
    QCOMPARE(radio.text(), QString());

    // Narrower than the reserved 40 pixels: nothing to show, nothing to break.
    radio.setName(QStringLiteral("Art"));
    // 20 - 40 leaves -20 pixels, so a negative width must end in an empty text.
    radio.resize(20, 30);
    QCOMPARE(radio.text(), QString());
}

void TestZRCheckControls::radioKeepsShortcut_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("appShortcut"); // empty: the application sets none
    QTest::addColumn<QString>("renamed");     // the name given after the first show
    QTest::addColumn<QString>("expected");    // the shortcut after show, resize and rename
    QTest::newRow("application's shortcut, plain name") << "Chemistry" << "Ctrl+O" << "Physics" << "Ctrl+O";
    QTest::newRow("application's shortcut wins over a mnemonic")
        << "&Chemistry" << "Ctrl+O" << "&Physics" << "Ctrl+O";
    // The mnemonic has to follow the name that is displayed: after the rename Alt+C is gone and
    // Alt+P takes its place.
    QTest::newRow("no shortcut: the shown name's mnemonic") << "&Chemistry" << "" << "&Physics" << "Alt+P";
    QTest::newRow("no shortcut, plain name") << "Chemistry" << "" << "Physics" << "";
}

// QAbstractButton::setText() replaces the shortcut with the mnemonic of the new text, or with
// none. The button sets its text again on show and resize, so without extra care a shortcut given
// by the application would vanish there.
void TestZRCheckControls::radioKeepsShortcut()
{
    QFETCH(QString, name);
    QFETCH(QString, appShortcut);
    QFETCH(QString, renamed);
    QFETCH(QString, expected);
    QWidget window;
    auto* other = new ZRRadioButton(1.0, &window);
    other->setName(QStringLiteral("Other"));
    other->setGeometry(0, 0, 200, 30);
    // Radio buttons with the same parent exclude each other, so starting with this one checked
    // makes the later activation visible twice: the tested button turns on and this one turns off.
    other->setChecked(true);
    auto* radio = new ZRRadioButton(1.0, &window);
    radio->setName(name);
    // A shortcut set to an empty sequence is still a call to setShortcut(), so the rows without
    // one must skip the call.
    if (!appShortcut.isEmpty())
        radio->setShortcut(QKeySequence(appShortcut));
    radio->setGeometry(0, 40, 200, 30);
    window.resize(300, 100);
    // Shortcuts of a window fire only while it is active, so the key press further down depends on
    // this step.
    QVERIFY(TarnTest::showWithFocus(&window, other));
    // The first resize sets the old name again and the second brings in the new one, so the
    // shortcut has to survive both an unchanged and a changed text.
    radio->resize(150, 30);
    radio->setName(renamed);
    radio->resize(180, 30);
    QCOMPARE(radio->shortcut().toString(), QKeySequence(expected).toString());

    if (expected.isEmpty())
        return;
    // The key reaches the button through the window's shortcut map.
    const QKeySequence keys(expected);
    QTest::keySequence(&window, keys);
    // A shortcut starts an animated click, which checks the button only when a short timer
    // releases it, so the state has to be waited for.
    QTRY_VERIFY(radio->isChecked());
    QVERIFY(!other->isChecked());
}

TARN_TEST_MAIN(TestZRCheckControls)
#include "tst_zrcheckcontrols.moc"
