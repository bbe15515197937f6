// The scheme codes as a type of their own, the rows they key, the rate
// dialogs and closing columns a row names, and the holders' clients filled
// from each scheme's accounts.
#include "schema_fixture.h"

#include <kd/data/holders.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <kd/data/tables.h>

#include <dao/text.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>

namespace kd::data {
namespace {

TEST(SchemeKeys, EachSchemeIsTheCodeItsFieldsStore)
{
    struct Case {
        Scheme scheme;
        std::uint8_t number;  // the plain constant older callers use
        int stored;
        const char* name;
    };
    namespace code = rules::SchemeCode;
    const Case cases[] = {{Scheme::SB, code::SB, 1, "SB"},           {Scheme::NSC, code::NSC, 2, "NSC"},
                          {Scheme::KVP, code::KVP, 3, "KVP"},        {Scheme::RD, code::RD, 5, "RD"},
                          {Scheme::PPF, code::PPF, 6, "PPF"},        {Scheme::FD, code::FD, 7, "FD"},
                          {Scheme::MIS, code::MIS, 8, "MIS"},        {Scheme::DailyRD, code::DailyRD, 9, "Daily A/c"},
                          {Scheme::Self, code::Self, 10, "SELF"},    {Scheme::SCSS, code::SCSS, 11, "SCSS"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(int(c.scheme), c.stored);
        EXPECT_EQ(int(c.number), c.stored);
        const SchemeInfo* byStored = findScheme(static_cast<std::uint8_t>(c.stored));
        ASSERT_NE(byStored, nullptr);
        EXPECT_EQ(findScheme(c.scheme), byStored);
        EXPECT_EQ(&scheme(c.scheme), byStored);
        EXPECT_STREQ(byStored->name, c.name);
        EXPECT_EQ(int(byStored->code), c.stored);
    }
    EXPECT_EQ(int(scheme(Scheme::SCSS).heldWith), 8);
    EXPECT_EQ(int(scheme(Scheme::MIS).heldWith), 0);
}

TEST(SchemeKeys, ACodeOutsideTheTableIsNoScheme)
{
    EXPECT_EQ(findScheme(Scheme{}), nullptr);
    EXPECT_THROW(scheme(Scheme{}), std::out_of_range);
    for (const int stored : {0, 4, 12, 255}) {
        EXPECT_EQ(findScheme(static_cast<std::uint8_t>(stored)), nullptr) << stored;
        EXPECT_THROW(scheme(static_cast<std::uint8_t>(stored)), std::out_of_range) << stored;
    }
}

// The rights guard the rates through these dialogs: a scheme with rates and
// no dialog named would have its rates changed by anyone.
TEST(SchemeTable, EverySchemeWithRatesNamesTheDialogsThatChangeThem)
{
    std::set<std::string> shared;
    for (const SchemeInfo& s : schemeTable()) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(*s.rateTable != 0, *s.rateDialogs.interest != 0);
        EXPECT_EQ(*s.commTable != 0, *s.rateDialogs.commission != 0);
        // Only the certificates, whose purchases share one table, share their lists.
        for (const char* d : {s.rateDialogs.interest, s.rateDialogs.commission, s.rateDialogs.premature}) {
            if (!*d) continue;
            if (!shared.insert(d).second) {
                EXPECT_TRUE(dao::iequals(s.mainTable, "NscKvpTransaction")) << d;
            }
        }
    }
    EXPECT_STREQ(scheme(Scheme::NSC).rateDialogs.premature, "frmNKIPreMatAdd");
    EXPECT_STREQ(scheme(Scheme::PPF).rateDialogs.interest, "frmPPFIntCommAdition");
    EXPECT_STREQ(scheme(Scheme::SCSS).rateDialogs.commission, "frmSCSSCommIncAddition");
}

// A misspelt closing or maturity column would only fail when a closure or a
// list first reads it.
TEST(SchemeTable, PassClosingAndMaturityColumnsAreTheAccountsTables)
{
    for (const SchemeInfo& s : schemeTable()) {
        if (!*s.mainTable) continue;
        const TableDesc* main = nullptr;
        for (const TableDesc* t : tables::schemeFileTables())
            if (dao::iequals(t->name, s.mainTable)) main = t;
        ASSERT_NE(main, nullptr) << s.mainTable;
        for (const char* c :
             {s.columns.passDate, s.columns.closedOn, s.columns.closedAmount, s.columns.maturityAmount})
            if (*c) {
                EXPECT_NE(main->field(c), nullptr) << s.mainTable << "." << c;
            }
    }
    struct Case {
        Scheme scheme;
        const char* maturityAmount;
    };
    for (const Case& c : {Case{Scheme::NSC, "NK_MaturityAmount"}, Case{Scheme::RD, "Mat_Amt"},
                          Case{Scheme::MIS, "Mat_Amt"}, Case{Scheme::SCSS, "Mat_Amt"}, Case{Scheme::FD, ""},
                          Case{Scheme::SB, ""}})
        EXPECT_STREQ(scheme(c.scheme).columns.maturityAmount, c.maturityAmount) << int(c.scheme);
}

class HolderClientsTest : public testing::SchemaTest {};

// A holder row without its client takes the client of its account, in the
// accounts table of its own scheme; a certificate's holders and a holder of
// an account that is gone stay as they were.
TEST_F(HolderClientsTest, AHolderTakesTheClientOfItsAccountInItsSchemesTable)
{
    const char* const accounts[] = {
        "CREATE TABLE RD_Main (RD_IdNo INTEGER, Indv_Sno INTEGER)",
        "CREATE TABLE FD_Main (FD_IdNo INTEGER, Indv_Sno INTEGER)",
        "CREATE TABLE SB_Main (SB_IdNo INTEGER, Indv_Sno INTEGER)",
        "CREATE TABLE SCSS_MAIN (SCSS_IdNo INTEGER, Indv_Sno INTEGER)",
        "CREATE TABLE MIS_Main (MIS_IdNo INTEGER, Indv_Sno INTEGER)",
        "CREATE TABLE PPF_Main (PPF_Idno INTEGER, Indv_Idno INTEGER)",
        "CREATE TABLE NscKvpTransaction (Trans_Sno INTEGER, Indv_Sno INTEGER)",
        "CREATE TABLE BH_Holder (Schm_Idno INTEGER, Scheme INTEGER, Indv_Sno INTEGER)",
        // Account 3 of every scheme, each of its own client; the same number
        // in another scheme is another account.
        "INSERT INTO RD_Main VALUES (3, 51)",
        "INSERT INTO FD_Main VALUES (3, 52)",
        "INSERT INTO SB_Main VALUES (3, 53)",
        "INSERT INTO SCSS_MAIN VALUES (3, 54)",
        "INSERT INTO MIS_Main VALUES (3, 55)",
        "INSERT INTO PPF_Main VALUES (3, 56)",
        "INSERT INTO NscKvpTransaction VALUES (3, 57)",
    };
    for (const char* sql : accounts) db.execute(sql, dao::opt::FailOnError);
    struct Case {
        int scheme;
        int account;
        const char* before;  // the holder row's Indv_Sno as found
        int after;           // 0: still without a client
    };
    const Case cases[] = {{5, 3, "NULL", 51}, {7, 3, "0", 52},    {1, 3, "NULL", 53}, {11, 3, "NULL", 54},
                          {8, 3, "0", 55},    {6, 3, "NULL", 56}, {2, 3, "NULL", 0},  {5, 4, "NULL", 0},
                          {8, 4, "NULL", 0}};
    for (const Case& c : cases)
        db.execute("INSERT INTO BH_Holder (Schm_Idno, Scheme, Indv_Sno) VALUES (" + std::to_string(c.account) + ", " +
                       std::to_string(c.scheme) + ", " + c.before + ")",
                   dao::opt::FailOnError);

    FillHolderIndvSno(db);

    for (const Case& c : cases) {
        dao::Recordset rs = db.openRecordset("SELECT Indv_Sno FROM BH_Holder WHERE Scheme = ? AND Schm_Idno = ?",
                                             dao::RecordsetType::Snapshot, dao::opt::None, {c.scheme, c.account});
        ASSERT_FALSE(rs.eof());
        const dao::Variant v = rs.field(0).value();
        EXPECT_EQ(v.isNull() ? 0 : int(v.toLong()), c.after) << "scheme " << c.scheme << ", account " << c.account;
        rs.close();
    }
}

}  // namespace
}  // namespace kd::data
