#pragma once
// A fresh agency 01 with MIS accounts for the MIS reports, on 15/06/2024,
// with the shipped MIS rates: subscribers in two families, one without a
// family and a second "Anil Mehta" of none; accounts of every status (one
// not yet passed, one of another agency of the group, one numbered above
// 32,767, one closed on the holder's death) at two branches; interest
// withdrawals (two with half a rupee), joint holders (both names, the
// second alone, a second of blanks) and nominees current, ended and
// nameless, and one nominee of another scheme.
//
//   id     agency holder          branch no.    passed      deposit     status       closed
//   1      1      2 Anil Mehta    1      "101"  12/01/2022  1,00,000    Normal
//   2      1      3 Sunita Mehta  1      "102"  16/03/2009  10,000      Matured      16/03/2015
//   3      1      2 Anil Mehta    2      "9"    02/06/2023  4,50,000    Normal
//   4      1      4 Bela Rao      2      ""     (none)      15,000      Not Passed
//   5      2      6 Chetan Das    1      "201"  01/02/2023  50,000      Normal
//   6      1      6 Chetan Das    2      "1005" 05/04/2021  9,00,000    Prematured   10/06/2023
//   8      1      9 Anil Mehta    1      "10"   01/04/2020  60,000      Expired      20/02/2024
//   40000  1      3 Sunita Mehta  2      "120"  05/03/2024  2,00,000    Transferred

#include "scheme_report_test.h"

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kd::schemes::mis::testing {

inline dao::Date misDmy(const std::string& text) { return kd::schemes::rd::testing::reportDmy(text); }

class MisReportTest : public kd::schemes::rd::testing::OneSchemeReportTest<8> {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    using Account = IncomeAccount;

    // A subscriber "Holder <100 + n>" with one running account of 1,00,000
    // (id 1000 + n, number 5000 + n): enough of them reach a page break.
    static void addOneAccountSubscriber(int n)
    {
        const int holder = 100 + n;
        addHolder(holder, "Holder " + std::to_string(holder), "Shri Holder " + std::to_string(holder), 0, "", "", "", "");
        addAccount({1000 + n, 1, holder, 1, std::to_string(5000 + n), "10/01/2022", "12/01/2022", "100000", 1,
                    "11/01/2027"});
    }

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addShippedRates(KD_MIS_SHIPPED_RATES, {"MIS_InterestRates"});
        addClients();
        addHolder(9, "Anil Mehta", "Shri Anil Mehta", 0, "77 Ring Road", "", "", "");

        // id, agency, holder, branch, number, opened, passed, deposit, status, maturity, closed, paid out
        addAccount({1, 1, 2, 1, "101", "10/01/2022", "12/01/2022", "100000", 1, "11/01/2027"});
        addAccount({2, 1, 3, 1, "102", "15/03/2009", "16/03/2009", "10000", 3, "15/03/2015", "16/03/2015", "10500"});
        addAccount({3, 1, 2, 2, "9", "01/06/2023", "02/06/2023", "450000", 1, "01/06/2028"});
        addAccount({4, 1, 4, 2, "", "05/06/2024", "", "15000", 0, ""});
        addAccount({5, 2, 6, 1, "201", "01/02/2023", "01/02/2023", "50000", 1, "31/01/2028"});
        addAccount({6, 1, 6, 2, "1005", "01/04/2021", "05/04/2021", "900000", 4, "04/04/2026", "10/06/2023", "891000"});
        addAccount({8, 1, 9, 1, "10", "01/04/2020", "01/04/2020", "60000", 5, "31/03/2025", "20/02/2024", "60000"});
        addAccount({40000, 1, 3, 2, "120", "03/03/2024", "05/03/2024", "200000", 2, "04/03/2029"});

        // account, withdrawal, date, amount
        addWithdrawal(1, 1, "12/02/2022", "550.00");
        addWithdrawal(1, 2, "12/03/2022", "550.00");
        addWithdrawal(3, 3, "02/07/2023", "1234.50");
        addWithdrawal(3, 40001, "02/08/2023", "1235.50");
        addWithdrawal(6, 4, "05/05/2021", "5100.00");
        addWithdrawal(40000, 5, "05/04/2024", "1233.00");
        addWithdrawal(5, 6, "01/03/2023", "308.00");
        addWithdrawal(2, 7, "16/04/2009", "67.00");

        addJointHolders(1, "Priya Mehta", 3, "Ravi Mehta", 5);
        addJointHolders(3, dao::Variant(dao::Null), 0, "Kiran Mehta", 4);
        addJointHolders(40000, " Asha ", 4, "   ", 0);
        // account, holder, serial, name, relation, birth, from, upto, share
        addNominee(1, 2, 1, "Priya Mehta", 3, misDmy("01/02/2005"), misDmy("12/01/2022"), dao::Variant(dao::Null), 50);
        addNominee(1, 2, 2, "Ravi Mehta", 5, dao::Variant(dao::Null), misDmy("12/01/2022"), misDmy("01/05/2023"), 50);
        addNominee(1, 2, 3, "Kiran Mehta", 4, misDmy("03/03/1978"), misDmy("01/05/2023"), dao::Date(), 50);
        addNominee(6, 6, 1, "Asha Das", 4, misDmy("05/05/1980"), misDmy("05/04/2021"), dao::Variant(dao::Null), 100);
        addNominee(40000, 3, 1, "Anil Mehta", 0, dao::Variant(dao::Null), misDmy("05/03/2024"), dao::Variant(dao::Null),
                   100);
        // A nameless entry, and a nominee of another scheme's account 2.
        addNominee(2, 3, 1, "", 3, dao::Variant(dao::Null), misDmy("16/03/2009"), dao::Variant(dao::Null), 100);
        kd::schemes::rd::testing::SchemeReportTest::addNominee(7, 2, 3, 1, "Gopal Mehta", 5,
                                                               dao::Variant(dao::Null), misDmy("16/03/2009"),
                                                               dao::Variant(dao::Null), 100);
    }

    static void addAccount(const Account& a) { addIncomeAccount("MIS_Main", "MIS", a); }
    static void addWithdrawal(std::int32_t account, std::int32_t tranId, const std::string& date,
                              const std::string& amount)
    {
        addTran("MIS_Tran", "MIS_Idno", account, tranId, date, amount);
    }

    // A shipped layout's definition text with every `from` replaced by `to`.
    static std::string layoutCopy(const std::string& file, const std::string& from, const std::string& to)
    {
        return layoutCopyIn(KD_MIS_LAYOUT_DIR, file, from, to);
    }
};

}  // namespace kd::schemes::mis::testing
