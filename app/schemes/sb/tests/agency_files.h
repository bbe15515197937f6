#pragma once
// A scheme fixture's scratch files (`Files`: the SB fixture's or one built on
// it) with a scratch agency file beside them: AGENT03 with its INDIVIDUAL
// table, agency 3 open, no nominee list handed over and the program's clock
// set to 15/06/2020. A test that needs another day sets its own
// dao::ClockScope; a scheme fills its scheme file in prepareSchemeFile().

#include "sb_fixture.h"

#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/nominees.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <testsupport/table_rows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::testing {

template <class Files = SchemeFiles>
class WithAgency : public Files {
protected:
    std::optional<dao::ClockScope> clock_;

    // The scheme's tables and rates, once the scratch files are there.
    virtual void prepareSchemeFile() {}

    void SetUp() override
    {
        Files::SetUp();
        if (this->HasFatalFailure()) return;
        prepareSchemeFile();
        kd::gdbAgent = dao::Engine::instance().defaultWorkspace().createDatabase(this->dir_.path().toStdString() +
                                                                                 "/AGENT03.QDW");
        kd::data::modLic2Cret::CreateTblINDIVIDUAL(kd::gdbAgent);
        kd::gnAgntSno = 3;
        kd::data::ResetNomineeList();
        clock_.emplace(Files::dmy("15/06/2020"));
    }
    void TearDown() override
    {
        clock_.reset();
        kd::data::ResetNomineeList();
        if (kd::gdbAgent && kd::gdbAgent.isOpen()) kd::gdbAgent.close();
        kd::gdbAgent = dao::Database();
        Files::TearDown();
    }

public:
    // A client of the agency; the zero date files no birth date.
    static void addClient(std::int32_t indvSno, dao::Date dob, const std::string& name = "Client")
    {
        kd::gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (?, ?, ?, ?)",
                             dao::opt::FailOnError,
                             {indvSno, name, name, dob.isZero() ? dao::Variant(dao::Null) : dao::Variant(dob)});
    }
    // A row of the scheme file's `table` of the named columns as they stand
    // (a test's own accounts, written past the scheme's checks).
    static void insertRowOf(const std::string& table, const std::vector<std::pair<std::string, dao::Variant>>& columns)
    {
        std::string names, marks;
        std::vector<dao::Variant> values;
        for (const auto& [name, value] : columns) {
            names += (names.empty() ? "" : ", ") + name;
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        kd::gdbPos.execute("INSERT INTO " + table + " (" + names + ") VALUES (" + marks + ")", dao::opt::FailOnError,
                           values);
    }
    // A transaction row of `table` (MIS_Tran, SCSS_Tran ...) for the account keyed by `idColumn`.
    static void addTranRow(const std::string& table, const std::string& idColumn, std::int32_t id, std::int32_t tranId,
                           const std::string& date, const std::string& amount)
    {
        kd::gdbPos.execute("INSERT INTO " + table + " (" + idColumn + ", Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {id, tranId, Files::dmy(date), Files::rs(amount)});
    }
    // The rows of a shared table (BH_Holder, Nominee, Branch_Tran) for the account `schmIdno` of `scheme`.
    static long schemeRowsFor(const std::string& table, int scheme, std::int32_t schmIdno)
    {
        return Files::countOf("SELECT COUNT(*) AS N FROM " + table + " WHERE Schm_Idno = ? AND Scheme = ?",
                              {schmIdno, scheme});
    }
    // A column of the row of `table` whose `idColumn` is `id`, as stored: Null reads as Null, not as the zero date.
    static dao::Variant columnOf(const std::string& table, const std::string& idColumn, std::int32_t id,
                                 const std::string& name)
    {
        return kd::test::scalarOf(kd::gdbPos, "SELECT " + name + " FROM " + table + " WHERE " + idColumn + " = ?",
                                  {id});
    }
};

}  // namespace kd::schemes::testing
