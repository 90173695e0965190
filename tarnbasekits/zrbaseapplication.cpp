// SPDX-License-Identifier: MIT
#include "zrbaseapplication.h"

namespace ZR {

ZRBaseApplication* app()
{
    // Function-local static: created on first use, thread-safe, and never destroyed
    // before any control that might still ask for it.
    static ZRBaseApplication instance;
    return &instance;
}

} // namespace ZR
