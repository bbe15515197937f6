#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// with the shipped TD and savings-bank rates, branches, account types,
// families and holders, and TD accounts written as rows, for the withdrawal
// window and the withdrawals view driven headless.

#include "agency_fixture.h"
#include "form_keys.h"

#include <td/services.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>

#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::td::testing {

inline dao::Date tcDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency tcRs(const std::string& text) { return *dao::Currency::parse(text); }

class TdClosureUiTest : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2016, 7, 1, 10, 0, 0)};
    widgets::ScriptedAnswers answers;

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        for (const char* t : {"FD_InterestRates", "SB_IntRates"})
            data::rates::addRatesSourceRows(
                gdbRates, data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/" + t + ".csv"));
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 18");
        for (const auto& [code, name] : std::vector<std::pair<int, std::string>>{{2, "Single"}, {3, "Joint A"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (18, ?, ?)",
                              dao::opt::FailOnError, {code, name});
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'KAPOOR', 'KAPOOR', 2)");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (9, 'EMPTY', 'EMPTY', 0)");
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5);
        addHolder(3, "Zeba Khan", "Mrs Zeba Khan", 5);
        addHolder(4, "Bela Rao", "Kum Bela Rao", 0);
        addHolder(6, "Chetan Das", "Shri Chetan Das", 0);
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmFDPrematurity" || w->objectName() == "frmVFDMat") open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : tdFormNames()) shell::unregisterForm(n);
        gbGroupMode = false;
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, withPost, family});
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
        const dao::Variant on = v("Wdrl_Date");
        return std::to_string(v("Status").toLong()) + " " +
               (on.isNull() || on.toDate().isZero() ? std::string("-") : on.toDate().toDmy()) + " " +
               v("Wdrl_Amt").toCurrency().toString();
    }
    static std::vector<std::string> accountRows() { return kd::test::tableRows(gdbPos, "FD_Main", "FD_IdNo"); }

    // The texts of the messages shown, then forgets them.
    std::vector<std::string> takeMessages()
    {
        std::vector<std::string> out;
        for (const auto& m : answers.messages()) out.push_back(m.text);
        answers.clear();
        return out;
    }
};

}  // namespace kd::schemes::td::testing
