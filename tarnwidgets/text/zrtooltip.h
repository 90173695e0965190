// SPDX-License-Identifier: MIT
#ifndef ZRTOOLTIP_H
#define ZRTOOLTIP_H

#include "zrstyledmaskframe.h"

#include <QColor>
#include <QFont>
#include <QString>

class QTimer;

/**
 * A dark rounded tool-tip window showing one line of text (its width follows the text) or
 * wrapped text. It never places itself and never sets its own height: the caller sizes it,
 * moves it next to the anchor and shows it for a limited time.
 *
 *     tip->setToolTipText(tr("Close"));
 *     tip->setFixedHeight(QFontMetrics(tip->textFont()).height() + 8);
 *     tip->move(anchorPos);
 *     tip->showTips(3000);
 */
class TARNWIDGETS_EXPORT ZRToolTip : public ZRStyledMaskFrame
{
    Q_OBJECT

public:
    /// Where the tip lies relative to its anchor; stored only, the painting ignores it.
    enum ETipsPos : int {
        TipsPosTop = 0,
        TipsPosRight = 1,
        TipsPosBottom = 2,
        TipsPosLeft = 3,
    };

    explicit ZRToolTip(double ratio = 1.0, QWidget* parent = nullptr);

    /// Without word wrap, a non-empty text fixes the width to its advance plus 8.
    void setToolTipText(const QString& text);
    QString toolTipText() const;
    /// Without word wrap and with a non-empty text, fixes the width to the text's advance in
    /// the new font plus 16.
    void setTextFont(const QFont& font);
    QFont textFont();
    /// Takes effect at the next repaint.
    void setTextColor(const QColor& color);
    QColor textColor() const;
    /// Neither resizes nor repaints.
    void setAllowWordWrap(bool allow);
    bool allowWordWrap() const;
    void setTipsPos(ETipsPos pos);
    ETipsPos tipsPos() const;
    /// Left and right text margin in pixels, not scaled.
    void setHMargin(int margin);
    int hMargin() const;

    /// Shows the tip now and keeps it visible for `msecs`; 0 or less shows nothing.
    void showTips(int msecs);
    /// Hides the tip now (0 or less, the text stays) or after `msecs` (the text is emptied).
    void hideTips(int msecs);

protected Q_SLOTS:
    void handleShowTipTimeout();
    void handleHideTipTimeout();

protected:
    /// Rescales the text font with the current ratio.
    void resizeUI();

    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QFont m_textFont;
    ZRThemeColor m_textColor{ZRTheme::TextOnDark};
    QString m_text;
    ETipsPos m_tipsPos = TipsPosRight;
    QTimer* m_showTimer = nullptr;
    QTimer* m_hideTimer = nullptr;
    bool m_allowWordWrap = false;
    int m_hMargin = 0;
};

#endif // ZRTOOLTIP_H
