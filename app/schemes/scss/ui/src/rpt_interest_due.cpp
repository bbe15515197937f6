#include <scss/rpt_interest_due.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <vector>

namespace kd::schemes::scss {

namespace {

constexpr std::int16_t kScssDueGroup = 1;

clsPrSCSSDueIntList& scssDue(quillon::clsRptDescribed& r) { return static_cast<clsPrSCSSDueIntList&>(r); }

ui::RptWise scssDueWise(quillon::clsRptDescribed& r) { return scssDue(r).wise; }

}  // namespace

clsPrSCSSDueIntList::clsPrSCSSDueIntList() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsPrSCSSDueIntList::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SCSS).interestDue;
    d.captions = {"SCSS Interest Due List", "", ""};
    d.rows = scssAccountRows();
    // Each family, subscriber (two of one name stay apart) or branch, the
    // rows of each together.
    d.groups = {ui::rptWiseGroup(kScssDueGroup, scssDueWise)};

    auto& t = d.tokens;
    t.push_back(tok::text("NAME", "Indv_Name"));
    // The row's place in the list, however often a layout asks for it.
    t.push_back(rptCallback("RECORDNO", [](clsRptDescribed& r) -> dao::Variant { return scssDue(r).recNo(); }));
    t.push_back(tok::groupHeading("GRPNAME", scssDueWise));
    t.push_back(tok::text("BRANCHNAME", "BrncName"));
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("STARTDATE", "Pass_Date"));
    t.push_back(tok::amount("SCSSAMOUNT", "SCSS_Amt"));
    t.push_back(rptCallback("DUECOUNT", [](clsRptDescribed& r) -> dao::Variant {
        return static_cast<std::int32_t>(scssDue(r).due().monthsDue);
    }));
    t.push_back(rptCallback("INTDUEFROM", [](clsRptDescribed& r) -> dao::Variant { return scssDue(r).due().dueFrom; }));
    t.push_back(rptCallback("DUEINTEREST",
                            [](clsRptDescribed& r) -> dao::Variant { return ui::rptAmountText(scssDue(r).due().interest); }));
    t.push_back(rptCallback("GRPTOT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssDue(r).tot_.group());
    }));
    t.push_back(rptCallback("RPTTOT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssDue(r).tot_.report());
    }));
    t.push_back(rptCallback("INTERESTON", [](clsRptDescribed& r) -> dao::Variant { return scssDue(r).asOf_; }));
    return d;
}

void clsPrSCSSDueIntList::take(const ui::ListRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    nBranch = c.nBranch;
    sSCSSAcnt = c.sAcnt;
    // Account-wise is not among this list's groupings.
    wise = c.acntWise() ? ui::RptWise::Subscriber : c.wise;
    dDateUpto = c.dDateUpto;
}

dao::Date clsPrSCSSDueIntList::interestOn() const
{
    // An emptied "Interest On" box counts to today: on the zero date nothing is ever due.
    return dDateUpto.isZero() ? dao::Date::today() : dDateUpto.dateOnly();
}

void clsPrSCSSDueIntList::addConditions(ui::RptFilter& f)
{
    asOf_ = interestOn();
    // Whether a month has passed and what is due are the scheme's own
    // counts, not something a query can say.
    dues_ = SCSSAccountsWithInterestDue(asOf_, Database());
    f.onlyOf("SCSS_IdNo", dues_);
    f.oneOf("Status", {data::rules::AcntStatus::Normal});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBranch).text("Acnt_No", sSCSSAcnt);
    SetOrderBy(ui::rptWiseOrderBy(wise, "Pass_Date, SCSS_IdNo"));
}

void clsPrSCSSDueIntList::startCopy()
{
    due_ = SCSSDueInterest();
    tot_.restart();
}

void clsPrSCSSDueIntList::accumulateRow()
{
    const auto it = dues_.find(data::longOf(Value("SCSS_IdNo")));
    due_ = it == dues_.end() ? SCSSDueInterest() : it->second;
}

void clsPrSCSSDueIntList::BeforeGroup(std::int16_t nGrpID)
{
    // One grouping, whatever the layout numbers its group.
    tot_.restartGroup();
    clsSCSSRpt::BeforeGroup(nGrpID);
}

void clsPrSCSSDueIntList::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    tot_.add(due_.interest);
}

}  // namespace kd::schemes::scss
