// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrbutton.h>
#include <zrimagebutton.h>
#include <zrpushbutton.h>
#include <zrtextbutton.h>

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QMetaEnum>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Builds the gallery page for buttons: grids of push, image, text and composite buttons, mostly
// frozen in one look so that the looks can be compared side by side. createButtonsPage() calls the
// four builder functions for two ratios and wraps their results in titled sections. A builder
// creates and configures a button, then attaches a LookPinner, which applies the look at once and
// again after a show. The builders return widgets without a parent; adding them to a layout gives
// them one.
enum class Look { Normal, Hover, Pressed, Checked, Disabled };

// Indexed by int(look), so the order must follow the enum: Look::Pressed is 2 and gives "pressed".
// A new enumerator without a name here would make the captions read past the end.
const char* const kLookNames[] = {"normal", "hover", "pressed", "checked", "disabled"};

// Puts a button into a look for display. A composite button resets its labels whenever it
// is shown, so the look is applied again after every show.
class LookPinner : public QObject
{
public:
    // The button becomes the QObject parent, so the pinner is deleted with it. That is why callers
    // can drop the pointer they get from new.
    LookPinner(QAbstractButton* button, Look look)
        : QObject(button)
        , m_look(look)
    {
        button->installEventFilter(this);
        // The button is not visible yet at this point, so for a ZRButton in the pressed look the
        // signal part of apply() is skipped until the first show.
        apply(button);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show) {
            auto* button = static_cast<QAbstractButton*>(watched);
            // The filter runs before the button handles its own show event, so a direct call would
            // be undone by the reset. The zero timer delays apply() until control is back in the
            // event loop. With the button as context, the call is dropped if the button is
            // destroyed first.
            QTimer::singleShot(0, button, [this, button] { apply(button); });
        }
        // False lets the event go on to the button; true would keep it from handling its own show.
        return false;
    }

private:
    // Runs again on the same button after a show, so a case must give the same result when
    // repeated. No case undoes another one, which is enough because m_look does not change after
    // construction.
    void apply(QAbstractButton* button)
    {
        switch (m_look) {
        case Look::Normal:
            break;
        case Look::Hover:
            // The casts find the concrete class that has setHovered(). Other buttons, such as
            // ZRPushButton, match none of them and only get the update().
            if (auto* b = qobject_cast<ZRButton*>(button)) {
                // Showing resets the labels but not the flag: toggle it so they follow.
                b->setHovered(false);
                b->setHovered(true);
            }
            else if (auto* b = qobject_cast<ZRImageButton*>(button))
                b->setHovered(true);
            else if (auto* b = qobject_cast<ZRTextButton*>(button))
                b->setHovered(true);
            button->update();
            break;
        case Look::Pressed:
            // QAbstractButton::setDown() changes the flag without emitting pressed(), hence the
            // separate signal for the composite button.
            button->setDown(true);
            // The composite button's labels follow the pressed signal, not the down flag.
            if (qobject_cast<ZRButton*>(button) && button->isVisible())
                QMetaObject::invokeMethod(button, "pressed");
            break;
        case Look::Checked:
            // setChecked() has no effect on a button that is not checkable, so this call must come
            // first.
            button->setCheckable(true);
            button->setChecked(true);
            break;
        case Look::Disabled:
            button->setEnabled(false);
            break;
        }
    }

    Look m_look;
};

QWidget* caption(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

QWidget* pushButtons(double ratio)
{
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    // int() cuts off the fraction: at ratio 1.25 the size is 137 x 37, from 137.5 x 37.5.
    const QSize size(int(110 * ratio), int(30 * ratio));
    int col = 0;
    // Hover is left out here, as apply() has no hover branch for a ZRPushButton.
    for (Look look : {Look::Normal, Look::Pressed, Look::Checked, Look::Disabled}) {
        auto* b = new ZRPushButton;
        b->setText(QStringLiteral("Push"));
        b->setFixedSize(size);
        new LookPinner(b, look);
        grid->addWidget(b, 0, col);
        // col advances only here, once both cells of the column are filled. After four looks it is
        // 4, the column of the guarded button.
        grid->addWidget(caption(QString::fromLatin1(kLookNames[int(look)])), 1, col++);
    }
    // A live guard: clicks closer than 500 ms to the last accepted one are swallowed.
    auto* guarded = new ZRPushButton;
    guarded->setText(QStringLiteral("Guarded"));
    guarded->setFixedSize(size);
    guarded->enableTwiceClickCheck(true, 500);
    auto* count = new QLabel(QStringLiteral("accepted clicks: 0"));
    QObject::connect(guarded, &QAbstractButton::clicked, count, [count] {
        // The count lives in a dynamic property of the label. Before the first click it is unset
        // and reads as 0, so that click shows 1.
        const int n = count->property("n").toInt() + 1;
        count->setProperty("n", n);
        count->setText(QStringLiteral("accepted clicks: %1").arg(n));
    });
    grid->addWidget(guarded, 0, col);
    grid->addWidget(count, 1, col);
    // Column col + 1 is empty and takes the spare width, which keeps the buttons together at the
    // left.
    grid->setColumnStretch(col + 1, 1);
    return box;
}

QWidget* imageButtons(double ratio)
{
    const QString base = QStringLiteral(":/Icons/controls/dialog_");
    const QMap<int, QString> icons{
        {ZRControlsEnums::Normal, base + QStringLiteral("max_primary.svg")},
        {ZRControlsEnums::Hover, base + QStringLiteral("max_hover.svg")},
        {ZRControlsEnums::Pressed, base + QStringLiteral("max_pressed.svg")},
        {ZRControlsEnums::Checked, base + QStringLiteral("restore_primary.svg")},
        {ZRControlsEnums::Disabled, base + QStringLiteral("max_disabled.svg")},
    };
    auto* box = new QWidget;
    // Without a selector the sheet also reaches the children, so the captions get the light text
    // on the dark ground.
    box->setStyleSheet(QStringLiteral("background: #3e3e3e; color: #e8e8e8;"));
    auto* grid = new QGridLayout(box);
    const int side = int(24 * ratio);
    int col = 0;
    for (Look look : {Look::Normal, Look::Hover, Look::Pressed, Look::Checked, Look::Disabled}) {
        auto* b = new ZRImageButton(icons, ZRControlsEnums::AutoState);
        b->setAccessibleName(QStringLiteral("Maximize"));
        b->setFixedSize(side, side);
        new LookPinner(b, look);
        grid->addWidget(b, 0, col, Qt::AlignHCenter);
        grid->addWidget(caption(QString::fromLatin1(kLookNames[int(look)])), 1, col++);
    }
    grid->setColumnStretch(col, 1);
    return box;
}

QWidget* textButtons(double ratio)
{
    auto* box = new QWidget;
    box->setStyleSheet(QStringLiteral("QWidget { background: #5a5f66; } QLabel { color: #e8e8e8; }"));
    auto* grid = new QGridLayout(box);
    const QMetaEnum styles = QMetaEnum::fromType<ZRTextButton::TextButtonColorStyle>();
    const Look looks[] = {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled};
    for (int i = 0; i < 4; ++i)
        grid->addWidget(caption(QString::fromLatin1(kLookNames[int(looks[i])])), 0, i + 1);
    grid->addWidget(caption(QStringLiteral("underline")), 0, 5);
    // The enum value is also the grid row, so a style with value 0 would land on the headings in
    // row 0. The loop relies on the values being consecutive.
    for (int style = ZRTextButton::BlueFill; style <= ZRTextButton::WhiteLightOutline; ++style) {
        grid->addWidget(new QLabel(QString::fromLatin1(styles.valueToKey(style))), style, 0);
        // Column 0 holds the style names, so i from 0 to 3 fills columns 1 to 4 with the looks,
        // and i = 4 puts the underlined button, which has no pinner, in column 5.
        for (int i = 0; i < 5; ++i) {
            auto* b = new ZRTextButton(static_cast<ZRTextButton::TextButtonColorStyle>(style), ratio);
            b->setText(QStringLiteral("Button"));
            b->setButtonTextFontSize(14 * ratio);
            b->setFixedSize(int(88 * ratio), int(32 * ratio));
            if (i < 4)
                new LookPinner(b, looks[i]);
            else
                b->setShowUnderline(true);
            grid->addWidget(b, style, i + 1);
        }
    }
    grid->setColumnStretch(6, 1);
    return box;
}

// Draws a filled circle with a margin of 1 on a transparent ground. With side 20 the circle is 18
// across, and at a device pixel ratio of 2 the pixmap holds 40 x 40 pixels.
QPixmap dotIcon(const QColor& color, int side)
{
    // At the screen's device pixels, so that it stays crisp on a high-DPI screen.
    const qreal dpr = qApp->devicePixelRatio();
    QPixmap pm(QSize(side, side) * dpr);
    // Must be set before the painter opens: the drawing below is in logical units, and without
    // this the circle would cover only part of the larger pixmap.
    pm.setDevicePixelRatio(dpr);
    // A new QPixmap has undefined content, so the area around the circle has to be cleared.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(1, 1, side - 2, side - 2));
    return pm;
}

QWidget* compositeButtons(double ratio)
{
    auto* box = new QWidget;
    // The text colours follow the state property of the inner label, not a pseudo-state of the
    // button. This is why the pinner has to bring the labels along and not just the flags.
    box->setStyleSheet(QStringLiteral(
        "ZRButton { background: #ffffff; border: 1px solid #d5d9de; border-radius: 4px; }"
        "ZRButton:disabled { background: #f0f2f4; }"
        "QLabel#textLab[state=\"normal\"] { color: #2d2d33; }"
        "QLabel#textLab[state=\"hover\"] { color: #3664ec; }"
        "QLabel#textLab[state=\"pressed\"] { color: #1d3fa8; font-weight: bold; }"
        "QLabel#cornerMarkLab { background: #fc4c4c; color: #ffffff; border-radius: 3px; }"));
    auto* grid = new QGridLayout(box);
    const QMetaEnum types = QMetaEnum::fromType<ZRButton::LayoutType>();
    const int icon = int(20 * ratio);
    QFont font;
    font.setPixelSize(int(13 * ratio));
    int row = 0;
    // The row is counted apart from the enum value, so the first layout lands in row 0 whatever
    // its value is.
    for (int type = ZRButton::IconLeftTextRight; type <= ZRButton::CenteredIconText; ++type, ++row) {
        grid->addWidget(new QLabel(QString::fromLatin1(types.valueToKey(type))), row, 0);
        // Icon and text above each other need more height: 56 instead of 36 at ratio 1.
        const bool vertical = type == ZRButton::IconTopTextBottom || type == ZRButton::TextTopIconBottom;
        int col = 1;
        for (Look look : {Look::Normal, Look::Hover, Look::Pressed, Look::Disabled}) {
            auto* b = new ZRButton(nullptr, static_cast<ZRButton::LayoutType>(type));
            b->setButtonIconSize(QSize(icon, icon));
            if (type == ZRButton::IconLeftTextRight)
                b->setButtonSvgIcon(QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg"));
            else
                b->setButtonIcon(dotIcon(QColor(QStringLiteral("#3664ec")), icon));
            b->setButtonText(QString::fromLatin1(kLookNames[int(look)]));
            b->setButtonTextFont(font);
            b->setButtonTextAlignment(Qt::AlignCenter);
            b->setContentsMargins(int(6 * ratio), int(4 * ratio), int(6 * ratio), int(4 * ratio));
            b->setSpacing(int(4 * ratio));
            if (type == ZRButton::IconLeftTextRight) {
                QFont markFont;
                markFont.setPixelSize(int(10 * ratio));
                markFont.setBold(true);
                b->setCornerMarkFont(markFont);
                b->setCornerMarkText(QStringLiteral("3"));
                b->setCornerMarkSize(QSize(int(12 * ratio), int(13 * ratio)));
                // The x offset is negative: ratio 1.5 gives QPoint(-9, 3).
                b->setCornerMarkOffset(QPoint(-int(6 * ratio), int(2 * ratio)));
                b->setCornerMarkVisible(true);
            }
            b->setFixedSize(int(120 * ratio), int((vertical ? 56 : 36) * ratio));
            // Attached after the setters, so that the first apply() meets a button that already
            // has its icon, text and size.
            new LookPinner(b, look);
            grid->addWidget(b, row, col++);
        }
    }
    grid->setColumnStretch(5, 1);
    return box;
}

QWidget* createButtonsPage(double ratio)
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    for (double r : {ratio, ratio * 1.5}) {
        const QString at = QStringLiteral(" at ratio %1").arg(r);
        layout->addWidget(gallerySection(QStringLiteral("ZRPushButton") + at, pushButtons(r)));
        layout->addWidget(gallerySection(QStringLiteral("ZRImageButton") + at, imageButtons(r)));
        layout->addWidget(gallerySection(QStringLiteral("ZRTextButton, fourteen colour styles") + at, textButtons(r)));
        layout->addWidget(gallerySection(QStringLiteral("ZRButton, six layouts") + at, compositeButtons(r)));
    }
    layout->addStretch(1);
    return page;
}

// Constructed during static initialisation, before main() can create the application. It gets only
// a function pointer, because widgets, and qApp in dotIcon(), need the application to exist.
const GalleryPageRegistrar registrar(20, "buttons", "Buttons", &createButtonsPage);

} // namespace
