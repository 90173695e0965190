// SPDX-License-Identifier: MIT
#ifndef ZRROWTIPSWIDGET_H
#define ZRROWTIPSWIDGET_H

#include "zrstyledmaskframe.h"

#include <QMargins>

class QFont;
class QHBoxLayout;
class ZRLocalImage;
class ZRText;

/**
 * A one-row notice: a small icon followed by a line of text in a light red box with a red
 * border. Set the icon and the text, then call adjustContentSize() to fit the widget to
 * them; no setter resizes it.
 *
 *     auto* warning = new ZRRowTipsWidget(ratio, form);
 *     warning->setImagePath(QStringLiteral(":/Icons/warning.svg"));
 *     warning->setTipsText(tr("The name is already taken"));
 *     warning->adjustContentSize();
 */
class TARNWIDGETS_EXPORT ZRRowTipsWidget : public ZRStyledMaskFrame
{
    Q_OBJECT

public:
    explicit ZRRowTipsWidget(double ratio = 1.0, QWidget* parent = nullptr);

    void setTipsText(const QString& text);
    void setTipsFont(const QFont& font);
    void setTipsColor(const QColor& color);
    void setImagePath(const QString& path);
    void setImageSize(const QSize& size);
    /// Layout margins in pixels, not scaled; counted by adjustContentSize().
    void setElementMargins(int left, int top, int right, int bottom);
    /// Spacing between icon and text in pixels, not scaled; counted by adjustContentSize().
    void setElementSpacing(int spacing);
    /// Fixes the size to the margins, the spacing, the icon's size and the text's implicit
    /// size.
    void adjustContentSize();

protected:
    void drawUI();
    void resizeUI();
    /// Does nothing: the size changes only through adjustContentSize().
    void adjustSize();

    void showEvent(QShowEvent* event) override;

private:
    QHBoxLayout* m_layout = nullptr;
    ZRLocalImage* m_image = nullptr;
    ZRText* m_text = nullptr;
    int m_elementSpacing = 0;
    QMargins m_elementMargins;
};

#endif // ZRROWTIPSWIDGET_H
