#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// with the shipped TD and savings-bank rates, branches, account types,
// families and holders, and TD accounts written as rows, for the withdrawal
// window and the withdrawals view driven headless.

#include "td_ui_base.h"

#include <kd/data/rules_codes.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {

inline dao::Date tcDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency tcRs(const std::string& text) { return *dao::Currency::parse(text); }

class TdClosureUiTest : public TdUiTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2016, 7, 1, 10, 0, 0)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"FD_InterestRates", "SB_IntRates"});
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        setAccountTypes({{2, "Single"}, {3, "Joint A"}});
        addSmallClientele();
    }
    bool closesWindow(const QString& name) const override
    {
        return name == "frmFDPrematurity" || name == "frmVFDMat";
    }

    struct Account {
        std::int32_t id;
        int holder;
        const char* acntNo;
        const char* pass;  // also the opening date
        int term;
        const char* amount;
        int status = 1;
        const char* closedOn = nullptr;  // Wdrl_Date once closed; else the maturity date
        const char* paid = "0";
        int agency = 1;
    };
    static void addAccount(const Account& a)
    {
        const dao::Date pass = tcDmy(a.pass);
        const dao::Date maturity = data::rules::AddMonths(pass, 12 * a.term).addDays(-1);
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, "
                       "Pass_Date, FD_Amt, FD_Code, Status, Wdrl_Date, Wdrl_Amt, Int_Bal, IntDate_Upto) "
                       "VALUES (?, ?, ?, 30011, ?, 2, ?, ?, ?, ?, ?, ?, ?, 0, ?)",
                       dao::opt::FailOnError,
                       {a.id, a.agency, a.holder, std::string(a.acntNo), pass, pass, tcRs(a.amount), a.term, a.status,
                        a.closedOn ? tcDmy(a.closedOn) : maturity, tcRs(a.paid), dao::Date()});
    }

    // "status dd/mm/yyyy amount" of an account's closing fields as stored.
    static std::string closing(std::int32_t id)
    {
        const auto v = [id](const char* f) {
            return kd::test::scalarOf(gdbPos, std::string("SELECT ") + f + " FROM FD_Main WHERE FD_IdNo = ?", {id});
        };
        return std::to_string(v("Status").toLong()) + " " + dmyOrDash(v("Wdrl_Date")) + " " +
               v("Wdrl_Amt").toCurrency().toString();
    }
    static std::vector<std::string> accountRows() { return kd::test::tableRows(gdbPos, "FD_Main", "FD_IdNo"); }
};

}  // namespace kd::schemes::td::testing
