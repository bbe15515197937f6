/*
 * Runs the entry of RD deposits for one deposit date and branch, from offering the due accounts to
 * putting the posted deposits into lots. The window's rows live in a work table made by the
 * constructor; a Form_Grp of 0 there marks a row that is in no lot. Offers, the check of a typed
 * account and the list of due clients share the WHERE of dueWhere. The steps build on one another:
 * figures prices a row, post writes it, checkGroup judges a selection and group makes the lot. A
 * row in a lot must be un-grouped before remove takes it.
 */
#include <rd/lot_book.h>
#include <rd/aslaas_groups.h>
#include <rd/rd_posting_util.h>
#include <rd/records.h>

#include <kd/data/db_helpers.h>
#include <kd/data/current_agency.h>
#include <kd/data/getname.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_rates.h>
#include <rd/rules_rd.h>
#include <kd/data/scheme_tables.h>
#include <kd/data/tables.h>
#include <kd/data/work_tables.h>

#include <dao/format.h>
#include <dao/query_where.h>

#include <algorithm>
#include <cstdio>

namespace kd::schemes::rd {

namespace {

// A deposit of the work table with the account's figures beside it.
struct LbWorkDeposit {
    // Filled through the nested part of rowMap. The three fields below hold raw columns, which
    // deposits() turns into instalmentsBefore, gap and depoBy of the LotDeposit.
    LotDeposit d;
    std::int32_t denoCnt = 0;
    std::int32_t gapMnth = 0;
    std::int32_t depoBy = 0;

    static const dao::RowMap<LbWorkDeposit>& rowMap()
    {
        using D = LotDeposit;
        using W = LbWorkDeposit;
        // The names up to Indv_NmPst are mapped on a plain LotDeposit, and inside(&W::d) then
        // makes them fill the member d. A column added after that call has to go to a field of
        // LbWorkDeposit itself.
        static const dao::RowMap<W> map = dao::RowMap<D>()
                                              .add("Tran_Idno", &D::tranId)
                                              .add("RD_Idno", &D::rdId)
                                              .add("Indv_Sno", &D::indvSno)
                                              .add("Acnt_No", &D::acntNo)
                                              .add("Card_No", &D::cardNo)
                                              .add("Deno_Amt", &D::deno)
                                              .add("Tran_Amt", &D::amount)
                                              .add("Pnlt_Amt", &D::penalty)
                                              .add("Rebate_Amt", &D::rebate)
                                              .add("Due_Collection", &D::dueCollection)
                                              .add("DtDueOn", &D::dueOn)
                                              .add("Chk_Bank", &D::bank)
                                              .add("Chk_No", &D::chequeNo)
                                              .add("Indv_NmPst", &D::name)
                                              .inside(&W::d)
                                              .add("Deno_Cnt", &W::denoCnt)
                                              .add("Gap_Mnth", &W::gapMnth)
                                              .add("Depo_By", &W::depoBy);
        return map;
    }
};

// A deposit row of the work table, as a row's post and delete check it.
struct LbWorkRow {
    // Readers pick a few of these columns with only(), so a field whose column is not in the
    // SELECT keeps its default and says nothing about the row.
    std::int32_t tranId = 0;
    std::int32_t rdId = 0;
    std::int32_t formGrp = 0;
    dao::Currency amount;
    std::int32_t depoBy = 0;

    static const dao::RowMap<LbWorkRow>& rowMap()
    {
        using W = LbWorkRow;
        static const dao::RowMap<W> map = dao::RowMap<W>()
                                              .add("Tran_Idno", &W::tranId)
                                              .add("RD_Idno", &W::rdId)
                                              .add("Form_Grp", &W::formGrp)
                                              .add("Tran_Amt", &W::amount)
                                              .add("Depo_By", &W::depoBy);
        return map;
    }
};

// The account and lot of a deposit of the window's work table `work`.
std::optional<LbWorkRow> lbWorkRow(dao::Database& db, const std::string& work, std::int32_t tranId)
{
    // A table name cannot be bound as a parameter, so it is joined into the text and the id alone
    // is bound. An empty result means the window holds no such deposit, which post and remove turn
    // into a refusal.
    return data::readFirstRow(db, "SELECT RD_Idno, Form_Grp FROM " + work + " WHERE Tran_Idno = ?", {tranId},
                              LbWorkRow::rowMap().only({"RD_Idno", "Form_Grp"}));
}

// Goes to the first of the next month and one day back, so month lengths and leap years need no
// table. It counts on serial() carrying month 13 over: for 15 Dec 2024, serial(2024, 13, 1) is 1
// Jan 2025, and the day before is 31 Dec 2024.
dao::Date lastOfMonth(dao::Date d) { return dao::dateAdd("d", -1, dao::Date::serial(d.year(), d.month() + 1, 1)); }

}  // namespace

const dao::RowMap<LotEntry>& LotEntry::rowMap()
{
    using L = LotEntry;
    // The one-letter names are the column aliases in the SELECT of lots(); change them in both
    // places together.
    static const dao::RowMap<L> map =
        dao::RowMap<L>().add("G", &L::formGrp).add("D", &L::depoDate).add("R", &L::tdsRate).add("T", &L::total);
    return map;
}

std::string LotGroupCheck::message() const
{
    const std::string l = limit.toString();
    switch (verdict) {
    case Verdict::NoDeposits: return "No deposit available for group";
    case Verdict::Refused: return "One Group Can't have Cash Deposit Sum More than " + l + "!!";
    case Verdict::AskBelow: return "Deposit Sum is Less than " + l + "!!...Continue?";
    case Verdict::Ready: break;
    }
    // Ready has nothing to tell the user, so its text is empty.
    return {};
}

// The handle is moved into db_, so groups_ is built from db_ and not from the parameter, which is
// spent by then. The deposit date loses its time of day, because it is compared with whole days
// such as the due dates of cheques.
LotBook::LotBook(dao::Date depoDate, std::int32_t branch, dao::Currency cashLimit, RDAgencyRules agency,
                 dao::Database db)
    : db_(std::move(db)), depoDate_(depoDate.dateOnly()), branch_(branch), limit_(cashLimit), agency_(agency),
      // Its lots are the grouping window's: made, dated and read with the same steps.
      groups_(std::make_unique<AslaasGroups>(agency, db_))
{
    workTable_ = std::make_unique<data::WorkTable>(db_, data::kLotWorkTablePrefix, data::tables::TmpRD_Tran());
}

// Defaulted here, where aslaas_groups.h is included, because deleting through the unique_ptr needs
// the complete type of AslaasGroups.
LotBook::~LotBook() = default;

dao::Date LotBook::dueFrom() const
{
    // Six months back, from the first of that month. Early in the year the month number falls to
    // zero or below and serial() has to carry it into the year before: March 2024 gives month -3,
    // which is 1 Sep 2023.
    return dao::Date::serial(depoDate_.year(), depoDate_.month() - 6, 1);
}

dao::Date LotBook::dueUpto() const { return lastOfMonth(depoDate_); }

// The accounts of the branch whose next due date is in the entry window, of
// the agency in group mode: the WHERE both the due accounts and the due
// clients are read with.
std::string LotBook::dueWhere(std::vector<dao::Variant>& p) const
{
    // DateValue drops the time of day, so an account due at some hour of the last day still falls
    // inside the window.
    std::string where = " FROM RD_Main WHERE Brnc_Sno = ? AND DateValue(FUP_Date) >= ? AND DateValue(FUP_Date) <= ?";
    // The assignment replaces whatever p held, so a caller runs this before it binds anything of
    // its own. The values stand in the order of the question marks, and andBound adds later ones
    // behind them.
    p = {branch_, dueFrom(), dueUpto()};
    if (agency_.groupMode) dao::andBound(where, p, "Agnt_Sno = ?", {agency_.agntSno});
    return where;
}

// The due accounts not past maturity, at most five months behind (FUP_Date +
// 5 months on or after the deposit date), of the client when one is given.
std::vector<std::int32_t> LotBook::dueAccounts(std::int32_t rdId, std::int32_t indvSno) const
{
    std::vector<dao::Variant> p;
    std::string sql = "SELECT RD_IdNo" + dueWhere(p);
    // This start is later than the one from dueFrom and so decides. For a deposit on 15 Jul 2024
    // the shared window opens on 1 Jan 2024, but an account must be due on or after 15 Feb 2024 to
    // be listed.
    dao::andBound(sql, p, "FUP_Date < Mat_Date AND DateValue(FUP_Date) >= ?", {dao::dateAdd("m", -5, depoDate_)});
    // Zero or less for either id means no restriction: offeredAccounts passes 0 as the account to
    // get them all, while acceptAccount passes one id and looks whether anything comes back.
    if (rdId > 0) dao::andBound(sql, p, "RD_IdNo = ?", {rdId});
    if (indvSno > 0) dao::andBound(sql, p, "Indv_Sno = ?", {indvSno});
    std::vector<std::int32_t> ids;
    for (const dao::Variant& id : data::firstColumn(db_, sql + " ORDER BY RD_IdNo", p)) ids.push_back(data::longOf(id));
    return ids;
}

std::vector<std::int32_t> LotBook::dueClients() const
{
    std::vector<dao::Variant> p;
    // Applies just the shared window, without the maturity and five-month conditions of
    // dueAccounts, so a client can be listed here and still have no account to offer.
    const std::string sql = "SELECT DISTINCT Indv_Sno" + dueWhere(p) + " ORDER BY Indv_Sno";
    std::vector<std::int32_t> ids;
    for (const dao::Variant& id : data::firstColumn(db_, sql, p)) ids.push_back(data::longOf(id));
    return ids;
}

bool LotBook::acceptAccount(std::int32_t rdId, const std::vector<std::int32_t>& otherRows, std::int32_t indvSno) const
{
    // An account may stand on one row only. The rest is left to dueAccounts, so that a typed
    // account is held to the same rule as the offered ones.
    if (rdId <= 0 || std::find(otherRows.begin(), otherRows.end(), rdId) != otherRows.end()) return false;
    return !dueAccounts(rdId, indvSno).empty();
}

std::vector<std::int32_t> LotBook::offeredAccounts(const std::vector<std::int32_t>& otherRows,
                                                   std::int32_t indvSno) const
{
    std::vector<std::int32_t> out;
    for (std::int32_t id : dueAccounts(0, indvSno))
        if (std::find(otherRows.begin(), otherRows.end(), id) == otherRows.end()) out.push_back(id);
    return out;
}

std::string LotBook::whyNotOffered(const std::string& typed, bool byCard, const std::vector<std::int32_t>& otherRows,
                                   std::int32_t indvSno) const
{
    const std::string what = (byCard ? "card number " : "account number ") + typed;
    // Looks the number up in this branch without any due condition, since the account sought is
    // one that the due list left out. If several accounts carry the number, the one with the
    // lowest RD_IdNo is explained.
    const std::optional<RDAccount> a =
        data::readFirstRow(db_,
                           std::string("SELECT * FROM RD_Main WHERE Brnc_Sno = ? AND ") +
                               (byCard ? "Card_No" : "Acnt_No") + " = ? ORDER BY RD_IdNo",
                           {branch_, typed}, RDAccount::rowMap());
    if (!a) return "There is no RD account with " + what + " in this branch.";
    const dao::Date fup = a->fupDate, mat = a->matDate, closed = a->acMatDate, withdrawn = a->wdrlDate;
    const int status = a->status;
    const std::string acc = "The account with " + what;
    namespace st = data::rules::AcntStatus;
    // The tests from here on run from the state of the account to the filters of the window, and
    // the first that fits gives the answer. A closed account of another agency is therefore
    // reported as closed. Either the status or a closing date is enough, and the date is named
    // only when there is one.
    if (status == st::Matured || !closed.isZero())
        return acc + " is matured and closed" + (closed.isZero() ? std::string() : " on " + closed.toDmy()) +
               ": it takes no deposit.";
    if (status == st::Prematured) return acc + " was closed before maturity: it takes no deposit.";
    if (status == st::Transferred) return acc + " is transferred to another office: it takes no deposit.";
    if (!withdrawn.isZero()) return acc + " had a withdrawal on " + withdrawn.toDmy() + ": it takes no deposit.";
    // Both dates must be set for this to apply. A next due date equal to the maturity date already
    // means that no instalment is left, which matches the FUP_Date < Mat_Date of dueAccounts.
    if (!mat.isZero() && !fup.isZero() && !(fup < mat))
        return acc + " has every deposit up to its maturity on " + mat.toDmy() + ".";
    if (agency_.groupMode && a->agntSno != agency_.agntSno) return acc + " is another agency's.";
    if (indvSno > 0 && a->indvSno != indvSno) return acc + " is not the chosen client's.";
    if (std::find(otherRows.begin(), otherRows.end(), a->rdId) != otherRows.end())
        return acc + " is already on another row.";
    return acc + " is not due in this lot: its next deposit is due on " + (fup.isZero() ? "no date" : fup.toDmy()) +
           ", and this lot takes those due from " + dueFrom().toDmy() + " to " + dueUpto().toDmy() +
           " at most five months behind.";
}

LotRowFigures LotBook::figures(std::int32_t rdId, int months, bool gap, const PostedRow* posted) const
{
    LotRowFigures f;
    RDAccount a;
    // For an unknown account the figures go back as constructed, with none of the fields below
    // filled in.
    if (!RDAccount::find(db_, rdId, a)) return f;
    f.rdId = rdId;
    f.indvSno = a.indvSno;
    f.acntNo = a.acntNo;
    f.cardNo = a.cardNo;
    f.deno = a.deno;
    f.dueDate = a.fupDate;
    f.matDate = a.matDate;
    f.instalmentsBefore = a.denoCnt;
    dao::Currency regular = a.regularBal;
    f.name = data::GetName::FindIndvNmPst(f.indvSno);
    // For a row that is already posted, the due date and the instalment count are those handed in,
    // not the present ones of the account. The balance before it is rebuilt from them: 12
    // instalments of 500 make 6000.
    if (posted) {
        f.dueDate = posted->dueDate.dateOnly();
        f.instalmentsBefore = posted->instalmentsBefore;
        regular = f.deno * posted->instalmentsBefore;
    }

    f.monthsLeft = RDInstalmentsBeforeMaturity(f.dueDate, f.matDate);
    // With no months asked for, each calendar month from the due month to the deposit month
    // counts, both included: due 10 May and deposited 15 Jul is a difference of 2, so 3 months. If
    // only 2 are left before maturity, the next step lowers it to 2.
    f.months = months > 0 ? months : static_cast<int>(dao::dateDiff("m", f.dueDate, depoDate_)) + 1;
    // The months due offered never run past maturity; months asked for are the caller's to refuse.
    if (months <= 0 && f.monthsLeft > 0) f.months = std::min(f.months, f.monthsLeft);
    // An account due in a later month gives zero or less above, for example due in August and
    // deposited in July: -1 + 1 = 0. One instalment is the least a row can pay.
    if (f.months < 1) f.months = 1;
    f.gap = gap;
    // Starts as all the months paid, held at 255 because a larger number would wrap in the cast. A
    // gap row sets it to 0 and skips the penalty, so all its months count towards the rebate.
    std::uint8_t late = static_cast<std::uint8_t>(std::min(f.months, 255));
    if (gap) {
        late = 0;
    } else {
        f.penalty =
            GetRDPenalty(f.deno, f.dueDate, depoDate_, late, agency_.dueDateRule, agency_.roundPenalty);
    }
    // Rebate only on the months paid that are not late.
    f.rebate = GetRDRebateRate(depoDate_, f.deno, static_cast<std::int16_t>(f.months - late));
    // With a denomination of 500, 3 months, a penalty of 10 and no rebate this is 1500 + 10 - 0 =
    // 1510. Penalty and rebate change what is paid but not the balance below.
    f.net = f.deno * f.months + f.penalty - f.rebate;
    f.balanceAfter = regular + f.deno * std::max(f.months, 1) - a.wdrlBal;

    // The cheques due by the deposit date, neither used nor returned.
    for (const RDAdvanceCheque& c : RDAdvanceCheque::ofAccount(db_, rdId, "Due_Date, Chq_No"))
        if (!c.deposited && !c.returned && !c.dueDate.isZero() && c.dueDate.dateOnly() <= depoDate_)
            f.cheques.push_back({c.chqNo, c.chequeDate, c.dueDate, c.bank, c.amount});

    if (!f.acntNo.empty()) {
        // The row must be in effect on the deposit date and also defined by then, hence the same
        // date bound three times. Without an account number there is nothing to match, so the
        // query is skipped.
        f.sisId = data::longOf(data::firstValue(
            db_,
            "SELECT SISIdNo FROM SISMaster WHERE Account_Type = 5 AND Account_IdNo = ? AND DateValue(SISEffFromDt) <= ? "
            "AND DateValue(SISEffUptoDt) >= ? AND DateValue(SISDefnDt) <= ?",
            {f.acntNo, depoDate_, depoDate_, depoDate_}));
    }
    return f;
}

// The caller gives the due date, so a row can be checked against a date other than the account's
// present FUP_Date. An unknown account has 0 months left.
int LotBook::monthsLeft(std::int32_t rdId, dao::Date dueDate) const
{
    RDAccount a;
    if (!RDAccount::find(db_, rdId, a)) return 0;
    return RDInstalmentsBeforeMaturity(dueDate, a.matDate);
}

std::int32_t LotBook::post(std::int32_t rdId, std::int32_t tranId, RDDepositArgs args,
                           const std::vector<std::int64_t>& cheques)
{
    // Id 0 stands for a new deposit. For any other id the row must be in this window's work table
    // and belong to the same account, or the post would change the deposit of someone else.
    if (tranId != 0) {
        const std::optional<LbWorkRow> w = lbWorkRow(db_, work(), tranId);
        if (!w || w->rdId != rdId)
            throw RDPostingRefused("The deposit of this row belongs to another account: delete it first.");
    }
    // Instalments past maturity would be paid for months the account never
    // has; the counters follow the amount, so it is counted too.
    RDAccount a;
    if (RDAccount::find(db_, rdId, a)) {
        const int left = RDInstalmentsBeforeMaturity(args.dueDate, a.matDate);
        // Whole instalments contained in the amount; a zero denomination skips the division. With
        // 2 months left, an amount of 1500 at 500 counts as 3 and is refused even if args.months
        // says 2.
        const std::int64_t byAmount = a.deno > dao::Currency() ? args.amount.units() / a.deno.units() : 0;
        if (std::max<std::int64_t>(args.months, byAmount) > left)
            throw RDPostingRefused("Invalid no of months!! Can't exceed " + std::to_string(left));
    }
    // The window decides these fields, whatever the caller put into args: the date is the window's
    // own, and a cheque number left over from before is cleared when no cheque is chosen.
    args.depoDate = depoDate_;
    args.toWorkCopy = true;
    args.advanceChequeNo.reset();
    if (!cheques.empty()) {
        args.advanceChequeNo = cheques.front();
        args.chequeReceived = depoDate_;
    }
    clsRDDeposit d(workTable(), db_);
    d.init(rdId, tranId, true);
    // The deposit and the use of its cheques succeed or fail together, so no cheque is marked for
    // a deposit that was not written.
    dao::inTransaction(db_.workspace(), [&] {
        d.RDDeposit(args);
        // Starts at 1 because the first cheque went in with args. The id is asked of d after
        // RDDeposit, since a new deposit came in with id 0.
        for (std::size_t i = 1; i < cheques.size(); ++i)
            posting::useAdvanceCheque(db_, rdId, d.tranId(), depoDate_, cheques[i]);
    });
    return d.tranId();
}

std::vector<std::int64_t> LotBook::chequesOf(std::int32_t rdId, std::int32_t tranId) const
{
    std::vector<std::int64_t> out;
    // A row that is not posted yet has no id and so no cheques. Those found come in the order in
    // which figures lists the cheques of an account.
    if (tranId <= 0) return out;
    for (const dao::Variant& no : data::firstColumn(
             db_, "SELECT Chq_No FROM RDAdvChq WHERE RD_IdNo = ? AND Tran_Idno = ? ORDER BY Due_Date, Chq_No",
             {rdId, tranId}))
        if (!no.isNull()) out.push_back(no.toLongLong());
    return out;
}

std::vector<LotBook::LotLine> LotBook::lotLines(std::int32_t formGrp) const { return groups_->groupLines(formGrp); }

void LotBook::remove(std::int32_t tranId)
{
    const std::optional<LbWorkRow> w = lbWorkRow(db_, work(), tranId);
    if (!w) throw RDPostingRefused("No such deposit in this window.");
    // Taking out a deposit that is in a lot would leave the lot's total without one of its parts,
    // so the lot has to be dissolved with ungroup first.
    if (w->formGrp != 0) throw RDPostingRefused("The deposit is in a lot: un-group it first.");
    clsRDDeposit d(workTable(), db_);
    d.init(w->rdId, tranId, true);
    d.RDDeleteDeposit(true);
}

LotGroupCheck LotBook::checkGroup(const std::vector<std::int32_t>& tranIds) const
{
    LotGroupCheck c;
    c.limit = limit_;
    // Looks at the whole work table, not at the selection: the verdict NoDeposits means that no
    // row is left to group, whichever ones were ticked.
    const bool none =
        data::longOf(data::firstValue(db_, "SELECT Count(*) FROM " + work() +
                                               " WHERE Form_Grp = 0")) == 0;
    if (none) {
        c.verdict = LotGroupCheck::Verdict::NoDeposits;
        return c;
    }
    std::vector<AslaasPick> picks;
    // The IN list needs at least one id, so an empty selection goes on with no picks. Rows already
    // in a lot are left out even when their ids are passed.
    if (!tranIds.empty()) {
        std::vector<dao::Variant> params;
        const std::vector<LbWorkRow> rows =
            data::readRows(db_,
                           "SELECT Tran_Amt, Depo_By FROM " + work() + " WHERE Form_Grp = 0"
                           " AND Tran_Idno IN (" + dao::inMarks(tranIds, params) + ") ORDER BY Tran_Idno",
                           params, LbWorkRow::rowMap().only({"Tran_Amt", "Depo_By"}));
        for (const LbWorkRow& r : rows) picks.push_back({r.amount, r.depoBy});
    }
    const AslaasSelection chosen = aslaasSelection(picks);
    c.count = chosen.count;
    c.sum = chosen.sum;
    // Only cheques may pass the limit together: their amounts are not cash.
    c.allCheque = chosen.allCheques;
    // With a limit of 10000, two cash deposits making 12000 are refused, but a single one of 12000
    // is ready, as it cannot be split. A sum of 8000 asks first, and exactly 10000 is ready.
    if (c.sum > limit_ && c.count >= 2 && !c.allCheque) c.verdict = LotGroupCheck::Verdict::Refused;
    else if (c.sum < limit_) c.verdict = LotGroupCheck::Verdict::AskBelow;
    else c.verdict = LotGroupCheck::Verdict::Ready;
    return c;
}

// Returns the new lot's id, or 0 when nothing was grouped. The verdict of checkGroup is not asked
// for here, so a caller has to get it beforehand.
std::int32_t LotBook::group(const std::vector<std::int32_t>& tranIds)
{
    if (tranIds.empty()) return 0;
    std::int32_t lot = 0;
    dao::inTransaction(db_.workspace(), [&] {
        std::vector<std::int32_t> found;
        std::int32_t lastRd = 0;
        // Only rows the posted file holds too go into the lot.
        std::vector<dao::Variant> chosen;
        const std::vector<LbWorkRow> rows =
            data::readRows(db_,
                           "SELECT w.Tran_Idno, w.RD_Idno FROM " + work() + " AS w INNER JOIN "
                           "RD_Tran AS t ON t.Tran_Idno = w.Tran_Idno WHERE w.Form_Grp = 0"
                           " AND w.Tran_Idno IN (" + dao::inMarks(tranIds, chosen) + ") ORDER BY w.Tran_Idno",
                           chosen, LbWorkRow::rowMap().only({"Tran_Idno", "RD_Idno"}));
        // The rows come by Tran_Idno, so lastRd ends as the account of the highest deposit id;
        // that account supplies the agent and branch of the lot.
        for (const LbWorkRow& r : rows) {
            found.push_back(r.tranId);
            lastRd = r.rdId;
        }
        // Leaves the lambda, not the method: lot stays 0 and that is what the caller gets.
        if (found.empty()) return;
        RDAccount acc;
        if (!RDAccount::find(db_, lastRd, acc)) return;
        lot = addAslaasGroup(db_, found, depoDate_, agency_.lotAgent, acc.agntSno, acc.brncSno);
        // The lot id goes in first because SET stands before the IN list in the statement; inMarks
        // then adds the deposit ids behind it.
        std::vector<dao::Variant> params{lot};
        const std::string marks = dao::inMarks(found, params);
        db_.execute("UPDATE " + work() + " SET Form_Grp = ? WHERE Tran_Idno IN (" + marks + ")",
                    dao::opt::FailOnError, params);
    });
    return lot;
}

void LotBook::ungroup(std::int32_t formGrp)
{
    // 0 marks the rows in no lot, so it must not be taken for a lot here.
    if (formGrp <= 0) return;
    // The lot and the marks in the work table are cleared in one transaction; otherwise a row
    // could point at a lot that no longer holds it.
    dao::inTransaction(db_.workspace(), [&] {
        clearAslaasGroup(db_, formGrp);
        db_.execute("UPDATE " + work() + " SET Form_Grp = 0 WHERE Form_Grp = ?", dao::opt::FailOnError, {formGrp});
    });
}

void LotBook::setLot(std::int32_t formGrp, dao::Date depoDate, dao::Currency tdsRate)
{
    // No work table row has to change, because lots() reads the date and rate of a lot from
    // RD_Aslass_Grp.
    groups_->setGroup(formGrp, depoDate, tdsRate);
}

std::vector<LotDeposit> LotBook::deposits() const
{
    std::vector<LotDeposit> out;
    // Only rows in no lot are read, and only those of the agent the lots are made for. The holder
    // is joined with LEFT JOIN, so a deposit still shows when its INDIVIDUAL row is absent.
    const std::vector<LbWorkDeposit> rows = data::readRows(
        db_,
        "SELECT w.*, m.Indv_Sno, m.Acnt_No, m.Card_No, m.Deno_Amt, m.Deno_Cnt, i.Indv_NmPst FROM " + work() +
            " AS w INNER JOIN RD_Main AS m ON m.RD_IdNo = w.RD_Idno LEFT JOIN INDIVIDUAL AS i ON i.Indv_Sno = "
            "m.Indv_Sno WHERE w.Form_Grp = 0 AND m.Agnt_Sno = ? ORDER BY w.Tran_Idno",
        {agency_.lotAgent}, LbWorkDeposit::rowMap());
    for (const LbWorkDeposit& row : rows) {
        LotDeposit d = row.d;
        const std::int64_t denoUnits = d.deno.units();
        // Months are worked back from the amount: 1500 at 500 is 3. A zero denomination gives 0
        // months instead of a division by zero.
        d.months = denoUnits > 0 ? static_cast<int>(d.amount.units() / denoUnits) : 0;
        d.net = d.amount + d.penalty - d.rebate;
        // Deno_Cnt is taken as counting this deposit already, so its months come off again. With a
        // count of 15 and 3 months there were 12 before, and the balance after is 500 x 12 + 1500
        // = 7500.
        d.instalmentsBefore = row.denoCnt - d.months;
        d.balanceAfter = d.deno * d.instalmentsBefore + d.amount;
        d.gap = row.gapMnth > 0;
        d.depoBy = static_cast<std::uint8_t>(row.depoBy);
        out.push_back(std::move(d));
    }
    // A stable sort keeps the Tran_Idno order of the query among deposits of one name.
    std::stable_sort(out.begin(), out.end(), [](const LotDeposit& a, const LotDeposit& b) { return a.name < b.name; });
    return out;
}

std::vector<LotEntry> LotBook::lots() const
{
    // The sum covers the work table's rows alone, so a lot appears here only if it holds a deposit
    // of this window. The date and rate are in the GROUP BY because they are selected beside the
    // sum.
    return data::readRows(
        db_,
        "SELECT w.Form_Grp AS G, g.Depo_Date AS D, g.TDS_RATE AS R, Sum(w.Tran_Amt) AS T FROM " + work() +
            " AS w INNER JOIN RD_Aslass_Grp AS g ON g.Form_Grp = w.Form_Grp WHERE w.Form_Grp <> 0"
            " GROUP BY w.Form_Grp, g.Depo_Date, g.TDS_RATE ORDER BY w.Form_Grp",
        {}, LotEntry::rowMap());
}

std::vector<LotEntry> LotBook::postedLots() const
{
    // From one month before the deposit date to the end of its month: 15 Jul gives 15 Jun to 31
    // Jul. The newest lot comes first.
    AslaasFilter around;
    around.from = dao::dateAdd("m", -1, depoDate_);
    around.upto = lastOfMonth(depoDate_);
    return aslaasGroupTotals(db_, agency_, around, "g.Depo_Date DESC, t.Form_Grp DESC");
}

std::string LotBook::lotLabel(std::int32_t formGrp, dao::Date depoDate, bool monthWise)
{
    char buf[40];
    // The last number is a serial looked up for the lot, not formGrp itself. A serial of 12 on 15
    // July reads "Form-07-012" by month and "Form-15/07-012" by day.
    if (monthWise)
        std::snprintf(buf, sizeof buf, "Form-%02d-%03d", depoDate.month(),
                      static_cast<int>(data::modNSC_Get::GetAslassGrpMonthSrNo(formGrp)));
    else
        std::snprintf(buf, sizeof buf, "Form-%02d/%02d-%03d", depoDate.day(), depoDate.month(),
                      static_cast<int>(data::modNSC_Get::GetAslassGrpSrNo(formGrp)));
    return buf;
}

}  // namespace kd::schemes::rd
