// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrarrowtooltip.h>
#include <zrhovertiptext.h>
#include <zrlocalimage.h>
#include <zrmenu.h>
#include <zrrowtipswidget.h>
#include <zrtext.h>
#include <zrtoast.h>
#include <zrtooltip.h>
#include <zrwidget.h>

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Builds the gallery page for text labels, tips, local images, row tips, a toast and a menu.
// createTextPage() stacks four sections, each made by its own function and wrapped by
// gallerySection(). Static samples are laid out in place, while tips, toast and menu also have
// buttons that open the real popups at positions worked out at the moment of the click. Sizes
// mostly follow the ratio; textSection() takes none and works in plain pixels.
const QString kLongText = QStringLiteral("Chapter 3: the water cycle, evaporation and rain");
// Used together with kLongText in textSection(), so that each elide mode is seen with a short and
// a long string.
const QString kShortText = QStringLiteral("Chapter 3");

QWidget* textSection()
{
    static const struct {
        Qt::TextElideMode mode;
        const char* name;
    } modes[] = {{Qt::ElideNone, "ElideNone"},
                 {Qt::ElideLeft, "ElideLeft"},
                 {Qt::ElideRight, "ElideRight"},
                 {Qt::ElideMiddle, "ElideMiddle"}};
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    grid->addWidget(new QLabel(QStringLiteral("Maximum width 180")), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Fixed width 140")), 0, 2);
    int row = 1;
    // Four modes with two texts each fill rows 1 to 8 below the column headings, which leaves row
    // 9 for the hover sample after the loop.
    for (const auto& m : modes) {
        for (const QString& text : {kShortText, kLongText}) {
            grid->addWidget(new QLabel(QString::fromLatin1(m.name)), row, 0);
            auto* capped = new ZRText;
            capped->setTextElideMode(m.mode);
            capped->updateMaximumWidth(180);
            capped->setText(text);
            // The tint shows how far the label itself reaches, which the text alone wouldn't tell
            // when it is shorter than the label.
            capped->setStyleSheet(QStringLiteral("ZRText { background: rgba(5, 81, 255, 28); }"));
            grid->addWidget(capped, row, 1);
            auto* fixed = new ZRText;
            fixed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
            fixed->setFixedWidth(140);
            fixed->setTextElideMode(m.mode);
            fixed->setText(text);
            fixed->setStyleSheet(QStringLiteral("ZRText { background: rgba(5, 81, 255, 28); }"));
            grid->addWidget(fixed, row, 2);
            ++row;
        }
    }
    grid->addWidget(new QLabel(QStringLiteral("Hover tip (rest the mouse on it)")), row, 0);
    auto* hover = new ZRHoverTipText;
    hover->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    hover->setFixedWidth(140);
    hover->setTextElideMode(Qt::ElideRight);
    // Nearly a hundred characters for a width of 140 pixels, so the text can't fit and is cut at
    // its right end.
    hover->setText(kLongText + QStringLiteral(", with a summary of the experiments done in class"));
    grid->addWidget(hover, row, 1);
    // 190 leaves room for the labels capped at 180 to reach their full width. Column 3 is empty
    // and takes the rest.
    grid->setColumnMinimumWidth(1, 190);
    grid->setColumnStretch(3, 1);
    return content;
}

// The tips are tool windows; here they are turned into plain children so that the page
// shows them in place. The button below shows real ones.
QWidget* tipsSection(double ratio)
{
    // Indexed with the number that is cast to the ETipsPos of both tip classes, so the order has
    // to match both enums for the captions to be right.
    static const char* const positions[] = {"TipsPosTop", "TipsPosRight", "TipsPosBottom", "TipsPosLeft"};
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    for (int pos = 0; pos < 4; ++pos) {
        auto* arrow = new ZRArrowToolTip(ratio);
        arrow->setWindowFlags(Qt::Widget);
        arrow->setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(pos));
        // Only the last position, TipsPosLeft, gets a text with a line break, so the row covers
        // one-line and two-line tips.
        arrow->setToolTipText(pos == 3 ? QStringLiteral("Two lines:\nleft aligned") : QStringLiteral("Minimize"));
        arrow->setVisible(true);
        grid->addWidget(
            galleryLabelled(arrow,
                            QStringLiteral("ZRArrowToolTip, %1").arg(QString::fromLatin1(positions[pos]))),
            0, pos);

        auto* tip = new ZRToolTip(ratio);
        tip->setWindowFlags(Qt::Widget);
        tip->setTipsPos(static_cast<ZRToolTip::ETipsPos>(pos));
        tip->setToolTipText(QStringLiteral("Close"));
        // Callers give the tip its height: one line of its font plus 8.
        tip->setFixedHeight(QFontMetrics(tip->textFont()).height() + 8);
        tip->setVisible(true);
        grid->addWidget(
            galleryLabelled(tip, QStringLiteral("ZRToolTip, %1").arg(QString::fromLatin1(positions[pos]))), 1,
            pos);
    }

    auto* wrapped = new ZRToolTip(ratio);
    wrapped->setWindowFlags(Qt::Widget);
    wrapped->setAllowWordWrap(true);
    wrapped->setHMargin(8);
    wrapped->setToolTipText(QStringLiteral("A longer tip wraps at word boundaries within its margins"));
    // Room for three lines plus 8: with a line height of 15 that is 3 * 15 + 8 = 53. The width
    // follows the ratio and the height follows the font, so a longer text or a narrower width may
    // need more lines here.
    wrapped->setFixedSize(int(180 * ratio), 3 * QFontMetrics(wrapped->textFont()).height() + 8);
    wrapped->setVisible(true);
    grid->addWidget(galleryLabelled(wrapped, QStringLiteral("ZRToolTip, word wrap, margin 8")), 2, 0, 1, 2);

    auto* live = new QPushButton(QStringLiteral("Show real tips for 3 s"));
    // Unlike the samples above, these two tips keep their own window flags. They are created once
    // with the button and used again at each click.
    auto* arrowTip = new ZRArrowToolTip(ratio, live);
    arrowTip->setTipsPos(ZRArrowToolTip::TipsPosTop);
    auto* plainTip = new ZRToolTip(ratio, live);
    // The order inside matters: text comes first, since the position is computed from the tip's
    // width and height, and the tip is shown only after it has been moved.
    QObject::connect(live, &QPushButton::clicked, live, [live, arrowTip, plainTip]() {
        arrowTip->setToolTipText(QStringLiteral("Above the button"));
        const QPoint top = live->mapToGlobal(QPoint(live->width() / 2, 0));
        // Centres the tip over the button with a gap of 2 pixels. For a button 200 wide whose top
        // left corner is at (500, 300) on the screen, top is (600, 300), and a tip of 100 x 30
        // goes to (550, 268).
        arrowTip->move(top.x() - arrowTip->width() / 2, top.y() - arrowTip->height() - 2);
        arrowTip->showTips(3000);
        plainTip->setToolTipText(QStringLiteral("Below the button"));
        plainTip->setFixedHeight(QFontMetrics(plainTip->textFont()).height() + 8);
        // Lines up the left edges and leaves 4 pixels below the button. The point is converted to
        // screen coordinates because the tip is a window and isn't placed relative to the button.
        plainTip->move(live->mapToGlobal(QPoint(0, live->height() + 4)));
        plainTip->showTips(3000);
    });
    grid->addWidget(live, 2, 2, 1, 2, Qt::AlignCenter);
    return content;
}

// Draws the sample in code, so the bitmap row needs no picture file. Its parts make a fill mode
// easy to read: the circle becomes an ellipse when the aspect is lost, and a side of the blue
// frame is missing where the picture is cropped.
QImage landscapeBitmap()
{
    QImage img(160, 100, QImage::Format_ARGB32);
    img.fill(QColor(QStringLiteral("#ffe2c2")));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Steps of 20 with bars 10 wide give eight bars, at x = 0 to 140, with gaps of the same width
    // between them.
    for (int x = 0; x < 160; x += 20)
        p.fillRect(x, 0, 10, 100, QColor(QStringLiteral("#ffd19c")));
    p.setBrush(QColor(QStringLiteral("#d9480f")));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(80, 50), 30, 30);
    p.setPen(QPen(QColor(QStringLiteral("#0551ff")), 2));
    p.setBrush(Qt::NoBrush);
    // A pen of width 2 paints one pixel to each side of its line. Insetting the rectangle by 1
    // puts the right stroke on 158 to 160 and the bottom one on 98 to 100, so the frame lies
    // wholly inside the picture.
    p.drawRect(QRectF(1, 1, 158, 98));
    return img;
}

QWidget* imageSection(double ratio)
{
    // Captions in the order of ZRLocalImage::FillMode, since the loop index is both cast to that
    // enum and used here.
    static const char* const modes[] = {"Stretch", "KeepAspect", "KeepAspectExpand", "Tile", "Pad"};
    auto* content = new QWidget;
    auto* grid = new QGridLayout(content);
    // The boxes are square and the picture is 160 x 100, so it can't fill a box without being
    // stretched, cropped, repeated or padded.
    const int side = int(110 * ratio);
    const QImage bitmap = landscapeBitmap();
    for (int mode = 0; mode < 5; ++mode) {
        const auto fill = static_cast<ZRLocalImage::FillMode>(mode);
        auto* image = new ZRLocalImage;
        image->setFixedSize(side, side);
        image->setAccessibleName(QStringLiteral("Landscape bitmap, %1").arg(QString::fromLatin1(modes[mode])));
        image->setImage(bitmap, fill);
        image->setStyleSheet(QStringLiteral("border: none;"));
        grid->addWidget(
            galleryLabelled(image, QStringLiteral("Bitmap, %1").arg(QString::fromLatin1(modes[mode]))), 0,
            mode);

        // Takes the same mode and column as the bitmap, one row lower, so both kinds of picture
        // can be compared directly.
        auto* svg = new ZRLocalImage;
        svg->setFixedSize(side, side);
        svg->setAccessibleName(QStringLiteral("Landscape drawing, %1").arg(QString::fromLatin1(modes[mode])));
        svg->setImagePath(QStringLiteral(":/gallery/page_text/landscape.svg"), fill, false);
        grid->addWidget(galleryLabelled(svg, QStringLiteral("SVG, %1").arg(QString::fromLatin1(modes[mode]))),
                        1, mode);
    }
    return content;
}

QWidget* popupsSection(double ratio)
{
    auto* content = new QWidget;
    auto* layout = new QHBoxLayout(content);

    auto* row = new ZRRowTipsWidget(ratio);
    row->setImagePath(QStringLiteral(":/Icons/controls/red_mouse_forbidden.png"));
    row->setTipsText(QStringLiteral("This class has already started"));
    row->adjustContentSize();
    layout->addWidget(galleryLabelled(row, QStringLiteral("ZRRowTipsWidget")));

    // An application styles the toast's text; the label has no colour of its own. The toast
    // takes its ratio from the widget it is centred over.
    auto* toastHost = new ZRWidget(ratio);
    toastHost->setStyleSheet(QStringLiteral("ZRToast ZRText { color: #ffffff; }"));
    auto* hostLayout = new QVBoxLayout(toastHost);
    auto* toastButton = new QPushButton(QStringLiteral("Show a toast"));
    hostLayout->addWidget(toastButton);
    QObject::connect(toastButton, &QPushButton::clicked, toastHost, [toastHost]() {
        ZRToast::showToast(QStringLiteral("Lesson saved"), toastHost, 2000);
    });
    layout->addWidget(galleryLabelled(toastHost, QStringLiteral("ZRToast::showToast, 2 s")));

    auto* menuButton = new QPushButton(QStringLiteral("Open a menu"));
    // The menu is filled once, here, and the click handler only opens it, so the same entries
    // serve each time.
    auto* menu = new ZRMenu(menuButton);
    for (const QString& entry : {QStringLiteral("Rename"), QStringLiteral("Move to folder"), QStringLiteral("Delete")}) {
        auto* item = new ZRText(entry);
        // The padding belongs to the entry itself. At ratio 1.5 it is 18 at the sides and 9 above
        // and below.
        item->setContentsMargins(int(12 * ratio), int(6 * ratio), int(12 * ratio), int(6 * ratio));
        menu->addItem(item);
    }
    auto* tips = new ZRRowTipsWidget(ratio);
    tips->setImagePath(QStringLiteral(":/Icons/controls/red_mouse_forbidden.png"));
    tips->setTipsText(QStringLiteral("A whole widget as an entry"));
    tips->adjustContentSize();
    menu->addItem(tips);
    QObject::connect(menuButton, &QPushButton::clicked, menuButton, [menuButton, menu]() {
        // The bottom left corner of the button in screen coordinates, so the menu opens directly
        // below it wherever the window has been moved.
        menu->popup(menuButton->mapToGlobal(QPoint(0, menuButton->height())));
    });
    layout->addWidget(galleryLabelled(menuButton, QStringLiteral("ZRMenu of widgets")));
    layout->addStretch();
    return content;
}

// A section's place on the page follows from the order of these calls. textSection() is the only
// one that doesn't get the ratio.
QWidget* createTextPage(double ratio)
{
    auto* page = new ZRWidget(ratio);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(gallerySection(QStringLiteral("ZRText and ZRHoverTipText"), textSection()));
    layout->addWidget(gallerySection(QStringLiteral("ZRArrowToolTip and ZRToolTip"), tipsSection(ratio)));
    layout->addWidget(gallerySection(QStringLiteral("ZRLocalImage, 160 x 100 pictures"), imageSection(ratio)));
    layout->addWidget(gallerySection(QStringLiteral("Row tips, toast and menu"), popupsSection(ratio)));
    layout->addStretch();
    return page;
}

const GalleryPageRegistrar registrar(30, "text", "Text and tips", &createTextPage);

} // namespace
