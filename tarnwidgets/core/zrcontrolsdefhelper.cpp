// SPDX-License-Identifier: MIT
#include "zrcontrolsdefhelper.h"

// Maps a button state to a word through a static method, so no object is needed.
ZRControlsDefHelper::ZRControlsDefHelper(QObject* parent)
    : QObject(parent)
{
}

QString ZRControlsDefHelper::buttonStateDesc(ZRControlsEnums::ButtonState state)
{
    // Values 4 to 7 have no case of their own: DisabledHover (5) gives "normal", not "hover".
    switch (static_cast<int>(state)) {
    case ZRControlsEnums::Hover:
        return QStringLiteral("hover");
    case ZRControlsEnums::Pressed:
        return QStringLiteral("pressed");
    case ZRControlsEnums::Checked:
        return QStringLiteral("checked");
    default:
        return QStringLiteral("normal");
    }
}
