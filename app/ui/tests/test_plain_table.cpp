// A table of text in a described form's holder: where it stands, what can
// be typed into it, and rows replacing the rows before.

#include <ui/formdesc.h>
#include <ui/plain_table.h>

#include <QTableWidget>
#include <QWidget>

#include <gtest/gtest.h>

using namespace kd;

namespace {

// A form built from a description with one field and one holder, fraList. The widgets belong to
// the form, so pointers a test gets from it are good only while this object lives.
struct PlainTableForm {
    QWidget form;
    ui::FormFields fields;
    PlainTableForm() { fields.build(&form, ui::FormDesc().section().field("", "Date", "txtDate").holder("fraList")); }
};

// Gives one row's texts. A cell with no item gets a marker text, which tells it from an item whose
// text is empty.
std::vector<std::string> ptRow(const QTableWidget* t, int r)
{
    std::vector<std::string> out;
    for (int c = 0; c < t->columnCount(); ++c)
        out.push_back(t->item(r, c) ? t->item(r, c)->text().toStdString() : "<none>");
    return out;
}

TEST(PlainTable, StandsInItsHolderUnderItsCaptionsAndTakesNoTyping)
{
    PlainTableForm f;
    QWidget* holder = f.fields.holder("fraList");
    QTableWidget* t = ui::plainTable(holder, "grdCheques", {"S.No.", "Chq No", "Amount"});
    EXPECT_EQ(f.form.findChild<QTableWidget*>("grdCheques"), t);
    EXPECT_EQ(t->parentWidget(), holder);
    // indexOf gives -1 for a widget the layout does not hold.
    EXPECT_GE(holder->layout()->indexOf(t), 0);
    ASSERT_EQ(t->columnCount(), 3);
    EXPECT_EQ(t->horizontalHeaderItem(1)->text().toStdString(), "Chq No");
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);

    // The last argument, true, leaves typing into the table on.
    QTableWidget* typed = ui::plainTable(holder, "grdAdd", {"Date", "Cheque No"}, true);
    EXPECT_NE(typed->editTriggers(), QAbstractItemView::NoEditTriggers);
}

TEST(PlainTable, RowsReplaceTheRowsBeforeAndNoneOfTheirCellsIsEditable)
{
    PlainTableForm f;
    QTableWidget* t = ui::plainTable(f.fields.holder("fraList"), "grdCheques", {"S.No.", "Chq No", "Amount"});
    ui::showRows(t, {{"1", "91", "100.00"}, {"2", "92", "250.50"}});
    ASSERT_EQ(t->rowCount(), 2);
    EXPECT_EQ(ptRow(t, 1), (std::vector<std::string>{"2", "92", "250.50"}));
    EXPECT_FALSE(t->item(0, 2)->flags() & Qt::ItemIsEditable);

    // A shorter row after a full one keeps nothing of it.
    ui::showRows(t, {{"7", "95"}});
    ASSERT_EQ(t->rowCount(), 1);
    // The row before held 100.00 under Amount. With only two values given, that cell must end with
    // no item at all.
    EXPECT_EQ(ptRow(t, 0), (std::vector<std::string>{"7", "95", "<none>"}));
    ui::showRows(t, {});
    EXPECT_EQ(t->rowCount(), 0);
}

}  // namespace
