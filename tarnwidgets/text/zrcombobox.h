// SPDX-License-Identifier: MIT
#ifndef ZRCOMBOBOX_H
#define ZRCOMBOBOX_H

#include "tarnwidgets_export.h"
#include "zrqtcompat.h"

#include <QComboBox>
#include <QPointer>

class ZRBaseStyleItemDelegate;
class ZRLineEditAbstractStyledDelegate;
class ZRListView;

/**
 * A QComboBox whose drop-down list is a ZRListView with fixed-height rows, whose arrow area
 * follows the ratio, which ignores the mouse wheel unless allowed, reports focus changes
 * and lets an application delegate paint over it.
 *
 *     auto* combo = new ZRComboBox(form, ratio, "countryBox");
 *     combo->addItems(countries);
 */
class TARNWIDGETS_EXPORT ZRComboBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ZRComboBox(QWidget* parent = nullptr, double ratio = 1.0, const QString& name = QString());

    /// true (the default): the wheel changes nothing and is not passed on to the parent.
    void disableWheelScrolling(bool disable);
    /// Paints over the combo box after its own painting; not owned (a deleted delegate is
    /// dropped), null removes it.
    void setLineEditDelegate(ZRLineEditAbstractStyledDelegate* delegate);
    bool isHovered() const;

Q_SIGNALS:
    void focusChanged(bool focus);

protected:
    void init();
    void resizeUI();

    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void enterEvent(ZREnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    ZRBaseStyleItemDelegate* m_itemDelegate = nullptr;
    ZRListView* m_listView = nullptr;
    QPointer<ZRLineEditAbstractStyledDelegate> m_lineEditDelegate;
    bool m_hovered = false;
    double m_ratio = 1.0;
    bool m_wheelScrollingDisabled = true;
};

#endif // ZRCOMBOBOX_H
