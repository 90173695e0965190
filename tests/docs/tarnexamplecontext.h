// SPDX-License-Identifier: MIT
// The names the header examples take from their surroundings: an owning widget with a
// ratio, parents and neighbours of the usual kinds, and slots to connect to. Only compiled,
// never run, so nothing here is initialised beyond what the compiler asks for.
#ifndef TARNEXAMPLECONTEXT_H
#define TARNEXAMPLECONTEXT_H

#include <zrcalendarfooterbar.h>
#include <zrcalendarnavibar.h>
#include <zrframelesswidget.h>
#include <zrtooltip.h>
#include <zrvolumebar.h>

#include <QtWidgets>

class TarnExampleContext;
using Owner = TarnExampleContext;
using Form = TarnExampleContext;

class TarnExampleContext : public QWidget
{
public:
    TARN_EXAMPLE_DECLARATIONS

    void showDiagnostics() {}
    void setVolume() {}
    void setMuted() {}
    void goToToday() {}
    void showDay() {}
    void relayout() {}
    void pickRow() {}
    void validate() {}
    static bool hasLesson(const QDate&) { return false; }

    double ratio = 1.5;
    QWidget* parent = nullptr;
    QWidget* toolbar = nullptr;
    QWidget* titleBar = nullptr;
    QWidget* logo = nullptr;
    QWidget* row = nullptr;
    QWidget* button = nullptr;
    QWidget* anchor = nullptr;
    QWidget* owner = nullptr;
    QWidget* popup = nullptr;
    QWidget* table = nullptr;
    ZRFramelessWidget* window = nullptr;
    QWidget* mainWindow = nullptr;
    QWidget* page = nullptr;
    QWidget* canvas = nullptr;
    ZRWidget* panel = nullptr;
    Form* form = nullptr;
    QListView* view = nullptr;
    ZRVolumeBar* meter = nullptr;
    ZRCalendarNaviBar* bar = nullptr;
    ZRCalendarFooterBar* footer = nullptr;
    ZRToolTip* tip = nullptr;
    QAbstractItemModel* model = nullptr;
    int level = 0;
    QStringList countries;
    QString fileName;
    QPoint anchorPos;
    QPoint anchorTopCentre;
    struct
    {
        QString title;
        QString id;
    } course;
};

#endif // TARNEXAMPLECONTEXT_H
