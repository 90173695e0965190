// SPDX-License-Identifier: MIT
// Runs on a private session bus (dbus-run-session) on which the test itself plays the
// desktop portal, on a connection of its own, so that every call and signal crosses the bus.
#include "tarntest.h"

#include <zrtheme.h>

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QElapsedTimer>
#include <QTimer>

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString kAppearance = QStringLiteral("org.freedesktop.appearance");
const QString kColorScheme = QStringLiteral("color-scheme");

// The Settings interface of a desktop portal, answering Read() late, as a busy portal does.
class StandInPortal : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    explicit StandInPortal(const QDBusConnection& bus)
        : m_bus(bus)
    {
    }

    uint scheme = 1;
    int replyDelayMs = 400;
    int reads = 0;

    void change(const QString& ns, const QString& key, uint value) const
    {
        QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("SettingChanged"));
        signal << ns << key << QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
        QVERIFY(m_bus.send(signal));
        // A round trip to the bus makes sure the signal has left before the test waits for it.
        QCOMPARE(m_bus.interface()->serviceOwner(kService).value(), m_bus.baseService());
    }

public Q_SLOTS:
    QDBusVariant Read(const QString& ns, const QString& key)
    {
        ++reads;
        if (ns != kAppearance || key != kColorScheme) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"), QStringLiteral("no such setting"));
            return QDBusVariant();
        }
        setDelayedReply(true);
        const QDBusMessage call = message();
        const uint value = scheme;
        QTimer::singleShot(replyDelayMs, this, [this, call, value] {
            // Read() wraps the value's variant in another one.
            const QVariant inner = QVariant::fromValue(QDBusVariant(QVariant::fromValue(value)));
            m_bus.send(call.createReply(QVariant::fromValue(QDBusVariant(inner))));
        });
        return QDBusVariant();
    }

private:
    QDBusConnection m_bus;
};

} // namespace

class TestZRThemePortal : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        if (!QDBusConnection::sessionBus().isConnected())
            QSKIP("no session bus: run this test under dbus-run-session");
        m_bus = new QDBusConnection(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("portal")));
        QVERIFY(m_bus->isConnected());
        m_portal = new StandInPortal(*m_bus);
        QVERIFY(m_bus->registerObject(kPath, m_portal, QDBusConnection::ExportAllSlots));
        QVERIFY(m_bus->registerService(kService));
    }

    void cleanupTestCase()
    {
        if (m_bus) {
            m_bus->unregisterService(kService);
            QDBusConnection::disconnectFromBus(QStringLiteral("portal"));
        }
        delete m_portal;
        delete m_bus;
    }

    // The first use of the theme asks the portal and goes on at once; the answer arrives later.
    void readsWithoutWaiting()
    {
        QElapsedTimer clock;
        clock.start();
        ZRTheme* t = ZRTheme::instance();
        t->setMode(ZRTheme::System);
        QVERIFY2(clock.elapsed() < m_portal->replyDelayMs / 2, qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(t->effectiveMode(), ZRTheme::Light);
        QSignalSpy spy(t, &ZRTheme::changed);
        QTRY_COMPARE_WITH_TIMEOUT(t->effectiveMode(), ZRTheme::Dark, 5000);
        QCOMPARE(spy.count(), 1);
        QCOMPARE(m_portal->reads, 1);
        QCOMPARE(QApplication::palette().color(QPalette::Window), t->color(ZRTheme::Surface));
    }

    // The desktop's changes are followed; other settings and a mode that is not System are not.
    void followsChanges()
    {
        ZRTheme* t = ZRTheme::instance();
        QCOMPARE(t->effectiveMode(), ZRTheme::Dark);
        QSignalSpy spy(t, &ZRTheme::changed);

        m_portal->change(QStringLiteral("org.freedesktop.appearance"), QStringLiteral("accent-color"), 2);
        m_portal->change(QStringLiteral("org.gnome.desktop.interface"), kColorScheme, 2);
        m_portal->change(kAppearance, kColorScheme, 2);
        QTRY_COMPARE(t->effectiveMode(), ZRTheme::Light);
        QCOMPARE(spy.count(), 1);

        m_portal->change(kAppearance, kColorScheme, 1);
        QTRY_COMPARE(t->effectiveMode(), ZRTheme::Dark);
        QCOMPARE(spy.count(), 2);

        // No preference: the (light) palette decides.
        m_portal->change(kAppearance, kColorScheme, 0);
        QTRY_COMPARE(t->effectiveMode(), ZRTheme::Light);
        QCOMPARE(spy.count(), 3);

        t->setMode(ZRTheme::HighContrast);
        m_portal->change(kAppearance, kColorScheme, 1);
        QTest::qWait(200);
        QCOMPARE(t->effectiveMode(), ZRTheme::HighContrast);
        // Choosing System again uses what the desktop said meanwhile.
        t->setMode(ZRTheme::System);
        QCOMPARE(t->effectiveMode(), ZRTheme::Dark);
        QCOMPARE(m_portal->reads, 1);
    }

private:
    QDBusConnection* m_bus = nullptr;
    StandInPortal* m_portal = nullptr;
};

TARN_TEST_MAIN(TestZRThemePortal)

#include "tst_zrthemeportal.moc"
