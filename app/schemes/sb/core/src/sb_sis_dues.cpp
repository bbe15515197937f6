/*
 * Looks up which way an SB account stands in SISMaster, from its first row by SNo, and maps such a
 * value to the transaction type preset for it: 5 for sis::kDeposit, 1 for anything else.
 */
#include <schemes/sb_sis_dues.h>

#include <schemes/sis_master.h>

#include <kd/data/rules_codes.h>

namespace kd::schemes::sb {

namespace code = data::rules::SchemeCode;

std::optional<std::string> SBRelationDirection(const std::string& acntNo, dao::Database& db)
{
    dao::Recordset rs =
        db.openRecordset("SELECT SISCrDr FROM SISMaster WHERE Account_Type = ? AND Account_IdNo = ? ORDER BY SNo",
                         dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {code::SB, acntNo});
    std::optional<std::string> crDr;
    // No row leaves nullopt; a row with a Null SISCrDr gives "", so callers can tell the two
    // apart.
    if (!(rs.bof() && rs.eof())) crDr = rs.value("SISCrDr").isNull() ? std::string() : rs.value("SISCrDr").toString();
    rs.close();
    return crDr;
}

std::uint8_t SBPresetTranType(const std::string& crDr) { return crDr == sis::kDeposit ? 5 : 1; }

}  // namespace kd::schemes::sb
