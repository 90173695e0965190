// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrbasestyleitemdelegate.h>
#include <zrcombobox.h>
#include <zrcomboedit.h>
#include <zrheaderview.h>
#include <zrlineedit.h>
#include <zrlineeditabstractstyleddelegate.h>
#include <zrlistview.h>
#include <zrnormaltextinput.h>
#include <zrpopup.h>
#include <zrwidget.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// What an application might paint over its combo box: a small "new" badge at the left.
class BadgeDelegate : public ZRLineEditAbstractStyledDelegate
{
public:
    using ZRLineEditAbstractStyledDelegate::ZRLineEditAbstractStyledDelegate;

    void paint(QPainter* painter, QWidget* widget) override
    {
        const double r = ratio();
        // Measured from the right edge, so the badge moves along when the widget gets wider. At
        // ratio 1 a widget of 200 x 40 gets a badge at x 126, y 6, with a size of 30 x 28.
        const QRectF badge(widget->width() - 74 * r, 6 * r, 30 * r, widget->height() - 12 * r);
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(QColor(QStringLiteral("#e8453c")));
        painter->drawRoundedRect(badge, 4 * r, 4 * r);
        // painter->font() is copied, so the changed font must be set on the painter again before
        // the text is drawn.
        QFont f = painter->font();
        f.setPixelSize(int(10 * r));
        f.setBold(true);
        painter->setFont(f);
        // Replaces the NoPen used for the badge shape; with that pen drawText() would draw
        // nothing.
        painter->setPen(Qt::white);
        painter->drawText(badge, Qt::AlignCenter, QStringLiteral("NEW"));
    }
};

// Stacks the widgets in list order and makes them children of the returned box. The stretch at the
// end keeps them at the top when the grid cell is taller than they are.
QWidget* column(const QList<QWidget*>& widgets)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return box;
}

QLabel* caption(const QString& text)
{
    auto* label = new QLabel(text);
    // Without wrapping, a long caption would set the minimum width of its whole section.
    label->setWordWrap(true);
    return label;
}

QWidget* textInputs(double ratio)
{
    auto* input = new ZRNormalTextInput(ratio);
    input->setPlaceholderText(QStringLiteral("Type, then clear with the button"));
    input->setText(QStringLiteral("Room 204, building B"));
    input->setFixedHeight(int(36 * ratio));

    auto* edit = new ZRLineEdit;
    edit->setClickOutsideClearFocusEnable(true);
    edit->setPlaceholderText(QStringLiteral("Click here, then anywhere else"));
    edit->setFixedHeight(int(32 * ratio));
    return column({caption(QStringLiteral("ZRNormalTextInput")), input,
                   caption(QStringLiteral("ZRLineEdit: loses its focus on a press outside it")), edit});
}

QWidget* comboEdits(double ratio, QWidget* owner)
{
    QStringList subjects{QStringLiteral("Mathematics"), QStringLiteral("Physics"), QStringLiteral("Chemistry"),
                         QStringLiteral("Biology"), QStringLiteral("History"), QStringLiteral("Geography"),
                         QStringLiteral("Literature"), QStringLiteral("Music"), QStringLiteral("Art"),
                         QStringLiteral("Computer science"), QStringLiteral("Economics"),
                         QStringLiteral("Physical education")};
    // One model serves both edits. It belongs to owner, which is the page here, so its lifetime
    // does not depend on either edit.
    auto* model = new QStringListModel(subjects, owner);

    auto* edit = new ZRComboEdit(true, ratio);
    edit->setAccessibleName(QStringLiteral("Subject"));
    edit->setItemDelegate(new ZRBaseStyleItemDelegate(edit, ratio));
    edit->setModel(model);
    edit->setPlaceholderText(QStringLiteral("Pick a subject"));
    edit->setFixedHeight(int(40 * ratio));
    // The signal carries a row number, which the handler turns into text through the model: row 1
    // gives "Physics". A row outside the model gives an invalid index and so an empty text.
    QObject::connect(edit, &ZRComboEdit::activated, edit,
                     [edit, model](int row) { edit->setText(model->index(row, 0).data().toString()); });

    auto* locked = new ZRComboEdit(true, ratio);
    locked->setItemDelegate(new ZRBaseStyleItemDelegate(locked, ratio));
    locked->setModel(model);
    locked->setText(QStringLiteral("Mathematics (locked)"));
    locked->setFixedHeight(int(40 * ratio));
    // The lock comes last, after the text and the model have been set.
    locked->setForbiddenEdit(true);

    return column({caption(QStringLiteral("ZRComboEdit with 12 rows")), edit,
                   caption(QStringLiteral("Locked by setForbiddenEdit(true)")), locked});
}

QWidget* comboBox(double ratio, QWidget* owner)
{
    auto* combo = new ZRComboBox(nullptr, ratio, QStringLiteral("galleryComboBox"));
    combo->addItems({QStringLiteral("Monday"), QStringLiteral("Tuesday"), QStringLiteral("Wednesday"),
                     QStringLiteral("Thursday"), QStringLiteral("Friday")});
    combo->setFixedHeight(int(34 * ratio));
    auto* badge = new BadgeDelegate(owner);
    // paint() scales its measures by ratio(), so the ratio is set before the combo box gets the
    // delegate.
    badge->setRatio(ratio);
    combo->setLineEditDelegate(badge);
    return column({caption(QStringLiteral("ZRComboBox with a paint delegate; the wheel is ignored")), combo});
}

// Lists five titles, two of them much longer than the rest, so that the elision and the tips have
// something to work on.
QWidget* listView(double ratio, QWidget* owner)
{
    auto* model = new QStringListModel(
        {QStringLiteral("Lesson 1: numbers and counting, with the long title that a tip shows in full"),
         QStringLiteral("Lesson 2: adding and taking away"), QStringLiteral("Lesson 3: shapes around us"),
         QStringLiteral("Lesson 4: measuring length, weight and time in everyday situations"),
         QStringLiteral("Lesson 5: review")},
        owner);
    auto* list = new ZRListView(ratio);
    list->setAccessibleName(QStringLiteral("Lessons"));
    list->setModel(model);
    list->setEnableToolTips(true);
    list->setAutoUpdate(true);
    // Titles that are too long are cut at the end, so the lesson number at the start stays
    // readable.
    list->setTextElideMode(Qt::ElideRight);
    list->setItemDelegate(new ZRBaseStyleItemDelegate(list, ratio));
    list->setFixedHeight(int(176 * ratio));
    return column({caption(QStringLiteral("ZRListView: hover a row for its tip")), list});
}

// Fills a model of three rows with a check cell, a name and a score, and puts a check box in the
// header that sets the check cells together.
QWidget* headerView(double ratio, QWidget* owner)
{
    auto* model = new QStandardItemModel(3, 3, owner);
    // The first label is empty because the check box takes its place in that section.
    model->setHorizontalHeaderLabels({QString(), QStringLiteral("Student"), QStringLiteral("Score")});
    const char* const names[] = {"Ana", "Ben", "Chloe"};
    for (int row = 0; row < 3; ++row) {
        auto* check = new QStandardItem;
        check->setCheckable(true);
        // The check cell has no text of its own, so this role gives assistive tools a name for it,
        // such as "Select Ana".
        check->setData(QStringLiteral("Select %1").arg(QString::fromLatin1(names[row])), Qt::AccessibleTextRole);
        model->setItem(row, 0, check);
        model->setItem(row, 1, new QStandardItem(QString::fromLatin1(names[row])));
        // Gives the scores 70, 79 and 88.
        model->setItem(row, 2, new QStandardItem(QString::number(70 + 9 * row)));
    }
    auto* table = new QTableView;
    table->setAccessibleName(QStringLiteral("Scores"));
    // Tab leaves the table for the next control; the arrows move between its cells.
    table->setTabKeyNavigation(false);
    auto* header = new ZRHeaderView(Qt::Horizontal, table);
    table->setHorizontalHeader(header);
    table->setModel(model);
    // Must follow setModel(): the sections come from the model's columns, and without them there
    // is nothing to resize.
    header->resizeSection(0, int(70 * ratio));
    header->setStretchLastSection(true);
    auto* all = new QCheckBox(QStringLiteral("All"));
    header->setHeaderItemWidget(0, all);
    // The link runs one way, from the box to the rows. The loop relies on an item in column 0 of
    // each row, as filled in above, because item() returns null for an empty cell.
    QObject::connect(all, &QCheckBox::toggled, model, [model](bool on) {
        for (int row = 0; row < model->rowCount(); ++row)
            model->item(row, 0)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    table->setFixedHeight(int(150 * ratio));
    return column({caption(QStringLiteral("ZRHeaderView with a check box in its first section")), table});
}

QWidget* popups(double ratio)
{
    // The position in this table is the policy's enum value, as the loop below casts its index to
    // ClosePolicy. A change in the order of that enum must be repeated here.
    static const char* const names[] = {"NoAutoClose",
                                        "CloseOnPressOutside",
                                        "CloseOnPressOutsideParent",
                                        "CloseOnPressOutsideAlias",
                                        "CloseOnPressOutsideParentAlias",
                                        "CloseOnEscape",
                                        "CloseOnPressOutsideOrEscape",
                                        "CloseOnPressOutsideParentOrEscape"};
    auto* box = new QWidget;
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(0, 0, 0, 0);
    for (int policy = 0; policy < 8; ++policy) {
        auto* button = new QPushButton(QStringLiteral("%1 %2").arg(policy).arg(QString::fromLatin1(names[policy])));
        auto* popup = new ZRPopup(ratio, button);
        popup->setClosePolicy(static_cast<ZRPopup::ClosePolicy>(policy));
        popup->setObjectName(QStringLiteral("galleryPopup"));
        // The object name in the selector limits the frame and the ground to the popup itself, so
        // the label inside is not styled by it.
        popup->setStyleSheet(QStringLiteral("ZRPopup#galleryPopup{background:#ffffff;border:1px solid #3664ec;"
                                            "border-radius:6px;}"));
        auto* layout = new QVBoxLayout(popup);
        auto* text = new QLabel(
            policy == 0 ? QStringLiteral("Policy 0 never closes by itself:\npress its button again to close.")
                        : QStringLiteral("Policy %1 (%2)").arg(policy).arg(QString::fromLatin1(names[policy])));
        layout->addWidget(text);
        popup->resize(int(280 * ratio), int(64 * ratio));
        QObject::connect(button, &QPushButton::clicked, popup, [button, popup]() {
            // The button works as a toggle. Policy 0 depends on this branch, since its popup does
            // not close by itself.
            if (popup->isVisible()) {
                popup->close();
                return;
            }
            // The button's lower left corner is converted to screen coordinates, with a gap of 4
            // pixels below it. This is done at each opening, because the window may have moved
            // since the last one.
            popup->move(button->mapToGlobal(QPoint(0, button->height() + 4)));
            popup->show();
            popup->activateWindow(); // so Escape reaches it
        });
        // Two buttons per row: policy 5 goes to row 2, column 1.
        grid->addWidget(button, policy / 2, policy % 2);
    }
    return column({caption(QStringLiteral("ZRPopup: one per close policy, shown below its button")), box});
}

// Builds its sections once, at the given ratio only. The page is passed on as owner to the
// builders that create models, since a Qt item view does not take ownership of its model.
QWidget* createInputPage(double ratio)
{
    auto* page = new ZRWidget(ratio);
    auto* grid = new QGridLayout(page);
    grid->addWidget(gallerySection(QStringLiteral("Line edits"), textInputs(ratio)), 0, 0);
    grid->addWidget(gallerySection(QStringLiteral("Combo edit"), comboEdits(ratio, page)), 0, 1);
    grid->addWidget(gallerySection(QStringLiteral("Combo box"), comboBox(ratio, page)), 1, 0);
    grid->addWidget(gallerySection(QStringLiteral("List view"), listView(ratio, page)), 1, 1);
    grid->addWidget(gallerySection(QStringLiteral("Header view"), headerView(ratio, page)), 2, 0);
    grid->addWidget(gallerySection(QStringLiteral("Popups"), popups(ratio)), 2, 1);
    // Row 3 is empty and takes the spare height, so the three rows of sections are not stretched
    // apart.
    grid->setRowStretch(3, 1);
    return page;
}

const GalleryPageRegistrar registrar(50, "input", "Input", &createInputPage);

} // namespace
