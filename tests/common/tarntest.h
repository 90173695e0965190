// SPDX-License-Identifier: MIT
#ifndef TARNTEST_H
#define TARNTEST_H

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>
#include <QtTest>

#include <cstdio>

namespace TarnTest {

// Fixed environment for every test: C locale, DejaVu Sans, Fusion, no high-DPI scaling.
void prepareEnvironment();
// The same, but with Qt's high-DPI scaling on and every screen at device pixel ratio `scale`.
void prepareScaledEnvironment(double scale);
void prepareApplication();

// The widget alone (children included, no window background) rendered at device-pixel-ratio 1
// onto `background`.
QImage render(QWidget* w, const QColor& background = Qt::transparent);
// The same at device pixel ratio `dpr`: the image has dpr times as many pixels each way.
QImage renderScaled(QWidget* w, qreal dpr, const QColor& background = Qt::transparent);

// True when two colours differ by at most `tolerance` in each channel (alpha included).
bool fuzzyColor(const QColor& a, const QColor& b, int tolerance = 2);
QString describe(const QColor& c);

// Captures what the base kit's logger writes while it lives.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QString text() const;

private:
    FILE* m_file = nullptr;
};

// Records every signal emitted while it lives, also those sent from inside constructors
// (before any connection could exist). Only one recorder may live at a time.
struct Emission
{
    const QObject* sender = nullptr;
    QByteArray signature;
    QVariant firstArg; // the first argument when it is a bool, int or double
};

class EmissionRecorder
{
public:
    EmissionRecorder();
    ~EmissionRecorder();
    EmissionRecorder(const EmissionRecorder&) = delete;
    EmissionRecorder& operator=(const EmissionRecorder&) = delete;

    QList<Emission> emissionsOf(const QObject* sender) const;
};

// Whether the running platform can move the real cursor and activate windows.
bool isOffscreen();

// Shows `window`, waits until it is active and gives `target` the focus with `reason`;
// false when the platform does not get there within 2 s.
bool showWithFocus(QWidget* window, QWidget* target, Qt::FocusReason reason = Qt::OtherFocusReason);

// Puts the real cursor at `global` and waits (up to 2 s) until the platform reports it there.
bool placeCursor(const QPoint& global);

// Puts the real cursor in the bottom-right corner of the primary screen, away from where test
// windows open. Qt 6 sends Enter to the widget under the cursor when a window shows; TARN_TEST_MAIN
// parks the cursor first, so that no test starts with a control already hovered.
bool parkCursor();

// A synthetic Enter at the widget's centre (a QEnterEvent, which Qt 6's enterEvent() takes) or Leave,
// sent straight to `w` without moving the cursor.
void sendEnter(QWidget* w);
void sendLeave(QWidget* w);

// Counts the presses it receives, e.g. to show that a press which closes a popup still
// reaches its target.
class PressTarget : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        ++presses;
        QWidget::mousePressEvent(e);
    }
};

} // namespace TarnTest

#define TARN_COMPARE_COLOR(actual, expected, tolerance)                                                    \
    do {                                                                                                   \
        const QColor tarnActual_(actual);                                                                  \
        const QColor tarnExpected_(expected);                                                              \
        if (!TarnTest::fuzzyColor(tarnActual_, tarnExpected_, tolerance))                                  \
            QFAIL(qPrintable(QStringLiteral("colour %1, expected %2")                                      \
                                 .arg(TarnTest::describe(tarnActual_), TarnTest::describe(tarnExpected_)))); \
    } while (false)

#define TARN_TEST_MAIN(TestObject) TARN_TEST_MAIN_WITH(TestObject, TarnTest::prepareEnvironment())
// A test whose screens all have device pixel ratio `scale`.
#define TARN_TEST_MAIN_SCALED(TestObject, scale)                                                           \
    TARN_TEST_MAIN_WITH(TestObject, TarnTest::prepareScaledEnvironment(scale))

#define TARN_TEST_MAIN_WITH(TestObject, prepare)                                                           \
    int main(int argc, char* argv[])                                                                       \
    {                                                                                                      \
        prepare;                                                                                           \
        QApplication app(argc, argv);                                                                      \
        TarnTest::prepareApplication();                                                                    \
        TarnTest::parkCursor();                                                                            \
        QTEST_DISABLE_KEYPAD_NAVIGATION                                                                    \
        TestObject tc;                                                                                     \
        QTEST_SET_MAIN_SOURCE_PATH                                                                         \
        return QTest::qExec(&tc, argc, argv);                                                              \
    }

#endif // TARNTEST_H
