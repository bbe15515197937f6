/*
 * Draws the next free id for a new row as one more than the largest id in its table. The per-table
 * functions differ only in the table, column and caller name they pass on; the shared helper
 * insists on an open transaction and leaves the arithmetic to a second function. Nothing is
 * reserved, so the row must be stored before the next number is drawn from the same table.
 */
#include <kd/data/rules_ids.h>

#include <dao/error.h>

#include <limits>
#include <stdexcept>
#include <string>

namespace kd::data::rules {

// A missing database or transaction is a programming error and throws std::logic_error, unlike a
// used-up range, which goes through dao::raise. `who` only names the caller in those errors.
std::int32_t nextByTableMaximum(dao::Database& db, const char* table, const char* field, const char* who)
{
    // Outside the write transaction another workstation could read the
    // same maximum before either row is stored.
    if (!db || !db.workspace().inTransaction())
        throw std::logic_error(std::string(who) + ": a number is drawn only inside the write transaction of its save");
    return nextAfterLargest(db.largest(table, field), table, who);
}

// Null (an empty table) and a largest id of zero or below both start at 1, while 41 gives 42.
std::int32_t nextAfterLargest(const dao::Variant& largest, const char* table, const char* who)
{
    if (largest.isNull()) return 1;
    const std::int64_t n = largest.toLongLong();
    if (n <= 0) return 1;
    // Tested in 64 bits before adding: 2147483646 still yields the last id, 2147483647 raises
    // Overflow instead of wrapping round to a negative id.
    if (n >= std::numeric_limits<std::int32_t>::max())
        dao::raise(dao::err::Overflow, who, std::string(table) + " has no number left.");
    return static_cast<std::int32_t>(n + 1);
}

std::int32_t NextBHSrNo(dao::Database& db) { return nextByTableMaximum(db, "BH_Holder", "BH_SrNo", "NextBHSrNo"); }
std::int32_t NextNomiSno(dao::Database& db) { return nextByTableMaximum(db, "Nominee", "Nomi_sno", "NextNomiSno"); }
std::int32_t NextRDId(dao::Database& db) { return nextByTableMaximum(db, "RD_Main", "RD_IDNO", "NextRDId"); }
std::int32_t NextRDTranId(dao::Database& db) { return nextByTableMaximum(db, "RD_Tran", "Tran_Idno", "NextRDTranId"); }
std::int32_t NextSBId(dao::Database& db) { return nextByTableMaximum(db, "SB_Main", "SB_IDNo", "NextSBId"); }
std::int32_t NextSBTranId(dao::Database& db) { return nextByTableMaximum(db, "SB_Tran", "Tran_IDNo", "NextSBTranId"); }
std::int32_t NextFDTranId(dao::Database& db) { return nextByTableMaximum(db, "FD_Tran", "Tran_IDNo", "NextFDTranId"); }
std::int32_t NextMISTranId(dao::Database& db)
{
    return nextByTableMaximum(db, "MIS_Tran", "Tran_IDNo", "NextMISTranId");
}
std::int32_t NextCommId(dao::Database& db) { return nextByTableMaximum(db, "Comm_Recv", "Comm_Idno", "NextCommId"); }
std::int32_t NextDlyRDTranId(dao::Database& db)
{
    return nextByTableMaximum(db, "DlyRD_Tran", "Tran_IdNo", "NextDlyRDTranId");
}
std::int32_t NextPPFId(dao::Database& db) { return nextByTableMaximum(db, "PPF_Main", "PPF_Idno", "NextPPFId"); }
std::int32_t NextPPFTranId(dao::Database& db)
{
    return nextByTableMaximum(db, "PPF_Tran", "Tran_Idno", "NextPPFTranId");
}

}  // namespace kd::data::rules
