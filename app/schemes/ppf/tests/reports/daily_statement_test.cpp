// The agent's PPF daily statement: commission on deposits alone at the rate
// in force by date (shipped and scratch rates), the TDS on it to the paisa,
// the modes (pay orders with cheques and drafts), the open agency of a group,
// the printed pages and their work table, and the form driven headless.

#include "ppf_report_fixture.h"
#include "rd_report_test_support.h"
#include "../../../../commission/tests/taxed_years.h"

#include <ppf/daily_statement.h>
#include <ppf/rpt_daily_statement.h>
#include <ppf/services.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <shell/forms.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {
namespace {

using kd::schemes::rd::testing::billsCellTexts;

dao::Currency dsRs(const char* text)
{
    return *dao::Currency::parse(text);
}

class PPFDailyStmtTest : public PPFReportTest {
protected:
    // The heading's code and phones a test sets; the base puts back the name and address.
    const std::string savedHeading_[3] = {gsAgntCode, gsAgntPhnO, gsAgntPhnR};

    void SetUp() override
    {
        PPFReportTest::SetUp();
        if (HasFatalFailure()) return;
        // Years over the threshold: the tax of each date is deducted.
        kd::commission::testing::receiveAboveThresholdEveryYear(gdbPos);
        createRatesTables();
        addShipped("TDS_Rate");
    }
    void TearDown() override
    {
        gsAgntCode = savedHeading_[0];
        gsAgntPhnO = savedHeading_[1];
        gsAgntPhnR = savedHeading_[2];
        PPFReportTest::TearDown();
    }

    // A shipped rates file's rows, read as the rates build reads them.
    static void addShipped(const std::string& table)
    {
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_PPF_RATES_DIR) + "/" + table + ".csv"));
    }
    // Scratch commission rows (1 % from 2000, 0.5 % from December 2011), the
    // later one stored first: a walk in stored order would take 0.5 % for
    // every date before it.
    static void addScratchCommission()
    {
        for (const auto& [from, rate] : {std::pair{"01/12/2011", 0.5}, std::pair{"01/04/2000", 1.0}})
            gdbRates.execute(
                "INSERT INTO PPFCommIncRates (PPF_Datewef, PPF_CommRates, PPF_IncenRates) VALUES (?, ?, 0)",
                dao::opt::FailOnError, {rptDmy(from), rate});
    }
    static void addTran(int tranId, int ppfId, const std::string& date, int type, const std::string& amount,
                        const dao::Variant& depoBy, bool dishonoured = false)
    {
        gdbPos.execute(
            "INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, "
            "IsDisHonoured) VALUES (?, ?, ?, ?, ?, ?, ?)",
            dao::opt::FailOnError, {tranId, ppfId, rptDmy(date), type, dsRs(amount.c_str()), depoBy, dishonoured});
    }
    // One day of both agencies' transactions, every mode, loan payments,
    // a dishonoured cheque and a deposit of the next day.
    static void addDay()
    {
        addTran(1, 10, "10/06/2024", 1, "1000", 2);
        addTran(2, 11, "10/06/2024", 1, "500", 3);
        addTran(3, 12, "10/06/2024", 1, "2000", 4);
        addTran(4, 13, "10/06/2024", 1, "700", 5);
        addTran(5, 10, "10/06/2024", 3, "300", 2);        // loan repaid: no commission
        addTran(6, 11, "10/06/2024", 1, "400", 2, true);  // dishonoured
        addTran(7, 14, "10/06/2024", 1, "900", 2);        // the other agency of the group
        addTran(8, 12, "11/06/2024", 1, "100", 2);
        addTran(9, 12, "10/06/2024", 4, "150", 3);  // loan interest by cheque: no commission
    }
    static std::vector<std::int32_t> tranIds(const std::vector<PPFDailyLine>& lines)
    {
        std::vector<std::int32_t> out;
        for (const PPFDailyLine& l : lines) out.push_back(l.tranId);
        return out;
    }
    std::shared_ptr<clsPrPPFDailyStmt> report(const std::string& day, PPFDailyMode mode)
    {
        auto r = std::make_shared<clsPrPPFDailyStmt>();
        r->dDate = rptDmy(day);
        r->mode = mode;
        return r;
    }
};

TEST_F(PPFDailyStmtTest, ShippedRatesGiveOnePercentToNovember2011AndNothingAfter)
{
    addShipped("PPFCommIncRates");
    struct Case {
        const char* day;
        const char* commRate;
        const char* tdsRate;
        const char* commission;
        const char* tds;
        const char* net;
    };
    // PPF agents' 1 % to 30.11.2011, nil from 1.12.2011.
    const std::vector<Case> cases = {
        {"15/06/1995", "1", "10", "15", "1.5", "1486.5"},
        // 5 % and 2 % cess on it: 5.1 % of 15 is 0.765, to the even paisa.
        {"15/06/2005", "1", "5.1", "15", "0.76", "1485.76"},
        {"30/11/2011", "1", "10", "15", "1.5", "1486.5"},
        {"01/12/2011", "0", "10", "0", "0", "1500"},
        {"20/05/2020", "0", "3.75", "0", "0", "1500"},
        {"15/10/2024", "0", "2", "0", "0", "1500"},
    };
    int id = 100;
    for (const Case& c : cases) {
        addTran(++id, 10, c.day, 1, "1500", 2);
        const auto lines = PPFDailyStatementLines(gdbPos, rptDmy(c.day), PPFDailyMode::Cash, 0);
        ASSERT_EQ(lines.size(), 1u) << c.day;
        EXPECT_EQ(lines[0].amount, dsRs("1500")) << c.day;
        EXPECT_EQ(lines[0].commission, dsRs(c.commission)) << c.day;
        EXPECT_EQ(lines[0].tds, dsRs(c.tds)) << c.day;
        EXPECT_EQ(lines[0].net, dsRs(c.net)) << c.day;
        const PPFDailyRates rates = PPFDailyRatesOn(rptDmy(c.day));
        EXPECT_EQ(rates.commission.toString(), c.commRate) << c.day;
        EXPECT_EQ(rates.tds.toString(), c.tdsRate) << c.day;
    }
}

TEST_F(PPFDailyStmtTest, CommissionOnDepositsByDateWithTheTaxOnIt)
{
    addScratchCommission();
    struct Case {
        const char* day;
        int type;
        const char* amount;
        const char* commission;
        const char* tds;
        const char* net;
    };
    const std::vector<Case> cases = {
        {"15/06/2008", 1, "1000", "10", "1.03", "991.03"},  // 1 %; 10 % and 3 % cess on it
        {"15/06/1999", 1, "1000", "10", "1", "991"},       // before every row: the first row's rate
        {"15/06/2003", 1, "1250", "12", "0.6", "1238.6"},  // 12.50 to the even rupee; TDS 5 %
        {"15/06/2003", 1, "1350", "14", "0.7", "1336.7"},
        {"20/05/2020", 1, "400", "2", "0.08", "398.08"},    // 3.75 % of 2: 0.075 to the even paisa
        {"21/05/2020", 1, "1200", "6", "0.22", "1194.22"},  // 0.225 down to the even paisa
        {"15/06/2008", 3, "1000", "0", "0", "1000"},        // a loan repaid earns nothing
        {"16/06/2008", 4, "80", "0", "0", "80"},            // nor its interest
        {"30/11/2011", 1, "1000", "10", "1", "991"},
        {"01/12/2011", 1, "1000", "5", "0.5", "995.5"},  // the later row from its first day
    };
    int id = 200;
    for (const Case& c : cases) {
        addTran(++id, 10, c.day, c.type, c.amount, 2);
        const auto lines = PPFDailyStatementLines(gdbPos, rptDmy(c.day), PPFDailyMode::Cash, 0);
        ASSERT_EQ(lines.size(), 1u) << c.day;
        EXPECT_EQ(lines[0].commission, dsRs(c.commission)) << c.day << " " << c.amount;
        EXPECT_EQ(lines[0].tds, dsRs(c.tds)) << c.day << " " << c.amount;
        EXPECT_EQ(lines[0].net, dsRs(c.net)) << c.day << " " << c.amount;
        gdbPos.execute("DELETE FROM PPF_Tran", dao::opt::FailOnError);
    }
}

TEST(PPFDailyTDSTest, ExactToThePaisa)
{
    struct Case {
        const char* commission;
        const char* rate;
        const char* tds;
    };
    for (const Case& c : {Case{"10", "10", "1"}, Case{"2", "3.75", "0.08"}, Case{"6", "3.75", "0.22"},
                          Case{"0", "5", "0"}, Case{"7", "0", "0"},
                          // 0.005001: rounding to four decimals first would give 0.00
                          Case{"1", "0.5001", "0.01"}}) {
        EXPECT_EQ(PPFDailyTDS(dsRs(c.commission), dsRs(c.rate)), dsRs(c.tds)) << c.commission << " @ " << c.rate;
    }
}

TEST_F(PPFDailyStmtTest, ModesAgencyAndDishonouredCheques)
{
    addScratchCommission();
    addDay();
    // Stamped with a time of day: still the day's.
    gdbPos.execute(
        "INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By) "
        "VALUES (10, 11, ?, 1, 250, 2)",
        dao::opt::FailOnError, {dao::Date::fromYmdHms(2024, 6, 10, 14, 30, 0)});
    struct Case {
        bool group;
        PPFDailyMode mode;
        std::vector<std::int32_t> trans;
    };
    const std::vector<Case> cases = {
        {true, PPFDailyMode::Cash, {1, 5, 10}},
        {true, PPFDailyMode::ChequeOrDraft, {2, 3, 9, 4}},  // a pay order with cheques and drafts
        {true, PPFDailyMode::All, {1, 2, 5, 10, 3, 9, 4}},  // by holder's name, namesakes apart
        {false, PPFDailyMode::Cash, {1, 5, 10, 7}},
    };
    for (const Case& c : cases) {
        const auto lines = PPFDailyStatementLines(gdbPos, rptDmy("10/06/2024"), c.mode, c.group ? gnAgntSno : 0);
        EXPECT_EQ(tranIds(lines), c.trans) << int(c.mode) << " group " << c.group;
        for (std::size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].serial, static_cast<int>(i) + 1);
    }
    EXPECT_EQ(PPFDailyModeOf("0- Cash"), PPFDailyMode::Cash);
    EXPECT_EQ(PPFDailyModeOf("1- Cheque/Demand Draft"), PPFDailyMode::ChequeOrDraft);
    EXPECT_EQ(PPFDailyModeOf(""), PPFDailyMode::All);
}

TEST_F(PPFDailyStmtTest, PrintsTheOpenAgencysLinesWithTheirTotalsOnEveryCopy)
{
    addScratchCommission();
    addDay();
    gbGroupMode = true;
    // The open agency's heading.
    gsAgntName = "Ramesh Sharma";
    gsAgntAdd1 = "14 Mall Road";
    gsAgntAdd2 = "Civil Lines";
    gsAgntAdd3 = "Kanpur";
    gsAgntAdd4 = "208001";
    gsAgntCode = "AG-4411";
    gsAgntPhnO = "2345678";
    gsAgntPhnR = "2876543";
    auto r = report("10/06/2024", PPFDailyMode::ChequeOrDraft);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(layouts_, r);
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_daily_statement", pages);
    ASSERT_EQ(pages.size(), 2u);
    for (const auto& page : pages) {
        const auto texts = billsCellTexts({page});
        for (const char* t :
             {"Ramesh Sharma", "14 Mall Road Civil Lines Kanpur 208001", "AG-4411", "2345678(O) 2876543(R)", "1011",
              "1013", "TDS @ 5 %", "Commission @ 0.5 %", "10/06/2024", "Cheque / Demand Draft / Pay Order",
              "Loan Int. Pay", "3,350.00", "16.00", "0.80", "3,334.80"})
            EXPECT_EQ(std::count(texts.begin(), texts.end(), t), 1) << t;
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "1012"), 2);
        EXPECT_EQ(std::count(texts.begin(), texts.end(), "1014"), 0);
    }
}

// A bank and its town longer than the Branch column wrap within it, clear of
// the Particulars, and the next transaction moves down under the second line.
TEST_F(PPFDailyStmtTest, ALongBranchWrapsWithinItsColumn)
{
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 1", dao::opt::FailOnError,
                      {std::string("State Bank of India,Borivali")});
    addScratchCommission();
    addDay();
    const auto pages = kd::reporttest::printPages(layouts_, report("10/06/2024", PPFDailyMode::Cash));
    kd::reporttest::expectGoldenPages(KD_PPF_REPORT_GOLDEN_DIR, "ppf_daily_statement_long_branch", pages);
    EXPECT_EQ(kd::reporttest::firstCrowding(pages, 100), "");
    const auto texts = kd::reporttest::pageTexts(pages);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "State Bank of"), 3);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "India,Borivali"), 3);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "State Bank of India,Borivali"), 0);
    // With the real fonts of the preview no text covers another.
    const auto preview = kd::reporttest::printToPreview(layouts_, report("10/06/2024", PPFDailyMode::Cash));
    EXPECT_EQ(preview.pages, 1);
    EXPECT_EQ(preview.overlap, "");
}

TEST_F(PPFDailyStmtTest, TheRunsWorkTableGoesWithTheRunAlsoWhenNothingIsFound)
{
    addScratchCommission();
    addDay();
    gbGroupMode = true;
    struct Case {
        const char* day;
        std::size_t boxes;  // "No Entry Found"
    };
    for (const Case& c : {Case{"10/06/2024", 0}, Case{"12/06/2024", 1}}) {
        answers.clear();
        std::string table;
        {
            auto r = report(c.day, PPFDailyMode::Cash);
            const auto pages = kd::reporttest::printPages(layouts_, r);
            EXPECT_EQ(pages.empty(), c.boxes == 1) << c.day;
            table = r->workTable();
        }
        ASSERT_FALSE(table.empty()) << c.day;
        EXPECT_FALSE(data::ComnConvZenw::TableExists(gdbPos, table)) << c.day;
        EXPECT_EQ(answers.count(), c.boxes) << c.day;
        if (c.boxes) { EXPECT_EQ(answers.last().text, "No Entry Found"); }
    }
    // A second print of one report makes a table of its own and drops the first's.
    auto r = report("10/06/2024", PPFDailyMode::Cash);
    kd::reporttest::printPages(layouts_, r);
    const std::string first = r->workTable();
    const auto again = kd::reporttest::printPages(layouts_, r);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_NE(r->workTable(), first);
    EXPECT_FALSE(data::ComnConvZenw::TableExists(gdbPos, first));
    EXPECT_TRUE(data::ComnConvZenw::TableExists(gdbPos, r->workTable()));
}

TEST_F(PPFDailyStmtTest, PrintsToPdf)
{
    addScratchCommission();
    addDay();
    const std::string pdf = kd::reporttest::printToPdf(layouts_, report("10/06/2024", PPFDailyMode::Cash),
                                                       layouts_.folder(), "ppf_daily_statement_1222");
    ASSERT_FALSE(pdf.empty());
    EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 1);
}

class PPFDailyStmtFormTest : public PPFDailyStmtTest {
protected:
    void TearDown() override
    {
        form.reset();
        PPFDailyStmtTest::TearDown();
    }
    QTableWidget* grid() const { return qobject_cast<QTableWidget*>(form->control("ssdbgAcInfo")); }
    std::vector<std::string> column(int col) const
    {
        std::vector<std::string> out;
        for (int r = 0; r < grid()->rowCount(); ++r) out.push_back(grid()->item(r, col)->text().toStdString());
        return out;
    }
    std::string heading(int col) const { return grid()->horizontalHeaderItem(col)->text().toStdString(); }
    void setDay(const std::string& day)
    {
        auto* box = qobject_cast<widgets::DateBox*>(form->control("mhdDate"));
        ASSERT_NE(box, nullptr);
        box->setDate(rptDmy(day));
        emit box->editingFinished();
    }
    std::shared_ptr<kd::schemes::rd::testing::RdFormEngine> engine =
        std::make_shared<kd::schemes::rd::testing::RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

TEST_F(PPFDailyStmtFormTest, ListsTheShownModeAndPrintsIt)
{
    addScratchCommission();
    addDay();
    gbGroupMode = true;
    form = kd::schemes::rd::testing::openShownRptForm(ppfDailyStmtFormDesc(), startPPFDailyStmt, engine);
    auto* mode = qobject_cast<QComboBox*>(form->control("cmbDepoBy"));
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(form->windowTitle().toStdString(), "PPF Daily Statement");
    // Neither a layout choice nor a printer set-up is offered.
    EXPECT_FALSE(form->cmdDefine->isVisible());
    EXPECT_FALSE(form->cmdPrintSetup->isVisible());
    EXPECT_TRUE(form->cmdOk->isVisible());
    EXPECT_EQ(mode->currentText().toStdString(), "0- Cash");
    // The clock's day has no transaction: nothing to print.
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(form->cmdOk->isEnabled());

    setDay("10/06/2024");
    // The mode shown filters from the start.
    EXPECT_EQ(column(2), (std::vector<std::string>{"1010", "1010"}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"1,000.00", "300.00"}));
    EXPECT_EQ(column(5), (std::vector<std::string>{"5.00", "0.00"}));
    EXPECT_EQ(column(6), (std::vector<std::string>{"0.25", "0.00"}));
    EXPECT_EQ(column(7), (std::vector<std::string>{"995.25", "300.00"}));
    // Amounts stand right, names left.
    EXPECT_TRUE(grid()->item(0, 4)->textAlignment() & Qt::AlignRight);
    EXPECT_TRUE(grid()->item(0, 3)->textAlignment() & Qt::AlignLeft);
    EXPECT_EQ(heading(5), "Amount of Commission @ 0.5 %");
    EXPECT_EQ(heading(6), "TDS @ 5 %");
    EXPECT_TRUE(form->cmdOk->isEnabled());

    mode->setCurrentText("1- Cheque/Demand Draft");
    EXPECT_EQ(column(2), (std::vector<std::string>{"1011", "1012", "1012", "1013"}));
    EXPECT_EQ(column(1), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(column(5), (std::vector<std::string>{"2.00", "10.00", "0.00", "4.00"}));

    // Typing picks the mode: "0" cash, any other character the cheque line.
    struct Key {
        char key;
        const char* shown;
    };
    for (const Key& k : {Key{'0', "0- Cash"}, Key{'x', "1- Cheque/Demand Draft"}, Key{'0', "0- Cash"},
                         Key{'1', "1- Cheque/Demand Draft"}}) {
        QTest::keyClick(mode, k.key);
        EXPECT_EQ(mode->currentText().toStdString(), k.shown) << k.key;
    }
    EXPECT_EQ(grid()->rowCount(), 4);

    form->cmdOk->click();
    ASSERT_EQ(engine->printed.size(), 1u);
    auto printed = std::dynamic_pointer_cast<clsPrPPFDailyStmt>(engine->printed.front());
    ASSERT_NE(printed, nullptr);
    EXPECT_EQ(printed->dDate.toDmy(), "10/06/2024");
    EXPECT_EQ(printed->mode, PPFDailyMode::ChequeOrDraft);
    EXPECT_EQ(engine->ids.front().nRptID, 1222);
    EXPECT_TRUE(form->isVisible());  // stays open for another day

    // Another date: the captions follow it; a day without lines disables OK.
    setDay("20/05/2020");
    EXPECT_EQ(heading(6), "TDS @ 3.75 %");
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(form->cmdOk->isEnabled());
    EXPECT_EQ(answers.count(), 0u);
}

// An installation whose rates file is missing or would not open: the form
// and the report say so instead of failing on the closed file.
TEST_F(PPFDailyStmtFormTest, WithoutTheRatesFileTheFormSaysSoAndPrintsNothing)
{
    addScratchCommission();
    addDay();
    gbGroupMode = true;
    gdbRates.close();
    form = kd::schemes::rd::testing::openShownRptForm(ppfDailyStmtFormDesc(), startPPFDailyStmt, engine);
    ASSERT_NE(grid(), nullptr);
    answers.clear();
    setDay("10/06/2024");
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_FALSE(form->cmdOk->isEnabled());
    ASSERT_GE(answers.count(), 1u);
    for (const widgets::Message& m : answers.messages())
        EXPECT_EQ(m.text, "The rates file VELTRARD.MDB could not be opened: the commission and TDS rates of the "
                          "day are not known. Restart the program to have it made again from the rates that came "
                          "with it.");
    EXPECT_TRUE(engine->printed.empty());

    // The report run by itself stops with the same words and prints no page.
    answers.clear();
    auto r = report("10/06/2024", PPFDailyMode::Cash);
    EXPECT_TRUE(kd::reporttest::printPages(layouts_, r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text.rfind("The rates file VELTRARD.MDB could not be opened", 0), 0u);
}

TEST_F(PPFDailyStmtFormTest, TheMenuOpensTheForm)
{
    registerForms();
    ASSERT_TRUE(shell::openForm("frmPrPPFDailyStMent"));
    QApplication::processEvents();
    const auto shown = kd::schemes::rd::testing::shownRptForms();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown.front()->objectName().toStdString(), "frmPrPPFDailyStMent");
    EXPECT_EQ(shown.front()->desc().reportId, 1222);
    delete shown.front();
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
