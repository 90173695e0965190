// SPDX-License-Identifier: MIT
#include "buttons_helpers.h"
#include "tarntest.h"

#include <zrbutton.h>

#include <QApplication>
#include <QBoxLayout>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace {

// One flat colour, so a single pixel tells which picture a label holds, even after scaling.
QPixmap solidPixmap(const QColor& c, int size = 16)
{
    QPixmap pm(size, size);
    pm.fill(c);
    return pm;
}

QLabel* label(ZRButton* b, const char* name)
{
    // The labels are reached by object name alone. Once a name is changed this finds nothing, so
    // forwarders() looks up the new names itself.
    return b->findChild<QLabel*>(QString::fromLatin1(name));
}

QString stateOf(ZRButton* b, const char* name)
{
    return label(b, name)->property("state").toString();
}

// The states of the text, icon and corner-mark labels.
QStringList states(ZRButton* b)
{
    // The order matters to the callers, which compare whole lists: {"hover", "hover", "checked"}
    // means that only the corner mark differs.
    return {stateOf(b, "textLab"), stateOf(b, "iconLab"), stateOf(b, "cornerMarkLab")};
}

} // namespace

class TestZRButton : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void construction();
    void layouts_data();
    void layouts();
    void contents();
    void svgIcon();
    void textColourAndCornerMarkPalette();
    void marginsAndSpacing();
    void forwarders();
    void cornerMarkPlacedAtShow();
    void labelStateSetter();
    void showResetsStates();
    void statesFollowMouse();
    void releaseOutsideGivesNormal();
    void hoverSignals();

private:
    // Holds the picture files for svgIcon(); the directory is deleted together with the test
    // object.
    QTemporaryDir m_dir;
};

void TestZRButton::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The mixed-case suffix is deliberate: svgIcon() expects this file to be accepted, so the
    // suffix check has to ignore case.
    QFile svg(m_dir.filePath("mark.Svg"));
    QVERIFY(svg.open(QIODevice::WriteOnly));
    svg.write("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
              "<rect x='0' y='0' width='10' height='10' fill='#00ff00'/></svg>");
    // Flushes the buffered text, so that a later reader of the file finds it complete.
    svg.close();
    // A readable picture with the wrong suffix, so that its refusal in svgIcon() cannot be put
    // down to a broken file.
    QVERIFY(solidPixmap(Qt::red).save(m_dir.filePath("red.png")));
}

void TestZRButton::construction()
{
    ZRButton b;
    QCOMPARE(b.cursor().shape(), Qt::PointingHandCursor);
    for (const char* name : {"iconLab", "textLab", "cornerMarkLab"}) {
        QLabel* l = label(&b, name);
        QVERIFY2(l, name);
        // The button is never shown here, so isVisible() would be false in either case; isHidden()
        // reads the label's own flag.
        QVERIFY(l->isHidden());
        // The state stays empty until the first show sets it to "normal", see showResetsStates().
        QCOMPARE(l->property("state").toString(), QString());
    }
    QVERIFY(label(&b, "iconLab")->hasScaledContents());
    QVERIFY(label(&b, "cornerMarkLab")->hasScaledContents());
    QVERIFY(!label(&b, "textLab")->hasScaledContents());
    // The corner mark is placed by hand, never by the layout.
    QCOMPARE(b.layout()->indexOf(label(&b, "cornerMarkLab")), -1);
    QVERIFY(!b.hovered());
    QCOMPARE(b.property("hovered").toBool(), false);
}

void TestZRButton::layouts_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<bool>("iconFirst");
    QTest::addColumn<bool>("centredGroup");
    QTest::newRow("IconLeftTextRight") << 0 << false << true << false;
    QTest::newRow("IconTopTextBottom") << 1 << true << true << false;
    QTest::newRow("TextLeftIconRight") << 2 << false << false << false;
    QTest::newRow("TextTopIconBottom") << 3 << true << false << false;
    QTest::newRow("CenteredTextIcon") << 4 << false << false << true;
    QTest::newRow("CenteredIconText") << 5 << false << true << true;
    // Values outside the enum, one above and one below, must fall back to the first arrangement.
    QTest::newRow("7 arranges as 0") << 7 << false << true << false;
    QTest::newRow("-1 arranges as 0") << -1 << false << true << false;
}

void TestZRButton::layouts()
{
    QFETCH(int, type);
    QFETCH(bool, vertical);
    QFETCH(bool, iconFirst);
    QFETCH(bool, centredGroup);
    QWidget holder;
    auto* b = new ZRButton(&holder, static_cast<ZRButton::LayoutType>(type));
    b->setGeometry(10, 10, 200, 80);
    b->setButtonIconSize(QSize(16, 16));
    b->addContens(solidPixmap(Qt::red), QStringLiteral("Text"));
    // The layout places the labels only once the button is shown, so their geometry is read after
    // this.
    QVERIFY(ButtonsTest::showHolder(holder, QSize(220, 100)));

    QCOMPARE(qobject_cast<QVBoxLayout*>(b->layout()) != nullptr, vertical);
    QCOMPARE(qobject_cast<QHBoxLayout*>(b->layout()) != nullptr, !vertical);
    const QRect icon = label(b, "iconLab")->geometry();
    const QRect text = label(b, "textLab")->geometry();
    QCOMPARE(icon.size(), QSize(16, 16));
    // Sorting the two by expected order lets the same checks below serve both icon-first and
    // text-first rows.
    const QRect first = iconFirst ? icon : text;
    const QRect second = iconFirst ? text : icon;
    if (vertical) {
        QVERIFY(first.bottom() < second.top());
        // The button is 200 wide, so its middle is at 100; QRect::center() rounds down, hence the
        // tolerance of one pixel.
        QVERIFY(qAbs(icon.center().x() - 100) <= 1); // centred between the two spacers
    } else {
        QVERIFY(first.right() < second.left());
        QVERIFY(qAbs(icon.center().y() - 40) <= 1);
        QVERIFY(qAbs(text.center().y() - 40) <= 1);
        const int leftGap = first.left();
        // right() is the last pixel inside, and the button's own last pixel is 199: a label ending
        // at 189 leaves a gap of 10.
        const int rightGap = 200 - 1 - second.right();
        // A centred group has equal gaps beyond 20 pixels; in the other rows at least one end of
        // the pair lies close to the button's side.
        if (centredGroup)
            QVERIFY2(leftGap > 20 && qAbs(leftGap - rightGap) <= 1, qPrintable(QStringLiteral("%1 %2").arg(leftGap).arg(rightGap)));
        else
            QVERIFY(leftGap < 20 || rightGap < 20);
    }
}

void TestZRButton::contents()
{
    ZRButton b;
    QLabel* icon = label(&b, "iconLab");
    QLabel* text = label(&b, "textLab");
    // With nothing stored yet, a null pixmap and an empty text must not bring up blank labels.
    b.addContens(QPixmap(), QString());
    QVERIFY(icon->isHidden());
    QVERIFY(text->isHidden());

    b.addContens(solidPixmap(Qt::red), QStringLiteral("Open"));
    QVERIFY(!icon->isHidden());
    QVERIFY(!text->isHidden());
    QCOMPARE(b.buttonText(), QStringLiteral("Open"));
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(Qt::red));

    // Empty text and null pixmap keep what was there, hidden or not.
    b.setButtonTextVisible(false);
    // Ignored altogether: the old text stays, and the label that was just hidden is not revealed.
    b.setButtonText(QString());
    QCOMPARE(b.buttonText(), QStringLiteral("Open"));
    QVERIFY(text->isHidden());
    // Each half is handled separately. The null pixmap leaves the red icon alone, while the new
    // text is taken and reveals its label.
    b.addContens(QPixmap(), QStringLiteral("Close"));
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(Qt::red));
    QCOMPARE(b.buttonText(), QStringLiteral("Close"));
    QVERIFY(!text->isHidden());
    b.setButtonIconVisible(false);
    // A real pixmap undoes the hiding, just as a real text does.
    b.setButtonIcon(solidPixmap(Qt::blue));
    QVERIFY(!icon->isHidden());
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(Qt::blue));
}

void TestZRButton::svgIcon()
{
    ZRButton b;
    QLabel* icon = label(&b, "iconLab");
    // Refused for its suffix, leaving the label both hidden and without a pixmap.
    b.setButtonSvgIcon(m_dir.filePath("red.png"));
    QVERIFY(icon->isHidden());
    QVERIFY(icon->pixmap(Qt::ReturnByValue).isNull());

    b.setButtonSvgIcon(m_dir.filePath("mark.Svg"));
    QVERIFY(!icon->isHidden());
    const QImage img = icon->pixmap(Qt::ReturnByValue).toImage();
    // The file declares 10 x 10, so the drawing is rendered at 32 x 32 instead of being taken at
    // its own size.
    QCOMPARE(img.size(), QSize(32, 32));
    QCOMPARE(img.pixelColor(16, 16), QColor(0, 255, 0));
    // The last pixel is green too, which shows that the drawing is scaled to fill the image and
    // not painted into one corner.
    QCOMPARE(img.pixelColor(31, 31), QColor(0, 255, 0));

    // A missing file keeps the icon shown so far.
    TarnTest::LogCapture log;
    const QString missing = m_dir.filePath("missing.svg");
    // The failed load must leave the green icon in place and log a warning that ends with the
    // path.
    b.setButtonSvgIcon(missing);
    QCOMPARE(icon->pixmap(Qt::ReturnByValue).toImage().pixelColor(16, 16), QColor(0, 255, 0));
    QVERIFY2(log.text().contains(QStringLiteral("<ZRButton> cannot render svg icon ") + missing), qPrintable(log.text()));
}

void TestZRButton::textColourAndCornerMarkPalette()
{
    ZRButton b;
    label(&b, "textLab")->setStyleSheet(QStringLiteral("font-weight: bold;"));
    b.setButtonTextColor(QColor(0xAB, 0x12, 0xEF, 100));
    // The earlier bold rule is gone, so the setter replaces the whole style sheet. The alpha of
    // 100 is dropped and the hex digits are lower case.
    QCOMPARE(label(&b, "textLab")->styleSheet(), QStringLiteral("color:#ab12ef;"));

    const QColor mark(200, 40, 40);
    b.setCornerMarkFontColor(mark);
    // This constructor takes the button colour, then the window colour, and derives the rest. The
    // given colour therefore lands in Window, and the text colour is compared with Qt's derived
    // one instead of a fixed value.
    const QPalette expected(QColor(0, 0, 0), mark);
    const QPalette actual = label(&b, "cornerMarkLab")->palette();
    QCOMPARE(actual.color(QPalette::Window), mark);
    QCOMPARE(actual.color(QPalette::Button), QColor(0, 0, 0));
    QCOMPARE(actual.color(QPalette::WindowText), expected.color(QPalette::WindowText));
}

void TestZRButton::marginsAndSpacing()
{
    ZRButton b;
    // Kept for comparison: both setContentsMargins() overloads act on the layout and must leave
    // the widget's own margins as they were.
    const QMargins own = b.contentsMargins();
    // The stored spacing of 4 is not applied until asked for.
    QVERIFY(b.layout()->spacing() != 4);
    b.setContentsMargins(1, 2, 3, 4);
    QCOMPARE(b.layout()->contentsMargins(), QMargins(1, 2, 3, 4));
    b.setContentsMargins(QMargins(5, 6, 7, 8));
    QCOMPARE(b.layout()->contentsMargins(), QMargins(5, 6, 7, 8));
    QCOMPARE(b.contentsMargins(), own);
    // Asking for the value already stored must still reach the layout, so the setter may not
    // return early on "unchanged".
    b.setSpacing(4);
    QCOMPARE(b.layout()->spacing(), 4);
    b.setSpacing(11);
    QCOMPARE(b.layout()->spacing(), 11);
}

void TestZRButton::forwarders()
{
    ZRButton b;
    b.setButtonIconObjectName(QStringLiteral("myIcon"));
    b.setButtonTextObjectName(QStringLiteral("myText"));
    b.setCornerMarkObjectName(QStringLiteral("myMark"));
    // Each label must answer to its new name, which also proves that the three setters reach three
    // labels.
    QLabel* icon = b.findChild<QLabel*>(QStringLiteral("myIcon"));
    QLabel* text = b.findChild<QLabel*>(QStringLiteral("myText"));
    QLabel* mark = b.findChild<QLabel*>(QStringLiteral("myMark"));
    QVERIFY(icon && text && mark);
    b.setCornerMarkSize(QSize(9, 7));
    // Equal minimum and maximum sizes make the label's size fixed.
    QCOMPARE(mark->minimumSize(), QSize(9, 7));
    QCOMPARE(mark->maximumSize(), QSize(9, 7));
    QFont f = b.font();
    f.setPixelSize(21);
    b.setButtonTextFont(f);
    QCOMPARE(text->font().pixelSize(), 21);
    // A different size from the one given to the text, so that a font sent to the wrong label
    // would show.
    f.setPixelSize(9);
    b.setCornerMarkFont(f);
    QCOMPARE(mark->font().pixelSize(), 9);
    b.setButtonTextAlignment(Qt::AlignRight | Qt::AlignBottom);
    QCOMPARE(text->alignment(), Qt::AlignRight | Qt::AlignBottom);
    b.setCornerMarkIcon(solidPixmap(Qt::blue));
    // Content alone does not reveal the mark, unlike the icon and the text; setCornerMarkVisible()
    // is needed for that.
    QVERIFY(mark->isHidden());
    // Checked before the text is set, since a QLabel shows one kind of content at a time and
    // setText() drops the pixmap.
    QCOMPARE(mark->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 0), QColor(Qt::blue));
    b.setCornerMarkText(QStringLiteral("99+"));
    QCOMPARE(mark->text(), QStringLiteral("99+"));
    QVERIFY(mark->isHidden());
}

void TestZRButton::cornerMarkPlacedAtShow()
{
    QWidget holder;
    auto* b = new ZRButton(&holder);
    b->setGeometry(10, 10, 160, 40);
    // A left margin of 6 fixes where the icon starts, which the mark's expected position is
    // counted from.
    b->setContentsMargins(6, 0, 0, 0);
    b->setButtonIconSize(QSize(20, 20));
    b->addContens(solidPixmap(Qt::red), QStringLiteral("Inbox"));
    b->setCornerMarkText(QStringLiteral("3"));
    b->setCornerMarkVisible(true);
    b->setCornerMarkOffset(QPoint(-4, 2));
    QVERIFY(ButtonsTest::showHolder(holder));
    const QRect icon = label(b, "iconLab")->geometry();
    QCOMPARE(icon.x(), 6);
    // The mark starts at the icon's right end and the button's top, then the offset is added: 6 +
    // 20 - 4 = 22 across and 2 down.
    QCOMPARE(label(b, "cornerMarkLab")->pos(), QPoint(6 + 20 - 4, 2));
    // A new offset waits for the next show.
    b->setCornerMarkOffset(QPoint(1, 1));
    QCOMPARE(label(b, "cornerMarkLab")->pos(), QPoint(22, 2));
    // Hiding and showing again applies the waiting offset: 6 + 20 + 1 = 27 across and 1 down.
    b->hide();
    b->show();
    QCOMPARE(label(b, "cornerMarkLab")->pos(), QPoint(27, 1));
}

void TestZRButton::labelStateSetter()
{
    ZRButton b;
    QLabel* l = label(&b, "textLab");
    // The string form is needed because QLabel, the static type here, declares no such signal; it
    // belongs to the label's actual class.
    QSignalSpy spy(l, SIGNAL(stateChanged()));
    QVERIFY(l->setProperty("state", QStringLiteral("hover")));
    // Repeating the value must stay silent, so the count below is 1.
    QVERIFY(l->setProperty("state", QStringLiteral("hover")));
    QCOMPARE(spy.count(), 1);
    QCOMPARE(l->property("state").toString(), QStringLiteral("hover"));

    // The new state takes effect in the style sheet at once.
    l->setStyleSheet(QStringLiteral("QLabel[state=\"pressed\"] { color: #ff0000; }"));
    // Qt does not re-evaluate property selectors by itself when a property changes, so the setter
    // has to have the style applied again for the red to appear.
    l->setProperty("state", QStringLiteral("pressed"));
    QCOMPARE(l->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    QCOMPARE(spy.count(), 2);
}

void TestZRButton::showResetsStates()
{
    QWidget holder;
    auto* b = new ZRButton(&holder);
    b->setGeometry(10, 10, 120, 40);
    b->setButtonText(QStringLiteral("Only text"));
    // A state unlike "normal", put on a hidden label, shows that the reset at show covers hidden
    // labels as well.
    label(b, "cornerMarkLab")->setProperty("state", QStringLiteral("pressed"));
    QVERIFY(ButtonsTest::showHolder(holder));
    QCOMPARE(states(b), (QStringList{"normal", "normal", "normal"}));
    // Only the states are reset: labels that were given no content stay hidden.
    QVERIFY(label(b, "iconLab")->isHidden());
    QVERIFY(label(b, "cornerMarkLab")->isHidden());
}

void TestZRButton::statesFollowMouse()
{
    QWidget holder;
    auto* b = new ZRButton(&holder);
    b->setGeometry(50, 30, 120, 40);
    b->addContens(solidPixmap(Qt::red), QStringLiteral("Go"));
    QVERIFY(ButtonsTest::showHolder(holder));
    // The hidden corner mark keeps whatever state it has.
    label(b, "cornerMarkLab")->setProperty("state", QStringLiteral("checked"));

    ButtonsTest::hoverCenter(b);
    // Hover arrives through events, so the flag is polled instead of being read once.
    QTRY_VERIFY(b->hovered());
    QCOMPARE(states(b), (QStringList{"hover", "hover", "checked"}));
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    QCOMPARE(states(b), (QStringList{"pressed", "pressed", "checked"}));
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    // Still under the cursor, so the release goes back to "hover" and not to "normal".
    QCOMPARE(states(b), (QStringList{"hover", "hover", "checked"}));
    ButtonsTest::hoverAway(b);
    QTRY_VERIFY(!b->hovered());
    QCOMPARE(states(b), (QStringList{"normal", "normal", "checked"}));
}

void TestZRButton::releaseOutsideGivesNormal()
{
    QWidget holder;
    auto* b = new ZRButton(&holder);
    b->setGeometry(50, 30, 120, 40);
    b->setButtonText(QStringLiteral("Go"));
    QVERIFY(ButtonsTest::showHolder(holder));
    // Hover flag set but the cursor outside the button: the release gives "normal".
    b->setHovered(true);
    // Setting the flag from code drives the label states just as the mouse does.
    QCOMPARE(stateOf(b, "textLab"), QStringLiteral("hover"));
    QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    QCOMPARE(stateOf(b, "textLab"), QStringLiteral("pressed"));
    // The event's position, (60, 20), lies inside the 120 x 40 button and yet "normal" is
    // expected, so that position is not what decides.
    QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(60, 20));
    QCOMPARE(stateOf(b, "textLab"), QStringLiteral("normal"));
}

void TestZRButton::hoverSignals()
{
    QWidget holder;
    auto* b = new ZRButton(&holder);
    b->setGeometry(50, 30, 120, 40);
    QVERIFY(ButtonsTest::showHolder(holder));
    QStringList order;
    connect(b, &ZRButton::hoveredChanged, b, [&order] { order << QStringLiteral("own"); });
    // The derived class has a signal of the same name, so the base one is named explicitly. Both
    // slots append to one list, which records the order of emission.
    connect(b, static_cast<void (ZRPushButton::*)()>(&ZRPushButton::hoveredChanged), b,
            [&order] { order << QStringLiteral("base"); });
    ButtonsTest::hoverCenter(b);
    QTRY_VERIFY(b->hovered());
    QVERIFY(static_cast<ZRPushButton*>(b)->hovered());
    // A hover by mouse emits both signals, the derived class's first.
    QCOMPARE(order, (QStringList{"own", "base"}));
    ButtonsTest::hoverAway(b);
    QTRY_VERIFY(!b->hovered());
    QCOMPARE(order, (QStringList{"own", "base", "own", "base"}));

    order.clear();
    // The flag is already false, so this is silent.
    b->setHovered(false);
    QVERIFY(b->setProperty("hovered", true));
    b->setHovered(true);
    // Setting the flag from code emits only the derived class's signal. The single entry comes
    // from setProperty(); the setHovered(true) after it changes nothing, as both write the same
    // flag.
    QCOMPARE(order, (QStringList{"own"}));
}

TARN_TEST_MAIN(TestZRButton)
#include "tst_zrbutton.moc"
