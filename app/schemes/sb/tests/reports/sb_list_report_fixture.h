#pragma once
// A fresh agency 01 with savings accounts for the SB reports, on
// 15/06/2024: the shared clients (Anil 2 and Sunita Mehta 3, Bela Rao 4,
// Chetan Das 6), the agency file's client 1, Dev Joshi (11) without an account and
// Hari Lal (12) with the other agency's only; account numbers whose values
// tie (two "9") and one without digits ("A1", value 0); joint holders of
// one account, nominees of another (one unnamed, one of the RD scheme on
// the same id).
//
//   id     agency holder          branch no.    opened      type    status       balance
//   1      1      2 Anil Mehta    1      "10"   12/01/2022  Single  Normal       15,250.50
//   2      1      3 Sunita Mehta  1      "9"    16/03/2021  Joint A Normal       2,000.00
//   3      1      2 Anil Mehta    2      "A1"   02/06/2023  Single  Normal       500.00
//   4      1      4 Bela Rao      2      "9"    01/04/2020  Single  Matured      0.00
//   5      1      6 Chetan Das    1      "501"  05/04/2019  Single  Prematured   0.00
//   6      2      12 Hari Lal     1      "402"  01/02/2023  Single  Normal       700.00
//   7      1      1 (client 1)    1      "700"  12/01/2022  Single  Normal       100.00
//   40000  1      3 Sunita Mehta  2      "120"  05/03/2024  Single  Transferred  1,000.00

#include "sb_report_base.h"

#include <kd/data/databases.h>

#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kd::schemes::sb::testing {


class SbListReportTest : public SbReportBase {
protected:
    void SetUp() override
    {
        if (!setUpSbReportAgency()) return;
        addHolder(11, "Dev Joshi", "Shri Dev Joshi", 0, "5 Mill Lane", "", "", "");
        addHolder(12, "Hari Lal", "Shri Hari Lal", 0, "8 Fort Road", "", "", "");
        // id, agency, holder, branch, number, opened, type, status, balance
        addSBAccount(1, 1, 2, 1, "10", "12/01/2022", 2, 1, "15250.50");
        addSBAccount(2, 1, 3, 1, "9", "16/03/2021", 3, 1, "2000");
        addSBAccount(3, 1, 2, 2, "A1", "02/06/2023", 2, 1, "500");
        addSBAccount(4, 1, 4, 2, "9", "01/04/2020", 2, 3, "0");
        addSBAccount(5, 1, 6, 1, "501", "05/04/2019", 2, 4, "0");
        addSBAccount(6, 2, 12, 1, "402", "01/02/2023", 2, 1, "700");
        addSBAccount(7, 1, 1, 1, "700", "12/01/2022", 2, 1, "100");
        addSBAccount(40000, 1, 3, 2, "120", "05/03/2024", 2, 2, "1000");

        addJointHolders(2, "Ravi Sharma", 5, "Kiran Mehta", 3);
        // account, holder, serial, name, relation, birth, from, upto, share
        addNominee(1, 2, 1, "Priya Mehta", 3, sbDay("01/02/2005"), sbDay("12/01/2022"), dao::Variant(dao::Null),
                   50);
        addNominee(1, 2, 2, "Ravi Mehta", 5, dao::Variant(dao::Null), sbDay("12/01/2022"), sbDay("01/05/2030"),
                   50);
        // An entry without a name, and the RD scheme's nominee of its account 1.
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name) VALUES (1, 1, 2, 3, NULL)",
                       dao::opt::FailOnError);
        kd::schemes::rd::testing::SchemeReportTest::addNominee(5, 1, 2, 1, "Gopal Mehta", 5,
                                                               dao::Variant(dao::Null), sbDay("12/01/2022"),
                                                               dao::Variant(dao::Null), 100);
        addNominee(2, 3, 1, "Anil Mehta", 1, dao::Variant(dao::Null), sbDay("16/03/2021"), dao::Date(), 100);
    }

    static void addSBAccount(std::int32_t id, int agency, int holder, int branch, const std::string& acntNo,
                             const std::string& opened, int type, int status, const std::string& balance)
    {
        gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Start_Date, Acnt_Type, "
                       "Status, Acnt_Bal) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, agency, holder, branch, acntNo, sbDay(opened), type, status,
                        *dao::Currency::parse(balance)});
    }
};

}  // namespace kd::schemes::sb::testing
