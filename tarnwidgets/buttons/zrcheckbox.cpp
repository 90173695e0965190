// SPDX-License-Identifier: MIT
#include "zrcheckbox.h"

#include "zrfont_p.h"
#include "zrlog_p.h"
#include "zrratio_p.h"

#include <QFont>
#include <QVariant>

// Builds a check box whose font and indicator are sized once: the two constructors that take a
// ratio store it and run init(), and the parent-only one delegates to the first with 1.0. Later
// calls to setIconSize() or setFontSize() replace those sizes outright.
ZRCheckBox::ZRCheckBox(double ratio, QWidget* parent)
    : QCheckBox(parent)
    , m_ratio(ratio)
{
    init();
}

ZRCheckBox::ZRCheckBox(const QString& text, double ratio, QWidget* parent)
    : QCheckBox(text, parent)
    , m_ratio(ratio)
{
    init();
}

ZRCheckBox::ZRCheckBox(QWidget* parent)
    : ZRCheckBox(1.0, parent)
{
}

void ZRCheckBox::init()
{
    // The selector in the sheet below matches on this word; with another value the indicator rule
    // would not apply.
    setProperty("class", QStringLiteral("zrCheckBox"));
    setCursor(Qt::PointingHandCursor);
    QFont font;
    ZRFont::setPixelSize(font, ZRRatio::scaled(14, m_ratio));
    setFont(font);
    const int indicator = ZRRatio::scaled(16, m_ratio);
    setStyleSheet(QStringLiteral("ZRCheckBox.zrCheckBox::indicator{width:%1px;height:%2px;}")
                      .arg(indicator)
                      .arg(indicator));
    // Qualified because this class's own setIconSize() would write the sheet a second time. The
    // call keeps iconSize() equal to the indicator's size.
    QAbstractButton::setIconSize(QSize(indicator, indicator));
}

void ZRCheckBox::setIconSize(const QSize& size)
{
    setStyleSheet(QStringLiteral("ZRCheckBox.zrCheckBox::indicator{width:%1px;height: %2px;}")
                      .arg(size.width())
                      .arg(size.height()));
    QAbstractButton::setIconSize(size);
}

void ZRCheckBox::setFontSize(double pixelSize)
{
    QFont font;
    // Truncated through the ratio helper so that a NaN or huge size cannot overflow.
    if (!ZRFont::setPixelSize(font, ZRRatio::scaled(pixelSize, 1.0))) {
        ZRLOG_WARN("<ZRCheckBox> ignored font pixel size %f", pixelSize);
        // A refused size leaves the current font in place.
        return;
    }
    setFont(font);
}

double ZRCheckBox::ratio() const
{
    return m_ratio;
}

void ZRCheckBox::setRatio(double ratio)
{
    if (ZRRatio::same(m_ratio, ratio))
        return;
    m_ratio = ratio;
    Q_EMIT ratioChanged();
}
