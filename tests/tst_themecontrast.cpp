// SPDX-License-Identifier: MIT
// Every exported control rendered in the Dark and High contrast themes, in each of its states,
// with the contrast of what it paints measured from the pixels: text against what lies behind
// it (4.5:1 in Dark, 7:1 in High contrast), icons and outlines of enabled controls against
// theirs (3:1). Prints the whole table and fails on any figure below its mark.
#include "tarntest.h"

#include <zrbasestyletitlebar.h>
#include <zrbutton.h>
#include <zrcalendarfooterbar.h>
#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrcheckbox.h>
#include <zrcombobox.h>
#include <zrcomboedit.h>
#include <zrcountdownanimation.h>
#include <zrframelesswidget.h>
#include <zrheaderview.h>
#include <zrhovertiptext.h>
#include <zrimagebutton.h>
#include <zrlineedit.h>
#include <zrlistview.h>
#include <zrloading.h>
#include <zrnormaltextinput.h>
#include <zrpushbutton.h>
#include <zrradiobutton.h>
#include <zrrowtipswidget.h>
#include <zrslider.h>
#include <zrswitchbutton.h>
#include <zrtext.h>
#include <zrtextbutton.h>
#include <zrtheme.h>
#include <zrtipsloading.h>
#include <zrtoast.h>
#include <zrtooltip.h>
#include <zrvolumebar.h>

#include <QApplication>
#include <QHash>
#include <QMetaEnum>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>

#include <functional>

namespace {

// The kind decides both sides of the comparison. Text and icons are held against the commonest
// colour inside their own region, outlines against the page colour around the control. Text must
// reach the theme's text mark, the other two 3:1, and in a disabled state only text is measured.
enum Kind { TextKind, IconKind, OutlineKind };

// A place to measure, in fractions of the widget's size, or in pixels when `pixels` is set.
struct Probe
{
    // Goes into the "measured" column of the table and into the failure message, so it should tell
    // apart the probes of one control.
    QString what;
    Kind kind;
    // The strongest pixel in here sets the figure, so a region that takes in a border or a
    // neighbouring part credits that part's contrast to the text or icon. Keep it within one
    // surface.
    QRectF region;
    bool pixels = false;
};

// One measured figure. Rows are gathered over both themes before anything is printed or judged.
struct Row
{
    QString theme, control, state, what;
    double ratio = 0, need = 0;
};

// Estimates the background behind text or an icon: glyph strokes normally cover fewer pixels than
// the surface they lie on. It counts exact colours in one pass, and on a tie the colour that
// reached the count first stays. An empty rectangle gives black.
QColor mostCommon(const QImage& img, const QRect& r)
{
    QHash<QRgb, int> counts;
    QRgb best = 0;
    int bestCount = -1;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x) {
            // Forcing the alpha bits on makes pixels that differ only in alpha count as one
            // colour.
            const QRgb p = img.pixel(x, y) | 0xff000000u;
            const int n = ++counts[p];
            if (n > bestCount) {
                bestCount = n;
                best = p;
            }
        }
    }
    return QColor::fromRgb(best);
}

// The strongest contrast any pixel of `r` has with `against`.
double strongest(const QImage& img, const QRect& r, const QColor& against)
{
    // 1.0 is the contrast of a colour with itself, the lowest there is. An empty region therefore
    // stays at 1.0 and fails every mark instead of passing unmeasured. Taking the maximum means
    // the blended pixels at glyph edges do not pull the figure down; one full-strength pixel is
    // enough.
    double best = 1.0;
    for (int y = r.top(); y <= r.bottom(); ++y) {
        for (int x = r.left(); x <= r.right(); ++x)
            best = qMax(best, ZRTheme::contrast(QColor::fromRgb(img.pixel(x, y)), against));
    }
    return best;
}

// Turns a probe into image pixels. The line edit's text region (0.05, 0.2, 0.6, 0.6) in an image
// of 160 by 30 becomes x 8, y 6, 96 wide and 18 high.
QRect regionOf(const Probe& p, const QSize& size)
{
    const QRect r = p.pixels ? p.region.toRect()
                             : QRectF(p.region.x() * size.width(), p.region.y() * size.height(),
                                      p.region.width() * size.width(), p.region.height() * size.height())
                                   .toRect();
    // Clipping keeps the pixel loops inside the image, where QImage::pixel is defined. A region
    // wholly outside becomes empty, which ends as a ratio of 1.0.
    return r.intersected(QRect(QPoint(0, 0), size));
}

// Leaves out 15% at the left and right and 20% at the top and bottom, so that a control's border
// does not count as its text.
const QRectF kCentre(0.15, 0.2, 0.7, 0.6);

// A condition to put a control in before it is rendered. `apply` changes the widget; `enabled`
// changes nothing on it and only tells the measuring loop to skip icons and outlines, so the two
// must agree, as they do in disabled().
struct State
{
    QString name;
    std::function<void(QWidget*)> apply;
    bool enabled = true;
};

State normal() { return {QStringLiteral("normal"), [](QWidget*) {}}; }
// The two button classes with a setHovered() are switched directly, which does not depend on where
// the pointer is. Other widgets go through TarnTest::sendEnter.
State hovered()
{
    return {QStringLiteral("hover"), [](QWidget* w) {
                if (auto* b = qobject_cast<ZRTextButton*>(w))
                    b->setHovered(true);
                else if (auto* p = qobject_cast<ZRPushButton*>(w))
                    p->setHovered(true);
                else
                    TarnTest::sendEnter(w);
            }};
}
// setDown() gives the pressed look without a click, and nothing releases it before the render. It
// acts on QAbstractButton descendants only.
State pressed()
{
    return {QStringLiteral("pressed"), [](QWidget* w) {
                if (auto* b = qobject_cast<QAbstractButton*>(w))
                    b->setDown(true);
            }};
}
State checkedState()
{
    return {QStringLiteral("checked"), [](QWidget* w) {
                if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                    // Has to come before setChecked(), which does nothing on a button that is not
                    // checkable.
                    b->setCheckable(true);
                    b->setChecked(true);
                }
            }};
}
State disabled() { return {QStringLiteral("disabled"), [](QWidget* w) { w->setEnabled(false); }, false}; }

// One entry of the table. `make` must parent the widget to `host`, which places it, shows it and
// deletes it. When `part` is set, that child is rendered and the probe fractions refer to the
// child's size, while `size` still applies to the whole control.
struct Control
{
    QString name;
    std::function<QWidget*(QWidget* host)> make;
    QSize size;
    QVector<State> states;
    QVector<Probe> probes;
    // Measured on a child instead of the control itself (a calendar's bars).
    std::function<QWidget*(QWidget*)> part = nullptr;
};

QVector<State> buttonStates() { return {normal(), hovered(), pressed(), disabled()}; }

// Builds the table of what to measure. No widget is created here: the lambdas run later, once for
// each state in each theme. The entries "ZRCalendarWidget days" and "ZRFramelessWidget" get their
// probes by name in the test, so renaming them here alone would leave them unmeasured.
QVector<Control> controls()
{
    QVector<Control> list;
    const QVector<Probe> text{{QStringLiteral("text"), TextKind, kCentre}};
    // Walking the meta-enum gives a style added to the enumeration its own entry without a change
    // here.
    const QMetaEnum styles = QMetaEnum::fromType<ZRTextButton::TextButtonColorStyle>();
    for (int i = 0; i < styles.keyCount(); ++i) {
        const auto style = ZRTextButton::TextButtonColorStyle(styles.value(i));
        if (style == ZRTextButton::Custom)
            continue;
        // A copy for each style, so that the outline probe added below does not carry over to the
        // styles that follow. That probe reads the two leftmost columns in rows 10 to 21 of a 32
        // pixel high button, away from the corners.
        QVector<Probe> probes = text;
        const QString name = QString::fromLatin1(styles.key(i));
        // Outlined styles: their border is what shows the button.
        if (name.contains(QLatin1String("Outline")))
            probes.append({QStringLiteral("outline"), OutlineKind, QRectF(0, 10, 2, 12), true});
        // The style is captured by value because the lambda is called long after this loop has
        // ended.
        list.append({QStringLiteral("ZRTextButton ") + name,
                     [style](QWidget* host) {
                         auto* b = new ZRTextButton(style, 1.0, host);
                         b->setText(QStringLiteral("Button"));
                         return b;
                     },
                     QSize(100, 32), buttonStates(), probes});
    }
    list.append({QStringLiteral("ZRPushButton"),
                 [](QWidget* host) {
                     auto* b = new ZRPushButton(host);
                     b->setText(QStringLiteral("Push"));
                     return b;
                 },
                 QSize(100, 32), {normal(), hovered(), pressed(), checkedState(), disabled()}, text});
    list.append({QStringLiteral("ZRButton"),
                 [](QWidget* host) {
                     auto* b = new ZRButton(host, ZRButton::CenteredTextIcon);
                     b->setButtonText(QStringLiteral("Composite"));
                     return b;
                 },
                 QSize(140, 36), {normal(), hovered(), pressed(), disabled()}, text});
    // The text region starts at 0.3 of 140 pixels, x = 42, so whatever is drawn left of that, such
    // as the indicator, is not taken for text. The radio button and the switch leave out their
    // left part in the same way.
    list.append({QStringLiteral("ZRCheckBox"),
                 [](QWidget* host) { return new ZRCheckBox(QStringLiteral("Check box"), 1.0, host); }, QSize(140, 28),
                 {normal(), checkedState(), disabled()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.3, 0.1, 0.65, 0.8)}}});
    list.append({QStringLiteral("ZRRadioButton"),
                 [](QWidget* host) {
                     auto* b = new ZRRadioButton(1.0, host);
                     b->setName(QStringLiteral("Radio button"));
                     return b;
                 },
                 QSize(150, 28), {normal(), checkedState(), disabled()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.3, 0.1, 0.65, 0.8)}}});
    list.append({QStringLiteral("ZRSwitchButton"),
                 [](QWidget* host) {
                     auto* b = new ZRSwitchButton(1.0, host);
                     b->setText(QStringLiteral("Switch"));
                     return b;
                 },
                 QSize(150, 28), {normal(), checkedState(), disabled()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.45, 0.1, 0.5, 0.8)}}});
    list.append({QStringLiteral("ZRImageButton"),
                 [](QWidget* host) {
                     auto* b = new ZRImageButton(QStringLiteral(":/Icons/controls/calendar_nextMonth_default.svg"));
                     // This constructor is given no parent. Without this call the button would be
                     // a separate window that showing the host does not show and that the host
                     // would not delete.
                     b->setParent(host);
                     return b;
                 },
                 QSize(32, 32), {normal()}, {{QStringLiteral("icon"), IconKind, QRectF(0, 0, 1, 1)}}});
    list.append({QStringLiteral("ZRComboBox"),
                 [](QWidget* host) {
                     auto* c = new ZRComboBox(host);
                     c->addItems({QStringLiteral("First choice"), QStringLiteral("Second")});
                     return c;
                 },
                 QSize(180, 32), {normal(), disabled()}, {{QStringLiteral("text"), TextKind, QRectF(0.03, 0.2, 0.6, 0.6)}}});
    list.append({QStringLiteral("ZRListView"),
                 [](QWidget* host) {
                     auto* v = new ZRListView(1.0, host);
                     // The model is a child of the view because setModel() does not take
                     // ownership; this way it goes when the view goes.
                     v->setModel(new QStringListModel({QStringLiteral("Item one"), QStringLiteral("Item two")}, v));
                     return v;
                 },
                 QSize(160, 80), {normal(), disabled()}, {{QStringLiteral("item text"), TextKind, QRectF(0.02, 0.02, 0.6, 0.3)}}});
    list.append({QStringLiteral("ZRHeaderView"),
                 [](QWidget* host) {
                     auto* h = new ZRHeaderView(Qt::Horizontal, host);
                     // No rows are needed: the header takes its sections from the model's two
                     // columns.
                     auto* model = new QStandardItemModel(0, 2, h);
                     model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size")});
                     h->setModel(model);
                     return h;
                 },
                 QSize(200, 28), {normal()}, {{QStringLiteral("section text"), TextKind, QRectF(0.02, 0.1, 0.45, 0.8)}}});
    list.append({QStringLiteral("ZRSlider"),
                 [](QWidget* host) {
                     auto* s = new ZRSlider(1.0, host);
                     s->setOrientation(Qt::Horizontal);
                     s->setRange(0, 100);
                     // 40 of 0 to 100 leaves the handle between the two probes: the filled part is
                     // read at x 10 to 50 of 200 and the bare groove at 150 to 190. Moving the
                     // value into either range would spoil that probe.
                     s->setValue(40);
                     return s;
                 },
                 QSize(200, 24), {normal()},
                 {{QStringLiteral("groove"), OutlineKind, QRectF(0.75, 0.0, 0.2, 1.0)},
                  {QStringLiteral("filled part"), OutlineKind, QRectF(0.05, 0.0, 0.2, 1.0)}}});
    list.append({QStringLiteral("ZRVolumeBar"),
                 [](QWidget* host) {
                     auto* v = new ZRVolumeBar(1.0, host);
                     v->setGridCount(10);
                     v->setGridSpacing(2);
                     // With 4 of 10 set, the level probe covers the first 40% of the width and the
                     // groove probe the last 40%. The fifth between them belongs to neither.
                     v->setCurrentValue(4);
                     return v;
                 },
                 QSize(120, 20), {normal()},
                 {{QStringLiteral("level"), OutlineKind, QRectF(0.0, 0.0, 0.4, 1.0)},
                  {QStringLiteral("groove"), OutlineKind, QRectF(0.6, 0.0, 0.4, 1.0)}}});
    list.append({QStringLiteral("ZRText"), [](QWidget* host) { return new ZRText(QStringLiteral("Label text"), host); },
                 QSize(120, 24), {normal(), disabled()}, text});
    list.append({QStringLiteral("ZRHoverTipText"),
                 [](QWidget* host) {
                     auto* t = new ZRHoverTipText(host);
                     t->setText(QStringLiteral("Hover tip text"));
                     return t;
                 },
                 QSize(130, 24), {normal(), disabled()}, text});
    list.append({QStringLiteral("ZRLineEdit"),
                 [](QWidget* host) {
                     auto* e = new ZRLineEdit(host);
                     e->setText(QStringLiteral("Typed text"));
                     return e;
                 },
                 QSize(160, 30), {normal(), disabled()}, {{QStringLiteral("text"), TextKind, QRectF(0.05, 0.2, 0.6, 0.6)}}});
    list.append({QStringLiteral("ZRNormalTextInput"),
                 [](QWidget* host) {
                     auto* e = new ZRNormalTextInput(1.0, host);
                     e->setText(QStringLiteral("Typed text"));
                     return e;
                 },
                 QSize(200, 36), {normal(), disabled()}, {{QStringLiteral("text"), TextKind, QRectF(0.05, 0.2, 0.5, 0.6)}}});
    list.append({QStringLiteral("ZRComboEdit"),
                 [](QWidget* host) {
                     auto* e = new ZRComboEdit(true, 1.0, host);
                     e->setText(QStringLiteral("Chosen item"));
                     return e;
                 },
                 QSize(200, 36), {normal(), disabled()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.05, 0.2, 0.55, 0.6)},
                  {QStringLiteral("drop-down arrow"), IconKind, QRectF(0.8, 0.15, 0.18, 0.7)}}});
    // A second entry for the same class, since a line edit shows its placeholder only while it has
    // no text. No text is set here for that reason.
    list.append({QStringLiteral("ZRComboEdit placeholder"),
                 [](QWidget* host) {
                     auto* e = new ZRComboEdit(true, 1.0, host);
                     e->setPlaceholderText(QStringLiteral("Choose one"));
                     return e;
                 },
                 QSize(200, 36), {normal()}, {{QStringLiteral("placeholder"), TextKind, QRectF(0.05, 0.2, 0.55, 0.6)}}});
    list.append({QStringLiteral("ZRToolTip"),
                 [](QWidget* host) {
                     auto* t = new ZRToolTip(1.0, host);
                     // With plain widget flags it is an ordinary child, whatever flags its
                     // constructor set: setGeometry() then places it inside the host and showing
                     // the host shows it too. The toast and the frameless widget need the same.
                     t->setWindowFlags(Qt::Widget);
                     t->setToolTipText(QStringLiteral("A tool tip"));
                     return t;
                 },
                 QSize(120, 30), {normal()}, text});
    list.append({QStringLiteral("ZRToast"),
                 [](QWidget* host) {
                     auto* t = new ZRToast(1.0, host);
                     t->setWindowFlags(Qt::Widget);
                     t->setText(QStringLiteral("Saved"));
                     return t;
                 },
                 QSize(140, 40), {normal()}, text});
    // The outline probe is in pixels: the leftmost column, rows 8 to 23 of 32, which stays clear
    // of the corners.
    list.append({QStringLiteral("ZRRowTipsWidget"),
                 [](QWidget* host) {
                     auto* t = new ZRRowTipsWidget(1.0, host);
                     t->setTipsText(QStringLiteral("The name is taken"));
                     return t;
                 },
                 QSize(220, 32), {normal()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.2, 0.15, 0.75, 0.7)},
                  {QStringLiteral("outline"), OutlineKind, QRectF(0, 8, 1, 16), true}}});
    // The spinner region ends at 0.55 of the height, y = 88 of 160, exactly where the text region
    // begins, so neither picks up the other's pixels.
    list.append({QStringLiteral("ZRTipsLoading"),
                 [](QWidget* host) {
                     auto* t = new ZRTipsLoading(1.0, host);
                     t->setTipsText(QStringLiteral("Loading the lesson"));
                     t->showTipsButton(false);
                     return t;
                 },
                 QSize(240, 160), {normal()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.1, 0.55, 0.8, 0.4)},
                  {QStringLiteral("spinner"), IconKind, QRectF(0.3, 0.05, 0.4, 0.5)}}});
    list.append({QStringLiteral("ZRCountdownAnimation"),
                 [](QWidget* host) { return new ZRCountdownAnimation(1.0, host, 10000); }, QSize(80, 80), {normal()},
                 {{QStringLiteral("text"), TextKind, QRectF(0.3, 0.3, 0.4, 0.4)},
                  {QStringLiteral("ring"), OutlineKind, QRectF(0.0, 0.4, 0.12, 0.2)}}});
    list.append({QStringLiteral("ZRLoading"),
                 [](QWidget* host) {
                     auto* l = new ZRLoading(1.0, host);
                     l->setLoadingImage(QStringLiteral(":/images/Icons/loading_circle.svg"));
                     return l;
                 },
                 QSize(64, 64), {normal()}, {{QStringLiteral("spinner"), OutlineKind, QRectF(0, 0, 1, 1)}}});
    list.append({QStringLiteral("ZRBaseStyleTitleBar"),
                 [](QWidget* host) {
                     auto* t = new ZRBaseStyleTitleBar(1.0, host);
                     t->setTitleText(QStringLiteral("Window title"));
                     t->setTitleVisible(true);
                     return t;
                 },
                 QSize(400, 40), {normal()},
                 {{QStringLiteral("title"), TextKind, QRectF(0.02, 0.2, 0.4, 0.6)},
                  {QStringLiteral("close icon"), IconKind, QRectF(0.9, 0.1, 0.1, 0.8)}}});
    // Has no probes of its own; the test supplies the border probe when it meets this name.
    list.append({QStringLiteral("ZRFramelessWidget"),
                 [](QWidget* host) {
                     auto* f = new ZRFramelessWidget(1.0, host);
                     f->setWindowFlags(Qt::Widget);
                     return f;
                 },
                 QSize(400, 240), {normal()}, {}});
    list.append({QStringLiteral("ZRCalendarWidget days"),
                 [](QWidget* host) {
                     auto* c = new ZRCalendarWidget(1.0, host);
                     // A fixed date keeps the grid the same on every run. The cells chosen in the
                     // test are worked out for this month, so the two have to change together.
                     c->setSelectedDate(QDate(2025, 3, 12));
                     return c;
                 },
                 QSize(320, 470), {normal()}, {},
                 [](QWidget* w) -> QWidget* { return w->findChild<QTableView*>(); }});
    list.append({QStringLiteral("ZRCalendarNaviBar"),
                 [](QWidget* host) {
                     auto* c = new ZRCalendarWidget(1.0, host);
                     c->setSelectedDate(QDate(2025, 3, 12));
                     return c;
                 },
                 QSize(320, 470), {normal()},
                 {{QStringLiteral("month"), TextKind, QRectF(0.3, 0.2, 0.4, 0.6)},
                  {QStringLiteral("arrows"), IconKind, QRectF(0.0, 0.2, 0.25, 0.6)}},
                 [](QWidget* w) -> QWidget* { return w->findChild<ZRCalendarNaviBar*>(); }});
    list.append({QStringLiteral("ZRCalendarFooterBar"),
                 [](QWidget* host) { return new ZRCalendarWidget(1.0, host); }, QSize(320, 470), {normal()},
                 {{QStringLiteral("button text"), TextKind, QRectF(0.35, 0.2, 0.3, 0.6)}},
                 [](QWidget* w) -> QWidget* { return w->findChild<ZRCalendarFooterBar*>(); }});
    return list;
}

} // namespace

class TestThemeContrast : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The theme object is shared by the whole process and both tests leave it in a dark or high
    // contrast mode. Each test sets its own mode first, so their order does not matter.
    void cleanupTestCase() { ZRTheme::instance()->setMode(ZRTheme::Light); }

    // Low figures are collected rather than asserted on the spot, so one run reports all of them
    // after the whole table. Only a window that is not exposed or a part that is not found ends
    // the test early, before the table is printed.
    void everyControlInDarkAndHighContrast()
    {
        QVector<Row> rows;
        QStringList failures;
        for (ZRTheme::Mode mode : {ZRTheme::Dark, ZRTheme::HighContrast}) {
            ZRTheme::instance()->setMode(mode);
            const QString theme = mode == ZRTheme::Dark ? QStringLiteral("Dark") : QStringLiteral("HighContrast");
            const double textNeed = mode == ZRTheme::Dark ? 4.5 : 7.0;
            // Read after setMode(), so that outlines are compared with the page colour of the
            // theme being measured.
            const QColor page = QApplication::palette().color(QPalette::Window);
            for (const Control& c : controls()) {
                for (const State& s : c.states) {
                    // Each state gets a new host and a new control, so a pressed or checked state
                    // cannot leak into the next one. The host deletes the control at the end of
                    // the pass.
                    QWidget host;
                    host.setAutoFillBackground(true);
                    // 20 pixels more each way leave a margin of 10 on every side of the control,
                    // which is placed at (10, 10).
                    host.resize(c.size + QSize(20, 20));
                    QWidget* w = c.make(&host);
                    w->setGeometry(QRect(QPoint(10, 10), c.size));
                    host.show();
                    QVERIFY(QTest::qWaitForWindowExposed(&host));
                    // Applied once the window is up, and followed by processEvents() so that
                    // pending updates are handled before the render.
                    s.apply(w);
                    QCoreApplication::processEvents();
                    QWidget* target = c.part ? c.part(w) : w;
                    QVERIFY2(target, qPrintable(c.name));
                    const QImage img = TarnTest::render(target, page);
                    // TARN_CONTRAST_DIR=<dir> keeps every render, to look at a low figure.
                    if (qEnvironmentVariableIsSet("TARN_CONTRAST_DIR"))
                        img.save(QStringLiteral("%1/%2-%3-%4.png")
                                     .arg(qEnvironmentVariable("TARN_CONTRAST_DIR"), theme, c.name, s.name)
                                     .replace(QLatin1Char(' '), QLatin1Char('_')));

                    QVector<Probe> probes = c.probes;
                    if (c.name == QLatin1String("ZRCalendarWidget days")) {
                        // The day grid: six rows of seven days; March 2025 begins on a Saturday.
                        const double cw = 1.0 / 7, rh = 1.0 / 6;
                        // Insets each cell by 15% on every side to keep its neighbours out.
                        // cell(3, 2) gives x = 3.15 / 7 = 0.45 and y = 2.15 / 6 = 0.358, with a
                        // width of 0.1 and a height of 0.117.
                        auto cell = [cw, rh](int col, int row) {
                            return QRectF(col * cw + cw * 0.15, row * rh + rh * 0.15, cw * 0.7, rh * 0.7);
                        };
                        // With Sunday as the first column, row 0 runs from 23 February to 1 March.
                        // So cell(0, 0) is 23 February, cell(0, 1) is 2 March, and cell(3, 2) is
                        // Wednesday 12 March, the date selected in controls().
                        probes = {{QStringLiteral("day of the month"), TextKind, cell(0, 1)},
                                  {QStringLiteral("day of another month"), TextKind, cell(0, 0)},
                                  {QStringLiteral("selected day"), TextKind, cell(3, 2)}};
                    }
                    if (c.name == QLatin1String("ZRFramelessWidget")) {
                        // The leftmost pixel column, rows 60 to 159 of 240, far from the corners.
                        probes = {{QStringLiteral("window border"), OutlineKind, QRectF(0, 60, 1, 100), true}};
                    }
                    for (const Probe& p : probes) {
                        if (!s.enabled && p.kind != TextKind)
                            continue; // outlines and icons count for enabled controls
                        const QRect r = regionOf(p, img.size());
                        double ratio = 1.0;
                        if (p.kind == OutlineKind)
                            ratio = strongest(img, r, page);
                        else
                            ratio = strongest(img, r, mostCommon(img, r));
                        const double need = p.kind == TextKind ? textNeed : 3.0;
                        rows.append({theme, c.name, s.name, p.what, ratio, need});
                        // The small allowance keeps a ratio that equals its mark from failing
                        // through floating-point rounding.
                        if (ratio + 1e-9 < need)
                            failures << QStringLiteral("%1 %2 %3 %4: %5 < %6")
                                            .arg(theme, c.name, s.name, p.what)
                                            .arg(ratio, 0, 'f', 2)
                                            .arg(need);
                    }
                }
            }
        }

        std::printf("%-13s %-34s %-9s %-22s %7s %5s\n", "theme", "control", "state", "measured", "ratio", "need");
        QHash<QString, double> minimum;
        for (const Row& r : rows) {
            std::printf("%-13s %-34s %-9s %-22s %7.2f %5.1f%s\n", qPrintable(r.theme), qPrintable(r.control),
                        qPrintable(r.state), qPrintable(r.what), r.ratio, r.need, r.ratio < r.need ? "  LOW" : "");
            // Tells text from the rest by its mark: text needs 4.5 or 7, icons and outlines 3.
            const QString key = r.theme + (r.need >= 4.5 ? QStringLiteral(" text") : QStringLiteral(" icons/outlines"));
            // The first ratio of a group is taken as it is. A missing key reads as 0 from the
            // hash, which would win every qMin().
            minimum[key] = minimum.contains(key) ? qMin(minimum[key], r.ratio) : r.ratio;
        }
        for (auto it = minimum.constBegin(); it != minimum.constEnd(); ++it)
            std::printf("minimum %-28s %.2f\n", qPrintable(it.key()), it.value());
        std::fflush(stdout);
        // Guards against a pass in which nothing was measured, since an empty failure list alone
        // would look like success.
        QVERIFY(!rows.isEmpty());
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1Char('\n'))));
    }

    // High contrast draws the keyboard focus ring at least 2 px times the ratio, in a colour at
    // 3:1 with the page.
    void highContrastFocusRing_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("1") << 1.0;
        QTest::newRow("2") << 2.0;
    }
    // Finds the ring by its colour along the button's middle row and measures how thick it is at
    // the left edge. The thickness must grow with the ratio: at least 2 pixels at 1 and 4 at 2.
    void highContrastFocusRing()
    {
        QFETCH(double, ratio);
        ZRTheme::instance()->setMode(ZRTheme::HighContrast);
        QWidget host;
        host.resize(200, 100);
        // Created before `b`, so it precedes it in the tab order, which follows the order of
        // creation.
        auto* first = new ZRTextButton(ZRTextButton::BlueOutline, ratio, &host);
        auto* b = new ZRTextButton(ZRTextButton::BlueOutline, ratio, &host);
        first->setGeometry(0, 0, 10, 10);
        b->setText(QStringLiteral("Focus"));
        b->setGeometry(20, 20, 140, 50);
        b->setFocusPolicy(Qt::StrongFocus);
        // The tab reason makes this count as keyboard focus, the case the ring is for. Without
        // focus there is no ring to measure, so the test is skipped rather than failed.
        if (!TarnTest::showWithFocus(&host, b, Qt::TabFocusReason))
            QSKIP("the platform does not give keyboard focus here");
        QCoreApplication::processEvents();
        const QColor page = QApplication::palette().color(QPalette::Window);
        const QImage img = TarnTest::render(b, page);
        const QColor ring = ZRTheme::instance()->color(ZRTheme::FocusRing);
        QVERIFY(ZRTheme::contrast(ring, page) >= 3.0);
        int width = 0;
        for (int x = 0; x < img.width() / 2; ++x) {
            // Pixels before the ring are passed over, and the first other colour after it ends the
            // count: two other pixels, three ring pixels, then another colour give a width of 3.
            // If the ring colour never appears the width stays 0 and the check below fails. The
            // tolerance of 40 admits slightly blended pixels.
            if (!TarnTest::fuzzyColor(img.pixelColor(x, img.height() / 2), ring, 40)) {
                if (width > 0)
                    break;
                continue;
            }
            ++width;
        }
        QVERIFY2(width >= 2 * ratio, qPrintable(QStringLiteral("ring %1 px at ratio %2").arg(width).arg(ratio)));
    }
};

TARN_TEST_MAIN(TestThemeContrast)

#include "tst_themecontrast.moc"
