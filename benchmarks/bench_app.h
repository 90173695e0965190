// SPDX-License-Identifier: MIT
#ifndef BENCH_APP_H
#define BENCH_APP_H

#include <QApplication>
#include <QString>

#include <cstdio>

namespace BenchApp {

inline bool& quietDebug()
{
    static bool quiet = false;
    return quiet;
}

// The offscreen platform warns at every shown window that it cannot pass size hints on or
// raise it.
inline void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& msg)
{
    if (msg.contains(QLatin1String("propagateSizeHints")) || msg.contains(QLatin1String("support raise()")) ||
        (type == QtDebugMsg && quietDebug()))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, msg)));
}

} // namespace BenchApp

// To be called before the QApplication is made: the figures are printed without the
// platform's noise (and, with `quietDebug`, without debug lines), on the offscreen platform
// unless another is named, in the Fusion style.
inline void prepareBenchApplication(bool quietDebug)
{
    BenchApp::quietDebug() = quietDebug;
    qInstallMessageHandler(BenchApp::quietHandler);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication::setStyle(QStringLiteral("Fusion"));
}

#endif // BENCH_APP_H
