// SPDX-License-Identifier: MIT
// Fixture for the layering check: the windows header that core/zrlow.h must not include.
