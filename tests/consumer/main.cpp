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
    std::printf("TarnWidgets %s works from its installed package\n", TARNWIDGETS_VERSION_STRING);
    return 0;
}
