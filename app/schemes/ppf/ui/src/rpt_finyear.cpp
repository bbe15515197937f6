/*
 * Prints two PPF reports, the year-by-year account detail and the interest calculation, and builds
 * the dialog that starts either one, mode 1 choosing interest. The detail report reads its rows
 * straight from a join, and its tokens work out each figure as a line prints. The interest report
 * does its work beforehand: startRun gathers and sorts the lines, marks first lines, adds up each
 * year and fills a work table that the tokens then read back. The dialog's holder and year range
 * are set on the report before it is printed, since the row filter, the headings and startRun
 * depend on them.
 */
#include <ppf/rpt_finyear.h>

#include <ppf/engine.h>
#include <ppf/finyear_report.h>
#include <ppf/ledger_rules.h>

#include <kd/data/amount_words.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rptselect.h>
#include <ui/report_record.h>
#include <ui/rpttokens.h>
#include <widgets/messages.h>

#include <algorithm>
#include <tuple>
#include <utility>

namespace kd::schemes::ppf {

namespace {

// Rounds to whole rupees with halves going to the even rupee: 2.50 gives 2 and 3.50 gives 4.
dao::Currency fyRounded(const dao::Variant& v) { return data::curOf(v).roundedBankers(0); }
// A Null or empty flag counts as false and never reaches toBool.
bool fyBool(const dao::Variant& v) { return !v.isNull() && !v.isEmpty() && v.toBool(); }

// The year row of the current report row, as the totals take it: the
// columns the rows carry of the year.
PPFYear fyYearOf(const quillon::clsRptDescribed& r) {
    // Built once, on the first call, and shared by later ones. A column added here must also be in
    // the SELECT of describeRows, because the record is filled from the report row.
    static const dao::RowMap<PPFYear> columns = PPFYear::rowMap().only(
        {"PPF_Idno", "FinYearB", "Open_Bal", "Depo_Amt", "Depo_Int", "Int_Ded", "Wdrl_Amt", "Loan_Avail",
         "Loan_Repay", "Misc_TCr", "Misc_TDr", "Close_Bal", "Is_ForzenCB"});
    return ui::reportRecord(r, columns);
}

}  // namespace

// ---- financial-year details -------------------------------------------------------

clsPrPPFFnYrDtl::clsPrPPFFnYrDtl() : ui::clsSchemeRpt(describe(), gdbPos) {}

// Runs as an argument to the base constructor, before the report object is complete. The token
// lambdas therefore take the report as a parameter at print time instead of capturing it here.
quillon::RptDescription clsPrPPFFnYrDtl::describe()
{
    quillon::RptDescription d;
    d.reportId = kRptPPFFnYrDtl;
    d.captions = {"PPF Financial Year Detail", "", ""};
    describeRows(d);
    describeHeadings(d);
    describeFigures(d);
    return d;
}

// Both joins are inner, so an account with no year row, or whose holder is not in INDIVIDUAL, does
// not appear at all. The aliases are the names that the tokens, fyYearOf and addConditions use.
void clsPrPPFFnYrDtl::describeRows(quillon::RptDescription& d)
{
    // Each year with its account and holder beside it, as the report's layouts name the columns.
    d.rows.sql =
        "SELECT PPF_Main.PPF_Idno AS PPF_Idno, PPF_Main.Agnt_Sno AS Agnt_Sno, PPF_Main.Indv_Idno AS Indv_Idno, "
        "PPF_Main.Acnt_No AS Acnt_No, PPF_Main.Acnt_Status AS Acnt_Status, PPF_Main.Non_IntBarBal AS Non_IntBarBal, "
        "INDIVIDUAL.Indv_NmPst AS Indv_NmPst, PPF_FinYr.FinYearB AS FinYearB, PPF_FinYr.Open_Bal AS Open_Bal, "
        "PPF_FinYr.Depo_Amt AS Depo_Amt, PPF_FinYr.Depo_Cnt AS Depo_Cnt, PPF_FinYr.Depo_Int AS Depo_Int, "
        "PPF_FinYr.Int_Ded AS Int_Ded, PPF_FinYr.Wdrl_Date AS Wdrl_Date, PPF_FinYr.Wdrl_Amt AS Wdrl_Amt, "
        "PPF_FinYr.Loan_Avail AS Loan_Avail, PPF_FinYr.Loan_Repay AS Loan_Repay, PPF_FinYr.Misc_TCr AS Misc_TCr, "
        "PPF_FinYr.Misc_TDr AS Misc_TDr, PPF_FinYr.Pnlt_Amt AS Pnlt_Amt, PPF_FinYr.Close_Bal AS Close_Bal, "
        "PPF_FinYr.Is_ForzenCB AS Is_ForzenCB "
        "FROM (PPF_Main INNER JOIN PPF_FinYr ON PPF_Main.PPF_Idno = PPF_FinYr.PPF_Idno) "
        "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = PPF_Main.Indv_Idno";
    // Keeps the rows of one account together, which the group on PPF_Idno needs, with the oldest
    // year first.
    d.rows.defaultOrder = "PPF_Idno, FinYearB";
    // One group per account: two accounts of one holder stay apart.
    d.groups = {{.id = 11, .column = "PPF_Idno"}};
}

void clsPrPPFFnYrDtl::describeHeadings(quillon::RptDescription& d)
{
    using quillon::rptCallback;
    using Self = clsPrPPFFnYrDtl;
    auto& t = d.tokens;
    t.push_back(ui::rpttok::of<Self>("FINRANGE",
                                 [](Self& s) { return PPFFinRangeHeading(s.GetFromFinYr, s.GetUptoFinYr); }));
    t.push_back(rptCallback("FINYR", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Date b = data::dateOf(r.Value("FinYearB"));
        return b.isZero() ? std::string() : FinYearText(b);
    }));
    // The counter goes up whenever this token is worked out, not when a row is fetched.
    t.push_back(ui::rpttok::of<Self>("SNO", [](Self& s) { return ++s.serial_; }));
    // Besides giving the holder's name, this sets the counter back to 0, so the next SNO is 1. The
    // name must be worked out before the lines it heads.
    t.push_back(ui::rpttok::of<Self>("SUBNAME", [](Self& s) {
        s.serial_ = 0;
        const dao::Variant v = s.Value("Indv_NmPst");
        return v.isNull() ? dao::Variant(std::string()) : v;
    }));
    t.push_back(quillon::rptTextColumn("ACNT_NO", "Acnt_No"));
    t.push_back(rptCallback("STATUS", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::rules::GetStatusName(static_cast<std::int16_t>(data::longOf(r.Value("Acnt_Status"))));
    }));
}

void clsPrPPFFnYrDtl::describeFigures(quillon::RptDescription& d)
{
    using quillon::rptCallback;
    using Self = clsPrPPFFnYrDtl;
    auto& t = d.tokens;
    // The token keeps its own copy of the column name in a std::string, as it is called long after
    // this function has returned. The reference to the token list is used just while the list is
    // being built.
    auto rupees = [&t](const char* token, const char* column) {
        t.push_back(rptCallback(token, [column = std::string(column)](quillon::clsRptDescribed& r) -> dao::Variant {
            return fyRounded(r.Value(column));
        }));
    };
    rupees("OB", "Open_Bal");
    rupees("OB1", "Open_Bal");
    rupees("DEPOAMT", "Depo_Amt");
    t.push_back(rptCallback("DEPOCNT", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::longOf(r.Value("Depo_Cnt"));
    }));
    // A year without a withdrawal prints an empty cell instead of a zero date.
    t.push_back(rptCallback("WDRLDATE", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Date d = data::dateOf(r.Value("Wdrl_Date"));
        return d.isZero() ? dao::Variant(std::string()) : dao::Variant(d);
    }));
    rupees("WDRLAMT", "Wdrl_Amt");
    rupees("LOANAVAIL", "Loan_Avail");
    rupees("LOANREPAY", "Loan_Repay");
    // A running year shows blank here, not 0. TCR and CB pass the same runningYear answer to their
    // figures, so a change to that rule affects all three columns together.
    t.push_back(ui::rpttok::of<Self>("INTCR", [](Self& s) -> dao::Variant {
        if (s.runningYear()) return std::string();
        return fyRounded(s.Value("Depo_Int"));
    }));
    rupees("INTDR", "Int_Ded");
    rupees("MISCCR", "Misc_TCr");
    rupees("MISCDR", "Misc_TDr");
    rupees("PNLTAMT", "Pnlt_Amt");
    // The totals start from the row's stored amounts, read by fyYearOf, and not from the rounded
    // figures that the single columns show.
    t.push_back(ui::rpttok::of<Self>(
        "TCR", [](Self& s) { return PPFYearDetailFigures(fyYearOf(s), s.runningYear()).credits; }));
    // The running flag is fixed at false, so debits are worked the same way for every year, just
    // as INTDR prints without asking about the running year.
    t.push_back(ui::rpttok::of<Self>("TDR", [](Self& s) { return PPFYearDetailFigures(fyYearOf(s), false).debits; }));
    // Gives an amount in most cases but text for a forced balance: 125000 becomes
    // "1,25,000(Forced)". Whatever uses this token has to accept both kinds of value.
    t.push_back(ui::rpttok::of<Self>("CB", [](Self& s) -> dao::Variant {
        const PPFYear y = fyYearOf(s);
        const bool running = s.runningYear();
        const dao::Currency cb = PPFYearDetailFigures(y, running).closing;
        // The running test comes first, so a running year shows the plain amount even when its
        // Is_ForzenCB flag is set.
        if (running || !y.isForzenCB) return cb;
        return data::modLibMisc::FormatIndian(dao::Variant(cb), "##,##,##,##0") + "(Forced)";
    }));
    // The balance comes from the engine as at gdFinYearC, not from the row, so it depends on
    // neither the row's year nor the chosen range. Each evaluation asks the engine again.
    t.push_back(rptCallback("CURBAL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return GetPPFBalance(data::longOf(r.Value("PPF_Idno")), gdFinYearC, r.Database()).roundedBankers(0);
    }));
    rupees("NONINTBARBAL", "Non_IntBarBal");
}

void clsPrPPFFnYrDtl::addConditions(ui::RptFilter& f)
{
    // A holder code of -1 means no holder was chosen, and the report then covers all holders.
    if (GetIndvCode != -1) f.always("Indv_Idno = :kdFyHolder", {{"kdFyHolder", dao::Variant(GetIndvCode)}});
    // A zero start date leaves the years unlimited. It is the one date tested, so GetUptoFinYr has
    // to be set whenever GetFromFinYr is. Both ends are included, and DateValue drops any time of
    // day so that a year starting on the bound itself still matches.
    if (!GetFromFinYr.isZero()) {
        f.always("DateValue(FinYearB) >= :kdFyFrom", {{"kdFyFrom", dao::Variant(GetFromFinYr.dateOnly())}});
        f.always("DateValue(FinYearB) <= :kdFyUpto", {{"kdFyUpto", dao::Variant(GetUptoFinYr.dateOnly())}});
    }
}

void clsPrPPFFnYrDtl::startRun()
{
    // The last years are remembered for one run; years added since the previous run would
    // otherwise go unnoticed.
    lastYear_.clear();
}

// Several tokens ask this for the same row, so the account's last year is looked up once and kept.
// An account with 15 rows and three such tokens costs one look-up instead of 45.
bool clsPrPPFFnYrDtl::runningYear()
{
    const PPFYear y = fyYearOf(*this);
    auto it = lastYear_.find(y.ppfId);
    // The account's latest year, whether or not the range lists it.
    if (it == lastYear_.end()) it = lastYear_.emplace(y.ppfId, GetLastFinYrB(y.ppfId, Database())).first;
    return PPFIsRunningYear(y.finYearB, y.isForzenCB, it->second, gdFinYearB);
}

// ---- interest calculation details -------------------------------------------------

namespace {

// A line of the interest details as the run's table holds it: the year it
// belongs to (GrpKey) and whether it opens its year and its transaction.
struct PPFIntCalPrintLine {
    PPFIntCalLine l;
    // A running number given by startRun, counting from 1 across all accounts, not a calendar
    // year. It is also the key into totals_.
    std::int32_t year = 0;
    bool yearFirst = false, tranFirst = false;
    std::string acntNo;
};

// One list gives both the work table's columns and where each value comes from. The names must
// match those that describe's tokens and group ask for. Seq is the one column given without a
// source.
ui::RptWorkColumns<PPFIntCalPrintLine> icColumns()
{
    using dao::Fld;
    using T = dao::DataType;
    using R = PPFIntCalPrintLine;
    using V = dao::Variant;
    return ui::RptWorkColumns<R>()
        .add(Fld("Seq", T::Long))
        .add(Fld("GrpKey", T::Long), &R::year)
        .add(Fld("PPF_Idno", T::Long), [](const R& r) { return V(r.l.ppfId); })
        .add(dao::Text("Acnt_No", 20), &R::acntNo)
        .add(Fld("FinYearB", T::Date), [](const R& r) { return V(r.l.finYearB); })
        .add(Fld("OB", T::Currency), [](const R& r) { return V(r.l.openBal); })
        .add(Fld("FinYr_Int", T::Currency), [](const R& r) { return V(r.l.finYrInt); })
        .add(Fld("Edit_Amt", T::Currency), [](const R& r) { return V(r.l.editAmt); })
        .add(Fld("Tran_Id", T::Long), [](const R& r) { return V(r.l.tranId); })
        .add(Fld("Tran_Date", T::Date), [](const R& r) { return V(r.l.tranDate.dateOnly()); })
        .add(Fld("Amt_Cr", T::Currency), [](const R& r) { return V(r.l.amtCr); })
        .add(Fld("Amt_Dr", T::Currency), [](const R& r) { return V(r.l.amtDr); })
        .add(Fld("NoOf_Mnth", T::Integer), [](const R& r) { return V(static_cast<std::int16_t>(r.l.months)); })
        .add(Fld("Int_Rate", T::Currency), [](const R& r) { return V(dao::Currency::fromDouble(r.l.rate)); })
        .add(Fld("bFrozen", T::Boolean), [](const R& r) { return V(r.l.frozenBefore); })
        .add(Fld("YearFirst", T::Boolean), &R::yearFirst)
        .add(Fld("TranFirst", T::Boolean), &R::tranFirst);
}

// Returns the column's value on a line where the flag is set and an empty string on the rest, so a
// transaction spread over several rates shows its date and amounts once.
dao::Variant icOnFirst(quillon::clsRptDescribed& r, const char* flag, const char* column)
{
    return fyBool(r.Value(flag)) ? r.Value(column) : dao::Variant(std::string());
}

}  // namespace

// The agency is dealt with in startRun when the lines are gathered, and icColumns has no agent
// column that a filter could name.
clsPrPPFIntCalDtl::clsPrPPFIntCalDtl() : ui::clsSchemeRpt(describe(), gdbPos)
{
    // The work table holds this agency's accounts alone.
    setAgencyColumn("");
}

quillon::RptDescription clsPrPPFIntCalDtl::describe()
{
    using quillon::rptCallback;
    using Self = clsPrPPFIntCalDtl;
    quillon::RptDescription d;
    d.reportId = kRptPPFIntCalDtl;
    d.captions = {"PPF Interest Calculation Details", "", ""};
    // The order by Seq has to be the one startRun sorted into. YearFirst and TranFirst were set by
    // comparing each line with the one before, so in another order headings and amounts would land
    // on the wrong lines.
    d.rows = ui::workTableRows("", "Seq", "PPF_FinYr");
    // A year of one account: two accounts of one holder never share a heading.
    d.groups = {{.id = 11, .column = "GrpKey"}};
    auto& t = d.tokens;
    t.push_back(ui::rpttok::of<Self>("FINRANGE",
                                 [](Self& s) { return PPFFinRangeHeading(s.GetFromFinYr, s.GetUptoFinYr); }));
    // The name is that of the holder chosen in the dialog, while the account number comes from the
    // row. This is why the dialog refuses mode 1 without a holder. With no number, the brackets
    // are left out.
    t.push_back(ui::rpttok::of<Self>("ACNTDTL", [](Self& s) {
        std::string shown = data::GetName::GetIndvNmPst(s.GetIndvCode);
        const dao::Variant no = s.Value("Acnt_No");
        if (!no.isNull() && !no.isEmpty()) shown += " ( " + no.toString() + " )";
        return shown;
    }));
    // Prints on a year's first line alone. The second part is padded to two digits: 2008 gives
    // "2008- 09" and 1999 gives "1999- 00".
    t.push_back(rptCallback("FINYR", [](quillon::clsRptDescribed& r) -> dao::Variant {
        if (!fyBool(r.Value("YearFirst"))) return std::string();
        const int y = data::dateOf(r.Value("FinYearB")).year();
        const std::string next = std::to_string((y + 1) % 100);
        return std::to_string(y) + "- " + (next.size() < 2 ? "0" + next : next);
    }));
    t.push_back(rptCallback("OB", [](quillon::clsRptDescribed& r) -> dao::Variant {
        if (!fyBool(r.Value("YearFirst"))) return std::string();
        const std::string ob = data::modLibMisc::FormatIndian(dao::Variant(fyRounded(r.Value("OB"))), "##,##,##,##0");
        return fyBool(r.Value("bFrozen")) ? ob + "(Forced)" : ob;
    }));
    t.push_back(rptCallback("FININT", [](quillon::clsRptDescribed& r) -> dao::Variant {
        std::string s = "Act. Interest : " + ui::rptAmountText(data::curOf(r.Value("FinYr_Int")));
        // An edited amount of zero counts as not edited. The amount itself is not printed, just
        // the mark.
        if (data::curOf(r.Value("Edit_Amt")) > dao::Currency()) s += " (Edited)";
        return s;
    }));
    // A transaction's own figures on its first line (its highest rate) alone.
    const std::pair<const char*, const char*> tranFirst[] = {
        {"TRAN_DATE", "Tran_Date"}, {"CR_AMT", "Amt_Cr"}, {"DR_AMT", "Amt_Dr"}};
    // The init-capture copies the pointer, because a structured binding cannot be captured by name
    // before C++20. It points to a string literal, so it stays valid after the array is gone.
    for (const auto& [token, column] : tranFirst)
        t.push_back(rptCallback(token, [c = column](quillon::clsRptDescribed& r) { return icOnFirst(r, "TranFirst", c); }));
    t.push_back(rptCallback("MNTH", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::longOf(r.Value("NoOf_Mnth"));
    }));
    t.push_back(rptCallback("INTRATE", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(data::curOf(r.Value("Int_Rate")));
    }));
    for (const char* side : {"CR", "DR"}) {
        const std::string column = std::string("Amt_") + (side[0] == 'C' ? "Cr" : "Dr");
        t.push_back(rptCallback(std::string("INT") + side, [column](quillon::clsRptDescribed& r) -> dao::Variant {
            // Line interest is not stored in the work table but worked out again from the stored
            // amount, rate and months, with the function startRun uses for the totals.
            return ui::rptAmountText(PPFLineInterest(data::curOf(r.Value(column)), data::curOf(r.Value("Int_Rate")).toDouble(),
                                            data::longOf(r.Value("NoOf_Mnth"))));
        }));
    }
    // These totals are complete before printing starts, so they do not depend on how many lines of
    // the year have been printed so far.
    t.push_back(ui::rpttok::of<Self>("TOTCR_AMT", [](Self& s) { return s.yearTotals().cr; }));
    t.push_back(ui::rpttok::of<Self>("TOTDR_AMT", [](Self& s) { return s.yearTotals().dr; }));
    t.push_back(ui::rpttok::amountOf<Self>("TOTINTCR", [](Self& s) { return s.yearTotals().intCr; }));
    t.push_back(ui::rpttok::amountOf<Self>("TOTINTDR", [](Self& s) { return s.yearTotals().intDr; }));
    return d;
}

// The order of steps matters: the sort must come before the flags and totals, which compare
// neighbouring lines, and the year numbers given in the loop must agree with the keys put into
// totals_ at the end.
void clsPrPPFIntCalDtl::startRun()
{
    // An agent is named in group mode alone; otherwise 0 is passed, as fyYearBounds does for the
    // dialog.
    std::vector<PPFIntCalLine> lines =
        PPFIntCalLines(GetIndvCode, GetFromFinYr, GetUptoFinYr, gbGroupMode ? gnAgntSno : 0, Database(), gdbRates);
    // Years of an account oldest first; the opening balance first, then the
    // transactions by number, each from its highest rate down.
    std::stable_sort(lines.begin(), lines.end(), [](const PPFIntCalLine& a, const PPFIntCalLine& b) {
        // Negating the rate turns that one key round: 8.7 sorts before 8.0 because -8.7 is less
        // than -8.0. Lines equal on all four keys keep the order they arrived in.
        return std::tuple(a.ppfId, a.finYearB, a.tranId, -a.rate) < std::tuple(b.ppfId, b.finYearB, b.tranId, -b.rate);
    });

    std::vector<YearTotals> totals;
    std::vector<PPFIntCalPrintLine> rows;
    std::map<std::int32_t, std::string> acntNo;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const PPFIntCalLine& l = lines[i];
        // The test for i == 0 must stay first, as it keeps lines[i - 1] from being read before the
        // start. tranFirst relies on newYear in the same way.
        const bool newYear = i == 0 || l.ppfId != lines[i - 1].ppfId || l.finYearB != lines[i - 1].finYearB;
        // The first line always opens a year, so totals is never empty when back() is called. The
        // reference is taken after this push, which may move the elements.
        if (newYear) totals.push_back({});
        const bool tranFirst = newYear || l.tranId != lines[i - 1].tranId;
        YearTotals& y = totals.back();
        // Each rate line of a transaction repeats its full amount. A deposit of 5000 split over
        // two rates has two lines, but adds 5000 to the year's credits once, while the interest of
        // both lines counts.
        if (tranFirst) {
            y.cr += l.amtCr;
            y.dr += l.amtDr;
        }
        // Each line is rounded before it is added, so the total can differ from rounding the sum:
        // two lines of 100.50 give 100 + 100 = 200, not 201.
        y.intCr += PPFLineInterest(l.amtCr, l.rate, l.months).roundedBankers(0);
        y.intDr += PPFLineInterest(l.amtDr, l.rate, l.months).roundedBankers(0);
        // The account number is looked up once per account. A failed look-up is kept as an empty
        // string and not tried again.
        if (!acntNo.count(l.ppfId)) {
            PPFAccount a;
            acntNo[l.ppfId] = PPFAccount::find(Database(), l.ppfId, a) ? a.acntNo : std::string();
        }
        // The size of totals serves as the year number: 1 for every line of the first year, 2 from
        // the next newYear on.
        rows.push_back({l, static_cast<std::int32_t>(totals.size()), newYear, tranFirst, acntNo[l.ppfId]});
    }
    fillRunTable(icColumns(), rows);
    totals_.clear();
    // Index 0 is stored under key 1 to match GrpKey. Key 0 stays unused, so yearTotals gives zeros
    // until a group has begun.
    for (std::size_t i = 0; i < totals.size(); ++i) totals_[static_cast<std::int32_t>(i + 1)] = totals[i];
    printingYear_ = 0;
}

void clsPrPPFIntCalDtl::BeforeGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::BeforeGroup(nGrpID);
    // Remembers the year as its group opens, so the totals do not depend on which row is current
    // when they are asked for.
    printingYear_ = data::longOf(Value("GrpKey"));
}

// A year number without an entry gives zero totals, not an error.
clsPrPPFIntCalDtl::YearTotals clsPrPPFIntCalDtl::yearTotals() const
{
    const auto it = totals_.find(printingYear_);
    return it == totals_.end() ? YearTotals{} : it->second;
}

// ---- the dialog ----------------------------------------------------------------------

namespace {

// The years of the chosen holder's accounts (every account without one) of
// this agency; nullopt when they have none.
std::optional<std::pair<dao::Date, dao::Date>> fyYearBounds(const ui::RptParamValues& v)
{
    // With no open database the answer is the same as for a holder without any years.
    if (!gdbPos || !gdbPos.isOpen()) return std::nullopt;
    const std::optional<PPFYearSpan> span =
        PPFLedgerYearSpan(gdbPos, {.accountsOnFile = true,
                                   .holder = v.code("qdbSubscriber", -1),
                                   .agent = gbGroupMode ? static_cast<std::int32_t>(gnAgntSno) : 0});
    if (!span) return std::nullopt;
    return std::pair{span->firstStart, span->lastStart};
}

}  // namespace

ui::RptFormDesc ppfFnYrDtlFormDesc(int mode)
{
    ui::RptFormDesc d =
        ui::selectionForm("frmPrPPFFnYrDtl", "PPF Financial Year Detail", mode == 1 ? kRptPPFIntCalDtl : kRptPPFFnYrDtl);
    ui::holderPicker(d, "qdbSubscriber", "Individual", "PPF_Main", "Indv_Idno");
    // last() is the field added just before, so this line must directly follow the holder picker.
    d.last().remember = false;
    ui::RptYearSteps years;
    years.label = FinYearText;
    years.yearStart = FinYearStart;
    years.bounds = fyYearBounds;
    d.yearRange("txtFinYr0", "txtFinYr1", "Financial Year :", years, {"qdbSubscriber"});
    d.validateStyle = widgets::msgbox::OKOnly;
    // An empty string lets the dialog go on. A range of a single year passes. Without a holder the
    // detail report covers everyone, but the interest report is refused.
    d.validate = [mode](const ui::RptParamValues& v) -> std::string {
        if (v.date("txtFinYr0") > v.date("txtFinYr1")) return "Invalid Financial Year Range";
        if (mode == 1 && v.code("qdbSubscriber", -1) == -1) return "Invalid Individual Selection";
        return {};
    };
    return d;
}

void startPPFFnYrDtl(int mode, ui::RptRequest& request)
{
    // Both printouts take the same holder and years.
    auto print = [&request](auto report) {
        // These fields must be filled before print is called. A missing holder becomes -1, the
        // value addConditions reads as no limit.
        report->GetIndvCode = request.values.code("qdbSubscriber", -1);
        report->GetFromFinYr = request.values.date("txtFinYr0");
        report->GetUptoFinYr = request.values.date("txtFinYr1");
        request.print(report);
    };
    // Any mode other than 1 prints the year detail. ppfFnYrDtlFormDesc makes the same test for the
    // report number, and the two must agree.
    if (mode == 1)
        print(std::make_shared<clsPrPPFIntCalDtl>());
    else
        print(std::make_shared<clsPrPPFFnYrDtl>());
}

void openPPFFnYrDtlForm(int mode)
{
    // The mode is captured by value because the callback may run after this function has returned.
    // The dialog and the start function get the same mode.
    ui::OpenRptParams(ppfFnYrDtlFormDesc(mode), [mode](ui::RptRequest& r) { startPPFFnYrDtl(mode, r); },
                      shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
