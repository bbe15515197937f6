// Every window that states TDS on commission, over every row of the shipped
// TDS table: 25,000 of RD commission (6,25,000 at 4 %) on the row's first
// day, received on the day, so the year is over any threshold. Each window
// must deduct the row's tax with its cess, to the rupee.
#include "comm_register_fixture.h"

#include <commission/comm_bill_form.h>
#include <commission/comm_certificate.h>
#include <commission/comm_register.h>
#include <commission/comm_report.h>
#include <commission/ppf_comm_bill.h>
#include <commission/rpt_comm_register.h>
#include <commission/tds_summary.h>
#include <crossscheme/depo_list.h>
#include <ppf/daily_statement.h>
#include <rd/aslaas_schedule.h>
#include <rd/comm_bill.h>

#include <kd/data/work_tables.h>

#include <QApplication>
#include <QPointer>

#include <fstream>

namespace kd::commission {
namespace {

using testing::Lines;

struct ShippedTdsRow {
    const char* from;
    const char* deducted;  // on 25,000, to the rupee (halves to even)
};
// Worked from the published rates: rate % of 25,000 and the cess % of that.
constexpr ShippedTdsRow kShippedTdsRows[] = {
    {"01/10/1991", "2500"},  // 10 %
    {"01/06/2001", "2500"},  // 10 %
    {"01/06/2002", "1250"},  // 5 %
    {"01/04/2004", "1275"},  // 5 % and 2 % cess: 1,250 + 25
    {"01/04/2007", "1288"},  // 5 % and 3 % cess: 1,250 + 37.50
    {"01/06/2007", "2575"},  // 10 % and 3 % cess: 2,500 + 75
    {"01/04/2009", "2500"},  // 10 %, no cess
    {"01/07/2010", "2500"},  // 10 %
    {"01/06/2016", "1250"},  // 5 %
    {"14/05/2020", "938"},   // 3.75 %: 937.50
    {"01/04/2021", "1250"},  // 5 %
    {"01/10/2024", "500"},   // 2 %
    {"01/04/2025", "500"},   // 2 %, over the 20,000 of 2025-26
};

std::vector<std::string> shippedTdsRowDates()
{
    std::ifstream in(std::string(KD_COMMISSION_SHIPPED_RATES) + "/TDS_Rate.csv");
    std::vector<std::string> dates;
    std::string line;
    bool header = true;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        if (header) {
            header = false;
            continue;
        }
        dates.push_back(line.substr(0, line.find(',')));
    }
    return dates;
}

std::string registerRupees(std::string text)
{
    std::erase(text, ',');
    return dao::Currency::parse(text).value_or(dao::Currency()).roundedBankers(0).toString();
}

class TdsEveryWindow : public testing::CommPrintFiles {};

TEST_F(TdsEveryWindow, TheTableCoversEveryShippedRow)
{
    std::vector<std::string> mine;
    for (const ShippedTdsRow& r : kShippedTdsRows) mine.emplace_back(r.from);
    EXPECT_EQ(shippedTdsRowDates(), mine);
}

TEST_F(TdsEveryWindow, EveryWindowDeductsTheRowsTaxAndCess)
{
    rdAccounts();
    useEngine();
    const dao::Currency commission = rs("25000");
    int tran = 0;
    for (const ShippedTdsRow& row : kShippedTdsRows) {
        SCOPED_TRACE(row.from);
        const dao::Date day = dmy(row.from);
        ++tran;
        gdbPos.execute("DELETE FROM RD_Tran", dao::opt::FailOnError);
        gdbPos.execute("DELETE FROM Comm_Recv", dao::opt::FailOnError);
        rdTran(20, tran, row.from, "625000");
        gdbPos.execute("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Recv_Date, Recv_Amt, IsExtra) "
                       "VALUES (?, 5, 20, ?, ?, 25000, 0)",
                       dao::opt::FailOnError, {tran, tran, day});

        // The yearly summary of receipts.
        {
            data::WorkTable table(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
            RebuildTDSSmry(gdbPos, table.name());
            dao::Recordset r = gdbPos.openRecordset("SELECT Sum(TDS_DUD) AS Tds FROM " +
                                                        dao::bracketName(table.name()),
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
            EXPECT_EQ(r.value("Tds").toCurrency().roundedBankers(0).toString(), row.deducted) << "summary";
            r.close();
        }
        // The commission report.
        {
            CommRptSchemes schemes{};
            schemes[static_cast<std::size_t>(CommRptScheme::RD)] = true;
            dao::Currency tds;
            for (const CommRptRow& r : CollectCommRptRows(gdbPos, gdbCommon, 1, CommRptPeriod::ofMonth(day), schemes))
                tds += r.tdsAmt + r.ecAmt;
            EXPECT_EQ(tds.roundedBankers(0).toString(), row.deducted) << "report";
        }
        // The commission register.
        {
            auto r = std::make_shared<clsPrCommission>();
            r->iScheme = 5;
            r->bRptType = regkind::Detailed;
            r->bytOrder = 1;
            r->dDateStart = day;
            r->dDateUpto = day;
            kd::reporttest::ReportLayouts layouts;
            const Lines t = texts(kd::reporttest::printPages(layouts, r));
            r->CloseRows();
            const std::vector<Lines> total = after(t, "Grand Total", 3);
            ASSERT_EQ(total.size(), 1u);
            EXPECT_EQ(registerRupees(total[0][2]), row.deducted) << "register";
        }
        // The NSC/KVP, TD, MIS and SCSS bill form: its TDS and cess.
        {
            QPointer<ui::frmRptParams> form = openCommBill(8);
            ASSERT_TRUE(form);
            form->setParamValue(commbill::BillDate, day);
            QApplication::processEvents();
            const dao::Currency tdsRate = *dao::Currency::parse(form->values().text(commbill::TDSRate));
            const dao::Currency ecRate = *dao::Currency::parse(form->values().text(commbill::ECRate));
            EXPECT_EQ((BillTDS(commission, tdsRate) + BillEC(commission, tdsRate, ecRate)).roundedBankers(0).toString(),
                      row.deducted)
                << "commission bill";
            delete form.data();
        }
        // The PPF bill, the RD bill and the certificates of the row's month.
        EXPECT_EQ(PPFBillTds(commission, PPFBillTdsRate(day)).roundedBankers(0).toString(), row.deducted) << "PPF bill";
        {
            schemes::rd::CommBillTotals t;
            t.commission = commission;
            schemes::rd::commBillRetax(t, schemes::rd::commBillTdsRate(day));
            EXPECT_EQ(t.tds.roundedBankers(0).toString(), row.deducted) << "RD bill";
        }
        EXPECT_EQ(CertTaxOn(commission, CertTaxRateOn(CertificateDate(day.month(), day.year())))
                      .roundedBankers(0)
                      .toString(),
                  row.deducted)
            << "certificate";
        // The RD SB-103 slip and the PPF daily statement of the day.
        EXPECT_EQ(crossscheme::SB103AmountsOf(rs("625000"), {}, {}, day).scs.roundedBankers(0).toString(),
                  row.deducted)
            << "RD slip";
        EXPECT_EQ(schemes::ppf::PPFDailyTDS(commission, schemes::ppf::PPFDailyRatesOn(day).tds)
                      .roundedBankers(0)
                      .toString(),
                  row.deducted)
            << "PPF daily statement";
        // The RD lot schedule of a lot of the day.
        {
            const schemes::rd::AslaasCommission c =
                schemes::rd::aslaasCommission(day, rs("625000"), {}, {}, {}, true, true);
            EXPECT_EQ(c.tds.roundedBankers(0).toString(), row.deducted) << "lot schedule";
        }
    }
}

}  // namespace
}  // namespace kd::commission
