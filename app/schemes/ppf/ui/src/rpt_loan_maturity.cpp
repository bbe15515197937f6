/*
 * Prints three PPF reports from one row query: loan details, matured or due accounts, and a
 * maturity letter. The form's mode picks the report class; startPPFLoan copies the chosen holder,
 * family, grouping and dates into its fields and only then calls print. During the run startRun
 * sets the row order, addConditions narrows the rows, BeforeGroup restarts the running sums and
 * OnDetail adds the row in hand. The tokens read the row, the sums and the settings as they print,
 * so the sort order must keep the rows of a group together.
 */
#include <ppf/rpt_loan_maturity.h>

#include <ppf/engine.h>
#include <ppf/interest.h>
#include <ppf/records.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <ui/rptselect.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/lookups.h>
#include <ui/report_record.h>
#include <ui/rptfields.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rpttokens.h>

#include <quillon/rpt_print.h>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kLoanMatFamilyWise = "Family Wise";
constexpr const char* kLoanMatHolderWise = "Subcriber Wise";

// One row per account with its holder and the holder's family; a holder
// without a family row keeps an empty family name.
constexpr const char* kLoanMatRowsSql =
    "SELECT * FROM (SELECT m.PPF_Idno AS PPF_Idno, m.Agnt_Sno AS Agnt_Sno, m.Indv_Idno AS Indv_Idno, "
    "m.Brnc_Sno AS Brnc_Sno, m.Acnt_No AS Acnt_No, m.Ldgr_FoNo AS Ldgr_FoNo, m.Pass_Date AS Pass_Date, "
    "m.Mat_Date AS Mat_Date, m.Mat_Amt AS Mat_Amt, m.Acnt_Status AS Acnt_Status, m.LoanSt_Date AS LoanSt_Date, "
    "m.Loan_Amt AS Loan_Amt, m.LstRepay_Date AS LstRepay_Date, m.Bal_Amt AS Bal_Amt, m.Int_Bal AS Int_Bal, "
    "m.IntPay_Cnt AS IntPay_Cnt, m.IntDud_Date AS IntDud_Date, i.Indv_Sno AS Indv_Sno, i.Indv_Name AS Indv_Name, "
    "i.Indv_NmPst AS Indv_NmPst, i.Indv_Add1 AS Indv_Add1, i.Indv_Add2 AS Indv_Add2, i.Indv_Add3 AS Indv_Add3, "
    "i.Indv_Add4 AS Indv_Add4, i.Indv_PhnR AS Indv_PhnR, i.Indv_PhnO AS Indv_PhnO, i.Fmly_Sno AS Fmly_Sno, "
    "f.Fmly_Name AS Fmly_Name, f.Fmly_NmPst AS Fmly_NmPst, f.Fmly_Add1 AS Fmly_Add1, f.Fmly_Add2 AS Fmly_Add2, "
    "f.Fmly_Add3 AS Fmly_Add3, f.Fmly_Add4 AS Fmly_Add4, f.Fmly_PhnR AS Fmly_PhnR "
    "FROM (PPF_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Idno) "
    "LEFT JOIN FAMILY AS f ON f.Fmly_Sno = i.Fmly_Sno) AS w";

// The downcast is unchecked, so pass only reports derived from clsPrPPFLoanList, as the three
// classes below are.
bool loanMatFamilyWise(quillon::clsRptDescribed& r) { return static_cast<clsPrPPFLoanList&>(r).bFmlyWise; }

// Family-wise the row's family, else one group for the whole report; the layout's group 1 alone.
quillon::RptDescGroup loanMatFamilyGroup()
{
    quillon::RptDescGroup g = ui::rptWiseGroup(1, [](quillon::clsRptDescribed& r) {
        return loanMatFamilyWise(r) ? ui::RptWise::Family : ui::RptWise::Account;
    });
    g.anyOther = false;
    return g;
}

// GRPTOT<name> (printed family-wise only) and RPTTOT<name> of a sum the class keeps.
template <class Report>
void loanMatTotals(std::vector<quillon::RptDescToken>& t, const std::string& name, ui::RptSum Report::*sum)
{
    // Holder-wise the one group spans the report and its total would equal RPTTOT, so the token
    // stays blank.
    t.push_back(ui::rpttok::of<Report>("GRPTOT" + name, [sum](Report& me) {
        return me.bFmlyWise ? ui::rptAmountText((me.*sum).group()) : std::string();
    }));
    t.push_back(ui::rpttok::of<Report>("RPTTOT" + name, [sum](Report& me) { return ui::rptAmountText((me.*sum).report()); }));
}

// The row's loan: its amount, what is outstanding and the interest in loan units.
PPFAccount loanMatLoan(const quillon::clsRptDescribed& r) {
    // The map is built on first use and kept. Only these three columns are read from the row, so a
    // token that needs another field of PPFAccount must have its column added here.
    static const dao::RowMap<PPFAccount> columns =
        PPFAccount::rowMap().only({"Loan_Amt", "Bal_Amt", "Int_Bal"});
    return ui::reportRecord(r, columns);
}

}  // namespace

clsPrPPFLoanList::clsPrPPFLoanList(quillon::RptDescription d) : ui::clsSchemeRpt(std::move(d), gdbPos) {}

// ---- loan details ------------------------------------------------------------

clsPrPPFLoan::clsPrPPFLoan() : clsPrPPFLoanList(describe()) {}

// The result feeds the base class constructor, so nothing here may touch a member of the report.
// Whatever depends on the run's settings sits in a callback that receives the finished report
// later.
quillon::RptDescription clsPrPPFLoan::describe()
{
    namespace tok = ui::rpttok;
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFLoan;
    d.captions = {"PPF Loan Details", "", ""};
    d.rows.sql = kLoanMatRowsSql;
    // Only accounts whose loan has a start date carry a loan.
    d.where = "LoanSt_Date IS NOT NULL AND DateValue(LoanSt_Date) > DateValue(:kdNoLoanDate)";
    d.rows.defaultOrder = "PPF_Idno";
    d.groups = {loanMatFamilyGroup()};
    auto& t = d.tokens;
    t.push_back(tok::text("SUBNAME", "Indv_Name"));
    t.push_back(rptColumn("ACNT_NO", "Acnt_No"));
    t.push_back(tok::date("LOANST_DATE", "LoanSt_Date"));
    t.push_back(
        rptCallback("OPEN_AMT", [](clsRptDescribed& r) { return ui::rptAmountText(loanMatLoan(r).loanAmt); }));
    t.push_back(tok::date("LSTREPAY_DATE", "LstRepay_Date"));
    t.push_back(
        rptCallback("BAL_AMT", [](clsRptDescribed& r) { return ui::rptAmountText(loanMatLoan(r).balAmt); }));
    t.push_back(tok::familyHeading("GRPNAME", loanMatFamilyWise));
    // Each call adds two tokens, here GRPTOTLOANAMT and RPTTOTLOANAMT, over a sum that OnDetail
    // fills.
    loanMatTotals(t, "LOANAMT", &clsPrPPFLoan::loanAmt_);
    loanMatTotals(t, "LOANBAL", &clsPrPPFLoan::loanBal_);
    loanMatTotals(t, "LOANINT", &clsPrPPFLoan::loanInt_);
    t.push_back(rptColumn("INTPAY_CNT", "IntPay_Cnt"));
    t.push_back(tok::date("INTDUD_DATE", "IntDud_Date"));
    // Int_Bal is kept in loan units, so it is converted before printing; zero or less prints blank
    // instead of an amount.
    t.push_back(rptCallback("INT_BAL", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Currency units = loanMatLoan(r).intBal;
        if (units <= dao::Currency()) return std::string();
        return ui::rptAmountText(LoanUnitsToRupees(units));
    }));
    return d;
}

void clsPrPPFLoan::startRun()
{
    // Binds the parameter named in the description's where clause. It is the empty date, and the
    // strict comparison also drops accounts that store that date instead of null.
    SetParam("kdNoLoanDate", dao::Date());
    // A group ends when the family changes from one row to the next, so the family must lead the
    // sort; sorted by account alone, one family could print as several groups.
    SetOrderBy(bFmlyWise ? "Fmly_Sno, PPF_Idno" : "PPF_Idno");
}

void clsPrPPFLoan::addConditions(ui::RptFilter& f)
{
    // Both apply whatever the grouping: a holder outside the family finds nothing.
    f.serial("Indv_Idno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Pass_Date", StartDate).dateUpto("Pass_Date", EndDate);
}

void clsPrPPFLoan::BeforeGroup(std::int16_t nGrpID)
{
    // Runs before the rows of a family are added: after loans of 10,000 and 5,000 the group total
    // is 15,000, and the next family starts again from zero.
    for (ui::RptSum* sum : {&loanAmt_, &loanBal_, &loanInt_}) sum->restartGroup();
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrPPFLoan::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    const PPFAccount loan = loanMatLoan(*this);
    loanAmt_.add(loan.loanAmt);
    loanBal_.add(loan.balAmt);
    // Converted row by row, so the LOANINT totals are in rupees like the INT_BAL column.
    loanInt_.add(LoanUnitsToRupees(loan.intBal));
}

// ---- matured and due-maturity lists ----------------------------------------

clsPrPPFMatDetail::clsPrPPFMatDetail() : clsPrPPFLoanList(describe()) {}

// Serves both the MATURITYAMT column and the totals, so the two follow one method. The matured
// list takes the stored Mat_Amt; the due list works out the balance at gdFinYearC, and a row whose
// id reads as zero gives zero without a lookup.
dao::Currency clsPrPPFMatDetail::rowAmount()
{
    static const dao::RowMap<PPFAccount> columns = PPFAccount::rowMap().only({"PPF_Idno", "Mat_Amt"});
    const PPFAccount a = ui::reportRecord(*this, columns);
    if (nRpt == 1) return a.matAmt;
    return a.ppfId == 0 ? dao::Currency() : GetPPFBalance(a.ppfId, gdFinYearC, gdbPos);
}

quillon::RptDescription clsPrPPFMatDetail::describe()
{
    namespace tok = ui::rpttok;
    using quillon::rptColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFMatDetail;
    d.captions = {"PPF Maturity Detail", "", ""};
    d.rows.sql = kLoanMatRowsSql;
    // The serial after the name keeps the accounts of one holder together when two holders share a
    // name, and the id settles what is still equal.
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, Acnt_No, PPF_Idno";
    using Self = clsPrPPFMatDetail;
    d.groups = {loanMatFamilyGroup()};
    auto& t = d.tokens;
    t.push_back(ui::rpttok::of<Self>(
        "RPTNAME", [](Self& s) { return s.nRpt == 1 ? " Matured A/c(s) List " : " Due Maturity List "; }));
    t.push_back(ui::rpttok::of<Self>("MATAMTNAME",
                                 [](Self& s) { return s.nRpt == 1 ? "Maturity Amount" : "A/c Balance"; }));
    t.push_back(tok::familyHeading("GRPNAME", loanMatFamilyWise));
    t.push_back(tok::text("SUBNAME", "Indv_NmPst"));
    t.push_back(rptColumn("ACNTNO", "Acnt_No"));
    t.push_back(quillon::rptTextColumn("LEDGNO", "Ldgr_FoNo"));
    t.push_back(tok::date("STARTDATE", "Pass_Date"));
    t.push_back(tok::date("MATURITYDATE", "Mat_Date"));
    t.push_back(tok::status("STATUS", "Acnt_Status"));
    t.push_back(ui::rpttok::amountOf<Self>("MATURITYAMT", &Self::rowAmount));
    // Numbered within the family family-wise, through the report otherwise;
    // asked twice on a line it gives the same number.
    t.push_back(ui::rpttok::of<Self>("RECNO", [](Self& s) { return s.groupLines_ + 1; }));
    loanMatTotals(t, "MATAMT", &clsPrPPFMatDetail::sum_);
    t.push_back(tok::phones("PHONE"));
    t.push_back(tok::branchName("BRANCHNAME", "Brnc_Sno"));
    return d;
}

void clsPrPPFMatDetail::startRun()
{
    SetOrderBy(bFmlyWise ? "Fmly_Sno, Acnt_No, PPF_Idno" : "");
}

void clsPrPPFMatDetail::addConditions(ui::RptFilter& f)
{
    // Closed at or before maturity, or still running.
    if (nRpt == 1)
        f.oneOf("Acnt_Status", {3, 4});
    else
        f.oneOf("Acnt_Status", {1});
    f.dateFrom("Mat_Date", dStartDate).dateUpto("Mat_Date", dEndDate);
    // Only the grouping chosen filters.
    if (bFmlyWise)
        f.serial("Fmly_Sno", nFmly);
    else
        f.serial("Indv_Idno", nIndv);
}

void clsPrPPFMatDetail::BeforeGroup(std::int16_t nGrpID)
{
    // Not family-wise the whole report is one group.
    groupLines_ = 0;
    // The count and the sum restart together, so family-wise RECNO begins at 1 and GRPTOTMATAMT at
    // zero for each family.
    sum_.restartGroup();
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrPPFMatDetail::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    // RECNO prints groupLines_ + 1, so the count must rise only after the line's tokens are read:
    // the first row prints 0 + 1 = 1, then this makes the count 1 and the second row prints 2.
    ++groupLines_;
    sum_.add(rowAmount());
}

// ---- maturity intimation letter --------------------------------------------

clsPrPPFMatInti::clsPrPPFMatInti() : clsPrPPFLoanList(describe()) {}

quillon::RptDescription clsPrPPFMatInti::describe()
{
    namespace tok = ui::rpttok;
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    using quillon::rptColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFMatInti;
    d.captions = {"PPF Maturity Intimation Letter", "", ""};
    d.rows.sql = kLoanMatRowsSql;
    // Only running accounts are due to mature.
    d.where = "Acnt_Status = 1";
    d.rows.defaultOrder = "Indv_NmPst, Indv_Sno, Mat_Date, PPF_Idno";
    using Self = clsPrPPFMatInti;
    // A letter per family, or per holder by number: namesakes get letters of their own.
    quillon::RptDescGroup letter;
    // BeforeGroup tests for this id when it starts a new letter, so the two numbers must agree.
    letter.id = 1;
    // Null serials all get the same key, so family-wise the holders without a family fall under
    // one letter when their rows follow each other.
    letter.key = [](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(static_cast<Self&>(r).bFmlyWise ? "Fmly_Sno" : "Indv_Sno");
        return v.isNull() ? dao::Variant(std::string()) : v;
    };
    d.groups = {letter};
    // Family-wise the family's own field, holder-wise the holder's.
    auto addressee = [](const char* token, const char* family, const char* holder) {
        return ui::rpttok::of<Self>(token, [family, holder](Self& s) {
            return data::textOf(s.Value(s.bFmlyWise ? family : holder));
        });
    };
    auto& t = d.tokens;
    // Family-wise the letter goes to the family, so the holder is named in brackets; holder-wise
    // the addressee is already the holder.
    t.push_back(ui::rpttok::of<Self>("INDVNAME", [](Self& s) {
        return s.bFmlyWise ? "(" + data::textOf(s.Value("Indv_NmPst")) + ")" : std::string();
    }));
    t.push_back(addressee("SUBSCRIBERNAME", "Fmly_NmPst", "Indv_NmPst"));
    t.push_back(addressee("INDVADDRESS1", "Fmly_Add1", "Indv_Add1"));
    t.push_back(addressee("INDVADDRESS2", "Fmly_Add2", "Indv_Add2"));
    t.push_back(addressee("INDVADDRESS3", "Fmly_Add3", "Indv_Add3"));
    t.push_back(addressee("INDVADDRESS4", "Fmly_Add4", "Indv_Add4"));
    t.push_back(addressee("INDVPHONE", "Fmly_PhnR", "Indv_PhnR"));
    t.push_back(ui::rpttok::of<Self>("SNO", [](Self& s) { return s.run().sno(); }));
    // Worked out for each row as the balance at gdFinYearC, not read from a column; a row without
    // an id prints blank. OnDetail makes the same call for TOTBAL.
    t.push_back(rptCallback("BAL", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant id = r.Value("PPF_Idno");
        if (id.isNull()) return std::string();
        return ui::rptAmountText(GetPPFBalance(static_cast<std::int32_t>(id.toLong()), gdFinYearC, gdbPos));
    }));
    t.push_back(ui::rpttok::amountOf<Self>("TOTBAL", [](Self& s) { return s.run().totDeno(); }));
    t.push_back(rptColumn("ACNTNO", "Acnt_No"));
    t.push_back(quillon::rptTextColumn("LEDGNO", "Ldgr_FoNo"));
    t.push_back(tok::date("ACSTARTDATE", "Pass_Date"));
    t.push_back(tok::date("MATURITYDATE", "Mat_Date"));
    t.push_back(ui::rpttok::agencySignature("(AGENTNAME)"));
    return d;
}

void clsPrPPFMatInti::startRun()
{
    SetOrderBy(bFmlyWise ? "Fmly_Sno, Mat_Date, PPF_Idno" : "");
}

void clsPrPPFMatInti::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Idno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Mat_Date", dStartDate).dateUpto("Mat_Date", dEndDate);
}

void clsPrPPFMatInti::BeforeGroup(std::int16_t nGrpID)
{
    // Hands run_ the report and the record number at the start of a letter, before the base class
    // goes on; SNO and TOTBAL are read from run_.
    if (nGrpID == 1) run_.beforeGroup(*this, recNo());
    clsSchemeRpt::BeforeGroup(nGrpID);
}

void clsPrPPFMatInti::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    const dao::Variant id = Value("PPF_Idno");
    // Leaves out the rows whose BAL prints blank, so TOTBAL is built from the same balances as the
    // column. The second amount that run_ takes is passed as zero.
    if (!id.isNull())
        run_.add(GetPPFBalance(static_cast<std::int32_t>(id.toLong()), gdFinYearC, gdbPos), dao::Currency());
}

// ---- the form ----------------------------------------------------------------

PPFLoanMode ppfLoanModeOf(long menu)
{
    // Numbers 0 to 3 are taken as they are; others, such as -1 or 7, open the loan report, since a
    // value matching no case in startPPFLoan would print nothing.
    return menu >= 0 && menu <= 3 ? static_cast<PPFLoanMode>(menu) : PPFLoanMode::Loan;
}

ui::RptFormDesc ppfLoanFormDesc(PPFLoanMode mode)
{
    const bool loan = mode == PPFLoanMode::Loan;
    // The matured and due lists share one report id and one class; only nRpt tells them apart.
    const std::int16_t id = loan ? kRptPPFLoan : mode == PPFLoanMode::Intimation ? kRptPPFMatInti : kRptPPFMatDetail;
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFLoan", loan ? "PPF Loan" : "PPF Maturity Detail", id);
    // The range is of passing dates for loans, of maturity dates otherwise.
    d.dateRange("mhdDateFrom", "mhdDateUpto", "From", "Upto");
    // last() means the field just added, so these settings must follow directly on the field they
    // adjust.
    d.last().frame = loan ? "Date Range" : "Maturity Date Range";
    d.last().allowBlank = true;
    // The form checks no date: a box without a valid date is an open side,
    // and a range the wrong way round simply finds no account.
    d.last().lenientDates = true;
    d.last().from = dao::Date();
    d.last().upto = dao::Date();
    d.choice("optGroup", "", {kLoanMatFamilyWise, kLoanMatHolderWise});
    d.showOption(kLoanMatHolderWise, "Subscriber Wise");  // the misspelt name stays the kept value
    d.last().start = std::string(kLoanMatHolderWise);
    // One combo shows at a time; the hidden one is cleared and never filters.
    d.family("qdbFamily", "Family").when("optGroup", kLoanMatFamilyWise);
    d.last().lookupName = ui::look::FamilyNames;  // the family's own name, in name order
    d.subscriber("qdbSubscriber", "Subscriber").when("optGroup", kLoanMatHolderWise);
    return ui::forgetValues(d);
}

void startPPFLoan(PPFLoanMode mode, ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    const bool familyWise = v.text("optGroup") == kLoanMatFamilyWise;
    const std::int32_t indv = v.code("qdbSubscriber");
    const std::int32_t fmly = v.code("qdbFamily");
    const dao::Date from = v.date("mhdDateFrom");
    const dao::Date upto = v.date("mhdDateUpto");
    // Fills the settings the three classes share. The dates are left to each case, since the loan
    // report names its date fields differently from the others.
    auto given = [&](auto r) {
        r->nIndv = indv, r->nFmly = fmly, r->bFmlyWise = familyWise;
        return r;
    };
    switch (mode) {
    case PPFLoanMode::Loan: {
        auto r = given(std::make_shared<clsPrPPFLoan>());
        r->StartDate = from, r->EndDate = upto;
        request.print(r);
        return;
    }
    case PPFLoanMode::Matured:
    case PPFLoanMode::DueMaturity: {
        auto r = given(std::make_shared<clsPrPPFMatDetail>());
        r->dStartDate = from, r->dEndDate = upto;
        // The mode's number becomes nRpt, and the report tests it against 1, so the enum's values
        // decide which list prints.
        r->nRpt = static_cast<std::uint8_t>(mode);
        request.print(r);
        return;
    }
    case PPFLoanMode::Intimation: {
        auto r = given(std::make_shared<clsPrPPFMatInti>());
        r->dStartDate = from, r->dEndDate = upto;
        request.print(r);
        return;
    }
    }
}

void openPPFLoanForm(PPFLoanMode mode)
{
    // The mode is captured by value, so the form can call back after this function has returned.
    ui::OpenRptParams(ppfLoanFormDesc(mode), [mode](ui::RptRequest& r) { startPPFLoan(mode, r); },
                      shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
