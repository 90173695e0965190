// SPDX-License-Identifier: MIT
#ifndef ZRHOVERTIPTEXT_H
#define ZRHOVERTIPTEXT_H

#include "zrtext.h"
#include "zrtheme.h"

class QTimer;
class ZRToolTip;

/**
 * A ZRText that, while its text is shown elided, shows the full text in a tool tip just
 * above itself once the mouse has rested on it for 200 ms. The tip is at most
 * maxMultiplesOfTxtWidth() label widths wide and wraps longer texts over several lines.
 *
 *     auto* name = new ZRHoverTipText(row);
 *     name->setTextElideMode(Qt::ElideRight);
 *     name->setText(fileName);
 */
class TARNWIDGETS_EXPORT ZRHoverTipText : public ZRText
{
    Q_OBJECT

public:
    explicit ZRHoverTipText(QWidget* parent = nullptr);

    /// Widest tip in label widths; used at the next showing. 0 or less shows no tip.
    void setMaxMultiplesOfTxtWidth(int multiples);
    int maxMultiplesOfTxtWidth() const;
    void setTipBgColor(const QColor& color);
    QColor tipBgColor() const;
    void setTipTextColor(const QColor& color);
    QColor tipTextColor() const;
    void setTipTextPixelSize(int pixelSize);
    int tipTextPixelSize() const;
    /// Inner margin of the tip on each side, and the gap between tip and label.
    void setTipTextSpacing(int spacing);
    int tipTextSpacing() const;
    void setTipBorderColor(const QColor& color);
    void setTipBorderRadius(int radius);
    void setTipBorderWidth(int width);

Q_SIGNALS:
    /// For users of the class; the label itself never emits it.
    void txtClicked();

protected:
    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private Q_SLOTS:
    void showToopTip();

private:
    void drawUI();
    void initConnection();
    QFont tipFont() const;

    ZRToolTip* m_tip = nullptr;
    QTimer* m_hoverTimer = nullptr;
    int m_maxMultiplesOfTxtWidth = 2;
    int m_tipTextSpacing = 4;
    int m_tipTextPixelSize = 14;
    ZRThemeColor m_tipTextColor{ZRTheme::TextOnDark};
    ZRThemeColor m_tipBgColor{ZRTheme::HoverTip};
};

#endif // ZRHOVERTIPTEXT_H
