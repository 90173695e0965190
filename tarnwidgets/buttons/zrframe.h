// SPDX-License-Identifier: MIT
#ifndef ZRFRAME_H
#define ZRFRAME_H

#include "tarnwidgets_export.h"

#include <QColor>
#include <QFrame>

/**
 * A QFrame that carries a scale factor and fills itself with one background colour on top
 * of its style-sheet background (the QFrame shape is not drawn). A ratio change reaches
 * child ZRFrames through updateSize().
 *
 *     auto* card = new ZRFrame(ratio, parent);
 *     card->setBgColor(QColor("#ffffff"));
 */
class TARNWIDGETS_EXPORT ZRFrame : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged)

public:
    explicit ZRFrame(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRFrame(QWidget* parent);

    double ratio() const;
    /// On a change: stores, emits ratioChanged() and calls updateSize().
    void setRatio(double ratio);

    /// Calls updateSize() on every direct child that is a ZRFrame; nothing else.
    virtual void updateSize();

    /// Transparent (the default) leaves only the style-sheet background.
    void setBgColor(QColor color);

Q_SIGNALS:
    void ratioChanged(double r);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_ratio = 1.0;
    QColor m_bgColor{Qt::transparent};
};

#endif // ZRFRAME_H
