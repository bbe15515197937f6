#pragma once
// A scratch scheme file (every scheme table: FD_Main, FD_Tran, Branch_Tran,
// BH_Holder, Nominee ...) and a scratch rates database holding the shipped
// TD rates, agency 3 open and the program's clock set to 15/06/2020. A test
// that needs another day sets its own dao::ClockScope.

#include "../../sb/tests/sb_fixture.h"

#include <td/records.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

namespace dao {
inline void PrintTo(const Currency& c, std::ostream* os) { *os << c.toString(); }
inline void PrintTo(const Date& d, std::ostream* os) { *os << d.toIso(); }
}  // namespace dao

namespace kd::schemes::td::testing {

class TdFiles : public kd::schemes::testing::SchemeFiles {
protected:
    std::optional<dao::ClockScope> clock_;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        data::rates::addRatesSourceRows(
            kd::gdbRates, data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/FD_InterestRates.csv"));
        kd::gnAgntSno = 3;
        clock_.emplace(dmy("15/06/2020"));
    }
    void TearDown() override
    {
        clock_.reset();
        SchemeFiles::TearDown();
    }

public:
    // A five-year cash deposit of 10,000 opened on 10/01/2011 at branch 4,
    // not passed: its maturity counted from the opening.
    static FDAccount deposit()
    {
        FDAccount a;
        a.agntSno = 3;
        a.indvSno = 11;
        a.brncSno = 4;
        a.acntType = data::rules::AcntType::Single;
        a.openDate = dmy("10/01/2011");
        a.fdAmt = rs("10000");
        a.depoBy = data::rules::DepoMode::Cash;
        a.chkNo = "0";
        a.fdCode = 5;
        a.status = data::rules::AcntStatus::NotPassed;
        a.wdrlDate = dmy("09/01/2016");
        return a;
    }
    // `a` filed under `fdId` as it stands.
    static std::int32_t file(FDAccount a, std::int32_t fdId)
    {
        a.fdId = fdId;
        dao::inTransaction(kd::gdbPos.workspace(), [&] { FDAccount::record().insert(kd::gdbPos, a); });
        return fdId;
    }
    static FDAccount stored(std::int32_t fdId)
    {
        FDAccount a;
        EXPECT_TRUE(FDAccount::find(kd::gdbPos, fdId, a)) << "account " << fdId << " is not on file";
        return a;
    }
    static void addDrawing(std::int32_t fdId, std::int32_t tranId, const std::string& date, const std::string& amount)
    {
        kd::gdbPos.execute("INSERT INTO FD_Tran (FD_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {fdId, tranId, dmy(date), rs(amount)});
    }
    // A Null column reads as Null, not as the zero date: tells what was written.
    static dao::Variant column(std::int32_t fdId, const std::string& name)
    {
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT " + name + " FROM FD_Main WHERE FD_IdNo = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {fdId});
        dao::Variant v = r.eof() ? dao::Variant() : r.field(0).value();
        r.close();
        return v;
    }
};

}  // namespace kd::schemes::td::testing
