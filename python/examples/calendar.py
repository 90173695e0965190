#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The gallery's "Calendar" page in Python: four calendars at two ratios, lesson days marked
by a Python callback, and a log of their signals."""
from _example import QtCore, QtWidgets, Qt, enum, run, scaled, sys, tw

TODAY = QtCore.QDate.currentDate()
LESSON_OFFSETS = {-9, -4, -1, 0, 2, 6, 11}


def has_lesson(date):
    """Days with a lesson: a few before, on and after today."""
    return TODAY.daysTo(date) in LESSON_OFFSETS


def labelled(widget, caption):
    box = QtWidgets.QWidget()
    layout = QtWidgets.QVBoxLayout(box)
    layout.addWidget(widget, 0, Qt.AlignmentFlag.AlignHCenter)
    label = QtWidgets.QLabel(caption)
    label.setAlignment(Qt.AlignmentFlag.AlignHCenter)
    layout.addWidget(label)
    layout.addStretch(1)
    return box


def calendar(ratio, shadow, name, log):
    c = tw.ZRCalendarWidget(ratio)
    c.setShowIconConditionCallback(has_lesson)
    c.enableDropShadow(shadow)
    c.setToday(TODAY)

    def note(text):
        log.appendPlainText(f"{name}: {text}")

    c.dateSelected.connect(lambda d: note(f"dateSelected({d.toString(Qt.DateFormat.ISODate)})"))
    c.dateClicked.connect(lambda d: note(f"dateClicked({d.toString(Qt.DateFormat.ISODate)})"))
    c.todayBtnClicked.connect(lambda today: note(f"todayBtnClicked({'true' if today else 'false'})"))
    c.initlize()
    return c


def create_calendar_page(ratio):
    page = tw.ZRWidget(ratio)
    layout = QtWidgets.QGridLayout(page)

    log = QtWidgets.QPlainTextEdit()
    log.setReadOnly(True)
    log.setMinimumWidth(scaled(320, ratio))

    large = ratio * 1.5
    layout.addWidget(QtWidgets.QLabel(f"ZRCalendarWidget at ratio {ratio:g} and {large:g}; icons mark lesson "
                                      "days (grey past, blue today, green future)"), 0, 0, 1, 4)
    top = Qt.AlignmentFlag.AlignTop
    layout.addWidget(labelled(calendar(ratio, False, "plain", log), f"Ratio {ratio:g}, no shadow"), 1, 0, top)

    # another day selected, so that today shows its ring
    shadowed = calendar(ratio, True, "shadow", log)
    shadowed.setSelectedDate(TODAY.addDays(2))
    layout.addWidget(labelled(shadowed, f"Ratio {ratio:g}, drop shadow, today ringed"), 1, 1, top)

    big = calendar(large, True, "large", log)
    big.naviBar().setDateFormat(enum(tw.ZRCalendarNaviBar, "EDateFormat", "YearMonthSuffixed"), " Y", " M")
    big.setSelectedDate(big.selectedDate())  # refresh the label in the new format
    layout.addWidget(labelled(big, f'Ratio {large:g}, drop shadow, "YearMonthSuffixed"'), 1, 2, top)

    english = calendar(ratio, False, "english", log)
    english.setLanguageType(True)
    english.setDayNames(["Su", "Mo", "Tu", "We", "Th", "Fr", "Sa"])
    english.setSelectedDate(english.selectedDate())
    layout.addWidget(labelled(english, f"Ratio {ratio:g}, English month, own day names"), 2, 0, top)

    log_box = QtWidgets.QWidget()
    log_layout = QtWidgets.QVBoxLayout(log_box)
    log_layout.addWidget(QtWidgets.QLabel("Signals"))
    log_layout.addWidget(log)
    layout.addWidget(log_box, 2, 1, 1, 2)
    layout.setColumnStretch(3, 1)
    layout.setRowStretch(3, 1)
    return page


if __name__ == "__main__":
    sys.exit(run(create_calendar_page, "TarnWidgets: Calendar (Python)"))
