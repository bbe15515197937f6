#include <scss/rpt_maturity_detail.h>

#include <scss/scss_rules.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <sorvik/libremote.h>

#include <vector>

namespace kd::schemes::scss {

namespace {

constexpr std::int16_t kScssMatGroup = 1;

clsPrSCSSMat& scssMat(quillon::clsRptDescribed& r) { return static_cast<clsPrSCSSMat&>(r); }

ui::RptWise scssMatWise(quillon::clsRptDescribed& r) { return scssMat(r).wise(); }

// The interest of the first broken quarter, from the pass date to the end of
// its calendar quarter, when that quarter ends within a month and a day of
// the pass date; blank when it ends later, 0.00 when no rate is in force.
dao::Variant scssFirstQuarterInterest(quillon::clsRptDescribed& r)
{
    const dao::Date pass = data::dateOf(r.Value("Pass_Date"));
    if (pass.isZero()) return std::string();
    sorvik::LibRemote lib;
    const auto due =
        GetSCSSIntDue(pass, data::curOf(r.Value("SCSS_Amt")), lib.NextMonth(pass).addDays(1), dao::Date());
    return due ? dao::Variant(ui::rptAmountText(*due)) : dao::Variant(std::string());
}

}  // namespace

clsPrSCSSMat::clsPrSCSSMat() : clsSCSSRpt(describe()) {}

quillon::RptDescription clsPrSCSSMat::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::SCSS).maturity;
    d.captions = {"SCSS Maturity Detail", "", ""};
    d.rows = scssAccountRows();
    // Each family, or each subscriber (two of one name stay apart).
    d.groups = {ui::rptWiseGroup(kScssMatGroup, scssMatWise)};

    auto& t = d.tokens;
    t.push_back(rptCallback("RPTNAME", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(scssMat(r).bDueList ? " Senior Citizen Due Maturity List " : " Senior Citizen Maturity List ");
    }));
    // The captions of the two columns that differ between the lists.
    t.push_back(rptCallback("DATECAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(scssMat(r).bDueList ? "Maturity" : "Closed On");
    }));
    t.push_back(rptCallback("AMOUNTCAPTION", [](clsRptDescribed& r) -> dao::Variant {
        return std::string(scssMat(r).bDueList ? "Maturity Amt." : "Amount Paid");
    }));
    t.push_back(tok::groupHeading("GRPNAME", scssMatWise));
    t.push_back(rptCallback("RECORD NO", [](clsRptDescribed& r) -> dao::Variant { return scssMat(r).numbering_.rowNo(); }));
    t.push_back(tok::text("SUBNAME", "Indv_Name"));
    t.push_back(ui::rpttok::phones("PHONE"));
    // Read only: a list never adds a branch it does not find.
    t.push_back(tok::text("BRANCHNAME", "BrncName"));
    t.push_back(tok::text("ACNTNO", "Acnt_No"));
    t.push_back(tok::date("STARTDATE", "Pass_Date"));
    t.push_back(rptCallback("MATURITYDATE", [](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(scssMat(r).dateColumn());
        return data::dateOf(v).isZero() ? dao::Variant(std::string()) : v;
    }));
    t.push_back(tok::amount("DENOMINATION", "SCSS_Amt"));
    t.push_back(rptCallback("INTAMT", scssFirstQuarterInterest));
    t.push_back(tok::status("STATUS"));
    t.push_back(rptCallback("MATURITYAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(r.Value(scssMat(r).amountColumn()));
    }));
    t.push_back(rptCallback("GRPTOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssMat(r).deno_.group());
    }));
    t.push_back(rptCallback("RPTTOTDENO", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssMat(r).deno_.report());
    }));
    t.push_back(rptCallback("GRPTOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssMat(r).mat_.group());
    }));
    t.push_back(rptCallback("RPTTOTMATAMT", [](clsRptDescribed& r) -> dao::Variant {
        return ui::rptAmountText(scssMat(r).mat_.report());
    }));
    return d;
}

void clsPrSCSSMat::take(const ui::ListRptChoices& c)
{
    bDueList = c.bDueList;
    bFmlyWise = c.fmlyWise();
    nFmly = c.nFmly;
    nIndv = c.nIndv;
    dStartDate = c.dDateFrom;
    dEndDate = c.dDateUpto;
}

void clsPrSCSSMat::addConditions(ui::RptFilter& f)
{
    namespace st = data::rules::AcntStatus;
    // Running accounts, extended ones included (they stay Normal), or those closed.
    f.oneOf("Status", bDueList ? std::vector<std::int32_t>{st::Normal}
                               : std::vector<std::int32_t>{st::Matured, st::Prematured, st::Expired});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom(dateColumn(), dStartDate).dateUpto(dateColumn(), dEndDate);
    // Each group together in the order of its name and key, by the list's date within it.
    const std::string date = dateColumn();
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, " + date + ", SCSS_IdNo" : "Indv_Name, Indv_Sno, " + date + ", SCSS_IdNo");
}

void clsPrSCSSMat::startCopy()
{
    numbering_.restart();
    deno_.restart();
    mat_.restart();
}

void clsPrSCSSMat::accumulateRow()
{
    // Each family numbers from 1; subscribers run on.
    numbering_.row(Value(ui::rptWiseColumn(wise())), bFmlyWise);
}

void clsPrSCSSMat::BeforeGroup(std::int16_t nGrpID)
{
    // One grouping, whatever the layout numbers its group.
    deno_.restartGroup();
    mat_.restartGroup();
    clsSCSSRpt::BeforeGroup(nGrpID);
}

void clsPrSCSSMat::OnDetail()
{
    quillon::RptSourcePtr s = tblSource();
    if (!s || s->Eof()) return;
    const dao::Currency deposit = data::curOf(Value("SCSS_Amt"));
    const dao::Currency amount = data::curOf(Value(amountColumn()));
    deno_.add(deposit);
    mat_.add(amount);
}

}  // namespace kd::schemes::scss
