#pragma once
// The relationship grid as the user fills it: clients with running MIS, RD
// and SB accounts (Anil Kapoor 2 and two clients both named Ravi Sen, 21 and
// 22), an MIS rate of 8 from 2012, and the keys that walk its cells.

#include "sis_master_fixture.h"

#include <ui/gridmask.h>

#include <testsupport/waits.h>

#include <QTest>

namespace kd::schemes::sis::testing {

class SisGridTest : public SisMasterTest {
protected:
    void SetUp() override
    {
        SisMasterTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 0);
        addHolder(21, "Ravi Sen", "Ravi Sen, Agra", 0);
        addHolder(22, "Ravi Sen", "Ravi Sen, Pune", 0);
        addBranch(31, "Mall Road");
        gdbRates.execute("INSERT INTO MIS_InterestRates (Date_efrom, Int_Rate) VALUES (?, 8)", dao::opt::FailOnError,
                         {*dao::Date::fromDmy("01/04/2012")});
    }

    static void addMis(int id, int indv, const char* no, const char* amt, const char* open, const char* mat)
    {
        gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Mat_Date,"
                       " MIS_Amt, Status) VALUES (?, 1, ?, 31, ?, ?, ?, ?, 1)",
                       dao::opt::FailOnError,
                       {id, indv, std::string(no), *dao::Date::fromDmy(open), *dao::Date::fromDmy(mat),
                        *dao::Currency::parse(amt)});
    }
    static void addRd(int id, int indv, const char* no, const char* deno, const char* open, const char* mat,
                      int status = 1)
    {
        gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Open_Date, Mat_Date,"
                       " Deno_Amt, Status) VALUES (?, 1, ?, 31, ?, ?, ?, ?, ?)",
                       dao::opt::FailOnError,
                       {id, indv, std::string(no), *dao::Date::fromDmy(open), *dao::Date::fromDmy(mat),
                        *dao::Currency::parse(deno), status});
    }
    static void addSb(int id, int indv, const char* no)
    {
        gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Start_Date, Status)"
                       " VALUES (?, 1, ?, 31, ?, ?, 1)",
                       dao::opt::FailOnError, {id, indv, std::string(no), *dao::Date::fromDmy("10/01/2020")});
    }

    static ui::EntryGrid* grid(QWidget* f) { return child<ui::EntryGrid>(f, "SSDBGSIS"); }

    // Puts the user on a cell of the current last row and types into it
    // (a list: what is typed chooses the entry), then Enter until it walks on.
    static void typeCell(QWidget* f, const char* column, const QString& typed)
    {
        ui::EntryGrid* g = grid(f);
        const int row = g->entryModel()->rowCount() - 1;
        const QModelIndex target = g->model()->index(row, g->entryModel()->columnOf(column));
        if (g->currentIndex() != target || !g->openEditor()) {
            g->setFocus();
            g->setCurrentIndex(target);
        }
        ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
        QWidget* e = g->openEditor();
        ASSERT_NE(e, nullptr) << "no cell is open at " << column;
        if (auto* line = qobject_cast<QLineEdit*>(e)) line->selectAll();
        QTest::keyClicks(e, typed);
        // A refused cell opens a new editor: Enter goes to the one open now.
        for (int i = 0; i < 2 && g->currentIndex() == target; ++i) {
            QWidget* now = g->openEditor();
            QTest::keyClick(now ? now : static_cast<QWidget*>(g), Qt::Key_Return);
            ASSERT_TRUE(kd::test::passTimers(ui::kComboEditorFocusDelayMs));
        }
    }

    // A new window whose first row holds Anil's MIS account M-1 of 1,00,000
    // (667.00 a month), its further accounts added by the test first.
    static frmSISMaster* openWithAnilsMis()
    {
        addMis(1, 2, "M-1", "100000", "05/05/2024", "05/05/2029");
        frmSISMaster* f = openMaster();
        typeCell(f, "IndividualSNo", "Shri Anil");
        return f;
    }

    // Add, then a row of `type` for the client shown as `client`.
    static void addRow(QWidget* f, const char* type, const QString& client)
    {
        click(f, "cmdAddNewRow");
        typeCell(f, "AccountType", type);
        typeCell(f, "IndividualSNo", client);
    }

    // "open branch maturity" of a grid row.
    static std::string rowDetails(QWidget* f, int row)
    {
        const ui::EntryGridModel* m = grid(f)->entryModel();
        return m->value(row, "OpenDate").toString() + " " + m->value(row, "DepositBranch").toString() + " " +
               m->value(row, "MaturityDate").toString();
    }

    static std::vector<std::string> savedRows(std::int32_t sisNo)
    {
        std::vector<std::string> out;
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT Account_Type, Account_IdNo, SISCrDr, Amount, IndividualSNo FROM SISMaster WHERE SISNo = ?"
            " ORDER BY SISIdNo",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {sisNo});
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("Account_Type").toString() + " " + rs.value("Account_IdNo").toString() + " " +
                          rs.value("SISCrDr").toString() + " " + rs.value("Amount").toCurrency().toString() + " " +
                          rs.value("IndividualSNo").toString());
        return out;
    }
};

}  // namespace kd::schemes::sis::testing
