#pragma once
// A fresh agency 01 (agent "Ramesh Sharma", its counters in LAN_CTRL) for
// the import, its three files handed to the steps as ImportFiles, and the
// other program's tables built in memory.

#include "agency_fixture.h"

#include <upkeep/import.h>

#include <jet/source.h>
#include <kd/data/lanctrl.h>

#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::upkeep::testing {

class ImpTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        data::modDWLanCtrl::InitGroupLanRows(1, gdbCommon);
        files.ws = ws();
        files.common = gdbCommon;
        files.agent = gdbAgent;
        files.pos = gdbPos;
        files.agntSno = 1;
    }

    long count(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        const long n = rs.field(0).value().toLong();
        rs.close();
        return n;
    }
    std::string text(dao::Database& db, const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        dao::Recordset rs = db.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::None, params);
        const dao::Variant v = rs.eof() ? dao::Variant(dao::Null) : rs.field(0).value();
        rs.close();
        return v.isNull() ? std::string("<null>") : v.toString();
    }

    ImportFiles files;
};

// A table of the other program: columns in its order, rows of text (nullopt for Null).
inline jet::Table impTable(std::string name, std::vector<std::string> columns,
                           std::vector<std::vector<jet::Cell>> rows = {})
{
    return jet::Table{std::move(name), std::move(columns), std::move(rows)};
}

}  // namespace kd::upkeep::testing
