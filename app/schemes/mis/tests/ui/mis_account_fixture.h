#pragma once
// A fresh agency 01 (its files made by the program's own creation routines),
// the shipped MIS rates, the account forms' branches, bank and clients, the
// agency's MIS branch 1 and the program's clock on 15/06/2020, for the MIS
// account form driven headless.

#include "account_form_cases.h"
#include "mis_ui_base.h"

#include <mis/account_form.h>


#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

class MisAccountFormTest : public masters::testing::AccountFormCases<MisUiTest> {
protected:
    ui::EntryForm* newAccountEntry() override { return newForm(); }
    ui::EntryForm* formOnAccount(int id) override { return formOn(id); }
    void fillAccountEntry(ui::EntryForm* f) override { fillValid(static_cast<frmMISAccount*>(f)); }
    dao::Variant accountColumn(int id, const std::string& column) override { return field(id, column); }
    std::vector<std::string> accountFiles() override { return files(); }
    long accountCount() override { return countOf("SELECT COUNT(*) FROM MIS_Main"); }

    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        AccountFormCases::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"MIS_InterestRates"});
        startAccountForms(AgentScheme::MIS);
    }
    void TearDown() override
    {
        endAccountForms(AgentScheme::MIS);
        AccountFormCases::TearDown();
    }
    bool closesWindow(const QString& name) const override { return name == "frmMISAccount"; }

    // An account as a save would have stored it at branch 1: Not Passed unless
    // `pass` is given (then Normal), its maturity five years less a day on.
    static void addAccount(int id, int indv, const std::string& open, const std::string& amount,
                           const std::string& pass = "", const std::string& acntNo = "", int type = 2)
    {
        const dao::Date base = dmy(pass.empty() ? open : pass);
        gdbPos.execute(
            "INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, Open_Date, Pass_Date, "
            "MIS_Amt, Depo_By, Chk_No, Status, Mat_Date, Mat_Amt, AcMat_Amt, Int_Bal, Bank_Sno, Book_No, Rcpt_No, "
            "MIS_NARRATION) VALUES (?, 1, ?, 1, ?, ?, ?, ?, ?, 2, '0', ?, ?, ?, 0, 0, 0, 'B1', 'R1', 'kept')",
            dao::opt::FailOnError,
            {id, indv, acntNo, type, dmy(open), pass.empty() ? dao::Variant(dao::Null) : dao::Variant(base),
             *dao::Currency::parse(amount), pass.empty() ? 0 : 1,
             dao::Date::fromYmd(base.year() + 5, base.month(), base.day()).addDays(-1), *dao::Currency::parse(amount)});
    }
    // The scheme file's rows the form writes, as text.
    static std::vector<std::string> files() { return accountFormRows("MIS_Main", "MIS_IdNo", "MIS_Tran"); }

    static frmMISAccount* newForm()
    {
        auto* f = new frmMISAccount;
        f->Add();
        return f;
    }
    static frmMISAccount* formOn(int id)
    {
        auto* f = new frmMISAccount;
        f->Menu(id);
        return f;
    }
    // Asha Rao's cash deposit of 9,000 from today.
    static void fillValid(frmMISAccount* f)
    {
        chooseAfresh(f, "qdbSubscriber", "Asha Rao");
        type(f, "mhrAmt", "9000");
    }
    static std::vector<frmMISAccount*> openForms()
    {
        std::vector<frmMISAccount*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<frmMISAccount*>(w)) out.push_back(f);
        return out;
    }
};

}  // namespace kd::schemes::mis::testing
