// SPDX-License-Identifier: MIT
#include "zrcomboedit.h"

#include "zrtheme_p.h"
#include "zraccessible_p.h"
#include "zrcombopopupview_p.h"
#include "zrcontrolsenums.h"
#include "zrdrawuiutils.h"
#include "zrimagebutton.h"
#include "zrlistview.h"
#include "zrlog_p.h"
#include "zrmouseoverlay.h"
#include "zrratio_p.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemModel>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QStyleOptionViewItem>

namespace {

// Runs a line edit with a button laid out inside it and a list of choices in a separate popup
// window. The setters for text colour, background, border, radii and padding store a value and
// call updateStyle(), which rebuilds one style sheet; the placeholder colour goes through the
// palette instead. The popup is held by a QPointer, so methods that need it call createPopupView()
// first or check for null. A button click or a key leads to showPopup(), which places and sizes
// the popup anew. Picking a row emits activated() and closes the popup, leaving the text to the
// receiver.
QMap<int, QString> pullDownIcons()
{
    return {
        {ZRControlsEnums::Normal, QStringLiteral(":/Icons/account/pulldown_CountryCode_primary.svg")},
        {ZRControlsEnums::Hover, QStringLiteral(":/Icons/account/pulldown_CountryCode_hover.svg")},
        {ZRControlsEnums::Pressed, QStringLiteral(":/Icons/account/pulldown_CountryCode_hover.svg")},
        {ZRControlsEnums::Disabled, QStringLiteral(":/Icons/account/pulldown_disabled.svg")},
    };
}

QMap<int, QString> pullUpIcons()
{
    return {
        {ZRControlsEnums::Normal, QStringLiteral(":/Icons/account/pullup_primary.svg")},
        {ZRControlsEnums::Hover, QStringLiteral(":/Icons/account/pullup_hovered.svg")},
        {ZRControlsEnums::Pressed, QStringLiteral(":/Icons/account/pullup_hovered.svg")},
        {ZRControlsEnums::Disabled, QStringLiteral(":/Icons/account/pullup_disabled.svg")},
    };
}

} // namespace

// drawUI() comes first because it makes the layout and the button that initData(), initConnect()
// and resizeUI() use. Of the stored sizes the ratio scales only these defaults: the setters for
// border, radii and padding take final pixels.
ZRComboEdit::ZRComboEdit(bool enableCombo, double ratio, QWidget* parent)
    : QLineEdit(parent)
    , m_enableCombo(enableCombo)
    , m_topLeftRadius(ZRRatio::scaledCeil(6, ratio))
    , m_bottomLeftRadius(ZRRatio::scaledCeil(6, ratio))
    , m_topRightRadius(ZRRatio::scaledCeil(6, ratio))
    , m_bottomRightRadius(ZRRatio::scaledCeil(6, ratio))
    , m_padding(ZRRatio::scaledCeil(16, ratio))
    , m_borderWidth(ZRRatio::scaledCeil(2, ratio))
    , m_ratio(ratio)
{
    // Qt matches the part after the dot in the selector "QLineEdit.zrComboEdit" against this
    // property, so without it the sheet from updateStyle() would not apply. It has to be set
    // before resizeUI() installs the first sheet.
    setProperty("class", QStringLiteral("zrComboEdit"));
    drawUI();
    initData();
    initConnect();
    resizeUI();
    ZRAccessible::nameAfterPlaceholder(this);
    // Right to left the button stands at the left end, its margin with it, and the text
    // starts at the right.
    ZRAccessible::followLayoutDirection(this, [this] {
        m_layout->setContentsMargins(ZRAccessible::mirrored(this, QMargins(0, 0, m_padding, 0)));
        ZRAccessible::alignTextLeading(this);
    });
    ZRAccessible::followLanguage(m_dropdownBtn, [this] {
        ZRAccessible::setFallbackName(m_dropdownBtn, ZRComboEdit::tr("Show list"));
    });
}

ZRComboEdit::ZRComboEdit(QWidget* parent)
    : ZRComboEdit(true, 1.0, parent)
{
}

void ZRComboEdit::setTextColor(const QColor& color)
{
    m_textColor.set(color);
    updateStyle();
}

void ZRComboEdit::setBkColor(const QColor& color)
{
    m_bkColor.set(color);
    updateStyle();
}

void ZRComboEdit::setBorder(const QColor& color, int width)
{
    m_borderColor.set(color);
    m_borderWidth = width;
    updateStyle();
}

// The arguments run down the left side and then down the right side, not clockwise as in the CSS
// shorthand.
void ZRComboEdit::setBorderRadius(int topLeft, int bottomLeft, int topRight, int bottomRight)
{
    m_topLeftRadius = topLeft;
    m_bottomLeftRadius = bottomLeft;
    m_topRightRadius = topRight;
    m_bottomRightRadius = bottomRight;
    updateStyle();
}

void ZRComboEdit::setPadding(int padding)
{
    m_padding = padding;
    updateStyle();
}

void ZRComboEdit::showFocusBorder(bool show)
{
    m_showFocusBorder = show;
    updateStyle();
}

void ZRComboEdit::setPlaceholderTextColor(const QColor& color)
{
    m_placeholderTextColor.set(color);
    applyPlaceholderTextColor();
}

// The offset is not stored: resizeUI() and a change of layout direction build the margin from
// m_padding again.
void ZRComboEdit::setDropdownBtnOffset(int offset)
{
    m_layout->setContentsMargins(ZRAccessible::mirrored(this, QMargins(0, 0, offset, 0)));
}

void ZRComboEdit::setPopupPosOffset(const QPoint& offset)
{
    m_popupPosOffset = offset;
}

void ZRComboEdit::setMaxVisibleItems(int count)
{
    m_maxVisibleItems = count;
}

void ZRComboEdit::setItemDelegate(QAbstractItemDelegate* delegate)
{
    createPopupView();
    m_popupView->listView()->setItemDelegate(delegate);
    // Remembered so that createPopupView() can give the delegate to a popup made again. The
    // QPointer turns null when the delegate is destroyed, and updatePopupViewSize() then takes the
    // row height from the list.
    m_itemDelegate = delegate;
}

void ZRComboEdit::setModel(QAbstractItemModel* model)
{
    createPopupView();
    ZRListView* list = m_popupView->listView();
    // Cuts the old model off, so its row changes no longer touch the button; setting the same
    // model twice therefore does not connect it twice.
    if (QAbstractItemModel* old = list->model())
        disconnect(old, nullptr, this, nullptr);
    list->setModel(model);
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this, &ZRComboEdit::handleRowInserted);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ZRComboEdit::handleRowRemoved);
    }
    updateDropdownBtnVisible();
}

// The list view holds the model and the edit keeps no pointer of its own, so without a popup there
// is no model and count() gives 0.
QAbstractItemModel* ZRComboEdit::model() const
{
    return m_popupView ? m_popupView->listView()->model() : nullptr;
}

int ZRComboEdit::count() const
{
    QAbstractItemModel* m = model();
    return m ? m->rowCount() : 0;
}

void ZRComboEdit::setCurrentIndex(int row)
{
    createPopupView();
    if (QAbstractItemModel* m = model())
        m_popupView->listView()->setCurrentIndex(m->index(row, 0));
}

// The flag also gates the opening keys in keyPressEvent(), the icon change and the row check in
// updateDropdownBtnVisible(). showPopup() does not look at it.
void ZRComboEdit::setEnableCombo(bool enable)
{
    m_enableCombo = enable;
    m_dropdownBtn->setVisible(enable);
}

void ZRComboEdit::setForbiddenEdit(bool forbid)
{
    // Made on the first call and then kept. As a child created after the button it is stacked
    // above it, so it covers the button too.
    if (!m_forbidOverlay)
        m_forbidOverlay = new ZRMouseOverlay(m_ratio, this);
    if (forbid) {
        m_forbidOverlay->move(0, 0);
        m_forbidOverlay->resize(size());
        setFocusPolicy(Qt::NoFocus);
    }
    m_forbidOverlay->setVisible(forbid);
    setReadOnly(forbid);
}

void ZRComboEdit::showPopup()
{
    createPopupView();
    // Held to what a widget can be: a huge offset must not overflow on its way to the screen.
    const auto bounded = [](qint64 v) { return int(qBound(qint64(-QWIDGETSIZE_MAX), v, qint64(QWIDGETSIZE_MAX))); };
    // The sum is made in 64 bits before it is cut: height 40 with an offset of 2147483647 gives
    // 2147483687, which becomes 16777215. An ordinary offset of 4 gives y = 44, measured from the
    // top of the edit.
    m_popupView->move(mapToGlobal(QPoint(bounded(m_popupPosOffset.x()), bounded(qint64(height()) + m_popupPosOffset.y()))));
    // Worked out at each opening, before the popup is shown, so rows or a delegate changed in the
    // meantime count from the next opening on.
    updatePopupViewSize();
    m_popupView->show();
}

void ZRComboEdit::hidePopup()
{
    if (m_popupView && m_popupView->isVisible())
        m_popupView->hide();
}

void ZRComboEdit::handleDropdownBtnClicked()
{
    createPopupView();
    if (m_popupView->isVisible())
        m_popupView->hide();
    else
        showPopup();
}

// The icon follows the popup's own visibility rather than the click, so it also turns back when a
// key or a press outside closes the list.
void ZRComboEdit::handleItemViewVisibleChanged(bool visible)
{
    if (!m_enableCombo)
        return;
    m_dropdownBtn->setIcons(visible ? pullUpIcons() : pullDownIcons());
}

void ZRComboEdit::handleRowInserted(QModelIndex, int, int)
{
    updateDropdownBtnVisible();
}

void ZRComboEdit::handleRowRemoved(QModelIndex, int, int)
{
    updateDropdownBtnVisible();
}

void ZRComboEdit::handleListViewItemClicked(QModelIndex index)
{
    // Receivers run while the popup is still open, and one of them may destroy it, hence the check
    // afterwards. The keyboard path in eventFilter() closes first and emits last.
    Q_EMIT activated(index.row());
    if (m_popupView)
        m_popupView->close();
}

void ZRComboEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focusChanged(true);
    // Shares m_borderColor with setBorder(), so whichever wrote last decides the colour.
    m_borderColor = ZRThemeColor(ZRTheme::Accent);
    updateStyle();
}

void ZRComboEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT focusChanged(false);
    // Without focus the border takes the background colour but keeps its width, so it vanishes
    // from sight and the text does not shift.
    m_borderColor = m_bkColor;
    updateStyle();
}

void ZRComboEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // Puts the button's margin back to m_padding as well; updateStyle() at its end costs little
    // here, since an unchanged sheet is not set again.
    resizeUI();
    if (m_forbidOverlay)
        m_forbidOverlay->resize(event->size());
}

bool ZRComboEdit::event(QEvent* event)
{
    // The base class goes first so that the placeholder colour is written after the style sheets
    // have changed the palette.
    const bool result = QLineEdit::event(event);
    // Polishing applies the style sheets again (the edit's own, its parents', the
    // application's), and with them their text colour for the placeholder.
    if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange)
        applyPlaceholderTextColor();
    return result;
}

void ZRComboEdit::keyPressEvent(QKeyEvent* event)
{
    // Arrows on the numeric keypad carry KeypadModifier, and on macOS the ordinary arrows do too;
    // left in, it would make the comparisons below fail.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool opens = (event->key() == Qt::Key_Down && (mods == Qt::NoModifier || mods == Qt::AltModifier))
                       || (event->key() == Qt::Key_F4 && mods == Qt::NoModifier);
    // With no rows, with the drop-down off or with the list already open, the key goes on to
    // QLineEdit.
    if (opens && m_enableCombo && count() > 0 && !(m_popupView && m_popupView->isVisible())) {
        openPopupFromKeyboard();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// createPopupView() installs this on the popup's list, which has the focus after
// openPopupFromKeyboard(). Returning true keeps the key from the list; keys not handled here, such
// as plain Up and Down, reach it and move the current row.
bool ZRComboEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_popupView || watched != m_popupView->listView())
        return QLineEdit::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        const QModelIndex current = m_popupView->listView()->currentIndex();
        // With no current row there is nothing to pick: the key is swallowed and the list stays
        // open.
        if (!current.isValid())
            return true;
        // Closed before the signal, so a receiver finds the focus back in the edit and can move it
        // elsewhere without it being taken back.
        closePopupToEdit();
        Q_EMIT activated(current.row());
        return true;
    }
    case Qt::Key_Escape:
        closePopupToEdit();
        return true;
    case Qt::Key_F4:
        // Only the bare key closes the list, so Alt+F4 keeps its meaning for the window.
        if (mods == Qt::NoModifier) {
            closePopupToEdit();
            return true;
        }
        break;
    case Qt::Key_Up:
        if (mods == Qt::AltModifier) {
            closePopupToEdit();
            return true;
        }
        break;
    default:
        break;
    }
    return QLineEdit::eventFilter(watched, event);
}

// The popup is a window of its own: it is made active so that its list takes the keys, as
// a platform's own drop-down does, and gives the keys back when it closes.
void ZRComboEdit::openPopupFromKeyboard()
{
    showPopup();
    ZRListView* list = m_popupView->listView();
    // An earlier choice is kept; otherwise the first row becomes current, so that Return has
    // something to pick at once.
    if (!list->currentIndex().isValid() && model())
        list->setCurrentIndex(model()->index(0, 0));
    m_popupView->activateWindow();
    list->setFocus(Qt::PopupFocusReason);
}

void ZRComboEdit::closePopupToEdit()
{
    hidePopup();
    activateWindow();
    // QLineEdit selects its whole text when focus comes by Tab but not for this reason, so typing
    // on does not replace the text.
    setFocus(Qt::PopupFocusReason);
}

double ZRComboEdit::ratio() const
{
    return m_ratio;
}

void ZRComboEdit::drawUI()
{
    // With this policy Qt leaves the context menu to the parent widget, so the line edit's usual
    // Cut/Copy/Paste menu does not appear.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAttribute(Qt::WA_MacShowFocusRect, false);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_layout = ZRDrawUIUtils::createHLayout(this, 0, 0, 0, 0, 0);
    m_dropdownBtn = new ZRImageButton(pullDownIcons(), ZRControlsEnums::AutoState, this);
    m_layout->addWidget(m_dropdownBtn, 0, Qt::AlignRight | Qt::AlignVCenter);
    createPopupView();
}

void ZRComboEdit::initData()
{
    m_dropdownBtn->setVisible(m_enableCombo);
    applyPlaceholderTextColor();
    ZRThemePrivate::onChanged(this, [this] {
        // Needed besides updateStyle(): if the new theme yields an equal sheet, no style change
        // follows and event() would not renew the placeholder colour.
        applyPlaceholderTextColor();
        updateStyle();
    });
}

void ZRComboEdit::initConnect()
{
    connect(m_dropdownBtn, &QAbstractButton::clicked, this, &ZRComboEdit::handleDropdownBtnClicked);
}

void ZRComboEdit::resizeUI()
{
    ZRDrawUIUtils::setFont(this, ZRRatio::scaled(16, m_ratio), QFont::Normal);
    // The int cuts off the fraction: a ratio of 1.5 gives 36, while 1.3 gives 31.2 and so 31.
    const int side = ZRRatio::scaled(24, m_ratio);
    m_dropdownBtn->setFixedSize(side, side);
    m_layout->setContentsMargins(ZRAccessible::mirrored(this, QMargins(0, 0, m_padding, 0)));
    updateStyle();
}

// Does nothing while a popup exists, so callers may call it freely. The edit is the popup's parent
// and destroys it along with itself.
void ZRComboEdit::createPopupView()
{
    if (m_popupView)
        return;
    m_popupView = new ZRComboPopupView(m_ratio, this);
    // Presses over the edit must not close the popup, so the button can toggle it.
    m_popupView->setNoMouseReplay(false);
    m_popupView->setClosePolicy(ZRPopup::CloseOnPressOutside);
    // Comes before the connections below, so this hide() does not reach
    // handleItemViewVisibleChanged().
    m_popupView->hide();
    // Made here rather than once at construction, so a popup made again gets them too.
    connect(m_popupView.data(), &ZRWidget::visibleChanged, this, &ZRComboEdit::handleItemViewVisibleChanged);
    connect(m_popupView.data(), &ZRComboPopupView::listViewItemClicked, this,
            &ZRComboEdit::handleListViewItemClicked);
    if (m_itemDelegate)
        m_popupView->listView()->setItemDelegate(m_itemDelegate);
    m_popupView->listView()->installEventFilter(this);
}

void ZRComboEdit::updateStyle()
{
    const QColor border = m_showFocusBorder ? m_borderColor.value() : m_bkColor.value();
    // All nine strings go in with one arg() call and must stand in the order of their numbers; %9
    // fills both the left and the right padding. With width 2 and padding 16 the sheet holds
    // "border:2px solid" and twice "16px" for the padding.
    const QString qss =
        QStringLiteral("QLineEdit.zrComboEdit{color:%1;background-color:%2;border:%3px solid %4;"
                       "border-top-left-radius:%5px;border-bottom-left-radius:%6px;"
                       "border-top-right-radius:%7px;border-bottom-right-radius:%8px;"
                       "padding-left:%9px;padding-right:%9px;}")
            .arg(m_textColor.value().name(), m_bkColor.value().name(), QString::number(m_borderWidth), border.name(),
                 QString::number(m_topLeftRadius), QString::number(m_bottomLeftRadius),
                 QString::number(m_topRightRadius), QString::number(m_bottomRightRadius),
                 QString::number(m_padding));
    // Setting an equal sheet again would only re-polish the edit.
    if (styleSheet() != qss)
        setStyleSheet(qss);
}

void ZRComboEdit::applyPlaceholderTextColor()
{
    const QColor placeholder = m_placeholderTextColor.value();
    // An invalid colour leaves the palette as it is.
    if (!placeholder.isValid())
        return;
    QPalette pal = palette();
    pal.setBrush(QPalette::Active, QPalette::PlaceholderText, QBrush(placeholder));
    // Also while the window is inactive, so the placeholder never takes the value's colour.
    pal.setBrush(QPalette::Inactive, QPalette::PlaceholderText, QBrush(placeholder));
    setPalette(pal);
}

// Keeps the button hidden while the model has no top-level rows. With the drop-down off or no
// model set, the visibility stays as it was.
void ZRComboEdit::updateDropdownBtnVisible()
{
    if (!m_enableCombo || !m_popupView)
        return;
    QAbstractItemModel* m = m_popupView->listView()->model();
    if (!m)
        return;
    m_dropdownBtn->setVisible(m->rowCount() > 0);
}

void ZRComboEdit::updatePopupViewSize()
{
    int rowHeight = 0;
    if (m_itemDelegate) {
        // The delegate is asked with an empty option and an invalid index, so it must give its
        // height without any item data, and that height counts for all rows.
        rowHeight = m_itemDelegate->sizeHint(QStyleOptionViewItem(), QModelIndex()).height();
    } else {
        // Without a delegate there is no agreed row height: take the list's own first row,
        // or the library's usual row height, rather than a popup with no rows.
        ZRListView* list = m_popupView->listView();
        if (count() > 0)
            rowHeight = list->sizeHintForRow(0);
        if (rowHeight <= 0)
            rowHeight = ZRRatio::scaled(32, m_ratio);
        ZRLOG_DEBUG("<ZRComboEdit> no item delegate set, popup rows are %d pixels high", rowHeight);
    }
    // Rows of 32 pixels, 8 in the model, at most 5 visible and a shadow margin of 8 make 32 * 5 +
    // 2 * 8 = 176. A negative maximum counts as 0, which leaves just the two margins.
    const int rows = qMax(0, qMin(count(), m_maxVisibleItems));
    m_popupView->setFixedWidth(width());
    m_popupView->setFixedHeight(rowHeight * rows + 2 * m_popupView->shadowMargin());
}
