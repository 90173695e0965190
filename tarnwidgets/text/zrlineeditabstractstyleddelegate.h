// SPDX-License-Identifier: MIT
#ifndef ZRLINEEDITABSTRACTSTYLEDDELEGATE_H
#define ZRLINEEDITABSTRACTSTYLEDDELEGATE_H

#include "tarnwidgets_export.h"

#include <QObject>

class QPainter;
class QWidget;

/**
 * The hook through which an application paints over a control: ZRComboBox calls paint()
 * after its own painting, with a painter already open on itself.
 *
 *     class Badge : public ZRLineEditAbstractStyledDelegate {
 *         void paint(QPainter* p, QWidget* w) override { p->drawText(w->rect(), "!"); } };
 */
class TARNWIDGETS_EXPORT ZRLineEditAbstractStyledDelegate : public QObject
{
    Q_OBJECT

public:
    explicit ZRLineEditAbstractStyledDelegate(QObject* parent = nullptr);

    double ratio() const;
    /// Stores the ratio for paint(); nothing is repainted.
    void setRatio(double ratio);

    /// Draws over `widget`; `painter` is already open on it.
    virtual void paint(QPainter* painter, QWidget* widget) = 0;

private:
    double m_ratio = 1.0;
};

#endif // ZRLINEEDITABSTRACTSTYLEDDELEGATE_H
