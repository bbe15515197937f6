#include <mis/rpt_holder_list.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>

namespace kd::schemes::mis {

namespace {

// The layout's group of families, subscribers or branches.
constexpr std::int16_t kHolderListGroup = 1;

clsPrMISAcnt& holderList(quillon::clsRptDescribed& r) { return static_cast<clsPrMISAcnt&>(r); }

ui::RptWise holderListWise(quillon::clsRptDescribed& r) { return holderList(r).wise; }

}  // namespace

clsPrMISAcnt::clsPrMISAcnt() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISAcnt::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    namespace tok = ui::rpttok;
    quillon::RptDescription d;
    d.reportId = data::schemeReports(data::rules::SchemeCode::MIS).list;
    d.captions = {"MIS Account Detail", "", ""};
    d.rows = misAccountRows();
    // Every group of the layout, whatever its number, is the list's one grouping.
    quillon::RptDescGroup group = ui::rptWiseGroup(kHolderListGroup, holderListWise);
    group.anyOther = true;
    d.groups = {group};
    auto& t = d.tokens;
    t.push_back(tok::runDate("RPTDATE"));
    t.push_back(quillon::rptConstant("RPTNAME", std::string("MIS Account Detail")));
    t.push_back(tok::text("NAME", "Indv_Name"));
    t.push_back(ui::rpttok::groupHeading("GRPNAME", holderListWise));
    t.push_back(rptCallback("RECNO", [](clsRptDescribed& r) -> dao::Variant { return holderList(r).rowNumber(); }));
    t.push_back(tok::text("ACNT_NO", "Acnt_No"));
    t.push_back(mistok::monthlyInterest("INTAMT", "Open_Date"));
    t.push_back(tok::date("START_DATE", "Pass_Date"));
    // A running account's maturity date; a closed one's closing date.
    t.push_back(tok::maturityOrClosed("MAT_DATE"));
    t.push_back(tok::status("STATUS"));
    t.push_back(mistok::jointNames("JOINTHLDRNM"));
    tok::appendAddresses(t, [](clsRptDescribed& r) { return holderList(r).addressShown(); });
    t.push_back(tok::amount("MIS_AMT", "MIS_Amt"));
    // Added up from the rows walked: each account once, whatever the layout prints.
    t.push_back(quillon::rptGroupTotal("GRPTOTDENO", kHolderListGroup, "MIS_Amt", ui::kRptAmountPattern));
    t.push_back(quillon::rptRunningTotal("RPTTOTDENO", "MIS_Amt", ui::kRptAmountPattern));
    t.push_back(ui::rpttok::jointHolder("JOINT1", data::rules::SchemeCode::MIS, false));
    t.push_back(ui::rpttok::jointHolder("JOINT2", data::rules::SchemeCode::MIS, true));
    t.push_back(tok::text("INDVPHONER", "Indv_PhnR"));
    t.push_back(tok::text("INDVPHONEO", "Indv_PhnO"));
    t.push_back(tok::text("MOBILE", "Indv_Mobil"));
    return d;
}

void clsPrMISAcnt::take(const ui::ListRptChoices& c)
{
    nIndv = c.nIndv;
    nFmly = c.nFmly;
    nBranch = c.nBranch;
    wise = c.wise;
    bAddr = c.bAddr;
    dDateFrom = c.dDateFrom;
    dDateUpto = c.dDateUpto;
    bContinued = c.bContinued;
    sMISAcnt = c.sAcnt;
}

void clsPrMISAcnt::addConditions(ui::RptFilter& f)
{
    if (bContinued)
        f.always("Status = :MisHlNormal", {{"MisHlNormal", dao::Variant(std::int32_t{data::rules::AcntStatus::Normal})}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBranch).text("Acnt_No", sMISAcnt);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    SetOrderBy(ui::rptWiseOrderBy(wise, "Pass_Date, MIS_IdNo"));
}

void clsPrMISAcnt::startCopy() { numbering_.restart(); }

void clsPrMISAcnt::accumulateRow()
{
    // Each family and each branch counts from 1; subscribers run on.
    numbering_.row(*this, wise);
}

}  // namespace kd::schemes::mis
