#include <rd/deposit_run.h>

#include <dao/rowmap_positions.h>
#include <dao/rowmap_writes.h>
#include <dao/text.h>
#include <rd/rd_posting_util.h>
#include <kd/data/rules_ids.h>

#include "deposit_sums_sql.h"

#include <array>
#include <stdexcept>
#include <string>

namespace kd::schemes::rd {

namespace {

// What a new deposit reads of its account: refusing a closed one, the
// instalment, the term's start and extension, the due date it checks, the
// SIS dues' account number, and the columns it posts (compared with what
// they held).
constexpr std::array<const char*, 15> kRdRunDepositReads{
    "RD_IdNo",  "Acnt_No",   "Open_Date",     "Pass_Date", "Deno_Amt",  "Deno_Cnt", "Status",           "Regular_Bal",
    "IrRegular_Bal", "Mat_Date", "FUP_Date", "Wdrl_Poss", "Extn_Type", "DLT_Calc", "RD_Indv_SchduleNo"};

// What a deposit posts on its account.
constexpr std::array<const char*, 7> kRdRunPostedColumns{"Mat_Date",  "Wdrl_Poss", "Regular_Bal", "IrRegular_Bal",
                                                         "Deno_Cnt", "FUP_Date",  "DLT_Calc"};

// The totals' one row first, the account (the first row of its number) joined
// to it by its rowid: SQLite then reads the totals as they come, with no table
// built for them, and the row is one whatever the account. No account: RD_Row
// is Null.
std::string rdRunDepositReadSql()
{
    std::string cols;
    for (const char* c : kRdRunDepositReads) cols += std::string(cols.empty() ? "" : ", ") + "m." + c;
    return "SELECT " + cols + ", m.rowid AS RD_Row, s.RegularBal, s.IrRegularBal, s.GapMonths, s.LastDate FROM (" +
           detail::kDepositSumsSql +
           ") AS s LEFT JOIN RD_Main AS m ON m.rowid = (SELECT rowid FROM RD_Main WHERE RD_IdNo = ?1 ORDER BY rowid"
           " LIMIT 1)";
}

}  // namespace

bool RDDepositRun::accountWithDeposits(std::int32_t rdId, RDAccount& account, RDDepositSums& sums)
{
    if (!read_) {
        read_ = db_.prepare(detail::accountWithDepositsSql());
        accountAt_ = dao::positionsIn(RDAccount::rowMap(), read_);
        sumsAt_ = dao::positionsIn(RDDepositSums::rowMap(), read_);
    }
    read_.run({rdId});
    readRow_.reset();  // a deposit after this read seeks its row
    const bool found = !read_.eof();
    if (found) {
        dao::readAt(RDAccount::rowMap(), read_, accountAt_, account);
        dao::readAt(RDDepositSums::rowMap(), read_, sumsAt_, sums);
    }
    read_.reset();
    return found;
}

bool RDDepositRun::depositAccount(std::int32_t rdId, RDAccount& account, RDDepositSums& sums)
{
    const auto& columns = RDAccount::rowMap().columns();
    if (!readForDeposit_) {
        readForDeposit_ = db_.prepare(rdRunDepositReadSql());
        depositAccountAt_.assign(columns.size(), -1);
        for (std::size_t i = 0; i < columns.size(); ++i)
            for (const char* c : kRdRunDepositReads)
                if (columns[i].read && dao::iequals(columns[i].name, c))
                    depositAccountAt_[i] = readForDeposit_.column(columns[i].name);
        depositSumsAt_ = dao::positionsIn(RDDepositSums::rowMap(), readForDeposit_);
        depositRowAt_ = readForDeposit_.column("RD_Row");
    }
    readForDeposit_.run({rdId});
    const bool found = !readForDeposit_.eof() && !readForDeposit_.at(depositRowAt_).isNull();
    readRow_.reset();
    if (found) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (depositAccountAt_[i] >= 0) columns[i].read(account, readForDeposit_.at(depositAccountAt_[i]));
        dao::readAt(RDDepositSums::rowMap(), readForDeposit_, depositSumsAt_, sums);
        readRow_ = {rdId, readForDeposit_.at(depositRowAt_).toLongLong()};
    }
    readForDeposit_.reset();
    return found;
}

void RDDepositRun::addTransaction(RDTransaction& row)
{
    if (!insertTran_) {
        nextTran_ = db_.prepare("SELECT Max(Tran_Idno) AS LMax FROM RD_Tran");
        insertTran_.emplace(db_, "RD_Tran", RDTransaction::rowMap());
    }
    nextTran_.run();
    const dao::Variant largest = nextTran_.eof() ? dao::Variant(dao::Null) : nextTran_.at(0);
    nextTran_.reset();
    row.tranId = data::rules::nextAfterLargest(largest, "RD_Tran", "Record RD_Tran");
    insertTran_->run(row);
}

void RDDepositRun::postAccount(const RDAccount& posted, const RDAccount& was)
{
    // Of rows with equal numbers the first written, as a seek finds it. The
    // account just read for this deposit is that row: written by its rowid,
    // not sought again.
    static const std::vector<std::string> posts(kRdRunPostedColumns.begin(), kRdRunPostedColumns.end());
    std::optional<long> written;
    if (readRow_ && readRow_->first == was.rdId) {
        if (!updateReadRow_) updateReadRow_.emplace(db_, "RD_Main", RDAccount::rowMap(), posts, "rowid = ?");
        written = updateReadRow_->run(posted, was, {readRow_->second});
    } else {
        if (!updateAccount_)
            updateAccount_.emplace(db_, "RD_Main", RDAccount::rowMap(), posts,
                                   "rowid = (SELECT rowid FROM RD_Main WHERE RD_IdNo = ? ORDER BY rowid LIMIT 1)");
        written = updateAccount_->run(posted, was, {was.rdId});
    }
    readRow_.reset();
    if (written && *written == 0) dao::raise(dao::err::NoCurrentRecord, "Record RD_Main:update", "The entry is gone.");
}

void RDDepositRun::settleDues(dao::Date fup, const std::string& acntNo)
{
    if (acntNo.empty()) return;
    if (!settleDues_) settleDues_ = db_.prepare(posting::kSettleStandingDuesSql);
    settleDues_.run(posting::standingDuesValues(fup, acntNo));
}

}  // namespace kd::schemes::rd
