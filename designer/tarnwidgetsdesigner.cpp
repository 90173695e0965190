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
#include <QAbstractButton>
#include <QLineEdit>

#include <memory>

namespace {

using Factory = QWidget* (*)(QWidget* parent);
using Setup = void (*)(QWidget* w);
using Pictogram = void (*)(QPainter* painter, int side);

// One control as Designer offers it. The factory calls the one-argument constructor that
// code generated from the form (uic) calls too, so the form looks as the program will.
// `properties` ("name:value;..."; a value true/false is a bool, one with "::" an enum, any
// other a string) are written into the new control's form entry (domXml), so a control
// dropped on a form shows something and the program built from the form shows the same. `preview`
// gives a new control in Designer what no property can (a picture), and `sample` fills the
// copy drawn as the widget box icon (with a short text where a long one would shrink to
// nothing).
struct ControlEntry
{
    // Also the source of the header name, the object name and the widget class in the form, so it
    // must match the C++ class name exactly.
    const char* className;
    const char* group;
    const char* toolTip;
    // The geometry written into the form, and the icon's drawing size when iconSize is left out.
    QSize defaultSize;
    bool container;
    // Called with Designer's parent for a form and with null for the icon copy.
    Factory create;
    const char* properties = "";
    // Runs for the widget in the form and for the icon copy alike, whereas `sample` touches the
    // icon copy only.
    Setup preview = nullptr;
    Setup sample = nullptr;
    // A default QSize is invalid (-1 x -1), which drawIcon() takes as "use defaultSize".
    QSize iconSize = {};
    // Drawn instead of the control where even a trimmed copy would be too detailed to read.
    Pictogram pictogram = nullptr;
};

// The address of a constructor cannot be taken, so each table row stores an instance of this
// function instead. Any T with a constructor callable with just a parent fits.
template <typename T>
QWidget* make(QWidget* parent)
{
    return new T(parent);
}

const QString kSampleSvg = QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg");

// Like the other set-up functions, this casts without a check: a table row must pair it with a
// control of the class it casts to.
void previewImageButton(QWidget* w)
{
    static_cast<ZRImageButton*>(w)->setIcons(
        {{ZRControlsEnums::Normal, QStringLiteral(":/Icons/controls/dialog_refresh_pressed.svg")},
         {ZRControlsEnums::Hover, QStringLiteral(":/Icons/controls/dialog_refresh_hover.svg")}});
}

// Works for any QAbstractButton. It runs after the entry's properties are applied, so "Ab"
// replaces a text such as "TextButton".
void sampleShortText(QWidget* w)
{
    static_cast<QAbstractButton*>(w)->setText(QStringLiteral("Ab"));
}

void samplePushButton(QWidget* w)
{
    // The text comes from the shared helper; the style sheet below is set on the icon copy only
    // and never reaches a form.
    sampleShortText(w);
    w->setStyleSheet(QStringLiteral("ZRPushButton{background:#e8e8e8; color:#202020; border:2px solid #404040;"
                                    " border-radius:4px; font:bold 16px;}"));
}

// With the text gone only the indicator is left to paint, so the trimming in drawIcon() cuts the
// icon down to it. The button must be checkable for setChecked() to take effect.
void sampleIndicator(QWidget* w)
{
    auto* b = static_cast<QAbstractButton*>(w);
    b->setText(QString());
    b->setChecked(true);
}

// Its look comes from the application's style sheet; the icon shows a switched-on pill.
void sampleSwitch(QWidget* w)
{
    sampleIndicator(w);
    // The border lies outside the width and height of a style sheet box: 36 + 2 by 18 + 2 makes 38
    // x 20, which fits the 40 x 20 icon size in the table.
    w->setStyleSheet(QStringLiteral("ZRSwitchButton::indicator{width:36px; height:18px; border-radius:9px;"
                                    " background:#0551ff; border:1px solid #183a8a;}"));
}

void sampleRadio(QWidget* w)
{
    // The entry's "name:RadioButton" has already been applied to the copy by now, so the name has
    // to be cleared as well as the button text.
    static_cast<ZRRadioButton*>(w)->setName(QString());
    sampleIndicator(w);
}

void sampleButton(QWidget* w)
{
    auto* b = static_cast<ZRButton*>(w);
    b->setButtonSvgIcon(kSampleSvg);
    b->setButtonText(QStringLiteral("Ab"));
    b->setButtonTextColor(QColor(0x20, 0x20, 0x20));
}

// The picture controls show the sample icon.
template <typename T>
void sampleImagePath(QWidget* w)
{
    // A template because the picture controls need no common base for this: each class only has to
    // offer a setImagePath() that accepts a QString.
    static_cast<T*>(w)->setImagePath(kSampleSvg);
}

void sampleSlider(QWidget* w)
{
    static_cast<ZRSlider*>(w)->setValue(60);
}

void sampleVolumeBar(QWidget* w)
{
    auto* v = static_cast<ZRVolumeBar*>(w);
    v->setGridCount(4);
    v->setGridSpacing(3);
    v->setCurrentValue(3);
    v->setProgressColor(QColor(0x05, 0x51, 0xff));
    v->setGrooveColor(QColor(0x60, 0x60, 0x60));
}

// Shared by the ZRLineEdit and ZRNormalTextInput entries. A style sheet type selector also matches
// subclasses, so the one QLineEdit rule serves both.
void sampleLineEdit(QWidget* w)
{
    auto* e = static_cast<QLineEdit*>(w);
    e->setText(QStringLiteral("A"));
    e->setStyleSheet(QStringLiteral("QLineEdit{border:3px solid #0551ff; background:white; color:#202020;"
                                    " font:bold 18px;}"));
}

void sampleComboEdit(QWidget* w)
{
    auto* e = static_cast<ZRComboEdit*>(w);
    e->setText(QStringLiteral("A"));
    e->setBorder(QColor(0x05, 0x51, 0xff), 3);
    e->setTextColor(QColor(0x20, 0x20, 0x20));
    e->setBkColor(Qt::white);
}

void sampleComboBox(QWidget* w)
{
    auto* c = static_cast<ZRComboBox*>(w);
    c->addItem(QStringLiteral("A"));
    c->setStyleSheet(QStringLiteral("ZRComboBox{border:3px solid #0551ff; background:white; color:#202020;"
                                    " font:bold 18px;}"));
}

// Used for ZRText and ZRHoverTipText, so the latter has to remain a ZRText. The font is changed in
// a copy and must be set back to have an effect.
void sampleText(QWidget* w)
{
    auto* t = static_cast<ZRText*>(w);
    QFont f = t->font();
    f.setPixelSize(20);
    f.setBold(true);
    t->setFont(f);
    t->setText(QStringLiteral("Abc"));
}

void sampleLoading(QWidget* w)
{
    static_cast<ZRLoading*>(w)->setLoadingImage(QStringLiteral(":/images/Icons/loading_circle.svg"));
}

void sampleTipsLoading(QWidget* w)
{
    static_cast<ZRTipsLoading*>(w)->setTipsText(QStringLiteral("Loading"));
}

void sampleFrame(QWidget* w)
{
    auto* f = static_cast<ZRFrame*>(w);
    f->setBgColor(QColor(0x05, 0x51, 0xff));
}

void sampleLine(QWidget* w)
{
    static_cast<ZRLine*>(w)->setLineColor(QColor(0x20, 0x20, 0x20));
}

void sampleCountdown(QWidget* w)
{
    auto* c = static_cast<ZRCountdownAnimation*>(w);
    c->setAnimationForegroundColor(QColor(0x05, 0x51, 0xff));
    c->setAnimationBackgroundColor(QColor(0xc0, 0xc0, 0xc0));
}

// A month page: the blue navigation band over a grid of days, one of them selected.
void calendarPictogram(QPainter* painter, int side)
{
    painter->setRenderHint(QPainter::Antialiasing);
    // Inset by one pixel so that the outline is not cut off at the edge. With a side of 32 the
    // page is 30 x 30, starting at (1, 1).
    const QRectF page(1, 1, side - 2, side - 2);
    painter->setPen(QPen(QColor(0x40, 0x40, 0x40), 1));
    painter->setBrush(Qt::white);
    painter->drawRoundedRect(page, 2, 2);
    painter->fillRect(QRectF(page.left(), page.top(), page.width(), page.height() * 0.3), QColor(0x05, 0x51, 0xff));
    // Four columns share the width: 30 / 4 = 7.5 for a side of 32.
    const qreal cell = page.width() / 4;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 4; ++col) {
            // Every size is a fraction of the page, so the grid stays inside it. For a side of 32
            // the band ends at y = 10, the first row starts at 11.8 and the last one ends at
            // 27.55, above the page's bottom edge at 31. The last column ends at x = 29.5.
            const QRectF day(page.left() + col * cell + cell * 0.2, page.top() + page.height() * 0.36 + row * cell * 0.8,
                             cell * 0.6, cell * 0.5);
            // The third day of the second row is the selected one.
            painter->fillRect(day, row == 1 && col == 2 ? QColor(0x05, 0x51, 0xff) : QColor(0x60, 0x60, 0x60));
        }
    }
}

// One row per control; adding a row is enough to offer another one, since the collection makes a
// plugin for each. Values follow the field order of ControlEntry, so a skipped field in the middle
// needs its nullptr or {} while trailing ones may be left out. The plugins keep references into
// this array, which therefore has to stay in static storage.
const ControlEntry kControls[] = {
    {"ZRPushButton", "Buttons", "Push button that can ignore a second click in quick succession", {96, 32}, false,
     make<ZRPushButton>, "text:PushButton", nullptr, samplePushButton, {40, 28}},
    {"ZRButton", "Buttons", "Button with an icon and a text laid out in one of four ways", {120, 40}, false,
     make<ZRButton>, "", nullptr, sampleButton},
    {"ZRImageButton", "Buttons", "Button that shows one picture per state (normal, hover, pressed)", {24, 24}, false,
     make<ZRImageButton>, "", previewImageButton},
    {"ZRTextButton", "Buttons", "Rounded text button in one of the colour styles", {96, 32}, false,
     make<ZRTextButton>, "text:TextButton;buttonColorStyle:ZRTextButton::BlueFill", nullptr, sampleShortText, {40, 28}},
    {"ZRRoundedImageButton", "Buttons", "Button showing a local or remote picture with rounded corners", {48, 48},
     false, make<ZRRoundedImageButton>, "", nullptr, sampleImagePath<ZRRoundedImageButton>},
    {"ZRCheckBox", "Buttons", "Check box with a scaled indicator", {120, 24}, false, make<ZRCheckBox>,
     "text:CheckBox;checked:true", nullptr, sampleIndicator, {24, 24}},
    {"ZRRadioButton", "Buttons", "Radio button with a name and an id", {120, 24}, false, make<ZRRadioButton>,
     "name:RadioButton;checked:true", nullptr, sampleRadio, {24, 24}},
    {"ZRSwitchButton", "Buttons", "On/off switch", {40, 20}, false, make<ZRSwitchButton>, "checked:true", nullptr, sampleSwitch,
     {40, 20}},
    {"ZRSlider", "Input", "Horizontal slider with an image handle", {200, 24}, false, make<ZRSlider>, "", nullptr,
     sampleSlider, {60, 24}},
    {"ZRVolumeBar", "Display", "Volume level meter of small bars", {200, 16}, false, make<ZRVolumeBar>, "", nullptr,
     sampleVolumeBar, {32, 24}},
    {"ZRLineEdit", "Input", "Line edit that can drop its focus on a press elsewhere", {200, 32}, false,
     make<ZRLineEdit>, "", nullptr, sampleLineEdit, {36, 30}},
    {"ZRNormalTextInput", "Input", "Text input with a clear button", {200, 40}, false, make<ZRNormalTextInput>, "",
     nullptr, sampleLineEdit, {48, 32}},
    {"ZRComboEdit", "Input", "Editable drop-down: a line edit with a popup list", {200, 40}, false,
     make<ZRComboEdit>, "", nullptr, sampleComboEdit, {56, 32}},
    {"ZRComboBox", "Input", "Combo box with the library's list and item style", {200, 32}, false,
     make<ZRComboBox>, "", nullptr, sampleComboBox, {44, 30}},
    {"ZRText", "Display", "Label that elides its text to a maximum width", {120, 20}, false, make<ZRText>,
     "text:TextLabel", nullptr, sampleText, {48, 28}},
    {"ZRHoverTipText", "Display", "Label that shows its whole text in a tip when elided and hovered", {120, 20},
     false, make<ZRHoverTipText>, "text:TextLabel", nullptr, sampleText, {48, 28}},
    {"ZRImage", "Display", "Picture from a file, a resource or the web, through the image cache", {64, 64}, false,
     make<ZRImage>, "", nullptr, sampleImagePath<ZRImage>},
    {"ZRLocalImage", "Display", "Local picture, bitmap or SVG, with a fill mode", {64, 64}, false,
     make<ZRLocalImage>, "", nullptr, sampleImagePath<ZRLocalImage>},
    {"ZRRoundImage", "Display", "Picture clipped to a circle", {48, 48}, false, make<ZRRoundImage>, "", nullptr,
     sampleImagePath<ZRRoundImage>},
    {"ZRLoading", "Display", "Turning loading indicator", {78, 78}, false, make<ZRLoading>, "", nullptr,
     sampleLoading},
    {"ZRTipsLoading", "Display", "Loading panel with a text and a button", {320, 240}, false, make<ZRTipsLoading>,
     "", nullptr, sampleTipsLoading},
    {"ZRCountdownAnimation", "Display", "Countdown ring", {45, 45}, false, make<ZRCountdownAnimation>, "", nullptr,
     sampleCountdown},
    {"ZRCalendarWidget", "Display", "Month calendar with its navigation and footer bars", {320, 450}, false,
     make<ZRCalendarWidget>, "", nullptr, nullptr, {}, calendarPictogram},
    {"ZRFrame", "Containers", "Frame with a background, a border and rounded corners", {200, 120}, true,
     make<ZRFrame>, "", nullptr, sampleFrame, {48, 32}},
    {"ZRLine", "Containers", "Solid or dashed line", {200, 2}, false, make<ZRLine>, "", nullptr, sampleLine, {40, 4}},
};

// Presents one table row to Designer through its plugin interface. Designer reads the descriptive
// strings, calls createWidget() for a live control and takes the initial size and properties from
// domXml(). icon() builds a separate, temporary control, so nothing done for the icon shows up in
// a form.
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
    // Relies on each header being named after its class in lower case: ZRSlider gives zrslider.h.
    QString includeFile() const override { return name().toLower() + QStringLiteral(".h"); }
    bool isContainer() const override { return m_entry.container; }
    bool isInitialized() const override { return m_initialized; }
    // Nothing is needed from the form editor, so only the flag that isInitialized() reports is
    // set.
    void initialize(QDesignerFormEditorInterface*) override { m_initialized = true; }
    // The entry's properties are not applied here: they are part of domXml(), from which Designer
    // sets them and saves them with the form. Only the preview, which has no property to carry it,
    // is set directly.
    QWidget* createWidget(QWidget* parent) override
    {
        QWidget* w = m_entry.create(parent);
        if (m_entry.preview)
            m_entry.preview(w);
        return w;
    }

    // The icon is the control itself, with sample contents, drawn without a background,
    // trimmed to what it painted and centred on a square, so that a long thin control (a
    // line, a slider) still scales to a visible icon.
    QIcon icon() const override
    {
        // Drawn on the first request and then kept, as it means building and rendering a whole
        // control. The member is mutable because icon() is const.
        if (m_icon.isNull())
            m_icon = QIcon(drawIcon());
        return m_icon;
    }

    // Builds the form entry for a newly dropped control: its class, object name, default geometry
    // and the properties of its table row.
    QString domXml() const override
    {
        QString objectName = name();
        // Only the two leading letters change, so ZRSlider becomes zrSlider. This expects every
        // class name to begin with a two-letter prefix.
        objectName.replace(0, 2, QStringLiteral("zr"));
        QString properties;
        // The element name follows from the value's spelling alone: "true" becomes a bool,
        // "ZRTextButton::BlueFill" an enum and "PushButton" a string. drawIcon() tells the values
        // apart by the same tests, so a new kind of value has to be added in both places.
        for (const auto& [key, value] : propertyList()) {
            QString element = QStringLiteral("string");
            if (value == QLatin1String("true") || value == QLatin1String("false"))
                element = QStringLiteral("bool");
            else if (value.contains(QLatin1String("::")))
                element = QStringLiteral("enum");
            // Passing all three arguments in one call replaces the markers in a single pass, so a
            // percent sign followed by a digit in a value is not taken for a marker. Escaping
            // keeps characters such as < and & from breaking the XML.
            properties += QStringLiteral("  <property name=\"%1\">\n   <%2>%3</%2>\n  </property>\n")
                              .arg(key, element, value.toHtmlEscaped());
        }
        // The properties are filled in last, because a later arg() call would also replace any
        // marker found in text inserted earlier.
        return QStringLiteral("<ui language=\"c++\">\n"
                              " <widget class=\"%1\" name=\"%2\">\n"
                              "  <property name=\"geometry\">\n"
                              "   <rect><x>0</x><y>0</y><width>%3</width><height>%4</height></rect>\n"
                              "  </property>\n"
                              "%5"
                              " </widget>\n"
                              "</ui>\n")
            .arg(name(), objectName)
            .arg(m_entry.defaultSize.width())
            .arg(m_entry.defaultSize.height())
            .arg(properties);
    }

private:
    // Splits the row's property string into name and value pairs in their written order; an empty
    // string gives an empty list. A value cannot contain a semicolon, as that separates the
    // entries.
    QList<std::pair<QString, QString>> propertyList() const
    {
        QList<std::pair<QString, QString>> list;
        const QStringList entries = QString::fromLatin1(m_entry.properties).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (const QString& entry : entries) {
            // Only the first colon separates, so "buttonColorStyle:ZRTextButton::BlueFill" yields
            // the name buttonColorStyle and the value ZRTextButton::BlueFill with its scope
            // intact.
            const int colon = entry.indexOf(QLatin1Char(':'));
            list.append({entry.left(colon), entry.mid(colon + 1)});
        }
        return list;
    }

    // Makes the 32 x 32 icon in one of two ways: a pictogram is painted directly at that size,
    // while any other control is built, filled, rendered off screen, trimmed, centred on a square
    // and scaled.
    QPixmap drawIcon() const
    {
        if (m_entry.pictogram) {
            QPixmap square(32, 32);
            square.fill(Qt::transparent);
            QPainter painter(&square);
            m_entry.pictogram(&painter, square.width());
            return square;
        }
        // The copy has no parent and is never shown; the unique_ptr deletes it on return.
        std::unique_ptr<QWidget> sample(m_entry.create(nullptr));
        // Designer does not read domXml() for this copy, so the same properties are set by hand
        // through the meta-object system.
        for (const auto& [key, value] : propertyList()) {
            // A plain string stays as it is; the branches below replace it with a real bool or a
            // bare enum key, so "ZRTextButton::BlueFill" is passed as "BlueFill", which the
            // property system converts to the enum's value.
            QVariant v = value;
            if (value == QLatin1String("true") || value == QLatin1String("false"))
                v = value == QLatin1String("true");
            else if (value.contains(QLatin1String("::")))
                v = value.mid(value.lastIndexOf(QLatin1Char(':')) + 1);
            sample->setProperty(key.toLatin1().constData(), v);
        }
        if (m_entry.preview)
            m_entry.preview(sample.get());
        // Comes last so that the short sample contents win over what the properties and the
        // preview have set.
        if (m_entry.sample)
            m_entry.sample(sample.get());
        // Many icon sizes are smaller than the default size, so that the control's details survive
        // the scaling to 32 pixels.
        sample->resize(m_entry.iconSize.isValid() ? m_entry.iconSize : m_entry.defaultSize);
        // Polishing normally happens when a widget is first shown, which this one never is; the
        // style sheet set by a sample function should be in effect before it is drawn.
        sample->ensurePolished();
        QImage shot(sample->size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. The trimming below depends on everything the
        // control leaves unpainted having an alpha of 0.
        shot.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the window background out, which would
        // otherwise fill the whole image and leave nothing to trim.
        sample->render(&shot, QPoint(), QRegion(), QWidget::DrawChildren);

        // Trimmed to the painted pixels.
        QRect painted;
        // Grows the rectangle by each pixel that is not fully transparent. It starts out null, and
        // uniting a null rectangle with another gives the other, so no special first step is
        // needed.
        for (int y = 0; y < shot.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shot.constScanLine(y));
            for (int x = 0; x < shot.width(); ++x) {
                if (qAlpha(line[x]) > 0)
                    painted |= QRect(x, y, 1, 1);
            }
        }
        // A control that painted nothing gets the full image area, which results in an empty icon
        // of the usual size.
        if (painted.isEmpty())
            painted = shot.rect();
        // The longer side plus one pixel of margin at each end. A line that painted 40 x 2 pixels
        // gets a square of 42 and is placed at (1, 20).
        const int side = qMax(painted.width(), painted.height()) + 2;
        QPixmap square(side, side);
        square.fill(Qt::transparent);
        QPainter painter(&square);
        painter.drawImage((side - painted.width()) / 2, (side - painted.height()) / 2, shot, painted.x(), painted.y(),
                          painted.width(), painted.height());
        // Painting has to be finished before the pixmap is read for scaling.
        painter.end();
        // One size for every icon, so that a small control is not drawn smaller than the rest.
        return square.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }

    // A reference, not a copy: the entry has to outlive the plugin, as the rows of kControls do.
    const ControlEntry& m_entry;
    bool m_initialized = false;
    mutable QIcon m_icon;
};

} // namespace

// Creates the plugins in table order. Each is a QObject child of the collection, which deletes
// them with itself; the list holds plain pointers and owns nothing.
TarnWidgetsDesignerCollection::TarnWidgetsDesignerCollection(QObject* parent)
    : QObject(parent)
{
    for (const ControlEntry& entry : kControls)
        m_widgets.append(new ControlPlugin(entry, this));
}

// The caller gets a copy of the list, but the plugins in it still belong to the collection and are
// valid only as long as it lives.
QList<QDesignerCustomWidgetInterface*> TarnWidgetsDesignerCollection::customWidgets() const
{
    return m_widgets;
}

#include "tarnwidgetsdesigner.moc"
