// Commission maintenance over scratch files: the commission due at the rate
// in force, the receipt states a list selects, the totals, receipts recorded
// and taken back, bad input refused, and two windows' work tables apart.
#include "../../schemes/sb/tests/agency_files.h"

#include <commission/comm_maintenance.h>
#include <commission/tds_summary.h>

#include <kd/data/current_agency.h>
#include <kd/data/scheme_table.h>

#include <kd/data/work_tables.h>

#include <dao/clock.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace kd::commission {
namespace {

using dao::Currency;
using dao::Date;
using dao::Variant;

// The agency the fixture opens.
constexpr std::int16_t kAgency = 3;

// Each test starts from the shipped commission rates and a work table of its own. Deposits and
// receipts are inserted with the helpers, a refresh fills the work table from them, and commits
// are then checked against Comm_Recv itself.
class CommMaintenance : public kd::schemes::testing::WithAgency<> {
protected:
    // The eight totals of fourStates(): worked out by hand from its rows.
    void expectFourStatesTotals(const CommTotals& t)
    {
        // The deposits are 333 and three of 1000.
        EXPECT_EQ(t.iDeposit, rs("3333"));  // the irregular row's deposit is 0
        // Three dues of 40 and one of 1.665; the irregular receipt adds no due.
        EXPECT_EQ(t.iCommission, rs("121.665"));
        // All receipts count, the irregular one too: 40 + 45 + 30 + 25.
        EXPECT_EQ(t.iReceived, rs("140"));
        EXPECT_EQ(t.iExcess, rs("5"));
        EXPECT_EQ(t.iIrRegular, rs("25"));
        // The regular part of a receipt is what it covers of the due, so the overpaid 45 counts as
        // 40 and the short 30 in full: 40 + 40 + 30.
        EXPECT_EQ(t.iRegular, rs("110"));
        // Only the receipt of 30 against 40 falls short. The deposit without any receipt is
        // counted under iNotRecv instead.
        EXPECT_EQ(t.iLess, rs("10"));
        EXPECT_EQ(t.iNotRecv, rs("1.665"));
    }
    void SetUp() override
    {
        WithAgency::SetUp();
        addShippedRatesFrom(KD_COMMISSION_SHIPPED_RATES,
                            {"NSCCommIncRates", "KVPCommIncRates", "RDCommIncRates", "PPFCommIncRates",
                             "FD_IncCommRates", "MIS_IncCommRates", "SCSS_IncCommRates"});
        // The work table is created in gdbPos, so the base SetUp has to have opened that file
        // first.
        table_ = std::make_unique<data::WorkTable>(gdbPos, data::kRptWorkTablePrefix, commSummaryDesc());
    }
    void TearDown() override
    {
        // The work table goes before the base TearDown, while its database is still open.
        table_.reset();
        WithAgency::TearDown();
    }

    // FailOnError makes a bad insert raise an error at once, where a silently missing row would
    // only show as a puzzling list later.
    static void exec(const std::string& sql, const std::vector<Variant>& p, dao::Database& db = gdbPos)
    {
        db.execute(sql, dao::opt::FailOnError, p);
    }
    // Type 2 is NSC and 3 is KVP, and both live in this table. They have no separate account, so
    // the transaction number stands for both account and deposit in a key: number 1 is listed as
    // 2/1/1.
    static void nsc(int sno, const std::string& on, const std::string& amount, int indv = 70, int type = 2)
    {
        exec("INSERT INTO NscKvpTransaction (Trans_Sno, NK_Type, NK_Date, NK_Amount, NK_RegNo, Brnc_Sno, Indv_Sno, "
             "Agnt_Sno, NK_Status) VALUES (?, ?, ?, ?, ?, 1, ?, 3, 0)",
             {sno, type, dmy(on), rs(amount), "NK" + std::to_string(sno), indv});
    }
    // The account is passed before the June 2020 period most tests list, and belongs to agency 3.
    // Its deposits are separate rows, added with rdDeposit.
    static void rdAccount(int id, int indv = 71)
    {
        exec("INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno) "
             "VALUES (?, 1000, 1, ?, ?, 1, ?, 3)",
             {id, dmy("01/01/2020"), "R" + std::to_string(id), indv});
    }
    static void rdDeposit(int account, int tran, const std::string& on, const std::string& amount)
    {
        exec("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, ?, ?, ?, 1)",
             {account, tran, dmy(on), rs(amount)});
    }
    // A deposit of `scheme` numbered `id` (its account's and its own).
    static void deposit(int scheme, int id, const std::string& on, const std::string& amount)
    {
        // Schemes differ in where a deposit is kept. NSC and KVP have one row per transaction, RD
        // and PPF need an account and a deposit row, and for the rest the account's own amount and
        // pass date are the deposit.
        if (scheme == 2 || scheme == 3) return nsc(id, on, amount, 70, scheme);
        if (scheme == 5) {
            rdAccount(id);
            return rdDeposit(id, id, on, amount);
        }
        if (scheme == 6) {
            exec("INSERT INTO PPF_Main (PPF_Idno, Acnt_Status, Acnt_No, Brnc_Sno, Indv_Idno, Agnt_Sno) "
                 "VALUES (?, 1, ?, 1, 73, 3)",
                 {id, "P" + std::to_string(id)});
            return exec("INSERT INTO PPF_Tran (PPF_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (?, ?, ?, ?, 1)",
                        {id, id, dmy(on), rs(amount)});
        }
        // The column names of the remaining schemes come from the scheme table, so one insert
        // serves TD, MIS and SCSS although their columns are named differently.
        const data::SchemeInfo& s = data::scheme(static_cast<std::uint8_t>(scheme));
        exec(std::string("INSERT INTO ") + s.mainTable + " (" + s.idColumn + ", " + s.columns.amount + ", " +
                 s.columns.status + ", " + s.columns.passDate + ", " + s.acntNoColumn + ", " + s.columns.branch + ", " +
                 s.columns.subscriber + ", Agnt_Sno) VALUES (?, ?, 1, ?, ?, 1, 74, 3)",
             {id, rs(amount), dmy(on), "A" + std::to_string(id)});
    }
    // The receipt is stored with a deposit amount of 0 and without an agency, which makes it one
    // of no known agency in the group test. schm and tran must equal the deposit's key for the two
    // to be paired.
    static void receipt(int id, int scheme, int schm, int tran, const std::string& on, const std::string& amount,
                        bool extra = false, const std::string& depo = "01/06/2020")
    {
        exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, "
             "Recv_Amt, IsExtra) VALUES (?, ?, ?, ?, ?, 0, ?, ?, ?)",
             {id, scheme, schm, tran, dmy(depo), dmy(on), rs(amount), extra});
    }
    // "scheme/account/deposit" of each row.
    static std::vector<std::string> keys(const CommList& l)
    {
        // The order of the list is kept, so tests of the order compare this directly and the
        // others sort it first.
        std::vector<std::string> out;
        for (const CommRow& r : l.rows)
            out.push_back(std::to_string(r.key.scheme) + "/" + std::to_string(r.key.schmIdno) + "/" +
                          std::to_string(r.key.tranIdno));
        return out;
    }
    // Every receipt as "id scheme/account/deposit date amount".
    static std::vector<std::string> receipts()
    {
        // Read from Comm_Recv and not from the work table, so it shows what a commit really
        // stored. Ordering by Comm_Idno keeps the expected lists stable.
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM Comm_Recv ORDER BY Comm_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back(std::to_string(r.value("Comm_Idno").toLong()) + " " +
                          std::to_string(r.value("Scheme").toLong()) + "/" +
                          std::to_string(r.value("Schm_Idno").toLong()) + "/" +
                          std::to_string(r.value("Tran_Idno").toLong()) + " " + r.value("Recv_Date").toDate().toDmy() +
                          " " + r.value("Recv_Amt").toCurrency().toString());
        r.close();
        return out;
    }
    // All seven schemes, June 2020 and all three states (not received, correct, wrong). Tests
    // start from this and narrow one thing, so a missing row can be put down to that change.
    static CommRequest everything()
    {
        CommRequest r;
        r.nsc = r.kvp = r.rd = r.ppf = r.fd = r.mis = r.scss = true;
        r.from = dmy("01/06/2020");
        r.upto = dmy("30/06/2020");
        r.states = {true, true, true};
        return r;
    }
    // Rebuilds this fixture's table and reads it back; rows of an earlier refresh do not survive
    // it.
    CommList refresh(const CommRequest& r) { return refreshComm(r, table_->name()); }
    // The row must be in the list. The reference points into the list passed in, so it is good
    // only until that list is refreshed or goes out of scope; tests that assign a new list look
    // the row up again.
    const CommRow& rowOf(const CommList& l, int scheme, int schm)
    {
        const auto it = std::find_if(l.rows.begin(), l.rows.end(),
                                     [&](const CommRow& r) { return r.key.scheme == scheme && r.key.schmIdno == schm; });
        EXPECT_NE(it, l.rows.end()) << scheme << "/" << schm;
        return *it;
    }
    // One row of each state: NSC 1 not received (1.665 due), RD 20 correct
    // (40 due, 40 received), RD 21 over (40 due, 45), RD 22 under (40 due,
    // 30), and an irregular receipt of 25.
    void fourStates()
    {
        // Half a percent of 333 is 1.665, a due with more than two decimals, so rounding anywhere
        // on the way would show in the totals.
        nsc(1, "10/06/2020", "333");
        // Each deposit is numbered ten times its account, so 20/200 in an expected list can be
        // recognised at a glance.
        for (int id : {20, 21, 22}) {
            rdAccount(id);
            rdDeposit(id, id * 10, "12/06/2020", "1000");
        }
        receipt(1, 5, 20, 200, "20/06/2020", "40", false, "12/06/2020");
        receipt(2, 5, 21, 210, "20/06/2020", "45", false, "12/06/2020");
        receipt(3, 5, 22, 220, "20/06/2020", "30", false, "12/06/2020");
        // Numbers from kIrregularIdFrom upward mark a receipt that belongs to no deposit. Both
        // parts of its key take the same number.
        receipt(4, 5, kIrregularIdFrom, kIrregularIdFrom, "25/06/2020", "25", true, "15/06/2020");
    }

    // RD deposits of five accounts on the 12th (account 20's also on the
    // 11th): 230 and 210 received, 240 kept off the list by another
    // account's receipt of its number.
    static void rdDaysDeposits()
    {
        for (int id : {20, 21, 22, 23, 24}) {
            rdAccount(id);
            rdDeposit(id, id * 10, "12/06/2020", "1000");
        }
        rdDeposit(20, 201, "11/06/2020", "1000");
        // Receipt 1 is for account 23 and receipt 2 for account 21, the reverse of the order in
        // which the deposits were stored. The list can thus show which of the two orders it
        // follows.
        receipt(1, 5, 23, 230, "20/06/2020", "40", false, "12/06/2020");
        receipt(2, 5, 21, 210, "20/06/2020", "40", false, "12/06/2020");
        // The receipt names deposit 240 but account 99, which is not the deposit's account 24.
        receipt(3, 5, 99, 240, "20/06/2020", "40", false, "12/06/2020");
    }

    // Held by pointer because it can only be made once the database is open and has to be gone
    // before it is closed.
    std::unique_ptr<data::WorkTable> table_;
};

// Checks the due twice over, once by asking for a single deposit and once through a refresh, so
// that the two ways of reaching a rate cannot drift apart.
TEST_F(CommMaintenance, DueAtThePublishedRateInForceOnTheDepositDate)
{
    struct Case {
        int scheme;
        const char* date;
        const char* amount;
        float rate;
        const char* due;
    };
    // The cases are collected here so that the second half can store the same deposits and expect
    // the same figures.
    std::vector<Case> cases;
    for (const Case& c : {
             // The dates sit on the two sides of 1 December 2011, where most rates change. For PPF
             // 1 % of 1250 is 12.50 and goes down to 12, while 13.50 from 1350 goes up to 14, the
             // even rupee in each case.
             Case{5, "15/06/2020", "1000", 4, "40"},       // RD 4 % on either side of 1.12.2011
             Case{5, "30/11/2011", "1000", 4, "40"},
             Case{5, "01/01/1970", "1000", 4, "40"},       // before the first row: the first row's rate
             Case{2, "15/06/2020", "333", 0.5f, "1.665"},  // four decimals kept
             Case{2, "30/11/2011", "1000", 1, "10"},
             Case{2, "01/12/2011", "1000", 0.5f, "5"},
             Case{3, "30/11/2011", "1000", 1, "10"},
             Case{3, "01/06/2013", "1000", 0, "0"},        // KVP not sold
             Case{3, "01/06/2015", "1000", 0.5f, "5"},
             Case{6, "30/11/2011", "1250", 1, "12"},       // PPF to the rupee, half to even
             Case{6, "30/11/2011", "1350", 1, "14"},
             Case{6, "01/12/2011", "1000", 0, "0"},        // nil from 1.12.2011
             Case{7, "30/11/2011", "1000", 1, "10"},
             Case{7, "01/12/2011", "1000", 0.5f, "5"},
             Case{7, "01/01/1990", "1000", 0, "0"},        // TD before the first row: nothing
             Case{8, "30/11/2011", "2000", 1, "20"},
             Case{8, "01/12/2011", "2000", 0.5f, "10"},
             Case{11, "30/11/2011", "1000", 0.5f, "5"},
             Case{11, "01/12/2011", "1000", 0, "0"},
         }) {
        // The date picks the rate row and the scheme decides the rounding. Other schemes keep four
        // decimals, so 333 at 0.5 % stays 1.665.
        const CommDue d = commissionDue(c.scheme, dmy(c.date), rs(c.amount));
        EXPECT_FLOAT_EQ(d.rate, c.rate) << c.scheme << " " << c.date;
        EXPECT_EQ(d.due, rs(c.due)) << c.scheme << " " << c.date << " " << d.due.toString();
        cases.push_back(c);
    }
    // The same deposits listed by a refresh over all their days take the same.
    for (std::size_t i = 0; i < cases.size(); ++i)
        deposit(cases[i].scheme, 100 + static_cast<int>(i), cases[i].date, cases[i].amount);
    CommRequest all = everything();
    // The period runs from the earliest case, 1 January 1970, to the end of 2020, so one refresh
    // spans several rates of the same scheme.
    all.from = dmy("01/01/1970");
    all.upto = dmy("31/12/2020");
    const CommList l = refresh(all);
    // Deposits whose due is 0, such as KVP in June 2013, are listed all the same; otherwise the
    // counts would differ.
    ASSERT_EQ(l.rows.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const CommRow& r = rowOf(l, c.scheme, 100 + static_cast<int>(i));
        EXPECT_FLOAT_EQ(r.rate, c.rate) << c.scheme << " " << c.date;
        EXPECT_EQ(r.due, rs(c.due)) << c.scheme << " " << c.date << " " << r.due.toString();
    }
}

// A day's deposits of several schemes and amounts: each is due its own.
TEST_F(CommMaintenance, DepositsOfOneDayAreEachDueTheirOwnSchemeAndAmount)
{
    // All six deposits share one day, so a due looked up by day alone, or by scheme and day
    // without the amount, would give some of them a neighbour's figure.
    nsc(1, "10/06/2020", "333");
    nsc(2, "10/06/2020", "1000");
    nsc(3, "10/06/2020", "1000", 70, 3);  // KVP
    for (int id : {20, 21, 22}) rdAccount(id);
    rdDeposit(20, 200, "10/06/2020", "1000");
    rdDeposit(21, 210, "10/06/2020", "1500");
    rdDeposit(22, 220, "10/06/2020", "1000");
    const CommList l = refresh(everything());
    ASSERT_EQ(l.rows.size(), 6u);
    struct Case {
        int scheme, schm;
        const char* due;
    };
    // At 4 % the RD deposit of 1500 is due 60 between two of 1000 that are due 40. NSC and KVP
    // both stand at half a percent, so their deposits of 1000 are due 5 each.
    for (const Case& c : {Case{2, 1, "1.665"}, Case{2, 2, "5"}, Case{3, 3, "5"}, Case{5, 20, "40"}, Case{5, 21, "60"},
                          Case{5, 22, "40"}}) {
        const CommRow& r = rowOf(l, c.scheme, c.schm);
        EXPECT_EQ(r.due, rs(c.due)) << c.scheme << "/" << c.schm << " " << r.due.toString();
    }
}

// Rows sharing a scheme, day and amount share one due; a day stamped with a
// time, four decimals of an amount, another scheme's same day and amount and
// an irregular receipt of the same day and amount are each told apart.
TEST_F(CommMaintenance, EachRowGetsTheDueOfItsOwnSchemeDayAndAmount)
{
    for (int id : {20, 21, 22, 23}) rdAccount(id);
    rdDeposit(20, 200, "12/06/2020", "1000");
    rdDeposit(21, 210, "12/06/2020", "1000");
    // 4 % of 1234.5678 is 49.382712, kept to four decimals as 49.3827. An amount cut to paise
    // before the lookup would give a different due.
    rdDeposit(22, 220, "12/06/2020", "1234.5678");
    // Written out in full because rdDeposit stores a bare day. The deposit made at 10:30 must
    // still fall in the period and take that day's rate, 60 on 1500.
    exec("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Date, Tran_Amt, Tran_Type) VALUES (23, 230, ?, ?, 1)",
         {Date::fromYmdHms(2020, 6, 12, 10, 30, 0), rs("1500")});
    nsc(1, "12/06/2020", "1000");
    // This receipt has the same scheme, day and amount as deposits 200 and 210, which are due 40.
    // Being irregular it has to keep rate 0 and due 0.
    exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, Recv_Amt, "
         "IsExtra) VALUES (9, 5, ?, ?, ?, ?, ?, ?, -1)",
         {kIrregularIdFrom, kIrregularIdFrom, dmy("12/06/2020"), rs("1000"), dmy("20/06/2020"), rs("25")});
    const CommList l = refresh(everything());
    ASSERT_EQ(l.rows.size(), 6u);
    struct Case {
        int scheme, schm;
        float rate;
        const char* due;
    };
    for (const Case& c : {Case{5, 20, 4, "40"}, Case{5, 21, 4, "40"}, Case{5, 22, 4, "49.3827"}, Case{5, 23, 4, "60"},
                          Case{2, 1, 0.5f, "5"}, Case{5, kIrregularIdFrom, 0, "0"}}) {
        const CommRow& r = rowOf(l, c.scheme, c.schm);
        EXPECT_FLOAT_EQ(r.rate, c.rate) << c.scheme << "/" << c.schm;
        EXPECT_EQ(r.due, rs(c.due)) << c.scheme << "/" << c.schm << " " << r.due.toString();
    }
    // The printouts read the table: nothing there is left without a rate or a due.
    dao::Recordset t = gdbPos.openRecordset("SELECT Count(*) AS N FROM " + dao::bracketName(table_->name()) +
                                                " WHERE Comm_Rate IS NULL OR Comm_DueAmt IS NULL",
                                            dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
    // Counted in SQL because the list read back might show an empty field as 0, and this check is
    // about the stored columns.
    EXPECT_EQ(t.value("N").toLong(), 0);
    t.close();
}

// Within a day and scheme the received deposits come first, then the others,
// each as they were stored; a receipt naming only the deposit's number keeps
// that deposit off the list.
TEST_F(CommMaintenance, ADaysRowsListReceivedFirstThenAsStored)
{
    rdDaysDeposits();
    // The 11th comes before the 12th. On the 12th deposits 210 and 230 lead because they are
    // received, in the order the deposits were stored and not by receipt number, then the unpaid
    // 200 and 220. Deposit 240 is absent.
    EXPECT_EQ(keys(refresh(everything())),
              (std::vector<std::string>{"5/20/201", "5/21/210", "5/23/230", "5/20/200", "5/22/220"}));
}

TEST_F(CommMaintenance, TheStateBoxesSelectTheirRows)
{
    fourStates();
    struct Case {
        CommStates states;
        std::vector<std::string> rows;  // in date order
    };
    // All eight combinations of the three boxes are tried. "Wrong" takes in the overpaid, the
    // underpaid and the irregular receipt together, and with no box ticked nothing is listed.
    for (const Case& c : {
             Case{{true, true, true}, {"2/1/1", "5/20/200", "5/21/210", "5/22/220", "5/90000000/90000000"}},
             Case{{false, false, false}, {}},
             Case{{true, false, false}, {"2/1/1"}},
             Case{{false, true, false}, {"5/20/200"}},
             Case{{false, false, true}, {"5/21/210", "5/22/220", "5/90000000/90000000"}},
             Case{{true, true, false}, {"2/1/1", "5/20/200"}},
             Case{{true, false, true}, {"2/1/1", "5/21/210", "5/22/220", "5/90000000/90000000"}},
             Case{{false, true, true}, {"5/20/200", "5/21/210", "5/22/220", "5/90000000/90000000"}},
         }) {
        CommRequest r = everything();
        r.states = c.states;
        const CommList l = refresh(r);
        std::vector<std::string> got = keys(l);
        // Sorted because the order has its own tests; here only the selection counts.
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.rows) << c.states.notReceived << c.states.correct << c.states.wrong;
    }
}

TEST_F(CommMaintenance, TheEightTotalsAndTheirIdentities)
{
    fourStates();
    const CommTotals t = refresh(everything()).totals;
    expectFourStatesTotals(t);
    // What came in splits into the part that covers dues, the excess and the irregular: 110 + 5 +
    // 25 = 140.
    EXPECT_EQ(t.iReceived, t.iRegular + t.iExcess + t.iIrRegular);
    // What was due splits into the part covered, the shortfall and the unpaid: 110 + 10 + 1.665 =
    // 121.665.
    EXPECT_EQ(t.iCommission, t.iRegular + t.iLess + t.iNotRecv);
}

// What a window reading its rows as they come into view is given: the rows'
// ids in the list's order with the same eight totals, then the rows of any
// run of ids as they are now, a row gone since giving none.
TEST_F(CommMaintenance, TheListsIndexHoldsItsOrderAndTotalsAndItsRowsReadByRuns)
{
    fourStates();
    const CommRequest r = everything();
    const std::vector<std::string> listed = keys(refresh(r));
    // The index is read from the rows the refresh above has left in the work table; it does not
    // rebuild them.
    const CommListIndex index = readCommIndex(r, table_->name());
    ASSERT_EQ(index.rows.size(), listed.size());
    const CommTotals& t = index.totals;
    expectFourStatesTotals(t);

    // The last three, then the first two: each in its place.
    const std::vector<std::int64_t>& ids = index.rows;
    std::vector<std::string> got;
    // The runs are asked for out of list order, so the rows must come back by the ids given and
    // not by their place in the table.
    for (const auto& run : {std::span(ids).subspan(2), std::span(ids).first(2)})
        for (const std::optional<CommRow>& row : readCommRows(table_->name(), run)) {
            ASSERT_TRUE(row);
            got.push_back(std::to_string(row->key.scheme) + "/" + std::to_string(row->key.schmIdno) + "/" +
                          std::to_string(row->key.tranIdno));
        }
    EXPECT_EQ(got, (std::vector<std::string>{listed[2], listed[3], listed[4], listed[0], listed[1]}));

    // The ids of the index are the work table's rowids, so deleting by rowid takes away exactly
    // the second listed row.
    gdbPos.execute("DELETE FROM " + dao::bracketName(table_->name()) + " WHERE rowid = ?", dao::opt::FailOnError,
                   {static_cast<long long>(ids[1])});
    // The answer keeps one place for each id asked for. The deleted row leaves an empty optional
    // in the middle, so the rows after it do not move up.
    const std::vector<std::optional<CommRow>> after = readCommRows(table_->name(), std::span(ids).first(3));
    ASSERT_EQ(after.size(), 3u);
    EXPECT_TRUE(after[0] && !after[1] && after[2]);

    // A period of no deposit: nothing listed, every total nought.
    CommRequest none = r;
    none.from = dmy("01/01/2019");
    none.upto = dmy("31/01/2019");
    // The period has changed, so the table has to be rebuilt before the index is read, or it would
    // still hold the June rows.
    rebuildCommWork(none, table_->name());
    const CommListIndex empty = readCommIndex(none, table_->name());
    EXPECT_TRUE(empty.rows.empty());
    EXPECT_EQ(empty.totals.iCommission, Currency());
    EXPECT_EQ(empty.totals.iReceived, Currency());
}

// The index a window reads its rows by lists a month as the list does: by
// day and scheme, an irregular receipt without a deposit's day first, a day's
// rows of a scheme received first, then as stored, its irregular ones last.
TEST_F(CommMaintenance, TheIndexListsDaysAndSchemesInTheListsOrder)
{
    // The RD rows go in first and the other schemes after them, so a list in the order of storing
    // would not pass for one sorted by day and scheme.
    rdDaysDeposits();
    nsc(1, "12/06/2020", "500");
    nsc(2, "11/06/2020", "500", 70, 3);
    nsc(3, "12/06/2020", "500");
    // Of the two NSC deposits of the 12th, number 3 is received and number 1 is not, so 3 has to
    // come ahead although it was stored later.
    receipt(5, 2, 3, 3, "20/06/2020", "2", false, "12/06/2020");
    deposit(6, 6, "11/06/2020", "500");
    receipt(4, 5, kIrregularIdFrom, kIrregularIdFrom, "25/06/2020", "25", true, "12/06/2020");
    // With no deposit date at all this receipt is placed by its receipt date of 5 June, inside the
    // period, and still heads the list.
    exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, Recv_Amt, "
         "IsExtra) VALUES (6, 0, ?, ?, NULL, 0, ?, 9, True)",
         {kIrregularIdFrom + 2, kIrregularIdFrom + 2, dmy("05/06/2020")});
    // After the undated receipt come the schemes of the 11th as 3, 5, 6, then those of the 12th as
    // 2 and 5. The irregular receipt of the 12th follows the unpaid deposits of its scheme.
    const std::vector<std::string> expected{"0/90000002/90000002", "3/2/2",    "5/20/201", "6/6/6",
                                            "2/3/3",               "2/1/1",    "5/21/210", "5/23/230",
                                            "5/20/200",            "5/22/220", "5/90000000/90000000"};
    const CommRequest r = everything();
    EXPECT_EQ(keys(refresh(r)), expected);
    const CommListIndex index = readCommIndex(r, table_->name());
    std::vector<std::string> got;
    for (const std::optional<CommRow>& row : readCommRows(table_->name(), index.rows)) {
        ASSERT_TRUE(row);
        got.push_back(std::to_string(row->key.scheme) + "/" + std::to_string(row->key.schmIdno) + "/" +
                      std::to_string(row->key.tranIdno));
    }
    EXPECT_EQ(got, expected);
    // An order of the user's own is SQL's.
    CommRequest byAccount = r;
    byAccount.orderBy = "Acnt_No DESC, Scheme";
    // Only the order differs from the request before, so the table already built can be read again
    // without a rebuild.
    const CommListIndex other = readCommIndex(byAccount, table_->name());
    ASSERT_EQ(other.rows.size(), expected.size());
    const std::optional<CommRow> first = readCommRows(table_->name(), std::span(other.rows).first(1))[0];
    ASSERT_TRUE(first);
    // As text R23 is the highest account number listed; R24 would come before it, but its deposit
    // is kept off the list.
    EXPECT_EQ(first->acntNo, "R23");
}

// Dues keep four decimals, so an amount typed to the paisa can miss the due: 1.67 against 1.665 is
// 0.005 too much, and the row counts as wrong. The proposed amount is the exact due and counts as
// correct.
TEST_F(CommMaintenance, ATypedRoundedReceiptIsWrongTheProposedOneCorrect)
{
    // Today comes after every receipt it records.
    const dao::ClockScope today{dmy("31/07/2020")};
    nsc(1, "10/06/2020", "333");
    CommList l = refresh(everything());
    ASSERT_EQ(l.rows.size(), 1u);
    EXPECT_EQ(l.rows[0].due, rs("1.665"));

    // An edit carries the row's key and deposit, whether it is ticked as received, and the date
    // and amount as the user typed them. They are text here, so the commit has to parse them.
    CommReceiptEdit typed{l.rows[0].key, l.rows[0].depoDate, l.rows[0].depoAmt, true, Variant("10/07/2020"),
                          Variant("1.67")};
    // An empty result means the commit went through; otherwise it holds the message for the user.
    ASSERT_EQ(commitReceipts({typed}, table_->name(), kAgency), std::nullopt);
    l = refresh(everything());
    EXPECT_EQ(l.totals.iExcess, rs("0.005"));
    CommRequest wrong = everything();
    wrong.states = {false, false, true};
    EXPECT_EQ(keys(refresh(wrong)), std::vector<std::string>{"2/1/1"});

    // Ticked afresh: the stored receipt comes back; untick, tick: the due one.
    std::optional<CommProposal> back = defaultReceipt(table_->name(), l.rows[0].key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->amount, rs("1.67"));
    // Unticked, with neither date nor amount, the edit takes the stored receipt away.
    ASSERT_EQ(commitReceipts({{l.rows[0].key, l.rows[0].depoDate, l.rows[0].depoAmt, false, dao::Null, dao::Null}},
                             table_->name(), kAgency),
              std::nullopt);
    // With no receipt left the proposal falls back on the due, dated the day of the deposit.
    back = defaultReceipt(table_->name(), l.rows[0].key);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->amount, rs("1.665"));
    EXPECT_EQ(back->date->toDmy(), "10/06/2020");
    ASSERT_EQ(commitReceipts({{l.rows[0].key, l.rows[0].depoDate, l.rows[0].depoAmt, true, Variant(*back->date),
                               Variant(back->amount)}},
                             table_->name(), kAgency),
              std::nullopt);
    CommRequest correct = everything();
    correct.states = {false, true, false};
    l = refresh(correct);
    EXPECT_EQ(keys(l), std::vector<std::string>{"2/1/1"});
    EXPECT_EQ(l.totals.iExcess, Currency());
}

TEST_F(CommMaintenance, RefreshTickCommitRefresh)
{
    fourStates();
    CommList l = refresh(everything());
    const CommRow& unpaid = rowOf(l, 2, 1);
    // A receipt number of 0 marks a row that has no receipt yet.
    EXPECT_EQ(unpaid.commIdno, 0);
    const std::optional<CommProposal> proposed = defaultReceipt(table_->name(), unpaid.key);
    ASSERT_TRUE(proposed);
    ASSERT_EQ(commitReceipts({{unpaid.key, unpaid.depoDate, unpaid.depoAmt, true, Variant(*proposed->date),
                               Variant(proposed->amount)}},
                             table_->name(), kAgency),
              std::nullopt);
    // The next id after the largest; the work table's row took it too.
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5/20/200 20/06/2020 40", "2 5/21/210 20/06/2020 45",
                                                    "3 5/22/220 20/06/2020 30", "4 5/90000000/90000000 25/06/2020 25",
                                                    "5 2/1/1 10/06/2020 1.665"}));
    EXPECT_EQ(defaultReceipt(table_->name(), unpaid.key)->amount, rs("1.665"));

    // The new list replaces the one that the reference unpaid points into, so the row is looked up
    // afresh from here on.
    l = refresh(everything());
    EXPECT_EQ(rowOf(l, 2, 1).commIdno, 5);
    EXPECT_EQ(l.totals.iNotRecv, Currency());
    // The 1.665 has moved from the unpaid total to the regular one: 110 + 1.665.
    EXPECT_EQ(l.totals.iRegular, rs("111.665"));

    // Saved again: edited in place, its id kept.
    const CommRow& paid = rowOf(l, 2, 1);
    ASSERT_EQ(commitReceipts({{paid.key, paid.depoDate, paid.depoAmt, true, Variant("11/06/2020"), Variant("2")}},
                             table_->name(), kAgency),
              std::nullopt);
    // The number is still 5 and the list has not grown, so the second save changed the row where
    // it stood.
    EXPECT_EQ(receipts().back(), "5 2/1/1 11/06/2020 2");
}

TEST_F(CommMaintenance, BadReceiptsAreRefusedNamingTheFieldAndNothingIsWritten)
{
    // Fixes what "after today" means, so that 1 July is refused and 30 June is still allowed.
    const dao::ClockScope today{dmy("30/06/2020")};
    fourStates();
    const CommList l = refresh(everything());
    const CommRow& r = rowOf(l, 2, 1);
    // Taken before the first refusal and compared after each one, so a write left behind by any
    // case is noticed.
    const std::vector<std::string> before = receipts();
    struct Case {
        Variant date, amount;
        const char* says;
    };
    // The deposit is of 10 June, so the 9th is a day too early. Dates fail when missing,
    // impossible such as 31 February, before the deposit or after today; amounts when missing,
    // zero, negative, or written with a comma or a letter.
    for (const Case& c : {
             Case{dao::Null, Variant("1.665"), "Recv. Date"},
             Case{Variant("31/02/2020"), Variant("1.665"), "Recv. Date"},
             Case{Variant("09/06/2020"), Variant("1.665"), "before the deposit date"},
             Case{Variant("01/07/2020"), Variant("1.665"),
                  "Invalid Commission Receiving Date: the Recv. Date is after today."},
             Case{Variant(dmy("15/08/2099")), Variant("1.665"), "after today"},
             Case{Variant("10/06/2020"), Variant("0"), "Recv. Amt."},
             Case{Variant("10/06/2020"), Variant("-1"), "Recv. Amt."},
             Case{Variant("10/06/2020"), Variant("1,000"), "Recv. Amt."},
             Case{Variant("10/06/2020"), Variant("12a"), "Recv. Amt."},
             Case{Variant("10/06/2020"), dao::Null, "Recv. Amt."},
         }) {
        // A good edit before the bad one is not written either.
        const CommRow& good = rowOf(l, 5, 22);
        // The first edit would by itself take away receipt 3. As the comparison below finds it
        // still there, a refusal anywhere in the batch holds for the whole batch.
        const std::optional<std::string> said = commitReceipts(
            {{good.key, good.depoDate, good.depoAmt, false, dao::Null, dao::Null},
             {r.key, r.depoDate, r.depoAmt, true, c.date, c.amount}},
            table_->name(), kAgency);
        ASSERT_TRUE(said) << c.says;
        EXPECT_NE(said->find(c.says), std::string::npos) << *said;
        EXPECT_EQ(receipts(), before);
    }
    // The deposit date itself is accepted, and so is today.
    EXPECT_EQ(commitReceipts({{r.key, r.depoDate, r.depoAmt, true, Variant("10/06/2020"), Variant("1.5")}},
                             table_->name(), kAgency),
              std::nullopt);
    EXPECT_EQ(commitReceipts({{r.key, r.depoDate, r.depoAmt, true, Variant("30/06/2020"), Variant("1.5")}},
                             table_->name(), kAgency),
              std::nullopt);
    const std::vector<std::string> after = receipts();
    EXPECT_NE(std::find(after.begin(), after.end(), "5 2/1/1 30/06/2020 1.5"), after.end());
}

// Receipts and work table are written in one transaction, so a failure between the two must undo
// the receipts that were already stored.
TEST_F(CommMaintenance, AFailedCommitLeavesNothing)
{
    fourStates();
    const CommList l = refresh(everything());
    const std::vector<std::string> before = receipts();
    const CommRow& a = rowOf(l, 2, 1);
    const CommRow& b = rowOf(l, 5, 22);
    // The work table is gone under the window: the receipt written first goes too.
    gdbPos.execute("DROP TABLE " + dao::bracketName(table_->name()));
    // Both kinds of edit are in the batch, a new receipt and one taken back, so the comparison
    // below covers an insert and a delete.
    EXPECT_THROW(commitReceipts({{a.key, a.depoDate, a.depoAmt, true, Variant("10/06/2020"), Variant("1.665")},
                                 {b.key, b.depoDate, b.depoAmt, false, dao::Null, dao::Null}},
                                table_->name(), kAgency),
                 dao::Error);
    EXPECT_EQ(receipts(), before);
    // A transaction left open would take in whatever the caller writes next, so it has to be
    // closed by the time the error arrives.
    EXPECT_FALSE(gdbPos.workspace().inTransaction());
}

// A deposit's receipt is one row: saved again it is updated, also when it was
// stored under the account alone (TD) or without a number of its own.
TEST_F(CommMaintenance, CommittedTwiceADepositKeepsOneReceiptWithTheLastAmount)
{
    // Today comes after every receipt it records.
    const dao::ClockScope today{dmy("31/07/2020")};
    rdAccount(20);
    rdDeposit(20, 200, "11/06/2020", "1000");  // listed, and so numbered, first
    rdAccount(21);
    rdDeposit(21, 210, "12/06/2020", "1000");
    exec("INSERT INTO FD_Main (FD_IdNo, FD_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno, FD_Code) "
         "VALUES (30, 5000, 1, ?, 'F30', 1, 72, 3, 5)",
         {dmy("14/06/2020")});
    // Deposit number 0 is how a receipt stored under the account alone looks. The listed TD row
    // has to find it, although its own key may name a deposit.
    receipt(7, 7, 30, 0, "20/06/2020", "20", false, "14/06/2020");
    // Comm_Idno is left out on purpose, and so is the agency, so the commit has to supply both.
    exec("INSERT INTO Comm_Recv (Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, Recv_Amt) "
         "VALUES (5, 21, 210, ?, 1000, ?, 1)",
         {dmy("12/06/2020"), dmy("20/06/2020")});
    // Unlike receipts() this shows a missing number as "-" and adds the agency, the two things a
    // commit is expected to fill in here.
    const auto stored = [] {
        std::vector<std::string> out;
        dao::Recordset r = gdbPos.openRecordset("SELECT * FROM Comm_Recv ORDER BY Comm_Idno",
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        for (; !r.eof(); r.moveNext())
            out.push_back((r.value("Comm_Idno").isNull() ? std::string("-")
                                                         : std::to_string(r.value("Comm_Idno").toLong())) +
                          " " + std::to_string(r.value("Scheme").toLong()) + "/" +
                          std::to_string(r.value("Schm_Idno").toLong()) + "/" +
                          std::to_string(r.value("Tran_Idno").toLong()) + " " +
                          r.value("Recv_Amt").toCurrency().toString() + " agency " +
                          std::to_string(r.value("Agnt_Sno").toLong()));
        r.close();
        return out;
    };
    // Refreshes before each commit, so the edits are built from the receipts as they now stand.
    // For receipts taken back the date and amount are passed as Null.
    const auto commitAll = [&](const char* amount, bool received) {
        const CommList l = refresh(everything());
        std::vector<CommReceiptEdit> edits;
        for (const CommRow& r : l.rows)
            edits.push_back({r.key, r.depoDate, r.depoAmt, received,
                             received ? Variant("21/06/2020") : Variant(dao::Null),
                             received ? Variant(amount) : Variant(dao::Null)});
        return commitReceipts(edits, table_->name(), kAgency);
    };
    ASSERT_EQ(commitAll("10", true), std::nullopt);
    ASSERT_EQ(commitAll("12.5", true), std::nullopt);
    // Receipt 7 keeps its number and its key with deposit 0. New numbers follow the largest, 7, in
    // list order: deposit 200 of the 11th takes 8, and the receipt without a number, of the 12th,
    // takes 9.
    EXPECT_EQ(stored(), (std::vector<std::string>{"7 7/30/0 12.5 agency 3", "8 5/20/200 12.5 agency 3",
                                                  "9 5/21/210 12.5 agency 3"}));
    const CommList l = refresh(everything());
    ASSERT_EQ(l.rows.size(), 3u);
    for (const CommRow& r : l.rows) EXPECT_EQ(r.recvAmt, rs("12.5")) << r.key.scheme << "/" << r.key.schmIdno;
    // Taken back: the receipt paired with each row goes, whatever key it was stored under.
    ASSERT_EQ(commitAll("", false), std::nullopt);
    // Nothing remains, so the receipts were found by the rows they are paired with and not by an
    // exact match of keys.
    EXPECT_TRUE(stored().empty());
}

// Two agencies of a group share the scheme file: a receipt is of the agency
// that records it; one of no known agency (0) is every agency's, so nothing
// drops out of sight.
TEST_F(CommMaintenance, InAGroupReceiptsAreTheirAgencysAndUnknownOnesEveryAgencys)
{
    // Today comes after every receipt it records.
    const dao::ClockScope today{dmy("31/07/2020")};
    // The destructor puts the two globals back even when an ASSERT leaves the test early, so later
    // tests do not start in group mode or under another agency.
    struct Group {
        ~Group()
        {
            gbGroupMode = false;
            gnAgntSno = 3;
        }
    } group;
    // Inserted directly because rdAccount always books to agency 3, and here the accounts must
    // belong to agencies 1 and 2.
    exec("INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno) "
         "VALUES (?, 1000, 1, ?, ?, 1, 71, ?)",
         {20, dmy("01/01/2020"), "R20", 1});
    exec("INSERT INTO RD_Main (RD_IdNo, Deno_Amt, Status, Pass_Date, Acnt_No, Brnc_Sno, Indv_Sno, Agnt_Sno) "
         "VALUES (?, 1000, 1, ?, ?, 1, 71, ?)",
         {30, dmy("01/01/2020"), "R30", 2});
    rdDeposit(20, 200, "12/06/2020", "1000");
    rdDeposit(30, 300, "12/06/2020", "1000");
    // Irregular receipts: 4 of no known agency, 5 of agency 1's.
    receipt(4, 5, kIrregularIdFrom, kIrregularIdFrom, "25/06/2020", "25", true, "15/06/2020");
    receipt(5, 5, kIrregularIdFrom + 1, kIrregularIdFrom + 1, "25/06/2020", "7", true, "15/06/2020");
    exec("UPDATE Comm_Recv SET Agnt_Sno = 1 WHERE Comm_Idno = ?", {5});
    // A plain 10 % with no cess and a minimum of 0, so the tax expected at the end is simply a
    // tenth of the receipts.
    gdbRates.execute("INSERT INTO TDS_Rate (Date_EFrom, Rate, ecRate, Min_TDSAmt) VALUES (?, 10, 0, 0)",
                     dao::opt::FailOnError, {dmy("01/04/2020")});

    gbGroupMode = true;
    // Sets the current agency and leaves it set, so the last call decides whose rows the next
    // refresh lists.
    const auto listedBy = [&](std::int16_t agency) {
        gnAgntSno = agency;
        std::vector<std::string> got = keys(refresh(everything()));
        std::sort(got.begin(), got.end());
        return got;
    };
    EXPECT_EQ(listedBy(1), (std::vector<std::string>{"5/20/200", "5/90000000/90000000", "5/90000001/90000001"}));
    // Receipt 4 of no known agency appears for both agencies, while receipt 5 appears for agency 1
    // alone.
    EXPECT_EQ(listedBy(2), (std::vector<std::string>{"5/30/300", "5/90000000/90000000"}));

    // Agency 2 receives its deposit's commission; agency 1 takes all of its own.
    CommList l = refresh(everything());
    const CommRow& own = rowOf(l, 5, 30);
    // The agency is passed to the commit and stored on the receipt; it is what the count further
    // down checks.
    ASSERT_EQ(commitReceipts({{own.key, own.depoDate, own.depoAmt, true, Variant("20/06/2020"), Variant("40")}},
                             table_->name(), 2),
              std::nullopt);
    gnAgntSno = 1;
    l = refresh(everything());
    // Of agency 1's rows only deposit 200 is unpaid. Had agency 2's deposit been in the list too,
    // its receipt could have been stored again under agency 1.
    ASSERT_EQ(commitReceipts(selectAllEdits(l.rows), table_->name(), 1), std::nullopt);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Schm_Idno = 30 AND Agnt_Sno = 2"), 1);
    EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Recv WHERE Schm_Idno = 20 AND Agnt_Sno = 1 AND Recv_Amt = 40"),
              1);

    // The yearly TDS of each: its own receipts and the unknown 25.
    const auto tdsOf = [&](bool groupMode, std::int16_t agency) {
        gbGroupMode = groupMode;
        gnAgntSno = agency;
        data::WorkTable tds(gdbPos, data::kRptWorkTablePrefix, tdsSummaryDesc());
        RebuildTDSSmry(gdbPos, tds.name());
        dao::Recordset r = gdbPos.openRecordset("SELECT Comm_Recv, TDS_DUD FROM " + dao::bracketName(tds.name()),
                                                dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
        std::vector<std::string> out;
        for (; !r.eof(); r.moveNext())
            out.push_back(r.value("Comm_Recv").toCurrency().toString() + " | " +
                          r.value("TDS_DUD").toCurrency().toString());
        r.close();
        return out;
    };
    EXPECT_EQ(tdsOf(true, 1), std::vector<std::string>{"72 | 7.2"});  // 40 + 7 + 25
    EXPECT_EQ(tdsOf(true, 2), std::vector<std::string>{"65 | 6.5"});  // 40 + 25
    // Outside group mode all four receipts count whatever their agency: 40 + 40 + 25 + 7 = 112.
    EXPECT_EQ(tdsOf(false, 1), std::vector<std::string>{"112 | 11.2"});
}

TEST_F(CommMaintenance, SelectAllFillsOnlyUnpaidRowsDeselectAllKeepsIrregularReceipts)
{
    fourStates();
    nsc(2, "11/06/2020", "0");  // nothing due: nothing to receive
    CommList l = refresh(everything());
    const std::vector<CommReceiptEdit> select = selectAllEdits(l.rows);
    // Of the six rows the three RD deposits have receipts, one row is an irregular receipt, and
    // the deposit of 0 has no due, which leaves NSC 1.
    ASSERT_EQ(select.size(), 1u);
    EXPECT_EQ(select[0].key, (CommKey{2, 1, 1}));
    ASSERT_EQ(commitReceipts(select, table_->name(), kAgency), std::nullopt);
    EXPECT_EQ(receipts(), (std::vector<std::string>{"1 5/20/200 20/06/2020 40", "2 5/21/210 20/06/2020 45",
                                                    "3 5/22/220 20/06/2020 30", "4 5/90000000/90000000 25/06/2020 25",
                                                    "5 2/1/1 10/06/2020 1.665"}));

    // The receipt just made has to be in the list for Deselect All to take it back, hence the
    // refresh.
    l = refresh(everything());
    ASSERT_EQ(commitReceipts(deselectAllEdits(l.rows), table_->name(), kAgency), std::nullopt);
    // An irregular receipt has no deposit from which it could be proposed again, so Deselect All
    // leaves it stored.
    EXPECT_EQ(receipts(), std::vector<std::string>{"4 5/90000000/90000000 25/06/2020 25"});
    l = refresh(everything());
    EXPECT_EQ(l.totals.iReceived, rs("25"));
    // All the dues are open again: 3 × 40 + 1.665.
    EXPECT_EQ(l.totals.iNotRecv, rs("121.665"));
}

// A deposit posted ahead of today can have had no commission paid on it yet:
// Select All leaves it, and records the others.
TEST_F(CommMaintenance, SelectAllLeavesADepositDatedAfterToday)
{
    const dao::ClockScope today{dmy("15/06/2020")};
    nsc(1, "10/06/2020", "333");
    nsc(2, "20/06/2020", "1000");
    const CommList l = refresh(everything());
    // The later deposit is still listed, since the period runs to 30 June; it is Select All that
    // passes it over.
    ASSERT_EQ(l.rows.size(), 2u);
    const std::vector<CommReceiptEdit> select = selectAllEdits(l.rows);
    ASSERT_EQ(select.size(), 1u);
    EXPECT_EQ(select[0].key, (CommKey{2, 1, 1}));
    ASSERT_EQ(commitReceipts(select, table_->name(), kAgency), std::nullopt);
    EXPECT_EQ(receipts(), std::vector<std::string>{"1 2/1/1 10/06/2020 1.665"});
}

TEST_F(CommMaintenance, TheWrongCommissionFilterComparesDueLessReceived)
{
    fourStates();
    struct Case {
        WrongCommFilter f;
        std::vector<std::string> rows;
    };
    // Due less received is 1.665 for the unpaid NSC, 0 for account 20, -5 for the overpaid 21 and
    // 10 for the short 22. A range from -5 to 1.665 therefore leaves out 22 alone, and both of its
    // ends are included.
    for (const Case& c : {
             Case{{CommOp::AtLeast, rs("10"), CommOp::None, {}, true}, {"5/22/220"}},
             Case{{CommOp::None, {}, CommOp::Equal, rs("0"), true}, {"5/20/200"}},
             Case{{CommOp::AtLeast, rs("-5"), CommOp::AtMost, rs("1.665"), true},
                  {"2/1/1", "5/20/200", "5/21/210"}},
             Case{{CommOp::NotEqual, rs("0"), CommOp::None, {}, false}, {"2/1/1", "5/21/210", "5/22/220"}},
             Case{{CommOp::None, {}, CommOp::None, {}, false}, {"2/1/1", "5/20/200", "5/21/210", "5/22/220"}},
         }) {
        CommRequest r = everything();
        // Setting the filter takes the irregular receipt off the list even when neither comparison
        // is chosen, as the last case shows.
        r.wrong = c.f;
        std::vector<std::string> got = keys(refresh(r));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.rows);
    }
    // Blanks around an operator are ignored, but the rest must be exactly an operator. Text with
    // more behind it gives None and so adds no condition.
    EXPECT_EQ(commOpOf(" >= "), CommOp::AtLeast);
    EXPECT_EQ(commOpOf(">= 0 OR 1=1"), CommOp::None);
}

TEST_F(CommMaintenance, SchemesPeriodFamilyAndSubscriber)
{
    fourStates();
    nsc(2, "13/06/2020", "500", 75, 3);  // KVP of client 75
    nsc(3, "01/07/2020", "500");         // after the period
    addClient(70, Date(), "Asha");
    addClient(71, Date(), "Bala");
    addClient(75, Date(), "Chandra");
    // Clients 70 and 75 become one family. Client 71, who holds the RD accounts, stays outside it.
    kd::gdbAgent.execute("UPDATE INDIVIDUAL SET Fmly_Sno = 9 WHERE Indv_Sno IN (70, 75)");
    struct Case {
        std::function<void(CommRequest&)> set;
        std::vector<std::string> rows;
    };
    // Switching RD off drops its irregular receipt as well, because that is stored under scheme 5.
    // A family leaves it out too, and a subscriber narrows the family further.
    for (const Case& c : std::vector<Case>{
             {[](CommRequest& r) { r.nsc = false; }, {"3/2/2", "5/20/200", "5/21/210", "5/22/220", "5/90000000/90000000"}},
             {[](CommRequest& r) { r.rd = false; r.kvp = false; }, {"2/1/1"}},
             {[](CommRequest& r) { r.family = 9; }, {"2/1/1", "3/2/2"}},
             {[](CommRequest& r) { r.family = 9; r.subscriber = 75; }, {"3/2/2"}},
             {[](CommRequest& r) { r.family = 12; }, {}},  // no members
             {[](CommRequest& r) { r.upto = dmy("10/06/2020"); }, {"2/1/1"}},
         }) {
        CommRequest r = everything();
        c.set(r);
        std::vector<std::string> got = keys(refresh(r));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.rows);
    }
    CommRequest r = everything();
    r.from.reset();
    EXPECT_TRUE(refresh(r).rows.empty());  // a period needs both dates
}

// An irregular receipt kept without its deposit's date (the zero date or
// none) is listed in the period of its receipt, where the TDS counts it; one
// with a deposit date keeps to that date.
TEST_F(CommMaintenance, AnIrregularReceiptWithoutADepositDateIsListedByItsReceiptDate)
{
    // Received on 2 July for a deposit of 15 June, so it tells apart listing by deposit date and
    // by receipt date.
    receipt(4, 5, kIrregularIdFrom, kIrregularIdFrom, "02/07/2020", "25", true, "15/06/2020");
    exec("INSERT INTO Comm_Recv (Comm_Idno, Scheme, Schm_Idno, Tran_Idno, Depo_Date, Depo_Amt, Recv_Date, Recv_Amt, "
         "IsExtra) VALUES (5, 0, ?, ?, ?, 0, ?, 60, True), (6, 0, ?, ?, NULL, 0, ?, 9, True)",
         {kIrregularIdFrom + 1, kIrregularIdFrom + 1, Date(), dmy("18/06/2020"), kIrregularIdFrom + 2,
          kIrregularIdFrom + 2, dmy("01/07/2020")});
    // June holds 60 and 25, together 85. July has only the 9, although the 25 was received in
    // July. From 19 June nothing is left, as the 60 goes by its receipt on the 18th and the 25 by
    // its deposit on the 15th.
    const struct {
        const char* from;
        const char* upto;
        std::vector<std::string> rows;
        const char* irregular;
    } cases[] = {
        {"01/06/2020", "30/06/2020", {"0/90000001/90000001", "5/90000000/90000000"}, "85"},
        {"01/07/2020", "31/07/2020", {"0/90000002/90000002"}, "9"},
        {"18/06/2020", "18/06/2020", {"0/90000001/90000001"}, "60"},
        {"19/06/2020", "30/06/2020", {}, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " - " + c.upto);
        CommRequest r = everything();
        r.from = dmy(c.from);
        r.upto = dmy(c.upto);
        const CommList l = refresh(r);
        std::vector<std::string> got = keys(l);
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, c.rows);
        EXPECT_EQ(l.totals.iIrRegular, rs(c.irregular));
        EXPECT_EQ(l.totals.iReceived, rs(c.irregular));
    }
}

TEST_F(CommMaintenance, TwoWindowsOnTwoConnectionsKeepTheirOwnRows)
{
    fourStates();
    // A second connection to the same file stands in for another window, so both work tables exist
    // side by side in one database.
    dao::Database other = dao::Engine::instance().defaultWorkspace().openDatabase(gdbPos.name());
    {
        // The inner block ends the life of this table before its connection is closed below.
        data::WorkTable theirs(other, data::kRptWorkTablePrefix, commSummaryDesc());
        ASSERT_NE(theirs.name(), table_->name());
        const std::size_t mine = refresh(everything()).rows.size();
        CommRequest rdOnly = everything();
        rdOnly.nsc = rdOnly.kvp = false;
        // Ending on the 12th also drops the irregular receipt of the 15th, which leaves the three
        // RD deposits.
        rdOnly.upto = dmy("12/06/2020");
        // Their rebuild empties their table only.
        std::vector<std::string> got = keys(refreshComm(rdOnly, theirs.name(), other));
        std::sort(got.begin(), got.end());
        EXPECT_EQ(got, (std::vector<std::string>{"5/20/200", "5/21/210", "5/22/220"}));
        // Read without a refresh, so it shows the rows as they stood while the other window
        // rebuilt its own table.
        EXPECT_EQ(readCommList(everything(), table_->name()).rows.size(), mine);
        EXPECT_EQ(mine, 5u);
        // The rows went to the two work tables and none to the table Comm_Smry.
        EXPECT_EQ(countOf("SELECT Count(*) AS N FROM Comm_Smry"), 0);
    }
    other.close();
}

TEST(CommReportChoice, ByTheCertificateBoxThenTheStates)
{
    struct Case {
        bool sas;
        CommStates states;
        std::int16_t number;
        const char* title;
    };
    // The certificate box goes before the states. After that any choice that includes wrong
    // receipts uses report 1254 and differs by title only, while the other three choices have a
    // report each.
    for (const Case& c : {
             Case{true, {true, false, false}, 1276, ""},
             Case{false, {true, true, true}, 1254, "Commission Summary"},
             Case{false, {false, true, true}, 1254, "Commission Received"},
             Case{false, {true, true, false}, 1257, "Commission Correct Received Or Not Received"},
             Case{false, {true, false, true}, 1254, "Commission Wrong Received or Not Received"},
             Case{false, {false, false, true}, 1254, "Wrong Commission Report"},
             Case{false, {false, true, false}, 1256, "Correct Commission Received"},
             Case{false, {true, false, false}, 1255, "Commission Not Received"},
         }) {
        const std::optional<CommReport> r = commReportOf(c.sas, c.states);
        ASSERT_TRUE(r) << c.title;
        EXPECT_EQ(r->number, c.number) << c.title;
        EXPECT_EQ(r->title, c.title);
    }
    // With no box ticked there is no report to choose, and the result is empty.
    EXPECT_FALSE(commReportOf(false, {}));
}

TEST(SasCertificate, MonthThenYearInRange)
{
    struct Case {
        int month, year;
        std::optional<std::string> says;
    };
    // The month is looked at first, so month 0 with the year 1949 complains of the month. Years
    // from 1950 to 2050 are accepted, both ends included.
    for (const Case& c : {
             Case{0, 1949, "Invalid Month Selection..."},
             Case{13, 2020, "Invalid Month Selection..."},
             Case{1, 1949, "Invalid Year Selection..."},
             Case{12, 2051, "Invalid Year Selection..."},
             Case{1, 1950, std::nullopt},
             Case{12, 2050, std::nullopt},
         })
        EXPECT_EQ(sasCertificateProblem(c.month, c.year), c.says) << c.month << " " << c.year;
}

}  // namespace
}  // namespace kd::commission
