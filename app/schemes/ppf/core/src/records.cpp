/*
 * Maps account, transaction and year rows of the PPF tables to structs and reads them by key, by
 * account or by filter. Each struct's rowMap ties columns to fields; its record builds on that map
 * for keyed lookups, and the list readers pass the same map to readRows. LedgerRows serves a walk
 * over accounts: it keeps one account's transactions and one account row in memory and reuses
 * prepared statements for the rest. Since held transactions are not read again while the account
 * stays the same, code that deletes or inserts rows must report it through machineRowsDropped or
 * added. The last function computes a span of dates across many accounts in a single aggregate
 * query.
 */
#include <ppf/records.h>

#include "ledger_walk.h"

#include <kd/data/db_helpers.h>
#include <kd/data/ids_where.h>
#include <kd/data/record_columns.h>
#include <kd/data/row_reads.h>
#include <kd/data/tables.h>

#include <dao/rowmap_positions.h>

#include <algorithm>

namespace kd::schemes::ppf {

using data::recDate;
using data::recSingle;

// Built on the first call as a function-local static, so other static objects can use it whatever
// their initialisation order, and the returned reference stays good until the program ends. Both
// the keyed record and the cached account reader in LedgerRows read through this map, so a column
// changed here changes both.
const dao::RowMap<PPFAccount>& PPFAccount::rowMap()
{
    using A = PPFAccount;
    static const dao::RowMap<A> map = dao::RowMap<A>()
                                          .add("PPF_Idno", &A::ppfId)
                                          .add("Agnt_Sno", &A::agntSno)
                                          .add("Indv_Idno", &A::indvId)
                                          .add("Ldgr_FoNo", &A::ledgerFolio, {.maxChars = 12})
                                          .add("Acnt_No", &A::acntNo, {.maxChars = 12})
                                          .add("Brnc_Sno", &A::brncSno)
                                          .add(recDate("Open_Date", &A::openDate, true))
                                          .add(recDate("Mat_Date", &A::matDate, true))
                                          .add(recDate("Pass_Date", &A::passDate, true))
                                          .add("Open_Amt", &A::openAmt)
                                          .add("Mat_Amt", &A::matAmt)
                                          .add("Tot_Amt", &A::totAmt)
                                          .add("Non_IntBarBal", &A::nonIntBarBal)
                                          .add("NoOf_Use", &A::noOfUse)
                                          .add("Noof_Extn", &A::noofExtn)
                                          .add(recDate("Lst_ExtDate", &A::lstExtDate, true))
                                          .add("Ext_Type", &A::extType, {.maxChars = 50})
                                          .add("Acnt_Status", &A::acntStatus)
                                          .add("Acnt_Type", &A::acntType)
                                          .add("Srv_Type", &A::srvType)
                                          .add("PreMat_Amt", &A::preMatAmt)
                                          .add(recDate("PreMat_Date", &A::preMatDate, true))
                                          .add("Misc_TDr", &A::miscTDr)
                                          .add("Misc_TCr", &A::miscTCr)
                                          .add("Loan_Poss", &A::loanPoss)
                                          .add(recDate("LoanSt_Date", &A::loanStDate, true))
                                          .add(recDate("LstRepay_Date", &A::lstRepayDate, true))
                                          .add("Loan_Amt", &A::loanAmt)
                                          .add("Bal_Amt", &A::balAmt)
                                          .add("LstPayBal_Amt", &A::lstPayBalAmt)
                                          .add("Int_Bal", &A::intBal)
                                          .add("IntPay_Cnt", &A::intPayCnt)
                                          .add(recDate("IntDud_Date", &A::intDudDate, true))
                                          .add("Misc_TotLnDr", &A::miscTotLnDr)
                                          .add("Misc_TotLnCr", &A::miscTotLnCr)
                                          .add("PPF_NARRATION", &A::narration, {.maxChars = 255});
    return map;
}

const data::Record<PPFAccount>& PPFAccount::record()
{
    // Calling rowMap() here completes the map before the record, so at program exit the record is
    // destroyed first and the map outlives it. PPF_Idno is both the column the number draw works
    // on and the key that find seeks.
    static const data::Record<PPFAccount> accounts(data::tables::PPF_Main(), rowMap(),
                                                   data::NumberDraw::tableMaximum("PPF_Idno"), "O_PPF_IDNO");
    return accounts;
}

bool PPFAccount::find(dao::Database& db, std::int32_t ppfId, PPFAccount& out)
{
    return record().find(db, {dao::Variant(ppfId)}, out);
}

const dao::RowMap<PPFTransaction>& PPFTransaction::rowMap()
{
    using T = PPFTransaction;
    // NonIntBar_Amt is the one column here that sets whenNull, so it must keep that option if the
    // list is reworked. Pnlt_Amt goes through recSingle, while the column of the same name in the
    // year map is added plainly; the two are not interchangeable.
    static const dao::RowMap<T> map =
        dao::RowMap<T>()
            .add("PPF_Idno", &T::ppfId)
            .add("Tran_Idno", &T::tranId)
            .add(recDate("Tran_Date", &T::tranDate, true))
            .add("Tran_Amt", &T::tranAmt)
            .add("Edit_Amt", &T::editAmt)
            .add("ReCal_Int", &T::reCalInt)
            .add("NonIntBar_Amt", &T::nonIntBarAmt, {.whenNull = dao::NullWrite::AsNull})
            .add("Tran_Type", &T::tranType)
            .add(recSingle("Pnlt_Amt", &T::pnltAmt))
            .add("Depo_By", &T::depoBy)
            .add("Chk_No", &T::chkNo, {.maxChars = 12})
            .add(recDate("Chk_Date", &T::chkDate, true))
            .add("Chk_Bank", &T::chkBank, {.maxChars = 30})
            .add("Chk_Amt", &T::chkAmt)
            .add("Narration", &T::narration, {.maxChars = 50})
            .add("Fin_Year", &T::finYear, {.maxChars = 12})
            .add("Mach_Gen", &T::machGen)
            .add("Chln_No", &T::chlnNo, {.maxChars = 12})
            .add(recDate("Chln_Date", &T::chlnDate, true))
            .add("Bank_Sno", &T::bankSno)
            .add("IsDisHonoured", &T::isDisHonoured)
            .add(recDate("DisHonouredDate", &T::disHonouredDate, true));
    return map;
}

const data::Record<PPFTransaction>& PPFTransaction::record()
{
    static const data::Record<PPFTransaction> trans(data::tables::PPF_Tran(), rowMap(),
                                                    data::NumberDraw::tableMaximum("Tran_Idno"), "O_PPF_TRANID");
    return trans;
}

// Seeks by the transaction's own number, not by account; for an account's rows use ofAccount,
// which also gives them in date order.
bool PPFTransaction::find(dao::Database& db, std::int32_t tranId, PPFTransaction& out)
{
    return record().find(db, {dao::Variant(tranId)}, out);
}

namespace {

// The ids of the accounts whose `column` (when given) holds `value`, of agent `agntSno` when above 0;
// the caller reads the accounts it keeps.
std::vector<std::int32_t> ppfRecAccountIdsWhere(dao::Database& db, const char* column, const dao::Variant& value,
                                                std::int32_t agntSno)
{
    // Conditions are gathered as column and value pairs, and an absent one is left out rather than
    // matched against an empty value. With column "Indv_Idno", value 42 and agent 3 the list holds
    // two pairs; with agent 0 it holds the holder alone.
    std::vector<std::pair<std::string, dao::Variant>> equal;
    if (column) equal.emplace_back(column, value);
    if (agntSno > 0) equal.emplace_back("Agnt_Sno", agntSno);
    return data::idsWhere(db, "PPF_Main", "PPF_Idno", equal, "PPF_Idno");
}

}  // namespace

std::vector<std::int32_t> PPFAccount::idsOfHolder(dao::Database& db, std::int32_t indvId, std::int32_t agntSno)
{
    return ppfRecAccountIdsWhere(db, "Indv_Idno", indvId, agntSno);
}

// The null column drops the first condition, leaving the agent as the sole filter. With an agent
// of 0 or below the condition list is empty, so nothing narrows the accounts.
std::vector<std::int32_t> PPFAccount::idsOfAgent(dao::Database& db, std::int32_t agntSno)
{
    return ppfRecAccountIdsWhere(db, nullptr, {}, agntSno);
}

std::vector<std::int32_t> PPFAccount::idsOfNumber(dao::Database& db, const std::string& acntNo, std::int32_t agntSno)
{
    return ppfRecAccountIdsWhere(db, "Acnt_No", acntNo, agntSno);
}

namespace {
// The key is the row's own number: an account's rows are read by its column, in date order.
constexpr const char* kAccountRowsSql = "SELECT * FROM PPF_Tran WHERE PPF_Idno = ? ORDER BY Tran_Date, Tran_Idno";
constexpr const char* kAccountYearsSql = "SELECT * FROM PPF_FinYr WHERE PPF_Idno = ? ORDER BY FinYearB";
}  // namespace

std::vector<PPFTransaction> PPFTransaction::ofAccount(dao::Database& db, std::int32_t ppfId)
{
    return data::readRows(db, kAccountRowsSql, {ppfId}, rowMap());
}

// Both readers take the same SQL constants as the two ofAccount functions, so rows read through
// this object come in the same order as rows read directly.
walk_detail::LedgerRows::LedgerRows(dao::Database& db)
    : db_(db), rows_(PPFTransaction::rowMap(), kAccountRowsSql), years_(PPFYear::rowMap(), kAccountYearsSql)
{
}

// Returns a reference into the cache: asking for another account replaces the rows, and added or
// machineRowsDropped changes them in place. Copy what must survive such a call.
const std::vector<PPFTransaction>& walk_detail::LedgerRows::held(std::int32_t ppfId)
{
    // An account without transactions is cached too, as an empty list, so asking again does not
    // repeat the query.
    if (held_ && held_->first == ppfId) return held_->second;
    held_.emplace(ppfId, rows_.rows(db_, {ppfId}));
    return held_->second;
}

namespace {
// A year-end row the close deletes from `from` on, as its DELETE picks
// them: a Null date is never on or after a day.
bool machineRowFrom(const PPFTransaction& t, dao::Date from)
{
    // The day itself is included. With `from` at 31 March, an IntCredit row dated 31 March
    // matches, while a row of another type on that day does not, nor does an IntCredit row of 30
    // March.
    return (t.tranType == data::rules::PPFTranType::IntCredit ||
            t.tranType == data::rules::PPFTranType::LoanIntDeduction) &&
           !t.tranDate.isZero() && t.tranDate >= from;
}
}  // namespace

// Answers from memory without reading. True means the rows may exist, false that the held rows
// contain none, so a caller can skip a delete on false but learns nothing certain from true.
bool walk_detail::LedgerRows::mayHoldMachineRows(std::int32_t ppfId, dao::Date from) const
{
    // Nothing is known of an account that is not held, so the answer must be the cautious one;
    // false here would let needed deletes be skipped.
    if (!held_ || held_->first != ppfId) return true;
    return std::any_of(held_->second.begin(), held_->second.end(),
                       [from](const PPFTransaction& t) { return machineRowFrom(t, from); });
}

// Repeats on the held rows what the delete did in the table, using the same test as
// mayHoldMachineRows. For an account that is not held there is nothing to adjust, as its next
// reading comes from the table.
void walk_detail::LedgerRows::machineRowsDropped(std::int32_t ppfId, dao::Date from)
{
    if (!held_ || held_->first != ppfId) return;
    std::erase_if(held_->second, [from](const PPFTransaction& t) { return machineRowFrom(t, from); });
}

// Puts a newly written row into the held list so that the account need not be read again. The row
// must already carry its final tranId and date, because both decide its place. Insertion can move
// the vector's storage, so iterators and row references taken earlier from held become invalid.
void walk_detail::LedgerRows::added(const PPFTransaction& t)
{
    if (!held_ || held_->first != t.ppfId) return;
    // In the reading's order: by date, then number.
    auto& rows = held_->second;
    // The comparison must match the ORDER BY of kAccountRowsSql, or the binary search works on a
    // list that is not sorted by its own rule. With rows 5 April no. 10, 5 April no. 14 and 9
    // April no. 12 held, a new 5 April no. 20 goes between 14 and 12.
    const auto at = std::upper_bound(rows.begin(), rows.end(), t, [](const PPFTransaction& a, const PPFTransaction& b) {
        return a.tranDate < b.tranDate || (a.tranDate == b.tranDate && a.tranId < b.tranId);
    });
    rows.insert(at, t);
}

// Reads one year per call and keeps no copy, so a year rewritten during the walk is seen at the
// next call. When no row matches, `out` is left as it was.
bool walk_detail::LedgerRows::year(std::int32_t ppfId, dao::Date finYearB, PPFYear& out)
{
    // The statement is prepared and its column positions are looked up once, at first use; later
    // calls just bind new values.
    if (!yearSt_) {
        // The row the record's seek finds: of several, the first written.
        yearSt_ = db_.prepare("SELECT * FROM PPF_FinYr WHERE PPF_Idno = ? AND FinYearB = ? ORDER BY rowid LIMIT 1");
        yearAt_ = dao::positionsIn(PPFYear::rowMap(), yearSt_);
    }
    yearSt_.run({ppfId, finYearB});
    const bool found = !yearSt_.eof();
    if (found) dao::readAt(PPFYear::rowMap(), yearSt_, yearAt_, out);
    // The row has to be copied into `out` before this, as the reset ends the reading and readies
    // the statement for its next run.
    yearSt_.reset();
    return found;
}

// For callers that need the account to exist. The cached lookup comes first, and accountOnFile is
// reached when it finds nothing. The reference points into account_, so reading a different
// account overwrites what it shows.
const PPFAccount& walk_detail::LedgerRows::account(std::int32_t ppfId)
{
    if (const PPFAccount* a = accountIfAny(ppfId)) return *a;
    account_ = accountOnFile(db_, ppfId);  // raises as it does for an account that is gone
    return *account_;
}

const PPFAccount* walk_detail::LedgerRows::accountIfAny(std::int32_t ppfId)
{
    // Repeated requests for one account, as a walk makes for each step, are answered here without
    // a query.
    if (account_ && account_->ppfId == ppfId) return &*account_;
    if (!accountSt_) {
        // The row the record's seek finds: of several, the first written.
        accountSt_ = db_.prepare("SELECT * FROM PPF_Main WHERE PPF_Idno = ? ORDER BY rowid LIMIT 1");
        accountAt_ = dao::positionsIn(PPFAccount::rowMap(), accountSt_);
    }
    accountSt_.run({ppfId});
    if (!accountSt_.eof()) {
        // Filled as a local first, so an exception during the read leaves the previously cached
        // account whole rather than half overwritten.
        PPFAccount a;
        dao::readAt(PPFAccount::rowMap(), accountSt_, accountAt_, a);
        account_ = std::move(a);
    }
    accountSt_.reset();
    // A miss leaves the earlier account in account_, so the number is checked again. If 7 is
    // cached and 8 is not in the table, this gives null instead of account 7.
    return account_ && account_->ppfId == ppfId ? &*account_ : nullptr;
}

// Unlike mayHoldMachineRows this loads the account when it is not held, so the answer is definite.
// Rows of every type count, dishonoured ones included.
bool walk_detail::LedgerRows::hasTranFrom(std::int32_t ppfId, dao::Date date)
{
    // A Null date is never on or after a day, as in the count's comparison.
    const std::vector<PPFTransaction>& rows = held(ppfId);
    // The time of day is dropped so that rows of the asked day itself count: for 10 May 15:30, a
    // row dated 10 May at midnight still qualifies.
    const dao::Date from = date.dateOnly();
    return std::any_of(rows.begin(), rows.end(),
                       [from](const PPFTransaction& t) { return !t.tranDate.isZero() && t.tranDate >= from; });
}

// Leaves out dishonoured rows after the full read; the remaining rows keep their date and number
// order.
std::vector<PPFTransaction> PPFTransaction::countedOfAccount(dao::Database& db, std::int32_t ppfId)
{
    std::vector<PPFTransaction> out = ofAccount(db, ppfId);
    std::erase_if(out, [](const PPFTransaction& t) { return t.isDisHonoured; });
    return out;
}

YearAmounts PPFYear::amounts() const
{
    // The values are matched to the fields of YearAmounts by position, so their order must follow
    // that struct's declaration. Swapping two of the same type would compile and silently exchange
    // the amounts.
    return {openBal, depoAmt, depoInt, miscTDr, loanRepay, miscTCr, intDed, wdrlAmt, loanAvail};
}

const dao::RowMap<PPFYear>& PPFYear::rowMap()
{
    using Y = PPFYear;
    static const dao::RowMap<Y> map = dao::RowMap<Y>()
                                          .add("Tran_Idno", &Y::tranId)
                                          .add("PPF_Idno", &Y::ppfId)
                                          .add(recDate("FinYearB", &Y::finYearB))
                                          .add(recDate("FinYearE", &Y::finYearE))
                                          .add("Depo_Cnt", &Y::depoCnt)
                                          .add("Open_Bal", &Y::openBal)
                                          .add("Depo_Amt", &Y::depoAmt)
                                          .add("Depo_Int", &Y::depoInt)
                                          .add("Int_Ded", &Y::intDed)
                                          .add(recDate("Wdrl_Date", &Y::wdrlDate, true))
                                          .add("Wdrl_Amt", &Y::wdrlAmt)
                                          .add("Pnlt_Amt", &Y::pnltAmt)
                                          .add("Close_Bal", &Y::closeBal)
                                          .add("Loan_Avail", &Y::loanAvail)
                                          .add("Loan_Repay", &Y::loanRepay)
                                          .add("Misc_TDr", &Y::miscTDr)
                                          .add("Misc_TCr", &Y::miscTCr)
                                          .add("Is_ForzenCB", &Y::isForzenCB)
                                          .add("Forzen_LoanBal", &Y::forzenLoanBal);
    return map;
}

const data::Record<PPFYear>& PPFYear::record()
{
    // A year is found by account and start date together, so an empty argument stands where the
    // other two records name a column for their number draw.
    static const data::Record<PPFYear> years(data::tables::PPF_FinYr(), rowMap(), {}, "O_PPF_IDNO_FINYR");
    return years;
}

bool PPFYear::find(dao::Database& db, std::int32_t ppfId, dao::Date finYearB, PPFYear& out)
{
    return record().find(db, {dao::Variant(ppfId), dao::Variant(finYearB)}, out);
}

namespace {
// Every year of the account, a part of the key: the record finds one year at a time.
}  // namespace

std::vector<PPFYear> PPFYear::ofAccount(dao::Database& db, std::int32_t ppfId)
{
    return data::readRows(db, kAccountYearsSql, {ppfId}, rowMap());
}

std::vector<PPFYear> walk_detail::LedgerRows::years(std::int32_t ppfId) { return years_.rows(db_, {ppfId}); }

// Sorting by start date downwards makes the first row the latest year. Without any year for the
// account it returns false and leaves `out` untouched.
bool PPFYear::latest(dao::Database& db, std::int32_t ppfId, PPFYear& out)
{
    // The latest year, whose start the caller does not know.
    const std::optional<PPFYear> y =
        data::readFirstRow(db, "SELECT * FROM PPF_FinYr WHERE PPF_Idno = ? ORDER BY FinYearB DESC", {ppfId}, rowMap());
    if (y) out = *y;
    return y.has_value();
}

// Gives the earliest start, latest start and latest end over the years that pass the filters, or
// nothing when no year does. Each is taken on its own, so the last start and last end need not
// come from the same row.
std::optional<PPFYearSpan> PPFLedgerYearSpan(dao::Database& db, const PPFYearSpanOf& of)
{
    // An aggregate over the years of many accounts: no record reads it.
    std::string sql = "SELECT Min(f.FinYearB) AS FirstB, Max(f.FinYearB) AS LastB, Max(f.FinYearE) AS LastE, "
                      "Count(*) AS Cnt FROM PPF_FinYr AS f";
    // Works out the smallest join that serves the filters. A family filter needs INDIVIDUAL, which
    // is reached through PPF_Main, so `client` implies `account`. The inner joins filter too:
    // holderOnFile drops years whose account has no holder row, and accountsOnFile those without
    // an account. Holder and family count from 0 upwards, the agent from 1.
    const bool client = of.holderOnFile || of.family > -1;
    const bool account = client || of.accountsOnFile || of.holder > -1 || of.agent > 0;
    if (client)
        sql += " INNER JOIN (PPF_Main AS m INNER JOIN INDIVIDUAL AS i ON i.Indv_Sno = m.Indv_Idno) ON m.PPF_Idno = f.PPF_Idno";
    else if (account)
        sql += " INNER JOIN PPF_Main AS m ON m.PPF_Idno = f.PPF_Idno";
    // A condition that is always true lets each filter below begin with AND, whichever of them
    // comes first.
    sql += " WHERE 1 = 1";
    // Values are bound by position, so each must be added in the same step as its question mark.
    // Holder 5 with agent 3 gives two marks and the values 5, 3.
    std::vector<dao::Variant> params;
    if (of.holder > -1) {
        sql += " AND m.Indv_Idno = ?";
        params.emplace_back(of.holder);
    }
    if (of.family > -1) {
        sql += " AND i.Fmly_Sno = ?";
        params.emplace_back(of.family);
    }
    if (of.agent > 0) {
        sql += " AND m.Agnt_Sno = ?";
        params.emplace_back(of.agent);
    }
    dao::Recordset r = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly, params);
    std::optional<PPFYearSpan> out;
    const auto date = [&r](const char* c) { return data::dateOf(r.value(c)); };
    // An aggregate without grouping returns one row even when nothing matches, with a count of 0
    // and Null dates, so eof alone cannot tell an empty result. The date test also rejects
    // matching years that have no start date.
    if (!r.eof() && r.value("Cnt").toLong() > 0 && !date("FirstB").isZero())
        out = PPFYearSpan{date("FirstB"), date("LastB"), date("LastE")};
    r.close();
    return out;
}

}  // namespace kd::schemes::ppf
