#pragma once
// The PPF report agency with years in default: holder 2 (family 2) in
// default in two years of 1010 and one of 1011; the namesake 3 (family 3)
// in 1015 until its ledger stops; Meera Das (4, family 3) in 1016; Kamal
// Nath (5) of the other agency in 1014; holder 6 in the "New Group"
// family 1. Ledger years run 2020 - 2021 to 2024 - 2025.

#include "ppf_report_fixture.h"

#include <shell/agency_state.h>

#include <initializer_list>
#include <string>

namespace kd::schemes::ppf::testing {

class PPFDefaultReportTest : public PPFReportTest {
protected:
    void SetUp() override
    {
        PPFReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdFinYearC = rptDmy("31/03/2025");
        addFamily(2, "Kapoor Family", "7 Hill Road");
        addFamily(3, "Das Family", "9 Lake View");
        holderOf(2, 2, "12 Mall Road", "Civil Lines");
        holderOf(3, 3, "44 Station Road", "");
        holderOf(4, 3, "9 Lake View", "Sector 4");
        holderOf(5, 4, "1 Fort Road", "Old City");
        addClient(6, "Ravi Sen");
        holderOf(6, 1, "3 River Lane", "");
        // 1010: short in 2021 - 2022 (100) and 2022 - 2023 (nothing).
        finYears(10, 2020, {"500", "100", "0", "1000", "1000"});
        // 1011, the holder's second account: short in 2023 - 2024.
        finYears(11, 2023, {"200", "500"});
        finYears(12, 2024, {"1000"});
        // 1015 of the namesake: short in 2022 - 2023, its ledger ends with it.
        addAccount(15, 1, 3, "1015", "01/04/2021", "05/04/2021", 1, "500", "F-15");
        finYears(15, 2021, {"500", "300"});
        // 1016: short in 2023 - 2024.
        addAccount(16, 1, 4, "1016", "01/04/2022", "10/04/2022", 1, "500", "F-16");
        finYears(16, 2022, {"500", "50", "500"});
        // 1017 of the New Group holder: short in 2020 - 2021.
        addAccount(17, 1, 6, "1017", "01/04/2020", "02/04/2020", 1, "500", "F-17");
        finYears(17, 2020, {"499", "500", "500", "500", "500"});
        // 1013 (not passed) short everywhere, never listed; 1014 of the other agency short in 2021 - 2022.
        finYears(13, 2023, {"0"});
        finYears(14, 2021, {"0", "500", "500", "500"});
    }

    static void addFamily(int sno, const std::string& name, const std::string& add1)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_Add1, Fmly_Add2, Fmly_Add3, "
                         "Fmly_Add4) VALUES (?, ?, ?, ?, 'Agra', '', '282001')",
                         dao::opt::FailOnError, {sno, name, name, add1});
    }
    static void holderOf(int sno, int family, const std::string& add1, const std::string& add2)
    {
        gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = ?, Indv_Add1 = ?, Indv_Add2 = ?, Indv_Add3 = '', "
                         "Indv_Add4 = '' WHERE Indv_Sno = ?",
                         dao::opt::FailOnError, {family, add1, add2, sno});
    }
    // The account's ledger years from 1 April of `firstBegin` on, one a deposit.
    static void finYears(int ppfId, int firstBegin, std::initializer_list<const char*> deposits)
    {
        int begin = firstBegin;
        for (const char* deposit : deposits) {
            gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB, FinYearE, Depo_Amt, Is_ForzenCB) "
                           "VALUES (?, ?, ?, ?, 0)",
                           dao::opt::FailOnError,
                           {ppfId, dao::Date::fromYmd(begin, 4, 1), dao::Date::fromYmd(begin + 1, 3, 31),
                            *dao::Currency::parse(deposit)});
            ++begin;
        }
    }
};

}  // namespace kd::schemes::ppf::testing
