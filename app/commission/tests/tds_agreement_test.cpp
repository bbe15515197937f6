// The TDS of one agent's year as the yearly TDS summary, the commission
// report and the commission register state it: nothing while the year's
// income stays at or under the threshold, the same tax and cess above it.
#include "comm_register_fixture.h"

#include <commission/comm_register.h>
#include <commission/comm_report.h>
#include <commission/rpt_comm_register.h>
#include <commission/tds_summary.h>

#include <kd/data/work_tables.h>

namespace kd::commission {
namespace {

using testing::Lines;

class TdsAgreement : public testing::CommPrintFiles {
protected:
    // An RD deposit of 16/06/2008 and the commission received on it on 20/07/2008.
    static void depositAndReceipt(int account, int tranId, const std::string& deposit, const std::string& commission)
    {
        rdTran(account, tranId, "16/06/2008", deposit);
        gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, "
                       "Recv_Date, Recv_Amt, IsExtra) VALUES (?, 5, ?, ?, ?, ?, ?, ?, 0)",
                       dao::opt::FailOnError,
                       {tranId, account, tranId, dmy("16/06/2008"), rs(deposit), dmy("20/07/2008"), rs(commission)});
    }
    static std::string summaryTds()
    {
        data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
        RebuildTDSSmry(gdbPos, table.name());
        dao::Recordset r = gdbPos.openRecordset("SELECT Sum(TDS_DUD) AS Tds FROM " + dao::bracketName(table.name()) +
                                                    " WHERE FinYearB = 2008",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        const std::string tds = r.value("Tds").toCurrency().toString();
        r.close();
        return tds;
    }
    static std::string reportTds()
    {
        CommRptSchemes schemes{};
        schemes[static_cast<std::size_t>(CommRptScheme::RD)] = true;
        dao::Currency tds;
        for (const CommRptRow& row :
             CollectCommRptRows(gdbPos, gdbCommon, 1, CommRptPeriod::ofMonth(dmy("01/06/2008")), schemes))
            tds += row.tdsAmt + row.ecAmt;
        return tds.toString();
    }
    // The register's grand total: deposit, commission, TDS.
    static Lines registerTotals()
    {
        auto r = std::make_shared<clsPrCommission>();
        r->iScheme = 5;
        r->bRptType = regkind::Detailed;
        r->bytOrder = 1;
        r->dDateStart = dmy("01/04/2008");
        r->dDateUpto = dmy("31/03/2009");
        kd::reporttest::ReportLayouts layouts;
        const Lines t = texts(kd::reporttest::printPages(layouts, r));
        r->CloseRows();
        const std::vector<Lines> total = after(t, "Grand Total", 3);
        return total.empty() ? Lines{} : total.front();
    }
};

TEST_F(TdsAgreement, TheSummaryTheReportAndTheRegisterStateOneTaxForASmallAgentAndABiggerOne)
{
    rdAccounts();
    // 2008-09: 10 % with 3 % cess on it, nothing below an income of 2,500.
    // A small agent: 4 % of 50,000 is 2,000 received, under the threshold.
    depositAndReceipt(20, 1, "50000", "2000");
    EXPECT_EQ(summaryTds(), "0");
    EXPECT_EQ(reportTds(), "0");
    EXPECT_EQ(registerTotals(), (Lines{"50,000.00", "2,000.00", "0.00"}));

    // Another 25,000 brings 1,000 more: 3,000 is over it, and every rupee is
    // taxed: 300 and 9 of cess.
    depositAndReceipt(21, 2, "25000", "1000");
    EXPECT_EQ(summaryTds(), "309");
    EXPECT_EQ(reportTds(), "309");
    EXPECT_EQ(registerTotals(), (Lines{"75,000.00", "3,000.00", "309.00"}));
}

TEST_F(TdsAgreement, AYearIsTaxedOnItsOwnIncomeAgainstTheThresholdOfItsLastReceiptDay)
{
    // 2010-11: 5,000 from 1.7.2010 (2,500 before). 3,000 received by June
    // passes the old amount, but the year's last receipt falls under the new one.
    gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Recv_Date, Recv_Amt) VALUES (1, ?, 3000), (2, ?, 1000)",
                   dao::opt::FailOnError, {dmy("10/06/2010"), dmy("10/08/2010")});
    // 2011-12: 6,000, over 5,000.
    gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Recv_Date, Recv_Amt) VALUES (3, ?, 6000)",
                   dao::opt::FailOnError, {dmy("31/03/2012")});
    const TdsYears years = TdsYears::of(gdbPos);
    EXPECT_FALSE(years.taxed(dmy("01/04/2010")));
    EXPECT_FALSE(years.taxed(dmy("31/03/2011")));
    EXPECT_TRUE(years.taxed(dmy("01/04/2011")));
    EXPECT_TRUE(years.taxed(dmy("31/03/2012")));
    EXPECT_FALSE(years.taxed(dmy("01/04/2012")));  // nothing received
    EXPECT_FALSE(years.taxed(dao::Date()));
    EXPECT_EQ(years.termsOn(dmy("15/05/2011")).deductedOn(rs("1000")), rs("100"));
    EXPECT_EQ(years.termsOn(dmy("15/05/2010")).deductedOn(rs("1000")), rs("0"));
}

}  // namespace
}  // namespace kd::commission
