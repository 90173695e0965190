// SPDX-License-Identifier: MIT
#include "zrbasestyleitemdelegate.h"

#include "zrratio_p.h"

#include <algorithm>

ZRBaseStyleItemDelegate::ZRBaseStyleItemDelegate(QObject* parent, double ratio)
    : QStyledItemDelegate(parent)
    , m_ratio(ratio)
{
}

void ZRBaseStyleItemDelegate::setRowHeight(int height)
{
    m_rowHeight = height;
}

void ZRBaseStyleItemDelegate::serRatio(double ratio)
{
    m_ratio = ratio;
}

double ZRBaseStyleItemDelegate::ratio() const
{
    return m_ratio;
}

QSize ZRBaseStyleItemDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A negative row height or ratio gives no row rather than a negative one, which a view
    // would lay out overlapping the rows above.
    size.setHeight(std::max(0, ZRRatio::scaled(m_rowHeight, m_ratio)));
    return size;
}

void ZRBaseStyleItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QStyleOptionViewItem opt(option);
    QStyledItemDelegate::paint(painter, opt, index);
}
