// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrstyledmaskframe.h>
#include <zrwidget.h>

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Shows a ZRStyledMaskFrame in six set-ups at two ratios, so that its mask types can be compared.
// createFoundationPage() calls frame() with a kind from 0 to 5 and takes the caption from kinds,
// whose order must therefore match the case labels of frame(). A kind outside that range would
// give the same frame as kind 0. The registrar at the end passes the page function on during
// static initialisation.
ZRStyledMaskFrame* frame(double ratio, int kind)
{
    auto* f = new ZRStyledMaskFrame(ratio);
    f->setFixedSize(int(120 * ratio), int(80 * ratio));
    switch (kind) {
    case 0: // default rounded rectangle
        break;
    case 1:
        f->setFrameStyle(2, 12, QColor(QStringLiteral("#ffffff")), QColor(QStringLiteral("#0551ff")));
        break;
    case 2:
        f->setStyledMaskType(ZRStyledMaskFrame::ShadowBoxMask, true);
        f->setShadowBoxStyle(10, ZRStyledMaskFrame::LightShadow);
        f->setFillShadowInside(true);
        f->setBKColor(QColor(QStringLiteral("#ffffff")));
        break;
    case 3:
        f->setStyledMaskType(ZRStyledMaskFrame::ShadowBoxMask, true);
        f->setShadowBoxStyle(10, ZRStyledMaskFrame::HeavyShadow);
        f->setFillShadowInside(true);
        f->setBKColor(QColor(QStringLiteral("#ffffff")));
        break;
    case 4:
        f->setStyledMaskType(ZRStyledMaskFrame::TransparentMask, true);
        break;
    case 5:
        f->setStyledMaskType(ZRStyledMaskFrame::StyleSheetMask, true);
        f->setStyleSheet(QStringLiteral("ZRStyledMaskFrame { background: #26c281; border: 2px dashed #1b7f55; }"));
        break;
    }
    return f;
}

QWidget* createFoundationPage(double ratio)
{
    static const char* const kinds[] = {"RoundedRectMask (default)", "Rounded, custom colours",
                                        "ShadowBoxMask, LightShadow", "ShadowBoxMask, HeavyShadow",
                                        "TransparentMask", "StyleSheetMask"};
    auto* page = new ZRWidget(ratio);
    auto* grid = new QGridLayout(page);
    int row = 0;
    for (double r : {ratio, ratio * 2}) {
        grid->addWidget(new QLabel(QStringLiteral("ZRStyledMaskFrame at ratio %1").arg(r)), row++, 0, 1, 3);
        // Three frames per row: kind 4 goes to row + 1, column 1.
        for (int kind = 0; kind < 6; ++kind)
            grid->addWidget(galleryLabelled(frame(r, kind), QString::fromLatin1(kinds[kind])), row + kind / 3,
                            kind % 3);
        // Skips the two rows of frames. The headings thus stand in rows 0 and 3, the frames in
        // rows 1, 2, 4 and 5, and row 6 is left for the stretch.
        row += 2;
    }
    grid->setRowStretch(row, 1);
    return page;
}

const GalleryPageRegistrar registrar(10, "foundation", "Foundation", &createFoundationPage);

} // namespace
