// SPDX-License-Identifier: MIT
#ifndef ZRSWITCHBUTTON_H
#define ZRSWITCHBUTTON_H

#include "tarnwidgets_export.h"

#include <QCheckBox>

/**
 * A check box shown as a switch: its indicator is sized to a wide 34 x 18 design-pixel
 * switch image that the host's style sheet supplies (selector `.zrSwitchButton`). The
 * indicator size follows the ratio.
 *
 *     auto* toggle = new ZRSwitchButton(ratio, parent);
 *     connect(toggle, &QCheckBox::toggled, this, &Owner::setMuted);
 */
class TARNWIDGETS_EXPORT ZRSwitchButton : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged)

public:
    explicit ZRSwitchButton(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRSwitchButton(QWidget* parent);

    double ratio() const;
    /// On a change: stores, emits ratioChanged() and resizes the indicator.
    void setRatio(double ratio);

    virtual void updateSize();

    void initUI();
    void initData();
    void initConnect();

Q_SIGNALS:
    void ratioChanged();

protected:
    void resizeUI();

private:
    double m_ratio = 1.0;
};

#endif // ZRSWITCHBUTTON_H
