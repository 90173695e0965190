// SPDX-License-Identifier: MIT
#ifndef ZRIMAGEBUTTON_H
#define ZRIMAGEBUTTON_H

#include "zrcontrolsenums.h"
#include "zrpushbutton.h"

#include <QMap>
#include <QPixmap>
#include <QString>
#include <QVector>

/**
 * A push button drawn entirely by an image: one image path per ZRControlsEnums::ButtonState,
 * the one shown chosen from the enabled, pressed, hovered and checked state, falling back
 * to related states when a state has no image. Bitmaps are stretched to the button; SVG
 * files (by an "svg" suffix in any case) are rendered keeping their aspect ratio.
 *
 * Pictures are drawn through the library's render cache: an SVG is parsed once per path and
 * rendered once per (size, device pixel ratio), a scaled bitmap kept per size. A new path,
 * size or device pixel ratio renders anew; a file changed on disk is read again when the
 * button loads that path again (when its state picks another image and then this one).
 *
 *     QMap<int, QString> icons{{ZRControlsEnums::Normal, ":/Icons/close.svg"},
 *                              {ZRControlsEnums::Hover, ":/Icons/close_hover.svg"}};
 *     auto* close = new ZRImageButton(icons, ZRControlsEnums::AutoState, titleBar);
 */
class TARNWIDGETS_EXPORT ZRImageButton : public ZRPushButton
{
    Q_OBJECT

public:
    explicit ZRImageButton(const QMap<int, QString>& icons,
                           ZRControlsEnums::ButtonMode mode = ZRControlsEnums::AutoState,
                           QWidget* parent = nullptr);
    /// A button with `icon` as its Normal image only.
    explicit ZRImageButton(const QString& icon, ZRControlsEnums::ButtonMode mode = ZRControlsEnums::AutoState,
                           QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRImageButton(QWidget* parent);

    /// Sets the path for one state; in AutoState mode re-chooses the image and repaints.
    void insertIcon(ZRControlsEnums::ButtonState state, const QString& icon);
    /// Replace the whole map; in AutoState mode re-choose the image and repaint.
    void setIcons(const QMap<int, QString>& icons) &;
    void setIcons(QMap<int, QString>&& icons) &&;
    /// Shows `icon` until the next paint chooses from the map again.
    void setIconSource(const QString& icon);

    bool hovered() const;
    /// On a change: stores, re-chooses in AutoState mode, then emits hoveredChanged(bool).
    void setHovered(bool hovered);
    /// While set, a checked button keeps its image when hovered. Does not repaint.
    void setCheckedNoHover(bool checkedNoHover);

    /// Stored only; the button does not show it.
    void setToolTipText(const QString& text);
    QString toolTipText() const;

Q_SIGNALS:
    void hoveredChanged(bool hovered);

protected:
    QString imgSource();
    QPixmap& currentPixmap();
    /// The image source after its last "." (all of it when there is none).
    QString imgExtName();
    /// Chooses the image for the current state and loads it when its path changed.
    void resetImageSource();

    bool event(QEvent* e) override;
    void enterEvent(ZREnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private Q_SLOTS:
    void updateBtnImage();

private:
    QString pickImageSource(const QVector<int>& states);
    void loadCurrentPixmap();
    void decodeCurrentPixmap();
    bool isSvgSource();
    /// Whether QPushButton's paint would draw nothing at all, so that it can be skipped.
    bool buttonPaintsNothing() const;
    void refreshIfAutoState();

    QMap<int, QString> m_icons;
    ZRControlsEnums::ButtonMode m_mode = ZRControlsEnums::AutoState;
    bool m_hovered = false;
    QString m_imgSource;
    QPixmap m_currentPixmap;
    QString m_toolTipText;
    bool m_checkedNoHover = false;
    // Path the current pixmap was loaded from; it lags m_imgSource after setIconSource().
    QString m_pixmapPath;
    bool m_pixmapPending = false;           // an SVG's bitmap, not made until asked for
    bool m_styleChangeBeforePolish = false; // answered once polished
};

#endif // ZRIMAGEBUTTON_H
