// The deposit windows' pick list on a small scheme table: its headings, the
// rows numbered from 1, dates and statuses in words, the deposit in the
// window's pattern, a scheme's own column before the hidden id, and the
// order by name, then account number as text.
#include "data_fixture.h"

#include <ui/accountpicklist.h>

#include <kd/data/databases.h>

#include <QApplication>

#include <vector>

namespace kd::test {
namespace {

class PickListTest : public DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        if (HasFatalFailure()) return;
        addIndividual(4, "Meera Iyer");
        addIndividual(5, "Anil Joshi");
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        gdbPos.execute("CREATE TABLE Dep (Dep_Id LONG, Indv_Sno LONG, Acnt_No TEXT(12), Agnt_Sno LONG, Amt CURRENCY, "
                       "Opened DATETIME, Status SHORT, Kind SHORT)");
        struct D {
            int id, client;
            const char* no;
            int amount, status, kind;
        };
        for (const D& d : std::vector<D>{{10, 4, "M-1", 150000, 0, 1}, {11, 5, "9", 4500, 1, 2},
                                         {12, 5, "10", 123456, 3, 1}, {13, 4, "M-2", 100, 2, 2}})
            gdbPos.execute("INSERT INTO Dep VALUES (?, ?, ?, 3, ?, ?, ?, ?)", dao::opt::FailOnError,
                           {d.id, d.client, d.no, dao::Currency::fromWhole(d.amount), dao::Date::fromYmd(2020, 1, d.id),
                            d.status, d.kind});
    }
    void TearDown() override
    {
        delete w_;
        DataFixture::TearDown();
    }

    class Window : public ui::AccountWindow {
    public:
        explicit Window(ui::AccountWindowDesc d) : ui::AccountWindow(std::move(d)) { placeAndFill({}); }
    };

    static ui::AccountPickList kindList(const std::string& amountFormat)
    {
        return {.dateExpr = "a.Opened",
                .amountExpr = "a.Amt",
                .amountFormat = amountFormat,
                .idExpr = "a.Dep_Id",
                .extra = {{"a.Kind", {"Kind", "Kind"}, false, [](const dao::Variant& v) {
                               return v.toLong() == 1 ? QString("One") : QString("Two");
                           }}}};
    }
    Window* open(const std::string& amountFormat) { return open(kindList(amountFormat)); }
    Window* open(ui::AccountPickList list)
    {
        ui::AccountWindowDesc d;
        d.objectName = "frmPickTest";
        d.schemeFile = &gdbPos;
        d.agencyFile = &gdbAgent;
        d.table = "Dep";
        d.idColumn = "Dep_Id";
        ui::useAccountPickList(d, std::move(list));
        w_ = new Window(std::move(d));
        w_->show();
        return w_;
    }
    std::vector<std::string> headings() const
    {
        std::vector<std::string> out;
        for (int c = 0; c < w_->grid()->model()->columnCount(); ++c)
            out.push_back(w_->grid()->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString().toStdString());
        return out;
    }
    std::vector<std::string> row(int r) const
    {
        std::vector<std::string> out;
        for (int c = 0; c < w_->grid()->model()->columnCount(); ++c) out.push_back(w_->grid()->item(r, c)->text().toStdString());
        return out;
    }

    Window* w_ = nullptr;
};

TEST_F(PickListTest, HeadingsRowsAndOrder)
{
    open("");
    using R = std::vector<std::string>;
    EXPECT_EQ(headings(), (R{"Sr", "Subscriber Name", "A/c Start Date", "Denomination", "Status", "Kind", "ID"}));
    EXPECT_TRUE(w_->grid()->isColumnHidden(6));
    // Anil's "10" before his "9": numbers compare as text.
    EXPECT_EQ(row(0), (R{"1", "Anil Joshi", "12/01/2020", "1,23,456.00", "Matured", "One", "12"}));
    EXPECT_EQ(row(1), (R{"2", "Anil Joshi", "11/01/2020", "4,500.00", "Normal", "Two", "11"}));
    EXPECT_EQ(row(2), (R{"3", "Meera Iyer", "10/01/2020", "1,50,000.00", "Not Passed", "One", "10"}));
    EXPECT_EQ(row(3), (R{"4", "Meera Iyer", "13/01/2020", "100.00", "Transferred", "Two", "13"}));
}

// A list's own amount pattern keeps its decimals but is grouped like every
// other list's amounts.
TEST_F(PickListTest, TheDepositInTheWindowsPatternIsGroupedToo)
{
    open("########0.00");
    EXPECT_EQ(w_->grid()->item(0, 3)->text().toStdString(), "1,23,456.00");
    EXPECT_EQ(w_->grid()->item(2, 3)->text().toStdString(), "1,50,000.00");
    EXPECT_EQ(w_->grid()->item(3, 3)->text().toStdString(), "100.00");
}

// A list whose account number comes before the date and whose amount is a
// balance: the leading columns after the name, the amount under its own
// heading, the order still by name then number.
TEST_F(PickListTest, LeadingColumnsAndTheAmountsOwnHeading)
{
    ui::AccountPickList list = kindList("");
    list.extra.clear();
    list.lead = {{"a.Acnt_No", {"AcNo", "A/c No"}}};
    list.amountHeading = "A/c Balance";
    open(std::move(list));
    using R = std::vector<std::string>;
    EXPECT_EQ(headings(), (R{"Sr", "Subscriber Name", "A/c No", "A/c Start Date", "A/c Balance", "Status", "ID"}));
    EXPECT_EQ(row(0), (R{"1", "Anil Joshi", "10", "12/01/2020", "1,23,456.00", "Matured", "12"}));
    EXPECT_EQ(row(3), (R{"4", "Meera Iyer", "M-2", "13/01/2020", "100.00", "Transferred", "13"}));
}

// A window giving its own columns takes the status and the hidden id as the
// pick list has them.
TEST_F(PickListTest, TheStatusAndHiddenIdColumnsOfAnOwnList)
{
    ui::AccountWindowDesc d;
    d.objectName = "frmPickTest";
    d.schemeFile = &gdbPos;
    d.agencyFile = &gdbAgent;
    d.table = "Dep";
    d.idColumn = "Dep_Id";
    d.columns = {{"a.Acnt_No", {"AcNo", "A/c No"}}, ui::statusColumn(), ui::hiddenIdColumn("a.Dep_Id")};
    d.order = "Id";
    w_ = new Window(std::move(d));
    w_->show();
    using R = std::vector<std::string>;
    EXPECT_EQ(headings(), (R{"A/c No", "Status", "ID"}));
    EXPECT_FALSE(w_->grid()->isColumnHidden(1));
    EXPECT_TRUE(w_->grid()->isColumnHidden(2));
    EXPECT_EQ(row(0), (R{"M-1", "Not Passed", "10"}));
    EXPECT_EQ(row(2), (R{"10", "Matured", "12"}));
}

}  // namespace
}  // namespace kd::test
