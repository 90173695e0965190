// SPDX-License-Identifier: MIT
// A header whose brief has an example that does not compile (ZRTextButton has no
// constructor from a text and a parent); the header_examples_catch_broken test checks that
// the build stops at its line.
#ifndef ZRBROKENEXAMPLE_H
#define ZRBROKENEXAMPLE_H

#include <zrmenu.h>
#include <zrtextbutton.h>

/**
 * A menu, as an example brief would show it.
 *
 *     auto* menu = new ZRMenu(button);
 *     menu->addItem(new ZRTextButton(tr("Rename"), menu));
 */
class ZRBrokenExample
{
};

#endif // ZRBROKENEXAMPLE_H
