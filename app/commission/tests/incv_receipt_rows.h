#pragma once
// Every incentive receipt of the scheme file as "id scheme year/quarter date
// amount agency", in id order: what the receipt tests compare.

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::commission {

inline std::vector<std::string> incvReceiptRows()
{
    std::vector<std::string> out;
    dao::Recordset r = gdbPos.openRecordset("SELECT * FROM Incv_Recv ORDER BY Incv_Idno", dao::RecordsetType::Snapshot,
                                            dao::opt::ReadOnly);
    for (; !r.eof(); r.moveNext())
        out.push_back(std::to_string(r.value("Incv_Idno").toLong()) + " " + std::to_string(r.value("Scheme").toLong()) +
                      " " + std::to_string(r.value("Year").toLong()) + "/" +
                      std::to_string(r.value("Quarter").toLong()) + " " + r.value("Recv_Date").toDate().toDmy() + " " +
                      r.value("Recv_Amt").toCurrency().toString() + " " + std::to_string(r.value("Agnt_Sno").toLong()));
    r.close();
    return out;
}

}  // namespace kd::commission
