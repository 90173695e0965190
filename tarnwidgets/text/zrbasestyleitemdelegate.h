// SPDX-License-Identifier: MIT
#ifndef ZRBASESTYLEITEMDELEGATE_H
#define ZRBASESTYLEITEMDELEGATE_H

#include "tarnwidgets_export.h"

#include <QStyledItemDelegate>

/**
 * A QStyledItemDelegate whose rows all have one height, the row height (32 by default)
 * scaled by the ratio.
 *
 *     auto* delegate = new ZRBaseStyleItemDelegate(view, 1.5); // rows 48 high
 *     view->setItemDelegate(delegate);
 */
class TARNWIDGETS_EXPORT ZRBaseStyleItemDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit ZRBaseStyleItemDelegate(QObject* parent = nullptr, double ratio = 1.0);

    /// Height of every row at ratio 1; the ratio scales it.
    void setRowHeight(int height);
    void serRatio(double ratio);
    double ratio() const;

    /// The styled size hint with its height replaced by the scaled row height.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int m_rowHeight = 32;
    double m_ratio = 1.0;
};

#endif // ZRBASESTYLEITEMDELEGATE_H
