// The TDS of one agent's year as the yearly TDS summary, the commission
// report, the commission register and the bills state it: nothing while the
// year's income stays at or under the threshold, the same tax and cess above
// it; the windows of commission due count what is due as well as received.
#include "comm_register_fixture.h"

#include <commission/comm_bill_form.h>
#include <commission/comm_register.h>
#include <commission/comm_report.h>
#include <commission/rpt_comm_register.h>
#include <commission/tds_summary.h>

#include <kd/data/work_tables.h>

#include <QApplication>
#include <QPointer>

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
    // One TD account of `amount` passed on `day` at branch 1, paid in cash,
    // nothing received on it.
    static void tdAccount(const std::string& day, const std::string& amount)
    {
        gdbPos.execute("DELETE FROM FD_Main", dao::opt::FailOnError);
        // The bill names the holder from the agency's file.
        gdbAgent.execute("DELETE FROM INDIVIDUAL", dao::opt::FailOnError);
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (71, 'Anil Kapoor', "
                         "'Anil Kapoor')",
                         dao::opt::FailOnError);
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Pass_Date, "
                       "FD_Amt, FD_Code, Depo_By, Status, Book_No, Rcpt_No) VALUES (1, 1, 71, 1, 'T1', ?, ?, ?, 1, 2, "
                       "1, '4', '17')",
                       dao::opt::FailOnError, {dmy(day), dmy(day), rs(amount)});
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

TEST_F(TdsAgreement, BeforeAnyReceiptTheReportTheRegisterAndTheBillStateWhatThePostOfficeWillDeduct)
{
    const struct {
        const char* day;
        const char* deposit;  // TD at 0.5 %
        const char* tds;
    } cases[] = {
        // 20,000 of commission: 10 % over 5,000 ...
        {"10/05/2016", "4000000", "2000"},
        // ... 5 % over 15,000 from 1 June 2016 ...
        {"01/06/2016", "4000000", "1000"},
        {"10/05/2020", "4000000", "1000"},
        // ... 3.75 % from 14 May 2020 ...
        {"20/05/2020", "4000000", "750"},
        // ... 2 % from 1 October 2024.
        {"15/11/2024", "4000000", "400"},
        // A small agent: 10,000 in 2024-25, under 15,000.
        {"15/11/2024", "2000000", "0"},
    };
    useEngine();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.day) + " " + c.deposit);
        tdAccount(c.day, c.deposit);
        const dao::Date day = dmy(c.day);

        CommRptSchemes schemes{};
        schemes[static_cast<std::size_t>(CommRptScheme::FD)] = true;
        dao::Currency report;
        for (const CommRptRow& row :
             CollectCommRptRows(gdbPos, gdbCommon, 1, CommRptPeriod::ofMonth(day), schemes))
            report += row.tdsAmt + row.ecAmt;
        EXPECT_EQ(report.toString(), c.tds) << "report";

        auto r = std::make_shared<clsPrCommission>();
        r->iScheme = 7;
        r->bRptType = regkind::Detailed;
        r->bytOrder = 1;
        r->dDateStart = day;
        r->dDateUpto = day;
        kd::reporttest::ReportLayouts layouts;
        const Lines t = texts(kd::reporttest::printPages(layouts, r));
        r->CloseRows();
        const std::vector<Lines> total = after(t, "Grand Total", 3);
        ASSERT_EQ(total.size(), 1u);
        std::string registered = total[0][2];
        std::erase(registered, ',');
        EXPECT_EQ(dao::Currency::parse(registered).value_or(dao::Currency()).toString(), c.tds) << "register";

        QPointer<ui::frmRptParams> form = openCommBill(7);
        ASSERT_TRUE(form);
        form->setParamValue(commbill::BillDate, day);
        form->setParamValue(commbill::From, day);
        form->setParamValue(commbill::Upto, day);
        form->setParamValue(commbill::Branch, 1);
        QApplication::processEvents();
        EXPECT_EQ(dao::Currency::parse(form->values().text(commbill::TDS)).value_or(dao::Currency()).toString(),
                  c.tds)
            << "bill";
        delete form.data();
    }
}

// The receipt of a deposit's commission counts once: what was received on a
// deposit is not due on it again.
TEST_F(TdsAgreement, ADepositsCommissionCountsAsDueOrAsReceivedOnce)
{
    // 2024-25: 10,000 due on a TD of 20,00,000 and received; 6,000 more due on another.
    tdAccount("15/11/2024", "2000000");
    gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Date, Recv_Amt, IsExtra) "
                   "VALUES (1, 7, 1, 1, ?, 10000, 0)",
                   dao::opt::FailOnError, {dmy("20/12/2024")});
    const TdsYears first = TdsYears::owed(gdbPos, dmy("15/11/2024"), dmy("15/11/2024"));
    EXPECT_EQ(first.income({2024, 2025}), rs("10000"));
    EXPECT_FALSE(first.taxed(dmy("15/11/2024")));
    gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Pass_Date, FD_Amt, Status) "
                   "VALUES (2, 1, 71, 1, 'T2', ?, 1200000, 1)",
                   dao::opt::FailOnError, {dmy("10/01/2025")});
    const TdsYears second = TdsYears::owed(gdbPos, dmy("15/11/2024"), dmy("15/11/2024"));
    EXPECT_EQ(second.income({2024, 2025}), rs("16000"));
    EXPECT_EQ(second.termsOn(dmy("15/11/2024")).rate, rs("2"));
    // The summary of receipts keeps to what was received.
    EXPECT_FALSE(TdsYears::of(gdbPos).taxed(dmy("15/11/2024")));
}

// A quarter's incentive is due until its receipt is recorded, and then the
// receipt stands for it.
TEST_F(TdsAgreement, AQuartersIncentiveCountsAsDueOrAsReceivedOnce)
{
    // TD commission 0.5 % and incentive 0.25 % from April 2024: 20,00,000 in
    // November earns 10,000 and, for October - December, 5,000: 15,000, not over 15,000.
    gdbRates.execute("INSERT INTO FD_IncCommRates (Date_efrom, Comm_Rate, Incentive_Rate) VALUES (?, 0.5, 0.25)",
                     dao::opt::FailOnError, {dmy("01/04/2024")});
    tdAccount("15/11/2024", "2000000");
    const TdsYears due = TdsYears::owed(gdbPos, dmy("15/11/2024"), dmy("15/11/2024"));
    EXPECT_EQ(due.income({2024, 2025}), rs("15000"));
    EXPECT_FALSE(due.taxed(dmy("15/11/2024")));
    // 6,000 received for the quarter: 16,000.
    gdbPos.execute("INSERT INTO Incv_Recv (Incv_Idno, Scheme, [Year], Quarter, Recv_Date, Recv_Amt) VALUES "
                   "(1, 7, 2024, 4, ?, 6000)",
                   dao::opt::FailOnError, {dmy("20/01/2025")});
    const TdsYears received = TdsYears::owed(gdbPos, dmy("15/11/2024"), dmy("15/11/2024"));
    EXPECT_EQ(received.income({2024, 2025}), rs("16000"));
    EXPECT_TRUE(received.taxed(dmy("15/11/2024")));
}

}  // namespace
}  // namespace kd::commission
