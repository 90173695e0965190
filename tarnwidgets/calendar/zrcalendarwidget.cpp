// SPDX-License-Identifier: MIT
#include "zrcalendarwidget.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrcalendarcontrol.h"
#include "zrcalendarfooterbar.h"
#include "zrcalendarnavibar.h"
#include "zrdrawuiutils.h"
#include "zrlog_p.h"
#include "zrratio_p.h"
#include "zrstyledmaskframe.h"

#include <QEvent>
#include <QGraphicsDropShadowEffect>
#include <QHeaderView>
#include <QPalette>
#include <QStandardItemModel>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

// Assembles a navigation bar, a month grid and a footer into one calendar and keeps label,
// selection and page in step. A navigation click turns the grid's page, the page change moves the
// selection into that month, and the selection change updates the label and emits dateSelected().
// The constructor's order counts: drawUI() creates the widgets and the day-name model,
// initCalendarItemSize() finds the inner table and gives its header that model, and the later
// steps style what was found. Unless a date was given before, the first show selects today.
ZRCalendarWidget::ZRCalendarWidget(double ratio, QWidget* parent)
    : ZRWidget(ratio, parent)
{
    drawUI();
    initCalendarItemSize();
    initConnect();
    customCalendarStyle();
    initData();
    resizeUI();
    m_naviBar->showSplitline(true);
    m_splitLine->setVisible(true);
}

ZRCalendarWidget::ZRCalendarWidget(QWidget* parent)
    : ZRCalendarWidget(1.0, parent)
{
}

void ZRCalendarWidget::initlize()
{
    // Setting this first means that later shows do not come back here and throw away the user's
    // selection.
    m_dateGiven = true;
    m_calendarControl->setSelectedDate(m_calendarControl->today());
    // The selection is read back because the grid may have moved today into its allowed range.
    // Label and signal are handled here as well, since the grid reports nothing if today was
    // selected already; if it was not, listeners hear the date from handleDateSelectionChanged()
    // too.
    const QDate selected = m_calendarControl->selectedDate();
    m_naviBar->setCurrentDate(selected);
    ZRAccessible::notifyDescriptionChanged(this);
    Q_EMIT dateSelected(selected);
}

QDate ZRCalendarWidget::selectedDate()
{
    return m_calendarControl->selectedDate();
}

void ZRCalendarWidget::setSelectedDate(const QDate& date)
{
    if (!m_calendarControl)
        return;
    // From here on showEvent() leaves the selection alone, even if the calendar has not been shown
    // yet.
    m_dateGiven = true;
    // The grid reports no change for its own selection, so the label is refreshed here.
    if (date == m_calendarControl->selectedDate())
        m_naviBar->setCurrentDate(date);
    m_calendarControl->setSelectedDate(date);
}

void ZRCalendarWidget::setMinimumDate(const QDate& date)
{
    m_calendarControl->setMinimumDate(date);
}

// The first name belongs to Sunday, because customCalendarStyle() starts the week there. Names
// that differ from the built-in ones also stop the language handler in drawUI() from replacing
// them.
void ZRCalendarWidget::setDayNames(const QStringList& names)
{
    // The header's sections are the grid's columns: any other count than seven would put
    // day names over the wrong columns or past the grid.
    if (names.size() != 7) {
        // The cast matches the %d: the type of size() differs between Qt versions, and a variadic
        // call does not convert it.
        ZRLOG_WARN("<ZRCalendarWidget> setDayNames needs 7 names, got %d; the day names stay", int(names.size()));
        return;
    }
    if (m_dayNamesModel)
        m_dayNamesModel->setHorizontalHeaderLabels(names);
}

// This switches only the month label, and only from the next date it is given; the day names and
// the footer caption have their own sources.
void ZRCalendarWidget::setLanguageType(bool english)
{
    m_naviBar->setLanguageType(english);
}

void ZRCalendarWidget::setShowIconConditionCallback(std::function<bool(const QDate&)> callback)
{
    if (m_calendarControl)
        m_calendarControl->setShowIconConditionCallback(std::move(callback));
}

void ZRCalendarWidget::setCalendarMargins(int left, int top, int right, int bottom)
{
    if (m_frameLayout)
        m_frameLayout->setContentsMargins(left, top, right, bottom);
}

void ZRCalendarWidget::showNaviBarSplitLine(bool show)
{
    m_naviBar->showSplitline(show);
}

void ZRCalendarWidget::showFooterBarSplitLine(bool show)
{
    m_splitLine->setVisible(show);
}

void ZRCalendarWidget::enableDropShadow(bool enable)
{
    // The effect is created at the first call and kept, so its offset and blur are set once. Its
    // colour is refreshed by the theme handler in initData().
    if (!m_shadowEffect) {
        // Parented to the widget so that an effect never handed to the frame (a first call
        // that turns the shadow off) is not lost; once set, the frame owns it.
        m_shadowEffect = new QGraphicsDropShadowEffect(this);
        m_shadowEffect->setOffset(0, 0);
        m_shadowEffect->setColor(ZRTheme::instance()->color(ZRTheme::CalendarShadow));
        m_shadowEffect->setBlurRadius(8 * ratio());
    }
    if (enable) {
        // The area around the frame must let the background through, or the shadow would fall on
        // an opaque margin.
        setAttribute(Qt::WA_TranslucentBackground);
        setAutoFillBackground(false);
        // The shadow is drawn outside the frame, so the frame is moved in on all four sides to
        // leave it room within the widget.
        const int margin = ZRRatio::scaled(4, ratio());
        m_mainLayout->setContentsMargins(margin, margin, margin, margin);
        m_calendarFrame->setGraphicsEffect(m_shadowEffect);
    } else {
        m_mainLayout->setContentsMargins(0, 0, 0, 0);
    }
}

void ZRCalendarWidget::setToday(const QDate& date)
{
    m_calendarControl->setToday(date);
    // The grid's setter only stores the date; this requests the repaint that moves the ring and
    // the icons. The selection stays where it is.
    m_calendarControl->update();
}

ZRCalendarNaviBar* ZRCalendarWidget::naviBar() const
{
    return m_naviBar;
}

ZRCalendarFooterBar* ZRCalendarWidget::footerBar() const
{
    return m_footerBar;
}

QPointer<QHeaderView> ZRCalendarWidget::dayNamesView()
{
    // The header belongs to the grid's table view, so callers get a guarded pointer that turns
    // null if the header is destroyed.
    return m_dayNamesView;
}

void ZRCalendarWidget::handleNextYearClicked()
{
    // Turning the page is all that happens here. The grid's currentPageChanged() leads to
    // handleCurrentpageChanged(), which moves the selection, and the label follows from there; the
    // three handlers below work the same way.
    m_calendarControl->showNextYear();
}

void ZRCalendarWidget::handleNextMonthClicked()
{
    m_calendarControl->showNextMonth();
}

void ZRCalendarWidget::handlePrevYearClicked()
{
    m_calendarControl->showPreviousYear();
}

void ZRCalendarWidget::handlePrevMonthClicked()
{
    m_calendarControl->showPreviousMonth();
}

void ZRCalendarWidget::handleControlBtnClicked()
{
    const QDate today = m_calendarControl->today();
    // This has to be read before the selection moves, or it would hold true whenever today can be
    // selected. With the 3rd selected and today the 5th, the first click reports false and a
    // second one true.
    const bool wasToday = m_calendarControl->selectedDate() == today;
    m_calendarControl->setSelectedDate(today);
    // The button counts as a click on today, so dateClicked() is sent although no cell was
    // pressed. Any dateSelected() caused by the line above has gone out before it.
    Q_EMIT dateClicked(today);
    Q_EMIT todayBtnClicked(wasToday);
}

void ZRCalendarWidget::handleCurrentpageChanged(int year, int month)
{
    // The first of the month serves to check the page and to get the month's length. The lower
    // bound of 1 in the calculation below covers an invalid selection, whose day() is 0.
    const QDate first(year, month, 1);
    if (!first.isValid())
        return;
    // Keep the day of the month, but never past the end of a shorter month (31 January
    // pages to 29 February, not to an invalid date the grid would ignore).
    const int day = std::min(std::max(1, m_calendarControl->selectedDate().day()), first.daysInMonth());
    // If this changes the selection, handleDateSelectionChanged() runs within the call and updates
    // the label. It also emits dateSelected(), so listeners must cope with hearing the same date
    // twice for one page turn.
    m_calendarControl->setSelectedDate(QDate(year, month, day));
    // The grid may have moved the date into its minimum..maximum range; report what it selected.
    Q_EMIT dateSelected(m_calendarControl->selectedDate());
}

void ZRCalendarWidget::handleDateSelectionChanged()
{
    // The slot serves clicks, keys and calls from code alike, so it asks the grid for the date
    // rather than relying on how the change came about.
    const QDate selected = m_calendarControl->selectedDate();
    m_naviBar->setCurrentDate(selected);
    ZRAccessible::notifyDescriptionChanged(this);
    Q_EMIT dateSelected(selected);
}

void ZRCalendarWidget::handleDateClicked(QDate clickedDate)
{
    Q_EMIT dateClicked(clickedDate);
    // A click on the day already selected changes no selection, so dateSelected() is sent from
    // here as well. A click on another day produces it through handleDateSelectionChanged() too.
    Q_EMIT dateSelected(clickedDate);
}

void ZRCalendarWidget::drawUI()
{
    m_mainLayout = ZRDrawUIUtils::createVLayout(this, 0, 0, 0, 0, 0);

    m_calendarFrame = new ZRStyledMaskFrame(ratio(), this);
    m_calendarFrame->setObjectName(QStringLiteral("zrCalendarWidget"));
    m_mainLayout->addWidget(m_calendarFrame, 0);
    m_frameLayout = ZRDrawUIUtils::createVLayout(m_calendarFrame, 0, 0, 0, 0, 0);

    // The bars and the grid are created with this widget as parent, but become children of the
    // frame once their layouts are installed in it. The frame's graphics effect and margins
    // therefore apply to them.
    m_naviBar = new ZRCalendarNaviBar(ratio(), this);
    m_controlLayout = ZRDrawUIUtils::createVLayout(nullptr, 0, 0, 0, 0, 0);
    m_calendarControl = new ZRCalendarControl(ratio(), this);
    m_controlLayout->addWidget(m_calendarControl, 0, Qt::AlignHCenter);

    m_footerBar = new ZRCalendarFooterBar(ratio(), this);
    m_splitLine = new ZRStyledMaskFrame(ratio(), this);

    m_frameLayout->addWidget(m_naviBar, 0);
    m_frameLayout->addLayout(m_controlLayout);
    // Spare height collects here, which keeps the footer and its line at the bottom edge.
    m_frameLayout->addStretch();
    QVBoxLayout* footerLayout = ZRDrawUIUtils::createVLayout(nullptr, 0, 0, 0, 0, 0);
    footerLayout->addWidget(m_splitLine);
    footerLayout->addWidget(m_footerBar);
    m_frameLayout->addLayout(footerLayout);

    // The model must exist before initCalendarItemSize() hands it to the header.
    m_dayNamesModel = new QStandardItemModel(this);
    // The day names follow the language until the application gives its own.
    ZRAccessible::followLanguage(this, [this, shown = QStringList()]() mutable {
        if (!m_dayNamesModel)
            return;
        QStringList current;
        for (int c = 0; c < m_dayNamesModel->columnCount(); ++c)
            current << m_dayNamesModel->headerData(c, Qt::Horizontal).toString();
        // The list is empty on the first run, so the names are written. On later runs, a model
        // that no longer holds the names written last has been given others, and those stay.
        if (!shown.isEmpty() && current != shown)
            return;
        shown = QStringList{tr("Sun"), tr("Mon"), tr("Tue"), tr("Wed"), tr("Thu"), tr("Fri"), tr("Sat")};
        // Setting the labels also raises the model's column count from 0 to 7, which gives the
        // header its seven sections.
        m_dayNamesModel->setHorizontalHeaderLabels(shown);
    });
}

void ZRCalendarWidget::initCalendarItemSize()
{
    if (!m_calendarControl)
        return;
    auto* view = m_calendarControl->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    // Without the inner table there is nothing to size or filter, and the members stay null, which
    // the later steps check. A table already stored makes a second call do nothing, so the filter
    // and the header are set up once.
    if (!view || m_calendarView)
        return;
    // Wheel events over a scroll area arrive at its viewport, so the filter sits there and not on
    // the view.
    view->viewport()->installEventFilter(this);
    m_calendarView = view;
    m_dayNamesView = view->horizontalHeader();
    // The header takes its names from a model of its own instead of the grid's.
    // customCalendarStyle() turns off the calendar's built-in row of day names, so they appear
    // once.
    m_dayNamesView->setModel(m_dayNamesModel);
    m_dayNamesView->setVisible(true);
    const int side = ZRRatio::scaled(44, ratio());
    for (QHeaderView* header : {view->verticalHeader(), view->horizontalHeader()}) {
        // Fixed mode together with equal minimum and maximum pins rows and columns to one size. At
        // ratio 1 the seven columns take 7 * 44 = 308 pixels.
        header->setSectionResizeMode(QHeaderView::Fixed);
        header->setMinimumSectionSize(side);
        header->setMaximumSectionSize(side);
    }
}

void ZRCalendarWidget::initConnect()
{
    connect(m_naviBar, &ZRCalendarNaviBar::nextYearBtnClicked, this, &ZRCalendarWidget::handleNextYearClicked);
    connect(m_naviBar, &ZRCalendarNaviBar::nextMonthBtnClicked, this, &ZRCalendarWidget::handleNextMonthClicked);
    connect(m_naviBar, &ZRCalendarNaviBar::prevMonthBtnClicked, this, &ZRCalendarWidget::handlePrevMonthClicked);
    connect(m_naviBar, &ZRCalendarNaviBar::prevYearBtnClicked, this, &ZRCalendarWidget::handlePrevYearClicked);
    connect(m_footerBar, &ZRCalendarFooterBar::controlButtonClicked, this,
            &ZRCalendarWidget::handleControlBtnClicked);
    connect(m_calendarControl, &QCalendarWidget::clicked, this, &ZRCalendarWidget::handleDateClicked);
    connect(m_calendarControl, &QCalendarWidget::selectionChanged, this,
            &ZRCalendarWidget::handleDateSelectionChanged);
    connect(m_calendarControl, &QCalendarWidget::currentPageChanged, this,
            &ZRCalendarWidget::handleCurrentpageChanged);
}

void ZRCalendarWidget::customCalendarStyle()
{
    if (!m_calendarControl)
        return;
    // The separate navigation bar takes over from the built-in one, and the week numbers and the
    // built-in day names go as well.
    m_calendarControl->setNavigationBarVisible(false);
    m_calendarControl->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    m_calendarControl->setHorizontalHeaderFormat(QCalendarWidget::NoHorizontalHeader);
    m_calendarControl->setGridVisible(false);
    m_calendarControl->setSelectionMode(QCalendarWidget::SingleSelection);
    // The week must start on Sunday whatever the locale says, because the header names are listed
    // from Sunday on.
    m_calendarControl->setFirstDayOfWeek(Qt::Sunday);
    // Weekends look like every other day.
    applyThemeColors();
    m_calendarControl->installEventFilter(this);
    // The cell painter draws the selection as a circle; the view's own selection square
    // behind the cell would frame it in the style's highlight colour.
    if (m_calendarView) {
        QPalette palette = m_calendarView->palette();
        palette.setColor(QPalette::Highlight, Qt::transparent);
        m_calendarView->setPalette(palette);
    }
}

void ZRCalendarWidget::initData()
{
    m_splitLine->setBorderWidth(0);
    ZRStyledMaskFrame* line = m_splitLine;
    ZRThemePrivate::follow(
        line, ZRTheme::Divider, [line] { return line->bkColor(); }, [line](const QColor& c) { line->setBKColor(c); });
    // These colours are plain copies in text formats and frames, so they are written again after a
    // theme change. The shadow is tested because it exists only after the first call of
    // enableDropShadow().
    ZRThemePrivate::onChanged(this, [this] {
        applyThemeColors();
        const QColor surface = ZRTheme::instance()->color(ZRTheme::Surface);
        m_calendarFrame->setBKColor(surface);
        m_calendarFrame->setBorderColor(surface);
        if (m_shadowEffect)
            m_shadowEffect->setColor(ZRTheme::instance()->color(ZRTheme::CalendarShadow));
    });
}

void ZRCalendarWidget::applyThemeColors()
{
    QTextCharFormat format;
    format.setBackground(QBrush(Qt::transparent));
    format.setForeground(QBrush(ZRTheme::instance()->color(ZRTheme::Text)));
    m_calendarControl->setHeaderTextFormat(format);
    m_calendarControl->setWeekdayTextFormat(Qt::Saturday, format);
    // QCalendarWidget gives weekends a text format of their own, so both days have to be
    // overridden one by one.
    m_calendarControl->setWeekdayTextFormat(Qt::Sunday, format);
}

void ZRCalendarWidget::resizeUI()
{
    const double r = ratio();
    m_naviBar->setFixedHeight(ZRRatio::scaled(50, r));
    // The floor of 1 keeps the line visible at ratios below 1.
    m_splitLine->setFixedHeight(ZRRatio::scaled(std::max(1.0, r), 1.0));
    m_mainLayout->setSpacing(ZRRatio::scaled(5, r));
    const QColor surface = ZRTheme::instance()->color(ZRTheme::Surface);
    m_calendarFrame->setFrameStyle(0, ZRRatio::scaled(8, r), surface, surface);
    // At ratio 1 six weeks of 44-pixel rows need 264 pixels, which leaves 86 of the 350 for the
    // day names and some slack.
    m_calendarControl->setMinimumHeight(ZRRatio::scaled(350, r));
    if (m_dayNamesView)
        m_dayNamesView->setFont(ZRDrawUIUtils::createFont(m_dayNamesView, ZRRatio::scaled(14, r), 50));
}

bool ZRCalendarWidget::eventFilter(QObject* watched, QEvent* event)
{
    // The wheel would page the grid behind the navigation bar's back.
    if (m_calendarView && watched == m_calendarView->viewport() && event->type() == QEvent::Wheel)
        return true;
    // Other events pass through: the base implementation returns false, so the watched object
    // still handles them.
    return QObject::eventFilter(watched, event);
}

void ZRCalendarWidget::showEvent(QShowEvent* event)
{
    ZRWidget::showEvent(event);
    // Waiting for the first show gives listeners connected after construction the initial
    // dateSelected(), and lets a setToday() or setSelectedDate() made before it take effect.
    if (!m_dateGiven)
        initlize();
}
