// The rewriting of PPF data: ledgers rebuilt from their transactions in one
// transaction, the backup beside them, a correct ledger left as it was.

#include "ppf_fixture.h"

#include <ppf/engine.h>
#include <ppf/recalc.h>
#include <ppf/records.h>
#include <ppf/rewrite.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;

// Agency 1 on its own files.
const AgencyRules kOneAgency{1, false};

// Each test builds a ledger with opened() and post(), which go through the same posting code as
// the program, may then spoil it with direct SQL, runs RewritePPFData and compares the tables as
// text. The rate of 8 per cent starts in 2000, before any transaction used here, so the expected
// interest can be worked out by hand. Comparisons use ledgerByContent() where renumbering is
// allowed and ledger() where not one value may change.
class PPFRewrite : public PPFFiles {
protected:
    void SetUp() override
    {
        PPFFiles::SetUp();
        if (HasFatalFailure()) return;
        addRate("01/04/2000", 8, 1);
    }

    // An account as passing leaves it: its first year holding the opening
    // deposit, which is its first transaction.
    static void opened(std::int32_t id, const std::string& pass, const std::string& amount)
    {
        // The account, its first year and its first transaction are written in one transaction, so
        // a failure part way leaves none of them.
        dao::inTransaction(kd::gdbPos.workspace(), {kd::gdbPos}, [&] {
            PPFAccount a;
            a.ppfId = id;
            a.agntSno = 1;
            a.indvId = id;
            a.openDate = a.passDate = dmy(pass);
            a.matDate = dmy("31/03/2031");
            a.openAmt = a.totAmt = rs(amount);
            a.noOfUse = 1;
            a.acntStatus = 1;
            // The bare row comes first because the update that follows fills in a row that has to
            // exist.
            kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno) VALUES (?)", dao::opt::FailOnError, {id});
            PPFAccount::record().update(kd::gdbPos, a);
            PPFYear y;
            y.ppfId = id;
            // The year is derived from the passing date: an account passed on 20/05/2012 gets the
            // year beginning 01/04/2012, with the opening deposit already counted as its one
            // deposit.
            y.finYearB = FinYearStart(a.passDate);
            y.finYearE = FinYearEnd(a.passDate);
            y.depoCnt = 1;
            y.depoAmt = a.openAmt;
            PPFYear::record().insert(kd::gdbPos, y);
            PPFTransaction t;
            t.ppfId = id;
            t.tranDate = a.passDate;
            t.tranAmt = a.openAmt;
            t.tranType = 1;
            t.depoBy = 2;
            t.finYear = std::to_string(a.passDate.year());
            PPFTransaction::record().insert(kd::gdbPos, t);
        });
    }
    // Penalty and back payment default to nothing; a test gives them when the deposit also makes
    // good an earlier year without deposits.
    static std::int32_t post(std::int32_t id, std::int16_t type, const std::string& date, const std::string& amount,
                             const std::string& penalty = "0", const std::string& back = "0")
    {
        PPFTranRecord r = posting(id, type, date, amount);
        r.penalty = rs(penalty);
        r.backPay = rs(back);
        return PostPPFTran(r);
    }
    // The ledger with every transaction number, and every year's pointer to
    // one, written as the transaction it names: the numbers may change, what
    // they point at may not.
    static std::vector<std::string> ledgerByContent()
    {
        // Maps a transaction number to its account, date and type, so that number 12 might read
        // "1@10/06/2012#1". Two runs that number the same transaction differently then give equal
        // text.
        std::map<std::string, std::string> named;
        dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM PPF_Tran", dao::RecordsetType::Snapshot,
                                                    dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            named[std::to_string(r.value("Tran_Idno").toLong())] =
                std::to_string(r.value("PPF_Idno").toLong()) + "@" + r.value("Tran_Date").toDate().toDmy() + "#" +
                std::to_string(r.value("Tran_Type").toLong());
        r.close();
        const std::regex number("Tran_Idno=(-?[0-9]+);");
        const auto rename = [&](const std::string& row) {
            std::smatch m;
            // A row without the field is passed through unchanged.
            if (!std::regex_search(row, m, number)) return row;
            const auto it = named.find(m[1].str());
            // A number that matches no transaction becomes "none", so a year whose pointer was
            // lost in the rewrite differs from one that still points at its deposit.
            return m.prefix().str() + "Tran_Idno=" + (it == named.end() ? "none" : it->second) + ";" + m.suffix().str();
        };
        std::vector<std::string> all = rowsOf("PPF_Main", "PPF_Idno");
        for (const std::string& row : rowsOf("PPF_FinYr", "PPF_Idno, FinYearB")) all.push_back(rename(row));
        std::vector<std::string> trans;
        for (const std::string& row : rowsOf("PPF_Tran", "Tran_Idno")) trans.push_back(rename(row));
        // The rows were read in order of number, which the rewrite may change, so they are sorted
        // by content after the numbers are replaced.
        std::sort(trans.begin(), trans.end());
        all.insert(all.end(), trans.begin(), trans.end());
        return all;
    }
    // The raw rows with their numbers, for tests in which nothing at all may have been written.
    static std::vector<std::string> ledger()
    {
        std::vector<std::string> all = rowsOf("PPF_Main", "PPF_Idno");
        for (const std::string& r : rowsOf("PPF_FinYr", "PPF_Idno, FinYearB")) all.push_back(r);
        for (const std::string& r : rowsOf("PPF_Tran", "Tran_Idno")) all.push_back(r);
        return all;
    }
    // "FinYearB Open_Bal Depo_Amt Depo_Cnt Depo_Int Loan_Avail Wdrl_Amt Close_Bal" of each year.
    static std::vector<std::string> years(std::int32_t id)
    {
        // One line per year lets a test compare opening balance, deposits, interest, loan limit,
        // withdrawals and closing balance at once; amounts print without trailing zeros.
        std::vector<std::string> out;
        for (const PPFYear& y : PPFYear::ofAccount(kd::gdbPos, id))
            out.push_back(y.finYearB.toDmy() + " " + y.openBal.toString() + " " +
                          y.depoAmt.toString() + " " + std::to_string(y.depoCnt) + " " + y.depoInt.toString() + " " +
                          y.loanAvail.toString() + " " + y.wdrlAmt.toString() + " " + y.closeBal.toString());
        return out;
    }
    // "date type amount [nib] [D]" of each transaction, by date and number.
    static std::vector<std::string> trans(std::int32_t id)
    {
        // The part after the plus sign appears only when some of the deposit bears no interest,
        // and the D only for a dishonoured one.
        std::vector<std::string> out;
        for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, id))
            out.push_back(t.tranDate.toDmy() + " " + std::to_string(t.tranType) + " " +
                          t.tranAmt.toString() + (t.nonIntBarAmt == dao::Currency() ? "" : " +" + t.nonIntBarAmt.toString()) +
                          (t.isDisHonoured ? " D" : ""));
        return out;
    }
};

// The accounts take turns in the posting, so their transaction numbers interleave. The ledger
// covers a deposit over the yearly limit, a year made good later, a cheque and several other types
// of posting, all of which have to come back the same.
TEST_F(PPFRewrite, CorrectLedgerStaysAsItWas)
{
    opened(1, "01/04/2012", "10000");
    opened(2, "20/05/2012", "1000");
    post(1, 1, "03/05/2012", "5000");
    post(2, 1, "10/06/2012", "2000");
    post(1, 1, "04/09/2012", "90000");  // crosses 100000: 5000 bears no interest
    post(2, 1, "12/07/2014", "3000", "50", "500");  // 2013 - 2014 made good
    post(1, 2, "15/05/2015", "4000");
    post(1, 3, "20/09/2015", "1000");
    post(1, 5, "02/02/2016", "700");
    {  // by cheque; makes 2015 - 2016 good, but paid no fee
        // Built by hand because post() has no parameters for the cheque's details, which must
        // survive the rewrite too.
        PPFTranRecord r = posting(1, 1, "06/06/2016", "1500");
        r.depoBy = 3;
        r.chkBank = "State Bank";
        r.chkNo = "445566";
        r.chkDate = dmy("01/06/2016");
        r.chlnNo = "C-9";
        r.bankSno = -1;
        PostPPFTran(r);
    }
    const std::vector<std::string> before = ledgerByContent();
    // An empty progress function is allowed; reporting is optional.
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    EXPECT_EQ(ledgerByContent(), before);
    // The backup holds a split deposit whole.
    EXPECT_EQ(kd::test::scalarOf(kd::gdbPos, "SELECT Tran_Amt FROM PPF_TranBackUp WHERE Tran_Date = ?",
                                 {dmy("04/09/2012")})
                  .toCurrency(),
              rs("90000"));
}

TEST_F(PPFRewrite, DepositEnteredLaterWithAnEarlierDateIsPostedInDateOrder)
{
    opened(1, "01/04/2015", "10000");
    post(1, 1, "10/06/2016", "15000");
    PPFTranRecord late = posting(1, 1, "03/05/2015", "5000");
    // Entered after the deposit of 2016 but dated before it, so its number is higher than its date
    // would suggest.
    PostBackDatedTran(late);
    const std::vector<std::string> before = ledgerByContent();
    std::vector<std::string> dates;
    RewritePPFData(kd::gdbPos, kd::gdbRates, [&](const PPFRewriteStep& s) { dates.push_back(s.date.toDmy()); },
                   kOneAgency);
    // The steps follow the dates and not the numbers. The opening deposit is no step, as it is
    // kept and not posted again.
    EXPECT_EQ(dates, (std::vector<std::string>{"03/05/2015", "10/06/2016"}));
    EXPECT_EQ(ledgerByContent(), before);
    // 10000 and 5000 make 15000 in two deposits; with 1167 interest the year closes at 16167.
    EXPECT_EQ(years(1).front(), "01/04/2015 0 15000 2 1167 0 0 16167");
}

TEST_F(PPFRewrite, EditedInterestCreditKeepsTheChosenAmount)
{
    opened(1, "01/04/2015", "10000");
    post(1, 1, "03/05/2015", "5000");
    post(1, 1, "10/06/2016", "15000");
    post(1, 1, "10/06/2017", "2000");
    // The user put 1000 in place of the 1167 calculated for 2015 - 2016 and kept it.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 1000, Edit_Amt = 1167, ReCal_Int = True, Narration = 'by hand' "
                       "WHERE Tran_Type = 11 AND Tran_Date = ?",
                       dao::opt::FailOnError, {dmy("31/03/2016")});
    // The answer given for 31/03/2016 is to keep the edited amount. The years from 2015 on are
    // then worked out with it before the snapshot is taken.
    ReCalcPPFAcntAnswered(1, dmy("01/04/2015"), {{dmy("31/03/2016"), true}});
    // Makes sure the edit took hold: 15000 + 1000 = 16000. A rewrite that ignored it would bring
    // back 1167 and 16167.
    ASSERT_EQ(years(1).front(), "01/04/2015 0 15000 2 1000 0 0 16000");
    const std::vector<std::string> before = ledgerByContent();
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    EXPECT_EQ(ledgerByContent(), before);
}

TEST_F(PPFRewrite, YearsKeepTheirFiguresTypedByHand)
{
    opened(1, "01/04/2015", "10000");
    post(1, 1, "03/05/2015", "5000");
    post(1, 1, "10/06/2016", "15000");
    post(1, 1, "10/06/2017", "2000");
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Misc_TDr = 100, Misc_TCr = 40 WHERE FinYearB = ?", dao::opt::FailOnError,
                       {dmy("01/04/2015")});
    // The closing balance is typed in and its flag set. If the rewrite worked it out anew, 40000
    // would be gone and the comparison below would fail.
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Is_ForzenCB = True, Close_Bal = 40000 WHERE FinYearB = ?",
                       dao::opt::FailOnError, {dmy("01/04/2016")});
    // Carries the typed figures through the ledger first. Without this the snapshot would hold
    // stale balances, and even a correct rewrite would differ from it.
    ReCalcPPFAcnt(1, dmy("01/04/2015"));
    // 15000 + 1167 interest + 100 - 40.
    ASSERT_EQ(years(1).front(), "01/04/2015 0 15000 2 1167 0 0 16227");
    const std::vector<std::string> before = ledgerByContent();
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    EXPECT_EQ(ledgerByContent(), before);
}

// Account 7 has sound deposits and a sound loan, but its derived figures are wrong: year totals,
// interest credits, the account's own sums and a year too many. The tests check that the former
// are kept and the latter made again.
class PPFRewriteMessy : public PPFRewrite {
protected:
    void SetUp() override
    {
        PPFRewrite::SetUp();
        if (HasFatalFailure()) return;
        // Opened with 10000; 5000 and 15000 later; a dishonoured 2000; a loan.
        opened(7, "01/04/2015", "10000");
        post(7, 1, "03/05/2015", "5000");
        post(7, 1, "10/06/2016", "15000");
        post(7, 2, "15/01/2017", "3000");
        // Inserted directly, so no year counts these 2000. The number 500 lies far above the
        // posted ones although the date is early, which sets number order against date order.
        kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt, Depo_By, "
                           "IsDisHonoured) VALUES (500, 7, ?, 1, 2000, 3, True)",
                           dao::opt::FailOnError, {dmy("01/05/2015")});
        // The years and credits have gone wrong since.
        kd::gdbPos.execute("UPDATE PPF_FinYr SET Depo_Amt = 99999, Close_Bal = 1, Loan_Avail = 0 WHERE PPF_Idno = 7");
        // Type 11 is the yearly interest credit. The odd amount of 5 makes the spoiled credits
        // easy to find again in the backup.
        kd::gdbPos.execute("UPDATE PPF_Tran SET Tran_Amt = 5 WHERE PPF_Idno = 7 AND Tran_Type = 11");
        kd::gdbPos.execute("UPDATE PPF_Main SET Loan_Amt = 0, Tot_Amt = 3, NoOf_Use = 9 WHERE PPF_Idno = 7");
        // No transaction falls in 2019 - 2020, so this year has to be gone after the rewrite.
        addYear(7, "01/04/2019", "31/03/2020", "42");
    }
};

// Each closing balance follows from its own line: 16167 + 15000 + 2133 - 3000 = 30300 for the
// second year, which opens with the 16167 the first one closed on. Exactly two years may remain,
// so the stray one is covered as well.
TEST_F(PPFRewriteMessy, YearsAreMadeAgainFromTheTransactions)
{
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    // 2015 - 2016: April on 10000, May to March on 15000 at 8 per cent: 66.67 + 1100 = 1167.
    // 2016 - 2017: April to June on 16167, July to December on 31167, January to March on 28167
    // (the loan counts whatever its day): 323.34 + 1246.68 + 563.34 = 2133.36, 2133.
    EXPECT_EQ(years(7), (std::vector<std::string>{
                            "01/04/2015 0 15000 2 1167 0 0 16167",
                            "01/04/2016 16167 15000 1 2133 3000 0 30300",
                        }));
    PPFAccount a;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 7, a));
    EXPECT_EQ(a.loanPoss, 1);
    EXPECT_EQ(a.loanStDate, dmy("15/01/2017"));
    // The loan amount was set to 0 in SetUp, so the 3000 can only come from the loan transaction;
    // nothing was repaid, hence the same balance.
    EXPECT_EQ(a.loanAmt, rs("3000"));
    EXPECT_EQ(a.balAmt, rs("3000"));
    // The opening counts 1 and the three postings after it 1 each. Neither the dishonoured deposit
    // nor the interest credits add to it, and the spoiled 9 is not carried on.
    EXPECT_EQ(a.noOfUse, 4);
}

// The dishonoured 2000 keep their mark and stay out of the interest, which is still 1167. The
// credits of 5 are replaced by calculated ones, dated the last day of their year.
TEST_F(PPFRewriteMessy, DishonouredDepositStaysDishonouredAndCreditsAreRemade)
{
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    EXPECT_EQ(trans(7), (std::vector<std::string>{
                            "01/04/2015 1 10000",
                            "01/05/2015 1 2000 D",
                            "03/05/2015 1 5000",
                            "31/03/2016 11 1167",
                            "10/06/2016 1 15000",
                            "15/01/2017 2 3000",
                            "31/03/2017 11 2133",
                        }));
}

TEST_F(PPFRewriteMessy, CashDepositIsPostedWithoutChequeDetails)
{
    // Gives a cash deposit (Depo_By 2) the leftovers of a cheque, which the posting made again
    // must not carry over.
    kd::gdbPos.execute("UPDATE PPF_Tran SET Depo_By = 2, Chk_Bank = 'Stray Bank', Chk_No = '999' "
                       "WHERE Tran_Type = 1 AND Tran_Date = ?",
                       dao::opt::FailOnError, {dmy("03/05/2015")});
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    // Tests for null, so an empty string in either field would not count.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Date = ? AND Tran_Type = 1 AND Depo_By = 2 "
                      "AND Chk_Bank IS NULL AND Chk_No IS NULL",
                      {dmy("03/05/2015")}),
              1);
}

TEST_F(PPFRewriteMessy, BackupHoldsEveryRowButTheFirstWithItsOldNumber)
{
    std::vector<std::int32_t> oldIds;
    // The numbers are collected before the rewrite because it gives new ones. They come by date
    // and number, the same order as the backup query below, so the two lists can be compared place
    // by place.
    for (const PPFTransaction& t : PPFTransaction::ofAccount(kd::gdbPos, 7))
        if (t.tranDate != dmy("01/04/2015")) oldIds.push_back(t.tranId);
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    std::vector<std::string> backed;
    std::vector<std::int32_t> backedIds;
    dao::Recordset r = kd::gdbPos.openRecordset("SELECT * FROM PPF_TranBackUp ORDER BY Tran_Date, Tran_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    for (; !r.eof(); r.moveNext()) {
        backed.push_back(r.value("Tran_Date").toDate().toDmy() + " " + std::to_string(r.value("Tran_Type").toLong()) +
                         " " + r.value("Tran_Amt").toCurrency().toString() +
                         (r.value("IsDisHonoured").toBool() ? " D" : ""));
        backedIds.push_back(r.value("Tran_Idno").toLong());
    }
    r.close();
    // The credits appear with the spoiled 5, so the copy was taken before anything was made again.
    // The opening deposit is missing because its row stays in the ledger.
    EXPECT_EQ(backed, (std::vector<std::string>{
                          "01/05/2015 1 2000 D",
                          "03/05/2015 1 5000",
                          "31/03/2016 11 5",
                          "10/06/2016 1 15000",
                          "15/01/2017 2 3000",
                          "31/03/2017 11 5",
                      }));
    EXPECT_EQ(backedIds, oldIds);
}

TEST_F(PPFRewriteMessy, ProgressFollowsTheDatesAndAFailureLeavesNothingWritten)
{
    const std::vector<std::string> before = ledger();
    std::vector<std::string> seen;
    // Lets the first posting through and throws at the second, so the run stops with part of its
    // work done.
    const auto failSecond = [&](const PPFRewriteStep& s) {
        seen.push_back(std::to_string(s.ppfId) + " " + s.date.toDmy() + " " + std::to_string(s.done) +
                       "/" + std::to_string(s.total));
        if (s.done == 1) throw std::runtime_error("disk full");
    };
    EXPECT_THROW(RewritePPFData(kd::gdbPos, kd::gdbRates, failSecond, kOneAgency), std::runtime_error);
    // The total is 3, not 6: the dishonoured deposit and the two interest credits are no steps.
    // The first figure is the number already done when the step is announced.
    EXPECT_EQ(seen, (std::vector<std::string>{"7 03/05/2015 0/3", "7 10/06/2016 1/3"}));
    // Compared with the raw rows, as a run that is undone has to bring back even the old numbers.
    EXPECT_EQ(ledger(), before);
    // The table is created within the same transaction, so it disappears with the rest.
    EXPECT_FALSE(kd::gdbPos.hasTable("PPF_TranBackUp"));
}

TEST_F(PPFRewriteMessy, FailedRunKeepsTheLastBackup)
{
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    const std::vector<std::string> backup = rowsOf("PPF_TranBackUp", "PPF_Idno, Tran_Idno");
    // Seven transactions less the opening one.
    ASSERT_EQ(backup.size(), 6u);
    const std::vector<std::string> before = ledger();
    // Throws at the first step, when this run has already begun. The backup of the run before must
    // still be there afterwards, or a failure would cost the user the last good copy.
    const auto failFirst = [](const PPFRewriteStep&) { throw std::runtime_error("disk full"); };
    EXPECT_THROW(RewritePPFData(kd::gdbPos, kd::gdbRates, failFirst, kOneAgency), std::runtime_error);
    EXPECT_EQ(rowsOf("PPF_TranBackUp", "PPF_Idno, Tran_Idno"), backup);
    EXPECT_EQ(ledger(), before);
}

// A year made good holds the number of the deposit that paid for it. The rewrite numbers the
// postings again, so this pointer has to be moved along. Two accounts with the same gap show that
// it does not end up at the other account's deposit.
TEST_F(PPFRewrite, MadeGoodYearPointsAtTheDepositThatMadeItGood)
{
    opened(1, "01/04/2012", "1000");
    opened(2, "01/04/2012", "1000");
    post(1, 1, "10/06/2012", "500");
    post(2, 1, "10/06/2014", "3000", "50", "500");  // 2013 - 2014 had nothing
    post(1, 1, "10/07/2014", "500", "50", "500");
    // A credit of type 8 with a number far above the others; it is neither a deposit nor
    // calculated interest, and the rewrite has to keep it.
    kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno, Tran_Date, Tran_Type, Tran_Amt) "
                       "VALUES (1000, 1, ?, 8, 25)",
                       dao::opt::FailOnError, {dmy("01/08/2014")});
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    for (std::int32_t id : {1, 2}) {
        PPFYear y;
        // 2013 - 2014 had no deposit of its own, so its 500 is the back payment made in 2014.
        ASSERT_TRUE(PPFYear::find(kd::gdbPos, id, dmy("01/04/2013"), y));
        EXPECT_EQ(y.depoAmt, rs("500")) << id;
        PPFTransaction t;
        ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, y.tranId, t)) << id;
        EXPECT_EQ(t.ppfId, id);
        EXPECT_EQ(t.tranDate, dmy(id == 1 ? "10/07/2014" : "10/06/2014"));
        // The transaction holds the deposit and the back payment together, 500 + 500 and 3000 +
        // 500; the penalty of 50 is not part of the amount.
        EXPECT_EQ(t.tranAmt, rs(id == 1 ? "1000" : "3500"));
    }
    // The miscellaneous credit stays, numbered after its account's first row and before the postings made again.
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM PPF_Tran WHERE Tran_Type = 8 AND Tran_Idno = 2"), 1);
}

TEST_F(PPFRewrite, GroupModeRebuildsOnlyTheAgencysOwnAccounts)
{
    opened(1, "01/04/2015", "10000");
    opened(2, "01/04/2015", "10000");
    // Moved to agency 2 by hand, since opened() gives every account to agency 1.
    kd::gdbPos.execute("UPDATE PPF_Main SET Agnt_Sno = 2 WHERE PPF_Idno = 2");
    post(1, 1, "03/05/2015", "5000");
    post(2, 1, "03/05/2015", "5000");
    post(1, 1, "10/06/2016", "15000");
    post(2, 1, "10/06/2016", "15000");
    // Without a condition this spoils both accounts, so leaving account 2 alone means that its
    // wrong figures stay too.
    kd::gdbPos.execute("UPDATE PPF_FinYr SET Depo_Amt = 1, Close_Bal = 1");
    kd::gdbPos.execute("UPDATE PPF_Main SET Tot_Amt = 3");
    // Reads the rows of account 2 from the three tables as text; the query in brackets stands in
    // for a table name.
    const auto otherAgency = [] {
        std::vector<std::string> rows;
        for (const char* t : {"PPF_Main", "PPF_FinYr", "PPF_Tran"})
            for (const std::string& r : kd::test::tableRows(kd::gdbPos, "(SELECT * FROM " + std::string(t) +
                                                                             " WHERE PPF_Idno = 2)"))
                rows.push_back(r);
        return rows;
    };
    const std::vector<std::string> before = otherAgency();
    // The same agency as in the other tests, but in group mode, which is what limits the run to
    // its own accounts.
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, AgencyRules{1, true});
    EXPECT_EQ(otherAgency(), before);
    // The second year has no loan here: April to June on 16167 gives 323.34 and July to March on
    // 31167 gives 1870.02, together 2193.36, so 2193. The deposit of 10 June bears interest from
    // July on.
    EXPECT_EQ(years(1), (std::vector<std::string>{
                            "01/04/2015 0 15000 2 1167 0 0 16167",
                            "01/04/2016 16167 15000 1 2193 0 0 33360",
                        }));
}

TEST_F(PPFRewrite, NoAccountsChangesNothing)
{
    // A transaction whose account has no row in PPF_Main. With no account to rebuild, the run ends
    // without touching it and without creating the backup table.
    addTran(3, "01/04/2015", 1, "500");
    const std::vector<std::string> before = ledger();
    RewritePPFData(kd::gdbPos, kd::gdbRates, {}, kOneAgency);
    EXPECT_EQ(ledger(), before);
    EXPECT_FALSE(kd::gdbPos.hasTable("PPF_TranBackUp"));
}

TEST_F(PPFRewrite, BackupNeedsTheCallersTransaction)
{
    // Called outside a transaction it refuses at once, because a backup written on its own could
    // not be undone together with a rewrite that fails.
    EXPECT_THROW(BackupPPFTran(), std::logic_error);
}

}  // namespace
}  // namespace kd::schemes::ppf
