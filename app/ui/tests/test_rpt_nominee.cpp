// The nominee items the nomination reports share: what each reads from a
// nominee's row, blanks for what is unset, and the share as a percentage.

#include "data_fixture.h"

#include <ui/rpt_nominee.h>

#include <kd/data/rules_codes.h>
#include <kd/data/current_agency.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace kd::ui {
namespace {

// Gives each test a single known relation, 4 for Wife, and an empty NomRows table. Two tests fill
// that table through addRow and print it through lines; the others make their own tables and
// reports.
class NomineeItemsTest : public kd::test::DataFixture {
protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        // The relation codes already there are cleared, so that a code other than 4, such as the 9
        // used below, is surely unlisted.
        gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 6");
        gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (6, 4, 'Wife')");
        gdbAgent.execute("CREATE TABLE NomRows (Id INTEGER, Nomi_Name TEXT, Nomi_Relation INTEGER, Nomi_Dob DATETIME, "
                         "Nomi_Share DOUBLE, Nomi_Add1 TEXT, Nomi_Add2 TEXT, Nomi_Add3 TEXT, Nomi_Add4 TEXT, "
                         "Nomi_From DATETIME, Nomi_Upto DATETIME)");
    }
    // Takes Variants so that a test can pass Null for what a nominee lacks. The second address
    // line, the start date and the Null end date are the same for every row.
    static void addRow(int id, const dao::Variant& name, const dao::Variant& relation, const dao::Variant& dob,
                       const dao::Variant& share, const dao::Variant& add1)
    {
        gdbAgent.execute("INSERT INTO NomRows VALUES (?, ?, ?, ?, ?, ?, 'Jaipur', NULL, NULL, ?, NULL)",
                         dao::opt::FailOnError,
                         {id, name, relation, dob, share, add1, dao::Date::fromYmd(2022, 1, 12)});
    }
    // Each row's items, walked as the engine walks a copy.
    static std::vector<std::string> lines(const std::vector<std::string>& items, bool sharePercent = true)
    {
        // Makes the calls in the order a print needs: Load, InitPrint, the walk, EndPrint, Unload.
        // sharePercent chooses between 50% and a bare 50 for a share of 50.
        quillon::RptDescription d;
        d.reportId = 9102;
        d.rows.sql = "SELECT * FROM NomRows";
        d.rows.defaultOrder = "Id";
        appendNomineeTokens(d.tokens, "  To  ", sharePercent);
        auto r = std::make_shared<clsSchemeRpt>(d, gdbAgent);
        r->setAgencyColumn("");
        std::vector<std::string> out;
        // A failed load gives an empty list, which none of the expected lists equals, so the test
        // fails without walking rows that were not loaded.
        if (!r->Load()) return out;
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        for (r->MoveFirst(n); !r->tblSource()->Eof(); r->MoveNext(n)) {
            std::string line;
            for (const std::string& item : items) {
                const dao::Variant v = r->GetFldValue(item);
                // Dates are written as dd/mm/yyyy, whatever text a date Variant would give by
                // itself. The bar goes in only once line has text, so a blank first item would
                // leave no bar; callers put an item that is filled first.
                line += (line.empty() ? "" : "|") + (v.isDate() ? v.toDate().toDmy() : v.toString());
            }
            out.push_back(line);
        }
        r->EndPrint(false);
        r->Unload(false);
        return out;
    }
};

TEST_F(NomineeItemsTest, EachItemReadsTheNomineeAndWhatIsUnsetPrintsBlank)
{
    const dao::Variant none = dao::Null;
    addRow(1, std::string("Priya Mehta"), 4, dao::Date::fromYmd(2005, 2, 1), 50.0, std::string("12 Park Street"));
    // A share of a part percent, a relation not listed, the zero birth date;
    // then nothing but the name and an address.
    addRow(2, std::string("Ravi Mehta"), 9, dao::Date(), 33.5, none);
    addRow(3, std::string("Kiran Mehta"), none, none, none, std::string("3 Lake View"));
    // All three rows have a start date and no end date: the start prints with the joining text
    // given to appendNomineeTokens, the end as Till Date, and ACTIVE as Yes. Relation 9 and the
    // zero birth date of the second row come out blank, like the Nulls of the third.
    EXPECT_EQ(lines({"NAME", "RELATION", "DOB", "SHARE", "ADD1", "ADD2", "ADD3", "NOMI_FROM", "NOMI_UPTO", "ACTIVE"}),
              (std::vector<std::string>{
                  "Priya Mehta|Wife|01/02/2005|50%|12 Park Street|Jaipur||12/01/2022  To  |Till Date|Yes",
                  "Ravi Mehta|||33.5%||Jaipur||12/01/2022  To  |Till Date|Yes",
                  "Kiran Mehta||||3 Lake View|Jaipur||12/01/2022  To  |Till Date|Yes",
              }));
}

// The nominees of one account: the named ones of the scheme by their
// serial, with the account's and holder's items.
TEST_F(NomineeItemsTest, OneAccountsNamedNomineesOfItsSchemeWithTheAccountAndHolder)
{
    // Only code 3 is left under type 18, so Acnt_Type 3 must print as Joint A.
    gdbCommon.execute("DELETE FROM GENE_HELP WHERE Help_Type = 18");
    gdbCommon.execute("INSERT INTO GENE_HELP (Help_Type, Help_Code, Help_Desc) VALUES (18, 3, 'Joint A')");
    addIndividual(2, "Anil Mehta");
    gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_Add1 = '12 Park Street' WHERE Indv_Sno = 2");
    gdbAgent.execute("CREATE TABLE KitAc (Ac_Id INTEGER, Agnt_Sno INTEGER, Indv_Sno INTEGER, Brnc_Sno INTEGER, "
                     "Acnt_No TEXT, Acnt_Type INTEGER, Opened DATETIME)");
    // There is no Nomi_Share column here, so the one-account rows must load without asking for it.
    gdbAgent.execute("CREATE TABLE Nominee (Scheme INTEGER, Schm_Idno INTEGER, Nomi_Sno INTEGER, Nomi_Name TEXT, "
                     "Nomi_Relation INTEGER, Nomi_Dob DATETIME, Nomi_Add1 TEXT, Nomi_Add2 TEXT, Nomi_Add3 TEXT, "
                     "Nomi_Add4 TEXT, Nomi_From DATETIME, Nomi_Upto DATETIME)");
    // The id 40000 is past 32767, so it has to be carried in more than 16 bits on its way to the
    // nominees.
    gdbAgent.execute("INSERT INTO KitAc VALUES (40000, 3, 2, 0, '77', 3, NULL)");
    // Entered out of order; one without a name; one of another scheme on the same id.
    for (const auto& [scheme, sno, name, relation, upto] :
         std::vector<std::tuple<int, int, dao::Variant, int, dao::Variant>>{
             {7, 2, std::string("Ravi Mehta"), 9, dao::Date::fromYmd(2030, 5, 1)},
             {7, 1, std::string("Priya Mehta"), 4, dao::Null},
             {7, 3, dao::Null, 4, dao::Null},
             {5, 4, std::string("Gopal Mehta"), 4, dao::Null}})
        gdbAgent.execute("INSERT INTO Nominee (Scheme, Schm_Idno, Nomi_Sno, Nomi_Name, Nomi_Relation, Nomi_Add2, "
                         "Nomi_From, Nomi_Upto) VALUES (?, 40000, ?, ?, ?, 'Jaipur', ?, ?)",
                         dao::opt::FailOnError, {scheme, sno, name, relation, dao::Date::fromYmd(2022, 1, 12), upto});
    quillon::RptDescription d;
    d.reportId = 9103;
    // Nominees are matched to the account by Ac_Id = Schm_Idno within scheme 7, and Opened is
    // asked for as one more account column. Of the four nominees entered, the nameless one and the
    // one of scheme 5 drop out, leaving serials 1 and 2 in that order.
    d.rows = oneAccountNomineeRows("KitAc", "Ac_Id", 7, {"Opened"});
    appendOneAccountNomineeTokens(d.tokens);
    auto r = std::make_shared<clsSchemeRpt>(d, gdbAgent);
    ASSERT_TRUE(r->Load());
    std::string c1, c2, c3;
    r->InitPrint(c1, c2, c3);
    std::vector<std::string> got;
    std::int32_t n = 0;
    for (r->MoveFirst(n); !r->tblSource()->Eof(); r->MoveNext(n)) {
        std::string line;
        for (const char* item : {"SUBSCRIBERNAME", "ACCOUNTNO", "ACCOUNTTYPE", "INDVADDRESS1", "INDVADDRESS2",
                                 "NAMEOFNOMINEE", "RELATIONWITHACHOLDER", "NOMINEEADDRESS2", "NOMI_UPTO", "ACTIVE"}) {
            const dao::Variant v = r->GetFldValue(item);
            // NOMI_UPTO is a date on one row and the text Till Date on the other, so both kinds
            // are handled. The row with the end date also has ACTIVE as No.
            line += (line.empty() ? "" : "|") + (v.isDate() ? v.toDate().toDmy() : v.toString());
        }
        got.push_back(line);
    }
    r->Unload(false);
    // A relation not listed prints blank.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "Anil Mehta|77|Joint A|12 Park Street||Priya Mehta|Wife|Jaipur|Till Date|Yes",
                       "Anil Mehta|77|Joint A|12 Park Street||Ravi Mehta||Jaipur|01/05/2030|No",
                   }));
}

// A scheme whose list prints the share as it is stored: no sign, a part
// percent as written, nothing for none.
TEST_F(NomineeItemsTest, TheShareAsStoredWhereTheSchemePrintsItSo)
{
    addRow(1, std::string("Priya Mehta"), 4, dao::Date::fromYmd(2005, 2, 1), 50.0, std::string("12 Park Street"));
    addRow(2, std::string("Ravi Mehta"), 9, dao::Date(), 33.5, dao::Null);
    addRow(3, std::string("Kiran Mehta"), dao::Null, dao::Null, dao::Null, std::string("3 Lake View"));
    // With false the share prints bare: 50.0 as 50 and 33.5 as it is. A Null share leaves nothing
    // after the bar.
    EXPECT_EQ(lines({"NAME", "SHARE"}, false),
              (std::vector<std::string>{"Priya Mehta|50", "Ravi Mehta|33.5", "Kiran Mehta|"}));
}

// Finds a parameter by its exact name, or gives null, which the caller asserts against. The
// pointer goes into d.params, so d has to outlive it.
const RptParam* nomineeFormParam(const RptFormDesc& d, const std::string& name)
{
    for (const RptParam& p : d.params)
        if (p.name == name) return &p;
    return nullptr;
}

// A form drawn otherwise keeps its own option value, holder caption, holder
// column and closing; the defaults are every other scheme's form.
TEST(NomineeForm, ADrawnOtherwiseFormKeepsItsValueCaptionHolderAndClosing)
{
    struct Case {
        NomineeFormLook look;
        std::string holderColumn;
        std::string one, caption;
        bool keepOpen;
    };
    // The first case passes an empty look, so what it expects are the defaults, including the
    // value spelt Indivual Wise. The second overrides the caption, the value and the closing, and
    // names another holder column.
    const std::vector<Case> cases = {
        {{}, "Indv_Sno", "Indivual Wise", "Individual", true},
        {{.holderCaption = "Individual Selection", .oneValue = "Individual Wise", .keepOpen = false}, "Holder_Id",
         "Individual Wise", "Individual Selection", false},
    };
    for (const Case& c : cases) {
        const RptFormDesc d = nomineeFormDesc("frmKitNominee", "Kit Nominees", 9104, "KitAc", c.holderColumn, c.look);
        EXPECT_EQ(d.keepOpen, c.keepOpen) << c.one;
        const RptParam* option = nomineeFormParam(d, "optNominee");
        const RptParam* holder = nomineeFormParam(d, "qdbSubscriber");
        ASSERT_NE(option, nullptr);
        ASSERT_NE(holder, nullptr);
        EXPECT_EQ(option->options, (std::vector<std::string>{"All", c.one}));
        EXPECT_EQ(holder->caption, c.caption);
        // The picker's query reaches holders through the column passed in, so in the second case
        // it must contain KitAc.Holder_Id = INDIVIDUAL.Indv_Sno.
        EXPECT_NE(holder->query.sql.find("KitAc." + c.holderColumn + " = INDIVIDUAL.Indv_Sno"), std::string::npos)
            << holder->query.sql;
        // The one-holder choice by its own value needs a holder; "All" never does.
        RptParamValues v;
        v.set("optNominee", c.one);
        v.set("qdbSubscriber", dao::Null);
        EXPECT_EQ(d.validate(v), "Select Individual") << c.one;
        v.set("qdbSubscriber", 7);
        EXPECT_EQ(d.validate(v), "") << c.one;
        v.set("optNominee", std::string("All"));
        v.set("qdbSubscriber", dao::Null);
        EXPECT_EQ(d.validate(v), "") << c.one;
    }
}

// A scheme's list whose accounts reach their holder by their own column, a
// holder gone still listed, and whose status is its own column: the class
// keeps to one holder by that column.
class NomineeListKitRpt : public clsSchemeRpt {
public:
    explicit NomineeListKitRpt(quillon::RptDescription d) : clsSchemeRpt(std::move(d), gdbAgent) {}
};

TEST_F(NomineeItemsTest, AListByItsOwnHolderColumnAndStatusColumn)
{
    addIndividual(2, "Anil Mehta");
    addIndividual(3, "Sunil Mehta");
    // The holder is in Indv_Idno rather than Indv_Sno and the status in Acnt_Status, so the list
    // has to be told both names.
    gdbAgent.execute("CREATE TABLE PPF_Main (PPF_Idno INTEGER, Agnt_Sno INTEGER, Indv_Idno INTEGER, Acnt_No TEXT, "
                     "Acnt_Status INTEGER, Open_Date DATETIME)");
    gdbAgent.execute("CREATE TABLE Nominee (Scheme INTEGER, Schm_Idno INTEGER, Nomi_Sno INTEGER, Nomi_Name TEXT, "
                     "Nomi_Relation INTEGER, Nomi_Dob DATETIME, Nomi_Share DOUBLE, Nomi_Add1 TEXT, Nomi_Add2 TEXT, "
                     "Nomi_Add3 TEXT, Nomi_Add4 TEXT, Nomi_From DATETIME, Nomi_Upto DATETIME)");
    // Account 12's holder (9) is not on file.
    for (const auto& [id, holder, no, status] : std::vector<std::tuple<int, int, const char*, int>>{
             {10, 2, "1010", 1}, {11, 3, "1011", 3}, {12, 9, "1012", 1}})
        gdbAgent.execute("INSERT INTO PPF_Main VALUES (?, ?, ?, ?, ?, NULL)", dao::opt::FailOnError,
                         {id, static_cast<std::int32_t>(gnAgntSno), holder, std::string(no), status});
    for (const auto& [account, sno, name] : std::vector<std::tuple<int, int, const char*>>{
             {10, 1, "Priya Mehta"}, {11, 2, "Ravi Mehta"}, {12, 3, "Kiran Mehta"}})
        gdbAgent.execute("INSERT INTO Nominee (Scheme, Schm_Idno, Nomi_Sno, Nomi_Name, Nomi_Share) VALUES (6, ?, ?, ?, 50)",
                         dao::opt::FailOnError, {account, sno, std::string(name)});
    // link names the column that leads to the holder, and MayBeMissing keeps account 12 in the
    // list though its holder 9 has no row. PPF_Main has no maturity column, and MAT_DATE is given
    // as a constant.
    NomineeListDesc list{.scheme = data::rules::SchemeCode::PPF,
                         .caption = "Kit PPF Nominees",
                         .accountColumns = {"Acnt_No", "Acnt_Status", "Open_Date"},
                         .maturity = quillon::rptConstant("MAT_DATE", std::string()),
                         .link = {.column = "Indv_Idno", .holder = NomineeHolder::MayBeMissing},
                         .statusColumn = "Acnt_Status"};
    // Prints the list for one holder, or for all of them when holder is 0. A new report is built
    // on each call, so the holder of one call does not carry over to the next.
    const auto printed = [&](std::int32_t holder) {
        auto r = std::make_shared<clsNomineeListRpt<NomineeListKitRpt>>(list);
        // Set before Load, so that the rows can be kept to this holder.
        r->GetIndvCode = holder;
        std::vector<std::string> out;
        if (!r->Load()) return out;
        std::string c1, c2, c3;
        r->InitPrint(c1, c2, c3);
        std::int32_t n = 0;
        for (r->MoveFirst(n); !r->tblSource()->Eof(); r->MoveNext(n))
            out.push_back(r->GetFldValue("ACNT_NO").toString() + "|" + r->GetFldValue("SUBNAME").toString() + "|" +
                          r->GetFldValue("STATUS").toString() + "|" + r->GetFldValue("NAME").toString());
        r->EndPrint(false);
        r->Unload(false);
        return out;
    };
    // Status 1 prints as Normal and 3 as Matured. Account 1012 keeps its place, with nothing
    // between the bars where the holder's name would be.
    EXPECT_EQ(printed(0), (std::vector<std::string>{"1010|Anil Mehta|Normal|Priya Mehta",
                                                    "1011|Sunil Mehta|Matured|Ravi Mehta", "1012||Normal|Kiran Mehta"}));
    // Holder 3 has account 11 alone, so 1011 is the one line left.
    EXPECT_EQ(printed(3), (std::vector<std::string>{"1011|Sunil Mehta|Matured|Ravi Mehta"}));
}

}  // namespace
}  // namespace kd::ui
