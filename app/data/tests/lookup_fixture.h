/*
 * Points the program's global paths, database handles and agency numbers at a temporary folder
 * before each test and empties the handles afterwards, so code that reaches its data through those
 * globals works on files of the test's own. SetUp has to run before anything else here: the row
 * writers use gdbAgent, and derived fixtures add tables and rows to the files it opens. A derived
 * fixture may also open gdbPos, which TearDown closes with the other two.
 */
#pragma once
// A scratch data folder with a fresh common file (gdbCommon) and an agency
// file (gdbAgent) holding the client tables (families, individuals and their
// addresses), made by the program's own creation routines, plus small row
// writers. No window is needed; the widget tests extend it (data_fixture.h).

#include "made_data_files.h"

#include <kd/data/agency_file.h>
#include <kd/data/common_file.h>
#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <string>

namespace kd::data::testing {

class LookupFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        root = dir_.path().toStdString();
        std::filesystem::create_directories(root + "/data");
        setProgramFolder(root);
        gsDataFolder = root + "/data";
        gsCommonFile = gsDataFolder + "/Common.QDW";
        // The creation step reads gsCommonFile and gsDataFolder, so both are set first. It closes
        // the agency file before it ends, because the lines below open both files afresh whether
        // they were made or copied.
        makeOrCopy("lookup", root, {"data/Common.QDW", "data/AGENT03.QDW"}, [] {
            createCommonFile(gsCommonFile);
            dao::Database agent = ws().createDatabase(gsDataFolder + "/AGENT03.QDW");
            modLic2Cret::CreateTblFAMILY(agent);
            modLic2Cret::CreateTblINDIVIDUAL(agent);
            modLic2Cret::CreateTblINDV_PADD(agent);
            modLic2Cret::CreateTblINDV_OADD(agent);
            agent.close();
        });
        gdbCommon = ws().openDatabase(gsCommonFile);
        gdbAgent = ws().openDatabase(gsDataFolder + "/AGENT03.QDW");
        // Agency 3 is the one whose file is AGENT03.QDW.
        gnAgntSno = 3;
        gnDataAgntSno = 3;
        gbGroupMode = gbGroupModeB = false;
    }
    void TearDown() override {
        // A handle may still be empty, as gdbPos is unless a derived fixture opened it, hence the
        // test before isOpen. Closing comes before dir_ is destroyed, which removes the folder.
        for (dao::Database* d : {&gdbCommon, &gdbAgent, &gdbPos}) {
            if (*d && d->isOpen()) d->close();
            *d = dao::Database();
        }
        setProgramFolder({});
    }

    static dao::Workspace ws() { return dao::Engine::instance().defaultWorkspace(); }

    // Fmly_NmPst joins name and post with one blank: "Mehta" and "Pune" give "Mehta Pune", while
    // an empty post leaves "Mehta" with no trailing blank.
    static void addFamily(int sno, const std::string& name, const std::string& post = "", int members = 0,
                          int title = 0) {
        dao::Recordset rs = gdbAgent.openRecordset("FAMILY", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Fmly_Sno", sno);
        rs.setValue("Fmly_Name", name);
        rs.setValue("Fmly_PostN", post);
        rs.setValue("Fmly_NmPst", name + (post.empty() ? "" : " " + post));
        rs.setValue("Fmly_INum", static_cast<std::int16_t>(members));
        rs.setValue("Fmly_Title", static_cast<std::int16_t>(title));
        rs.update();
        rs.close();
    }
    static void addIndividual(int sno, const std::string& name, int family = 0, int title = 0,
                              const std::string& post = "") {
        dao::Recordset rs = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
        rs.addNew();
        rs.setValue("Indv_Sno", sno);
        rs.setValue("Indv_Name", name);
        rs.setValue("Indv_PostN", post);
        rs.setValue("Indv_NmPst", name + (post.empty() ? "" : " " + post));
        rs.setValue("Fmly_SNo", family);
        rs.setValue("Indv_Ttle", static_cast<std::int16_t>(title));
        rs.update();
        rs.close();
    }
    // The text is set straight after FROM, so it may carry a WHERE clause too. Count(*) returns a
    // row even for an empty table, so no end test is needed.
    static long count(dao::Database& db, const std::string& from) {
        dao::Recordset rs = db.openRecordset("SELECT Count(*) AS N FROM " + from, dao::RecordsetType::Snapshot);
        const long n = rs["N"].toLong();
        rs.close();
        return n;
    }

    std::string root;

private:
    QTemporaryDir dir_;
};

}  // namespace kd::data::testing
