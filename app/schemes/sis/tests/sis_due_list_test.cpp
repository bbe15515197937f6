// Which standing instructions the execution window lists for a period, with
// which due date and amount, and the one-month rules of the period.
#include "sis_exec_fixture.h"

#include <schemes/sis_due_list.h>

#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::schemes::sis::testing {
namespace {

namespace code = kd::data::rules::SchemeCode;

class SisDueList : public SisExecTest {
protected:
    void SetUp() override
    {
        SisExecTest::SetUp();
        if (HasFatalFailure()) return;
        auto& db = kd::gdbPos;
        const auto d = [](const char* t) { return dmy(t); };
        db.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_RegNo, NK_Status, NK_MaturityDate) VALUES "
                   "(900, 'NSC/9', 1, ?), (901, 'KVP/9', 3, ?)",
                   dao::opt::FailOnError, {d("12/06/2024"), d("12/06/2024")});
        db.execute("INSERT INTO MIS_Main (MIS_IdNo, Acnt_No, Status, Pass_Date, IntDate_Upto, Mat_Date, MIS_Amt, Int_Bal, "
                   "Mat_Amt) VALUES (800, 'MIS/7', 1, ?, ?, ?, 100000, 0, 100000), "
                   "(801, 'MIS/8', 1, ?, ?, ?, 100000, 0, 100000)",
                   dao::opt::FailOnError,
                   {d("20/04/2024"), d("20/05/2024"), d("19/04/2029"), d("20/05/2019"), d("19/05/2024"), d("19/05/2024")});
        db.execute("INSERT INTO FD_Main (FD_IdNo, Acnt_No, Status, Pass_Date, Wdrl_Date, FD_Amt, FD_Code, Int_Bal) "
                   "VALUES (700, 'TD/7', 1, ?, ?, 10000, 5, 0)",
                   dao::opt::FailOnError, {d("25/06/2023"), d("25/06/2028")});
        db.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No, Status, Pass_Date, Deno_Amt, Mat_Date, FUP_Date) VALUES "
                   "(501, 'RD/501', 1, ?, 100, ?, ?), (502, 'RD/502', 1, ?, 100, ?, ?)",
                   dao::opt::FailOnError,
                   {d("01/07/2019"), d("30/06/2024"), d("01/07/2024"), d("02/07/2019"), d("01/07/2024"), d("02/07/2024")});
        // In the period, but holding no year to value it on.
        db.execute("INSERT INTO PPF_Main (PPF_Idno, Acnt_No, Pass_Date, Mat_Date, Acnt_Status) VALUES (601, 'PPF/7', ?, ?, 1)",
                   dao::opt::FailOnError, {d("01/04/2009"), d("15/06/2024")});

        const struct {
            std::int32_t id;
            std::uint8_t src;
            std::int32_t srcId;
            std::uint8_t action;
            std::uint8_t recv;
            std::int32_t recvId;
        } rows[] = {
            {1, code::NSC, 900, SISSrcAction::Maturity, code::SB, 40002},
            {2, code::KVP, 901, SISSrcAction::Maturity, code::SB, 40002},          // already paid
            {3, code::MIS, 800, SISSrcAction::Interest, code::DailyRD, 45},
            {4, code::MIS, 801, SISSrcAction::Interest, code::DailyRD, 45},        // drawn up to maturity
            {5, code::MIS, 800, SISSrcAction::Maturity, code::DailyRD, 45},        // matures in 2029
            {6, code::FD, 700, SISSrcAction::Interest, code::SB, 40002},
            {7, code::FD, 700, SISSrcAction::Maturity, code::SB, 40002},           // 2028
            {8, code::RD, 501, SISSrcAction::Maturity, code::SB, 40002},
            {9, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500},
            {10, code::DailyRD, 12, SISSrcAction::Withdrawal, code::RD, 500},
            {11, code::SB, 40001, SISSrcAction::Withdrawal, code::DailyRD, 45},    // no RD account 45
            {12, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500},        // no amount
            {13, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500},        // starts before the period
            {14, code::SB, 40001, SISSrcAction::Withdrawal, code::RD, 500},        // instruction not running
            {15, code::RD, 502, SISSrcAction::Maturity, code::SB, 40002},          // matures the day after
            {16, code::PPF, 601, SISSrcAction::Maturity, code::SB, 40002},         // valued at 0
        };
        for (const auto& r : rows) addInstruction(r.id, r.src, r.srcId, r.action, r.recv, r.recvId);
        db.execute("UPDATE SIS_Main SET SIS_AMT = 250.555 WHERE SIS_IdNo <> 12", dao::opt::FailOnError);
        db.execute("UPDATE SIS_Main SET Start_Date = ? WHERE SIS_IdNo = 13", dao::opt::FailOnError, {d("31/05/2024")});
        db.execute("UPDATE SIS_Main SET Status = 2 WHERE SIS_IdNo = 14", dao::opt::FailOnError);
        db.execute("UPDATE SIS_Main SET bExist_Amt = -1 WHERE SIS_IdNo IN (1, 9, 16)", dao::opt::FailOnError);
        db.execute("UPDATE SIS_Main SET Src_IndvSno = 9, Recv_IndvSno = 3 WHERE SIS_IdNo = 10", dao::opt::FailOnError);
    }

    static SISExeSelection june()
    {
        SISExeSelection s = SISExeSelectionFor(dmy("20/06/2024"));
        s.exeDate = dmy("30/06/2024");
        return s;
    }
    static std::vector<std::int32_t> ids(const std::vector<SISDueRow>& rows)
    {
        std::vector<std::int32_t> out;
        for (const SISDueRow& r : rows) out.push_back(r.sisId);
        return out;
    }
};

TEST_F(SisDueList, EachSourceSchemesDueDateAndAmount)
{
    const std::vector<std::string> ppfBefore = rowsOf("PPF_Main", "PPF_Idno");
    const std::vector<SISDueRow> rows = LoadDueInstructions(june());
    ASSERT_EQ(ids(rows), (std::vector<std::int32_t>{1, 3, 6, 8, 9, 10}));
    struct Want {
        const char* due;
        const char* amount;
        const char* src;
        const char* recv;
    };
    const Want want[] = {
        {"12/06/2024", "250.56", "NSC/9", "SB/2"},     // the certificate's maturity; the flag is not read
        {"20/06/2024", "250.56", "MIS/7", "000045"},   // a month after the interest paid up to
        {"25/06/2024", "250.56", "TD/7", "SB/2"},      // a year after the pass, nothing drawn
        {"30/06/2024", "250.56", "RD/501", "SB/2"},    // the last day of the period counts
        {"10/06/2024", "250.56", "SB/1", "RD/101"},    // the receiving RD's next due; the flag is not read
        {"10/06/2024", "250.56", "000012", "RD/101"},
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].sisId);
        EXPECT_EQ(rows[i].dueDate, dmy(want[i].due));
        EXPECT_EQ(rows[i].amount, rs(want[i].amount));
        EXPECT_EQ(rows[i].srcAcntNo, want[i].src);
        EXPECT_EQ(rows[i].recvAcntNo, want[i].recv);
    }
    EXPECT_EQ(rows[5].srcIndv, 9);
    EXPECT_EQ(rows[5].recvIndv, 3);
    EXPECT_EQ(rows[2].action, SISSrcAction::Interest);
    // Valuing the PPF account wrote nothing on it.
    EXPECT_EQ(rowsOf("PPF_Main", "PPF_Idno"), ppfBefore);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_FinYr"), 0);
}

TEST_F(SisDueList, TheSelectionLeavesOut)
{
    struct Case {
        const char* what;
        void (*change)(SISExeSelection&);
        std::vector<std::int32_t> listed;
    };
    const Case cases[] = {
        {"SB sources", [](SISExeSelection& s) { s.outSB = false; }, {1, 3, 6, 8, 10}},
        {"every source scheme",
         [](SISExeSelection& s) {
             s.outKVP = s.outNSC = s.outDailyRD = s.outSB = s.outMIS = s.outPPF = s.outRD = s.outFD = false;
         },
         {}},
        {"SB receivers", [](SISExeSelection& s) { s.inSB = false; }, {3, 9, 10}},
        {"RD receivers", [](SISExeSelection& s) { s.inRD = false; }, {1, 3, 6, 8}},
        {"interest", [](SISExeSelection& s) { s.actIntWdrl = false; }, {1, 8, 9, 10}},
        {"maturity and withdrawal",
         [](SISExeSelection& s) { s.actMatWdrl = s.actBalWdrl = false; }, {3, 6}},
        {"another source holder", [](SISExeSelection& s) { s.outIndv = 9; }, {10}},
        {"another receiving holder", [](SISExeSelection& s) { s.inIndv = 8; }, {1, 3, 6, 8, 9}},
        {"the first half of June",
         [](SISExeSelection& s) { s.dueUpto = dmy("15/06/2024"); }, {1, 9, 10}},
        // Every instruction started on 1 June, before such a period.
        {"from 13 June", [](SISExeSelection& s) { s.dueFrom = dmy("13/06/2024"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SISExeSelection s = june();
        c.change(s);
        EXPECT_EQ(ids(LoadDueInstructions(s)), c.listed);
    }
}

TEST_F(SisDueList, ThePeriodStaysWithinOneMonth)
{
    const SISExeSelection s = SISExeSelectionFor(dmy("31/03/2024"));
    EXPECT_EQ(s.dueFrom, dmy("01/03/2024"));
    EXPECT_EQ(s.dueUpto, dmy("31/03/2024"));
    EXPECT_EQ(s.exeDate, dmy("31/03/2024"));

    struct Case {
        const char* from;
        const char* upto;
        const char* uptoAfterFrom;  // on leaving From
        const char* fromAfterUpto;  // on leaving Upto
    };
    const Case cases[] = {
        {"31/01/2023", "15/03/2023", "28/02/2023", "15/02/2023"},
        {"31/01/2024", "15/03/2024", "29/02/2024", "15/02/2024"},
        {"01/02/2023", "31/03/2023", "01/03/2023", "28/02/2023"},
        {"01/02/2024", "31/03/2024", "01/03/2024", "29/02/2024"},
        {"20/05/2024", "10/05/2024", "20/06/2024", "10/04/2024"},  // From after Upto
        {"05/06/2024", "20/06/2024", "20/06/2024", "05/06/2024"},  // already within a month
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        EXPECT_EQ(SISUptoAfterFrom(dmy(c.from), dmy(c.upto)), dmy(c.uptoAfterFrom));
        EXPECT_EQ(SISFromAfterUpto(dmy(c.from), dmy(c.upto)), dmy(c.fromAfterUpto));
    }

    SISExeSelection wide = s;
    wide.dueFrom = dmy("01/03/2024");
    wide.dueUpto = dmy("15/04/2024");
    wide.exeDate = dmy("30/04/2024");
    SISSelectionRefusal r = SISSelectionCheck(wide);
    EXPECT_EQ(r.message, "Due Date Duration can be maximum one month");
    EXPECT_EQ(r.fix, SISSelectionRefusal::Fix::Upto);
    EXPECT_EQ(r.corrected, dmy("01/04/2024"));

    SISExeSelection early = s;
    early.exeDate = dmy("30/03/2024");
    r = SISSelectionCheck(early);
    EXPECT_EQ(r.message, "Standing Instructions Execution Date must be >= Upto Due Date");
    EXPECT_EQ(r.fix, SISSelectionRefusal::Fix::ExeDate);
    EXPECT_EQ(r.corrected, dmy("31/03/2024"));
    EXPECT_EQ(SISSelectionCheck(s).message, "");
}

}  // namespace
}  // namespace kd::schemes::sis::testing
