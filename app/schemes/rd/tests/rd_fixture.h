#pragma once
// A fresh agency 01 (common, agency and scheme files made by the program's
// own creation routines, all open), clients, branches and RD accounts written
// as rows, and the check that an account equals what its transactions say.

#include "agency_fixture.h"

#include <rd/agency_rules.h>
#include <rd/deposit.h>
#include <rd/derived.h>
#include <rd/services.h>

#include <kd/data/agency_file.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rates_source.h>
#include <kd/data/tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>

#include <testsupport/other_desk.h>
#include <testsupport/table_rows.h>

#include <dao/dao.h>
#include <dao/format.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

inline dao::Date ymd(int y, int m, int d) { return dao::Date::fromYmd(y, m, d); }
inline dao::Currency rs(std::int64_t r) { return dao::Currency::fromWhole(r); }

// The repayment question of a deposit answered by `answer` instead of the window.
struct RepaymentDialogDouble : RDRepaymentDialog {
    std::function<bool(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers)> answer;
    bool ask(std::int32_t rdId, dao::Date onDate, RDRepaymentAnswers& answers) override
    {
        return answer(rdId, onDate, answers);
    }
};
inline void answerRepaymentWith(std::function<bool(std::int32_t, dao::Date, RDRepaymentAnswers&)> answer)
{
    auto dialog = std::make_shared<RepaymentDialogDouble>();
    dialog->answer = std::move(answer);
    repaymentDialog().provide(dialog);
}

using kd::test::OtherDesk;
inline const char* const kLockedText = "Could not update; currently locked.";

class RdTest : public masters::testing::AgencyTest {
protected:
    void SetUp() override
    {
        AgencyTest::SetUp();
        if (HasFatalFailure()) return;
        addBranch(1, "Mall Road");
    }
    void TearDown() override
    {
        // A test that registered the RD forms leaves the next one a program without them.
        for (const std::string& n : rdFormNames()) shell::unregisterForm(n);
        AgencyTest::TearDown();
    }

    // The fixture's agency (number 1, alone, no due-date rule, fees unrounded).
    static RDAgencyRules agencyRules()
    {
        RDAgencyRules r;
        r.agntSno = r.lotAgent = 1;
        return r;
    }

    // An account as the account form opens it: status 0, `months` paid by
    // the opening deposit (transaction `tranId`) on `open`. `pass` set: passed.
    static void addAccount(int rdId, int client, std::int64_t deno, dao::Date open, int months, int tranId,
                           dao::Date pass = dao::Date(), const std::string& acntNo = "")
    {
        const dao::Date start = RDTermStart(pass, open);
        const dao::Currency paid = rs(deno * months);
        gdbPos.execute(
            "INSERT INTO RD_Main (Agnt_Sno, Indv_Sno, Brnc_Sno, RD_IdNo, Card_No, Acnt_No, iAcnt_No, Open_Date, Pass_Date, "
            "Deno_Amt, Deno_Cnt, Status, Acnt_Type, Regular_Bal, IrRegular_Bal, Mat_Date, Mat_Amt, Tran_IdNo, FUP_Date, "
            "Wdrl_Poss, Wdrl_Bal, WdInt_Bal, NoOf_Inst, Lst_Inst, Inst_Amt, Wdrl_Amt, Extn_Type, Extn_Yrs, DLT_Calc) "
            "VALUES (1, ?, 1, ?, '', ?, 0, ?, ?, ?, ?, ?, 2, ?, 0, ?, 0, ?, ?, ?, 0, 0, 0, 0, 0, 0, '', 0, ?)",
            dao::opt::None,
            {client, rdId, acntNo, open, pass, deno, months, pass.isZero() ? 0 : 1, paid,
             dao::dateAdd("d", -1, dao::dateAdd("yyyy", 5, start)), tranId, RDAddMonths(start, months), paid, open});
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Pnlt_Amt, "
                       "Rebate_Amt, Gap_Mnth, Depo_By, Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, 1, 0, 0, 0, 1, 0, 0)",
                       dao::opt::None, {rdId, tranId, open, paid});
    }

    // Two clients and three accounts of one branch next due 10/01/2024 (5000, 5000, 3000),
    // under a lot cash limit of 10000.
    void addLotAccounts()
    {
        addClient(2, "Anil Kapoor");
        addClient(3, "Bela Rao");
        schemeAgency(AgentScheme::RD).aslassLimit = rs(10000);
        addAccount(10, 2, 5000, ymd(2023, 1, 10), 12, 1000, ymd(2023, 1, 10), "5010");
        addAccount(11, 3, 5000, ymd(2023, 1, 10), 12, 1100, ymd(2023, 1, 10), "5011");
        addAccount(12, 2, 3000, ymd(2023, 1, 10), 12, 1200, ymd(2023, 1, 10), "5012");
    }

    // An empty rates file made by the program and opened as the program opens it.
    static void openEmptyRates()
    {
        data::rates::buildRatesDatabase(gsRatesFile, {}, data::databasePassword(data::FileKind::Rates));
        data::ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    }

    // Deletes the windows of the given classes a test left open.
    template <class... Forms>
    static void deleteOpenForms()
    {
        std::vector<QPointer<QWidget>> forms;
        for (QWidget* w : QApplication::topLevelWidgets())
            if ((qobject_cast<Forms*>(w) || ...)) forms.emplace_back(w);
        for (const QPointer<QWidget>& w : forms) delete w.data();
    }

    // Quits a window the test opened ("Quit Y/N" answered Yes) and forgets it.
    template <class Form>
    void quitForm(Form*& form)
    {
        if (!form) return;
        answers.yes();
        form->close();
        delete form;
        form = nullptr;
    }
    // A refused Ok: its one message said, nothing stored, the account as its
    // transactions say.
    void expectRefused(const std::string& message, const std::vector<std::string>& before, int rdId)
    {
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, message);
        EXPECT_EQ(files(), before);
        expectConsistent(rdId);
    }

    static dao::Variant acc(int rdId, const std::string& field)
    {
        return kd::test::scalarOf(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
    static std::string accDate(int rdId, const std::string& field)
    {
        const dao::Variant v = acc(rdId, field);
        return v.isNull() ? "<null>" : v.toDate().dateOnly().toDmy();
    }
    // One stored row exactly as the file holds it: each column's storage
    // class and value as SQLite quotes them ("Chk_No=text:'';Bank_Sno=null:NULL;").
    static std::string storedRow(const dao::TableDesc& table, const std::string& key, std::int32_t id)
    {
        std::string sql;
        for (const dao::FieldDesc& f : table.fields)
            sql += (sql.empty() ? "SELECT " : " || ") + std::string("'") + f.name + "=' || typeof(" + f.name +
                   ") || ':' || quote(" + f.name + ") || ';'";
        const dao::Variant v =
            kd::test::scalarOf(gdbPos, sql + " FROM " + table.name + " WHERE " + key + " = ?", {id});
        return v.isNull() ? "<no row>" : v.toString();
    }
    static std::string storedTran(std::int32_t tranId)
    {
        return storedRow(data::tables::RD_Tran(), "Tran_Idno", tranId);
    }
    static std::string storedAccount(std::int32_t rdId) { return storedRow(data::tables::RD_Main(), "RD_IdNo", rdId); }
    // Every account and transaction row, to show that a refusal stored nothing.
    static std::vector<std::string> files()
    {
        std::vector<std::string> all = kd::test::tableRows(gdbPos, "RD_Main", "RD_IdNo");
        for (std::string& r : kd::test::tableRows(gdbPos, "RD_Tran", "Tran_Idno")) all.push_back(r);
        return all;
    }

    // The account's stored counters, balances and due date against its transactions.
    static void expectConsistent(int rdId)
    {
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        dao::Recordset r = gdbPos.openRecordset(
            "SELECT Regular_Bal, IrRegular_Bal, Deno_Cnt, FUP_Date FROM RD_Main WHERE RD_IdNo = ?",
            dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        ASSERT_FALSE(r.eof()) << "account " << rdId;
        EXPECT_EQ(r.value("Regular_Bal").toCurrency(), d.regularBal) << "account " << rdId;
        EXPECT_EQ(r.value("IrRegular_Bal").toCurrency(), d.irregularBal) << "account " << rdId;
        EXPECT_EQ(r.value("Deno_Cnt").toLong(), d.denoCnt) << "account " << rdId;
        EXPECT_EQ(r.value("FUP_Date").toDate().dateOnly().toDmy(), d.fupDate.toDmy()) << "account " << rdId;
    }
};

}  // namespace kd::schemes::rd::testing
