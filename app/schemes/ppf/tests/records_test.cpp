// The PPF records: whole rows written and read back, their Null rules, and
// the readers in date and year order.
#include "ppf_fixture.h"

#include <ppf/records.h>

#include <kd/data/agency_tables.h>
#include <kd/data/db_helpers.h>

#include <stdexcept>

namespace kd::schemes::ppf {
namespace {

using testing::PPFFiles;

// Rows are written through the record classes and read back in two ways: through the same classes
// for the values, and by plain SQL for what the column really holds. The second way is needed
// because the readers turn Null into a default and so hide it.
class PPFRecords : public PPFFiles {
protected:
    // The records refuse to insert outside a transaction, so the tests wrap their record writes in
    // this. Rows put in by plain SQL do not need it.
    template <class Work>
    static void write(Work work)
    {
        dao::inTransaction(kd::gdbPos.workspace(), work);
    }
    // Returns the raw value so that a test can ask isNull(). The query has to find a row, since
    // the value is read without a check for an empty result.
    static dao::Variant column(const std::string& sql, const std::string& name)
    {
        dao::Recordset r = kd::gdbPos.openRecordset(sql, dao::RecordsetType::Snapshot);
        dao::Variant v = r.value(name);
        r.close();
        return v;
    }
};

TEST_F(PPFRecords, AccountRoundTripDrawsNumbersAndWritesZeroDatesAsNull)
{
    PPFAccount a;
    a.agntSno = 3;
    a.indvId = 77;
    a.acntNo = "PPF/123";
    a.passDate = dmy("15/04/2010");
    a.matDate = dmy("31/03/2026");
    a.nonIntBarBal = rs("20000.50");
    a.extType = "1D/2W/";
    a.noofExtn = 2;
    a.intBal = rs("120500");
    // The insert draws the next account number and puts it back into a, which the lambda holds by
    // reference. The ids 1 and 2 checked below come from there.
    write([&] { PPFAccount::record().insert(kd::gdbPos, a); });
    EXPECT_EQ(a.ppfId, 1);
    PPFAccount second;
    write([&] { PPFAccount::record().insert(kd::gdbPos, second); });
    EXPECT_EQ(second.ppfId, 2);

    EXPECT_TRUE(column("SELECT LoanSt_Date FROM PPF_Main WHERE PPF_Idno = 1", "LoanSt_Date").isNull());
    // The second account was inserted with nothing set, so its zero date must have become Null.
    // Read back through the record, as loanStDate is below, such a date is zero again.
    EXPECT_TRUE(column("SELECT Open_Date FROM PPF_Main WHERE PPF_Idno = 2", "Open_Date").isNull());

    PPFAccount back;
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 1, back));
    EXPECT_EQ(back.indvId, 77);
    EXPECT_EQ(back.acntNo, "PPF/123");
    EXPECT_EQ(back.passDate, dmy("15/04/2010"));
    EXPECT_TRUE(back.loanStDate.isZero());
    EXPECT_EQ(back.nonIntBarBal, rs("20000.50"));
    EXPECT_EQ(back.intBal, rs("120500"));
    EXPECT_EQ(back.extension().extType, "1D/2W/");
    EXPECT_EQ(back.extension().extensions, 2);
    EXPECT_FALSE(PPFAccount::find(kd::gdbPos, 3, back));
}

TEST_F(PPFRecords, NullColumnsReadAsPlainDefaults)
{
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno) VALUES (5)", dao::opt::FailOnError);
    kd::gdbPos.execute("INSERT INTO PPF_Tran (Tran_Idno, PPF_Idno) VALUES (9, 5)", dao::opt::FailOnError);
    kd::gdbPos.execute("INSERT INTO PPF_FinYr (PPF_Idno, FinYearB) VALUES (5, ?)", dao::opt::FailOnError,
                       {dmy("01/04/2010")});
    PPFAccount a;
    // The object is filled beforehand so that the read has something to overwrite. A reader that
    // skipped Null columns would leave the 1 and the "x" in place and pass on values from an
    // earlier row.
    a.totAmt = rs("1");
    a.extType = "x";
    ASSERT_TRUE(PPFAccount::find(kd::gdbPos, 5, a));
    EXPECT_EQ(a.totAmt, rs("0"));
    EXPECT_EQ(a.extType, "");
    EXPECT_TRUE(a.matDate.isZero());
    PPFTransaction t;
    ASSERT_TRUE(PPFTransaction::find(kd::gdbPos, 9, t));
    // A missing cheque number stays distinct from an empty one, while Null amounts and dates fall
    // back to zero.
    EXPECT_FALSE(t.chkNo.has_value());
    EXPECT_EQ(t.nonIntBarAmt, rs("0"));
    EXPECT_TRUE(t.chkDate.isZero());
    PPFYear y;
    ASSERT_TRUE(PPFYear::find(kd::gdbPos, 5, dmy("01/04/2010"), y));
    EXPECT_EQ(y.loanRepay, rs("0"));
    EXPECT_FALSE(y.isForzenCB);
}

TEST_F(PPFRecords, TransactionRoundTripKeepsCashNullsAndPaisa)
{
    PPFTransaction cash;
    cash.ppfId = 1;
    cash.tranDate = dmy("05/06/2013");
    cash.tranAmt = rs("1500");
    cash.tranType = 1;
    cash.pnltAmt = rs("50.25");
    cash.depoBy = 2;
    // The cheque is inserted second but dated a year earlier. The list must therefore start with
    // number 2, which an order by number would not give.
    PPFTransaction cheque = cash;
    cheque.tranDate = dmy("10/05/2012");
    cheque.depoBy = 3;
    cheque.chkNo = "004711";
    cheque.chkBank = "State Bank";
    cheque.chkDate = dmy("09/05/2012");
    cheque.nonIntBarAmt = rs("20000");
    write([&] {
        PPFTransaction::record().insert(kd::gdbPos, cash);
        PPFTransaction::record().insert(kd::gdbPos, cheque);
    });
    EXPECT_EQ(cash.tranId, 1);
    EXPECT_EQ(cheque.tranId, 2);
    EXPECT_TRUE(column("SELECT Chk_No FROM PPF_Tran WHERE Tran_Idno = 1", "Chk_No").isNull());
    // The amount was left at zero and is stored as Null, the same as a zero date. Reading gives
    // zero again, so only the raw column shows the difference.
    EXPECT_TRUE(column("SELECT NonIntBar_Amt FROM PPF_Tran WHERE Tran_Idno = 1", "NonIntBar_Amt").isNull());
    EXPECT_TRUE(column("SELECT Chk_Date FROM PPF_Tran WHERE Tran_Idno = 1", "Chk_Date").isNull());

    const std::vector<PPFTransaction> all = PPFTransaction::ofAccount(kd::gdbPos, 1);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].tranId, 2);  // the earlier date first
    EXPECT_EQ(all[0].chkNo.value_or(""), "004711");
    EXPECT_EQ(all[0].chkDate, dmy("09/05/2012"));
    EXPECT_EQ(all[0].nonIntBarAmt, rs("20000"));
    EXPECT_EQ(all[1].pnltAmt, rs("50.25"));
    EXPECT_FALSE(all[1].chkBank.has_value());
}

TEST_F(PPFRecords, YearsKeyedByAccountAndStartInOrder)
{
    PPFYear later;
    later.ppfId = 4;
    later.finYearB = dmy("01/04/2011");
    later.finYearE = dmy("31/03/2012");
    later.openBal = rs("10800");
    later.pnltAmt = 50;
    later.isForzenCB = true;
    PPFYear first = later;
    first.finYearB = dmy("01/04/2010");
    first.finYearE = dmy("31/03/2011");
    first.isForzenCB = false;
    first.pnltAmt = 0;
    write([&] {
        // The later year goes in first, so that the order read back cannot be the order of
        // insertion.
        PPFYear::record().insert(kd::gdbPos, later);
        PPFYear::record().insert(kd::gdbPos, first);
    });
    const std::vector<PPFYear> years = PPFYear::ofAccount(kd::gdbPos, 4);
    ASSERT_EQ(years.size(), 2u);
    EXPECT_EQ(years[0].finYearB, dmy("01/04/2010"));
    EXPECT_EQ(years[1].pnltAmt, 50);
    EXPECT_TRUE(years[1].isForzenCB);
    EXPECT_TRUE(years[0].wdrlDate.isZero());

    PPFYear last;
    ASSERT_TRUE(PPFYear::latest(kd::gdbPos, 4, last));
    EXPECT_EQ(last.finYearB, dmy("01/04/2011"));
    EXPECT_FALSE(PPFYear::latest(kd::gdbPos, 5, last));

    last.closeBal = rs("11000");
    // The update must find its row by account and first day together. The check of 2010-11 at the
    // end catches one that matched the account alone: its closing balance would then be 11000 too.
    write([&] { PPFYear::record().update(kd::gdbPos, last); });
    PPFYear again;
    ASSERT_TRUE(PPFYear::find(kd::gdbPos, 4, dmy("01/04/2011"), again));
    EXPECT_EQ(again.closeBal, rs("11000"));
    PPFYear other;
    ASSERT_TRUE(PPFYear::find(kd::gdbPos, 4, dmy("01/04/2010"), other));
    EXPECT_EQ(other.closeBal, rs("0"));
}

TEST_F(PPFRecords, TheLedgerYearSpanCountsTheYearsItIsNarrowedTo)
{
    kd::data::createDescribedTable(kd::gdbPos, kd::data::agencyTable("INDIVIDUAL"));
    kd::gdbPos.execute("INSERT INTO INDIVIDUAL (Indv_Sno, Fmly_Sno, Indv_Name) VALUES (7, 40, 'Asha'), (8, 41, 'Ravi')",
                       dao::opt::FailOnError);
    // Account 1: holder 7 of agent 3; account 2: holder 8 of agent 4; account 3: holder 9, no client on file.
    kd::gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Indv_Idno, Agnt_Sno) VALUES (1, 7, 3), (2, 8, 4), (3, 9, 3)",
                       dao::opt::FailOnError);
    addYear(1, "01/04/2010", "31/03/2011", "0");
    addYear(1, "01/04/2011", "31/03/2012", "0");
    addYear(2, "01/04/2015", "31/03/2016", "0");
    addYear(3, "01/04/2008", "31/03/2009", "0");
    // A year left behind by an account gone.
    addYear(99, "01/04/2005", "31/03/2006", "0");
    struct Case {
        const char* what;
        PPFYearSpanOf of;
        const char *first, *lastStart, *lastEnd;  // "" for none
    };
    // With no filter the span starts in 2005, from account 99, which has years but no account row;
    // asking for accounts on file moves the start to 2008. Agent 3 has accounts 1 and 3, so the
    // span runs from 2008 to the year ending in March 2012. Filters narrow together: holder 8
    // belongs to agent 4, so asking for agent 3 as well leaves nothing.
    const std::vector<Case> cases = {
        {"every stored year", {}, "01/04/2005", "01/04/2015", "31/03/2016"},
        {"accounts on file", {.accountsOnFile = true}, "01/04/2008", "01/04/2015", "31/03/2016"},
        {"one holder", {.holder = 7}, "01/04/2010", "01/04/2011", "31/03/2012"},
        {"a holder with no client on file", {.holder = 9}, "01/04/2008", "01/04/2008", "31/03/2009"},
        {"that holder as a client on file", {.holder = 9, .holderOnFile = true}, "", "", ""},
        {"one family", {.family = 41}, "01/04/2015", "01/04/2015", "31/03/2016"},
        {"one agent", {.agent = 3}, "01/04/2008", "01/04/2011", "31/03/2012"},
        {"a holder of another agent", {.holder = 8, .agent = 3}, "", "", ""},
    };
    for (const Case& c : cases) {
        const std::optional<PPFYearSpan> span = PPFLedgerYearSpan(kd::gdbPos, c.of);
        // A filter that matches no year must give no span at all, not one with zero dates.
        if (!*c.first) {
            EXPECT_FALSE(span) << c.what;
            continue;
        }
        ASSERT_TRUE(span) << c.what;
        EXPECT_EQ(span->firstStart, dmy(c.first)) << c.what;
        EXPECT_EQ(span->lastStart, dmy(c.lastStart)) << c.what;
        EXPECT_EQ(span->lastEnd, dmy(c.lastEnd)) << c.what;
    }
}

TEST_F(PPFRecords, WritesRefuseToRunOutsideATransaction)
{
    PPFAccount a;
    // The refusal is a std::logic_error, which marks a mistake in the calling code, apart from the
    // dao::Error the recalculation raises for an account that is gone.
    EXPECT_THROW(PPFAccount::record().insert(kd::gdbPos, a), std::logic_error);
}

}  // namespace
}  // namespace kd::schemes::ppf
