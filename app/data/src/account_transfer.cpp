#include <kd/data/account_transfer.h>

#include <kd/data/account_closing.h>
#include <kd/data/account_links.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rules_codes.h>

#include <optional>
#include <stdexcept>
#include <utility>

namespace kd::data {

namespace {

namespace trst = rules::AcntStatus;

struct MovedAccount {
    std::int16_t status = 0;
    std::int32_t branch = 0;
    dao::Date from, until;
};

std::optional<MovedAccount> trAccountIfOnFile(dao::Database& db, const TransferDesc& d, std::int32_t id)
{
    // Column and table names come from the scheme's description, never from the user.
    const std::string until = d.untilColumn.empty() ? std::string("NULL") : d.untilColumn;
    dao::Recordset rs = db.openRecordset("SELECT " + d.statusColumn + ", " + d.branchColumn + ", " + d.fromColumn + ", " +
                                             until + " FROM " + d.table + " WHERE " + d.idColumn + " = ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {id});
    if (rs.eof()) {
        rs.close();
        return std::nullopt;
    }
    MovedAccount a;
    a.status = static_cast<std::int16_t>(longOf(rs.field(0).value()));
    a.branch = longOf(rs.field(1).value());
    a.from = dateOf(rs.field(2).value());
    a.until = dateOf(rs.field(3).value());
    rs.close();
    return a;
}

MovedAccount trAccountOnFile(dao::Database& db, const TransferDesc& d, std::int32_t id)
{
    if (std::optional<MovedAccount> a = trAccountIfOnFile(db, d, id)) return *a;
    throw std::runtime_error(d.table + " account " + std::to_string(id) + " is not on file");
}

// The refusals that depend on the file as it stands, not on the day typed.
std::string trStandingRefusal(dao::Database& db, const TransferDesc& d, std::int32_t id, const MovedAccount& a,
                              std::int32_t newBranch)
{
    if (d.statusRefusal)
        if (std::string why = d.statusRefusal(a.status); !why.empty()) return why;
    if (d.refuseSameBranch) {
        std::int32_t old = a.branch;
        if (a.status == trst::Transferred)
            if (const std::optional<BranchMove> move = FindBranchMove(db, d.scheme, id)) old = move->oldBranch;
        if (newBranch == old) return kSameBranchRefusal;
    }
    return {};
}

}  // namespace

// A move dated ahead would stand in the branch history before it happens,
// and later postings at the new branch would be judged against it.
std::string TransferDayAheadRefusal(dao::Date day) { return paidAheadRefusal(day, "Transfer Date"); }

std::string RunningOrMovedOnly(std::int16_t status)
{
    return status == trst::Normal || status == trst::Transferred ? std::string()
                                                                 : "Account status is " + rules::GetStatusName(status);
}

TransferDesc RunningAccountsTransfer(std::uint8_t scheme, std::string table, std::string idColumn)
{
    TransferDesc t;
    t.scheme = scheme;
    t.table = std::move(table);
    t.idColumn = std::move(idColumn);
    t.statusRefusal = RunningOrMovedOnly;
    t.refuseSameBranch = true;
    return t;
}

std::string TransferRefusal(dao::Database& db, const TransferDesc& d, std::int32_t id, std::int32_t newBranch,
                            dao::Date date)
{
    if (newBranch < 0) return "Invalid Branch";
    // Removed by another window since it was chosen.
    const std::optional<MovedAccount> a = trAccountIfOnFile(db, d, id);
    if (!a) return kMissingAccountRefusal;
    const dao::Date day = date.dateOnly();
    if (day.isZero() || day < a->from || (!a->until.isZero() && day > a->until)) return "Invalid Transfer Date";
    if (std::string why = TransferDayAheadRefusal(day); !why.empty()) return why;
    return trStandingRefusal(db, d, id, *a, newBranch);
}

void TransferAccount(dao::Database& db, const TransferDesc& d, std::int32_t id, std::int32_t newBranch, dao::Date date)
{
    dao::inTransaction(db.workspace(), [&] {
        if (newBranch < 0) throw std::runtime_error("Invalid Branch");
        // Today as the transaction runs, not as the window checked it.
        if (const std::string why = TransferDayAheadRefusal(date); !why.empty()) throw std::runtime_error(why);
        // Read again inside: another window may have moved or closed it since.
        const MovedAccount was = trAccountOnFile(db, d, id);
        if (const std::string why = trStandingRefusal(db, d, id, was, newBranch); !why.empty())
            throw std::runtime_error(why);
        RecordBranchMove(db, d.scheme, id, was.branch, date);
        db.execute("UPDATE " + d.table + " SET " + d.statusColumn + " = ?, " + d.branchColumn + " = ? WHERE " +
                       d.idColumn + " = ?",
                   dao::opt::FailOnError, {int(trst::Transferred), newBranch, id});
    });
}

void UndoTransfer(dao::Database& db, const TransferDesc& d, std::int32_t id)
{
    dao::inTransaction(db.workspace(), [&] {
        const MovedAccount was = trAccountOnFile(db, d, id);
        if (was.status != trst::Transferred)
            throw std::runtime_error("the account is " + rules::GetStatusName(was.status) + ", not transferred");
        // The status before the move is not kept: passed (Normal) when the
        // account has a pass date, else never passed.
        const std::int16_t status = was.from.isZero() ? trst::NotPassed : trst::Normal;
        const std::int32_t branch = RemoveBranchMove(db, d.scheme, id).value_or(was.branch);
        db.execute("UPDATE " + d.table + " SET " + d.statusColumn + " = ?, " + d.branchColumn + " = ? WHERE " +
                       d.idColumn + " = ?",
                   dao::opt::FailOnError, {int(status), branch, id});
    });
}

}  // namespace kd::data
