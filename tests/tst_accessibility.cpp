// SPDX-License-Identifier: MIT
// Every exported control, shown in a window as an application would build it, seen the way
// a screen reader sees it: whatever can take focus or be clicked has a name and a role that
// fits it, icon buttons are named in words, pictures are graphics, the loading indicator is a
// busy progress indicator while it turns, and the calendar offers its date and its day cells.
#include "tarntest.h"

#include <zrabstractfooterbar.h>
#include <zrarrowtooltip.h>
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
#include <zrframe.h>
#include <zrframelesswidget.h>
#include <zrheaderview.h>
#include <zrhovertiptext.h>
#include <zrimage.h>
#include <zrimagebutton.h>
#include <zrline.h>
#include <zrlineedit.h>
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
#include <zrradiobutton.h>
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
#include <QCheckBox>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>

#include <algorithm>

namespace {

// Qt keeps the interface in its own cache and owns it, so callers here use the pointer without
// deleting it. The result can be null, which is why the walk over all widgets checks it before
// reading a role or state.
QAccessibleInterface* iface(QWidget* w)
{
    return QAccessible::queryAccessibleInterface(w);
}

// A widget without an interface reads as an empty name, so comparing it with an expected name
// fails as an ordinary test failure instead of dereferencing null.
QString nameOf(QWidget* w)
{
    QAccessibleInterface* i = iface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

// The library class a widget is an instance of (the most derived "ZR" class).
QString libraryClass(const QObject* o)
{
    // The climb starts at the object's own class, so the first match is the most derived one. A
    // subclass without the prefix counts as its nearest "ZR" ancestor, and a plain Qt widget such
    // as QLabel ends the loop and gives an empty string.
    for (const QMetaObject* mo = o->metaObject(); mo; mo = mo->superClass()) {
        const QString name = QString::fromLatin1(mo->className());
        if (name.startsWith(QLatin1String("ZR")))
            return name;
    }
    return QString();
}

// Testing the TabFocus bit also accepts StrongFocus and WheelFocus, which contain it, but not
// ClickFocus alone. The cast adds every QAbstractButton whatever its focus policy, because a
// button that refuses the keyboard can still be clicked.
bool takesFocusOrClicks(QWidget* w)
{
    return (w->focusPolicy() & Qt::TabFocus) || qobject_cast<QAbstractButton*>(w);
}

} // namespace

// The fixture is rebuilt around each test: init() creates one set of windows, the test reads or
// changes it through the pointers below, and cleanup() destroys it. The data-driven tests get a
// fresh set for each row too, so no test may rely on what another one left behind.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void everyControlIsNamedAndHasAFittingRole();
    void libraryClassesHaveTheirRoles_data();
    void libraryClassesHaveTheirRoles();
    void iconButtonsAreNamedInWords_data();
    void iconButtonsAreNamedInWords();
    void maximizeButtonNameFollowsTheState();
    void imageButtonNameFollowsToolTipTextUntilNamed();
    void editsAreNamedAfterTheirPlaceholder();
    void loadingIsBusyOnlyWhileTurning();
    void calendarOffersItsDateAndDayCells();
    void headerWidgetsAreInTheTable_data();
    void headerWidgetsAreInTheTable();
    void changesAreAnnounced();

private:
    void buildWindows();
    // Owns the top-level windows; everything inside them goes when they are deleted. Only
    // parentless widgets belong here, as a child of another entry would be deleted twice.
    QList<QWidget*> m_windows;
    // Filled by the walk in everyControlIsNamedAndHasAFittingRole() and then compared with the
    // list of expected classes.
    QSet<QString> m_seenClasses;
    // This pointer and the ones below only borrow widgets that live in the windows of m_windows.
    // They dangle after cleanup() until the next init() assigns them again.
    ZRFramelessWidget* m_frameless = nullptr;
    ZRBaseStyleTitleBar* m_titleBar = nullptr;
    ZRCalendarWidget* m_calendar = nullptr;
    ZRComboEdit* m_comboEdit = nullptr;
    ZRNormalTextInput* m_textInput = nullptr;
    ZRLoading* m_loading = nullptr;
};

void TestAccessibility::init()
{
    // A QVERIFY that fails inside buildWindows() returns only from that function, but Qt Test
    // records the failure and does not run the test function that would have followed.
    buildWindows();
}

void TestAccessibility::cleanup()
{
    // qDeleteAll() destroys the windows but leaves their pointers in the list, so the list must be
    // cleared before the next build appends to it.
    qDeleteAll(m_windows);
    m_windows.clear();
    m_seenClasses.clear();
}

// One of every exported widget class, given what an application gives it: texts, tool tips,
// placeholders, buddy labels for the controls only the application can describe.
void TestAccessibility::buildWindows()
{
    m_frameless = new ZRFramelessWidget(1.0);
    // The cast gives null if the frameless window has a title bar of another class; the check
    // stops the build before the calls below would use it.
    m_titleBar = qobject_cast<ZRBaseStyleTitleBar*>(m_frameless->titleBar());
    QVERIFY(m_titleBar);
    m_titleBar->setTitleText(QStringLiteral("Schedule"));
    m_titleBar->setTitleVisible(true);
    // The walk skips invisible widgets, so the optional buttons are switched on to have their
    // names and roles checked as well.
    m_titleBar->setMaxBtnVisible(true);
    m_titleBar->setRefreshBtnVisible(true);
    m_titleBar->setClearCacheBtnVisible(true);
    m_titleBar->setExportBtnVisible(true);

    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    int cell = 0;
    // Fills the grid six to a row: cell 7 lands in row 1, column 1. The counter is captured by
    // reference, so it is shared with the lambda below. The widget is returned as a plain QWidget
    // pointer to let calls such as setFixedSize() be chained.
    const auto add = [grid, &cell](QWidget* w) {
        grid->addWidget(w, cell / 6, cell % 6);
        ++cell;
        return w;
    };
    // Takes two cells, one for the label and one for its control, which may fall on different
    // rows. Qt finds a buddy label among the children of the control's parent, so both must be
    // children of the page for the label's text to become the control's name.
    const auto labelled = [grid, &cell, page](const QString& text, QWidget* w) {
        auto* label = new QLabel(text, page);
        label->setBuddy(w);
        grid->addWidget(label, cell / 6, cell % 6);
        ++cell;
        grid->addWidget(w, cell / 6, cell % 6);
        ++cell;
    };

    auto* push = new ZRPushButton(page);
    push->setText(QStringLiteral("Save"));
    add(push);
    auto* composite = new ZRButton(page);
    composite->setButtonText(QStringLiteral("Courses"));
    add(composite);
    // The button shows only a picture, so the tool tip text is the one source its name can come
    // from.
    auto* imageButton = new ZRImageButton(QStringLiteral(":/Icons/controls/dialog_refresh_primary.svg"),
                                          ZRControlsEnums::AutoState, page);
    imageButton->setToolTipText(QStringLiteral("Reload lessons"));
    imageButton->setFixedSize(24, 24);
    add(imageButton);
    // The text is set as a property because add() returns a QWidget pointer, which has no
    // setText().
    add(new ZRTextButton(ZRTextButton::BlueFill, 1.0, page))->setProperty("text", QStringLiteral("Join"));
    add(new ZRCheckBox(QStringLiteral("Remember me"), 1.0, page));
    auto* radio = new ZRRadioButton(1.0, page);
    radio->setName(QStringLiteral("Morning lessons, from eight to twelve"));
    add(radio);
    labelled(QStringLiteral("Dark mode"), new ZRSwitchButton(1.0, page));
    add(new ZRMouseArea(page))->setFixedSize(20, 20);
    add(new ZRFrame(1.0, page));
    // Created without a parent on purpose of the call's signature only: adding it to the grid
    // makes the page its parent, so it is found by findChildren() and deleted with the window.
    add(new ZRLine(1.0, nullptr));
    auto* scroll = new ZRScrollBar(page, 1.0);
    labelled(QStringLiteral("Position"), scroll);
    labelled(QStringLiteral("Brightness"), new ZRSlider(1.0, page));
    add(new ZRVolumeBar(1.0, page));
    add(new ZRText(QStringLiteral("Plain text"), page));
    auto* hover = new ZRHoverTipText(page);
    hover->setText(QStringLiteral("Hover text"));
    add(hover);
    auto* lineEdit = new ZRLineEdit(page);
    lineEdit->setPlaceholderText(QStringLiteral("Search"));
    add(lineEdit);
    m_textInput = new ZRNormalTextInput(1.0, page);
    m_textInput->setPlaceholderText(QStringLiteral("Name"));
    m_textInput->setText(QStringLiteral("Ada"));
    add(m_textInput);
    m_comboEdit = new ZRComboEdit(true, 1.0, page);
    m_comboEdit->setPlaceholderText(QStringLiteral("Subject"));
    // The edit is the model's parent, so the model lives exactly as long as the control that shows
    // it. The list view further down owns its model in the same way.
    auto* subjects = new QStandardItemModel(m_comboEdit);
    for (const char* s : {"Chemistry", "Physics"})
        subjects->appendRow(new QStandardItem(QString::fromLatin1(s)));
    m_comboEdit->setModel(subjects);
    m_comboEdit->setItemDelegate(new QStyledItemDelegate(m_comboEdit));
    add(m_comboEdit);
    auto* combo = new ZRComboBox(page);
    combo->addItems({QStringLiteral("Grade 1"), QStringLiteral("Grade 2")});
    labelled(QStringLiteral("Grade"), combo);
    auto* list = new ZRListView(1.0, page);
    auto* listModel = new QStandardItemModel(list);
    listModel->appendRow(new QStandardItem(QStringLiteral("Lesson 1")));
    list->setModel(listModel);
    // A list has no text of its own to be named by, so the name is given directly, as an
    // application would have to do.
    list->setAccessibleName(QStringLiteral("Lessons"));
    add(list);
    auto* headerView = new ZRHeaderView(Qt::Horizontal, page);
    add(headerView);
    add(new ZRImage(page))->setFixedSize(20, 20);
    add(new ZRLocalImage(page))->setFixedSize(20, 20);
    add(new ZRRoundImage(page))->setFixedSize(20, 20);
    auto* avatar = new ZRRoundedImageButton(QStringLiteral(":/Icons/controls/dialog_min_primary.svg"), page);
    avatar->setToolTip(QStringLiteral("My profile"));
    avatar->setFixedSize(32, 32);
    add(avatar);
    m_loading = new ZRLoading(1.0, page);
    add(m_loading)->setFixedSize(40, 40);
    auto* tipsLoading = new ZRTipsLoading(1.0, page);
    tipsLoading->setTipsText(QStringLiteral("Loading lessons"));
    tipsLoading->setTipsButtonText(QStringLiteral("Cancel"));
    add(tipsLoading);
    add(new ZRCountdownAnimation(1.0, page))->setFixedSize(40, 40);
    m_calendar = new ZRCalendarWidget(1.0, page);
    m_calendar->initlize();
    add(m_calendar);
    // These parts stand beside the ones the calendar widget brings itself. Tests that mean the
    // calendar's own parts must therefore start from m_calendar and not search the whole window.
    add(new ZRCalendarNaviBar(1.0, page));
    add(new ZRCalendarFooterBar(1.0, page));
    add(new ZRCalendarControl(1.0, page));
    add(new ZRStyledMaskFrame(1.0, page));
    add(new ZRWidget(1.0, page));
    add(new ZRAbstractFooterbar(1.0, page));
    add(new ZRResizeWidget(1.0, page))->setFixedSize(60, 60);
    add(new ZRResizeMask(1.0, page))->setFixedSize(20, 20);
    add(new ZRMouseOverlay(1.0, page))->setFixedSize(20, 20);
    // The page must end up inside the frameless window before the tests run, since they look for
    // its controls with findChildren() on that window.
    m_frameless->setContentWidget(page);
    m_frameless->show();
    m_windows << m_frameless;

    // Separate windows.
    auto* popup = new ZRPopup(1.0);
    popup->resize(60, 40);
    m_windows << popup;
    auto* popupEx = new ZRPopupEx(1.0);
    m_windows << popupEx;
    auto* menu = new ZRMenu;
    auto* entry = new ZRTextButton(1.0);
    entry->setText(QStringLiteral("Open"));
    menu->addItem(entry);
    m_windows << menu;
    auto* toast = new ZRToast(1.0);
    toast->setText(QStringLiteral("Saved"));
    m_windows << toast;
    auto* tip = new ZRToolTip(1.0);
    tip->setToolTipText(QStringLiteral("Tip"));
    m_windows << tip;
    auto* arrowTip = new ZRArrowToolTip(1.0);
    arrowTip->setToolTipText(QStringLiteral("Arrow tip"));
    m_windows << arrowTip;
    auto* rowTips = new ZRRowTipsWidget(1.0);
    rowTips->setTipsText(QStringLiteral("Row tips"));
    m_windows << rowTips;
    // The casts give the braced list one element type, which the loop needs to deduce it. The menu
    // is left out because it is opened through popup() below.
    for (QWidget* w : {static_cast<QWidget*>(popup), static_cast<QWidget*>(popupEx), static_cast<QWidget*>(toast),
                       static_cast<QWidget*>(tip), static_cast<QWidget*>(arrowTip), static_cast<QWidget*>(rowTips)})
        w->show();
    // popup() returns at once, whereas exec() would block here until the menu closed.
    menu->popup(QPoint(10, 10));
    // The subject list is opened as well, so the tests meet this control in its open state.
    m_comboEdit->showPopup();
    // Waiting for exposure lets the layouts run and the show events arrive. Later checks depend on
    // that: the walk asks for visibility, and the icon buttons are sorted by their positions.
    QVERIFY(QTest::qWaitForWindowExposed(m_frameless));
}

// Gathers every widget of every window, then collects all the naming and role faults before
// failing, so one run reports the complete list. The second half guards the first: a class that
// never became visible would otherwise pass unnoticed.
void TestAccessibility::everyControlIsNamedAndHasAFittingRole()
{
    // Membership shows only that the role belongs to some kind of control. Which role a particular
    // class must have is pinned down in libraryClassesHaveTheirRoles().
    const QSet<QAccessible::Role> controlRoles{
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton, QAccessible::EditableText,
        QAccessible::ComboBox,   QAccessible::Slider,       QAccessible::ScrollBar,   QAccessible::List,
        QAccessible::Table,      QAccessible::ProgressBar,  QAccessible::SpinBox,     QAccessible::ButtonMenu,
        QAccessible::PopupMenu,  QAccessible::ButtonDropDown};
    QStringList faults;
    QList<QWidget*> all;
    for (QWidget* window : qAsConst(m_windows)) {
        // findChildren() searches all levels below the window but leaves out the window itself, so
        // it is added separately.
        all << window;
        all << window->findChildren<QWidget*>();
    }
    for (QWidget* w : qAsConst(all)) {
        // A hidden widget is not recorded as seen either, so a library class whose only instance
        // is hidden turns up in the missing list at the end.
        if (!w->isVisible())
            continue;
        const QString cls = libraryClass(w);
        // Recorded before the focus filter below, so that classes such as lines and pictures,
        // which may take neither focus nor clicks, still count as covered.
        if (!cls.isEmpty())
            m_seenClasses.insert(cls);
        QAccessibleInterface* i = iface(w);
        // Applies to plain Qt widgets too. It stops the test at once instead of adding a fault,
        // because the following lines dereference the interface.
        QVERIFY2(i, qPrintable(QString::fromLatin1(w->metaObject()->className())));
        // A widget that hands its focus on is checked through the one that takes it.
        if (i->state().invisible || !takesFocusOrClicks(w) || w->focusProxy())
            continue;
        // Identifies the widget by class, object name and parent class, as many of them have no
        // object name. All three go into one arg() call, so a percent sign in an object name is
        // not taken for a placeholder.
        const QString where = QStringLiteral("%1 (%2, \"%3\")")
                                  .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                                       w->parentWidget() ? QString::fromLatin1(w->parentWidget()->metaObject()->className())
                                                         : QString());
        // A name made only of spaces tells a listener nothing, so it counts as no name.
        if (i->text(QAccessible::Name).trimmed().isEmpty())
            faults << QStringLiteral("no name: ") + where;
        if (!controlRoles.contains(i->role()))
            faults << QStringLiteral("role %1: ").arg(int(i->role())) + where;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));

    // The walk saw every exported widget class.
    const QStringList expected{
        "ZRFramelessWidget", "ZRBaseStyleTitleBar", "ZRPushButton",   "ZRButton",          "ZRImageButton",
        "ZRTextButton",      "ZRCheckBox",          "ZRRadioButton",  "ZRSwitchButton",    "ZRFrame",
        "ZRLine",            "ZRScrollBar",         "ZRSlider",       "ZRVolumeBar",       "ZRText",
        "ZRHoverTipText",    "ZRLineEdit",          "ZRNormalTextInput", "ZRComboEdit",    "ZRComboBox",
        "ZRListView",        "ZRHeaderView",        "ZRImage",        "ZRLocalImage",      "ZRRoundImage",
        "ZRRoundedImageButton", "ZRLoading",        "ZRTipsLoading",  "ZRCountdownAnimation", "ZRCalendarWidget",
        "ZRCalendarNaviBar", "ZRCalendarFooterBar", "ZRCalendarControl", "ZRStyledMaskFrame", "ZRWidget",
        "ZRAbstractFooterbar", "ZRResizeWidget",    "ZRResizeMask",   "ZRPopup",           "ZRPopupEx",
        "ZRMenu",            "ZRToast",             "ZRToolTip",      "ZRArrowToolTip",    "ZRRowTipsWidget"};
    QStringList missing;
    // libraryClass() reports only the most derived library class, so a base class is not covered
    // by its subclasses: ZRWidget, for instance, needs an instance of its own.
    for (const QString& cls : expected) {
        if (!m_seenClasses.contains(cls))
            missing << cls;
    }
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String(", "))));
}

void TestAccessibility::libraryClassesHaveTheirRoles_data()
{
    QTest::addColumn<QString>("className");
    // Roles are carried and compared as int, so a mismatch prints both numbers.
    QTest::addColumn<int>("role");
    QTest::newRow("image button") << "ZRImageButton" << int(QAccessible::PushButton);
    QTest::newRow("text button") << "ZRTextButton" << int(QAccessible::PushButton);
    QTest::newRow("composite button") << "ZRButton" << int(QAccessible::PushButton);
    QTest::newRow("rounded image button") << "ZRRoundedImageButton" << int(QAccessible::PushButton);
    // A switch is expected to present itself as a check box, so that its on and off positions are
    // read as checked and unchecked.
    QTest::newRow("switch") << "ZRSwitchButton" << int(QAccessible::CheckBox);
    QTest::newRow("text input") << "ZRNormalTextInput" << int(QAccessible::EditableText);
    QTest::newRow("combo edit") << "ZRComboEdit" << int(QAccessible::EditableText);
    QTest::newRow("image") << "ZRImage" << int(QAccessible::Graphic);
    QTest::newRow("local image") << "ZRLocalImage" << int(QAccessible::Graphic);
    QTest::newRow("round image") << "ZRRoundImage" << int(QAccessible::Graphic);
    QTest::newRow("loading, turning") << "ZRLoading" << int(QAccessible::ProgressBar);
}

// Looks up the first widget of exactly the named class and compares its role. The search covers
// only the frameless window, so a row for a class that lives in a separate window, such as ZRMenu,
// would find nothing.
void TestAccessibility::libraryClassesHaveTheirRoles()
{
    QFETCH(QString, className);
    QFETCH(int, role);
    QWidget* found = nullptr;
    for (QWidget* w : m_frameless->findChildren<QWidget*>()) {
        // The class's own name is compared, not the inherited one, so a subclass met earlier in
        // the tree cannot stand in for the class under test.
        if (QString::fromLatin1(w->metaObject()->className()) == className) {
            found = w;
            break;
        }
    }
    QVERIFY(found);
    QCOMPARE(int(iface(found)->role()), role);
}

void TestAccessibility::iconButtonsAreNamedInWords_data()
{
    QTest::addColumn<QString>("where");
    QTest::addColumn<QString>("objectName");
    // Used only when the object name is empty; rows that give an object name carry -1 as a filler.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    // The title bar's buttons, also the ones hidden by default (by object name; the export
    // button has none and is found by its place in the row).
    QTest::newRow("minimize") << "titlebar" << "titlebar_minBtn" << -1 << "Minimize";
    QTest::newRow("maximize") << "titlebar" << "titlebar_maxBtn" << -1 << "Maximize";
    QTest::newRow("close") << "titlebar" << "titlebar_closeBtn" << -1 << "Close";
    QTest::newRow("refresh") << "titlebar" << "titlebar_refreshBtn" << -1 << "Refresh";
    QTest::newRow("clear cache") << "titlebar" << "titlebar_clearCacheBtn" << -1 << "Clear cache";
    // Position 0 is counted after the buttons with object names have been taken out, not in the
    // full row of the title bar.
    QTest::newRow("export") << "titlebar" << "" << 0 << "Export";
    QTest::newRow("previous year") << "navibar" << "" << 0 << "Previous year";
    QTest::newRow("previous month") << "navibar" << "" << 1 << "Previous month";
    QTest::newRow("next month") << "navibar" << "" << 2 << "Next month";
    QTest::newRow("next year") << "navibar" << "" << 3 << "Next year";
    QTest::newRow("show list") << "comboedit" << "" << 0 << "Show list";
    QTest::newRow("clear text") << "textinput" << "" << 0 << "Clear text";
}

void TestAccessibility::iconButtonsAreNamedInWords()
{
    QFETCH(QString, where);
    QFETCH(QString, objectName);
    QFETCH(int, index);
    QFETCH(QString, name);
    // The casts give all branches one pointer type. The last branch takes whatever is left, so a
    // new owner in the table needs a branch here too, or its row would be looked up in the text
    // input.
    QWidget* owner = where == "titlebar" ? static_cast<QWidget*>(m_titleBar)
                     : where == "navibar" ? static_cast<QWidget*>(m_calendar->naviBar())
                     : where == "comboedit" ? static_cast<QWidget*>(m_comboEdit)
                                            : static_cast<QWidget*>(m_textInput);
    ZRImageButton* button = nullptr;
    if (!objectName.isEmpty()) {
        button = owner->findChild<ZRImageButton*>(objectName);
    } else {
        // In the order they stand, left to right.
        QList<ZRImageButton*> buttons = owner->findChildren<ZRImageButton*>(QString(), Qt::FindDirectChildrenOnly);
        // findChildren() returns the order of the child list, which need not match the screen. The
        // x positions are comparable because only direct children were collected, all measured
        // from the same parent.
        std::sort(buttons.begin(), buttons.end(),
                  [](ZRImageButton* a, ZRImageButton* b) { return a->x() < b->x(); });
        if (where == "titlebar")
            buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                         [](ZRImageButton* b) { return !b->objectName().isEmpty(); }),
                          buttons.end());
        // QList::at() requires a valid index, so a missing button is reported here as a failure
        // instead of tripping an assertion there.
        QVERIFY(index < buttons.size());
        button = buttons.at(index);
    }
    QVERIFY(button);
    QCOMPARE(nameOf(button), name);
    QCOMPARE(int(iface(button)->role()), int(QAccessible::PushButton));
}

void TestAccessibility::maximizeButtonNameFollowsTheState()
{
    auto* max = m_titleBar->findChild<ZRImageButton*>(QStringLiteral("titlebar_maxBtn"));
    // Calling the slot by name switches the button without maximizing the window, which would
    // depend on the window manager. The call is direct within one thread, so the name can be read
    // right afterwards, and invokeMethod() returns false if no such slot exists.
    QVERIFY(QMetaObject::invokeMethod(m_titleBar, "updateMaxBtnStatus", Q_ARG(bool, true)));
    QCOMPARE(nameOf(max), QStringLiteral("Restore"));
    QVERIFY(QMetaObject::invokeMethod(m_titleBar, "updateMaxBtnStatus", Q_ARG(bool, false)));
    QCOMPARE(nameOf(max), QStringLiteral("Maximize"));
    // A name the application gives stays through state changes.
    max->setAccessibleName(QStringLiteral("Full screen"));
    // The state really changes here, from normal to maximized, so a button that renamed itself
    // regardless would read "Restore".
    QVERIFY(QMetaObject::invokeMethod(m_titleBar, "updateMaxBtnStatus", Q_ARG(bool, true)));
    QCOMPARE(nameOf(max), QStringLiteral("Full screen"));
}

void TestAccessibility::imageButtonNameFollowsToolTipTextUntilNamed()
{
    ZRImageButton button(QStringLiteral(":/Icons/controls/dialog_close_primary.svg"));
    // With nothing but an icon, the button has no name; its resource path is not used as one.
    QCOMPARE(nameOf(&button), QString());
    button.setToolTipText(QStringLiteral("Close lesson"));
    QCOMPARE(nameOf(&button), QStringLiteral("Close lesson"));
    // The second text must replace the first, so a name taken from the tip text has to stay
    // distinguishable from one set by the application, which the last step below shows must not be
    // replaced.
    button.setToolTipText(QStringLiteral("End lesson"));
    QCOMPARE(nameOf(&button), QStringLiteral("End lesson"));
    // Still not shown as a tool tip.
    QCOMPARE(button.toolTip(), QString());
    button.setAccessibleName(QStringLiteral("Leave"));
    button.setToolTipText(QStringLiteral("Quit"));
    QCOMPARE(nameOf(&button), QStringLiteral("Leave"));

    // This class takes its name from the ordinary QWidget tool tip, unlike the image button above
    // with its separate tip text.
    ZRRoundedImageButton avatar;
    avatar.setToolTip(QStringLiteral("Profile"));
    QCOMPARE(nameOf(&avatar), QStringLiteral("Profile"));
}

void TestAccessibility::editsAreNamedAfterTheirPlaceholder()
{
    QCOMPARE(nameOf(m_comboEdit), QStringLiteral("Subject"));
    QCOMPARE(nameOf(m_textInput), QStringLiteral("Name"));
    // A placeholder changed later is picked up before it can be read...
    m_comboEdit->setPlaceholderText(QStringLiteral("Course"));
    // The new name need not be there as soon as the setter returns, so the comparison is retried
    // while events are processed.
    QTRY_COMPARE(nameOf(m_comboEdit), QStringLiteral("Course"));
    // ...and the edit's value is still its text.
    QCOMPARE(iface(m_textInput)->text(QAccessible::Value), QStringLiteral("Ada"));
    QVERIFY(iface(m_textInput)->textInterface());
    // The application's own name wins.
    m_textInput->setAccessibleName(QStringLiteral("Student name"));
    // Both a new placeholder and a request for focus come after the explicit name, and neither may
    // bring the placeholder back as the name.
    m_textInput->setPlaceholderText(QStringLiteral("Full name"));
    m_textInput->setFocus();
    QCOMPARE(nameOf(m_textInput), QStringLiteral("Student name"));
}

void TestAccessibility::loadingIsBusyOnlyWhileTurning()
{
    // The animation need not be running the moment the window is exposed, so this waits for it;
    // the busy state below is meaningful only while it turns.
    QTRY_VERIFY(m_loading->isRunning());
    QCOMPARE(int(iface(m_loading)->role()), int(QAccessible::ProgressBar));
    QVERIFY(iface(m_loading)->state().busy);
    QVERIFY(!nameOf(m_loading).isEmpty());
    m_loading->hide();
    // No retry here: hiding must stop the animation before hide() returns, and the busy flag must
    // follow just as directly.
    QVERIFY(!m_loading->isRunning());
    QVERIFY(!iface(m_loading)->state().busy);
    // Still a progress bar once it stops, of no known amount.
    QCOMPARE(int(iface(m_loading)->role()), int(QAccessible::ProgressBar));
    QAccessibleValueInterface* value = iface(m_loading)->valueInterface();
    QVERIFY(value);
    // Qt's progress bars use a maximum of 0, with a minimum of 0, to say that the amount of work
    // is unknown.
    QCOMPARE(value->maximumValue().toDouble(), 0.0);
}

void TestAccessibility::calendarOffersItsDateAndDayCells()
{
    const QDate date(2024, 3, 5);
    m_calendar->setSelectedDate(date);
    // The expected text is built with the default locale's long format rather than written out, so
    // it follows the locale the test runs under.
    QCOMPARE(iface(m_calendar)->text(QAccessible::Value), QLocale().toString(date, QLocale::LongFormat));
    QVERIFY(!nameOf(m_calendar).isEmpty());
    auto* control = m_calendar->findChild<ZRCalendarControl*>();
    QCOMPARE(iface(control)->text(QAccessible::Value), QLocale().toString(date, QLocale::LongFormat));

    // The view inside Qt's calendar widget is of a private class, so it is reached through its
    // object name and handled as a QTableView.
    auto* view = control->findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    QVERIFY(view);
    QAccessibleTableInterface* table = iface(view)->tableInterface();
    QVERIFY(table);
    QVERIFY(table->rowCount() >= 6);
    QCOMPARE(table->columnCount(), 7);
    // Exactly one day may be selected, and its cell speaks the full date instead of the bare day
    // number it shows.
    const QList<QAccessibleInterface*> selected = table->selectedCells();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first()->text(QAccessible::Name), QLocale().toString(date, QLocale::LongFormat));
    QCOMPARE(iface(control)->text(QAccessible::Description), QLocale().toString(date, QLocale::LongFormat));
    // Days of the month before and after the shown one are named with their own month.
    QAccessibleInterface* first = table->cellAt(0, 0);
    QAccessibleInterface* last = table->cellAt(table->rowCount() - 1, 6);
    // These endings are written in English with the day before the month, so they need a default
    // locale whose long dates end that way.
    QVERIFY(first->text(QAccessible::Name).endsWith(QStringLiteral("February 2024")));
    QVERIFY(last->text(QAccessible::Name).endsWith(QStringLiteral("April 2024")));
    QStringList headers;
    for (QAccessibleInterface* header : table->cellAt(0, 0)->tableCellInterface()->columnHeaderCells())
        headers << header->text(QAccessible::Name);
    // Qt numbers weekdays from Monday as 1 to Sunday as 7, so the first column is expected to be
    // Sunday.
    QCOMPARE(headers, QStringList{QLocale().dayName(7)});
}

void TestAccessibility::headerWidgetsAreInTheTable_data()
{
    QTest::addColumn<bool>("askedBeforeHeader");
    // The table's interface may be asked for before the library header joins it (an
    // assistive tool reading the window early): it is made anew then.
    QTest::newRow("header first") << false;
    QTest::newRow("asked for before the header") << true;
}

// Follows one table through its life: building, reading, checking, selecting, removing rows,
// inserting a column and losing its header widget. Each stage starts from the state the previous
// one left, so the steps cannot be reordered freely.
void TestAccessibility::headerWidgetsAreInTheTable()
{
    QFETCH(bool, askedBeforeHeader);
    // Declared before the window, so it is destroyed after it and the view never outlives its
    // model.
    QStandardItemModel model(3, 2);
    // Column 0 gets an empty label, so any description it has later can only come from the widget
    // placed over it.
    model.setHorizontalHeaderLabels({QString(), QStringLiteral("Student")});
    const QStringList names{QStringLiteral("Ana"), QStringLiteral("Ben"), QStringLiteral("Chloe")};
    for (int row = 0; row < 3; ++row) {
        auto* check = new QStandardItem;
        // Besides setting the flag, this gives the item an initial unchecked state, which the
        // checks on the first cell rely on.
        check->setCheckable(true);
        // The check cells have no visible text; this role supplies the words that are read for
        // them.
        check->setData(QStringLiteral("Select ") + names.at(row), Qt::AccessibleTextRole);
        model.setItem(row, 0, check);
        model.setItem(row, 1, new QStandardItem(names.at(row)));
    }
    QWidget window;
    auto* table = new QTableView(&window);
    table->setAccessibleName(QStringLiteral("Scores"));
    table->setGeometry(0, 0, 300, 200);
    table->setModel(&model);
    // The query itself matters: it makes Qt create and cache an interface before the header
    // exists, which the later query must not return unchanged. The cast tells the two apart, as
    // Qt's table interface is not a QAccessibleWidget.
    if (askedBeforeHeader)
        QVERIFY(!dynamic_cast<QAccessibleWidget*>(iface(table))); // Qt's own table
    auto* header = new ZRHeaderView(Qt::Horizontal, table);
    table->setHorizontalHeader(header);
    auto* all = new QCheckBox(QStringLiteral("All"));
    header->setHeaderItemWidget(0, all);
    // The box only writes to the model; the cells' checked states are then read back from there.
    // Using the model as context ends the connection with it.
    connect(all, &QCheckBox::toggled, &model, [&model](bool on) {
        for (int row = 0; row < model.rowCount(); ++row)
            model.item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QAccessibleInterface* t = iface(table);
    QCOMPARE(int(t->role()), int(QAccessible::Table));
    QCOMPARE(t->text(QAccessible::Name), QStringLiteral("Scores"));
    QAccessibleTableInterface* cells = t->tableInterface();
    QVERIFY(cells);
    QCOMPARE(cells->rowCount(), 3);
    QCOMPARE(cells->columnCount(), 2);
    // The places as QTableView numbers them (corner, headers, rows), then the header.
    QCOMPARE(t->childCount(), 4 * 3 + 1);
    QCOMPARE(t->child(1 * 3 + 1), cells->cellAt(0, 0));
    QCOMPARE(t->child(2 * 3 + 2)->text(QAccessible::Name), QStringLiteral("Ben"));

    // The check box, found from the table down and leading back up to it.
    QAccessibleInterface* h = t->child(12);
    QVERIFY(h);
    // Child 12 is the header widget as a whole; the header sections are separate children, at 1
    // and 2.
    QCOMPARE(h->object(), header);
    QCOMPARE(h->parent(), t);
    QCOMPARE(t->indexOfChild(h), 12);
    QCOMPARE(h->childCount(), 1);
    QAccessibleInterface* box = h->child(0);
    // Parent, child and index must agree in both directions, since an assistive tool may walk down
    // from the table or up from the focused box.
    QCOMPARE(box, iface(all));
    QCOMPARE(box->parent(), h);
    QCOMPARE(h->indexOfChild(box), 0);
    QCOMPARE(int(box->role()), int(QAccessible::CheckBox));
    QCOMPARE(box->text(QAccessible::Name), QStringLiteral("All"));
    QVERIFY(!h->text(QAccessible::Name).isEmpty());
    // childAt() takes screen coordinates. The table answers with the header and the header with
    // the box, so a tool descends one level per call.
    const QPoint boxCentre = all->mapToGlobal(all->rect().center());
    QCOMPARE(t->childAt(boxCentre.x(), boxCentre.y()), h);
    QCOMPARE(h->childAt(boxCentre.x(), boxCentre.y()), box);

    // Headers: a section under a widget is named after it.
    QCOMPARE(cells->columnDescription(0), QStringLiteral("All"));
    QCOMPARE(cells->columnDescription(1), QStringLiteral("Student"));
    QCOMPARE(int(t->child(2)->role()), int(QAccessible::ColumnHeader));
    // Pointers are compared, so the same place must hand out the same interface object however it
    // is reached.
    QCOMPARE(cells->cellAt(1, 1)->tableCellInterface()->columnHeaderCells(), QList<QAccessibleInterface*>{t->child(2)});
    // The formula gives (2 + 1) * 3 + 1 + 1 = 11, the last place before the header.
    QCOMPARE(t->indexOfChild(cells->cellAt(2, 1)), 3 * 3 + 2);

    // Cells: their accessible texts, and check states that follow the check box.
    QAccessibleInterface* ana = cells->cellAt(0, 0);
    QCOMPARE(ana->text(QAccessible::Name), QStringLiteral("Select Ana"));
    QVERIFY(ana->state().checkable);
    QVERIFY(!ana->state().checked);
    QVERIFY(!box->state().checked);
    // The toggled signal runs its handler before click() returns, so all three cells can be read
    // at once without waiting for events.
    all->click();
    QVERIFY(box->state().checked);
    for (int row = 0; row < 3; ++row)
        QVERIFY2(cells->cellAt(row, 0)->state().checked, qPrintable(names.at(row)));
    QVERIFY(!cells->cellAt(0, 1)->state().checkable);

    // Selection, through the cells' toggle action and through the table.
    QAccessibleInterface* ben = cells->cellAt(1, 1);
    QVERIFY(ben->actionInterface());
    ben->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(table->selectionModel()->isSelected(model.index(1, 1)));
    QVERIFY(ben->state().selected);
    QCOMPARE(cells->selectedCells(), QList<QAccessibleInterface*>{ben});
    // Only row 2 is selected in full; a single selected cell such as Ben's would not make its row
    // count. Row 7 does not exist and is refused with false.
    QVERIFY(cells->selectRow(2));
    QCOMPARE(cells->selectedRows(), QList<int>{2});
    QVERIFY(!cells->selectRow(7));

    // Rows going away take their places with them; nothing stale is handed out.
    model.removeRows(1, 2);
    QCOMPARE(cells->rowCount(), 1);
    // One row and the header row, three places each, give 6, so the header widget moves from index
    // 12 to 6.
    QCOMPARE(t->childCount(), 2 * 3 + 1);
    QCOMPARE(cells->cellAt(0, 1)->text(QAccessible::Name), QStringLiteral("Ana"));
    QVERIFY(!cells->cellAt(1, 0));
    QCOMPARE(t->child(6), h);

    // However the model changes, each child is found at its own number and leads back up.
    model.insertColumn(1);
    model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Group"));
    QCOMPARE(t->childCount(), 2 * 4 + 1);
    for (int i = 0; i < t->childCount(); ++i) {
        // The null test comes first, so a gap in the numbering fails with its index as the message
        // instead of crashing.
        QAccessibleInterface* c = t->child(i);
        QVERIFY2(c && t->indexOfChild(c) == i && c->parent() == t, qPrintable(QString::number(i)));
    }
    QCOMPARE(cells->columnDescription(1), QStringLiteral("Group"));
    QCOMPARE(cells->cellAt(0, 2)->text(QAccessible::Name), QStringLiteral("Ana"));

    // A widget deleted elsewhere leaves the header, and the header the table.
    delete all;
    QCOMPARE(h->childCount(), 0);
    QCOMPARE(t->childCount(), 2 * 4);
    QVERIFY(!t->child(8));
    QCOMPARE(cells->columnDescription(0), QString());
}

namespace {

// The events the library raises, as a platform bridge would receive them.
struct Heard
{
    QAccessible::Event type;
    QObject* object;
    QVariant value;
    int child;
};
// Global because Qt accepts a plain function as update handler, which cannot carry any state of
// its own.
QList<Heard> g_heard;

void hear(QAccessibleEvent* event)
{
    // Only value changes carry a value, so the cast depends on the type check; for other events
    // the variant stays invalid.
    QVariant value;
    if (event->type() == QAccessible::ValueChanged)
        value = static_cast<QAccessibleValueChangeEvent*>(event)->value();
    g_heard.append(Heard{event->type(), event->object(), value, event->child()});
}

// Keeps the order in which the events arrived, so a test can compare the whole sequence and would
// notice a repeated or extra announcement.
QVariantList valuesHeard(QObject* object)
{
    QVariantList values;
    for (const Heard& h : qAsConst(g_heard)) {
        if (h.object == object && h.type == QAccessible::ValueChanged)
            values << h.value;
    }
    return values;
}

} // namespace

void TestAccessibility::changesAreAnnounced()
{
    // Qt raises these events only while accessibility is active, and without a platform bridge the
    // request may have no effect; the test is then skipped.
    QAccessible::setActive(true);
    if (!QAccessible::isActive())
        QSKIP("No accessibility bridge on this platform: events are never raised here");
    QAccessible::installUpdateHandler(hear);
    g_heard.clear();
    // A null handler sends events to the platform again. The guard also runs when a failed check
    // leaves the function early, and being declared before the widgets it is destroyed after them.
    auto restore = qScopeGuard([] { QAccessible::installUpdateHandler(nullptr); });

    // A level meter tells each new level once.
    ZRVolumeBar bar;
    // The first call changes the level, the second repeats it and the third is out of range, so
    // exactly one value, 5, may be heard.
    bar.setCurrentValue(5);
    bar.setCurrentValue(5);
    bar.setCurrentValue(40); // past the cells: refused
    QCOMPARE(valuesHeard(&bar), QVariantList{5.0});

    // A countdown tells each new whole second, not each frame, and its reset at the end.
    ZRCountdownAnimation ring(1.0, nullptr, 1500);
    ring.show();
    // The spy must be connected before the animation starts. The 5000 ms below are only an upper
    // limit, as the wait ends with the signal.
    QSignalSpy stopped(&ring, &ZRCountdownAnimation::animationStopped);
    ring.startAnimation();
    QVERIFY(stopped.wait(5000));
    // The extra parentheses keep the preprocessor from splitting the braced list at its commas
    // into several macro arguments.
    QCOMPARE(valuesHeard(&ring), (QVariantList{2.0, 1.0, 0.0, 2.0}));

    // A toast is an alert when it shows.
    QWidget host;
    host.resize(300, 200);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    // showToast() returns nothing used here, so the toast is found as a child of the host it was
    // shown on.
    ZRToast::showToast(QStringLiteral("Saved"), &host, 2000);
    auto* toast = host.findChild<ZRToast*>();
    QVERIFY(toast);
    // The toast may appear only after events are processed, so the recorded events are searched
    // repeatedly until its alert is among them.
    QTRY_VERIFY(std::any_of(g_heard.cbegin(), g_heard.cend(), [toast](const Heard& h) {
        return h.object == toast && h.type == QAccessible::Alert;
    }));
    QCOMPARE(iface(toast)->text(QAccessible::Name), QStringLiteral("Saved"));
    QCOMPARE(int(iface(toast)->role()), int(QAccessible::Notification));

    // A menu's widget entries are read by their widgets' names.
    ZRMenu menu;
    menu.addItem(new ZRText(QStringLiteral("Rename")));
    auto* named = new ZRText(QStringLiteral("Delete"));
    named->setAccessibleName(QStringLiteral("Delete the lesson"));
    menu.addItem(named);
    QAccessibleInterface* menuIface = QAccessible::queryAccessibleInterface(&menu);
    QCOMPARE(menuIface->childCount(), 2);
    // The first entry has only its text, the second also a given name, which is preferred over the
    // text. Both are presented as menu items, whatever role their widgets would have on their own.
    QCOMPARE(menuIface->child(0)->text(QAccessible::Name), QStringLiteral("Rename"));
    QCOMPARE(menuIface->child(1)->text(QAccessible::Name), QStringLiteral("Delete the lesson"));
    QCOMPARE(int(menuIface->child(0)->role()), int(QAccessible::MenuItem));

    // A table with a library header: the view's own focus events number its cells as the
    // table's interface does.
    QStandardItemModel model(3, 3);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column)
            model.setItem(row, column, new QStandardItem(QStringLiteral("%1,%2").arg(row).arg(column)));
    }
    QTableView table;
    // Here the header is installed before the model, the opposite order to the table test above.
    table.setHorizontalHeader(new ZRHeaderView(Qt::Horizontal, &table));
    table.setModel(&model);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.activateWindow();
    table.setFocus();
    // The view must really hold the focus first, because it reports a focus change to a cell only
    // then.
    QTRY_VERIFY(table.hasFocus());
    // Drops the events caused by showing and focusing the table, so the focus event found below
    // stems from the change of the current cell.
    g_heard.clear();
    table.setCurrentIndex(model.index(2, 1));
    const auto focus = std::find_if(g_heard.cbegin(), g_heard.cend(), [&table](const Heard& h) {
        return h.object == &table && h.type == QAccessible::Focus;
    });
    QVERIFY(focus != g_heard.cend());
    // With three columns a row takes 4 places, so cell (2, 1) should be reported as child (2 + 1)
    // * 4 + 1 + 1 = 14. Looking that number up in the interface must lead to the same cell.
    QCOMPARE(iface(&table)->child(focus->child)->text(QAccessible::Name), QStringLiteral("2,1"));
}

TARN_TEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
