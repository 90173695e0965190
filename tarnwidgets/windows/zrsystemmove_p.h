// SPDX-License-Identifier: MIT
#ifndef ZRSYSTEMMOVE_P_H
#define ZRSYSTEMMOVE_P_H

#include "tarnwidgets_export.h"

#include <QPoint>
#include <QtGlobal>

class QWidget;
class QWindow;

// Handing a drag of a top-level window to the window system (QWindow::startSystemMove() and
// startSystemResize()). A Wayland client cannot place its own window, so there a window that
// moves itself with QWidget::move() stays frozen; the compositor has to do it.
namespace ZRSystemMove {

/// True on platforms where a window cannot position itself (Wayland).
bool platformNeedsIt();

/// Asks the window system to move (empty `edges`) or resize by `edges` the window of
/// `window`. False when the window system refuses or `window` is not a shown window.
bool start(QWidget* window, Qt::Edges edges);

// Test seam: sees every request that reaches a shown window, with the platform's answer,
// and returns the answer the caller acts on. nullptr restores the plain platform call.
using Observer = bool (*)(QWindow* window, Qt::Edges edges, bool platformAnswer);
TARNWIDGETS_EXPORT void setObserver(Observer observer);

// Where one press of a drag stands. Nothing is handed over before the pointer has moved the
// application's drag distance, so that clicks and double clicks stay what they are; then the
// window system is asked once. Public headers keep the state as a plain int.
enum State : int { Idle = 0, Waiting, HandedOver, Refused };

/// For a move with the button held: while `state` is Waiting and the pointer has moved the
/// drag distance from `pressGlobal`, asks the window system and returns HandedOver or
/// Refused; otherwise returns `state` unchanged.
int advance(int state, QWidget* window, Qt::Edges edges, const QPoint& pressGlobal, const QPoint& global);

} // namespace ZRSystemMove

#endif // ZRSYSTEMMOVE_P_H
