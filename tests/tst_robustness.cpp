// SPDX-License-Identifier: MIT
// Every control through one life cycle with odd input: bad ratios, no parent, empty and
// one-pixel sizes, empty strings, null pointers, missing files, zero and negative values.
// A row passes when nothing crashes (the sanitizer build is the real judge), the control
// still answers its getters with what was set, and refused calls leave the previous state.
#include "tarntest.h"

#include <zrabstractfooterbar.h>
#include <zrabstracttitlebar.h>
#include <zrarrowtooltip.h>
#include <zrbasestyleitemdelegate.h>
#include <zrbasestyletitlebar.h>
#include <zrbutton.h>
#include <zrcalendarcontrol.h>
#include <zrcalendarfooterbar.h>
#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrcheckbox.h>
#include <zrcombobox.h>
#include <zrcomboedit.h>
#include <zrcountdownanimation.h>
#include <zrdrawuiutils.h>
#include <zrframe.h>
#include <zrframelesshelper.h>
#include <zrframelesswidget.h>
#include <zrheaderview.h>
#include <zrhovertiptext.h>
#include <zrimage.h>
#include <zrimagebutton.h>
#include <zrline.h>
#include <zrlineedit.h>
#include <zrlineeditabstractstyleddelegate.h>
#include <zrlistview.h>
#include <zrloading.h>
#include <zrlocalimage.h>
#include <zrmenu.h>
#include <zrmousearea.h>
#include <zrmouseoverlay.h>
#include <zrnormaltextinput.h>
#include <zrpopup.h>
#include <zrpopupex.h>
#include <zrpushbutton.h>
#include <zrqtcompat.h>
#include <zrradiobutton.h>
#include <zrresizeitem.h>
#include <zrresizemask.h>
#include <zrresizewidget.h>
#include <zrroundedimagebutton.h>
#include <zrroundimage.h>
#include <zrrowtipswidget.h>
#include <zrscrollbar.h>
#include <zrslider.h>
#include <zrstyledmaskframe.h>
#include <zrswitchbutton.h>
#include <zrtext.h>
#include <zrtextbutton.h>
#include <zrtipsloading.h>
#include <zrtoast.h>
#include <zrtooltip.h>
#include <zrvolumebar.h>
#include <zrwidget.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>
#include <QPointer>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>

#include <functional>
#include <limits>

namespace {

// Compares unequal to everything, itself included, so a bounds check written as "less than the
// minimum" lets it through. The feeds below therefore test a stored NaN with qIsNaN() rather than
// by comparing.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
// A non-empty path with no file behind it. Image setters are expected to keep it as their path,
// unlike an empty string, which several of them refuse.
const QString kMissing = QStringLiteral("/nonexistent/tarn-robustness/missing.png");
const QString kMissingSvg = QStringLiteral("/nonexistent/tarn-robustness/missing.svg");
const QString kMissingQss = QStringLiteral("/nonexistent/tarn-robustness/missing.qss");

// Paths a user may hand to an image setter by mistake: missing files, a folder, an empty
// file, files whose content does not match their suffix, and an SVG claiming a giant size.
const QStringList& badImageFiles()
{
    // Both statics live until the program ends: the folder must outlast the first call, because
    // later rows read the files again by the paths handed out here. The destructor of
    // QTemporaryDir removes the folder at exit.
    static QTemporaryDir dir;
    static QStringList files;
    // A filled list means an earlier call already wrote the files. When the temporary folder could
    // not be made the list stays empty, and the loops over it in the tables simply run zero times.
    if (!files.isEmpty() || !dir.isValid())
        return files;
    // Hands the path back even when the file could not be opened. The entry then names a missing
    // file, which is still a bad image path, so the list keeps its length.
    const auto write = [](const QString& path, const QByteArray& bytes) {
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        return path;
    };
    // Eight entries. The truncated PNG needs its explicit length of 16, because the literal holds
    // zero bytes and a QByteArray made from a plain C string would end at the first of them: 8
    // bytes of signature, 4 of chunk length and 4 of chunk name, with no image size after them.
    files << kMissing << kMissingSvg << dir.path() << write(dir.filePath(QStringLiteral("empty.png")), QByteArray())
          << write(dir.filePath(QStringLiteral("garbage.png")), QByteArray("not a picture at all"))
          << write(dir.filePath(QStringLiteral("garbage.svg")), QByteArray("<svg <<< not xml"))
          << write(dir.filePath(QStringLiteral("truncated.png")), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16))
          << write(dir.filePath(QStringLiteral("giant.svg")),
                   QByteArray("<svg xmlns='http://www.w3.org/2000/svg' width='1000000000' height='1000000000'>"
                              "<rect width='10' height='10' fill='red'/></svg>"));
    return files;
}

// One control of the sweep: how to build it and which odd input to feed it. `make` gets the
// ratio (1.0 for controls without one) and the parent (maybe null).
struct Control
{
    // First part of the row name in addRows(). Two entries for the same class need a suffix, as in
    // "ZRImageButton/map" and "ZRImageButton/string", to stay apart in the test output.
    const char* name;
    // When false, addRows() makes rows for the ratio 1.0 alone, and the make function ignores the
    // ratio it is given.
    bool takesRatio;
    // Returns a new widget that sweep() deletes, with or without a parent. The returned widget
    // must have the given parent as its parentWidget(), which sweep() checks on the "child" rows.
    std::function<QWidget*(double ratio, QWidget* parent)> make;
    // May be empty; sweep() then skips the step. A failing QVERIFY or QCOMPARE in here leaves just
    // this function, so sweep() has to ask QTest::currentTestFailed() afterwards.
    std::function<void(QWidget* w)> feed;
};

// Gives a feed function its concrete type back. T must be the class that the same entry's make
// function creates, and must have its own Q_OBJECT for qobject_cast to accept it.
template <typename T>
T* as(QWidget* w)
{
    // The assertion on the next line is compiled out when QT_NO_DEBUG is set, so in such a build a
    // table entry with mismatched types would go on with a null pointer.
    T* t = qobject_cast<T*>(w);
    Q_ASSERT(t);
    return t;
}

// Sizes a user can rely on: never negative, the minimum never above the maximum.
void checkSizes(QWidget* w, const char* when)
{
    // A shown window has the size the window system last confirmed: after its minimum or
    // maximum changed, the new size takes a round trip to the X server.
    const auto fits = [](const QWidget* v) {
        // Takes the widget as a parameter instead of capturing it, so that the wait below can call
        // it on the guarded pointer, after testing that the widget still exists.
        return v->width() >= v->minimumWidth() && v->width() <= v->maximumWidth() && v->height() >= v->minimumHeight()
               && v->height() <= v->maximumHeight();
    };
    // Child widgets and hidden windows have their size as soon as it is set, so they go straight
    // to the checks. A visible window that does not fit yet gets up to 2 seconds to settle.
    if (w->isWindow() && w->isVisible() && !fits(w)) {
        // The wait runs the event loop, in which a control may close and delete itself. The
        // guarded pointer then turns null, which also ends the wait at once.
        const QPointer<QWidget> guard(w);
        (void)QTest::qWaitFor([&guard, &fits]() { return !guard || fits(guard); }, 2000);
        // Callers that use the widget after checkSizes() need their own guarded pointer, since
        // this return does not tell them that the widget is gone.
        if (!guard)
            return; // a control that closed and deleted itself meanwhile
    }
    // Built before the checks so that a failure prints the full set of numbers. The first arg()
    // call fills %1 and %2 together; the single calls that follow each fill the lowest number
    // left, so their order must match the text.
    const QString where = QStringLiteral("%1 %2: size %3x%4, min %5x%6, max %7x%8")
                              .arg(QString::fromLatin1(w->metaObject()->className()), QString::fromLatin1(when))
                              .arg(w->width())
                              .arg(w->height())
                              .arg(w->minimumWidth())
                              .arg(w->minimumHeight())
                              .arg(w->maximumWidth())
                              .arg(w->maximumHeight());
    // QVERIFY2 returns from checkSizes() alone. The test is marked as failed, and the caller has
    // to look at QTest::currentTestFailed() to stop.
    QVERIFY2(w->minimumWidth() >= 0 && w->minimumHeight() >= 0, qPrintable(where));
    // Limits are compared with each other before the size is compared with them: with a minimum of
    // 50 and a maximum of 40 no width could pass, and the later message would point at the wrong
    // cause.
    QVERIFY2(w->minimumWidth() <= w->maximumWidth(), qPrintable(where));
    QVERIFY2(w->minimumHeight() <= w->maximumHeight(), qPrintable(where));
    QVERIFY2(w->width() >= w->minimumWidth() && w->width() <= w->maximumWidth(), qPrintable(where));
    QVERIFY2(w->height() >= w->minimumHeight() && w->height() <= w->maximumHeight(), qPrintable(where));
}

// Renders at a bounded size: a control that fixes itself to a huge size (ratio 1e6) is
// still painted, through a window of the size it would have on a real screen.
void renderBounded(QWidget* w)
{
    // The cap keeps the image at 2000 x 2000 pixels or less, about 16 MB at 4 bytes a pixel. A
    // control of 5000 x 80 is painted into an image of 2000 x 80.
    const QSize s = w->size().boundedTo(QSize(2000, 2000));
    QImage image(s, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it is cleared before anything is painted on it. For
    // an empty size the image is null and fill() does nothing.
    image.fill(Qt::transparent);
    if (!s.isEmpty())
        w->render(&image, QPoint(), QRegion(QRect(QPoint(), s)), QWidget::DrawChildren);
    // Holds for uncut widgets alone: there the picture from TarnTest::render() must be exactly as
    // large as the widget. With a capped size the two would differ by design, so the comparison is
    // left out.
    if (w->size() == s && !s.isEmpty())
        QCOMPARE(TarnTest::render(w).size(), w->size());
}

// No window system holds a window beyond 32767 pixels, and Qt aborts allocating the
// backing store of one that large; such a window is not shown.
bool tooLargeForAWindow(const QWidget* w)
{
    // A child is drawn into the backing store of its window, so its own size sets no limit here.
    if (!w->isWindow())
        return false;
    // Looks at the minimum rather than the current size, because resizeShowRender() asks for 240 x
    // 80 at most; what can force a window beyond the limit is its minimum.
    QSize least = w->minimumSize();
    // A layout can raise the window to its own minimum once it is activated on show, and until
    // then minimumSize() need not report that, so the larger of the two counts in each direction.
    if (w->layout())
        least = least.expandedTo(w->layout()->totalMinimumSize());
    // One direction is enough: 32767 x 100 may still be shown, 32768 x 100 may not.
    return least.width() > 32767 || least.height() > 32767;
}

// Returns false, showing nothing, for a window too large to show.
bool resizeShowRender(QWidget* w, const char* when)
{
    // From nothing, over one pixel, to an ordinary size. The last step leaves the control at 240 x
    // 80, or the nearest size its limits allow, for the odd input that sweep() feeds it next.
    for (const QSize& s : {QSize(0, 0), QSize(1, 1), QSize(240, 80)}) {
        w->resize(s);
        // Asked in each round after the resize, to which a control may react by changing its
        // minimum, and before show(), which is the call that must not happen for a window this
        // large.
        if (tooLargeForAWindow(w))
            return false;
        // Showing sends the control its show, resize and layout events. They have to run before
        // the expected size is worked out, since a control may set its minimum or maximum in them.
        w->show();
        QCoreApplication::processEvents();
        // Fixed sizes win over the request; anything else is honoured.
        const QSize expected = s.expandedTo(w->minimumSize()).boundedTo(w->maximumSize());
        // Repeats the request now that the limits are settled. With a minimum of 20 x 20 the
        // request 0 x 0 must give 20 x 20; with a maximum width of 100 the request 240 x 80 must
        // give 100 x 80.
        w->resize(s);
        // QCOMPARE contains a plain "return;", which does not compile in a function returning
        // bool, hence the lambda called in place. A mismatch is recorded here and acted on after
        // checkSizes().
        [&] { QCOMPARE(w->size(), expected); }();
        const QPointer<QWidget> guard(w);
        checkSizes(w, when);
        // Returns true because false is reserved for "too large to show". Failure travels through
        // QTest::currentTestFailed() and deletion through the caller's own guarded pointer.
        if (QTest::currentTestFailed() || !guard)
            return true;
        // Painting comes last in the round, so it sees a control that is shown, laid out and
        // within its limits.
        renderBounded(w);
        if (QTest::currentTestFailed())
            return true;
    }
    return true;
}

// A delegate for the combo box: counts the paints it was asked for.
class CountingDelegate : public ZRLineEditAbstractStyledDelegate
{
public:
    using ZRLineEditAbstractStyledDelegate::ZRLineEditAbstractStyledDelegate;
    // Draws nothing; a call counts when it brings both a painter and a widget. The ZRComboBox row
    // uses this to prove that a delegate it set is really asked to paint.
    void paint(QPainter* painter, QWidget* widget) override
    {
        if (painter && widget)
            ++paints;
    }
    // Never reset, so a test can ask for "more than zero" but should not expect an exact number:
    // one grab() may paint more than once.
    int paints = 0;
};

// Icon table with a missing file, an empty path and a negative key. The key can be any number
// because the map is keyed by int and not by an enum.
QMap<int, QString> missingIcons()
{
    return {{ZRControlsEnums::Normal, kMissing}, {ZRControlsEnums::Hover, QString()}, {-7, kMissingSvg}};
}

// ---- Foundation -------------------------------------------------------------------------

QVector<Control> foundationControls()
{
    // Each of these tables is built anew whenever its function is called: once for the row names
    // and again for each row that runs. Rows carry just an index into the table, so its order must
    // not depend on anything that changes between the calls.
    return {
        {"ZRWidget", true, [](double r, QWidget* p) { return new ZRWidget(r, p); },
         [](QWidget* w) {
             auto* z = as<ZRWidget>(w);
             // The ratio is stored as given and not corrected, so the getter has to return NaN
             // here and -3.0 below.
             z->setRatio(kNaN);
             QVERIFY(qIsNaN(z->ratio()));
             z->setRatio(-3.0);
             QCOMPARE(z->ratio(), -3.0);
             // Runs with the ratio still at -3.0. Whatever sizes come out of it are judged by
             // checkSizes() in the second resizeShowRender() pass.
             z->updateSize();
         }},
        {"ZRStyledMaskFrame", true, [](double r, QWidget* p) { return new ZRStyledMaskFrame(r, p); },
         [](QWidget* w) {
             auto* f = as<ZRStyledMaskFrame>(w);
             f->setStyledMaskType(static_cast<ZRStyledMaskFrame::EStyledMaskType>(-5), true);
             f->setFrameStyle(-4, -9, QColor(), QColor());
             f->setShadowBoxStyle(-1, static_cast<ZRStyledMaskFrame::EShadowBoxWeight>(99));
             f->setShadowBoxStyle(1000, ZRStyledMaskFrame::HeavyShadow);
             // Painted after each group of settings, because a bad style value may be stored
             // without harm and show its effect only when it is drawn.
             renderBounded(f);
             f->setShadowBoxStyle(std::numeric_limits<int>::max(), ZRStyledMaskFrame::LightShadow);
             renderBounded(f);
             // The two ends of int are the values with which plain arithmetic overflows: doubling
             // the largest exceeds the type, and negating the smallest has no int result.
             f->setBorderRadius(std::numeric_limits<int>::max());
             f->setBorderWidth(std::numeric_limits<int>::min());
             renderBounded(f);
             // Radius and width read back exactly as set, so the control may limit them when
             // painting but not in the stored value.
             f->setBorderRadius(-2);
             QCOMPARE(f->borderRadius(), -2);
             QCOMPARE(f->borderWidth(), std::numeric_limits<int>::min());
         }},
        {"ZRFrame", true, [](double r, QWidget* p) { return new ZRFrame(r, p); },
         [](QWidget* w) {
             auto* f = as<ZRFrame>(w);
             // Stays behind as a child of f, which deletes it. The ratio and size calls that
             // follow therefore run with a nested frame that has a NaN ratio of its own.
             new ZRFrame(kNaN, f);
             f->setRatio(kNaN);
             QVERIFY(qIsNaN(f->ratio()));
             f->setBgColor(QColor());
             f->updateSize();
         }},
        {"ZRMouseArea", false, [](double, QWidget* p) { return new ZRMouseArea(p); },
         [](QWidget* w) {
             auto* a = as<ZRMouseArea>(w);
             a->setContainsMouse(true);
             QVERIFY(a->containsMouse());
             a->setText(QString());
             QTest::mouseClick(a, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
         }},
    };
}

// ---- Buttons and check controls ---------------------------------------------------------

QVector<Control> buttonControls()
{
    return {
        {"ZRPushButton", false, [](double, QWidget* p) { return new ZRPushButton(p); },
         [](QWidget* w) {
             auto* b = as<ZRPushButton>(w);
             // A negative second argument does not switch the check off: the flag must still read
             // true. The click at the end runs with the largest int in force.
             b->enableTwiceClickCheck(true, -5);
             QVERIFY(b->twiceClickCheck());
             b->enableTwiceClickCheck(true, std::numeric_limits<int>::max());
             b->setText(QString());
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"ZRButton", false, [](double, QWidget* p) { return new ZRButton(p, static_cast<ZRButton::LayoutType>(42)); },
         [](QWidget* w) {
             auto* b = as<ZRButton>(w);
             b->setButtonText(QStringLiteral("kept"));
             // Neither a null pixmap with an empty text nor, two lines on, an empty text by itself
             // may wipe the text that was set; both calls must leave "kept" in place.
             b->addContens(QPixmap(), QString());
             QCOMPARE(b->buttonText(), QStringLiteral("kept"));
             b->setButtonText(QString());
             QCOMPARE(b->buttonText(), QStringLiteral("kept"));
             b->setButtonSvgIcon(QString());
             // Each path is painted before the next one replaces it. Without the render in the
             // loop, a file that is read at paint time would be skipped for all paths but the
             // last.
             for (const QString& path : badImageFiles()) {
                 b->setButtonSvgIcon(path);
                 renderBounded(b);
             }
             b->setButtonIcon(QPixmap());
             b->setCornerMarkText(QString());
             b->setCornerMarkIcon(QPixmap());
             b->setCornerMarkOffset(QPoint(-100000, 100000));
             b->setContentsMargins(-5, -5, -5, -5);
             b->setSpacing(-10);
             b->setButtonIconSize(QSize(-1, -1));
             b->setCornerMarkSize(QSize(0, 0));
             b->setButtonTextFont(QFont());
             b->setCornerMarkFont(QFont());
             b->setButtonTextColor(QColor());
             b->setCornerMarkFontColor(QColor());
             b->setCornerMarkVisible(true);
             b->setButtonIconObjectName(QString());
             // Hiding and showing again sends the hide and show events to a button that now has
             // empty icons, negative margins and invalid colours.
             b->hide();
             b->show();
         }},
        {"ZRImageButton/map", false,
         [](double, QWidget* p) { return new ZRImageButton(missingIcons(), ZRControlsEnums::AutoState, p); },
         [](QWidget* w) {
             auto* b = as<ZRImageButton>(w);
             b->insertIcon(static_cast<ZRControlsEnums::ButtonState>(-1), QString());
             for (const QString& path : badImageFiles()) {
                 // The same path goes in through both setters, the per-state table and the single
                 // source, before the button is painted.
                 b->insertIcon(ZRControlsEnums::Normal, path);
                 b->setIconSource(path);
                 renderBounded(b);
             }
             b->setIconSource(QString());
             // The current folder: a path that exists but cannot be read as a picture.
             b->setIconSource(QStringLiteral("."));
             b->setToolTipText(QString());
             QCOMPARE(b->toolTipText(), QString());
             b->setHovered(true);
             QVERIFY(b->hovered());
             b->setEnabled(false);
             // QAbstractButton ignores setChecked() on a button that is not checkable, so the
             // order of these two calls matters. The click then meets a button that is hovered,
             // disabled and checked at once.
             b->setCheckable(true);
             b->setChecked(true);
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"ZRImageButton/string", false,
         [](double, QWidget* p) {
             return new ZRImageButton(QString(), static_cast<ZRControlsEnums::ButtonMode>(-3), p);
         },
         [](QWidget* w) {
             auto* b = as<ZRImageButton>(w);
             // An empty table replaces the icons, so the single source, the hover state and the
             // click that follow find no entry for any state.
             b->setIcons(QMap<int, QString>());
             b->setIconSource(kMissingSvg);
             b->setHovered(true);
             QTest::mouseClick(b, Qt::LeftButton);
         }},
        {"ZRTextButton", true,
         [](double r, QWidget* p) { return new ZRTextButton(static_cast<ZRTextButton::TextButtonColorStyle>(-1), r, p); },
         [](QWidget* w) {
             auto* b = as<ZRTextButton>(w);
             // A known style first, to have a colour to compare with. The value 1000 matches no
             // style and must leave that colour untouched.
             b->setButtonColorStyle(ZRTextButton::BlueFill);
             const QColor blue = b->bgColor_primary();
             b->setButtonColorStyle(static_cast<ZRTextButton::TextButtonColorStyle>(1000));
             QCOMPARE(b->bgColor_primary(), blue);
             b->setText(QString());
             // With no text the implicit width is exactly 0; padding or borders must not add to
             // it.
             QCOMPARE(b->implicitWidth(), 0);
             b->setButtonTextFontSize(kNaN);
             b->setButtonTextFontSize(-4.0);
             // Far beyond the range of int. Converting such a double to int without a bound is
             // undefined behaviour in C++, which is what a sanitizer build can report.
             b->setButtonTextFontSize(1e300);
             b->setBorderRadius(kNaN);
             b->setBorderRadius(-1e300);
             b->setBorderWidth(-3);
             renderBounded(b);
             b->setBorderWidth(std::numeric_limits<int>::max());
             b->setBorderRadius(1e300);
             renderBounded(b);
             b->setBorderWidth(std::numeric_limits<int>::min());
             renderBounded(b);
             b->setShowUnderline(true);
             b->setToolTipText(QString());
             QCOMPARE(b->toolTipText(), QString());
             b->setRatio(kNaN);
             b->updateSize();
             // Text is set again while the ratio is still NaN, so the width is now computed from a
             // real string and a ratio that is not a number. The result may be anything but
             // negative.
             b->setText(QStringLiteral("text"));
             QVERIFY(b->implicitWidth() >= 0);
         }},
        {"ZRCheckBox", true, [](double r, QWidget* p) { return new ZRCheckBox(QString(), r, p); },
         [](QWidget* w) {
             auto* c = as<ZRCheckBox>(w);
             c->setIconSize(QSize(-5, -5));
             // Both sides at the largest int: their product, or one side plus a margin, no longer
             // fits an int. The render puts the size to use before it is set back to zero.
             c->setIconSize(QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
             renderBounded(c);
             c->setIconSize(QSize(0, 0));
             c->setFontSize(kNaN);
             c->setFontSize(-1.0);
             c->setFontSize(0.0);
             c->setFontSize(1e300);
             // Tests for "not 0" and not for "above 0", because QFont::pixelSize() returns -1 for
             // a font whose size was given in points.
             QVERIFY(c->font().pixelSize() != 0);
             c->setRatio(kNaN);
             QTest::mouseClick(c, Qt::LeftButton);
         }},
        {"ZRRadioButton", true, [](double r, QWidget* p) { return new ZRRadioButton(r, p); },
         [](QWidget* w) {
             auto* rb = as<ZRRadioButton>(w);
             rb->setName(QStringLiteral("a rather long name that will not fit in one pixel"));
             // Leaves almost no room for the long name, so eliding has to cope with a width
             // smaller than a single letter. The empty name follows at the same size.
             rb->resize(1, 1);
             rb->setName(QString());
             QCOMPARE(rb->name(), QString());
             rb->setId(QString());
             QCOMPARE(rb->id(), QString());
             rb->setRatio(kNaN);
             // Follows NaN directly, so the control must recover from a ratio that poisons any
             // number computed from it.
             rb->setRatio(1e6);
             rb->resize(0, 0);
             rb->hide();
             rb->show();
         }},
        {"ZRSwitchButton", true, [](double r, QWidget* p) { return new ZRSwitchButton(r, p); },
         [](QWidget* w) {
             auto* s = as<ZRSwitchButton>(w);
             s->setRatio(kNaN);
             s->setRatio(-1.0);
             s->updateSize();
             QTest::mouseClick(s, Qt::LeftButton);
         }},
        {"ZRScrollBar", true, [](double r, QWidget* p) { return new ZRScrollBar(p, r); },
         [](QWidget* w) {
             auto* s = as<ZRScrollBar>(w);
             // The hint would be far larger than an int can hold; it has to be bounded, not
             // wrapped round to a negative number. The same is asked for NaN, which no upper bound
             // written with "<" would catch.
             s->updateRatio(1e300);
             QVERIFY(s->sizeHint().width() >= 0 && s->sizeHint().height() >= 0);
             s->updateRatio(kNaN);
             QVERIFY(s->sizeHint().width() >= 0 && s->sizeHint().height() >= 0);
             s->setRange(0, 0);
             // The distance from the lowest to the highest value is 4294967295, about twice what
             // an int can hold, so subtracting the two as ints would overflow.
             s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
             s->setValue(std::numeric_limits<int>::max());
         }},
        {"ZRSlider", true, [](double r, QWidget* p) { return new ZRSlider(r, p); },
         [](QWidget* w) {
             auto* s = as<ZRSlider>(w);
             s->setHandleIcon(QString());
             for (const QString& path : badImageFiles()) {
                 s->setHandleIcon(path);
                 renderBounded(s);
             }
             s->setHandleWidth(-20);
             s->setHandleWidth(std::numeric_limits<int>::max());
             // Minimum and maximum are equal, so the length of the range is 0 and a position
             // worked out as a share of it would divide by zero.
             s->setRange(5, 5);
             s->setValue(5);
             renderBounded(s);
             // The opposite case to the empty range: its length, 4294967295, does not fit an int.
             // The clicks below make the slider deal with it for the mouse as well as for
             // painting.
             s->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
             s->setValue(0);
             QTest::mouseClick(s, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
             QTest::mouseClick(s, Qt::LeftButton);
         }},
        {"ZRVolumeBar", true, [](double r, QWidget* p) { return new ZRVolumeBar(r, p); },
         [](QWidget* w) {
             auto* v = as<ZRVolumeBar>(w);
             // No grid at all, together with a negative spacing: a width shared out among the
             // grids would divide by zero.
             v->setGridCount(0);
             v->setGridSpacing(-100);
             renderBounded(v);
             v->setGridSpacing(std::numeric_limits<int>::max());
             renderBounded(v);
             // 4294967295 grids with the value one below that. Painting has to end in reasonable
             // time too, which a loop taking one step for each grid would not.
             v->setGridCount(std::numeric_limits<unsigned int>::max());
             v->setCurrentValue(std::numeric_limits<unsigned int>::max() - 1);
             v->setGridSpacing(0);
             renderBounded(v);
             v->setGridCount(3);
             // Few grids but the largest spacing: two spacings alone add up to 4294967294, past
             // the end of int. The smallest int follows, for the same sum in the other direction.
             v->setGridSpacing(std::numeric_limits<int>::max());
             renderBounded(v);
             v->setGridSpacing(std::numeric_limits<int>::min());
             renderBounded(v);
         }},
        {"ZRLine", true, [](double r, QWidget* p) { return new ZRLine(r, qobject_cast<ZRWidget*>(p)); },
         [](QWidget* w) {
             auto* l = as<ZRLine>(w);
             // Switched to dashes first, so that the patterns set below are in use when the line
             // is painted.
             l->setLineType(ZRLine::DashLineStyle);
             l->setLineDash(kNaN, -1.0);
             renderBounded(l);
             l->setLineDash(0.0, 0.0);
             renderBounded(l);
             l->setLineDashes({});
             renderBounded(l);
             // QPen expects dash patterns with an even number of entries, dash and gap in turn; a
             // single entry leaves the dash without its gap.
             l->setLineDashes({1.0});
             renderBounded(l);
             // Not painted here. The pattern, the unknown line type and the invalid colour are
             // drawn together in the second resizeShowRender() pass of sweep().
             l->setLineDashes({-1.0, kNaN, 1e300});
             l->setLineType(static_cast<ZRLine::ZRLineStyleType>(-1));
             l->setLineColor(QColor());
         }},
    };
}

// ---- Text and tips ----------------------------------------------------------------------

QVector<Control> textControls()
{
    return {
        {"ZRText", false, [](double, QWidget* p) { return new ZRText(QString(), p); },
         [](QWidget* t0) {
             auto* t = as<ZRText>(t0);
             t->setAutoFitContent(true);
             t->setText(QString());
             QCOMPARE(t->text(), QString());
             t->setTextElideMode(Qt::ElideMiddle);
             t->setText(QStringLiteral("long enough to be elided in a narrow label"));
             // The limits are applied one after another to the same long text and end at 0, the
             // narrowest. Eliding may change what is shown, but text() must still return the whole
             // string.
             t->updateMaximumWidth(-5);
             t->updateMaximumWidth(std::numeric_limits<int>::max());
             t->updateMaximumWidth(0);
             QCOMPARE(t->text(), QStringLiteral("long enough to be elided in a narrow label"));
             t->setTextElideMode(Qt::ElideLeft);
             t->resize(1, 1);
             t->setTxtColor(QColor());
             QVERIFY(t->displayTextWidth() >= 0);
         }},
        {"ZRHoverTipText", false, [](double, QWidget* p) { return new ZRHoverTipText(p); },
         [](QWidget* w) {
             auto* t = as<ZRHoverTipText>(w);
             t->setMaxMultiplesOfTxtWidth(-3);
             QCOMPARE(t->maxMultiplesOfTxtWidth(), -3);
             // The size is set while the tip is hidden; moving the mouse over the control is what
             // can bring the tip up, so each group of settings is followed by a move.
             t->setTipTextPixelSize(std::numeric_limits<int>::max());
             QTest::mouseMove(t);
             t->setTipTextPixelSize(-1);
             t->setTipTextSpacing(-100);
             t->setTipBorderRadius(-1);
             t->setTipBorderWidth(-1);
             t->setText(QString());
             QTest::mouseMove(t);
             // Multiple and spacing are both at the largest int and the text is no longer empty,
             // so a tip width formed by multiplying or adding them would overflow.
             t->setMaxMultiplesOfTxtWidth(std::numeric_limits<int>::max());
             t->setTipTextSpacing(std::numeric_limits<int>::max());
             t->setText(QStringLiteral("hover text"));
             QTest::mouseMove(t);
         }},
        {"ZRToolTip", true, [](double r, QWidget* p) { return new ZRToolTip(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRToolTip>(w);
             t->setToolTipText(QString());
             QCOMPARE(t->toolTipText(), QString());
             t->setTextFont(QFont());
             t->setHMargin(-50);
             t->setTipsPos(static_cast<ZRToolTip::ETipsPos>(-1));
             t->setToolTipText(QStringLiteral("tip"));
             QCOMPARE(t->toolTipText(), QStringLiteral("tip"));
             // Zero and negative times for showing, then a negative one for hiding. None of the
             // three may change the text, which is compared afterwards.
             t->showTips(0);
             t->showTips(-1);
             t->hideTips(-1);
             QCOMPARE(t->toolTipText(), QStringLiteral("tip"));
             t->setAllowWordWrap(true);
             t->setToolTipText(QString());
             t->showTips(std::numeric_limits<int>::max());
         }},
        {"ZRArrowToolTip", true, [](double r, QWidget* p) { return new ZRArrowToolTip(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRArrowToolTip>(w);
             // The first four numbers are followed by two odd ones. The ratio is not reset between
             // rounds: from the second round on, the first render, with an empty text, still uses
             // the 1e300 left by the round before.
             for (int pos : {0, 1, 2, 3, -1, 99}) {
                 t->setTipsPos(static_cast<ZRArrowToolTip::ETipsPos>(pos));
                 t->setToolTipText(QString());
                 QCOMPARE(t->toolTipText(), QString());
                 renderBounded(t);
                 t->setRatio(kNaN);
                 t->setToolTipText(QStringLiteral("tip"));
                 renderBounded(t);
                 t->setRatio(-1.0);
                 t->setTextFont(QFont());
                 renderBounded(t);
                 t->setRatio(1e300);
                 renderBounded(t);
             }
             t->setTipsPos(ZRArrowToolTip::TipsPosTop); // an unknown position leaves the size alone
             // Undoes the 1e300 from the loop. Otherwise the second resizeShowRender() pass would
             // work on a tip scaled by that ratio.
             t->setRatio(1.0);
             t->showTips(-1);
             t->hideTips(0);
             QCOMPARE(t->toolTipText(), QStringLiteral("tip"));
         }},
        {"ZRToast", true, [](double r, QWidget* p) { return new ZRToast(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRToast>(w);
             t->hide(); // a shown window that grows too large is never painted again
             t->setText(QString());
             QCOMPARE(t->text(), QString());
             t->adjustUI();
             t->resizeUI();
             // Settling the layout may have made the toast's minimum too large for a window. The
             // feed stops here because the calls below show it.
             if (tooLargeForAWindow(t))
                 return;
             renderBounded(t);
             t->showAuto(-5);
             t->showAuto(std::numeric_limits<int>::max());
             ZRToast::showToast(QString(), nullptr, -1);
             // A NaN ratio fails this comparison as well, so both NaN and 1e6 skip the call, while
             // 1.0, 0.0 and -1.0 make it.
             if (t->ratio() < 1000.0) // see tooLargeForAWindow()
                 ZRToast::showToast(QStringLiteral("x"), t, 0);
         }},
        {"ZRRowTipsWidget", true, [](double r, QWidget* p) { return new ZRRowTipsWidget(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRRowTipsWidget>(w);
             t->setTipsText(QString());
             t->setImagePath(QString());
             for (const QString& path : badImageFiles()) {
                 t->setImagePath(path);
                 renderBounded(t);
             }
             t->setImageSize(QSize(-10, -10));
             t->setElementMargins(-5, -5, -5, -5);
             t->setElementSpacing(-100);
             t->setTipsText(QStringLiteral("tip"));
             // Checked at once, because the next resizeShowRender() would give the widget a new
             // size and hide a bad one computed here from negative margins and spacing.
             t->adjustContentSize();
             checkSizes(t, "after adjustContentSize");

             t->setTipsFont(QFont());
             t->setTipsColor(QColor());
         }},
        {"ZRMenu", false, [](double, QWidget* p) { return new ZRMenu(p); },
         [](QWidget* w) {
             auto* m = as<ZRMenu>(w);
             const int before = m->actions().size();
             // A null item is ignored and adds no action. A real widget must add exactly one,
             // which is why the number of actions is noted beforehand.
             m->addItem(nullptr);
             QCOMPARE(m->actions().size(), before);
             m->addItem(new QWidget);
             QCOMPARE(m->actions().size(), before + 1);
             m->adjustSize();
             renderBounded(m);
         }},
        {"ZRLocalImage", false, [](double, QWidget* p) { return new ZRLocalImage(p); },
         [](QWidget* w) {
             auto* i = as<ZRLocalImage>(w);
             // A path that cannot be loaded is still remembered. An empty one is refused, so the
             // getter goes on returning the earlier path.
             i->setImagePath(kMissing);
             QCOMPARE(i->imagePath(), kMissing);
             i->setImagePath(QString());
             QCOMPARE(i->imagePath(), kMissing);
             // For each fill mode, known or not, three sources take turns: a missing file, a null
             // image and a single pixel. Scaling to the source's proportions divides by its width
             // or height, which is 0 for the null image.
             for (int mode : {0, 1, 2, 3, 4, -1, 99}) {
                 i->setImagePath(kMissingSvg, static_cast<ZRLocalImage::FillMode>(mode), true);
                 renderBounded(i);
                 i->setImage(QImage(), static_cast<ZRLocalImage::FillMode>(mode));
                 renderBounded(i);
                 QImage one(1, 1, QImage::Format_ARGB32);
                 one.fill(Qt::red);
                 i->setImage(one, static_cast<ZRLocalImage::FillMode>(mode));
                 renderBounded(i);
             }
             i->scaleTo(-5, -5, ZRLocalImage::Tile);
             checkSizes(i, "after scaleTo");
             i->setImageReader(true);
             // Eight files in five modes, painted 40 times, now after setImageReader(true). Each
             // of these paths is non-empty, so the getter must return it even though the file
             // cannot be shown properly.
             for (const QString& path : badImageFiles()) {
                 for (int mode : {0, 1, 2, 3, 4}) {
                     i->setImagePath(path, static_cast<ZRLocalImage::FillMode>(mode), true);
                     QCOMPARE(i->imagePath(), path);
                     renderBounded(i);
                 }
             }
             i->setToolTipText(QString());
             QCOMPARE(i->toolTipText(), QString());
         }},
    };
}

// ---- Progress -----------------------------------------------------------------------------

QVector<Control> progressControls()
{
    return {
        {"ZRLoading", true, [](double r, QWidget* p) { return new ZRLoading(r, p); },
         [](QWidget* w) {
             auto* l = as<ZRLoading>(w);
             l->setLoadingImage(QString());
             renderBounded(l);
             l->setLoadingImage(kMissing);
             renderBounded(l);
             for (const QString& path : badImageFiles()) {
                 l->setLoadingImage(path);
                 renderBounded(l);
             }
             l->setLoadingImageSize(-1, -1);
             l->setLoadingImageSize(0, 0);
             l->setLoadingImage(QStringLiteral(":/images/Icons/loginLoading.png"));
             // Set while a path of the Qt resource system is the image, not one of the bad files,
             // so the huge size is met with a different kind of source from the loop above.
             l->setLoadingImageSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max());
             renderBounded(l);
             l->setBorderRadius(std::numeric_limits<int>::max());
             l->showBackgroundColor(true);
             renderBounded(l);
             l->showBackgroundColor(false);
             renderBounded(l);
             // Both ends of int in turn; the render then uses the smallest, whose sign cannot be
             // flipped within an int.
             l->setRotation(std::numeric_limits<int>::max());
             l->setRotation(std::numeric_limits<int>::min());
             renderBounded(l);
             // A negative timeout is kept as set, not corrected to 0.
             l->setTimeout(-1);
             QCOMPARE(l->timeout(), -1);
             l->setTimeout(0);
             l->setBorderRadius(-7);
             l->showBackgroundColor(true);
             renderBounded(l);
         }},
        {"ZRCountdownAnimation", true, [](double r, QWidget* p) { return new ZRCountdownAnimation(r, p, -5); },
         [](QWidget* w) {
             auto* c = as<ZRCountdownAnimation>(w);
             // The constructor was given -5 as its duration and must have turned it into something
             // not negative.
             QVERIFY(c->maxDuration() >= 0);
             // The setter takes 64 bits but must keep the value within int: 9223372036854775807
             // has to come back as 2147483647 or less, and the most negative number as exactly 0.
             c->setMaxDuration(std::numeric_limits<qint64>::max());
             QVERIFY(c->maxDuration() <= std::numeric_limits<int>::max());
             c->setMaxDuration(std::numeric_limits<qint64>::min());
             QCOMPARE(c->maxDuration(), qint64(0));
             // Starts with the maximum duration just clamped to 0, so progress worked out as
             // elapsed time over duration would divide by zero. The ring width then changes before
             // the animation is stopped.
             c->startAnimation();
             renderBounded(c);
             c->setRingWidth(-10);
             renderBounded(c);
             c->setRingWidth(std::numeric_limits<int>::max());
             renderBounded(c);
             c->stopAnimation();
             QVERIFY(!c->isRunning());
         }},
        {"ZRTipsLoading", true, [](double r, QWidget* p) { return new ZRTipsLoading(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRTipsLoading>(w);
             t->setTipsText(QString());
             t->setTipsButtonText(QString());
             t->setTipsTextColor(QColor());
             t->showTipsText(true);
             t->showTipsButton(true);
             renderBounded(t);
             t->showTipsText(false);
             t->showTipsButton(false);
         }},
    };
}

// ---- Calendar -----------------------------------------------------------------------------

QVector<Control> calendarControls()
{
    return {
        {"ZRCalendarControl", true, [](double r, QWidget* p) { return new ZRCalendarControl(r, p); },
         [](QWidget* w) {
             auto* c = as<ZRCalendarControl>(w);
             // With no callback set, painting the days must not try to call one. The callback set
             // next answers true for any date, so the other branch is painted too.
             c->setShowIconConditionCallback(nullptr);
             renderBounded(c);
             c->setShowIconConditionCallback([](const QDate&) { return true; });
             c->setSelectedBgColor(QColor());
             c->setSelectedDate(QDate());
             renderBounded(c);
         }},
        {"ZRCalendarNaviBar", true, [](double r, QWidget* p) { return new ZRCalendarNaviBar(r, p); },
         [](QWidget* w) {
             auto* n = as<ZRCalendarNaviBar>(w);
             // A leap day as the valid starting point. The unknown format is applied while this
             // date is shown, and an invalid date and a negative year follow.
             n->setCurrentDate(QDate(2024, 2, 29));
             n->setDateFormat(static_cast<ZRCalendarNaviBar::EDateFormat>(-1), QString(), QString());
             n->setCurrentDate(QDate());
             n->setDateFormat(ZRCalendarNaviBar::YearMonthSuffixed, QString(), QString());
             n->setCurrentDate(QDate(-1, 1, 1));
             n->setDateTextColor(QColor());
             n->showSplitline(true);
         }},
        {"ZRCalendarFooterBar", true, [](double r, QWidget* p) { return new ZRCalendarFooterBar(r, p); },
         [](QWidget* w) {
             auto* f = as<ZRCalendarFooterBar>(w);
             f->setControlBtnText(QString());
             QVERIFY(f->controlButton());
             QCOMPARE(f->controlButton()->text(), QString());
             // The click below goes to a disabled button, so it must not act on it. The button
             // pointer was checked for null before its first use.
             f->setEnableContrlButton(false);
             QTest::mouseClick(f->controlButton(), Qt::LeftButton);
         }},
        {"ZRCalendarWidget", true, [](double r, QWidget* p) { return new ZRCalendarWidget(r, p); },
         [](QWidget* w) {
             auto* c = as<ZRCalendarWidget>(w);
             c->initlize();
             const QDate day(2025, 3, 14);
             c->setSelectedDate(day);
             // An invalid date is refused and the earlier selection stays.
             c->setSelectedDate(QDate());
             QCOMPARE(c->selectedDate(), day);
             c->setMinimumDate(QDate());
             // Day names are given first as an empty list, then as seven empty strings. Code that
             // reads a name for each weekday must not index past the end of the short list.
             c->setDayNames({});
             c->setDayNames(QVector<QString>(7).toList());
             // Paging past the last and the first month a calendar can show.
             for (const QDate& edge : {QDate(9999, 12, 31), QDate(100, 1, 1)}) {
                 // Lowers the minimum again so that both edge dates lie inside the range; a
                 // selection outside it could be moved, and the paging would then not start at the
                 // edge.
                 c->setMinimumDate(QDate(100, 1, 1));
                 c->setSelectedDate(edge);
                 for (int round = 0; round < 3; ++round) {
                     // Clicks each image button found in the navigation bar, whichever way it
                     // pages. From December 9999 a step forward would reach the year 10000, and
                     // from January 100 a step back the year 99; the selected date must stay valid
                     // in both cases.
                     for (ZRImageButton* b : c->naviBar()->findChildren<ZRImageButton*>())
                         QTest::mouseClick(b, Qt::LeftButton);
                 }
                 QVERIFY(c->selectedDate().isValid());
                 renderBounded(c);
             }
             // Returns to the ordinary day, so that the last comparison can show that margins, the
             // null callback and the shadow left the selection alone.
             c->setSelectedDate(day);
             c->setCalendarMargins(-5, -5, -5, -5);
             c->setShowIconConditionCallback(nullptr);
             // A drop shadow paints its whole source into one pixmap, which Qt cannot
             // allocate for a frame scaled by a huge ratio (see tooLargeForAWindow()).
             if (c->ratio() < 1000.0) {
                 c->enableDropShadow(true);
                 renderBounded(c);
             }
             QCOMPARE(c->selectedDate(), day);
         }},
    };
}

// ---- Frameless windows --------------------------------------------------------------------

QVector<Control> windowControls()
{
    return {
        {"ZRAbstractTitleBar", true, [](double r, QWidget* p) { return new ZRAbstractTitleBar(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRAbstractTitleBar>(w);
             t->setTitleText(QString());
             t->setTitleTextFont(QFont());
             t->setTitleTextColor(QColor());
             t->updateMaxBtnStatus(true);
             t->hideToolTip();
         }},
        {"ZRBaseStyleTitleBar", true, [](double r, QWidget* p) { return new ZRBaseStyleTitleBar(r, p); },
         [](QWidget* w) {
             auto* t = as<ZRBaseStyleTitleBar>(w);
             t->setTitleVisible(true);
             t->setTitleText(QString());
             QCOMPARE(t->titleText(), QString());
             t->setTitleTipsEnable(true);
             t->setTitleElideMode(Qt::ElideMiddle);
             // Set with eliding on. The getter must return the full title, not the shortened form
             // that fits the bar.
             t->setTitleText(QStringLiteral("a title far too long for a one pixel title bar"));
             QCOMPARE(t->titleText(), QStringLiteral("a title far too long for a one pixel title bar"));
             t->setMinBtnSource(missingIcons());
             t->setCloseBtnSource({});
             t->setRefreshBtnSource(missingIcons());
             t->setExportBtnSource(missingIcons());
             t->setRefreshBtnVisible(true);
             t->setExportBtnVisible(true);
             t->setClearCacheBtnVisible(true);
             t->setClearCacheBtnToolTips(QString());
             // Painted once with the largest button size, through the bounded image, before the
             // size is made negative and zero.
             t->setButtonWidth(std::numeric_limits<int>::max());
             t->setButtonHeight(std::numeric_limits<int>::max());
             renderBounded(t);
             t->setButtonWidth(-10);
             t->setButtonHeight(0);
             // Accepts two behaviours: the width is limited to 0 or more, or it is kept exactly as
             // set. Another negative number would mean that it was altered on the way.
             QVERIFY(t->buttonWidth() >= 0 || t->buttonWidth() == -10);
             t->setButtonSizeByRatio(true);
             t->setMargin(-100);
             t->enableCloseBtnTwiceClickCheck(true, -1);
             // The cast makes name lookup start at ZRAbstractTitleBar. If the function is virtual,
             // an override in the derived class still runs.
             static_cast<ZRAbstractTitleBar*>(t)->updateMaxBtnStatus(true);
             t->resize(1, 1);
             renderBounded(t);
         }},
        {"ZRAbstractFooterbar", true, [](double r, QWidget* p) { return new ZRAbstractFooterbar(r, p); },
         [](QWidget* w) {
             auto* f = as<ZRAbstractFooterbar>(w);
             f->setTotalPage(-1);
             // The current page is tried below the first page and then far above a total that was
             // itself set to -1.
             f->setCurPage(-1);
             f->setCurPage(std::numeric_limits<int>::max());
         }},
        {"ZRFramelessWidget", true, [](double r, QWidget* p) { return new ZRFramelessWidget(r, p); },
         [](QWidget* w) {
             auto* f = as<ZRFramelessWidget>(w);
             ZRAbstractTitleBar* bar = f->titleBar();
             // The setter returns a title bar pointer; for a null argument it must return null and
             // keep the bar that is in place, which the next line checks.
             QCOMPARE(f->setCustomTitleBar(nullptr), static_cast<ZRAbstractTitleBar*>(nullptr));
             QCOMPARE(f->titleBar(), bar);
             QCOMPARE(f->setCustomFooterBar(nullptr), static_cast<ZRAbstractFooterbar*>(nullptr));
             f->setContentWidget(nullptr);
             // Widgets handed over and then deleted by their creator.
             auto* content = new QWidget;
             f->setContentWidget(content);
             // The window must notice that its content was deleted from outside: the getter has to
             // return null here, not the old address.
             delete content;
             QCOMPARE(f->contentWidget(), static_cast<QWidget*>(nullptr));
             f->setContentWidget(new QWidget);
             // Lets queued work left over from the deleted content run, to show that it does not
             // take the new content with it.
             QCoreApplication::processEvents();
             QVERIFY(f->contentWidget());
             // From here until a new bar is set, the calls run on a window without a title bar.
             // Making the bar visible must not rely on there being one.
             delete f->titleBar();
             QCOMPARE(f->titleBar(), static_cast<ZRAbstractTitleBar*>(nullptr));
             f->setTitleBarVisible(true);
             f->setHasMaximizedShow(true);
             // Returns null because there is no former bar to hand back. The new bar is passed
             // without a parent and must then be the one titleBar() reports.
             QVERIFY(f->setCustomTitleBar(new ZRBaseStyleTitleBar(1.0)) == nullptr);
             QVERIFY(f->titleBar());
             f->setTitleBarHeight(-20);
             QVERIFY(f->titleBarHeight() >= 0);
             f->setFooterBarVisible(true);
             // Deleted after it was made visible, then hidden and shown again: the visibility
             // calls must cope with the missing bar. Should footerBar() be null already, delete
             // does nothing.
             delete f->footerBar();
             QCOMPARE(f->footerBar(), static_cast<ZRAbstractFooterbar*>(nullptr));
             f->setFooterBarVisible(false);
             f->setFooterBarVisible(true);
             f->setQtDropShadowEffect(-5, QColor());
             f->setFrameWidgetMinimumSize();
             f->showToast(QString());
             f->enableCustomDragRegion(true, QRect());
             f->setEnableResize(true);
             f->centerWidget(false, true);
             // Takes the resize item away right after resizing was switched on, so what follows
             // runs with resizing enabled and a null item set.
             f->reSetResizeItem(nullptr);
             f->setSplitLineVisible(true);
             renderBounded(f);
         }},
        {"ZRPopupEx", true, [](double r, QWidget* p) { return new ZRPopupEx(r, p); },
         [](QWidget* w) {
             auto* p = as<ZRPopupEx>(w);
             // As flags, -1 in two's complement has every bit set. Automatic closing is switched
             // off as well before the Escape key is sent; sweep() then checks that the popup has
             // not deleted itself.
             p->setClosePolicy(static_cast<ZRPopupEx::ClosePolicy>(-1));
             p->setAllowAutoClose(false);
             QVERIFY(!p->allowAutoClose());
             QTest::keyClick(p, Qt::Key_Escape);
         }},
        {"ZRPopup", true, [](double r, QWidget* p) { return new ZRPopup(r, p); },
         [](QWidget* w) {
             auto* p = as<ZRPopup>(w);
             p->setClosePolicy(static_cast<ZRPopup::ClosePolicy>(100));
             p->setChildNoHandleClose(true);
             QVERIFY(p->childNoHandleClose());
             QTest::keyClick(p, Qt::Key_Escape);
             // Unlike the row above, this one also asks that the popup is still on screen after
             // Escape.
             QVERIFY(p->isVisible());
         }},
        {"ZRResizeWidget", true, [](double r, QWidget* p) { return new ZRResizeWidget(r, p); },
         [](QWidget* w) {
             auto* r = as<ZRResizeWidget>(w);
             r->setEnableMove(true);
             r->setEnableResize(true);
             // An empty rectangle leaves no room to move in, and the minimum for dragging is
             // negative, so neither bound is usable during the drag below.
             r->setAvailableGeometry(QRect());
             r->setDragMinSize(QSize(-5, -5));
             // Press, move and release have to come in this order: the press is what starts a
             // drag, and the release ends it so that the next one starts afresh.
             QTest::mousePress(r, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
             QTest::mouseMove(r, QPoint(-10000, -10000));
             QTest::mouseRelease(r, Qt::LeftButton, Qt::NoModifier, QPoint(-10000, -10000));
             // The rectangle itself still fits an int: its right edge is 2147483627 + 10 - 1 =
             // 2147483636, 11 below the largest int. Adding anything more than that to it
             // overflows.
             r->setAvailableGeometry(QRect(std::numeric_limits<int>::max() - 20, std::numeric_limits<int>::max() - 20, 10, 10));
             r->setDragMinSize(QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
             QTest::mousePress(r, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
             QTest::mouseMove(r, QPoint(5, 5));
             QTest::mouseRelease(r, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
             checkSizes(r, "after a drag bounded by odd geometry");
             // Scale factors that cannot be divided by or that turn sizes negative. The pressed
             // position read afterwards must be finite, so none of them may have found its way
             // into it.
             r->shrinkWidget(kNaN);
             r->shrinkWidget(0.0);
             r->shrinkWidget(-1.0);
             checkSizes(r, "after shrinkWidget");
             const QPointF pressed = r->getRealPressedPos();
             QVERIFY(qIsFinite(pressed.x()) && qIsFinite(pressed.y()));
             QTest::mousePress(r, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
             QTest::mouseRelease(r, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
         }},
        {"ZRResizeMask", true, [](double r, QWidget* p) { return new ZRResizeMask(r, p); }, nullptr},
        {"ZRMouseOverlay", true, [](double r, QWidget* p) { return new ZRMouseOverlay(r, p); },
         [](QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }},
        {"ZRResizeItem", true,
         [](double r, QWidget* p) {
             // A ZRResizeItem is not what make returns; it works on a host widget, which is
             // returned in its place. A second item without a host is made and deleted at once, to
             // cover both ends of its life with a null pointer.
             auto* host = new ZRWidget(r, p);
             new ZRResizeItem(r, host);
             delete new ZRResizeItem(r, nullptr);
             return host;
         },
         [](QWidget* w) {
             // The item was not kept by make, so it is looked up among the host's children; this
             // also shows that it made itself a child of the host.
             auto* item = w->findChild<ZRResizeItem*>();
             QVERIFY(item);
             item->setEnableResize(true);
             item->handleFrameSizeChanged(QSize(-1, -1));
             item->handleFrameSizeChanged(QSize(0, 0));
             item->handleFrameSizeChanged(QSize(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
             // After negative, empty and huge sizes the item is told the real one, so it agrees
             // with its host again before the last checks.
             item->handleFrameSizeChanged(w->size());
             item->raiseItem();
             QVERIFY(!item->isResizingState());
         }},
    };
}

// ---- Input ----------------------------------------------------------------------------------

QVector<Control> inputControls()
{
    return {
        {"ZRLineEdit", false, [](double, QWidget* p) { return new ZRLineEdit(p); },
         [](QWidget* w) {
             auto* e = as<ZRLineEdit>(w);
             // Enabled twice and, after a text change, disabled once: a repeated call must not be
             // counted or registered a second time.
             e->setClickOutsideClearFocusEnable(true);
             e->setClickOutsideClearFocusEnable(true);
             e->setText(QString());
             e->setClickOutsideClearFocusEnable(false);
         }},
        {"ZRNormalTextInput", true, [](double r, QWidget* p) { return new ZRNormalTextInput(r, p); },
         [](QWidget* w) {
             auto* e = as<ZRNormalTextInput>(w);
             e->setText(QStringLiteral("x"));
             // The text is emptied while the delete button is disabled, and new text arrives after
             // it is enabled again, so both text changes meet a different state of the button.
             e->enableDeleteButton(false);
             e->setText(QString());
             QCOMPARE(e->text(), QString());
             e->enableDeleteButton(true);
             e->setText(QStringLiteral("y"));
         }},
        {"ZRComboEdit", true, [](double r, QWidget* p) { return new ZRComboEdit(true, r, p); },
         [](QWidget* w) {
             auto* e = as<ZRComboEdit>(w);
             QCOMPARE(e->count(), 0);
             e->showPopup();
             e->hidePopup();
             // One index below and one above the valid ones, on a control that has no rows. The
             // null model and delegate come next.
             e->setCurrentIndex(-1);
             e->setCurrentIndex(5);
             e->setModel(nullptr);
             e->setItemDelegate(nullptr);
             e->setMaxVisibleItems(-3);
             e->setMaxVisibleItems(0);
             e->setBorder(QColor(), -1);
             e->setBorderRadius(-1, -1, -1, -1);
             e->setPadding(-10);
             e->setDropdownBtnOffset(-1000);
             // QWidget::resize() sends no resize event when the size stays the same, so the width
             // alternates between 100 and 120. Each new button offset is thus followed by a real
             // layout.
             e->resize(100, 30);
             e->setDropdownBtnOffset(std::numeric_limits<int>::min());
             e->resize(120, 30);
             e->setDropdownBtnOffset(std::numeric_limits<int>::max());
             e->resize(100, 30);
             e->setPadding(std::numeric_limits<int>::max());
             e->setBorder(QColor(), std::numeric_limits<int>::max());
             e->setPopupPosOffset(QPoint(std::numeric_limits<int>::max(), std::numeric_limits<int>::max()));
             e->setMaxVisibleItems(std::numeric_limits<int>::max());
             // Opens the popup with the extreme padding, border, offset and row count all in
             // force. Adding an offset of the largest int to a screen position above 0 would
             // overflow an int.
             e->showPopup();
             e->hidePopup();
             // Back to ordinary values, so that the popups below are about the model and the
             // delegate and no longer about the layout.
             e->setPadding(4);
             e->setBorder(QColor(), 1);
             auto* model = new QStandardItemModel(0, 1, e);
             e->setModel(model);
             e->showPopup();
             e->hidePopup();
             model->appendRow(new QStandardItem(QString()));
             // Row 7 in a model with a single row whose text is empty.
             e->setCurrentIndex(7);
             e->showPopup();
             e->hidePopup();
             auto* rows = new ZRBaseStyleItemDelegate(nullptr, 1.0);
             e->setItemDelegate(rows);
             e->showPopup();
             e->hidePopup();
             // Delegate and model are deleted while the control still uses them. It must forget
             // both: the count falls back to 0 and the popup can still be opened.
             delete rows;
             delete model;
             QCOMPARE(e->count(), 0);
             e->showPopup();
             e->hidePopup();
             e->setForbiddenEdit(true);
             QVERIFY(e->isReadOnly());
             e->setEnableCombo(false);
         }},
        {"ZRComboBox", true, [](double r, QWidget* p) { return new ZRComboBox(p, r, QString()); },
         [](QWidget* w) {
             auto* c = as<ZRComboBox>(w);
             c->setLineEditDelegate(nullptr);
             c->showPopup();
             c->hidePopup();
             c->addItem(QString());
             auto* d = new CountingDelegate(c);
             // A ratio of NaN on the delegate must not stop the combo box from calling its
             // paint().
             d->setRatio(kNaN);
             c->setLineEditDelegate(d);
             // grab() paints whether or not the window system has mapped the window yet.
             c->grab();
             QVERIFY(d->paints > 0);
             // Taken off the combo box before it is deleted, so no paint can reach a dead object.
             // The second grab() then shows that the box paints without a delegate.
             c->setLineEditDelegate(nullptr);
             delete d;
             c->grab();
             c->showPopup();
             c->hidePopup();
         }},
        {"ZRListView", true, [](double r, QWidget* p) { return new ZRListView(r, p); },
         [](QWidget* w) {
             auto* v = as<ZRListView>(w);
             v->setEnableToolTips(true);
             v->setAutoUpdate(true);
             // Sent before a model is set, so tooltips and automatic updates have no index to work
             // with. The move after setModel() finds one empty row.
             QTest::mouseMove(v->viewport());
             auto* model = new QStandardItemModel(v);
             model->appendRow(new QStandardItem(QString()));
             v->setModel(model);
             QTest::mouseMove(v->viewport(), QPoint(2, 2));
             auto* delegate = new ZRBaseStyleItemDelegate(v, kNaN);
             v->setItemDelegate(delegate);
             // Row heights are asked for under a huge ratio, then with a negative height, then
             // with a negative ratio. A plain product of 30 and -1.0 would be -30, so the delegate
             // has to bound its result at 0.
             delegate->serRatio(1e6);
             QVERIFY(delegate->sizeHint(QStyleOptionViewItem(), model->index(0, 0)).height() >= 0);
             delegate->setRowHeight(-5);
             QVERIFY(delegate->sizeHint(QStyleOptionViewItem(), model->index(0, 0)).height() >= 0);
             delegate->setRowHeight(30);
             delegate->serRatio(-1.0);
             QVERIFY(delegate->sizeHint(QStyleOptionViewItem(), model->index(0, 0)).height() >= 0);
             renderBounded(v);
             // The view loses its model while the delegate, built with a NaN ratio, stays set.
             v->setModel(nullptr);
         }},
        {"ZRHeaderView", false, [](double, QWidget* p) { return new ZRHeaderView(Qt::Horizontal, p); },
         [](QWidget* w) {
             auto* h = as<ZRHeaderView>(w);
             // Without a model the header has no sections, so each of these three positions is out
             // of range, the first with a null widget on top.
             h->setHeaderItemWidget(0, nullptr);
             h->setHeaderItemWidget(-1, new QWidget);
             h->setHeaderItemWidget(std::numeric_limits<int>::max(), new QWidget);
             auto* model = new QStandardItemModel(0, 2, h);
             h->setModel(model);
             auto* kept = new QWidget;
             // Setting the same widget twice must not treat it as its own predecessor and delete
             // it. It is still used on the next line, where it must be a child of the header.
             h->setHeaderItemWidget(1, kept);
             h->setHeaderItemWidget(1, kept);
             QCOMPARE(kept->parentWidget(), static_cast<QWidget*>(h));
             // Deleted from outside while the header holds it for section 1. The next call puts a
             // new widget into the same section and must not touch the old one.
             delete kept;
             h->setHeaderItemWidget(1, new QWidget);
             // Sizes of 0 and below for the only two sections that exist. The render follows with
             // a widget still set for section 1.
             h->resizeSection(1, 0);
             h->resizeSection(0, -5);
             renderBounded(h);
             h->setModel(nullptr);
         }},
    };
}

// ---- Pictures -------------------------------------------------------------------------------

QVector<Control> pictureControls()
{
    return {
        {"ZRImage", false, [](double, QWidget* p) { return new ZRImage(p); },
         [](QWidget* w) {
             auto* i = as<ZRImage>(w);
             i->setImagePath(kMissing);
             QCOMPARE(i->imagePath(), kMissing);
             i->setImagePath(QString());
             QCOMPARE(i->imagePath(), kMissing);
             for (int mode : {0, 1, 2, 3, 4, -1, 99}) {
                 // The missing file and the null image follow each other within a mode, so the
                 // control goes from one source without pixels to another and is painted in
                 // between.
                 i->setImagePath(kMissingSvg, static_cast<ZRImage::FillMode>(mode), true, true);
                 renderBounded(i);
                 i->setImage(QImage(), static_cast<ZRImage::FillMode>(mode));
                 renderBounded(i);
             }
             for (const QString& path : badImageFiles()) {
                 for (int mode : {0, 1, 2, 3, 4}) {
                     i->setImagePath(path, static_cast<ZRImage::FillMode>(mode), true, true);
                     QCOMPARE(i->imagePath(), path);
                     renderBounded(i);
                 }
             }
             // An http URL with no host, then an ftp one. These go to the same setter as local
             // paths, which must take them without failing the row; nothing here waits for a load
             // to finish.
             i->setImagePath(QStringLiteral("http://"), ZRImage::Stretch, true, true);
             i->setImagePath(QStringLiteral("ftp://127.0.0.1:1/none.png"), ZRImage::Stretch, true, true);
             i->scaleTo(-4, -4, ZRImage::Pad);
             checkSizes(i, "after scaleTo");
             i->setBorderRadius(-3);
             i->setBorderRadius(std::numeric_limits<int>::max());
             renderBounded(i);
             i->setToolTipText(QString());
             QCOMPARE(i->toolTipText(), QString());
         }},
        {"ZRRoundImage", false,
         [](double, QWidget* p) {
             return new ZRRoundImage(QString(), Qt::KeepAspectRatioByExpanding, p);
         },
         [](QWidget* w) {
             auto* i = as<ZRRoundImage>(w);
             i->setImagePath(kMissing);
             renderBounded(i);
             i->setImagePath(QString());
             for (const QString& path : badImageFiles()) {
                 i->setImagePath(path);
                 renderBounded(i);
             }
             // One pixel in each direction, with the last bad file still set: a round shape this
             // small has no radius left to speak of.
             i->resize(1, 1);
             renderBounded(i);
         }},
        {"ZRRoundedImageButton", false, [](double, QWidget* p) { return new ZRRoundedImageButton(kMissing, p); },
         [](QWidget* w) {
             auto* b = as<ZRRoundedImageButton>(w);
             b->setImagePath(QString());
             renderBounded(b);
             for (const QString& path : badImageFiles()) {
                 b->setImagePath(path);
                 renderBounded(b);
             }
             // Taken off a button 240 pixels wide, these margins leave 240 + 100 - 1000 = -660, a
             // negative width for the background. The two radii, one negative and one the largest
             // int, are then applied to it.
             b->setBkMargins(QMargins(-100, -100, 1000, 1000));
             b->setBorderRadius(-1, std::numeric_limits<int>::max());
             b->setBkColor(QColor());
             renderBounded(b);
             QTest::mouseClick(b, Qt::LeftButton);
         }},
    };
}

} // namespace

// Qt Test runs each "_data" slot first and then its partner once for each row made. Both halves of
// a pair must name the same table function, since the row carries only an index into it; a
// mixed-up pair would test the wrong control or run past the end.
class TestRobustness : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void foundation_data() { addRows(foundationControls()); }
    void foundation() { sweep(foundationControls()); }
    void buttons_data() { addRows(buttonControls()); }
    void buttons() { sweep(buttonControls()); }
    void text_data() { addRows(textControls()); }
    void text() { sweep(textControls()); }
    void progress_data() { addRows(progressControls()); }
    void progress() { sweep(progressControls()); }
    void calendar_data() { addRows(calendarControls()); }
    void calendar() { sweep(calendarControls()); }
    void windows_data() { addRows(windowControls()); }
    void windows() { sweep(windowControls()); }
    void input_data() { addRows(inputControls()); }
    void input() { sweep(inputControls()); }
    void pictures_data() { addRows(pictureControls()); }
    void pictures() { sweep(pictureControls()); }

    // Has no "_data" partner and so runs once.
    void staticHelpers();

private:
    static void addRows(const QVector<Control>& table);
    static void sweep(const QVector<Control>& table);
};

// Ratios and parents are multiplied out: a control that takes a ratio gets 5 x 2 = 10 rows, one
// that does not gets 2. The foundation table, with three of the first kind and one of the second,
// makes 32 rows.
void TestRobustness::addRows(const QVector<Control>& table)
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<bool>("parented");
    // One ordinary ratio, then zero, negative, not a number and huge. Comments in the feeds about
    // skipped calls refer to the last two.
    const QVector<double> ratios{1.0, 0.0, -1.0, kNaN, 1e6};
    for (int i = 0; i < table.size(); ++i) {
        for (double r : ratios) {
            // NaN differs from 1.0 too, so a control without a ratio drops the other four and
            // keeps a single one.
            if (!table[i].takesRatio && r != 1.0)
                continue;
            for (bool parented : {false, true}) {
                // The name tells the case apart when a row fails or is run alone, for example
                // "ZRWidget/r=1e+06/child".
                const QByteArray row = QByteArray(table[i].name) + "/r=" + QByteArray::number(r)
                                       + (parented ? "/child" : "/top");
                QTest::newRow(row.constData()) << i << r << parented;
            }
        }
    }
}

// Takes one control through its life: build, show and paint, feed, show and paint again, click its
// buttons, hide, delete. The helpers report failures without stopping this function, and the
// control may vanish in several of the steps, so both are asked about again after each one.
void TestRobustness::sweep(const QVector<Control>& table)
{
    QFETCH(int, index);
    QFETCH(double, ratio);
    QFETCH(bool, parented);
    // A reference into the table passed in. The callers pass a temporary, which lives until
    // sweep() returns, so the reference stays good for the whole row.
    const Control& c = table.at(index);

    // A ZRWidget host, so that controls taking only a ZRWidget parent get one too.
    ZRWidget host;
    // The host is shown just for rows with a parent, since a child becomes visible only inside a
    // visible window.
    host.resize(400, 300);
    if (parented)
        host.show();
    // Turns null when the widget is deleted by anyone, itself included. It is declared after the
    // host, and the cleanup after both, so on leaving the widget goes first and the host does not
    // delete it a second time.
    QPointer<QWidget> w = c.make(ratio, parented ? &host : nullptr);
    // Also on a failed or skipped row (a widget that deleted itself leaves a null pointer).
    const auto cleanup = qScopeGuard([&w] { delete w; });
    QVERIFY(w);
    // Proves that the constructor passed the parent on. Without it a "child" row could quietly
    // test a top-level window.
    if (parented)
        QCOMPARE(w->parentWidget(), static_cast<QWidget*>(&host));

    const char* tooLarge = "the control asks for a window larger than a window system can hold";
    // A skipped row is neither passed nor failed. It leaves the function here, and the cleanup
    // above still deletes the widget.
    if (!resizeShowRender(w, "after construction"))
        QSKIP(tooLarge);
    // QVERIFY and QCOMPARE inside the helpers leave just the helper. Without this question the row
    // would go on with a control already found wrong.
    if (QTest::currentTestFailed())
        return;

    if (c.feed) {
        // Runs on a control that has been shown and painted, so the odd values meet live state and
        // not a freshly built object.
        c.feed(w);
        if (QTest::currentTestFailed())
            return;
        // A control that is gone directly after the feed fails the row; one that goes during the
        // events processed next is accepted.
        QVERIFY2(w, "the control deleted itself");
        QCoreApplication::processEvents();
        if (!w)
            return; // a control that closes and deletes itself on its own (e.g. a timed tip)
        if (!resizeShowRender(w, "after the odd input"))
            QSKIP(tooLarge);
        if (QTest::currentTestFailed())
            return;
    }

    // Every button of the library inside, clicked as a user would, in the state the odd
    // input left. Qt's own buttons are left alone: some open modal menus.
    QList<QPointer<QAbstractButton>> buttons;
    // The list is gathered before the first click and holds guarded pointers, because a click may
    // delete other buttons, or the whole control. The control itself is not in it: findChildren()
    // returns descendants only.
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>()) {
        // className() names the most derived class with its own Q_OBJECT, so a plain Qt button
        // inside a library control is left out here.
        if (QByteArray(b->metaObject()->className()).startsWith("ZR"))
            buttons.append(b);
    }
    for (const QPointer<QAbstractButton>& b : buttons) {
        // Tested again for each button just before its click, since an earlier click may have
        // hidden or deleted it.
        if (b && b->isVisible())
            QTest::mouseClick(b, Qt::LeftButton);
        if (!w)
            return; // a close button closed and deleted the control
    }
    QCoreApplication::processEvents();
    if (!w)
        return;
    // May itself run the event loop while a window settles, so the pointer is tested once more
    // after it.
    checkSizes(w, "after its buttons were clicked");
    if (QTest::currentTestFailed() || !w)
        return;

    // Hidden first, so that the hide events run on a living control. The second round of events
    // comes after the delete, when a timer or queued call still aimed at the control would show
    // up.
    w->hide();
    QCoreApplication::processEvents();
    // Deleting through the guarded pointer also sets it to null, so the cleanup at the end of the
    // function deletes nothing more.
    delete w;
    QCoreApplication::processEvents();
    QVERIFY(!w);
}

void TestRobustness::staticHelpers()
{
    QWidget w;
    w.setStyleSheet(QStringLiteral("QWidget { color: red; }"));
    // A file that cannot be read, and below it an empty path, must leave the present style sheet
    // as it was.
    ZRDrawUIUtils::loadStyleSheet(&w, kMissingQss);
    QCOMPARE(w.styleSheet(), QStringLiteral("QWidget { color: red; }"));
    ZRDrawUIUtils::loadStyleSheet(&w, QString());
    QCOMPARE(w.styleSheet(), QStringLiteral("QWidget { color: red; }"));
    // The casts choose between the overloads for a widget and for the application; a bare nullptr
    // would fit both and not compile.
    ZRDrawUIUtils::loadStyleSheet(static_cast<QWidget*>(nullptr), kMissingQss);
    ZRDrawUIUtils::loadStyleSheet(static_cast<QApplication*>(nullptr), kMissingQss);
    // Differs from the single form: when none of the listed files can be read, the widget ends up
    // with an empty style sheet and not with its old one.
    ZRDrawUIUtils::loadStyleSheets(&w, {kMissingQss, QString()});
    QCOMPARE(w.styleSheet(), QString());
    ZRDrawUIUtils::loadStyleSheets(nullptr, {});

    // A null first argument, a negative size and a weight far above the scale. The weight is
    // compared through ZRQtCompat::fontWeight(), so the check does not depend on the scale that
    // the Qt version in use has for weights.
    const QFont f = ZRDrawUIUtils::createFont(nullptr, -5, 1000);
    // A weight past the top of the 0-99 scale is clamped to its top, 99.
    QCOMPARE(int(f.weight()), int(ZRQtCompat::fontWeight(99)));
    ZRDrawUIUtils::setFont(nullptr, 0, QFont::Bold);

    // Made without a parent, so it is deleted here by hand. The vertical line gets the local
    // widget as its parent and is deleted with it.
    QFrame* h = ZRDrawUIUtils::createHSplitLine(nullptr, -3);
    QVERIFY(h);
    QVERIFY(h->minimumHeight() >= 0);
    delete h;
    QFrame* v = ZRDrawUIUtils::createVSplitLine(&w, -3);
    QVERIFY(v && v->parent() == &w);
    // Negative margins and spacings must be accepted when the layout is built. With no parent
    // widget the caller owns each layout, hence the delete.
    delete ZRDrawUIUtils::createHLayout(nullptr, -1, -1, -1, -1, -1);
    delete ZRDrawUIUtils::createVLayout(nullptr, -1, -1, -1, -1, -1);
    delete ZRDrawUIUtils::createGLayout(nullptr, -1, -1, -1, -1, -1, -1);

    ZRFramelessHelper::setTopLevelWindowBorderRadius(nullptr, -1);
    // As with the style sheets, the casts pick the overload. Both must return without a window to
    // act on.
    ZRFramelessHelper::showMinimized(static_cast<QWidget*>(nullptr));
    ZRFramelessHelper::showMinimized(static_cast<QWindow*>(nullptr));
}

// The .moc file is included below because the class with Q_OBJECT is defined in this source file
// and not in a header, so its meta-object code has to be compiled in the same unit, after the
// class.
TARN_TEST_MAIN(TestRobustness)
#include "tst_robustness.moc"
