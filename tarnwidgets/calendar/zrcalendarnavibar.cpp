// SPDX-License-Identifier: MIT
#include "zrcalendarnavibar.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrcontrolsenums.h"
#include "zrdrawuiutils.h"
#include "zrimagebutton.h"
#include "zrlog_p.h"
#include "zrratio_p.h"
#include "zrstyledmaskframe.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMap>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Lays out four arrow buttons around a month label with a thin line below, and turns clicks into
// signals without changing the date itself. A date comes in only through setCurrentDate(), which
// formats it by the stored settings and does not keep it; changed format settings therefore wait
// for the next call. The constructor runs creation, connections, icons and colours, then sizes,
// and the later steps need the widgets created by the first. Icons are chosen again when the
// layout direction changes and the label colour is written again when the theme does.
QMap<int, QString> navigationIcons(const QString& name)
{
    // The two-argument arg() fills both places in one pass: "nextYear" with "hover" gives
    // ":/Icons/controls/calendar_nextYear_hover.svg".
    const QString base = QStringLiteral(":/Icons/controls/calendar_%1_%2.svg");
    return {{ZRControlsEnums::Normal, base.arg(name, QStringLiteral("default"))},
            {ZRControlsEnums::Hover, base.arg(name, QStringLiteral("hover"))},
            {ZRControlsEnums::Pressed, base.arg(name, QStringLiteral("pressed"))}};
}

} // namespace

ZRCalendarNaviBar::ZRCalendarNaviBar(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
    drawUI();
    initConnect();
    initData();
    resizeUI();
}

void ZRCalendarNaviBar::setCurrentDate(const QDate& date)
{
    if (!date.isValid()) {
        ZRLOG_WARN("<ZRCalendarNaviBar> invalid date ignored, the label keeps %s",
                   m_dateLabel->text().toUtf8().constData());
        return;
    }
    // Only numbers go through the printf-style templates; the caller's texts are joined
    // as they are, so a "%" in them stays a "%".
    const QString year = QString::asprintf("%04d", date.year());
    // Padding to two digits keeps the label's length steady: March becomes "03".
    const QString month = QString::asprintf("%02d", date.month());
    // The text starts empty and stays so if no branch below matches the format.
    QString text;
    // The English form takes precedence over the date format and uses neither of the two custom
    // texts. The locale is named explicitly, so the month name does not depend on the
    // application's own locale.
    if (m_languageType) {
        text = QLocale(QLocale::English).monthName(date.month(), QLocale::ShortFormat) + QLatin1Char(' ') + year;
    } else if (m_dateFormat == YearMonthSuffixed) {
        text = year + m_firstText + QLatin1Char(' ') + month + m_secondText;
    } else if (m_dateFormat == YearMonthSeparated) {
        // The second text is not used here. With the default "/" as first text, March 2024 reads
        // "2024/03".
        text = year + m_firstText + month;
    }
    m_dateLabel->setText(text);
}

void ZRCalendarNaviBar::setDateFormat(EDateFormat format, const QString& firstText, const QString& secondText)
{
    // The label cannot be rebuilt at this point because the bar does not store the date it shows.
    m_dateFormat = format;
    m_firstText = firstText;
    m_secondText = secondText;
}

void ZRCalendarNaviBar::setDateTextColor(const QColor& color)
{
    m_dateTextColor.set(color);
    applyDateTextColor();
}

void ZRCalendarNaviBar::applyDateTextColor()
{
    // The style sheet holds the colour as fixed text, so it does not follow the theme by itself;
    // initData() has this method called again on a theme change.
    if (m_dateLabel)
        m_dateLabel->setStyleSheet(QStringLiteral("color:%1;").arg(m_dateTextColor.value().name()));
}

void ZRCalendarNaviBar::showSplitline(bool show)
{
    m_splitLine->setVisible(show);
}

void ZRCalendarNaviBar::setLanguageType(bool english)
{
    m_languageType = english;
}

void ZRCalendarNaviBar::drawUI()
{
    setObjectName(QStringLiteral("zrCalendarNaviBar"));
    m_mainLayout = ZRDrawUIUtils::createVLayout(this, 0, 0, 0, 0, 0);
    // This layout starts without a parent and gets one when it is added to the main layout below.
    m_buttonLayout = ZRDrawUIUtils::createHLayout(nullptr, 0, 0, 0, 0, 0);

    // The buttons start without icons; initData() supplies them once the layout direction can be
    // asked for.
    m_prevYearBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_prevMonthBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_dateLabel = new QLabel(this);
    m_dateLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    m_nextMonthBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_nextYearBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    // The casts give the braced list a single element type, without which it could not be deduced
    // from button and label pointers. The list's order is the order on screen, mirrored when the
    // layout runs right to left.
    for (QWidget* w : {static_cast<QWidget*>(m_prevYearBtn), static_cast<QWidget*>(m_prevMonthBtn),
                       static_cast<QWidget*>(m_dateLabel), static_cast<QWidget*>(m_nextMonthBtn),
                       static_cast<QWidget*>(m_nextYearBtn)})
        m_buttonLayout->addWidget(w, 0, Qt::AlignVCenter);

    ZRAccessible::followLanguage(this, [this] {
        ZRAccessible::setFallbackName(m_prevYearBtn, tr("Previous year"));
        ZRAccessible::setFallbackName(m_prevMonthBtn, tr("Previous month"));
        ZRAccessible::setFallbackName(m_nextMonthBtn, tr("Next month"));
        ZRAccessible::setFallbackName(m_nextYearBtn, tr("Next year"));
    });

    m_splitLine = new ZRStyledMaskFrame(ratio(), this);
    m_mainLayout->addLayout(m_buttonLayout, 0);
    m_mainLayout->addWidget(m_splitLine, 0);
}

void ZRCalendarNaviBar::initConnect()
{
    // The button is the context object, so the connection ends with it, and the direct type relays
    // the click at once within the button's own signal.
    connect(m_prevYearBtn, &QAbstractButton::clicked, m_prevYearBtn, [this] { Q_EMIT prevYearBtnClicked(); },
            Qt::DirectConnection);
    connect(m_prevMonthBtn, &QAbstractButton::clicked, m_prevMonthBtn, [this] { Q_EMIT prevMonthBtnClicked(); },
            Qt::DirectConnection);
    connect(m_nextYearBtn, &QAbstractButton::clicked, m_nextYearBtn, [this] { Q_EMIT nextYearBtnClicked(); },
            Qt::DirectConnection);
    connect(m_nextMonthBtn, &QAbstractButton::clicked, m_nextMonthBtn, [this] { Q_EMIT nextMonthBtnClicked(); },
            Qt::DirectConnection);
}

void ZRCalendarNaviBar::initData()
{
    // Right to left "previous" stands on the right and points that way.
    ZRAccessible::followLayoutDirection(this, [this] {
        // Only the pictures are exchanged. Each button keeps its signal and its accessible name,
        // so a click on "previous" still means previous in both directions.
        const bool rtl = isRightToLeft();
        m_prevYearBtn->setIcons(navigationIcons(rtl ? QStringLiteral("nextYear") : QStringLiteral("preYear")));
        m_nextYearBtn->setIcons(navigationIcons(rtl ? QStringLiteral("preYear") : QStringLiteral("nextYear")));
        m_prevMonthBtn->setIcons(navigationIcons(rtl ? QStringLiteral("nextMonth") : QStringLiteral("preMonth")));
        m_nextMonthBtn->setIcons(navigationIcons(rtl ? QStringLiteral("preMonth") : QStringLiteral("nextMonth")));
    });
    applyDateTextColor();
    ZRThemePrivate::onChanged(this, [this] { applyDateTextColor(); });
    m_splitLine->setBorderWidth(0);
    ZRStyledMaskFrame* line = m_splitLine;
    ZRThemePrivate::follow(
        line, ZRTheme::Divider, [line] { return line->bkColor(); }, [line](const QColor& c) { line->setBKColor(c); });
}

void ZRCalendarNaviBar::resizeUI()
{
    const double r = ratio();
    m_buttonLayout->setSpacing(ZRRatio::scaled(8, r));
    const int side = ZRRatio::scaled(32, r);
    for (ZRImageButton* b : {m_prevYearBtn, m_prevMonthBtn, m_nextMonthBtn, m_nextYearBtn})
        b->setFixedSize(side, side);
    m_dateLabel->setFixedHeight(ZRRatio::scaled(20, r));
    m_dateLabel->setFont(ZRDrawUIUtils::createFont(m_dateLabel, ZRRatio::scaled(16, r), 50));
    // The ratio itself is the length scaled here, with a floor of 1: a ratio of 0.5 still gives a
    // line one pixel high instead of letting it vanish.
    m_splitLine->setFixedHeight(ZRRatio::scaled(std::max(1.0, r), 1.0));
}
