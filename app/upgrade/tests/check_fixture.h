#pragma once
// A fresh common file, and agency 03's agency and scheme files made by the
// program's own creation routines, with AGENT rows whose stamps each test
// sets. ErrLog.txt lies in the scratch program folder.

#include "fixture.h"  // the masters' scratch data folder

#include <upgrade/driver.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/upgrade_helpers.h>
#include <shell/agency_state.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace kd::upgrade::testing {

class UpgradeFilesTest : public masters::testing::MastersTest {
protected:
    void SetUp() override {
        MastersTest::SetUp();
        if (HasFatalFailure()) return;
    }

    // Agency 03 (files AGENT02/POS02) made and open in gdbAgent and gdbPos.
    void makeAgencyFiles() {
        data::modLic2Cret::CreateAgencyFiles("02");
        if (!(gdbAgent && gdbAgent.isOpen())) gdbAgent = ws().openDatabase(gsDataFolder + "/AGENT02.QDW");
        if (!(gdbPos && gdbPos.isOpen())) gdbPos = ws().openDatabase(gsDataFolder + "/POS02.QDW");
    }

    static void addAgent(int sno, int agrp, const std::optional<Stamp>& stamp) {
        gdbCommon.execute("INSERT INTO AGENT (Agnt_Sno, Agnt_Name, Agnt_Agrp) VALUES (?, ?, ?)",
                          dao::opt::FailOnError, {sno, "Agency " + std::to_string(sno), agrp});
        if (stamp) setStamp(sno, *stamp);
    }
    static dao::Variant verOf(const std::optional<std::int16_t>& v) {
        return v ? dao::Variant(*v) : dao::Variant(dao::Null);
    }
    static void setStamp(int sno, const Stamp& s) {
        gdbCommon.execute(
            "UPDATE AGENT SET Ver_Major = ?, Ver_Minor = ?, Ver_Revision = ? WHERE Agnt_Sno = ?",
            dao::opt::FailOnError, {verOf(s.major), verOf(s.minor), verOf(s.revision), sno});
    }
    static Stamp stampOfRow(int sno) {
        dao::Recordset rs = gdbCommon.openRecordset("SELECT * FROM AGENT WHERE Agnt_Sno = ?",
                                                    dao::RecordsetType::Snapshot, dao::opt::None, {sno});
        EXPECT_FALSE(rs.eof()) << "no AGENT row " << sno;
        const Stamp s = rs.eof() ? Stamp{} : readStamp(rs);
        rs.close();
        return s;
    }

    AgencyFiles agencyFiles(long sel, long owner) const { return {gdbCommon, gdbAgent, gdbPos, sel, owner}; }

    static std::vector<std::string> errLogLines() {
        std::ifstream in(data::errLogPath());
        std::vector<std::string> out;
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
};

}  // namespace kd::upgrade::testing
