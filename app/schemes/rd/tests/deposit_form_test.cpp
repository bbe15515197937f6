// The RD deposit window: the account list, what an account shows when it is
// picked, the late-deposit question and the amounts, the Deposit command's
// refusals, and the deposits it takes and removes through clsRDDeposit.
#include "rd_deposit_fixture.h"

#include <kd/data/rules_ids.h>

#include <QGroupBox>
#include <QLabel>

namespace kd::rd::testing {
namespace {

class DepositFormTest : public RdDepositTest {
protected:
    // A passed account of 500 a month opened last month, one instalment
    // paid: due on the 1st of this month, so a deposit today is on time.
    void addCurrentAccount(int rdId, const std::string& acntNo, int client = 2)
    {
        addRunning(rdId, client, 500, monthFromNow(-1, 1), 1, rdId * 10, monthFromNow(-1, 1), acntNo);
    }
    static void setAccount(int rdId, const std::string& assignments, const std::vector<dao::Variant>& values)
    {
        std::vector<dao::Variant> p = values;
        p.emplace_back(rdId);
        gdbPos.execute("UPDATE RD_Main SET " + assignments + " WHERE RD_IdNo = ?", dao::opt::None, p);
    }
    static dao::Variant account(int rdId, const std::string& field)
    {
        return value(gdbPos, "SELECT " + field + " FROM RD_Main WHERE RD_IdNo = ?", {rdId});
    }
};

TEST_F(DepositFormTest, ListsEveryAccountByHolderAndShowsThePickedOne)
{
    addCurrentAccount(1, "RD200", 3);
    addCurrentAccount(2, "RD100", 2);
    addRunning(3, 2, 200, monthFromNow(-2, 1), 2, 30, dao::Date(), "RD050");  // not passed yet
    open();
    EXPECT_EQ(form->windowTitle().toStdString(), "RD Deposit");
    auto* grid = child<QTableWidget>(form, "SSDBGAcInfo");
    ASSERT_EQ(form->accountRows(), 3);
    EXPECT_EQ(grid->item(0, 2)->text().toStdString(), "RD050");
    EXPECT_EQ(grid->item(1, 2)->text().toStdString(), "RD100");
    EXPECT_EQ(grid->item(2, 2)->text().toStdString(), "RD200");
    EXPECT_EQ(grid->item(2, 0)->text().toStdString(), "Bela Rao");
    EXPECT_EQ(grid->item(1, 5)->text().toStdString(), "500.00");
    EXPECT_EQ(grid->item(0, 4)->text(), dmyText(monthFromNow(-2, 1))) << "not passed: the opening date";
    EXPECT_EQ(grid->item(1, 8)->text(), dmyText(monthFromNow(0, 1)));
    EXPECT_TRUE(grid->isColumnHidden(1));
    EXPECT_TRUE(grid->isColumnHidden(9));

    pick("RD100");
    EXPECT_TRUE(form->accountShown());
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(text("txtAcntNo").toStdString(), "RD100");
    EXPECT_EQ(money("MhRAmt"), rs(500));
    EXPECT_EQ(date("MhDDueDate"), monthFromNow(0, 1));
    EXPECT_EQ(date("mhdLstDepoDate"), monthFromNow(-1, 1));
    EXPECT_EQ(date("MhDAcSDate"), monthFromNow(-1, 1));
    EXPECT_EQ(date("MhDDepDate"), dao::Date::today());
    EXPECT_EQ(text("qdbDeposit").toStdString(), "Cash");
    EXPECT_EQ(text("MhRmnths").toStdString(), "0");
    EXPECT_EQ(text("qdbSubscriber").toStdString(), "Anil Kapoor");
    EXPECT_FALSE(enabled("qdbSubscriber"));
    EXPECT_FALSE(enabled("txtChequeNo"));
    EXPECT_FALSE(enabled("qdbBankCode"));
    EXPECT_FALSE(enabled("cmdDelete")) << "a new deposit has nothing to remove";
    EXPECT_TRUE(enabled("cmdPostDeposit"));

    // Back to the list; an account not passed yet says so and cannot lose a deposit.
    click(form, "cmdBack");
    EXPECT_FALSE(form->accountShown());
    EXPECT_TRUE(enabled("qdbSubscriber"));
    pick("RD050");
    EXPECT_EQ(answers.last().text, "Status : Not Passed");
    EXPECT_FALSE(enabled("cmdDelete"));
}

TEST_F(DepositFormTest, ASubscriberOrAnAccountNumberNarrowsTheList)
{
    addCurrentAccount(1, "RD200", 3);
    addCurrentAccount(2, "RD100", 2);
    addCurrentAccount(3, "O'1", 2);
    open();
    masters::testing::choose(form, "qdbSubscriber", "Bela Rao");
    EXPECT_EQ(form->accountRows(), 1);
    EXPECT_EQ(form->rowAccountId(0), 1);
    type(form, "qdbSubscriber", "");
    QTest::keyClick(child<QWidget>(form, "qdbSubscriber"), Qt::Key_Tab);
    type(form, "txtFilterAcntNo", "O'1");
    QTest::keyClick(child<QWidget>(form, "txtFilterAcntNo"), Qt::Key_Return);
    ASSERT_EQ(form->accountRows(), 1) << "a quote is matched as text";
    EXPECT_EQ(form->rowAccountId(0), 3);
}

TEST_F(DepositFormTest, EachPickLoadsTheAccountItShowsNothingCarriedOver)
{
    addCurrentAccount(1, "RD100");
    addCurrentAccount(2, "RD200");
    // The first owes interest on a withdrawal and has a collection still due.
    setAccount(1, "WdInt_Date = ?, WdInt_Bal = ?", {monthFromNow(-1, 10), rs(45)});
    gdbPos.execute("UPDATE RD_Tran SET Due_Collection = ? WHERE RD_Idno = 1", dao::opt::None, {rs(120)});
    open();
    pick("RD100");
    EXPECT_EQ(money("MhRWdlIntDueAmt"), rs(45));
    EXPECT_EQ(date("MhDWdlIntDueDate"), monthFromNow(-1, 10));
    EXPECT_EQ(money("MhrPrevDue"), rs(120));
    type(form, "MhDDepDate", dmyText(monthFromNow(0, 1)));
    type(form, "mhrDueColl", "100");
    click(form, "cmdBack");

    pick("RD200");
    EXPECT_EQ(money("MhRWdlIntDueAmt"), dao::Currency());
    EXPECT_FALSE(date("MhDWdlIntDueDate").has_value());
    EXPECT_EQ(money("MhrPrevDue"), dao::Currency());
    EXPECT_EQ(money("mhrDueColl"), dao::Currency());
    EXPECT_EQ(date("MhDDepDate"), dao::Date::today());
    EXPECT_EQ(text("txtAcntNo").toStdString(), "RD200");
    expectConsistent(1);
    expectConsistent(2);
}

TEST_F(DepositFormTest, AnAccountWhoseLatestExtensionIsWithoutDepositTakesNone)
{
    const std::string d1 = "1[01/01/2030]D1$", w1 = "1[01/01/2030]W1$";
    const std::string d2 = "2[01/01/2031]D1$", w2 = "2[01/01/2031]W1$";
    struct Case {
        std::string extensions;
        bool refused;
    };
    const Case cases[] = {{d1 + w2, true}, {w1 + d2, false}, {w1, true}, {d1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.extensions);
        addCurrentAccount(1, "RD100");
        setAccount(1, "Extn_Type = ?", {c.extensions});
        // An advance cheque due does not open the way either.
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Amnt, NoOfMonths, Deposit, Return, "
                       "Exhaust) VALUES (1, 'RD100', 7001, ?, ?, 1, 0, 0, 0)",
                       dao::opt::None, {monthFromNow(0, 1), rs(500)});
        answers.clear();
        open();
        pick("RD100");
        if (c.refused) {
            ASSERT_EQ(answers.count(), 1u);
            EXPECT_EQ(answers.last().text,
                      "Can't Deposit because RD has been extended by WITHOUT DEPOSIT option, You can change only due "
                      "date by EDIT DUE DATE option from here...");
            EXPECT_FALSE(form->accountShown());
        } else {
            EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
            EXPECT_TRUE(form->accountShown());
        }
        expectConsistent(1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RDAdvChq");
    }
}

TEST_F(DepositFormTest, OnlyAnAdvanceChequeNotYetUsedNorReturnedIsOffered)
{
    struct Case {
        const char* what;
        bool deposited, returned, exhausted;
        bool offered;
    };
    const Case cases[] = {
        {"unused", false, false, false, true},
        {"already deposited", true, false, false, false},
        {"returned", false, true, false, false},
        {"exhausted", false, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addCurrentAccount(1, "RD100");
        gdbPos.execute("INSERT INTO RDAdvChq (RD_IdNo, Acnt_No, Chq_No, Due_Date, Cheque_Date, DateOfChqRec, Bank_name, "
                       "Amnt, NoOfMonths, Deposit, Return, Exhaust) VALUES (1, 'RD100', 4711, ?, ?, ?, 'Canara Bank', ?, "
                       "3, ?, ?, ?)",
                       dao::opt::None,
                       {monthFromNow(0, 1), monthFromNow(0, 1), monthFromNow(-1, 20), dao::Currency::fromWhole(1450),
                        c.deposited, c.returned, c.exhausted});
        open();
        pick("RD100");
        EXPECT_EQ(child<QLabel>(form, "lblDepAdvChq")->isVisibleTo(form), c.offered);
        if (c.offered) {
            EXPECT_EQ(text("txtChequeNo").toStdString(), "4711");
            EXPECT_EQ(text("txtBankName").toStdString(), "Canara Bank");
            EXPECT_EQ(text("qdbDeposit").toStdString(), "Cheque");
            EXPECT_EQ(text("MhRmnths").toStdString(), "3");
            EXPECT_EQ(date("MhdChqRec"), monthFromNow(-1, 20));
            EXPECT_TRUE(enabled("txtChequeNo"));
            // The amounts are worked out again from the months: three on time.
            EXPECT_EQ(money("mhrDepAmount"), rs(1500));
            EXPECT_EQ(money("MhrPnlt"), dao::Currency());
        } else {
            EXPECT_EQ(text("txtChequeNo").toStdString(), "");
            EXPECT_EQ(text("qdbDeposit").toStdString(), "Cash");
            EXPECT_EQ(text("MhRmnths").toStdString(), "0");
        }
        expectConsistent(1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
        gdbPos.execute("DELETE FROM RDAdvChq");
    }
}

TEST_F(DepositFormTest, ALateDepositAsksPenaltyOrGapAndWorksOutItsAmounts)
{
    // Due three months ago: three instalments paid today are 3, 2 and 1 months late.
    addRunning(1, 2, 500, monthFromNow(-4, 1), 1, 10, monthFromNow(-4, 1), "RD100");
    open();
    optionAnswer = {false, OptionAnswer::Ok};
    pick("RD100");
    EXPECT_EQ(optionAsked, 1) << "today's date is already late";
    enter(dao::Date::today(), 3);
    EXPECT_EQ(text("MhRmnths").toStdString(), "3") << messageTexts(answers) << optionAsked << text("MhDDepDate").toStdString() << text("MhDDueDate").toStdString()<< text("MhDMatDate").toStdString();
    EXPECT_EQ(money("mhrDepAmount"), rs(1500));
    EXPECT_EQ(money("MhrPnlt"), rs(30));
    EXPECT_EQ(money("MhRRebate"), dao::Currency());
    EXPECT_EQ(money("MhRTotAmt"), rs(1530));
    EXPECT_EQ(money("mhrICTPenalty"), rs(30));
    EXPECT_EQ(child<widgets::IntBox>(form, "mhiICTMnthCnt")->value(), 3);

    // The same deposit as a gap: no penalty.
    optionAnswer = {true, OptionAnswer::Ok};
    const int before = optionAsked;
    enter(dao::Date::today(), 3);
    EXPECT_EQ(optionAsked, before + 1) << "a date typed again is asked about again";
    EXPECT_EQ(money("MhrPnlt"), dao::Currency());
    EXPECT_EQ(money("MhRTotAmt"), rs(1500));

    // Cancelled: the amounts stay as they were and the Deposit command stops.
    optionAnswer = {false, OptionAnswer::Cancel};
    type(form, "MhDDepDate", dmyText(dao::Date::today()));
    answers.clear();
    click(form, "cmdPostDeposit");
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
    EXPECT_EQ(money("MhRTotAmt"), rs(1500));
    EXPECT_EQ(deposits(1), 1);
    expectConsistent(1);
}

TEST_F(DepositFormTest, ADepositTooLongInDefaultIsRefused)
{
    addRunning(1, 2, 500, monthFromNow(-7, 1), 1, 10, monthFromNow(-7, 1), "RD100");  // due six months ago
    open();
    pick("RD100");
    EXPECT_EQ(answers.last().text, "a/c Defaulted for more then 5 months...Can'nt revive");
    EXPECT_EQ(optionAsked, 0);
    type(form, "MhRmnths", "1");
    answers.clear();
    click(form, "cmdPostDeposit");
    ASSERT_GE(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "a/c Defaulted for more then 5 months...Can'nt revive");
    EXPECT_EQ(deposits(1), 1);
    expectConsistent(1);

    // Five months late is asked about, not refused.
    delete form.data();
    addRunning(2, 2, 500, monthFromNow(-6, 1), 1, 20, monthFromNow(-6, 1), "RD200");
    answers.clear();
    open();
    pick("RD200");
    EXPECT_EQ(optionAsked, 1);
    EXPECT_EQ(answers.count(), 0u) << messageTexts(answers);
}

TEST_F(DepositFormTest, EachRefusalOfTheDepositCommandSaysWhyAndWritesNothing)
{
    struct Case {
        const char* what;
        std::function<void()> account;  // after the account is written
        std::function<void()> user;     // on the picked account
        std::string message;
        std::string title;
    };
    const Case cases[] = {
        {"no months", [] {}, [] {}, "Invaild No of Months", "VELTRA"},
        {"before the last deposit", [] {},
         [this] {
             type(form, "MhRmnths", "1");
             type(form, "MhDDepDate", dmyText(monthFromNow(-1, 1).addDays(-1)));
         },
         "Invailid deposit date!! Can't Be less than last deposit date", ""},
        {"no date", [] {},
         [this] {
             type(form, "MhRmnths", "1");
             type(form, "MhDDepDate", "");
         },
         "Invailid deposit date", ""},
        {"collection due above the net amount", [] {},
         [this] {
             enter(monthFromNow(0, 1), 1);
             type(form, "mhrDueColl", "500.01");
         },
         "Collection Due can't be more than net deposit", ""},
        {"cheque without number", [] {},
         [this] {
             enter(monthFromNow(0, 1), 1);
             type(form, "qdbDeposit", "Cheque");
             type(form, "txtBankName", "Canara Bank");
         },
         "Cheque No can't be Empty", "Kalvo Dunet"},
        {"cheque without bank", [] {},
         [this] {
             enter(monthFromNow(0, 1), 1);
             type(form, "qdbDeposit", "Cheque");
             type(form, "txtChequeNo", "123456");
         },
         "BankName can't be Empty", "Kalvo Dunet"},
        {"after maturity", [] { setAccount(1, "Mat_Date = ?", {monthFromNow(0, 2)}); },
         [this] { enter(monthFromNow(0, 3), 1); }, "You can't Deposit after the Date Of Maturity", ""},
        {"matured account", [] { setAccount(1, "Status = 3", {}); }, [this] { enter(monthFromNow(0, 1), 1); },
         "Can't Deposit, Status : Matured", ""},
        {"transferred account", [] { setAccount(1, "Status = 2", {}); }, [this] { enter(monthFromNow(0, 1), 1); },
         "Can't Deposit, Status : Transferred", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addCurrentAccount(1, "RD100");
        c.account();
        const std::string mainBefore =
            value(gdbPos, "SELECT Deno_Cnt || '/' || Regular_Bal || '/' || FUP_Date || '/' || Mat_Date || '/' || "
                          "DLT_Calc FROM RD_Main WHERE RD_IdNo = 1")
                .toString();
        open();
        pick("RD100");
        c.user();
        answers.clear();
        click(form, "cmdPostDeposit");
        ASSERT_GE(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.message) << messageTexts(answers);
        if (!c.title.empty()) EXPECT_EQ(answers.last().title, c.title);
        EXPECT_TRUE(form->accountShown()) << "the window stays on the account";
        EXPECT_EQ(deposits(1), 1);
        EXPECT_EQ(value(gdbPos, "SELECT Deno_Cnt || '/' || Regular_Bal || '/' || FUP_Date || '/' || Mat_Date || '/' || "
                                "DLT_Calc FROM RD_Main WHERE RD_IdNo = 1")
                      .toString(),
                  mainBefore);
        expectConsistent(1);
        delete form.data();
        gdbPos.execute("DELETE FROM RD_Main");
        gdbPos.execute("DELETE FROM RD_Tran");
    }
}

TEST_F(DepositFormTest, MonthsBeyondMaturityAreCutBackToTheMonthsLeft)
{
    addCurrentAccount(1, "RD100");
    // Due on the 1st of this month, maturing on the 15th of the month after next: three dues left.
    setAccount(1, "Mat_Date = ?", {monthFromNow(2, 15)});
    open();
    pick("RD100");
    type(form, "MhRmnths", "4");
    EXPECT_EQ(answers.last().text, "Invaild no of months");
    EXPECT_EQ(text("MhRmnths").toStdString(), "3");
    expectConsistent(1);
}

}  // namespace
}  // namespace kd::rd::testing
