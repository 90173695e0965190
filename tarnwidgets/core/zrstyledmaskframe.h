// SPDX-License-Identifier: MIT
#ifndef ZRSTYLEDMASKFRAME_H
#define ZRSTYLEDMASKFRAME_H

#include "zrtheme.h"
#include "zrwidget.h"

#include <QColor>
#include <QRegion>

/**
 * A translucent widget that paints its own background: a rounded, bordered rectangle
 * (the default), a soft ring of ten fading outlines (the shadow box), nothing, or the
 * style-sheet background. Bars, tips and frames of the library derive from it.
 *
 *     auto* frame = new ZRStyledMaskFrame(ratio, parent);
 *     frame->setFrameStyle(1, 8, QColor("#ffffff"), QColor("#e0e0e0"));
 */
class TARNWIDGETS_EXPORT ZRStyledMaskFrame : public ZRWidget
{
    Q_OBJECT

public:
    /// Bits of the mask flags; any value outside 0 to 2 means StyleSheetMask.
    enum EStyledMaskType : int {
        RoundedRectMask = 0,
        ShadowBoxMask = 1,
        TransparentMask = 2,
        StyleSheetMask = 3,
    };

    /// Darkness of the shadow ring; any other value paints every ring with alpha 50.
    enum EShadowBoxWeight : int {
        LightShadow = 0,
        HeavyShadow = 1,
    };

    explicit ZRStyledMaskFrame(double ratio = 1.0, QWidget* parent = nullptr);

    /// Sets (`on`) or clears a mask bit. StyleSheetMask (or any value outside 0 to 2) sets all
    /// bits or clears them all; RoundedRectMask changes nothing. Does not repaint.
    void setStyledMaskType(EStyledMaskType type, bool on);
    void setFrameStyle(int borderWidth, int borderRadius, const QColor& bkColor, const QColor& borderColor);
    /// A shadow width of 0 or less paints no shadow.
    void setShadowBoxStyle(int shadowWidth, EShadowBoxWeight weight);
    /// Whether the shadow box also fills its inside with the background colour; no repaint.
    void setFillShadowInside(bool fill);
    void setBKColor(const QColor& color);
    void setBorderColor(const QColor& color);
    void setBorderRadius(int radius);
    void setBorderWidth(int width);

    QColor bkColor();
    QColor borderColor();
    int borderRadius() const;
    int borderWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;

    void drawRoundedRectBK();
    void drawShadowBox();

private:
    /// Where plain opaque frame children paint over every pixel (in this frame's coordinates).
    QRegion opaqueChildCores() const;
    int m_maskFlags = 0;
    int m_borderRadius = 4;
    int m_borderWidth = 1;
    ZRThemeColor m_borderColor{ZRTheme::FrameBorder};
    ZRThemeColor m_bkColor{ZRTheme::RaisedSurface};
    int m_shadowWidth = 0;
    EShadowBoxWeight m_shadowWeight = LightShadow;
    bool m_fillShadowInside = false;
};

#endif // ZRSTYLEDMASKFRAME_H
