// SPDX-License-Identifier: MIT
#ifndef ZRCHECKBOX_H
#define ZRCHECKBOX_H

#include "tarnwidgets_export.h"

#include <QCheckBox>

/**
 * A QCheckBox that carries a scale factor. Its font and its indicator size are set from
 * the ratio when it is built; the indicator's images and colours come from the host's
 * style sheet, which selects it with `.zrCheckBox`.
 *
 *     auto* remember = new ZRCheckBox(tr("Remember me"), ratio, parent);
 *     remember->setIconSize(QSize(20, 20));
 */
class TARNWIDGETS_EXPORT ZRCheckBox : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
    // Forms (uic and QUiLoader alike) size the indicator through this class's setter.
    Q_PROPERTY(QSize iconSize READ iconSize WRITE setIconSize)

public:
    explicit ZRCheckBox(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRCheckBox(QWidget* parent);
    explicit ZRCheckBox(const QString& text, double ratio = 1.0, QWidget* parent = nullptr);

    /// Sizes the indicator (in pixels, not scaled) by replacing the widget's whole style
    /// sheet; unlike QAbstractButton::setIconSize it has nothing to do with an icon.
    /// iconSize() reports the indicator's size.
    void setIconSize(const QSize& size);
    /// Sets a fresh default font of the given pixel size (truncated, not scaled).
    void setFontSize(double pixelSize);

    double ratio() const;
    /// Stores and emits on a change only; the font and the indicator keep their size.
    void setRatio(double ratio);

Q_SIGNALS:
    void ratioChanged();

private:
    void init();

    double m_ratio = 1.0;
};

#endif // ZRCHECKBOX_H
