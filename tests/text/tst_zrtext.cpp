// SPDX-License-Identifier: MIT
#include "tarntest.h"

#include <zrhovertiptext.h>
#include <zrtext.h>
#include <zrtooltip.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QTimer>

using TarnTest::sendEnter;
using TarnTest::sendLeave;

namespace {

// Checks a label that keeps its full text apart from the shown, possibly elided, one, and a
// variant that pops up the full text in a tooltip on hover. The tests drive labels through
// setters, resizes and synthetic enter and leave events, then compare text(), the full string,
// with QLabel::text(), the shown one. Expected widths and elided strings are computed from
// QFontMetrics at run time, so they hold for whatever font is installed. Where showing matters,
// the label sits in a parent window and the test waits for its exposure first. QtTest pairs each
// slot ending in _data with the test of the same name and runs that test once per row.
const QString kLong = QStringLiteral("The quick brown fox jumps over the lazy dog");
// The single-character ellipsis that QFontMetrics::elidedText() inserts when the font has it; its
// position in the shown text tells which side was cut.
const QChar kEllipsis(0x2026);

// The signature has to match in full, parentheses and argument types included, as in
// "textChanged()"; a bare signal name would count as zero.
int countOf(const TarnTest::EmissionRecorder& rec, const QObject* sender, const char* signature)
{
    int n = 0;
    for (const TarnTest::Emission& e : rec.emissionsOf(sender))
        n += e.signature == signature ? 1 : 0;
    return n;
}

// Looks at direct children only, so a timer owned by something deeper, such as the tooltip, is not
// picked up by mistake. The result is null when the label has no timer of its own.
QTimer* hoverTimerOf(QWidget* label)
{
    return label->findChild<QTimer*>(QString(), Qt::FindDirectChildrenOnly);
}

} // namespace

// Holds no fields: every slot builds its own labels and windows, so a test can be run alone or
// moved without affecting the others.
class TestZRText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void constructorSignals();
    void setTextSignals();
    void shownText_data();
    void shownText();
    void overflowThenFits();
    void fixedWidthFollowsResizes();
    void autoFit();
    void hoverAndVisibility();
    void textColour();
    void metrics();
    void qlabelSettersReachFullText_data();
    void qlabelSettersReachFullText();
    void qlabelTextIsElidedWhenPainted();

    void hoverTipDefaults();
    void hoverTipNeedsElidedText();
    void hoverTipLeaveEarly();
    void hoverTipShowsAbove();
    void hoverTipWraps();
    void hoverTipRefused_data();
    void hoverTipRefused();
};

void TestZRText::constructorSignals()
{
    // The recorder has to exist before the labels, because the signals of interest are emitted
    // inside the constructor, where no QSignalSpy could be connected yet.
    TarnTest::EmissionRecorder rec;
    ZRText empty(nullptr);
    QCOMPARE(rec.emissionsOf(&empty).size(), 0);
    QCOMPARE(empty.text(), QString());

    ZRText withText(QStringLiteral("Hello"), nullptr);
    // Once for the shown text, once for the full text.
    QCOMPARE(countOf(rec, &withText, "textChanged()"), 2);
    QCOMPARE(withText.text(), QStringLiteral("Hello"));
    // The qualified call goes past ZRText's own text() to the string that QLabel holds, which is
    // the shown one.
    QCOMPARE(withText.QLabel::text(), QStringLiteral("Hello"));
    QCOMPARE(withText.textElideMode(), Qt::ElideNone);
    QVERIFY(!withText.autoFitContent());
    QCOMPARE(withText.txtColor(), QColor(Qt::transparent));
}

void TestZRText::setTextSignals()
{
    ZRText label(nullptr);
    QSignalSpy changed(&label, &ZRText::textChanged);
    label.setText(QStringLiteral("Hello"));
    QCOMPARE(changed.count(), 2);
    label.setText(QStringLiteral("Hello"));
    QCOMPARE(changed.count(), 2); // same text: nothing

    // A new full text whose shown (elided) form stays the same emits once.
    label.setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // With a Fixed horizontal policy the label elides against its current width, here 60 pixels.
    label.resize(60, 20);
    label.setTextElideMode(Qt::ElideRight);
    label.setText(kLong);
    // Kept for the comparison below, where the shown form must survive a change of the full text.
    const QString shown = label.QLabel::text();
    QVERIFY(shown.endsWith(kEllipsis));
    // Drops the emissions caused by the mode change and the first long text, so that the next
    // count covers one setText() call.
    changed.clear();
    // The addition lies beyond the point where the text is cut, so the full text differs while the
    // elided form is the same.
    label.setText(kLong + QStringLiteral(" again"));
    QCOMPARE(label.QLabel::text(), shown);
    QCOMPARE(changed.count(), 1);

    // Switching auto fit on re-adjusts and emits even when nothing changed; with an empty
    // text it is silent.
    changed.clear();
    label.setAutoFitContent(true);
    QCOMPARE(changed.count(), 1);
    ZRText empty(nullptr);
    QSignalSpy emptyChanged(&empty, &ZRText::textChanged);
    empty.setAutoFitContent(true);
    QCOMPARE(emptyChanged.count(), 0);
}

// The rows spell out which width limits the text. A Preferred policy looks at the maximum width
// alone, a Fixed one at the current width too, and Qt::ElideNone at neither. With width 50 and
// maximum 80, a Fixed label elides against 50 and a Preferred one against 80.
void TestZRText::shownText_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("maxWidth"); // -1: the default maximum; -2: exactly the text's advance
    QTest::addColumn<int>("elideAgainst"); // 0: not elided, else the width elided against

    QTest::newRow("none, preferred") << int(Qt::ElideNone) << false << 50 << -1 << 0;
    QTest::newRow("none, fixed") << int(Qt::ElideNone) << true << 50 << -1 << 0;
    QTest::newRow("none, preferred, max 80") << int(Qt::ElideNone) << false << 50 << 80 << 0;
    QTest::newRow("right, preferred: current width ignored") << int(Qt::ElideRight) << false << 50 << -1 << 0;
    QTest::newRow("right, preferred, max 80") << int(Qt::ElideRight) << false << 50 << 80 << 80;
    // The boundary case: a text exactly as wide as the limit still counts as fitting.
    QTest::newRow("right, preferred, max = advance") << int(Qt::ElideRight) << false << 50 << -2 << 0;
    QTest::newRow("right, fixed 50") << int(Qt::ElideRight) << true << 50 << -1 << 50;
    QTest::newRow("right, fixed 50, max 80") << int(Qt::ElideRight) << true << 50 << 80 << 50;
    QTest::newRow("right, fixed 1000") << int(Qt::ElideRight) << true << 1000 << -1 << 0;
    QTest::newRow("left, fixed 70") << int(Qt::ElideLeft) << true << 70 << -1 << 70;
    QTest::newRow("left, preferred, max 90") << int(Qt::ElideLeft) << false << 30 << 90 << 90;
    QTest::newRow("middle, fixed 90") << int(Qt::ElideMiddle) << true << 90 << -1 << 90;
    // The current width of 300 is larger than the maximum of 120, and the maximum still decides.
    QTest::newRow("middle, preferred, max 120") << int(Qt::ElideMiddle) << false << 300 << 120 << 120;
}

// Policy, mode, geometry and maximum are all in place before the text is set. The checks come
// after the window is exposed, so they also prove that showing the label does not disturb the
// shown form.
void TestZRText::shownText()
{
    QFETCH(int, mode);
    QFETCH(bool, fixed);
    QFETCH(int, width);
    QFETCH(int, maxWidth);
    QFETCH(int, elideAgainst);
    const auto elide = static_cast<Qt::TextElideMode>(mode);

    QWidget window;
    auto* label = new ZRText(&window);
    label->setSizePolicy(fixed ? QSizePolicy::Fixed : QSizePolicy::Preferred, QSizePolicy::Preferred);
    label->setTextElideMode(elide);
    label->setGeometry(0, 0, width, 20);
    const int advance = label->fontMetrics().horizontalAdvance(kLong);
    // The advance depends on the font, so the data row can only carry a marker that is turned into
    // a width here.
    if (maxWidth == -2)
        maxWidth = advance;
    if (maxWidth != -1)
        label->updateMaximumWidth(maxWidth);
    label->setText(kLong);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QCOMPARE(label->text(), kLong);
    const QString shown = label->QLabel::text();
    // Full and shown text coincide in these rows, so the width of the shown text has to equal the
    // implicit width, which is measured from the full text.
    if (elideAgainst == 0) {
        QCOMPARE(shown, kLong);
        QVERIFY(!label->isTextElideShow());
        QCOMPARE(label->displayTextWidth(), label->implicitWidth());
        return;
    }
    QCOMPARE(shown, label->fontMetrics().elidedText(kLong, elide, elideAgainst));
    QVERIFY(label->isTextElideShow());
    QVERIFY(label->fontMetrics().horizontalAdvance(shown) <= elideAgainst);
    // Once elided, the two widths part: displayTextWidth() follows the shown string, while
    // implicitWidth() still covers the full one.
    QVERIFY(label->displayTextWidth() < label->implicitWidth());
    switch (elide) {
    case Qt::ElideLeft: QVERIFY(shown.startsWith(kEllipsis)); break;
    case Qt::ElideRight: QVERIFY(shown.endsWith(kEllipsis)); break;
    // Rows with Qt::ElideNone expect no eliding and have returned above, so this branch stands for
    // Qt::ElideMiddle: the ellipsis lies strictly inside the text.
    default: QVERIFY(shown.contains(kEllipsis) && !shown.startsWith(kEllipsis) && !shown.endsWith(kEllipsis));
    }
}

void TestZRText::overflowThenFits()
{
    ZRText label(nullptr);
    label.setTextElideMode(Qt::ElideRight);
    label.updateMaximumWidth(80);
    label.setText(kLong);
    QVERIFY(label.isTextElideShow());
    // The elided state belongs to the current text, so a shorter one under the same 80-pixel
    // maximum has to clear it.
    label.setText(QStringLiteral("Short"));
    QCOMPARE(label.QLabel::text(), QStringLiteral("Short"));
    QVERIFY(!label.isTextElideShow());

    // Raising the maximum shows the whole text again; lowering it elides.
    label.setText(kLong);
    QVERIFY(label.isTextElideShow());
    // QWIDGETSIZE_MAX is Qt's value for no maximum. No setText() follows, so the label has to
    // rebuild the shown form from the full text it kept.
    label.updateMaximumWidth(QWIDGETSIZE_MAX);
    QCOMPARE(label.QLabel::text(), kLong);
    QVERIFY(!label.isTextElideShow());
    label.updateMaximumWidth(60);
    QVERIFY(label.isTextElideShow());
    QCOMPARE(label.QLabel::text(), label.fontMetrics().elidedText(kLong, Qt::ElideRight, 60));
}

void TestZRText::fixedWidthFollowsResizes()
{
    QWidget window;
    window.resize(600, 60);
    auto* label = new ZRText(&window);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setTextElideMode(Qt::ElideRight);
    label->setText(kLong);
    label->setGeometry(0, 0, 60, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Both spies start after the window is exposed, so size changes made while setting up and
    // showing are not counted.
    QSignalSpy widthSpy(label, &ZRText::widthChanged);
    QSignalSpy heightSpy(label, &ZRText::heightChanged);
    // The widths go up as well as down. Going from 40 to 90 brings characters back, which works
    // only if each resize elides the full text again and not the form shown before.
    for (int w : {120, 40, 90, 500}) {
        label->resize(w, 20);
        // elidedText() returns the text unchanged when it fits, so the same comparison also holds
        // at 500.
        QCOMPARE(label->QLabel::text(), label->fontMetrics().elidedText(kLong, Qt::ElideRight, w));
        QCOMPARE(label->isTextElideShow(), label->QLabel::text() != kLong);
    }
    QVERIFY(!label->isTextElideShow()); // 500 holds it all
    // Starting from 60, each of the four widths differs from the one before it, hence four
    // emissions; the height stayed at 20 throughout.
    QCOMPARE(widthSpy.count(), 4);
    QCOMPARE(heightSpy.count(), 0);
    // Now the height alone changes, and the two signals must stay independent of each other.
    label->resize(500, 30);
    QCOMPARE(widthSpy.count(), 4);
    QCOMPARE(heightSpy.count(), 1);
}

void TestZRText::autoFit()
{
    QWidget window;
    window.resize(600, 60);
    auto* label = new ZRText(&window);
    label->setGeometry(0, 0, 10, 20);
    label->setAutoFitContent(true);
    const QString hello = QStringLiteral("Hello");
    label->setText(hello);
    // Fitting replaces the width of 10 by the advance of the text and leaves the height alone.
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(hello));
    QCOMPARE(label->height(), 20);

    label->resize(20, 20); // a width change never refits
    QCOMPARE(label->width(), 20);
    window.show(); // showing does
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(hello));

    // The window is already visible, so the refit checked next can only come from setText().
    label->resize(30, 20);
    QCOMPARE(label->width(), 30);
    label->setText(kLong);
    QCOMPARE(label->width(), label->fontMetrics().horizontalAdvance(kLong));

    // Auto fit applies to Qt::ElideNone only.
    label->setTextElideMode(Qt::ElideRight);
    // Set after the mode change, so that the final width of 30 shows whether setText() refitted
    // the label.
    label->resize(30, 20);
    label->setText(hello);
    QCOMPARE(label->width(), 30);
}

void TestZRText::hoverAndVisibility()
{
    QWidget window;
    auto* label = new ZRText(QStringLiteral("Hover"), &window);
    // Created after the label, so whatever the constructor emitted for "Hover" is not in the
    // record.
    TarnTest::EmissionRecorder rec;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    sendEnter(label);
    QVERIFY(label->hovered());
    // A repeated enter leaves the state as it is and must not emit; the second leave and the
    // second setHovered(true) below check the same rule.
    sendEnter(label);
    sendLeave(label);
    QVERIFY(!label->hovered());
    sendLeave(label);
    label->hide();
    // The hovered state can be set on a hidden label as well, and the change is still announced.
    label->setHovered(true);
    label->setHovered(true);

    // One merged list keeps the order between the two signals, which separate spies would lose.
    QList<QByteArray> order;
    for (const TarnTest::Emission& e : rec.emissionsOf(label)) {
        if (e.signature == "visibleChanged(bool)")
            order << (e.firstArg.toBool() ? "visible" : "hidden");
        else if (e.signature == "hoveredChanged()")
            order << "hovered";
    }
    // Showing the window gives "visible", the first enter and the first leave give one "hovered"
    // each, hide() gives "hidden", and the first setHovered(true) gives the last "hovered".
    QCOMPARE(order, (QList<QByteArray>{"visible", "hovered", "hovered", "hidden", "hovered"}));
}

void TestZRText::textColour()
{
    ZRText label(QStringLiteral("HHHHHH"), nullptr);
    label.setStyleSheet(QStringLiteral("font-weight: bold;"));
    label.setTxtColor(QColor(255, 0, 0, 128));
    QCOMPARE(label.styleSheet(), QStringLiteral("color:#ff0000;")); // replaced, alpha dropped
    QCOMPARE(label.txtColor(), QColor(255, 0, 0, 128));
    // The label is never shown, so it gets a size by hand that holds the whole text before it is
    // rendered.
    label.resize(label.implicitWidth() + 10, 30);
    const QImage img = TarnTest::render(&label, Qt::white);
    // Antialiased strokes: look for clearly red ink, not an exact colour.
    bool red = false;
    for (int y = 0; y < img.height() && !red; ++y) {
        for (int x = 0; x < img.width() && !red; ++x) {
            const QColor c = img.pixelColor(x, y);
            // White background fails on green and blue. So does an edge pixel blended half and
            // half, about (255, 127, 127), so only pixels mostly covered by red ink count.
            red = c.red() > 230 && c.green() < 120 && c.blue() < 120;
        }
    }
    QVERIFY(red);
}

void TestZRText::metrics()
{
    ZRText label(nullptr);
    QFont font = label.font();
    font.setPixelSize(20);
    label.setFont(font);
    const QFontMetrics fm(font);
    // The implicit height comes from the font alone, one line including leading, and is there even
    // while the text is empty; the implicit width is 0 until there is text.
    QCOMPARE(label.implicitHeight(), fm.ascent() + fm.descent() + fm.leading());
    QCOMPARE(label.implicitWidth(), 0);
    label.setText(kLong);
    QCOMPARE(label.implicitWidth(), fm.horizontalAdvance(kLong));
    QCOMPARE(label.displayTextWidth(), label.implicitWidth());
}

// The number picks a case of the switch in qlabelSettersReachFullText(). The label starts with
// "a", which no row expects, so a setter that goes unnoticed shows up as a stale "a".
void TestZRText::qlabelSettersReachFullText_data()
{
    // How the new text is given: QLabel's own setters, which this class does not override.
    QTest::addColumn<int>("how");
    QTest::addColumn<QString>("expected");
    QTest::newRow("setNum(int)") << 0 << "12";
    QTest::newRow("setNum(double)") << 1 << "1.5";
    QTest::newRow("clear()") << 2 << "";
    QTest::newRow("QLabel::setText through a QLabel*") << 3 << "b";
    QTest::newRow("connection to &QLabel::setText") << 4 << "c";
    QTest::newRow("the text property, as QUiLoader writes it") << 5 << "d";
    QTest::newRow("setPixmap() clears the text") << 6 << "";
}

void TestZRText::qlabelSettersReachFullText()
{
    QFETCH(int, how);
    QFETCH(QString, expected);
    // Each way is tried on a label that was never shown and on a visible one: text() has to be
    // right without waiting for a paint event, and a later paint must not bring an older text
    // back.
    for (bool shown : {false, true}) {
        QWidget window;
        auto* label = new ZRText(QStringLiteral("a"), &window);
        window.resize(300, 40);
        if (shown) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        // QLabel::setText() is not virtual, so a call through this pointer runs the base version
        // and bypasses ZRText::setText().
        QLabel* base = label;
        QLineEdit sender; // only a signal source
        QPixmap pixmap(4, 4);
        pixmap.fill(Qt::red);
        switch (how) {
        case 0: label->setNum(12); break;
        case 1: label->setNum(1.5); break;
        case 2: label->clear(); break;
        case 3: base->setText(QStringLiteral("b")); break;
        case 4:
            QObject::connect(&sender, &QLineEdit::textChanged, base, &QLabel::setText);
            sender.setText(QStringLiteral("c"));
            break;
        // setProperty() returns true only for a property declared in the meta-object, so this also
        // rules out that "text" was merely added as a dynamic property.
        case 5: QVERIFY(label->setProperty("text", QStringLiteral("d"))); break;
        case 6: label->setPixmap(pixmap); break;
        }
        QCOMPARE(label->text(), expected);
        QCOMPARE(label->property("text").toString(), expected);
        // The first text given again replaces it.
        label->setText(QStringLiteral("a"));
        // setText() ignores a text equal to the current one. If the label still took "a" for its
        // current text after the base setter ran, this call would be dropped and the other content
        // would stay.
        QCOMPARE(label->text(), QStringLiteral("a"));
        QCOMPARE(base->text(), QStringLiteral("a"));
        if (shown) {
            // repaint() paints before it returns, so the next check sees the state after painting.
            label->repaint();
            QCOMPARE(base->text(), QStringLiteral("a"));
        }
    }
}

void TestZRText::qlabelTextIsElidedWhenPainted()
{
    // A form loaded at run time sets the text before the label is shown; a QLabel* setter
    // reaches a shown label. Both show the elided form, and text() stays the full text.
    QWidget window;
    auto* label = new ZRText(&window);
    label->setTextElideMode(Qt::ElideRight);
    label->updateMaximumWidth(80);
    // Written before the first show, with an 80-pixel maximum already set; the label has a
    // Preferred-style limit here, so the window's 300 pixels play no part.
    QVERIFY(label->setProperty("text", kLong));
    window.resize(300, 40);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QLabel* base = label;
    QVERIFY2(base->text().endsWith(kEllipsis), qPrintable(base->text()));
    QCOMPARE(label->text(), kLong);
    QVERIFY(label->isTextElideShow());

    const QString other = kLong + QStringLiteral(" again");
    base->setText(other);
    // The full text is right at once, before any painting has taken place.
    QCOMPARE(label->text(), other);
    // Forces the paint that brings the shown text to its elided form, instead of waiting for the
    // event loop.
    label->repaint();
    QVERIFY2(base->text().endsWith(kEllipsis), qPrintable(base->text()));
    QVERIFY(label->fontMetrics().horizontalAdvance(base->text()) <= 80);
    QCOMPARE(label->text(), other);
}

void TestZRText::hoverTipDefaults()
{
    ZRHoverTipText label(nullptr);
    // The tooltip is a child of the label from construction on and stays hidden until a hover
    // needs it.
    auto* tip = label.findChild<ZRToolTip*>();
    QVERIFY(tip);
    QVERIFY(!tip->isVisible());
    QCOMPARE(tip->bkColor(), QColor(QStringLiteral("#151515")));
    QCOMPARE(tip->borderColor(), QColor(Qt::transparent));
    QCOMPARE(tip->textColor(), QColor(Qt::white));
    QCOMPARE(tip->textFont().pixelSize(), 14);
    QCOMPARE(int(tip->textFont().weight()), int(QFont::Normal));
    QCOMPARE(tip->hMargin(), 4);
    QVERIFY(!tip->allowWordWrap());
    QCOMPARE(tip->ratio(), 1.0);
    QTimer* timer = hoverTimerOf(&label);
    QVERIFY(timer);
    // The delay in milliseconds between entering the label and the tip; being single shot, the
    // timer runs out once per hover.
    QCOMPARE(timer->interval(), 200);
    QVERIFY(timer->isSingleShot());
    // hoverTipShowsAbove() and hoverTipWraps() rely on this default.
    QCOMPARE(label.maxMultiplesOfTxtWidth(), 2);

    // Every value differs from the defaults checked above and from the others of its kind, so a
    // setter that reaches the wrong property of the tip is noticed. The text spacing arrives as
    // the tip's hMargin().
    label.setTipBgColor(QColor(1, 2, 3));
    label.setTipTextColor(QColor(4, 5, 6));
    label.setTipTextPixelSize(18);
    label.setTipTextSpacing(6);
    label.setTipBorderColor(QColor(7, 8, 9));
    label.setTipBorderRadius(9);
    label.setTipBorderWidth(2);
    QCOMPARE(tip->bkColor(), QColor(1, 2, 3));
    QCOMPARE(tip->textColor(), QColor(4, 5, 6));
    QCOMPARE(tip->textFont().pixelSize(), 18);
    QCOMPARE(tip->hMargin(), 6);
    QCOMPARE(tip->borderColor(), QColor(7, 8, 9));
    QCOMPARE(tip->borderRadius(), 9);
    QCOMPARE(tip->borderWidth(), 2);
    QCOMPARE(label.tipBgColor(), QColor(1, 2, 3));
    QCOMPARE(label.tipTextColor(), QColor(4, 5, 6));
    QCOMPARE(label.tipTextPixelSize(), 18);
    QCOMPARE(label.tipTextSpacing(), 6);
}

void TestZRText::hoverTipNeedsElidedText()
{
    QWidget window;
    auto* label = new ZRHoverTipText(&window);
    label->setTextElideMode(Qt::ElideRight);
    label->setText(QStringLiteral("Fits"));
    label->setGeometry(10, 10, 200, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!label->isTextElideShow());
    sendEnter(label);
    // A text that fits stops the hover at the enter event: the timer never starts, so there is no
    // delay to wait for before checking the tip.
    QVERIFY(!hoverTimerOf(label)->isActive());
    QVERIFY(!label->findChild<ZRToolTip*>()->isVisible());
}

void TestZRText::hoverTipLeaveEarly()
{
    QWidget window;
    auto* label = new ZRHoverTipText(&window);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setTextElideMode(Qt::ElideRight);
    label->setText(kLong);
    label->setGeometry(10, 10, 80, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(label->isTextElideShow());
    sendEnter(label);
    QVERIFY(hoverTimerOf(label)->isActive());
    sendLeave(label);
    // Leaving within the 200 milliseconds stops the countdown, and a stopped timer cannot fire, so
    // the tip can be checked right away.
    QVERIFY(!hoverTimerOf(label)->isActive());
    QVERIFY(!label->findChild<ZRToolTip*>()->isVisible());
}

void TestZRText::hoverTipShowsAbove()
{
    QWidget window;
    window.resize(400, 200);
    // Together with the label's offset of 100 this puts the label near y = 300 on the screen,
    // which leaves room for a tip above it.
    window.move(100, 200);
    auto* label = new ZRHoverTipText(&window);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setTextElideMode(Qt::ElideRight);
    const QString text = QStringLiteral("Course material for week twelve");
    label->setText(text);
    label->setGeometry(30, 100, 120, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(label->isTextElideShow());

    auto* tip = label->findChild<ZRToolTip*>();
    sendEnter(label);
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 2000);
    QCOMPARE(tip->toolTipText(), text);
    const QFontMetrics fm(tip->textFont());
    const int lineH = fm.ascent() + fm.descent() + fm.leading();
    const int tw = fm.horizontalAdvance(text);
    // This is an integer division: with a label 120 wide, an advance up to 359 gives 2, which is
    // within the default limit, so the tip stays on one line.
    QVERIFY(tw / 120 <= 2);
    // The margin of 4 on each side makes up the extra 8 pixels in both directions.
    QCOMPARE(tip->size(), QSize(tw + 8, lineH + 8));
    QVERIFY(!tip->allowWordWrap());
    const QPoint labelTopLeft = label->mapToGlobal(QPoint(0, 0));
    // The tip is aligned with the label's left edge and ends 4 pixels above it: for a label at y =
    // 300 and a tip 25 high, the tip starts at 271.
    QCOMPARE(tip->pos(), QPoint(labelTopLeft.x(), labelTopLeft.y() - tip->height() - 4));

    sendLeave(label);
    QVERIFY(!tip->isVisible());
}

void TestZRText::hoverTipWraps()
{
    QWidget window;
    window.resize(400, 200);
    auto* label = new ZRHoverTipText(&window);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setTextElideMode(Qt::ElideRight);
    label->setText(kLong);
    // Measured with the tip's font and not the label's, since the tip's size follows from its own
    // font.
    const QFontMetrics fm(label->findChild<ZRToolTip*>()->textFont());
    const int tw = fm.horizontalAdvance(kLong);
    const int w = tw / 5; // the text is five label widths wide
    label->setGeometry(10, 150, w, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    auto* tip = label->findChild<ZRToolTip*>();
    sendEnter(label);
    QTRY_VERIFY_WITH_TIMEOUT(tip->isVisible(), 2000);
    const int lineH = fm.ascent() + fm.descent() + fm.leading();
    // Five label widths exceed the limit of two, so the tip is two label widths wide and wraps.
    // With an advance of 303, w is 60, the text area is 120 wide, and 303 / 120 rounds up to three
    // lines.
    QCOMPARE(tip->size(), QSize(2 * w + 8, 3 * lineH + 8));
    QVERIFY(tip->allowWordWrap());
    sendLeave(label);
}

void TestZRText::hoverTipRefused_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("multiples");
    QTest::newRow("max multiples 0") << 60 << 0;
    QTest::newRow("max multiples -1") << 60 << -1;
    // With a width of 0 there is no ratio of text width to label width to hold against the limit.
    QTest::newRow("width 0") << 0 << 2;
}

void TestZRText::hoverTipRefused()
{
    QFETCH(int, width);
    QFETCH(int, multiples);
    QWidget window;
    window.resize(200, 100);
    auto* label = new ZRHoverTipText(&window);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    label->setTextElideMode(Qt::ElideRight);
    label->setMaxMultiplesOfTxtWidth(multiples);
    label->setText(kLong);
    label->setGeometry(10, 50, width, 20);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Confirms the premise, also at width 0: the tip is not left out merely because the text fits.
    QVERIFY(label->isTextElideShow());

    QTimer* timer = hoverTimerOf(label);
    QSignalSpy fired(timer, &QTimer::timeout);
    sendEnter(label);
    // Unlike in hoverTipNeedsElidedText(), the timer does run here and the refusal comes at its
    // timeout. Without this wait the tip would be hidden only because it was not due yet.
    QVERIFY(fired.wait(2000));
    QVERIFY(!label->findChild<ZRToolTip*>()->isVisible());
    // The refusal happens before the text is handed to the tip.
    QCOMPARE(label->findChild<ZRToolTip*>()->toolTipText(), QString());
}

// The .moc file has to be included after this because the Q_OBJECT class is defined in a .cpp file
// and not in a header.
TARN_TEST_MAIN(TestZRText)
#include "tst_zrtext.moc"
