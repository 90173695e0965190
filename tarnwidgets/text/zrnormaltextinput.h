// SPDX-License-Identifier: MIT
#ifndef ZRNORMALTEXTINPUT_H
#define ZRNORMALTEXTINPUT_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <QLineEdit>

class QHBoxLayout;
class ZRImageButton;

/**
 * A QLineEdit with a clear button inside its right end, shown while there is text, that
 * reports hovering and focus changes. Every size follows the ratio given at construction.
 *
 *     auto* input = new ZRNormalTextInput(1.5, form);
 *     connect(input, &ZRNormalTextInput::textInputFousChanged, form, &Form::validate);
 */
class TARNWIDGETS_EXPORT ZRNormalTextInput : public QLineEdit
{
    Q_OBJECT
    // Follows the pointer; the setter is private, so forms cannot set it.
    Q_PROPERTY(bool hovered READ hovered WRITE setHovered NOTIFY hoveredChanged DESIGNABLE false)

public:
    explicit ZRNormalTextInput(double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRNormalTextInput(QWidget* parent);

    double ratio() const;
    /// Allows or forbids the clear button and moves it flush right when forbidden. The
    /// button's visibility follows at the next text change.
    void enableDeleteButton(bool enable);
    bool hovered() const;

Q_SIGNALS:
    void hoveredChanged(bool hovered);
    void textInputFousChanged(bool focus);

protected:
    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private Q_SLOTS:
    void onTextChanged(const QString& text);
    void onDeleteBtnClicked();

private:
    void setHovered(bool hovered);
    void drawUI();
    void initConnect();

    double m_ratio = 1.0;
    ZRImageButton* m_deleteBtn = nullptr;
    bool m_deleteEnabled = true;
    bool m_hovered = false;
    QHBoxLayout* m_layout = nullptr;
};

#endif // ZRNORMALTEXTINPUT_H
