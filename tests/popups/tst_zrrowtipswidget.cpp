// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrlocalimage.h>
#include <zrrowtipswidget.h>
#include <zrtext.h>

#include <QApplication>
#include <QHBoxLayout>

// Checks a tips row that holds an icon and a text side by side in a horizontal layout.
// Table-driven cases verify the size arithmetic: width is both side margins, the spacing, the icon
// and the text's implicit width, while height is the taller child plus the vertical margins. Other
// cases establish that setters leave the widget's size alone until adjustContentSize() is called,
// and that painted pixels match the expected colours. The tests find the children through the
// layout or findChild(), and each builds its own widget, so they share no state.
Q_DECLARE_METATYPE(QMargins)

class TestZRRowTipsWidget : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs this slot with construction() by its _data suffix and runs the test once per
    // row, so the two names must change together.
    void construction_data();
    void construction();
    void adjustContentSize_data();
    void adjustContentSize();
    void onlyAdjustResizes();
    void layoutMarginsSetElsewhereAreNotCounted();
    void setters();
    void painting();
};

void TestZRRowTipsWidget::construction_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QMargins>("margins");
    QTest::addColumn<int>("spacing");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("1") << 1.0 << QMargins(16, 14, 16, 14) << 8 << 24 << 16;
    QTest::newRow("1.5") << 1.5 << QMargins(24, 21, 24, 21) << 12 << 36 << 24;
    // Separates truncation from rounding: 16 * 1.3 is 20.8 and must give 20, not 21.
    QTest::newRow("1.3 truncates") << 1.3 << QMargins(20, 18, 20, 18) << 10 << 31 << 20;
}

void TestZRRowTipsWidget::construction()
{
    QFETCH(double, ratio);
    QFETCH(QMargins, margins);
    QFETCH(int, spacing);
    QFETCH(int, icon);
    QFETCH(int, pixelSize);

    ZRRowTipsWidget tips(ratio, nullptr);
    auto* layout = qobject_cast<QHBoxLayout*>(tips.layout());
    QVERIFY(layout);
    QCOMPARE(layout->contentsMargins(), margins);
    QCOMPARE(layout->spacing(), spacing);
    QCOMPARE(layout->count(), 2);
    auto* image = qobject_cast<ZRLocalImage*>(layout->itemAt(0)->widget());
    auto* text = qobject_cast<ZRText*>(layout->itemAt(1)->widget());
    QVERIFY(image);
    QVERIFY(text);
    // Equal minimum and maximum sizes keep the layout from stretching or shrinking the icon.
    QCOMPARE(image->minimumSize(), QSize(icon, icon));
    QCOMPARE(image->maximumSize(), QSize(icon, icon));
    QCOMPARE(text->font().pixelSize(), pixelSize);
    QCOMPARE(int(text->font().weight()), int(QFont::Normal));
    QCOMPARE(text->styleSheet(), QStringLiteral("color:#36363a;"));
    QCOMPARE(tips.bkColor(), QColor(QStringLiteral("#ffeeee")));
    QCOMPARE(tips.borderColor(), QColor(QStringLiteral("#fc4c4c")));
    // Radius and border width are expected unchanged in every row, so unlike margins, spacing,
    // icon and font they do not scale with the ratio.
    QCOMPARE(tips.borderRadius(), 4);
    QCOMPARE(tips.borderWidth(), 1);
}

void TestZRRowTipsWidget::adjustContentSize_data()
{
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("imageSize"); // invalid: keep the default icon size
    QTest::addColumn<QMargins>("margins"); // invalid (-1): keep the scaled margins
    QTest::addColumn<int>("spacing");      // -1: keep the scaled spacing
    QTest::addColumn<int>("extraW");       // expected width minus the text's implicit width
    QTest::addColumn<int>("minH");         // the icon's height, counted when taller than the text
    QTest::addColumn<int>("marginsH");

    QTest::newRow("ratio 1") << 1.0 << QSize() << QMargins(-1, -1, -1, -1) << -1 << 16 + 16 + 8 + 24 << 24 << 28;
    QTest::newRow("no margins or spacing") << 1.0 << QSize() << QMargins(0, 0, 0, 0) << 0 << 24 << 24 << 0;
    QTest::newRow("ratio 1.5") << 1.5 << QSize() << QMargins(-1, -1, -1, -1) << -1 << 24 + 24 + 12 + 36 << 36 << 42;
    // Four different margins expose swapped sides: the width takes left and right, 1 + 3, and the
    // height takes top and bottom, 2 + 4. With the icon taller than the text, the total height is
    // 60 + 6 = 66.
    QTest::newRow("tall icon") << 1.0 << QSize(10, 60) << QMargins(1, 2, 3, 4) << 5 << 1 + 3 + 5 + 10 << 60 << 6;
    QTest::newRow("short icon") << 1.0 << QSize(30, 4) << QMargins(-1, -1, -1, -1) << -1 << 16 + 16 + 8 + 30 << 4 << 28;
}

void TestZRRowTipsWidget::adjustContentSize()
{
    QFETCH(double, ratio);
    QFETCH(QSize, imageSize);
    QFETCH(QMargins, margins);
    QFETCH(int, spacing);
    QFETCH(int, extraW);
    QFETCH(int, minH);
    QFETCH(int, marginsH);

    ZRRowTipsWidget tips(ratio, nullptr);
    if (imageSize.isValid())
        tips.setImageSize(imageSize);
    // Zero is a real margin here, as in the "no margins or spacing" row, so only negative values
    // mean that the setter is skipped.
    if (margins.left() >= 0)
        tips.setElementMargins(margins.left(), margins.top(), margins.right(), margins.bottom());
    if (spacing >= 0)
        tips.setElementSpacing(spacing);
    tips.setTipsText(QStringLiteral("The name is already taken"));
    tips.adjustContentSize();

    auto* text = tips.findChild<ZRText*>();
    // The text's width is measured at run time, which keeps the expected numbers independent of
    // the installed font.
    QCOMPARE(tips.width(), extraW + text->implicitWidth());
    QCOMPARE(tips.height(), qMax(minH, text->implicitHeight()) + marginsH);
    // The adjusted size must be fixed, not merely a resize that a later layout pass could undo.
    QCOMPARE(tips.minimumSize(), tips.maximumSize());

    // Once shown, the layout places icon and text inside the margins.
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    auto* image = tips.findChild<ZRLocalImage*>();
    const QMargins m = static_cast<QHBoxLayout*>(tips.layout())->contentsMargins();
    QCOMPARE(image->x(), m.left());
    QCOMPARE(text->x(), m.left() + image->width() + static_cast<QHBoxLayout*>(tips.layout())->spacing());
    QCOMPARE(text->width(), text->implicitWidth()); // exactly room for the text
    QVERIFY(!text->isTextElideShow());
    // The qualified call reads the string held by the base label, which must equal the full text
    // when nothing is elided.
    QCOMPARE(text->QLabel::text(), text->text());
}

void TestZRRowTipsWidget::onlyAdjustResizes()
{
    ZRRowTipsWidget tips(1.0, nullptr);
    tips.setTipsText(QStringLiteral("Short"));
    tips.adjustContentSize();
    const QSize before = tips.size();
    tips.setTipsText(QStringLiteral("A much longer line of tips text"));
    tips.setImageSize(QSize(40, 40));
    tips.setElementSpacing(30);
    QFont font = tips.font();
    font.setPixelSize(30);
    tips.setTipsFont(font);
    // Text, icon size, spacing and font have all changed by now, yet the size must still be the
    // one from the first adjustment.
    QCOMPARE(tips.size(), before);
    tips.adjustContentSize();
    QVERIFY(tips.width() > before.width());
    QCOMPARE(tips.findChild<ZRText*>()->font().pixelSize(), 30);
}

void TestZRRowTipsWidget::layoutMarginsSetElsewhereAreNotCounted()
{
    ZRRowTipsWidget tips(1.0, nullptr);
    tips.setTipsText(QStringLiteral("Check the date"));
    tips.layout()->setContentsMargins(50, 50, 50, 50);
    tips.layout()->setSpacing(50);
    tips.adjustContentSize();
    auto* text = tips.findChild<ZRText*>();
    // Expects 64 plus the text width from the widget's own values. Counting the layout's 50s would
    // give 174 plus the text width.
    QCOMPARE(tips.width(), 16 + 16 + 8 + 24 + text->implicitWidth());
    QCOMPARE(tips.height(), qMax(24, text->implicitHeight()) + 28);
}

void TestZRRowTipsWidget::setters()
{
    ZRRowTipsWidget tips(1.0, nullptr);
    auto* text = tips.findChild<ZRText*>();
    auto* image = tips.findChild<ZRLocalImage*>();
    tips.setTipsText(QStringLiteral("Saved"));
    QCOMPARE(text->text(), QStringLiteral("Saved"));
    tips.setTipsColor(QColor(10, 20, 30));
    QCOMPARE(text->txtColor(), QColor(10, 20, 30));
    // The colour reaches the label as a style sheet in hex: 10, 20, 30 becomes 0a, 14, 1e.
    QCOMPARE(text->styleSheet(), QStringLiteral("color:#0a141e;"));
    const QString path = QFINDTESTDATA("../resources/text/two-halves.svg");
    tips.setImagePath(path);
    QCOMPARE(image->imagePath(), path);
}

void TestZRRowTipsWidget::painting()
{
    ZRRowTipsWidget tips(1.0, nullptr);
    tips.setImagePath(QFINDTESTDATA("../resources/text/two-halves.svg"));
    tips.setTipsText(QStringLiteral("Warning"));
    tips.adjustContentSize();
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    const QImage img = TarnTest::render(&tips);
    // Column 5 lies inside the 1 pixel border and left of the icon, which starts at 16, so only
    // background is there and the match can be exact.
    TARN_COMPARE_COLOR(img.pixelColor(5, tips.height() / 2), QColor(QStringLiteral("#ffeeee")), 0);
    TARN_COMPARE_COLOR(img.pixelColor(tips.width() / 2, 0), QColor(QStringLiteral("#fc4c4c")), 140);
    // The tolerance above is wide, so this separately rules out a top edge painted in plain
    // background colour.
    QVERIFY(img.pixelColor(tips.width() / 2, 0) != QColor(QStringLiteral("#ffeeee")));
    QVERIFY(img.pixelColor(0, 0).alpha() < 255); // rounded corner
    // The icon: the SVG's red half at the start of its 24 x 24 box, kept in aspect.
    TARN_COMPARE_COLOR(img.pixelColor(16 + 4, tips.height() / 2), QColor(Qt::red), 0);
    // The icon box covers columns 16 to 39 with its middle at 28, so column 36 falls in the second
    // half and column 20 in the first.
    TARN_COMPARE_COLOR(img.pixelColor(16 + 20, tips.height() / 2), QColor(Qt::blue), 0);
}

// The test class is declared in this source file with Q_OBJECT, so the moc output has to be
// included below.
TARN_TEST_MAIN(TestZRRowTipsWidget)
#include "tst_zrrowtipswidget.moc"
