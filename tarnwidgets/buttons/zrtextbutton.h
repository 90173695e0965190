// SPDX-License-Identifier: MIT
#ifndef ZRTEXTBUTTON_H
#define ZRTEXTBUTTON_H

#include "zrpushbutton.h"
#include "zrtheme.h"

#include <QColor>
#include <QString>

/**
 * A push button that paints itself: a rounded rectangle in a background and a border
 * colour, the centred text, and optionally a short underline bar at the bottom centre.
 * Each of four looks (primary, hovered, pressed, disabled) has its own three colours;
 * fourteen predefined colour styles fill all twelve at once.
 *
 *     auto* ok = new ZRTextButton(ZRTextButton::BlueFill, ratio, footer);
 *     ok->setText(tr("OK"));
 */
class TARNWIDGETS_EXPORT ZRTextButton : public ZRPushButton
{
    Q_OBJECT
    Q_PROPERTY(double ratio READ ratio WRITE setRatio NOTIFY ratioChanged)
    // A form picks one of the predefined styles by name, as the constructor's first argument does.
    Q_PROPERTY(TextButtonColorStyle buttonColorStyle READ buttonColorStyle WRITE setButtonColorStyle)

public:
    enum TextButtonColorStyle : int {
        Custom = 0, ///< no predefined colours: the current ones stay
        BlueFill = 1,
        DarkGrayFill = 2,
        RedFill = 3,
        DarkRedOutline = 4,
        LightTextOnly = 5,
        RedTextOnly = 6,
        WhiteBlueOutline = 7,
        OrangeFill = 8,
        BlueOutline = 9,
        GrayTextOnly = 10,
        DarkFill = 11,
        WhiteFill = 12,
        BlueTextOnly = 13,
        WhiteLightOutline = 14,
    };
    Q_ENUM(TextButtonColorStyle)

    explicit ZRTextButton(TextButtonColorStyle style, double ratio = 1.0, QWidget* parent = nullptr);
    /// A LightTextOnly button.
    explicit ZRTextButton(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRTextButton(QWidget* parent);

    double ratio() const;
    /// Stores and emits on a change; border and radius keep their values, nothing repaints.
    void setRatio(double ratio);

    bool hovered() const;
    /// The button's own hover flag; emits ZRPushButton::hoveredChanged() on a change.
    void setHovered(bool hovered);

    bool showUnderline() const;
    /// Emits showUnderlineChanged() on a change; does not repaint.
    void setShowUnderline(bool show);

    QString toolTipText() const;
    /// Stored only (the button does not show it); emits toolTipTextChanged() on every call.
    void setToolTipText(const QString& text);

    // Colour slots. The setters neither emit nor repaint.
    QColor bgColor_primary() const;
    QColor bgColor_hovered() const;
    QColor bgColor_pressed() const;
    QColor bgColor_disabled() const;
    QColor bdColor_primary() const;
    QColor bdColor_hovered() const;
    QColor bdColor_pressed() const;
    QColor bdColor_disabled() const;
    QColor txtColor_primary() const;
    QColor txtColor_hovered() const;
    QColor txtColor_pressed() const;
    QColor txtColor_disabled() const;
    void setBgColor_primary(const QColor& color);
    void setBgColor_hovered(const QColor& color);
    void setBgColor_pressed(const QColor& color);
    void setBgColor_disabled(const QColor& color);
    void setBdColor_primary(const QColor& color);
    void setBdColor_hovered(const QColor& color);
    void setBdColor_pressed(const QColor& color);
    void setBdColor_disabled(const QColor& color);
    void setTxtColor_primary(const QColor& color);
    void setTxtColor_hovered(const QColor& color);
    void setTxtColor_pressed(const QColor& color);
    void setTxtColor_disabled(const QColor& color);
    /// All four looks of one group at once.
    void setBgColor(const QColor& color);
    void setBdColor(const QColor& color);
    void setTxtColor(const QColor& color);
    void setUnderlineColor(const QColor& color);

    /// Already scaled pixels; stored as given, no repaint.
    void setBorderRadius(double radius);
    void setBorderWidth(int width);

    /// Fills the twelve slots from a predefined style and repaints; Custom and unknown
    /// values are only remembered.
    void setButtonColorStyle(TextButtonColorStyle style);
    TextButtonColorStyle buttonColorStyle() const;

    /// Pixel size, truncated and not scaled by the ratio.
    void setButtonTextFontSize(double size);
    /// Horizontal advance of the text in the button's font, without margins.
    int implicitWidth() const;

    virtual void updateSize();

Q_SIGNALS:
    void ratioChanged();
    void showUnderlineChanged();
    void toolTipTextChanged();

protected:
    void enterEvent(ZREnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void initPredefColorStyles();
    void applyStyleColors();
    void initConnect();
    void drawUnderline(QPainter& painter);

    TextButtonColorStyle m_colorStyle = LightTextOnly;
    double m_ratio = 1.0;
    bool m_hovered = false;
    bool m_showUnderline = false;
    QString m_toolTipText;
    QColor m_bgColor_primary;
    QColor m_bgColor_hovered;
    QColor m_bgColor_pressed;
    QColor m_bgColor_disabled;
    QColor m_bdColor_primary;
    QColor m_bdColor_hovered;
    QColor m_bdColor_pressed;
    QColor m_bdColor_disabled;
    QColor m_txtColor_primary;
    QColor m_txtColor_hovered;
    QColor m_txtColor_pressed;
    QColor m_txtColor_disabled;
    ZRThemeColor m_underlineColor{ZRTheme::Accent};
    int m_chosenColors = 0; // the slots the application set itself, bit i for slot i
    int m_borderWidth = 1;
    double m_borderRadius = 4.0;
};

#endif // ZRTEXTBUTTON_H
