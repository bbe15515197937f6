/*
 * Prints the MIS accounts with their holders as one list, grouped as the user chose. The
 * constructor hands the base a single description; its callbacks get the running report and read
 * its fields, so the same description serves whatever choices come later. take() stores those
 * choices, and addConditions() turns them into the row filter and the order. startCopy() and
 * accumulateRow() keep the numbering as the rows are walked.
 */
#include <mis/rpt_holder_list.h>

#include <ui/rptholderlist.h>

#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <dao/clock.h>

#include <string>
#include <utility>

namespace kd::schemes::mis {

namespace {

// The cast is unchecked, so these callbacks belong only in a description held by a clsPrMISAcnt.
clsPrMISAcnt& holderList(quillon::clsRptDescribed& r) { return static_cast<clsPrMISAcnt&>(r); }

ui::RptWise holderListWise(quillon::clsRptDescribed& r) { return holderList(r).wise; }

}  // namespace

clsPrMISAcnt::clsPrMISAcnt() : clsMISRpt(describe()) {}

quillon::RptDescription clsPrMISAcnt::describe()
{
    using quillon::clsRptDescribed;
    ui::HolderListDesc h;
    h.scheme = data::rules::SchemeCode::MIS;
    h.caption = "MIS Account Detail";
    h.rows = misAccountRows();
    // Every group of the layout, whatever its number, is the list's one grouping.
    h.group = ui::rptWiseGroup(ui::kHolderListGroup, holderListWise);
    h.group.anyOther = true;
    h.groupHeading = ui::rpttok::groupHeading("GRPNAME", holderListWise);
    h.rowNumber = quillon::rptCallback(
        "RECNO", [](clsRptDescribed& r) -> dao::Variant { return holderList(r).rowNumber(); });
    // A running account's maturity date; a closed one's closing date.
    h.maturity = ui::rpttok::maturityOrClosed("MAT_DATE");
    h.address = [](clsRptDescribed& r) { return holderList(r).addressShown(); };
    h.own = {mistok::monthlyInterest("INTAMT", "Open_Date"), mistok::jointNames("JOINTHLDRNM")};
    return ui::holderListDescription(std::move(h));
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
    // Without bContinued no status condition is set, and closed accounts are listed beside the
    // running ones.
    if (bContinued)
        f.always("Status = :MisHlNormal", {{"MisHlNormal", dao::Variant(std::int32_t{data::rules::AcntStatus::Normal})}});
    f.serial("Indv_Sno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBranch).text("Acnt_No", sMISAcnt);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    // MIS_IdNo comes last to settle the order of accounts that share a Pass_Date.
    SetOrderBy(ui::rptWiseOrderBy(wise, "Pass_Date, MIS_IdNo"));
}

// Without the restart a further copy would carry on from the numbers of the one before.
void clsPrMISAcnt::startCopy() { numbering_.restart(); }

void clsPrMISAcnt::accumulateRow()
{
    // Each family and each branch counts from 1; subscribers run on.
    numbering_.row(*this, wise);
}

}  // namespace kd::schemes::mis
