// SPDX-License-Identifier: MIT
#include "zrcalendarfooterbar.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrdrawuiutils.h"
#include "zrratio_p.h"
#include "zrtextbutton.h"

#include <QHBoxLayout>

// Builds a bar around one centred button, keeps its colours and caption in step with theme and
// language, and passes its clicks on as controlButtonClicked(). The constructor's order is
// binding: drawUI() creates the button and the other three steps use it without a null check.
// Callers can replace the caption or disable the button later, and a replaced caption then
// survives language changes.
ZRCalendarFooterBar::ZRCalendarFooterBar(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
    drawUI();
    initConnect();
    initData();
    resizeUI();
}

ZRTextButton* ZRCalendarFooterBar::controlButton() const
{
    return m_controlButton;
}

void ZRCalendarFooterBar::setControlBtnText(const QString& text)
{
    m_controlButton->setText(text);
}

void ZRCalendarFooterBar::setEnableContrlButton(bool enable)
{
    m_controlButton->setEnabled(enable);
}

void ZRCalendarFooterBar::drawUI()
{
    setObjectName(QStringLiteral("zrCalendarFooterBar"));
    m_layout = ZRDrawUIUtils::createHLayout(this, 0, 0, 0, 0, 0);
    m_controlButton = new ZRTextButton(ratio(), this);
    m_controlButton->setObjectName(QStringLiteral("zrCalendarCtrlBtn"));
    m_layout->addWidget(m_controlButton, 0, Qt::AlignHCenter | Qt::AlignVCenter);
}

void ZRCalendarFooterBar::initConnect()
{
    // The lambda drops the checked flag that clicked() carries, since the bar's signal has no
    // argument.
    connect(m_controlButton, &QAbstractButton::clicked, this, [this] { Q_EMIT controlButtonClicked(); });
}

void ZRCalendarFooterBar::initData()
{
    m_controlButton->setButtonColorStyle(static_cast<ZRTextButton::TextButtonColorStyle>(1));
    // The colours invert on press: normally link-coloured text and border on the surface colour,
    // while pressed the link colour fills the button and the text takes the colour meant to stand
    // on it.
    ZRTextButton* b = m_controlButton;
    ZRThemePrivate::follow(
        b, ZRTheme::Surface, [b] { return b->bgColor_primary(); }, [b](const QColor& c) { b->setBgColor_primary(c); });
    ZRThemePrivate::follow(
        b, ZRTheme::Link, [b] { return b->bdColor_primary(); }, [b](const QColor& c) { b->setBdColor_primary(c); });
    ZRThemePrivate::follow(
        b, ZRTheme::Link, [b] { return b->bgColor_pressed(); }, [b](const QColor& c) { b->setBgColor_pressed(c); });
    ZRThemePrivate::follow(
        b, ZRTheme::Link, [b] { return b->txtColor_primary(); }, [b](const QColor& c) { b->setTxtColor_primary(c); });
    ZRThemePrivate::follow(
        b, ZRTheme::TextOnLink, [b] { return b->txtColor_pressed(); },
        [b](const QColor& c) { b->setTxtColor_pressed(c); });
    // The text follows the language until the application gives one of its own.
    ZRAccessible::followLanguage(this, [this, shown = QString()]() mutable {
        // The lambda remembers the caption it wrote last. It is null on the first run, so that run
        // always writes; later, a caption that differs from it must have come from elsewhere and
        // is kept.
        if (m_controlButton->text() != shown && !shown.isNull())
            return;
        shown = tr("Today");
        m_controlButton->setText(shown);
    });
}

void ZRCalendarFooterBar::resizeUI()
{
    const double r = ratio();
    setContentsMargins(0, ZRRatio::scaled(5, r), 0, ZRRatio::scaled(5, r));
    // At ratio 1 the 30-pixel button and the two 5-pixel margins set above add up to a bar 40
    // pixels high.
    m_controlButton->setFixedSize(ZRRatio::scaled(176, r), ZRRatio::scaled(30, r));
    m_controlButton->setBorderWidth(ZRRatio::scaledCeil(1, r));
    m_controlButton->setButtonTextFontSize(16 * r);
}
