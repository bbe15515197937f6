// The RD lot-wise commission detail: a lot's amount leaves dishonoured and
// lot-less deposits out, and its commission and TDS are those of the shipped
// rates on the lot's own date, on both sides of the TDS change of 01/10/2024.
#include "rpt_fixture.h"
#include "rd_report_test_support.h"

#include <rd/rpt_lotwise.h>
#include <rd/services.h>

#include <commission/pr_commission.h>
#include <commission/services.h>
#include <masters/services.h>
#include <masters/view_launchers.h>
#include <rd/deposit.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <shell/module.h>
#include <ui/rptparams.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>

#include <dao/clock.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <optional>

namespace kd::schemes::rd::testing {
namespace {

// The shipped rate sources of the commission and TDS (data/rates).
std::string lotwiseShippedRates(const char* file)
{
    // The path climbs six levels from the golden folder to reach data/rates, so moving either
    // folder means changing this string.
    return std::string(KD_RD_REPORT_GOLDEN_DIR) + "/../../../../../../data/rates/" + file;
}

// Every test starts from one client with two accounts and three lots of known amounts. walk() and
// totals() take a report through a print run and return its text, which the tests compare with
// figures worked out by hand.
class LotWiseCommissionTest : public RdHeadedReportTest {
protected:
    void SetUp() override
    {
        RdHeadedReportTest::SetUp();
        // A fatal assertion in the base set-up only returns from that function, so without this
        // check the rows below would be added to a half-made database.
        if (HasFatalFailure()) return;
        // The rates file has to be built before OpenRatesDatabase() opens it. Both CSV files go
        // in, since a lot's TDS is worked out on its commission.
        data::rates::buildRatesDatabase(gsRatesFile,
                                        {lotwiseShippedRates("RDCommIncRates.csv"), lotwiseShippedRates("TDS_Rate.csv")},
                                        data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        // Stops the set-up here if the rates are not open, rather than letting every amount below
        // fail for the same reason.
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
        addClient(2, "Anil Kapoor");
        addAccount(10, 2, 1000, ymd(2024, 1, 5), 1, 100, ymd(2024, 1, 5), "7010");
        addAccount(11, 2, 2500, ymd(2024, 1, 5), 1, 110, ymd(2024, 1, 5), "7011");
        // Lot 1 has the last day of the 5 % TDS and lot 2 the first day of the 2 %. Lot 3 belongs
        // to agency 2, which is what the agency group case relies on.
        addLot(1, ymd(2024, 9, 30), 1);
        addLot(2, ymd(2024, 10, 1), 1);
        addLot(3, ymd(2024, 10, 15), 2);
        // Lot 1: 3000 + 2000 paid, 1000 dishonoured.
        addLotDeposit(10, 201, 1, 3000, false);
        addLotDeposit(11, 202, 1, 2000, false);
        addLotDeposit(10, 203, 1, 1000, true);
        addLotDeposit(10, 204, 2, 5000, false);
        addLotDeposit(11, 205, 3, 2500, false);
        // In no lot: never counted.
        addLotDeposit(11, 206, 0, 700, false);
    }

    void TearDown() override
    {
        // The flag is global. A failed ASSERT in the date range test returns before that test's
        // own reset, so it is put back here as well.
        gbGroupMode = false;
        RdHeadedReportTest::TearDown();
    }

    static void addLot(int formGrp, dao::Date date, int agent)
    {
        // Each lot stores a TDS_RATE of 0, so the TDS amounts expected below cannot come from the
        // lot's own row.
        gdbPos.execute("INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo) "
                       "VALUES (?, ?, 0, ?, 1, 1)",
                       dao::opt::None, {formGrp, date, agent});
    }
    static void addLotDeposit(int rdId, int tranId, int formGrp, std::int64_t amount, bool dishonoured)
    {
        // All deposits carry 30/09/2024, whatever the date of their lot. Lot 2 is therefore
        // expected at 4.00 TDS by its own date, where the deposit's date would give 10.00.
        addRdTran({.rdId = rdId, .tranId = tranId, .date = ymd(2024, 9, 30), .amount = amount, .depoBy = 3,
                   .lot = formGrp, .dishonoured = dishonoured});
    }

    // Holds the printed text, not numbers, so a change of format fails a test as a wrong amount
    // does. The defaulted comparison is what lets EXPECT_EQ compare whole vectors of lines.
    struct LotLine {
        std::string lot, date, amount, commission, incentive, tds;
        bool operator==(const LotLine&) const = default;
    };
    // Walks the rows as a print run does and reads each line's items.
    static std::vector<LotLine> walk(clsPrRDLotWiseDetail& r)
    {
        // A report with nothing to print returns no lines, which is how the empty range case gets
        // its empty list.
        if (!r.Load()) return {};
        std::string c1, c2, c3;
        // The three strings are there because InitPrint takes them; nothing reads them afterwards.
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
        std::vector<LotLine> out;
        while (!r.tblSource()->Eof()) {
            out.push_back({r.Token("LOTNO").toString(), r.Token("LOTDATE").toDate().toDmy(),
                           r.Token("LOTAMOUNT").toString(), r.Token("TOTCOMMAMT").toString(),
                           r.Token("TOTINCENAMT").toString(), r.Token("TOTTDS").toString()});
            // The line's tokens are read first, then OnDetail() runs, and only then does the
            // report move on. Keep this order, as the tokens belong to the current row.
            r.OnDetail();
            r.MoveNext(serial);
        }
        return out;
    }
    static std::vector<std::string> totals(clsPrRDLotWiseDetail& r)
    {
        // Call this after walk(): these are the end-of-report figures, and the tests expect them
        // to cover all the lines walked.
        return {r.Token("TOTRPTDEPO").toString(), r.Token("TOTRPTCOMM").toString(), r.Token("TOTRPTINCV").toString(),
                r.Token("TOTRPTTDS").toString()};
    }
};

TEST_F(LotWiseCommissionTest, EachLotAtTheRatesOfItsOwnDate)
{
    // TDS is taken on the commission, not on the lot's amount. Lot 1: 5,000 at 4 % is 200, and 5 %
    // of that is 10. Lot 2 has the same amount and commission, but 2 % makes 4. Lot 3: 2,500 gives
    // 100, and 2.
    clsPrRDLotWiseDetail r(gdbPos);
    // 4 % commission throughout; TDS 5 % to 30/09/2024, 2 % from 01/10/2024.
    const std::vector<LotLine> expected{{"1", "30/09/2024", "5,000.00", "200.00", "0.00", "10.00"},
                                        {"2", "01/10/2024", "5,000.00", "200.00", "0.00", "4.00"},
                                        {"3", "15/10/2024", "2,500.00", "100.00", "0.00", "2.00"}};
    EXPECT_EQ(walk(r), expected);
    // 5,000 + 5,000 + 2,500 is 12,500. Counting the dishonoured 1,000 would make it 13,500, and
    // the deposit of no lot 13,200.
    EXPECT_EQ(totals(r), (std::vector<std::string>{"12,500.00", "500.00", "0.00", "16.00"}));
    // A second copy prints the same totals.
    EXPECT_EQ(walk(r), expected);
    // The same report object is walked twice, so totals kept from the first copy would show here
    // as 25,000.00.
    EXPECT_EQ(totals(r), (std::vector<std::string>{"12,500.00", "500.00", "0.00", "16.00"}));
}

TEST_F(LotWiseCommissionTest, DateRangeAndAgencyGroupNarrowTheLots)
{
    // An empty date leaves that side of the range open, and the range text then leaves out that
    // side too.
    struct Case {
        const char* name;
        dao::Date from, upto;
        bool group;
        std::vector<std::string> lots;
        const char* range;
    };
    const std::vector<Case> cases{
        {"no bounds", {}, {}, false, {"1", "2", "3"}, ""},
        {"from the TDS change", ymd(2024, 10, 1), {}, false, {"2", "3"}, "From : 01/10/2024"},
        {"upto alone, inclusive", {}, ymd(2024, 10, 1), false, {"1", "2"}, "Upto : 01/10/2024"},
        {"one day", ymd(2024, 9, 30), ymd(2024, 9, 30), false, {"1"}, "From : 30/09/2024 Upto : 30/09/2024"},
        {"agency group: the lots of agency 1", {}, {}, true, {"1", "2"}, ""},
        {"no lot in the range", ymd(2024, 11, 1), {}, false, {}, "From : 01/11/2024"},
    };
    for (const Case& c : cases) {
        // The message count is checked for each case, so messages of the case before must be gone.
        answers.clear();
        // Set before the report is made and loaded. With the flag on, lot 3 of agency 2 drops out
        // and lots 1 and 2 remain.
        gbGroupMode = c.group;
        clsPrRDLotWiseDetail r(gdbPos);
        r.dDateStart = c.from;
        r.dDateUpto = c.upto;
        std::vector<std::string> lots;
        for (const LotLine& l : walk(r)) lots.push_back(l.lot);
        EXPECT_EQ(lots, c.lots) << c.name;
        // The range text is read for the empty range as well, where walk() stopped at Load().
        EXPECT_EQ(r.Token("DATERANGE").toString(), c.range) << c.name;
        // Only an empty range says so.
        ASSERT_EQ(answers.count(), c.lots.empty() ? 1u : 0u) << c.name;
        // The ASSERT above has proved that a message exists before last() is asked for it.
        if (c.lots.empty()) {
            EXPECT_EQ(answers.last().text, "No Entry Found");
            EXPECT_EQ(answers.last().title, "VELTRA");
        }
    }
    gbGroupMode = false;
}

TEST_F(LotWiseCommissionTest, PrintsOnItsLayoutAndToPdf)
{
    kd::reporttest::ReportLayouts layouts;
    auto report = std::make_shared<clsPrRDLotWiseDetail>(gdbPos);
    // The same report object is printed to pages first and to PDF next, so it also has to stand a
    // second run.
    kd::reporttest::expectGoldenPages(KD_RD_REPORT_GOLDEN_DIR, "rd_lotwise_commission",
                                      kd::reporttest::printPages(layouts, report));
    const std::string pdf = kd::reporttest::printToPdf(layouts, report, layouts.folder(), "rd_lotwise_commission");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1) << pdf;
}

// Reports > RD > Commission / Incentive, Lot Wise Detail: the RD package's
// lot-wise detail runs on the form's dates to the preview.
TEST_F(LotWiseCommissionTest, RunsFromTheCommissionDetailsFormToThePreview)
{
    // Stands in for the print engine, so that OK on the form ends in a preview the test can look
    // into. The layouts pointer is not owned and must be set before anything prints.
    struct PreviewEngine : RdFormEngine {
        kd::reporttest::ReportLayouts* layouts = nullptr;
        kd::reporttest::PreviewRun run;
        kd::reporttest::PageLines pages;
        void print(const quillon::RptIPrintPtr& report, const quillon::clsRptID& id,
                   const quillon::clsRptPrintParams& p) override
        {
            // The base engine runs first, and the test later reads the report's number from its
            // ids.
            RdFormEngine::print(report, id, p);
            run = kd::reporttest::printToPreview(*layouts, report);
            pages = kd::reporttest::printPages(*layouts, report);
        }
    };
    kd::reporttest::ReportLayouts layouts;
    auto engine = std::make_shared<PreviewEngine>();
    engine->layouts = &layouts;
    // The engine has to be in place before the form is opened and OK is clicked, or the run would
    // not reach it.
    ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    makeModule()->provideServices();
    commission::registerForms();
    // The form is opened by the menu entry's own target and call, so a wrong entry in the menu
    // fails this test.
    const shell::MenuEntry* e = shell::findMenuEntry("MnuPRComm");
    ASSERT_NE(e, nullptr);
    ASSERT_TRUE(shell::openForm(e->target, e->call));
    QPointer<ui::frmRptParams> form;
    // openForm() is used here only for its success, so the form is looked up among the open
    // windows by its form name.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->desc().formName == "frmPrCommission") form = f;
    ASSERT_FALSE(form.isNull());
    form->setParamValue(commission::prcomm::Arrangement, std::string(commission::prcomm::LotWise));
    form->setParamValue(commission::prcomm::From, ymd(2024, 10, 1));
    form->setParamValue(commission::prcomm::Upto, ymd(2024, 10, 31));
    form->cmdOk_Click();

    EXPECT_EQ(answers.count(), 0u);
    ASSERT_EQ(engine->ids.size(), 1u);
    EXPECT_EQ(engine->ids[0].nRptID, 1469);
    EXPECT_GT(engine->run.pages, 0);
    ASSERT_FALSE(engine->pages.empty());
    // Lots 2 and 3 of October: 5,000.00 and 2,500.00, 4 % commission, TDS at 2 %.
    const auto printed = [&](const std::string& text) {
        // The text must end a line and follow a space, so a longer number does not pass for a
        // shorter one: "6.00" is not found in "16.00", nor "300.00" in "1,300.00". A line holding
        // nothing but the text does not count either.
        return std::any_of(engine->pages[0].begin(), engine->pages[0].end(), [&](const std::string& line) {
            return line.size() > text.size() && line.compare(line.size() - text.size(), text.size(), text) == 0 &&
                   line[line.size() - text.size() - 1] == ' ';
        });
    };
    // 5,000 + 2,500 is 7,500; the commission is 200 + 100, and the TDS 4 + 2.
    EXPECT_TRUE(printed("7,500.00"));
    EXPECT_TRUE(printed("300.00"));
    EXPECT_TRUE(printed("6.00"));
    EXPECT_TRUE(printed("From : 01/10/2024 Upto : 31/10/2024"));
    EXPECT_FALSE(printed("30/09/2024"));  // lot 1 of September is outside the range
    EXPECT_TRUE(form->isVisible());

    // The form, the registered forms and the providers outlive the test body, so they are taken
    // down here. The form goes first, while what it was opened with is still registered.
    delete form.data();
    for (const std::string& name : commission::commissionFormNames()) shell::unregisterForm(name);
    commission::lotWiseDetailReport().clear();
    masters::cityLocalityInput().clear();
    repaymentDialog().clear();
    ui::rptParamServices().clear();
}

}  // namespace
}  // namespace kd::schemes::rd::testing
