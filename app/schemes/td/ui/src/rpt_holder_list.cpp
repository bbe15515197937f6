#include <td/rpt_holder_list.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>

namespace kd::schemes::td {

namespace {

// The layout's group of holders (or families).
constexpr std::int16_t kHolderListGroup = 1;

clsPrFDAcnt& holderList(quillon::clsRptDescribed& r) { return static_cast<clsPrFDAcnt&>(r); }

bool holderListFamilyWise(quillon::clsRptDescribed& r) { return holderList(r).bFmlyWise; }

}  // namespace

clsPrFDAcnt::clsPrFDAcnt() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDAcnt::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::FD).list;
    d.captions = {"FD Account Detail", "", ""};
    d.rows = fdAccountRows();
    // Every group of the layout, whatever its number, is the holder's (or family's).
    quillon::RptDescGroup holder = ui::holderGroup(kHolderListGroup, holderListFamilyWise);
    holder.anyOther = true;
    d.groups = {holder};
    auto& t = d.tokens;
    t.push_back(ui::rpttok::runDate("RPTDATE"));
    t.push_back(quillon::rptConstant("RPTNAME", std::string("FD Account Detail")));
    t.push_back(ui::rpttok::text("NAME", "Indv_Name"));
    t.push_back(ui::rpttok::familyHeading("GRPNAME", holderListFamilyWise));
    t.push_back(rptCallback("RECNO", [](clsRptDescribed& r) -> dao::Variant { return holderList(r).rowNumber(); }));
    t.push_back(ui::rpttok::text("ACNT_NO", "Acnt_No"));
    t.push_back(ui::rpttok::date("START_DATE", "Pass_Date"));
    t.push_back(ui::rpttok::date("MAT_DATE", "Wdrl_Date"));
    t.push_back(ui::rpttok::status("STATUS"));
    t.push_back(fdtok::period("DURATION"));
    ui::rpttok::appendAddresses(t, [](clsRptDescribed& r) { return holderList(r).addressShown(); });
    t.push_back(ui::rpttok::amount("FD_AMT", "FD_Amt"));
    // Added up from the rows walked: each account once, whatever the layout prints.
    t.push_back(quillon::rptGroupTotal("GRPTOTDENO", kHolderListGroup, "FD_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("RPTTOTDENO", "FD_Amt", ui::kRptAmountPattern));
    t.push_back(ui::rpttok::jointHolder("JOINT1", data::rules::SchemeCode::FD, false));
    t.push_back(ui::rpttok::jointHolder("JOINT2", data::rules::SchemeCode::FD, true));
    t.push_back(ui::rpttok::text("INDVPHONER", "Indv_PhnR"));
    t.push_back(ui::rpttok::text("INDVPHONEO", "Indv_PhnO"));
    t.push_back(ui::rpttok::text("MOBILE", "Indv_Mobil"));
    return d;
}

void clsPrFDAcnt::take(const FDRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    bFmlyWise = c.bFmlyWise;
    bAddr = c.bAddr;
    dDateFrom = c.dDateFrom;
    dDateUpto = c.dDateUpto;
    bContinued = c.bContinued;
}

void clsPrFDAcnt::addConditions(ui::RptFilter& f)
{
    if (bContinued) f.always("Status = :FDHlNormal", {{"FDHlNormal", dao::Variant(std::int32_t{data::rules::AcntStatus::Normal})}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    // A holder's (or family's) accounts stand together, so each forms one group.
    const std::string within =
        "Open_Date, Indv_Add1, Indv_Add2, Indv_Add3, CAST(Acnt_No AS INTEGER), Acnt_No, FD_IdNo";
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, " + within + ", Indv_Name" : "Indv_Name, Indv_Sno, " + within);
}

void clsPrFDAcnt::startCopy() { numbering_.restart(); }

void clsPrFDAcnt::accumulateRow()
{
    // Family-wise each family counts from 1.
    numbering_.row(Value(bFmlyWise ? "Fmly_Sno" : "Indv_Sno"), bFmlyWise);
}

}  // namespace kd::schemes::td
