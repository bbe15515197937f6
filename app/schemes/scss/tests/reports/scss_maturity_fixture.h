#pragma once
// A fresh agency 01 with SCSS accounts for the maturity lists, the
// intimation letters, the interest due list and the nominees, on 15/06/2024,
// with the shipped SCSS rates: subscribers in two families, one without a
// family and a second "Anil Mehta" of none; accounts of every status (one not
// yet passed, one of another agency of the group, one numbered above 32,767,
// one extended past its first five years, one credited up to its maturity).
//
//   id     agency holder          br. no.    passed      deposit    status       maturity    credited to   Int_Bal
//   1      1      2 Anil Mehta    1   "101"  12/01/2020  1,00,000   Normal       11/01/2025  31/12/2023
//   2      1      3 Sunita Mehta  1   "102"  16/03/2014  2,00,000   Matured      15/03/2019  (closed 16/03/2019)
//   3      1      2 Anil Mehta    2   "9"    02/06/2021  4,50,000   Normal       01/06/2026  31/12/2023    120.50
//   4      1      4 Bela Rao      2   ""     (none)      15,000     Not Passed
//   5      2      6 Chetan Das    1   "201"  01/02/2023  50,000     Normal       31/01/2028  (none)
//   6      1      6 Chetan Das    2   "1005" 05/04/2021  9,00,000   Prematured   04/04/2026  (closed 10/06/2023)
//   7      1      9 Anil Mehta    1   "10"   10/07/2019  60,000     Normal       09/07/2024  31/12/2023
//   8      1      3 Sunita Mehta  2   "131"  20/08/2017  1,000      Normal       19/08/2025  31/03/2024  (extended from 19/08/2022)
//   9      1      4 Bela Rao      1   "30"   31/01/2023  10,000     Normal       30/01/2028  31/03/2024
//   10     1      6 Chetan Das    1   "40"   15/05/2019  60,000     Normal       14/05/2024  14/05/2024
//   11     1      9 Anil Mehta    2   "55"   01/04/2019  30,000     Expired      31/03/2024  (closed 20/02/2024)
//   40000  1      3 Sunita Mehta  2   "120"  05/03/2024  2,00,000   Transferred  04/03/2029
//
// Maturity amounts are the deposits, but 3's (4,50,000.50) and 7's
// (60,001.50), which the letters round to the even rupee. Nominees: three of
// account 1 (one ended, one of a relation not listed), one of 6, one of
// 40000, a nameless one of 2 and one of another scheme's account 1.

#include "scheme_report_test.h"

#include <kd/data/rates_source.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace kd::schemes::scss::testing {

inline constexpr std::int16_t kRptNomineeId = 1459;

inline dao::Date scssDmy(const std::string& text) { return kd::rd::testing::reportDmy(text); }

class ScssMaturityReportTest : public kd::rd::testing::SchemeReportTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    struct Account {
        std::int32_t id;
        int agency, holder, branch;
        std::string acntNo;
        std::string opened, passed;  // passed "": not yet (the zero date)
        std::string amount;
        int status;
        std::string matDate;       // "": none (an account not passed)
        std::string intUpto = "";  // IntDate_Upto; "": nothing credited
        std::string intBal = "0";
        std::string closed = "";   // AcMat_Date once closed
        std::string paidOut = "";  // AcMat_Amt once closed
    };

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_SCSS_SHIPPED_RATES) + "/SCSS_InterestRates.csv"));
        addClients();
        addHolder(9, "Anil Mehta", "Shri Anil Mehta", 0, "77 Ring Road", "", "", "");
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = 'Mehta Bhawan', Fmly_Add2 = ' Park Street ' WHERE Fmly_Sno = 5",
                         dao::opt::FailOnError);

        // id, agency, holder, branch, number, opened, passed, deposit, status, maturity, credited to, balance, closed, paid
        addAccount({1, 1, 2, 1, "101", "10/01/2020", "12/01/2020", "100000", 1, "11/01/2025", "31/12/2023"});
        addAccount({2, 1, 3, 1, "102", "15/03/2014", "16/03/2014", "200000", 3, "15/03/2019", "15/03/2019", "0",
                    "16/03/2019", "200000"});
        addAccount({3, 1, 2, 2, "9", "01/06/2021", "02/06/2021", "450000", 1, "01/06/2026", "31/12/2023", "120.50"});
        addAccount({4, 1, 4, 2, "", "05/06/2024", "", "15000", 0, ""});
        addAccount({5, 2, 6, 1, "201", "01/02/2023", "01/02/2023", "50000", 1, "31/01/2028"});
        addAccount({6, 1, 6, 2, "1005", "01/04/2021", "05/04/2021", "900000", 4, "04/04/2026", "31/03/2023", "0",
                    "10/06/2023", "891000"});
        addAccount({7, 1, 9, 1, "10", "10/07/2019", "10/07/2019", "60000", 1, "09/07/2024", "31/12/2023"});
        addAccount({8, 1, 3, 2, "131", "18/08/2017", "20/08/2017", "1000", 1, "19/08/2025", "31/03/2024"});
        addAccount({9, 1, 4, 1, "30", "31/01/2023", "31/01/2023", "10000", 1, "30/01/2028", "31/03/2024"});
        addAccount({10, 1, 6, 1, "40", "15/05/2019", "15/05/2019", "60000", 1, "14/05/2024", "14/05/2024"});
        addAccount({11, 1, 9, 2, "55", "01/04/2019", "01/04/2019", "30000", 5, "31/03/2024", "31/12/2023", "0",
                    "20/02/2024", "30000"});
        addAccount({40000, 1, 3, 2, "120", "03/03/2024", "05/03/2024", "200000", 2, "04/03/2029"});
        gdbPos.execute("UPDATE SCSS_MAIN SET Extn_Yrs = 3, LstExtn_From = ?, ExtOn_Date = ? WHERE SCSS_IdNo = 8",
                       dao::opt::FailOnError, {scssDmy("19/08/2022"), scssDmy("01/08/2022")});
        gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Amt = ? WHERE SCSS_IdNo = 3", dao::opt::FailOnError,
                       {*dao::Currency::parse("450000.50")});
        gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Amt = ? WHERE SCSS_IdNo = 7", dao::opt::FailOnError,
                       {*dao::Currency::parse("60001.50")});

        // account, holder, serial, name, relation, birth, from, upto, share
        addNominee(1, 2, 1, "Priya Mehta", 3, scssDmy("01/02/1985"), scssDmy("12/01/2020"), dao::Variant(dao::Null), 50);
        addNominee(1, 2, 2, "Ravi Mehta", 5, dao::Variant(dao::Null), scssDmy("12/01/2020"), scssDmy("01/05/2023"), 50);
        addNominee(1, 2, 3, "Kiran Mehta", 7, scssDmy("03/03/1978"), scssDmy("01/05/2023"), dao::Date(), 50);
        addNominee(6, 6, 1, "Asha Das", 4, scssDmy("05/05/1960"), scssDmy("05/04/2021"), dao::Variant(dao::Null), 100);
        addNominee(40000, 3, 1, "Anil Mehta", 1, dao::Variant(dao::Null), scssDmy("05/03/2024"), dao::Variant(dao::Null),
                   100);
        addNominee(2, 3, 1, "", 3, dao::Variant(dao::Null), scssDmy("16/03/2014"), dao::Variant(dao::Null), 100);
        // Another scheme's (MIS) account 1.
        kd::rd::testing::SchemeReportTest::addNominee(8, 1, 2, 1, "Gopal Mehta", 5, dao::Variant(dao::Null),
                                                      scssDmy("16/03/2014"), dao::Variant(dao::Null), 100);
    }

    static void addAccount(const Account& a)
    {
        gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, "
                       "Pass_Date, SCSS_Amt, Depo_By, Status, Mat_Date, Mat_Amt, AcMat_Date, AcMat_Amt, IntDate_Upto, "
                       "Int_Bal) VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, 2, ?, ?, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, a.acntNo, scssDmy(a.opened), dateOrZero(a.passed),
                        *dao::Currency::parse(a.amount), a.status, dateOrZero(a.matDate),
                        *dao::Currency::parse(a.amount), dateOrZero(a.closed), moneyOrNull(a.paidOut),
                        dateOrZero(a.intUpto), *dao::Currency::parse(a.intBal)});
    }
    static void addNominee(std::int32_t account, int holder, int sno, const std::string& name, int relation,
                           const dao::Variant& dob, const dao::Variant& from, const dao::Variant& upto, int share)
    {
        SchemeReportTest::addNominee(11, account, holder, sno, name, relation, dob, from, upto, share);
    }
};

}  // namespace kd::schemes::scss::testing
