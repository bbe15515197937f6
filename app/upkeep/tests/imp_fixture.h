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

namespace kd::upkeep::testing {

// The other program's seven tables in its column order, empty; rows are
// added by position. Columns read by position: Customer 6, MIS 6 and 10,
// NscKvp 7, 10 and 11, TD 6 and 9.
struct ImpSourceLayout {
    jet::Table postoffice = impTable("POSTOFFICE", {"POCODE", "PONAME"});
    jet::Table customer = impTable("Customer", {"CUSTNO", "Name1", "address", "CITY", "PHONE", "AgentName", "POSTOFFICE"});
    jet::Table mis = impTable("MIS", {"AgentName", "Name1", "address", "ACCOUNTNO", "OPDATE", "DENOMINATION", "POSTOFFICE",
                                      "PERIOD", "RATE", "INTEREST", "MATAMT"});
    jet::Table nsckvp = impTable("NscKvp", {"AgentName", "Name1", "address", "Scheme", "Amount", "OPDATE", "REGNO",
                                            "POSTOFFICE", "PERIOD", "RATE", "MATDATE", "MATAMT"});
    jet::Table ppf = impTable("PPF", {"AgentName", "Name1", "address", "ACCOUNTNO"});
    jet::Table rdmast = impTable("RDMAST", {"AGENT", "name", "address", "ACNO", "DOC", "RDAMT", "mi", "mibb", "PAIDDATE"});
    jet::Table td = impTable("TD", {"AgentName", "Name1", "address", "ACCOUNTNO", "OPDATE", "DENOMINATION", "POSTOFFICE",
                                    "Scheme", "Interest", "MATDATE"});

    jet::MemorySource source() const
    {
        jet::MemorySource s;
        for (const jet::Table* t : {&postoffice, &customer, &mis, &nsckvp, &ppf, &rdmast, &td}) s.add(*t);
        return s;
    }
};

// A row as wide as its table: the named cells set, the others Null.
inline void impRow(jet::Table& t, const std::vector<std::pair<std::string, jet::Cell>>& cells)
{
    std::vector<jet::Cell> row(t.columns.size());
    for (const auto& [column, value] : cells) row.at(static_cast<std::size_t>(t.column(column))) = value;
    t.rows.push_back(std::move(row));
}

}  // namespace kd::upkeep::testing
