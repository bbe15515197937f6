#pragma once
// Relationship dues for the pending instructions report and its form: RD
// and MIS dues of three relationships, open, met and out of range.

#include "scheme_report_test.h"

#include <sis/rpt_pending.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::sis::testing {

using SisPendLines = std::vector<std::string>;

class SisPendingTest : public kd::schemes::rd::testing::SchemeReportTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 8, 20, 10, 0, 0)};

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addClients();
        // relationship, type, account, due, amount, branch, holder
        // 7: Sunita's RD-12 at 500 (the May due met), Anil's RD-14 at 500 then
        // 600 (on the first and the last day of the range), an MIS account and
        // an SB row of the same relationship.
        for (const char* due : {"10/06/2024", "10/07/2024"}) sisPendDue(7, 5, "RD-12", due, "500", 2, 3);
        sisPendDue(7, 5, "RD-12", "10/05/2024", "500", 2, 3, 1, true);
        sisPendDue(7, 5, "RD-14", "01/05/2024", "500", 2, 2);
        sisPendDue(7, 5, "RD-14", "31/07/2024", "600", 2, 2);
        sisPendDue(7, 8, "MIS-77", "01/06/2024", "1234567.25", 2, 2);
        sisPendDue(7, 8, "MIS-77", "01/07/2024", "1234567.25", 2, 2);
        sisPendDue(7, 1, "SB-3", "10/06/2024", "300", 2, 2);
        // 3: Bela's RD-5 at 250.50; its July due forced, its August and
        // April dues out of range.
        sisPendDue(3, 5, "RD-5", "10/06/2024", "250.50", 1, 4);
        sisPendDue(3, 5, "RD-5", "10/07/2024", "250.50", 1, 4, 1, false, true);
        sisPendDue(3, 5, "RD-5", "01/08/2024", "250.50", 1, 4);
        sisPendDue(3, 5, "RD-5", "30/04/2024", "250.50", 1, 4);
        // 40009: a holder and a branch no longer on file.
        sisPendDue(40009, 5, "RD-9", "15/06/2024", "70", 999, 99);
    }
    static void sisPendDue(std::int32_t sisNo, int type, const std::string& account, const std::string& due,
                           const std::string& amount, int branch, int holder, int agency = 1, bool deposited = false,
                           bool forced = false)
    {
        gdbPos.execute(
            "INSERT INTO SISTran (SISNo, SISIdNo, Account_Type, Account_IdNo, DueDate, IsDeposited, "
            "IsForced, Brnc_Sno, IndividualSNo, Amount, SISCRDR, Agnt_Sno, Confirmation) "
            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError,
            {sisNo, sisNo * 10 + type, type, account, kd::schemes::rd::testing::reportDmy(due), deposited,
             forced, branch, holder, *dao::Currency::parse(amount), type == 8 ? "DEPOSIT" : "WITHDRAWAL",
             agency, "CONFIRMED"});
    }
    static std::shared_ptr<clsPendingSISInstruction> sisPendReport(int type, const std::string& from,
                                                                  const std::string& upto, std::int32_t branch = 0,
                                                                  bool byIndividual = false)
    {
        auto r = std::make_shared<clsPendingSISInstruction>();
        if (!from.empty()) r->dtDateFrom = kd::schemes::rd::testing::reportDmy(from);
        if (!upto.empty()) r->dtDateUpto = kd::schemes::rd::testing::reportDmy(upto);
        r->IsRDOrMIS = static_cast<std::uint8_t>(type);
        r->nBranchSno = branch;
        r->byIndividual = byIndividual;
        return r;
    }
    static SisPendLines sisPendBody(const kd::reporttest::PageLines& pages) { return bodyLines(pages, "SIS No."); }
    static SisPendLines sisPendLinesFrom(const kd::reporttest::PageLines& pages, const std::string& first)
    {
        return linesFrom(lines(pages), first);
    }
};

}  // namespace kd::schemes::sis::testing
