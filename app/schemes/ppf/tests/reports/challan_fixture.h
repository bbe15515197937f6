#pragma once
// The PPF report agency with one day's challan business: on account 1010 a
// deposit by cheque with a fee, a loan repayment and a loan interest payment,
// each with its own challan; a dishonoured deposit and a withdrawal of 1011;
// a deposit of another agency of the group; and a deposit of the day before.

#include "ppf_report_fixture.h"

#include <string>

namespace kd::schemes::ppf::testing {

class PPFChallanDayTest : public PPFReportTest {
protected:
    const std::string savedAgntCode_ = gsAgntCode;

    void SetUp() override
    {
        PPFReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_NmPst = 'Anil Kapoor, Pune', Indv_Add1 = '12 Park Street', "
                         "Indv_Add2 = 'Camp', Indv_Add3 = 'Pune', Indv_Add4 = '411001' WHERE Indv_Sno = 2");
        gsAgntName = "Ramesh Sharma";
        gsAgntCode = "AG-4411";
        gdbCommon.execute("UPDATE AgentMaster SET PPF_AuthorityNumber = 'PPF/77' WHERE Agnt_Sno = 1");
        gdbPos.execute("UPDATE PPF_Main SET Ldgr_FoNo = 'LF-9' WHERE PPF_Idno = 10");
        // tran, account, day, type, amount, fee, challan no, challan day, dishonoured
        addTran(101, 10, "03/06/2024", 1, "1000", 50, "CH-101", "03/06/2024", false, "445566", "State Bank");
        addTran(102, 10, "03/06/2024", 3, "2000", 0, "LR-7", "04/06/2024");
        addTran(103, 10, "03/06/2024", 4, "123.45", 0, "LI-9", "05/06/2024");
        addTran(104, 11, "03/06/2024", 1, "500", 0, "", "", true);
        addTran(105, 11, "03/06/2024", 5, "700", 0);
        addTran(106, 14, "03/06/2024", 1, "900", 0, "OT-1", "03/06/2024");
        addTran(107, 12, "02/06/2024", 1, "300", 0);
    }

    static void addTran(int tranId, int ppfId, const std::string& day, int type, const std::string& amount,
                        double fee, const std::string& chlnNo = "", const std::string& chlnDay = "",
                        bool dishonoured = false, const std::string& chkNo = "", const std::string& bank = "")
    {
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Pnlt_Amt, "
                       "Chln_No, Chln_Date, IsDisHonoured, Chk_No, Chk_Bank, Depo_By, Fin_Year) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2024-2025')",
                       dao::opt::FailOnError,
                       {tranId, ppfId, rptDmy(day), type, *dao::Currency::parse(amount), static_cast<float>(fee),
                        chlnNo.empty() ? dao::Variant(dao::Null) : dao::Variant(chlnNo),
                        chlnDay.empty() ? dao::Variant(dao::Null) : dao::Variant(rptDmy(chlnDay)), dishonoured,
                        chkNo.empty() ? dao::Variant(dao::Null) : dao::Variant(chkNo),
                        bank.empty() ? dao::Variant(dao::Null) : dao::Variant(bank), chkNo.empty() ? 2 : 3});
    }

    void TearDown() override
    {
        gsAgntCode = savedAgntCode_;
        PPFReportTest::TearDown();
    }
};

}  // namespace kd::schemes::ppf::testing
