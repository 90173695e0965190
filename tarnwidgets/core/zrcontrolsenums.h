// SPDX-License-Identifier: MIT
#ifndef ZRCONTROLSENUMS_H
#define ZRCONTROLSENUMS_H

#include "tarnwidgets_export.h"

#include <QObject>

/**
 * Scope for the button enums shared by the image button, the composite button and the
 * per-state image maps (`QMap<int, QString>` keyed by ButtonState). Never instantiated;
 * deliberately without a meta-object, so the enums are plain ints to Qt.
 */
class TARNWIDGETS_EXPORT ZRControlsEnums : public QObject
{
public:
    /// How an image button picks its image. Only AutoState (0) is tested for; every
    /// other value behaves as FixedImage.
    enum ButtonMode : int {
        AutoState = 0,  ///< re-pick and repaint on every hover, press or image change
        FixedImage = 1, ///< pick only when painting
    };

    /// The states a button is drawn in; 4 to 7 are the disabled counterparts of 0 to 3.
    enum ButtonState : int {
        Normal = 0,
        Hover = 1,
        Pressed = 2,
        Checked = 3,
        Disabled = 4,
        DisabledHover = 5,
        DisabledPressed = 6,
        DisabledChecked = 7,
    };

    ~ZRControlsEnums() override;

private:
    explicit ZRControlsEnums(QObject* parent);
};

#endif // ZRCONTROLSENUMS_H
