#pragma once
// Scratch scheme and rates files (the SB fixture's) for the TD rules: the
// shipped rates, interest drawings written as rows and the rows read back,
// shared by the TD core fixtures.

#include "../../sb/tests/sb_fixture.h"

#include <kd/data/databases.h>
#include <kd/data/scheme_tables.h>

#include <dao/dao.h>

#include "td_print.h"
#include "td_stored.h"

#include <cstdint>
#include <string>

namespace kd::schemes::td::testing {

class TdSchemeFiles : public kd::schemes::testing::SchemeFiles, public TdStoredRows {
public:
    static void addShippedRates(const std::string& table) { addShippedRatesFrom(KD_TD_SHIPPED_RATES, {table.c_str()}); }
    // An interest drawing (an FD_Tran row).
    static void addDrawing(std::int32_t fdId, std::int32_t tranId, const std::string& date, const std::string& amount)
    {
        kd::gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {fdId, tranId, dmy(date), rs(amount)});
    }

protected:
    // The scheme file brought up to date as the program does, with the shipped TD rates.
    static void upgradeWithShippedTd()
    {
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        addShippedRates("FD_InterestRates");
    }
};

}  // namespace kd::schemes::td::testing
