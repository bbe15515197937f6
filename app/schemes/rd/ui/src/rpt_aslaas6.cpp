/*
 * Prints ASLAAS-6 schedules for the chosen lots. startRun reads the lots' transactions, has them
 * split into parts under the agency's limit, and writes one work table row for each part, which
 * replaces the report's own query. It also sums each schedule beforehand, because the heading
 * needs totals before any row is walked. BeforeGroup then copies the current schedule's sums into
 * sch_, which the heading tokens read, while the closing figures come from group totals of the
 * printed rows. The lots must be set before the report runs.
 */
#include <rd/rpt_aslaas6.h>

#include <rd/rd_posting_util.h>
#include <kd/data/db_helpers.h>
#include <ui/rpttokens.h>
#include "rpt_holder_common.h"

#include <rd/aslaas_reads.h>
#include <rd/aslaas_schedule.h>
#include <rd/lot_book.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/periods.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/scheme_agency.h>
#include <quillon/rpt_print.h>
#include <shell/agency_state.h>
#include <widgets/messages.h>

#include <kd/data/row_reads.h>
#include <dao/text.h>

#include <map>
#include <set>

namespace kd::schemes::rd {

namespace {

using quillon::clsRptDescribed;

// Digits are grouped the Indian way and paise are not shown: 1234567 prints as 12,34,567.
constexpr const char* kAsF0 = "##,##,##,##0";

std::string asF0(dao::Currency c) { return data::modLibMisc::FormatIndian(c, kAsF0); }
// The caption of the tax line: its rate, or the net when no tax is due.
std::string asTdsCaption(const AslaasCommission& c, const char* tail)
{
    // The tail lets the heading end the caption in "% :" and the totals in "%"; without a tax rate
    // it is not used.
    if (c.tdsRate <= dao::Currency()) return std::string("Net Amount to Deposit");
    return "TDS Add On Comm. @" + c.tdsRate.toString() + tail;
}

// "Apr2005", or "Jan2005-Mar2005" for a range of months ("012005-032005").
std::string asMonths(const std::string& raw)
{
    const std::string s = dao::trim(raw);
    auto one = [&](const std::string& m) -> std::string {
        // Text shorter than six characters is returned as it is, since it cannot hold a month and
        // a year.
        if (m.size() < 6) return m;
        // "042005" gives month 4 and prints "Apr2005". A month outside 1 to 12, including the 0
        // that atoi gives for letters, keeps its two characters, so "132005" prints unchanged.
        const int month = std::atoi(m.substr(0, 2).c_str());
        return (month >= 1 && month <= 12 ? data::shortMonthName(month) : m.substr(0, 2)) + m.substr(2, 4);
    };
    if (s.empty()) return {};
    // With 13 or more characters the second month starts after the separator at index 6. With 8 to
    // 12 the last six characters are taken, so "012005032005" also prints "Jan2005-Mar2005".
    if (s.size() > 7) return one(s.substr(0, 6)) + "-" + one(s.substr(s.size() >= 13 ? 7 : s.size() - 6));
    return one(s);
}

// A schedule row: its transaction and its part.
struct AsWorkRow {
    // Not owned: it points into the vector of transactions in startRun, which must neither grow
    // nor end while the rows are in use.
    const AslaasTran* tran = nullptr;
    std::int32_t currSub = 0, subCount = 0;
    // schKey names the schedule the row belongs to and is the column the report groups by.
    std::string schKey, narr;
    // balAfter is the account's balance once this part is added, not once the whole transaction
    // is.
    dao::Currency subAmount, repay, penalty, rebate, balAfter;
    dao::Date lastDepo;
};

// The run's work table, a row a deposit, repayment or part in print order:
// the transaction's columns as read (texts cut to the table's sizes, a
// missing date left Null) and the row's own.
ui::RptWorkColumns<AsWorkRow> asWorkColumns()
{
    using dao::DataType;
    using data::Fld;
    using data::Text;
    using W = AsWorkRow;
    // Both helpers turn a member pointer into a column reader: tran reads from the transaction
    // itself, line from the AslaasLine inside it.
    const auto tran = [](auto member) { return [member](const W& w) { return dao::Variant((*w.tran).*member); }; };
    const auto line = [](auto member) { return [member](const W& w) { return dao::Variant(w.tran->line.*member); }; };
    // The tokens look these names up at print time, so a renamed column must be renamed there too.
    // Acnt_No holds the key used for splitting, while sAcnt_No holds the number that is printed.
    return ui::RptWorkColumns<W>()
        .add(Fld("Seq", DataType::Long))
        .add(Text("Sch_Key", 24), &W::schKey)
        .add(Fld("Form_Grp", DataType::Long), line(&AslaasLine::formGrp))
        .add(Fld("CurrSub", DataType::Long), &W::currSub)
        .add(Fld("SubCount", DataType::Long), &W::subCount)
        .add(Fld("Tran_Idno", DataType::Long), line(&AslaasLine::tranId))
        .add(Fld("Rd_Idno", DataType::Long), tran(&AslaasTran::rdId))
        .add(Fld("Agnt_Sno", DataType::Long), tran(&AslaasTran::agnt))
        .cut(Text("Indv_NmPst", 50), tran(&AslaasTran::name))
        .cut(Text("Indv_Add", 200), tran(&AslaasTran::address))
        .add(Text("Acnt_No", 20), line(&AslaasLine::acntKey))
        .cut(Text("sAcnt_No", 20), tran(&AslaasTran::acntNo))
        .cut(Text("Card_No", 20), tran(&AslaasTran::cardNo))
        .add(Fld("Deno_Amt", DataType::Currency), line(&AslaasLine::deno))
        .add(Fld("Tran_Date", DataType::Date), tran(&AslaasTran::tranDate))
        .add(Fld("Tran_Amt", DataType::Currency), line(&AslaasLine::amount))
        .add(Fld("Tran_Type", DataType::Byte), line(&AslaasLine::tranType))
        .add(Fld("Depo_By", DataType::Byte), line(&AslaasLine::depoBy))
        .add(Fld("SubTranAmt", DataType::Currency), &W::subAmount)
        .add(Fld("Repay_Amt", DataType::Currency), &W::repay)
        .add(Fld("Pnlt_Amt", DataType::Currency), &W::penalty)
        .add(Fld("Rebate_Amt", DataType::Currency), &W::rebate)
        .add(Text("Narr", 30), &W::narr)
        .cut(Text("For_Mnth", 20), tran(&AslaasTran::forMonths))
        .cut(Text("Chk_No", 15), tran(&AslaasTran::chqNo))
        .cut(Text("Chk_Bank", 40), tran(&AslaasTran::chqBank))
        .date("Chk_Date", [](const W& w) { return w.tran->chqDate; })
        .add(Fld("Depo_Date", DataType::Date), tran(&AslaasTran::depoDate))
        .add(Fld("TDS_Rate", DataType::Currency), tran(&AslaasTran::tds))
        .add(Fld("Bal_After", DataType::Currency), &W::balAfter)
        .date("Last_Depo", &W::lastDepo);
}

}  // namespace

// describe runs before this class's members exist, so it may store the pointer in its tokens but
// must not read anything through it.
clsPrRDAslass6::clsPrRDAslass6() : clsSchemeRpt(describe(this), gdbPos)
{
    // The agency filter is the build's.
    setAgencyColumn("");
}

clsPrRDAslass6::~clsPrRDAslass6() = default;

void clsPrRDAslass6::startRun()
{
    dao::Database db = Database();
    // Group mode limits the reading to the current agent; otherwise 0 is passed in its place.
    const std::vector<AslaasTran> trans =
        readAslaasLots(db, lots, gbGroupMode ? static_cast<std::int32_t>(gnAgntSno) : 0);
    std::vector<AslaasLine> lines;
    // One line for each transaction, in the same order, because a part's line index is used on
    // trans as well.
    for (const AslaasTran& t : trans) lines.push_back(t.line);
    // Load refused a limit of 0 or less before the run started.
    const AslaasSplit split = splitAslaasLots(lines, schemeAgency(AgentScheme::RD).aslassLimit);
    // Part 2 of lot 1205 gets the key "1205/2". The work table stores the same text, and
    // BeforeGroup uses it to find the schedule's sums.
    const auto keyOf = [&trans](const AslaasPart& p) {
        return std::to_string(trans[p.line].line.formGrp) + "/" + std::to_string(p.currSub);
    };
    // What each schedule holds, for its heading and counts.
    struct Sums {
        Schedule sch;
        // Sets, so that an account or card appearing in several parts of a schedule counts once.
        std::set<std::string> numbered, cards;
    };
    std::map<std::string, Sums> sums;
    for (const AslaasPart& p : split.parts) {
        const AslaasTran& t = trans[p.line];
        Sums& s = sums[keyOf(p)];
        s.sch.formGrp = t.line.formGrp;
        // Each part overwrites the date and the tax flag, so the last part of a schedule decides
        // them.
        s.sch.depoDate = t.depoDate;
        s.sch.bearsTds = t.tds > dao::Currency();
        s.sch.amount += p.amount;
        // A repayment is counted within the amount as well: a part of 500 with type 3 adds 500 to
        // both sums, so repay is a share of amount and not an extra.
        if (t.line.tranType == 3) s.sch.repay += p.amount;
        s.sch.fee += p.penalty;
        s.sch.rebate += p.rebate;
        // Parts with no account number, or with one of 15 or more characters, count as new, once
        // for each part. Other accounts are counted by distinct number: three parts of one account
        // make one old account.
        if (t.line.acntKey == kAslaasNoNumber || t.acntNo.size() >= 15)
            ++s.sch.newAccounts;
        else
            s.numbered.insert(t.acntNo);
        // A blank card number is left out of the pass book count.
        if (!t.cardNo.empty()) s.cards.insert(t.cardNo);
    }
    // Sums from an earlier run are dropped first, so schedules no longer selected do not linger.
    schedules_.clear();
    // Map order is text order, with "10/1" before "9/1". That does no harm, because schedules are
    // looked up by key and the print order follows the work table.
    for (auto& [key, s] : sums) {
        s.sch.oldAccounts = static_cast<int>(s.numbered.size());
        s.sch.passBooks = static_cast<int>(s.cards.size());
        schedules_[key] = s.sch;
    }

    std::map<std::int32_t, AslaasBefore> before;  // by transaction: carried from part to part
    std::vector<AsWorkRow> rows;
    for (const AslaasPart& p : split.parts) {
        const AslaasTran& t = trans[p.line];
        auto [it, fresh] = before.try_emplace(t.line.tranId);
        // The earlier balance is read once for each transaction, at its first part. From 1000,
        // parts of 300 and 200 then show balances of 1300 and 1500; reading again at the second
        // part would lose the 300.
        if (fresh) it->second = readAslaasBefore(db, t);
        it->second.balance += p.amount;
        AsWorkRow& row = rows.emplace_back(AsWorkRow{.tran = &t});
        row.schKey = keyOf(p);
        row.currSub = p.currSub;
        row.subCount = p.subCount;
        row.subAmount = p.amount;
        // Zero for everything but type 3, so the group total of this column is the schedule's
        // repayments.
        row.repay = t.line.tranType == 3 ? p.amount : dao::Currency();
        row.penalty = p.penalty;
        row.rebate = p.rebate;
        row.narr = p.narr;
        // Taken after the part has been added above, so the row shows the balance including
        // itself.
        row.balAfter = it->second.balance;
        row.lastDepo = it->second.lastDepo;
    }
    // The rows point into trans, which ends with this method, so the table has to be filled here.
    // Keeping it in a member lets it outlast the call.
    workTable_ = fillRunTable(asWorkColumns(), rows);
}

bool clsPrRDAslass6::Load()
{
    // The agency's RD branch heads every schedule.
    branchName_ = data::rules::GetAgentBranch(5);
    // Cleared so that nothing from an earlier load shows before the first schedule is reached.
    sch_ = {};
    // A limit of 0 or less would cut nothing right: said before anything is built.
    const std::string refusal = splitAslaasLots({}, schemeAgency(AgentScheme::RD).aslassLimit).refusal;
    // Splitting an empty list still checks the limit, so a text here concerns the limit alone.
    // Returning false skips the base class's Load.
    if (!refusal.empty()) {
        widgets::MsgBox(refusal, widgets::msgbox::Exclamation | widgets::msgbox::OKOnly);
        return false;
    }
    return clsSchemeRpt::Load();
}

// Runs before a schedule's heading is printed, which is why sch_ must be set here and not while
// its rows are walked.
void clsPrRDAslass6::BeforeGroup(std::int16_t nGrpID)
{
    clsSchemeRpt::BeforeGroup(nGrpID);
    // Group 11 is the schedule, as declared in describe.
    if (nGrpID != 11) return;
    // Every schedule after the first starts a page.
    pages_.beginLetter(*this);
    // A key without sums gives an empty schedule, so the previous one's figures are not printed
    // again.
    const auto it = schedules_.find(posting::textOf(Value("Sch_Key")));
    sch_ = it == schedules_.end() ? Schedule{} : it->second;
    // The TDS lines (field set 4) print only for a lot that bears TDS.
    if (std::shared_ptr<quillon::clsRptPrint> run = oReport()) {
        // Both cases are set explicitly, because the state left by the previous schedule would
        // otherwise carry over.
        if (sch_.bearsTds)
            run->EnableFldSet(4);
        else
            run->DisableFldSet(4);
    }
}

// The tokens keep the raw pointer and read through it while printing, so the report must live as
// long as its description is in use.
quillon::RptDescription clsPrRDAslass6::describe(clsPrRDAslass6* self)
{
    quillon::RptDescription d;
    d.reportId = kAslaasReport;
    d.captions = {"RD Form ASLAAS-6", "", ""};
    d.rows.sql = "SELECT 0 AS Seq WHERE 1 = 0";  // the run's work table replaces it
    d.rows.defaultOrder = "Seq";
    // The id 11 is repeated in BeforeGroup and in the group totals and counts of totalTokens;
    // change them together.
    d.groups = {{.id = 11, .column = "Sch_Key"}};
    // Each call returns a fresh list that the loop keeps alive, so its tokens can be moved out
    // instead of copied.
    for (auto part : {headingTokens, rowTokens, totalTokens})
        for (quillon::RptDescToken& t : part(self)) d.tokens.push_back(std::move(t));
    return d;
}

// The agency, the lot and its figures, at the head of each schedule.
std::vector<quillon::RptDescToken> clsPrRDAslass6::headingTokens(clsPrRDAslass6* me)
{
    using namespace quillon;
    // Worked out again at each use from the sch_ of that moment, so the figures follow the
    // schedule being printed.
    auto lotFigures = [me] {
        const Schedule& s = me->sch_;
        return aslaasCommission(s.depoDate, s.amount, s.repay, s.fee, s.rebate, s.bearsTds, gbTDSRound);
    };
    auto label = [me](bool alwaysSerial) {
        std::string l = LotBook::lotLabel(me->sch_.formGrp, me->sch_.depoDate, gbAslassMonthWise);
        // A label ending in "000" loses those three characters unless the full serial is asked
        // for. A label that is just "000" stays, as the cut would leave it empty.
        if (!alwaysSerial && l.size() > 3 && l.compare(l.size() - 3, 3, "000") == 0) l.resize(l.size() - 3);
        return l;
    };
    // A function and not a value, so the renewal date is looked up while printing. When there is
    // none, one token prints a dotted line and the other stays blank.
    auto renewal = [] { return data::rules::GetAgencyRenewal(5); };
    // The tokens run long after this function has returned, so they capture the helpers by value;
    // a reference to a local would dangle.
    return {
        rptRunTime("ACCOUNTOFFICENAME", [me](clsRptDescribed&) { return dao::Variant(me->branchName_); }),
        rptRunTime("RDAGNTCODE", [](clsRptDescribed&) { return dao::Variant(data::rules::GetAuthorityNumber(5)); }),
        rptRunTime("VALDATE", [renewal](clsRptDescribed&) {
            return dao::Variant(renewal().isZero() ? std::string("Validated Upto :..................")
                                                   : "Validated Upto : " + renewal().toDmy());
        }),
        rptRunTime("GHAGNCYVLDTUPTO", [renewal](clsRptDescribed&) {
            return renewal().isZero() ? dao::Variant(std::string()) : dao::Variant(renewal());
        }),
        rptRunTime("GRPNO", [label](clsRptDescribed&) { return dao::Variant(label(false)); }),
        rptRunTime("LIST NO", [label](clsRptDescribed&) { return dao::Variant(label(true)); }),
        rptRunTime("ASLASSDEPODATE", [me](clsRptDescribed&) { return dao::Variant(me->sch_.depoDate); }),
        rptRunTime("SCHLDDATE", [me](clsRptDescribed&) { return dao::Variant(me->sch_.depoDate); }),
        rptRunTime("GHTDSRATE", [=](clsRptDescribed&) { return asTdsCaption(lotFigures(), "% :"); }),
        rptRunTime("GHTOTSCHLDAMT", [me](clsRptDescribed&) { return ui::rptAmountText(me->sch_.amount); }),
        rptRunTime("GHLESSCOMMDUE", [=](clsRptDescribed&) { return ui::rptAmountText(lotFigures().commission); }),
        rptRunTime("GHADDDFLTFEE", [me](clsRptDescribed&) { return ui::rptAmountText(me->sch_.fee); }),
        rptRunTime("GHLESSREBATEAMT", [me](clsRptDescribed&) { return ui::rptAmountText(me->sch_.rebate); }),
        rptRunTime("GHTDSAMT", [=](clsRptDescribed&) { return ui::rptAmountText(lotFigures().tds); }),
        rptRunTime("GHNETPBLEAMT", [=](clsRptDescribed&) { return ui::rptAmountText(lotFigures().lotNet); }),
    };
}

// A deposit of the schedule.
std::vector<quillon::RptDescToken> clsPrRDAslass6::rowTokens(clsPrRDAslass6* me)
{
    using namespace quillon;
    auto cur = [me](const char* c) { return aslaasCurrencyOf(me->Value(c)); };
    // Zero prints as blank, so empty penalty and rebate columns stay clear. The column name is
    // kept as a pointer, so pass a string literal.
    auto blankForNone = [cur](const char* column) {
        return [cur, column](clsRptDescribed&) {
            const dao::Currency c = cur(column);
            return c == dao::Currency() ? std::string() : ui::rptAmountText(c);
        };
    };
    return {
        quillon::rptTextColumn("SUBSCRIBERNAME", "Indv_NmPst"),
        quillon::rptTextColumn("INDVADD", "Indv_Add"),
        rptRunTime("ACCOUNTNO",
                   [me](clsRptDescribed&) {
                       const std::string key = posting::textOf(me->Value("Acnt_No"));
                       const std::string no = posting::textOf(me->Value("sAcnt_No"));
                       // The key decides whether a number is shown: the no-number key, or a key of
                       // 15 or more characters, prints blank.
                       return dao::Variant(key == kAslaasNoNumber || key.size() >= 15 ? std::string() : no);
                   }),
        quillon::rptTextColumn("CARDNO", "Card_No"),
        rptRunTime("DENOMINATION", [=](clsRptDescribed&) { return asF0(cur("Deno_Amt")); }),
        rptRunTime("CNTDEPO",
                   [=](clsRptDescribed&) {
                       const dao::Currency deno = cur("Deno_Amt");
                       const dao::Currency amt = cur("SubTranAmt");
                       std::string months = "0";
                       // Without a denomination the count stays "0", which also avoids dividing by
                       // zero.
                       if (deno > dao::Currency()) {
                           // Multiplying by Scale before dividing keeps the fraction of a month:
                           // an amount of 250 at a denomination of 100 gives 2.5 times Scale
                           // units, which is 2.5 months.
                           const dao::Currency n = dao::Currency::fromUnits(
                               amt.units() * dao::Currency::Scale / deno.units());
                           months = n.toString();
                       }
                       return "Rs." + ui::rptAmountText(deno) + " * " + months;
                   }),
        rptRunTime("AMOUNT", [=](clsRptDescribed&) { return asF0(cur("SubTranAmt")); }),
        rptRunTime("LOANREPAYED",
                   [=](clsRptDescribed&) {
                       // Only a repayment, type 3, prints its amount here; other rows give a plain
                       // 0.
                       return data::longOf(me->Value("Tran_Type")) == 3 ? dao::Variant(asF0(cur("SubTranAmt"))) : dao::Variant(0);
                   }),
        rptRunTime("PENALTY", blankForNone("Pnlt_Amt")),
        rptRunTime("REBATE", blankForNone("Rebate_Amt")),
        rptRunTime("DEPODUR", [=](clsRptDescribed&) { return asMonths(posting::textOf(me->Value("For_Mnth"))); }),
        rptRunTime("REMARK",
                   [=](clsRptDescribed&) {
                       // The notes are added in a fixed order, so a part with no account number
                       // and a rebate gets " New Adv. Depo." after its narration.
                       std::string r = posting::textOf(me->Value("Narr"));
                       if (posting::textOf(me->Value("Acnt_No")) == kAslaasNoNumber) r += " New";
                       if (cur("Rebate_Amt") > dao::Currency()) r += " Adv. Depo.";
                       return r;
                   }),
        quillon::rptTextColumn("CHK_NO", "Chk_No"),
        quillon::rptTextColumn("CHK_BANK", "Chk_Bank"),
        ui::rpttok::date("CHK_DATE", "Chk_Date"),
        rptRunTime("BAT", [=](clsRptDescribed&) { return asF0(cur("Bal_After")); }),
        ui::rpttok::date("DLT", "Last_Depo"),
    };
}

// The schedule's totals and the commission and tax worked out from the rows walked.
std::vector<quillon::RptDescToken> clsPrRDAslass6::totalTokens(clsPrRDAslass6* me)
{
    using namespace quillon;
    // Totals of the rows walked in the schedule, exact to the paisa.
    auto walked = [me](const char* token) { return aslaasCurrencyOf(me->Token(token)); };
    // Uses the same calculation as the heading, but on totals gathered from the printed rows. The
    // date and the tax flag still come from sch_, as they are not summed.
    auto figures = [me, walked] {
        const Schedule& s = me->sch_;
        return aslaasCommission(s.depoDate, walked("kdAsAmt"), walked("kdAsRepay"), walked("kdAsFee"),
                                walked("kdAsRebate"), s.bearsTds, gbTDSRound);
    };
    // The four kdAs totals are working values that walked reads back for the figures below. Their
    // "0.00" format keeps the paise, which a format without decimals would lose before the
    // commission is worked out.
    std::vector<RptDescToken> t = {
        rptGroupTotal("kdAsAmt", 11, "SubTranAmt", "0.00"),
        rptGroupTotal("kdAsRepay", 11, "Repay_Amt", "0.00"),
        rptGroupTotal("kdAsFee", 11, "Pnlt_Amt", "0.00"),
        rptGroupTotal("kdAsRebate", 11, "Rebate_Amt", "0.00"),
        rptCount("SR", 11),
        rptCount("TOTALENTRIES", 11),
        rptRunTime("OLDACCOUNTS", [me](clsRptDescribed&) { return dao::Variant(me->sch_.oldAccounts); }),
        rptRunTime("NEWACCOUNTS", [me](clsRptDescribed&) { return dao::Variant(me->sch_.newAccounts); }),
        rptRunTime("NOOFPASSBOOKS", [me](clsRptDescribed&) { return dao::Variant(me->sch_.passBooks); }),
        rptRunTime("SNETAMOUNT",
                   [=](clsRptDescribed&) { return data::modLibMisc::AmountInWords(figures().net); }),
        rptRunTime("COMMISSION", [=](clsRptDescribed&) { return ui::rptAmountText(figures().commission); }),
        rptRunTime("INCENTIVE", [=](clsRptDescribed&) { return ui::rptAmountText(figures().incentive); }),
        rptRunTime("NETAMOUNT1", [=](clsRptDescribed&) { return ui::rptAmountText(figures().lessCommission); }),
        rptRunTime("COLLECTION",
                   [=](clsRptDescribed&) {
                       const AslaasCommission c = figures();
                       // The same test as in asTdsCaption: with a tax rate this is the tax,
                       // otherwise the lot's net, which goes with the caption "Net Amount to
                       // Deposit".
                       return ui::rptAmountText(c.tdsRate > dao::Currency() ? c.tds : c.lotNet);
                   }),
        rptRunTime("TDSRATE", [=](clsRptDescribed&) { return asTdsCaption(figures(), "%"); }),
        rptRunTime("TDSAMT", [=](clsRptDescribed&) { return ui::rptAmountText(figures().tds); }),
        rptRunTime("NETAMT", [=](clsRptDescribed&) { return ui::rptAmountText(figures().net); }),
    };
    // The layouts print each walked total under more than one name.
    static const std::pair<const char*, const char*> shownAs[] = {
        {"TOTAMOUNT", "kdAsAmt"},   {"TOTAMOUNT1", "kdAsAmt"}, {"NETAMOUNT", "kdAsAmt"},    {"TOTPENALTY", "kdAsFee"},
        {"TOTPENALTY1", "kdAsFee"}, {"TOTREBATE", "kdAsRebate"}, {"TOTREBATE1", "kdAsRebate"}};
    // Each printed name gets its own token reading the kept total. The captured pointer refers to
    // a literal in the static table, so it stays valid after the return.
    for (const auto& [shown, kept] : shownAs)
        t.push_back(rptRunTime(shown, [walked, kept](clsRptDescribed&) { return ui::rptAmountText(walked(kept)); }));
    return t;
}

// params is a copy, so forcing the output to the screen does not change the caller's settings.
void printAslaasSchedule(ui::RptEngine& engine, const quillon::clsRptID& id, const std::vector<std::int32_t>& lots,
                         quillon::clsRptPrintParams params)
{
    auto report = std::make_shared<clsPrRDAslass6>();
    // Must be set before print, because startRun reads the lots from the report.
    report->lots = lots;
    params.bPrintToScreen = true;
    engine.print(report, id, params);
}

}  // namespace kd::schemes::rd
