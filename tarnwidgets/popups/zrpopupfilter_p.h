// SPDX-License-Identifier: MIT
#ifndef ZRPOPUPFILTER_P_H
#define ZRPOPUPFILTER_P_H

class QEvent;
class QKeyEvent;
class QObject;
class QWidget;

/**
 * The close policy shared by ZRPopup and ZRPopupEx: their state and the decision whether an
 * application event or a key press closes the popup. The popups own one each, forward their
 * setters to it and close themselves when it says so; the signals stay with the popups.
 * The policy is kept as the int value of the popups' ClosePolicy enums, which agree.
 */
class ZRPopupFilter
{
public:
    explicit ZRPopupFilter(QWidget* popup);

    void setClosePolicy(int policy);
    void setNoMouseReplay(bool noReplay);

    bool allowAutoClose() const;
    /// Returns whether the value changed, so that the popup knows to announce it.
    bool setAllowAutoClose(bool allow);
    bool childNoHandleClose() const;
    /// Returns whether the value changed, so that the popup knows to announce it.
    bool setChildNoHandleClose(bool noHandle);

    /// Whether \a event, seen by the popup's application-wide filter, closes the popup.
    bool closesOn(QObject* watched, QEvent* event) const;
    /// Whether a key press the popup received closes it.
    bool closesOnKey(const QKeyEvent* event) const;

private:
    /// Whether the cursor lies over the popup's parent widget, edges included.
    bool cursorOverParent() const;
    /// Whether \a obj is the popup or one of its descendants, or a native window object.
    bool isOwnOrNative(QObject* obj) const;

    QWidget* m_popup = nullptr;
    bool m_allowAutoClose = true;
    bool m_noMouseReplay = true;
    int m_closePolicy = 0;
    bool m_childNoHandleClose = false;
};

#endif // ZRPOPUPFILTER_P_H
