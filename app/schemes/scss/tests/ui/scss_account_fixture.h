#pragma once
// A fresh agency 01, the shipped SCSS rates, the account forms' branches,
// bank and clients (Asha Rao made 70 for this scheme, Ravi Menon 57), and the
// program's clock on 15/06/2020, for the SCSS account form driven headless.

#include "account_form_cases.h"
#include "scss_ui_base.h"

#include <scss/account_form.h>

#include <kd/data/nominees.h>
#include <masters/holders.h>

#include <QApplication>
#include <QPointer>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

class ScssAccountFormTest : public masters::testing::AccountFormCases<ScssUiTest> {
protected:
    ui::EntryForm* newAccountEntry() override { return newForm(); }
    ui::EntryForm* formOnAccount(int id) override { return formOn(id); }
    void fillAccountEntry(ui::EntryForm* f) override { fillValid(static_cast<frmSCSSAccount*>(f)); }
    dao::Variant accountColumn(int id, const std::string& column) override { return field(id, column); }
    std::vector<std::string> accountFiles() override { return accountFormRows("SCSS_MAIN", "SCSS_IdNo", "SCSS_Tran"); }
    long accountCount() override { return countOf("SELECT COUNT(*) FROM SCSS_MAIN"); }

    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};

    void SetUp() override
    {
        AccountFormCases::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addShippedRates({"SCSS_InterestRates"});
        addAccountFormMasters();
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Dob = ? WHERE Indv_Sno = 7", dao::opt::FailOnError,
                         {dmy("06/05/1950")});
        addPerson(10, "Ravi Menon", dmy("20/03/1963"));
        data::ResetNomineeList();
    }
    void TearDown() override
    {
        masters::setModalRunner({});
        data::ResetNomineeList();
        AccountFormCases::TearDown();
    }
    bool closesWindow(const QString& name) const override { return name == "frmSCSSAccount"; }

    // An account of Asha Rao at branch 1 as a save stored it: Not Passed
    // unless `acntNo` is given (then Normal, passed on the start date).
    static void addAccount(int id, const std::string& open, int status = 0, const std::string& acntNo = "",
                           int type = 2)
    {
        gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type, "
                       "Retire_Type, Open_Date, Pass_Date, SCSS_Amt, Depo_By, Chk_No, Status, Mat_Date, Mat_Amt, "
                       "AcMat_Amt, Int_Bal, Bank_Sno, SCSS_NARRATION) "
                       "VALUES (?, 1, 7, 1, ?, ?, 3, ?, ?, 200000, 2, '0', ?, ?, 200000, 0, 0, 0, 'kept')",
                       dao::opt::FailOnError,
                       {id, acntNo, type, dmy(open), status ? dao::Variant(dmy(open)) : dao::Variant(dao::Null),
                        status, dmy(open).addDays(5 * 365)});
    }

    static frmSCSSAccount* newForm()
    {
        auto* f = new frmSCSSAccount;
        f->Add();
        return f;
    }
    static frmSCSSAccount* formOn(int id)
    {
        auto* f = new frmSCSSAccount;
        f->Menu(id);
        return f;
    }
    // Asha Rao's cash deposit of 90,000 at Mall Road from today.
    static void fillValid(frmSCSSAccount* f)
    {
        chooseAfresh(f, "qdbSubscriber", "Asha Rao");
        chooseAfresh(f, "QDBBranch", "Mall Road");
        type(f, "mhrAmt", "90000");
    }
    // OK, and the one message it gave ("" for none).
    std::string okSays(QWidget* f)
    {
        answers.clear();
        click(f, "cmdOk");
        const std::string said = answers.count() ? answers.last().text : "";
        answers.clear();
        return said;
    }
};

}  // namespace kd::schemes::scss::testing
