// SPDX-License-Identifier: MIT
#ifndef ZRPOPUPEX_H
#define ZRPOPUPEX_H

#include "zrframelesswidget.h"
#include "zrqtcompat.h"

#include <memory>

class ZRPopupFilter;

/**
 * A frameless tool window that closes itself when a mouse or tablet press lands elsewhere
 * in the application, or when Escape is pressed, as its close policy says. It watches the
 * whole application through an event filter while it is visible (a hidden popup adds no
 * work to any event; eventFilter() sees application events only while shown) and never
 * consumes an event, so the press that closes it still reaches its target. The caller
 * positions and shows it.
 *
 *     auto* popup = new ZRPopupEx(ratio, anchor);
 *     popup->setClosePolicy(ZRPopupEx::CloseOnPressOutsideParentOrEscape);
 */
class TARNWIDGETS_EXPORT ZRPopupEx : public ZRFramelessWidget
{
    Q_OBJECT
    Q_PROPERTY(bool allowAutoClose READ allowAutoClose WRITE setAllowAutoClose NOTIFY allowAutoCloseChanged)
    Q_PROPERTY(bool childNoHandleClose READ childNoHandleClose WRITE setChildNoHandleClose NOTIFY
                   childNoHandleCloseChanged)

public:
    /// What closes the popup; any value outside 0 to 7 behaves as NoAutoClose. The two
    /// aliases act exactly as the policies they are named after.
    enum ClosePolicy : int {
        NoAutoClose = 0,
        CloseOnPressOutside = 1,
        CloseOnPressOutsideParent = 2,
        CloseOnPressOutsideAlias = 3,
        CloseOnPressOutsideParentAlias = 4,
        CloseOnEscape = 5,
        CloseOnPressOutsideOrEscape = 6,
        CloseOnPressOutsideParentOrEscape = 7,
    };
    Q_ENUM(ClosePolicy)

    explicit ZRPopupEx(double ratio = 1.0, QWidget* parent = nullptr);
    ~ZRPopupEx() override;

    void setClosePolicy(ClosePolicy policy);
    /// false: presses made while the cursor is over the parent widget never close the popup.
    void setNoMouseReplay(bool noReplay);

    /// Cleared while the mouse is over the popup and armed again when it leaves.
    bool allowAutoClose() const;
    void setAllowAutoClose(bool allow);
    /// true: presses received by the popup's own descendants or by native window objects
    /// do not close it.
    bool childNoHandleClose() const;
    void setChildNoHandleClose(bool noHandle);

Q_SIGNALS:
    void allowAutoCloseChanged();
    void childNoHandleCloseChanged();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    std::unique_ptr<ZRPopupFilter> m_filter;
};

#endif // ZRPOPUPEX_H
