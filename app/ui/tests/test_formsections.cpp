// Groups of a described form's sections: side by side, in a captioned box,
// in a frame; their shares of the height and width, the room a spacer
// takes, and the Tab order staying the description's.

#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>

#include <QCheckBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kd;

namespace {

using ui::EntryColumn;
using FsKind = ui::EntryKind;

// The one name serves as both the column's name and its caption, so a list made here has a single
// text column and its tests need only tell the lists apart by object name.
std::vector<EntryColumn> fsColumns(const char* name) { return {EntryColumn::shown(name, name, FsKind::Text, 12)}; }

// Deposits in a box over two boxed lists side by side, then the buttons.
ui::FormDesc fsGroupedForm()
{
    // Each boxed() or sideBySide() stays open until its own end(), so the two boxes close first
    // and the end() after them closes the row that holds them. stretch(), pushedRight() and the
    // like act on the part just added. The bar() after the last end() starts the button row
    // outside both boxes.
    return ui::FormDesc()
        .boxed("All Deposits", "fraAll")
            .grid("GrdAll", fsColumns("Name")).stretch(3)
            .button("cmdAscen", "Ascending")
            .note("Sum :", "lblSum").pushedRight()
            .note("0", "LblSum")
        .end()
        .sideBySide()
            .boxed("Form Groups", "fraGroups")
                .grid("GrdGrp", fsColumns("Group")).stretch(2)
                .button("cmdAll", "Select All")
            .end()
            .boxed("Current Group Detail")
                .grid("GrdDtl", fsColumns("Line")).stretch(2)
            .end()
        .end()
        .bar()
        .button("cmdOk", "&OK").pushedRight()
        .button("cmdCancel", "&Cancel");
}

// Climbs the parent chain from w, so a widget counts as inside itself and depth doesn't matter. A
// null w gives false: a true answer also shows that the widget was found, a false one does not.
bool fsInside(const QWidget* w, const QWidget* outer)
{
    for (const QWidget* p = w; p; p = p->parentWidget())
        if (p == outer) return true;
    return false;
}

// The focus chain is a ring through all the widgets of the window, labels and boxes among them, so
// those that take no Tab focus or are disabled are stepped over. Coming round to w again ends the
// walk with null. Visibility is not looked at, so this also works on a form never shown.
QWidget* fsNextStop(QWidget* w)
{
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled()) return n;
    return nullptr;
}

}  // namespace

TEST(FormSections, BoxesHoldTheirListsAndRowsAndStandSideBySide)
{
    QWidget form;
    ui::FormFields fields;
    QVBoxLayout* top = fields.build(&form, fsGroupedForm());
    // Positions and sizes mean nothing until the layout has run. The size is fixed first, and
    // activate() then lays out at once instead of waiting for the event loop, which the test never
    // enters.
    form.resize(900, 600);
    form.show();
    top->activate();

    QGroupBox* all = fields.box("fraAll");
    QGroupBox* groups = fields.box("fraGroups");
    ASSERT_NE(all, nullptr);
    ASSERT_NE(groups, nullptr);
    EXPECT_EQ(all->title(), "All Deposits");
    EXPECT_TRUE(fsInside(fields.grid("GrdAll"), all));
    EXPECT_TRUE(fsInside(fields.control("cmdAscen"), all));
    EXPECT_TRUE(fsInside(fields.control("LblSum"), all));
    EXPECT_TRUE(fsInside(fields.grid("GrdGrp"), groups));
    EXPECT_TRUE(fsInside(fields.control("cmdAll"), groups));
    EXPECT_FALSE(fsInside(fields.grid("GrdDtl"), groups));
    EXPECT_FALSE(fsInside(fields.control("cmdOk"), all));
    EXPECT_FALSE(fsInside(fields.control("cmdOk"), groups));

    // This box was described without an object name, so it can't be asked for by box(). It is
    // reached as the direct parent of its list.
    QWidget* detail = fields.grid("GrdDtl")->parentWidget();
    ASSERT_NE(qobject_cast<QGroupBox*>(detail), nullptr);
    EXPECT_EQ(qobject_cast<QGroupBox*>(detail)->title(), "Current Group Detail");
    // Side by side, each taking half the width, under the deposits' box.
    EXPECT_EQ(groups->y(), detail->y());
    // The added 1 lets the boxes touch but not overlap: a left box ending at 440 passes with the
    // right one at 440 and fails with it at 439.
    EXPECT_LT(groups->x() + groups->width(), detail->x() + 1);
    // The two lists have equal shares of 2; the 12 pixels leave room for small differences in how
    // the width is divided.
    EXPECT_NEAR(groups->width(), detail->width(), 12);
    EXPECT_GT(groups->y(), all->y() + all->height() - 1);
    // The deposits' box three shares of the height, the row of boxes two.
    ASSERT_EQ(top->count(), 3);
    // Three top parts are left from the whole description: the deposits' box itself, the row of
    // two boxes and the row of buttons. The box is the layout's own item, not wrapped in another
    // widget.
    EXPECT_EQ(top->itemAt(0)->widget(), all);
    EXPECT_EQ(top->stretch(0), 3);
    // The lists in the row have a share of 2 each, and standing side by side they give the row 2,
    // not the sum 4.
    EXPECT_EQ(top->stretch(1), 2);
    EXPECT_EQ(top->stretch(2), 0);
    EXPECT_GT(all->height(), groups->height());
    EXPECT_FALSE(fields.get<QLabel>("lblSum")->wordWrap());  // one line in its row
    // The room before the sum's caption pushes it and the sum to the right.
    EXPECT_GT(fields.control("lblSum")->x(), fields.control("cmdAscen")->x() + fields.control("cmdAscen")->width() + 100);
}

TEST(FormSections, TabGoesThroughTheGroupsInTheDescriptionsOrder)
{
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, fsGroupedForm());
    ui::setTabOrderFromLayout(&form);
    // Each box is finished before the next one starts, so cmdAll comes before the list to its
    // right. The notes for the sum are missing because labels take no Tab focus.
    QWidget* const expected[] = {fields.grid("GrdAll"), fields.control("cmdAscen"), fields.grid("GrdGrp"),
                                 fields.control("cmdAll"), fields.grid("GrdDtl"), fields.control("cmdOk"),
                                 fields.control("cmdCancel")};
    // Seven stops make six pairs. The bound is written i + 1 < size so that expected[i + 1] stays
    // in range, and the step from the last button back to the start is not checked.
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i) {
        ASSERT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(fsNextStop(expected[i]), expected[i + 1]) << expected[i]->objectName().toStdString();
    }
}

TEST(FormSections, AFrameHoldsItsRowAboveItsListAndTheFieldsAfterItStandOutside)
{
    // The bar() inside the frame starts a row for the tick, and the list then goes below it. The
    // end() must come before txtAfter, or that field would land in the frame too.
    const ui::FormDesc d = ui::FormDesc()
                               .grid("GrdDeposit", fsColumns("Account"))
                               .framed("fraAdvChq")
                                   .bar().field("", "All", "chkDeposit", FsKind::Tick)
                                   .grid("GrdChq", fsColumns("Cheque"))
                               .end()
                               .field("", "After", "txtAfter");
    QWidget form;
    ui::FormFields fields;
    QVBoxLayout* top = fields.build(&form, d);
    QFrame* frame = fields.frame("fraAdvChq");
    ASSERT_NE(frame, nullptr);
    // Asking for a frame by an unknown name gives null rather than an exception, unlike onPress()
    // with an unknown button.
    EXPECT_EQ(fields.frame("fraNone"), nullptr);
    EXPECT_EQ(frame->frameShape(), QFrame::Box);
    EXPECT_EQ(fields.box("fraAdvChq"), nullptr);  // a frame, not a captioned box
    EXPECT_TRUE(fsInside(fields.control("chkDeposit"), frame));
    EXPECT_TRUE(fsInside(fields.grid("GrdChq"), frame));
    EXPECT_FALSE(fsInside(fields.grid("GrdDeposit"), frame));
    EXPECT_FALSE(fsInside(fields.control("txtAfter"), frame));
    EXPECT_EQ(fields.get<QCheckBox>("chkDeposit")->text(), "All");
    // The first list, the frame, the field after it: the frame takes its list's share.
    ASSERT_EQ(top->count(), 3);
    EXPECT_EQ(top->itemAt(1)->widget(), frame);
    // Neither list was given a stretch, so each counts as 1. The frame passes on the 1 of the list
    // within it, while a plain text field asks for no share of the height.
    EXPECT_EQ(top->stretch(0), 1);
    EXPECT_EQ(top->stretch(1), 1);
    EXPECT_EQ(top->stretch(2), 0);
}

TEST(FormSections, ASpacerSideBySidePushesTheNextPartsToTheRight)
{
    // The spacer stands directly in the side-by-side group, between the tick and the box, so the
    // room it takes is width. The bar() within the box puts the note and its options on one line.
    const ui::FormDesc d = ui::FormDesc()
                               .sideBySide()
                                   .bar()
                                   .field("", "Continued", "chkContinued", FsKind::Tick)
                                   .spacer()
                                   .boxed("", "Frame3")
                                       .bar()
                                       .note("Continue With :", "lblWith")
                                       .options("", "", "fraReports", {{"N", "New", "optNew"}, {"O", "Old", "optOld"}})
                                   .end()
                               .end()
                               .grid("GrdAccounts", fsColumns("Account"));
    QWidget form;
    ui::FormFields fields;
    QVBoxLayout* top = fields.build(&form, d);
    form.resize(900, 400);
    form.show();
    form.layout()->activate();
    QGroupBox* box = fields.box("Frame3");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->title().isEmpty());  // the form writes it
    // An option's third string becomes the object name of its radio button, and that is how
    // findChild reaches it here.
    EXPECT_TRUE(fsInside(form.findChild<QRadioButton*>("optOld"), box));
    QWidget* tick = fields.control("chkContinued");
    // On a form 900 wide the tick must start within the first 50 pixels, the box more than 200
    // past the tick's right edge, and the box must end beyond 870, which leaves 30 for the margin.
    EXPECT_LT(tick->x(), 50);
    EXPECT_GT(box->x(), tick->x() + tick->width() + 200);
    EXPECT_GT(box->x() + box->width(), 900 - 30);
    // The room is of the width: the row keeps its height, the list takes the rest.
    ASSERT_EQ(top->count(), 2);
    EXPECT_EQ(top->stretch(0), 0);
    EXPECT_EQ(top->stretch(1), 1);
    // The form is 400 high, so a box under 100 shows that the row did not take height away from
    // the list.
    EXPECT_LT(box->height(), 100);
}

TEST(FormSections, VerticalOptionsStandOneUnderAnother)
{
    QWidget form;
    ui::FormFields fields;
    // vertical() changes the options just added, so it has to follow them directly.
    fields.build(&form, ui::FormDesc().options("", "", "fraGrouping", {{"D", "Date Wise", "optDate"},
                                                                     {"M", "Month Wise", "optMonth"}})
                            .vertical());
    form.show();
    form.layout()->activate();
    auto* date = form.findChild<QRadioButton*>("optDate");
    auto* month = form.findChild<QRadioButton*>("optMonth");
    ASSERT_NE(date, nullptr);
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(date->x(), month->x());
    // Equality is allowed, as the buttons may stand with no gap: a first one at 0 with height 20
    // lets the second start at 20.
    EXPECT_GE(month->y(), date->y() + date->height());
}

TEST(FormSections, AGroupLeftOpenEmptyOrClosedTwiceIsRefused)
{
    // No group was opened, so there is nothing for end() to close.
    EXPECT_THROW(ui::FormDesc().field("", "Name", "txtName").end(), std::logic_error);
    // A group must hold at least one part by the time it is closed.
    EXPECT_THROW(ui::FormDesc().boxed("Nothing").end(), std::logic_error);
    // The first end() closes the box properly; the second finds no open group and throws.
    EXPECT_THROW(ui::FormDesc().boxed("Once").field("", "Name", "txtName").end().end(), std::logic_error);
    QWidget form;
    ui::FormFields fields;
    // A missing end() can't be known while the description may still go on, so this mistake shows
    // only in build(), whereas the three above throw while describing.
    EXPECT_THROW(fields.build(&form, ui::FormDesc().sideBySide().field("", "Name", "txtName")), std::logic_error);
}

TEST(FormSections, APressedButtonRunsItsWorkAndIsNeverTheDialogsDefault)
{
    // The parent has to be a QDialog: Qt makes push buttons auto-default on their own only inside
    // a dialog, and the check on cmdAll rests on that.
    QDialog dialog;
    ui::FormFields fields;
    fields.build(&dialog, fsGroupedForm());
    int oks = 0;
    int cancels = 0;
    QPushButton* ok = fields.onPress("cmdOk", &dialog, [&] { ++oks; });
    fields.onPress("cmdCancel", &dialog, [&] { ++cancels; });
    ASSERT_EQ(ok, dialog.findChild<QPushButton*>("cmdOk"));
    // cmdAll was given no work through onPress(), so it keeps Qt's setting and shows that it is
    // onPress(), not build(), that turns it off for cmdOk.
    EXPECT_TRUE(dialog.findChild<QPushButton*>("cmdAll")->autoDefault()) << "a dialog's button by default";
    // An auto-default button can be pressed by Enter from another field of the dialog, which would
    // run its work unasked.
    EXPECT_FALSE(ok->autoDefault());
    ok->click();
    ok->click();
    dialog.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_EQ(oks, 2);
    EXPECT_EQ(cancels, 1);
    EXPECT_THROW(fields.onPress("cmdNone", &dialog, [] {}), std::logic_error);
}
