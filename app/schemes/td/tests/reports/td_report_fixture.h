#pragma once
// A fresh agency 01 with TD accounts for the TD reports, on 20/11/2024:
// holders in two families and one without a family; accounts of every
// status (one not yet passed, one of another agency of the group, one
// numbered above 32,767) at two branches; interest withdrawals, a joint
// holder, and nominees current, ended and nameless.

#include "scheme_report_test.h"

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <string>

namespace kd::schemes::td::testing {

inline dao::Date tdDmy(const std::string& text) { return kd::schemes::rd::testing::reportDmy(text); }

class TdReportTest : public kd::schemes::rd::testing::OneSchemeReportTest<7> {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 11, 20, 10, 0, 0)};

    struct Account {
        std::int32_t id;
        int agency, holder, branch;
        std::string acntNo;
        std::string opened, passed;  // passed "": not yet (the zero date)
        std::string amount;
        int term, status;
        std::string wdrlDate;          // the maturity date, or the closing date once closed
        std::string wdrlAmount = "";   // paid out on closing
        std::string intUpto = "";      // interest drawn up to ("": none yet)
    };

    void SetUp() override
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return;
        addClients();

        // id, agency, holder, branch, number, opened, passed, amount, term, status, wdrl date, paid, drawn upto
        addAccount({1, 1, 2, 1, "101", "10/01/2022", "12/01/2022", "10000", 3, 1, "11/01/2025", "", "12/01/2024"});
        addAccount({2, 1, 3, 1, "102", "15/03/2022", "16/03/2022", "25000", 5, 1, "15/03/2027", "", "16/03/2024"});
        addAccount({3, 1, 2, 1, "95", "01/06/2023", "02/06/2023", "5000", 1, 3, "03/06/2024", "5345.80"});
        addAccount({4, 1, 4, 2, "", "05/10/2024", "", "15000", 2, 0, "04/10/2026"});
        addAccount({5, 2, 6, 1, "201", "01/02/2023", "01/02/2023", "8000", 1, 1, "31/01/2024", "", "01/02/2024"});
        addAccount({6, 1, 6, 2, "1005", "01/04/2021", "05/04/2021", "1234567", 5, 1, "04/04/2026", "", "05/04/2023"});
        addAccount({7, 1, 4, 1, "110", "20/12/2021", "21/12/2021", "20000", 2, 4, "10/06/2023", "20610"});
        addAccount({40000, 1, 3, 2, "120", "03/03/2024", "05/03/2024", "50000", 5, 2, "04/03/2029"});

        // account, withdrawal, date, amount
        addWithdrawal(1, 1, "12/01/2023", "561.40");
        addWithdrawal(1, 2, "12/01/2024", "561.40");
        addWithdrawal(2, 3, "16/03/2023", "1715.00");
        addWithdrawal(2, 40001, "16/03/2024", "1715.00");
        addWithdrawal(6, 4, "05/04/2022", "82715.99");
        addWithdrawal(6, 5, "05/04/2023", "82715.99");
        addWithdrawal(5, 6, "01/02/2024", "528.00");

        addJointHolders(1, "Priya Mehta", 3, "Ravi Mehta", 5);
        // account, holder, serial, name, relation, birth, from, upto, share
        addNominee(1, 2, 1, "Priya Mehta", 3, tdDmy("01/02/2005"), tdDmy("12/01/2022"), dao::Variant(dao::Null), 50);
        addNominee(1, 2, 2, "Ravi Mehta", 5, dao::Variant(dao::Null), tdDmy("12/01/2022"), tdDmy("01/05/2023"), 50);
        addNominee(1, 2, 3, "Kiran Mehta", 4, tdDmy("03/03/1978"), tdDmy("01/05/2023"), dao::Date(), 50);
        addNominee(6, 6, 1, "Asha Das", 4, tdDmy("05/05/1980"), tdDmy("05/04/2021"), dao::Variant(dao::Null), 100);
        addNominee(5, 6, 1, "Mohan Das", 1, dao::Variant(dao::Null), tdDmy("01/02/2023"), dao::Variant(dao::Null), 100);
        addNominee(40000, 3, 1, "Anil Mehta", 0, dao::Variant(dao::Null), tdDmy("05/03/2024"), dao::Variant(dao::Null), 100);
        // A nameless entry, and a nominee of another scheme's account 2.
        addNominee(2, 3, 1, "", 3, dao::Variant(dao::Null), tdDmy("16/03/2022"), dao::Variant(dao::Null), 100);
        gdbPos.execute("INSERT INTO Nominee (Schm_Idno, Scheme, Indv_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation) "
                       "VALUES (2, 6, 3, 1, 'Gopal Mehta', 5)",
                       dao::opt::FailOnError);
    }
    static void addAccount(const Account& a)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, "
                       "Pass_Date, FD_Amt, Depo_By, FD_Code, Status, Wdrl_Date, Wdrl_Amt, IntDate_Upto, Int_Bal, "
                       "Mat_IntBal) VALUES (?, ?, ?, ?, ?, 2, ?, ?, ?, 2, ?, ?, ?, ?, ?, 0, 0)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, a.branch, a.acntNo, tdDmy(a.opened), dateOrZero(a.passed),
                        *dao::Currency::parse(a.amount), a.term, a.status, tdDmy(a.wdrlDate), moneyOrNull(a.wdrlAmount),
                        dateOrZero(a.intUpto)});
    }
    static void addWithdrawal(std::int32_t account, std::int32_t tranId, const std::string& date,
                              const std::string& amount)
    {
        addTran("FD_Tran", "FD_Idno", account, tranId, date, amount);
    }

    // A shipped layout's definition text with every `from` replaced by `to`
    // (a copy whose groups were renumbered).
    static std::string layoutCopy(const std::string& file, const std::string& from, const std::string& to)
    {
        return layoutCopyIn(KD_TD_LAYOUT_DIR, file, from, to);
    }
};

}  // namespace kd::schemes::td::testing
