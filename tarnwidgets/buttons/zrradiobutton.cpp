// SPDX-License-Identifier: MIT
#include "zrradiobutton.h"

#include "zraccessible_p.h"
#include "zrratio_p.h"

#include <QFontMetrics>
#include <QKeySequence>
#include <QVariant>

#include <cmath>

ZRRadioButton::ZRRadioButton(double ratio, QWidget* parent)
    : QRadioButton(parent)
    , m_ratio(ratio)
{
    setProperty("class", QStringLiteral("zrRatioButton"));
    setCursor(Qt::PointingHandCursor);
    connect(this, &ZRRadioButton::ratioChanged, this, &ZRRadioButton::handleRatioChanged);
    handleRatioChanged();
}

ZRRadioButton::ZRRadioButton(QWidget* parent)
    : ZRRadioButton(1.0, parent)
{
}

double ZRRadioButton::ratio() const
{
    return m_ratio;
}

void ZRRadioButton::setRatio(double ratio)
{
    // This control alone tolerates differences beyond the twelfth significant digit.
    if (ZRRatio::nearlySame(m_ratio, ratio))
        return;
    m_ratio = ratio;
    Q_EMIT ratioChanged();
}

const QString& ZRRadioButton::name() const
{
    return m_name;
}

void ZRRadioButton::setName(const QString& name)
{
    if (name == m_name)
        return;
    m_name = name;
    // The shown text may be elided; a screen reader reads the whole name.
    ZRAccessible::setFallbackName(this, name);
    Q_EMIT nameChanged();
}

const QString& ZRRadioButton::id() const
{
    return m_id;
}

void ZRRadioButton::setId(const QString& id)
{
    if (id == m_id)
        return;
    m_id = id;
    Q_EMIT idChanged();
}

void ZRRadioButton::handleRatioChanged()
{
    setStyleSheet(QStringLiteral(".zrRatioButton::indicator{width:%1; height:%1;} .zrRatioButton{spacing:%2;}")
                      .arg(ZRRatio::scaled(16, m_ratio))
                      .arg(ZRRatio::scaled(8, m_ratio)));
}

void ZRRadioButton::resizeEvent(QResizeEvent* event)
{
    showElidedName();
    QWidget::resizeEvent(event);
}

void ZRRadioButton::showEvent(QShowEvent* event)
{
    showElidedName();
    QWidget::showEvent(event);
}

void ZRRadioButton::showElidedName()
{
    const int available = ZRRatio::clampToInt(std::trunc(width() - 40 * m_ratio));
    // QAbstractButton::setText() replaces the shortcut with the new text's mnemonic. That is
    // right for a shortcut that came from the shown text, not for one the application set.
    const QKeySequence kept = shortcut();
    const bool fromText = kept == QKeySequence::mnemonic(text());
    setText(fontMetrics().elidedText(m_name, Qt::ElideRight, available));
    if (!fromText && shortcut() != kept)
        setShortcut(kept);
}
