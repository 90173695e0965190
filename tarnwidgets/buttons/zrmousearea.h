// SPDX-License-Identifier: MIT
#ifndef ZRMOUSEAREA_H
#define ZRMOUSEAREA_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <QAbstractButton>

/**
 * An invisible button laid over other content to catch clicks. Besides the ordinary
 * button signals it tells whether the cursor is inside it and reports a series of five
 * clicks, each less than a second after the one before, with fiveTimesClicked().
 *
 *     auto* area = new ZRMouseArea(logo);
 *     connect(area, &ZRMouseArea::fiveTimesClicked, this, &Owner::showDiagnostics);
 */
class TARNWIDGETS_EXPORT ZRMouseArea : public QAbstractButton
{
    Q_OBJECT

public:
    explicit ZRMouseArea(QWidget* parent = nullptr);

    bool containsMouse() const;
    void setContainsMouse(bool contains);

Q_SIGNALS:
    void fiveTimesClicked();
    void containsMouseChanged();

protected:
    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private Q_SLOTS:
    void onClickedPrivate();

private:
    qint64 m_lastClickTime = 0;
    quint8 m_clickCount = 0;
    bool m_containsMouse = false;
};

#endif // ZRMOUSEAREA_H
