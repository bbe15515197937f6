// The PPF commission bill: its period and its buttons, the commission with
// each deposit at the rate of its own date, the tax of the bill date, the
// challan details stored for the ticked rows only, and the bill (1213)
// printed from the form on its shipped layout.
#include "../../masters/tests/agency_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"
#include "taxed_years.h"

#include <commission/ppf_comm_bill.h>
#include <commission/ppf_comm_bill_form.h>
#include <commission/rpt_ppf_comm_bill.h>

#include <kd/data/rates_source.h>
#include <ui/entrygrid.h>
#include <ui/fitform.h>
#include <ui/rptparams.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <dao/clock.h>
#include <quillon/rpt_ids.h>
#include <reporttest/golden_pages.h>

#include <testsupport/main_area.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

// Both helpers dereference the parse result without testing it, so they must be given only text
// that parses; text that is meant to be refused goes to the form or the checked functions as a
// plain string.
dao::Date day(const std::string& text) { return *dao::Date::fromDmy(text); }
dao::Currency rs(const std::string& text) { return *dao::Currency::parse(text); }

TEST(PPFBillPeriod, TheQuarterOfTheDay)
{
    // The days sit mostly on the first or last day of a quarter, where a slip of one month would
    // show: 30/09/2011 must still give July to September, and 01/10/2011 already October to
    // December.
    const struct {
        const char* today;
        const char* from;
        const char* upto;
    } cases[] = {
        {"15/05/2024", "01/04/2024", "30/06/2024"}, {"01/01/2024", "01/01/2024", "31/03/2024"},
        {"31/03/2023", "01/01/2023", "31/03/2023"}, {"30/09/2011", "01/07/2011", "30/09/2011"},
        {"01/10/2011", "01/10/2011", "31/12/2011"}, {"31/12/2011", "01/10/2011", "31/12/2011"},
    };
    for (const auto& c : cases) {
        const PPFBillPeriod p = PPFBillQuarterOf(day(c.today));
        EXPECT_EQ(p.from.toDmy(), c.from) << c.today;
        EXPECT_EQ(p.upto.toDmy(), c.upto) << c.today;
    }
}

TEST(PPFBillPeriod, EachButtonMovesAMonthAndTheNarrowingOnesStopAtOneMonth)
{
    using S = PPFBillStep;
    // A step lands on the same day of the next month, cut to that month's length: 31/01/2023 goes
    // on to 28/02/2023, and 31/01/2024 to 29/02/2024. An end on the last day stays on the last
    // day, so 30/04/2024 goes on to 31/05/2024 and not to 30/05/2024.
    const struct {
        const char* from;
        const char* upto;
        S step;
        const char* newFrom;  // "" = no change
        const char* newUpto;
    } cases[] = {
        {"01/04/2024", "30/04/2024", S::FromOn, "", ""},
        {"01/04/2024", "30/04/2024", S::UptoBack, "", ""},
        {"01/04/2024", "31/05/2024", S::FromOn, "01/05/2024", "31/05/2024"},
        {"01/04/2024", "31/05/2024", S::UptoBack, "01/04/2024", "30/04/2024"},
        {"01/01/2023", "31/03/2023", S::UptoBack, "01/01/2023", "28/02/2023"},
        {"01/01/2024", "31/03/2024", S::UptoBack, "01/01/2024", "29/02/2024"},
        {"01/04/2024", "30/04/2024", S::UptoOn, "01/04/2024", "31/05/2024"},
        {"31/01/2023", "31/03/2023", S::FromOn, "28/02/2023", "31/03/2023"},
        {"31/01/2024", "31/03/2024", S::FromOn, "29/02/2024", "31/03/2024"},
        {"01/04/2024", "30/04/2024", S::FromBack, "01/03/2024", "30/04/2024"},
        {"31/03/2024", "30/04/2024", S::FromBack, "29/02/2024", "30/04/2024"},
        {"01/01/2024", "31/01/2024", S::FromBack, "01/12/2023", "31/01/2024"},
        {"01/10/2024", "31/12/2024", S::UptoOn, "01/10/2024", "31/01/2025"},
        // The same month number of another year is an earlier month still.
        {"15/04/2023", "30/04/2024", S::FromOn, "15/05/2023", "30/04/2024"},
    };
    for (const auto& c : cases) {
        const auto n = PPFBillStepped({day(c.from), day(c.upto)}, c.step);
        const std::string at = std::string(c.from) + " - " + c.upto + " step " + std::to_string(int(c.step));
        // An empty newFrom stands for a refused step, which comes back as no value at all and not
        // as the old period. The loop must go on here, since the checks below read the value.
        if (!*c.newFrom) {
            EXPECT_FALSE(n.has_value()) << at;
            continue;
        }
        // ASSERT and not EXPECT: the two lines below dereference n, so the test has to end here
        // when there is no value.
        ASSERT_TRUE(n.has_value()) << at;
        EXPECT_EQ(n->from.toDmy(), c.newFrom) << at;
        EXPECT_EQ(n->upto.toDmy(), c.newUpto) << at;
    }
}

TEST(PPFBillRate, TheTaxAndBalanceAreEachRoundedToTheEvenRupee)
{
    // The balance is rounded on its own and is not the commission less the rounded tax. 125 at 10
    // gives 12.50 and 112.50, which go to 12 and 112 and add up to 124; 135 at 10 gives 13.50 and
    // 121.50, which go to 14 and 122 and add up to 136. Halves go to the even rupee, other
    // fractions to the nearest: 125 at 5 is 6.25 and 118.75, so 6 and 119.
    const struct {
        const char* commission;
        const char* rate;
        const char* tds;
        const char* balance;
    } cases[] = {
        {"125", "5", "6", "119"},   {"50", "5", "2", "48"},    {"125", "10", "12", "112"},
        {"135", "10", "14", "122"}, {"1000", "10.30", "103", "897"}, {"0", "10", "0", "0"},
        {"125", "0", "0", "125"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PPFBillTds(rs(c.commission), rs(c.rate)), rs(c.tds)) << c.commission << " at " << c.rate;
        EXPECT_EQ(PPFBillBalance(rs(c.commission), rs(c.rate)), rs(c.balance)) << c.commission << " at " << c.rate;
    }
}

TEST(PPFBillRate, OnlyAPlainRateUpToAHundredIsTaken)
{
    // Blanks around the number are dropped, 0 and 100 are both allowed, and two decimals are the
    // most taken, so 1.234 is refused and not rounded. A comma is refused too, so 1,5 is read
    // neither as 15 nor as 1.5.
    const struct {
        const char* typed;
        const char* rate;  // "" = refused
    } cases[] = {{"10", "10"}, {" 5.5 ", "5.5"}, {"10.30", "10.3"}, {"0", "0"}, {"100", "100"},
                 {"100.01", ""}, {"-5", ""}, {"1,5", ""}, {"abc", ""}, {"", ""}, {".", ""}, {"1.234", ""},
                 {"1.2.3", ""}};
    for (const auto& c : cases) {
        const auto r = PPFBillRateOf(c.typed);
        // A refused rate is turned into an empty string so that one comparison serves both
        // outcomes. An accepted one is compared in its shortest form, hence 10.3 for 10.30.
        EXPECT_EQ(r ? r->toString() : std::string(), c.rate) << '"' << c.typed << '"';
    }
}

TEST(PPFChallanCheck, TheNumberAndDateAreChecked)
{
    // The limits are tested from both sides: 12 characters pass and 13 do not, 01/01/1950 passes
    // and 31/12/1949 does not. Number and date may each be empty, so a row without challan details
    // is valid.
    const struct {
        const char* no;
        const char* date;
        const char* why;
    } cases[] = {
        {"CH-1", "16/10/2011", ""},
        {"123456789012", "", ""},
        {"", "", ""},
        {"1234567890123", "16/10/2011", "The Challan No can have at most 12 characters (row 3)."},
        {"CH-1", "31/02/2011", "Enter the Challan Date as dd/mm/yyyy (row 3)."},
        {"CH-1", "16-10", "Enter the Challan Date as dd/mm/yyyy (row 3)."},
        {"CH-1", "31/12/1949", "The Challan Date cannot be before 1950 (row 3)."},
        {"CH-1", "01/01/1950", ""},
    };
    // The 3 passed beside the entry is the row number that the message quotes; the 7 inside the
    // entry does not appear in it.
    for (const auto& c : cases) EXPECT_EQ(CheckPPFChallan({7, c.no, c.date}, 3), c.why) << c.no << " " << c.date;
}

// Agency 01 with PPF business in the quarter of December 2011, when the PPF
// commission stopped: two branches, old and new accounts, deposits on each
// side of 1/12/2011, a loan repayment, a loan interest payment, a
// dishonoured deposit and a withdrawal.
class PPFCommBill : public masters::testing::AgencyTest {
protected:
    // Optional because the fixed date has to begin in SetUp and end in TearDown, not with the life
    // of the fixture object.
    std::optional<dao::ClockScope> clock_;
    widgets::ScriptedAnswers answers;
    // Shared with the form through rptParamServices, so a test can read here what the form sent to
    // print, or that it sent nothing.
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // Taken while the fixture is constructed, before SetUp overwrites the two globals; TearDown
    // puts them back for the tests that follow.
    const std::string savedName_ = gsAgntName, savedCode_ = gsAgntCode;

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so without this
        // test the lines below would run on a fixture that is half set up.
        if (HasFatalFailure()) return;
        // This day fixes the quarter the form opens on, 01/10/2011 to 31/12/2011, and the date
        // whose tax rate it proposes. It must be set before any form is opened.
        clock_.emplace(dao::Date::fromYmdHms(2011, 12, 15, 10, 0, 0));
        createRatesTables();
        for (const char* t : {"PPFCommIncRates", "TDS_Rate"})
            data::rates::addRatesSourceRows(gdbRates, data::rates::readRatesSource(std::string(KD_COMMISSION_SHIPPED_RATES) +
                                                                                   "/" + t + ".csv"));
        // Years over the threshold: the bill proposes the tax of its date.
        testing::receiveAboveThresholdEveryYear(gdbPos);
        gsAgntName = "Ramesh Sharma";
        gsAgntCode = "AG-4411";
        // Must come before a form prints, so that its bills reach the recording engine.
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
        // Branch 1 is the list's new-entry row.
        addBranch(21, "Mall Road");
        addBranch(22, "Civil Lines");
        addClient(2, "Anil Kapoor");
        addClient(3, "Meera Das");
        addClient(4, "Kamal Nath");
        // id, holder, number, branch, opened, passed ("" not yet)
        addAccount(10, 2, "1010", 21, "01/04/2005", "05/04/2005");
        addAccount(11, 3, "1011", 21, "25/09/2011", "01/10/2011");  // passed on the first day: new
        addAccount(12, 4, "1012", 22, "15/11/2011", "");            // not passed: by its opening
        addAccount(13, 2, "1013", 22, "20/09/2011", "30/09/2011");  // passed the day before: old
        // tran, account, day, type, amount, penalty, challan no, challan day, dishonoured
        addTran(101, 10, "15/10/2011", 1, "5000", 0, "CH-1", "16/10/2011");
        // The types used are 1 for a deposit, 3 for a loan repayment, 4 for loan interest and 5
        // for a withdrawal. This row has a challan number but no challan date, which the grid
        // shows as blank and the printed bill fills with the transaction date.
        addTran(102, 11, "20/11/2011", 1, "7500", 50, "CH-2", "");
        addTran(103, 10, "05/12/2011", 1, "3000", 0, "", "");
        addTran(104, 10, "10/11/2011", 3, "500", 0, "LR-4", "11/11/2011");
        addTran(105, 12, "02/11/2011", 1, "1000", 0, "CH-5", "03/11/2011");
        addTran(106, 13, "12/12/2011", 4, "45.50", 0, "", "");
        addTran(107, 12, "25/10/2011", 1, "400", 0, "", "", true);
        addTran(108, 13, "20/12/2011", 5, "700", 0);
    }
    void TearDown() override
    {
        // The form goes first, while the report services and the databases are still there. If a
        // test has already destroyed it, the QPointer is null and the delete does nothing.
        delete form.data();
        QApplication::processEvents();
        ui::rptParamServices().clear();
        gsAgntName = savedName_;
        gsAgntCode = savedCode_;
        // A message that no test took with takeMessage or cleared fails the test, so an unexpected
        // message cannot pass unseen.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        clock_.reset();
        AgencyTest::TearDown();
    }

    static void addAccount(int id, int holder, const std::string& no, int branch, const std::string& open,
                           const std::string& pass)
    {
        // An empty pass date is stored as Null together with status 0; a given one goes with
        // status 1. Keep the two in step, as the old or new test of an account falls back on the
        // opening date when it has not been passed.
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Acnt_No, Open_Date, Mat_Date, "
                       "Pass_Date, Open_Amt, Tot_Amt, Acnt_Status, Acnt_Type, NoOf_Use) "
                       "VALUES (?, 1, ?, ?, ?, ?, ?, ?, 500, 500, ?, 2, 1)",
                       dao::opt::FailOnError,
                       {id, holder, branch, no, day(open), day("31/03/2030"),
                        pass.empty() ? dao::Variant(dao::Null) : dao::Variant(day(pass)), pass.empty() ? 0 : 1});
    }
    static void addTran(int tranId, int ppfId, const std::string& on, int type, const std::string& amount,
                        double penalty, const std::string& chlnNo = "", const std::string& chlnDay = "",
                        bool dishonoured = false)
    {
        // An empty challan number or date is stored as Null, not as empty text. The financial year
        // is fixed at 2011-2012, so a transaction added here should be dated within that year.
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Pnlt_Amt, Chln_No, "
                       "Chln_Date, IsDisHonoured, Depo_By, Fin_Year) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 2, '2011-2012')",
                       dao::opt::FailOnError,
                       {tranId, ppfId, day(on), type, rs(amount), static_cast<float>(penalty),
                        chlnNo.empty() ? dao::Variant(dao::Null) : dao::Variant(chlnNo),
                        chlnDay.empty() ? dao::Variant(dao::Null) : dao::Variant(day(chlnDay)), dishonoured});
    }
    // "id|challan no|challan date" of every transaction, in id order (a Null as "").
    static std::vector<std::string> challans()
    {
        // The position in the result follows the transaction id, so 101 is at 0 and 104 at 3. This
        // is not the order of the grid rows, which go by branch and date.
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT Tran_Idno, Chln_No, Chln_Date FROM PPF_Tran ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext()) {
            const dao::Variant no = r.value("Chln_No"), on = r.value("Chln_Date");
            out.push_back(r.value("Tran_Idno").toString() + "|" + (no.isNull() ? "" : no.toString()) + "|" +
                          (on.isNull() ? "" : on.toDate().toIso()));
        }
        r.close();
        return out;
    }

    // A QPointer turns null when the form is destroyed by something else, such as a frame that
    // owns it, so TearDown never deletes it twice.
    QPointer<frmPrPPFCommBill> form;
    frmPrPPFCommBill& open()
    {
        // The earlier form is not deleted here, so a test that opens more than one must delete
        // each before it opens the next.
        form = newPPFCommBillForm();
        return *form;
    }
    std::string text(const char* label) const { return form->label(label)->text().toStdString(); }
    std::vector<std::string> column(const char* name) const
    {
        // Reads the text as the grid displays it, so the tests also hold the number and date
        // formats. Rows are in the order now shown.
        std::vector<std::string> out;
        const ui::EntryGridModel* m = form->grid()->entryModel();
        const int c = m->columnOf(name);
        for (int r = 0; r < m->rowCount(); ++r) out.push_back(m->displayText(r, c).toStdString());
        return out;
    }
    void press(const char* button)
    {
        form->button(button)->click();
        QApplication::processEvents();
    }
    // Rows count from 0 here, while the messages of the form count from 1: tick(2) ticks what a
    // message calls row 3.
    void tick(int row) { form->grid()->entryModel()->setValue(row, "Print", true); }
    void typeRate(const std::string& rate)
    {
        // Setting the text does not move the focus, so the handler for leaving the box is called
        // by hand; without it the typed rate would not be taken up.
        form->mhrTDSRate()->setText(QString::fromStdString(rate));
        form->rateLeft();
    }
    std::string takeMessage()
    {
        // Returning a text, and not failing here, lets the caller's comparison show that the
        // expected message did not come.
        if (answers.count() == 0) return "(no message)";
        const std::string t = answers.messages().front().text;
        // The others are copied before clear() empties the list. Their number is added to the
        // returned text, so a second message makes the comparison fail even if the first is right.
        std::vector<widgets::Message> rest(answers.messages().begin() + 1, answers.messages().end());
        answers.clear();
        return rest.empty() ? t : t + " (and " + std::to_string(rest.size()) + " more)";
    }
};

TEST_F(PPFCommBill, OpensOnTheQuarterWithEveryKindOfRowAndTheCommissionByDate)
{
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "Commission Bill");
    EXPECT_EQ(form->mhdTranFrom()->text().toStdString(), "01/10/2011");
    EXPECT_EQ(form->mhdTranUpto()->text().toStdString(), "31/12/2011");
    // By branch, then date and account; no dishonoured cheque, no withdrawal.
    EXPECT_EQ(column("Acnt_No"), (std::vector<std::string>{"1010", "1010", "1011", "1010", "1012", "1013"}));
    // Mall Road comes before Civil Lines, so the branches are not in alphabetical order; within
    // each the dates rise, which is why 02/11/2011 follows 05/12/2011.
    EXPECT_EQ(column("Tran_Date"), (std::vector<std::string>{"15/10/2011", "10/11/2011", "20/11/2011", "05/12/2011",
                                                              "02/11/2011", "12/12/2011"}));
    // Rows and totals in plain digits, as the printed bill shows them.
    EXPECT_EQ(column("Deposit"),
              (std::vector<std::string>{"5000.00", "0.00", "7500.00", "3000.00", "1000.00", "0.00"}));
    EXPECT_EQ(column("LoanRepay"), (std::vector<std::string>{"0.00", "500.00", "0.00", "0.00", "0.00", "0.00"}));
    EXPECT_EQ(column("LoanIntRepay"), (std::vector<std::string>{"0.00", "0.00", "0.00", "0.00", "0.00", "45.50"}));
    EXPECT_EQ(column("Branch Office"),
              (std::vector<std::string>{"Mall Road", "Mall Road", "Mall Road", "Mall Road", "Civil Lines", "Civil Lines"}));
    EXPECT_EQ(column("Challan Date"), (std::vector<std::string>{"16/10/2011", "11/11/2011", "", "", "03/11/2011", ""}));
    EXPECT_EQ(column("Print"), (std::vector<std::string>(6, "")));
    // 5,000 + 7,500 + 1,000 at 1 % before December, 3,000 at nothing after: 135,
    // not the nothing of the period's last day. Tax of the bill date: 10 %.
    EXPECT_EQ(text("lblTotDepoAmt"), "16500.00");
    EXPECT_EQ(text("lblTotComm"), "135.00");
    EXPECT_EQ(form->mhrTDSRate()->text().toStdString(), "10.00");
    // 10 % of 135 is 13.50, which goes to the even rupee, 14.
    EXPECT_EQ(text("lblTDS"), "14.00");
    EXPECT_EQ(text("lblGTotal"), "121.00");
    // The label counts rows, not different accounts: the six rows belong to four accounts, and
    // 1010 alone has three.
    EXPECT_EQ(text("lblTotalAcs"), "6 A/cs.");
    // The rows are now grouped by account number, so the December deposit of 1010 moves ahead of
    // 1011.
    form->optAcDate()->click();
    EXPECT_EQ(column("Acnt_No"), (std::vector<std::string>{"1010", "1010", "1010", "1011", "1012", "1013"}));
}

TEST_F(PPFCommBill, TheTaxRateTypedRecomputesTheTaxOnlyAndABadOneIsRefused)
{
    open();
    form->QDBBranch()->setValue(21);
    ASSERT_EQ(form->QDBBranch()->Text().toStdString(), "Mall Road");
    // Choosing the value alone does not narrow the list; leaving the box does, and the handler is
    // called by hand as in typeRate.
    form->branchLeft();
    EXPECT_EQ(text("lblTotalAcs"), "4 A/cs.");
    // Only the two Mall Road deposits before December earn: 5,000 and 7,500 at 1 %. The 3,000 of
    // 05/12/2011 is listed but adds nothing.
    EXPECT_EQ(text("lblTotComm"), "125.00");
    typeRate("5");
    EXPECT_EQ(form->mhrTDSRate()->text().toStdString(), "5.00");
    EXPECT_EQ(text("lblTDS"), "6.00");
    EXPECT_EQ(text("lblGTotal"), "119.00");
    typeRate("abc");
    EXPECT_EQ(takeMessage(), "Enter the T. D. S. rate as a number from 0 to 100, such as 10.00.");
    // A refused rate puts the last good one back in the box, and neither the stored rate nor the
    // tax changes.
    EXPECT_EQ(form->mhrTDSRate()->text().toStdString(), "5.00");
    EXPECT_EQ(form->tdsRate(), rs("5"));
    EXPECT_EQ(text("lblTDS"), "6.00");
    // October alone: 5,000 at 1 % is 50; 2.50 of tax goes to the even rupee.
    form->QDBBranch()->setValue(dao::Variant(dao::Null));
    form->branchLeft();
    // cmdPrevQtrUpto takes the end back a month and cmdNextQtrFrom takes the start on a month;
    // cmdNextQtr and cmdPrevQtr widen the period at its end and its start.
    press("cmdPrevQtrUpto");
    EXPECT_EQ(form->mhdTranUpto()->text().toStdString(), "30/11/2011");
    press("cmdPrevQtrUpto");
    EXPECT_EQ(form->mhdTranUpto()->text().toStdString(), "31/10/2011");
    EXPECT_EQ(text("lblTotComm"), "50.00");
    // The typed 5 % is kept when the branch and period change. At the proposed 10 % the tax would
    // be 5.00.
    EXPECT_EQ(text("lblTDS"), "2.00");
    EXPECT_EQ(text("lblGTotal"), "48.00");
    // One month: narrowing does nothing.
    press("cmdPrevQtrUpto");
    press("cmdNextQtrFrom");
    EXPECT_EQ(form->mhdTranFrom()->text().toStdString(), "01/10/2011");
    EXPECT_EQ(form->mhdTranUpto()->text().toStdString(), "31/10/2011");
    // December alone: nothing is paid on PPF deposits from 1/12/2011.
    press("cmdNextQtr");
    press("cmdNextQtr");
    press("cmdNextQtrFrom");
    press("cmdNextQtrFrom");
    EXPECT_EQ(form->mhdTranFrom()->text().toStdString(), "01/12/2011");
    EXPECT_EQ(form->mhdTranUpto()->text().toStdString(), "31/12/2011");
    // Left are the deposit of 3,000 and the loan interest of 45.50, which counts as a row but not
    // as a deposit.
    EXPECT_EQ(text("lblTotalAcs"), "2 A/cs.");
    EXPECT_EQ(text("lblTotDepoAmt"), "3000.00");
    EXPECT_EQ(text("lblTotComm"), "0.00");
    press("cmdPrevQtr");
    EXPECT_EQ(form->mhdTranFrom()->text().toStdString(), "01/11/2011");
    // Every row but the deposit of 15/10/2011 is back.
    EXPECT_EQ(text("lblTotalAcs"), "5 A/cs.");
    // A period with nothing in it after one with rows.
    form->mhdTranFrom()->setDate(day("01/01/2012"));
    form->mhdTranUpto()->setDate(day("31/01/2012"));
    // An empty period is valid: refresh() succeeds without a message, and the totals must fall to
    // zero and not keep the figures of the period before.
    ASSERT_TRUE(form->refresh());
    for (const char* l : {"lblTotDepoAmt", "lblTotComm", "lblTDS", "lblGTotal"}) EXPECT_EQ(text(l), "0.00") << l;
    EXPECT_EQ(text("lblTotalAcs"), "0 A/cs.");
}

TEST_F(PPFCommBill, TheProposedTaxIsTheOneInForceOnTheBillDateWithItsCess)
{
    // The days stand in pairs, the last of one rate and the first of the next. 5.15 and 10.30 are
    // 5 and 10 with 3 % of the tax added as cess: 10 + 0.30.
    const struct {
        dao::Date today;
        const char* rate;
    } cases[] = {
        {dao::Date::fromYmd(2007, 5, 31), "5.15"},   {dao::Date::fromYmd(2007, 6, 1), "10.30"},
        {dao::Date::fromYmd(2009, 3, 31), "10.30"},  {dao::Date::fromYmd(2009, 4, 1), "10.00"},
        {dao::Date::fromYmd(2016, 5, 31), "10.00"},  {dao::Date::fromYmd(2016, 6, 1), "5.00"},
        {dao::Date::fromYmd(2024, 9, 30), "5.00"},   {dao::Date::fromYmd(2024, 10, 1), "2.00"},
    };
    for (const auto& c : cases) {
        // Covers the fixture's date until the end of this turn of the loop. It must stand before
        // open(), since the form proposes its rate as it opens.
        const dao::ClockScope at{c.today};
        open();
        EXPECT_EQ(form->mhrTDSRate()->text().toStdString(), c.rate) << c.today.toDmy();
        delete form.data();
    }
}

TEST_F(PPFCommBill, ABadPeriodIsRefusedAndTheListStays)
{
    open();
    const struct {
        const char* from;
        const char* upto;
        const char* message;
    } cases[] = {
        {"", "31/12/2011", "Enter the start of the period as dd/mm/yyyy."},
        {"31/02/2011", "31/12/2011", "Enter the start of the period as dd/mm/yyyy."},
        {"01/10/2011", "", "Enter the end of the period as dd/mm/yyyy."},
        {"01/10/1949", "31/12/2011", "The period cannot begin before 1950."},
        {"01/12/2011", "30/11/2011", "The start of the period is after its end."},
    };
    for (const auto& c : cases) {
        // setText and not setDate, because an empty box or 31/02/2011 cannot be given as a date.
        form->mhdTranFrom()->setText(c.from);
        form->mhdTranUpto()->setText(c.upto);
        EXPECT_FALSE(form->refresh()) << c.from << " " << c.upto;
        EXPECT_EQ(takeMessage(), c.message);
        // A step checks the typed period first, so it gives the same message as refresh() and does
        // not move from a bad start or end.
        EXPECT_FALSE(form->stepPeriod(PPFBillStep::UptoOn));
        EXPECT_EQ(takeMessage(), c.message);
        EXPECT_EQ(text("lblTotalAcs"), "6 A/cs.");
    }
}

TEST_F(PPFCommBill, SaveWritesTheTickedRowsOnlyAndNothingWhenNoneIsTicked)
{
    open();
    const auto before = challans();
    ui::EntryGridModel* m = form->grid()->entryModel();
    // Typed but not ticked: the save must take the tick, and not the change, as the sign that a
    // row is to be written.
    m->setValue(2, "Challan No", std::string("CH-2B"));
    press("cmdSave");
    EXPECT_EQ(takeMessage(), "No entry found: tick the rows whose challan details are to be saved.");
    EXPECT_EQ(challans(), before);
    // Row 3 (7,500) and row 2 (the loan repayment) ticked; row 6 typed, not ticked.
    m->setValue(2, "Challan Date", day("21/11/2011"));
    // Clearing is a change like any other: a ticked row with both cells emptied loses its stored
    // LR-4 and 11/11/2011.
    m->setValue(1, "Challan No", std::string(""));
    m->setValue(1, "Challan Date", dao::Variant(dao::Null));
    m->setValue(5, "Challan No", std::string("LI-6"));
    tick(1);
    tick(2);
    press("cmdSave");
    EXPECT_EQ(answers.count(), 0u);
    auto after = before;
    // The index is the place in id order: transaction 102 is grid row 2 but stands at 1 here, and
    // 104 is grid row 1 but stands at 3. Transaction 106, typed but not ticked, keeps its old
    // values.
    after[1] = "102|CH-2B|2011-11-21";
    after[3] = "104||";
    EXPECT_EQ(challans(), after) << "before: " << ::testing::PrintToString(before);
}

TEST_F(PPFCommBill, AChallanRefusedWritesNoRowOfTheSave)
{
    open();
    const auto before = challans();
    ui::EntryGridModel* m = form->grid()->entryModel();
    // This row is good and comes before the bad one, so a save that wrote row by row as it checked
    // would already have stored NEW-1.
    m->setValue(0, "Challan No", std::string("NEW-1"));
    m->setValue(2, "Challan Date", day("01/01/1900"));
    tick(0);
    tick(2);
    press("cmdSave");
    EXPECT_EQ(takeMessage(), "The Challan Date cannot be before 1950 (row 3).");
    EXPECT_EQ(challans(), before);
    m->setValue(2, "Challan Date", day("21/11/2011"));
    // Thirteen characters, one more than allowed; the date is put right first so that only the
    // number is refused.
    m->setValue(2, "Challan No", std::string("CHALLAN-00021"));
    press("cmdSave");
    EXPECT_EQ(takeMessage(), "The Challan No can have at most 12 characters (row 3).");
    EXPECT_EQ(challans(), before);
    // Nor does the print.
    press("cmdOk");
    EXPECT_EQ(takeMessage(), "The Challan No can have at most 12 characters (row 3).");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(challans(), before);
}

TEST_F(PPFCommBill, PrintWithNothingTickedSaysSoAndWritesNothing)
{
    open();
    const auto before = challans();
    form->grid()->entryModel()->setValue(0, "Challan No", std::string("NEW-1"));
    press("cmdOk");
    EXPECT_EQ(takeMessage(), "No entry found");
    EXPECT_TRUE(engine->printed.empty());
    EXPECT_EQ(challans(), before);
}

TEST_F(PPFCommBill, TheBillOfEveryRowTickedInTwoCopiesByBranch)
{
    open();
    press("cmdSelectAll");
    form->grid()->entryModel()->setValue(2, "Challan No", std::string("CH-2B"));
    // The page control set to the printer: the bill still opens in the preview.
    press("cmdPrintSetup");
    press("cmdOk");
    // Fatal, because the lines below read the first entry of the engine's lists. On failure it
    // shows the message the form gave in place of printing.
    ASSERT_EQ(engine->printed.size(), 1u) << takeMessage();
    EXPECT_EQ(engine->ids.at(0).nRptID, 1213);
    EXPECT_TRUE(engine->params.at(0).bPrintToScreen);
    // Printing also stores the challan details of the ticked rows. The date stays empty, although
    // the bill prints the transaction date in its place.
    EXPECT_EQ(challans().at(1), "102|CH-2B|");
    auto bill = std::dynamic_pointer_cast<clsPrPPFCommBill>(engine->printed[0]);
    ASSERT_NE(bill, nullptr);
    bill->oRptPrintParams()->iCopies = 2;
    bill->oRptID()->nRptID = kRptPPFCommBill;
    bill->oRptID()->nRptUserId = 0;
    kd::reporttest::ReportLayouts layouts;
    const auto pages = kd::reporttest::printPages(layouts, bill);
    kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, "ppf_comm_bill", pages);
    // From the challan number rightwards each column stands apart from the
    // next, as the recording device measures them: the challan number ran
    // into its date, "Penalty" into "Loan Repay".
    kd::reporttest::PageLines fromChallan = pages;
    // Each line begins with its position as "x,y", and stoi stops at the comma, so the comparison
    // is on x alone and drops what lies left of 5420.
    for (auto& page : fromChallan)
        page.erase(std::remove_if(page.begin(), page.end(),
                                  [](const std::string& line) { return std::stoi(line) < 5420; }),
                   page.end());
    EXPECT_EQ(kd::reporttest::firstCrowding(fromChallan, 100), "");
    // One bill a branch, a page each, both copies alike.
    ASSERT_EQ(pages.size(), 4u);
    EXPECT_EQ(pages[0], pages[2]);
    EXPECT_EQ(pages[1], pages[3]);
    // Finds the text printed at a position. The blank added to the position keeps "720,226" from
    // matching "720,2260", and "-" comes back when nothing is printed there.
    auto cell = [&](std::size_t page, const std::string& at) {
        for (const std::string& line : pages[page])
            if (line.rfind(at + " ", 0) == 0) return line.substr(at.size() + 1);
        return std::string("-");
    };
    // Mall Road: 12,500 at 1 % and 3,000 at nothing is 125 (not the nothing
    // of the period's last day); tax 12.50 and balance 112.50 each to the
    // even rupee.
    EXPECT_EQ(cell(0, "2320,960"), "Mall Road");
    EXPECT_EQ(cell(0, "2320,680"), "01/10/2011 - 31/12/2011");
    // 5,000 + 7,500 + 3,000: the deposit total takes in the December deposit, though the
    // commission below gains nothing from it.
    EXPECT_EQ(cell(0, "8220,3160"), "15500.00");
    EXPECT_EQ(cell(0, "8420,3460"), "125.00");
    EXPECT_EQ(cell(0, "8520,4060"), "12.00");
    EXPECT_EQ(cell(0, "8420,4360"), "112.00");
    EXPECT_EQ(cell(0, "2520,3760"), "Rupees One Hundred Twenty Five Only");
    // The loan repayment: no deposit, its amount under its own column.
    EXPECT_EQ(cell(0, "7980,2460"), "  -");
    EXPECT_EQ(cell(0, "9580,2460"), "500.00");
    // No challan date: the transaction's; passed on the first day: new.
    EXPECT_EQ(cell(0, "6520,2660"), "20/11/11");
    EXPECT_EQ(cell(0, "4620,2660"), "New");
    EXPECT_EQ(cell(0, "1620,5160"), "___________________");
    // Civil Lines starts again from 1 with its own deposits.
    EXPECT_EQ(cell(1, "2320,960"), "Civil Lines");
    EXPECT_EQ(cell(1, "720,2260"), "1");
    EXPECT_EQ(cell(1, "8320,2760"), "1000.00");
    EXPECT_EQ(cell(1, "8520,3060"), "10.00");
    // Account 1013, passed on 30/09/2011, one day before the accounts that count as new.
    EXPECT_EQ(cell(1, "4620,2460"), "Old");
    // The foot of the last branch's page sums up the whole bill: six rows, and 15,500 of Mall Road
    // with 1,000 of Civil Lines.
    EXPECT_EQ(cell(1, "4020,5660"), "6");
    EXPECT_EQ(cell(1, "8220,5660"), "16500.00");
}

// A long branch name stays on one line with the column wide enough for it,
// and the last column, where the challan dates are typed, is in view
// without scrolling sideways.
TEST_F(PPFCommBill, BranchNamesOnOneLineAndTheChallanDateInView)
{
    const std::string longName = "General Post Office,Fort";
    // Stored before the form is opened, so that the list and its column widths are made with the
    // long name.
    gdbCommon.execute("UPDATE BranchMaster SET Brnc_Name = ? WHERE Brnc_Sno = 22", dao::opt::FailOnError, {longName});
    // Declared ahead of the form and its frame so that the area outlives them; the frame is
    // deleted at the end of the test, before the area goes.
    kd::test::ShownMainArea shown;
    QMdiArea* area = shown.area;
    open();
    QMdiSubWindow* frame = ui::addFramed(area, form);
    frame->show();
    // Showing the frame posts layout and resize events, which have to run before widths and
    // positions are read.
    QApplication::processEvents();
    QApplication::processEvents();

    ui::EntryGrid* g = form->grid();
    const ui::EntryGridModel* m = g->entryModel();
    const int branch = m->columnOf("Branch Office");
    // Row 4 is the first Civil Lines row, after the four of Mall Road. If this were another
    // branch, the width checks below would prove nothing about the long name.
    ASSERT_EQ(m->displayText(4, branch).toStdString(), longName);
    EXPECT_FALSE(g->wordWrap());
    EXPECT_EQ(g->rowHeight(4), g->verticalHeader()->defaultSectionSize());
    EXPECT_GE(g->columnWidth(branch), ui::cellTextWidth(g, QString::fromStdString(longName)));
    const int challan = m->columnOf("Challan Date");
    EXPECT_GE(g->columnViewportPosition(challan), 0);
    // With the line above, this holds both edges of the column inside the visible part of the
    // grid.
    EXPECT_LE(g->columnViewportPosition(challan) + g->columnWidth(challan), g->viewport()->width());
    EXPECT_FALSE(g->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(area->viewport()->rect().contains(QRect(frame->pos(), frame->size())));
    delete frame;
}

TEST_F(PPFCommBill, AMonthAloneShowsItsEnd)
{
    // The bill object is used alone, without form or engine: periodText() needs only the two
    // dates.
    clsPrPPFCommBill bill;
    bill.GetQtrFrom = day("01/04/2024");
    bill.GetQtrUpto = day("30/04/2024");
    EXPECT_EQ(bill.periodText(), "30/04/2024");
    bill.GetQtrUpto = day("30/06/2024");
    EXPECT_EQ(bill.periodText(), "01/04/2024 - 30/06/2024");
    // The month number alone is compared.
    bill.GetQtrFrom = day("01/04/2023");
    bill.GetQtrUpto = day("30/04/2024");
    EXPECT_EQ(bill.periodText(), "30/04/2024");
}

}  // namespace
}  // namespace kd::commission
