// SPDX-License-Identifier: MIT
#ifndef ZRLINEEDIT_H
#define ZRLINEEDIT_H

#include "tarnwidgets_export.h"

#include <QLineEdit>

/**
 * A QLineEdit that can give up its focus when the user presses anywhere outside it.
 *
 *     auto* edit = new ZRLineEdit(parent);
 *     edit->setClickOutsideClearFocusEnable(true);
 */
class TARNWIDGETS_EXPORT ZRLineEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ZRLineEdit(QWidget* parent = nullptr);

    /// Watches every press of the application (on) or stops watching (off); a press made
    /// while the cursor is outside the edit clears its focus. Off until first called.
    void setClickOutsideClearFocusEnable(bool enable);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

#endif // ZRLINEEDIT_H
