#pragma once
// The account steps' agency: agent 1 "Ramesh Sharma" (its RD accounts go to
// branch 3), a second agency's agent "Suresh Rao", branches 3 "Civil Lines"
// and 21 "Head Office", clients 7 "Asha Rao" and 8 "Dev Rao", an empty RD
// rates table; and the other program's account tables in its own column
// order, the columns read by position where it keeps them.

#include "imp_fixture.h"

#include <kd/data/rates_schema.h>
#include <kd/data/scheme_tables.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kd::upkeep::testing {

// A source cell: the text as the reader gives it, nullopt for Null.
using IaCell = jet::Cell;

// "15/04/2005" as the reader writes a date.
inline IaCell iaDate(const std::string& dmy)
{
    return dmy.substr(6, 4) + "-" + dmy.substr(3, 2) + "-" + dmy.substr(0, 2) + " 00:00:00";
}

class ImpAcctTest : public ImpTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2026, 12, 17, 10, 0, 0)};

    void SetUp() override
    {
        ImpTest::SetUp();
        if (HasFatalFailure()) return;
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        createRatesTables();
        addBranch(3, "Civil Lines");
        addBranch(21, "Head Office");
        addClient(7, "Asha Rao");
        addClient(8, "Dev Rao");
        gdbCommon.execute("UPDATE AgentMaster SET RD_Branch = 3 WHERE Agnt_Sno = 1");
        // Another agency of the installation, not in agency 1's group.
        gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name, Agnt_Agrp) VALUES (2, 'Suresh Rao', 2)");
    }

    // Runs a step as the import run does: inside one transaction over the files.
    ImportReport run(ImportReport (*step)(const jet::Source&, ImportFiles&), const jet::Table& table)
    {
        jet::MemorySource source;
        source.add(table);
        ImportReport r;
        dao::inTransaction(files.ws, [&] { r = step(source, files); });
        return r;
    }

    static void addRDRate(const std::string& wef, double payable)
    {
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable) VALUES (?, 7.5, ?)",
                         dao::opt::FailOnError, {*dao::Date::fromDmy(wef), payable});
    }

    static dao::Date dmy(const std::string& s) { return *dao::Date::fromDmy(s); }
};

// MIS: the branch name at 6 (also read as POSTOFFICE), the maturity amount at 10.
struct IaMisRow {
    IaCell agent = std::string("Ramesh Sharma");
    IaCell client = std::string("Asha Rao");
    IaCell accountNo = std::string("MIS/101");
    IaCell opened = iaDate("15/04/2010");
    IaCell amount = std::string("50000.0000");
    IaCell branch = std::string("Civil Lines");
    IaCell matAmount = std::string("52500.0000");
};
inline jet::Table iaMisTable(const std::vector<IaMisRow>& rows)
{
    jet::Table t = impTable("MIS", {"AgentName", "Name1", "address", "ACCOUNTNO", "OPDATE", "DENOMINATION",
                                    "POSTOFFICE", "CITY", "PHONE", "MATDATE", "MATAMOUNT"});
    for (const IaMisRow& r : rows)
        t.rows.push_back({r.agent, r.client, std::string("12 Mall Road"), r.accountNo, r.opened, r.amount, r.branch,
                          std::string("Agra"), std::nullopt, std::nullopt, r.matAmount});
    return t;
}

// NscKvp: the branch name at 7, the maturity date at 10 and amount at 11.
struct IaNkRow {
    IaCell agent = std::string("Ramesh Sharma");
    IaCell client = std::string("Asha Rao");
    IaCell scheme = std::string("Nsc");
    IaCell amount = std::string("10000.0000");
    IaCell bought = iaDate("10/05/2009");
    IaCell regNo = std::string("R-5501");
    IaCell branch = std::string("Civil Lines");
    IaCell matDate = iaDate("10/05/2015");
    IaCell matAmount = std::string("16010.0000");
};
inline jet::Table iaNkTable(const std::vector<IaNkRow>& rows)
{
    jet::Table t = impTable("NscKvp", {"AgentName", "Name1", "address", "Scheme", "Amount", "OPDATE", "REGNO",
                                       "BRANCH", "CITY", "PHONE", "MATDATE", "MATAMT"});
    for (const IaNkRow& r : rows)
        t.rows.push_back({r.agent, r.client, std::string("12 Mall Road"), r.scheme, r.amount, r.bought, r.regNo,
                          r.branch, std::string("Agra"), std::nullopt, r.matDate, r.matAmount});
    return t;
}

// RDMAST: every column read by name; no branch of its own.
struct IaRdRow {
    IaCell agent = std::string("Ramesh Sharma");
    IaCell client = std::string("Asha Rao");
    IaCell acno = std::string("1234/A");
    IaCell doc = iaDate("15/04/2005");
    IaCell rdamt = std::string("500.0000");
    IaCell mi = std::string("59");
    IaCell mibb = std::string("29500.0000");
    IaCell paid = iaDate("31/03/2010");
};
inline jet::Table iaRdTable(const std::vector<IaRdRow>& rows)
{
    jet::Table t = impTable("RDMAST", {"AGENT", "name", "address", "ACNO", "DOC", "RDAMT", "mi", "mibb", "PAIDDATE"});
    for (const IaRdRow& r : rows)
        t.rows.push_back({r.agent, r.client, std::string("12 Mall Road"), r.acno, r.doc, r.rdamt, r.mi, r.mibb, r.paid});
    return t;
}

// TD: the branch name at 6, the maturity date at 9.
struct IaTdRow {
    IaCell agent = std::string("Ramesh Sharma");
    IaCell client = std::string("Asha Rao");
    IaCell accountNo = std::string("TD/77");
    IaCell opened = iaDate("01/07/2008");
    IaCell amount = std::string("25000.0000");
    IaCell branch = std::string("Civil Lines");
    IaCell scheme = std::string("Three Td");
    IaCell interest = std::string("6480.5000");
    IaCell matDate = iaDate("01/07/2011");
};
inline jet::Table iaTdTable(const std::vector<IaTdRow>& rows)
{
    jet::Table t = impTable("TD", {"AgentName", "Name1", "address", "ACCOUNTNO", "OPDATE", "DENOMINATION",
                                   "POSTOFFICE", "Scheme", "Interest", "MATDATE"});
    for (const IaTdRow& r : rows)
        t.rows.push_back({r.agent, r.client, std::string("12 Mall Road"), r.accountNo, r.opened, r.amount, r.branch,
                          r.scheme, r.interest, r.matDate});
    return t;
}

}  // namespace kd::upkeep::testing
