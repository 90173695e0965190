// SPDX-License-Identifier: MIT
// The library's own texts follow the language the application installs, in every control
// already shown, and a text the application set itself is never replaced.
#include "tarntest.h"

#include <zrbasestyletitlebar.h>
#include <zrcalendarfooterbar.h>
#include <zrcalendarwidget.h>
#include <zrimagebutton.h>
#include <zrloading.h>
#include <zrnormaltextinput.h>
#include <zrtextbutton.h>
#include <zrtranslator.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace {

// Reads the name through the accessibility interface, as a screen reader would, so a name the
// control computes counts as well as one that was set. A control without such an interface gives
// an empty string, which fails the comparison instead of crashing.
QString nameOf(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function and each data row. The installed language
    // outlives the row, so without the reset a row would start in the language the last one left
    // and its first English comparison could fail.
    void cleanup() { TarnWidgets::installTranslator(QLocale(QLocale::English)); }
    void germanIsShipped();
    void textsFollowTheLanguage_data();
    void textsFollowTheLanguage();
    void applicationTextsStay();
    void unknownLanguageKeepsEnglish();
};

void TestTranslations::germanIsShipped()
{
    QVERIFY2(TarnWidgets::availableTranslations().contains(QStringLiteral("de")),
             qPrintable(TarnWidgets::availableTranslations().join(QLatin1Char(','))));
}

// `what` is only a key that the lambda in textsFollowTheLanguage() turns into a control. A key it
// does not know falls through to the name of the ZRLoading, so a new row needs a new branch there.
void TestTranslations::textsFollowTheLanguage_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("german");
    QTest::newRow("calendar footer") << "today" << "Today" << "Heute";
    QTest::newRow("first day name") << "sunday" << "Sun" << "So";
    QTest::newRow("title bar minimize") << "minimize" << "Minimize" << "Minimieren";
    // Qt Test reads these literals as UTF-8 when it stores them in a QString column, so the source
    // has to stay in UTF-8 for the ß and the ö below to match.
    QTest::newRow("title bar close") << "close" << "Close" << "Schließen";
    QTest::newRow("text input clear") << "clear" << "Clear text" << "Text löschen";
    QTest::newRow("calendar name") << "calendar" << "Calendar" << "Kalender";
    QTest::newRow("loading name") << "loading" << "Loading" << "Wird geladen";
}

void TestTranslations::textsFollowTheLanguage()
{
    QFETCH(QString, what);
    QFETCH(QString, english);
    QFETCH(QString, german);
    // Built and shown before the language changes.
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* bar = new ZRBaseStyleTitleBar(1.0, &window);
    layout->addWidget(bar);
    auto* calendar = new ZRCalendarWidget(1.0, &window);
    layout->addWidget(calendar);
    auto* input = new ZRNormalTextInput(1.0, &window);
    layout->addWidget(input);
    auto* loading = new ZRLoading(1.0, &window);
    layout->addWidget(loading);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Looks the text up anew at every call. QTRY_COMPARE calls it again and again while events are
    // processed, so it sees the text change; a string fetched once would stay English.
    const auto text = [&]() -> QString {
        if (what == "today")
            return calendar->footerBar()->controlButton()->text();
        if (what == "sunday")
            return calendar->dayNamesView()->model()->headerData(0, Qt::Horizontal).toString();
        if (what == "minimize")
            return nameOf(bar->findChild<ZRImageButton*>(QStringLiteral("titlebar_minBtn")));
        if (what == "close")
            return nameOf(bar->findChild<ZRImageButton*>(QStringLiteral("titlebar_closeBtn")));
        if (what == "clear")
            return nameOf(input->findChild<ZRImageButton*>());
        if (what == "calendar")
            return nameOf(calendar);
        return nameOf(loading);
    };
    QCOMPARE(text(), english);
    QVERIFY(TarnWidgets::installTranslator(QLocale(QLocale::German, QLocale::Germany)));
    QTRY_COMPARE(text(), german);
    // False says that no translation was loaded, yet the German one still has to go: the texts
    // return to the English of the source.
    QVERIFY(!TarnWidgets::installTranslator(QLocale(QLocale::English)));
    QTRY_COMPARE(text(), english);
}

// The minimize button, whose name is not set here, serves as the signal that the language change
// has arrived. The three comparisons after it do not wait, and before that point they would pass
// without proving anything.
void TestTranslations::applicationTextsStay()
{
    ZRCalendarWidget calendar(1.0);
    calendar.footerBar()->setControlBtnText(QStringLiteral("Go to today"));
    calendar.setDayNames({"S", "M", "T", "W", "T", "F", "S"});
    ZRBaseStyleTitleBar bar(1.0);
    auto* close = bar.findChild<ZRImageButton*>(QStringLiteral("titlebar_closeBtn"));
    close->setAccessibleName(QStringLiteral("Leave the lesson"));
    QVERIFY(TarnWidgets::installTranslator(QLocale(QLocale::German)));
    // The language change reaches the controls through the event loop.
    QTRY_COMPARE(nameOf(bar.findChild<ZRImageButton*>(QStringLiteral("titlebar_minBtn"))), QStringLiteral("Minimieren"));
    QCOMPARE(calendar.footerBar()->controlButton()->text(), QStringLiteral("Go to today"));
    // Section 1 is used because "M" occurs once in the list, while "S" and "T" occur twice and
    // could hide a shifted order.
    QCOMPARE(calendar.dayNamesView()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("M"));
    QCOMPARE(nameOf(close), QStringLiteral("Leave the lesson"));
}

void TestTranslations::unknownLanguageKeepsEnglish()
{
    QVERIFY(TarnWidgets::installTranslator(QLocale(QLocale::German)));
    ZRCalendarFooterBar footer(1.0);
    // Needs no waiting: the footer is built after German was installed and takes its text from it
    // at once.
    QCOMPARE(footer.controlButton()->text(), QStringLiteral("Heute"));
    // A language that is not shipped replaces the German one with English.
    QVERIFY(!TarnWidgets::installTranslator(QLocale(QLocale::Swahili)));
    QTRY_COMPARE(footer.controlButton()->text(), QStringLiteral("Today"));
}

TARN_TEST_MAIN(TestTranslations)
#include "tst_translations.moc"
