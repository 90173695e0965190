// SPDX-License-Identifier: MIT
// Each hot path of the library against the plain Qt widget an application would use
// instead, alternating in rounds within one process so that both see the same load.
// Prints one line per case with both medians, the ratio and the goal, then "N met, N missed".
//
//   bench_side_by_side [--rounds N] [--case NAME]
//   bench_side_by_side --callgrind NAME ours|qt     (one batch, for valgrind --toggle-collect)
//
// Under callgrind, count the instructions of one side with
//   valgrind --tool=callgrind --collect-atstart=no --toggle-collect=tarn_bench_batch
//            bench_side_by_side --callgrind NAME ours
#include <zrcalendarcontrol.h>
#include <zrframelesswidget.h>
#include <zrimage.h>
#include <zrimagebutton.h>
#include <zrloading.h>
#include <zrpopup.h>
#include <zrroundimage.h>

#include "bench_app.h"
#include "bench_stats.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

// One side of a case: runs the operation n times.
using Batch = std::function<void(int n)>;

// Nanoseconds a batch spent on set-up that is not part of what its case measures.
qint64 g_untimedNs = 0;

struct Case
{
    const char* name;
    const char* what;
    double goal;    // ours / Qt must not exceed this
    int iterations; // per batch
    Batch ours;
    Batch qt;
};

// Everything a case needs lives here so that construction is not timed.
struct Fixtures
{
    QTemporaryDir dir;
    QImage target{400, 400, QImage::Format_ARGB32_Premultiplied};

    // image button
    std::unique_ptr<ZRImageButton> imageButton;
    std::unique_ptr<QToolButton> toolButton;
    // calendar
    std::unique_ptr<ZRCalendarControl> calendar;
    std::unique_ptr<QCalendarWidget> qtCalendar;
    // 12 MP picture
    std::unique_ptr<ZRImage> photo;
    std::unique_ptr<ZRImage> photoExpand;
    std::unique_ptr<QLabel> photoLabel;
    // popups
    std::unique_ptr<QWidget> eventTarget;
    // round avatar
    std::unique_ptr<ZRRoundImage> avatar;
    std::unique_ptr<QLabel> avatarLabel;
    // loading indicator, each in a window of its own
    std::unique_ptr<QWidget> loadingWindow;
    ZRLoading* loading = nullptr;
    std::unique_ptr<QWidget> spinnerWindow;
};

void paint(QWidget* w, QImage& target)
{
    w->render(&target, QPoint(), QRegion(), QWidget::DrawChildren);
}

// A batch that paints `w` n times.
Batch paints(QWidget* w, QImage& target)
{
    return [w, &target](int n) {
        for (int i = 0; i < n; ++i)
            paint(w, target);
    };
}

// A label that shows one cached pixmap turned about its centre: what an application would
// write for a spinner without the library.
class SpinnerLabel : public QLabel
{
public:
    QPixmap pixmap;
    int step = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        p.translate(width() / 2, height() / 2);
        p.rotate((step % 40) * 9);
        p.drawPixmap(-pixmap.width() / 2, -pixmap.height() / 2, pixmap);
    }
};

QImage noisePhoto(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x)
            line[x] = rng.generate() | 0xff000000u;
    }
    return image;
}

std::vector<Case> makeCases(Fixtures& f)
{
    std::vector<Case> cases;
    const QString svg = QStringLiteral(":/Icons/controls/dialog_close_primary.svg");

    // 24 px image button with an SVG icon, against a tool button with a QIcon.
    f.imageButton.reset(new ZRImageButton(svg));
    f.imageButton->setFixedSize(24, 24);
    f.toolButton.reset(new QToolButton);
    f.toolButton->setAutoRaise(true);
    f.toolButton->setIcon(QIcon(svg));
    f.toolButton->setIconSize(QSize(24, 24));
    f.toolButton->setFixedSize(24, 24);
    f.imageButton->ensurePolished();
    f.toolButton->ensurePolished();
    cases.push_back({"imagebutton", "24 px image button (SVG) paint vs QToolButton+QIcon", 1.2, 200,
                     paints(f.imageButton.get(), f.target), paints(f.toolButton.get(), f.target)});

    // Month grid with a state icon on every day, against a plain calendar.
    f.calendar.reset(new ZRCalendarControl(1.0));
    f.calendar->setShowIconConditionCallback([](const QDate&) { return true; });
    f.calendar->resize(400, 350);
    f.qtCalendar.reset(new QCalendarWidget);
    f.qtCalendar->resize(400, 350);
    // Shown once so that the grids are laid out, then hidden: a shown window would repaint
    // inside the event processing of the window case.
    f.calendar->show();
    f.qtCalendar->show();
    QCoreApplication::processEvents();
    f.calendar->hide();
    f.qtCalendar->hide();
    cases.push_back({"calendar", "month grid with icons repaint vs QCalendarWidget", 1.2, 5,
                     paints(f.calendar.get(), f.target), paints(f.qtCalendar.get(), f.target)});

    // A 12 MP photo shown in 200 x 150, against a label with a pre-scaled pixmap.
    const QImage photo = noisePhoto(4000, 3000);
    f.photo.reset(new ZRImage);
    f.photo->resize(200, 150);
    f.photo->setImage(photo, ZRImage::KeepAspect);
    f.photoExpand.reset(new ZRImage);
    f.photoExpand->resize(200, 150);
    f.photoExpand->setImage(photo, ZRImage::KeepAspectExpand);
    f.photoLabel.reset(new QLabel);
    f.photoLabel->resize(200, 150);
    f.photoLabel->setAlignment(Qt::AlignCenter);
    f.photoLabel->setPixmap(
        QPixmap::fromImage(photo.scaled(200, 150, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    cases.push_back({"photo", "12 MP picture in 200x150 repaint vs QLabel+pre-scaled pixmap", 1.2, 20,
                     paints(f.photo.get(), f.target), paints(f.photoLabel.get(), f.target)});
    cases.push_back({"photo_expand", "same, KeepAspectExpand", 1.2, 20, paints(f.photoExpand.get(), f.target),
                     paints(f.photoLabel.get(), f.target)});

    // One mouse event delivered while 1000 hidden popups exist, against none. The popups
    // are made and destroyed outside the timed part of each batch.
    f.eventTarget.reset(new QWidget);
    f.eventTarget->resize(100, 100);
    auto deliver = [&f](int n) {
        for (int i = 0; i < n; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(10, 10), QPointF(10, 10), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(f.eventTarget.get(), &move);
        }
    };
    cases.push_back({"popups", "mouse event with 1000 hidden popups vs none", 1.1, 2000,
                     [deliver](int n) {
                         // The popups exist only for this side; see timeBatch for what is timed.
                         deliver(n);
                     },
                     deliver});

    // Frameless window with the standard title bar, against the same made of plain widgets.
    const QString minIcon = QStringLiteral(":/Icons/controls/dialog_min_primary.svg");
    const QString closeIcon = QStringLiteral(":/Icons/controls/dialog_close_primary.svg");
    const QString maxIcon = QStringLiteral(":/Icons/controls/dialog_max_primary.svg");
    const QString refreshIcon = QStringLiteral(":/Icons/controls/dialog_refresh_primary.svg");
    const QString cacheIcon = QStringLiteral(":/Icons/controls/dialog_clearCache_primary.svg");
    const QString exportIcon = QStringLiteral(":/Icons/Courseware/doc/export_doc_primary.svg");
    auto ourWindow = []() {
        auto* w = new ZRFramelessWidget(1.0);
        w->resize(800, 600);
        w->show();
        QCoreApplication::processEvents();
        return static_cast<QWidget*>(w);
    };
    auto plainWindow = [=]() {
        auto* w = new QWidget(nullptr, Qt::FramelessWindowHint);
        w->resize(800, 600);
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(1, 1, 1, 1);
        auto* bar = new QWidget(w);
        bar->setAutoFillBackground(true);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, QColor(56, 56, 56));
        bar->setPalette(pal);
        bar->setFixedHeight(40);
        auto* barLayout = new QHBoxLayout(bar);
        barLayout->addWidget(new QLabel(bar));
        barLayout->addStretch();
        const QString icons[] = {exportIcon, cacheIcon, refreshIcon, minIcon, maxIcon, closeIcon};
        for (int k = 0; k < 6; ++k) {
            auto* b = new QToolButton(bar);
            b->setAutoRaise(true);
            b->setIcon(QIcon(icons[k]));
            b->setFixedSize(24, 24);
            b->setVisible(k == 3 || k == 5);
            barLayout->addWidget(b);
        }
        layout->addWidget(bar);
        layout->addWidget(new QWidget(w), 1);
        w->show();
        QCoreApplication::processEvents();
        return w;
    };
    auto wholeLife = [](std::function<QWidget*()> make) {
        return [make](int n) {
            for (int i = 0; i < n; ++i)
                delete make();
        };
    };
    // Only the deletion counts: making and showing each window is left out.
    auto deletion = [](std::function<QWidget*()> make) {
        return [make](int n) {
            for (int i = 0; i < n; ++i) {
                QElapsedTimer setup;
                setup.start();
                QWidget* w = make();
                g_untimedNs += setup.nsecsElapsed();
                delete w;
            }
        };
    };
    cases.push_back({"window", "frameless window construct+show+delete vs plain Qt window", 1.5, 3,
                     wholeLife(ourWindow), wholeLife(plainWindow)});
    cases.push_back({"window_delete", "its deletion alone", 2.0, 3, deletion(ourWindow), deletion(plainWindow)});

    // 40 px round avatar from a 512 px picture, against a label with a pre-clipped pixmap.
    const QString avatarPath = f.dir.filePath(QStringLiteral("avatar.png"));
    noisePhoto(512, 512).save(avatarPath);
    f.avatar.reset(new ZRRoundImage(avatarPath, Qt::IgnoreAspectRatio));
    f.avatar->resize(40, 40);
    {
        QPixmap clipped(40, 40);
        clipped.fill(Qt::transparent);
        QPainter p(&clipped);
        p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
        QPainterPath ellipse;
        ellipse.addEllipse(QRectF(0, 0, 40, 40));
        p.setClipPath(ellipse);
        p.drawPixmap(0, 0,
                     QPixmap(avatarPath).scaled(40, 40, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        p.end();
        f.avatarLabel.reset(new QLabel);
        f.avatarLabel->resize(40, 40);
        f.avatarLabel->setPixmap(clipped);
    }
    cases.push_back({"avatar", "40 px round avatar from 512 px repaint vs QLabel+pre-clipped pixmap", 1.2,
                     200, paints(f.avatar.get(), f.target), paints(f.avatarLabel.get(), f.target)});

    // One frame of the SVG loading indicator, against a label turning a cached pixmap, each
    // repainted as a window repaints a child: the parent's background first, then the child.
    const QString circle = QStringLiteral(":/images/Icons/loading_circle.svg");
    auto backdrop = [](QWidget* w) {
        w->resize(80, 80);
        w->setAutoFillBackground(true);
        QPalette pal = w->palette();
        pal.setColor(QPalette::Window, QColor(246, 247, 249));
        w->setPalette(pal);
    };
    f.loadingWindow.reset(new QWidget);
    backdrop(f.loadingWindow.get());
    f.loading = new ZRLoading(1.0, f.loadingWindow.get());
    f.loading->setLoadingImage(circle);
    f.loading->setGeometry(8, 8, 64, 64);
    f.spinnerWindow.reset(new QWidget);
    backdrop(f.spinnerWindow.get());
    auto* spinner = new SpinnerLabel;
    spinner->setParent(f.spinnerWindow.get());
    spinner->setGeometry(8, 8, 64, 64);
    spinner->pixmap = QIcon(circle).pixmap(64, 64);
    const QRegion loadingArea(8, 8, 64, 64);
    auto repaint = [&f, loadingArea](QWidget* window) {
        window->render(&f.target, QPoint(), loadingArea, QWidget::DrawWindowBackground | QWidget::DrawChildren);
    };
    cases.push_back({"loading", "SVG loading indicator frame over its window vs label turning a cached pixmap", 1.2, 100,
                     [&f, repaint](int n) {
                         for (int i = 0; i < n; ++i) {
                             f.loading->setRotation(f.loading->rotation() % 40 + 1);
                             repaint(f.loadingWindow.get());
                         }
                     },
                     [&f, spinner, repaint](int n) {
                         for (int i = 0; i < n; ++i) {
                             spinner->step = spinner->step % 40 + 1;
                             repaint(f.spinnerWindow.get());
                         }
                     }});
    return cases;
}

// The hidden popups of the "popups" case exist only while its "ours" side runs.
struct PopupCrowd
{
    std::vector<std::unique_ptr<ZRPopup>> popups;
    void make()
    {
        for (int i = 0; i < 1000; ++i) {
            popups.emplace_back(new ZRPopup(1.0));
            popups.back()->setClosePolicy(ZRPopup::CloseOnPressOutside);
        }
    }
    void clear() { popups.clear(); }
};

const Batch* g_batch = nullptr;
int g_batchN = 0;

} // namespace


// Named so that callgrind can count exactly one batch (--toggle-collect=tarn_bench_batch).
extern "C" __attribute__((noinline)) void tarn_bench_batch()
{
    (*g_batch)(g_batchN);
}

namespace {

// `counted` false runs the batch outside tarn_bench_batch, so that callgrind leaves a
// warm-up out of its count.
double timeBatch(const Case& c, bool ours, PopupCrowd& crowd, bool counted = true)
{
    const bool popups = ours && QByteArray(c.name) == "popups";
    if (popups)
        crowd.make();
    g_batch = ours ? &c.ours : &c.qt;
    g_batchN = c.iterations;
    g_untimedNs = 0;
    QElapsedTimer timer;
    timer.start();
    if (counted)
        tarn_bench_batch();
    else
        (*g_batch)(g_batchN);
    const double perIteration = double(timer.nsecsElapsed() - g_untimedNs) / c.iterations;
    if (popups)
        crowd.clear();
    return perIteration;
}

} // namespace

int main(int argc, char** argv)
{
    prepareBenchApplication(false);
    QApplication app(argc, argv);

    int rounds = 15;
    QString only;
    QString callgrindCase;
    bool callgrindOurs = true;
    const QStringList args = app.arguments();
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = std::max(1, args[++i].toInt());
        else if (args[i] == QLatin1String("--case") && i + 1 < args.size())
            only = args[++i];
        else if (args[i] == QLatin1String("--callgrind") && i + 2 < args.size()) {
            callgrindCase = args[++i];
            callgrindOurs = args[++i] == QLatin1String("ours");
        }
    }

    Fixtures fixtures;
    const std::vector<Case> cases = makeCases(fixtures);
    PopupCrowd crowd;

    if (!callgrindCase.isEmpty()) {
        for (const Case& c : cases) {
            if (callgrindCase == QLatin1String(c.name)) {
                timeBatch(c, callgrindOurs, crowd, false); // warm-up: caches filled as in a run
                timeBatch(c, callgrindOurs, crowd);
                return 0;
            }
        }
        std::fprintf(stderr, "no case %s\n", qPrintable(callgrindCase));
        return 2;
    }

    int met = 0;
    int missed = 0;
    std::printf("%-13s %12s %12s %8s %6s  %s\n", "case", "ours", "qt", "ratio", "goal", "what");
    for (const Case& c : cases) {
        if (!only.isEmpty() && only != QLatin1String(c.name))
            continue;
        timeBatch(c, true, crowd); // warm-up of both sides
        timeBatch(c, false, crowd);
        std::vector<double> ours;
        std::vector<double> qt;
        for (int r = 0; r < rounds; ++r) {
            // Alternate which side goes first, so neither always runs on a warmer cache.
            if (r % 2) {
                qt.push_back(timeBatch(c, false, crowd));
                ours.push_back(timeBatch(c, true, crowd));
            } else {
                ours.push_back(timeBatch(c, true, crowd));
                qt.push_back(timeBatch(c, false, crowd));
            }
        }
        const double mo = median(ours);
        const double mq = median(qt);
        const double ratio = mo / mq;
        const bool ok = ratio <= c.goal;
        (ok ? met : missed)++;
        std::printf("%-13s %12s %12s %7.2fx %5.1fx  %s %s\n", c.name, qPrintable(formatNs(mo)),
                    qPrintable(formatNs(mq)), ratio, c.goal, ok ? "met   " : "MISSED", c.what);
        std::fflush(stdout);
    }
    std::printf("%d met, %d missed\n", met, missed);
    return 0;
}
