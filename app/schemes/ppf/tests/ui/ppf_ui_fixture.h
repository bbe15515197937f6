#pragma once
// A fresh agency 01 (its files made by the program's own creation routines,
// all open), branches, clients and PPF accounts written as rows, for the
// PPF windows driven headless.

#include "agency_fixture.h"
#include "form_keys.h"

#include <ppf/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <ui/browseview.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QPointer>
#include <QWidget>

#include <string>
#include <vector>

namespace kd::schemes::ppf::testing {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;
using masters::testing::type;

inline dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }

// A PPFIntCommRates row of the 15-year term: `rate` per cent from `from`,
// loans charged `loanPercent`.
inline void addPPFRate(dao::Date from, double rate, int loanPercent = 1)
{
    gdbRates.execute("INSERT INTO PPFIntCommRates (Date_wef, PPF_IntRate, PPF_NoOfYear, PPF_LoanInterest) "
                     "VALUES (?, ?, 15, ?)",
                     dao::opt::FailOnError, {from, rate, loanPercent});
}

class PPFWindowTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
    }
    void TearDown() override
    {
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith("frmPPF")) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : ppfFormNames()) shell::unregisterForm(n);
        gbGroupMode = false;
        AgencyTest::TearDown();
    }

    // An account as the account form saves it (status 0, branch 1, agent 1,
    // maturing `mat`), its opening deposit transaction `id` * 10; `pass`
    // set: passed then (status 1), the deposit dated on it.
    static void addAccount(int id, int client, const std::string& open, const std::string& acntNo = "",
                           const std::string& pass = "", const std::string& mat = "31/03/2040", int agent = 1)
    {
        gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Agnt_Sno, Indv_Idno, Brnc_Sno, Acnt_No, Ldgr_FoNo, Open_Date, "
                       "Mat_Date, Pass_Date, Open_Amt, Tot_Amt, Acnt_Status, Acnt_Type, NoOf_Use) "
                       "VALUES (?, ?, ?, 1, ?, '', ?, ?, ?, 1000, 1000, ?, 2, ?)",
                       dao::opt::None,
                       {id, agent, client, acntNo, dmy(open), dmy(mat),
                        pass.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(pass)), pass.empty() ? 0 : 1,
                        pass.empty() ? 0 : 1});
        gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, IsDisHonoured, "
                       "Mach_Gen) VALUES (?, ?, ?, 1, 1000, 2, False, False)",
                       dao::opt::None, {id * 10, id, dmy(pass.empty() ? open : pass)});
    }
    static dao::Variant acc(int id, const std::string& field)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + field + " FROM PPF_Main WHERE PPF_Idno = ?", {id});
    }
    static std::string accDate(int id, const std::string& field)
    {
        const dao::Variant v = acc(id, field);
        return v.isNull() ? "<null>" : v.toDate().dateOnly().toDmy();
    }
    // The scheme file's tables a window writes, as text.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all;
        for (const auto& [table, order] : std::vector<std::pair<std::string, std::string>>{
                 {"PPF_Main", "PPF_Idno"}, {"PPF_Tran", "Tran_Idno"}, {"PPF_FinYr", "PPF_Idno, FinYearB"},
                 {"Branch_Tran", "Schm_Idno, Scheme"}, {"BH_Holder", "BH_Srno"}, {"Nominee", "Nomi_Sno"}})
            for (const std::string& r : kd::test::tableRows(gdbPos, table, order)) all.push_back(table + ": " + r);
        return all;
    }

    // The window's list: the cells of `column` top to bottom.
    static std::vector<std::string> listed(ui::AccountWindow* w, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, column)->text().toStdString());
        return out;
    }
    // Zooms into the listed row whose account number (column 2) is `acntNo`.
    static void zoomInto(ui::AccountWindow* w, const std::string& acntNo)
    {
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->grid()->item(r, 2)->text().toStdString() == acntNo) w->grid()->setCurrentCell(r, 0);
        click(w, "cmdZoom");
    }

    dao::ClockScope clock{dao::Date::fromYmd(2024, 6, 15)};
};

}  // namespace kd::schemes::ppf::testing
