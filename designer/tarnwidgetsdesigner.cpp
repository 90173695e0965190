// SPDX-License-Identifier: MIT
#include "tarnwidgetsdesigner.h"

#include <zrbutton.h>
#include <zrcalendarwidget.h>
#include <zrcheckbox.h>
#include <zrcombobox.h>
#include <zrcomboedit.h>
#include <zrcountdownanimation.h>
#include <zrframe.h>
#include <zrhovertiptext.h>
#include <zrimage.h>
#include <zrimagebutton.h>
#include <zrline.h>
#include <zrlineedit.h>
#include <zrloading.h>
#include <zrlocalimage.h>
#include <zrnormaltextinput.h>
#include <zrpushbutton.h>
#include <zrradiobutton.h>
#include <zrroundedimagebutton.h>
#include <zrroundimage.h>
#include <zrslider.h>
#include <zrswitchbutton.h>
#include <zrtext.h>
#include <zrtextbutton.h>
#include <zrtipsloading.h>
#include <zrvolumebar.h>

#include <QtUiPlugin/QDesignerCustomWidgetInterface>

#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QSize>

#include <memory>

namespace {

using Factory = QWidget* (*)(QWidget* parent);

// One control as Designer offers it. The factory calls the one-argument constructor that
// code generated from the form (uic) calls too, so the form looks as the program will.
struct ControlEntry
{
    const char* className;
    const char* group;
    const char* toolTip;
    QSize defaultSize;
    bool container;
    Factory create;
};

template <typename T>
QWidget* make(QWidget* parent)
{
    return new T(parent);
}

const ControlEntry kControls[] = {
    {"ZRPushButton", "Buttons", "Push button that can ignore a second click in quick succession", {96, 32}, false,
     make<ZRPushButton>},
    {"ZRButton", "Buttons", "Button with an icon and a text laid out in one of four ways", {120, 40}, false,
     make<ZRButton>},
    {"ZRImageButton", "Buttons", "Button that shows one picture per state (normal, hover, pressed)", {24, 24}, false,
     make<ZRImageButton>},
    {"ZRTextButton", "Buttons", "Rounded text button in one of the colour styles", {96, 32}, false,
     make<ZRTextButton>},
    {"ZRRoundedImageButton", "Buttons", "Button showing a local or remote picture with rounded corners", {48, 48},
     false, make<ZRRoundedImageButton>},
    {"ZRCheckBox", "Buttons", "Check box with a scaled indicator", {120, 24}, false, make<ZRCheckBox>},
    {"ZRRadioButton", "Buttons", "Radio button with a name and an id", {120, 24}, false, make<ZRRadioButton>},
    {"ZRSwitchButton", "Buttons", "On/off switch", {40, 20}, false, make<ZRSwitchButton>},
    {"ZRSlider", "Input", "Horizontal slider with an image handle", {200, 24}, false, make<ZRSlider>},
    {"ZRVolumeBar", "Display", "Volume level meter of small bars", {200, 16}, false, make<ZRVolumeBar>},
    {"ZRLineEdit", "Input", "Line edit that can drop its focus on a press elsewhere", {200, 32}, false,
     make<ZRLineEdit>},
    {"ZRNormalTextInput", "Input", "Text input with a clear button", {200, 40}, false, make<ZRNormalTextInput>},
    {"ZRComboEdit", "Input", "Editable drop-down: a line edit with a popup list", {200, 40}, false,
     make<ZRComboEdit>},
    {"ZRComboBox", "Input", "Combo box with the library's list and item style", {200, 32}, false,
     make<ZRComboBox>},
    {"ZRText", "Display", "Label that elides its text to a maximum width", {120, 20}, false, make<ZRText>},
    {"ZRHoverTipText", "Display", "Label that shows its whole text in a tip when elided and hovered", {120, 20},
     false, make<ZRHoverTipText>},
    {"ZRImage", "Display", "Picture from a file, a resource or the web, through the image cache", {64, 64}, false,
     make<ZRImage>},
    {"ZRLocalImage", "Display", "Local picture, bitmap or SVG, with a fill mode", {64, 64}, false,
     make<ZRLocalImage>},
    {"ZRRoundImage", "Display", "Picture clipped to a circle", {48, 48}, false, make<ZRRoundImage>},
    {"ZRLoading", "Display", "Turning loading indicator", {78, 78}, false, make<ZRLoading>},
    {"ZRTipsLoading", "Display", "Loading panel with a text and a button", {320, 240}, false, make<ZRTipsLoading>},
    {"ZRCountdownAnimation", "Display", "Countdown ring", {45, 45}, false, make<ZRCountdownAnimation>},
    {"ZRCalendarWidget", "Display", "Month calendar with its navigation and footer bars", {320, 450}, false,
     make<ZRCalendarWidget>},
    {"ZRFrame", "Containers", "Frame with a background, a border and rounded corners", {200, 120}, true,
     make<ZRFrame>},
    {"ZRLine", "Containers", "Solid or dashed line", {200, 2}, false, make<ZRLine>},
};

class ControlPlugin : public QObject, public QDesignerCustomWidgetInterface
{
    Q_OBJECT
    Q_INTERFACES(QDesignerCustomWidgetInterface)

public:
    ControlPlugin(const ControlEntry& entry, QObject* parent)
        : QObject(parent)
        , m_entry(entry)
    {
    }

    QString name() const override { return QString::fromLatin1(m_entry.className); }
    QString group() const override { return QStringLiteral("TarnWidgets ") + QString::fromLatin1(m_entry.group); }
    QString toolTip() const override { return QString::fromLatin1(m_entry.toolTip); }
    QString whatsThis() const override { return toolTip(); }
    QString includeFile() const override { return name().toLower() + QStringLiteral(".h"); }
    bool isContainer() const override { return m_entry.container; }
    bool isInitialized() const override { return m_initialized; }
    void initialize(QDesignerFormEditorInterface*) override { m_initialized = true; }
    QWidget* createWidget(QWidget* parent) override { return m_entry.create(parent); }

    // The icon is the control itself, drawn once at its default size and centred on a square,
    // so that a long thin control (a line, a slider) still scales to a visible icon.
    QIcon icon() const override
    {
        if (m_icon.isNull()) {
            std::unique_ptr<QWidget> sample(m_entry.create(nullptr));
            sample->resize(m_entry.defaultSize);
            const QPixmap shot = sample->grab();
            const int side = qMax(shot.width(), shot.height());
            QPixmap square(side, side);
            square.fill(Qt::transparent);
            QPainter painter(&square);
            painter.drawPixmap((side - shot.width()) / 2, (side - shot.height()) / 2, shot);
            painter.end();
            m_icon = QIcon(square);
        }
        return m_icon;
    }

    QString domXml() const override
    {
        QString objectName = name();
        objectName.replace(0, 2, QStringLiteral("zr"));
        return QStringLiteral("<ui language=\"c++\">\n"
                              " <widget class=\"%1\" name=\"%2\">\n"
                              "  <property name=\"geometry\">\n"
                              "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                              "  </property>\n"
                              " </widget>\n"
                              "</ui>\n")
            .arg(name(), objectName)
            .arg(m_entry.defaultSize.width())
            .arg(m_entry.defaultSize.height());
    }

private:
    const ControlEntry& m_entry;
    bool m_initialized = false;
    mutable QIcon m_icon;
};

} // namespace

TarnWidgetsDesignerCollection::TarnWidgetsDesignerCollection(QObject* parent)
    : QObject(parent)
{
    for (const ControlEntry& entry : kControls)
        m_widgets.append(new ControlPlugin(entry, this));
}

QList<QDesignerCustomWidgetInterface*> TarnWidgetsDesignerCollection::customWidgets() const
{
    return m_widgets;
}

#include "tarnwidgetsdesigner.moc"
