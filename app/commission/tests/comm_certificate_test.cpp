// The TD and MIS commission certificates: the month's arithmetic, the rows of
// the month at the rate of each pass date, the foot's tax and words on the
// shipped layouts, and the form opened from the Reports menu.
#include "../../schemes/sb/tests/agency_files.h"
#include "../../ui/tests/recording_rpt_engine.h"
#include "taxed_years.h"

#include <commission/comm_certificate.h>
#include <commission/comm_certificate_form.h>
#include <commission/rpt_comm_certificate.h>
#include <commission/services.h>

#include <kd/data/current_agency.h>
#include <kd/data/scheme_agency.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <reporttest/golden_pages.h>
#include <testsupport/qtapp.h>

#include <QApplication>
#include <QPointer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace kd::commission {
namespace {

using Lines = std::vector<std::string>;
using kd::schemes::testing::SchemeFiles;

// The parse result is dereferenced without a check, so the text must be a well-formed amount such
// as "234.56".
dao::Currency money(const char* text) { return *dao::Currency::parse(text); }

TEST(CommCertificateRules, QuarterPeriodAndCertificateDate)
{
    // Each quarter is tried at its first and last month, where a wrong bound would show. The blank
    // that ends each label belongs to it: the QTR item further down reads "Oct-Dec. 2011", the
    // year following at once.
    const struct {
        int month;
        const char* quarter;
    } quarters[] = {{1, "Jan-March "}, {3, "Jan-March "}, {4, "Apr-June "}, {6, "Apr-June "},
                    {7, "Jul-Sep. "},  {9, "Jul-Sep. "},  {10, "Oct-Dec. "}, {12, "Oct-Dec. "}};
    for (const auto& q : quarters) EXPECT_EQ(CertQuarterLabel(q.month), q.quarter) << q.month;
    // 15 spare characters rounded up to 16: 26 in all.
    EXPECT_EQ(CertPeriodText(4, 2010), "        April 2010        ");
    // "April 2010" has 10 characters and gets 8 blanks on each side, 8 + 10 + 8 = 26.
    EXPECT_EQ(CertPeriodText(4, 2010).size(), 26u);
    // The certificate is dated the last day of its month, so the length of the month matters: 31,
    // 30, and 29 for February of the leap year 2012.
    EXPECT_EQ(CertificateDate(12, 2010).toDmy(), "31/12/2010");
    EXPECT_EQ(CertificateDate(2, 2012).toDmy(), "29/02/2012");
    EXPECT_EQ(CertificateDate(4, 2010).toDmy(), "30/04/2010");
}

// Tax and balance are both worked from the unrounded figures and rounded separately. 10 % of
// 234.56 is 23.456, which prints as 23, and the 211.104 left prints as 211. The two printed
// figures therefore need not add up to the total: 105 gives 11 and 95.
TEST(CommCertificateRules, FootRoundsTaxAndBalanceToTheRupeeEachOnItsOwn)
{
    const struct {
        const char *total, *rate, *cess, *tds, *balance;
    } cases[] = {
        {"234.56", "10", "0", "23", "211"},
        {"234.56", "0", "0", "0", "235"},
        // Cess of 3 % on the tax: 24.15968 and 210.40032.
        {"234.56", "10", "3", "24", "210"},
        {"105", "10", "0", "11", "95"},  // 10.50 and 94.50 both go up
        {"0", "10", "0", "0", "0"},
    };
    for (const auto& c : cases) {
        // The second argument holds the tax rate and then the cess, which is a percentage of the
        // tax and not of the total.
        const CertFooter f = CertFooterOf(money(c.total), {money(c.rate), money(c.cess)});
        EXPECT_EQ(f.tds.toString(), c.tds) << c.total << " at " << c.rate << "+" << c.cess;
        EXPECT_EQ(f.balance.toString(), c.balance) << c.total << " at " << c.rate << "+" << c.cess;
    }
}

// Works on scheme files with the shipped TDS rates alone, for looking up the tax in force on a day
// without any certificate.
class CommCertificateTaxByDate : public SchemeFiles {
protected:
    void SetUp() override
    {
        SchemeFiles::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so this check keeps
        // the rest from running on files that were not opened.
        if (HasFatalFailure()) return;
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"TDS_Rate"});
        // The tax expected of a date depends on that year's receipts being over the threshold, so
        // receipts are put in for the years before any rate is looked up.
        testing::receiveAboveThresholdEveryYear(gdbPos);
    }
};

TEST_F(CommCertificateTaxByDate, PublishedTaxAndCessOnEachSideOfTheirChanges)
{
    // The dates come in pairs, the last day of one rate and the first day of the next, so a change
    // applied a day early or late fails. On 31/05/2007, 5 % of 1000 is 50 and the cess of 3 % on
    // that is 1.50, together 51.5.
    const struct {
        const char *date, *rate, *cess, *taxOn1000;
    } cases[] = {
        {"31/05/2007", "5", "3", "51.5"},  {"01/06/2007", "10", "3", "103"},
        {"31/03/2009", "10", "3", "103"},  {"01/04/2009", "10", "0", "100"},
        {"31/05/2016", "10", "0", "100"},  {"01/06/2016", "5", "0", "50"},
        {"30/09/2024", "5", "0", "50"},    {"01/10/2024", "2", "0", "20"},
    };
    for (const auto& c : cases) {
        const CertTaxRate t = CertTaxRateOn(dmy(c.date));
        EXPECT_EQ(t.rate.toString(), c.rate) << c.date;
        EXPECT_EQ(t.ecRate.toString(), c.cess) << c.date;
        EXPECT_EQ(CertTaxOn(money("1000"), t).toString(), c.taxOn1000) << c.date;
    }
}

// Gives both schemes the same four accounts under an open agency, so that one set of expected
// figures serves the TD and the MIS certificate. Agency details are process-wide globals here,
// which is why they are saved and put back around each test.
class CommCertificateTest : public kd::schemes::testing::WithAgency<SchemeFiles> {
protected:
    // Message boxes are answered from this script. A test that expects one queues the answer
    // first, checks the text and then clears the list.
    widgets::ScriptedAnswers answers;
    // These initialisers run when the fixture is constructed, before SetUp overwrites the globals,
    // so they hold the values to restore.
    std::string savedName_ = gsAgntName, savedCode_ = gsAgntCode, savedBranch_ = gsAgntBrncName;
    std::string savedAuthority_ = schemeAgency(AgentScheme::RD).authorityNumber;

    void prepareSchemeFile() override
    {
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES, {"FD_IncCommRates", "MIS_IncCommRates", "TDS_Rate"});
    }
    void SetUp() override
    {
        WithAgency::SetUp();
        if (HasFatalFailure()) return;
        // Today is fixed in January 2012, which is also the month and year the form is expected to
        // propose when it opens.
        clock_.emplace(dmy("10/01/2012"));
        kd::test::ensureApp();
        // The outer blanks and the lower-case code are deliberate: the TD certificate prints the
        // name as stored, while the MIS one trims it and puts name and code in capitals.
        gsAgntName = " Verma Savings Agency ";
        gsAgntCode = "mis/17";
        gsAgntBrncName = "Mall Road";
        gsAgntAdd1 = "22 Gandhi Road";
        gsAgntAdd2 = "Jaipur";
        schemeAgency(AgentScheme::RD).authorityNumber = "RD/AUTH/9";
        addClient(2, dao::Date(), "Anil Mehta");
        addClient(3, dao::Date(), "Bela Rao");
        addClient(4, dao::Date(), "Chetan Das");
        // December 2011 at 0.5 %: 40,000 earns 200.00 and 6,912 earns 34.56
        // (234.56 in all); November's 10,000 at 1 % earns 100.00.
        for (const char* table : {"FD_Main", "MIS_Main"}) {
            // The table name is compared as a std::string because == on two char pointers would
            // compare addresses. The prefix then builds column names such as FD_IdNo and Mis_IdNo.
            const std::string prefix = table == std::string("FD_Main") ? "FD" : "Mis";
            // Accounts 9 and 10 sort differently as text and as numbers, and 30/11 and 01/12/2011
            // are the two sides of the rate change, so order and rate can both be told from these
            // few rows.
            addAccount(table, prefix, 1, 3, 2, "9", "15/12/2011", "40000", "R-1", "B-7");
            addAccount(table, prefix, 2, 3, 3, "10", "01/12/2011", "6912", "R-2", "B-7");
            addAccount(table, prefix, 3, 3, 4, "11", "30/11/2011", "10000", "R-3", "B-6");
            // Another agency of the group.
            addAccount(table, prefix, 4, 5, 4, "12", "20/12/2011", "5000", "R-4", "B-6");
        }
    }
    void TearDown() override
    {
        gbGroupMode = false;
        gsAgntName = savedName_;
        gsAgntCode = savedCode_;
        gsAgntBrncName = savedBranch_;
        gsAgntAdd1.clear();
        gsAgntAdd2.clear();
        schemeAgency(AgentScheme::RD).authorityNumber = savedAuthority_;
        ui::rptParamServices().clear();
        // A message still in the script was not expected by the test, so it fails here. This is
        // why tests that provoke a message clear the answers once they have checked it.
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        WithAgency::TearDown();
    }

    // Both scheme tables share this layout apart from the prefixed id and amount columns. The one
    // date serves as pass date and open date.
    void addAccount(const std::string& table, const std::string& prefix, int id, int agency, int holder,
                    const char* acntNo, const char* passed, const char* amount, const char* rcpt, const char* book)
    {
        insertRowOf(table, {{prefix + "_IdNo", id},
                            {"Agnt_Sno", agency},
                            {"Indv_Sno", holder},
                            {"Acnt_No", std::string(acntNo)},
                            {"Pass_Date", dmy(passed)},
                            {"Open_Date", dmy(passed)},
                            {prefix + "_Amt", money(amount)},
                            {"Rcpt_No", std::string(rcpt)},
                            {"Book_No", std::string(book)},
                            {"Status", 1}});
    }

    // Fills in by hand the fields that the form would otherwise set. Order 0 lists by pass date, 1
    // by name and 2 by account number; the cess keeps its default.
    static std::shared_ptr<clsprCommCert> certificate(const CommCertKind& kind, int month, int year,
                                                      std::uint8_t order = 0, const char* tds = "10")
    {
        auto r = std::make_shared<clsprCommCert>(kind);
        r->bytMonth = static_cast<std::uint8_t>(month);
        r->iYear = static_cast<std::int16_t>(year);
        r->iOrderBy = order;
        r->sTDSRate = money(tds);
        return r;
    }

    // Holds the printed text of a row, so that the comparison covers the formatting, such as
    // "6,912.00", as well as the value.
    struct Line {
        std::string sno, acntNo, deposit, commission, net;
        bool operator==(const Line&) const = default;
    };
    // The rows as a print run walks them, and the foot's items after them.
    static std::vector<Line> walk(clsprCommCert& r)
    {
        std::vector<Line> out;
        // A false Load means there is nothing to print, and the caller then sees an empty list.
        if (!r.Load()) return out;
        std::string c1, c2, c3;
        r.InitPrint(c1, c2, c3);
        std::int32_t serial = 1;
        r.MoveFirst(serial);
        while (!r.tblSource()->Eof()) {
            // The items are read while the record is current, before OnDetail and MoveNext take
            // the run on to the next one.
            out.push_back({r.Token("SNO").toString(), r.Token("ACNT_NO").toString(), r.Token("MIS_AMT").toString(),
                           r.Token("COMMISSION").toString(), r.Token("NETDEPOSIT").toString()});
            r.OnDetail();
            r.MoveNext(serial);
        }
        return out;
    }
    // Reads the items from the same object after the rows, so walk() has to have run on it first.
    static Lines foot(clsprCommCert& r)
    {
        Lines out;
        for (const char* t : {"GRNDTOTDEPOAMNT", "GRNDTOTCOMM", "GRNDTOTNETDEPO", "COMMFIG", "TDS_AMT", "BALANCE",
                              "COMMWORDS", "TOTNEWACNT", "AMTFIG"})
            out.push_back(r.Token(t).toString());
        return out;
    }
};

TEST_F(CommCertificateTest, EachDepositAtTheRateOfItsPassDateAndTheFootOfEachScheme)
{
    // In group mode the certificate keeps to the open agency, which leaves out the 5,000 deposited
    // under agency 5.
    gbGroupMode = true;
    for (const CommCertKind* k : {&tdCommCertKind(), &misCommCertKind()}) {
        auto dec = certificate(*k, 12, 2011);
        // Order 0 puts the deposit of 1 December before that of the 15th. At half a percent 6,912
        // earns 34.56, and the net deposit is the difference, 6,877.44.
        const std::vector<Line> expected{{"1", "10", "6,912.00", "34.56", "6,877.44"},
                                         {"2", "9", "40,000.00", "200.00", "39,800.00"}};
        EXPECT_EQ(walk(*dec), expected) << k->caption;
        const bool td = k == &tdCommCertKind();
        // The total rounds to the rupee on the TD certificate, to the paisa on the MIS one.
        const Lines footExpected{"46,912.00", td ? "235.00" : "234.56", "46,677.44", td ? "235.00" : "234.56",
                                 "23.00", "211.00", "(Two Hundred Eleven Only)", "     2     ", "46,912.00"};
        EXPECT_EQ(foot(*dec), footExpected) << k->caption;

        // November's account before the rate fell to half a percent.
        auto nov = certificate(*k, 11, 2011);
        const std::vector<Line> before{{"1", "11", "10,000.00", "100.00", "9,900.00"}};
        EXPECT_EQ(walk(*nov), before) << k->caption;
    }
}

TEST_F(CommCertificateTest, ItemsThatDifferBetweenTheSchemes)
{
    gbGroupMode = true;
    auto td = certificate(tdCommCertKind(), 12, 2011);
    auto mis = certificate(misCommCertKind(), 12, 2011);
    // The items are asked for after a complete run, as the foot is.
    walk(*td);
    walk(*mis);
    EXPECT_EQ(td->Token("MONTH").toString(), "December-2011");
    EXPECT_EQ(mis->Token("MONTH").toString(), "DECEMBER-2011");
    EXPECT_EQ(td->Token("AGENTNAME").toString(), " Verma Savings Agency ");
    EXPECT_EQ(mis->Token("AGENTNAME").toString(), "VERMA SAVINGS AGENCY");
    EXPECT_EQ(td->Token("AGENCYCODE").toString(), "RD/AUTH/9");
    EXPECT_EQ(mis->Token("AGENCYCODE").toString(), "MIS/17");
    EXPECT_EQ(td->Token("BRNC_NAME").toString(), "");
    EXPECT_EQ(mis->Token("BRNC_NAME").toString(), "Mall Road");
    EXPECT_EQ(td->Token("QTR").toString(), "Oct-Dec. 2011");
    // "December 2011" has 13 characters, so 12 are spare and 6 go on each side, 25 in all against
    // 26 for April.
    EXPECT_EQ(td->Token("period").toString(), "      December 2011      ");
}

TEST_F(CommCertificateTest, OrderByNameOrNumberAndTheGroupsOtherAgencies)
{
    const auto numbers = [](const std::vector<Line>& lines) {
        std::vector<std::string> out;
        for (const Line& l : lines) out.push_back(l.acntNo);
        return out;
    };
    gbGroupMode = true;
    // By number: as text on the TD certificate, by value on the MIS one.
    auto td = certificate(tdCommCertKind(), 12, 2011, 2);
    // As text "10" comes before "9" because the first characters decide.
    EXPECT_EQ(numbers(walk(*td)), (std::vector<std::string>{"10", "9"}));
    auto mis = certificate(misCommCertKind(), 12, 2011, 2);
    EXPECT_EQ(numbers(walk(*mis)), (std::vector<std::string>{"9", "10"}));
    // By name: Anil (9) before Bela (10).
    auto byName = certificate(tdCommCertKind(), 12, 2011, 1);
    EXPECT_EQ(numbers(walk(*byName)), (std::vector<std::string>{"9", "10"}));
    // Outside a group every account of the file is there.
    gbGroupMode = false;
    auto all = certificate(tdCommCertKind(), 12, 2011, 2);
    // Account 12 belongs to agency 5 and shows up only now that group mode is off.
    EXPECT_EQ(numbers(walk(*all)), (std::vector<std::string>{"10", "12", "9"}));
}

TEST_F(CommCertificateTest, AMonthWithoutAccountsPrintsNothing)
{
    gbGroupMode = true;
    // The answer has to be queued before the run, since the message comes up during it.
    answers.ok();
    auto r = certificate(tdCommCertKind(), 1, 2012);
    EXPECT_TRUE(walk(*r).empty());
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "No Entry Found");
    answers.clear();
}

TEST_F(CommCertificateTest, GoldenPagesOfBothCertificatesTwoCopiesAlike)
{
    gbGroupMode = true;
    for (const auto& [kind, name] : {std::pair{&tdCommCertKind(), "td_comm_certificate"},
                                     std::pair{&misCommCertKind(), "mis_comm_certificate"}}) {
        auto r = certificate(*kind, 12, 2011);
        // Each copy takes one page, so two pages are expected. Their being equal shows that serial
        // numbers and totals start afresh for the second copy.
        r->oRptPrintParams()->iCopies = 2;
        kd::reporttest::ReportLayouts layouts;
        const auto pages = kd::reporttest::printPages(layouts, r);
        kd::reporttest::expectGoldenPages(KD_COMMISSION_GOLDEN_DIR, name, pages);
        ASSERT_EQ(pages.size(), 2u) << name;
        EXPECT_EQ(pages[0], pages[1]) << name;
        // Through the PDF printer too, with the real fonts.
        const std::string pdf = kd::reporttest::printToPdf(layouts, r, layouts.folder(), name);
        ASSERT_FALSE(pdf.empty()) << name;
        EXPECT_EQ(kd::reporttest::pdfPageCount(pdf), 2) << name;
        const auto words = kd::reporttest::pdfWords(pdf);
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [](const kd::reporttest::PdfWord& w) { return w.text == "211.00"; }))
            << name;
        // "Page" and its number apart, not "Page1".
        EXPECT_TRUE(std::any_of(words.begin(), words.end(),
                                [](const kd::reporttest::PdfWord& w) { return w.text == "Page"; }))
            << name;
        // rfind with position 0 matches only at the start of the word, so this looks for words
        // that begin with "Page1".
        EXPECT_FALSE(std::any_of(words.begin(), words.end(),
                                 [](const kd::reporttest::PdfWord& w) { return w.text.rfind("Page1", 0) == 0; }))
            << name;
    }
}

// Opens the real parameter form but hands it an engine that records print jobs, so a test can look
// at the report object the form filled in.
class CommCertificateForm : public CommCertificateTest {
protected:
    std::shared_ptr<ui::testing::RecordingRptEngine> engine = std::make_shared<ui::testing::RecordingRptEngine>();
    // A QPointer turns null when the form is deleted elsewhere, as the menu test does, so TearDown
    // does not delete it twice.
    QPointer<ui::frmRptParams> form;

    void SetUp() override
    {
        CommCertificateTest::SetUp();
        if (HasFatalFailure()) return;
        // A year over the threshold: the month's end proposes its tax.
        testing::receiveAboveThresholdEveryYear(gdbPos);
        const std::string root = dir_.path().toStdString();
        // The options file goes to the test's own folder. The path is captured by value because
        // the hook is called after SetUp has returned.
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        ui::rptParamServices().provide(std::make_shared<ui::GivenRptParamServices>(engine));
    }
    void TearDown() override
    {
        // The form goes first, while the hooks and services it was opened with are still in place.
        if (form) delete form.data();
        ui::rptParamHooks() = ui::RptParamHooks{};
        for (const std::string& n : commissionFormNames()) shell::unregisterForm(n);
        CommCertificateTest::TearDown();
    }
    // The form as the Reports > FD (TD) and MIS items call it.
    ui::frmRptParams* openFromMenu(int reportType)
    {
        registerForms();
        if (!shell::openForm("frmPrCommCertificate", {"Menu", {reportType}})) return nullptr;
        QApplication::processEvents();
        // openForm does not hand back the window, so it is looked for among the visible top-level
        // widgets once the pending events have run.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<ui::frmRptParams*>(w); f && f->isVisible()) form = f;
        return form;
    }
    void set(const char* name, const std::string& v) { form->setParamValue(name, dao::Variant(v)); }
};

TEST_F(CommCertificateForm, MenuItemsOpenTheirCertificateWithTheTaxOfTheMonthsEnd)
{
    for (const auto& [item, caption, report] :
         {std::tuple{7, "FD Commission Certificate", 1471}, std::tuple{8, "MIS Commission Certificate", 1470}}) {
        ASSERT_NE(openFromMenu(item), nullptr) << item;
        EXPECT_EQ(form->windowTitle().toStdString(), caption);
        const ui::RptParamValues start = form->values();
        EXPECT_EQ(start.text(prcert::Month), "January");
        EXPECT_EQ(start.text(prcert::Year), "2012");
        EXPECT_EQ(start.text(prcert::TDSRate), "10");
        EXPECT_EQ(start.text(prcert::ECRate), "0");
        // May 2007 ends before the tax doubled; June's certificate has the new rate.
        set(prcert::Year, "2007");
        set(prcert::Month, "May");
        // Setting the month or year looks the tax up again for the month's last day: 31/05/2007
        // still has 5 %, 30/06/2007 has 10 %, both with the cess of 3 %.
        EXPECT_EQ(form->values().text(prcert::TDSRate), "5");
        EXPECT_EQ(form->values().text(prcert::ECRate), "3");
        set(prcert::Month, "June");
        EXPECT_EQ(form->values().text(prcert::TDSRate), "10");
        EXPECT_EQ(form->values().text(prcert::ECRate), "3");
        form->setParamValue(prcert::OrderBy, dao::Variant(std::string("A/c No")));
        form->cmdOk_Click();
        ASSERT_EQ(engine->printed.size(), 1u) << item;
        auto* printed = dynamic_cast<clsprCommCert*>(engine->printed[0].get());
        ASSERT_NE(printed, nullptr);
        EXPECT_EQ(printed->kind().reportId, report);
        EXPECT_EQ(engine->ids[0].nRptID, report);
        EXPECT_EQ(printed->bytMonth, 6);
        EXPECT_EQ(printed->iYear, 2007);
        // The choice "A/c No" reaches the report as order 2.
        EXPECT_EQ(printed->iOrderBy, 2);
        EXPECT_EQ(printed->sTDSRate.toString(), "10");
        EXPECT_EQ(printed->sECRate.toString(), "3");
        EXPECT_TRUE(engine->params[0].bPrintToScreen);
        // The form stays for the next month.
        EXPECT_TRUE(form->isVisible() || !form->isHidden());
        // The next menu item must find an empty engine and no earlier form, or the count of one
        // print and the window search would pick up this round's.
        engine->clearPrints();
        delete form.data();
    }
}

TEST_F(CommCertificateForm, BadInputGetsAMessageAndNothingIsPrinted)
{
    ASSERT_NE(openFromMenu(7), nullptr);
    // Each case spoils one field and leaves the others good, so the message can be put down to
    // that field.
    const struct {
        const char *month, *year, *tds, *message;
    } cases[] = {
        {"May", "1949", "10", "Please Select Valid Year."},
        {"May", "20x2", "10", "Please Select Valid Year."},
        {"May", "2012", "ten", "Please enter the TDS Rate as a number from 0 to 100, such as 10."},
    };
    for (const auto& c : cases) {
        set(prcert::Month, c.month);
        set(prcert::Year, c.year);
        set(prcert::TDSRate, c.tds);
        answers.ok();
        form->cmdOk_Click();
        EXPECT_TRUE(engine->printed.empty()) << c.message;
        ASSERT_EQ(answers.count(), 1u) << c.message;
        EXPECT_EQ(answers.last().text, c.message);
        answers.clear();
    }
    // The list holds only the twelve names; a month it cannot name is refused too.
    ui::RptParamValues blank = form->values();
    blank.set(prcert::Month, std::string());
    // The values are validated directly because the form's month list cannot be set to a blank.
    EXPECT_EQ(form->desc().validate(blank), "Please Select The Month.");
    // Put right, it prints.
    set(prcert::Month, "December");
    set(prcert::Year, "2011");
    set(prcert::TDSRate, "10");
    form->cmdOk_Click();
    EXPECT_EQ(engine->printed.size(), 1u);
}

}  // namespace
}  // namespace kd::commission
