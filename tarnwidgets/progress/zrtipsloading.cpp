// SPDX-License-Identifier: MIT
#include "zrtipsloading.h"

#include "zrdrawuiutils.h"
#include "zrloading.h"
#include "zrratio_p.h"
#include "zrtextbutton.h"
#include "zrtheme_p.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

// Builds a panel with a turning circle, a text and a button, in three stages whose order matters:
// drawUI() creates the children and the layout, then initConnect() and resizeUI() use those
// pointers without testing them. The setters pass their values on to the children. The text colour
// is kept in a member and turned into a style sheet, which is rebuilt when the theme changes. Each
// resize of the panel sets the width at which the text wraps.
ZRTipsLoading::ZRTipsLoading(double ratio, QWidget* parent)
    : ZRStyledMaskFrame(ratio, parent)
{
    drawUI();
    initConnect();
    resizeUI();
}

ZRTipsLoading::ZRTipsLoading(QWidget* parent)
    : ZRTipsLoading(1.0, parent)
{
}

void ZRTipsLoading::setTipsText(const QString& text)
{
    if (m_tipsText)
        m_tipsText->setText(text);
}

void ZRTipsLoading::setTipsTextColor(const QColor& color)
{
    // Stored before it is applied, since applyTipsTextColor() reads the member and runs again on a
    // theme change.
    m_tipsTextColor.set(color);
    applyTipsTextColor();
}

void ZRTipsLoading::applyTipsTextColor()
{
    // name() leaves out the alpha channel, so white at half opacity becomes plain #ffffff.
    if (m_tipsText)
        m_tipsText->setStyleSheet(
            QStringLiteral("QLabel#loadingTipsTxt{color:%1}").arg(m_tipsTextColor.value().name()));
}

void ZRTipsLoading::setTipsButtonText(const QString& text)
{
    if (m_tipsButton)
        m_tipsButton->setText(text);
}

void ZRTipsLoading::showTipsText(bool show)
{
    if (m_tipsText)
        m_tipsText->setVisible(show);
}

void ZRTipsLoading::showTipsButton(bool show)
{
    if (m_tipsButton)
        m_tipsButton->setVisible(show);
}

void ZRTipsLoading::drawUI()
{
    setStyledMaskType(RoundedRectMask, true);
    setBorderRadius(0);
    setBorderWidth(0);
    ZRThemePrivate::follow(
        this, ZRTheme::TipsPanel, [this] { return bkColor(); }, [this](const QColor& c) { setBKColor(c); });

    m_layout = ZRDrawUIUtils::createVLayout(this, 0, 0, 0, 0, 0);

    m_tipsText = new QLabel(this);
    m_tipsText->setWordWrap(true);
    // Must match the selector in applyTipsTextColor(), or the label loses its colour; set before
    // the first style sheet is applied.
    m_tipsText->setObjectName(QStringLiteral("loadingTipsTxt"));
    m_tipsText->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    applyTipsTextColor();
    ZRThemePrivate::onChanged(this, [this] { applyTipsTextColor(); });

    m_tipsButton = new ZRTextButton(ratio(), this);
    m_tipsButton->setObjectName(QStringLiteral("loadingTipsBtn"));
    // The functions below capture the button itself, so they depend on nothing else in the panel.
    ZRTextButton* button = m_tipsButton;
    ZRThemePrivate::follow(
        button, ZRTheme::Accent, [button] { return button->bgColor_primary(); },
        [button](const QColor& c) { button->setBgColor_primary(c); });
    ZRThemePrivate::follow(
        button, ZRTheme::Accent, [button] { return button->bgColor_hovered(); },
        [button](const QColor& c) { button->setBgColor_hovered(c); });
    ZRThemePrivate::follow(
        button, ZRTheme::TextOnAccent, [button] { return button->txtColor_primary(); },
        [button](const QColor& c) { button->setTxtColor_primary(c); });

    m_loading = new ZRLoading(ratio(), this);
    m_loading->setLoadingImage(QStringLiteral(":/images/Icons/loading_circle.svg"));

    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    // This stretch and the equal one at the end keep the stack centred vertically. A hidden text
    // or button takes no room in the layout, so the remaining items move together.
    m_layout->addStretch();
    m_layout->addWidget(m_loading, 0, centred);
    m_layout->addWidget(m_tipsText, 0, centred);
    m_layout->addWidget(m_tipsButton, 0, centred);
    m_layout->addStretch();
}

void ZRTipsLoading::initConnect()
{
    // Drops the checked flag that clicked() carries; with this as context, the connection ends
    // with the panel.
    connect(m_tipsButton, &QAbstractButton::clicked, this, [this]() { Q_EMIT tipsBtnClicked(); });
}

void ZRTipsLoading::resizeUI()
{
    const double r = ratio();
    m_tipsText->setFont(ZRDrawUIUtils::createFont(m_tipsText, ZRRatio::scaled(24, r), 50));
    m_layout->setSpacing(ZRRatio::scaled(24, r));
    // The SVG fills its widget, so this side alone sets the circle's size: 64 at ratio 1.5 gives
    // 96. The fixed size also stops the layout from stretching it.
    const int side = ZRRatio::scaled(64, r);
    m_loading->setFixedSize(side, side);
    m_tipsButton->setButtonTextFontSize(16 * r);
}

// A word-wrapped label that is aligned in a layout gets only the width it prefers, so the width is
// fixed here: a 400 pixel panel wraps its text at 390.
void ZRTipsLoading::resizeEvent(QResizeEvent* event)
{
    ZRStyledMaskFrame::resizeEvent(event);
    // A panel narrower than 10 pixels leaves no room rather than a negative width.
    if (m_tipsText)
        m_tipsText->setFixedWidth(qMax(0, event->size().width() - 10));
}
