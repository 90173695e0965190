// SPDX-License-Identifier: MIT
// One switch of the theme with 1000 shown controls: the time from setMode() until the whole
// window has been painted again in the new colours (grab() paints every control), against
// painting the same window without a switch.
#include <zrimagebutton.h>
#include <zrslider.h>
#include <zrtext.h>
#include <zrtextbutton.h>
#include <zrtheme.h>

#include "bench_stats.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    auto* grid = new QGridLayout(&window);
    grid->setSpacing(2);
    for (int i = 0; i < 1000; ++i) {
        QWidget* w = nullptr;
        switch (i % 4) {
        case 0:
        case 1: {
            // The number is cast straight to the style enum, so the styles cycle through 1 to 14:
            // button 0 gets 1, button 13 gets 14 and button 16 gets 3.
            auto* b = new ZRTextButton(ZRTextButton::TextButtonColorStyle(1 + i % 14), 1.0);
            b->setText(QStringLiteral("B%1").arg(i));
            w = b;
            break;
        }
        case 2:
            w = new ZRImageButton(QStringLiteral(":/Icons/controls/dialog_close_primary.svg"));
            break;
        default:
            w = new ZRText(QStringLiteral("T%1").arg(i));
            break;
        }
        w->setFixedSize(40, 20);
        // Rows of 40 give 25 rows; the last control, 999, lands in row 24, column 39.
        grid->addWidget(w, i / 40, i % 40);
    }
    window.show();
    // The native window handle exists only once the window has been created, hence the null test
    // before isExposed().
    while (!window.windowHandle() || !window.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // An untimed first paint keeps one-time work such as polishing and layout out of round 0.
    window.grab();

    // Neighbouring modes differ, also from Light back to Dark, so from the second round on each
    // setMode() asks for a real change.
    const ZRTheme::Mode modes[] = {ZRTheme::Dark, ZRTheme::HighContrast, ZRTheme::Light};
    std::vector<double> switches, plain;
    for (int round = 0; round < 30; ++round) {
        QElapsedTimer t;
        t.start();
        ZRTheme::instance()->setMode(modes[round % 3]);
        window.grab();
        switches.push_back(t.nsecsElapsed() / 1e6);
        // Restarted so that the second grab is timed alone, in the mode just set.
        t.restart();
        window.grab();
        plain.push_back(t.nsecsElapsed() / 1e6);
    }
    std::printf("1000 shown controls: a theme switch and a full paint %.2f ms (median of 30), "
                "the same paint without a switch %.2f ms, ratio %.2f\n",
                median(switches), median(plain), median(switches) / median(plain));
    return 0;
}
