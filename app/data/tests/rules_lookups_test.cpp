// The look-ups every scheme form calls, on scratch files: duplicate account
// numbers, account numbers by id, ASLAAS serials, client lists, family
// report fields, cash limits, banks, names on an open table, RD growth and
// the text helpers.

#include "lookup_fixture.h"
#include "schema_fixture.h"

#include <kd/data/account_entry.h>
#include <kd/data/db_helpers.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rules_lookups.h>
#include <kd/data/scheme_tables.h>

#include <dao/error.h>
#include <dao/text.h>

namespace kd::data {
namespace {

using namespace modNSC_Get;
using dao::Currency;
using dao::Date;

// The parse result is used without a check, so pass only texts that are valid amounts.
Currency cur(const char* text) { return *Currency::parse(text); }

// Gives each test a newly created scheme file with empty tables and selects agency 3. The serial
// look-ups depend on that selection, while the group number does not.
class RulesLookupTest : public kd::data::testing::LookupFixture {
protected:
    void SetUp() override {
        LookupFixture::SetUp();
        gdbPos = ws().createDatabase(gsDataFolder + "/POS03.QDW");
        // Zero means that the tables were made. On another answer the assertion ends the set-up
        // and googletest does not run the test body.
        ASSERT_EQ(createSchemeFileTables(gdbPos), 0);
        gnSelAgntSno = 3;
    }
    void TearDown() override {
        // Only the test on dated rates opens this file, so the handle may be empty here. It is
        // closed and replaced before the base tear-down, so the next test does not start with an
        // old handle.
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        LookupFixture::TearDown();
    }
    // Tax rate and branch are fixed because the serials checked here do not depend on them. The
    // last two arguments are the group's serial within its day and within its month, and they are
    // stored as given, without a check against the other rows.
    static void addGroup(int grp, Date day, int agency, int daySerial, int monthSerial) {
        gdbPos.execute(
            "INSERT INTO RD_Aslass_Grp (Form_Grp, Depo_Date, TDS_RATE, Agnt_Sno, Brnc_Sno, Form_Grp_SrNo, "
            "Form_Grp_Month_SrNo) VALUES (?, ?, 0, ?, 1, ?, ?)",
            dao::opt::FailOnError, {grp, day, agency, daySerial, monthSerial});
    }
};

// A number counts as taken when another id holds it in the same branch. The five schemes share one
// signature, so the same cases run against each table through a function pointer.
TEST_F(RulesLookupTest, AccountNumberTakenOnlyByAnotherAccountOfTheSameBranch) {
    // Table and column names cannot be bound as parameters and are joined into the statement. The
    // values are bound, which is why O'Neil can be stored without doubling the quote.
    const auto add = [](const char* table, const char* idCol, const char* numCol, int id, const std::string& number,
                        int branch) {
        gdbPos.execute(std::string("INSERT INTO ") + table + " (" + idCol + ", " + numCol + ", Brnc_Sno) VALUES (?, ?, ?)",
                       dao::opt::FailOnError, {id, number, branch});
    };
    struct Scheme {
        const char* table;
        const char* idCol;
        const char* numCol;
        bool (*exists)(const std::string&, std::int32_t, std::int16_t);
    };
    for (const Scheme& s : {Scheme{"RD_Main", "RD_IdNo", "Acnt_No", RDAcntNoExists},
                            Scheme{"FD_Main", "FD_IdNo", "Acnt_No", FDAcntNoExists},
                            Scheme{"MIS_Main", "MIS_IdNo", "Acnt_No", MISAcntNoExists},
                            Scheme{"PPF_Main", "PPF_Idno", "Acnt_No", PPFAcntNoExists},
                            Scheme{"NscKvpTransaction", "Trans_Sno", "NK_RegNo", NKRegNoExists}}) {
        // Both rows are in branch 4. Asking as id 9 finds them as another's, while asking as id 7
        // must pass over the account's own number, or an account could not be saved again
        // unchanged.
        add(s.table, s.idCol, s.numCol, 7, "101", 4);
        add(s.table, s.idCol, s.numCol, 8, "O'Neil", 4);
        struct Case {
            std::string number;
            int ownId, branch;
            bool taken;
        };
        // In the last case the whole text is one number that nobody has. If it became part of the
        // statement, its OR would match the stored rows and the answer would be true.
        for (const Case& c : {
                 Case{"101", 9, 4, true},       // another account of branch 4 has it
                 Case{"101", 7, 4, false},      // the account itself
                 Case{"101", 9, 5, false},      // other branch
                 Case{"102", 9, 4, false},      // other number
                 Case{"O'Neil", 9, 4, true},    // a quote is just a character
                 Case{"O'Neil' OR '1'='1", 9, 4, false},
             })
            EXPECT_EQ(s.exists(c.number, c.ownId, static_cast<std::int16_t>(c.branch)), c.taken)
                << s.table << " " << c.number << " id " << c.ownId << " branch " << c.branch;
    }
}

// The column description decides how far a number must be unique. SB and SCSS numbers are compared
// within the branch passed as the last argument; for certificates that argument changes nothing,
// so C1 is taken for branch 5 and for 0 alike.
TEST_F(RulesLookupTest, ANumberIsTakenWithinItsColumnOrOverTheWholeTable) {
    gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_No, Brnc_Sno) VALUES (7, 'S1', 4)", dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO SCSS_MAIN (SCSS_IdNo, Acnt_No, Brnc_Sno) VALUES (7, 'S1', 4)", dao::opt::FailOnError);
    gdbPos.execute("INSERT INTO NscKvpBookIssue (Trans_Sno, NK_Sno, NK_PageNo) VALUES (7, 1, 'C1')",
                   dao::opt::FailOnError);
    // This row belongs to purchase 8 and has no number. Purchase 9 asking with an empty text must
    // not meet it, or two purchases without a number would block each other.
    gdbPos.execute("INSERT INTO NscKvpBookIssue (Trans_Sno, NK_Sno, NK_PageNo) VALUES (8, 2, NULL)",
                   dao::opt::FailOnError);
    struct Case {
        const char* what;
        NumberColumn where;
        std::string number;
        int ownId, within;
        bool taken;
    };
    for (const Case& c : {
             Case{"SB, same branch", kSBAcntNo, "S1", 9, 4, true},
             Case{"SB, another branch", kSBAcntNo, "S1", 9, 5, false},
             Case{"SB, the account itself", kSBAcntNo, "S1", 7, 4, false},
             Case{"SCSS, same branch", kSCSSAcntNo, "S1", 9, 4, true},
             Case{"SCSS, another number", kSCSSAcntNo, "S2", 9, 4, false},
             Case{"certificate, whatever branch is given", kNKCertificateNo, "C1", 9, 5, true},
             Case{"certificate of the purchase itself", kNKCertificateNo, "C1", 7, 0, false},
             Case{"text compares case aside, as the engine compares it", kNKCertificateNo, "c1", 9, 0, true},
             Case{"a certificate without a number holds none", kNKCertificateNo, "", 9, 0, false},
         })
        EXPECT_EQ(NumberTaken(gdbPos, c.where, c.number, c.ownId, c.within), c.taken) << c.what;
}

// Checking and writing belong in one transaction. RefusedAccountWrite runs both, gives back the
// refusal text when the number is taken, and gives nothing when the write went through.
TEST_F(RulesLookupTest, ATakenNumberIsRefusedOnlyInsideAWriteTransaction) {
    gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_No, Brnc_Sno) VALUES (7, 'S1', 4)", dao::opt::FailOnError);
    const char* const refusal = "Invalid Account No!! Duplicate a/c no not allowed";
    // Outside a transaction the answer could be stale before the write: a program fault.
    EXPECT_THROW(RefuseTakenNumber(gdbPos, kSBAcntNo, "S2", 9, 4, refusal), std::logic_error);

    // The check stands before the insert. The other way round, the new row would already be in the
    // table when the number is looked up.
    const auto refusedWith = [&](const std::string& number, int ownId) {
        return RefusedAccountWrite(gdbPos, [&] {
            RefuseTakenNumber(gdbPos, kSBAcntNo, number, ownId, 4, refusal);
            gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_No, Brnc_Sno) VALUES (?, ?, 4)", dao::opt::FailOnError,
                           {ownId, number});
        });
    };
    EXPECT_EQ(refusedWith("S1", 9), std::optional<std::string>(refusal));
    EXPECT_EQ(refusedWith("S2", 9), std::nullopt);
    EXPECT_EQ(refusedWith("", 10), std::nullopt) << "an empty number is never taken";
    dao::Recordset rs = gdbPos.openRecordset("SELECT Count(*) AS N FROM SB_Main", dao::RecordsetType::Snapshot,
                                             dao::opt::ReadOnly);
    // The three rows are account 7 from the start, 9 with S2 and 10 with an empty number. Account
    // 9 could be written at the second try because the refused first one left no row.
    EXPECT_EQ(rs.value("N").toLong(), 3) << "the refused write went back";
    rs.close();
}

// Each table holds id 3 with a text of its own, so the answer shows which table a scheme number
// leads to. Schemes 2 and 3 share the certificate table. An unknown id, such as 4 for scheme 5,
// gives an empty text, as do schemes 4, 10 and 11.
TEST_F(RulesLookupTest, AccountNumberById) {
    gdbPos.execute("INSERT INTO SB_Main (SB_IdNo, Acnt_No) VALUES (3, 'SB-3')");
    gdbPos.execute("INSERT INTO NscKvpTransaction (Trans_Sno, NK_RegNo) VALUES (3, 'NK-3')");
    gdbPos.execute("INSERT INTO RD_Main (RD_IdNo, Acnt_No) VALUES (3, 'RD-3')");
    gdbPos.execute("INSERT INTO PPF_Main (PPF_Idno, Acnt_No) VALUES (3, 'PPF-3')");
    gdbPos.execute("INSERT INTO FD_Main (FD_IdNo, Acnt_No) VALUES (3, 'TD-3')");
    gdbPos.execute("INSERT INTO MIS_Main (MIS_IdNo, Acnt_No) VALUES (3, 'MIS-3')");
    struct Case {
        int scheme, id;
        std::string want;
    };
    for (const Case& c : {Case{1, 3, "SB-3"}, Case{2, 3, "NK-3"}, Case{3, 3, "NK-3"}, Case{5, 3, "RD-3"},
                          Case{6, 3, "PPF-3"}, Case{7, 3, "TD-3"}, Case{8, 3, "MIS-3"}, Case{5, 4, ""},
                          Case{9, 42, ""} /* Daily RD: its package gives the number */, Case{4, 3, ""}, Case{10, 3, ""},
                          Case{11, 3, ""}})
        EXPECT_EQ(GetAcntNoById(static_cast<std::uint8_t>(c.scheme), c.id), c.want) << c.scheme << "/" << c.id;
}

// Three numberings run side by side, each giving the highest number so far plus one. The group
// number runs over all agencies and dates, the day serial within one agency and date, and the
// month serial within one agency, month and year. With no rows, each starts at 1.
TEST_F(RulesLookupTest, AslaasGroupNumbersAndSerials) {
    EXPECT_EQ(NextAslassGrp(), 1);
    EXPECT_EQ(NextAslassGrpSrNo(Date::fromYmd(2025, 3, 9)), 1);
    EXPECT_EQ(NextAslassGrpMonthSrNo(Date::fromYmd(2025, 3, 20)), 1);

    addGroup(4, Date::fromYmd(2025, 3, 2), 3, 1, 1);
    addGroup(5, Date::fromYmd(2025, 3, 9), 3, 1, 2);
    addGroup(6, Date::fromYmd(2025, 3, 9), 3, 2, 3);
    addGroup(7, Date::fromYmd(2024, 3, 9), 3, 5, 9);   // March of another year
    addGroup(9, Date::fromYmd(2025, 3, 9), 8, 7, 8);   // another agency
    addGroup(3, Date::fromYmd(2025, 4, 1), 3, 4, 6);

    // The highest group is 9. It belongs to agency 8 and still counts, so the next is 10, although
    // agency 3 is selected.
    EXPECT_EQ(NextAslassGrp(), 10);
    struct Day {
        Date date;
        int next;
    };
    // On 9 March 2025 agency 3 has serials 1 and 2, so the next is 3; agency 8's serial 7 on that
    // day is passed over. The entry at 15:30 gives the same answer, so the time of day must not
    // take part in the comparison.
    for (const Day& d : {Day{Date::fromYmd(2025, 3, 9), 3}, Day{Date::fromYmd(2025, 3, 10), 1},
                         Day{Date::fromYmd(2025, 3, 2), 2}, Day{Date::fromYmdHms(2025, 3, 9, 15, 30, 0), 3}})
        EXPECT_EQ(NextAslassGrpSrNo(d.date), d.next) << d.date.toDmy();
    // The day within the month does not matter. March 2025 has 3 as its highest month serial and
    // gives 4, March 2024 has 9 and gives 10, April has 6 and gives 7, and May has none and gives
    // 1.
    for (const Day& d : {Day{Date::fromYmd(2025, 3, 20), 4}, Day{Date::fromYmd(2024, 3, 1), 10},
                         Day{Date::fromYmd(2025, 5, 1), 1}, Day{Date::fromYmd(2025, 4, 30), 7}})
        EXPECT_EQ(NextAslassGrpMonthSrNo(d.date), d.next) << d.date.toDmy();

    EXPECT_EQ(GetAslassGrpSrNo(6), 2);
    EXPECT_EQ(GetAslassGrpMonthSrNo(6), 3);
    EXPECT_EQ(GetAslassGrpSrNo(9), 0);  // another agency's group
    EXPECT_EQ(GetAslassGrpMonthSrNo(42), 0);
    // The selected agency is read at each call: group 9, which gave 0 a moment ago, now gives its
    // serial 7.
    gnSelAgntSno = 8;
    EXPECT_EQ(GetAslassGrpSrNo(9), 7);
    EXPECT_EQ(NextAslassGrpSrNo(Date::fromYmd(2025, 3, 9)), 8);
    EXPECT_EQ(NextAslassGrp(), 10);  // one numbering for every agency

    // Serials stored empty count as none.
    gdbPos.execute("UPDATE RD_Aslass_Grp SET Form_Grp_SrNo = Null, Form_Grp_Month_SrNo = Null WHERE Form_Grp = 9");
    EXPECT_EQ(GetAslassGrpSrNo(9), 0);
    // Group 9 is the only one agency 8 has on this day. With its serial emptied, the count starts
    // at 1 again instead of going on from 8.
    EXPECT_EQ(NextAslassGrpSrNo(Date::fromYmd(2025, 3, 9)), 1);
}

// A deposit still carrying the number of a group whose row was lost keeps
// that number from being given to a new group.
TEST_F(RulesLookupTest, NextGroupNumberIsAboveTheDepositsNumbersToo) {
    addGroup(4, Date::fromYmd(2025, 3, 2), 3, 1, 1);
    gdbPos.execute("INSERT INTO RD_Tran (RD_Idno, Tran_Idno, Tran_Type, Form_Grp) VALUES (1, 1, 1, 11)",
                   dao::opt::FailOnError);
    // The group table alone would give 5. The deposit carries 11, which is higher, so the next
    // number is 12.
    EXPECT_EQ(NextAslassGrp(), 12);
    // The form that is handed the database gives the same answer as the one without arguments.
    EXPECT_EQ(NextAslassGrp(gdbPos), 12);
    gdbPos.execute("UPDATE RD_Tran SET Form_Grp = 0", dao::opt::FailOnError);
    // With the deposit's number set to 0 only group 4 is left to count, and the next is 5.
    EXPECT_EQ(NextAslassGrp(), 5);
}

// 255 is the highest serial of a day, so the next request throws and does not start over at a
// number already given out. The month serial has more room and goes on to 256.
TEST_F(RulesLookupTest, A256thGroupOfADayIsRefusedNotWrapped) {
    addGroup(1, Date::fromYmd(2025, 3, 9), 3, 255, 255);
    EXPECT_THROW(NextAslassGrpSrNo(Date::fromYmd(2025, 3, 9)), dao::Error);
    EXPECT_EQ(NextAslassGrpMonthSrNo(Date::fromYmd(2025, 3, 9)), 256);
}

// The ids are joined with a comma and a blank, ready to stand between the brackets of an SQL IN.
// Empty brackets would be a syntax error, so a family without clients gives "0".
TEST_F(RulesLookupTest, ClientListsForInLists) {
    addFamily(1, "Sharma");
    addFamily(2, "Verma");
    addIndividual(12, "Asha", 1);
    addIndividual(15, "Ravi", 1);
    addIndividual(20, "Anil", 1);
    addIndividual(21, "Mohan", 2);
    EXPECT_EQ(GetFamilyIndvList(1), "12, 15, 20");
    EXPECT_EQ(GetFamilyIndvList(2), "21");
    EXPECT_EQ(GetFamilyIndvList(3), "0");

    const auto place = [](int indv, int city, int locality) {
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_City = ?, City_Locat = ? WHERE Indv_Sno = ?",
                         dao::opt::FailOnError, {city, locality, indv});
    };
    place(12, 5, 1);
    place(15, 5, 2);
    // Client 20 is stored with locality -1, the same value the calls below pass in place of a
    // locality.
    place(20, 6, -1);
    place(21, 7, 1);
    struct Case {
        int city, locality;
        std::string want;
    };
    // When city and locality are both given, a client must match both: 5/1 gives only 12. When one
    // of them is -1, matching either is enough: 5/-1 gives 12 and 15 by their city and 20 by its
    // stored locality -1, and -1/1 gives 12 and 21 by locality.
    for (const Case& c : {Case{5, 1, "12"}, Case{5, 2, "15"}, Case{5, -1, "12, 15, 20"}, Case{-1, 1, "12, 21"},
                          Case{6, 1, "0"}, Case{8, 3, "0"}})
        EXPECT_EQ(GetCityIndvList(static_cast<std::int16_t>(c.city), static_cast<std::int16_t>(c.locality)), c.want)
            << c.city << "/" << c.locality;
}

// Field names are matched without regard to case. The result tells whether the field is known, not
// whether it has a value: the fourth address line is Null, yet it gives true and an empty text.
TEST_F(RulesLookupTest, FamilyReportFields) {
    addFamily(4, "Sharma", "Ji");
    gdbAgent.execute(
        "UPDATE FAMILY SET Fmly_Add1 = 'House 1', Fmly_Add2 = 'Lane 2', Fmly_Add3 = 'Agra', Fmly_Add4 = Null, "
        "Fmly_PhnR = '2345' WHERE Fmly_Sno = 4");
    struct Case {
        std::string field;
        bool known;
        std::string want;
    };
    for (const Case& c : {Case{"FMLYNAME", true, "Sharma Ji"}, Case{"fmlyaddr2", true, "Lane 2"},
                          Case{"FmlyAddr1", true, "House 1"}, Case{"FMLYADDR3", true, "Agra"},
                          Case{"FMLYADDR4", true, ""}, Case{"FMLYPHONE", true, "2345"}, Case{"FMLYCITY", false, ""},
                          Case{"", false, ""}}) {
        // The old text shows that the value is overwritten in each case. An unknown field also
        // clears it, so a report cannot print what the previous field left behind.
        std::string value = "stale";
        EXPECT_EQ(GetFamilyFldValue(4, c.field, value), c.known) << c.field;
        EXPECT_EQ(value, c.want) << c.field;
    }
    std::string value = "stale";
    // A family without a row gives false even for a known field, and clears the value as well.
    EXPECT_FALSE(GetFamilyFldValue(99, "FMLYNAME", value));
    EXPECT_EQ(value, "");
}

// The limit is kept per scheme and account type. The first row goes in before the upgrade and so
// names no type; the upgrade adds the column and gives that row type 2.
TEST_F(RulesLookupTest, CashLimitsAfterTheOldTableIsUpgraded) {
    // A file from before account types, opened: its limit is for MIS, type 2.
    gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit) VALUES (8, 5000)");
    DBCreate::UpgradeSchemeFile(gdbPos);
    EXPECT_TRUE(HasCashLimit(8, 2));
    EXPECT_TRUE(gdbPos.tableDef("CASH_LIMIT").hasField("Ac_Type"));
    dao::Recordset rs = gdbPos.openRecordset("SELECT Schm_Idno, Cash_Limit, Ac_Type FROM CASH_LIMIT");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.value("Schm_Idno").toLong(), 8);
    EXPECT_EQ(rs.value("Cash_Limit").toCurrency(), Currency::fromWhole(5000));
    EXPECT_EQ(rs.value("Ac_Type").toLong(), 2);
    rs.close();

    // Both rows exist but hold no usable limit, one Null and one zero. They separate the two
    // questions: HasCashLimit says yes because a row is there, while IsWithinCashLimit still says
    // no.
    gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Ac_Type, Cash_Limit) VALUES (11, 2, Null), (2, 2, 0)");
    struct Case {
        int scheme, type;
        const char* amount;
        bool has, within;
    };
    // The limit itself is still allowed: 5000 passes and 5000.01 does not. An amount of 0 against
    // a limit of 0 would pass a plain comparison, so a limit of zero has to be turned down
    // separately.
    for (const Case& c : {
             Case{8, 2, "5000", true, true},
             Case{8, 2, "5000.01", true, false},
             Case{8, 2, "0", true, true},
             Case{8, 3, "1", false, false},  // only type 2 has a row
             Case{3, 2, "1", false, false},
             Case{11, 2, "0", true, false},  // a Null limit admits nothing
             Case{2, 2, "0", true, false},   // nor does a zero one
         }) {
        EXPECT_EQ(HasCashLimit(c.scheme, static_cast<std::int16_t>(c.type)), c.has) << c.scheme << "/" << c.type;
        EXPECT_EQ(IsWithinCashLimit(c.scheme, static_cast<std::int16_t>(c.type), cur(c.amount)), c.within)
            << c.scheme << "/" << c.type << " " << c.amount;
    }
}

// The checks read; the layout is the opening's business.
TEST_F(RulesLookupTest, CashLimitChecksChangeNoLayout) {
    // The name is the file's path, needed to read the schema cookie, a counter in the file that
    // changes with its table layout.
    const std::string file = gdbPos.name();
    gdbPos.execute("INSERT INTO CASH_LIMIT (Schm_Idno, Cash_Limit) VALUES (8, 5000)");
    // A file that skipped the opening's upgrade: the check fails and leaves
    // the table as it is.
    const std::uint32_t asCreated = testing::schemaCookie(file);
    // Both checks need the Ac_Type column, which is absent until the upgrade. They pass the error
    // on and do not add the column themselves.
    EXPECT_THROW(HasCashLimit(8, 2), dao::Error);
    EXPECT_THROW(IsWithinCashLimit(8, 2, cur("1")), dao::Error);
    EXPECT_FALSE(gdbPos.tableDef("CASH_LIMIT").hasField("Ac_Type"));
    EXPECT_EQ(testing::schemaCookie(file), asCreated);

    DBCreate::UpgradeSchemeFile(gdbPos);
    const std::uint32_t upgraded = testing::schemaCookie(file);
    ASSERT_NE(upgraded, asCreated);  // the cookie does see a layout change
    EXPECT_TRUE(HasCashLimit(8, 2));
    EXPECT_FALSE(HasCashLimit(8, 3));
    EXPECT_TRUE(IsWithinCashLimit(8, 2, cur("5000")));
    EXPECT_FALSE(IsWithinCashLimit(8, 2, cur("5000.01")));
    // The cookie is compared again after four checks on the upgraded table, so successful checks
    // are shown to leave the layout alone as well.
    EXPECT_EQ(testing::schemaCookie(file), upgraded);
}

// Name and number must belong to the same bank. The whole name is compared, case aside: "STATE
// BANK" matches 1, but "State" does not, and "state bank" does not match 2. An unknown number has
// an empty name.
TEST_F(RulesLookupTest, BanksByNameAndNumber) {
    // The table is emptied first, so numbers 1 and 2 are free for the insert and number 3 is sure
    // to be missing.
    gdbCommon.execute("DELETE FROM Bank_Mast");
    gdbCommon.execute(
        "INSERT INTO Bank_Mast (Bank_Sno, Bank_Code, Bank_Name) VALUES (1, 'SBI', 'State Bank'), "
        "(2, 'PNB', 'Punjab National Bank')");
    EXPECT_TRUE(BankNameMatchesSno("STATE BANK", 1));
    EXPECT_TRUE(BankNameMatchesSno("State Bank", 1));
    EXPECT_FALSE(BankNameMatchesSno("state bank", 2));
    EXPECT_FALSE(BankNameMatchesSno("State", 1));
    EXPECT_FALSE(BankNameMatchesSno("", -1));
    EXPECT_EQ(GetBankName(2), "Punjab National Bank");
    EXPECT_EQ(GetBankName(3), "");
}

// The caller's table is open on an index by name while the look-up goes by number. Whether the
// number is found or not, the caller's index must be in force afterwards, or its next move or seek
// would follow another order.
TEST_F(RulesLookupTest, NamesOnAnOpenTableLeaveItsIndex) {
    addIndividual(5, "Asha");
    dao::Recordset people = gdbAgent.openRecordset("INDIVIDUAL", dao::RecordsetType::Table);
    people.setIndex("O_INDV_NAME");
    EXPECT_EQ(GetIndvName(people, 5), "Asha");
    EXPECT_EQ(dao::upper(people.index()), "O_INDV_NAME");
    EXPECT_EQ(GetIndvName(people, 6), "");
    EXPECT_EQ(dao::upper(people.index()), "O_INDV_NAME");
    people.close();

    gdbCommon.execute("INSERT INTO BranchMaster (Brnc_Sno, Brnc_Name) VALUES (44, 'Saket')");
    dao::Recordset branches = gdbCommon.openRecordset("BranchMaster", dao::RecordsetType::Table);
    branches.setIndex("O_BRNC_NAME");
    EXPECT_EQ(GetBrncName(branches, 44), "Saket");
    EXPECT_EQ(GetBrncName(branches, 45), "");
    EXPECT_EQ(dao::upper(branches.index()), "O_BRNC_NAME");
    branches.close();
}

// The yearly rate is divided by four and applied once a quarter, with the balance rounded to four
// decimals each time. 7.5% is 1.875% a quarter: 1000 grows to 1018.75, then 1037.8516, and comes
// back as 1038. With no quarters only the final rounding to rupees is left.
TEST_F(RulesLookupTest, RdGrowthOverQuarters) {
    // The worked example: 1000 at 8% grows 1020, 1040.40, 1061.208, 1082.4322 (the last
    // quarter's 21.22416 taken as 21.2242), returned in whole rupees.
    struct Compound {
        const char* balance;
        float rate;
        int quarters;
        const char* want;
    };
    for (const Compound& c : {Compound{"1000", 8.0f, 4, "1082"}, Compound{"1000", 8.0f, 1, "1020"},
                              Compound{"1000.5", 8.0f, 0, "1000"},  // a half goes to the even rupee
                              Compound{"1001.5", 8.0f, 0, "1002"}, Compound{"1000", 7.5f, 2, "1038"}})
        EXPECT_EQ(CompoundQuarters(cur(c.balance), c.rate, static_cast<std::uint8_t>(c.quarters)), cur(c.want))
            << c.balance << " " << c.rate << " " << c.quarters;
}

// The rate used is the one with the latest starting date that is not after the given day. Because
// the rows are stored out of order, taking the first or last row of the table would give a wrong
// rate.
TEST_F(RulesLookupTest, RdGrowthTakesTheRateInForceByDate) {
    gdbRates = ws().createDatabase(gsDataFolder + "/RATES.MDB");
    createDescribedTable(gdbRates, *rates::ratesTable("RDIntRates"));
    // Stored out of date order on purpose.
    for (const auto& [date, rate] : {std::pair{Date::fromYmd(2012, 4, 1), 8.4}, std::pair{Date::fromYmd(2002, 3, 1), 8.0},
                                     std::pair{Date::fromYmd(2011, 12, 1), 8.0}, std::pair{Date::fromYmd(2005, 1, 1), 7.5}})
        gdbRates.execute("INSERT INTO RDIntRates (Date_wef, RD_INTRATES) VALUES (?, ?)", dao::opt::FailOnError,
                         {date, rate});
    struct Case {
        Date on;
        const char* want;
    };
    // 30/11/2011 is the day before a new rate starts, so the 7.5% of 2005 still holds. On
    // 01/04/2012 the new rate already counts: 2.1% a quarter makes 1086.68, which is 1087 in whole
    // rupees.
    for (const Case& c : {
             Case{Date::fromYmd(2003, 6, 1), "1082"},    // 8%
             Case{Date::fromYmd(2011, 11, 30), "1077"},  // 7.5%: 1000 * 1.01875^4 = 1077.13
             Case{Date::fromYmd(2012, 4, 1), "1087"},    // 8.4% from its first day
         })
        EXPECT_EQ(GetRDValueAfterQuarters(c.on, Currency::fromWhole(1000), 4), cur(c.want)) << c.on.toDmy();
    // The earliest rate starts on 01/03/2002. A day before that has no rate, and this is an error,
    // not growth at zero per cent.
    EXPECT_THROW(GetRDValueAfterQuarters(Date::fromYmd(2001, 1, 1), Currency::fromWhole(1000), 4), dao::Error);
}

// Trailing blanks of a line are cut and leading ones kept. A later line goes in with one blank
// before it unless it is blank itself, so an empty first line leaves the result starting with a
// blank.
TEST(RulesTextHelpers, JoinAddressLines) {
    struct Case {
        std::string a1, a2, a3, a4, want;
    };
    for (const Case& c : {
             Case{"12 Mall Rd  ", "", "Agra", "", "12 Mall Rd Agra"},
             Case{"", "Lane 2", "Agra", "UP", " Lane 2 Agra UP"},
             Case{"  House", "Lane  ", "   ", "UP ", "  House Lane UP"},
             Case{"", "", "", "", ""},
         })
        EXPECT_EQ(JoinAddressLines(c.a1, c.a2, c.a3, c.a4), c.want) << "[" << c.a1 << "|" << c.a2 << "]";
}

// Centred text gets the same padding on both sides: "ab" in 7 has 5 to spare, rounded up to 3 each
// side, which makes 8 characters. Right alignment puts all the padding in front. A value longer
// than the width comes back uncut.
TEST(RulesTextHelpers, AlignText) {
    struct Case {
        bool blank;
        std::string value;
        int width;
        bool right;
        std::string want;
        int widthAfter;
    };
    for (const Case& c : {
             Case{false, "ab", 7, false, "   ab   ", 7},  // odd padding: one longer than the width
             Case{false, "ab", 6, false, "  ab  ", 6},
             Case{false, "ab", 7, true, "     ab", 7},
             Case{false, "123456789", 7, false, "123456789", 7},
             Case{false, "123456789", 7, true, "123456789", 7},
             Case{false, "abc", 3, true, "abc", 3},
             Case{true, "ignored", 9, false, std::string(13, ' '), 13},
             Case{true, "", 1, true, " ", 1},
         }) {
        // AlignText takes the width by reference and may change it, so it needs a variable of its
        // own. The blank case turns 9 into 13, and the caller has to go on with the new width.
        std::int16_t width = static_cast<std::int16_t>(c.width);
        EXPECT_EQ(AlignText(c.blank, c.value, width, c.right), c.want) << c.value << " in " << c.width;
        EXPECT_EQ(width, c.widthAfter) << c.value << " in " << c.width;
    }
}

// A half goes up, towards the larger number and not away from zero: -2.5 by 5 gives 0, and only
// -2.51 gives -5. The step may be a fraction; 0.1 has no exact binary form, yet 0.3 must come out
// as 0.3.
TEST(RulesTextHelpers, RoundToMultiple) {
    struct Case {
        const char* amount;
        double step;
        const char* want;
    };
    for (const Case& c : {Case{"12.50", 5, "15"}, Case{"12.49", 5, "10"}, Case{"-2.5", 5, "0"},
                          Case{"-2.51", 5, "-5"}, Case{"7.25", 0.5, "7.5"}, Case{"7.24", 0.5, "7"},
                          Case{"149", 100, "100"}, Case{"150", 100, "200"}, Case{"0.3", 0.1, "0.3"}})
        EXPECT_EQ(RoundToMultiple(cur(c.amount), c.step), cur(c.want)) << c.amount << " by " << c.step;
    // A step of 0 cannot be divided by and is reported as an error.
    EXPECT_THROW(RoundToMultiple(cur("5"), 0), dao::Error);
}

// Terms of 5 and 10 are stored as they are, while 6 and -1 are stored as 0.
TEST(RulesTextHelpers, StoredCertificateTerm) {
    for (const auto& [years, stored] : {std::pair{6, 0}, std::pair{-1, 0}, std::pair{10, 10}, std::pair{5, 5}})
        EXPECT_EQ(GetStoredNKYear(static_cast<std::int16_t>(years)), stored) << years;
}

}  // namespace
}  // namespace kd::data
