#pragma once
// The MIS interest drawings of the scheme file as texts, for the MIS tests
// of every binary.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

// "Tran_Idno MIS_Idno dd/mm/yyyy amount" of each drawing numbered above `after`, by number.
inline std::vector<std::string> misDrawings(std::int32_t after = 0)
{
    std::vector<std::string> out;
    dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM MIS_Tran WHERE Tran_Idno > ? ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {after});
    for (; !r.eof(); r.moveNext())
        out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " +
                      std::to_string(r.value("MIS_Idno").toLong()) + " " + r.value("Tran_Date").toDate().toDmy() +
                      " " + r.value("Tran_Amt").toCurrency().toString());
    r.close();
    return out;
}

}  // namespace kd::schemes::mis::testing
