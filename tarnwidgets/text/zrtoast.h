// SPDX-License-Identifier: MIT
#ifndef ZRTOAST_H
#define ZRTOAST_H

#include "zrwidget.h"

#include <QPointer>
#include <QString>

class QTimer;
class ZRText;

/**
 * A short message in a dark rounded box that closes itself after a given time. It is a
 * frameless top-level window by default; an owner may clear its window flags to show it
 * as a child widget inside its own window.
 *
 *     ZRToast::showToast(tr("Saved"), window, 2000); // centred over window, self-deleting
 */
class TARNWIDGETS_EXPORT ZRToast : public ZRWidget
{
    Q_OBJECT

public:
    explicit ZRToast(double ratio = 1.0, QWidget* parent = nullptr);

    /// Does not resize the toast: call adjustUI() afterwards.
    void setText(const QString& text);
    QString text();
    /// Fits the width to the text (plus 24 × ratio) and the height to the label's current
    /// height (plus 16 × ratio).
    void adjustUI();
    /// Rescales the font and fits the width to the text at a height of 46 × ratio.
    void resizeUI();
    /// Shows the toast and closes it `msecs` from now, restarting any running countdown.
    /// A negative time counts as 0.
    void showAuto(int msecs);

    /// Creates a toast with `text`, centred over `parent` (or over the primary screen when
    /// `parent` is null) at the parent's ratio, shows it for `msecs` and deletes it when it
    /// closes. A parent without a positive `ratio` property gives ratio 1.0.
    static void showToast(const QString& text, QWidget* parent, int msecs);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawUI();

    ZRText* m_label = nullptr;
    QPointer<QTimer> m_closeTimer;
};

#endif // ZRTOAST_H
