// SPDX-License-Identifier: MIT
#ifndef ZRWIDGET_H
#define ZRWIDGET_H

#include "tarnwidgets_export.h"

#include <QWidget>

/**
 * The base widget of the library: a QWidget with a scale factor (`ratio`), change signals
 * for geometry, visibility and closing, and a paint handler that lets style sheets draw
 * its background.
 *
 *     auto* panel = new ZRWidget(1.5, parent);
 *     connect(panel, &ZRWidget::sizeChanged, this, &Owner::relayout);
 */
class TARNWIDGETS_EXPORT ZRWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged DESIGNABLE true SCRIPTABLE true
                   STORED true)

public:
    explicit ZRWidget(QWidget* parent = nullptr);
    /// Emits ratioChanged() from within the constructor when `ratio` is not 1.0 (NaN included).
    explicit ZRWidget(double ratio, QWidget* parent = nullptr);

    double ratio() const;
    /// Stores and emits only on a change; neither relayouts nor repaints.
    void setRatio(double r);

public Q_SLOTS:
    /// Calls updateSize() on every direct child that is a ZRWidget; other children and
    /// everything below them are skipped.
    virtual void updateSize();

Q_SIGNALS:
    void aboutToClose();
    void closed();
    void visibleChanged(bool bVisible);
    void ratioChanged(double r);
    void widthChanged();
    void heightChanged();
    void sizeChanged(QSize size);
    void posChanged(QPoint pos, QPoint oldPos);

protected:
    void updateScreenRatio();

    void paintEvent(QPaintEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    double m_ratio = 1.0;
};

#endif // ZRWIDGET_H
