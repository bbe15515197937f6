#pragma once
// A fresh agency 01 whose clients make two families, a head without a family
// row and the serial 1 placeholder, with cities, religions and categories;
// family numbers 3 and 4 are also the serials of two individuals, so a
// family-wise comparison that looks at individuals' serials shows.

#include "../../masters/tests/agency_fixture.h"

#include <letters/despatch_register.h>

#include <shell/agency_state.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kd::letters::testing {

inline dao::Date glDmy(const std::string& text) { return *dao::Date::fromDmy(text); }

class GenLtrsFiles : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2025, 12, 20, 10, 0, 0)};
    std::string savedName_ = gsAgntName, savedAdd1_ = gsAgntAdd1;
    dao::Currency savedStamp_ = gcStampVal;

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        gsAgntName = "Ramesh Sharma";
        gsAgntAdd1 = "14 Station Road, Jaipur";
        gcStampVal = dao::Currency::fromWhole(5);
        // Cities and two categories beside the lists' own rows (religions 3
        // Hindu and 4 Muslim, categories 2 and 3 come with the file).
        for (const auto& [type, code, desc] : std::vector<std::tuple<int, int, std::string>>{
                 {11, 21, "Jaipur"}, {11, 22, "Ajmer"}, {13, 41, "Staff"}, {13, 42, "Pensioner"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (?, ?, ?)",
                              dao::opt::FailOnError, {type, code, desc});
        // sno, name, family, place in it, city, religion, category
        client(1, "SELF", 0, 1, 21, 3, 41, "");
        client(2, "Anil Mehta", 3, 1, 21, 3, 41, "12 MG Road");
        client(3, "Bina Mehta", 3, 2, 21, 4, 42, "12 MG Road");
        client(4, "Chetan Rao", 4, 1, 22, 3, 0, "5 Civil Lines");
        client(5, "Deepa Rao", 4, 2, 22, 4, 41, "5 Civil Lines");
        client(6, "Esha Khan", 9, 1, 21, 4, 0, "8 Lake View");
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Catg3 = 42 WHERE Indv_Sno = 4", dao::opt::FailOnError);
        family(3, "MEHTA", "Shri Anil Mehta & Family", "12 MG Road", "Jaipur");
        family(4, "RAO", "Shri Chetan Rao & Family", "5 Civil Lines", "Ajmer");
    }
    void TearDown() override
    {
        gsAgntName = savedName_;
        gsAgntAdd1 = savedAdd1_;
        gcStampVal = savedStamp_;
        AgencyTest::TearDown();
    }
    static void client(int sno, const std::string& name, int fmly, int place, int city, int rlgn, int catg,
                       const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_Sno, FmlySno_Id, Indv_City, "
                         "Indv_Rlgn, Indv_Catg1, Indv_Add1, Indv_Add2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                         dao::opt::FailOnError,
                         {sno, name, name, fmly, place, city, rlgn, catg, add1, std::string("Rajasthan")});
    }
    static void family(int sno, const std::string& name, const std::string& nmPst, const std::string& add1,
                       const std::string& add2)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_Add1, Fmly_Add2) VALUES (?, ?, ?, "
                         "?, ?)",
                         dao::opt::FailOnError, {sno, name, nmPst, add1, add2});
    }
    // The register as "User_ID date Indv_Sno Indv_Name kind Repo_Name stamp", in key order.
    static std::vector<std::string> registerRows()
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbAgent.openRecordset(
            "SELECT * FROM DESPATCH_DBF ORDER BY Rpt_ID, User_ID, Desp_Date, Indv_Sno, Indv_PostN",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant kind = rs.value("Indv_PostN");
            out.push_back(rs.value("Rpt_ID").toString() + " " + rs.value("User_ID").toString() + " " +
                          rs.value("Desp_Date").toDate().toDmy() + " " + rs.value("Indv_Sno").toString() + " " +
                          rs.value("Indv_Name").toString() + " [" + (kind.isNull() ? std::string() : kind.toString()) +
                          "] " + rs.value("Repo_Name").toString() + " " + rs.value("Stamp_Val").toString());
        }
        rs.close();
        return out;
    }
};

}  // namespace kd::letters::testing
