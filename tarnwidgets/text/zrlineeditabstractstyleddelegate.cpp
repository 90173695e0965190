// SPDX-License-Identifier: MIT
#include "zrlineeditabstractstyleddelegate.h"

// Holds a ratio, 1.0 until set, that a subclass can read back while it paints.
ZRLineEditAbstractStyledDelegate::ZRLineEditAbstractStyledDelegate(QObject* parent)
    : QObject(parent)
{
}

double ZRLineEditAbstractStyledDelegate::ratio() const
{
    return m_ratio;
}

void ZRLineEditAbstractStyledDelegate::setRatio(double ratio)
{
    m_ratio = ratio;
}
