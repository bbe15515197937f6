#pragma once
// A scratch scheme file (every scheme table: MIS_Main, MIS_Tran, Branch_Tran,
// BH_Holder, Nominee ...) brought up to date as the program does, a scratch
// agency file with its INDIVIDUAL table and a scratch rates database holding
// the shipped MIS rates; agency 3 open and the program's clock set to
// 15/06/2020. A test that needs another day sets its own dao::ClockScope.

#include "../../sb/tests/sb_fixture.h"
#include "mis_drawing_rows.h"

#include <kd/data/agency_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/nominees.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>

#include <testsupport/dao_print.h>
#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::mis::testing {

class MisFiles : public kd::schemes::testing::SchemeFiles {
protected:
    std::optional<dao::ClockScope> clock_;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::data::DBCreate::UpgradeSchemeFile(kd::gdbPos);
        addShippedRates("MIS_InterestRates");
        addShippedRates("MIS_IncCommRates");
        kd::gdbAgent = dao::Engine::instance().defaultWorkspace().createDatabase(dir_.path().toStdString() +
                                                                                 "/AGENT03.QDW");
        kd::data::modLic2Cret::CreateTblINDIVIDUAL(kd::gdbAgent);
        kd::gnAgntSno = 3;
        kd::data::ResetNomineeList();
        clock_.emplace(dmy("15/06/2020"));
    }
    void TearDown() override
    {
        clock_.reset();
        kd::data::ResetNomineeList();
        if (kd::gdbAgent && kd::gdbAgent.isOpen()) kd::gdbAgent.close();
        kd::gdbAgent = dao::Database();
        SchemeFiles::TearDown();
    }

public:
    static void addShippedRates(const std::string& table)
    {
        data::rates::addRatesSourceRows(
            kd::gdbRates, data::rates::readRatesSource(std::string(KD_MIS_SHIPPED_RATES) + "/" + table + ".csv"));
    }
    // An MIS_Main row of the named columns as they stand (the tests' own
    // accounts, written past the scheme's checks).
    static void insertAccount(const std::vector<std::pair<std::string, dao::Variant>>& columns)
    {
        std::string names, marks;
        std::vector<dao::Variant> values;
        for (const auto& [name, value] : columns) {
            names += (names.empty() ? "" : ", ") + name;
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        kd::gdbPos.execute("INSERT INTO MIS_Main (" + names + ") VALUES (" + marks + ")", dao::opt::FailOnError, values);
    }
    // An interest drawing (an MIS_Tran row).
    static void addDrawing(std::int32_t misId, std::int32_t tranId, const std::string& date, const std::string& amount)
    {
        kd::gdbPos.execute("INSERT INTO MIS_Tran (MIS_Idno, Tran_Idno, Tran_Date, Tran_Amt) VALUES (?, ?, ?, ?)",
                           dao::opt::FailOnError, {misId, tranId, dmy(date), rs(amount)});
    }
    // A client of the agency; the zero date files no birth date.
    static void addClient(std::int32_t indvSno, dao::Date dob, const std::string& name = "Client")
    {
        kd::gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (?, ?, ?, ?)",
                             dao::opt::FailOnError,
                             {indvSno, name, name, dob.isZero() ? dao::Variant(dao::Null) : dao::Variant(dob)});
    }
    // The rows of a shared table (BH_Holder, Nominee, Branch_Tran) for an MIS account.
    static long rowsFor(const std::string& table, std::int32_t schmIdno)
    {
        return countOf("SELECT COUNT(*) AS N FROM " + table + " WHERE Schm_Idno = ? AND Scheme = 8", {schmIdno});
    }
    // A column of the account as stored: Null reads as Null, not as the zero date.
    static dao::Variant column(std::int32_t misId, const std::string& name)
    {
        return kd::test::scalarOf(kd::gdbPos, "SELECT " + name + " FROM MIS_Main WHERE MIS_IdNo = ?", {misId});
    }
    // "Tran_Idno MIS_Idno dd/mm/yyyy amount" of every drawing, by number.
    static std::vector<std::string> drawings() { return misDrawingRows(); }
};

}  // namespace kd::schemes::mis::testing
