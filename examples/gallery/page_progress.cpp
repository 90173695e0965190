// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrcountdownanimation.h>
#include <zrloading.h>
#include <zrtipsloading.h>
#include <zrwidget.h>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the gallery page for three waiting indicators: ZRLoading, ZRTipsLoading and
// ZRCountdownAnimation. createProgressPage() stacks one section for each, and the section
// functions return parentless widgets that are handed to gallerySection(). No real work drives the
// samples: time limits and buttons do, and lambdas write what the widgets report into labels next
// to them. loading() makes the ZRLoading samples, in bitmap or SVG form and with or without a
// background, all of them 96 x 96 at ratio 1.
ZRLoading* loading(double ratio, bool svg, bool background)
{
    auto* l = new ZRLoading(ratio);
    l->setFixedSize(int(96 * ratio), int(96 * ratio));
    // The SVG form replaces the image and leaves the image size alone. The bitmap form keeps the
    // image the widget already has and sets its size, 64 x 64 at ratio 1.
    if (svg)
        l->setLoadingImage(QStringLiteral(":/images/Icons/loading_circle.svg"));
    else
        l->setLoadingImageSize(int(64 * ratio), int(64 * ratio));
    if (background) {
        l->showBackgroundColor(true);
        l->setBorderRadius(8);
    }
    return l;
}

QWidget* loadingSection(double ratio)
{
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->addWidget(galleryLabelled(loading(ratio, false, false), QStringLiteral("Bitmap")), 0, 0);
    grid->addWidget(galleryLabelled(loading(ratio, false, true), QStringLiteral("Bitmap, background")), 0, 1);
    grid->addWidget(galleryLabelled(loading(ratio, true, false), QStringLiteral("SVG")), 0, 2);
    grid->addWidget(galleryLabelled(loading(ratio, true, true), QStringLiteral("SVG, background")), 0, 3);

    // Hides itself after the limit; the button brings it back for a new period.
    ZRLoading* limited = loading(ratio, true, true);
    // In milliseconds; the captions below repeat the value as 8 s and have to change with it.
    limited->setTimeout(8000);
    auto* again = new QPushButton(QStringLiteral("Show again"));
    auto* status = new QLabel(QStringLiteral("Time limit 8 s"));
    auto* holder = new QWidget;
    // The holder keeps the indicator's fixed size, so the label and button below don't jump up
    // when the indicator hides itself. It can copy size() here because loading() has already fixed
    // it.
    holder->setFixedSize(limited->size());
    // The indicator is a plain child outside any layout, so it stays at the holder's top left
    // corner. It has to be parented before the page is shown, because setParent() hides a widget
    // that is already visible.
    limited->setParent(holder);
    QObject::connect(limited, &ZRLoading::loadingFinished, status,
                     [status]() { status->setText(QStringLiteral("Time limit 8 s: finished")); });
    // The caption is reset before show(), so it no longer says "finished" when the new period
    // begins.
    QObject::connect(again, &QPushButton::clicked, limited, [limited, status]() {
        status->setText(QStringLiteral("Time limit 8 s"));
        limited->show();
    });
    auto* limitedBox = new QWidget;
    auto* limitedLayout = new QVBoxLayout(limitedBox);
    limitedLayout->addWidget(holder, 0, Qt::AlignHCenter);
    limitedLayout->addWidget(status, 0, Qt::AlignHCenter);
    limitedLayout->addWidget(again, 0, Qt::AlignHCenter);
    grid->addWidget(limitedBox, 0, 4);
    // Column 5 is empty and takes the spare width, which keeps the five samples together on the
    // left.
    grid->setColumnStretch(5, 1);
    return content;
}

QWidget* countdownSection(double ratio)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);
    // Durations are in milliseconds, and the last one runs past a minute (65 s). The lambdas below
    // capture the value by copy, since the loop variable is gone by the time a signal arrives.
    for (qint64 duration : {3000, 10000, 65000}) {
        auto* ring = new ZRCountdownAnimation(ratio, nullptr, duration);
        auto* buttons = new QWidget;
        auto* buttonRow = new QHBoxLayout(buttons);
        buttonRow->setContentsMargins(0, 0, 0, 0);
        auto* start = new QPushButton(QStringLiteral("Start"));
        auto* stop = new QPushButton(QStringLiteral("Stop"));
        buttonRow->addWidget(start);
        buttonRow->addWidget(stop);
        // The buttons act on the ring alone. The label changes only when the ring emits
        // animationStarted or animationStopped, so it shows what the ring reports and not what was
        // clicked.
        QObject::connect(start, &QPushButton::clicked, ring, &ZRCountdownAnimation::startAnimation);
        QObject::connect(stop, &QPushButton::clicked, ring, &ZRCountdownAnimation::stopAnimation);
        auto* state = new QLabel(QStringLiteral("%1 ms, idle").arg(duration));
        QObject::connect(ring, &ZRCountdownAnimation::animationStarted, state,
                         [state, duration]() { state->setText(QStringLiteral("%1 ms, running").arg(duration)); });
        QObject::connect(ring, &ZRCountdownAnimation::animationStopped, state,
                         [state, duration]() { state->setText(QStringLiteral("%1 ms, stopped").arg(duration)); });
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->addWidget(ring, 0, Qt::AlignHCenter);
        layout->addWidget(state, 0, Qt::AlignHCenter);
        layout->addWidget(buttons, 0, Qt::AlignHCenter);
        row->addWidget(box);
    }
    row->addStretch(1);
    return content;
}

QWidget* tipsLoadingSection(double ratio)
{
    auto* content = new QWidget;
    auto* row = new QHBoxLayout(content);

    auto* panel = new ZRTipsLoading(ratio);
    panel->setFixedSize(int(420 * ratio), int(300 * ratio));
    panel->setTipsText(QStringLiteral("Loading the courseware, please wait..."));
    panel->setTipsButtonText(QStringLiteral("Cancel"));
    auto* clicks = new QLabel(QStringLiteral("Button not clicked"));
    QObject::connect(panel, &ZRTipsLoading::tipsBtnClicked, clicks, [clicks]() {
        // The count has to outlive a single call of the lambda, hence static. It is raised before
        // it is shown, so the first click reads 1.
        static int count = 0;
        clicks->setText(QStringLiteral("Button clicked %1 time(s)").arg(++count));
    });
    QWidget* panelBox = galleryLabelled(panel, QStringLiteral("Text and button"));
    // Appends the click counter below what galleryLabelled() has already placed. The cast holds
    // only as long as that function gives its box a QVBoxLayout.
    static_cast<QVBoxLayout*>(panelBox->layout())->addWidget(clicks, 0, Qt::AlignHCenter);
    row->addWidget(panelBox);

    auto* plain = new ZRTipsLoading(ratio);
    plain->setFixedSize(int(300 * ratio), int(300 * ratio));
    plain->setTipsText(QStringLiteral("Orange tips text, no button"));
    plain->setTipsTextColor(QColor(QStringLiteral("#FF902D")));
    plain->showTipsButton(false);
    row->addWidget(galleryLabelled(plain, QStringLiteral("Text only")));
    row->addStretch(1);
    return content;
}

// The sections appear in the order they are added, and the stretch after them takes the spare
// height so that they keep to the top.
QWidget* createProgressPage(double ratio)
{
    auto* page = new ZRWidget(ratio);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gallerySection(QStringLiteral("ZRLoading"), loadingSection(ratio)));
    layout->addWidget(gallerySection(QStringLiteral("ZRTipsLoading"), tipsLoadingSection(ratio)));
    layout->addWidget(gallerySection(QStringLiteral("ZRCountdownAnimation"), countdownSection(ratio)));
    layout->addStretch(1);
    return page;
}

const GalleryPageRegistrar registrar(70, "progress", "Progress", &createProgressPage);

} // namespace
