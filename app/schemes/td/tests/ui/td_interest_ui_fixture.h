#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// with the shipped TD rates (compounded quarterly, paid yearly), two
// branches, three clients of whom two are one family, and TD accounts of
// several terms and states, for the interest drawing window and its view.
// The clock stands on 1 June 2025.

#include "agency_fixture.h"
#include "form_keys.h"

#include <td/services.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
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

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

namespace kd::schemes::td::testing {

inline dao::Date tiDmy(const std::string& text) { return *dao::Date::fromDmy(text); }
inline dao::Currency tiRs(const std::string& text) { return *dao::Currency::parse(text); }

class TdInterestUiTest : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmd(2025, 6, 1)};

    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/FD_InterestRates.csv"));
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 18");
        for (const auto& [code, name] : std::vector<std::pair<int, std::string>>{{1, "Single"}, {2, "Joint A"}})
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (18, ?, ?)",
                              dao::opt::FailOnError, {code, name});
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (5, 'RAO', 'RAO', 2)");
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (9, 'EMPTY', 'EMPTY', 0)");
        addMember(7, "Asha Rao", "Smt Asha Rao", 5);
        addMember(8, "Bela Das", "Kum Bela Das", 0);
        addMember(9, "Chandan Rao", "Shri Chandan Rao", 5);
        // Asha: five years from April 2024 (771.36 a year) and one year of 2012, matured;
        // Bela: three years from January 2024 (1,822.82 a year); Chandan: two years of
        // another agent, numbered past 32,767.
        addTD({1, 7, "TD-1", 30011, 1, "10/04/2024", 5, "10000", "09/04/2029", 1});
        addTD({2, 8, "TD-2", 30012, 2, "15/01/2024", 3, "25000", "14/01/2027", 1});
        addTD({3, 7, "O'3", 30011, 1, "01/06/2012", 1, "10000", "01/06/2013", 3});
        addTD({40000, 9, "TD-40000", 30011, 1, "01/07/2023", 2, "5000", "30/06/2025", 1, 2});
    }
    void TearDown() override
    {
        gbGroupMode = false;
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmFDIntTran" || w->objectName() == "frmVFDIntTran") open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : tdFormNames()) shell::unregisterForm(n);
        for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    static void addMember(int sno, const std::string& name, const std::string& withPost, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, withPost, family});
    }

    struct TD {
        std::int32_t id;
        int client;
        const char* acntNo;
        int branch, type;
        const char* pass;
        int term;
        const char* amount;
        const char* wdrl;  // the maturity while it runs, else the closing
        int status;
        int agent = 1;
    };
    static void addTD(const TD& t)
    {
        gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Agnt_Sno, Indv_Sno, Acnt_No, Brnc_Sno, Acnt_Type, Open_Date, "
                       "Pass_Date, FD_Code, FD_Amt, Status, Wdrl_Date, IntDate_Upto, Int_Bal, Mat_IntBal) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0)",
                       dao::opt::FailOnError,
                       {t.id, t.agent, t.client, std::string(t.acntNo), t.branch, static_cast<std::uint8_t>(t.type),
                        tiDmy(t.pass), tiDmy(t.pass), static_cast<std::uint8_t>(t.term), tiRs(t.amount),
                        static_cast<std::uint8_t>(t.status), tiDmy(t.wdrl), dao::Date()});
    }

    // "Int_Bal IntDate_Upto Mat_IntBal" of the account as stored.
    static std::string interestFields(std::int32_t id)
    {
        const auto v = [id](const char* f) {
            return kd::test::scalarOf(gdbPos, std::string("SELECT ") + f + " FROM FD_Main WHERE FD_IdNo = ?", {id});
        };
        const dao::Variant upto = v("IntDate_Upto");
        return v("Int_Bal").toCurrency().toString() + " " +
               (upto.isNull() || upto.toDate().isZero() ? std::string("-") : upto.toDate().toDmy()) + " " +
               v("Mat_IntBal").toCurrency().toString();
    }
    // "Tran_Idno FD_Idno dd/mm/yyyy amount" of every drawing, by number.
    static std::vector<std::string> drawings()
    {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM FD_Tran ORDER BY Tran_Idno", dao::RecordsetType::Snapshot,
                                                dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Tran_Idno").toLong()) + " " + std::to_string(r.value("FD_Idno").toLong()) +
                          " " + r.value("Tran_Date").toDate().toDmy() + " " + r.value("Tran_Amt").toCurrency().toString());
        r.close();
        return out;
    }
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const auto& [t, order] : {std::pair{"FD_Main", "FD_IdNo"}, std::pair{"FD_Tran", "Tran_Idno"}})
            for (const std::string& row : kd::test::tableRows(gdbPos, t, order)) all.push_back(std::string(t) + ": " + row);
        return all;
    }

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
