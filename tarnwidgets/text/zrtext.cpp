// SPDX-License-Identifier: MIT
#include "zrtext.h"

#include "zraccessible_p.h"

#include <QFontMetrics>
#include <QResizeEvent>

ZRText::ZRText(QWidget* parent)
    : ZRText(QString(), parent)
{
}

ZRText::ZRText(const QString& text, QWidget* parent)
    : QLabel(parent)
{
    init();
    if (text != m_fullText) {
        m_fullText = text;
        adjustDisplay(1);
        Q_EMIT textChanged();
    }
}

void ZRText::setText(const QString& text)
{
    adoptLabelText();
    if (text == m_fullText)
        return;
    m_fullText = text;
    adjustDisplay(1);
    Q_EMIT textChanged();
}

QString ZRText::text()
{
    return QLabel::text() == m_shownText ? m_fullText : QLabel::text();
}

// QLabel's setters are not virtual, so a text given through them (setNum(), clear(), a
// QLabel* or a connection to &QLabel::setText) passes this class by. It is noticed here, by
// the label's text no longer being the one this class set, and taken as the new full text.
// One string comparison (equal strings usually share their data) on each read, set, resize,
// show and paint; no event filter and no timer.
bool ZRText::adoptLabelText()
{
    const QString current = QLabel::text();
    if (current == m_shownText)
        return false;
    m_fullText = current;
    m_shownText = current;
    return true;
}

void ZRText::setTextElideMode(Qt::TextElideMode mode)
{
    m_elideMode = mode;
}

Qt::TextElideMode ZRText::textElideMode()
{
    return m_elideMode;
}

void ZRText::setAutoFitContent(bool fit)
{
    m_autoFit = fit;
    if (!m_fullText.isEmpty()) {
        adjustDisplay(1);
        Q_EMIT textChanged();
    }
}

bool ZRText::autoFitContent() const
{
    return m_autoFit;
}

bool ZRText::isTextElideShow() const
{
    return m_elided;
}

void ZRText::setIsElideText(bool elided)
{
    m_elided = elided;
}

void ZRText::setHovered(bool hovered)
{
    if (hovered == m_hovered)
        return;
    m_hovered = hovered;
    Q_EMIT hoveredChanged();
}

bool ZRText::hovered() const
{
    return m_hovered;
}

void ZRText::setTxtColor(QColor color)
{
    m_txtColor = color;
    setStyleSheet(QStringLiteral("color:%1;").arg(color.name()));
}

QColor ZRText::txtColor()
{
    return m_txtColor;
}

void ZRText::updateMaximumWidth(int w)
{
    if (w == maximumWidth())
        return;
    setMaximumWidth(w);
    adjustDisplay(2);
}

int ZRText::displayTextWidth()
{
    return fontMetrics().horizontalAdvance(QLabel::text());
}

int ZRText::implicitWidth()
{
    return fontMetrics().horizontalAdvance(m_fullText);
}

int ZRText::implicitHeight()
{
    const QFontMetrics metrics = fontMetrics();
    return metrics.ascent() + metrics.descent() + metrics.leading();
}

void ZRText::init()
{
    m_elideMode = Qt::ElideNone;
    m_autoFit = false;
}

void ZRText::adjustDisplay(int reason)
{
    if (adoptLabelText())
        Q_EMIT textChanged();
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(m_fullText);
    QString shown;
    if (m_elideMode == Qt::ElideNone) {
        shown = m_fullText;
        // Not on a width change, which this very resize would cause.
        if (m_autoFit && reason != 2)
            resize(textWidth, height());
        m_elided = false;
    } else if (sizePolicy().horizontalPolicy() == QSizePolicy::Fixed) {
        shown = metrics.elidedText(m_fullText, m_elideMode, width());
        m_elided = shown != m_fullText;
    } else if (textWidth <= maximumWidth()) {
        shown = m_fullText;
        m_elided = false;
    } else {
        shown = metrics.elidedText(m_fullText, m_elideMode, maximumWidth());
        m_elided = shown != m_fullText;
    }
    // Whatever is shown, assistive tools read the whole text.
    ZRAccessible::setFallbackName(this, m_fullText);
    if (QLabel::text() != shown) {
        m_shownText = shown;
        QLabel::setText(shown);
        Q_EMIT textChanged();
    }
}

void ZRText::enterEvent(ZREnterEvent* event)
{
    QLabel::enterEvent(event);
    setHovered(true);
}

void ZRText::leaveEvent(QEvent* event)
{
    QLabel::leaveEvent(event);
    setHovered(false);
}

void ZRText::resizeEvent(QResizeEvent* event)
{
    if (event->size().width() != event->oldSize().width()) {
        adjustDisplay(2);
        Q_EMIT widthChanged();
    }
    if (event->size().height() != event->oldSize().height())
        Q_EMIT heightChanged();
    QLabel::resizeEvent(event);
}

void ZRText::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    Q_EMIT visibleChanged(true);
    adjustDisplay(3);
}

void ZRText::hideEvent(QHideEvent* event)
{
    QLabel::hideEvent(event);
    Q_EMIT visibleChanged(false);
}

void ZRText::paintEvent(QPaintEvent* event)
{
    // A text from QLabel's own setters is elided like any other before it is first painted;
    // as for a width change, nothing is resized from inside a paint.
    if (QLabel::text() != m_shownText)
        adjustDisplay(2);
    QLabel::paintEvent(event);
}
