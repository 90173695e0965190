// SPDX-License-Identifier: MIT
#ifndef ZRBASESTYLETITLEBAR_H
#define ZRBASESTYLETITLEBAR_H

#include "zrabstracttitlebar.h"

#include <QMap>
#include <QPointer>
#include <QString>

class QAbstractButton;
class QButtonGroup;
class QHBoxLayout;
class ZRArrowToolTip;
class ZRImageButton;
class ZRText;
class ZRToolTip;

/**
 * The standard title bar of a ZRFramelessWidget: a dark strip with a title on the left and,
 * on the right, up to six image buttons (export, clear cache, refresh, minimize, maximize or
 * restore, close). Only minimize and close are shown at first, and the title only after
 * setTitleVisible(true). With title tips enabled, hovering an elided title shows it in full.
 *
 *     auto* bar = new ZRBaseStyleTitleBar(ratio, window);
 *     bar->setTitleText(tr("Class schedule")); bar->setTitleVisible(true);
 */
class TARNWIDGETS_EXPORT ZRBaseStyleTitleBar : public ZRAbstractTitleBar
{
    Q_OBJECT

public:
    explicit ZRBaseStyleTitleBar(double ratio = 1.0, QWidget* parent = nullptr);

    void setTitleText(const QString& text) override;
    QString titleText();
    void setTitleTextColor(const QColor& color) override;
    void setTitleTextFont(const QFont& font) override;
    void setTitleVisible(bool visible);
    bool titleVisible() const;
    void setTitleElideMode(Qt::TextElideMode mode);
    /// Whether hovering an elided title shows it in full in a tool tip.
    void setTitleTipsEnable(bool enable) override;
    bool titleTipsEnable() const;

    // The visibility getters report the button's own state, also while the bar is hidden.
    void setMinBtnVisible(bool visible) override;
    void setMaxBtnVisible(bool visible) override;
    void setCloseBtnVisible(bool visible) override;
    void setRefreshBtnVisible(bool visible);
    void setClearCacheBtnVisible(bool visible);
    /// Shows or hides the export button together with the split line beside it.
    void setExportBtnVisible(bool visible);
    bool minBtnVisible() const;
    bool maxBtnVisible() const;
    bool closeBtnVisible() const;
    bool refreshBtnVisible() const;
    bool clearCacheBtnVisible() const;
    bool exportBtnVisible() const;

    void setMinBtnEnable(bool enable) override;
    void setMaxBtnEnable(bool enable) override;
    void setCloseBtnEnable(bool enable) override;

    /// Per-state images, keyed by ZRControlsEnums::ButtonState.
    void setMinBtnSource(const QMap<int, QString>& icons);
    void setRefreshBtnSource(const QMap<int, QString>& icons);
    void setCloseBtnSource(const QMap<int, QString>& icons);
    void setExportBtnSource(const QMap<int, QString>& icons);
    /// Text of the arrow tip shown above the clear-cache button while it is hovered.
    void setClearCacheBtnToolTips(const QString& text);
    void enableCloseBtnTwiceClickCheck(bool enable, int interval);
    void enableRefreshBtnTwiceClickCheck(bool enable, int interval);

    /// The export button's position in the bar.
    QPoint exportBtnPos() const;
    QSize exportBtnSize() const;

    /// Design size of every button (scaled by the ratio).
    void setButtonWidth(int width);
    void setButtonHeight(int height);
    int buttonWidth() const;
    int buttonHeight() const;
    /// When set, buttons at least as high as the bar become squares of the bar's height and
    /// the title font follows the bar's height.
    void setButtonSizeByRatio(bool byRatio);
    /// Left and right margin of the bar's content, in pixels, not scaled.
    void setMargin(int margin);

    void hideToolTip() override;

Q_SIGNALS:
    void refreshBtnClicked();
    void clearCacheBtnClicked();
    void exportBtnClicked();

protected Q_SLOTS:
    void handleBtnsClicked(QAbstractButton* button);

protected:
    /// Restore images while maximized, maximize images otherwise.
    void updateMaxBtnStatus(bool maximized) override;
    void showBtnToolTip(const QString& text, QWidget* w);
    void hideBtnToolTip();

    void drawUI();
    void resizeUI();
    void initConnect();
    void updateBtnSize();
    void updateTitleSize();
    void updateTitleColor(const QColor& color);

    bool eventFilter(QObject* obj, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ZRThemeColor m_titleColor{ZRTheme::TitleText};
    QHBoxLayout* m_mainLayout = nullptr;
    QHBoxLayout* m_buttonsLayout = nullptr;
    ZRText* m_titleLabel = nullptr;
    ZRImageButton* m_closeBtn = nullptr;
    ZRImageButton* m_maxBtn = nullptr;
    ZRImageButton* m_minBtn = nullptr;
    ZRImageButton* m_refreshBtn = nullptr;
    ZRImageButton* m_clearCacheBtn = nullptr;
    ZRImageButton* m_exportBtn = nullptr;
    QButtonGroup* m_buttonGroup = nullptr;
    ZRWidget* m_splitLine = nullptr;
    int m_buttonWidth = 24;
    int m_buttonHeight = 24;
    bool m_buttonSizeByRatio = false;
    bool m_titleTipsEnable = false;
    QString m_clearCacheTipText;
    ZRToolTip* m_titleToolTip = nullptr;
    QPointer<ZRArrowToolTip> m_btnToolTip;
    // Whether the maximize button shows the restore images (and is named after them).
    bool m_maxBtnRestores = false;
};

#endif // ZRBASESTYLETITLEBAR_H
