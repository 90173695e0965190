// SPDX-License-Identifier: MIT
#ifndef ZRBUTTON_H
#define ZRBUTTON_H

#include "zrpushbutton.h"

#include <QMargins>
#include <QPoint>

class BtnChildLabel;
class QBoxLayout;

/**
 * A push button showing up to three labels inside itself: an icon, a text and a corner
 * mark placed to the right of the icon, in one of six arrangements. The labels carry a
 * `state` property ("normal", "hover", "pressed") that follows the button, so that style
 * sheets can style each of them per state, selected by their object names "iconLab",
 * "textLab" and "cornerMarkLab". Nothing in it is scaled.
 *
 *     auto* share = new ZRButton(toolbar, ZRButton::IconTopTextBottom);
 *     share->addContens(QPixmap(":/Icons/share.png"), tr("Share"));
 */
class TARNWIDGETS_EXPORT ZRButton : public ZRPushButton
{
    Q_OBJECT
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged)

public:
    /// Arrangement of icon and text; any other value arranges as IconLeftTextRight.
    enum LayoutType : int {
        IconLeftTextRight = 0,
        IconTopTextBottom = 1,
        TextLeftIconRight = 2,
        TextTopIconBottom = 3,
        CenteredTextIcon = 4,
        CenteredIconText = 5,
    };
    Q_ENUM(LayoutType)

    explicit ZRButton(QWidget* parent = nullptr, ZRButton::LayoutType type = IconLeftTextRight);

    bool hovered() const;
    /// The button's own hover flag; emits hoveredChanged() only on a change.
    void setHovered(bool hovered);

    /// Shows a non-null pixmap in the icon label and a non-empty text in the text label;
    /// a null pixmap or an empty text leaves that label as it was.
    void addContens(const QPixmap& icon, const QString& text);
    void setButtonIcon(const QPixmap& icon);
    /// Renders an SVG file (suffix "svg" in any case) at 32 x 32 into the icon label;
    /// other paths are ignored. The document is parsed once per path and read again when
    /// the file changed on disk since; a broken or unsafe file keeps the icon shown so far.
    void setButtonSvgIcon(const QString& path);
    void setButtonText(const QString& text);
    QString buttonText();
    /// Replaces the text label's style sheet with "color:#rrggbb;".
    void setButtonTextColor(const QColor& color);
    /// Corner-mark palette built from black buttons and `color` as the window colour.
    void setCornerMarkFontColor(const QColor& color);
    /// Sets and fits the corner-mark text; does not show the label.
    void setCornerMarkText(const QString& text);
    /// Offset of the corner mark from the icon's right edge; applied at the next show.
    void setCornerMarkOffset(const QPoint& offset);
    /// Margins of the inner layout; the button's own contents margins are untouched.
    void setContentsMargins(int left, int top, int right, int bottom);
    void setContentsMargins(const QMargins& margins);
    void setSpacing(int spacing);

    void setButtonIconVisible(bool visible);
    void setButtonTextVisible(bool visible);
    void setCornerMarkVisible(bool visible);
    void setButtonIconSize(const QSize& size);
    void setCornerMarkSize(const QSize& size);
    void setButtonIconObjectName(const QString& name);
    void setButtonTextObjectName(const QString& name);
    void setCornerMarkObjectName(const QString& name);
    void setButtonTextFont(const QFont& font);
    void setCornerMarkFont(const QFont& font);
    void setButtonTextAlignment(Qt::Alignment alignment);
    void setCornerMarkIcon(const QPixmap& icon);

Q_SIGNALS:
    void hoveredChanged();

protected:
    void enterEvent(ZREnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void initControls();
    void drawUIByLayout(LayoutType type);
    void initConnections();
    bool isSvgImg(const QString& path);
    void setVisibleLabelsState(int state);

    bool m_hovered = false;
    BtnChildLabel* m_iconLab = nullptr;
    BtnChildLabel* m_textLab = nullptr;
    BtnChildLabel* m_cornerMarkLab = nullptr;
    QBoxLayout* m_mainLayout = nullptr;
    int m_spacing = 4;
    QPoint m_cornerMarkOffset;
    QMargins m_contentsMargins;
};

#endif // ZRBUTTON_H
