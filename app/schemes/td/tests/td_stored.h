#pragma once
// The TD rows the interest drawings write, read back as the tests compare
// them.

#include <kd/data/databases.h>

#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {

// Taken in by the TD fixtures, so that their tests call these as their own.
struct TdStoredRows {
    // A stored date as dd/mm/yyyy, "-" for none (Null or the zero date).
    static std::string dmyOrDash(const dao::Variant& v)
    {
        return v.isNull() || v.toDate().isZero() ? std::string("-") : v.toDate().toDmy();
    }

    // "Int_Bal IntDate_Upto Mat_IntBal" of the account as stored.
    static std::string interestFields(std::int32_t id)
    {
        const auto v = [id](const char* f) {
            return kd::test::scalarOf(kd::gdbPos, std::string("SELECT ") + f + " FROM FD_Main WHERE FD_IdNo = ?", {id});
        };
        return v("Int_Bal").toCurrency().toString() + " " + dmyOrDash(v("IntDate_Upto")) + " " +
               v("Mat_IntBal").toCurrency().toString();
    }

    // "Tran_Idno FD_Idno dd/mm/yyyy amount" of every drawing, by number.
    static std::vector<std::string> drawings()
    {
        std::vector<std::string> out;
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM FD_Tran ORDER BY Tran_Idno", dao::RecordsetType::Snapshot,
                                                    dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " + std::to_string(r.value("FD_Idno").toLong()) +
                          " " + r.value("Tran_Date").toDate().toDmy() + " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }
};

}  // namespace kd::schemes::td::testing
