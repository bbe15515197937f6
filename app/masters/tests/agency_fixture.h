#pragma once
// A fresh agency 01 in the masters' scratch data folder: its agent and scheme
// files made by the program's own creation routines and open, agent 1 alone
// and not in group mode; branches, clients and an empty rates file written
// as the tests need them.

#include "fixture.h"

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/paths.h>
#include <kd/data/rates_schema.h>
#include <shell/agency_state.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::masters::testing {

class AgencyTest : public MastersTest {
protected:
    void SetUp() override
    {
        MastersTest::SetUp();
        if (HasFatalFailure()) return;
        gsAgntNo = "01";
        // The agency's files start from the common file and the program
        // folder as this case left them.
        const std::string key = "agency01|" + dataFolderName() + "|" + kd::test::MadeFiles::contentKey(gsCommonFile) + "|" +
                                kd::test::MadeFiles::contentKey(gsRatesFile) + "|" +
                                kd::test::MadeFiles::contentKey(root + "/prog/Dofrel.MDB");
        gdbCommon.close();
        makeOrCopy(key,
                   {dataFolderName() + "/Common.QDW", dataFolderName() + "/AGENT01.QDW",
                    dataFolderName() + "/POS01.QDW", dataFolderName() + "/Report01.QDW"},
                   [] {
                       gdbCommon = ws().openDatabase(gsCommonFile);
                       data::modLic2Cret::CreateAgencyFiles("01");
                       if (gdbPos && gdbPos.isOpen()) gdbPos.close();
                       gdbCommon.close();
                   });
        data::ComnConvZenw::SetAgencyFilePaths("01");
        data::ComnConvZenw::SetReportDbPath("01");
        data::ComnConvZenw::SetPosDbPath("01");
        gbAgencyOpen = false;
        gdbCommon = ws().openDatabase(gsCommonFile);
        if (!(gdbAgent && gdbAgent.isOpen())) gdbAgent = ws().openDatabase(gsDataFolder + "/AGENT01.QDW");
        if (!(gdbPos && gdbPos.isOpen())) gdbPos = ws().openDatabase(gsDataFolder + "/POS01.QDW");
        gnAgntSno = gnSelAgntSno = gnDataAgntSno = 1;
        gbGroupMode = false;
        gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name) VALUES (1, 'Ramesh Sharma')");
        gdbCommon.execute("INSERT INTO AgentMaster (Agnt_Sno) VALUES (1)");
    }

    static void addBranch(int sno, const std::string& name)
    {
        gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (?, ?)", dao::opt::None, {sno, name});
    }
    static void addClient(int sno, const std::string& name)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst) VALUES (?, ?, ?)", dao::opt::None,
                         {sno, name, name});
    }

    // A rates file with its tables and no rows; tests add the rates they need.
    static void createRatesTables()
    {
        gdbRates = ws().createDatabase(gsRatesFile);
        for (const data::TableDesc& t : data::rates::ratesTables()) data::createDescribedTable(gdbRates, t);
    }
};

}  // namespace kd::masters::testing
