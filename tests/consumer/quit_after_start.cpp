// SPDX-License-Identifier: MIT
// Linked beside the README's example, whose main() runs the event loop until the window
// closes: once the loop runs, checks that the example shows a window and ends the program,
// with 0 when it does and 1 when nothing is shown.
#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <cstdio>

static void quitOnceRunning()
{
    QTimer::singleShot(0, qApp, [] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->isVisible()) {
                std::printf("README example shows a %s\n", w->metaObject()->className());
                QCoreApplication::exit(0);
                return;
            }
        }
        std::fprintf(stderr, "README example shows no window\n");
        QCoreApplication::exit(1);
    });
}

Q_COREAPP_STARTUP_FUNCTION(quitOnceRunning)
