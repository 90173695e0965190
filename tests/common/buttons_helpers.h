// SPDX-License-Identifier: MIT
#ifndef BUTTONS_HELPERS_H
#define BUTTONS_HELPERS_H

#include <QtTest>
#include <QWidget>

namespace ButtonsTest {

// A shown, exposed window of the given size holding the buttons under test; the cursor is
// parked in its top-left corner, away from any child placed at x, y >= 10.
inline bool showHolder(QWidget& holder, const QSize& size = QSize(200, 120))
{
    holder.resize(size);
    holder.move(40, 40);
    holder.show();
    if (!QTest::qWaitForWindowExposed(&holder))
        return false;
    QTest::mouseMove(&holder, QPoint(2, 2));
    return true;
}

inline void hoverCenter(QWidget* w)
{
    QTest::mouseMove(w, w->rect().center());
}

// Moves the cursor back to the holder's parked corner.
inline void hoverAway(QWidget* w)
{
    QTest::mouseMove(w->window(), QPoint(2, 2));
}

} // namespace ButtonsTest

#endif // BUTTONS_HELPERS_H
