// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrcheckbox.h>
#include <zrframe.h>
#include <zrradiobutton.h>
#include <zrswitchbutton.h>
#include <zrtextbutton.h>
#include <zrwidget.h>

#include <QMetaProperty>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

// Every class with its own ratio setter decides "nothing changed" by one rule: writing the
// stored value again emits nothing, for NaN and the infinities too, and any value is stored.
class TestRatioSetters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void storingAgainEmitsNothing_data();
    void storingAgainEmitsNothing();
};

namespace {

using Factory = std::function<QWidget*()>;

const QVector<QPair<const char*, Factory>>& controls()
{
    // Factories rather than widgets, so that each row starts with a fresh control at ratio 1.0.
    // The rows carry an index into this list.
    static const QVector<QPair<const char*, Factory>> list{
        {"ZRWidget", [] { return new ZRWidget(1.0, nullptr); }},
        {"ZRFrame", [] { return new ZRFrame(1.0, nullptr); }},
        {"ZRCheckBox", [] { return new ZRCheckBox(1.0, nullptr); }},
        {"ZRSwitchButton", [] { return new ZRSwitchButton(1.0, nullptr); }},
        {"ZRRadioButton", [] { return new ZRRadioButton(1.0, nullptr); }},
        {"ZRTextButton", [] { return new ZRTextButton(1.0, nullptr); }},
    };
    return list;
}

bool sameValue(double a, double b)
{
    // NaN is unequal even to itself and needs its own test; 0.0 and -0.0 already compare equal.
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

} // namespace

void TestRatioSetters::storingAgainEmitsNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("alias"); // another spelling of the same value, also silent
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const QVector<QPair<const char*, QPair<double, double>>> values{
        {"NaN", {nan, -nan}},       {"+inf", {inf, inf}}, {"-inf", {-inf, -inf}},
        {"zero", {0.0, -0.0}},      {"negative", {-2.0, -2.0}},
    };
    // Six controls times five values make 30 rows, named like "ZRFrame zero".
    for (int c = 0; c < controls().size(); ++c) {
        for (const auto& v : values)
            QTest::addRow("%s %s", controls().at(c).first, v.first) << c << v.second.first << v.second.second;
    }
}

void TestRatioSetters::storingAgainEmitsNothing()
{
    QFETCH(int, control);
    QFETCH(double, value);
    QFETCH(double, alias);
    std::unique_ptr<QWidget> w(controls().at(control).second());
    // Going through the meta-object lets one body test all the controls by QWidget pointer,
    // without knowing which class declares the property or its signal.
    const QMetaProperty ratio = w->metaObject()->property(w->metaObject()->indexOfProperty("ratio"));
    QVERIFY(ratio.isValid() && ratio.hasNotifySignal());
    // QSignalSpy expects the text that SIGNAL() produces, which is the signature with the code "2"
    // in front.
    const QByteArray signal = "2" + ratio.notifySignal().methodSignature();
    QSignalSpy spy(w.get(), signal.constData());
    QVERIFY(spy.isValid());

    // No row's value equals the initial 1.0, so this first write has to emit.
    QVERIFY(ratio.write(w.get(), value));
    QCOMPARE(spy.count(), 1);
    QVERIFY2(sameValue(ratio.read(w.get()).toDouble(), value), qPrintable(ratio.read(w.get()).toString()));

    // The second write repeats the value and the third uses its alias, such as -0.0 after 0.0; the
    // count must stay at 1 through both.
    QVERIFY(ratio.write(w.get(), value));
    QVERIFY(ratio.write(w.get(), alias));
    QCOMPARE(spy.count(), 1);

    // Leaving NaN or an infinity must count as a change again. A rule that took every comparison
    // with NaN as "unchanged" would get stuck here.
    QVERIFY(ratio.write(w.get(), 1.0));
    QCOMPARE(spy.count(), 2);
    QCOMPARE(ratio.read(w.get()).toDouble(), 1.0);
}

TARN_TEST_MAIN(TestRatioSetters)
#include "tst_ratiosetters.moc"
