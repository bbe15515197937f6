#pragma once
// A fresh agency 01 (its files made by the program's own creation routines)
// for a scheme's windows driven headless: the helpers each window's fixture
// builds its rows with and reads them back by, and a TearDown that closes the
// windows a test left open and forgets the scheme's form names.

#include "agency_fixture.h"
#include "form_keys.h"
#include "whole_text.h"

#include <kd/data/databases.h>
#include <kd/data/nominees.h>
#include <masters/holders.h>
#include <masters/services.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <shell/menus.h>
#include <ui/accountwindow.h>
#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <testsupport/dao_print.h>
#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPoint>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QString>
#include <QTest>
#include <QWidget>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace kd::masters::testing {

class SchemeWindowTest : public AgencyTest {
protected:
    // A box shown and never looked at by the test fails it.
    bool failOnUnreadMessages_ = true;

    // The top-level windows TearDown deletes, by object name.
    virtual bool closesWindow(const QString& name) const
    {
        (void)name;
        return false;
    }
    // The form names the scheme registered (forgotten at TearDown).
    virtual const std::vector<std::string>& schemeFormNames() const
    {
        static const std::vector<std::string> none;
        return none;
    }

    void TearDown() override
    {
        gbGroupMode = false;
        // Windows left open go before the files do.
        std::vector<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (closesWindow(w->objectName())) open.emplace_back(w);
        for (const QPointer<QWidget>& w : open) delete w.data();
        for (const std::string& n : schemeFormNames()) shell::unregisterForm(n);
        if (failOnUnreadMessages_)
            for (const auto& m : answers.messages()) ADD_FAILURE() << "message not looked at: " << m.text;
        AgencyTest::TearDown();
    }

    // The shipped rows of each rates table named, read from `dir` (the tables made already).
    static void addShippedRatesFrom(const std::string& dir, std::initializer_list<const char*> tables)
    {
        for (const char* t : tables)
            data::rates::addRatesSourceRows(gdbRates, data::rates::readRatesSource(dir + "/" + t + ".csv"));
    }
    // The account types (code list 18) the windows name, and no others.
    static void setAccountTypes(const std::vector<std::pair<int, std::string>>& types)
    {
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 18");
        for (const auto& [code, name] : types)
            gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (18, ?, ?)",
                              dao::opt::FailOnError, {code, name});
    }
    static void addFamily(int sno, const std::string& name, int members)
    {
        gdbAgent.execute("INSERT INTO FAMILY (Fmly_Sno, Fmly_Name, Fmly_NmPst, Fmly_INum) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, name, members});
    }
    static void addHolder(int sno, const std::string& name, const std::string& withPost, int family)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Fmly_SNo) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError, {sno, name, withPost, family});
    }

    // The clients of the closing windows' and views' fixtures: Anil (2) and
    // Zeba (3) of the KAPOOR family (5), Bela (4) and Chetan (6) of none, an
    // EMPTY family (9); their posting names sort otherwise than their names.
    static void addSmallClientele()
    {
        addFamily(5, "KAPOOR", 2);
        addFamily(9, "EMPTY", 0);
        addHolder(2, "Anil Kapoor", "Shri Anil Kapoor", 5);
        addHolder(3, "Zeba Khan", "Mrs Zeba Khan", 5);
        addHolder(4, "Bela Rao", "Kum Bela Rao", 0);
        addHolder(6, "Chetan Das", "Shri Chetan Das", 0);
    }

    // A scheme window fixture's agency: a rates file with the shipped rows
    // of `rates` (from `ratesDir`), the scheme file brought up to date and
    // the small clientele. False when the agency could not be made.
    bool setUpSchemeAgency(const std::string& ratesDir, std::initializer_list<const char*> rates)
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return false;
        createRatesTables();
        addShippedRatesFrom(ratesDir, rates);
        data::DBCreate::UpgradeSchemeFile(gdbPos);
        addSmallClientele();
        return true;
    }
    // The agency of the closing windows' and views' fixtures: the scheme
    // agency with Mall Road (30011) and Civil Lines (30012).
    bool setUpClosingAgency(const std::string& ratesDir, std::initializer_list<const char*> rates)
    {
        if (!setUpSchemeAgency(ratesDir, rates)) return false;
        addBranch(30011, "Mall Road");
        addBranch(30012, "Civil Lines");
        return true;
    }

    // One column of a scheme file's row: `table` keyed by `idColumn`.
    static dao::Variant columnOf(const std::string& table, const std::string& idColumn, int id, const std::string& column)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + column + " FROM " + table + " WHERE " + idColumn + " = ?", {id});
    }
    // The rows of each table, in its order, as "table: row" texts.
    static std::vector<std::string> rowsOfTables(const std::vector<std::pair<std::string, std::string>>& tables)
    {
        std::vector<std::string> all;
        for (const auto& [table, order] : tables)
            for (const std::string& r : kd::test::tableRows(gdbPos, table, order)) all.push_back(table + ": " + r);
        return all;
    }

    // A date as the screen shows it (dd/mm/yyyy).
    static dao::Date dmy(const std::string& text) { return *dao::Date::fromDmy(text); }
    // A client of the agency with his date of birth (the zero date: none given).
    static void addPerson(int sno, const std::string& name, dao::Date dob)
    {
        gdbAgent.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Indv_Name, Indv_NmPst, Indv_Dob) VALUES (?, ?, ?, ?)",
                         dao::opt::FailOnError,
                         {sno, name, name, dob.isZero() ? dao::Variant(dao::Null) : dao::Variant(dob)});
    }
    // A stored date as dd/mm/yyyy; "" for Null.
    static std::string dmyOf(const dao::Variant& v) { return v.isNull() ? std::string() : v.toDate().toDmy(); }
    // The first column of the scheme file's query.
    static long countOf(const std::string& sql, const std::vector<dao::Variant>& params = {})
    {
        return kd::test::scalarOf(gdbPos, sql, params).toLong();
    }
    // The focus moves on in the active form: the control left runs its rule.
    static void leaveFor(QWidget* f, const char* next)
    {
        f->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        child<QWidget>(f, next)->setFocus();
        QApplication::processEvents();
    }
    static std::string text(QWidget* f, const char* name) { return child<QLineEdit>(f, name)->text().toStdString(); }
    // Whether a box shows its whole text as painted: its first character at
    // the left edge and its last short of the right one.
    static bool readsWhole(QLineEdit* box)
    {
        box->grab();
        const int middle = box->height() / 2;
        return box->cursorPositionAt(QPoint(1, middle)) == 0 &&
               box->cursorPositionAt(QPoint(box->width() - 2, middle)) == box->text().size();
    }
    // The width a box has for its text.
    static int textRoom(QLineEdit* box) { return textLineWidth(box); }

    // The holder dialog, when an account form opens it, answered as a user
    // would: the first holder's name typed, then OK.
    static void holderDialogGives(const std::string& name)
    {
        masters::setModalRunner([name](QDialog* d) {
            d->show();
            if (qobject_cast<masters::frmBH_Holder*>(d)) {
                type(d, "txtName_0", QString::fromStdString(name));
                click(d, "cmdOk");
            }
            const int r = d->result();
            d->hide();
            return r;
        });
    }
    // The nominee form, when an account form opens it, closed with OK handing `entries` over.
    static void nomineeFormGives(std::vector<data::NomineeRec> entries)
    {
        masters::setModalRunner([entries](QDialog* d) {
            data::gNomineeList = entries;
            d->done(QDialog::Accepted);
            return int(QDialog::Accepted);
        });
    }
    // A nominee entry of `name` with a share of `share` per cent.
    static data::NomineeRec nomineeEntry(const std::string& name, float share)
    {
        data::NomineeRec n;
        n.Nomi_Name = name;
        n.Nomi_Share = share;
        return n;
    }

    // An account window's list: the cells of `column` top to bottom.
    static std::vector<std::string> listed(ui::AccountWindow* w, int column)
    {
        std::vector<std::string> out;
        for (int r = 0; r < w->grid()->rowCount(); ++r) out.push_back(w->grid()->item(r, column)->text().toStdString());
        return out;
    }

    // One listed row's cells, its first `columns` columns left to right.
    static std::vector<std::string> rowCells(ui::AccountWindow* w, int row, int columns)
    {
        std::vector<std::string> out;
        for (int c = 0; c < columns; ++c) out.push_back(w->grid()->item(row, c)->text().toStdString());
        return out;
    }
    // The menu's entry that opens `target` (null: none does).
    static const shell::MenuEntry* menuEntryFor(const std::string& target)
    {
        for (const shell::MenuEntry& e : shell::menuTable())
            if (e.target == target) return &e;
        return nullptr;
    }

    // A new window of type W, shown and active.
    template <class W>
    static W* openShown()
    {
        auto* w = new W;
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    // Zooms into the listed row whose cell in `column` reads `text`; fails
    // the test when no row does or the window stays on its list.
    static void zoomIntoRow(ui::AccountWindow* w, int column, const std::string& text)
    {
        bool found = false;
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->grid()->item(r, column)->text().toStdString() == text) {
                w->grid()->setCurrentCell(r, 0);
                found = true;
            }
        ASSERT_TRUE(found) << text << " not listed";
        click(w, "cmdZoom");
        ASSERT_TRUE(w->inDetail()) << text;
    }
    // Types `text` into the named box and leaves it (its checks run).
    static void typeAndLeave(QWidget* form, const char* name, const char* text)
    {
        type(form, name, text);
        QTest::keyClick(child<QLineEdit>(form, name), Qt::Key_Tab);
    }
    // The amount in the named money box, as dao::Currency writes it.
    static std::string moneyIn(QWidget* form, const char* name)
    {
        return child<widgets::RealBox>(form, name)->currency().toString();
    }
    // Opens a window through the form table and hands back the one it showed.
    template <class W>
    static W* openByName(const std::string& name, const shell::FormCall& call = {})
    {
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::allWidgets())
            if (qobject_cast<W*>(w)) before.insert(w);
        EXPECT_TRUE(shell::openForm(name, call)) << name;
        QApplication::processEvents();
        W* shown = nullptr;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* f = qobject_cast<W*>(w); f && !before.count(w)) shown = f;
        EXPECT_NE(shown, nullptr) << name << " not shown";
        if (shown) {
            shown->show();
            QApplication::setActiveWindow(shown);
        }
        return shown;
    }
    static shell::FormCall menuOn(int id)
    {
        shell::FormCall c;
        c.method = "Menu";
        c.args = {dao::Variant(id)};
        return c;
    }

    // Makes the listed row holding `id` in its column `idColumn` (the hidden
    // "ID") current and zooms.
    static void zoomInto(ui::AccountWindow* w, int id, int idColumn)
    {
        bool found = false;
        for (int r = 0; r < w->grid()->rowCount(); ++r)
            if (w->grid()->item(r, idColumn)->text().toLong() == id) {
                w->grid()->setCurrentCell(r, 1);
                found = true;
            }
        ASSERT_TRUE(found) << "account " << id << " not listed";
        click(w, "cmdZoom");
    }

    // The last visible top-level window of type W that `accept` takes (null: any).
    template <class W>
    static QPointer<W> shownWindow(bool (*accept)(W*) = nullptr)
    {
        QPointer<W> found;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<W*>(w); p && p->isVisible() && (!accept || accept(p))) found = p;
        return found;
    }

    // Cancel asks `question` ("Quit Y/N" unless told): No keeps the window shown, then Yes is given
    // (what Yes does is the caller's to check; the window may be gone).
    void cancelAsksQuit(QWidget* f, const std::string& question = "Quit Y/N")
    {
        answers.no();
        click(f, "cmdCancel");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{question});
        EXPECT_TRUE(f->isVisible());
        answers.yes();
        click(f, "cmdCancel");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{question});
    }

    // Delete asks `question` first: No leaves `rows` as they were, the window
    // shown and `over` unsignalled; then Yes is given (its effect the caller's to check).
    void deleteAsksFirst(QWidget* f, const std::string& question,
                         const std::function<std::vector<std::string>()>& rows, const QSignalSpy& over)
    {
        const std::vector<std::string> before = rows();
        answers.no();
        click(f, "cmdDelete");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{question});
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(over.count(), 0);

        answers.yes();
        click(f, "cmdDelete");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{question});
    }

    // A balance edit window given `date` and `amount`, a date before its
    // last edit: "Are You Sure" is asked first; No leaves `rows` as they
    // were, the window shown and `over` unsignalled; then Yes is given (its
    // effect the caller's to check).
    void balanceEditAsksFirst(QWidget* f, const char* date, const char* amount,
                              const std::function<std::vector<std::string>()>& rows, const QSignalSpy& over)
    {
        const std::vector<std::string> before = rows();
        type(f, "mhdEditDate", date);
        type(f, "mhrEditAmt", amount);
        answers.no();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1U);
        EXPECT_EQ(answers.last().title, "Are You Sure");
        EXPECT_EQ(answers.last().text, "Closing Balance exists for a later date..");
        answers.clear();
        EXPECT_TRUE(f->isVisible());
        EXPECT_EQ(rows(), before);
        EXPECT_EQ(over.count(), 0);

        answers.yes();
        click(f, "cmdOk");
        EXPECT_EQ(takeMessages(), std::vector<std::string>{"Closing Balance exists for a later date.."});
    }
    // Each of `dates` typed in a balance edit window is refused with
    // "Invalid Date Of Balance", the window shown and `rows` as they were.
    void balanceEditRefusesDates(QWidget* f, std::initializer_list<const char*> dates,
                                 const std::function<std::vector<std::string>()>& rows)
    {
        const std::vector<std::string> before = rows();
        for (const char* date : dates) {
            type(f, "mhdEditDate", date);
            type(f, "mhrEditAmt", "5000");
            click(f, "cmdOk");
            EXPECT_EQ(takeMessages(), std::vector<std::string>{"Invalid Date Of Balance"}) << date;
            EXPECT_TRUE(f->isVisible()) << date;
        }
        EXPECT_EQ(rows(), before);
    }

    // A move typed in a transfer window: the new branch ("": left as it is),
    // the day and what Ok tells of it.
    struct TransferTry {
        const char* branch;
        const char* date;
        std::string message;
    };
    // Each try typed (QDBBranch, mhdTDate) and Ok pressed: its message told,
    // `rows` as they were and the window still on the account.
    void transferTriesRefused(ui::AccountWindow* f, const std::vector<TransferTry>& tries,
                              const std::function<std::vector<std::string>()>& rows)
    {
        const std::vector<std::string> before = rows();
        for (const TransferTry& t : tries) {
            if (*t.branch) chooseAfresh(f, "QDBBranch", t.branch);
            type(f, "mhdTDate", t.date);
            click(f, "cmdOk");
            EXPECT_EQ(takeMessages(), std::vector<std::string>{t.message}) << t.branch << " " << t.date;
            EXPECT_EQ(rows(), before) << t.message;
            EXPECT_TRUE(f->inDetail()) << t.message;
        }
    }

    // A transfer window opened on a recorded move: the branch it left shown
    // (txtBranch), the branch and day it went to offered for correction
    // (QDBBranch, mhdTDate) and Delete there to take it back.
    static void expectRecordedMove(QWidget* f, const std::string& branchLeft, long branchTo, dao::Date day)
    {
        EXPECT_EQ(child<QLineEdit>(f, "txtBranch")->text().toStdString(), branchLeft) << "the branch it left";
        EXPECT_EQ(child<widgets::QDBCombo>(f, "QDBBranch")->Value().toLong(), branchTo);
        EXPECT_EQ(child<widgets::DateBox>(f, "mhdTDate")->date(), day);
        EXPECT_TRUE(child<QPushButton>(f, "cmdDelete")->isEnabled());
    }

    // Ok asks `title`/`text` first: No writes nothing to `rows` and keeps the
    // entry on screen (a fatal failure when not exactly one box is shown).
    void okAsksFirstNoKeepsTheEntry(ui::AccountWindow* f, const std::string& title, const std::string& text,
                                    const std::function<std::vector<std::string>()>& rows)
    {
        const std::vector<std::string> before = rows();
        answers.no();
        click(f, "cmdOk");
        ASSERT_EQ(answers.count(), 1U);
        EXPECT_EQ(answers.last().title, title);
        EXPECT_EQ(answers.last().text, text);
        answers.clear();
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(f->inDetail());
    }

    // Tabs out of `from`: the checks of leaving it run.
    static void leave(QWidget* from)
    {
        from->setFocus();
        QTest::keyClick(from, Qt::Key_Tab);
    }
    // The one message shown since the last look, then forgotten; "" when none, "<n messages>" for more.
    std::string oneMessage()
    {
        const std::vector<std::string> shown = takeMessages();
        if (shown.empty()) return "";
        return shown.size() == 1 ? shown.front() : "<" + std::to_string(shown.size()) + " messages>";
    }
    // Boxes typed (control name, text), then Ok: refused with `message`.
    struct OkRefusal {
        std::vector<std::pair<const char*, const char*>> typed;
        std::string message;
    };
    // Each step in turn: its message told alone, `rows` as they were and the
    // window still on its account.
    void okRefusesEach(ui::AccountWindow* f, const std::vector<OkRefusal>& steps,
                       const std::function<std::vector<std::string>()>& rows)
    {
        const std::vector<std::string> before = rows();
        for (const OkRefusal& s : steps) {
            std::string typed;
            for (const auto& [name, text] : s.typed) {
                type(f, name, text);
                typed += std::string(name) + "=" + text + " ";
            }
            click(f, "cmdOk");
            EXPECT_EQ(oneMessage(), s.message) << typed;
            EXPECT_EQ(rows(), before) << typed;
            EXPECT_TRUE(f->inDetail()) << typed;
        }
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

}  // namespace kd::masters::testing
