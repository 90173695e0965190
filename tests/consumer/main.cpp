// SPDX-License-Identifier: MIT
#include <zrbaseapplication.h>
#include <zrstyledmaskframe.h>
#include <tarnwidgets_version.h>

#include <QApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ZRStyledMaskFrame frame(1.5, nullptr);
    frame.resize(40, 30);
    if (frame.ratio() != 1.5 || frame.borderRadius() != 4 || !ZR::app()) {
        std::fprintf(stderr, "unexpected state of the installed library\n");
        return 1;
    }
    if (!QFile::exists(QStringLiteral(":/controls/qss/controls/msgBoxPanelStyle.css"))) {
        std::fprintf(stderr, "embedded style sheets are not registered\n");
        return 1;
    }
    // The package must bring in the Qt it was built with: had it found the other major
    // version's modules, both would be loaded now.
    const QByteArray otherQt = QT_VERSION_MAJOR == 6 ? QByteArrayLiteral("libQt5Core.so") : QByteArrayLiteral("libQt6Core.so");
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly) && maps.readAll().contains(otherQt)) {
        std::fprintf(stderr, "built for Qt %d, but %s is loaded too\n", QT_VERSION_MAJOR, otherQt.constData());
        return 1;
    }
    std::printf("TarnWidgets %s works from its installed package with Qt %s\n", TARNWIDGETS_VERSION_STRING, qVersion());
    return 0;
}
