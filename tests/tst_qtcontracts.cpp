// SPDX-License-Identifier: MIT
// Each control that derives from a Qt class, driven through a pointer to that class with the
// class's own public setters and signals, must keep what the Qt class documents: a program (or
// a form, or a generic tool) that knows only the Qt class gets what Qt promises. Where the
// library differs on purpose, the row says so and checks the library's behaviour instead.
#include "tarntest.h"

#include <zrbutton.h>
#include <zrcalendarcontrol.h>
#include <zrcheckbox.h>
#include <zrcombobox.h>
#include <zrcomboedit.h>
#include <zrframe.h>
#include <zrheaderview.h>
#include <zrhovertiptext.h>
#include <zrimagebutton.h>
#include <zrlineedit.h>
#include <zrlistview.h>
#include <zrmenu.h>
#include <zrmousearea.h>
#include <zrnormaltextinput.h>
#include <zrpushbutton.h>
#include <zrradiobutton.h>
#include <zrroundedimagebutton.h>
#include <zrscrollbar.h>
#include <zrslider.h>
#include <zrswitchbutton.h>
#include <zrtext.h>
#include <zrtextbutton.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QVBoxLayout>

#include <functional>
#include <memory>

// Makes the control under test in a parent.
using Make = std::function<QWidget*(QWidget* parent)>;
Q_DECLARE_METATYPE(Make)

namespace {

// A shown, active window holding the control under test, for the rows that need focus or keys.
struct Host
{
    QWidget window;
    QWidget* control = nullptr;

    explicit Host(const Make& make)
    {
        auto* layout = new QVBoxLayout(&window);
        control = make(&window);
        layout->addWidget(control);
        window.resize(320, 200);
    }
    bool show() { return TarnTest::showWithFocus(&window, &window, Qt::OtherFocusReason); }
};

QFont contractFont()
{
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(17);
    f.setItalic(true);
    return f;
}

// Enabled and font are QWidget's; every control keeps them as set.
void checkWidgetBasics(QWidget* w)
{
    w->setEnabled(false);
    QVERIFY(!w->isEnabled());
    w->setEnabled(true);
    QVERIFY(w->isEnabled());
    w->setFont(contractFont());
    QCOMPARE(w->font().pixelSize(), 17);
    QVERIFY(w->font().italic());
}

} // namespace

class TestQtContracts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void abstractButton_data();
    void abstractButton();
    void label_data();
    void label();
    void lineEdit_data();
    void lineEdit();
    void valueControl_data();
    void valueControl();
    void comboBox();
    void itemViews();
    void menu();
    void calendar();
    void frame();
};

// ---- QAbstractButton: text, checked, shortcut, click, enabled, font, focus ----

void TestQtContracts::abstractButton_data()
{
    QTest::addColumn<QString>("check");
    QTest::addColumn<Make>("make");
    const QList<std::pair<const char*, Make>> controls = {
        {"ZRPushButton", [](QWidget* p) { return new ZRPushButton(p); }},
        {"ZRButton", [](QWidget* p) { return new ZRButton(p); }},
        {"ZRImageButton", [](QWidget* p) { return new ZRImageButton(p); }},
        {"ZRTextButton", [](QWidget* p) { return new ZRTextButton(p); }},
        {"ZRRoundedImageButton", [](QWidget* p) { return new ZRRoundedImageButton(p); }},
        {"ZRCheckBox", [](QWidget* p) { return new ZRCheckBox(p); }},
        {"ZRRadioButton", [](QWidget* p) { return new ZRRadioButton(p); }},
        {"ZRSwitchButton", [](QWidget* p) { return new ZRSwitchButton(p); }},
        {"ZRMouseArea", [](QWidget* p) { return new ZRMouseArea(p); }},
    };
    for (const char* check : {"text", "checked", "shortcut", "click", "enabled and font", "focus"}) {
        for (const auto& [name, make] : controls)
            QTest::addRow("%s: %s", name, check) << QString::fromLatin1(check) << make;
    }
}

void TestQtContracts::abstractButton()
{
    QFETCH(QString, check);
    QFETCH(Make, make);
    Host host(make);
    auto* b = qobject_cast<QAbstractButton*>(host.control);
    QVERIFY(b);
    const QString className = QString::fromLatin1(b->metaObject()->className());
    const bool radio = className == QLatin1String("ZRRadioButton");

    if (check == QLatin1String("text")) {
        b->setText(QStringLiteral("Chemistry"));
        QVERIFY(host.show());
        b->resize(b->width() + 10, b->height());
        if (radio) {
            // Deliberate: a radio button shows its elided name, which replaces any text on
            // show and resize; the name is the property to set.
            QCOMPARE(b->text(), QString());
            static_cast<ZRRadioButton*>(b)->setName(QStringLiteral("Chemistry"));
            b->resize(b->width() + 10, b->height());
        }
        QCOMPARE(b->text(), QStringLiteral("Chemistry"));
    } else if (check == QLatin1String("checked")) {
        b->setCheckable(true);
        b->setChecked(false);
        QSignalSpy toggled(b, &QAbstractButton::toggled);
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        b->setChecked(true);
        QVERIFY(b->isChecked());
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(toggled.at(0).at(0).toBool(), true);
        QCOMPARE(clicked.count(), 0); // setChecked() is not a click
        b->setChecked(true);
        QCOMPARE(toggled.count(), 1); // unchanged: no signal
        if (!radio) {
            b->click();
            QVERIFY(!b->isChecked());
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.at(0).at(0).toBool(), false);
            QCOMPARE(toggled.count(), 2);
        }
    } else if (check == QLatin1String("shortcut")) {
        const QKeySequence keys(QStringLiteral("Ctrl+K"));
        // A text of its own first: a shortcut outlives the text shown after it was set.
        if (radio)
            static_cast<ZRRadioButton*>(b)->setName(QStringLiteral("Chemistry"));
        else
            b->setText(QStringLiteral("Chemistry"));
        b->setShortcut(keys);
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        QVERIFY(host.show());
        b->resize(b->width() + 10, b->height());
        QCOMPARE(b->shortcut(), keys);
        QTest::keySequence(&host.window, keys);
        QTRY_COMPARE(clicked.count(), 1);
    } else if (check == QLatin1String("click")) {
        QSignalSpy pressed(b, &QAbstractButton::pressed);
        QSignalSpy released(b, &QAbstractButton::released);
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        b->click();
        QCOMPARE(pressed.count(), 1);
        QCOMPARE(released.count(), 1);
        QCOMPARE(clicked.count(), 1);
        // A disabled button does not click.
        b->setEnabled(false);
        b->click();
        QCOMPARE(clicked.count(), 1);
    } else if (check == QLatin1String("enabled and font")) {
        checkWidgetBasics(b);
    } else if (check == QLatin1String("focus")) {
        QVERIFY(host.show());
        if (className == QLatin1String("ZRMouseArea")) {
            // Deliberate: a mouse area is an invisible pointer target laid over other
            // controls; it never takes the keyboard focus.
            QCOMPARE(b->focusPolicy(), Qt::NoFocus);
            return;
        }
        QVERIFY(b->focusPolicy() & Qt::TabFocus);
        b->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(b->hasFocus());
        // Space clicks the focused button, as on a QAbstractButton.
        QSignalSpy clicked(b, &QAbstractButton::clicked);
        QTest::keyClick(b, Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
    }
}

// ---- QLabel: text through QLabel's setters, clear, setNum, enabled, font ----

void TestQtContracts::label_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("ZRText") << Make([](QWidget* p) { return new ZRText(p); });
    QTest::newRow("ZRHoverTipText") << Make([](QWidget* p) { return new ZRHoverTipText(p); });
}

void TestQtContracts::label()
{
    QFETCH(Make, make);
    Host host(make);
    auto* l = qobject_cast<QLabel*>(host.control);
    QVERIFY(l);
    auto* own = qobject_cast<ZRText*>(l);
    l->setText(QStringLiteral("Physics"));
    QCOMPARE(l->text(), QStringLiteral("Physics"));
    QCOMPARE(own->text(), QStringLiteral("Physics"));
    l->setNum(42);
    QCOMPARE(l->text(), QStringLiteral("42"));
    QCOMPARE(own->text(), QStringLiteral("42"));
    l->clear();
    QCOMPARE(l->text(), QString());
    QCOMPARE(own->text(), QString());
    QVERIFY(host.show());
    l->setText(QStringLiteral("Physics"));
    QCOMPARE(l->text(), QStringLiteral("Physics"));
    checkWidgetBasics(l);
    // A label takes no focus, as QLabel.
    QCOMPARE(l->focusPolicy(), Qt::NoFocus);
}

// ---- QLineEdit: text, textChanged, clear, read only, typing, enabled, font, focus ----

void TestQtContracts::lineEdit_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("ZRLineEdit") << Make([](QWidget* p) { return new ZRLineEdit(p); });
    QTest::newRow("ZRNormalTextInput") << Make([](QWidget* p) { return new ZRNormalTextInput(p); });
    QTest::newRow("ZRComboEdit") << Make([](QWidget* p) { return new ZRComboEdit(p); });
}

void TestQtContracts::lineEdit()
{
    QFETCH(Make, make);
    Host host(make);
    auto* e = qobject_cast<QLineEdit*>(host.control);
    QVERIFY(e);
    QSignalSpy changed(e, &QLineEdit::textChanged);
    QSignalSpy edited(e, &QLineEdit::textEdited);
    e->setText(QStringLiteral("abc"));
    QCOMPARE(e->text(), QStringLiteral("abc"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(edited.count(), 0); // only typing is an edit
    e->setText(QStringLiteral("abc"));
    QCOMPARE(changed.count(), 1);
    e->clear();
    QCOMPARE(e->text(), QString());
    QCOMPARE(changed.count(), 2);

    QVERIFY(host.show());
    QVERIFY(e->focusPolicy() & Qt::TabFocus);
    e->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(e->hasFocus());
    QTest::keyClicks(e, QStringLiteral("xy"));
    QCOMPARE(e->text(), QStringLiteral("xy"));
    QCOMPARE(edited.count(), 2);
    e->setReadOnly(true);
    QTest::keyClicks(e, QStringLiteral("z"));
    QCOMPARE(e->text(), QStringLiteral("xy"));
    e->setReadOnly(false);
    checkWidgetBasics(e);
}

// ---- QAbstractSlider: range, value, valueChanged, clamping, enabled, font ----

void TestQtContracts::valueControl_data()
{
    QTest::addColumn<Make>("make");
    QTest::newRow("ZRSlider") << Make([](QWidget* p) { return new ZRSlider(p); });
    QTest::newRow("ZRScrollBar") << Make([](QWidget* p) { return new ZRScrollBar(p); });
}

void TestQtContracts::valueControl()
{
    QFETCH(Make, make);
    Host host(make);
    auto* s = qobject_cast<QAbstractSlider*>(host.control);
    QVERIFY(s);
    s->setRange(0, 10);
    QSignalSpy changed(s, &QAbstractSlider::valueChanged);
    s->setValue(4);
    QCOMPARE(s->value(), 4);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toInt(), 4);
    s->setValue(4);
    QCOMPARE(changed.count(), 1);
    s->setValue(25); // clamped to the range
    QCOMPARE(s->value(), 10);
    s->setRange(0, 6); // the value follows a smaller range
    QCOMPARE(s->value(), 6);
    QSignalSpy action(s, &QAbstractSlider::actionTriggered);
    if (qobject_cast<ZRSlider*>(s)) {
        // Deliberate: the slider's single and page steps are 0, so that keys and clicks on
        // the groove do not move it; a step it is given through QAbstractSlider works.
        QCOMPARE(s->singleStep(), 0);
        QCOMPARE(s->pageStep(), 0);
        s->triggerAction(QAbstractSlider::SliderSingleStepSub);
        QCOMPARE(s->value(), 6);
        s->setSingleStep(1);
        action.clear();
    }
    s->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QCOMPARE(s->value(), 5);
    QCOMPARE(action.count(), 1);
    checkWidgetBasics(s);
}

// ---- QComboBox: items, current index, currentIndexChanged, clear, enabled, font, focus ----

void TestQtContracts::comboBox()
{
    Host host([](QWidget* p) { return new ZRComboBox(p); });
    auto* c = qobject_cast<QComboBox*>(host.control);
    QVERIFY(c);
    c->addItems({QStringLiteral("Art"), QStringLiteral("Biology"), QStringLiteral("Chemistry")});
    QCOMPARE(c->count(), 3);
    QCOMPARE(c->currentIndex(), 0); // the first item added becomes current
    QSignalSpy index(c, qOverload<int>(&QComboBox::currentIndexChanged));
    QSignalSpy text(c, &QComboBox::currentTextChanged);
    c->setCurrentIndex(2);
    QCOMPARE(c->currentText(), QStringLiteral("Chemistry"));
    QCOMPARE(index.count(), 1);
    QCOMPARE(index.at(0).at(0).toInt(), 2);
    QCOMPARE(text.count(), 1);
    c->setCurrentIndex(2);
    QCOMPARE(index.count(), 1);
    c->setCurrentText(QStringLiteral("Biology"));
    QCOMPARE(c->currentIndex(), 1);
    c->clear();
    QCOMPARE(c->count(), 0);
    QCOMPARE(c->currentIndex(), -1);
    QCOMPARE(index.count(), 3);
    checkWidgetBasics(c);
    QVERIFY(host.show());
    c->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(c->hasFocus());
}

// ---- QListView and QHeaderView: model, current index, sections ----

void TestQtContracts::itemViews()
{
    QWidget window;
    auto* list = new ZRListView(1.0, &window);
    QListView* view = list;
    QStringListModel model({QStringLiteral("Art"), QStringLiteral("Biology")});
    view->setModel(&model);
    QCOMPARE(view->model(), &model);
    QSignalSpy current(view->selectionModel(), &QItemSelectionModel::currentChanged);
    view->setCurrentIndex(model.index(1));
    QCOMPARE(view->currentIndex(), model.index(1));
    QCOMPARE(current.count(), 1);
    checkWidgetBasics(view);

    QStandardItemModel table(2, 3);
    auto* header = new ZRHeaderView(Qt::Horizontal, &window);
    QHeaderView* h = header;
    h->setModel(&table);
    QCOMPARE(h->count(), 3);
    QCOMPARE(h->orientation(), Qt::Horizontal);
    QSignalSpy resized(h, &QHeaderView::sectionResized);
    h->resizeSection(1, 77);
    QCOMPARE(h->sectionSize(1), 77);
    QCOMPARE(resized.count(), 1);
    h->setSectionHidden(2, true);
    QVERIFY(h->isSectionHidden(2));
}

// ---- QMenu: actions added through QMenu, triggered ----

void TestQtContracts::menu()
{
    ZRMenu own;
    QMenu* m = &own;
    QAction* open = m->addAction(QStringLiteral("Open"));
    QAction* close = m->addAction(QStringLiteral("Close"));
    QCOMPARE(m->actions(), (QList<QAction*>{open, close}));
    QSignalSpy triggered(m, &QMenu::triggered);
    close->trigger();
    QCOMPARE(triggered.count(), 1);
    QCOMPARE(triggered.at(0).at(0).value<QAction*>(), close);
    m->clear();
    QVERIFY(m->actions().isEmpty());
    checkWidgetBasics(m);
}

// ---- QCalendarWidget: selected date, range, page, signals ----

void TestQtContracts::calendar()
{
    ZRCalendarControl own;
    QCalendarWidget* c = &own;
    QSignalSpy selection(c, &QCalendarWidget::selectionChanged);
    QSignalSpy page(c, &QCalendarWidget::currentPageChanged);
    c->setSelectedDate(QDate(2024, 3, 15));
    QCOMPARE(c->selectedDate(), QDate(2024, 3, 15));
    QCOMPARE(selection.count(), 1);
    QCOMPARE(c->yearShown(), 2024);
    QCOMPARE(c->monthShown(), 3);
    c->setMinimumDate(QDate(2024, 4, 1)); // the selection moves into the range
    QCOMPARE(c->selectedDate(), QDate(2024, 4, 1));
    c->setCurrentPage(2024, 6);
    QCOMPARE(c->monthShown(), 6);
    QVERIFY(page.count() >= 1);
    QCOMPARE(page.last().at(1).toInt(), 6);
    checkWidgetBasics(c);
}

// ---- QFrame: shape, shadow, line width ----

void TestQtContracts::frame()
{
    ZRFrame own;
    QFrame* f = &own;
    f->setFrameShape(QFrame::Box);
    f->setFrameShadow(QFrame::Sunken);
    f->setLineWidth(3);
    QCOMPARE(f->frameShape(), QFrame::Box);
    QCOMPARE(f->frameShadow(), QFrame::Sunken);
    QCOMPARE(f->lineWidth(), 3);
    checkWidgetBasics(f);
}

TARN_TEST_MAIN(TestQtContracts)
#include "tst_qtcontracts.moc"
