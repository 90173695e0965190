// SPDX-License-Identifier: MIT
#ifndef ZRARROWTOOLTIP_H
#define ZRARROWTOOLTIP_H

#include "zrwidget.h"
#include "zrtheme.h"

#include <QColor>
#include <QFont>
#include <QPolygon>
#include <QRect>
#include <QString>

class QLabel;
class QTimer;

/**
 * A dark rounded tool-tip window with a small triangular arrow on one side pointing at its
 * anchor. It sizes itself to its text (lines split at "\n" are measured one by one) with a
 * margin of 8 × its own ratio around the text and 5 × ratio for the arrow; the caller moves
 * it and shows it for a limited time.
 *
 *     auto* tip = new ZRArrowToolTip(ratio, owner);
 *     tip->setTipsPos(ZRArrowToolTip::TipsPosTop);
 *     tip->setToolTipText(tr("Minimize"));
 *     tip->move(anchorTopCentre - QPoint(tip->width() / 2, tip->height()));
 *     tip->showTips(3000);
 */
class TARNWIDGETS_EXPORT ZRArrowToolTip : public ZRWidget
{
    Q_OBJECT

public:
    /// Where the tip lies relative to its anchor; the arrow is on the opposite edge. Any
    /// other value paints nothing and leaves the size alone.
    enum ETipsPos : int {
        TipsPosTop = 0,
        TipsPosRight = 1,
        TipsPosBottom = 2,
        TipsPosLeft = 3,
    };

    explicit ZRArrowToolTip(double ratio = 1.0, QWidget* parent = nullptr);

    /// Stores the text and fits the tip's size to it.
    void setToolTipText(const QString& text);
    QString toolTipText() const;
    /// The font is used as given, without ratio scaling.
    void setTextFont(const QFont& font);
    QFont textFont() const;
    void setTipsPos(ETipsPos pos);
    ETipsPos tipsPos() const;
    /// The tip's own scale factor for its arrow, margins and corners; leaves the widget's
    /// `ratio` property and the font alone.
    void setRatio(double ratio);
    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;

    /// Shows the tip now and keeps it visible for `msecs`; 0 or less shows nothing.
    void showTips(int msecs);
    /// Hides the tip now (0 or less, the text stays) or after `msecs` (the text is emptied).
    void hideTips(int msecs);

protected Q_SLOTS:
    void handleShowTipTimeout();
    void handleHideTipTimeout();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTextColor();
    void updateToolTipText();
    QPolygon arrowPolygon() const;
    QRect boxRect() const;

    QFont m_font;
    QString m_text;
    ETipsPos m_tipsPos = TipsPosRight;
    double m_ratio = 1.0; // the tip's own, apart from ZRWidget::ratio()
    QTimer* m_showTimer = nullptr;
    QTimer* m_hideTimer = nullptr;
    ZRThemeColor m_backgroundColor{ZRTheme::HoverTip};
    QLabel* m_label = nullptr;
};

#endif // ZRARROWTOOLTIP_H
