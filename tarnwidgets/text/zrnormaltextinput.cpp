// SPDX-License-Identifier: MIT
#include "zrnormaltextinput.h"

#include "zraccessible_p.h"
#include "zrdrawuiutils.h"
#include "zrimagebutton.h"
#include "zrratio_p.h"

#include <QHBoxLayout>

// Keeps a child button laid over the right end of a line edit and turns pointer and focus events
// into signals. The text drives the button: a change reaches onTextChanged(), which shows or hides
// it, and pressing it empties the text, which goes back through the same slot. The layout margin
// places the button while the text margin keeps typing clear of it, so the two are mirrored
// together.
ZRNormalTextInput::ZRNormalTextInput(double ratio, QWidget* parent)
    : QLineEdit(parent)
    , m_ratio(ratio)
{
    // Must come first: initConnect() and the callbacks below use the button and layout created
    // here.
    drawUI();
    initConnect();
    ZRAccessible::nameAfterPlaceholder(this);
    // Right to left the clear button stands at the left end: the margins that keep the
    // text clear of it change sides with it.
    ZRAccessible::followLayoutDirection(this, [this] {
        m_layout->setContentsMargins(
            ZRAccessible::mirrored(this, QMargins(0, 0, m_deleteEnabled ? ZRRatio::scaled(8, m_ratio) : 0, 0)));
        setTextMargins(ZRAccessible::mirrored(this, QMargins(0, 0, ZRRatio::scaled(30, m_ratio), 0)));
        ZRAccessible::alignTextLeading(this);
    });
    ZRAccessible::followLanguage(m_deleteBtn, [this] {
        ZRAccessible::setFallbackName(m_deleteBtn, ZRNormalTextInput::tr("Clear text"));
    });
}

ZRNormalTextInput::ZRNormalTextInput(QWidget* parent)
    : ZRNormalTextInput(1.0, parent)
{
}

double ZRNormalTextInput::ratio() const
{
    return m_ratio;
}

void ZRNormalTextInput::enableDeleteButton(bool enable)
{
    m_deleteEnabled = enable;
    m_layout->setContentsMargins(
        ZRAccessible::mirrored(this, QMargins(0, 0, enable ? ZRRatio::scaled(8, m_ratio) : 0, 0)));
}

bool ZRNormalTextInput::hovered() const
{
    return m_hovered;
}

void ZRNormalTextInput::setHovered(bool hovered)
{
    // Keeps hoveredChanged() to real changes, so a repeated enter or leave emits nothing.
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged(m_hovered);
}

void ZRNormalTextInput::drawUI()
{
    setObjectName(QStringLiteral("ZRNormalTextInput"));
    m_layout = ZRDrawUIUtils::createHLayout(this, 0, 0, ZRRatio::scaled(8, m_ratio), 0, 0);

    const QMap<int, QString> icons{
        {ZRControlsEnums::Normal, QStringLiteral(":/Icons/controls/input/clear_content_primary.svg")},
        {ZRControlsEnums::Hover, QStringLiteral(":/Icons/controls/input/clear_content_hovered.svg")},
        {ZRControlsEnums::Pressed, QStringLiteral(":/Icons/controls/input/clear_content_pressed.svg")},
    };
    m_deleteBtn = new ZRImageButton(icons, ZRControlsEnums::AutoState, this);
    const int side = ZRRatio::scaled(20, m_ratio);
    m_deleteBtn->setFixedSize(side, side);
    m_deleteBtn->hide();
    m_layout->addWidget(m_deleteBtn, 0, Qt::AlignRight | Qt::AlignVCenter);

    // Reserved even while the button is hidden, so the text does not shift when it appears. At
    // ratio 1.0 the 20 pixel button and its margin of 8 take 28 of these 30.
    setTextMargins(0, 0, ZRRatio::scaled(30, m_ratio), 0);
}

void ZRNormalTextInput::initConnect()
{
    connect(this, &QLineEdit::textChanged, this, &ZRNormalTextInput::onTextChanged);
    connect(m_deleteBtn, &QAbstractButton::clicked, this, &ZRNormalTextInput::onDeleteBtnClicked);
    // Clearing already on the press makes the button feel immediate.
    connect(m_deleteBtn, &QAbstractButton::pressed, this, &ZRNormalTextInput::onDeleteBtnClicked);
}

void ZRNormalTextInput::onTextChanged(const QString& text)
{
    // Text set by code passes here as well as typing, since textChanged() covers both.
    m_deleteBtn->setVisible(!text.isEmpty() && m_deleteEnabled);
}

void ZRNormalTextInput::onDeleteBtnClicked()
{
    // Running twice for one press and click is harmless: emptying an empty field emits no
    // textChanged(). QLineEdit::setText() also drops the undo history.
    setText(QString());
    setFocus(Qt::OtherFocusReason);
}

void ZRNormalTextInput::enterEvent(ZREnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void ZRNormalTextInput::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void ZRNormalTextInput::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT textInputFousChanged(true);
}

void ZRNormalTextInput::focusOutEvent(QFocusEvent* event)
{
    // The base class may emit editingFinished() here, so its receivers run before those of
    // textInputFousChanged(false).
    QLineEdit::focusOutEvent(event);
    Q_EMIT textInputFousChanged(false);
}
