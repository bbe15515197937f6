// A described grid section: the list with its caption and columns, the row
// of buttons and boxes under it, their places in the layout and the Tab
// order, and the list taking the room the form has.

#include <ui/column_groups.h>
#include <ui/entrygrid.h>
#include <ui/formdesc.h>
#include <ui/libmisc.h>

#include <widgets/inputboxes.h>

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace kd;

namespace {

ui::FormDesc gridSectionForm()
{
    using ui::EntryColumn;
    using K = ui::EntryKind;
    return ui::FormDesc()
        .field("", "Due Date", "mhdDue", K::Date)
        .grid("GrdDogs",
              {EntryColumn::shown("Dog", "Dog", K::Text), EntryColumn::shown("Due", "Due", K::Money),
               EntryColumn::shown("Dog_Id", "Id", K::Integer)},
              "Dogs due", "lblDogs")
        .hideColumns({"Dog_Id"})
        .note("", "lblCount")
        .field("", "Total", "mhrTotal", K::Money).readOnly()
        .button("cmdSelect", "&Select All").pushedRight()
        .button("cmdOk", "&Ok")
        .field("", "Later", "txtLater");
}

// The widget a layout item holds, or its layout's, for reading the order.
QObject* gsItem(QLayoutItem* item) { return item->widget() ? static_cast<QObject*>(item->widget()) : item->layout(); }

// The next Tab stop after `w` in the focus chain.
QWidget* gsNextStop(QWidget* w)
{
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
        if ((n->focusPolicy() & Qt::TabFocus) && n->isEnabled()) return n;
    return nullptr;
}

}  // namespace

TEST(FormDescGridSection, TheListItsCaptionAndTheRowUnderItSitInReadingOrder)
{
    QWidget form;
    ui::FormFields fields;
    QVBoxLayout* top = fields.build(&form, gridSectionForm());

    ui::EntryGrid* grid = fields.grid("GrdDogs");
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(fields.grid("GrdCats"), nullptr);
    EXPECT_EQ(grid->parentWidget(), &form);
    ASSERT_EQ(grid->entryModel()->columnCount(), 3);
    EXPECT_EQ(grid->entryModel()->column(1).caption, "Due");
    EXPECT_FALSE(grid->isColumnHidden(0));
    EXPECT_TRUE(grid->isColumnHidden(2));

    // Fields, caption, list (taking the room), the row under it; the field
    // after the buttons joins that row, and no stretch is added below.
    ASSERT_EQ(top->count(), 4);
    auto* caption = qobject_cast<QLabel*>(top->itemAt(1)->widget());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->objectName(), "lblDogs");
    EXPECT_EQ(caption->text(), "Dogs due");
    EXPECT_EQ(caption->buddy(), grid);  // an access key in the caption reaches the list
    EXPECT_EQ(top->itemAt(2)->widget(), grid);
    EXPECT_EQ(top->stretch(2), 1);
    auto* row = qobject_cast<QHBoxLayout*>(top->itemAt(3)->layout());
    ASSERT_NE(row, nullptr);

    // Count, "Total" label, its box, the room, the buttons, "Later" and its box.
    ASSERT_EQ(row->count(), 8);
    EXPECT_EQ(row->itemAt(0)->widget(), fields.control("lblCount"));
    EXPECT_EQ(row->itemAt(1)->widget(), fields.label("mhrTotal"));
    EXPECT_EQ(fields.label("mhrTotal")->text(), "Total");
    EXPECT_EQ(row->itemAt(2)->widget(), fields.control("mhrTotal"));
    EXPECT_NE(row->itemAt(3)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(4)->widget(), fields.control("cmdSelect"));
    EXPECT_EQ(row->itemAt(5)->widget(), fields.control("cmdOk"));
    EXPECT_EQ(gsItem(row->itemAt(7)), fields.control("txtLater"));

    auto* select = fields.get<QPushButton>("cmdSelect");
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->text(), "&Select All");
    EXPECT_EQ(fields.label("cmdSelect"), nullptr);  // a button is its own caption
    EXPECT_TRUE(fields.get<widgets::RealBox>("mhrTotal")->isReadOnly());
}

TEST(FormDescGridSection, TabGoesFromTheFieldsThroughTheListToTheRowUnderIt)
{
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, gridSectionForm());
    ui::setTabOrderFromLayout(&form);
    QWidget* const expected[] = {fields.control("mhdDue"),   fields.grid("GrdDogs"),  fields.control("mhrTotal"),
                                 fields.control("cmdSelect"), fields.control("cmdOk"), fields.control("txtLater")};
    for (std::size_t i = 0; i + 1 < std::size(expected); ++i) {
        ASSERT_NE(expected[i], nullptr) << i;
        EXPECT_EQ(gsNextStop(expected[i]), expected[i + 1]) << expected[i]->objectName().toStdString();
    }
}

TEST(FormDescGridSection, AFormWithoutAListKeepsItsFieldsAtTheTop)
{
    QWidget form;
    ui::FormFields fields;
    QVBoxLayout* top = fields.build(&form, ui::FormDesc().field("", "Name", "txtName").button("cmdGo", "&Go"));
    ASSERT_EQ(top->count(), 2);
    EXPECT_NE(top->itemAt(1)->spacerItem(), nullptr);
    EXPECT_NE(fields.get<QPushButton>("cmdGo"), nullptr);
}

TEST(FormDescGridSection, HidingAColumnTheListLacksOrWithNoListIsRefused)
{
    EXPECT_THROW(ui::FormDesc().field("", "Name", "txtName").hideColumns({"Dog_Id"}), std::logic_error);
    const ui::FormDesc d =
        ui::FormDesc().grid("GrdDogs", {ui::EntryColumn::shown("Dog", "Dog", ui::EntryKind::Text)}).hideColumns({"Cat"});
    QWidget form;
    ui::FormFields fields;
    EXPECT_THROW(fields.build(&form, d), std::logic_error);
}

// A part the form fills itself keeps its place between the list and the
// buttons, in the layout and in the Tab order.
TEST(FormDescGridSection, AHolderAndAButtonBarKeepTheirPlacesAfterTheList)
{
    const ui::FormDesc d = ui::FormDesc()
                               .grid("GrdDogs", {ui::EntryColumn::shown("Dog", "Dog", ui::EntryKind::Text)})
                               .holder("fraOwn")
                               .bar()
                               .button("cmdOk", "&Ok").pushedRight()
                               .button("cmdCancel", "&Cancel");
    QWidget form;
    ui::FormFields fields;
    QVBoxLayout* top = fields.build(&form, d);
    QWidget* own = fields.holder("fraOwn");
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(fields.holder("fraOther"), nullptr);
    auto* typed = new QLineEdit(own);
    own->layout()->addWidget(typed);

    ASSERT_EQ(top->count(), 3);
    EXPECT_EQ(top->itemAt(0)->widget(), fields.grid("GrdDogs"));
    EXPECT_EQ(top->itemAt(1)->widget(), own);
    auto* row = qobject_cast<QHBoxLayout*>(top->itemAt(2)->layout());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->count(), 3);
    EXPECT_NE(row->itemAt(0)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(1)->widget(), fields.control("cmdOk"));

    ui::setTabOrderFromLayout(&form);
    EXPECT_EQ(gsNextStop(fields.grid("GrdDogs")), typed);
    EXPECT_EQ(gsNextStop(typed), fields.control("cmdOk"));
    EXPECT_EQ(gsNextStop(fields.control("cmdOk")), fields.control("cmdCancel"));
}

TEST(FormDescGridSection, ColumnGroupsStandRightOnTheListsHeadings)
{
    QWidget form;
    ui::FormFields fields;
    ui::FormDesc d = gridSectionForm();
    d.columnGroups({{"Pet", "Dog", "Due"}, {"Key", "Dog_Id", ""}, {"Lost", "Cat", ""}});
    QVBoxLayout* top = fields.build(&form, d);
    ui::EntryGrid* grid = fields.grid("GrdDogs");
    ASSERT_NE(grid, nullptr);

    // The caption, then the list taking the room, its groups on the line
    // above its headings.
    EXPECT_EQ(top->itemAt(2)->widget(), grid);
    EXPECT_EQ(top->stretch(2), 1);
    ui::BrowseGroupHeader* groups = grid->groupHeader();
    ASSERT_NE(groups, nullptr);

    ASSERT_EQ(groups->groupCount(), 3);
    EXPECT_EQ(groups->caption(0).toStdString(), "Pet");
    EXPECT_EQ(groups->span(0), std::make_pair(0, 1));
    EXPECT_EQ(groups->span(1), std::make_pair(2, 2));
    EXPECT_EQ(groups->span(2), std::make_pair(-1, -1));  // no such column
    form.resize(500, 300);
    form.show();
    QApplication::processEvents();
    // Over the shown columns only: the hidden Id gives its group no room.
    EXPECT_EQ(groups->groupRect(0).width(), grid->columnWidth(0) + grid->columnWidth(1));
    EXPECT_TRUE(groups->groupRect(1).isEmpty());
    EXPECT_TRUE(groups->isVisible());
    EXPECT_EQ(groups->mapTo(&form, QPoint(0, groups->height())).y(),
              grid->horizontalHeader()->mapTo(&form, QPoint(0, 0)).y());
}

TEST(FormDescGridSection, ColumnGroupsWithoutAListAreRefused)
{
    EXPECT_THROW(ui::FormDesc().field("", "Name", "txtName").columnGroups({{"A", "Name", ""}}), std::logic_error);
}

TEST(FormDescGridSection, ABoxSectionIsFoundByItsName)
{
    const ui::FormDesc d = ui::FormDesc()
                               .section("Weekly", 2, ui::SectionDesc::Shape::Box, "fraWk")
                               .field("", "Mon", "chkMon", ui::EntryKind::Tick)
                               .section({}, 1, ui::SectionDesc::Shape::Plain, "fraPlain")
                               .field("", "Name", "txtName");
    QWidget form;
    ui::FormFields fields;
    fields.build(&form, d);
    QGroupBox* week = fields.box("fraWk");
    ASSERT_NE(week, nullptr);
    EXPECT_EQ(week->title(), "Weekly");
    EXPECT_TRUE(week->isAncestorOf(fields.control("chkMon")));
    EXPECT_EQ(fields.box("fraPlain"), nullptr);  // not a box
    EXPECT_EQ(fields.box("fraNone"), nullptr);
}
