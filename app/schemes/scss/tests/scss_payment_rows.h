#pragma once
// The SCSS interest payments and an account's interest state as stored, read
// back as short texts for the rules' and the windows' tests alike. On the
// open scheme file (gdbPos).

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

// "Tran_Idno SCSS_Idno dd/mm/yyyy amount" of every payment numbered above `after`, by number.
inline std::vector<std::string> scssPaymentRows(std::int32_t after = 0)
{
    std::vector<std::string> out;
    dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM SCSS_Tran WHERE Tran_Idno > ? ORDER BY Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {after});
    for (; !r.eof(); r.moveNext())
        out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " +
                      std::to_string(r.value("SCSS_Idno").toLong()) + " " +
                      data::dateOf(r.value("Tran_Date")).toDmy() + " " + data::curOf(r.value("Tran_Amt")).toString());
    r.close();
    return out;
}

// "Int_Bal IntDate_Upto" of the account ("-" for no date).
inline std::string scssInterestFields(std::int32_t scssId)
{
    const dao::Variant bal =
        kd::test::scalarOf(kd::gdbPos, "SELECT Int_Bal FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {scssId});
    const dao::Date upto = data::dateOf(
        kd::test::scalarOf(kd::gdbPos, "SELECT IntDate_Upto FROM SCSS_MAIN WHERE SCSS_IdNo = ?", {scssId}));
    return data::curOf(bal).toString() + " " + (upto.isZero() ? "-" : upto.toDmy());
}

}  // namespace kd::schemes::scss::testing
