#pragma once
// The RD report tests' agency: clients with and without a family, city and
// locality, accounts of two branches, and deposits of known values, on a
// clock set to 20/06/2026; and the deposit row every report test writes.

#include "rd_fixture.h"
#include "rd_report_test_support.h"

#include <dao/clock.h>

#include <optional>
#include <string>

namespace kd::schemes::rd::testing {

// A row of RD_Tran as the report tests write it.
struct RdTran {
    int rdId, tranId;
    dao::Date date;
    std::int64_t amount;
    int type = 1;
    std::int64_t penalty = 0, rebate = 0;
    int depoBy = 2;
    std::string chqNo, bank;
    int lot = 0;
    bool dishonoured = false;
    std::string months;
};
inline void addRdTran(const RdTran& t)
{
    gdbPos.execute(
        "INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
        "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured, Chk_No, Chk_Bank, For_Mnth) "
        "VALUES (?, ?, ?, ?, 0, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?)",
        dao::opt::None,
        {t.rdId, t.tranId, t.date, rs(t.amount), t.type, rs(t.penalty), rs(t.rebate), t.depoBy, t.lot,
         t.dishonoured, t.chqNo, t.bank, t.months});
}

// A report test on 17/12/2026 under the agency heading its golden pages print.
class RdHeadedReportTest : public RdTest {
protected:
    std::optional<AgentHeading> heading_;
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        RdTest::SetUp();
        if (HasFatalFailure()) return;
        heading_.emplace("Ramesh Sharma", "14 Mall Road, Shimla");
    }
    void TearDown() override
    {
        heading_.reset();
        RdTest::TearDown();
    }
};

class RdReportTest : public RdTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 6, 20, 10, 0, 0)};

    using Tran = RdTran;
    static void addTran(const Tran& t) { addRdTran(t); }
    // The pay-in tests' accounts of clients 2, 3 and 4: 10 (no. 101, 500 a
    // month), 11 (no. 102 of branch 2, 1000), 12 (no. 103, 200) and 13
    // (no. 104, 300, closed); opening deposits 1000, 1100, 1200 and 1300
    // (cash, no fee).
    static void addPayInAccounts()
    {
        addAccount(10, 2, 500, ymd(2026, 1, 10), 1, 1000, ymd(2026, 1, 10));
        addAccount(11, 3, 1000, ymd(2026, 2, 5), 1, 1100, ymd(2026, 2, 5));
        addAccount(12, 4, 200, ymd(2026, 1, 12), 1, 1200, ymd(2026, 1, 12));
        addAccount(13, 2, 300, ymd(2026, 3, 1), 1, 1300, ymd(2026, 3, 1));
        numberAccount(10, 101);
        numberAccount(11, 102, 2);
        numberAccount(12, 103);
        numberAccount(13, 104, 1, 2);  // closed
    }
    static void addLot(int formGrp, dao::Date depoDate, double tds, int serial)
    {
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_Rate, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo) "
                       "VALUES (?, ?, ?, 1, 1, ?)",
                       dao::opt::None, {formGrp, depoDate, tds, serial});
    }
    static void numberAccount(int rdId, int number, int branch = 1, int status = 1)
    {
        gdbPos.execute("UPDATE RD_Main SET iAcnt_No = ?, Acnt_No = ?, Card_No = ?, Brnc_Sno = ?, Status = ? "
                       "WHERE RD_IdNo = ?",
                       dao::opt::None, {number, std::to_string(number), "C" + std::to_string(number), branch, status, rdId});
    }
    static void placeClient(int sno, int family, int city, int locality)
    {
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = ?, Indv_City = ?, City_Locat = ?, Indv_Add1 = ? "
                         "WHERE Indv_Sno = ?",
                         dao::opt::None, {family, city, locality, "House " + std::to_string(sno), sno});
    }
    static void addCode(int type, int code, const std::string& desc)
    {
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)", dao::opt::None,
                          {type, code, desc});
    }
};

}  // namespace kd::schemes::rd::testing
