/*
 * Lists the FD accounts on which interest is due on a chosen day, with totals by group and for the
 * report. Building the conditions also fixes that day, so it must happen before any row is worked
 * out. For each row the interest due is calculated once and kept; the tokens print it and the
 * detail step adds it to the totals.
 */
#include <td/rpt_interest_due.h>

#include <kd/data/db_helpers.h>

#include <string>

namespace kd::schemes::td {

namespace {

constexpr std::int16_t kDueGroup = 1;

// The cast is unchecked. It holds because the description using it is given to this class by its
// own constructor.
clsPrFDIntDueList& dueRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrFDIntDueList&>(r); }

bool dueFamilyWise(quillon::clsRptDescribed& r) { return dueRpt(r).bFmlyWise; }

}  // namespace

clsPrFDIntDueList::clsPrFDIntDueList() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDIntDueList::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::FD).interestDue;
    d.captions = {"FD Interest Due List", "", ""};
    d.rows = fdAccountRows();
    // Grouped as ordered: each family, or each subscriber by serial (two of
    // one name stay apart).
    d.groups = {ui::holderGroup(kDueGroup, dueFamilyWise)};

    auto& t = d.tokens;
    t.push_back(ui::rpttok::text("NAME", "Indv_Name"));
    t.push_back(ui::rpttok::familyHeading("GRPNAME", dueFamilyWise));
    t.push_back(ui::rpttok::text("ACCTNO", "Acnt_No"));
    t.push_back(ui::rpttok::amount("FDAMOUNT", "FD_Amt"));
    t.push_back(rptCallback("GRPTOT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(dueRpt(r).tot_.group());
    }));
    t.push_back(rptCallback("RPTTOT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(dueRpt(r).tot_.report());
    }));
    t.push_back(fdtok::period("DURATION"));
    t.push_back(rptCallback("DUEINTEREST", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(dueRpt(r).due_.interest);
    }));
    t.push_back(ui::rpttok::date("PASSDATE", "Pass_Date"));
    t.push_back(rptCallback("YEARCOUNT", [](clsRptDescribed& r) -> dao::Variant {
        return static_cast<std::int32_t>(dueRpt(r).due_.yearCount);
    }));
    t.push_back(rptCallback("INTDUEFROM", [](clsRptDescribed& r) -> dao::Variant { return dueRpt(r).due_.dueFrom; }));
    t.push_back(rptCallback("INTERESTON", [](clsRptDescribed& r) -> dao::Variant { return dueRpt(r).asOf_; }));
    return d;
}

void clsPrFDIntDueList::take(const FDRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    dDateUpto = c.dDateUpto;
}

dao::Date clsPrFDIntDueList::interestOn() const
{
    // An emptied "Interest On" box counts to today rather than to the zero
    // date, on which nothing is ever due.
    return dDateUpto.isZero() ? dao::Date::today() : dDateUpto.dateOnly();
}

void clsPrFDIntDueList::addConditions(ui::RptFilter& f)
{
    // Fixed once for the whole run, so that the conditions, the calculation and the printed date
    // agree even if the run passes midnight.
    asOf_ = interestOn();
    // A year is 365 days here, even one that holds a 29 February: the
    // interest dates themselves step by calendar years.
    const dao::Date yearBack = asOf_.addDays(-365);
    f.oneOf("Status", {1});
    // For interest on 10-03-2025 the year back is 10-03-2024: an account passed that day is
    // listed, one passed a day later is not. The value bound here also serves the next condition,
    // which names it without binding it, so the two belong together.
    f.always("Pass_Date IS NOT NULL AND DateValue(Pass_Date) <= :FdDueYearBack", {{"FdDueYearBack", yearBack}});
    // Never drawn, or drawn a year back or more and not yet up to maturity.
    f.always("IntDate_Upto IS NULL OR DateValue(IntDate_Upto) <= :FdDueNone OR "
             "(DateValue(IntDate_Upto) <= :FdDueYearBack AND "
             "DateValue(DateAdd('yyyy', Nz(FD_Code, 0), Pass_Date)) > DateValue(IntDate_Upto))",
             {{"FdDueNone", dao::Date()}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    SetOrderBy(bFmlyWise ? "Fmly_Sno, Indv_Sno, Pass_Date, FD_IdNo" : "Indv_Sno, Pass_Date, FD_IdNo");
}

// Each copy starts from nothing; otherwise a second copy would add its interest to the totals of
// the first.
void clsPrFDIntDueList::startCopy()
{
    due_ = TDDueInterest();
    tot_.restart();
}

void clsPrFDIntDueList::accumulateRow()
{
    const dao::Variant term = Value("FD_Code");
    // An empty term counts as 0, just as in the row condition, so both judge the account alike.
    // The interest is reckoned to the day fixed in addConditions.
    due_ = TDInterestDueOn(data::dateOf(Value("Pass_Date")),
                           static_cast<std::uint8_t>(term.isNull() ? 0 : term.toLong()), data::curOf(Value("FD_Amt")),
                           data::dateOf(Value("IntDate_Upto")), asOf_);
}

void clsPrFDIntDueList::BeforeGroup(std::int16_t nGrpID)
{
    // Only the holder or family group clears the group total; the report total runs on.
    if (nGrpID == kDueGroup) tot_.restartGroup();
    clsFDRpt::BeforeGroup(nGrpID);
}

void clsPrFDIntDueList::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    // Past the last row due_ still holds the interest of the row before, and adding it again would
    // swell both totals.
    if (!s || s->Eof()) return;
    tot_.add(due_.interest);
}

}  // namespace kd::schemes::td
