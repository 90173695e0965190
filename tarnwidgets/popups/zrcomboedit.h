// SPDX-License-Identifier: MIT
#ifndef ZRCOMBOEDIT_H
#define ZRCOMBOEDIT_H

#include "tarnwidgets_export.h"
#include "zrtheme.h"

#include <QColor>
#include <QLineEdit>
#include <QModelIndex>
#include <QPointer>
#include <QVariantMap>

class QAbstractItemDelegate;
class QAbstractItemModel;
class QHBoxLayout;
class ZRComboPopupView;
class ZRImageButton;
class ZRMouseOverlay;

/**
 * An editable drop-down: a line edit styled by a generated style sheet, with a button at
 * its right end that opens a list of choices in a popup window below the edit. The caller
 * supplies model and item delegate (which gives the row height) and decides what a chosen
 * row puts into the edit. Can be used as a plain styled edit (no drop-down) and can be
 * locked against editing.
 *
 *     auto* edit = new ZRComboEdit(true, ratio, form);
 *     edit->setItemDelegate(new ZRBaseStyleItemDelegate(edit, ratio));
 *     edit->setModel(model);
 *     connect(edit, &ZRComboEdit::activated, form, &Form::pickRow);
 */
class TARNWIDGETS_EXPORT ZRComboEdit : public QLineEdit
{
    Q_OBJECT

public:
    explicit ZRComboEdit(bool enableCombo = true, double ratio = 1.0, QWidget* parent = nullptr);
    /// Ratio 1.0: the constructor that code generated from a Qt Designer form calls.
    explicit ZRComboEdit(QWidget* parent);

    void setTextColor(const QColor& color);
    void setBkColor(const QColor& color);
    /// The colour lasts until the next focus change.
    void setBorder(const QColor& color, int width);
    void setBorderRadius(int topLeft, int bottomLeft, int topRight, int bottomRight);
    /// Left and right text padding; the button's margin follows at the next resize.
    void setPadding(int padding);
    /// false: the border is drawn in the background colour, also while focused.
    void showFocusBorder(bool show);
    void setPlaceholderTextColor(const QColor& color);
    /// Moves the button `offset` pixels in from the right edge until the next resize.
    void setDropdownBtnOffset(int offset);
    /// Added to the popup's position below the edit at the next showPopup().
    void setPopupPosOffset(const QPoint& offset);
    /// Most rows the popup shows without scrolling.
    void setMaxVisibleItems(int count);
    /// The delegate draws the rows and gives the popup's row height; not owned.
    void setItemDelegate(QAbstractItemDelegate* delegate);
    void setModel(QAbstractItemModel* model);
    QAbstractItemModel* model() const;
    /// Top-level rows of the model (0 without a model).
    int count() const;
    /// Makes (row, 0) the list's current index; emits nothing.
    void setCurrentIndex(int row);
    void setEnableCombo(bool enable);
    /// Locks the edit under an overlay that swallows the mouse, and makes it read-only.
    /// Unlocking keeps the edit out of the focus chain.
    void setForbiddenEdit(bool forbid);
    void showPopup();
    void hidePopup();

Q_SIGNALS:
    /// A row of the list was clicked.
    void activated(int index);
    void focusChanged(bool focus);
    /// For users of the class; the edit never emits it.
    void itemBtnClicked(QModelIndex index);
    /// For users of the class; the edit never emits it.
    void currentIndexChanged(int index, QString qsText, QVariantMap value);

protected Q_SLOTS:
    void handleDropdownBtnClicked();
    void handleItemViewVisibleChanged(bool visible);
    void handleRowInserted(QModelIndex parent, int first, int last);
    void handleRowRemoved(QModelIndex parent, int first, int last);

protected:
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;
    /// Down (or Alt+Down, or F4) opens the list and moves the focus into it.
    void keyPressEvent(QKeyEvent* event) override;
    /// In the open list, Return or Enter picks the current row, Escape (or Alt+Up, or F4)
    /// closes it; either gives the focus back to the edit.
    bool eventFilter(QObject* watched, QEvent* event) override;

private Q_SLOTS:
    void handleListViewItemClicked(QModelIndex index);

private:
    double ratio() const;
    void drawUI();
    void initData();
    void initConnect();
    void resizeUI();
    void createPopupView();
    void updateStyle();
    void applyPlaceholderTextColor();
    void updateDropdownBtnVisible();
    void updatePopupViewSize();
    void openPopupFromKeyboard();
    void closePopupToEdit();

    bool m_enableCombo = true;
    int m_topLeftRadius = 6;
    int m_bottomLeftRadius = 6;
    int m_topRightRadius = 6;
    int m_bottomRightRadius = 6;
    int m_padding = 16;
    int m_borderWidth = 2;
    ZRThemeColor m_textColor{ZRTheme::InputText};
    ZRThemeColor m_borderColor{ZRTheme::InputFill};
    ZRThemeColor m_bkColor{ZRTheme::InputFill};
    bool m_showFocusBorder = true;
    double m_ratio = 1.0;
    QPoint m_popupPosOffset;
    QHBoxLayout* m_layout = nullptr;
    ZRImageButton* m_dropdownBtn = nullptr;
    QPointer<ZRComboPopupView> m_popupView;
    QPointer<QAbstractItemDelegate> m_itemDelegate;
    int m_maxVisibleItems = 5;
    ZRMouseOverlay* m_forbidOverlay = nullptr;
    // Set again whenever style sheets are applied: their "color" would paint the
    // placeholder like a value.
    ZRThemeColor m_placeholderTextColor{ZRTheme::PlaceholderText};
};

#endif // ZRCOMBOEDIT_H
