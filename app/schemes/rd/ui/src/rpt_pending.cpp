/*
 * Shows the RD accounts with dues in a grid, and prints the chosen ones as a list or as letters,
 * or hands one letter to the mail form. The form turns its values into a filter that yields the
 * grid's account ids, and works out the rows for ids as they are needed. On OK the start function
 * picks the old or new report class, gives it the account ids, date and grouping, and settles the
 * layout. The report then fills a work table with one row per account due and prints from it. The
 * filter, the grid columns and the work table are bound together by column names and by the
 * grouping number 1 to 4.
 */
#include <rd/rpt_pending.h>

#include <rd/rd_posting_util.h>

#include <kd/data/databases.h>
#include <kd/data/tabledesc.h>

#include <quillon/rpt_print.h>

#include <rd/rpt_holder_lists.h>
#include "rpt_holder_common.h"
#include <ui/rptlayout.h>
#include <ui/rpttokens.h>
#include <ui/rpt_class_tokens.h>
#include <rd/services.h>
#include <rd/wdrl_list.h>
#include <shell/forms.h>
#include <widgets/messages.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <masters/family.h>
#include <masters/individual.h>

#include <QAbstractButton>
#include <QDir>
#include <QPushButton>
#include <QFile>
#include <QTemporaryFile>

#include <dao/dao.h>
#include <dao/format.h>
#include <dao/text.h>

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace kd::schemes::rd {

namespace {

// Holds the mail form when one has been supplied. The slot may be empty, so pendingMailLetter
// tests it before use.
kit::ServiceSlot<RDPendingMailForm> gPendingMailForm{"rd::pendingMailForm"};

// The rows of a run, from its work table ("" before the first run: none).
dao::QueryDesc pendWorkRows(const std::string& table, std::vector<dao::QueryColumn> money)
{
    return ui::workTableRows(table, "Seq", "RD_Main", std::move(money));
}

// A figure of the account's advance cheque; Null when it has none.
dao::Variant pendChequeOnly(const RDPendingPrintRow& p, dao::Variant v) { return p.hasCheque ? v : dao::Variant(dao::Null); }

// An account due as the lists print it: under its group's heading (and
// address, in a new letter), with its family as a second heading when asked.
struct PendLine {
    RDPendingPrintRow p;
    std::int32_t grpKey = 0, grpKey2 = 0;
    std::string heading, add1, add2, add3, add4, heading2;
};

// Turns an account due into a printable line: the group key and heading by grouping, the family as
// a second level when family2 is set, and the address when letter is set.
PendLine pendLine(const RDPendingPrintRow& p, RDListGrouping g, bool family2, bool letter)
{
    PendLine l{.p = p};
    l.grpKey = static_cast<std::int32_t>(RDPendingGroupKey(p, g));
    // Stays 0 on all lines when no second heading is asked for, so the second group level has no
    // change of its own to break on.
    l.grpKey2 = family2 ? p.fmlySno : 0;
    if (family2) l.heading2 = p.fmlyNmPst;
    // Subscriber and family have an address to give. Locality and branch have a heading alone, and
    // with no grouping the heading stays empty too.
    switch (g) {
    case RDListGrouping::Subscriber:
        l.heading = p.nmPst, l.add1 = p.add1, l.add2 = p.add2, l.add3 = p.add3, l.add4 = p.add4;
        break;
    case RDListGrouping::Family:
        l.heading = p.fmlyNmPst, l.add1 = p.fmlyAdd1, l.add2 = p.fmlyAdd2, l.add3 = p.fmlyAdd3, l.add4 = p.fmlyAdd4;
        break;
    case RDListGrouping::Locality: l.heading = "City : " + p.cityName + " Locality : " + p.localityName; break;
    case RDListGrouping::Branch: l.heading = p.branchName; break;
    case RDListGrouping::None: break;
    }
    if (!letter) l.add1 = l.add2 = l.add3 = l.add4 = std::string();  // the address heads a letter only
    return l;
}

// The work table both lists read: an account due a row, its group's codes
// and headings, its figures and its open advance cheque.
ui::RptWorkColumns<PendLine> pendColumns()
{
    using dao::Fld;
    using dao::Text;
    using T = dao::DataType;
    using L = PendLine;
    using P = RDPendingPrintRow;
    // Reads a plain member of the account due into a column. Columns that need a choice or a
    // nested figure have their own function in the list.
    const auto row = [](auto member) { return [member](const L& l) { return dao::Variant(l.p.*member); }; };
    // Columns named without a reader, such as Indv_PhnO and Indv_EMail, get no value from the
    // line. The cheque columns depend on hasCheque: without a cheque its number is Null, its dates
    // are zero and Exhaust is false, so left-over figures can't reach the print.
    return ui::RptWorkColumns<L>()
        .add(Fld("Seq", T::Long))
        .add(Fld("GrpKey", T::Long), &L::grpKey)
        .add(Fld("GrpKey2", T::Long), &L::grpKey2)
        .add(Fld("Agnt_Sno", T::Long), row(&P::agntSno))
        .add(Text("Fmly_Name", 60), row(&P::fmlyName))
        .add(Text("City", 50), row(&P::cityName))
        .add(Text("Locat", 50), row(&P::localityName))
        .add(Text("BrncName", 50), row(&P::branchName))
        .add(Fld("RD_IdNo", T::Long), row(&P::rdId))
        .add(Text("Indv_Name", 60), row(&P::name))
        .add(Text("Indv_NmPst", 60), row(&P::nmPst))
        .add(Text("Indv_Add1", 40), row(&P::add1))
        .add(Text("Indv_Add2", 40), row(&P::add2))
        .add(Text("Indv_Add3", 40), row(&P::add3))
        .add(Text("Indv_Add4", 40), row(&P::add4))
        .add(Text("Indv_PhnR", 30), row(&P::phoneR))
        .add(Text("Indv_PhnO", 30))
        .add(Text("Indv_Mobil", 30))
        .add(Text("Indv_PagNo", 30))
        .add(Text("Indv_FaxNo", 30))
        .add(Text("Indv_EMail", 60))
        .add(Fld("Indv_DobAc", T::Date))
        .add(Fld("City_Locat", T::Integer), row(&P::locality))
        .add(Text("Group_Name", 160), &L::heading)
        .add(Text("Group_Add1", 40), &L::add1)
        .add(Text("Group_Add2", 40), &L::add2)
        .add(Text("Group_Add3", 40), &L::add3)
        .add(Text("Group_Add4", 40), &L::add4)
        .add(Text("Group_Name2", 120), &L::heading2)
        .add(Text("Acnt_No", 12), row(&P::acntNo))
        .add(Text("Card_No", 12), row(&P::cardNo))
        .add(Fld("Deno_Amt", T::Currency), row(&P::deno))
        .add(Fld("Deno_Cnt", T::Long), row(&P::denoCnt))
        .add(Text("DepoBy", 3), row(&P::depoBy))
        .add(Fld("Regular_Bal", T::Currency), row(&P::deposited))
        .date("FUP_Date", [](const L& l) { return l.p.fup; })
        .add(Fld("HasChq", T::Boolean), row(&P::hasCheque))
        .add(Text("Bank_Name", 50), row(&P::chqBank))
        .add(Fld("Chq_No", T::Long), [](const L& l) { return pendChequeOnly(l.p, dao::Variant(l.p.chqNo)); })
        .date("DateOfChqRec", [](const L& l) { return l.p.hasCheque ? l.p.chqReceived : dao::Date(); })
        .date("Cheque_Date", [](const L& l) { return l.p.hasCheque ? l.p.chqDate : dao::Date(); })
        .add(Fld("Exhaust", T::Boolean), [](const L& l) { return dao::Variant(l.p.hasCheque && l.p.chqExhaust); })
        .add(Fld("Mnth", T::Long), [](const L& l) { return dao::Variant(l.p.due.months); })
        .add(Fld("Penalty", T::Currency), [](const L& l) { return dao::Variant(l.p.due.penalty); })
        .add(Fld("Payable", T::Currency), [](const L& l) { return dao::Variant(l.p.due.payable); });
}

// ---- 1153 / 1169 ---------------------------------------------------------------

// RECNO: a letter numbers its own rows from 1 (the group's count `groupRows`), a list runs on.
quillon::RptDescToken pendRowNumber(std::string groupRows)
{
    // groupRows must name a row count over group 1 that stands in the same description. The third
    // account of the second letter is numbered 3 in a letter, while a list goes on from the rows
    // before it.
    return ui::rpttok::of<clsPrRDPendingBase>("RECNO", [groupRows](clsPrRDPendingBase& self) {
        return self.bLetterFormat ? self.Token(groupRows) : dao::Variant(self.recNo());
    });
}

dao::QueryDesc pendListRows(const std::string& table)
{
    // Used with an empty table name when the description is built and with the run's own table in
    // startRun, so the money columns are the same both times.
    return pendWorkRows(table, rptlists::moneyColumns({"Deno_Amt", "Penalty", "Payable"}));
}

// The tokens of the older list and letter. It is built once, in the constructor, before any rows
// exist; startRun later puts the real rows in place.
quillon::RptDescription pendListDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1153;
    d.captions = {"RD Pending List", "", ""};
    d.rows = pendListRows("");
    // Both levels a layout may have group by the same code.
    d.groups = {{.id = 1, .column = "GrpKey"}, {.id = 2, .column = "GrpKey"}};
    // Amounts come as pairs: a token such as DENO shows what the token PENDDENO holds, and
    // PENDDENO reads the column. Removing one of a pair breaks the other.
    const auto amount = rptlists::amountOrZeroOf;
    const auto column = quillon::rptTextColumn;
    d.tokens = {
        rptlists::groupHeading<clsPrRDPending>("GRPNAME"),
        rptCallback("ADVCHQBANK",
                    [](clsRptDescribed& r) {
                        // The caption is added when there is a bank name, so an account without a
                        // cheque leaves the place empty.
                        const std::string bank = posting::textOf(r.Value("Bank_Name"));
                        return dao::Variant(bank.empty() ? std::string() : "Adv.Chq.Bank : " + bank);
                    }),
        rptCallback("ADVCHQNO",
                    [](clsRptDescribed& r) {
                        // Asks the flag and not the number, because Chq_No is Null for an account
                        // without a cheque.
                        if (!posting::boolOf(r.Value("HasChq"))) return dao::Variant(std::string());
                        return dao::Variant("Adv.Chq.No. : " + std::to_string(posting::longOf(r.Value("Chq_No"))));
                    }),
        rptCallback("EXHAUSTING",
                    [](clsRptDescribed& r) {
                        return dao::Variant(std::string(posting::boolOf(r.Value("Exhaust")) ? "Exhausting" : ""));
                    }),
        ui::rpttok::of<clsPrRDPending>("RPTDATE", &clsPrRDPending::dDateUpto),
        rptCount("PENDGRPROWS", 1),
        pendRowNumber("PENDGRPROWS"),
        rptlists::nameUnlessSubscriberWise<clsPrRDPending>("NAME"),
        rptCallback("DEPOAMT",
                    [](clsRptDescribed& r) {
                        // The amount paid is worked out from the denomination and the number of
                        // instalments. A denomination of 500 with a count of 12 prints the amount
                        // 6000 followed by "(12)".
                        const std::int64_t count = posting::longOf(r.Value("Deno_Cnt"));
                        const dao::Currency paid = posting::curOf(r.Value("Deno_Amt")) * count;
                        return dao::Variant(ui::rptAmountText(paid) + "(" + std::to_string(count) + ")");
                    }),
        column("ACNTNO", "Acnt_No"),
        column("CARDNO", "Card_No"),
        amount("DENO", "PENDDENO"),
        column("PENDDENO", "Deno_Amt"),
        column("FUP", "FUP_Date"),
        column("MNTH", "Mnth"),
        amount("PANELTY", "PENDPNLY"),
        column("PENDPNLY", "Penalty"),
        amount("PAYBLE", "PENDPABLE"),
        column("PENDPABLE", "Payable"),
    };
    ui::rpttok::appendAddresses(d.tokens, ui::rpttok::shownAlways, "GRPADD");
    // Group totals: the token shown, the name the sum is kept under, and the column added up.
    rptlists::addSums(d.tokens, 1,
                      {{"GRPTOTDENO", "PENDGRPDENO", "Deno_Amt"},
                       {"GRPTOTPNLY", "PENDGRPPNLY", "Penalty"},
                       {"GRPTOTPABLE", "PENDGRPPABLE", "Payable"}},
                      true);
    // The same three columns over the whole run, under names of their own so that they don't mix
    // with the group sums.
    rptlists::addSums(d.tokens, 0,
                      {{"RPTTOTDENO", "PENDRPTDENO", "Deno_Amt"},
                       {"RPTTOTPNLY", "PENDRPTPNLY", "Penalty"},
                       {"RPTTOTPABLE", "PENDRPTPABLE", "Payable"}},
                      true);
    return d;
}

// ---- 1178 / 1179 ---------------------------------------------------------------

dao::QueryDesc pendNewRows(const std::string& table)
{
    // One money column more than the older list: the amount deposited so far.
    return pendWorkRows(table, rptlists::moneyColumns({"Deno_Amt", "Regular_Bal", "Penalty", "Payable"}));
}

// The tokens of the newer list and letter. Its headings and addresses are read straight from the
// Group_ columns that pendLine fills.
quillon::RptDescription pendNewDescription()
{
    using namespace quillon;
    RptDescription d;
    d.reportId = 1178;
    d.captions = {"RD Pending List", "", ""};
    d.rows = pendNewRows("");
    // Here the second level is the family within the group, while in the older list both levels
    // share one key.
    d.groups = {{.id = 1, .column = "GrpKey"}, {.id = 2, .column = "GrpKey2"}};
    const auto amount = rptlists::amountOrZeroOf;
    const auto column = quillon::rptTextColumn;
    d.tokens = {
        column("GROUPNAME", "Group_Name"),
        column("GROUPADD1", "Group_Add1"),
        column("GROUPADD2", "Group_Add2"),
        column("GROUPADD3", "Group_Add3"),
        column("GROUPADD4", "Group_Add4"),
        column("GROUPNAME2", "Group_Name2"),
        column("INDVNMPST", "Indv_NmPst"),
        column("ACNTNO", "Acnt_No"),
        column("CARDNO", "Card_No"),
        amount("DENOAMT", "PENDNDENO"),
        column("PENDNDENO", "Deno_Amt"),
        column("DEPOBY", "DepoBy"),
        amount("REGULARBAL", "PENDNBAL"),
        column("PENDNBAL", "Regular_Bal"),
        column("FUPDATE", "FUP_Date"),
        column("CHQRECDATE", "DateOfChqRec"),
        column("BANKNAME", "Bank_Name"),
        column("CHQNO", "Chq_No"),
        column("CHQDATE", "Cheque_Date"),
        rptCallback("EXHAUST",
                    [](clsRptDescribed& r) {
                        return dao::Variant(std::string(posting::boolOf(r.Value("Exhaust")) ? "Yes" : ""));
                    }),
        column("MNTH", "Mnth"),
        amount("PENALTY", "PENDNPNLY"),
        column("PENDNPNLY", "Penalty"),
        amount("PAYABLE", "PENDNPABLE"),
        column("PENDNPABLE", "Payable"),
        ui::rpttok::of<clsPrRDPendingNew>("DATEUPTO", &clsPrRDPendingNew::dDateUpto),
        ui::rpttok::of<clsPrRDPendingNew>("OPTION", [](clsPrRDPendingNew& p) {
            // The grouping's name is worked out from iGrpOrder when the token prints, so it
            // follows the choice of the current run.
            return std::string(wdrlGroupingName(RDListGroupingOf(p.iGrpOrder)));
        }),
        // The title whole on one centred line: the selection it lists by and its date.
        ui::rpttok::of<clsPrRDPendingNew>("RPTTITLE", [](clsPrRDPendingNew& p) {
            // The grouping and the date are added when there is one. A grouping named "Branch"
            // without a date gives "RD PENDING LIST (BRANCH WISE)".
            std::string title = "RD PENDING LIST";
            if (const std::string by = wdrlGroupingName(RDListGroupingOf(p.iGrpOrder)); !by.empty())
                title += " (" + dao::upper(by) + " WISE)";
            if (!p.dDateUpto.isZero()) title += " AS ON " + dao::format(dao::Variant(p.dDateUpto), "dd/mm/yyyy");
            return title;
        }),
        rptCount("PENDNGRPROWS", 1),
        pendRowNumber("PENDNGRPROWS"),
    };
    // As in the older list, with the deposited amount totalled too.
    rptlists::addSums(d.tokens, 1,
                      {{"GRPTOTDENO", "PENDNGRPDENO", "Deno_Amt"},
                       {"GRPTOTBAL", "PENDNGRPBAL", "Regular_Bal"},
                       {"GRPTOTPNLY", "PENDNGRPPNLY", "Penalty"},
                       {"GRPTOTPABLE", "PENDNGRPPABLE", "Payable"}},
                      true);
    rptlists::addSums(d.tokens, 0,
                      {{"RPTTOTDENO", "PENDNRPTDENO", "Deno_Amt"},
                       {"RPTTOTBAL", "PENDNRPTBAL", "Regular_Bal"},
                       {"RPTTOTPNLY", "PENDNRPTPNLY", "Penalty"},
                       {"RPTTOTPABLE", "PENDNRPTPABLE", "Payable"}},
                      true);
    return d;
}


}  // namespace

// ---- clsPrRDPendingBase ---------------------------------------------------------

clsPrRDPendingBase::clsPrRDPendingBase(quillon::RptDescription description, RDAgencyRules agency,
                                       std::int16_t listId, std::int16_t letterId, std::int16_t letterGroup)
    : clsSchemeRpt(std::move(description), gdbPos), agency_(agency), listId_(listId), letterId_(letterId),
      letterGroup_(letterGroup)
{
}

// A pending report can print with the layout of its list or of its letter, and with no other
// report's.
bool clsPrRDPendingBase::IsCompatibleRptID(std::int16_t vnRptID, std::int32_t*, std::int16_t*)
{
    return vnRptID == listId_ || vnRptID == letterId_;
}

// letterGroup_ says which level starts a letter. With 0 either level may, as the older report's
// two levels are the same letter; with 1 the outer level alone does, so a family heading inside it
// can't force a new page.
void clsPrRDPendingBase::BeforeGroup(std::int16_t nGrpID)
{
    // Every letter after the first starts on a page of its own; a second
    // level opening on the same row is the same letter.
    if (bLetterFormat && (letterGroup_ == 0 || nGrpID == letterGroup_)) letters_.beforeGroup(*this, recNo());
    // The base class must still hear of each group, whether or not it starts a letter.
    clsSchemeRpt::BeforeGroup(nGrpID);
}

// ---- clsPrRDPending -------------------------------------------------------------

clsPrRDPending::clsPrRDPending(RDAgencyRules agency)
    : clsPrRDPendingBase(pendListDescription(), agency, 1153, 1169, 0)  // both levels are the one letter
{
    setHolderFields(true);
}

void clsPrRDPending::RptDate(const dao::Variant& date)
{
    // A Null or empty date becomes the zero date, so dDateUpto can be tested with isZero.
    dDateUpto = date.isNull() || date.isEmpty() ? dao::Date() : date.toDate();
}

// Works out the accounts due and fills the run's work table, in the order RDPendingPrintRows gives
// them.
void clsPrRDPending::startRun()
{
    const RDListGrouping g = grouping();
    std::vector<PendLine> lines;
    // Both switches are false even for a letter, because pendListDescription names neither
    // Group_Name2 nor the Group_Add columns.
    for (const RDPendingPrintRow& p : RDPendingPrintRows(rdIds, dDateUpto, g, agency_))
        lines.push_back(pendLine(p, g, false, false));
    // The description was built with no table, so the rows must be pointed at the table just
    // filled on each run.
    SetRows(pendListRows(fillRunTable(pendColumns(), lines)));
}

// ---- clsPrRDPendingNew ------------------------------------------------------------

clsPrRDPendingNew::clsPrRDPendingNew(RDAgencyRules agency)
    : clsPrRDPendingBase(pendNewDescription(), agency, 1178, 1179, 1)
{
}

// Like the older report's startRun, but the accounts are sorted again within their groups before
// the work table is filled.
void clsPrRDPendingNew::startRun()
{
    const RDListGrouping g = RDListGroupingOf(iGrpOrder);
    std::vector<RDPendingPrintRow> print = RDPendingPrintRows(rdIds, dDateUpto, g, agency_);
    // Groups keep the core's order; within a group, the family, then name or account.
    std::map<std::int64_t, std::size_t> groupRank;
    // emplace keeps the first entry of a key, so a group's rank is the order in which it first
    // appears. The keys 40, 12, 40, 7 get the ranks 0, 1, 0 and 2 for 40, 12 and 7 in turn, with
    // the repeated 40 changing nothing.
    for (const RDPendingPrintRow& p : print) groupRank.emplace(RDPendingGroupKey(p, g), groupRank.size());
    const bool family2 = familySecond();
    // The sort key: the group's rank, then the family if it is a second heading, then the name and
    // account number in the chosen order. Leaving the family out would scatter its accounts and
    // open its heading more than once.
    auto rank = [&](const RDPendingPrintRow& p) {
        const std::string& first = bNameWise ? p.nmPst : p.acntNo;
        const std::string& second = bNameWise ? p.acntNo : p.nmPst;
        return std::make_tuple(groupRank[RDPendingGroupKey(p, g)], family2 ? p.fmlySno : 0, first, second);
    };
    // Accounts equal in all parts of the key keep the order they came in.
    std::stable_sort(print.begin(), print.end(),
                     [&](const RDPendingPrintRow& a, const RDPendingPrintRow& b) { return rank(a) < rank(b); });

    std::vector<PendLine> lines;
    // The address goes into the line for letters alone.
    for (const RDPendingPrintRow& p : print) lines.push_back(pendLine(p, g, family2, bLetterFormat));
    SetRows(pendNewRows(fillRunTable(pendColumns(), lines)));
}

bool clsPrRDPendingNew::PrintSection(std::int16_t nSecID)
{
    // The family heading only when the family was asked for as a second heading.
    if (nSecID == 8 && !familySecond()) return false;
    return clsSchemeRpt::PrintSection(nSecID);
}

// The one test of whether the family heads a second level. startRun uses it for the sort and the
// keys, and PrintSection for the heading, so they can't disagree.
bool clsPrRDPendingNew::familySecond() const
{
    const RDListGrouping g = RDListGroupingOf(iGrpOrder);
    // Wanting the family is not enough: under a subscriber or family grouping the request is
    // ignored.
    return bFamilySecond && (g == RDListGrouping::Locality || g == RDListGrouping::Branch);
}

// Gives out the slot itself, not a copy, so what is put in it is what pendingMailLetter finds.
kit::ServiceSlot<RDPendingMailForm>& pendingMailForm() { return gPendingMailForm; }

}  // namespace kd::schemes::rd

// ---- the form ----------------------------------------------------------------------

namespace kd::schemes::rd {

namespace {

const char* const kPendTitle = "RD Pending List";
// These texts are the values of the options and are compared letter for letter in the code below.
// A spelling is put right on the screen with a display text; changing the value itself would no
// longer match what was kept from an earlier use.
const char* const kPendSubscriber = "&Subcriber Wise";
const char* const kPendFamily = "&Family Wise";
const char* const kPendLocality = "&Locality Wise";
const char* const kPendBranch = "&Branch Wise";
const char* const kPendAllDues = "A&LL Dues";
const char* const kPendUpto = "Dues &Upto No. of Months";
const char* const kPendEqual = "Dues &Equal to No. of Months";
const char* const kPendOld = "&Old Reports";
const char* const kPendNew = "&New Reports";
const char* const kPendByAccount = "Account No. WIse";
const char* const kPendByName = "Name Wise";
const char* const kPendScreen = "Screen/Printer";
const char* const kPendEmail = "E-Mail";



// Gives 1 for subscriber, 2 for family and 3 for locality. pendingMailLetter relies on 1 meaning
// the subscriber.
std::uint8_t pendGroupingOf(const ui::RptParamValues& v)
{
    // Branch wise, and any other, groups by branch.
    return rptlists::pickedGrouping(v, "Selection", {kPendSubscriber, kPendFamily, kPendLocality}, 4);
}

// The number of due months typed, or 0 when the text doesn't start with a number or is too large
// for an int. "3" gives 3 and "abc" gives 0, which pendFilter counts as outside the range 1 to 6.
int pendMonthCount(const ui::RptParamValues& v)
{
    try {
        return std::stoi(v.text("DueMonthCount"));
    } catch (const std::exception&) {
        return 0;
    }
}

// The grid's row of an account due (the grid only shows it, never writes back).
const dao::RowMap<RDPendingRow>& pendGridMap()
{
    using Col = dao::RowMap<RDPendingRow>::Column;
    // Built on first use and then shared. The names must match the grid columns in
    // pendingFormDesc, as a value reaches its cell by name.
    static const dao::RowMap<RDPendingRow> map =
        dao::RowMap<RDPendingRow>()
            .add("Indv_Name", &RDPendingRow::name)
            .add("Acnt_No", &RDPendingRow::acntNo)
            .add("Card_No", &RDPendingRow::cardNo)
            .add("Deno_Amt", &RDPendingRow::deno)
            .add(Col{.name = "Due_Mnth", .value = [](const RDPendingRow& r) { return std::optional(dao::Variant(r.due.months)); }})
            .add("Regular_Bal", &RDPendingRow::deposited)
            // The fee shows to the rupee; the amount payable adds it unrounded.
            .add(Col{.name = "Penalty",
                     .value =
                         [](const RDPendingRow& r) {
                             // No penalty shows as an empty cell, not as a zero.
                             if (r.due.penalty == dao::Currency()) return std::optional(dao::Variant(dao::Null));
                             return std::optional(dao::Variant(data::modNSC_Get::RoundToMultiple(r.due.penalty, 1)));
                         }})
            .add(Col{.name = "Net_Payable", .value = [](const RDPendingRow& r) { return std::optional(dao::Variant(r.due.payable)); }})
            .add("Rd_IdNo", &RDPendingRow::rdId);
    return map;
}

// The accounts due as the form's values choose them; `told`: whether to say
// so when the month count is out of range (once for the same choices, not at
// every refill). No date: none.
std::optional<RDPendingFilter> pendFilter(const ui::RptParamValues& v, const RDAgencyRules& agency, bool told)
{
    RDPendingFilter f;
    f.asOn = v.date("DateUpto");
    // Without a date no dues can be worked out; both callers then return an empty list.
    if (f.asOn.isZero()) return std::nullopt;
    const std::string dues = v.text("DueMonths");
    f.dues = dues == kPendUpto ? RDPendingDues::UpTo : dues == kPendEqual ? RDPendingDues::Equal : RDPendingDues::All;
    f.months = pendMonthCount(v);
    // The count matters for "upto" and "equal" and is not looked at for all dues. The message
    // informs the user and the filter goes on with the count as typed.
    if (told && f.dues != RDPendingDues::All && (f.months > 6 || f.months <= 0))
        widgets::MsgBox("Due Month Range is Only between the 1..6", widgets::msgbox::Information, kPendTitle);
    f.subscriber = v.code("Subscriber");
    f.family = v.code("Family");
    f.city = v.code("City");
    f.locality = v.code("Locality");
    f.branch = v.code("Branch");
    // Branch wise sorts the accounts by number, which the window title set after a refill also
    // says.
    f.byAccount = v.text("Selection") == kPendBranch;
    f.agency = agency;
    return f;
}

// The grid's accounts in its order; `told` as above, and when the grid stays empty.
std::vector<dao::Variant> pendGridKeys(const ui::RptParamValues& v, const RDAgencyRules& agency, bool told)
{
    // Finds the ids alone; the other figures of a row come later from pendGridRows.
    std::vector<dao::Variant> out;
    const std::optional<RDPendingFilter> f = pendFilter(v, agency, told);
    if (!f) return out;
    for (std::int32_t id : RDPendingAccountIds(*f)) out.emplace_back(id);
    // Said when told is set, so a refill with the same choices stays quiet.
    if (told && out.empty()) widgets::MsgBox("No Entry Found", widgets::msgbox::Information, kPendTitle);
    return out;
}

// The grid's rows of the accounts `keys`, their dues worked out as they come into view.
std::vector<dao::RowValues> pendGridRows(const ui::RptParamValues& v, const RDAgencyRules& agency,
                                         const std::vector<dao::Variant>& keys)
{
    std::vector<dao::RowValues> out;
    // The filter is built again from the form's values, because the dues depend on its date. It is
    // built with told false, as drawing rows must not bring up messages.
    const std::optional<RDPendingFilter> f = pendFilter(v, agency, false);
    if (!f) return out;
    std::vector<std::int32_t> ids;
    for (const dao::Variant& k : keys) ids.push_back(static_cast<std::int32_t>(k.toLong()));
    for (const RDPendingRow& r : RDPendingAccountsOf(ids, *f)) out.push_back(pendGridMap().toValues(r));
    return out;
}

// Points the request at the definition of `reportId`: the form's when it is
// that report, else the default one for it (the chooser when there is none).
bool pendDefinition(ui::RptRequest& req, std::int16_t reportId)
{
    if (req.id.nRptID == reportId) return true;
    // The layout chosen in the form belongs to another report, so its id is cleared before a
    // layout for reportId is settled. A form opened for 1153 that is to print 1178 takes this way.
    // A false result means there is no layout to print with, and the callers then stop.
    req.id.nRptUserId = 0;
    return ui::RptLayoutChoice{.report = reportId}.settle(*req.engine, req.id, req.form);
}

// Every account of the grid, ticked or not: the letter by e-mail covers them all.
std::vector<std::int32_t> pendGridIds(QWidget* form)
{
    std::vector<std::int32_t> ids;
    // A widget that is not a parameter form, or a null one, gives an empty list.
    if (auto* f = qobject_cast<ui::frmRptParams*>(form))
        for (const dao::Variant& key : f->gridKeys("Accounts")) ids.push_back(static_cast<std::int32_t>(key.toLong()));
    return ids;
}

void pendFocus(QWidget* form, const char* name)
{
    // Does nothing when the form or the named control isn't there.
    if (auto* f = qobject_cast<ui::frmRptParams*>(form))
        if (QWidget* w = f->control(name)) w->setFocus();
}

// One letter of every account in the grid, for the one subscriber or family
// chosen, written to a private HTML page and handed to the mail form.
void pendingMailLetter(ui::RptRequest& req, std::uint8_t grouping, const RDAgencyRules& agency)
{
    const ui::RptParamValues& v = req.values;
    RDPendingMail mail;
    // The letter goes to the subscriber chosen, or to the family.
    const bool toSubscriber = grouping == 1;
    const std::string who = toSubscriber ? "Subscriber" : "Family";
    const std::int32_t code = v.code(who);
    // A code of -1 means that nothing was picked. The focus goes to the picker named in the
    // message.
    if (code == -1) {
        widgets::MsgBox("Please Select the " + who + " first", widgets::msgbox::Exclamation);
        pendFocus(req.form, who.c_str());
        return;
    }
    // Tells the mail form whose letter it is: 1 for a subscriber, 2 for a family.
    mail.acntStat = toSubscriber ? 1 : 2;
    std::string sex;
    // When no record is found the address stays empty, and the question below covers that case as
    // well.
    if (toSubscriber) {
        if (masters::clsIndvData holder; masters::clsIndvData::record().find(gdbAgent, {code}, holder))
            mail.emailId = holder.sIndvEMail, sex = holder.sIndvSex;
    } else if (masters::clsFmlyData family; masters::clsFmlyData::record().find(gdbAgent, {code}, family)) {
        mail.emailId = family.sFmlyEMail;
    }
    // A missing address doesn't end the run by itself; the user may go on without one.
    if (mail.emailId.empty() &&
        widgets::MsgBox("No e-mail address is present for this " + dao::lower(who) + ". Do You want to continue?",
                        widgets::msgbox::Question | widgets::msgbox::YesNo, "E-Mail Address Book") != widgets::msgbox::Yes)
        return;
    const std::string salutation = toSubscriber ? RDPendingSalutation(sex) : std::string("Sir/Madam");
    mail.subject = "RD Intimation Letter";
    mail.message = RDPendingMailMessage(salutation, gsAgntName, gsAgntAdd1, gsAgntAdd2, gsAgntAdd3, gsAgntAdd4);

    // The same report class as for a printed letter, but filled from the whole grid instead of the
    // ticks.
    auto r = std::make_shared<clsPrRDPendingNew>(agency);
    r->iGrpOrder = grouping;
    r->bLetterFormat = true;
    r->dDateUpto = v.date("DateUpto");
    r->rdIds = pendGridIds(req.form);
    // Settled before the temporary file is made, so giving up at this point leaves nothing on
    // disk.
    if (!pendDefinition(req, 1179)) return;
    // Only this user may read the letter; the mail form attaches it from there,
    // as an HTML page any mail reader opens (the form offers the PDF instead).
    QTemporaryFile page(QDir::temp().filePath(QStringLiteral("kd-rd-letter-XXXXXX.html")));
    // The page has to outlast this function, because the mail form attaches it by name. With
    // automatic removal off, the failure paths below delete it themselves.
    page.setAutoRemove(false);
    if (!page.open()) {
        widgets::MsgBox("The letter could not be written to a temporary file.", widgets::msgbox::Critical);
        return;
    }
    page.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The name is known only after the file has been opened, since the XXXXXX part is filled in
    // then.
    mail.attachment = page.fileName().toStdString();
    // Closed so that the print can write to the file by its name.
    page.close();
    // When the page can't be produced there is no letter to send, so the file goes too.
    if (!req.engine->printFile(r, req.id, mail.attachment, ui::RptFileKind::Html)) {
        QFile::remove(page.fileName());
        return;
    }
    if (!pendingMailForm()) {
        QFile::remove(page.fileName());
        widgets::MsgBox("The mail form is not yet available.", widgets::msgbox::Information);
        return;
    }
    // The report and its layout go along with the page so that the mail form can produce the
    // letter again in another format.
    mail.report = r;
    mail.definition = req.id;
    pendingMailForm()->open(mail);
}

}  // namespace

// Describes the form: type 1 is the pending list and any other type the lapsed accounts. The
// agency rules are copied into the grid's functions, which run long after this one has returned.
ui::RptFormDesc pendingFormDesc(std::uint8_t reportType, const RDAgencyRules& agency)
{
    using ui::RptFormDesc;
    RptFormDesc d;
    d.formName = "frmPrRDPending";
    d.caption = reportType == 1 ? kPendTitle : "RD Laps A/c List";
    // The number of the older list. pendingFormStart moves to another number when the user's
    // choices call for it.
    d.reportId = reportType == 1 ? 1153 : 1171;
    d.keepOpen = true;
    d.forcePreview = true;
    d.gridCount = "Records in Grid = ";
    d.date("DateUpto", "Default Upto Date");
    const dao::Date today = dao::Date::today();
    // Day 0 of the next month is the last day of this one: in February 2024 serial(2024, 3, 0) is
    // 29 February. In December the month is 13, which rolls over to give 31 December.
    d.last().from = dao::Date::serial(today.year(), today.month() + 1, 0);  // the month's last day
    d.last().remember = false;
    // The misspelt name stays the kept value.
    ui::addHolderModes(d, "Selection", "Selection Criteria",
                       {{kPendSubscriber, ui::RptHolderPick::Subscriber, "&Subscriber Wise"},
                        {kPendFamily, ui::RptHolderPick::Family},
                        {kPendLocality, ui::RptHolderPick::Locality},
                        {kPendBranch, ui::RptHolderPick::Branch}},
                       rptlists::kPlainPickers, rptlists::kPlainPickers);
    // Offered for locality and for branch, the same two groupings that familySecond accepts.
    d.choice("SecCriteria", "Select Sec. Criteria", {kPendSubscriber, kPendFamily})
        .when("Selection", kPendLocality)
        .when("Selection", kPendBranch);
    d.last().start = std::string(kPendSubscriber);
    d.showOption(kPendSubscriber, "&Subscriber Wise");
    d.choice("DueMonths", "Due Month(s) Details", {kPendAllDues, kPendUpto, kPendEqual});
    d.last().start = std::string(kPendAllDues);
    // The number of months is asked for when the dues are limited by it, and starts at 1.
    d.text("DueMonthCount", "No. of Due Months", "1").when("DueMonths", kPendUpto).when("DueMonths", kPendEqual);
    d.check("LetterFormat", "Letter Forma&t").when("Selection", kPendSubscriber).when("Selection", kPendFamily);
    d.choice("ContinueWith", "Continue With :", {kPendOld, kPendNew});
    d.last().start = std::string(kPendNew);
    // A letter has no order of its own to choose; only a letter can go by e-mail.
    d.choice("OrderBy", "Order By :", {kPendByAccount, kPendByName}).when("ContinueWith", kPendNew);
    d.whenCheck("LetterFormat", false);
    d.last().start = std::string(kPendByName);
    d.showOption(kPendByAccount, "Account No. Wise");
    d.choice("SendTo", "Send to", {kPendScreen, kPendEmail}).when("ContinueWith", kPendNew);
    d.whenCheck("LetterFormat");
    d.last().start = std::string(kPendScreen);
    // A letter by e-mail goes to every account listed: the ticks have no say
    // while that road is the one OK takes.
    d.changed = [](ui::frmRptParams& form, const std::string&) {
        // The E-Mail option can stay checked while its choice is not on offer, for instance after
        // the letter format is unticked, so both are tested.
        const QAbstractButton* email = form.option("SendTo", kPendEmail);
        const bool byMail = email && email->isChecked() && form.offered("SendTo");
        // The grid and its two buttons are switched together; a control that doesn't exist is
        // passed over.
        for (QWidget* w : {form.control("Accounts"), static_cast<QWidget*>(form.allButton("Accounts")),
                           static_cast<QWidget*>(form.noneButton("Accounts"))})
            if (w) w->setEnabled(!byMail);
    };

    dao::QueryDesc grid;
    const char* money = "#############.00";
    grid.columns = {{.name = "Indv_Name", .caption = "Subscriber Name"},
                    {.name = "Acnt_No", .caption = "Account No."},
                    {.name = "Card_No", .caption = "Card No."},
                    {.name = "Deno_Amt", .caption = "Deno. Amt.", .kind = dao::ColumnKind::Money, .format = money},
                    {.name = "Due_Mnth", .caption = "Due Mnth.", .kind = dao::ColumnKind::Integer},
                    {.name = "Regular_Bal", .caption = "Deposited Amount", .kind = dao::ColumnKind::Money, .format = money},
                    {.name = "Penalty", .caption = "Penalty    ", .kind = dao::ColumnKind::Money, .format = money},
                    {.name = "Net_Payable", .caption = "Net Payable", .kind = dao::ColumnKind::Money, .format = "##########.00"},
                    {.name = "Rd_IdNo", .caption = "Rd_IdNo", .kind = dao::ColumnKind::Integer}};
    d.accounts("Accounts", grid, "Rd_IdNo");
    ui::RptParam& g = d.last();
    // The values the grid's accounts depend on. The same list is used below to see whether a
    // choice has changed, so a new value for pendFilter must be added here.
    g.rowsUse = {"DateUpto", "Selection", "Subscriber", "Family", "City", "Locality", "Branch", "DueMonths", "DueMonthCount"};
    // Starts with a text that the joined values can't equal, since they contain separators, so the
    // first fill counts as a change. The pointer is shared so that copies of the function see the
    // same last choices.
    auto last = std::make_shared<std::string>("\x01");
    g.rowKeys = [agency, last, uses = g.rowsUse](const ui::RptParamValues& v) {
        std::string now;
        // The separator keeps neighbouring values apart: "1" and "12" would otherwise join to the
        // same text as "11" and "2".
        for (const std::string& n : uses) now += posting::textOf(v.value(n)) + '\x1f';
        const bool changed = now != *last;
        *last = now;
        // Messages are allowed only when the choices differ from those of the fill before.
        return pendGridKeys(v, agency, changed);
    };
    g.rowsOfKeys = [agency](const ui::RptParamValues& v, const std::vector<dao::Variant>& keys) {
        return pendGridRows(v, agency, keys);
    };
    g.keepTicks = false;
    // The caption's order follows each refill after the form's first.
    g.filled = [first = std::make_shared<bool>(true)](ui::frmRptParams& form) {
        // exchange returns true once and leaves false behind, so the first fill keeps the form's
        // own caption. The shared pointer lets copies of this function use the same flag.
        if (std::exchange(*first, false)) return;
        const QAbstractButton* branch = form.option("Selection", kPendBranch);
        form.setWindowTitle(branch && branch->isChecked() ? "RD Pending List-ORDER BY Account No."
                                                          : "RD Pending List-ORDER BY Subscriber Name");
    };
    g.remember = false;
    rptlists::tickedByHand(g, "&Select All", "&Deselect All");  // each road says it its own way
    return d;
}

// Returns what OK does. There are three roads: the older reports, the letter by e-mail, and the
// newer list or letter. Each checks what it needs, tells the user what is missing and returns
// without printing.
ui::RptStart pendingFormStart(std::uint8_t reportType, const RDAgencyRules& agency)
{
    return [reportType, agency](ui::RptRequest& req) {
        const ui::RptParamValues& v = req.values;
        const std::vector<std::int32_t> ticked = v.tickedCodes("Accounts");
        const bool letter = v.checked("LetterFormat");
        const std::uint8_t grouping = pendGroupingOf(v);
        const dao::Date upto = v.date("DateUpto");
        // The older reports take their date through RptDate and need it to be set, so it is
        // checked before the ticks.
        if (v.text("ContinueWith") == kPendOld) {
            if (upto.isZero()) {
                widgets::MsgBox("Invalid Report Date");
                return;
            }
            if (ticked.empty()) {
                widgets::MsgBox("No Record Found", widgets::msgbox::Exclamation);
                return;
            }
            // Takes either older class, as both have the members used here. It prints with the
            // letter's number or the list's, and does nothing more when no layout could be
            // settled.
            auto print = [&](auto r, std::int16_t listId, std::int16_t letterId) {
                r->iGrpOrder = grouping;
                rptlists::takeHolderCodes(v, rptlists::kPlainPickers, *r);
                r->bLetterFormat = letter;
                r->RptDate(dao::Variant(upto));
                if (pendDefinition(req, letter ? letterId : listId)) req.print(r);
            };
            // The lapsed class picks its accounts by the filters; the ticks only let OK go on.
            if (reportType != 1) return print(std::make_shared<clsPrRDLapsAcntList>(), 1171, 1172);
            auto r = std::make_shared<clsPrRDPending>(agency);
            r->rdIds = ticked;
            return print(r, 1153, 1169);
        }
        // The letter is asked about first because an E-Mail choice may remain from earlier while
        // no letter is wanted. This road comes before the test for ticks, as it covers the whole
        // grid.
        if (letter && v.text("SendTo") == kPendEmail) {
            pendingMailLetter(req, grouping, agency);
            return;
        }
        if (ticked.empty()) {
            widgets::MsgBox("No record Selected", widgets::msgbox::Exclamation);
            return;
        }
        auto r = std::make_shared<clsPrRDPendingNew>(agency);
        r->iGrpOrder = grouping;
        // The wish is passed on as it stands; the report drops it when the grouping is neither
        // locality nor branch.
        r->bFamilySecond = v.text("SecCriteria") == kPendFamily;
        r->bLetterFormat = letter;
        // Anything but the account order sorts by name, an empty value included.
        r->bNameWise = v.text("OrderBy") != kPendByAccount;
        r->dDateUpto = upto;
        r->rdIds = ticked;
        // The newer report has a number for the list and another for the letter, as the older one
        // has.
        if (pendDefinition(req, letter ? 1179 : 1178)) req.print(r);
    };
}

void registerReportFormsPending(const shell::FormRegistrar& add)
{
    add("frmPrRDPending", [](const shell::FormCall& c) {
        // A menu call gives the type as its first argument. Other calls, and a menu call without
        // arguments, open the pending list, type 1.
        const std::uint8_t type =
            c.method == "Menu" && !c.args.empty() ? static_cast<std::uint8_t>(c.args[0].toLong()) : std::uint8_t{1};
        // Read once for each opening and given to both the form and its start function, so the
        // grid and the print work out dues by the same rules.
        const RDAgencyRules agency = currentRDAgencyRules();
        ui::OpenRptParams(pendingFormDesc(type, agency), pendingFormStart(type, agency), shell::mainWindowWidget());
    });
}

}  // namespace kd::schemes::rd
