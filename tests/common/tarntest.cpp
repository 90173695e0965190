// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <ilog4zmanager.h>

#include <QApplication>
#include <QCursor>
#include <QEnterEvent>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QStyleFactory>
#include <QWidget>

#include <clocale>

// Qt's hook for signal dumpers (used by QTest's -vs), exported by QtCore.
struct QSignalSpyCallbackSet
{
    // A signal's argv holds the return value slot at index 0 and pointers to the arguments from
    // index 1 on. QtCore reads this struct through a pointer, so the order and signatures of the
    // members must stay as Qt declares them.
    typedef void (*BeginCallback)(QObject* caller, int signalOrMethodIndex, void** argv);
    typedef void (*EndCallback)(QObject* caller, int signalOrMethodIndex);
    BeginCallback signal_begin_callback;
    BeginCallback slot_begin_callback;
    EndCallback signal_end_callback;
    EndCallback slot_end_callback;
};
void Q_DECL_IMPORT qt_register_signal_spy_callbacks(QSignalSpyCallbackSet* callbackSet);

namespace TarnTest {

namespace {
// Null while no recorder lives. It is a global because Qt's hook takes plain function pointers,
// with no place for an object of ours.
QList<Emission>* g_emissions = nullptr;

// Turns the signal index into a method and stores sender, signature and a copied first argument.
// metaObject() is virtual, so for a signal sent from a constructor it gives the class constructed
// so far.
void onSignalBegin(QObject* caller, int signalIndex, void** argv)
{
    if (!g_emissions || !caller)
        return;
    // The index counts signals only, base classes included.
    const QMetaObject* mo = caller->metaObject();
    QMetaMethod method;
    // Walks all methods and counts just the signals: with signal, slot, signal as methods, index 1
    // skips the slot and picks method 2.
    for (int i = 0, seen = 0; i < mo->methodCount(); ++i) {
        if (mo->method(i).methodType() != QMetaMethod::Signal)
            continue;
        if (seen++ == signalIndex) {
            method = mo->method(i);
            break;
        }
    }
    Emission e;
    e.sender = caller;
    e.signature = method.methodSignature();
    if (method.parameterCount() > 0 && argv && argv[1]) {
        // The cast must fit the declared type of the argument. Other types leave firstArg invalid
        // rather than reading memory as the wrong type.
        switch (method.parameterType(0)) {
        case QMetaType::Bool:
            e.firstArg = *static_cast<bool*>(argv[1]);
            break;
        case QMetaType::Int:
            e.firstArg = *static_cast<int*>(argv[1]);
            break;
        case QMetaType::Double:
            e.firstArg = *static_cast<double*>(argv[1]);
            break;
        default:
            break;
        }
    }
    g_emissions->append(e);
}
} // namespace

// The list must exist before the hook is registered, since signals are recorded from then on.
EmissionRecorder::EmissionRecorder()
{
    Q_ASSERT(!g_emissions);
    g_emissions = new QList<Emission>;
    // Static because Qt is given the address, which has to stay valid after this constructor
    // returns. The null entries leave the other three events unhooked.
    static QSignalSpyCallbackSet set{&onSignalBegin, nullptr, nullptr, nullptr};
    qt_register_signal_spy_callbacks(&set);
}

EmissionRecorder::~EmissionRecorder()
{
    // Unhook first, so that no signal reaches the list once it is deleted.
    qt_register_signal_spy_callbacks(nullptr);
    delete g_emissions;
    g_emissions = nullptr;
}

// Keeps the order of emission. Senders are compared by address and not dereferenced, so asking
// about an object that is already gone works too.
QList<Emission> EmissionRecorder::emissionsOf(const QObject* sender) const
{
    QList<Emission> result;
    for (const Emission& e : *g_emissions) {
        if (e.sender == sender)
            result.append(e);
    }
    return result;
}

// Has to run before the QApplication is constructed, because Qt reads these variables while
// starting up.
void prepareEnvironment()
{
    // The call changes the running process; the variable covers Qt on Unix, which sets the locale
    // from the environment again when the application object is created.
    std::setlocale(LC_ALL, "C");
    qputenv("LC_ALL", "C");
    // No high-DPI scaling: Qt 5 scales only when asked to, Qt 6 unless told not to.
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qputenv("QT_AUTO_SCREEN_SCALE_FACTOR", "0");
    qputenv("QT_SCALE_FACTOR", "1");
    // Factors per screen would otherwise be applied on top of the global one.
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    QLocale::setDefault(QLocale::c());
}

void prepareScaledEnvironment(double scale)
{
    // Takes the fixed environment first and then overrides it, so the order matters: the "0" set
    // there for high-DPI scaling has to be removed again below.
    prepareEnvironment();
    qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 5 honours this attribute only when it is set before the application object exists.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
#endif
}

void prepareApplication()
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps text the same whatever DPI the screen reports, which a point size
    // would not.
    font.setPixelSize(12);
    QApplication::setFont(font);
}

QImage render(QWidget* w, const QColor& background)
{
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1.0);
    image.fill(background);
    // DrawChildren without DrawWindowBackground leaves the fill colour visible wherever the
    // widgets paint nothing.
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage renderScaled(QWidget* w, qreal dpr, const QColor& background)
{
    // The product is rounded to whole pixels: a 41 x 20 widget at 1.5 gives 62 x 30.
    QImage image(w->size() * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(background);
    w->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    image = image.convertToFormat(QImage::Format_ARGB32);
    // The painting is done, so going back to 1.0 changes no pixel; it makes the image count in raw
    // pixels for whoever compares it.
    image.setDevicePixelRatio(1.0);
    return image;
}

// The limit is inclusive and holds for each channel alone: with tolerance 2, red 100 matches 102
// but not 103.
bool fuzzyColor(const QColor& a, const QColor& b, int tolerance)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(const QColor& c)
{
    return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

LogCapture::LogCapture()
    : m_file(std::tmpfile())
{
    ILog4zManager::getInstance()->setOutputStream(m_file);
}

LogCapture::~LogCapture()
{
    // The logger must let go of the stream before it is closed.
    ILog4zManager::getInstance()->setOutputStream(nullptr);
    if (m_file)
        std::fclose(m_file);
}

// Reads everything logged so far and leaves the stream at its end, so it can be called repeatedly
// while logging goes on.
QString LogCapture::text() const
{
    if (!m_file)
        return QString();
    // C requires a flush or a reposition between writing and reading the same stream.
    std::fflush(m_file);
    const long end = std::ftell(m_file);
    QByteArray bytes(static_cast<int>(end), '\0');
    std::rewind(m_file);
    const size_t got = std::fread(bytes.data(), 1, static_cast<size_t>(end), m_file);
    // Back to the end, so that the next log line is appended, and ftell() gives the full length on
    // the next call.
    std::fseek(m_file, 0, SEEK_END);
    bytes.truncate(static_cast<int>(got));
    return QString::fromUtf8(bytes);
}

bool isOffscreen()
{
    return QGuiApplication::platformName() == QLatin1String("offscreen");
}

// Activation comes first because hasFocus() is true only for a widget in the active window.
bool showWithFocus(QWidget* window, QWidget* target, Qt::FocusReason reason)
{
    window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    target->setFocus(reason);
    return QTest::qWaitFor([target] { return target->hasFocus(); }, 2000);
}

bool placeCursor(const QPoint& global)
{
    QCursor::setPos(global);
    return QTest::qWaitFor([&global]() { return QCursor::pos() == global; }, 2000);
}

bool parkCursor()
{
    // A Wayland client cannot place the cursor; the compositor keeps it where it is.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    // bottomRight() is the last pixel inside the screen, (1919, 1079) for 1920 x 1080 at the
    // origin, so the cursor can really get there.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && placeCursor(screen->geometry().bottomRight());
}

void sendEnter(QWidget* w)
{
    // One point in three coordinate systems: widget, window and screen. A 40 x 30 widget gives the
    // local point (19, 14), as QRect::center() rounds down.
    const QPoint local = w->rect().center();
    QEnterEvent enter(local, w->mapTo(w->window(), local), w->mapToGlobal(local));
    QApplication::sendEvent(w, &enter);
}

void sendLeave(QWidget* w)
{
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(w, &leave);
}

} // namespace TarnTest
