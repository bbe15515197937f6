#pragma once
// A fresh agency 01 with SCSS accounts for the SCSS reports, on 15/06/2024,
// with the shipped SCSS rates: subscribers in two families (MEHTA 5, RAO 8),
// one without a family and a second "Anil Mehta" of none; accounts of every
// status (one not yet passed, one of another agency of the group, one
// numbered above 32,767, one extended, one closed early) at two branches;
// interest payments (two with half a rupee), joint holders (a spouse, the
// second alone) and nominees current, ended and of another scheme.
//
//   id     agency holder          branch no.    passed      deposit      status       maturity    closed
//   1      1      2 Anil Mehta    1      "301"  12/01/2022  5,00,000     Normal       11/01/2027
//   2      1      3 Sunita Mehta  1      "302"  16/03/2017  10,00,000    Normal, extended from 15/03/2022 to 15/03/2025
//   3      1      2 Anil Mehta    2      "9"    02/06/2023  15,00,000    Normal       01/06/2028
//   4      1      4 Bela Rao      2      ""     (none)      2,00,000     Not Passed
//   5      2      6 Chetan Das    1      "401"  01/02/2023  1,00,000     Normal       31/01/2028
//   6      1      6 Chetan Das    2      "1005" 05/04/2019  3,00,000     Prematured   04/04/2024  10/06/2023
//   7      1      9 Anil Mehta    1      "10"   01/04/2018  60,000       Matured      31/03/2023  31/03/2023
//   40000  1      3 Sunita Mehta  2      "120"  05/03/2024  2,00,000     Transferred  04/03/2029
//
// Payments (SCSS_Tran: Tran_Idno account date amount):
//   1 1 01/04/2022 8,011.50   2 1 01/07/2022 9,250.00   3 3 03/07/2023 1,234.50
//   40001 3 02/10/2023 30,750.00   4 2 01/04/2022 18,500.00   5 6 01/07/2019 6,150.00
//   6 40000 01/04/2024 1,233.00   7 5 01/04/2023 1,850.00 (the other agency's)

#include "scheme_report_test.h"

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kd::schemes::scss::testing {

inline dao::Date scssDmy(const std::string& text) { return kd::schemes::rd::testing::reportDmy(text); }

class ScssReportTest : public kd::schemes::rd::testing::OneSchemeReportTest<11> {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    using Account = IncomeAccount;

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addShippedRates(KD_SCSS_SHIPPED_RATES, {"SCSS_InterestRates", "SCSS_IncCommRates"});
        addClients();
        addHolder(9, "Anil Mehta", "Shri Anil Mehta", 0, "77 Ring Road", "", "", "");

        // id, agency, holder, branch, number, opened, passed, deposit, status, maturity, closed, paid out, interest upto
        addAccount({1, 1, 2, 1, "301", "10/01/2022", "12/01/2022", "500000", 1, "11/01/2027", "", "", "31/03/2024"});
        addAccount({2, 1, 3, 1, "302", "15/03/2017", "16/03/2017", "1000000", 1, "15/03/2025", "", "", "31/03/2024"});
        addAccount({3, 1, 2, 2, "9", "01/06/2023", "02/06/2023", "1500000", 1, "01/06/2028", "", "", "30/09/2023"});
        addAccount({4, 1, 4, 2, "", "05/06/2024", "", "200000", 0, ""});
        addAccount({5, 2, 6, 1, "401", "01/02/2023", "01/02/2023", "100000", 1, "31/01/2028", "", "", "31/03/2023"});
        addAccount({6, 1, 6, 2, "1005", "01/04/2019", "05/04/2019", "300000", 4, "04/04/2024", "10/06/2023", "297000",
                    "31/03/2023"});
        addAccount({7, 1, 9, 1, "10", "01/04/2018", "01/04/2018", "60000", 3, "31/03/2023", "31/03/2023", "60000",
                    "31/03/2023"});
        addAccount({40000, 1, 3, 2, "120", "03/03/2024", "05/03/2024", "200000", 2, "04/03/2029", "", "",
                    "31/03/2024"});
        // Account 2 was extended on 01/03/2022 from its first maturity: its status stays Normal.
        gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ? WHERE SCSS_IdNo = 2",
                       dao::opt::FailOnError, {scssDmy("15/03/2022"), scssDmy("01/03/2022")});

        // account, payment, date, amount
        addPayment(1, 1, "01/04/2022", "8011.50");
        addPayment(1, 2, "01/07/2022", "9250.00");
        addPayment(3, 3, "03/07/2023", "1234.50");
        addPayment(3, 40001, "02/10/2023", "30750.00");
        addPayment(2, 4, "01/04/2022", "18500.00");
        addPayment(6, 5, "01/07/2019", "6150.00");
        addPayment(40000, 6, "01/04/2024", "1233.00");
        addPayment(5, 7, "01/04/2023", "1850.00");

        // The spouse of a joint account; a second holder alone.
        addJointHolders(1, "Sunita Mehta", 4, dao::Variant(dao::Null), 0);
        addJointHolders(3, dao::Variant(dao::Null), 0, "Kiran Mehta", 5);
        // account, holder, serial, name, relation, birth, from, upto, share
        addNominee(1, 2, 1, "Priya Mehta", 3, scssDmy("01/02/2005"), scssDmy("12/01/2022"), dao::Variant(dao::Null), 50);
        addNominee(1, 2, 2, "Ravi Mehta", 5, dao::Variant(dao::Null), scssDmy("12/01/2022"), scssDmy("01/05/2023"), 50);
        addNominee(1, 2, 3, "Kiran Mehta", 5, scssDmy("03/03/1978"), scssDmy("01/05/2023"), dao::Date(), 50);
        addNominee(2, 3, 1, "Anil Mehta", 0, dao::Variant(dao::Null), scssDmy("16/03/2017"), dao::Variant(dao::Null), 100);
        addNominee(6, 6, 1, "Asha Das", 4, scssDmy("05/05/1980"), scssDmy("05/04/2019"), dao::Variant(dao::Null), 100);
        // A nominee of another scheme's account 1.
        kd::schemes::rd::testing::SchemeReportTest::addNominee(8, 1, 2, 1, "Gopal Mehta", 5,
                                                               dao::Variant(dao::Null), scssDmy("12/01/2022"),
                                                               dao::Variant(dao::Null), 100);
    }

    static void addAccount(const Account& a) { addIncomeAccount("SCSS_MAIN", "SCSS", a, {"Extn_Yrs"}); }
    static void addPayment(std::int32_t account, std::int32_t tranId, const std::string& date,
                           const std::string& amount)
    {
        addTran("SCSS_Tran", "SCSS_Idno", account, tranId, date, amount);
    }

    // A shipped layout's definition text with every `from` replaced by `to`.
    static std::string layoutCopy(const std::string& file, const std::string& from, const std::string& to)
    {
        return layoutCopyIn(KD_SCSS_LAYOUT_DIR, file, from, to);
    }
};

}  // namespace kd::schemes::scss::testing
