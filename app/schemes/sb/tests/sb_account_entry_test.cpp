// The SB account entry: its checks in order, the save of the account with
// its opening deposit, quarters, holders and nominees in one transaction,
// and the delete.
#include "account_entry_cases.h"
#include "agency_files.h"
#include "sb_fixture.h"

#include <schemes/sb_account_entry.h>
#include <schemes/sb_records.h>

#include <kd/data/nominees.h>
#include <kd/data/rules_codes.h>

#include <string>
#include <vector>

namespace kd::schemes::sb {
namespace {

namespace rules = data::rules;

struct SbEntryFiles : testing::WithAgency<testing::SchemeFiles> {
    static long rowsFor(const std::string& table, std::int32_t id) { return schemeRowsFor(table, 1, id); }
};

class SbEntry : public testing::AccountEntryCases<SbEntryFiles, SBAccountEntry> {
protected:
    void SetUp() override
    {
        SbEntryFiles::SetUp();
        if (HasFatalFailure()) return;
        addSBRate("01/04/2012", 4.0);
        addClient(11, dmy("05/05/1980"), "Adult");
        addClient(12, dmy("31/12/2000"), "Born late 2000");
    }

    SBAccountEntry cashEntry() const override
    {
        SBAccountEntry e = NewSBAccountEntry(dmy("15/06/2020"));
        e.indvSno = 11;
        e.brncSno = 4;
        e.amount = rs("500");
        e.acntNo = " 9001 ";
        return e;
    }
    std::optional<data::AccountRefusal> check(const SBAccountEntry& e) const override
    {
        return validateSBAccount(kd::gdbPos, e);
    }
    std::int32_t save(const SBAccountEntry& e) const override
    {
        const SBSaveResult r = saveSBAccount(kd::gdbPos, e);
        EXPECT_TRUE(r.saved) << r.refusal;
        return r.sbId;
    }
    SBAccountEntry load(std::int32_t id) const override
    {
        SBAccountEntry e;
        EXPECT_TRUE(LoadSBAccountEntry(kd::gdbPos, id, e)) << id;
        return e;
    }
    dao::Variant accountColumn(std::int32_t id, const std::string& name) const override
    {
        return columnOf("SB_Main", "SB_IdNo", id, name);
    }
    void filePassed(std::int32_t id, int branch, const std::string& acntNo) const override
    {
        insertRowOf("SB_Main", {{"Agnt_SNo", 3}, {"SB_IdNo", id}, {"Indv_Sno", 11}, {"Brnc_SNo", branch},
                                {"Start_Date", dmy("01/04/2019")}, {"Acnt_No", acntNo}, {"Acnt_Type", 2},
                                {"Cash_Chk", 0}, {"Init_TranId", 0}, {"Status", 1}, {"Acnt_Bal", rs("100")}});
    }
    std::string saveAt(dao::Database& db, const SBAccountEntry& e) const override
    {
        const SBSaveResult r = saveSBAccount(db, e);
        EXPECT_EQ(r.saved, r.refusal.empty()) << r.refusal;
        return r.refusal;
    }
    long accountsNumbered(const std::optional<std::string>& acntNo) const override
    {
        if (!acntNo) return countOf("SELECT COUNT(*) AS N FROM SB_Main");
        return countOf("SELECT COUNT(*) AS N FROM SB_Main WHERE Acnt_No = ?", {*acntNo});
    }
};

TEST_F(SbEntry, JointAndMinorAccountsNeedTheirHolder) { jointAndMinorAccountsNeedTheirHolder(); }
TEST_F(SbEntry, AStartAfterTodayIsRefusedByTheCheckAndTheSave) { aStartAfterTodayIsRefusedByTheCheckAndTheSave(); }
TEST_F(SbEntry, HolderAndNomineeRowsFollowTheAccountType) { holderAndNomineeRowsFollowTheAccountType("01/01/2020"); }
TEST_F(SbEntry, WithoutNomineeEntriesNoNomineeRowIsWritten) { withoutNomineeEntriesNoNomineeRowIsWritten(); }

TEST_F(SbEntry, ANumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave)
{
    aNumberFiledAtAnotherDeskMeanwhileIsRefusedAtTheSave();
    // The refused save's opening deposit went back with it.
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Tran"), 2);
}

TEST_F(SbEntry, ChecksComeInOrderWithTheirMessages)
{
    struct Case {
        const char* what;
        void (*change)(SBAccountEntry&);
        const char* refusal;
    };
    const std::vector<Case> cases{
        {"valid", [](SBAccountEntry&) {}, ""},
        {"no type", [](SBAccountEntry& e) { e.acntType = -1; e.indvSno = -1; }, "Please select the Account Type"},
        {"no name", [](SBAccountEntry& e) { e.indvSno = -1; e.brncSno = -1; }, "Please select the Name."},
        {"no branch", [](SBAccountEntry& e) { e.brncSno = -1; }, "Please select the Branch Name."},
        {"not of 5", [](SBAccountEntry& e) { e.amount = rs("502"); }, "Invalid Denomination..must be in multiple of 5"},
        {"zero", [](SBAccountEntry& e) { e.amount = rs("0"); }, "Invalid Denomination..must be in multiple of 5"},
        {"502.50 to even 502", [](SBAccountEntry& e) { e.amount = rs("502.50"); },
         "Invalid Denomination..must be in multiple of 5"},
        {"cash 15", [](SBAccountEntry& e) { e.amount = rs("15"); }, "Invalid Denomination..Must be more than 20!!"},
        {"cash 20", [](SBAccountEntry& e) { e.amount = rs("20"); }, ""},
        {"cheque 245", [](SBAccountEntry& e) { e.cheque = true; e.amount = rs("245"); },
         "Invalid Denomination..Must be more than 250!!"},
        {"cheque 250", [](SBAccountEntry& e) { e.cheque = true; e.amount = rs("250"); }, ""},
        {"no start", [](SBAccountEntry& e) { e.openDate = dao::Date(); }, "Invalid start Date"},
        {"future start", [](SBAccountEntry& e) { e.openDate = dmy("16/06/2020"); }, "Start Date can't be after today"},
        {"adult as minor", [](SBAccountEntry& e) { e.acntType = rules::AcntType::Minor; }, "Minor case is not possible"},
        {"single 100000", [](SBAccountEntry& e) { e.amount = rs("100000"); }, ""},
        {"single 100005", [](SBAccountEntry& e) { e.amount = rs("100005"); },
         "Invalid Denomination..Must be less than 100000!!"},
        {"joint 200000",
         [](SBAccountEntry& e) { e.acntType = rules::AcntType::JointA; e.holders = holder("J"); e.amount = rs("200000"); },
         ""},
        {"joint 200005",
         [](SBAccountEntry& e) { e.acntType = rules::AcntType::JointB; e.holders = holder("J"); e.amount = rs("200005"); },
         "Invalid Denomination..Must be less than 200000!!"},
        {"number taken in branch", [](SBAccountEntry& e) { e.acntNo = "123"; },
         "Invalid Account No!! Duplicate a/c no not allowed"},
        {"number of another branch", [](SBAccountEntry& e) { e.acntNo = "777"; }, ""},
    };
    filePassed(40000, 4, "123");
    filePassed(40001, 9, "777");
    for (const Case& c : cases) {
        SBAccountEntry e = cashEntry();
        c.change(e);
        EXPECT_EQ(refusalText(e), c.refusal) << c.what;
    }
    SBAccountEntry own = load(40000);
    own.amount = rs("100");
    EXPECT_EQ(refusalText(own), "") << "its own number";
}

TEST_F(SbEntry, SaveFilesTheAccountInForceWithItsOpeningDepositAndQuarter)
{
    SBAccountEntry e = cashEntry();
    e.cheque = true;
    const std::int32_t id = save(e);
    SBAccount a;
    ASSERT_TRUE(SBAccount::find(kd::gdbPos, id, a));
    EXPECT_EQ(a.agntSno, 3);
    EXPECT_EQ(a.indvSno, 11);
    EXPECT_EQ(a.brncSno, 4);
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.acntNo, "9001");
    EXPECT_EQ(a.cashChk, 1);
    EXPECT_EQ(a.startDate, dmy("15/06/2020"));
    EXPECT_EQ(a.balEditDate, dmy("31/03/2020"));
    EXPECT_EQ(a.acntBal, rs("500"));
    ASSERT_NE(a.initTranId, 0);
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", a.initTranId, "Tran_Amt").toCurrency(), rs("500"));
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", a.initTranId, "Tran_Type").toLong(), 1);
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", a.initTranId, "Depo_By").toLong(), 2);
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", a.initTranId, "SB_IdNo").toLong(), id);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Quarter WHERE SB_IdNo = ? AND Start_Date = ?",
                      {id, dmy("01/04/2020")}),
              1);

    // Modified: the same opening row is rewritten, nothing added.
    SBAccountEntry again = load(id);
    EXPECT_EQ(again.amount, rs("500"));
    EXPECT_TRUE(again.cheque);
    again.amount = rs("750");
    again.openDate = dmy("10/06/2020");
    EXPECT_EQ(save(again), id);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ?", {id}), 1);
    EXPECT_EQ(columnOf("SB_Tran", "Tran_IdNo", a.initTranId, "Tran_Amt").toCurrency(), rs("750"));
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", id, "Acnt_Bal").toCurrency(), rs("750"));
    EXPECT_EQ(columnOf("SB_Main", "SB_IdNo", id, "Start_Date").toDate(), dmy("10/06/2020"));
}

TEST_F(SbEntry, NumbersPastSixteenBitsAndAGoneAccountIsRefused)
{
    filePassed(40000, 4, "1");
    const std::int32_t id = save(cashEntry());
    EXPECT_EQ(id, 40001);
    SBAccountEntry gone = cashEntry();
    gone.sbId = 50000;
    const SBSaveResult r = saveSBAccount(kd::gdbPos, gone);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.refusal, "Invalid Account");
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Main"), 2);
}

TEST_F(SbEntry, AReducedOpeningDepositMustStillCoverTheWithdrawalsAfterIt)
{
    // 500.00 opened 15/06/2020, 400.00 taken out 20/06/2020.
    const std::int32_t id = save(cashEntry());
    addTranRow("SB_Tran", "SB_IdNo", id, 90000, "20/06/2020", "400");
    kd::gdbPos.execute("UPDATE SB_Tran SET Tran_Type = 5 WHERE Tran_IdNo = 90000");
    struct Case {
        const char* amount;
        const char* editDate;  // a balance edit after the opening, or none
        std::string refusal;
    };
    for (const Case& c : {Case{"300", "", "Balance would fall below 0 on 20/06/2020 (-100.00)"},
                          Case{"400", "", ""},
                          Case{"300", "16/06/2020", ""}}) {
        if (*c.editDate)
            kd::gdbPos.execute("UPDATE SB_Main SET BalEdit_Date = ?, BalEdit_Amt = 500 WHERE SB_IdNo = ?",
                               dao::opt::FailOnError, {dmy(c.editDate), id});
        SBAccountEntry e = load(id);
        e.amount = rs(c.amount);
        const auto refused = check(e);
        EXPECT_EQ(refused ? refused->text : std::string(), c.refusal) << c.amount << " " << c.editDate;
    }
}

TEST_F(SbEntry, DeleteTakesEveryRowButIsRefusedWithPostings)
{
    SBAccountEntry e = cashEntry();
    e.acntType = rules::AcntType::JointA;
    e.holders = holder("Joint Holder");
    data::gNomineeList = {nominee("Nominee")};
    const std::int32_t id = save(e);
    insertRowOf("Branch_Tran", {{"Schm_IdNo", id}, {"Scheme", 1}});

    SBAccountEntry second = cashEntry();
    second.acntNo = "9002";
    const std::int32_t posted = save(second);
    addTranRow("SB_Tran", "SB_IdNo", posted, 90000, "15/06/2020", "100");
    kd::gdbPos.execute("UPDATE SB_Tran SET Tran_Type = 1 WHERE Tran_IdNo = 90000");
    EXPECT_EQ(deleteSBAccount(kd::gdbPos, posted), std::optional<std::string>("Transactions exist on this a/c..can not delete"));
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ?", {posted}), 2);

    EXPECT_EQ(deleteSBAccount(kd::gdbPos, id), std::nullopt);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Main WHERE SB_IdNo = ?", {id}), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Tran WHERE SB_IdNo = ?", {id}), 0);
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Quarter WHERE SB_IdNo = ?", {id}), 0);
    for (const char* t : {"BH_Holder", "Nominee", "Branch_Tran"}) EXPECT_EQ(rowsFor(t, id), 0) << t;
    EXPECT_EQ(countOf("SELECT COUNT(*) AS N FROM SB_Main WHERE SB_IdNo = ?", {posted}), 1);
}

}  // namespace
}  // namespace kd::schemes::sb
