/*
 * Builds the stored data and the helpers with which tests drive the purchase form as a user would.
 * Each test gets rate tables, branches, a bank and persons from SetUp, opens a form through
 * newForm or formOn, and moves between boxes with leaveFor so that their rules run. What the form
 * shows is read with text and gridRows, what it stored with purchaseField, countOf and
 * certificates. The modal runner, the message provider, the NSC branch and the form registry are
 * shared by the whole process, so TearDown has to put them back.
 */
#pragma once
// A fresh agency 01 with the shipped NSC and KVP rate tables, two branches
// (Civil Lines the agency's NSC branch), a bank and subscribers of known
// birth dates, for the purchase form driven headless. The clock stands at
// 15/06/2020.

#include "agency_fixture.h"
#include "service_doubles.h"
#include "form_keys.h"

#include <nsckvp/purchase_form.h>
#include <nsckvp/services.h>

#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_agency.h>
#include <kd/data/scheme_tables.h>
#include <masters/services.h>
#include <shell/forms.h>
#include <ui/entrygrid.h>
#include <widgets/messages.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

namespace kd::schemes::nsckvp::testing {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

// Dereferences the parse result unchecked, so the text must be a real dd/mm/yyyy date.
inline dao::Date pfDmy(const char* text) { return *dao::Date::fromDmy(text); }

// The members set the clock and the scripted answers before SetUp runs and keep them until after
// TearDown. The helpers are static and work on the global databases or on the form passed in, so
// they hold no state of their own.
class PurchaseFormTest : public masters::testing::AgencyTest {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2020, 6, 15, 10, 0, 0)};
    widgets::ScriptedAnswers answers;

    void SetUp() override
    {
        AgencyTest::SetUp();
        // A fatal failure in the base SetUp returns only from there, so the rest is skipped here
        // explicitly.
        if (HasFatalFailure()) return;
        createRatesTables();
        for (const char* t : {"NSCInterestRates", "NSCInterestRates_10", "KVPInterestRates", "NSC_NoOfYear"})
            addShippedRates(t);
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addBranch(1, "Mall Road");
        addBranch(2, "Civil Lines");
        gdbCommon.execute("INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (3, 'SBI', 'State Bank of India')");
        // On the test's 15/06/2020 Asha is 40, Ravi 45 and Chintu 8, which gives both adults and a
        // minor.
        addPerson(11, "Asha Rao", pfDmy("06/05/1980"));
        addPerson(12, "Ravi Kumar", pfDmy("01/01/1975"));
        addPerson(13, "Chintu Rao", pfDmy("01/06/2012"));
        // Born mid-December 2000, and January 2001: 17 completed years at the dates of the age cases.
        addPerson(14, "Esha Rao", pfDmy("15/12/2000"));
        // Farid has 17 completed years from 15/01/2018 to 14/01/2019 and Esha from 15/12/2017 to
        // 14/12/2018, so on the clock's own date both are 19.
        addPerson(15, "Farid Khan", pfDmy("15/01/2001"));
        // Global state, put back to 0 in TearDown so that no later test inherits the branch.
        schemeAgency(AgentScheme::NSC).branch = 2;
        // The rate look-ups tell the user through the message boxes, as the program's start-up wires them.
        kd::data::userMessages().provide(std::make_shared<kd::test::FakeMessages>([](const std::string& title, const std::string& text) {
            // A message without a title gets the program's own, so the box has one in both cases.
            widgets::MsgBox(text, widgets::msgbox::OKOnly, title.empty() ? widgets::kProgramTitleCaps : title);
        }));
    }
    void TearDown() override
    {
        // Taken out first: a test that ended inside rangeEntry would leave a runner holding
        // references to variables that are gone.
        masters::setModalRunner({});
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == "frmNKIPurchase") open.emplace_back(w);
        // Deleting a window can take another with it; its QPointer is then null and the delete
        // does nothing.
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : nscKvpFormNames()) shell::unregisterForm(n);
        schemeAgency(AgentScheme::NSC).branch = 0;
        kd::data::userMessages().clear();
        AgencyTest::TearDown();
    }

    static void addShippedRates(const std::string& table)
    {
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_NSCKVP_SHIPPED_RATES) + "/" + table + ".csv"));
    }
    static void addPerson(int sno, const std::string& name, dao::Date dob)
    {
        // The same name goes into both name columns.
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (?, ?, ?, ?)",
                         dao::opt::None, {sno, name, name, dob});
    }
    // A stored purchase as another session left it: cash, branch 1, one
    // certificate of the amount, numbered Z and the purchase number.
    static void addPurchase(std::int32_t transSno, int type, int year, const char* date, int amount,
                            const char* matDate, int matAmount, int indv = 11)
    {
        gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, Agnt_Sno, Indv_Sno, NK_Type, NK_Year, NK_DepositBy, "
                       "NK_Amount, NK_Date, NK_MaturityDate, NK_MaturityAmount, Brnc_Sno, NK_Status, NK_NoOfPages, "
                       "NK_AccountType, NK_RegNo, NscKvp_NARRATION) "
                       "VALUES (?, 1, ?, ?, ?, 2, ?, ?, ?, ?, 1, 1, 1, 2, 'R9', 'old')",
                       dao::opt::FailOnError,
                       {transSno, indv, type, year, amount, pfDmy(date), pfDmy(matDate), matAmount});
        // The certificate row shares Trans_Sno with the purchase. Purchase 7 of 10,000 gets number
        // Z7, book 4 and receipt 9, so certificates(7) returns "Z7/4/9/10000".
        gdbPos.execute("INSERT INTO NscKvpBookIssue (Agnt_Sno, Indv_Sno, Trans_Sno, NK_PageNo, NK_Amount, NK_Sno, "
                       "NK_Rcpt, NK_BookNo) VALUES (1, ?, ?, ?, ?, ?, '9', '4')",
                       dao::opt::FailOnError, {indv, transSno, "Z" + std::to_string(transSno), amount, transSno});
    }

    // The column name is joined into the statement and only the purchase number is bound, so the
    // caller must pass a real column of the table.
    static dao::Variant purchaseField(std::int32_t transSno, const std::string& column)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + column + " FROM NscKvpTransaction WHERE Trans_Sno = ?",
                                  {transSno});
    }
    // Works for any table with a Trans_Sno column; 0 means the purchase left no rows there.
    static long countOf(const std::string& table, std::int32_t transSno)
    {
        return kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM " + table + " WHERE Trans_Sno = ?", {transSno})
            .toLong();
    }
    static long purchases()
    {
        return kd::test::scalarOf(gdbPos, "SELECT COUNT(*) FROM NscKvpTransaction").toLong();
    }
    // The certificate rows of a purchase: number / book / receipt / amount.
    static std::vector<std::string> certificates(std::int32_t transSno)
    {
        std::vector<std::string> out;
        // Sorted by NK_Sno so that the result can be compared with a fixed list.
        dao::Recordset rs = gdbPos.openRecordset(
            "SELECT NK_PageNo, NK_BookNo, NK_Rcpt, NK_Amount FROM NscKvpBookIssue WHERE Trans_Sno = ? ORDER BY NK_Sno",
            dao::RecordsetType::Snapshot, dao::opt::None, {transSno});
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("NK_PageNo").toString() + "/" + rs.value("NK_BookNo").toString() + "/" +
                          rs.value("NK_Rcpt").toString() + "/" + rs.value("NK_Amount").toCurrency().toString());
        rs.close();
        return out;
    }
    // The grid's rows as the form shows them: SrNo / number / book / receipt / value.
    static std::vector<std::string> gridRows(frmNKIPurchase* f)
    {
        std::vector<std::string> out;
        const ui::EntryGridModel* m = f->certificateGrid()->entryModel();
        // A null cell becomes empty text, so a row with only its serial number reads "1////".
        auto cell = [&](int r, const char* c) {
            const dao::Variant v = m->value(r, c);
            return v.isNull() ? std::string() : v.toString();
        };
        for (int r = 0; r < m->rowCount(); ++r)
            out.push_back(cell(r, "SrNo") + "/" + cell(r, "Certificate Number") + "/" + cell(r, "Book No") + "/" +
                          cell(r, "Reciept No") + "/" + cell(r, "Value"));
        return out;
    }
    // Writes straight to the model, with no typing and no box being left. All rows are replaced,
    // and number, book and receipt are not set.
    static void setGridValues(frmNKIPurchase* f, const std::vector<std::string>& values)
    {
        std::vector<dao::RowValues> rows;
        for (const std::string& v : values) {
            dao::RowValues r;
            // The size is read before the row is added, so numbering starts at 1.
            r["SrNo"] = static_cast<std::int32_t>(rows.size() + 1);
            r["Value"] = v;
            rows.push_back(std::move(r));
        }
        f->certificateGrid()->entryModel()->setRows(std::move(rows));
    }

public:
    static frmNKIPurchase* newForm()
    {
        auto* f = new frmNKIPurchase;
        f->Add();
        activate(f);
        return f;
    }
    // Opens the form on a stored purchase. The callback is connected before Menu runs, so a signal
    // sent while loading is heard too; it gets the first and last arguments of ProcessOver.
    // Whatever it refers to must live as long as the form can send the signal.
    static frmNKIPurchase* formOn(std::int32_t transSno, const std::function<void(int, bool)>& over = {})
    {
        auto* f = new frmNKIPurchase;
        if (over)
            QObject::connect(f, &ui::EntryForm::ProcessOver, [over](int a, int, bool m) { over(a, m); });
        f->Menu(transSno, 1);
        activate(f);
        return f;
    }
    // Focus works only in the active window. The result of the wait is dropped, so a platform that
    // never reports activation does not fail the test here.
    static void activate(QWidget* f)
    {
        f->show();
        f->activateWindow();
        QApplication::setActiveWindow(f);
        (void)QTest::qWaitForWindowActive(f);
    }
    // The focus moves on: the box left runs its rule.
    static void leaveFor(QWidget* f, const char* next)
    {
        // Activated first, because setFocus in an inactive window takes effect only once that
        // window becomes active.
        activate(f);
        child<QWidget>(f, next)->setFocus();
        QApplication::processEvents();
    }
    static std::string text(QWidget* f, const char* name) { return child<QLineEdit>(f, name)->text().toStdString(); }

    // Range Entry with the dialog filled in as the user would and OK pressed.
    static void rangeEntry(frmNKIPurchase* f, const QString& prefix, const QString& from, const QString& book,
                           const QString& receipt, const QString& value, const QString& count)
    {
        // The runner stands in for the dialog's own modal loop, so it must be set before the
        // button is clicked. It captures the arguments by reference, which holds because it is
        // removed before this function returns.
        masters::setModalRunner([&](QDialog* d) {
            d->show();
            QApplication::setActiveWindow(d);
            type(d, "txtCertPrefix", prefix);
            type(d, "mhiCertFrom", from);
            type(d, "txtBookNo", book);
            type(d, "mhiRectFrom", receipt);
            choose(d, "qdbAmount", value);
            type(d, "mhiCount", count);
            // Moves the focus out of the count box, so that its rule has run before Ok is pressed.
            child<QLineEdit>(d, "mhiTotAmt")->setFocus();
            click(d, "cmdOk");
            return d->result();
        });
        click(f, "cmdRangeEntry");
        masters::setModalRunner({});
        // The dialog made itself the active window, so the form has to be made active again before
        // more input.
        activate(f);
    }
};

}  // namespace kd::schemes::nsckvp::testing
