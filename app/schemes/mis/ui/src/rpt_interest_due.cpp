#include <mis/rpt_interest_due.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>

#include <vector>

namespace kd::schemes::mis {

namespace {

constexpr std::int16_t kDueGroup = 1;

clsPrMISDueIntList& dueRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrMISDueIntList&>(r); }

ui::RptWise dueWise(quillon::clsRptDescribed& r) { return dueRpt(r).wise; }

// The list prints whole rupees, halves up; the totals add the exact figures.
std::string dueRupees(dao::Currency amount) { return ui::rptAmountText(data::modNSC_Get::RoundToMultiple(amount, 1)); }

}  // namespace

clsPrMISDueIntList::clsPrMISDueIntList() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISDueIntList::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::MIS).interestDue;
    d.captions = {"MIS Interest Due List", "", ""};
    d.rows = misAccountRows();
    // Account-wise the whole list is one group: its totals are the report's.
    d.groups = {ui::rptWiseGroup(kDueGroup, dueWise)};

    auto& t = d.tokens;
    t.push_back(tok::text("NAME", "Indv_Name"));
    t.push_back(mistok::jointNames("JOINTHLDRNM"));
    // The row's place in the list, however often a layout asks for it.
    t.push_back(rptCallback("RECORDNO", [](clsRptDescribed& r) -> dao::Variant { return dueRpt(r).recNo(); }));
    t.push_back(ui::rpttok::groupHeading("GRPNAME", dueWise));
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(rptCallback(
        "GRPTOT", [](clsRptDescribed& r) -> dao::Variant { return dueRupees(dueRpt(r).tot_.group()); }));
    t.push_back(rptCallback("GRPTOTINTMNTH", [](clsRptDescribed& r) -> dao::Variant {
        return dueRupees(dueRpt(r).month_.group());
    }));
    t.push_back(rptCallback(
        "RPTTOT", [](clsRptDescribed& r) -> dao::Variant { return dueRupees(dueRpt(r).tot_.report()); }));
    t.push_back(rptCallback("RPTTOTINTMNTH", [](clsRptDescribed& r) -> dao::Variant {
        return dueRupees(dueRpt(r).month_.report());
    }));
    t.push_back(rptCallback("DUEINTEREST",
                            [](clsRptDescribed& r) -> dao::Variant { return dueRupees(dueRpt(r).due_.interest); }));
    t.push_back(rptCallback("INTMONTH",
                            [](clsRptDescribed& r) -> dao::Variant { return dueRupees(dueRpt(r).due_.monthly); }));
    t.push_back(tok::date("STARTDATE", "Pass_Date"));
    t.push_back(rptCallback("DUECOUNT", [](clsRptDescribed& r) -> dao::Variant {
        return static_cast<std::int32_t>(dueRpt(r).due_.monthsDue);
    }));
    t.push_back(rptCallback("INTDUEFROM", [](clsRptDescribed& r) -> dao::Variant { return dueRpt(r).due_.dueFrom; }));
    t.push_back(tok::amount("MISAMOUNT", "MIS_Amt"));
    t.push_back(rptCallback("INTERESTON", [](clsRptDescribed& r) -> dao::Variant { return dueRpt(r).asOf_; }));
    return d;
}

void clsPrMISDueIntList::take(const ui::ListRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    nBranch = c.nBranch;
    sAcnt = c.sAcnt;
    wise = c.wise;
    dDateUpto = c.dDateUpto;
}

dao::Date clsPrMISDueIntList::interestOn() const
{
    // An emptied "Interest On" box counts to today rather than to the zero
    // date, on which nothing is ever due.
    return dDateUpto.isZero() ? dao::Date::today() : dDateUpto.dateOnly();
}

void clsPrMISDueIntList::addConditions(ui::RptFilter& f)
{
    asOf_ = interestOn();
    // Which accounts owe a payout is the scheme rules' count, holidays and
    // maturity included, not something a query can say.
    dues_ = MISAccountsWithInterestDue(asOf_, Database());
    f.onlyOf("MIS_IdNo", dues_);
    f.oneOf("Status", {data::rules::AcntStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBranch).text("Acnt_No", sAcnt);
    SetOrderBy(ui::rptWiseOrderBy(wise, "Pass_Date, MIS_IdNo"));
}

void clsPrMISDueIntList::startCopy()
{
    due_ = MISDueInterest();
    tot_.restart();
    month_.restart();
}

void clsPrMISDueIntList::accumulateRow()
{
    const auto it = dues_.find(data::longOf(Value("MIS_IdNo")));
    due_ = it == dues_.end() ? MISDueInterest() : it->second;
}

void clsPrMISDueIntList::BeforeGroup(std::int16_t nGrpID)
{
    // The list has one grouping, whatever the layout numbers its group.
    tot_.restartGroup();
    month_.restartGroup();
    clsMISRpt::BeforeGroup(nGrpID);
}

void clsPrMISDueIntList::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    tot_.add(due_.interest);
    month_.add(due_.monthly);
}

}  // namespace kd::schemes::mis
