// SPDX-License-Identifier: MIT
#include "zrbasestyletitlebar.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrarrowtooltip.h"
#include "zrcontrolsenums.h"
#include "zrdrawuiutils.h"
#include "zrimagebutton.h"
#include "zrratio_p.h"
#include "zrtext.h"
#include "zrtooltip.h"

#include <QButtonGroup>
#include <QCursor>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QResizeEvent>

#include <algorithm>
#include <utility>

namespace {

// The title bar's icon sets, each with its images for the states normal, hover, pressed
// and disabled.
enum IconSet { ExportIcons, RefreshIcons, MinimizeIcons, MaximizeIcons, RestoreIcons, CloseIcons, ClearCacheIcons };

// Builds a title bar as one row, a title label, a stretch and a group of image buttons, and turns
// clicks on those buttons into the bar's signals. The constructor creates the children first, then
// sizes them, then connects them, and the later setters rely on those children being there. Clicks
// reach one slot through a button group, which is also the list used for sizing. Sizes are kept as
// design values and multiplied by the ratio when applied; in the by-ratio mode a resize of the bar
// works them out again. Theme, language and layout direction changes come in through callbacks
// that renew colours, accessible names and margins.
const char* const kIconPaths[][4] = {
    {":/Icons/Courseware/doc/export_doc_primary.svg", ":/Icons/Courseware/doc/export_doc_hover.svg",
     ":/Icons/Courseware/doc/export_doc_pressed.svg", ":/Icons/Courseware/doc/export_doc_disabled.svg"},
    {":/Icons/controls/dialog_refresh_primary.svg", ":/Icons/controls/dialog_refresh_hover.svg",
     ":/Icons/controls/dialog_refresh_pressed.svg", ":/Icons/controls/dialog_refresh_disabled.svg"},
    {":/Icons/controls/dialog_min_primary.svg", ":/Icons/controls/dialog_min_hover.svg",
     ":/Icons/controls/dialog_min_pressed.svg", ":/Icons/controls/dialog_min_disabled.svg"},
    {":/Icons/controls/dialog_max_primary.svg", ":/Icons/controls/dialog_max_hover.svg",
     ":/Icons/controls/dialog_max_pressed.svg", ":/Icons/controls/dialog_max_disabled.svg"},
    {":/Icons/controls/dialog_restore_primary.svg", ":/Icons/controls/dialog_restore_hover.svg",
     ":/Icons/controls/dialog_restore_pressed.svg", ":/Icons/controls/dialog_restore_disabled.svg"},
    {":/Icons/controls/dialog_close_primary.svg", ":/Icons/controls/dialog_close_hover.svg",
     ":/Icons/controls/dialog_close_pressed.svg", ":/Icons/controls/dialog_close_disabled.svg"},
    // The clear-cache button has no disabled image of its own and borrows the close one.
    {":/Icons/controls/dialog_clearCache_primary.svg", ":/Icons/controls/dialog_clearCache_hover.svg",
     ":/Icons/controls/dialog_clearCache_pressed.svg", ":/Icons/controls/dialog_close_disabled.svg"},
};

// Turns one row of the path table into the state-to-image map that ZRImageButton::setIcons()
// takes.
QMap<int, QString> iconsOf(IconSet set)
{
    // The enum value is used directly as the row number, so IconSet and the table must keep the
    // same order: RestoreIcons is 4 and picks the fifth row. A set added to one needs its row at
    // the same place in the other.
    const char* const(&paths)[4] = kIconPaths[set];
    return {
        {ZRControlsEnums::Normal, QString::fromLatin1(paths[0])},
        {ZRControlsEnums::Hover, QString::fromLatin1(paths[1])},
        {ZRControlsEnums::Pressed, QString::fromLatin1(paths[2])},
        {ZRControlsEnums::Disabled, QString::fromLatin1(paths[3])},
    };
}

} // namespace

ZRBaseStyleTitleBar::ZRBaseStyleTitleBar(double ratio, QWidget* parent)
    : ZRAbstractTitleBar(ratio, parent)
{
    setObjectName(QStringLiteral("zrBaseStyleTitleBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAutoFillBackground(true);
    // The two style sheet attributes let a plain widget paint a background given by a style sheet.
    setAttribute(Qt::WA_StyleSheet);
    setAttribute(Qt::WA_StyledBackground);
    setBorderWidth(0);
    setBorderRadius(4);
    // The theme gets a getter and a setter for the background, so it can read and replace the
    // colour without knowing this class.
    ZRThemePrivate::follow(
        this, ZRTheme::TitleBar, [this] { return bkColor(); }, [this](const QColor& c) { setBKColor(c); });
    setContentsMargins(0, 0, 0, 0);

    // The order matters: resizeUI() sizes the label, split line and buttons that drawUI() creates,
    // and initConnect() connects the button group made there.
    drawUI();
    resizeUI();
    initConnect();

    updateTitleColor(m_titleColor.value());
    // The title colour is written into a style sheet as text, so a theme change does not reach the
    // label by itself; the sheet has to be built again from the current value.
    ZRThemePrivate::onChanged(this, [this] { updateTitleColor(m_titleColor.value()); });
    // The bar is 40 high by design, for example 60 pixels at a ratio of 1.5. The window can
    // replace this through setTitleBarHeight().
    setFixedHeight(ZRRatio::scaled(40, ratio));
}

void ZRBaseStyleTitleBar::setTitleText(const QString& text)
{
    m_titleLabel->setText(text);
}

QString ZRBaseStyleTitleBar::titleText()
{
    return m_titleLabel->text();
}

// Stores the colour as well as applying it, because the theme callback set up in the constructor
// reads m_titleColor again at each change.
void ZRBaseStyleTitleBar::setTitleTextColor(const QColor& color)
{
    m_titleColor.set(color);
    updateTitleColor(color);
}

// The font holds until resizeUI() or, in the by-ratio mode, updateTitleSize() gives the label a
// new one.
void ZRBaseStyleTitleBar::setTitleTextFont(const QFont& font)
{
    m_titleLabel->setFont(font);
}

void ZRBaseStyleTitleBar::setTitleVisible(bool visible)
{
    m_titleLabel->setVisible(visible);
}

// isVisibleTo() asks whether the label would show if the bar did, so the answer is right even
// before the window is shown. isVisible() would give false then.
bool ZRBaseStyleTitleBar::titleVisible() const
{
    return m_titleLabel->isVisibleTo(this);
}

void ZRBaseStyleTitleBar::setTitleElideMode(Qt::TextElideMode mode)
{
    m_titleLabel->setTextElideMode(mode);
}

void ZRBaseStyleTitleBar::setTitleTipsEnable(bool enable)
{
    m_titleTipsEnable = enable;
}

bool ZRBaseStyleTitleBar::titleTipsEnable() const
{
    return m_titleTipsEnable;
}

void ZRBaseStyleTitleBar::setMinBtnVisible(bool visible)
{
    m_minBtn->setVisible(visible);
}

void ZRBaseStyleTitleBar::setMaxBtnVisible(bool visible)
{
    m_maxBtn->setVisible(visible);
}

void ZRBaseStyleTitleBar::setCloseBtnVisible(bool visible)
{
    m_closeBtn->setVisible(visible);
}

void ZRBaseStyleTitleBar::setRefreshBtnVisible(bool visible)
{
    m_refreshBtn->setVisible(visible);
}

void ZRBaseStyleTitleBar::setClearCacheBtnVisible(bool visible)
{
    m_clearCacheBtn->setVisible(visible);
}

// The line separates the export button from the buttons after it, so it would stand alone at the
// start of the row if it stayed when the button goes.
void ZRBaseStyleTitleBar::setExportBtnVisible(bool visible)
{
    m_exportBtn->setVisible(visible);
    m_splitLine->setVisible(visible);
}

bool ZRBaseStyleTitleBar::minBtnVisible() const
{
    return m_minBtn->isVisibleTo(this);
}

bool ZRBaseStyleTitleBar::maxBtnVisible() const
{
    return m_maxBtn->isVisibleTo(this);
}

bool ZRBaseStyleTitleBar::closeBtnVisible() const
{
    return m_closeBtn->isVisibleTo(this);
}

bool ZRBaseStyleTitleBar::refreshBtnVisible() const
{
    return m_refreshBtn->isVisibleTo(this);
}

bool ZRBaseStyleTitleBar::clearCacheBtnVisible() const
{
    return m_clearCacheBtn->isVisibleTo(this);
}

bool ZRBaseStyleTitleBar::exportBtnVisible() const
{
    return m_exportBtn->isVisibleTo(this);
}

void ZRBaseStyleTitleBar::setMinBtnEnable(bool enable)
{
    m_minBtn->setEnabled(enable);
}

void ZRBaseStyleTitleBar::setMaxBtnEnable(bool enable)
{
    m_maxBtn->setEnabled(enable);
}

void ZRBaseStyleTitleBar::setCloseBtnEnable(bool enable)
{
    m_closeBtn->setEnabled(enable);
}

// These images last, since nothing after drawUI() sets them again. The maximize button has no such
// setter here because updateMaxBtnStatus() replaces its images on each call.
void ZRBaseStyleTitleBar::setMinBtnSource(const QMap<int, QString>& icons)
{
    m_minBtn->setIcons(icons);
}

void ZRBaseStyleTitleBar::setRefreshBtnSource(const QMap<int, QString>& icons)
{
    m_refreshBtn->setIcons(icons);
}

void ZRBaseStyleTitleBar::setCloseBtnSource(const QMap<int, QString>& icons)
{
    m_closeBtn->setIcons(icons);
}

void ZRBaseStyleTitleBar::setExportBtnSource(const QMap<int, QString>& icons)
{
    m_exportBtn->setIcons(icons);
}

// The text is read when the pointer next enters the button; a tip already on screen keeps the old
// one.
void ZRBaseStyleTitleBar::setClearCacheBtnToolTips(const QString& text)
{
    m_clearCacheTipText = text;
}

void ZRBaseStyleTitleBar::enableCloseBtnTwiceClickCheck(bool enable, int interval)
{
    m_closeBtn->enableTwiceClickCheck(enable, interval);
}

void ZRBaseStyleTitleBar::enableRefreshBtnTwiceClickCheck(bool enable, int interval)
{
    m_refreshBtn->enableTwiceClickCheck(enable, interval);
}

QPoint ZRBaseStyleTitleBar::exportBtnPos() const
{
    return m_exportBtn->pos();
}

QSize ZRBaseStyleTitleBar::exportBtnSize() const
{
    return m_exportBtn->size();
}

// Keeps the design value and resizes the buttons at once. buttonWidth() gives back this value and
// not pixels: 30 at a ratio of 1.5 makes buttons 45 pixels wide, yet the getter still says 30.
void ZRBaseStyleTitleBar::setButtonWidth(int width)
{
    m_buttonWidth = width;
    updateBtnSize();
}

void ZRBaseStyleTitleBar::setButtonHeight(int height)
{
    m_buttonHeight = height;
    updateBtnSize();
}

int ZRBaseStyleTitleBar::buttonWidth() const
{
    return m_buttonWidth;
}

int ZRBaseStyleTitleBar::buttonHeight() const
{
    return m_buttonHeight;
}

void ZRBaseStyleTitleBar::setButtonSizeByRatio(bool byRatio)
{
    if (byRatio == m_buttonSizeByRatio)
        return;
    m_buttonSizeByRatio = byRatio;
    // Runs for both directions of the switch, so turning the mode off brings the buttons back to
    // their scaled design size.
    resizeUI();
}

// Replaces the unequal side margins from drawUI(). As both sides are now equal, the swap for
// right-to-left layouts leaves them as they are.
void ZRBaseStyleTitleBar::setMargin(int margin)
{
    m_mainLayout->setContentsMargins(margin, 0, margin, 0);
}

// Needs no null test, as drawUI() creates the title tip in the constructor. The clear-cache tip is
// a separate object and is not touched here.
void ZRBaseStyleTitleBar::hideToolTip()
{
    m_titleToolTip->hideTips(0);
}

// The one slot for all buttons of the group, which tells them apart by pointer. The maximize
// branch still uses the button after its signal, so a handler of maxBtnClicked() must not delete
// the bar directly; deleteLater() is fine.
void ZRBaseStyleTitleBar::handleBtnsClicked(QAbstractButton* button)
{
    if (!button)
        return;
    if (button == m_maxBtn) {
        Q_EMIT maxBtnClicked();
        // The window may have changed under the pointer: start over from the plain image.
        m_maxBtn->setHovered(false);
    } else if (button == m_minBtn) {
        Q_EMIT minBtnClicked();
    } else if (button == m_closeBtn) {
        Q_EMIT closeBtnClicked();
    } else if (button == m_refreshBtn) {
        Q_EMIT refreshBtnClicked();
    } else if (button == m_clearCacheBtn) {
        Q_EMIT clearCacheBtnClicked();
    } else if (button == m_exportBtn) {
        Q_EMIT exportBtnClicked();
    }
}

// Swaps the images and the accessible name together. The state is also remembered, because a later
// language change has to choose between the two names again without being told whether the window
// is maximized.
void ZRBaseStyleTitleBar::updateMaxBtnStatus(bool maximized)
{
    m_maxBtn->setIcons(iconsOf(maximized ? RestoreIcons : MaximizeIcons));
    m_maxBtnRestores = maximized;
    ZRAccessible::setFallbackName(m_maxBtn, maximized ? tr("Restore") : tr("Maximize"));
}

// Shows the arrow tip centred above the given widget. The tip is created on first use and dropped
// again by hideBtnToolTip().
void ZRBaseStyleTitleBar::showBtnToolTip(const QString& text, QWidget* w)
{
    if (!w)
        return;
    if (!m_btnToolTip)
        m_btnToolTip = new ZRArrowToolTip(ratio(), this);
    m_btnToolTip->setToolTipText(text);
    m_btnToolTip->setTipsPos(ZRArrowToolTip::TipsPosTop);
    const QPoint anchor = w->mapToGlobal(QPoint(0, 0));
    // Global coordinates are used, and the tip's size is read only after its text is set. For a
    // button 24 wide at x 500 and a tip 100 wide, the left edge is 500 - (100 - 24) / 2 = 462, so
    // 38 pixels stick out on either side. The tip's lower edge meets the button's top.
    m_btnToolTip->move(anchor.x() - (m_btnToolTip->width() - w->width()) / 2, anchor.y() - m_btnToolTip->height());
    m_btnToolTip->showTips(3000);
}

void ZRBaseStyleTitleBar::hideBtnToolTip()
{
    if (!m_btnToolTip)
        return;
    m_btnToolTip->hide();
    m_btnToolTip->deleteLater();
    // deleteLater() leaves the object alive until the event loop runs, and the QPointer would go
    // on pointing to it. Clearing it now makes a quick second hover create a new tip instead of
    // reusing one about to be deleted.
    m_btnToolTip = nullptr;
}

void ZRBaseStyleTitleBar::drawUI()
{
    m_mainLayout = ZRDrawUIUtils::createHLayout(this, 0, 0, 0, 0, 0);

    m_titleLabel = new ZRText(this);
    // An explicit hide() keeps a child hidden when its parent is shown later; without it the label
    // would appear together with the bar. The same holds for the buttons hidden below.
    m_titleLabel->hide();
    m_titleLabel->setObjectName(QStringLiteral("titlebar_titleLab"));
    m_titleLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_titleLabel->setTextElideMode(Qt::ElideMiddle);

    // The buttons are made in the row's order, left to right: a new child joins the window's
    // focus chain at its end, so Tab walks them in that order. Reordering them afterwards with
    // setTabOrder() left Close in front of the row in a bar made first in its window (as the
    // frameless window makes its own).
    m_exportBtn = new ZRImageButton(iconsOf(ExportIcons), ZRControlsEnums::AutoState, this);
    m_exportBtn->hide();
    m_clearCacheBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_clearCacheBtn->setObjectName(QStringLiteral("titlebar_clearCacheBtn"));
    m_clearCacheBtn->hide();
    m_refreshBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_refreshBtn->setObjectName(QStringLiteral("titlebar_refreshBtn"));
    m_refreshBtn->hide();
    m_minBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_minBtn->setObjectName(QStringLiteral("titlebar_minBtn"));
    m_maxBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_maxBtn->setObjectName(QStringLiteral("titlebar_maxBtn"));
    m_maxBtn->hide();
    m_closeBtn = new ZRImageButton(QString(), ZRControlsEnums::AutoState, this);
    m_closeBtn->setObjectName(QStringLiteral("titlebar_closeBtn"));

    m_splitLine = new ZRWidget(ratio(), this);
    m_splitLine->setProperty("class", QStringLiteral("splitLineInClass"));
    m_splitLine->hide();

    // Made without a parent because the bar already has its main layout; addLayout() below hands
    // this one over to it.
    m_buttonsLayout = ZRDrawUIUtils::createHLayout(nullptr, 0, 0, 0, 0, 0);
    m_buttonsLayout->addWidget(m_exportBtn);
    m_buttonsLayout->addWidget(m_splitLine);
    m_buttonsLayout->addWidget(m_clearCacheBtn);
    m_buttonsLayout->addWidget(m_refreshBtn);
    m_buttonsLayout->addWidget(m_minBtn);
    m_buttonsLayout->addWidget(m_maxBtn);
    m_buttonsLayout->addWidget(m_closeBtn);

    m_mainLayout->addWidget(m_titleLabel);
    // The stretch takes up the free width and so pushes the buttons to the far end, whether or not
    // the title is shown.
    m_mainLayout->addStretch();
    m_mainLayout->addLayout(m_buttonsLayout);
    // The design margins are 16 before the title and 6 after the last button, so 24 and 9 pixels
    // at a ratio of 1.5.
    m_mainLayout->setContentsMargins(ZRRatio::scaled(16, ratio()), 0, ZRRatio::scaled(6, ratio()), 0);
    // The row mirrors right to left by itself; its margins change sides here.
    ZRAccessible::followLayoutDirection(this, [this, swapped = false]() mutable {
        // The captured flag holds the direction last applied, so a repeated notice of the same
        // direction does not swap the margins back. Going to right-to-left turns 16 and 6 into 6
        // and 16, and going back restores them.
        if (swapped == isRightToLeft())
            return;
        swapped = isRightToLeft();
        const QMargins m = m_mainLayout->contentsMargins();
        m_mainLayout->setContentsMargins(m.right(), m.top(), m.left(), m.bottom());
    });

    m_titleToolTip = new ZRToolTip(ratio(), this);
    // Enter and leave events of the label go to the label itself, so the bar can learn of them
    // only through a filter.
    m_titleLabel->installEventFilter(this);

    // Names are fetched through tr() inside the callback so that they can be renewed in a new
    // language.
    ZRAccessible::followLanguage(this, [this] {
        ZRAccessible::setFallbackName(m_exportBtn, tr("Export"));
        ZRAccessible::setFallbackName(m_clearCacheBtn, tr("Clear cache"));
        ZRAccessible::setFallbackName(m_refreshBtn, tr("Refresh"));
        ZRAccessible::setFallbackName(m_minBtn, tr("Minimize"));
        ZRAccessible::setFallbackName(m_maxBtn, m_maxBtnRestores ? tr("Restore") : tr("Maximize"));
        ZRAccessible::setFallbackName(m_closeBtn, tr("Close"));
    });

    // Membership in this group does two jobs: it routes clicks to handleBtnsClicked() and makes
    // updateBtnSize() size the button. A new button has to be added here for both.
    m_buttonGroup = new QButtonGroup(this);
    for (ZRImageButton* b : {m_closeBtn, m_maxBtn, m_minBtn, m_refreshBtn, m_clearCacheBtn, m_exportBtn})
        m_buttonGroup->addButton(b);

    // The export button is absent because it received its images in its constructor call; the
    // others were created with an empty path. The maximize button starts with the maximize images,
    // which matches the initial value of m_maxBtnRestores.
    const std::pair<ZRImageButton*, IconSet> buttonIcons[] = {
        {m_refreshBtn, RefreshIcons}, {m_minBtn, MinimizeIcons},         {m_maxBtn, MaximizeIcons},
        {m_closeBtn, CloseIcons},     {m_clearCacheBtn, ClearCacheIcons},
    };
    for (const auto& [button, icons] : buttonIcons)
        button->setIcons(iconsOf(icons));
}

void ZRBaseStyleTitleBar::resizeUI()
{
    m_buttonsLayout->setSpacing(ZRRatio::scaled(4, ratio()));
    // Walks the button group, so drawUI() must have filled it before.
    updateBtnSize();
    m_titleLabel->setFont(ZRDrawUIUtils::createFont(m_titleLabel, ZRRatio::scaled(14, ratio()), 50));
    // The line's width is rounded up, so that a ratio below 1 does not make it vanish: 0.5 still
    // gives one pixel.
    m_splitLine->setFixedSize(ZRRatio::scaledCeil(1, ratio()), ZRRatio::scaled(14, ratio()));
}

void ZRBaseStyleTitleBar::initConnect()
{
    // The string form looks names up at run time, so renaming the slot breaks the connection with
    // just a warning. It also avoids choosing between the overloads of buttonClicked() in Qt 5.
    connect(m_buttonGroup, SIGNAL(buttonClicked(QAbstractButton*)), this, SLOT(handleBtnsClicked(QAbstractButton*)),
            Qt::UniqueConnection);
    connect(m_clearCacheBtn, qOverload<bool>(&ZRImageButton::hoveredChanged), this, [this](bool hovered) {
        if (hovered)
            showBtnToolTip(m_clearCacheTipText, m_clearCacheBtn);
        else
            hideBtnToolTip();
    });
}

void ZRBaseStyleTitleBar::updateBtnSize()
{
    const QList<QAbstractButton*> buttons = m_buttonGroup->buttons();
    for (QAbstractButton* b : buttons) {
        // In the by-ratio mode the buttons must not outgrow a low bar. With a design height of 24
        // and a bar 20 pixels high they become 20 by 20; in a bar 40 high the test fails and they
        // keep their scaled design size.
        if (m_buttonSizeByRatio && m_buttonHeight >= height())
            b->setFixedSize(height(), height());
        else
            b->setFixedSize(ZRRatio::scaled(m_buttonWidth, ratio()), ZRRatio::scaled(m_buttonHeight, ratio()));
    }
}

void ZRBaseStyleTitleBar::updateTitleSize()
{
    // The title gets at most half of the bar, which leaves the rest to the buttons; a longer text
    // is elided.
    m_titleLabel->updateMaximumWidth(width() / 2);
    if (m_buttonSizeByRatio) {
        // Half the bar's height, but at least 10, and never more than the scaled design size. At a
        // ratio of 1.0 a bar 40 high gives min(14, 20) = 14, one 24 high gives 12, and one 16 high
        // gives 10.
        const int size = std::min(ZRRatio::scaled(14, ratio()), std::max(height() / 2, 10));
        m_titleLabel->setFont(ZRDrawUIUtils::createFont(m_titleLabel, size, 50));
    }
}

void ZRBaseStyleTitleBar::updateTitleColor(const QColor& color)
{
    // The selector must match the object name given in drawUI(), or the colour has no effect.
    // name() yields the form #rrggbb, so an alpha value is dropped.
    m_titleLabel->setStyleSheet(QStringLiteral("QLabel#titlebar_titleLab{color:%1}").arg(color.name()));
}

bool ZRBaseStyleTitleBar::eventFilter(QObject* obj, QEvent* event)
{
    if (event->type() == QEvent::Enter && obj == m_titleLabel) {
        // A tip appears only if the label cuts the text short; otherwise it would just repeat what
        // can be read already.
        if (m_titleLabel->isTextElideShow() && m_titleToolTip && m_titleTipsEnable) {
            m_titleToolTip->setToolTipText(m_titleLabel->text());
            // The tip leaves its height to the caller: one line of its font plus a margin.
            m_titleToolTip->setFixedHeight(QFontMetrics(m_titleToolTip->textFont()).height() + 8);
            // The offset keeps the tip from opening right under the pointer.
            m_titleToolTip->move(QCursor::pos() + QPoint(10, 10));
            m_titleToolTip->showTips(3000);
        }
    } else if (event->type() == QEvent::Leave && m_titleToolTip && m_titleToolTip->isVisible()) {
        m_titleToolTip->hideTips(0);
    }
    // The filter only watches: the base class decides whether the event goes on to the label.
    return ZRAbstractTitleBar::eventFilter(obj, event);
}

void ZRBaseStyleTitleBar::resizeEvent(QResizeEvent* event)
{
    ZRAbstractTitleBar::resizeEvent(event);
    // resizeUI() has to come first, as it sets the full design font, which updateTitleSize() then
    // reduces to fit the bar. In the other order the reduced font would be lost.
    if (m_buttonSizeByRatio)
        resizeUI();
    updateTitleSize();
}
