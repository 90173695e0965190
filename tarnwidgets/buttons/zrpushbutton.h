// SPDX-License-Identifier: MIT
#ifndef ZRPUSHBUTTON_H
#define ZRPUSHBUTTON_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <QPushButton>

/**
 * The push button every button of the library derives from: a pointing-hand cursor, a
 * hover flag with a change signal, and an optional guard that swallows a release coming
 * too soon after the last accepted click.
 *
 *     auto* close = new ZRPushButton(titleBar);
 *     close->enableTwiceClickCheck(true, 250); // a double click closes only once
 */
class TARNWIDGETS_EXPORT ZRPushButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ZRPushButton(QWidget* parent = nullptr);

    bool hovered() const;
    /// Emits hoveredChanged() only when the value changes.
    void setHovered(bool hovered);

    /// Turns the click guard on or off; a release coming `interval` ms or less after the
    /// last accepted click is then swallowed. Takes effect at the next release.
    void enableTwiceClickCheck(bool enable, int interval);
    bool twiceClickCheck() const;

Q_SIGNALS:
    void hoveredChanged();

protected:
    /// The guard test: accepts (and remembers the time) or refuses a release.
    bool isValidClickAction();
    /// Milliseconds since the epoch as the guard reads them; overridable so that the
    /// guard can be driven by a controlled clock.
    virtual qint64 clickTimeMSecs() const;

    bool event(QEvent* e) override;
    void enterEvent(ZREnterEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    bool m_hovered = false;
    bool m_twiceClickCheck = false;
    int m_clickInterval = 250;
    qint64 m_lastClickTime = 0;
};

#endif // ZRPUSHBUTTON_H
