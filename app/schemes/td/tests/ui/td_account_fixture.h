#pragma once
// A fresh agency 01 (its files made by the program's own creation routines),
// the shipped TD rates, two branches, a bank and four clients, the agency's
// TD branch 1 and the program's clock on 15/06/2020, for the TD account form
// driven headless.

#include "account_form_cases.h"
#include "td_ui_base.h"

#include <td/account_form.h>

#include <kd/data/current_agency.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <string>
#include <vector>

namespace kd::schemes::td::testing {

class TdAccountFormTest : public masters::testing::AccountFormCases<TdUiTest> {
protected:
    ui::EntryForm* newAccountEntry() override { return newForm(); }
    ui::EntryForm* formOnAccount(int id) override { return formOn(id); }
    void fillAccountEntry(ui::EntryForm* f) override { fillValid(static_cast<frmFDAccount*>(f)); }
    dao::Variant accountColumn(int id, const std::string& column) override { return field(id, column); }
    std::vector<std::string> accountFiles() override { return files(); }
    long accountCount() override { return countOf("SELECT COUNT(*) FROM FD_Main"); }

    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    TdAccountFormTest() { failOnUnreadMessages_ = false; }

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"FD_InterestRates"});
        startAccountForms(AgentScheme::FD);
        addPerson(10, "Mohan Lal", dmy("01/01/1950"));
    }
    void TearDown() override
    {
        endAccountForms(AgentScheme::FD);
        TdUiTest::TearDown();
    }

    // An account as the form would have stored it: Not Passed unless `pass` is given (then Normal).
    static void addAccount(int id, int indv, const std::string& open, int term, const std::string& amount,
                           const std::string& pass = "", const std::string& acntNo = "", int type = 2)
    {
        const dao::Date base = dmy(pass.empty() ? open : pass);
        const dao::Date maturity = dao::Date::fromYmd(base.year() + term, base.month(), base.day()).addDays(-1);
        gdbPos.execute(
            "INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, Pass_Date, "
            "FD_Amt, Depo_By, Chk_No, FD_Code, Status, Wdrl_Date, Wdrl_Amt, Int_Bal, Mat_IntBal, Bank_Sno, Book_No, "
            "Rcpt_No, FD_NARRATION) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?, 2, '0', ?, ?, ?, 0, 0, 0, 0, 'B1', 'R1', 'kept')",
            dao::opt::FailOnError,
            {id, indv, acntNo, type, dmy(open), pass.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(pass)),
             *dao::Currency::parse(amount), term, pass.empty() ? 0 : 1, maturity});
    }
    // The scheme file's rows the form writes, as text.
    static std::vector<std::string> files() { return accountFormRows("FD_Main", "FD_IdNo", "FD_Tran"); }

    static frmFDAccount* newForm()
    {
        auto* f = new frmFDAccount;
        f->Add();
        return f;
    }
    static frmFDAccount* formOn(int id)
    {
        auto* f = new frmFDAccount;
        f->Menu(id);
        return f;
    }
    // Asha Rao's five-year cash deposit of 10,000 from today.
    static void fillValid(frmFDAccount* f)
    {
        chooseAfresh(f, "qdbSubscriber", "Asha Rao");
        type(f, "mhrAmt", "10000");
        chooseAfresh(f, "QDBNoOfYears", "Five Year");
    }
};

}  // namespace kd::schemes::td::testing
