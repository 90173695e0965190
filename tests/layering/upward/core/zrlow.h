// SPDX-License-Identifier: MIT
// Fixture for the layering check: a core header that includes a windows header.
#include <zrhigh.h>
