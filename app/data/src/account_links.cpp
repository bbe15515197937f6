/*
 * Keeps the rows tied to an account by scheme and account id: its branch move, holders and
 * nominees. Finding, recording and removing a move share one lookup in Branch_Tran, keyed by both
 * values because an id alone does not name the scheme.
 */
#include <kd/data/account_links.h>

#include <kd/data/holders.h>

namespace kd::data {

namespace {

// Opened as a dynaset because callers edit, add or delete through it.
dao::Recordset linksMoveRow(dao::Database& pos, std::uint8_t scheme, std::int32_t id)
{
    return pos.openRecordset("SELECT * FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = ?", dao::RecordsetType::Dynaset,
                             dao::opt::None, {id, int(scheme)});
}

std::int32_t linksLong(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : static_cast<std::int32_t>(v.toLong()); }

}  // namespace

std::optional<BranchMove> FindBranchMove(dao::Database& pos, std::uint8_t scheme, std::int32_t id)
{
    dao::Recordset row = linksMoveRow(pos, scheme, id);
    std::optional<BranchMove> m;
    if (!row.eof()) {
        const dao::Variant upto = row.value("BrDT_Upto");
        m = BranchMove{linksLong(row.value("Old_Brch")), upto.isNull() || upto.isEmpty() ? dao::Date() : upto.toDate().dateOnly()};
    }
    row.close();
    return m;
}

// A repeated move changes only the date, so the first branch left is kept. Moving from 3 to 5 and
// then to 7 leaves Old_Brch at 3, and currentBranch is ignored the second time.
void RecordBranchMove(dao::Database& pos, std::uint8_t scheme, std::int32_t id, std::int32_t currentBranch, dao::Date date)
{
    dao::Recordset row = linksMoveRow(pos, scheme, id);
    if (row.eof()) {
        row.addNew();
        row.setValue("Schm_Idno", id);
        row.setValue("Scheme", int(scheme));
        row.setValue("Old_Brch", currentBranch);
    } else {
        row.edit();
    }
    row.setValue("BrDT_Upto", date.dateOnly());
    row.update();
    row.close();
}

// Hands back the branch to return to; no value means no move was recorded.
std::optional<std::int32_t> RemoveBranchMove(dao::Database& pos, std::uint8_t scheme, std::int32_t id)
{
    dao::Recordset row = linksMoveRow(pos, scheme, id);
    std::optional<std::int32_t> old;
    if (!row.eof()) {
        old = linksLong(row.value("Old_Brch"));
        row.deleteRecord();
    }
    row.close();
    return old;
}

// Opens no transaction of its own, so the removals stand or fall together only within the
// caller's.
void RemoveAccountLinks(dao::Database& pos, std::uint8_t scheme, std::int32_t id)
{
    pos.execute("DELETE FROM Branch_Tran WHERE Schm_Idno = ? AND Scheme = ?", dao::opt::FailOnError, {id, int(scheme)});
    AccountHolders::remove(pos, scheme, id);
    pos.execute("DELETE FROM Nominee WHERE Schm_Idno = ? AND Scheme = ?", dao::opt::FailOnError, {id, int(scheme)});
}

}  // namespace kd::data
