/*
 * Executes one standing instruction by taking an amount out of a source scheme's account, putting
 * it into a receiving account and recording the pair in SIS_Tran, inside one transaction. An init
 * must load the instruction first; SISExecute then checks the loaded fields, rechecks the due and
 * the SB balances inside the transaction, posts the source, posts the receiver and writes the
 * SIS_Tran row. The row numbers kept in that row are what SISTranDelete later uses to reverse both
 * sides. A caller doing many executions can hand in an SB interest run and kept statements;
 * without them the same steps go directly to the database. The two Validate methods post nothing
 * and only decide whether a manual execution or deletion goes ahead.
 */
#include <schemes/sis_execution.h>

#include <schemes/sis_due_list.h>

#include <dailyrd/postings.h>
#include <dailyrd/rules.h>
#include <rd/deposit.h>
#include <rd/records.h>
#include <schemes/sb_interest.h>
#include <schemes/sb_ledger.h>
#include <schemes/sb_postings.h>
#include <schemes/sb_records.h>

#include <kd/data/account_entry.h>
#include <kd/data/row_reads.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/rules_post_close.h>
#include <kd/data/rules_post_interest.h>

#include <dao/error.h>

#include <stdexcept>
#include <utility>

namespace kd::schemes::sis {

namespace code = kd::data::rules::SchemeCode;
namespace post = kd::data::rules;

namespace {

// Where the checks read a paying scheme's account: its table, id column and status column.
struct SISPayerRow {
    const char* table;
    const char* idColumn;
    const char* statusColumn;
};

// Null means the scheme has no status or payout mark to read here, as for SB and Daily RD; both
// callers test for it before building their SQL. NSC and KVP share one table, so they share one
// entry. The entries are static, so the returned pointer stays valid.
const SISPayerRow* sisPayerRow(std::uint8_t scheme)
{
    static const SISPayerRow nk{"NscKvpTransaction", "Trans_Sno", "NK_Status"};
    static const SISPayerRow rd{"RD_Main", "RD_IdNo", "Status"};
    static const SISPayerRow ppf{"PPF_Main", "PPF_Idno", "Acnt_Status"};
    static const SISPayerRow fd{"FD_Main", "FD_IdNo", "Status"};
    static const SISPayerRow mis{"MIS_Main", "MIS_IdNo", "Status"};
    switch (scheme) {
    case code::NSC:
    case code::KVP: return &nk;
    case code::RD: return &rd;
    case code::PPF: return &ppf;
    case code::FD: return &fd;
    case code::MIS: return &mis;
    default: return nullptr;
    }
}

std::string sisAccountNo(std::uint8_t scheme, std::int32_t id)
{
    // Daily RD numbers come from that scheme's own function; the other schemes go through the
    // common lookup by scheme and id.
    if (scheme == code::DailyRD) return kd::schemes::dailyrd::DlyRDAccountNumber(id);
    return kd::data::modNSC_Get::GetAcntNoById(scheme, id);
}

// The schemes and accounts an instruction joins, as SIS_Main holds them and
// as SIS_Tran keeps them with the rows an execution posted.
struct SisJoined {
    std::int32_t srcId = 0, srcSchm = 0, recvId = 0, recvSchm = 0, action = 0;
    std::int32_t srcIndv = 0, recvIndv = 0;
    std::int32_t srcTran = 0, recvTran = 0;  // SIS_Tran's only

    // The names here must match the columns selected in init, since the map ties each column to
    // its field by name.
    static const dao::RowMap<SisJoined>& instruction()
    {
        using J = SisJoined;
        static const dao::RowMap<J> map = dao::RowMap<J>()
                                              .add("Src_SchmIdNo", &J::srcId)
                                              .add("Src_Schm", &J::srcSchm)
                                              .add("Recv_SchmIdNo", &J::recvId)
                                              .add("Recv_Schm", &J::recvSchm)
                                              .add("Src_Action", &J::action)
                                              .add("Src_IndvSno", &J::srcIndv)
                                              .add("Recv_IndvSno", &J::recvIndv);
        return map;
    }
    static const dao::RowMap<SisJoined>& execution()
    {
        using J = SisJoined;
        // Built from the instruction map so the five shared columns are bound in one place. The
        // two Indv columns are dropped because the SELECT in SISTranDelete does not read them, and
        // the two posted row numbers are added.
        static const dao::RowMap<J> map = instruction()
                                              .only({"Src_SchmIdNo", "Src_Schm", "Recv_SchmIdNo", "Recv_Schm", "Src_Action"})
                                              .add("SrcSchm_TranId", &J::srcTran)
                                              .add("RecvSchm_TranId", &J::recvTran);
        return map;
    }
};


// A new cash deposit (1) or withdrawal (5) of an SB account.
sb::SBTran sisSBTran(std::int32_t sbId, std::uint8_t type, dao::Date date, dao::Currency amount)
{
    sb::SBTran t;
    t.sbIdNo = sbId;
    t.tranType = type;
    t.tranDate = date;
    t.tranAmt = amount;
    return t;
}

// Its new row's number; the account rebuilt through `run` when there is
// one, with what the balance check counted (`around`) handed on.
std::int32_t sisSBPosting(dao::Database& db, sb::SBInterestRun* run, std::int32_t sbId, std::uint8_t type,
                          dao::Date date, dao::Currency amount, const sb::SBRowsAround* around = nullptr)
{
    const sb::SBTran t = sisSBTran(sbId, type, date, amount);
    // `around` matters only with a run; without one the posting goes through the database and the
    // counts are ignored.
    return run ? sb::SBTranApply(t, *run, around) : sb::SBTranApply(t, db);
}

// A refusal found inside the execution's transaction: it is rolled back and the text handed back.
struct SISRefused : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Put to the user when the source account still has Normal status at a manual execution.
constexpr const char* kSISStatusQuestion = "Standing Instruction defined for the a/c maturity!!!...Continue??";

}  // namespace

std::int32_t NextSISTranId(dao::Database& db)
{
    return post::nextByTableMaximum(db, "SIS_Tran", "SIS_TranIdNo", "NextSISTranId");
}

clsSISDtlNUpdt::clsSISDtlNUpdt(dao::Database db) : db_(std::move(db)) {}

// The database handle is taken from the run, so the SB postings and the other schemes' postings
// work on the same database. The run is held by pointer and must outlive this object.
clsSISDtlNUpdt::clsSISDtlNUpdt(sb::SBInterestRun& sbRun) : db_(sbRun.database()), sbRun_(&sbRun) {}

// Both arguments are held by pointer and must outlive this object. `kept` has a database handle of
// its own, and its nextTranId insists on an open transaction there, so it must belong to the same
// workspace as the run's database.
clsSISDtlNUpdt::clsSISDtlNUpdt(sb::SBInterestRun& sbRun, SISRunStatements& kept)
    : db_(sbRun.database()), sbRun_(&sbRun), kept_(&kept)
{
}

namespace {
// The column order is a contract with the `row` vector built in SISExecute; changing one without
// the other would store values under the wrong columns. Both the kept statement and the direct
// execute use this text.
constexpr const char* kSisTranInsertSql =
    "INSERT INTO SIS_Tran (SIS_TranIdNo, SIS_IdNo, SIS_Date, SIS_AMT, SrcSchm_TranId, RecvSchm_TranId, Src_IndvSno, "
    "Src_Action, Src_Schm, Src_SchmIdNo, Recv_IndvSno, Recv_Schm, Recv_SchmIdNo) "
    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
}  // namespace

std::int32_t SISRunStatements::nextTranId()
{
    // As nextByTableMaximum draws it: only inside the write transaction.
    if (!db_.workspace().inTransaction())
        throw std::logic_error("NextSISTranId: a number is drawn only inside the write transaction of its save");
    // Prepared at the first draw and reused by the later ones of the run.
    if (!next_) next_ = db_.prepare("SELECT Max(SIS_TranIdNo) AS LMax FROM SIS_Tran");
    next_.run();
    // Max over an empty table gives one row holding Null, and having no row at all is treated the
    // same way. The value is taken before the reset, which ends the read so the statement can be
    // run again.
    const dao::Variant largest = next_.eof() ? dao::Variant(dao::Null) : next_.at(0);
    next_.reset();
    return post::nextAfterLargest(largest, "SIS_Tran", "NextSISTranId");
}

void SISRunStatements::insertTran(const std::vector<dao::Variant>& values)
{
    // Prepared on first use; the values must come in the column order of kSisTranInsertSql.
    if (!insert_) insert_ = db_.prepare(kSisTranInsertSql);
    insert_.run(values);
}

// Loads the instruction from SIS_Main. When there is no such row, found_ stays false while the
// scheme and id fields keep whatever an earlier load left, so code using them must look at found_
// first. Clearing listed_ tells dueRefusal that these values are not from a listing and need no
// comparison.
void clsSISDtlNUpdt::init(std::int32_t nSISId)
{
    nSISId_ = nSISId;
    found_ = false;
    listed_ = false;
    sSrcAcntNo_.clear();
    sRecvAcntNo_.clear();
    const std::optional<SisJoined> r = data::readFirstRow(
        db_,
        "SELECT Src_SchmIdNo, Src_Schm, Recv_SchmIdNo, Recv_Schm, Src_Action, Src_IndvSno, Recv_IndvSno "
        "FROM SIS_Main WHERE SIS_IdNo = ?",
        {nSISId}, SisJoined::instruction());
    if (!r) return;
    found_ = true;
    lSrcSchmId_ = r->srcId;
    // The table's integers are narrowed to the byte-sized codes that the scheme and action
    // comparisons use.
    lSrcSchm_ = static_cast<std::uint8_t>(r->srcSchm);
    lRecvSchmId_ = r->recvId;
    lRecvSchm_ = static_cast<std::uint8_t>(r->recvSchm);
    iAction_ = static_cast<std::uint8_t>(r->action);
    srcIndv_ = r->srcIndv;
    recvIndv_ = r->recvIndv;
    sSrcAcntNo_ = sisAccountNo(lSrcSchm_, lSrcSchmId_);
    // Only these take deposits; the number is read from the receiving scheme's own table.
    if (lRecvSchm_ == code::SB || lRecvSchm_ == code::RD || lRecvSchm_ == code::DailyRD)
        sRecvAcntNo_ = sisAccountNo(lRecvSchm_, lRecvSchmId_);
}

// Takes the instruction from a row of the due list without reading the database. Since the row may
// have aged, listed_ is set so that dueRefusal compares it with the instruction in force once the
// transaction is open.
void clsSISDtlNUpdt::init(const SISDueRow& listed)
{
    nSISId_ = listed.sisId;
    found_ = true;
    listed_ = true;
    lSrcSchmId_ = listed.srcId;
    lSrcSchm_ = listed.srcSchm;
    lRecvSchmId_ = listed.recvId;
    lRecvSchm_ = listed.recvSchm;
    iAction_ = listed.action;
    srcIndv_ = listed.srcIndv;
    recvIndv_ = listed.recvIndv;
    sSrcAcntNo_ = listed.srcAcntNo;
    const bool takesDeposits = lRecvSchm_ == code::SB || lRecvSchm_ == code::RD || lRecvSchm_ == code::DailyRD;
    // Keeps the rule of the other init: a receiving scheme that cannot take deposits gets a blank
    // number, whatever the listing carried.
    sRecvAcntNo_ = takesDeposits ? listed.recvAcntNo : std::string();
}

// Returns an empty string when execution may go on. It uses only loaded values, so SISExecute can
// call it before opening a transaction, and dueRefusal calls it again after a reload. The found_
// test comes first because the other fields mean nothing without it.
std::string clsSISDtlNUpdt::loadedRefusal(dao::Currency amount) const
{
    if (!found_) return kSISNotFound;
    if (lRecvSchm_ != code::SB && lRecvSchm_ != code::RD && lRecvSchm_ != code::DailyRD)
        return "A " + post::GetSchemeName(lRecvSchm_) + " account cannot receive a standing instruction";
    // A blank number stands for a receiving account that could not be found; Daily RD is exempt
    // from this test.
    if (sRecvAcntNo_.empty() && lRecvSchm_ != code::DailyRD)
        return "The receiving " + post::GetSchemeName(lRecvSchm_) + " account is not on file";
    if (amount <= dao::Currency()) return "Invalid Amount";
    return {};
}

// Returns the row number of the payout where its undo needs one: SB, Daily RD, and the interest of
// FD and MIS. The closures and maturities return 0, since SISTranDelete reverses them by account
// id alone. A new source scheme needs a case here and a matching one there.
std::int32_t clsSISDtlNUpdt::postSource(dao::Date date, dao::Currency amount)
{
    switch (lSrcSchm_) {
    case code::SB: {
        // Counted by this execution's balance check just before: used once.
        const sb::SBRowsAround around = std::exchange(srcAround_, {});
        return sisSBPosting(db_, sbRun_, lSrcSchmId_, 5, date, amount, &around);
    }
    case code::NSC:
    case code::KVP: post::NKIPrematApply(lSrcSchmId_, date, amount, db_); return 0;
    case code::RD: post::RDMatApply(lSrcSchmId_, date, amount, db_); return 0;
    case code::PPF: post::PPFCloseApply(lSrcSchmId_, date, amount, db_); return 0;
    case code::FD:
        // The action picks the posting: interest adds a row whose number is kept, any other action
        // pays out the account. SISTranDelete makes the same choice from the action stored in
        // SIS_Tran.
        if (iAction_ == SISSrcAction::Interest) return post::FDIntApply(lSrcSchmId_, date, amount, 0, db_);
        post::FDWdrlApply(lSrcSchmId_, date, amount, false, db_);
        return 0;
    case code::MIS:
        if (iAction_ == SISSrcAction::Interest) return post::MISIntApply(lSrcSchmId_, date, amount, 0, db_);
        post::MISMatApply(lSrcSchmId_, date, amount, false, db_);
        return 0;
    case code::DailyRD:
        return schemes::dailyrd::DlyRDWdrlApply(lSrcSchmId_, 0, date, amount,
                                    "Deposit For " + sRecvAcntNo_ + "(" + post::GetSchemeName(lRecvSchm_) + ")as per SI",
                                    db_, schemes::dailyrd::DrdDayAhead::Allowed);
    // SISExecute catches this type and returns its text as the refusal, after the transaction has
    // been rolled back.
    default: throw std::invalid_argument("No payout is taken from a " + post::GetSchemeName(lSrcSchm_) + " account");
    }
}

// Returns the number of the deposit row, which SIS_Tran keeps for the undo. It runs after
// postSource, so a throw from here also takes back the source's payout.
std::int32_t clsSISDtlNUpdt::postReceiving(dao::Date date, dao::Currency amount)
{
    switch (lRecvSchm_) {
    case code::SB: return sisSBPosting(db_, sbRun_, lRecvSchmId_, 1, date, amount);
    case code::RD: {
        // Read once here, inside the execution's transaction, for the deposit too.
        kd::schemes::rd::RDAccount account;
        kd::schemes::rd::RDDepositSums sums;
        const bool found = kept_ ? kept_->rdDeposits().depositAccount(lRecvSchmId_, account, sums)
                                 : kd::schemes::rd::RDAccountWithDeposits(db_, lRecvSchmId_, account, sums);
        // An account that is not found gets a zero instalment, which the next test refuses. That
        // test checks for zero before taking the remainder, so there is no division by zero.
        const dao::Currency instalment = found ? account.deno : dao::Currency();
        if (instalment <= dao::Currency() || amount.units() % instalment.units() != 0)
            throw kd::schemes::rd::RDPostingRefused(
                "The amount is not a whole number of instalments of RD account " + sRecvAcntNo_);
        kd::schemes::rd::clsRDDeposit deposit({}, db_);
        // Row number 0 asks for a new deposit; SISTranDelete passes the stored number here
        // instead.
        deposit.init(lRecvSchmId_, 0);
        kd::schemes::rd::RDDepositArgs args;
        args.dueDate = account.fupDate;
        args.depoDate = date;
        args.refuseAhead = false;  // executed on its Upto date
        args.amount = amount;
        // Both figures are in the same currency units, so the quotient is a count of instalments.
        // With an instalment of 500, an amount of 1,500 gives 3 months, while 1,200 leaves a
        // remainder of 200 and was refused above.
        args.months = static_cast<std::uint8_t>(amount.units() / instalment.units());
        args.depoBy = 2;
        // Both branches hand over the account and sums read above; the kept one also reuses the
        // run's deposit statements.
        if (kept_) deposit.RDDeposit(args, account, sums, kept_->rdDeposits());
        else deposit.RDDeposit(args, account, sums);
        return deposit.tranId();
    }
    case code::DailyRD:
        // The narration names the source account and whether its interest or its maturity was
        // paid; any action other than Interest is worded as maturity.
        return schemes::dailyrd::DlyRDDepoApply(lRecvSchmId_, 0, date, amount,
                                    std::string(iAction_ == SISSrcAction::Interest ? "Intt. from " : "Maturity of ") +
                                        sSrcAcntNo_ + "(" + post::GetSchemeName(lSrcSchm_) + ")as per SI",
                                    db_);
    default: return 0;  // refused before anything was posted
    }
}

// Must run inside the execution's transaction, so that what it finds still holds when the postings
// are made. An empty string means the due still stands. Otherwise it looks for the most telling
// reason in turn: already executed, source closed, or simply no longer due.
std::string clsSISDtlNUpdt::dueRefusal(dao::Date listedDue, dao::Currency amount)
{
    // The time of day is dropped so that the comparison with the due in force is by day.
    const dao::Date due = listedDue.dateOnly();
    const std::optional<SISInForce> inForce = kept_ ? kept_->inForce(nSISId_) : SISInForceNow(nSISId_, db_);
    if (listed_) {
        const bool same = inForce && inForce->srcSchm == lSrcSchm_ && inForce->srcId == lSrcSchmId_ &&
                          inForce->recvSchm == lRecvSchm_ && inForce->recvId == lRecvSchmId_ &&
                          inForce->action == iAction_ && inForce->srcIndv == srcIndv_ && inForce->recvIndv == recvIndv_;
        // Changed or gone since the listing: as it stands now, as loading it at this moment would find it.
        if (!same) {
            // The reload replaces the listed values, so the postings that follow use the
            // instruction as it is now. If the row is gone, found_ becomes false and loadedRefusal
            // reports it as not found.
            init(nSISId_);
            if (std::string why = loadedRefusal(amount); !why.empty()) return why;
        }
    }
    // An instruction not in force, or in force with no due, gives no date and falls through to the
    // reasons below.
    const std::optional<dao::Date> now = inForce ? inForce->due : std::nullopt;
    if (now && *now == due) return {};
    // Looks for executions on or after the due. For a due of 15/03, one recorded on 17/03 is
    // reported with that date, while one of 15/02 belongs to an earlier due and does not count.
    const dao::Variant last = data::firstValue(
        db_, "SELECT Max(SIS_Date) FROM SIS_Tran WHERE SIS_IdNo = ? AND SIS_Date >= ?", {nSISId_, due});
    if (!last.isNull()) return "Already executed on " + last.toDate().toDmy();
    const std::int16_t status = sourceStatus();
    // Status 6 counts as encashed for NSC and KVP only, so it is tested apart from the closed
    // statuses common to the schemes. SB and Daily RD sources give -1 here.
    const bool encashed = (lSrcSchm_ == code::NSC || lSrcSchm_ == code::KVP) && status == 6;
    if (post::IsClosedStatus(status) || encashed) return "The source account " + sSrcAcntNo_ + " is closed";
    return "No longer due on " + due.toDmy();
}

// Checks whichever sides are SB accounts, before anything is posted; empty means no objection. It
// also fills srcAround_ for postSource, so no write to the source account may come between the two
// calls.
std::string clsSISDtlNUpdt::sbRefusal(dao::Date date, dao::Currency amount)
{
    // Cleared first, so that a refusal or a source outside SB leaves no counts from an earlier
    // attempt.
    srcAround_ = {};
    if (lSrcSchm_ == code::SB) {
        // Read once for both checks.
        sb::SBAccount source;
        if (!(sbRun_ ? sb::SBAccountFind(*sbRun_, lSrcSchmId_, source) : sb::SBAccount::find(db_, lSrcSchmId_, source)))
            return "Invalid Account";
        if (std::string why = sb::SBAccountRefusal(source); !why.empty()) return why;
        // Built by the same helper and with the same type 5 as the posting in postSource, so the
        // balance is tested against the very withdrawal that will be made.
        const sb::SBTran t = sisSBTran(lSrcSchmId_, 5, date, amount);
        if (std::string why = sbRun_ ? sb::SBTranBalanceRefusal(t, source, *sbRun_, &srcAround_)
                                     : sb::SBTranBalanceRefusal(t, source, db_, &srcAround_);
            !why.empty())
            return why;
    }
    // The prefix tells the user that the objection concerns the receiving side; source refusals
    // come without one.
    if (lRecvSchm_ == code::SB)
        if (std::string why = sb::SBAccountRefusal(lRecvSchmId_, db_); !why.empty()) return "Receiving A/c: " + why;
    return {};
}

// Returns the new SIS_Tran number, or 0 with a refusal text. Refusals found inside the transaction
// are thrown, not returned, because leaving the lambda normally would commit. Exception types not
// caught below pass on to the caller.
SISOutcome clsSISDtlNUpdt::SISExecute(dao::Date dExeDate, dao::Currency cSISAmt, std::optional<dao::Date> listedDue)
{
    SISOutcome out;
    if (std::string why = loadedRefusal(cSISAmt); !why.empty()) {
        out.refusal = why;
        return out;
    }
    try {
        // Named: both sides of an instruction are in its file, whose commit is
        // then that file's alone, not one over every file open with a super-journal.
        dao::inTransaction(db_.workspace(), {db_}, [&] {
            // Any failure here undoes the whole instruction: the postings
            // inside it need no savepoints of their own.
            dao::WholeTransactionScope whole(db_.workspace());
            // Without a listed due the instruction is executed as loaded, with neither the due
            // check nor the comparison against the listing. This check precedes sbRefusal because
            // it may reload the instruction and so change which accounts are tested.
            if (listedDue)
                if (std::string why = dueRefusal(*listedDue, cSISAmt); !why.empty()) throw SISRefused(why);
            if (std::string why = sbRefusal(dExeDate, cSISAmt); !why.empty()) throw SISRefused(why);
            // Drawn in the same transaction that inserts the row, so the maximum it is based on
            // still holds at the insert.
            const std::int32_t id = kept_ ? kept_->nextTranId() : NextSISTranId(db_);
            const std::int32_t srcTran = postSource(dExeDate, cSISAmt);
            const std::int32_t recvTran = postReceiving(dExeDate, cSISAmt);
            // SIS_Tran stores the schemes, ids and action as used now, so a deletion can reverse
            // this execution even if the instruction is edited afterwards. The order is that of
            // kSisTranInsertSql.
            const std::vector<dao::Variant> row{id,         nSISId_,   dExeDate,    cSISAmt,    srcTran,
                                                recvTran,   srcIndv_,  iAction_,    lSrcSchm_,  lSrcSchmId_,
                                                recvIndv_,  lRecvSchm_, lRecvSchmId_};
            if (kept_) kept_->insertTran(row);
            else db_.execute(kSisTranInsertSql, dao::opt::FailOnError, row);
            // Set before the commit. Should the commit itself fail with a caught error, the
            // handlers replace the whole outcome, so the number of a row that was rolled back is
            // not returned.
            out.sisTranId = id;
        });
    } catch (const SISRefused& e) {
        out = {0, e.what()};
    } catch (const kd::schemes::rd::RDPostingRefused& e) {
        out = {0, e.what()};
    } catch (const data::AccountWriteRefused& e) {
        out = {0, e.what()};
    } catch (const std::invalid_argument& e) {
        out = {0, e.what()};
    } catch (const dao::Error& e) {
        out = {0, e.description()};
    }
    return out;
}

// Reverses one execution: the source's payout, then the receiver's deposit, then the SIS_Tran row,
// in one transaction so that a failure leaves all three in place. The instruction must have been
// loaded by init.
SISOutcome clsSISDtlNUpdt::SISTranDelete(std::int32_t lSISTranId)
{
    SISOutcome out;
    // Both numbers must match, so an execution belonging to another instruction is not found and
    // is refused as an invalid delete.
    const std::optional<SisJoined> r = data::readFirstRow(
        db_,
        "SELECT SrcSchm_TranId, RecvSchm_TranId, Src_Schm, Src_SchmIdNo, Src_Action, Recv_Schm, Recv_SchmIdNo "
        "FROM SIS_Tran WHERE SIS_TranIdNo = ? AND SIS_IdNo = ?",
        {lSISTranId, nSISId_}, SisJoined::execution());
    if (!found_ || !r) {
        out.refusal = kSISInvalidDelete;
        return out;
    }
    // The schemes as the execution posted them.
    const std::int32_t srcTran = r->srcTran;
    const std::int32_t recvTran = r->recvTran;
    const auto srcSchm = static_cast<std::uint8_t>(r->srcSchm);
    const std::int32_t srcId = r->srcId;
    const auto action = static_cast<std::uint8_t>(r->action);
    const auto recvSchm = static_cast<std::uint8_t>(r->recvSchm);
    const std::int32_t recvId = r->recvId;
    try {
        dao::inTransaction(db_.workspace(), {db_}, [&] {
            // Mirrors postSource: the cases that returned a row number there pass it back here,
            // and the others undo the account's closure by id.
            switch (srcSchm) {
            case code::SB: sb::SBTranDelete(srcId, srcTran, db_); break;
            case code::NSC:
            case code::KVP: post::NKIPrematUndo(srcId, db_); break;
            case code::RD: post::RDMatUndo(srcId, db_); break;
            case code::PPF: post::PPFCloseUndo(srcId, db_); break;
            case code::FD:
                if (action == SISSrcAction::Interest) post::FDIntUndo(srcId, srcTran, db_);
                else post::FDWdrlUndo(srcId, db_);
                break;
            case code::MIS:
                if (action == SISSrcAction::Interest) post::MISIntUndo(srcId, srcTran, db_);
                else post::MISMatUndo(srcId, db_);
                break;
            case code::DailyRD: schemes::dailyrd::DlyRDWdrlUndo(srcId, srcTran, db_); break;
            default: break;
            }
            switch (recvSchm) {
            case code::SB: sb::SBTranDelete(recvId, recvTran, db_); break;
            case code::RD: {
                kd::schemes::rd::clsRDDeposit deposit({}, db_);
                // With the stored row number the deposit object is set on the existing deposit,
                // which RDDeleteDeposit then removes.
                deposit.init(recvId, recvTran);
                deposit.RDDeleteDeposit();
                break;
            }
            case code::DailyRD: schemes::dailyrd::DlyRDDepoUndo(recvId, recvTran, db_); break;
            default: break;
            }
            // The row number alone is enough here, since the read above tied it to this
            // instruction.
            db_.execute("DELETE FROM SIS_Tran WHERE SIS_TranIdNo = ?", dao::opt::FailOnError, {lSISTranId});
            out.sisTranId = lSISTranId;
        });
    } catch (const kd::schemes::rd::RDPostingRefused& e) {
        out = {0, e.what()};
    } catch (const dao::Error& e) {
        out = {0, e.description()};
    }
    return out;
}

// Gives -1 when the scheme has no status row to look at, and 0 when the account is missing or its
// status is Null. Callers rely on the negative value to tell the first case apart.
std::int16_t clsSISDtlNUpdt::sourceStatus() const
{
    const SISPayerRow* row = sisPayerRow(lSrcSchm_);
    if (!row) return -1;
    // The method is const, so the query is given a copy of the handle that is not.
    dao::Database db = db_;
    // Table and column names cannot be bound as parameters, so they come from the fixed entries of
    // sisPayerRow; the id is bound.
    const dao::Variant v = data::firstValue(
        db, std::string("SELECT ") + row->statusColumn + " FROM " + row->table + " WHERE " + row->idColumn + " = ?",
        {lSrcSchmId_});
    return v.isNull() ? std::int16_t{0} : static_cast<std::int16_t>(v.toLong());
}

// Reads the bMat_BySIS mark of the source account; a missing row or a Null mark counts as not
// marked.
bool clsSISDtlNUpdt::sourceMaturedBySI() const
{
    const SISPayerRow* row = sisPayerRow(lSrcSchm_);
    if (!row) return false;  // SB and Daily RD balances carry no payout mark
    dao::Database db = db_;
    const dao::Variant v = data::firstValue(
        db, std::string("SELECT bMat_BySIS FROM ") + row->table + " WHERE " + row->idColumn + " = ?", {lSrcSchmId_});
    return !v.isNull() && v.toBool();
}

// True lets the manual execution go on. For a maturity, a marked account is refused with a notice,
// a Normal one is put to the user, and any other status passes. Interest from an FD asks while the
// account is Normal and refuses only when it is no longer Normal and carries the mark.
bool clsSISDtlNUpdt::ValidateManualExectionForSource(const SISQuestion& ask, const SISNotice& tell) const
{
    // An instruction that is not loaded passes here, because SISExecute refuses it with its own
    // text.
    if (!found_) return true;
    const bool maturity = iAction_ == SISSrcAction::Maturity;
    if (maturity && sourceMaturedBySI()) {
        tell(kSISMaturityDoneBySI);
        return false;
    }
    // An RD's balance is not a withdrawal or interest the instruction pays out.
    if (!maturity && lSrcSchm_ == code::RD) return true;
    const std::int16_t status = sourceStatus();
    // SB and Daily RD sources have no status to question.
    if (status < 0) return true;
    if (status == post::AcntStatus::Normal) return ask("Are You Sure???", kSISStatusQuestion);
    // The maturity case was settled at the top, so the mark is read here only for the other
    // actions.
    if (!maturity && sourceMaturedBySI()) {
        tell(kSISMaturityDoneBySI);
        return false;
    }
    return true;
}

// Only a maturity whose source carries the mark needs the user's consent; in the other cases
// deletion goes ahead without a question.
bool clsSISDtlNUpdt::ValidateManualDeletionForSource(const SISQuestion& ask) const
{
    if (found_ && iAction_ == SISSrcAction::Maturity && sourceMaturedBySI())
        return ask("Are You Sure ? ", "Maturity is done through Standing Instruction...!!..Continue..??");
    return true;
}

}  // namespace kd::schemes::sis
