// SPDX-License-Identifier: MIT
#include "zrbutton.h"

#include "zraccessible_p.h"
#include "zrcontrolsdefhelper.h"
#include "zrcontrolsenums.h"
#include "zrlog_p.h"
#include "zrrendercache_p.h"
#include "zrsvgpath_p.h"
#include "zrtheme.h"

#include <QBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QSpacerItem>
#include <QStyle>
#include <QSvgRenderer>

namespace {

// Object names of the three labels, the names host style sheets select on. Created once
// when the library is loaded.
const QString kIconLabName = QStringLiteral("iconLab");
const QString kCornerMarkLabName = QStringLiteral("cornerMarkLab");
const QString kTextLabName = QStringLiteral("textLab");

} // namespace

/// A label of ZRButton whose `state` word follows the button, for per-state style sheets.
class BtnChildLabel : public QLabel
{
    Q_OBJECT
    Q_PROPERTY(QString state READ state WRITE setState NOTIFY stateChanged)

public:
    explicit BtnChildLabel(QWidget* parent)
        : QLabel(parent)
    {
    }

    QString state() const { return m_state; }

    void setState(const QString& state)
    {
        // Polishing matches the style sheet rules again, so a word that has not changed skips that
        // work and the signal.
        if (state == m_state)
            return;
        // Re-polishing around the change makes rules selecting on [state="..."] apply now.
        style()->unpolish(this);
        m_state = state;
        style()->polish(this);
        // Emitted after polishing, so a listener already sees the label in its new style.
        Q_EMIT stateChanged();
    }

    void setState(ZRControlsEnums::ButtonState state) { setState(ZRControlsDefHelper::buttonStateDesc(state)); }

Q_SIGNALS:
    void stateChanged();

private:
    QString m_state;
};

// The order matters: drawUIByLayout() puts the labels made by initControls() into the layout, and
// the connected handlers use those same labels.
ZRButton::ZRButton(QWidget* parent, ZRButton::LayoutType type)
    : ZRPushButton(parent)
{
    initControls();
    drawUIByLayout(type);
    initConnections();
}

bool ZRButton::hovered() const
{
    return m_hovered;
}

// Enter and leave events come through here as well as outside callers. The labels are not touched
// directly: the hoveredChanged() handler set up in initConnections() gives them their new word.
void ZRButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

void ZRButton::addContens(const QPixmap& icon, const QString& text)
{
    setButtonIcon(icon);
    setButtonText(text);
}

void ZRButton::setButtonIcon(const QPixmap& icon)
{
    // A null pixmap cannot clear the icon; setButtonIconVisible(false) is the way to take it off
    // the button.
    if (icon.isNull())
        return;
    m_iconLab->setPixmap(icon);
    m_iconLab->setVisible(true);
}

void ZRButton::setButtonSvgIcon(const QString& path)
{
    if (!m_iconLab || !isSvgImg(path))
        return;
    // Comes before the lookup, so that the renderer fetched next reflects a file that changed on
    // disk.
    ZRRenderCache::reload(path);
    QSvgRenderer* renderer = ZRRenderCache::svgRenderer(path);
    if (!renderer) {
        // Keep the icon shown so far rather than replacing it with an empty square.
        ZRLOG_WARN("<ZRButton> cannot render svg icon %s", qUtf8Printable(path));
        return;
    }
    // 32 x 32 logical pixels, drawn at the screen's device pixels so that the label, which
    // scales it to its own size, has the detail of a high-DPI screen to scale from.
    const qreal dpr = m_iconLab->devicePixelRatioF();
    // At a device pixel ratio of 2 this is a 64 x 64 bitmap. With the ratio set on it before the
    // painter opens, the painter works in logical units, so the 32 x 32 rectangle below still
    // covers all of it.
    QPixmap pixmap(QSize(32, 32) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new QPixmap holds undefined pixels, and the parts the drawing leaves bare must show the
    // button behind.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer->render(&painter, QRectF(0, 0, 32, 32));
    // Painting has to end before the label takes its copy, since a QPixmap shares its data and
    // must not be copied while a painter is active on it.
    painter.end();
    m_iconLab->setPixmap(pixmap);
    m_iconLab->setVisible(true);
}

void ZRButton::setButtonText(const QString& text)
{
    if (text.isEmpty())
        return;
    m_textLab->setText(text);
    m_textLab->setVisible(true);
    // The text sits in a child label; the button itself is what a screen reader names.
    ZRAccessible::setFallbackName(this, text);
}

QString ZRButton::buttonText()
{
    return m_textLab->text();
}

void ZRButton::setButtonTextColor(const QColor& color)
{
    // name() gives "#rrggbb" without alpha, so a half-transparent red is set as plain "#ff0000".
    m_textLab->setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
}

void ZRButton::setCornerMarkFontColor(const QColor& color)
{
    m_cornerMarkLab->setPalette(QPalette(ZRTheme::instance()->color(ZRTheme::CornerMarkText), color));
}

void ZRButton::setCornerMarkText(const QString& text)
{
    m_cornerMarkLab->setText(text);
    // The corner mark is in no layout, so nothing else fits it to its new text. A size fixed by
    // setCornerMarkSize() still holds.
    m_cornerMarkLab->adjustSize();
}

void ZRButton::setCornerMarkOffset(const QPoint& offset)
{
    m_cornerMarkOffset = offset;
}

void ZRButton::setContentsMargins(int left, int top, int right, int bottom)
{
    setContentsMargins(QMargins(left, top, right, bottom));
}

// Hides the QWidget function of the same name, which is not virtual: a call through a QWidget
// pointer sets the button's own margins and leaves the inner layout alone.
void ZRButton::setContentsMargins(const QMargins& margins)
{
    m_contentsMargins = margins;
    if (m_mainLayout)
        m_mainLayout->setContentsMargins(margins);
}

void ZRButton::setSpacing(int spacing)
{
    m_spacing = spacing;
    if (m_mainLayout)
        m_mainLayout->setSpacing(spacing);
}

void ZRButton::setButtonIconVisible(bool visible) { m_iconLab->setVisible(visible); }
void ZRButton::setButtonTextVisible(bool visible) { m_textLab->setVisible(visible); }
void ZRButton::setCornerMarkVisible(bool visible) { m_cornerMarkLab->setVisible(visible); }
// The icon label scales its contents, so a size with other proportions than the pixmap stretches
// the picture.
void ZRButton::setButtonIconSize(const QSize& size) { m_iconLab->setFixedSize(size); }
void ZRButton::setCornerMarkSize(const QSize& size) { m_cornerMarkLab->setFixedSize(size); }
// Style sheet rules written for "iconLab" no longer select the label once it has another name.
void ZRButton::setButtonIconObjectName(const QString& name) { m_iconLab->setObjectName(name); }
void ZRButton::setButtonTextObjectName(const QString& name) { m_textLab->setObjectName(name); }
void ZRButton::setCornerMarkObjectName(const QString& name) { m_cornerMarkLab->setObjectName(name); }
void ZRButton::setButtonTextFont(const QFont& font) { m_textLab->setFont(font); }
void ZRButton::setCornerMarkFont(const QFont& font) { m_cornerMarkLab->setFont(font); }
void ZRButton::setButtonTextAlignment(Qt::Alignment alignment) { m_textLab->setAlignment(alignment); }
// A QLabel holds either a text or a pixmap, so this replaces the corner-mark text, and
// setCornerMarkText() replaces the pixmap.
void ZRButton::setCornerMarkIcon(const QPixmap& icon) { m_cornerMarkLab->setPixmap(icon); }

void ZRButton::enterEvent(ZREnterEvent* e)
{
    setHovered(true);
    ZRPushButton::enterEvent(e);
}

void ZRButton::leaveEvent(QEvent* e)
{
    setHovered(false);
    ZRPushButton::leaveEvent(e);
}

void ZRButton::showEvent(QShowEvent* e)
{
    // Hidden labels are reset too, unlike in setVisibleLabelsState(), so each starts a new showing
    // without the word left from the last one.
    for (BtnChildLabel* label : {m_textLab, m_iconLab, m_cornerMarkLab})
        label->setState(ZRControlsEnums::Normal);
    // Only x is measured from the icon; y counts from the top of the button. With the icon at x
    // 10, 32 wide, and an offset of (-8, 2), the mark lands at (34, 2).
    m_cornerMarkLab->move(m_iconLab->x() + m_iconLab->width() + m_cornerMarkOffset.x(), m_cornerMarkOffset.y());
    ZRPushButton::showEvent(e);
}

void ZRButton::initControls()
{
    m_textLab = new BtnChildLabel(this);
    m_textLab->setObjectName(kTextLabName);
    // Each label starts hidden, and a box layout gives hidden widgets no room, so a button with
    // only a text has no gap where the icon would be. The content setters for icon and text show
    // their label; the corner mark needs setCornerMarkVisible().
    m_textLab->setVisible(false);

    m_iconLab = new BtnChildLabel(this);
    m_iconLab->setObjectName(kIconLabName);
    m_iconLab->setVisible(false);
    m_iconLab->setScaledContents(true);

    // Placed by hand next to the icon at show time, never by the layout.
    m_cornerMarkLab = new BtnChildLabel(this);
    m_cornerMarkLab->setObjectName(kCornerMarkLabName);
    m_cornerMarkLab->setVisible(false);
    m_cornerMarkLab->setScaledContents(true);

    setCursor(Qt::PointingHandCursor);
}

// Runs once, from the constructor. Passing the button as parent installs the layout on it, and a
// widget takes only one layout, so the arrangement is fixed from then on.
void ZRButton::drawUIByLayout(LayoutType type)
{
    const bool vertical = type == IconTopTextBottom || type == TextTopIconBottom;
    if (vertical)
        m_mainLayout = new QVBoxLayout(this);
    else
        m_mainLayout = new QHBoxLayout(this);
    m_mainLayout->setContentsMargins(m_contentsMargins);

    if (vertical) {
        auto* iconRow = new QHBoxLayout;
        iconRow->setContentsMargins(0, 0, 0, 0);
        // This spacer and its twin after the icon share the spare width equally, which keeps the
        // icon centred above or below the text.
        iconRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        iconRow->addWidget(m_iconLab);
        iconRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
        if (type == IconTopTextBottom) {
            m_mainLayout->addLayout(iconRow);
            m_mainLayout->addWidget(m_textLab);
        } else {
            m_mainLayout->addWidget(m_textLab);
            m_mainLayout->addLayout(iconRow);
        }
        // The two vertical arrangements end here, so the switch below sees only horizontal ones.
        return;
    }

    switch (type) {
    case TextLeftIconRight:
        m_mainLayout->addWidget(m_textLab);
        m_mainLayout->addWidget(m_iconLab);
        break;
    case CenteredTextIcon:
        // The spacers at both ends take up the spare width in equal parts, so the pair stays
        // together in the middle.
        m_mainLayout->addStretch(0);
        m_mainLayout->addWidget(m_textLab);
        m_mainLayout->addWidget(m_iconLab);
        m_mainLayout->addStretch(0);
        break;
    case CenteredIconText:
        m_mainLayout->addStretch(0);
        m_mainLayout->addWidget(m_iconLab);
        m_mainLayout->addWidget(m_textLab);
        m_mainLayout->addStretch(0);
        break;
    default:
        m_mainLayout->addWidget(m_iconLab);
        m_mainLayout->addWidget(m_textLab);
        break;
    }
    // Alignment can be set only for a widget already in the layout, hence after the switch.
    m_mainLayout->setAlignment(m_iconLab, Qt::AlignVCenter);
    m_mainLayout->setAlignment(m_textLab, Qt::AlignVCenter);
}

void ZRButton::initConnections()
{
    connect(this, &QAbstractButton::pressed, this, [this] { setVisibleLabelsState(ZRControlsEnums::Pressed); });
    connect(this, &QAbstractButton::released, this, [this] {
        // While the mouse button is held the pressed widget keeps the mouse grab, and its leave
        // event comes only after the release. After a press, a drag outside and a release,
        // m_hovered is therefore still true, and the cursor position is what turns the labels to
        // Normal.
        const bool over = m_hovered && rect().contains(mapFromGlobal(QCursor::pos()));
        setVisibleLabelsState(over ? ZRControlsEnums::Hover : ZRControlsEnums::Normal);
    });
    connect(this, &ZRButton::hoveredChanged, this,
            [this] { setVisibleLabelsState(m_hovered ? ZRControlsEnums::Hover : ZRControlsEnums::Normal); });
}

bool ZRButton::isSvgImg(const QString& path)
{
    return ZRSvgPath::isSvgPath(path);
}

// A hidden label keeps the word it had, and showEvent() brings all three back to Normal.
void ZRButton::setVisibleLabelsState(int state)
{
    for (BtnChildLabel* label : {m_textLab, m_iconLab, m_cornerMarkLab}) {
        if (label->isVisible())
            label->setState(static_cast<ZRControlsEnums::ButtonState>(state));
    }
}

#include "zrbutton.moc"
