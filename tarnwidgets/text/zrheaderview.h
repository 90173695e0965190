// SPDX-License-Identifier: MIT
#ifndef ZRHEADERVIEW_H
#define ZRHEADERVIEW_H

#include "tarnwidgets_export.h"

#include <QHeaderView>
#include <QMap>
#include <QPointer>

/**
 * A QHeaderView that can carry a widget in place of a section's painted label: the widget
 * is laid over the section each time the section is painted.
 *
 *     auto* header = new ZRHeaderView(Qt::Horizontal, table);
 *     header->setHeaderItemWidget(0, new QCheckBox);
 *
 * Screen readers find the widgets in the table: as the header or headers of a QTableView, the
 * header follows the table's cells there as a group holding its widgets, and a section under a
 * widget is named after the widget when the model gives it no title.
 */
class TARNWIDGETS_EXPORT ZRHeaderView : public QHeaderView
{
    Q_OBJECT

public:
    explicit ZRHeaderView(Qt::Orientation orientation, QWidget* parent = nullptr);

    /// Takes `widget` (reparented to the header) for the logical `section`; a widget set
    /// before for that section is deleted at once. A null widget is refused, and handing in
    /// the widget the section already carries changes nothing.
    void setHeaderItemWidget(int section, QWidget* widget);

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    friend struct ZRHeaderViewAccessible;

    QMap<int, QPointer<QWidget>> m_sectionWidgets;
};

#endif // ZRHEADERVIEW_H
