#pragma once
// The MIS interest drawings as stored, read back as short texts for the
// rules' and the windows' tests alike. On the open scheme file (gdbPos).

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

// "Tran_Idno MIS_Idno dd/mm/yyyy amount" of each drawing numbered above `after`, by number.
inline std::vector<std::string> misDrawingRows(std::int32_t after = 0)
{
    std::vector<std::string> out;
    dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM MIS_Tran WHERE Tran_Idno > ? ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {after});
    for (; !r.eof(); r.moveNext())
        out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " + std::to_string(r.value("MIS_Idno").toLong()) +
                      " " + data::dateOf(r.value("Tran_Date")).toDmy() + " " +
                      data::curOf(r.value("Tran_Amt")).toString());
    r.close();
    return out;
}

// "Int_Bal IntDate_Upto" of the account ("-" for no date).
inline std::string misInterestFields(std::int32_t misId)
{
    const dao::Variant bal =
        kd::test::scalarOf(kd::gdbPos, "SELECT Int_Bal FROM MIS_Main WHERE MIS_IdNo = ?", {misId});
    const dao::Date upto = data::dateOf(
        kd::test::scalarOf(kd::gdbPos, "SELECT IntDate_Upto FROM MIS_Main WHERE MIS_IdNo = ?", {misId}));
    return data::curOf(bal).toString() + " " + (upto.isZero() ? "-" : upto.toDmy());
}

// Every row of MIS_Main and MIS_Tran, to see that nothing was written.
inline std::vector<std::string> misDrawingFiles()
{
    std::vector<std::string> out = kd::test::tableRows(kd::gdbPos, "MIS_Main", "MIS_IdNo");
    for (const std::string& r : kd::test::tableRows(kd::gdbPos, "MIS_Tran", "Tran_Idno")) out.push_back("MIS_Tran: " + r);
    return out;
}

}  // namespace kd::schemes::mis::testing
