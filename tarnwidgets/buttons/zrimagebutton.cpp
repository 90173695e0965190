// SPDX-License-Identifier: MIT
#include "zrimagebutton.h"

#include "zraccessible_p.h"
#include "zrdevicepixels_p.h"
#include "zrlog_p.h"
#include "zrrendercache_p.h"
#include "zrsvgpath_p.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QVariant>

#include <utility>

namespace {

const QString& ownStyleSheet()
{
    static const QString sheet = QStringLiteral(
        "QPushButton.imageButton{background-color:transparent;border:none;margin: 0px;padding: 0px;}");
    return sheet;
}

} // namespace

ZRImageButton::ZRImageButton(const QMap<int, QString>& icons, ZRControlsEnums::ButtonMode mode, QWidget* parent)
    : ZRPushButton(parent)
    , m_icons(icons)
    , m_mode(mode)
{
    setFlat(true);
    m_imgSource = m_icons.value(ZRControlsEnums::Normal);
    loadCurrentPixmap();
    setProperty("class", QStringLiteral("imageButton"));
    setStyleSheet(ownStyleSheet());
    setCursor(Qt::PointingHandCursor);
    ZRFocusRing::track(this);
    if (m_mode == ZRControlsEnums::AutoState) {
        connect(this, &QAbstractButton::pressed, this, &ZRImageButton::updateBtnImage);
        connect(this, &QAbstractButton::released, this, &ZRImageButton::updateBtnImage);
    }
}

ZRImageButton::ZRImageButton(const QString& icon, ZRControlsEnums::ButtonMode mode, QWidget* parent)
    : ZRImageButton(QMap<int, QString>{{ZRControlsEnums::Normal, icon}}, mode, parent)
{
}

void ZRImageButton::insertIcon(ZRControlsEnums::ButtonState state, const QString& icon)
{
    m_icons.insert(state, icon);
    refreshIfAutoState();
}

ZRImageButton::ZRImageButton(QWidget* parent)
    : ZRImageButton(QMap<int, QString>(), ZRControlsEnums::AutoState, parent)
{
}

void ZRImageButton::setIcons(const QMap<int, QString>& icons) &
{
    m_icons = icons;
    refreshIfAutoState();
}

void ZRImageButton::setIcons(QMap<int, QString>&& icons) &&
{
    m_icons = std::move(icons);
    refreshIfAutoState();
}

void ZRImageButton::setIconSource(const QString& icon)
{
    if (icon == m_imgSource)
        return;
    m_imgSource = icon;
    update();
}

bool ZRImageButton::hovered() const
{
    return m_hovered;
}

void ZRImageButton::setHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    refreshIfAutoState();
    Q_EMIT hoveredChanged(m_hovered);
}

void ZRImageButton::setCheckedNoHover(bool checkedNoHover)
{
    m_checkedNoHover = checkedNoHover;
}

void ZRImageButton::setToolTipText(const QString& text)
{
    m_toolTipText = text;
    // An icon has no words of its own; the tip's text is the best name it has.
    ZRAccessible::setFallbackName(this, text);
}

QString ZRImageButton::toolTipText() const
{
    return m_toolTipText;
}

QString ZRImageButton::imgSource()
{
    return m_imgSource;
}

QPixmap& ZRImageButton::currentPixmap()
{
    if (m_pixmapPending)
        decodeCurrentPixmap();
    return m_currentPixmap;
}

QString ZRImageButton::imgExtName()
{
    const int dot = m_imgSource.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? m_imgSource : m_imgSource.mid(dot + 1);
}

void ZRImageButton::resetImageSource()
{
    using S = ZRControlsEnums;
    const bool keepWhenChecked = isChecked() && m_checkedNoHover;
    QVector<int> order;
    if (isEnabled()) {
        if (isDown())
            order = {S::Pressed, S::Normal};
        else if (m_hovered)
            order = keepWhenChecked ? QVector<int>{} : QVector<int>{S::Hover, S::Normal};
        else if (isChecked())
            order = {S::Checked, S::Normal};
        else
            order = {S::Normal};
    } else {
        if (isDown())
            order = {S::DisabledPressed, S::Disabled, S::Pressed, S::Normal};
        else if (m_hovered)
            order = keepWhenChecked ? QVector<int>{} : QVector<int>{S::DisabledHover, S::Disabled, S::Hover, S::Normal};
        else if (isChecked())
            order = {S::DisabledChecked, S::Disabled, S::Checked, S::Normal};
        else
            order = {S::Disabled, S::Normal};
    }
    if (!order.isEmpty())
        m_imgSource = pickImageSource(order);
    // Compared with the loaded path rather than only the source: after setIconSource() the
    // two differ, and a source that the map then confirms must still get its own pixmap.
    if (m_imgSource != m_pixmapPath)
        loadCurrentPixmap();
}

void ZRImageButton::enterEvent(ZREnterEvent* e)
{
    setHovered(true);
    ZRPushButton::enterEvent(e);
}

void ZRImageButton::leaveEvent(QEvent* e)
{
    setHovered(false);
    ZRPushButton::leaveEvent(e);
}

bool ZRImageButton::isSvgSource()
{
    return ZRSvgPath::isSvgSuffix(imgExtName());
}

void ZRImageButton::paintEvent(QPaintEvent* e)
{
    {
        QPainter painter(this);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        resetImageSource();
        if (isSvgSource()) {
            ZRRenderCache::drawSvg(&painter, m_imgSource, QRectF(rect()), Qt::KeepAspectRatio);
        } else if (!m_currentPixmap.isNull()) {
            const QSize pixels = ZRDevicePixels::of(painter, size());
            if (m_currentPixmap.size() == size() || m_currentPixmap.size() == pixels)
                painter.drawPixmap(rect(), m_currentPixmap);
            else
                painter.drawPixmap(rect(), ZRRenderCache::scaled(m_currentPixmap, pixels, Qt::KeepAspectRatio,
                                                                  Qt::SmoothTransformation));
        }
        if (ZRFocusRing::wanted(this))
            ZRFocusRing::paint(&painter, QRectF(rect()), 4.0 * qMax(1.0, height() / 24.0), height() / 24.0);
    }
    if (!buttonPaintsNothing())
        ZRPushButton::paintEvent(e);
}

bool ZRImageButton::buttonPaintsNothing() const
{
    // The push button's own paint draws, through the style sheet, only what the rule set in
    // the constructor says: a transparent background and no border. It can draw something
    // only when there is text, an icon, a menu, focus or a default frame, when the rule or
    // the style word was changed, or when an application or ancestor style sheet adds rules.
    if (!text().isEmpty() || !icon().isNull() || menu() || hasFocus() || isDefault())
        return false;
    if (styleSheet() != ownStyleSheet() || property("class").toString() != QLatin1String("imageButton"))
        return false;
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()); !app || !app->styleSheet().isEmpty())
        return false;
    for (const QWidget* w = parentWidget(); w; w = w->parentWidget()) {
        if (!w->styleSheet().isEmpty())
            return false;
    }
    return true;
}

void ZRImageButton::updateBtnImage()
{
    refreshIfAutoState();
}

QString ZRImageButton::pickImageSource(const QVector<int>& states)
{
    for (int state : states) {
        const QString path = m_icons.value(state);
        if (!path.isEmpty())
            return path;
    }
    return QString();
}

void ZRImageButton::loadCurrentPixmap()
{
    m_pixmapPath = m_imgSource;
    m_pixmapPending = false;
    ZRRenderCache::reload(m_imgSource);
    if (m_imgSource.isEmpty()) {
        m_currentPixmap = QPixmap();
    } else if (isSvgSource()) {
        // An SVG the render cache refuses (broken, unsafe or enormous) is never decoded.
        if (!ZRRenderCache::isDrawableSvg(m_imgSource)) {
            m_currentPixmap = QPixmap();
            ZRLOG_WARN("<ZRImageButton> cannot load image %s", qUtf8Printable(m_imgSource));
        } else {
            // Painted as vectors: the bitmap is made only if someone asks for it.
            m_currentPixmap = QPixmap();
            m_pixmapPending = true;
        }
    } else {
        decodeCurrentPixmap();
    }
}

void ZRImageButton::decodeCurrentPixmap()
{
    m_pixmapPending = false;
    if (!m_currentPixmap.load(m_pixmapPath)) {
        m_currentPixmap = QPixmap();
        ZRLOG_WARN("<ZRImageButton> cannot load image %s", qUtf8Printable(m_pixmapPath));
    }
}

bool ZRImageButton::event(QEvent* e)
{
    // The button's own style sheet, set in the constructor, sends a style change at once,
    // and QPushButton answers it by asking the new style for its icon size: that parses
    // the sheet for this button, and polishing parses it again. Before the first polish
    // nothing has been laid out or painted from the style, so the change is answered once,
    // right after polishing.
    if (e->type() == QEvent::StyleChange && !testAttribute(Qt::WA_WState_Polished)) {
        m_styleChangeBeforePolish = true;
        return true;
    }
    const bool result = ZRPushButton::event(e);
    if (e->type() == QEvent::Polish && m_styleChangeBeforePolish) {
        m_styleChangeBeforePolish = false;
        QEvent change(QEvent::StyleChange);
        ZRPushButton::event(&change);
    }
    return result;
}

void ZRImageButton::refreshIfAutoState()
{
    if (m_mode != ZRControlsEnums::AutoState)
        return;
    resetImageSource();
    update();
}
