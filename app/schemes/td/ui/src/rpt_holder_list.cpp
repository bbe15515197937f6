/*
 * Prints the list of FD accounts, grouped by holder or by family. The layout comes from the shared
 * holder list, to which this report adds its rows, its term token and its row numbers. The choices
 * are copied in by take, turned into conditions and an order, and the numbering then advances with
 * each row read.
 */
#include <td/rpt_holder_list.h>

#include <ui/rptholderlist.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>
#include <utility>

namespace kd::schemes::td {

namespace {

clsPrFDAcnt& holderList(quillon::clsRptDescribed& r) { return static_cast<clsPrFDAcnt&>(r); }

bool holderListFamilyWise(quillon::clsRptDescribed& r) { return holderList(r).bFmlyWise; }

}  // namespace

clsPrFDAcnt::clsPrFDAcnt() : clsFDRpt(describe()) {}

// Runs while the base class is still being constructed, so it must not read members. The callbacks
// receive the report when they are called and look at its choices then.
quillon::RptDescription clsPrFDAcnt::describe()
{
    using quillon::clsRptDescribed;
    ui::HolderListDesc h;
    h.scheme = data::rules::SchemeCode::FD;
    h.caption = "FD Account Detail";
    h.rows = fdAccountRows();
    // Every group of the layout, whatever its number, is the holder's (or family's).
    h.group = ui::holderGroup(ui::kHolderListGroup, holderListFamilyWise);
    h.group.anyOther = true;
    h.groupHeading = ui::rpttok::familyHeading("GRPNAME", holderListFamilyWise);
    h.rowNumber = quillon::rptCallback(
        "RECNO", [](clsRptDescribed& r) -> dao::Variant { return holderList(r).rowNumber(); });
    h.maturity = ui::rpttok::date("MAT_DATE", "Wdrl_Date");
    h.address = [](clsRptDescribed& r) { return holderList(r).addressShown(); };
    h.own = {fdtok::period("DURATION")};
    return ui::holderListDescription(std::move(h));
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
    // Without this choice accounts of every status are listed.
    if (bContinued) f.always("Status = :FDHlNormal", {{"FDHlNormal", dao::Variant(std::int32_t{data::rules::AcntStatus::Normal})}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    // A holder's (or family's) accounts stand together, so each forms one group.
    const std::string within =
        "Open_Date, Indv_Add1, Indv_Add2, Indv_Add3, CAST(Acnt_No AS INTEGER), Acnt_No, FD_IdNo";
    // The serial follows the name, so two holders or families of one name are not mixed. The cast
    // puts account 9 before 10, where text order would put 10 first.
    SetOrderBy(bFmlyWise ? "Fmly_Name, Fmly_Sno, " + within + ", Indv_Name" : "Indv_Name, Indv_Sno, " + within);
}

void clsPrFDAcnt::startCopy() { numbering_.restart(); }

void clsPrFDAcnt::accumulateRow()
{
    // Family-wise each family counts from 1.
    numbering_.row(Value(bFmlyWise ? "Fmly_Sno" : "Indv_Sno"), bFmlyWise);
}

}  // namespace kd::schemes::td
