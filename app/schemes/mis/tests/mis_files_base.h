#pragma once
// A scratch scheme file (every scheme table: MIS_Main, MIS_Tran, Branch_Tran,
// BH_Holder, Nominee ...) brought up to date as the program does, a scratch
// agency file with its INDIVIDUAL table and a scratch rates database holding
// the shipped MIS rates; agency 3 open and the program's clock set to
// 15/06/2020. A test that needs another day sets its own dao::ClockScope.

#include "../../sb/tests/agency_files.h"
#include "mis_drawing_rows.h"

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <testsupport/dao_print.h>
#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::mis::testing {

class MisFiles : public kd::schemes::testing::WithAgency<> {
protected:
    void prepareSchemeFile() override
    {
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        addShippedRates("MIS_InterestRates");
        addShippedRates("MIS_IncCommRates");
    }

public:
    static void addShippedRates(const std::string& table)
    {
        addShippedRatesFrom(KD_MIS_SHIPPED_RATES, {table.c_str()});
    }
    // An MIS_Main row of the named columns as they stand (the tests' own
    // accounts, written past the scheme's checks).
    static void insertAccount(const std::vector<std::pair<std::string, dao::Variant>>& columns)
    {
        insertRowOf("MIS_Main", columns);
    }
    // An interest drawing (an MIS_Tran row).
    static void addDrawing(std::int32_t misId, std::int32_t tranId, const std::string& date, const std::string& amount)
    {
        addTranRow("MIS_Tran", "MIS_Idno", misId, tranId, date, amount);
    }
    // The rows of a shared table (BH_Holder, Nominee, Branch_Tran) for an MIS account.
    static long rowsFor(const std::string& table, std::int32_t schmIdno)
    {
        return schemeRowsFor(table, 8, schmIdno);
    }
    // A column of the account as stored: Null reads as Null, not as the zero date.
    static dao::Variant column(std::int32_t misId, const std::string& name)
    {
        return columnOf("MIS_Main", "MIS_IdNo", misId, name);
    }
    // "Tran_Idno MIS_Idno dd/mm/yyyy amount" of every drawing, by number.
    static std::vector<std::string> drawings() { return misDrawingRows(); }
};

}  // namespace kd::schemes::mis::testing
