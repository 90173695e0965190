// SPDX-License-Identifier: MIT
// The embedded style sheets exist exactly while the library is loaded. This program does
// not link the library: it loads and unloads it itself.
#include <QFile>
#include <QLibrary>
#include <QtTest>

class TestLibraryLoad : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void resourceFollowsLoadAndUnload();
};

void TestLibraryLoad::resourceFollowsLoadAndUnload()
{
    const QString sheet = QStringLiteral(":/controls/qss/controls/simpleTipsWidgetStyle.css");
    QVERIFY(!QFile::exists(sheet));

    // The base kit belongs to the application and is loaded before the widget library and
    // stays loaded; otherwise the base kit could bind to template instances of the widget
    // library and keep it from unloading.
    QLibrary baseKits(QStringLiteral(TARNBASEKITS_LIBRARY_FILE));
    QVERIFY2(baseKits.load(), qPrintable(baseKits.errorString()));

    QLibrary lib(QStringLiteral(TARNWIDGETS_LIBRARY_FILE));
    QVERIFY2(lib.load(), qPrintable(lib.errorString()));
    QFile f(sheet);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    QVERIFY(bytes.contains("QLabel#txtMain {\r\n    color: #E8E8E8;\r\n}"));
    QVERIFY(QFile::exists(QStringLiteral(":/controls/qss/controls/msgBoxPanelStyle.css")));

    QVERIFY(lib.unload());
    QVERIFY(!QFile::exists(sheet));
    QVERIFY(!QFile(sheet).open(QIODevice::ReadOnly));
}

QTEST_GUILESS_MAIN(TestLibraryLoad)
#include "tst_libraryload.moc"
