// SPDX-License-Identifier: MIT
#include "zrrowtipswidget.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrdrawuiutils.h"
#include "zrfont_p.h"
#include "zrlocalimage.h"
#include "zrlog_p.h"
#include "zrratio_p.h"
#include "zrtext.h"

#include <QHBoxLayout>

#include <algorithm>

// Lays out an icon and a line of text in a bordered row and keeps the numbers needed to work out
// its size. drawUI() must run before resizeUI(), which uses the layout and children it creates.
// Margins and spacing are stored as well as given to the layout, so that adjustContentSize() can
// add them to the icon and text sizes. After a change to any of these it has to be called again.
ZRRowTipsWidget::ZRRowTipsWidget(double ratio, QWidget* parent)
    : ZRStyledMaskFrame(ratio, parent)
{
    drawUI();
    resizeUI();
}

void ZRRowTipsWidget::drawUI()
{
    m_layout = ZRDrawUIUtils::createHLayout(this, 0, 0, 0, 0, 0);
    m_image = new ZRLocalImage(this);
    m_text = new ZRText(this);
    m_layout->addWidget(m_image);
    m_layout->addWidget(m_text);
    ZRThemePrivate::follow(
        this, ZRTheme::DangerTint, [this] { return bkColor(); }, [this](const QColor& c) { setBKColor(c); });
    ZRThemePrivate::follow(
        this, ZRTheme::DangerText, [this] { return borderColor(); }, [this](const QColor& c) { setBorderColor(c); });
    // The lambdas capture the label's pointer and not this, so they depend only on the object they
    // are registered for.
    ZRText* text = m_text;
    ZRThemePrivate::follow(
        m_text, ZRTheme::RowTipsText, [text] { return text->txtColor(); }, [text](const QColor& c) { text->setTxtColor(c); });
}

// Sets the default measures. A subclass that calls it again overwrites margins, spacing, icon size
// and, where applicable, the font set through the setters.
void ZRRowTipsWidget::resizeUI()
{
    const double r = ratio();
    m_elementMargins = QMargins(ZRRatio::scaled(16, r), ZRRatio::scaled(14, r), ZRRatio::scaled(16, r),
                                ZRRatio::scaled(14, r));
    m_layout->setContentsMargins(m_elementMargins);
    m_elementSpacing = ZRRatio::scaled(8, r);
    m_layout->setSpacing(m_elementSpacing);
    setBorderRadius(4);
    setBorderWidth(1);
    const int iconSize = ZRRatio::scaled(24, r);
    m_image->setFixedSize(iconSize, iconSize);
    const int pixelSize = ZRRatio::scaled(16, r);
    if (ZRFont::isApplicable(pixelSize))
        m_text->setFont(ZRDrawUIUtils::createFont(m_text, pixelSize, 50));
}

void ZRRowTipsWidget::setTipsText(const QString& text)
{
    if (m_text)
        m_text->setText(text);
    // The row is read as one thing: its text.
    ZRAccessible::setFallbackName(this, text);
}

void ZRRowTipsWidget::setTipsFont(const QFont& font)
{
    if (m_text)
        m_text->setFont(font);
}

void ZRRowTipsWidget::setTipsColor(const QColor& color)
{
    if (m_text)
        m_text->setTxtColor(color);
}

void ZRRowTipsWidget::setImagePath(const QString& path)
{
    if (m_image)
        m_image->setImagePath(path);
}

void ZRRowTipsWidget::setImageSize(const QSize& size)
{
    if (m_image)
        m_image->setFixedSize(size);
}

void ZRRowTipsWidget::setElementMargins(int left, int top, int right, int bottom)
{
    // The layout takes a negative margin as the style's default, which the size counted by
    // adjustContentSize() would then fall short of.
    if (left < 0 || top < 0 || right < 0 || bottom < 0)
        ZRLOG_WARN("<ZRRowTipsWidget> negative margins %d %d %d %d, using 0 for those", left, top, right, bottom);
    // Each side is clamped alone: -5, 10, -1, 10 becomes 0, 10, 0, 10. The layout gets the stored
    // value, so both agree.
    m_elementMargins = QMargins(std::max(0, left), std::max(0, top), std::max(0, right), std::max(0, bottom));
    m_layout->setContentsMargins(m_elementMargins);
}

void ZRRowTipsWidget::setElementSpacing(int spacing)
{
    // As for the margins: the layout would use the style's spacing for a negative one.
    if (spacing < 0)
        ZRLOG_WARN("<ZRRowTipsWidget> negative spacing %d, using 0", spacing);
    m_elementSpacing = std::max(0, spacing);
    m_layout->setSpacing(m_elementSpacing);
}

void ZRRowTipsWidget::adjustContentSize()
{
    // With side margins of 16, top and bottom margins of 14, spacing 8, a 24 pixel icon and a text
    // of 100 by 20, the width is 16 + 16 + 8 + 24 + 100 = 164 and the height is 24 + 14 + 14 = 52,
    // the taller of icon and text counting.
    const int width = m_elementMargins.right() + m_elementMargins.left() + m_elementSpacing + m_image->width()
                      + m_text->implicitWidth();
    const int height = std::max(m_text->implicitHeight(), m_image->height()) + m_elementMargins.bottom()
                       + m_elementMargins.top();
    setFixedSize(width, height);
}

// QWidget::adjustSize() is not virtual, so a call through a QWidget pointer does not come here;
// once adjustContentSize() has fixed the size, such a call cannot change it either.
void ZRRowTipsWidget::adjustSize() {}

void ZRRowTipsWidget::showEvent(QShowEvent* event)
{
    ZRStyledMaskFrame::showEvent(event);
}
