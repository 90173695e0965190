// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrcheckbox.h>
#include <zrframe.h>
#include <zrline.h>
#include <zrmousearea.h>
#include <zrradiobutton.h>
#include <zrscrollbar.h>
#include <zrslider.h>
#include <zrswitchbutton.h>
#include <zrvolumebar.h>
#include <zrwidget.h>

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

// The indicator look is the host's: this is what an application's style sheet might say.
const char* const kHostStyle =
    ".zrSwitchButton::indicator { border-radius: 4px; background: #c0c4cc; border: 1px solid #9aa0a8; }"
    ".zrSwitchButton::indicator:hover { background: #aab0ba; }"
    ".zrSwitchButton::indicator:checked { background: #244eb0; border-color: #183a8a; }"
    ".zrSwitchButton::indicator:disabled { background: #e4e6ea; border-color: #d0d3d8; }";

// Being disabled and being checked can apply at once, so the combination has its own enumerator; a
// control gets exactly one State.
enum class State { Normal, Hover, Pressed, Checked, Disabled, DisabledChecked };

const char* stateName(State s)
{
    // Without a default label the compiler can warn when an enumerator has no name here. The
    // return after the switch covers values outside the enum.
    switch (s) {
    case State::Normal:
        return "normal";
    case State::Hover:
        return "hover";
    case State::Pressed:
        return "pressed";
    case State::Checked:
        return "checked";
    case State::Disabled:
        return "disabled";
    case State::DisabledChecked:
        return "disabled, checked";
    }
    return "";
}

// Hover and pressed are set by hand so that a screenshot shows them.
void applyState(QAbstractButton* b, State s)
{
    switch (s) {
    case State::Normal:
        break;
    case State::Hover:
        // Qt styles read this attribute through underMouse() to draw the hover state. Qt also
        // changes it on real enter and leave events, so the look lasts only until the pointer
        // crosses the control.
        b->setAttribute(Qt::WA_UnderMouse, true);
        break;
    case State::Pressed:
        b->setDown(true);
        break;
    case State::Checked:
        // setChecked() is ignored on a button that is not checkable. Nothing here makes it so, so
        // the callers must pass controls that are checkable already.
        b->setChecked(true);
        break;
    case State::Disabled:
        b->setEnabled(false);
        break;
    case State::DisabledChecked:
        b->setChecked(true);
        b->setEnabled(false);
        break;
    }
}

// One row per control class and one column per state. The controls carry the state name as their
// own text, so the grid needs no row of captions.
QWidget* checkControls(double ratio)
{
    static const State states[] = {State::Normal,  State::Hover,    State::Pressed,
                                   State::Checked, State::Disabled, State::DisabledChecked};
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("ZRCheckBox")), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("ZRRadioButton")), 1, 0);
    grid->addWidget(new QLabel(QStringLiteral("ZRSwitchButton")), 2, 0);
    int column = 1;
    for (State s : states) {
        auto* check = new ZRCheckBox(QString::fromLatin1(stateName(s)), ratio);
        applyState(check, s);
        grid->addWidget(check, 0, column);

        auto* radio = new ZRRadioButton(ratio);
        // Auto-exclusive radio buttons under one parent act as a group in which checking one
        // unchecks the other. This row has two checked buttons, and a click on one must leave its
        // neighbours alone.
        radio->setAutoExclusive(false);
        radio->setName(QString::fromLatin1(stateName(s)));
        radio->setMinimumWidth(int(130 * ratio));
        applyState(radio, s);
        grid->addWidget(radio, 1, column);

        auto* sw = new ZRSwitchButton(ratio);
        sw->setText(QString::fromLatin1(stateName(s)));
        applyState(sw, s);
        grid->addWidget(sw, 2, column);
        ++column;
    }
    auto* elided = new ZRRadioButton(ratio);
    elided->setName(QStringLiteral("A course name far too long for its button"));
    // Narrower than the long name needs, which forces the elision.
    elided->setFixedWidth(int(150 * ratio));
    grid->addWidget(new QLabel(QStringLiteral("Elided name")), 3, 0);
    grid->addWidget(elided, 3, 1, 1, 2);
    auto* iconSized = new ZRCheckBox(QStringLiteral("setIconSize(24, 24)"), ratio);
    // Not multiplied by the ratio, unlike the sizes around it, so the call gets 24 x 24 in both
    // sections.
    iconSized->setIconSize(QSize(24, 24));
    grid->addWidget(iconSized, 3, 3, 1, 2);
    // column started at 1 and moved on six times, so it is now 7, past the last control.
    grid->setColumnStretch(column, 1);
    return box;
}

// Builds two frames, each covered by a ZRMouseArea whose state and click counts appear in a label.
// The second area starts with its contains-mouse flag set by hand.
QWidget* mouseArea(double ratio)
{
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    for (bool inside : {false, true}) {
        auto* target = new ZRFrame(ratio);
        target->setFixedSize(int(340 * ratio), int(60 * ratio));
        target->setBgColor(QColor(QStringLiteral("#dfe7fb")));
        auto* label = new QLabel(target);
        // There is no layout inside the frame, so the geometry is set by hand. This works because
        // setFixedSize() has already resized the frame: at ratio 1 the label starts at x 8 and is
        // 332 wide.
        label->setGeometry(target->rect().adjusted(8, 0, 0, 0));
        // Created after the label and so stacked above it, which lets the mouse events reach the
        // area instead of the label.
        auto* area = new ZRMouseArea(target);
        area->setGeometry(target->rect());
        // The counts live on the label as dynamic properties.
        auto refresh = [label, area]() {
            // The two properties do not exist before the first signal; property() then gives an
            // invalid value that toInt() turns into 0.
            label->setText(QStringLiteral("ZRMouseArea over a frame\ncontains mouse: %1, clicks %2, series %3")
                               .arg(area->containsMouse() ? QStringLiteral("yes") : QStringLiteral("no"))
                               .arg(label->property("clicks").toInt())
                               .arg(label->property("series").toInt()));
        };
        QObject::connect(area, &ZRMouseArea::containsMouseChanged, label, refresh);
        // The lambda holds its own copy of refresh, because the local one is gone when the signal
        // comes. The property is raised first, so that refresh() shows the new count.
        QObject::connect(area, &QAbstractButton::clicked, label, [label, refresh]() {
            label->setProperty("clicks", label->property("clicks").toInt() + 1);
            refresh();
        });
        QObject::connect(area, &ZRMouseArea::fiveTimesClicked, label, [label, refresh]() {
            label->setProperty("series", label->property("series").toInt() + 1);
            refresh();
        });
        area->setContainsMouse(inside);
        // Sets the first text in any case, without relying on setContainsMouse() to emit a change,
        // for instance when the flag is set to false again.
        refresh();
        layout->addWidget(target);
    }
    layout->addStretch();
    return box;
}

QWidget* framesAndLines(double ratio)
{
    auto* box = new ZRWidget(ratio);
    auto* grid = new QGridLayout(box);

    auto* styled = new ZRFrame(ratio);
    styled->setStyleSheet(QStringLiteral("ZRFrame { background: #26c281; border: 2px dashed #1b7f55; }"));
    styled->setFixedSize(int(120 * ratio), int(50 * ratio));
    grid->addWidget(styled, 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("ZRFrame, transparent fill\nover its style sheet")), 1, 0);

    auto* filled = new ZRFrame(ratio);
    filled->setStyleSheet(QStringLiteral("ZRFrame { background: #26c281; }"));
    // An alpha of 160 out of 255 makes the colour about 63 percent opaque.
    filled->setBgColor(QColor(36, 78, 176, 160));
    filled->setFixedSize(int(120 * ratio), int(50 * ratio));
    grid->addWidget(filled, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("ZRFrame, setBgColor\n(alpha 160)")), 1, 1);

    // One table row per sample line. The height is unscaled, so a 2 becomes 3 at ratio 1.5, and an
    // empty dashes vector means that no pattern is given.
    struct LineKind {
        const char* caption;
        ZRLine::ZRLineStyleType type;
        int height;
        QVector<double> dashes;
    };
    const LineKind kinds[] = {
        {"solid, 2 px high", ZRLine::SolidLineStyle, 2, {}},
        {"solid, 8 px high", ZRLine::SolidLineStyle, 8, {}},
        {"dash 4, gap 2", ZRLine::DashLineStyle, 4, {4, 2}},
        {"dash-dot (no pattern)", ZRLine::DashLineStyle, 4, {}},
    };
    int row = 2;
    for (const LineKind& k : kinds) {
        auto* line = new ZRLine(k.type, QColor(QStringLiteral("#244eb0")), ratio, box);
        line->setLineDashes(k.dashes);
        line->setFixedSize(int(200 * ratio), int(k.height * ratio));
        grid->addWidget(line, row, 0, 1, 2, Qt::AlignVCenter);
        grid->addWidget(new QLabel(QStringLiteral("ZRLine, %1").arg(QString::fromLatin1(k.caption))), row, 2);
        ++row;
    }
    // Uses the constructor without type and colour, so the line shows the defaults of the class.
    // After the four kinds above, row is 6.
    auto* grey = new ZRLine(ratio, box);
    grey->setFixedSize(int(200 * ratio), int(2 * ratio));
    grid->addWidget(grey, row, 0, 1, 2, Qt::AlignVCenter);
    grid->addWidget(new QLabel(QStringLiteral("ZRLine, default colour")), row, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

// Sliders fill rows 0 to 3, the slider without a range row 4, and the volume bars rows 5 to 8. The
// list stands beside the first four rows in column 2.
QWidget* valueBars(double ratio)
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    int row = 0;
    for (int value : {0, 30, 50, 100}) {
        auto* slider = new ZRSlider(ratio);
        slider->setValue(value);
        slider->setAccessibleName(QStringLiteral("Slider at %1").arg(value));
        slider->setFixedSize(int(200 * ratio), int(40 * ratio));
        grid->addWidget(slider, row, 0);
        grid->addWidget(new QLabel(QStringLiteral("ZRSlider at %1 of 100").arg(value)), row, 1);
        ++row;
    }
    auto* empty = new ZRSlider(ratio);
    // With minimum and maximum equal there is no span to place the handle on, a case in which a
    // plain division by the maximum would divide by zero.
    empty->setRange(0, 0);
    empty->setAccessibleName(QStringLiteral("Slider with a maximum of 0"));
    empty->setFixedSize(int(200 * ratio), int(40 * ratio));
    grid->addWidget(empty, row, 0);
    grid->addWidget(new QLabel(QStringLiteral("ZRSlider with a maximum of 0")), row, 1);
    ++row;
    for (unsigned value : {0u, 5u, 12u, 17u}) {
        auto* volume = new ZRVolumeBar(ratio);
        volume->setCurrentValue(value);
        volume->setFixedSize(int(298 * ratio), int(14 * ratio));
        grid->addWidget(volume, row, 0);
        grid->addWidget(new QLabel(QStringLiteral("ZRVolumeBar at %1 of 18 cells").arg(value)), row, 1);
        ++row;
    }

    auto* list = new QListWidget;
    list->setAccessibleName(QStringLiteral("Lessons"));
    // Forty rows are far more than the list's height can show, so the vertical bar has something
    // to scroll.
    for (int i = 0; i < 40; ++i)
        list->addItem(QStringLiteral("Lesson %1").arg(i + 1));
    // The list takes ownership of the new bar and deletes the one it replaces, so pointers to the
    // old bar must not be kept.
    list->setVerticalScrollBar(new ZRScrollBar(list, ratio));
    auto* horizontal = new ZRScrollBar(list, ratio);
    // The constructor call is the same as for the vertical bar and names no orientation, so it is
    // set here before the list takes the bar.
    horizontal->setOrientation(Qt::Horizontal);
    list->setHorizontalScrollBar(horizontal);
    // The short item texts fit the width, so under the default policy the horizontal bar would
    // stay hidden.
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setFixedSize(int(180 * ratio), int(140 * ratio));
    grid->addWidget(list, 0, 2, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("ZRScrollBar in a list,\n10 x ratio thick")), 4, 2);
    grid->setColumnStretch(3, 1);
    return box;
}

QWidget* createControlsPage(double ratio)
{
    auto* page = new ZRWidget(ratio);
    // A style sheet on the page reaches its descendants, also those added later, so one call
    // covers the switches of both ratios.
    page->setStyleSheet(QString::fromLatin1(kHostStyle));
    auto* layout = new QVBoxLayout(page);
    for (double r : {ratio, ratio * 1.5}) {
        const QString at = QStringLiteral(" at ratio %1").arg(r);
        layout->addWidget(gallerySection(QStringLiteral("Check box, radio button, switch") + at, checkControls(r)));
        layout->addWidget(gallerySection(QStringLiteral("Mouse area") + at, mouseArea(r)));
        layout->addWidget(gallerySection(QStringLiteral("Frame and line") + at, framesAndLines(r)));
        layout->addWidget(gallerySection(QStringLiteral("Slider, volume bar, scroll bar") + at, valueBars(r)));
    }
    layout->addStretch();
    return page;
}

const GalleryPageRegistrar registrar(25, "controls", "Check controls and sliders", &createControlsPage);

} // namespace
