// SPDX-License-Identifier: MIT
#ifndef ZRTIPSLOADING_H
#define ZRTIPSLOADING_H

#include "zrstyledmaskframe.h"

class QLabel;
class QVBoxLayout;
class ZRLoading;
class ZRTextButton;

/**
 * A translucent dark panel that stacks, centred, a turning circle (ZRLoading), a
 * word-wrapped tips text and a tips button, and reports clicks on the button. The circle
 * turns whenever the panel is visible.
 *
 *     auto* busy = new ZRTipsLoading(ratio, window);
 *     busy->setTipsText(tr("Loading courseware..."));
 */
class TARNWIDGETS_EXPORT ZRTipsLoading : public ZRStyledMaskFrame
{
    Q_OBJECT

public:
    explicit ZRTipsLoading(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRTipsLoading(QWidget* parent);

    void setTipsText(const QString& text);
    /// Styles the tips text (object name "loadingTipsTxt") with the colour's `#rrggbb` name.
    void setTipsTextColor(const QColor& color);
    void setTipsButtonText(const QString& text);
    void showTipsText(bool show);
    void showTipsButton(bool show);

Q_SIGNALS:
    void tipsBtnClicked();

protected:
    void drawUI();
    void initConnect();
    /// Fonts, spacing and the circle's size for the ratio.
    void resizeUI();

    /// Keeps the tips text 10 pixels narrower than the panel.
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyTipsTextColor();

    ZRThemeColor m_tipsTextColor{ZRTheme::TextOnDark};
    QLabel* m_tipsText = nullptr;
    ZRLoading* m_loading = nullptr;
    ZRTextButton* m_tipsButton = nullptr;
    QVBoxLayout* m_layout = nullptr;
};

#endif // ZRTIPSLOADING_H
