#pragma once
// A scratch scheme file (every scheme table: FD_Main, FD_Tran, Branch_Tran,
// BH_Holder, Nominee ...), a scratch agency file with its INDIVIDUAL table
// and a scratch rates database holding the shipped TD rates; agency 3 open
// and the program's clock set to 15/06/2020. A test that needs another day
// sets its own dao::ClockScope.

#include "td_files_base.h"
#include "../../sb/tests/agency_files.h"

#include <td/records.h>

#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_tables.h>

#include <dao/dao.h>

#include <cstdint>
#include <ostream>
#include <string>


namespace kd::schemes::td::testing {

class TdFiles : public kd::schemes::testing::WithAgency<TdSchemeFiles> {
protected:
    void prepareSchemeFile() override { upgradeWithShippedTd(); }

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
    static long rowsFor(const std::string& table, std::int32_t schmIdno, int scheme = 7)
    {
        return schemeRowsFor(table, scheme, schmIdno);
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
