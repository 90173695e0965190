// SPDX-License-Identifier: MIT
#include "zrcontrolsenums.h"

// Defines the constructor and destructor of a class without data.
ZRControlsEnums::ZRControlsEnums(QObject* parent)
    : QObject(parent)
{
}

ZRControlsEnums::~ZRControlsEnums() = default;
