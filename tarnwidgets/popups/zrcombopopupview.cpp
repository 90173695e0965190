// SPDX-License-Identifier: MIT
#include "zrcombopopupview_p.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"

#include "zrdrawuiutils.h"
#include "zrlistview.h"
#include "zrratio_p.h"
#include "zrscrollbar.h"
#include "zrstyledmaskframe.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>

// Builds a translucent popup window holding a transparent frame, and in it the list with its own
// scroll bar. The frame's inner margins leave room around the list for the drop shadow, and
// shadowMargin() reports that room so the owner can add it to the height of the rows. Clicks in
// the list go out unchanged as listViewItemClicked(). Colours are applied once at the end of
// construction, when the list and the shadow effect exist, and again at each theme change.
ZRComboPopupView::ZRComboPopupView(double ratio, QWidget* parent)
    : ZRPopup(ratio, parent)
    , m_shadowMargin(ZRRatio::scaledCeil(8, ratio))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAutoFillBackground(false);

    m_outerLayout = ZRDrawUIUtils::createHLayout(this, 0, 0, 0, 0, 0);
    m_frame = new ZRStyledMaskFrame(ratio, this);
    m_frame->setFrameStyle(0, ZRRatio::scaled(8, ratio), Qt::transparent, Qt::transparent);
    m_outerLayout->addWidget(m_frame);

    const int m = m_shadowMargin;
    m_innerLayout = ZRDrawUIUtils::createHLayout(m_frame, m, m, m, m, 0);

    m_listView = new ZRListView(ratio, this);
    m_listView->setCursor(Qt::PointingHandCursor);
    m_listView->setObjectName(QStringLiteral("zrComboEditList"));
    ZRAccessible::followLanguage(m_listView, [this] {
        ZRAccessible::setFallbackName(m_listView, ZRComboPopupView::tr("Choices"));
    });
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_vScrollBar = new ZRScrollBar(this, ratio);
    m_listView->setVerticalScrollBar(m_vScrollBar);
    m_innerLayout->addWidget(m_listView);

    m_shadowEffect = new QGraphicsDropShadowEffect(this);
    m_shadowEffect->setBlurRadius(2 * m);
    m_shadowEffect->setOffset(0, 0);
    m_listView->setGraphicsEffect(m_shadowEffect);

    connect(m_listView, &QAbstractItemView::clicked, this, &ZRComboPopupView::listViewItemClicked);

    applyThemeColors(ratio);
    ZRThemePrivate::onChanged(this, [this, ratio] { applyThemeColors(ratio); });
}

// The rules select the list by the object name given in the constructor, so the two must change
// together. The first string fills its numbers in turn: at ratio 1.5 the bar is 12 wide and its
// handle has radius 6. The list's own radius comes from a second string with its own %1.
void ZRComboPopupView::applyThemeColors(double ratio)
{
    const ZRTheme* theme = ZRTheme::instance();
    m_shadowEffect->setColor(theme->color(ZRTheme::Shadow));
    // arg(double) writes the shortest general form: 12 for 1.5, 10.4 for 1.3.
    m_listView->setStyleSheet(
        QStringLiteral("QListView#zrComboEditList QScrollBar:vertical{background:%3;width:%1px;}"
                       "QListView#zrComboEditList QScrollBar::handle:vertical{background:%4;width:%1px;"
                       "border-radius:%2px;}")
            .arg(ZRRatio::scaled(8, ratio))
            .arg(ZRRatio::scaled(4, ratio))
            .arg(theme->styleName(ZRTheme::ScrollTrack), theme->styleName(ZRTheme::ScrollHandle))
        + QStringLiteral("QListView#zrComboEditList{border-radius:%1px;}").arg(8 * ratio));
}

// The popup keeps ownership; ZRComboEdit uses the list to set model and delegate and to filter its
// keys.
ZRListView* ZRComboPopupView::listView() const
{
    return m_listView;
}

int ZRComboPopupView::shadowMargin() const
{
    return m_shadowMargin;
}
