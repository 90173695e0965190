// SPDX-License-Identifier: MIT
#ifndef ZRTEXT_H
#define ZRTEXT_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <QColor>
#include <QLabel>
#include <QString>

/**
 * A label that keeps its full text apart from the text it shows. With an elide mode other
 * than Qt::ElideNone it shows an elided form when the full text does not fit: against its
 * current width when its horizontal size policy is Fixed, otherwise against its maximum
 * width. text() is the full text; QLabel::text() is the shown one. A text given through
 * QLabel's own setters (setNum(), clear(), QLabel::setText()) becomes the full text too.
 *
 *     auto* title = new ZRText(tr("A long course name"), bar);
 *     title->setTextElideMode(Qt::ElideRight);
 *     title->updateMaximumWidth(200);
 */
class TARNWIDGETS_EXPORT ZRText : public QLabel
{
    Q_OBJECT
    // Forms (uic, QUiLoader, Qt Designer) write the full text through this class's setter.
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)

public:
    explicit ZRText(QWidget* parent = nullptr);
    explicit ZRText(const QString& text, QWidget* parent = nullptr);

    /// Stores the full text and adjusts the shown one; emits textChanged() once more when
    /// the shown text changes too.
    void setText(const QString& text);
    /// The full text.
    QString text();

    /// Takes effect at the next adjustment (a text, width or show).
    void setTextElideMode(Qt::TextElideMode mode);
    Qt::TextElideMode textElideMode();
    /// With Qt::ElideNone, widens or narrows the label to its text on setText and on show.
    void setAutoFitContent(bool fit);
    bool autoFitContent() const;
    bool isTextElideShow() const;

    void setHovered(bool hovered);
    bool hovered() const;

    /// Replaces the label's style sheet with "color:<colour>;".
    void setTxtColor(QColor color);
    QColor txtColor();

    void updateMaximumWidth(int w);

    /// Advance of the shown text in the label's font.
    int displayTextWidth();
    /// Advance of the full text in the label's font.
    int implicitWidth();
    /// Ascent + descent + leading of the label's font.
    int implicitHeight();

Q_SIGNALS:
    void hoveredChanged();
    void widthChanged();
    void heightChanged();
    void textChanged();
    void visibleChanged(bool bVisible);

protected:
    void setIsElideText(bool elided);
    void init();
    /// `reason`: 1 the full text or auto fit was set, 2 the width or maximum width changed,
    /// 3 the label was shown.
    void adjustDisplay(int reason);

    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool adoptLabelText();

    Qt::TextElideMode m_elideMode = Qt::ElideNone;
    QString m_fullText;
    // What this class last gave QLabel::setText(); anything else there came from QLabel's
    // own setters.
    QString m_shownText;
    bool m_autoFit = false;
    bool m_elided = false;
    bool m_hovered = false;
    QColor m_txtColor{Qt::transparent};
};

#endif // ZRTEXT_H
