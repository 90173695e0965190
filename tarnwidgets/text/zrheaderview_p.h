// SPDX-License-Identifier: MIT
#ifndef ZRHEADERVIEW_P_H
#define ZRHEADERVIEW_P_H

#include <QList>

class QWidget;
class ZRHeaderView;

// What assistive tools are told of a header's section widgets.
struct ZRHeaderViewAccessible
{
    /// The widgets the header carries over its shown sections, in the order the sections stand.
    static QList<QWidget*> sectionWidgets(const ZRHeaderView* header);
    /// Whether the header carries a widget over one of its shown sections.
    static bool hasSectionWidgets(const ZRHeaderView* header);
    /// The widget over the logical `section`, or null.
    static QWidget* sectionWidget(const ZRHeaderView* header, int section);

    /// Keeps the table the header belongs to described with its section widgets: called when
    /// the header is made, and again whenever its widgets change.
    static void watch(ZRHeaderView* header);
    static void widgetsChanged(ZRHeaderView* header);
};

#endif // ZRHEADERVIEW_P_H
