// SPDX-License-Identifier: MIT
#include "buttons_helpers.h"
#include "tarntest.h"

#include <zrimagebutton.h>

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <type_traits>
#include <utility>

using S = ZRControlsEnums;

namespace {

// Exposes the protected view of the chosen image.
class ProbeButton : public ZRImageButton
{
public:
    using ZRImageButton::ZRImageButton;
    using ZRImageButton::currentPixmap;
    using ZRImageButton::imgExtName;
    using ZRImageButton::imgSource;
};

// Both overloads exist with their reference qualifiers.
static_assert(std::is_same<decltype(static_cast<void (ZRImageButton::*)(const QMap<int, QString>&) &>(
                               &ZRImageButton::setIcons)),
                           void (ZRImageButton::*)(const QMap<int, QString>&) &>::value,
              "lvalue setIcons");
// The && qualifier limits this overload to rvalue buttons, which is why setIconsBothOverloads()
// has to move the button as well as the map to reach it.
static_assert(std::is_same<decltype(static_cast<void (ZRImageButton::*)(QMap<int, QString>&&) &&>(
                               &ZRImageButton::setIcons)),
                           void (ZRImageButton::*)(QMap<int, QString>&&) &&>::value,
              "rvalue setIcons");

// The position in this list must equal the enum value of the state: path() and stateColor() index
// with that value, and mapOf() uses the position as the map key.
const char* const kStateNames[] = {"normal",   "hover",         "pressed",         "checked",
                                   "disabled", "disabledHover", "disabledPressed", "disabledChecked"};

// Each state has its own opaque colour, so a single pixel tells which image was painted. The state
// must be 0 to 7, as the index is not checked.
QColor stateColor(int state)
{
    static const QColor colors[] = {QColor(255, 0, 0),   QColor(0, 255, 0),   QColor(0, 0, 255),
                                    QColor(255, 255, 0), QColor(0, 255, 255), QColor(255, 0, 255),
                                    QColor(128, 0, 0),   QColor(0, 128, 0)};
    return colors[state];
}

// An unknown name gives -1, which is no valid index for path() or stateColor(), so the data rows
// must spell the states exactly as in kStateNames.
int stateByName(const QString& name)
{
    for (int i = 0; i < 8; ++i) {
        if (name == QLatin1String(kStateNames[i]))
            return i;
    }
    return -1;
}

} // namespace

class TestZRImageButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void construction();
    void imageByState_data();
    void imageByState();
    void checkedNoHoverKeepsImage();
    void autoStateFollowsMouse();
    void fixedImageChoosesAtPaint();
    void hoverSignals();
    void loadsOnlyWhenPathChanges();
    void iconSourceConfirmedByMapShowsItsImage();
    void setIconsBothOverloads();
    void insertIcon();
    void emptyMapPaintsNothing();
    void svgKeepsAspectRatio();
    void bitmapFillsButton();
    void bitmapUnscaledWhenSizesMatch();
    void extensionName_data();
    void extensionName();
    void missingFileIsLogged();
    void surroundingStyleSheetsStillPaint_data();
    void surroundingStyleSheetsStillPaint();

private:
    QString path(int state) const { return m_dir.filePath(QString::fromLatin1(kStateNames[state]) + ".png"); }
    QMap<int, QString> mapOf(const QStringList& states) const;

    // Shared by the tests: initTestCase() writes the common pictures once, and some tests add
    // files of their own. The directory is removed along with this object.
    QTemporaryDir m_dir;
};

void TestZRImageButton::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Plain one-colour pictures keep their colour at any scale, so the tests can compare pixels
    // with no tolerance.
    for (int s = 0; s < 8; ++s) {
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(stateColor(s));
        QVERIFY(img.save(path(s)));
    }
    // A 2:1 SVG with an upper-case suffix, and the same shape as a bitmap.
    QFile svg(m_dir.filePath("wide.SVG"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='20' height='10' viewBox='0 0 20 10'>"
              "<rect x='0' y='0' width='20' height='10' fill='#ff0000'/></svg>");
    // Closing flushes the text to disk, so the buttons created later read a complete file.
    svg.close();
    QImage wide(20, 10, QImage::Format_ARGB32);
    wide.fill(QColor(255, 0, 0));
    QVERIFY(wide.save(m_dir.filePath("wide.png")));
    // A PNG whose name has no dot.
    QVERIFY(wide.save(m_dir.filePath("nosuffix"), "PNG"));
}

// Each state is mapped to the file of the same name, so the path returned by imgSource() tells
// which state's image was chosen.
QMap<int, QString> TestZRImageButton::mapOf(const QStringList& states) const
{
    QMap<int, QString> map;
    for (const QString& name : states)
        map.insert(stateByName(name), path(stateByName(name)));
    return map;
}

void TestZRImageButton::construction()
{
    ProbeButton b(mapOf({"normal", "hover"}), S::AutoState, nullptr);
    QCOMPARE(b.imgSource(), path(S::Normal));
    // In automatic mode the constructor already chooses and loads the image, with no paint needed.
    QVERIFY(!b.currentPixmap().isNull());
    QCOMPARE(b.currentPixmap().toImage().pixelColor(0, 0), stateColor(S::Normal));
    QVERIFY(b.isFlat());
    QCOMPARE(b.property("class").toString(), QStringLiteral("imageButton"));
    // This is the transparent rule that surroundingStyleSheetsStillPaint() combines with rules
    // from outside the button.
    QCOMPARE(b.styleSheet(),
             QStringLiteral("QPushButton.imageButton{background-color:transparent;border:none;margin: 0px;padding: 0px;}"));
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    QVERIFY(!b.hovered());

    // The constructor that takes a single path also works without a mode and a parent.
    ProbeButton single(path(S::Hover));
    QCOMPARE(single.imgSource(), path(S::Hover));
    single.setHovered(true);
    QCOMPARE(single.imgSource(), path(S::Hover)); // held for Normal only, the fallback of hover
}

void TestZRImageButton::imageByState_data()
{
    // The enabled rows rank down before hover before checked, and a state without its own image
    // falls back to Normal. The disabled rows go from the state's disabled image to Disabled, then
    // to the enabled image, then to Normal: for a pressed button DisabledPressed, Disabled,
    // Pressed, Normal.
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("hover");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("states");
    QTest::addColumn<QString>("expected"); // empty: no image at all

    const QStringList all{"normal",   "hover",         "pressed",         "checked",
                          "disabled", "disabledHover", "disabledPressed", "disabledChecked"};
    // Enabled rows.
    QTest::newRow("down") << true << true << false << false << all << "pressed";
    QTest::newRow("down beats hover and checked") << true << true << true << true << all << "pressed";
    // A Hover image is at hand here but is not used: the fallback goes straight to Normal.
    QTest::newRow("down falls back to normal") << true << true << false << false << QStringList{"normal", "hover"} << "normal";
    QTest::newRow("hover") << true << false << true << false << all << "hover";
    QTest::newRow("hover beats checked") << true << false << true << true << all << "hover";
    QTest::newRow("hover falls back to normal") << true << false << true << false << QStringList{"normal", "checked"} << "normal";
    QTest::newRow("checked") << true << false << false << true << all << "checked";
    QTest::newRow("checked falls back to normal") << true << false << false << true << QStringList{"normal", "hover"} << "normal";
    QTest::newRow("normal") << true << false << false << false << all << "normal";
    // There is nothing after Normal to fall back on, so no image is chosen although the map is not
    // empty.
    QTest::newRow("normal missing") << true << false << false << false << QStringList{"hover", "pressed"} << "";
    // Disabled rows.
    QTest::newRow("disabled down") << false << true << false << false << all << "disabledPressed";
    // Disabled wins over Pressed here, so the look of a disabled button comes before the match
    // with the pressed state.
    QTest::newRow("disabled down, no own image") << false << true << false << false
                                                 << QStringList{"normal", "pressed", "disabled"} << "disabled";
    QTest::newRow("disabled down, enabled image") << false << true << false << false
                                                  << QStringList{"normal", "pressed"} << "pressed";
    QTest::newRow("disabled down, normal only") << false << true << false << false << QStringList{"normal"} << "normal";
    QTest::newRow("disabled hover") << false << false << true << false << all << "disabledHover";
    QTest::newRow("disabled hover, disabled image") << false << false << true << false
                                                    << QStringList{"normal", "hover", "disabled"} << "disabled";
    QTest::newRow("disabled hover, hover image") << false << false << true << false
                                                 << QStringList{"normal", "hover"} << "hover";
    QTest::newRow("disabled checked") << false << false << false << true << all << "disabledChecked";
    QTest::newRow("disabled checked, disabled image") << false << false << false << true
                                                      << QStringList{"normal", "checked", "disabled"} << "disabled";
    QTest::newRow("disabled checked, checked image") << false << false << false << true
                                                     << QStringList{"normal", "checked"} << "checked";
    QTest::newRow("disabled") << false << false << false << false << all << "disabled";
    // A disabled button that is neither hovered nor checked does not borrow the images of those
    // states. It goes on to Normal.
    QTest::newRow("disabled, normal only") << false << false << false << false
                                           << QStringList{"normal", "disabledHover", "disabledChecked"} << "normal";
    QTest::newRow("disabled, nothing") << false << false << false << false << QStringList{"hover"} << "";
}

void TestZRImageButton::imageByState()
{
    QFETCH(bool, enabled);
    QFETCH(bool, down);
    QFETCH(bool, hover);
    QFETCH(bool, checked);
    QFETCH(QStringList, states);
    QFETCH(QString, expected);

    // The two modes choose at different moments but must agree once painted, so the same row is
    // run in both.
    for (S::ButtonMode mode : {S::AutoState, S::FixedImage}) {
        ProbeButton b(mapOf(states), mode, nullptr);
        b.resize(16, 16);
        // This has to come first, because setChecked() does nothing on a button that is not
        // checkable.
        b.setCheckable(true);
        b.setChecked(checked);
        // Disabling a button also releases it, so setDown() must come after this call or the
        // "disabled down" rows would test a button that is up.
        b.setEnabled(enabled);
        b.setDown(down);
        b.setHovered(hover);
        // Fixed mode chooses its image during the paint, so the rendering has to precede the
        // checks of imgSource().
        const QImage img = TarnTest::render(&b);
        if (expected.isEmpty()) {
            // With no image the source path is emptied too, and the button stays transparent.
            QCOMPARE(b.imgSource(), QString());
            QVERIFY(b.currentPixmap().isNull());
            QCOMPARE(img.pixelColor(8, 8).alpha(), 0);
        } else {
            const int state = stateByName(expected);
            QCOMPARE(b.imgSource(), path(state));
            TARN_COMPARE_COLOR(img.pixelColor(8, 8), stateColor(state), 0);
        }
    }
}

void TestZRImageButton::checkedNoHoverKeepsImage()
{
    for (bool enabled : {true, false}) {
        // The map has hover images for both the enabled and the disabled case, so a hover that was
        // wrongly followed would show another colour.
        ProbeButton b(mapOf({"normal", "hover", "checked", "disabledHover", "disabledChecked"}), S::AutoState, nullptr);
        b.resize(16, 16);
        b.setCheckable(true);
        b.setEnabled(enabled);
        b.setChecked(true);
        b.setCheckedNoHover(true);
        const int shown = enabled ? S::Checked : S::DisabledChecked;
        // The picture before the hover is checked first, so the checks after it prove that nothing
        // changed.
        TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(shown), 0);
        b.setHovered(true);
        // Automatic mode updates the path as soon as the flag changes, so this catches a wrong
        // choice before the next paint could hide it.
        QCOMPARE(b.imgSource(), path(shown));
        TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(shown), 0);
        // Unchecked, hover chooses again.
        b.setChecked(false);
        TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8),
                           stateColor(enabled ? S::Hover : S::DisabledHover), 0);
    }
}

void TestZRImageButton::autoStateFollowsMouse()
{
    // The holder leaves room around the button, so the mouse can leave the button and still be in
    // the window.
    QWidget holder;
    auto* b = new ProbeButton(mapOf({"normal", "hover"}), S::AutoState, &holder);
    b->setGeometry(50, 30, 40, 40);
    QVERIFY(ButtonsTest::showHolder(holder));
    ButtonsTest::hoverCenter(b);
    // Enter and leave events arrive through the event loop, so the hover flag is waited for and
    // not read at once.
    QTRY_VERIFY(b->hovered());
    QCOMPARE(b->imgSource(), path(S::Hover)); // chosen at once, before any paint
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QCOMPARE(b->imgSource(), path(S::Normal)); // no Pressed image
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The pointer is still over the button after the release, so the image goes back to Hover and
    // not to Normal.
    QCOMPARE(b->imgSource(), path(S::Hover));
    // Disabled while hovered: no DisabledHover or Disabled image, so Hover.
    b->setEnabled(false);
    // The hover flag outlasts the disabling, so the fallback runs DisabledHover, Disabled, Hover
    // and ends at the third.
    TARN_COMPARE_COLOR(TarnTest::render(b).pixelColor(20, 20), stateColor(S::Hover), 0);
    b->setEnabled(true);
    ButtonsTest::hoverAway(b);
    QTRY_VERIFY(!b->hovered());
    QCOMPARE(b->imgSource(), path(S::Normal));
    b->setEnabled(false);
    TARN_COMPARE_COLOR(TarnTest::render(b).pixelColor(20, 20), stateColor(S::Normal), 0);
}

void TestZRImageButton::fixedImageChoosesAtPaint()
{
    ProbeButton b(mapOf({"normal", "hover", "pressed"}), S::FixedImage, nullptr);
    b.resize(16, 16);
    QSignalSpy hoverSpy(&b, &ZRImageButton::hoveredChanged);
    b.setHovered(true);
    // The flag and its signal react at once in fixed mode as well. Just the choice of the image
    // waits for the paint.
    QCOMPARE(hoverSpy.count(), 1);
    QCOMPARE(b.imgSource(), path(S::Normal));
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(S::Hover), 0);
    QCOMPARE(b.imgSource(), path(S::Hover));
    b.setDown(true);
    // Pressing does not touch the path either. It still names the image of the last paint until
    // the next one chooses Pressed.
    QCOMPARE(b.imgSource(), path(S::Hover));
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(S::Pressed), 0);
}

void TestZRImageButton::hoverSignals()
{
    QWidget holder;
    auto* b = new ProbeButton(mapOf({"normal"}), S::AutoState, &holder);
    b->setGeometry(50, 30, 40, 40);
    QVERIFY(ButtonsTest::showHolder(holder));
    // Both signals write to one list, so the order between them is checked and not just their
    // number.
    QStringList order;
    connect(b, &ZRImageButton::hoveredChanged, b, [&order](bool h) { order << QStringLiteral("own %1").arg(h); });
    // ZRImageButton declares a hoveredChanged signal with an argument of its own, so the cast
    // names the base class's version without one.
    connect(b, static_cast<void (ZRPushButton::*)()>(&ZRPushButton::hoveredChanged), b,
            [&order] { order << QStringLiteral("base"); });
    ButtonsTest::hoverCenter(b);
    QTRY_VERIFY(b->hovered());
    // The two classes keep separate hover flags. The mouse sets both, and the end of this test
    // shows that they can differ.
    QVERIFY(static_cast<ZRPushButton*>(b)->hovered());
    QCOMPARE(order, (QStringList{"own 1", "base"}));
    ButtonsTest::hoverAway(b);
    QTRY_VERIFY(!b->hovered());
    QVERIFY(!static_cast<ZRPushButton*>(b)->hovered());
    QCOMPARE(order, (QStringList{"own 1", "base", "own 0", "base"}));

    // The setter drives the own flag alone.
    order.clear();
    // The second call repeats the value and must send nothing, so the list ends up with one entry.
    // The pointer is away, and the base class's flag stays false.
    b->setHovered(true);
    b->setHovered(true);
    QCOMPARE(order, (QStringList{"own 1"}));
    QVERIFY(!static_cast<ZRPushButton*>(b)->hovered());
}

void TestZRImageButton::loadsOnlyWhenPathChanges()
{
    ProbeButton b(mapOf({"normal", "hover", "checked"}), S::AutoState, nullptr);
    b.resize(16, 16);
    // Copies of a pixmap share its cache key, so an equal key later means that the button still
    // holds the same picture, even if the accessor returns a copy.
    const qint64 normalKey = b.currentPixmap().cacheKey();
    TarnTest::render(&b);
    TarnTest::render(&b);
    QCOMPARE(b.currentPixmap().cacheKey(), normalKey);
    b.setHovered(true);
    const qint64 hoverKey = b.currentPixmap().cacheKey();
    QVERIFY(hoverKey != normalKey);
    TarnTest::render(&b);
    QCOMPARE(b.currentPixmap().cacheKey(), hoverKey);
    // Two states sharing a path: moving between them loads nothing.
    b.insertIcon(S::Checked, path(S::Hover));
    b.setCheckable(true);
    b.setChecked(true);
    // While hovered, Hover beats Checked, so the check changed nothing. Ending the hover moves the
    // choice to Checked, whose path is the one already loaded, and the pixmap must remain the
    // same.
    b.setHovered(false);
    QCOMPARE(b.imgSource(), path(S::Hover));
    QCOMPARE(b.currentPixmap().cacheKey(), hoverKey);
}

void TestZRImageButton::iconSourceConfirmedByMapShowsItsImage()
{
    ProbeButton b(mapOf({"normal", "hover"}), S::FixedImage, nullptr);
    b.resize(16, 16);
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(S::Normal), 0);
    b.setHovered(true); // fixed mode: nothing chosen yet
    b.setIconSource(path(S::Hover));
    // The path now equals the one the next paint will choose. A button that stored the path
    // without loading its picture would see no change at that paint and go on showing the red
    // Normal image.
    QCOMPARE(b.imgSource(), path(S::Hover));
    // The map gives the same path for hover: the picture must follow the source.
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(S::Hover), 0);

    // A path the map does not give lasts only until the next paint.
    b.setIconSource(path(S::Checked));
    // The map has no entry with this path, yet the source is taken over as given. The next paint
    // compares it with the choice for the hover state and returns to that.
    QCOMPARE(b.imgSource(), path(S::Checked));
    TARN_COMPARE_COLOR(TarnTest::render(&b).pixelColor(8, 8), stateColor(S::Hover), 0);
    QCOMPARE(b.imgSource(), path(S::Hover));
}

void TestZRImageButton::setIconsBothOverloads()
{
    ProbeButton b(mapOf({"normal"}), S::AutoState, nullptr);
    const QMap<int, QString> lvalue = mapOf({"normal", "hover"});
    // The old map has no Hover image, so the flag changes nothing yet. It makes setIcons() show
    // that the new map is applied to the current state right away.
    b.setHovered(true);
    b.setIcons(lvalue);
    QCOMPARE(b.imgSource(), path(S::Hover));

    QMap<int, QString> moved = mapOf({"checked"});
    // Normal gets the file of another state, so the path can come only from the new map. The
    // button is still hovered, and with no Hover entry the choice falls back to Normal.
    moved.insert(S::Normal, path(S::Disabled));
    // Moving the button merely selects the && overload. It is a cast, so the button stays whole
    // and is used again below.
    std::move(b).setIcons(std::move(moved));
    QCOMPARE(b.imgSource(), path(S::Disabled));

    // Fixed mode stores the map and leaves the choice to the next paint.
    ProbeButton fixed(mapOf({"normal"}), S::FixedImage, nullptr);
    fixed.resize(16, 16);
    // The map is a temporary but the button is an lvalue, so this call takes the const reference
    // overload.
    fixed.setIcons(mapOf({"pressed"}));
    QCOMPARE(fixed.imgSource(), path(S::Normal));
    TarnTest::render(&fixed);
    // The new map has neither a Normal image nor a pressed button to go with its one entry, so the
    // paint clears the path.
    QCOMPARE(fixed.imgSource(), QString());
}

void TestZRImageButton::insertIcon()
{
    ProbeButton b(QMap<int, QString>{}, S::AutoState, nullptr);
    QCOMPARE(b.imgSource(), QString());
    b.insertIcon(S::Normal, path(S::Checked));
    QCOMPARE(b.imgSource(), path(S::Checked));
    b.insertIcon(S::Normal, path(S::Pressed)); // replaces
    QCOMPARE(b.imgSource(), path(S::Pressed));
    // The picture is replaced together with the path, with no paint in between.
    QCOMPARE(b.currentPixmap().toImage().pixelColor(0, 0), stateColor(S::Pressed));

    ProbeButton fixed(QMap<int, QString>{}, S::FixedImage, nullptr);
    fixed.insertIcon(S::Normal, path(S::Checked));
    // In fixed mode insertIcon() just stores the entry, so the path stays empty until a paint
    // chooses.
    QCOMPARE(fixed.imgSource(), QString());
}

void TestZRImageButton::emptyMapPaintsNothing()
{
    ProbeButton b(QMap<int, QString>{}, S::AutoState, nullptr);
    b.resize(24, 24);
    QVERIFY(b.imgSource().isEmpty());
    QVERIFY(b.currentPixmap().isNull());
    const QImage img = TarnTest::render(&b);
    // The whole image is scanned, because a leftover of the push button's own look, such as a
    // border or background, could show anywhere.
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x)
            QCOMPARE(img.pixelColor(x, y).alpha(), 0);
    }
}

void TestZRImageButton::svgKeepsAspectRatio()
{
    // The upper-case suffix is part of the test: the file must be treated as an SVG whatever the
    // case of its extension.
    ProbeButton b(m_dir.filePath("wide.SVG"), S::AutoState, nullptr);
    b.resize(40, 40);
    const QImage img = TarnTest::render(&b);
    // 20 x 10 fitted into 40 x 40: a 40 x 20 band centred vertically.
    TARN_COMPARE_COLOR(img.pixelColor(20, 20), QColor(255, 0, 0), 0);
    // A point near the left edge shows that the band takes the full width. It covers rows 10 to
    // 29, so rows 5 and 34 below are outside it.
    TARN_COMPARE_COLOR(img.pixelColor(2, 12), QColor(255, 0, 0), 0);
    QCOMPARE(img.pixelColor(20, 5).alpha(), 0);
    QCOMPARE(img.pixelColor(20, 34).alpha(), 0);
}

void TestZRImageButton::bitmapFillsButton()
{
    // The file without a suffix holds the same PNG data and must be handled as a bitmap too.
    for (const char* name : {"wide.png", "nosuffix"}) {
        ProbeButton b(m_dir.filePath(QString::fromLatin1(name)), S::AutoState, nullptr);
        b.resize(40, 40);
        const QImage img = TarnTest::render(&b);
        // Rows 5 and 34 are transparent for the SVG of the same shape. Here they are red, since a
        // bitmap is stretched to the button without keeping its 2:1 shape.
        TARN_COMPARE_COLOR(img.pixelColor(20, 5), QColor(255, 0, 0), 0);
        TARN_COMPARE_COLOR(img.pixelColor(20, 34), QColor(255, 0, 0), 0);
    }

    // 32 x 32 quadrants on a 24 x 24 button: scaled down, still filling it.
    QImage quads(32, 32, QImage::Format_ARGB32);
    QPainter p(&quads);
    p.fillRect(0, 0, 16, 16, Qt::red);
    p.fillRect(16, 0, 16, 16, Qt::green);
    p.fillRect(0, 16, 16, 16, Qt::blue);
    p.fillRect(16, 16, 16, 16, Qt::white);
    // The painter must finish before the image is saved.
    p.end();
    const QString quadsPath = m_dir.filePath("quads.png");
    QVERIFY(quads.save(quadsPath));
    ProbeButton b(quadsPath, S::AutoState, nullptr);
    b.resize(24, 24);
    const QImage img = TarnTest::render(&b);
    // Each 16-pixel quadrant shrinks to 16 x 24 / 32 = 12 pixels. The sampled points keep well
    // away from the border at 12, where smoothing may mix two colours.
    TARN_COMPARE_COLOR(img.pixelColor(4, 4), QColor(Qt::red), 0);
    TARN_COMPARE_COLOR(img.pixelColor(19, 4), QColor(Qt::green), 0);
    TARN_COMPARE_COLOR(img.pixelColor(4, 19), QColor(Qt::blue), 0);
    TARN_COMPARE_COLOR(img.pixelColor(19, 19), QColor(Qt::white), 0);
}

void TestZRImageButton::bitmapUnscaledWhenSizesMatch()
{
    // A one-pixel checkerboard survives only an unscaled, unfiltered drawing.
    QImage checker(32, 32, QImage::Format_ARGB32);
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x)
            checker.setPixelColor(x, y, (x + y) % 2 ? QColor(Qt::black) : QColor(Qt::white));
    }
    const QString checkerPath = m_dir.filePath("checker.png");
    QVERIFY(checker.save(checkerPath));
    ProbeButton b(checkerPath, S::AutoState, nullptr);
    b.resize(32, 32);
    // Comparing whole images covers every pixel, so a shift by a single pixel fails as well: it
    // would swap black and white.
    QCOMPARE(TarnTest::render(&b), checker);
}

void TestZRImageButton::extensionName_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("ext");
    QTest::newRow("two dots") << "a.b.png" << "png";
    // The extension is the text after the last dot. With no dot the whole source comes back, not
    // an empty string, so code that compares extensions must expect a full path here.
    QTest::newRow("no dot") << ":/Icons/plain" << ":/Icons/plain";
    // The case is kept as written, so a comparison with a known extension has to ignore case.
    QTest::newRow("upper case") << "x.SVG" << "SVG";
    QTest::newRow("trailing dot") << "x." << "";
}

void TestZRImageButton::extensionName()
{
    QFETCH(QString, source);
    QFETCH(QString, ext);
    ProbeButton b(QMap<int, QString>{}, S::AutoState, nullptr);
    // No such file needs to exist, because the extension is worked out from the path text alone.
    b.setIconSource(source);
    QCOMPARE(b.imgExtName(), ext);
}

void TestZRImageButton::missingFileIsLogged()
{
    // The capture must start before the button is created, as automatic mode loads the image in
    // the constructor.
    TarnTest::LogCapture log;
    const QString missing = m_dir.filePath("missing.png");
    ProbeButton b(missing, S::AutoState, nullptr);
    b.resize(16, 16);
    QVERIFY(b.currentPixmap().isNull());
    // Painting with a null pixmap must leave the button transparent.
    QCOMPARE(TarnTest::render(&b).pixelColor(8, 8).alpha(), 0);
    QVERIFY2(log.text().contains(QStringLiteral("<ZRImageButton> cannot load image ") + missing), qPrintable(log.text()));
}

void TestZRImageButton::surroundingStyleSheetsStillPaint_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("none") << QString();
    QTest::newRow("application") << QStringLiteral("application");
    QTest::newRow("ancestor") << QStringLiteral("ancestor");
}

// The button skips the push button's own paint while nothing but its transparent rule
// applies; a rule of the application or of an ancestor must still be painted.
void TestZRImageButton::surroundingStyleSheetsStillPaint()
{
    QFETCH(QString, where);
    QImage blue(40, 40, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    const QString bluePath = m_dir.filePath("blue_background.png");
    QVERIFY(blue.save(bluePath));
    // A background image is used because it is painted by the style sheet engine and gives a solid
    // blue that the red picture cannot produce.
    const QString sheet = QStringLiteral("QPushButton{background-image: url(%1);}").arg(bluePath);

    QWidget host;
    host.resize(40, 40);
    // The rule is in place before the button exists, so the button has to take it into account
    // from its first paint.
    if (where == QLatin1String("ancestor"))
        host.setStyleSheet(sheet);
    if (where == QLatin1String("application"))
        qApp->setStyleSheet(sheet);
    ZRImageButton b(m_dir.filePath("wide.SVG"), S::AutoState, &host);
    b.setGeometry(0, 0, 20, 20);
    // With an outside rule, the test expects blue in the picture's own rows too, so the push
    // button's background ends up on top of the picture.
    const QImage image = TarnTest::render(&b);
    // The application sheet is removed before the comparisons: a failing QCOMPARE leaves the
    // function at once, and the sheet would then affect the tests that follow.
    qApp->setStyleSheet(QString());
    // The 2:1 picture fills rows 5 to 14; row 2 shows only what the style sheets paint.
    QCOMPARE(image.pixelColor(10, 10), where.isEmpty() ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(image.pixelColor(10, 2), where.isEmpty() ? QColor(Qt::transparent) : QColor(Qt::blue));
}

TARN_TEST_MAIN(TestZRImageButton)
#include "tst_zrimagebutton.moc"
