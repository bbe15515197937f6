#include <rd/deposit_run.h>

#include <dao/rowmap_positions.h>
#include <dao/text.h>
#include <kd/data/rules_ids.h>
#include <kd/data/rules_codes.h>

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

std::string rdRunDepositReadSql()
{
    std::string cols;
    for (const char* c : kRdRunDepositReads) cols += std::string(cols.empty() ? "" : ", ") + "m." + c;
    return "SELECT " + cols +
           ", s.RegularBal, s.IrRegularBal, s.GapMonths, s.LastDate FROM RD_Main AS m CROSS JOIN (" +
           detail::kDepositSumsSql + ") AS s WHERE m.RD_IdNo = ?1 ORDER BY m.rowid LIMIT 1";
}

template <class Rec>
const typename dao::RowMap<Rec>::Column* rdRunColumn(const dao::RowMap<Rec>& map, const char* name)
{
    const typename dao::RowMap<Rec>::Column* found = nullptr;
    // Of a column mapped twice the later one is written, as in the map's row values.
    for (const auto& c : map.columns())
        if (c.value && dao::iequals(c.name, name)) found = &c;
    if (!found) throw std::logic_error(std::string("RDDepositRun: no column ") + name);
    return found;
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
    }
    readForDeposit_.run({rdId});
    const bool found = !readForDeposit_.eof();
    if (found) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            if (depositAccountAt_[i] >= 0) columns[i].read(account, readForDeposit_.at(depositAccountAt_[i]));
        dao::readAt(RDDepositSums::rowMap(), readForDeposit_, depositSumsAt_, sums);
    }
    readForDeposit_.reset();
    return found;
}

void RDDepositRun::addTransaction(RDTransaction& row)
{
    if (!insertTran_) {
        nextTran_ = db_.prepare("SELECT Max(Tran_Idno) AS LMax FROM RD_Tran");
        tranColumns_.clear();
        std::string names, marks;
        for (const auto& c : RDTransaction::rowMap().columns()) {
            if (!c.value) continue;
            tranColumns_.push_back(&c);
            names += (names.empty() ? "" : ", ") + dao::bracketName(c.name);
            marks += marks.empty() ? "?" : ", ?";
        }
        insertTran_ = db_.prepare("INSERT INTO RD_Tran (" + names + ") VALUES (" + marks + ")");
    }
    nextTran_.run();
    const dao::Variant largest = nextTran_.eof() ? dao::Variant(dao::Null) : nextTran_.at(0);
    nextTran_.reset();
    row.tranId = data::rules::nextAfterLargest(largest, "RD_Tran", "Record RD_Tran");
    std::vector<dao::Variant> values;
    values.reserve(tranColumns_.size());
    for (const auto* c : tranColumns_) {
        std::optional<dao::Variant> v = c->value(row);
        // Every column of the row has a value: none is left to the table's default.
        if (!v) throw std::logic_error("RDDepositRun: RD_Tran." + c->name + " has no value to write");
        values.push_back(std::move(*v));
    }
    insertTran_.run(values);
}

void RDDepositRun::postAccount(const RDAccount& posted, const RDAccount& was)
{
    if (!updateAccount_) {
        postedColumns_.clear();
        std::string set;
        for (const char* name : kRdRunPostedColumns) {
            postedColumns_.push_back(rdRunColumn(RDAccount::rowMap(), name));
            const std::string col = dao::bracketName(name);
            set += (set.empty() ? "" : ", ") + col + " = CASE WHEN ? THEN ? ELSE " + col + " END";
        }
        // Of rows with equal numbers the first written, as a seek finds it.
        updateAccount_ = db_.prepare("UPDATE RD_Main SET " + set +
                                     " WHERE rowid = (SELECT rowid FROM RD_Main WHERE RD_IdNo = ? ORDER BY rowid LIMIT 1)");
    }
    std::vector<dao::Variant> values;
    values.reserve(postedColumns_.size() * 2 + 1);
    bool any = false;
    for (const auto* c : postedColumns_) {
        std::optional<dao::Variant> v = c->value(posted);
        const std::optional<dao::Variant> before = c->value(was);
        // Unchanged, it keeps what the file holds, a Null included.
        const bool changed = v && !((before ? *before : dao::Variant(dao::Null)) == *v);
        any = any || changed;
        values.emplace_back(changed ? 1 : 0);
        values.push_back(changed ? std::move(*v) : dao::Variant(dao::Null));
    }
    if (!any) return;
    values.emplace_back(was.rdId);
    updateAccount_.run(values);
    if (updateAccount_.recordsAffected() == 0)
        dao::raise(dao::err::NoCurrentRecord, "Record RD_Main:update", "The entry is gone.");
}

void RDDepositRun::settleDues(dao::Date fup, const std::string& acntNo)
{
    if (acntNo.empty()) return;
    if (!settleDues_)
        settleDues_ = db_.prepare("UPDATE SISTran SET IsDeposited = 1 WHERE DueDate < ? AND Account_Type = ? AND Account_IdNo = ?");
    settleDues_.run({dao::Date::fromYmd(fup.year(), fup.month(), 1), static_cast<int>(data::rules::SchemeCode::RD), acntNo});
}

}  // namespace kd::schemes::rd
