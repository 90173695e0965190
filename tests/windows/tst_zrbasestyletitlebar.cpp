// SPDX-License-Identifier: MIT
#include "tarntest.h"
#include "windows_helpers.h"

#include <zrarrowtooltip.h>
#include <zrbasestyletitlebar.h>
#include <zrcontrolsenums.h>
#include <zrframelesswidget.h>
#include <zrimagebutton.h>
#include <zrtext.h>
#include <zrtooltip.h>

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QLineEdit>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace {

// Searches the bar's children recursively by object name and gives null when no image button
// carries that name, so the name must match what the bar sets itself.
ZRImageButton* button(ZRBaseStyleTitleBar* bar, const char* name)
{
    return bar->findChild<ZRImageButton*>(QLatin1String(name));
}

// The export button is the only image button without an object name.
ZRImageButton* exportButton(ZRBaseStyleTitleBar* bar)
{
    // The first nameless button wins. Leaving any other image button in the bar without a name
    // could make this return the wrong one, and the export tests would then click it.
    for (ZRImageButton* b : bar->findChildren<ZRImageButton*>()) {
        if (b->objectName().isEmpty())
            return b;
    }
    return nullptr;
}

ZRWidget* splitLine(ZRBaseStyleTitleBar* bar)
{
    // The line is known only by its dynamic "class" property. A widget without that property
    // yields an invalid variant, which converts to an empty string and so does not match.
    for (ZRWidget* w : bar->findChildren<ZRWidget*>()) {
        if (w->property("class").toString() == QLatin1String("splitLineInClass"))
            return w;
    }
    return nullptr;
}

QMap<int, QString> icons(const QString& stem)
{
    // The two-argument arg() fills %1 and %2 in one pass: icons("max") maps Normal to
    // ":/Icons/controls/dialog_max_primary.svg".
    const QString base = QStringLiteral(":/Icons/controls/dialog_%1_%2.svg");
    return {{ZRControlsEnums::Normal, base.arg(stem, "primary")},
            {ZRControlsEnums::Hover, base.arg(stem, "hover")},
            {ZRControlsEnums::Pressed, base.arg(stem, "pressed")},
            {ZRControlsEnums::Disabled, base.arg(stem, "disabled")}};
}

// What an image button with `map` looks like at `size`, for comparing pictures.
QImage lookOf(const QMap<int, QString>& map, const QSize& size)
{
    // The reference button is rendered without being shown and goes through the same class as the
    // bar's buttons. With equal sizes, two renderings can be compared pixel for pixel, which is
    // why callers pass the real button's size.
    ZRImageButton reference(map, ZRControlsEnums::AutoState, nullptr);
    reference.setFixedSize(size);
    return TarnTest::render(&reference);
}

// A bar of the given width alone in a shown window at (100, 100).
struct Shown
{
    // Owns the bar: the bar is created as a child of this window and is deleted with it, so the
    // raw pointer below must not be deleted.
    QWidget window;
    ZRBaseStyleTitleBar* bar = nullptr;

    explicit Shown(double ratio = 1.0, int width = 400)
    {
        // The bar has to exist before the window is sized, because the window takes the bar's own
        // height. No layout is involved, so a later change of the bar's height leaves the window
        // as it is.
        bar = new ZRBaseStyleTitleBar(ratio, &window);
        window.resize(width, bar->height());
        bar->setGeometry(0, 0, width, bar->height());
    }
    // Kept apart from the constructor so that a test can switch buttons on first and have them
    // laid out with the first show.
    bool show() { return WindowsTest::showAt(&window, QPoint(100, 100)); }
};

} // namespace

// Checks the title bar through its public setters, its child widgets and real pointer or key
// events. Every test builds its own window, so no state passes from one to the next. Child
// positions depend on the layout, which runs from the event loop after a change; checks on them
// therefore use the QTRY macros where the window is already shown.
class TestZRBaseStyleTitleBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void freshBar_data();
    void freshBar();
    void exportButtonAndSplitLine();
    void buttonSignals_data();
    void buttonSignals();
    void maximizeButtonImages();
    void buttonSizes();
    void closeClickGuard();
    void titleTipOnlyForElidedTitle();
    void clearCacheTipPerHover();
    void tabWalksTheRow_data();
    void tabWalksTheRow();
};

void TestZRBaseStyleTitleBar::freshBar_data()
{
    // The column type must be the one QFETCH names. The 1.5 row makes scaled sizes differ from
    // plain doubling: 24 becomes 36, 40 becomes 60 and 14 becomes 21.
    QTest::addColumn<double>("ratio");
    QTest::newRow("ratio 1") << 1.0;
    QTest::newRow("ratio 1.5") << 1.5;
    QTest::newRow("ratio 2") << 2.0;
}

void TestZRBaseStyleTitleBar::freshBar()
{
    QFETCH(double, ratio);
    Shown s(ratio);
    QVERIFY(s.show());
    ZRBaseStyleTitleBar* bar = s.bar;
    // Truncated, not rounded, as are the other scaled sizes here; the three ratios give 24, 36 and
    // 48.
    const int side = int(24 * ratio);
    QCOMPARE(bar->objectName(), QStringLiteral("zrBaseStyleTitleBar"));
    QCOMPARE(bar->height(), int(40 * ratio));
    QCOMPARE(bar->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    ZRImageButton* close = button(bar, "titlebar_closeBtn");
    ZRImageButton* min = button(bar, "titlebar_minBtn");
    QVERIFY(close && min);
    // Each button must be found before its visibility is asked, so a renamed button fails with its
    // name instead of crashing the test.
    for (const char* hidden : {"titlebar_maxBtn", "titlebar_refreshBtn", "titlebar_clearCacheBtn"})
        QVERIFY2(button(bar, hidden) && !button(bar, hidden)->isVisible(), hidden);
    QVERIFY(exportButton(bar) && !exportButton(bar)->isVisible());
    QVERIFY(!splitLine(bar)->isVisible());
    QVERIFY(close->isVisible() && min->isVisible());
    QVERIFY(bar->minBtnVisible() && bar->closeBtnVisible());
    QVERIFY(!bar->maxBtnVisible() && !bar->refreshBtnVisible() && !bar->clearCacheBtnVisible()
            && !bar->exportBtnVisible());
    QCOMPARE(close->size(), QSize(side, side));
    QCOMPARE(min->size(), QSize(side, side));
    // Close is rightmost, inside the 6-pixel right margin, with 4 pixels between buttons.
    QCOMPARE(close->geometry().right(), bar->width() - 1 - int(6 * ratio));
    // QRect::right() is the last pixel inside, hence the + 1. At ratio 1 in the 400-pixel bar,
    // close ends at 393 and starts at 370, and minimize ends at 365: 365 + 1 + 4 = 370.
    QCOMPARE(min->geometry().right() + 1 + int(4 * ratio), close->x());
    QCOMPARE(close->y(), (bar->height() - side) / 2);

    auto* title = bar->findChild<ZRText*>(QStringLiteral("titlebar_titleLab"));
    QVERIFY(title);
    QVERIFY(!bar->titleVisible());
    QCOMPARE(title->styleSheet(), QStringLiteral("QLabel#titlebar_titleLab{color:#e8e8e8}"));
    QCOMPARE(title->font().pixelSize(), int(14 * ratio));
    bar->setTitleText(QStringLiteral("Schedule"));
    bar->setTitleVisible(true);
    QVERIFY(bar->titleVisible());
    QCOMPARE(bar->titleText(), QStringLiteral("Schedule"));
    // Showing the title only invalidates the layout; the new position arrives when the posted
    // layout request is handled, so this waits for it.
    QTRY_COMPARE(title->x(), int(16 * ratio));

    // The dark strip itself.
    const QImage img = TarnTest::render(bar);
    // The middle of the bar is free of children: the short title starts near the left edge and the
    // two visible buttons sit at the right, so the sample hits the background.
    TARN_COMPARE_COLOR(img.pixelColor(bar->width() / 2, bar->height() / 2), QColor(56, 56, 56), 0);

    // The whole style sheet is compared, so a new colour must replace the old rule and not be
    // appended after it.
    bar->setTitleTextColor(QColor(255, 0, 0));
    QCOMPARE(title->styleSheet(), QStringLiteral("QLabel#titlebar_titleLab{color:#ff0000}"));
}

void TestZRBaseStyleTitleBar::exportButtonAndSplitLine()
{
    Shown s(1.5);
    QVERIFY(s.show());
    // One setter governs both the button and the split line; they have to appear and disappear
    // together, as the last check here confirms.
    s.bar->setExportBtnVisible(true);
    ZRImageButton* exp = exportButton(s.bar);
    ZRWidget* line = splitLine(s.bar);
    QVERIFY(exp->isVisible() && line->isVisible());
    QVERIFY(s.bar->exportBtnVisible());
    // Both sides are read again on each retry, so the bar's reported position is compared with
    // where the button ends up after layout.
    QTRY_COMPARE(s.bar->exportBtnPos(), exp->pos());
    QCOMPARE(s.bar->exportBtnSize(), QSize(36, 36));
    QCOMPARE(line->size(), QSize(2, 21));
    // Export, the line and then the remaining buttons, left to right.
    ZRImageButton* min = button(s.bar, "titlebar_minBtn");
    QVERIFY(exp->x() < line->x());
    QVERIFY(line->x() < min->x());
    // A button switched on later still has to take its fixed place in the row, between the line
    // and minimize, not the end of it.
    s.bar->setClearCacheBtnVisible(true);
    ZRImageButton* clear = button(s.bar, "titlebar_clearCacheBtn");
    QTRY_VERIFY(line->x() < clear->x() && clear->x() < min->x());
    s.bar->setExportBtnVisible(false);
    QVERIFY(!exp->isVisible() && !line->isVisible());
}

void TestZRBaseStyleTitleBar::buttonSignals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("signal");
    // Signatures are in normalized form without the code character that SIGNAL() adds; the test
    // adds it when it builds the spies. The row with an empty name selects the export button.
    QTest::newRow("close") << "titlebar_closeBtn" << QByteArray("closeBtnClicked()");
    QTest::newRow("max") << "titlebar_maxBtn" << QByteArray("maxBtnClicked()");
    QTest::newRow("min") << "titlebar_minBtn" << QByteArray("minBtnClicked()");
    QTest::newRow("refresh") << "titlebar_refreshBtn" << QByteArray("refreshBtnClicked()");
    QTest::newRow("clear cache") << "titlebar_clearCacheBtn" << QByteArray("clearCacheBtnClicked()");
    QTest::newRow("export") << "" << QByteArray("exportBtnClicked()");
}

void TestZRBaseStyleTitleBar::buttonSignals()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, signal);
    Shown s;
    // All the optional buttons are shown, so that each row runs against the full row of six and a
    // signal wired to a neighbouring button would be noticed.
    s.bar->setMaxBtnVisible(true);
    s.bar->setRefreshBtnVisible(true);
    s.bar->setClearCacheBtnVisible(true);
    s.bar->setExportBtnVisible(true);
    QVERIFY(s.show());
    const QByteArray all[] = {"minBtnClicked()", "maxBtnClicked()", "closeBtnClicked()", "refreshBtnClicked()",
                              "clearCacheBtnClicked()", "exportBtnClicked()"};
    // QSignalSpy cannot be copied, hence the pointers. The vector is declared after the window and
    // is destroyed first, and its indexes run parallel to the signature array.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const QByteArray& sig : all) // the form SIGNAL() gives: a '2' before the signature
        spies.emplace_back(new QSignalSpy(s.bar, (QByteArray("2") + sig).constData()));
    ZRImageButton* b = name.isEmpty() ? exportButton(s.bar) : button(s.bar, qPrintable(name));
    QTRY_VERIFY(b->isVisible() && b->width() > 0);
    WindowsTest::Pointer mouse(&s.window);
    const QPoint at = b->mapToGlobal(b->rect().center());
    QCursor::setPos(at); // hover first, as a user does
    QTRY_VERIFY(b->hovered());
    mouse.press(at);
    mouse.release(at);
    // Exactly one signal may fire, and once. For the "max" row the expected counts are 0, 1, 0, 0,
    // 0, 0. The validity check matters because a spy that failed to connect would also report 0
    // and pass for the silent ones.
    for (size_t i = 0; i < spies.size(); ++i) {
        QVERIFY(spies[i]->isValid());
        QCOMPARE(spies[i]->count(), all[i] == signal ? 1 : 0);
    }
    if (name == QLatin1String("titlebar_maxBtn"))
        QVERIFY(!b->hovered()); // back to its plain image although the pointer is still on it
    else
        QVERIFY(b->hovered());
}

void TestZRBaseStyleTitleBar::maximizeButtonImages()
{
    Shown s;
    s.bar->setMaxBtnVisible(true);
    QVERIFY(s.show());
    ZRImageButton* max = button(s.bar, "titlebar_maxBtn");
    QTRY_COMPARE(max->size(), QSize(24, 24));
    const QImage maximize = lookOf(icons("max"), max->size());
    const QImage restore = lookOf(icons("restore"), max->size());
    // If both pictures were equal, for instance because neither icon could be loaded, the
    // comparisons below would prove nothing.
    QVERIFY(maximize != restore);
    // Going through the base type reaches the bar's own version by virtual dispatch, the way a
    // window that only knows the abstract bar calls it.
    ZRAbstractTitleBar* asAbstract = s.bar;
    QCOMPARE(TarnTest::render(max), maximize);
    asAbstract->updateMaxBtnStatus(true);
    QCOMPARE(TarnTest::render(max), restore);
    asAbstract->updateMaxBtnStatus(false);
    QCOMPARE(TarnTest::render(max), maximize);

    // The minimize button takes another image map.
    ZRImageButton* min = button(s.bar, "titlebar_minBtn");
    s.bar->setMinBtnSource(icons("close"));
    QCOMPARE(TarnTest::render(min), lookOf(icons("close"), min->size()));
}

void TestZRBaseStyleTitleBar::buttonSizes()
{
    Shown s;
    QVERIFY(s.show());
    const QList<ZRImageButton*> all = s.bar->findChildren<ZRImageButton*>();
    // Hidden buttons are in the list as well. The list is taken once and reused, so the size rules
    // are checked on all six and not just on the two visible ones.
    QCOMPARE(all.size(), 6);
    // Only the width changes; the height stays at its default of 24 until it is set on its own.
    s.bar->setButtonWidth(30);
    QCOMPARE(s.bar->buttonWidth(), 30);
    for (ZRImageButton* b : all)
        QCOMPARE(b->size(), QSize(30, 24));

    auto* title = s.bar->findChild<ZRText*>(QStringLiteral("titlebar_titleLab"));
    s.bar->setFixedHeight(32);
    // The nominal 30 x 40 button is now taller than the 32-pixel bar. With sizing by ratio on, it
    // becomes a square of the bar's height, 32 x 32. The maximum size is checked since it does not
    // depend on whether a layout has run.
    s.bar->setButtonHeight(40);
    s.bar->setButtonSizeByRatio(true);
    QTRY_COMPARE(s.bar->height(), 32);
    for (ZRImageButton* b : all)
        QCOMPARE(b->maximumSize(), QSize(32, 32));
    QCOMPARE(title->font().pixelSize(), 14); // min(14, max(16, 10))

    // The ratio mode stays on, so a change of bar height alone must refit the buttons and the
    // title. Half of 16 is 8, and the title font stops at 10.
    s.bar->setFixedHeight(16);
    QTRY_COMPARE(s.bar->height(), 16);
    for (ZRImageButton* b : all)
        QCOMPARE(b->maximumSize(), QSize(16, 16));
    QCOMPARE(title->font().pixelSize(), 10); // never below 10

    // Buttons lower than the bar keep their design size.
    s.bar->setButtonHeight(12);
    for (ZRImageButton* b : all)
        QCOMPARE(b->maximumSize(), QSize(30, 12));

    // Back to plain sizing before the margin check. With a margin of 10 the close button's last
    // pixel is 400 - 1 - 10 = 389.
    s.bar->setButtonSizeByRatio(false);
    s.bar->setMargin(10);
    s.bar->setFixedHeight(40);
    ZRImageButton* close = button(s.bar, "titlebar_closeBtn");
    QTRY_COMPARE(close->geometry().right(), s.bar->width() - 1 - 10);
}

void TestZRBaseStyleTitleBar::closeClickGuard()
{
    Shown s;
    QVERIFY(s.show());
    QSignalSpy closeClicked(s.bar, &ZRAbstractTitleBar::closeBtnClicked);
    ZRImageButton* close = button(s.bar, "titlebar_closeBtn");
    // Before the layout has given the button a size, the centre of its rectangle would not be a
    // point on it.
    QTRY_VERIFY(close->width() > 0);
    WindowsTest::Pointer mouse(&s.window);
    const QPoint at = close->mapToGlobal(close->rect().center());
    // The pairs follow each other without waiting, so the second click falls within the guard's
    // interval.
    auto twoClicks = [&]() {
        for (int i = 0; i < 2; ++i) {
            mouse.press(at);
            mouse.release(at);
        }
    };
    // The guard is off by default: both clicks get through.
    twoClicks();
    QCOMPARE(closeClicked.count(), 2);
    // The large interval keeps a slow run from letting the second click pass. The clicks made
    // before enabling must not count against the first one after it, so one signal is expected,
    // not none.
    s.bar->enableCloseBtnTwiceClickCheck(true, 60000);
    closeClicked.clear();
    twoClicks();
    QCOMPARE(closeClicked.count(), 1);
}

void TestZRBaseStyleTitleBar::titleTipOnlyForElidedTitle()
{
    // A complete window is used because the tip must also react to the window being moved, and
    // because its content gives the cursor a place to rest outside the title.
    ZRFramelessWidget window(1.0, nullptr);
    window.resize(300, 200);
    auto* bar = qobject_cast<ZRBaseStyleTitleBar*>(window.titleBar());
    bar->setTitleVisible(true);
    QVERIFY(WindowsTest::showAt(&window, QPoint(100, 100)));
    auto* title = bar->findChild<ZRText*>(QStringLiteral("titlebar_titleLab"));
    auto* tip = bar->findChild<ZRToolTip*>();
    QVERIFY(title && tip);
    const QPoint away = window.mapToGlobal(QPoint(150, 150));
    // Leaves the title before entering it, so that each call produces a fresh enter event even
    // when the cursor was already there. The target is 5 pixels from the left edge, which lies
    // inside a short title too.
    auto hoverTitle = [&]() {
        QCursor::setPos(away);
        QTRY_VERIFY(!title->underMouse());
        QCursor::setPos(title->mapToGlobal(QPoint(5, title->height() / 2)));
        QTRY_VERIFY(title->underMouse());
    };

    const QString longTitle = QStringLiteral("A remarkably long course title that cannot fit half of the bar");
    bar->setTitleText(longTitle);
    QTRY_VERIFY(title->isTextElideShow());
    // The title may take at most half of the bar, and this limit is what forces the long text to
    // be elided.
    QVERIFY(title->width() <= bar->width() / 2);

    // Not enabled: nothing.
    hoverTitle();
    QVERIFY(!tip->isVisible());

    bar->setTitleTipsEnable(true);
    QVERIFY(bar->titleTipsEnable());
    hoverTitle();
    QTRY_VERIFY(tip->isVisible());
    // The tip carries the full text, not the elided form that the label draws.
    QCOMPARE(tip->toolTipText(), longTitle);
    QCOMPARE(tip->pos(), QCursor::pos() + QPoint(10, 10));
    // One line of the tip's own font plus 8 pixels, so the text must not wrap.
    QCOMPARE(tip->height(), QFontMetrics(tip->textFont()).height() + 8);
    QCursor::setPos(away);
    QTRY_VERIFY(!tip->isVisible());

    // A title that fits gets no tip.
    bar->setTitleText(QStringLiteral("Short"));
    QTRY_VERIFY(!title->isTextElideShow());
    hoverTitle();
    QTest::qWait(50); // nothing may appear: give a wrong tip the chance to show
    QVERIFY(!tip->isVisible());

    // Moving the window hides the tip. (Last: after a window moves under a still cursor, Qt 6
    // keeps the title marked as under the mouse until the cursor enters it again.)
    bar->setTitleText(longTitle);
    QTRY_VERIFY(title->isTextElideShow());
    hoverTitle();
    QTRY_VERIFY(tip->isVisible());
    window.move(120, 110);
    QTRY_VERIFY(!tip->isVisible());
}

void TestZRBaseStyleTitleBar::clearCacheTipPerHover()
{
    Shown s;
    s.bar->setClearCacheBtnVisible(true);
    s.bar->setClearCacheBtnToolTips(QStringLiteral("Clear the cache"));
    QVERIFY(s.show());
    ZRImageButton* clear = button(s.bar, "titlebar_clearCacheBtn");
    QTRY_VERIFY(clear->width() > 0);
    const QPoint away = s.window.mapToGlobal(QPoint(20, 20));
    QCursor::setPos(away);
    // The tip is not built along with the bar; it first exists when the button is hovered.
    QVERIFY(!s.bar->findChild<ZRArrowToolTip*>());

    QCursor::setPos(clear->mapToGlobal(clear->rect().center()));
    QTRY_VERIFY(s.bar->findChild<ZRArrowToolTip*>());
    // QPointer becomes null when the object is destroyed, so the later check proves that the tip
    // was deleted and not merely hidden.
    QPointer<ZRArrowToolTip> first = s.bar->findChild<ZRArrowToolTip*>();
    QTRY_VERIFY(first->isVisible());
    QCOMPARE(first->toolTipText(), QStringLiteral("Clear the cache"));
    QCOMPARE(first->tipsPos(), ZRArrowToolTip::TipsPosTop);
    const QPoint anchor = clear->mapToGlobal(QPoint(0, 0));
    // The tip is centred over the button and its lower edge meets the button's top. A tip 100 wide
    // over the 24-pixel button would start (100 - 24) / 2 = 38 pixels left of it.
    QCOMPARE(first->pos(), QPoint(anchor.x() - (first->width() - clear->width()) / 2, anchor.y() - first->height()));

    QCursor::setPos(away);
    QTRY_VERIFY(!first);

    // The first tip is gone, so the second hover must create a new one and remove it again on
    // leaving.
    QCursor::setPos(clear->mapToGlobal(clear->rect().center()));
    QTRY_VERIFY(s.bar->findChild<ZRArrowToolTip*>());
    QTRY_VERIFY(s.bar->findChild<ZRArrowToolTip*>()->isVisible());
    QCursor::setPos(away);
    QTRY_VERIFY(!s.bar->findChild<ZRArrowToolTip*>());
}

void TestZRBaseStyleTitleBar::tabWalksTheRow_data()
{
    QTest::addColumn<bool>("frameless");
    QTest::addColumn<bool>("rightToLeft");
    QTest::addColumn<bool>("allButtons");
    QTest::newRow("between two edits, minimize and close") << false << false << false;
    QTest::newRow("between two edits, every button") << false << false << true;
    QTest::newRow("between two edits, every button, right to left") << false << true << true;
    QTest::newRow("frameless window, every button") << true << false << true;
    QTest::newRow("frameless window, minimize and close, right to left") << true << true << false;
}

void TestZRBaseStyleTitleBar::tabWalksTheRow()
{
    QFETCH(bool, frameless);
    QFETCH(bool, rightToLeft);
    QFETCH(bool, allButtons);
    // The window's own chain: an edit, then the bar, then an edit. In a frameless window the
    // bar comes first and the content's only edit is both before and after it.
    std::unique_ptr<QWidget> window;
    ZRBaseStyleTitleBar* bar = nullptr;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;
    if (frameless) {
        auto* w = new ZRFramelessWidget(1.0);
        window.reset(w);
        bar = qobject_cast<ZRBaseStyleTitleBar*>(w->titleBar());
        QVERIFY(bar);
        before = after = new QLineEdit;
        w->setContentWidget(before);
    } else {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Creation order matters: Qt appends each new widget to the window's focus chain, so edit,
        // bar, edit is also the tab order that the test expects.
        before = new QLineEdit(window.get());
        bar = new ZRBaseStyleTitleBar(1.0, window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(bar);
        layout->addWidget(after);
    }
    // Set on the window, since children without a direction of their own inherit it; the bar
    // mirrors its row accordingly.
    if (rightToLeft)
        window->setLayoutDirection(Qt::RightToLeft);
    bar->setMaxBtnVisible(allButtons);
    bar->setRefreshBtnVisible(allButtons);
    bar->setClearCacheBtnVisible(allButtons);
    bar->setExportBtnVisible(allButtons);
    window->resize(600, 300);
    QVERIFY(TarnTest::showWithFocus(window.get(), before, Qt::TabFocusReason));

    // The row in reading order: left to right, or right to left when mirrored.
    QList<QWidget*> row;
    // Visibility is only meaningful once the window is shown, so the row is collected after that.
    // Direct children suffice because the buttons sit immediately in the bar.
    for (ZRImageButton* b : bar->findChildren<ZRImageButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->isVisible())
            row << b;
    }
    QCOMPARE(row.size(), allButtons ? 6 : 2);
    // Child order is not screen order, so the row is sorted by x. When mirrored, the comparison is
    // reversed and close, now leftmost, still comes last.
    std::sort(row.begin(), row.end(), [rightToLeft](QWidget* a, QWidget* b) {
        return rightToLeft ? a->x() > b->x() : a->x() < b->x();
    });
    QCOMPARE(row.last()->objectName(), QStringLiteral("titlebar_closeBtn"));

    // Widgets by name, so that a failure shows the walk.
    const auto names = [before, after](const QList<QWidget*>& widgets) {
        QStringList result;
        // In the frameless case both edits are one widget and it is named "edit before" in the
        // expected and the visited list alike, so the comparison still holds.
        for (QWidget* w : widgets) {
            if (!w)
                result << QStringLiteral("(none)");
            else if (w == before || w == after)
                result << (w == before ? QStringLiteral("edit before") : QStringLiteral("edit after"));
            else
                result << (w->objectName().isEmpty() ? QStringLiteral("(export)") : w->objectName());
        }
        return result;
    };
    // Each key goes to the widget that has focus at that moment. The number of steps is fixed, so
    // a chain that loops or gets stuck ends in a wrong list and not in an endless walk.
    const auto walk = [](Qt::Key key, int steps) {
        QList<QWidget*> visited;
        for (int i = 0; i < steps; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            visited << QApplication::focusWidget();
        }
        return visited;
    };
    // Starts from the edit focused at show time. With minimize and close alone this is three
    // steps: minimize, close, edit.
    QList<QWidget*> forward = row;
    forward << after;
    QCOMPARE(names(walk(Qt::Key_Tab, int(forward.size()))), names(forward));

    // Continues from where the forward walk ended, so the focus is not reset in between; resetting
    // it would hide a Tab walk that stopped elsewhere.
    QList<QWidget*> backward(row.rbegin(), row.rend());
    backward << before;
    QCOMPARE(names(walk(Qt::Key_Backtab, int(backward.size()))), names(backward));
}

TARN_TEST_MAIN(TestZRBaseStyleTitleBar)
#include "tst_zrbasestyletitlebar.moc"
