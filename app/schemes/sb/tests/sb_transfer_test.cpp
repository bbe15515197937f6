// The savings-account branch transfer through the one transfer of every
// scheme: the day from the start date with no end, closed accounts staying,
// the move under scheme code 1 with the branch left kept on a change, and
// the undo making the account Normal in that branch again; the account's
// transactions, quarters and balance untouched throughout.
#include "agency_files.h"
#include "sb_fixture.h"

#include <schemes/sb_transfer.h>

#include <kd/data/account_transfer.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::sb {
namespace {

// 40001: Normal at branch 30011, opened 10/04/2019, 1,250.50 with a deposit
// and a quarter; 7: matured; 8: prematured; 9: Transferred with no row.
class SbTransfer : public testing::WithAgency<testing::SchemeFiles> {
protected:
    void SetUp() override
    {
        WithAgency::SetUp();
        // Every day moved on below has come.
        clock_.emplace(dmy("31/12/2040"));
    }
    void prepareSchemeFile() override
    {
        account(40001, 1, 30011);
        account(7, 3, 30011);
        account(8, 4, 30011);
        account(9, 2, 30012);
        insertRowOf("SB_Tran", {{"SB_IdNo", 40001}, {"Tran_IdNo", 70001}, {"Tran_Type", 1},
                                {"Tran_Date", dmy("10/04/2019")}, {"Tran_Amt", rs("1250.50")}});
        insertRowOf("SB_Quarter", {{"SB_IdNo", 40001}, {"Start_Date", dmy("01/04/2019")}, {"Open_Bal", rs("0")},
                                    {"End_Date", dmy("30/06/2019")}, {"Clos_Bal", rs("1250.50")}});
        // An MIS account of the same number, moved under its own code.
        insertRowOf("Branch_Tran",
                    {{"Schm_Idno", 40001}, {"Scheme", 8}, {"Old_Brch", 5}, {"BrDT_Upto", dmy("01/01/2018")}});
    }
    static void account(std::int32_t id, int status, int branch)
    {
        insertRowOf("SB_Main", {{"Agnt_SNo", 3}, {"SB_IdNo", id}, {"Indv_Sno", 2}, {"Brnc_SNo", branch},
                                {"Start_Date", dmy("10/04/2019")}, {"Acnt_No", "S-" + std::to_string(id)},
                                {"Status", status}, {"Acnt_Bal", rs("1250.50")}});
    }
    // "Status/Brnc_Sno" of the account.
    static std::string state(std::int32_t id)
    {
        return std::to_string(kd::test::scalarOf(kd::gdbPos, "SELECT Status FROM SB_Main WHERE SB_IdNo = ?", {id})
                                  .toLong()) +
               "/" +
               std::to_string(kd::test::scalarOf(kd::gdbPos, "SELECT Brnc_SNo FROM SB_Main WHERE SB_IdNo = ?", {id})
                                  .toLong());
    }
    static std::vector<std::string> moves() { return rowsOf("Branch_Tran", "Scheme, Schm_Idno"); }
    // What a move must leave as it was.
    static std::vector<std::string> money()
    {
        std::vector<std::string> out = rowsOf("SB_Tran", "Tran_IdNo");
        for (const std::string& r : rowsOf("SB_Quarter", "SB_IdNo, Start_Date")) out.push_back(r);
        out.push_back(kd::test::scalarOf(kd::gdbPos, "SELECT Acnt_Bal FROM SB_Main WHERE SB_IdNo = 40001").toString());
        return out;
    }
};

TEST_F(SbTransfer, RefusalsInTheirOrder)
{
    struct Case {
        std::int32_t id, branch;
        const char* day;  // "": none typed
        const char* why;
    };
    const std::vector<Case> cases{
        {40001, -1, "", "Invalid Branch"},  // the branch before the day
        {40001, 30012, "", "Invalid Transfer Date"},
        {40001, 30012, "09/04/2019", "Invalid Transfer Date"},
        {40001, 30012, "10/04/2019", ""},  // the start date itself
        {40001, 30012, "31/12/2040", ""},  // no end
        {7, 30012, "01/01/2020", "Account status is Matured"},
        {8, 30012, "01/01/2020", "Account status is Prematured"},
        {40001, 30011, "01/01/2020", data::kSameBranchRefusal},
        {9, 30013, "01/01/2020", ""},  // moved with no row: a correction all the same
        {12345, 30012, "01/01/2020", data::kMissingAccountRefusal},
    };
    for (const Case& c : cases)
        EXPECT_EQ(data::TransferRefusal(kd::gdbPos, SBTransfer(), c.id, c.branch, *c.day ? dmy(c.day) : dao::Date()),
                  c.why)
            << c.id << " " << c.branch << " " << c.day;
}

TEST_F(SbTransfer, AFirstMoveWritesSchemeOneAndTheBranchLeftThenAChangeKeepsIt)
{
    const std::vector<std::string> before = money();
    data::TransferAccount(kd::gdbPos, SBTransfer(), 40001, 30012, dmy("10/04/2019"));
    EXPECT_EQ(state(40001), "2/30012");
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 40001 AND Scheme = 1 AND "
                      "Old_Brch = 30011 AND BrDt_From IS NULL AND BrDT_Upto = ?",
                      {dmy("10/04/2019")}),
              1);

    // Moved on: the one row changed, the branch it first left kept.
    data::TransferAccount(kd::gdbPos, SBTransfer(), 40001, 30013, dmy("01/02/2021"));
    EXPECT_EQ(state(40001), "2/30013");
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 40001 AND Scheme = 1"), 1);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 40001 AND Scheme = 1 AND "
                      "Old_Brch = 30011 AND BrDT_Upto = ?",
                      {dmy("01/02/2021")}),
              1);
    EXPECT_EQ(money(), before) << "the ledger is not the move's";
    // Back to the branch first left is no move.
    EXPECT_EQ(data::TransferRefusal(kd::gdbPos, SBTransfer(), 40001, 30011, dmy("01/03/2021")),
              data::kSameBranchRefusal);
}

TEST_F(SbTransfer, UndoMakesTheAccountNormalInTheBranchItLeft)
{
    data::TransferAccount(kd::gdbPos, SBTransfer(), 40001, 30012, dmy("01/05/2019"));
    data::UndoTransfer(kd::gdbPos, SBTransfer(), 40001);
    EXPECT_EQ(state(40001), "1/30011");
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Scheme = 1"), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM Branch_Tran WHERE Schm_Idno = 40001 AND Scheme = 8 AND Old_Brch = 5"),
              1)
        << "another scheme's move stays";

    // Transferred with no row of its own: Normal where it is.
    data::UndoTransfer(kd::gdbPos, SBTransfer(), 9);
    EXPECT_EQ(state(9), "1/30012");
}

TEST_F(SbTransfer, ARefusalFoundInsideWritesNothing)
{
    const std::vector<std::string> before = moves();
    EXPECT_THROW(data::TransferAccount(kd::gdbPos, SBTransfer(), 7, 30012, dmy("01/01/2020")), std::runtime_error);
    EXPECT_THROW(data::TransferAccount(kd::gdbPos, SBTransfer(), 40001, 30011, dmy("01/01/2020")),
                 std::runtime_error);
    EXPECT_THROW(data::UndoTransfer(kd::gdbPos, SBTransfer(), 40001), std::runtime_error) << "not transferred";
    EXPECT_THROW(data::UndoTransfer(kd::gdbPos, SBTransfer(), 7), std::runtime_error);
    EXPECT_EQ(moves(), before);
    EXPECT_EQ(state(7), "3/30011");
    EXPECT_EQ(state(40001), "1/30011");
    EXPECT_FALSE(kd::gdbPos.workspace().inTransaction());
}

}  // namespace
}  // namespace kd::schemes::sb
