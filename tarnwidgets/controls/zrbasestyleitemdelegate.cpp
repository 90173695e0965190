// SPDX-License-Identifier: MIT
#include "zrbasestyleitemdelegate.h"

#include "zrratio_p.h"

// Draws items as QStyledItemDelegate does, but sizes every row to one height, the stored row
// height scaled by the ratio.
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
    // Scaled at each query, so a height or ratio set later counts as soon as the view asks again;
    // the width stays the base class's.
    size.setHeight(ZRRatio::scaled(m_rowHeight, m_ratio));
    return size;
}

void ZRBaseStyleItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const
{
    const QStyleOptionViewItem opt(option);
    QStyledItemDelegate::paint(painter, opt, index);
}
