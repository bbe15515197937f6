// The PPF interest check driven headless: one subscriber's every account in
// the open agency brought up to the date, all Normal accounts counted by
// what was posted, the years left as a recalculation from scratch leaves
// them, and each refusal told with nothing written.
#include "ppf_ui_fixture.h"

#include <ppf/chkinterest_form.h>
#include <ppf/engine.h>
#include <ppf/records.h>

#include <kd/data/rules_codes.h>
#include <widgets/inputboxes.h>

#include <QCheckBox>
#include <QProgressBar>

namespace kd::schemes::ppf::testing {
namespace {

// Runs the interest check on accounts seeded through the posting engine and compares messages,
// yearly balances and stored rows with what they should be. SetUp provides the rates and clients,
// ledgerAccount the accounts, and open a window with its date typed; choosing a subscriber or
// ticking the box for everyone then starts the check, with no further button. The agency globals
// must be set before the check starts, since they decide which accounts it takes. Message counts
// hold only from the last answers.clear(), so each test clears after opening its window.
class ChkInterestFormTest : public PPFWindowTest {
protected:
    void SetUp() override
    {
        PPFWindowTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone; without this test
        // the seeding would go on against a fixture that is not ready.
        if (HasFatalFailure()) return;
        createRatesTables();
        addPPFRate(dmy("01/04/2000"), 10);
        addClient(7, "Asha Rao");
        addClient(8, "Bela Rao");
        addClient(9, "Chitra Das");
    }
    // Passed with 1000 deposited on `pass`, its first year on the ledger.
    static void ledgerAccount(int id, int client, const std::string& acntNo, const std::string& pass,
                              const std::string& mat = "31/03/2036", int agent = 1, int status = 1)
    {
        addAccount(id, client, pass, acntNo, pass, mat, agent);
        // Clears the account's transactions so that the 1000 posted below is its sole deposit.
        gdbPos.execute("DELETE FROM PPF_Tran WHERE PPF_Idno = ?", dao::opt::None, {id});
        PPFTranRecord r;
        r.type = data::rules::PPFTranType::Deposit;
        r.ppfId = id;
        r.date = dmy(pass);
        r.amount = dao::Currency::fromWhole(1000);
        PostPPFTran(r);
        // The status is set after the posting, so a matured account too gets its first year from
        // the engine before it stops being Normal.
        gdbPos.execute("UPDATE PPF_Main SET Acnt_Status = ? WHERE PPF_Idno = ?", dao::opt::None, {status, id});
    }
    frmPpfChkInterest* open(const char* date)
    {
        auto* f = new frmPpfChkInterest;
        f->show();
        QApplication::setActiveWindow(f);
        type(f, "mhdCurntDate", date);
        return f;
    }
    static void pickSubscriber(QWidget* f, const char* name)
    {
        choose(f, "qdbSubscriber", name);
        // Tab leaves the box, which completes the choice and lets the check run before this
        // returns; the tests read the messages straight afterwards.
        QTest::keyClick(child<QLineEdit>(f, "qdbSubscriber"), Qt::Key_Tab);
    }
    // Each year: begin, opening and closing balance.
    static std::vector<std::string> years(int id)
    {
        std::vector<std::string> out;
        for (const PPFYear& y : PPFYear::ofAccount(gdbPos, id))
            out.push_back(y.finYearB.toDmy() + " " + y.openBal.toString() + " " + y.closeBal.toString());
        return out;
    }
    // The account's years as stored equal those a recalculation from the first year leaves.
    static void expectRecalculated(int id)
    {
        // Reads the rows of every account, not just this one, so a recalculation that disturbed
        // another account would show as well. The account must have at least one year, since
        // front() is taken, and its ledger is left as recalculated.
        const std::vector<std::string> stored = kd::test::tableRows(gdbPos, "PPF_FinYr", "PPF_Idno, FinYearB");
        ReCalcPPFAcnt(id, PPFYear::ofAccount(gdbPos, id).front().finYearB);
        EXPECT_EQ(kd::test::tableRows(gdbPos, "PPF_FinYr", "PPF_Idno, FinYearB"), stored) << id;
    }
};

TEST_F(ChkInterestFormTest, EveryAccountOfTheSubscriberInTheOpenAgency)
{
    ledgerAccount(10, 7, "A10", "01/04/2021");
    ledgerAccount(11, 7, "A11", "01/04/2021");
    ledgerAccount(12, 7, "A12", "01/04/2021", "31/03/2036", 2);  // another agency of the group
    ledgerAccount(13, 7, "A13", "01/04/2005", "31/03/2020", 1, 3);  // matured
    gbGroupMode = true;
    // With group mode on, agency 1 is the open one: accounts 10, 11 and 13 are in reach and 12 is
    // not.
    gnAgntSno = 1;
    const std::vector<std::string> other = years(12);
    const dao::Variant uses = acc(10, "NoOf_Use");

    frmPpfChkInterest* f = open("01/04/2023");
    answers.clear();
    pickSubscriber(f, "Asha Rao");
    // One message refuses A13 and one ends the run. A12 gets none, because an account of another
    // agency is passed over silently.
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.messages()[0].text, "A/c A13: Account status is Matured");
    EXPECT_EQ(answers.last().text, "Done");
    // 10% a year on 1000 deposited on 1 April: 100, then 110; the date's own
    // year is closed as it stands (121 due at its end).
    for (int id : {10, 11}) {
        const std::vector<std::string> y = years(id);
        // Each account starts with the single year of its deposit; the check adds 2022 and 2023.
        // The assertion also guards the indexing below.
        ASSERT_EQ(y.size(), 3u) << id;
        EXPECT_EQ(y[0], "01/04/2021 0 1100") << id;
        EXPECT_EQ(y[1], "01/04/2022 1100 1210") << id;
        EXPECT_EQ(y[2], "01/04/2023 1210 1331") << id;
        expectRecalculated(id);
    }
    // The check counts as one use of the account, however many years it adds.
    EXPECT_EQ(acc(10, "NoOf_Use").toLong(), uses.toLong() + 1);
    EXPECT_EQ(years(12), other) << "another agency's account is not touched";
    delete f;
}

TEST_F(ChkInterestFormTest, AllSubscribersCountsOnlyWhatItPosted)
{
    ledgerAccount(20, 7, "B20", "01/04/2021");
    ledgerAccount(21, 8, "B21", "01/04/2023");            // passed on the date: skipped
    ledgerAccount(22, 9, "B22", "01/04/2021", "31/03/2036", 2);  // another agency
    ledgerAccount(23, 9, "B23", "01/04/2021", "31/03/2036", 1, 3);  // not Normal
    gbGroupMode = true;
    gnAgntSno = 1;
    // Taken before the window opens, so each skipped account is compared with its untouched
    // ledger.
    const std::vector<std::string> before21 = years(21), before22 = years(22), before23 = years(23);

    frmPpfChkInterest* f = open("01/04/2023");
    auto* bar = child<QProgressBar>(f, "pbPPFAll");
    EXPECT_FALSE(bar->isVisible());
    answers.clear();
    child<QCheckBox>(f, "chkAllIndv")->setChecked(true);
    // A single message for the whole run: the matured account 23 is left out without the refusal
    // that choosing its subscriber would bring.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "1 Records Checked");
    EXPECT_FALSE(bar->isVisible());
    EXPECT_EQ(years(20).size(), 3u);
    expectRecalculated(20);
    EXPECT_EQ(years(21), before21);
    EXPECT_EQ(years(22), before22);
    EXPECT_EQ(years(23), before23);

    // Unticked: nothing runs.
    const std::vector<std::string> after = files();
    answers.clear();
    child<QCheckBox>(f, "chkAllIndv")->setChecked(false);
    EXPECT_EQ(answers.count(), 0u);
    EXPECT_EQ(files(), after);
    delete f;
}

TEST_F(ChkInterestFormTest, RefusalsWriteNothing)
{
    addClient(6, "Dev Nair");
    ledgerAccount(30, 7, "C30", "01/04/2021", "31/03/2036");
    ledgerAccount(31, 8, "C31", "01/04/2021", "31/03/2036", 2);
    gbGroupMode = true;
    gnAgntSno = 1;
    struct Case {
        const char* subscriber;
        const char* date;
        const char* message;
    };
    // The two dates lie just outside the account's life: 31/03/2021 is the day before C30 was
    // passed, 01/04/2036 the day after it matures. Messages are compared exactly, trailing space
    // included.
    for (const Case& c : {Case{"Dev Nair", "01/04/2023", "PPF Account Does not exist"},
                          Case{"Bela Rao", "01/04/2023", "PPF Account Does not exist for selected Agent"},
                          Case{"Asha Rao", "31/03/2021", "Please enter Valid Date"},
                          Case{"Asha Rao", "01/04/2036", "Deposit after maturity date,Check Date "}}) {
        // The snapshot precedes the window, so a write made by merely opening it would fail the
        // case too.
        const std::vector<std::string> before = files();
        frmPpfChkInterest* f = open(c.date);
        answers.clear();
        pickSubscriber(f, c.subscriber);
        ASSERT_EQ(answers.count(), 1u) << c.message;
        EXPECT_EQ(answers.last().text, c.message);
        EXPECT_EQ(files(), before) << c.message;
        delete f;
    }
}

TEST_F(ChkInterestFormTest, ADateBoxLeftWithoutADateIsTold)
{
    frmPpfChkInterest* f = open("");
    answers.clear();
    // Return in the empty box must bring the message by itself, with no subscriber chosen.
    QTest::keyClick(child<QLineEdit>(f, "mhdCurntDate"), Qt::Key_Return);
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Please enter Valid Date");
    delete f;
}

TEST_F(ChkInterestFormTest, ClosingAsksFirst)
{
    frmPpfChkInterest* f = open("01/04/2023");
    answers.clear();
    answers.no();
    f->close();
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Confirm");
    // The window is still used after each close(), even the confirmed one, so closing must hide it
    // and leave the deletion to the test.
    EXPECT_TRUE(f->isVisible());
    answers.yes();
    f->close();
    EXPECT_FALSE(f->isVisible());
    delete f;
}

}  // namespace
}  // namespace kd::schemes::ppf::testing
