// SPDX-License-Identifier: MIT
// ZRControlsDefHelper, ZRDrawUIUtils, ZRFramelessHelper and the embedded style sheets.
#include "tarntest.h"

#include <zrcontrolsdefhelper.h>
#include <zrdrawuiutils.h>
#include <zrframelesshelper.h>

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWindow>

// Checks the helper functions for state names, fonts, split lines, layouts and style sheets,
// mostly by calling one and reading the result back from the widget, font or layout. QTest runs
// the private slots in the order of declaration, and a slot ending in _data fills the table for
// the slot it is named after. The style sheet tests write small files into one shared temporary
// directory, or read sheets from the resources. Several tests also pass null pointers, where
// returning without a crash is the expected result.
class TestFoundationHelpers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonStateDesc_data();
    void buttonStateDesc();
    void fonts();
    void fontWeightScale_data();
    void fontWeightScale();
    void splitLines();
    void layouts();
    void loadStyleSheet();
    void loadStyleSheets();
    void applicationStyleSheet();
    void embeddedSheets_data();
    void embeddedSheets();
    void framelessHelperNulls();

private:
    // Returns the full path, or an empty string when the file could not be opened or written
    // completely.
    QString writeFile(const QString& name, const QByteArray& content);
    // Shared by all tests and deleted with the test object. The names missing.css and nope.css
    // stand for absent files, so no test may create them.
    QTemporaryDir m_dir;
};

QString TestFoundationHelpers::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir.filePath(name);
    QFile f(path);
    // A short write counts as a failure too. The file is closed when `f` goes out of scope, so its
    // content is on disk before a caller loads it.
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size())
        return QString();
    return path;
}

void TestFoundationHelpers::buttonStateDesc_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("word");
    // -1 here and 8 in the last row are plain numbers without a named state, for the fallback to
    // "normal". The disabled states expect that word as well, even the hovered, pressed and
    // checked ones.
    QTest::newRow("-1") << -1 << "normal";
    QTest::newRow("Normal") << int(ZRControlsEnums::Normal) << "normal";
    QTest::newRow("Hover") << int(ZRControlsEnums::Hover) << "hover";
    QTest::newRow("Pressed") << int(ZRControlsEnums::Pressed) << "pressed";
    QTest::newRow("Checked") << int(ZRControlsEnums::Checked) << "checked";
    QTest::newRow("Disabled") << int(ZRControlsEnums::Disabled) << "normal";
    QTest::newRow("DisabledHover") << int(ZRControlsEnums::DisabledHover) << "normal";
    QTest::newRow("DisabledPressed") << int(ZRControlsEnums::DisabledPressed) << "normal";
    QTest::newRow("DisabledChecked") << int(ZRControlsEnums::DisabledChecked) << "normal";
    QTest::newRow("8") << 8 << "normal";
}

void TestFoundationHelpers::buttonStateDesc()
{
    QFETCH(int, state);
    QFETCH(QString, word);
    // The table holds plain ints, so that numbers outside the named states can be passed through
    // the cast.
    QCOMPARE(ZRControlsDefHelper::buttonStateDesc(static_cast<ZRControlsEnums::ButtonState>(state)), word);
}

// createFont() returns a changed copy of the widget's font, while setFont() also applies it.
// Family and italic are set beforehand to show that only size and weight are replaced.
void TestFoundationHelpers::fonts()
{
    QWidget w;
    QFont base(QStringLiteral("DejaVu Serif"));
    base.setItalic(true);
    w.setFont(base);
    // Read back from the widget, so the later comparison does not depend on the application font.
    const int pixelSizeBefore = w.font().pixelSize();

    const QFont created = ZRDrawUIUtils::createFont(&w, 20, QFont::DemiBold);
    QCOMPARE(created.pixelSize(), 20);
    // weight() returns an int in Qt 5 and an enum in Qt 6; casting both sides lets QCOMPARE
    // compile with either.
    QCOMPARE(int(created.weight()), int(QFont::DemiBold));
    QCOMPARE(created.family(), base.family());
    QVERIFY(created.italic());
    QCOMPARE(w.font().pixelSize(), pixelSizeBefore); // not applied

    // A null widget starts from a default font instead of crashing.
    const QFont fromNull = ZRDrawUIUtils::createFont(nullptr, 14, QFont::Bold);
    QCOMPARE(fromNull.pixelSize(), 14);
    QCOMPARE(int(fromNull.weight()), int(QFont::Bold));

    const QFont applied = ZRDrawUIUtils::setFont(&w, 18, QFont::Light);
    QCOMPARE(w.font().pixelSize(), 18);
    QCOMPARE(int(w.font().weight()), int(QFont::Light));
    QCOMPARE(applied, w.font());

    // With no widget to change, the font is still built and returned.
    const QFont nothing = ZRDrawUIUtils::setFont(nullptr, 14, QFont::Bold);
    QCOMPARE(nothing.pixelSize(), 14);
    QCOMPARE(int(nothing.weight()), int(QFont::Bold));
}

void TestFoundationHelpers::fontWeightScale_data()
{
    // An int weight is on the 0 to 99 scale with every Qt; QFont names the same weights in
    // Qt's own scale (0 to 99 on Qt 5, 1 to 1000 on Qt 6).
    QTest::addColumn<int>("weight");
    // Both bounds are inclusive. Rows for a named weight set them equal and so demand an exact
    // match; the others accept a range.
    QTest::addColumn<int>("lowest");
    QTest::addColumn<int>("highest");
    QTest::newRow("0 thin") << 0 << int(QFont::Thin) << int(QFont::Thin);
    QTest::newRow("25 light") << 25 << int(QFont::Light) << int(QFont::Light);
    QTest::newRow("50 normal") << 50 << int(QFont::Normal) << int(QFont::Normal);
    QTest::newRow("57 medium") << 57 << int(QFont::Medium) << int(QFont::Medium);
    QTest::newRow("63 demi-bold") << 63 << int(QFont::DemiBold) << int(QFont::DemiBold);
    QTest::newRow("75 bold") << 75 << int(QFont::Bold) << int(QFont::Bold);
    QTest::newRow("87 black") << 87 << int(QFont::Black) << int(QFont::Black);
    // Must fall strictly between its neighbours: 58 to 62 on Qt 5, where Medium is 57 and DemiBold
    // 63, and 501 to 599 on Qt 6, where they are 500 and 600.
    QTest::newRow("60 between medium and demi-bold") << 60 << int(QFont::Medium) + 1 << int(QFont::DemiBold) - 1;
    QTest::newRow("below the scale is thin") << -5 << int(QFont::Thin) << int(QFont::Thin);
    // Heavier than Black on both scales: the lower bound is 88 on Qt 5 and 901 on Qt 6.
    QTest::newRow("above the scale is past black") << 1000 << int(QFont::Black) + 1 << 1000;
}

void TestFoundationHelpers::fontWeightScale()
{
    QFETCH(int, weight);
    QFETCH(int, lowest);
    QFETCH(int, highest);
    // Passing an int variable, not a QFont constant, is what selects the 0 to 99 scale under test.
    const int got = ZRDrawUIUtils::createFont(nullptr, 12, weight).weight();
    QVERIFY2(got >= lowest && got <= highest,
             qPrintable(QStringLiteral("weight %1 gave %2, expected %3 to %4").arg(weight).arg(got).arg(lowest).arg(highest)));
}

void TestFoundationHelpers::splitLines()
{
    QWidget parent;
    QFrame* h = ZRDrawUIUtils::createHSplitLine(&parent, 3);
    QCOMPARE(h->parent(), &parent);
    QCOMPARE(h->objectName(), QStringLiteral("splitLine"));
    // Equal minimum and maximum make the thickness fixed, so a layout can neither stretch nor
    // squeeze the line.
    QCOMPARE(h->minimumHeight(), 3);
    QCOMPARE(h->maximumHeight(), 3);
    QCOMPARE(h->frameShape(), QFrame::NoFrame);

    // Without a parent nobody else owns the line, so the test deletes it; the horizontal one goes
    // with `parent`.
    QFrame* v = ZRDrawUIUtils::createVSplitLine(nullptr, 2);
    QVERIFY(!v->parent());
    QCOMPARE(v->minimumWidth(), 2);
    QCOMPARE(v->maximumWidth(), 2);
    QCOMPARE(v->objectName(), QStringLiteral("splitLine"));
    delete v;
}

void TestFoundationHelpers::layouts()
{
    QWidget parent;
    // Five different numbers, so that two swapped arguments would show up: left 1, top 2, right 3,
    // bottom 4, spacing 5.
    QHBoxLayout* h = ZRDrawUIUtils::createHLayout(&parent, 1, 2, 3, 4, 5);
    QCOMPARE(parent.layout(), h);
    QCOMPARE(h->contentsMargins(), QMargins(1, 2, 3, 4));
    QCOMPARE(h->spacing(), 5);

    // A null parent gives a layout installed on no widget, which the caller has to delete.
    QVBoxLayout* v = ZRDrawUIUtils::createVLayout(nullptr, 6, 7, 8, 9, 10);
    QVERIFY(!v->parent());
    QCOMPARE(v->contentsMargins(), QMargins(6, 7, 8, 9));
    QCOMPARE(v->spacing(), 10);
    delete v;

    QWidget other;
    // A grid takes two spacings, horizontal first and then vertical; 11 and 12 tell them apart.
    QGridLayout* g = ZRDrawUIUtils::createGLayout(&other, 0, 1, 0, 1, 11, 12);
    QCOMPARE(other.layout(), g);
    QCOMPARE(g->horizontalSpacing(), 11);
    QCOMPARE(g->verticalSpacing(), 12);
}

void TestFoundationHelpers::loadStyleSheet()
{
    // The accented letter in the comment takes two bytes in UTF-8, so the comparison fails if the
    // file is decoded as Latin-1.
    const QString sheet = QStringLiteral("QWidget { color: #123456; } /* \u00e9 */");
    const QString path = writeFile(QStringLiteral("one.css"), sheet.toUtf8());
    QWidget w;
    ZRDrawUIUtils::loadStyleSheet(&w, path);
    QCOMPARE(w.styleSheet(), sheet);

    // A missing file leaves the current sheet in place.
    ZRDrawUIUtils::loadStyleSheet(&w, m_dir.filePath(QStringLiteral("missing.css")));
    QCOMPARE(w.styleSheet(), sheet);
    // The cast picks the widget overload, since a bare nullptr would fit the QApplication one as
    // well.
    ZRDrawUIUtils::loadStyleSheet(static_cast<QWidget*>(nullptr), path);
}

void TestFoundationHelpers::loadStyleSheets()
{
    const QString a = writeFile(QStringLiteral("a.css"), "QLabel { color: red; }");
    const QString b = writeFile(QStringLiteral("b.css"), "QFrame { color: blue; }");
    const QString missing = m_dir.filePath(QStringLiteral("nope.css"));
    QWidget w;
    // The sheets are joined in list order with nothing between them, and the missing one in the
    // middle does not stop the one after it.
    ZRDrawUIUtils::loadStyleSheets(&w, {a, missing, b});
    QCOMPARE(w.styleSheet(), QStringLiteral("QLabel { color: red; }QFrame { color: blue; }"));

    // Unlike loadStyleSheet(), which keeps the old sheet, a list with no readable file clears it.
    ZRDrawUIUtils::loadStyleSheets(&w, {missing});
    QCOMPARE(w.styleSheet(), QString());

    // Gives the widget a sheet first; it is empty after the previous step, so an empty list that
    // did nothing would pass unnoticed.
    w.setStyleSheet(QStringLiteral("QWidget {}"));
    ZRDrawUIUtils::loadStyleSheets(&w, {});
    QCOMPARE(w.styleSheet(), QString());
    ZRDrawUIUtils::loadStyleSheets(nullptr, {a});
}

void TestFoundationHelpers::applicationStyleSheet()
{
    const QString path = writeFile(QStringLiteral("app.css"), "QToolTip { color: #010203; }");
    // instance() returns the base class pointer, and the cast is needed to reach the overload for
    // QApplication.
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ZRDrawUIUtils::loadStyleSheet(app, path);
    QCOMPARE(app->styleSheet(), QStringLiteral("QToolTip { color: #010203; }"));
    ZRDrawUIUtils::loadStyleSheet(app, m_dir.filePath(QStringLiteral("missing.css")));
    QCOMPARE(app->styleSheet(), QStringLiteral("QToolTip { color: #010203; }"));
    ZRDrawUIUtils::loadStyleSheet(static_cast<QApplication*>(nullptr), path);
    // The application object is shared by all tests in this program, so its sheet must not leak
    // into the later ones.
    app->setStyleSheet(QString());
}

void TestFoundationHelpers::embeddedSheets_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("rules");
    // The rules are compared character for character, CR LF and indentation included, and listed
    // in the order in which they stand in the file.
    QTest::newRow("message box")
        << ":/controls/qss/controls/msgBoxPanelStyle.css"
        << QStringList{
               QStringLiteral("ZRWidget#zrMsgBoxPanelContainer[inClass=\"true\"] {\r\n    background-color: "
                              "#383838;\r\n    border-color: #4D4D4D;\r\n    border-width: 10px;\r\n}"),
               QStringLiteral("ZRWidget#zrMsgBoxPanelContainer[inClass=\"false\"] {\r\n    background-color: "
                              "#FFFFFF;\r\n    border-color: #F0F2F4;\r\n    border-width: 10px;\r\n}"),
               QStringLiteral("ZRText#zrMsgBoxPanelSubject[inClass=\"true\"] {\r\n    color: #E8E8E8;\r\n}"),
               QStringLiteral("ZRText#zrMsgBoxPanelSubject[inClass=\"false\"] {\r\n    color: #2D2D33;\r\n}"),
               QStringLiteral("ZRText#zrMsgBoxPanelContent[inClass=\"true\"] {\r\n    color: #E8E8E8;\r\n}"),
               QStringLiteral("ZRText#zrMsgBoxPanelContent[inClass=\"false\"] {\r\n    color: #2D2D33;\r\n}")};
    QTest::newRow("simple tips")
        << ":/controls/qss/controls/simpleTipsWidgetStyle.css"
        << QStringList{QStringLiteral("ZRSimpleTipsWidget {\r\n    color: #D3D3D3;\r\n}"),
                       QStringLiteral("QLabel#txtMain {\r\n    color: #E8E8E8;\r\n}"),
                       QStringLiteral("QCheckBox#btnCheckBox {\r\n    color: #D3D3D3;\r\n}")};
}

void TestFoundationHelpers::embeddedSheets()
{
    QFETCH(QString, path);
    QFETCH(QStringList, rules);
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The sheet starts with the three bytes of a UTF-8 byte order mark, which mid(3) below cuts
    // off before decoding.
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    // Every line break is CR LF.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    // Without this, a file with no line breaks at all would pass the comparison above as 0 == 0.
    QVERIFY(bytes.count("\r\n") > 0);
    const QString text = QString::fromUtf8(bytes.mid(3));
    // Each search starts where the last match ended, so the rules must appear in the listed order
    // and cannot overlap.
    int from = 0;
    for (const QString& rule : rules) {
        const int at = text.indexOf(rule, from);
        QVERIFY2(at >= 0, qPrintable(rule));
        from = at + rule.size();
    }
    // Every listed rule has one opening brace, so equal counts mean the sheet holds no further
    // rule: 6 for the message box, 3 for the simple tips.
    QCOMPARE(text.count(QLatin1Char('{')), rules.size());

    // The sheet parses: applying it to a matching widget changes its colour.
    if (path.endsWith(QLatin1String("simpleTipsWidgetStyle.css"))) {
        QLabel label;
        // The name has to match the selector QLabel#txtMain, or the rule would not apply to this
        // label.
        label.setObjectName(QStringLiteral("txtMain"));
        ZRDrawUIUtils::loadStyleSheet(&label, path);
        // The label is never shown, so polishing is forced here; that is when the sheet's colour
        // gets into the palette.
        label.ensurePolished();
        QCOMPARE(label.palette().color(QPalette::WindowText), QColor(QStringLiteral("#E8E8E8")));
    }
}

void TestFoundationHelpers::framelessHelperNulls()
{
    // The null calls have no result to compare: coming back from them is the test. The casts on
    // the next two choose between the QWidget and QWindow overloads.
    ZRFramelessHelper::setTopLevelWindowBorderRadius(nullptr, 8);
    ZRFramelessHelper::showMinimized(static_cast<QWidget*>(nullptr));
    ZRFramelessHelper::showMinimized(static_cast<QWindow*>(nullptr));
    QWidget w;
    w.resize(50, 50);
    w.show();
    // Waits until the window is really on screen, so that minimizing starts from a shown window.
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    ZRFramelessHelper::showMinimized(&w);
    // The window system may report the new state later, so the check is repeated until it holds or
    // times out.
    QTRY_VERIFY(w.isMinimized());
}

// Expands to main(), which fixes the environment before it creates the QApplication, then sets
// style and font, parks the cursor and runs the tests.
TARN_TEST_MAIN(TestFoundationHelpers)
#include "tst_foundationhelpers.moc"
