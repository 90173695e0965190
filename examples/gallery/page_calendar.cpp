// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrwidget.h>

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSet>
#include <QVBoxLayout>

namespace {

// A calendar and its caption at the top of their grid cell.
QWidget* labelled(QWidget* w, const QString& text)
{
    QWidget* box = galleryLabelled(w, text);
    // The static_cast is unchecked, so the box from galleryLabelled() must have a QVBoxLayout. The
    // stretch takes the spare height below, so that calendar and caption stay together.
    static_cast<QVBoxLayout*>(box->layout())->addStretch(1);
    return box;
}

// Days with a lesson: a few before, on and after today.
bool hasLesson(const QDate& date)
{
    // Offsets in days from today, negative for the past. The set is built once, on the first call,
    // and its element type matches what daysTo() returns.
    static const QSet<qint64> offsets{-9, -4, -1, 0, 2, 6, 11};
    // Counted from today to the date: yesterday gives -1, which is in the set, while tomorrow
    // gives 1, which is not.
    return offsets.contains(galleryToday().daysTo(date));
}

// Creates a calendar with the lesson icons and writes its three signals to the shared log, with
// name in front to tell the calendars apart. The caller places the result in a layout, which gives
// it a parent.
ZRCalendarWidget* calendar(double ratio, bool shadow, const QString& name, QPlainTextEdit* log)
{
    auto* c = new ZRCalendarWidget(ratio);
    c->setShowIconConditionCallback(&hasLesson);
    c->enableDropShadow(shadow);
    c->setToday(galleryToday());
    // Captures by value, since the connected lambdas outlive this call. The two-argument arg()
    // fills both places in one pass, so a percent sign in name is not taken for a place marker.
    auto note = [log, name](const QString& text) { log->appendPlainText(QStringLiteral("%1: %2").arg(name, text)); };
    // With the log as context object the connection ends when the log is destroyed, so the lambda
    // cannot write to a deleted widget.
    QObject::connect(c, &ZRCalendarWidget::dateSelected, log,
                     [note](QDate d) { note(QStringLiteral("dateSelected(%1)").arg(d.toString(Qt::ISODate))); });
    QObject::connect(c, &ZRCalendarWidget::dateClicked, log,
                     [note](QDate d) { note(QStringLiteral("dateClicked(%1)").arg(d.toString(Qt::ISODate))); });
    QObject::connect(c, &ZRCalendarWidget::todayBtnClicked, log, [note](bool today) {
        note(QStringLiteral("todayBtnClicked(%1)").arg(today ? QStringLiteral("true") : QStringLiteral("false")));
    });
    // Comes after the callback, the shadow, today's date and the connections, so these are in
    // place when it runs. The page makes its own changes to a calendar after this call.
    c->initlize();
    return c;
}

QWidget* createCalendarPage(double ratio)
{
    auto* page = new ZRWidget(ratio);
    auto* layout = new QGridLayout(page);

    // Created before the calendars because their handlers capture the pointer; it gets its parent
    // only when logLayout takes it in below.
    auto* log = new QPlainTextEdit;
    log->setAccessibleName(QStringLiteral("Signals"));
    log->setReadOnly(true);
    log->setMinimumWidth(int(320 * ratio));

    const double large = ratio * 1.5;
    layout->addWidget(new QLabel(QStringLiteral("ZRCalendarWidget at ratio %1 and %2; icons mark lesson days "
                                                "(grey past, blue today, green future)")
                                     .arg(ratio)
                                     .arg(large)),
                      0, 0, 1, 4);
    layout->addWidget(labelled(calendar(ratio, false, QStringLiteral("plain"), log),
                               QStringLiteral("Ratio %1, no shadow").arg(ratio)),
                      1, 0, Qt::AlignTop);
    // Another day selected, so that today shows its ring.
    ZRCalendarWidget* shadowed = calendar(ratio, true, QStringLiteral("shadow"), log);
    shadowed->setSelectedDate(galleryToday().addDays(2));
    layout->addWidget(labelled(shadowed, QStringLiteral("Ratio %1, drop shadow, today ringed").arg(ratio)), 1, 1,
                      Qt::AlignTop);

    ZRCalendarWidget* big = calendar(large, true, QStringLiteral("large"), log);
    big->naviBar()->setDateFormat(ZRCalendarNaviBar::YearMonthSuffixed, QStringLiteral(" Y"), QStringLiteral(" M"));
    big->setSelectedDate(big->selectedDate()); // refresh the label in the new format
    layout->addWidget(labelled(big, QStringLiteral("Ratio %1, drop shadow, \"YearMonthSuffixed\"").arg(large)), 1, 2,
                      Qt::AlignTop);

    ZRCalendarWidget* english = calendar(ratio, false, QStringLiteral("english"), log);
    english->setLanguageType(true);
    english->setDayNames({QStringLiteral("Su"), QStringLiteral("Mo"), QStringLiteral("Tu"), QStringLiteral("We"),
                          QStringLiteral("Th"), QStringLiteral("Fr"), QStringLiteral("Sa")});
    // Selects the current date again, as for the large calendar, this time after the change of
    // language and day names.
    english->setSelectedDate(english->selectedDate());
    layout->addWidget(labelled(english, QStringLiteral("Ratio %1, English month, own day names").arg(ratio)), 2, 0,
                      Qt::AlignTop);

    auto* logBox = new QWidget;
    auto* logLayout = new QVBoxLayout(logBox);
    logLayout->addWidget(new QLabel(QStringLiteral("Signals")));
    logLayout->addWidget(log);
    // Fills columns 1 and 2 beside the English calendar. Row 3 and column 3 hold no calendar and
    // take the spare space.
    layout->addWidget(logBox, 2, 1, 1, 2);
    layout->setColumnStretch(3, 1);
    layout->setRowStretch(3, 1);
    return page;
}

// The unnamed namespace gives this constant internal linkage, so other pages can use the same name
// for theirs.
const GalleryPageRegistrar registrar(80, "calendar", "Calendar", &createCalendarPage);

} // namespace
