/*
 * Prints a list of PPF accounts with their balances, grouped by family or by branch, or as one run
 * ordered by name. The start function copies the form's values into a report object, which reads
 * them back for its filter, sort order and group key. The column list is built in the constructor,
 * before those choices are known, so what depends on them is passed as callbacks. Balances are
 * worked out row by row and added to a total that starts afresh with each copy.
 */
#include <ppf/rpt_holder_list.h>

#include <ppf/engine.h>

#include <ui/lookups.h>
#include <ui/rpt_holder_modes.h>
#include <ui/rptselect.h>
#include <ui/rpt_class_tokens.h>
#include <ui/rpttokens.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

namespace {

// The form offers its modes under these texts and startPPFAccount compares the chosen mode with
// the same constants, so a rewording here changes both sides together.
constexpr const char* kHlBranchWise = "Branch Wise";
constexpr const char* kHlFamilyWise = "Family Wise";

// The cast is unchecked: it holds because the callbacks that use it go into the description of
// this very class.
clsPrPPFAccount& hlRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrPPFAccount&>(r); }

// Subscriber-wise the list is one group, ordered by name.
ui::RptWise hlWise(quillon::clsRptDescribed& r) {
    const auto& self = hlRpt(r);
    // Family is tested before branch, and addConditions picks its sort in the same order. If the
    // two disagreed, the rows of one group would no longer lie together.
    return self.bFmlyWise ? ui::RptWise::Family : self.bBrncWise ? ui::RptWise::Branch : ui::RptWise::Account;
}

bool hlAddressShown(quillon::clsRptDescribed& r) {
    return hlRpt(r).addressShown();
}

}  // namespace

clsPrPPFAccount::clsPrPPFAccount() : ui::clsSchemeRpt(describe(), gdbPos) {}

quillon::RptDescription clsPrPPFAccount::describe()
{
    namespace tok = ui::rpttok;
    using quillon::clsRptDescribed;
    using quillon::rptColumn;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFAccount;
    d.captions = {"PPF Accounts List", "", ""};
    d.rows = ui::holderAccountRows("PPF_Main", "Indv_Idno", true);
    d.groups = {ui::rptWiseGroup(1, hlWise)};
    d.groups.front().anyOther = false;  // the layout's group 1 alone
    auto& t = d.tokens;
    using Self = clsPrPPFAccount;
    t.push_back(ui::rpttok::of<Self>("RECNO", [](Self& s) { return s.rowNumber(); }));
    t.push_back(tok::groupHeading("GRPNAME", hlWise));
    t.push_back(tok::runDate("RPTDATE"));
    t.push_back(quillon::rptConstant("RPTNAME", std::string("PPF Accounts List")));
    t.push_back(ui::rpttok::amountOf<Self>("ACNTBAL", &Self::rowBalance));
    t.push_back(ui::rpttok::amountOf<Self>("TOTACNTBAL", &Self::balanceTotal));
    t.push_back(rptColumn("NAME", "Indv_Name"));
    t.push_back(rptColumn("ACNT_NO", "Acnt_No"));
    t.push_back(rptColumn("START_DATE", "Pass_Date"));
    t.push_back(rptColumn("MAT_DATE", "Mat_Date"));
    t.push_back(rptColumn("NO_EXTN", "Noof_Extn"));
    t.push_back(tok::status("STATUS", "Acnt_Status"));
    tok::appendAddresses(t, hlAddressShown);
    t.push_back(tok::jointHolder("JOINT1", data::rules::SchemeCode::PPF, false));
    t.push_back(tok::jointHolder("JOINT2", data::rules::SchemeCode::PPF, true));
    // As stored (blanks too); only a Null prints nothing.
    t.push_back(rptTextColumn("INDVPHONER", "Indv_PhnR"));
    t.push_back(rptTextColumn("INDVPHONEO", "Indv_PhnO"));
    t.push_back(rptTextColumn("INDVMOBILE", "Indv_Mobil"));
    return d;
}

std::vector<std::int32_t> clsPrPPFAccount::statuses() const
{
    namespace S = data::rules::AcntStatus;
    std::vector<std::int32_t> out;
    if (bMatured) out.insert(out.end(), {S::Matured, S::Prematured});
    if (bContinue) out.push_back(S::Normal);
    if (bTransfer) out.push_back(S::Transferred);
    // With no status box ticked the list would be empty and the condition would read "IN ()",
    // which many databases reject, so one status is always present. Ticking Matured and
    // Transferred gives Matured, Prematured, Transferred.
    if (out.empty()) out.push_back(S::NotPassed);
    return out;
}

void clsPrPPFAccount::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Idno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBrnch);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    // An extended account is listed whatever its state, within the other bounds.
    std::string list;
    dao::QueryParams params;
    for (const std::int32_t s : statuses()) {
        // The size is read before the new entry goes in, so the names count from 0: two statuses
        // give ":PPFHlStatus0, :PPFHlStatus1", each with its own parameter.
        const std::string name = "PPFHlStatus" + std::to_string(params.size());
        list += (list.empty() ? ":" : ", :") + name;
        params[name] = dao::Variant(s);
    }
    std::string condition = "Acnt_Status IN (" + list + ")";
    // A Null Ext_Type does not satisfy this comparison, so such an account gets in by its status
    // alone.
    if (bExtended) condition += " OR Ext_Type <> ''";
    f.always(condition, params);
    // The cast sorts account 9 before 10, which text order would reverse. Acnt_No then separates
    // numbers equal as integers, such as 7 and 007, and PPF_Idno settles whatever still ties.
    const std::string tail = "Pass_Date, CAST(Acnt_No AS INTEGER), Acnt_No, PPF_Idno";
    SetOrderBy(bFmlyWise   ? "Fmly_Sno, " + tail
               : bBrncWise ? "Brnc_Sno, Indv_NmPst, " + tail
                           : "Indv_NmPst, " + tail);
}

// Without this reset a second copy would carry on from the first one's total and print it doubled.
void clsPrPPFAccount::startCopy()
{
    rows_.restart();
    total_ = dao::Currency();
}

void clsPrPPFAccount::accumulateRow()
{
    // Family-wise each family counts from 1; branch-wise the count runs on.
    const char* column = ui::rptWiseColumn(hlWise(*this));
    // An empty column name means there is no group to follow, so the key is the same empty text on
    // every row and never changes.
    rows_.row(*column ? Value(column) : dao::Variant(std::string()), bFmlyWise);
}

dao::Currency clsPrPPFAccount::rowBalance()
{
    const dao::Variant id = Value("PPF_Idno");
    if (id.isNull()) return {};
    const auto ppfId = static_cast<std::int32_t>(id.toLong());
    // The last account's balance is kept because the printed column and OnDetail both ask for it
    // on the same row. The key is the id alone, so the year-end date must stay the same during a
    // run.
    if (ppfId != balanceOf_) {
        balance_ = GetPPFBalance(ppfId, gdFinYearC, Database());
        balanceOf_ = ppfId;
    }
    return balance_;
}

void clsPrPPFAccount::OnDetail()
{
    // Each account printed counts once, whatever the layout asks, in every copy.
    total_ = total_ + rowBalance();
}

ui::RptFormDesc ppfAccountFormDesc()
{
    ui::RptFormDesc d = ui::selectionForm("frmPrPPFAccount", "PPF Account", kRptPPFAccount);
    // Only the picker of the option chosen narrows the list; the family picker
    // shows the family's own name, in name order.
    ui::addHolderModes(d, "optGrpOrder", "",
                       {{kHlBranchWise, ui::RptHolderPick::Branch},
                        {ui::kRptModeSubscriber, ui::RptHolderPick::Subscriber, "Subscriber Wise"},
                        {kHlFamilyWise, ui::RptHolderPick::Family}},
                       {.subscriber = "qdbSubscriber", .family = "qdbFamily", .branch = "qdbBranch"},
                       {.subscriber = "&Subscriber", .family = "Fa&mily", .branch = "&Branch"}, ui::look::FamilyNames);
    ui::blankDateRange(d, "mhdDateFrom", "mhdDateUpto", "From", "Upto").last().frame = "Date Range";
    d.check("chkMatured", "Matured", true);
    d.check("chkContinue", "Continue", true);
    d.check("chkTrans", "Transferred", true);
    d.check("chkExtend", "Extended", true);
    d.check("chkAdd", "Print Address", true);
    // Every opening starts as the form is drawn.
    return ui::forgetValues(d);
}

void startPPFAccount(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrPPFAccount>();
    const std::string mode = v.text("optGrpOrder");
    report->bPrintAdd = v.checked("chkAdd");
    // A mode text that matches none of the names leaves these flags false, and hlWise then falls
    // back to the plain account list.
    report->bFmlyWise = mode == kHlFamilyWise;
    report->bIndvWise = mode == ui::kRptModeSubscriber;
    report->bBrncWise = mode == kHlBranchWise;
    report->nFmly = v.code("qdbFamily");
    report->nIndv = v.code("qdbSubscriber");
    report->nBrnch = v.code("qdbBranch");
    report->dDateFrom = v.date("mhdDateFrom");
    report->dDateUpto = v.date("mhdDateUpto");
    report->bMatured = v.checked("chkMatured");
    report->bContinue = v.checked("chkContinue");
    report->bTransfer = v.checked("chkTrans");
    report->bExtended = v.checked("chkExtend");
    request.print(report);
}

void openPPFAccountForm()
{
    ui::OpenRptParams(ppfAccountFormDesc(), startPPFAccount, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
