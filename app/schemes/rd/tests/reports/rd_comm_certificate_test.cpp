// The RD commission certificate (1173): each lot of the month with its new
// and old accounts' deposits, the commission in whole rupees (halves to the
// even rupee) at the rate of the lot's date and the tax and cess in force at
// the month's end, on both sides of the tax change of 01/06/2007; its
// shipped layout, and the month-and-year form Reports > RD opens.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"
#include "../../../../commission/tests/taxed_years.h"

#include <rd/rpt_monthwise_forms.h>
#include <rd/rpt_rdcommcert.h>
#include <rd/services.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_agency.h>
#include <shell/forms.h>
#include <ui/rptparams.h>

#include <dao/clock.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <algorithm>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {
namespace {

std::string rdCertShippedRates(const char* file)
{
    return std::string(KD_RD_REPORT_GOLDEN_DIR) + "/../../../../../../data/rates/" + file;
}

class RdCommCertificateTest : public RdHeadedReportTest {
protected:
    std::string savedAuthority_ = schemeAgency(AgentScheme::RD).authorityNumber;

    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Years over the threshold: the tax of each date is deducted.
        kd::commission::testing::receiveAboveThresholdEveryYear(gdbPos);
        data::rates::buildRatesDatabase(gsRatesFile,
                                        {rdCertShippedRates("RDCommIncRates.csv"), rdCertShippedRates("TDS_Rate.csv")},
                                        data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
        schemeAgency(AgentScheme::RD).authorityNumber = "RD-44";
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        // 10 passed in January (old in May and June); 11 passed in May, 12 in June.
        addAccount(10, 2, 100, ymd(2007, 1, 5), 1, 100, ymd(2007, 1, 5), "7010");
        addAccount(11, 3, 500, ymd(2007, 5, 10), 1, 110, ymd(2007, 5, 10), "7011");
        addAccount(12, 3, 2500, ymd(2007, 6, 8), 1, 120, ymd(2007, 6, 8), "7012");
        // Agency 2's account, old too.
        addAccount(13, 2, 100, ymd(2007, 1, 5), 1, 130, ymd(2007, 1, 5), "7013");
        gdbPos.execute("UPDATE RD_Main SET Agnt_Sno = 2 WHERE RD_IdNo = 13");

        addLot(1, ymd(2007, 5, 15), 1);
        addLot(2, ymd(2007, 5, 25), 1);
        addLot(3, ymd(2007, 6, 12), 1);
        addLot(4, ymd(2007, 6, 20), 1);
        addLot(5, ymd(2007, 6, 28), 1);
        // Lot 1: 11's opening deposit (new) and 10's 2,000 (old); 10's dishonoured 700 nowhere.
        gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 1, Tran_Date = ? WHERE Tran_Idno = 110", dao::opt::None,
                       {ymd(2007, 5, 15)});
        addLotDeposit(10, 201, ymd(2007, 5, 15), "2000", 1);
        addLotDeposit(10, 202, ymd(2007, 5, 15), "700", 1, true);
        // Lot 2: 312.50 old, 12.50 commission.
        addLotDeposit(10, 203, ymd(2007, 5, 25), "312.50", 2);
        // Lot 3: 12's opening deposit of June (new) and agency 2's 1,000.
        gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 3, Tran_Date = ? WHERE Tran_Idno = 120", dao::opt::None,
                       {ymd(2007, 6, 12)});
        addLotDeposit(13, 204, ymd(2007, 6, 12), "1000", 3);
        // Lot 4: 337.50 old, 13.50 commission.
        addLotDeposit(10, 205, ymd(2007, 6, 20), "337.50", 4);
        // Lot 5: dated in June, its deposit dated in July.
        addLotDeposit(10, 206, ymd(2007, 7, 2), "400", 5);
    }
    void TearDown() override
    {
        gbGroupMode = false;
        schemeAgency(AgentScheme::RD).authorityNumber = savedAuthority_;
        ui::rptParamServices().clear();
        RdHeadedReportTest::TearDown();
    }

    static void addLot(int formGrp, dao::Date date, int agent)
    {
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo) "
                       "VALUES (?, ?, 0, ?, 1, 1)",
                       dao::opt::None, {formGrp, date, agent});
    }
    static void addLotDeposit(int rdId, int tranId, dao::Date date, const char* amount, int lot,
                              bool dishonoured = false)
    {
        addRdTran({.rdId = rdId, .tranId = tranId, .date = date, .amount = 0, .depoBy = 3, .lot = lot,
                   .dishonoured = dishonoured});
        gdbPos.execute("UPDATE RD_Tran SET Tran_Amt = ? WHERE Tran_Idno = ?", dao::opt::None,
                       {*dao::Currency::parse(amount), tranId});
    }

    static std::shared_ptr<clsprRDCommCert> certificate(int month, int year)
    {
        auto r = std::make_shared<clsprRDCommCert>(gdbPos);
        r->bytMonth = static_cast<std::uint8_t>(month);
        r->iYear = static_cast<std::int16_t>(year);
        return r;
    }
    using Line = std::vector<std::string>;
    static std::vector<Line> walk(clsprRDCommCert& r)
    {
        std::vector<Line> out;
        if (!r.Load()) return out;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
        while (!r.tblSource()->Eof()) {
            Line l;
            for (const char* t : {"SNO", "NEWCNT", "NEWDEPO", "OLDCNT", "OLDDEPO", "TOTDEPOSIT", "COMMISSION",
                                  "TDSONCOMMISSION", "TOTACNT"})
                l.push_back(r.Token(t).toString());
            out.push_back(l);
            r.OnDetail();
            r.MoveNext(serial);
        }
        return out;
    }
    static Line totals(clsprRDCommCert& r)
    {
        Line l;
        for (const char* t : {"GRNDTOTNEWACNT", "GRNDTOTOLDACNT", "GRNDTOTACNT", "GRNDTOTDEPONEWACNT",
                              "GRNDTOTDEPOOLDACNT", "GRNDTOTDEPONEWOLD", "GRNDTOTCOMM", "GRNDTTOTTDSONCOMM",
                              "GRNDTOTACNTWORD", "TOTNEWACNT"})
            l.push_back(r.Token(t).toString());
        return l;
    }
};

TEST_F(RdCommCertificateTest, EachLotItsNewAndOldDepositsAndTheTaxOfTheMonthsEnd)
{
    gbGroupMode = true;
    // May 2007 ends before the tax doubled: 5 % and 3 % cess on it (5.15 %).
    auto may = certificate(5, 2007);
    const std::vector<Line> mayLines{
        {"1", "1", "500.00", "1", "2,000.00", "2,500.00", "100.00", "5.00", "2"},
        // 12.50 goes to the even rupee, 12; its tax 0.618 to 1.
        {"2", "-", "-", "1", "312.50", "312.50", "12.00", "1.00", "1"},
    };
    EXPECT_EQ(walk(*may), mayLines);
    const Line mayTotals{"1", "2", "3", "500.00", "2,312.50", "2,812.50", "112.00", "6.00",
                         "                         Three                         ", "     1     "};
    EXPECT_EQ(totals(*may), mayTotals);

    // June: 10 % and 3 % cess (10.30 %); 13.50 goes to 14.
    auto june = certificate(6, 2007);
    const std::vector<Line> juneLines{
        {"1", "1", "2,500.00", "-", "-", "2,500.00", "100.00", "10.00", "1"},
        {"2", "-", "-", "1", "337.50", "337.50", "14.00", "1.00", "1"},
        // Its deposits are July's: dashes throughout.
        {"3", "-", "-", "-", "-", "-", "-", "-", "0"},
    };
    EXPECT_EQ(walk(*june), juneLines);
    EXPECT_EQ(totals(*june)[6], "114.00");
    EXPECT_EQ(totals(*june)[7], "11.00");
    // Words and figure count the same accounts: new and old.
    EXPECT_EQ(totals(*june)[2], "2");
    EXPECT_EQ(totals(*june)[8], "                          Two                          ");
}

TEST_F(RdCommCertificateTest, OutsideAGroupTheOtherAgencysDepositsCountAndNoCessFrom2009)
{
    auto june = certificate(6, 2007);
    const std::vector<Line> lines = walk(*june);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], (Line{"1", "1", "2,500.00", "1", "1,000.00", "3,500.00", "140.00", "14.00", "2"}));
    // The tax of April 2009 on: 10 %, no cess.
    gdbPos.execute("UPDATE RD_Aslass_Grp SET Depo_Date = ? WHERE Form_Grp = 2", dao::opt::None, {ymd(2009, 4, 20)});
    gdbPos.execute("UPDATE RD_Tran SET Tran_Date = ?, Tran_Amt = 2500 WHERE Tran_Idno = 203", dao::opt::None,
                   {ymd(2009, 4, 20)});
    auto april = certificate(4, 2009);
    const std::vector<Line> aprilLines{{"1", "-", "-", "1", "2,500.00", "2,500.00", "100.00", "10.00", "1"}};
    EXPECT_EQ(walk(*april), aprilLines);
}

TEST_F(RdCommCertificateTest, ALaterRateLeavesAnEarlierMonthAsItWas)
{
    gbGroupMode = true;
    // A rate of 2 % from 2020 on: May 2007's lots keep the 4 % of their dates.
    gdbRates.execute("INSERT INTO RDCommIncRates (RD_DateWef, RD_CommRates, RD_IncenRates) VALUES (?, 2, 0)",
                     dao::opt::FailOnError, {ymd(2020, 4, 1)});
    auto may = certificate(5, 2007);
    const std::vector<Line> lines = walk(*may);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0][6], "100.00");
    EXPECT_EQ(lines[1][6], "12.00");
}

TEST_F(RdCommCertificateTest, AMonthWithoutLotsPrintsNothing)
{
    auto r = certificate(8, 2007);
    EXPECT_TRUE(walk(*r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
}

TEST_F(RdCommCertificateTest, PrintsOnItsLayoutTwoCopiesAlike)
{
    gbGroupMode = true;
    kd::reporttest::ReportLayouts layouts;
    auto r = certificate(5, 2007);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts, r);
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_comm_certificate", pages);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
    // The page number reads as one text, not "Page" with its number run on.
    const auto texts = kd::reporttest::pageTexts({pages[0]});
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Page 1"), texts.end());
    const std::string pdf = kd::reporttest::printToPdf(layouts, r, layouts.folder(), "rd_comm_certificate");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 2) << pdf;
}

TEST_F(RdCommCertificateTest, TheFormPrintsTheMonthAndRefusesBadInput)
{
    auto engine = std::make_shared<RdFormEngine>();
    auto f = openShownRptForm(RDCommCertificateForm(), RDCommCertificatePrint, engine);
    auto* month = qobject_cast<QComboBox*>(f->control("Month"));
    auto* year = qobject_cast<QLineEdit*>(f->control("Year"));
    ASSERT_TRUE(month && year);
    // Today's month and year (17/12/2026) to start with.
    EXPECT_EQ(month->currentText().toStdString(), "December");
    EXPECT_EQ(year->text().toStdString(), "2026");
    for (const char* bad : {"1949", "", "19a5"}) {
        year->setText(bad);
        f->cmdOk_Click();
        EXPECT_TRUE(engine->printed.empty()) << bad;
        ASSERT_EQ(answers.count(), 1u) << bad;
        EXPECT_EQ(answers.last().text, "Please Select Valid Year.");
        answers.clear();
    }
    ui::RptParamValues blank = f->values();
    blank.set("Month", std::string());
    EXPECT_EQ(f->desc().validate(blank), "Please Select The Month.");
    month->setCurrentIndex(month->findText("May"));
    year->setText("2007");
    f->cmdOk_Click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto printed = std::dynamic_pointer_cast<clsprRDCommCert>(engine->printed[0]);
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->bytMonth, 5);
    EXPECT_EQ(printed->iYear, 2007);
    EXPECT_EQ(engine->ids[0].nRptID, 1173);
    EXPECT_TRUE(engine->params[0].bPrintToScreen);
    EXPECT_EQ(answers.count(), 0u);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
