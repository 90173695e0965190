// SPDX-License-Identifier: MIT
#ifndef ZRCONTROLSDEFHELPER_H
#define ZRCONTROLSDEFHELPER_H

#include "tarnwidgets_export.h"
#include "zrcontrolsenums.h"

#include <QObject>
#include <QString>

/// Static helpers around the button states. Never instantiated.
class TARNWIDGETS_EXPORT ZRControlsDefHelper : public QObject
{
    Q_OBJECT

public:
    /// The state word style sheets match on: "normal", "hover", "pressed" or "checked".
    /// Disabled states and any out-of-range value give "normal".
    static QString buttonStateDesc(ZRControlsEnums::ButtonState state);

private:
    explicit ZRControlsDefHelper(QObject* parent);
};

#endif // ZRCONTROLSDEFHELPER_H
