// SPDX-License-Identifier: MIT
// How the cost of the library's controls grows with the number of items, against the plain
// Qt widgets an application would use instead: each case at N = 10, 100, 1000 and 10 000,
// both sides alternating in rounds within one process. Prints, per case and N, both medians,
// the ratio and the cost per item; a case with a goal ends with "met" or "MISSED", and the
// run ends with "N met, N missed".
//
//   bench_scaling [--rounds R] [--case NAME] [--max N]
//   bench_scaling --callgrind NAME N ours|qt      (one batch, for valgrind --toggle-collect)
#include <zrbaseapplication.h>
#include <zrcalendarcontrol.h>
#include <zrimage.h>
#include <zrimagecachemanager.h>
#include <zrlistview.h>
#include <zrtextbutton.h>
#include <zrtoast.h>
#include <zrtooltip.h>

#include "bench_app.h"
#include "bench_stats.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmapCache>
#include <QPushButton>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QStringListModel>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One side of a case: does the work for n items and returns the nanoseconds that count
// (set-up that is not part of the work is left out).
using Batch = std::function<qint64(int n)>;

struct Case
{
    const char* name;
    const char* what;
    double ratioGoal;  // ours / Qt must not exceed this at any N; 0: no goal
    double linearGoal; // ours per item at the largest N / at N = 100 must not exceed this; 0: no goal
    Batch ours;
    Batch qt;
};

const int kSizes[] = {10, 100, 1000, 10000};

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// What an application would write for a toast without the library: a label in a dark
// rounded box, frameless, on top and not taking the focus, as the library's toast.
std::unique_ptr<QLabel> plainToast(const QString& text)
{
    std::unique_ptr<QLabel> label(new QLabel(text));
    label->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    label->setAttribute(Qt::WA_ShowWithoutActivating);
    label->setAttribute(Qt::WA_TranslucentBackground);
    label->setStyleSheet(QStringLiteral("QLabel { background: rgb(23, 23, 26); color: #e8e8e8; border-radius: 5px;"
                                        " padding: 8px 12px; font-size: 14px; }"));
    label->setAlignment(Qt::AlignCenter);
    label->adjustSize();
    label->move(200, 200);
    return label;
}

// Small distinct pictures on disk, made once for the picture cases.
struct Pictures
{
    QTemporaryDir dir;
    QStringList paths;

    void ensure(int n)
    {
        QRandomGenerator rng(11);
        for (int i = paths.size(); i < n; ++i) {
            QImage image(96, 72, QImage::Format_RGB32);
            image.fill(QColor::fromRgb(rng.generate() | 0xff000000u));
            for (int k = 0; k < 24; ++k)
                image.setPixel(int(rng.bounded(96)), int(rng.bounded(72)), rng.generate() | 0xff000000u);
            const QString path = dir.filePath(QStringLiteral("p%1.png").arg(i));
            image.save(path);
            paths << path;
        }
    }
};

// The text button's style, as a plain push button's style sheet.
const char kBlueFillSheet[] = "QPushButton { background: #3664ec; color: white; border: none; border-radius: 4px; }"
                              "QPushButton:hover { background: #547bef; }"
                              "QPushButton:pressed { background: #325cd9; }"
                              "QPushButton:disabled { background: #afc1f7; }";

std::vector<Case> makeCases(Pictures& pictures, QImage& target)
{
    std::vector<Case> cases;

    // A list of N rows scrolled through, a page at a time, each page painted.
    auto scrollThrough = [&target](QListView* view, int n) {
        QStringList rows;
        rows.reserve(n);
        for (int i = 0; i < n; ++i)
            rows << QStringLiteral("Row %1 of the list").arg(i);
        QStringListModel model(rows);
        view->setModel(&model);
        view->resize(240, 320);
        view->show();
        settle();
        QElapsedTimer timer;
        timer.start();
        QScrollBar* bar = view->verticalScrollBar();
        for (int value = bar->minimum();; value += bar->pageStep()) {
            bar->setValue(qMin(value, bar->maximum()));
            view->viewport()->render(&target);
            if (value >= bar->maximum())
                break;
        }
        const qint64 ns = timer.nsecsElapsed();
        view->hide();
        view->setModel(nullptr);
        return ns;
    };
    cases.push_back({"listview", "list view scrolled through N rows vs QListView", 0, 0,
                     [scrollThrough](int n) {
                         ZRListView view(1.0);
                         return scrollThrough(&view, n);
                     },
                     [scrollThrough](int n) {
                         QListView view;
                         return scrollThrough(&view, n);
                     }});

    // N toasts, each shown and then closed before the next.
    cases.push_back({"toast_shown", "N toasts shown and hidden one after another vs a plain label window", 0, 1.5,
                     [](int n) {
                         QElapsedTimer timer;
                         timer.start();
                         for (int i = 0; i < n; ++i) {
                             auto* toast = new ZRToast(1.0, nullptr);
                             toast->setText(QStringLiteral("Saved"));
                             toast->adjustUI();
                             toast->move(200, 200);
                             toast->setAttribute(Qt::WA_DeleteOnClose);
                             toast->show();
                             QCoreApplication::processEvents();
                             toast->close();
                             settle();
                         }
                         return timer.nsecsElapsed();
                     },
                     [](int n) {
                         QElapsedTimer timer;
                         timer.start();
                         for (int i = 0; i < n; ++i) {
                             std::unique_ptr<QLabel> toast = plainToast(QStringLiteral("Saved"));
                             toast->show();
                             QCoreApplication::processEvents();
                             toast->close();
                             toast.reset();
                             settle();
                         }
                         return timer.nsecsElapsed();
                     }});

    // N toasts open at the same time, then all closed.
    // Linear it is not on either side: the offscreen platform looks for the window under the
    // cursor among all open windows whenever one is hidden.
    cases.push_back({"toast_open", "N toasts kept open, then closed vs plain label windows", 1.5, 0,
                     [](int n) {
                         QElapsedTimer timer;
                         timer.start();
                         std::vector<ZRToast*> toasts;
                         toasts.reserve(size_t(n));
                         for (int i = 0; i < n; ++i) {
                             auto* toast = new ZRToast(1.0, nullptr);
                             toast->setText(QStringLiteral("Saved"));
                             toast->adjustUI();
                             toast->move(200, 200);
                             toast->show();
                             QCoreApplication::processEvents();
                             toasts.push_back(toast);
                         }
                         for (ZRToast* toast : toasts)
                             delete toast;
                         settle();
                         return timer.nsecsElapsed();
                     },
                     [](int n) {
                         QElapsedTimer timer;
                         timer.start();
                         std::vector<std::unique_ptr<QLabel>> toasts;
                         toasts.reserve(size_t(n));
                         for (int i = 0; i < n; ++i) {
                             toasts.push_back(plainToast(QStringLiteral("Saved")));
                             toasts.back()->show();
                             QCoreApplication::processEvents();
                         }
                         toasts.clear();
                         settle();
                         return timer.nsecsElapsed();
                     }});

    // N tool tips, each made, shown, hidden and deleted.
    cases.push_back({"tooltip", "N tool tips made, shown and hidden vs a label tool-tip window", 0, 0,
                     [](int n) {
                         QElapsedTimer timer;
                         timer.start();
                         for (int i = 0; i < n; ++i) {
                             ZRToolTip tip(1.0);
                             tip.setToolTipText(QStringLiteral("A short tip"));
                             tip.move(300, 300);
                             tip.show();
                             QCoreApplication::processEvents();
                             tip.hide();
                         }
                         settle();
                         return timer.nsecsElapsed();
                     },
                     [](int n) {
                         QElapsedTimer timer;
                         timer.start();
                         for (int i = 0; i < n; ++i) {
                             QLabel tip(QStringLiteral("A short tip"), nullptr, Qt::ToolTip);
                             tip.setStyleSheet(QStringLiteral("QLabel { background: #ffffff; color: #333333;"
                                                              " border: 1px solid #d5d9de; border-radius: 4px;"
                                                              " padding: 4px 8px; }"));
                             tip.adjustSize();
                             tip.move(300, 300);
                             tip.show();
                             QCoreApplication::processEvents();
                             tip.hide();
                         }
                         settle();
                         return timer.nsecsElapsed();
                     }});

    // N image views of N distinct pictures on disk, through the image cache, each painted
    // once. Cold: the cache has decoded none of them; warm: all are decoded already.
    auto views = [&pictures, &target](int n, bool warm) {
        pictures.ensure(n);
        ZRImageCacheManager manager;
        ZR::app()->imageCacheManager = &manager;
        if (warm) {
            for (int i = 0; i < n; ++i)
                manager.loadImage(pictures.paths.at(i));
        }
        std::vector<std::unique_ptr<ZRImage>> shown;
        shown.reserve(size_t(n));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < n; ++i) {
            shown.emplace_back(new ZRImage);
            ZRImage* view = shown.back().get();
            view->resize(64, 48);
            view->setImagePath(pictures.paths.at(i), ZRImage::KeepAspectExpand);
            view->render(&target);
        }
        const qint64 ns = timer.nsecsElapsed();
        shown.clear();
        ZR::app()->imageCacheManager = nullptr;
        return ns;
    };
    auto labels = [&pictures, &target](int n) {
        pictures.ensure(n);
        // QPixmap(file) keeps what it loads in the pixmap cache: start cold, as the views do.
        QPixmapCache::clear();
        std::vector<std::unique_ptr<QLabel>> shown;
        shown.reserve(size_t(n));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < n; ++i) {
            shown.emplace_back(new QLabel);
            QLabel* label = shown.back().get();
            label->resize(64, 48);
            label->setScaledContents(true);
            label->setPixmap(QPixmap(pictures.paths.at(i)));
            label->render(&target);
        }
        const qint64 ns = timer.nsecsElapsed();
        shown.clear();
        return ns;
    };
    cases.push_back({"images_cold", "N image views of N pictures not yet decoded vs QLabel+QPixmap(file)", 1.5, 1.5,
                     [views](int n) { return views(n, false); }, labels});
    cases.push_back({"images_cached", "N image views of N pictures already decoded vs QLabel+QPixmap(file)", 0, 0,
                     [views](int n) { return views(n, true); }, labels});

    // N month switches of the calendar, each month painted.
    auto switches = [&target](QCalendarWidget* calendar, int n) {
        calendar->resize(400, 350);
        calendar->setSelectedDate(QDate(2024, 1, 15));
        calendar->show();
        settle();
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < n; ++i) {
            calendar->showNextMonth();
            calendar->render(&target);
        }
        const qint64 ns = timer.nsecsElapsed();
        calendar->hide();
        return ns;
    };
    cases.push_back({"calendar", "N month switches, each painted vs QCalendarWidget", 0, 0,
                     [switches](int n) {
                         ZRCalendarControl calendar(1.0);
                         calendar.setShowIconConditionCallback([](const QDate& d) { return d.day() % 3 == 0; });
                         return switches(&calendar, n);
                     },
                     [switches](int n) {
                         QCalendarWidget calendar;
                         return switches(&calendar, n);
                     }});

    // N text buttons built into one parent, shown (painted) and destroyed with it.
    auto buttons = [](int n, bool ours) {
        QElapsedTimer timer;
        timer.start();
        {
            QWidget parent;
            parent.resize(1200, 800);
            for (int i = 0; i < n; ++i) {
                QPushButton* b = ours ? new ZRTextButton(ZRTextButton::BlueFill, 1.0, &parent)
                                      : new QPushButton(&parent);
                if (!ours)
                    b->setStyleSheet(QLatin1String(kBlueFillSheet));
                b->setText(QStringLiteral("OK"));
                b->setGeometry((i % 15) * 80, (i / 15 % 26) * 30, 76, 28);
            }
            parent.show();
            settle();
        }
        settle();
        return timer.nsecsElapsed();
    };
    cases.push_back({"textbuttons", "N text buttons built into one parent and shown vs styled QPushButton", 1.2, 0,
                     [buttons](int n) { return buttons(n, true); }, [buttons](int n) { return buttons(n, false); }});
    return cases;
}

const Batch* g_batch = nullptr;
int g_batchN = 0;
qint64 g_batchNs = 0;

} // namespace

// Named so that callgrind can count exactly one batch (--toggle-collect=tarn_bench_batch).
extern "C" __attribute__((noinline)) void tarn_bench_batch()
{
    g_batchNs = (*g_batch)(g_batchN);
}

namespace {

double timeBatch(const Batch& batch, int n)
{
    g_batch = &batch;
    g_batchN = n;
    tarn_bench_batch();
    return double(g_batchNs);
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchApplication(true);
    QApplication app(argc, argv);

    int rounds = 5;
    int maxN = 10000;
    QString only;
    QString callgrindCase;
    int callgrindN = 0;
    bool callgrindOurs = true;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--case") && i + 1 < args.size())
            only = args[++i];
        else if (args[i] == QLatin1String("--max") && i + 1 < args.size())
            maxN = args[++i].toInt();
        else if (args[i] == QLatin1String("--callgrind") && i + 3 < args.size()) {
            callgrindCase = args[++i];
            callgrindN = args[++i].toInt();
            callgrindOurs = args[++i] == QLatin1String("ours");
        }
    }

    Pictures pictures;
    QImage target(1200, 800, QImage::Format_ARGB32_Premultiplied);
    const std::vector<Case> cases = makeCases(pictures, target);

    if (!callgrindCase.isEmpty()) {
        for (const Case& c : cases) {
            if (callgrindCase == QLatin1String(c.name)) {
                const Batch& batch = callgrindOurs ? c.ours : c.qt;
                batch(qMin(callgrindN, 10)); // warm-up outside the count
                timeBatch(batch, callgrindN);
                return 0;
            }
        }
        std::fprintf(stderr, "no case %s\n", qPrintable(callgrindCase));
        return 2;
    }

    int met = 0;
    int missed = 0;
    std::printf("%-13s %6s %11s %11s %7s %10s %10s  %s\n", "case", "N", "ours", "qt", "ratio", "ours/item",
                "qt/item", "goal");
    for (const Case& c : cases) {
        if (!only.isEmpty() && only != QLatin1String(c.name))
            continue;
        c.ours(10); // warm-up of both sides
        c.qt(10);
        double perItemAt100 = 0;
        double perItemAtMax = 0;
        int largest = 0;
        bool ratiosOk = true;
        for (int n : kSizes) {
            if (n > maxN)
                continue;
            // Fewer rounds where one batch is long; never fewer than three.
            const int r = n >= 10000 ? std::max(3, rounds / 2) : rounds;
            std::vector<double> ours;
            std::vector<double> qt;
            for (int k = 0; k < r; ++k) {
                // Alternate which side goes first, so neither always runs on a warmer cache.
                if (k % 2) {
                    qt.push_back(timeBatch(c.qt, n));
                    ours.push_back(timeBatch(c.ours, n));
                } else {
                    ours.push_back(timeBatch(c.ours, n));
                    qt.push_back(timeBatch(c.qt, n));
                }
            }
            const double mo = median(ours);
            const double mq = median(qt);
            const double ratio = mo / mq;
            if (c.ratioGoal > 0 && ratio > c.ratioGoal)
                ratiosOk = false;
            if (n == 100)
                perItemAt100 = mo / n;
            perItemAtMax = mo / n;
            largest = n;
            std::printf("%-13s %6d %11s %11s %6.2fx %10s %10s\n", c.name, n, qPrintable(formatNs(mo)),
                        qPrintable(formatNs(mq)), ratio, qPrintable(formatNs(mo / n)), qPrintable(formatNs(mq / n)));
            std::fflush(stdout);
        }
        if (perItemAt100 > 0 && largest > 100 && c.linearGoal <= 0)
            std::printf("%-13s growth: per item at %d = %.2fx that at 100\n", c.name, largest,
                        perItemAtMax / perItemAt100);
        if (c.ratioGoal > 0 || c.linearGoal > 0) {
            bool ok = true;
            QString goal;
            if (c.ratioGoal > 0) {
                ok = ok && ratiosOk;
                goal += QStringLiteral("ratio <= %1x at every N").arg(c.ratioGoal);
            }
            if (c.linearGoal > 0 && perItemAt100 > 0 && largest > 100) {
                const double growth = perItemAtMax / perItemAt100;
                ok = ok && growth <= c.linearGoal;
                if (!goal.isEmpty())
                    goal += QStringLiteral(", ");
                goal += QStringLiteral("per item at %1 = %2x that at 100 (goal <= %3x)")
                            .arg(largest)
                            .arg(growth, 0, 'f', 2)
                            .arg(c.linearGoal);
            }
            (ok ? met : missed)++;
            std::printf("%-13s %s: %s\n", c.name, ok ? "met   " : "MISSED", qPrintable(goal));
        }
        std::printf("%-13s %s\n", "", c.what);
        std::fflush(stdout);
    }
    std::printf("%d met, %d missed\n", met, missed);
    return 0;
}
