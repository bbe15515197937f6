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

#include <cstdint>
#include <optional>
#include <string>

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
};

}  // namespace kd::schemes::testing
