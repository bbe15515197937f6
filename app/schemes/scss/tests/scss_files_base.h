#pragma once
// A scratch scheme file (every scheme table: SCSS_MAIN, SCSS_Tran,
// Branch_Tran, BH_Holder, Nominee ...) brought up to date as the program
// does, a scratch agency file with its INDIVIDUAL table and a scratch rates
// database holding the shipped SCSS rates; agency 3 open and the program's
// clock set to 15/06/2020. A test that needs another day sets its own
// dao::ClockScope.

#include "../../sb/tests/agency_files.h"
#include "scss_payment_rows.h"

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/scheme_tables.h>

#include <testsupport/dao_print.h>
#include <testsupport/table_rows.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::scss::testing {

class ScssFiles : public kd::schemes::testing::WithAgency<> {
protected:
    void prepareSchemeFile() override
    {
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        addShippedRates("SCSS_InterestRates");
        addShippedRates("SCSS_IncCommRates");
    }

public:
    static void addShippedRates(const std::string& table)
    {
        addShippedRatesFrom(KD_SCSS_SHIPPED_RATES, {table.c_str()});
    }
    // An SCSS_MAIN row of the named columns as they stand (the tests' own
    // accounts, written past the scheme's checks).
    static void insertAccount(const std::vector<std::pair<std::string, dao::Variant>>& columns)
    {
        insertRowOf("SCSS_MAIN", columns);
    }
    // An interest payment (an SCSS_Tran row).
    static void addPayment(std::int32_t scssId, std::int32_t tranId, const std::string& date, const std::string& amount)
    {
        addTranRow("SCSS_Tran", "SCSS_Idno", scssId, tranId, date, amount);
    }
    // The rows of a shared table (BH_Holder, Nominee, Branch_Tran) for an SCSS account.
    static long rowsFor(const std::string& table, std::int32_t schmIdno)
    {
        return schemeRowsFor(table, 11, schmIdno);
    }
    // A column of the account as stored: Null reads as Null, not as the zero date.
    static dao::Variant column(std::int32_t scssId, const std::string& name)
    {
        return columnOf("SCSS_MAIN", "SCSS_IdNo", scssId, name);
    }
    // "Tran_Idno SCSS_Idno dd/mm/yyyy amount" of every payment numbered above `after`, by number.
    static std::vector<std::string> payments(std::int32_t after = 0) { return scssPaymentRows(after); }
};

}  // namespace kd::schemes::scss::testing
