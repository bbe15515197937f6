#pragma once
// Scratch files for the accounts-due-to-pass list: three holders (Anil
// Kapoor of family 7, Sunita Rao of family 8, Mohan Das of family 9 that has
// no family row), two branches, and accounts of every scheme, some due to
// pass and some not; the program's clock on 10/05/2020.
#include "../../schemes/sb/tests/sb_fixture.h"
#include "../../ui/tests/recording_rpt_engine.h"

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>

#include <dao/clock.h>
#include <testsupport/qtapp.h>

#include <string>
#include <tuple>

namespace kd::crossscheme::testing {

class PassStatusFiles : public kd::schemes::testing::SchemeFiles {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 5, 10, 10, 0, 0)};
    widgets::ScriptedAnswers answers;
    std::string savedName_ = gsAgntName;
    bool savedGroup_ = gbGroupMode;
    std::int16_t savedAgency_ = gnAgntSno;

    void SetUp() override
    {
        SchemeFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::test::ensureApp();
        gsAgntName = "Verma Savings Agency";
        const std::string root = dir_.path().toStdString();
        ui::rptParamHooks().optionsFile = [root] { return root + "/Reports.INI"; };
        data::createCommonFile(root + "/Common.QDW");
        dao::Workspace ws = dao::Engine::instance().defaultWorkspace();
        gdbCommon = ws.openDatabase(root + "/Common.QDW");
        gdbAgent = ws.createDatabase(root + "/AGENT01.QDW");
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbAgent);
        data::modLic2Cret::CreateTblFAMILY(gdbAgent);
        // The holders' tables as the program links them into the scheme file.
        data::modLic2Cret::CreateTblINDIVIDUAL(gdbPos);
        data::modLic2Cret::CreateTblFAMILY(gdbPos);
        for (dao::Database* db : {&gdbPos, &gdbAgent}) {
            db->execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (7, 'Kapoor')", dao::opt::FailOnError);
            db->execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name) VALUES (8, 'Rao')", dao::opt::FailOnError);
            for (const auto& [sno, family, name] :
                 {std::tuple{71, 7, "Anil Kapoor"}, std::tuple{72, 8, "Sunita Rao"}, std::tuple{73, 9, "Mohan Das"}})
                db->execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name, Indv_NmPst) VALUES (?, ?, ?, ?)",
                            dao::opt::FailOnError, {sno, family, std::string(name), std::string(name)});
        }
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (1, 'Mall Road')");
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (2, 'Civil Lines')");
    }
    void TearDown() override
    {
        gsAgntName = savedName_;
        gbGroupMode = savedGroup_;
        gnAgntSno = savedAgency_;
        ui::rptParamServices().clear();
        ui::rptParamHooks() = ui::RptParamHooks{};
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        for (dao::Database* d : {&gdbCommon, &gdbAgent}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        SchemeFiles::TearDown();
    }

    // One account of `table` (its id, client, amount and status columns
    // named), agency 1 unless told.
    static void account(const char* table, const char* idCol, const char* clientCol, const char* amountCol,
                        const char* statusCol, int id, int client, const char* amount, int status, int branch,
                        const char* open, const char* pass = "", int agency = 1)
    {
        const std::string sql = std::string("INSERT INTO ") + table + " (" + idCol + ", " + clientCol + ", " +
                                amountCol + ", " + statusCol + ", Brnc_Sno, Open_Date, Pass_Date, Agnt_Sno, " +
                                "Acnt_No) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)";
        gdbPos.execute(sql, dao::opt::FailOnError,
                       {id, client, rs(amount), status, branch, dmy(open),
                        *pass ? dao::Variant(dmy(pass)) : dao::Variant(dao::Null), agency, std::to_string(id)});
    }
    // Due to pass: PPF 1 (Anil, Mall Road, 500), RD 20 (Sunita, Civil Lines,
    // 1000), RD 21 (Mohan, Mall Road, 250), SCSS 50 (Anil, Civil Lines,
    // 15000). Not due: TD 30 has a pass date, MIS 40 is Normal, TD 31 is
    // passed (Normal) with a pass date.
    static void accounts()
    {
        account("PPF_Main", "PPF_Idno", "Indv_Idno", "Open_Amt", "Acnt_Status", 1, 71, "500", 0, 1, "01/04/2020");
        account("RD_Main", "RD_IdNo", "Indv_Sno", "Deno_Amt", "Status", 20, 72, "1000", 0, 2, "02/04/2020");
        account("RD_Main", "RD_IdNo", "Indv_Sno", "Deno_Amt", "Status", 21, 73, "250", 0, 1, "03/04/2020");
        account("FD_Main", "FD_IdNo", "Indv_Sno", "FD_Amt", "Status", 30, 71, "7000", 0, 1, "04/04/2020",
                "05/04/2020");
        account("FD_Main", "FD_IdNo", "Indv_Sno", "FD_Amt", "Status", 31, 72, "8000", 1, 1, "04/04/2020",
                "06/04/2020");
        account("MIS_Main", "MIS_IdNo", "Indv_Sno", "MIS_Amt", "Status", 40, 72, "9000", 1, 2, "04/04/2020");
        account("SCSS_Main", "SCSS_IdNo", "Indv_Sno", "SCSS_Amt", "Status", 50, 71, "15000", 0, 2, "04/04/2020");
    }
};

}  // namespace kd::crossscheme::testing
