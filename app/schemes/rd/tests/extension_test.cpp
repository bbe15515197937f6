// Extending an RD account's maturity: the entries kept in Extn_Type, the
// ten-year limit, the instalments an extension needs, the maturity amount
// after each extension, and the window.
#include "rd_fixture.h"

#include "form_keys.h"

#include <rd/extension_form.h>

#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_source.h>
#include <widgets/inputboxes.h>

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <ui/browseview.h>
#include <QTest>

namespace kd::schemes::rd::testing {
namespace {

using masters::testing::child;
using masters::testing::choose;
using masters::testing::click;

// Every account here belongs to client 7 and is passed on 01/04/2010, so its five-year term ends
// on 31/03/2015 and its ten-year limit falls on 31/03/2020. The expected dates in the tests below
// rest on those three days.
class ExtensionTest : public RdTest {
protected:
    void SetUp() override
    {
        RdTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so the failure has to be
        // asked for here; otherwise the rates would be opened over a half-built fixture. The same
        // holds for the check after openEmptyRates.
        if (HasFatalFailure()) return;
        openEmptyRates();
        if (HasFatalFailure()) return;
        // 8 % a year: Rs 10 a month comes to Rs 738.62 in five years, so Rs
        // 100 a month to 7386 (the five-year amount is kept in rupees).
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable) VALUES (?, 8, 738.62)",
                         dao::opt::None, {ymd(2000, 1, 1)});
        // extAccount gives every account to holder number 7, so this client has to be there before
        // any test adds one.
        addClient(7, "Asha Rao");
    }
    void TearDown() override
    {
        // Most tests leave their windows open and never delete them. They have to go before the
        // base TearDown takes away what they were opened on.
        deleteOpenForms<frmRDExtensionPeriod>();
        RdTest::TearDown();
    }

    // Passed 01/04/2010 (term to 31/03/2015), Rs 100 a month, `months` paid
    // at opening, with extensions already taken.
    static void extAccount(int rdId, int tranId, int months, const std::string& extnType = "", int extnYrs = 0)
    {
        // The account number shown in the list is "E" and the id, so account 40 is found as E40 by
        // the window tests.
        addAccount(rdId, 7, 100, ymd(2010, 4, 1), months, tranId, ymd(2010, 4, 1), "E" + std::to_string(rdId));
        const std::vector<RDExtension> e = ParseRDExtensions(extnType);
        // Writes the extension fields directly, past the rules under test. Nothing compares
        // extnYrs with the years in extnType, so the caller must keep them equal:
        // "1[01/04/2015]W3$" goes with 3, which puts Mat_Date on 31/03/2018. Mat_Amt is not
        // touched here.
        gdbPos.execute("UPDATE RD_Main SET Extn_Type = ?, Extn_Yrs = ?, Mat_Date = ?, LstExtn_From = ? WHERE RD_IdNo = ?",
                       dao::opt::None,
                       {extnType, extnYrs, dao::dateAdd("yyyy", extnYrs, ymd(2015, 3, 31)),
                        e.empty() ? dao::Date() : e.back().from, rdId});
    }
    // A later deposit, the account moved on as the posting does.
    static void extDeposit(int rdId, int tranId, dao::Date day, std::int64_t amount)
    {
        // The instalment goes in before the account is derived, because the balance, count and
        // paid-up date written below are worked out with this row on file.
        gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, IrRegular_Amt, Tran_Type, Gap_Mnth, "
                       "Form_Grp, IsDisHonoured) VALUES (?, ?, ?, ?, 0, 1, 0, 0, 0)",
                       dao::opt::None, {rdId, tranId, day, rs(amount)});
        const RDDerived d = DeriveRDAccount(gdbPos, rdId);
        // Wdrl_Poss is raised by the amount of this deposit, while the other three fields are
        // replaced by the derived values. Calling this twice for one deposit would therefore count
        // it twice there.
        gdbPos.execute("UPDATE RD_Main SET Regular_Bal = ?, Deno_Cnt = ?, FUP_Date = ?, Wdrl_Poss = Wdrl_Poss + ? "
                       "WHERE RD_IdNo = ?",
                       dao::opt::None, {d.regularBal, d.denoCnt, d.fupDate, rs(amount), rdId});
    }

    struct ExtRow {
        std::string type;
        long years;
        dao::Date mat, from;
        dao::Currency amount;
    };
    // Reads the stored fields afresh on each call, so a test sees what is on file and not what a
    // window still shows.
    static ExtRow extRead(int rdId)
    {
        dao::Recordset r = gdbPos.openRecordset("SELECT Extn_Type, Extn_Yrs, Mat_Date, LstExtn_From, Mat_Amt FROM RD_Main "
                                                "WHERE RD_IdNo = ?",
                                                dao::RecordsetType::Snapshot, dao::opt::None, {rdId});
        // A Null date becomes the zero date and a time of day is dropped, so results can be
        // compared with ymd values and asked for isZero.
        auto date = [&](const char* f) { return r.value(f).isNull() ? dao::Date() : r.value(f).toDate().dateOnly(); };
        // A Null Extn_Type reads as "", so "no extension" compares the same whichever way it is
        // stored.
        ExtRow e{r.value("Extn_Type").isNull() ? std::string() : r.value("Extn_Type").toString(), r.value("Extn_Yrs").toLong(),
                 date("Mat_Date"), date("LstExtn_From"), r.value("Mat_Amt").toCurrency()};
        r.close();
        return e;
    }
};

TEST_F(ExtensionTest, EntriesReadAndWrittenAsStored)
{
    // An entry is the slot number, the first day in brackets, D (with deposit) or W (without), the
    // years, and a closing $. So "1[01/04/2015]D3$" is slot 1, three years with deposit from 1
    // April 2015.
    const std::string text = "1[01/04/2015]D3$2[01/04/2018]W2$";
    const std::vector<RDExtension> e = ParseRDExtensions(text);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0].slot, 1);
    EXPECT_EQ(e[0].from, ymd(2015, 4, 1));
    EXPECT_TRUE(e[0].withDeposit);
    EXPECT_EQ(e[0].years, 3);
    EXPECT_EQ(e[1].from, ymd(2018, 4, 1));
    EXPECT_FALSE(e[1].withDeposit);
    EXPECT_EQ(e[1].years, 2);
    EXPECT_EQ(RDExtensionsText(e), text);
    EXPECT_TRUE(ParseRDExtensions("").empty());
    // Entries of older files hold only the letter and the years.
    const std::vector<RDExtension> bare = ParseRDExtensions("D5$W2$");
    // With no slot written, the place in the text gives the number: D5 becomes slot 1 and W2 slot
    // 2. With no date written, from stays zero, so a reader of from must expect that.
    ASSERT_EQ(bare.size(), 2u);
    EXPECT_EQ(bare[0].slot, 1);
    EXPECT_TRUE(bare[0].withDeposit);
    EXPECT_EQ(bare[0].years, 5);
    EXPECT_EQ(bare[1].slot, 2);
    EXPECT_FALSE(bare[1].withDeposit);
    EXPECT_EQ(bare[1].years, 2);
    EXPECT_TRUE(bare[1].from.isZero());
    // Neither piece makes an entry: the first is empty and the second has a letter but no years.
    // They are dropped without an error.
    EXPECT_TRUE(ParseRDExtensions("$D$").empty());
    // The limit is the day before the tenth anniversary, so 01/04/2010 gives 31/03/2020.
    EXPECT_EQ(RDExtensionLimit(ymd(2010, 4, 1)), ymd(2020, 3, 31));
    // 2022 has no 29 February: the anniversary falls back to the 28th, and the day before it is
    // the 27th.
    EXPECT_EQ(RDExtensionLimit(ymd(2012, 2, 29)), ymd(2022, 2, 27));
}

TEST_F(ExtensionTest, MaturityAmountAfterEachExtension)
{
    // Rs 100 a month opened at 6.5 %, continued with deposits one to five
    // years: the post office's published amounts.
    gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES, RD_AmountPayable) VALUES (?, 6.5, 709.91)",
                     dao::opt::None, {ymd(2023, 7, 1)});
    struct Published { int years; const char* amount; };
    // The account opens on the very day the 6.5 % row comes into force, so that row already
    // applies to it. The extension starts on 01/07/2028, the day after the five years end.
    for (const Published& c : {Published{1, "8814.76"}, Published{2, "10644.70"}, Published{3, "12596.52"},
                               Published{4, "14678.33"}, Published{5, "16898.80"}})
        EXPECT_EQ(RDExtendedMaturityAmount(ymd(2023, 7, 1), 100, {{1, ymd(2028, 7, 1), true, c.years}}),
                  *dao::Currency::parse(c.amount))
            << c.years << " years";

    // At 8 %: without deposits the five years' value grows by 2 % a quarter,
    // never cut to rupees between the years (two single years as one of two).
    struct Case { std::vector<RDExtension> extensions; const char* amount; };
    // These accounts open in 2010 and still take the 8 % row, although the 6.5 % row of 2023 is
    // now on file too: the opening day picks the rate.
    const dao::Date s = ymd(2015, 4, 1);
    for (const Case& c : {
             // With no extension the amount is in whole rupees, but growth starts from the uncut
             // value: 7386 grown by four quarters at 2 % would be 7994.84, not the 7995.05
             // expected. In the last case the deposits of the first year grow along with the rest,
             // 9247.98 x 1.02^4 = 10010.31.
             Case{{}, "7386"},
             Case{{{1, s, false, 1}}, "7995.05"},
             Case{{{1, s, false, 2}}, "8654.09"},
             Case{{{1, s, false, 1}, {2, ymd(2016, 4, 1), false, 1}}, "8654.09"},
             Case{{{1, s, true, 1}}, "9247.98"},
             Case{{{1, s, true, 1}, {2, ymd(2016, 4, 1), false, 1}}, "10010.31"},
         })
        EXPECT_EQ(RDExtendedMaturityAmount(ymd(2010, 4, 1), 100, c.extensions), *dao::Currency::parse(c.amount))
            << c.extensions.size();
}

// Checks the rules on loaded states first, without storing anything, so the cases do not depend on
// their order. Only the direct ApplyRDExtension call at the end tries to write.
TEST_F(ExtensionTest, LimitsAndInstalments)
{
    extAccount(40, 400, 60);                          // no extension yet
    extAccount(41, 410, 60, "1[01/04/2015]W5$", 5);   // at the limit already
    extAccount(42, 420, 60, "1[01/04/2015]W3$", 3);   // two years left
    extAccount(43, 430, 59);                          // an instalment short
    extAccount(44, 440, 60, "1[01/04/2015]D3$", 3);   // deposits taken in the extension, not all due
    // Rs 1000 at Rs 100 a month is ten instalments, so account 44 stands at 70. Its three years
    // with deposit call for 60 + 36 = 96 before another extension may be added.
    extDeposit(44, 441, ymd(2015, 4, 10), 1000);
    using A = RDExtensionAction;
    // An empty refusal means the action may pass. The maturity is the date the action would lead
    // to, and it is worked out even for refused ones: three more years on account 42 give
    // 31/03/2021, past the limit.
    struct Case { int rdId; A action; int years; bool deposit; std::string refusal; dao::Date maturity; };
    const std::string beyond = "Maturity date is more than 10 years : Extension is not possible.";
    const std::string improper = "Inputs are Not Proper,Check it again...";
    for (const Case& c : {
             // ChangeLast replaces the years of the last extension and does not add to them.
             // Account 42 has three years, and a change to five ends on 31/03/2020, inside the
             // limit, while adding three more is refused.
             Case{40, A::Add, 5, true, "", ymd(2020, 3, 31)},
             Case{40, A::Add, 1, false, "", ymd(2016, 3, 31)},
             Case{40, A::Add, 0, true, "Invalid Extension Period", ymd(2015, 3, 31)},
             Case{40, A::RemoveLast, 0, true, "Still You have Not Selected any Valid Extension", ymd(2015, 3, 31)},
             Case{41, A::Add, 1, false, "Extension already given ", ymd(2021, 3, 31)},
             Case{42, A::Add, 3, false, beyond, ymd(2021, 3, 31)},
             Case{42, A::Add, 2, false, "", ymd(2020, 3, 31)},
             Case{42, A::Add, 2, true, "An extension with deposit cannot follow one without deposit", ymd(2020, 3, 31)},
             Case{42, A::ChangeLast, 5, false, "", ymd(2020, 3, 31)},
             Case{42, A::RemoveLast, 0, false, "", ymd(2015, 3, 31)},
             Case{43, A::Add, 1, true, "Account cannot be extended because the no. of Denominations deposited(59) is less than 60",
                  ymd(2016, 3, 31)},
             Case{44, A::Add, 1, true, "Account cannot be extended because the no. of Denominations deposited(70) is less than 96",
                  ymd(2019, 3, 31)},
             Case{44, A::ChangeLast, 3, false, improper, ymd(2018, 3, 31)},
             Case{44, A::RemoveLast, 0, true, improper, ymd(2015, 3, 31)},
             Case{44, A::ChangeLast, 2, true, "", ymd(2017, 3, 31)},
         }) {
        const RDExtensionState s = LoadRDExtension(gdbPos, c.rdId);
        EXPECT_EQ(RDExtensionRefusal(s, c.action, c.years, c.deposit), c.refusal) << c.rdId << " " << c.years;
        // Adding zero years leads to no new date, so that row's maturity is not compared.
        // RemoveLast also carries zero years but does give a date, that of the term before the
        // extension: account 44 goes back from 31/03/2018 to 31/03/2015.
        if (c.years > 0 || c.action == A::RemoveLast) {
            EXPECT_EQ(RDExtensionNewMaturity(s, c.action, c.years), c.maturity) << c.rdId << " " << c.years;
        }
    }
    EXPECT_TRUE(LoadRDExtension(gdbPos, 44).changeMode);
    // Ten instalments were paid after account 44's extension began, so it is no longer open: it
    // cannot be removed or turned into one without deposit, though a shorter one with deposit
    // passes. Account 42 has had none since and is still open.
    EXPECT_FALSE(LoadRDExtension(gdbPos, 44).lastOpen);
    EXPECT_TRUE(LoadRDExtension(gdbPos, 42).lastOpen);
    // A refused action writes nothing, even when asked for directly.
    EXPECT_THROW(ApplyRDExtension(gdbPos, 41, RDExtensionAction::Add, 1, false), std::runtime_error);
    EXPECT_EQ(extRead(41).type, "1[01/04/2015]W5$");
    EXPECT_EQ(extRead(41).mat, ymd(2020, 3, 31));
    for (int id : {40, 41, 42, 43, 44}) expectConsistent(id);
}

// Type, total years, maturity, start and amount all describe the same extensions, so each step
// compares all five. One left behind would make the account contradict itself.
TEST_F(ExtensionTest, AddChangeAndRemoveKeepTheFieldsTogether)
{
    extAccount(40, 400, 60);
    struct Step {
        const char* what;
        RDExtensionAction action;
        int years;
        bool withDeposit;
        std::string type;
        long totalYears;
        dao::Date mat, from;
        const char* amount;
    };
    // Each step starts from what the one before it stored, so their order matters. The second
    // extension begins on 01/04/2017, the day after the first one's maturity, and its amount is
    // 8654.09 x 1.02^4 = 9367.47. Removing it brings back the earlier dates and amount exactly.
    const Step steps[] = {
        {"a year with deposit", RDExtensionAction::Add, 1, true, "1[01/04/2015]D1$", 1, ymd(2016, 3, 31), ymd(2015, 4, 1),
         "9247.98"},
        // Nothing since it began: it may still be changed.
        {"changed to two years without", RDExtensionAction::ChangeLast, 2, false, "1[01/04/2015]W2$", 2, ymd(2017, 3, 31),
         ymd(2015, 4, 1), "8654.09"},
        {"a second, of a year", RDExtensionAction::Add, 1, false, "1[01/04/2015]W2$2[01/04/2017]W1$", 3, ymd(2018, 3, 31),
         ymd(2017, 4, 1), "9367.47"},
        {"the second removed", RDExtensionAction::RemoveLast, 0, false, "1[01/04/2015]W2$", 2, ymd(2017, 3, 31),
         ymd(2015, 4, 1), "8654.09"},
        {"the first removed", RDExtensionAction::RemoveLast, 0, false, "", 0, ymd(2015, 3, 31), dao::Date(), "7386"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ApplyRDExtension(gdbPos, 40, step.action, step.years, step.withDeposit);
        const ExtRow e = extRead(40);
        EXPECT_EQ(e.type, step.type);
        EXPECT_EQ(e.years, step.totalYears);
        EXPECT_EQ(e.mat, step.mat);
        // Once the last extension is removed, LstExtn_From has to be empty again and not keep the
        // removed start.
        if (step.from.isZero())
            EXPECT_TRUE(e.from.isZero());
        else
            EXPECT_EQ(e.from, step.from);
        EXPECT_EQ(e.amount, *dao::Currency::parse(step.amount));
        expectConsistent(40);
    }
}

class ExtensionFormTest : public ExtensionTest {
protected:
    // Opens the window and zooms on the account as a user would. The account must be on file
    // before the call. The window is returned whether the zoom was accepted or refused, and
    // TearDown deletes it unless the test does.
    static frmRDExtensionPeriod* extOpenOn(const QString& acntNo)
    {
        auto* f = new frmRDExtensionPeriod;
        f->show();
        // Keyboard focus needs an active window, and the helpers below work by focus and key
        // presses.
        QApplication::setActiveWindow(f);
        auto* grid = child<ui::BrowseGrid>(f, "ssdbgAcInfo");
        // Column 1 holds the account number. If no row matches, the current row stays as it was
        // and the zoom acts on that one, so a wrong number shows up only in the later checks.
        for (int r = 0; r < grid->rowCount(); ++r)
            if (grid->item(r, 1)->text() == acntNo) grid->setCurrentCell(r, 0);
        click(f, "cmdZoom");
        return f;
    }
    // The list opens on what the box holds: cleared first, as the user does.
    static void extPeriod(QWidget* f, const QString& name)
    {
        masters::testing::type(f, "qdbExtPeriod", "");
        choose(f, "qdbExtPeriod", name);
    }
    // Goes through the keyboard so the window's own handling runs. Space flips the box, so the
    // result depends on its state before: ChkExtOpt starts ticked on a first extension, and one
    // call makes it "without".
    static void extToggle(QWidget* f, const char* name)
    {
        auto* c = child<QCheckBox>(f, name);
        c->setFocus();
        QTest::keyClick(c, Qt::Key_Space);
    }
};

TEST_F(ExtensionFormTest, FirstExtensionWithoutDeposit)
{
    extAccount(40, 400, 60);
    frmRDExtensionPeriod* f = extOpenOn("E40");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    ASSERT_TRUE(child<QCheckBox>(f, "chkExtn1")->isEnabled());
    // Slot 2 stays locked while the account has no first extension.
    EXPECT_FALSE(child<QCheckBox>(f, "chkExtn2")->isEnabled());

    // OK with no slot ticked chooses nothing.
    click(f, "cmdOk");
    // answers gathers the messages shown and its count runs on through the test, so an unchanged
    // count later on means that nothing more was said.
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Still You have Not Selected any Valid Extension");

    extToggle(f, "chkExtn1");
    extPeriod(f, "Two Year");
    extToggle(f, "ChkExtOpt");
    EXPECT_EQ(child<widgets::DateBox>(f, "MhDNewMat")->date(), ymd(2017, 3, 31));
    EXPECT_EQ(child<QCheckBox>(f, "chkExtn1")->text(), "Without [2]  #  01/04/2015");
    // Ticking and choosing only change the window: the new date and caption already show, yet the
    // account is untouched until OK.
    EXPECT_EQ(extRead(40).type, "");
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 1u);
    const ExtRow e = extRead(40);
    EXPECT_EQ(e.type, "1[01/04/2015]W2$");
    EXPECT_EQ(e.mat, ymd(2017, 3, 31));
    EXPECT_EQ(e.amount, *dao::Currency::parse("8654.09"));
    expectConsistent(40);
}

TEST_F(ExtensionFormTest, RefusalsLeaveTheAccountAlone)
{
    extAccount(42, 420, 60, "1[01/04/2015]W3$", 3);
    extAccount(43, 430, 59);

    // Too few instalments: said on opening, the list stays.
    auto* g = new frmRDExtensionPeriod;
    g->show();
    auto* grid = child<ui::BrowseGrid>(g, "ssdbgAcInfo");
    for (int r = 0; r < grid->rowCount(); ++r)
        if (grid->item(r, 1)->text() == "E43") grid->setCurrentCell(r, 0);
    click(g, "cmdZoom");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Account cannot be extended because the no. of Denominations deposited(59) is less than 60");
    // A refused zoom leaves the user at the list with OK disabled, so another account can be
    // picked.
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(child<QPushButton>(g, "cmdOk")->isEnabled());

    // Three more years would pass the ten-year limit; with deposit may not follow without.
    frmRDExtensionPeriod* f = extOpenOn("E42");
    ASSERT_TRUE(child<QCheckBox>(f, "chkExtn2")->isEnabled());
    extToggle(f, "chkExtn2");
    // The first extension was without deposit, so the second can only be the same: the box is
    // unticked and locked, and the refusal for that mix cannot be reached from here.
    EXPECT_FALSE(child<QCheckBox>(f, "ChkExtOpt")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(f, "ChkExtOpt")->isChecked());
    // Said on leaving the period; OK then refuses until a valid one is chosen.
    extPeriod(f, "Three Year");
    // The limit is checked when the focus leaves the period box, hence the Tab. Three years on top
    // of 31/03/2018 would end on 31/03/2021, a year past the limit.
    QTest::keyClick(child<QLineEdit>(f, "qdbExtPeriod"), Qt::Key_Tab);
    ASSERT_EQ(answers.count(), 2u);
    EXPECT_EQ(answers.last().text, "Maturity date is more than 10 years : Extension is not possible.");
    click(f, "cmdOk");
    // The refused period does not count as a choice, so OK answers as if nothing had been
    // selected, and the record read next is still the old one.
    ASSERT_EQ(answers.count(), 3u);
    EXPECT_EQ(answers.last().text, "Still You have Not Selected any Valid Extension");
    EXPECT_EQ(extRead(42).type, "1[01/04/2015]W3$");
    EXPECT_EQ(extRead(42).mat, ymd(2018, 3, 31));
    expectConsistent(42);

    extPeriod(f, "Two Year");
    QTest::keyClick(child<QLineEdit>(f, "qdbExtPeriod"), Qt::Key_Tab);
    EXPECT_EQ(answers.count(), 3u);
    // Two years end exactly on the limit, which is still allowed.
    EXPECT_EQ(child<widgets::DateBox>(f, "MhDNewMat")->date(), ymd(2020, 3, 31));
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 3u);
    EXPECT_EQ(extRead(42).type, "1[01/04/2015]W3$2[01/04/2018]W2$");
    EXPECT_EQ(extRead(42).mat, ymd(2020, 3, 31));
    EXPECT_EQ(extRead(42).from, ymd(2018, 4, 1));
    // Extn_Yrs is the total over all extensions, 3 + 2, while LstExtn_From belongs to the last one
    // alone.
    EXPECT_EQ(extRead(42).years, 5);
    expectConsistent(42);
}

TEST_F(ExtensionTest, ClosedAccountIsNotExtended)
{
    // Paid out on its maturity (or before it): no action on its extensions
    // may pass, and the closure stays as it was.
    extAccount(45, 450, 60);
    extAccount(46, 460, 60, "1[01/04/2015]D1$", 1);
    // Only the closing fields are set, so the status is what stands in the way: account 45 has its
    // 60 instalments and could otherwise be extended.
    gdbPos.execute("UPDATE RD_Main SET Status = 3, AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = 45", dao::opt::None,
                   {ymd(2015, 3, 31), rs(7386)});
    gdbPos.execute("UPDATE RD_Main SET Status = 4, AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = 46", dao::opt::None,
                   {ymd(2015, 6, 30), rs(6000)});
    using A = RDExtensionAction;
    struct Case { int rdId; A action; int years; bool deposit; std::string refusal; };
    const std::string matured = "Account is closed (Status : Matured) : Extension is not possible.";
    const std::string prematured = "Account is closed (Status : Prematured) : Extension is not possible.";
    for (const Case& c : {Case{45, A::Add, 5, true, matured}, Case{45, A::Add, 1, false, matured},
                          Case{46, A::Add, 1, true, prematured}, Case{46, A::ChangeLast, 2, true, prematured},
                          Case{46, A::RemoveLast, 0, true, prematured}}) {
        const RDExtensionState s = LoadRDExtension(gdbPos, c.rdId);
        // The closure is found on loading and comes before the other rules. Account 46 has 60
        // instalments where a further extension would need 72, yet the message names the status
        // and not the shortage.
        EXPECT_EQ(s.refusal, c.refusal) << c.rdId;
        EXPECT_EQ(RDExtensionRefusal(s, c.action, c.years, c.deposit), c.refusal) << c.rdId << " " << c.years;
        // The save refuses on its own, so a caller that did not ask for the refusal first still
        // cannot change a closed account.
        EXPECT_THROW(ApplyRDExtension(gdbPos, c.rdId, c.action, c.years, c.deposit), std::runtime_error) << c.rdId;
    }
    EXPECT_EQ(extRead(45).type, "");
    EXPECT_EQ(extRead(45).mat, ymd(2015, 3, 31));
    EXPECT_EQ(extRead(46).type, "1[01/04/2015]D1$");
    EXPECT_EQ(extRead(46).mat, ymd(2016, 3, 31));
    dao::Recordset r = gdbPos.openRecordset("SELECT Status FROM RD_Main WHERE RD_IdNo = 45", dao::RecordsetType::Snapshot);
    EXPECT_EQ(r.value("Status").toLong(), 3);
    r.close();
}

TEST_F(ExtensionFormTest, MaturedAccountIsRefusedOnOpening)
{
    extAccount(45, 450, 60);
    gdbPos.execute("UPDATE RD_Main SET Status = 3, AcMat_Date = ?, AcMat_Amt = ? WHERE RD_IdNo = 45", dao::opt::None,
                   {ymd(2015, 3, 31), rs(7386)});
    frmRDExtensionPeriod* f = extOpenOn("E45");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Account is closed (Status : Matured) : Extension is not possible.");
    EXPECT_TRUE(child<ui::BrowseGrid>(f, "ssdbgAcInfo")->isVisible());
    EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
    EXPECT_EQ(extRead(45).type, "");
    EXPECT_EQ(extRead(45).mat, ymd(2015, 3, 31));
}

TEST_F(ExtensionFormTest, AnAccountTransferredExpiredOrNotPassedIsRefusedOnOpeningAndByTheSave)
{
    struct Case {
        int status;
        std::string refusal;
    };
    // One account is put through the three statuses in turn. It has all its instalments and no
    // extension, so nothing but the status can cause the refusal.
    const Case cases[] = {
        {0, "Account is not passed yet (Status : Not Passed) : Extension is not possible."},
        {2, "Account is closed (Status : Transferred) : Extension is not possible."},
        {5, "Account is closed (Status : Expired) : Extension is not possible."},
    };
    extAccount(47, 470, 60);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        gdbPos.execute("UPDATE RD_Main SET Status = ? WHERE RD_IdNo = 47", dao::opt::None, {c.status});
        // The count runs on across the loop, so it is emptied for the check on exactly one message
        // to hold each time.
        answers.clear();
        frmRDExtensionPeriod* f = extOpenOn("E47");
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, c.refusal);
        EXPECT_TRUE(child<ui::BrowseGrid>(f, "ssdbgAcInfo")->isVisible());
        EXPECT_FALSE(child<QPushButton>(f, "cmdOk")->isEnabled());
        // Closed before the next round, so that each status is met by a newly opened window.
        delete f;
        EXPECT_THROW(ApplyRDExtension(gdbPos, 47, RDExtensionAction::Add, 1, true), std::runtime_error);
        EXPECT_EQ(extRead(47).type, "");
        EXPECT_EQ(extRead(47).mat, ymd(2015, 3, 31));
    }
}

TEST_F(ExtensionFormTest, AnAccountTransferredAfterItWasOpenedIsNotExtendedOnOk)
{
    extAccount(48, 480, 60);
    frmRDExtensionPeriod* f = extOpenOn("E48");
    ASSERT_TRUE(child<QPushButton>(f, "cmdOk")->isEnabled());
    extToggle(f, "chkExtn1");
    // The status changes behind the open window, which was loaded while the account could still be
    // extended. OK therefore has to judge the account as it is on file now, not as it was when
    // opened.
    gdbPos.execute("UPDATE RD_Main SET Status = 2 WHERE RD_IdNo = 48");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    EXPECT_EQ(answers.last().text, "Account is closed (Status : Transferred) : Extension is not possible.");
    const ExtRow e = extRead(48);
    EXPECT_EQ(e.type, "");
    EXPECT_EQ(e.years, 0);
    EXPECT_EQ(e.mat, ymd(2015, 3, 31));
}

TEST_F(ExtensionFormTest, PeriodChosenBeforeTickingTheFirstSlotIsKept)
{
    extAccount(40, 400, 60);
    frmRDExtensionPeriod* f = extOpenOn("E40");
    // The period is chosen while no slot is ticked. Ticking slot 1 must take it over and not put a
    // default in its place; the caption, the new date and the stored entry below all have to show
    // five years.
    extPeriod(f, "Five Year");
    extToggle(f, "chkExtn1");
    EXPECT_EQ(child<QLineEdit>(f, "qdbExtPeriod")->text(), "Five Year");
    EXPECT_TRUE(child<QCheckBox>(f, "ChkExtOpt")->isChecked());
    EXPECT_EQ(child<QCheckBox>(f, "chkExtn1")->text(), "With [5]  #  01/04/2015");
    EXPECT_EQ(child<widgets::DateBox>(f, "MhDNewMat")->date(), ymd(2020, 3, 31));
    click(f, "cmdOk");
    EXPECT_EQ(answers.count(), 0u);
    const ExtRow e = extRead(40);
    EXPECT_EQ(e.type, "1[01/04/2015]D5$");
    EXPECT_EQ(e.years, 5);
    EXPECT_EQ(e.mat, ymd(2020, 3, 31));
    EXPECT_EQ(e.from, ymd(2015, 4, 1));
    expectConsistent(40);
}

TEST_F(ExtensionFormTest, NoRateInForceStoresNothing)
{
    extAccount(40, 400, 60);
    // The maturity amount is worked out from the rate, so without a row the save has to fail. The
    // account was added before the rates went, and the window still opens on it.
    gdbRates.execute("DELETE FROM RDIntRates");
    frmRDExtensionPeriod* f = extOpenOn("E40");
    extToggle(f, "chkExtn1");
    click(f, "cmdOk");
    ASSERT_EQ(answers.count(), 1u);
    // Compares only the beginning of the message; what follows may give the cause and is left
    // open.
    EXPECT_EQ(answers.last().text.rfind("The extension could not be saved; nothing was stored.", 0), 0u)
        << answers.last().text;
    // The failure must not leave part of the extension behind: type, maturity and start all keep
    // their old values.
    const ExtRow e = extRead(40);
    EXPECT_EQ(e.type, "");
    EXPECT_EQ(e.mat, ymd(2015, 3, 31));
    EXPECT_TRUE(e.from.isZero());
    expectConsistent(40);
}

}  // namespace
}  // namespace kd::schemes::rd::testing
