// SPDX-License-Identifier: MIT
#ifndef ZRPOPUPFILTER_P_H
#define ZRPOPUPFILTER_P_H

#include <QObject>
#include <QVector>

class QEvent;
class QKeyEvent;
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

/**
 * The one application-wide event filter of all popups, installed on the application only
 * while at least one popup is visible, so that hidden popups cost nothing per event.
 *
 * Popups register at construction and unregister at destruction; their event() reports
 * show and hide. For every application event the visible popups' eventFilter() runs, newest
 * popup first, which is the order in which one filter per popup installed at construction
 * would run. A popup shown by another popup's handler during an event is asked about the same
 * event when it comes later in that order, as it was before. The filter is removed from the
 * application only once no event is being dispatched, so that Qt's list of application
 * filters never changes under a dispatch in progress.
 */
class ZRPopupWatcher : public QObject
{
    Q_OBJECT

public:
    static void registerPopup(QWidget* popup);
    static void unregisterPopup(QWidget* popup);
    /// From the popup's event(): QEvent::Show and QEvent::Hide keep the visible set.
    static void popupEvent(QWidget* popup, const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ZRPopupWatcher(QObject* parent);
    static ZRPopupWatcher* instance(bool create);
    void updateInstalled();

    QVector<QWidget*> m_popups; // oldest first; null where one went during a dispatch
    QVector<QWidget*> m_visible;
    int m_dispatchDepth = 0;
    bool m_installed = false;
};

#endif // ZRPOPUPFILTER_P_H
