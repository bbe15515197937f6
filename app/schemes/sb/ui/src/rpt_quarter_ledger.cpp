/*
 * Prints the quarters of one savings account grouped by financial year, and describes the form
 * that picks the account and the years. The form's start step hands the account id and the range
 * to the report, and addConditions turns them into the row filter. While the rows are walked,
 * BeforeGroup and OnDetail keep the year's opening and closing balances in two members, which the
 * YROB and YRCB tokens read when they are printed. The rows have to come in date order for this to
 * hold.
 */
#include <sb/rpt_quarter_ledger.h>

#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>

#include <kd/data/db_helpers.h>
#include <kd/data/periods.h>

#include <memory>
#include <string>

namespace kd::schemes::sb {

namespace {

// Ties the year group in describe to the three group totals that name it; both must use the same
// id.
constexpr std::int16_t kSbQtrYearGroup = 1;

// The tokens that call this come from clsPrSBQtrDtl::describe, so the report passed in is of that
// class. The cast itself checks nothing.
clsPrSBQtrDtl& sbQtrReport(quillon::clsRptDescribed& r) { return static_cast<clsPrSBQtrDtl&>(r); }

dao::Date sbQtrStart(const quillon::clsRptDescribed& r) { return data::dateOf(r.Value("Start_Date")); }

// The financial year of the current quarter; blank past the last row.
dao::Variant sbQtrFinYear(quillon::clsRptDescribed& r)
{
    const dao::Date start = sbQtrStart(r);
    return start.isZero() ? std::string() : data::finYearLabel(start);
}

dao::QueryDesc sbQuarterRows()
{
    dao::QueryDesc q;
    // Inner joins: a quarter whose account or individual has no row is not printed. The tokens and
    // the money columns below refer to these column names.
    q.sql = "SELECT SB_Quarter.SB_IdNo, SB_Quarter.Start_Date, SB_Quarter.End_Date, SB_Quarter.Open_Bal, "
            "SB_Quarter.Depo_Amt, SB_Quarter.Wdrl_Amt, SB_Quarter.IntCr_Amt, SB_Quarter.Clos_Bal, "
            "SB_Main.Agnt_Sno, SB_Main.Indv_Sno, SB_Main.Acnt_No, INDIVIDUAL.Indv_Name "
            "FROM (SB_Quarter INNER JOIN SB_Main ON SB_Main.SB_IdNo = SB_Quarter.SB_IdNo) "
            "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = SB_Main.Indv_Sno";
    for (const char* money : {"Open_Bal", "Depo_Amt", "Wdrl_Amt", "IntCr_Amt", "Clos_Bal"})
        q.columns.push_back({.name = money, .kind = dao::ColumnKind::Money});
    // The quarters in the order they ran.
    q.defaultOrder = "Start_Date, End_Date";
    return q;
}

}  // namespace

// Numbers the quarters of a year that runs from April to March. The tests go from the highest
// month down, so each needs only a lower bound: May (5) gives 1, October (10) gives 3, and
// February (2) passes every test and gives 4.
int SBFinQuarter(dao::Date start)
{
    const int month = start.month();
    if (month > 9) return 3;
    if (month > 6) return 2;
    if (month > 3) return 1;
    return 4;
}

// Takes the number SBFinQuarter returns. The default covers 1, and also answers April - June for a
// number outside 1 to 4.
std::string SBFinQuarterName(int quarter)
{
    switch (quarter) {
    case 4: return "Jan - March";
    case 3: return "Oct. - Dec.";
    case 2: return "July - Sept.";
    default: return "April - June";
    }
}

// To the printer unless Print Setup chooses another output.
clsPrSBQtrDtl::clsPrSBQtrDtl() : clsSBRpt(describe()) {}

// Runs while the base class is still being built, so it must not read the report's own members.
// Tokens that need them use callbacks, which get the finished report at print time.
quillon::RptDescription clsPrSBQtrDtl::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = kRptSBQtrDtl;
    d.captions = {"SB Quarterly Detail", "", ""};
    d.rows = sbQuarterRows();
    // A group per financial year, whatever number the layout gives it.
    quillon::RptDescGroup year;
    year.id = kSbQtrYearGroup;
    // A new group starts when the year's label changes. The quarters starting in October 2023 and
    // January 2024 carry the same label and stay together; the one starting in April 2024 opens
    // the next group.
    year.key = sbQtrFinYear;
    year.anyOther = true;
    d.groups = {year};
    d.trimTokens = true;

    auto& t = d.tokens;
    t.push_back(rptCallback("FINRANGE", [](clsRptDescribed& r) -> dao::Variant { return sbQtrReport(r).rangeText(); }));
    t.push_back(rptCallback("FINYR", sbQtrFinYear));
    t.push_back(tok::text("SUBNAME", "Indv_Name"));
    t.push_back(tok::text("ACNT_NO", "Acnt_No"));
    t.push_back(rptCallback("QTR", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Date start = sbQtrStart(r);
        // The date is tested first because a zero date has no real month and would still be given
        // a quarter name.
        return start.isZero() ? std::string() : SBFinQuarterName(SBFinQuarter(start));
    }));
    t.push_back(tok::amount("OB", "Open_Bal"));
    t.push_back(tok::amount("DEPOSIT", "Depo_Amt"));
    t.push_back(tok::amount("WITHDRAW", "Wdrl_Amt"));
    t.push_back(tok::amount("INTCR", "IntCr_Amt"));
    // The totals added up from the quarters walked: each once, whatever the layout prints.
    t.push_back(quillon::rptGroupTotal("TOTDEPO", kSbQtrYearGroup, "Depo_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptGroupTotal("TOTWDRL", kSbQtrYearGroup, "Wdrl_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptGroupTotal("TOTINT", kSbQtrYearGroup, "IntCr_Amt", ui::kRptAmountPattern));
    // The running totals name no group, so they go on adding across the years, while the group
    // totals above belong to a single year.
    t.push_back(quillon::rptRunningTotal("GTOTDEPO", "Depo_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("GTOTWDRL", "Wdrl_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("GTOTINT", "IntCr_Amt", ui::kRptAmountPattern));
    t.push_back(rptCallback("YROB", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(sbQtrReport(r).yearOpen_);
    }));
    t.push_back(rptCallback("YRCB", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(sbQtrReport(r).yearClose_);
    }));
    t.push_back(tok::amount("CB", "Clos_Bal"));
    return d;
}

std::string clsPrSBQtrDtl::rangeText() const
{
    // No range: every quarter of the account is printed.
    if (dStart_.isZero() && dEnd_.isZero()) return " All Financial Years";
    // With only one end given, the other prints as an empty label instead of sending a zero date
    // to finYearLabel.
    const auto label = [](dao::Date d) { return d.isZero() ? std::string() : data::finYearLabel(d); };
    if (dStart_ == dEnd_) return " Financial Year : " + label(dStart_);
    return " From Fin.Year : " + label(dStart_) + " To Fin.Year : " + label(dEnd_);
}

void clsPrSBQtrDtl::addConditions(ui::RptFilter& f)
{
    // One account, 0 or none: no row.
    f.always("SB_IdNo = :SbQtrAcnt", {{"SbQtrAcnt", nIdNo_}});
    // The range's start is tested on Start_Date and its end on End_Date, so a quarter that reaches
    // over either edge is left out.
    f.dateFrom("Start_Date", dStart_).dateUpto("End_Date", dEnd_);
}

// Clears what an earlier walk of the rows left behind, so a further copy does not begin with the
// last year's balances.
void clsPrSBQtrDtl::startCopy()
{
    yearOpen_ = yearClose_ = dao::Currency();
}

void clsPrSBQtrDtl::BeforeGroup(std::int16_t nGrpID)
{
    // The year opens on its first quarter in the report (the row now current).
    yearOpen_ = data::curOf(Value("Open_Bal"));
    // Cleared until OnDetail meets the year's first row, so the previous year's closing balance
    // cannot show under this one. The base is called last and already sees the new year's figures.
    yearClose_ = dao::Currency();
    clsSBRpt::BeforeGroup(nGrpID);
}

// Each row overwrites the closing balance, so the year ends with that of its last quarter:
// quarters closing at 500, 700 and 650 leave 650.
void clsPrSBQtrDtl::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    // Past the last row there is nothing to read; the balance already kept must stay for the
    // year's closing line.
    if (!s || s->Eof()) return;
    yearClose_ = data::curOf(Value("Clos_Bal"));
}

// Gives the first and last transaction dates of an account, or nothing when the database is not
// open or the account has no transactions.
std::optional<std::pair<dao::Date, dao::Date>> SBTranSpan(std::int32_t sbId)
{
    if (!gdbPos || !gdbPos.isOpen()) return std::nullopt;
    dao::Recordset r = gdbPos.openRecordset(
        "SELECT Min(Tran_Date) AS dFrom, Max(Tran_Date) AS dUpto, Count(*) AS Cnt FROM SB_Tran WHERE SB_IdNo = ?",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sbId});
    std::optional<std::pair<dao::Date, dao::Date>> out;
    // An aggregate query without grouping returns a row even when nothing matches, with Min and
    // Max null, so the count decides and not eof alone.
    if (!r.eof() && data::longOf(r.value("Cnt")) > 0)
        out = std::pair{data::dateOf(r.value("dFrom")), data::dateOf(r.value("dUpto"))};
    r.close();
    return out;
}

namespace {

constexpr const char* kSbQtrGrid = "ssdbgAcInfo";
constexpr const char* kSbQtrFrom = "cmbFinYear0";
constexpr const char* kSbQtrUpto = "cmbFinYear1";

// The account of the grid's current row; 0 when there is none.
std::int32_t sbQtrAccount(const ui::RptParamValues& v)
{
    // Only the first ticked entry is used. The 0 for no entry goes on to GetIdno, and the report
    // then selects no row.
    const auto& picked = v.ticked(kSbQtrGrid);
    return picked.empty() ? 0 : static_cast<std::int32_t>(picked.front().toLong());
}

// Goes from the date to its year's label, from the label to the year, and from there to the year's
// period. Both optionals are dereferenced unchecked, so d must be a real date. With an April to
// March year, 15 August 2023 gives 1 April 2023 here and 31 March 2024 in sbQtrYearEnd.
dao::Date sbQtrYearStart(dao::Date d) { return data::finYearPeriod(*data::finYearOfLabel(data::finYearLabel(d)))->first; }
dao::Date sbQtrYearEnd(dao::Date d) { return data::finYearPeriod(*data::finYearOfLabel(data::finYearLabel(d)))->last; }

}  // namespace

SBReportOpening sbQtrDtlOpening()
{
    // The start step stays empty here and is set at the end; until then the form is built in place
    // through the reference d.
    SBReportOpening o{sbReportForm(SBRpt::QuarterlyLedger), {}};
    ui::RptFormDesc& d = o.desc;
    sbSubscriberPicker(d, "qdbSubscriber", "Subscriber", true);
    // The subscriber's accounts; in an agency group this agency's only.
    ui::holderAccountGrid(d, kSbQtrGrid, "qdbSubscriber", "SB_Main", "SB_IdNo",
                          "ROW_NUMBER() OVER (ORDER BY CAST(Acnt_No AS INTEGER), Acnt_No, SB_IdNo) AS Sr, Acnt_No, "
                          "Start_Date, Acnt_Bal",
                          {{.name = "Sr", .caption = "Sr.", .width = 4},
                           {.name = "Acnt_No", .caption = "A/c No", .width = 12},
                           {.name = "Start_Date", .caption = "Start Date", .kind = dao::ColumnKind::Date, .width = 12},
                           {.name = "Acnt_Bal", .caption = "Balance", .kind = dao::ColumnKind::Money, .width = 14}},
                          "CAST(Acnt_No AS INTEGER), Acnt_No, SB_IdNo");

    // The years on offer are bounded by the transactions of the ticked account, which is why the
    // subscriber picker and the grid are named as the range's sources below.
    ui::RptYearSteps years;
    years.label = data::finYearLabel;
    years.yearStart = sbQtrYearStart;
    years.bounds = [](const ui::RptParamValues& v) { return SBTranSpan(sbQtrAccount(v)); };
    d.yearRange(kSbQtrFrom, kSbQtrUpto, "Fin. Year Range ( If Required )", years, {"qdbSubscriber", kSbQtrGrid});

    o.start = ui::keptReportStart<clsPrSBQtrDtl>(
        [] { return std::make_shared<clsPrSBQtrDtl>(); }, [](clsPrSBQtrDtl& r, const ui::RptParamValues& v) {
            r.GetIdno(sbQtrAccount(v));
            // Whole financial years; an account without transactions has no range.
            const dao::Date from = v.date(kSbQtrFrom), upto = v.date(kSbQtrUpto);
            // The setters are called for empty dates too. A report that is kept between starts
            // would otherwise still carry the range chosen before.
            r.GetStartYear(from.isZero() ? dao::Date() : sbQtrYearStart(from));
            r.GetEndYear(upto.isZero() ? dao::Date() : sbQtrYearEnd(upto));
        });
    return o;
}

}  // namespace kd::schemes::sb
