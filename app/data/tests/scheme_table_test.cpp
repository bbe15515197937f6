// The scheme table against the names, codes, tables and columns the scheme
// lists gave before they were joined into it, and the rules a package installs.
#include <kd/data/genehelp.h>
#include <dao/text.h>
#include <kd/data/rates_schema.h>
#include <kd/data/rules_codes.h>
#include <kd/data/rules_listcodes.h>
#include <kd/data/rules_rates.h>
#include <kd/data/scheme_table.h>
#include <kd/data/tables.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::data {
namespace {

std::vector<std::string> texts(const std::vector<const char*>& list) { return {list.begin(), list.end()}; }

TEST(SchemeTable, NamesByCode)
{
    struct Case {
        int code;
        const char* name;
    };
    for (const Case& c : {Case{1, "SB"}, Case{2, "NSC"}, Case{3, "KVP"}, Case{4, ""}, Case{5, "RD"}, Case{6, "PPF"},
                          Case{7, "FD"}, Case{8, "MIS"}, Case{9, "Daily A/c"}, Case{10, "SELF"}, Case{11, "SCSS"},
                          Case{0, ""}, Case{12, ""}})
        EXPECT_EQ(rules::GetSchemeName(static_cast<std::uint8_t>(c.code)), c.name) << c.code;
}

TEST(SchemeTable, CodeFoundInATextByTheOldOrder)
{
    struct Case {
        const char* text;
        int code;
    };
    for (const Case& c : {Case{"ppf", 6}, Case{"RD Account", 5}, Case{"NSC/KVP", 3}, Case{"NSC VIII", 2},
                          Case{"FD", 7}, Case{"MIS", 8}, Case{"SB", 1}, Case{"Self", 10}, Case{"SCSS", 11},
                          Case{"RD and PPF", 6}, Case{"Daily A/c", 0}, Case{"", 0}})
        EXPECT_EQ(rules::GetSchemeCode(c.text), c.code) << c.text;
}

TEST(SchemeTable, TablesAndColumnsOfEveryScheme)
{
    struct Case {
        int code;
        const char* main;
        std::vector<std::string> trans;
        const char* id;
        const char* acntNo;
        const char* rates;
        const char* comm;
    };
    for (const Case& c : {
             Case{1, "SB_Main", {"SB_Tran", "SB_Quarter"}, "SB_IdNo", "Acnt_No", "SB_IntRates", ""},
             Case{2, "NscKvpTransaction", {}, "Trans_Sno", "NK_RegNo", "NSCInterestRates", "NSCCommIncRates"},
             Case{3, "NscKvpTransaction", {}, "Trans_Sno", "NK_RegNo", "KVPInterestRates", "KVPCommIncRates"},
             Case{5, "RD_Main", {"RD_Tran"}, "RD_IdNo", "Acnt_No", "RDIntRates", "RDCommIncRates"},
             Case{6, "PPF_Main", {"PPF_Tran", "PPF_FinYr"}, "PPF_Idno", "Acnt_No", "PPFIntCommRates", "PPFCommIncRates"},
             Case{7, "FD_Main", {"FD_Tran"}, "FD_IdNo", "Acnt_No", "FD_InterestRates", "FD_IncCommRates"},
             Case{8, "MIS_Main", {"MIS_Tran"}, "MIS_IdNo", "Acnt_No", "MIS_InterestRates", "MIS_IncCommRates"},
             Case{9, "DlyRD_Main", {"DlyRD_Tran"}, "DlyRD_IdNo", "", "", ""},
             Case{10, "", {"SELFTRAN"}, "Indv_Sno", "", "", ""},
             Case{11, "SCSS_MAIN", {"SCSS_Tran"}, "SCSS_IdNo", "Acnt_No", "SCSS_InterestRates", "SCSS_IncCommRates"},
         }) {
        const SchemeInfo* s = findScheme(static_cast<std::uint8_t>(c.code));
        ASSERT_NE(s, nullptr) << c.code;
        EXPECT_STREQ(s->mainTable, c.main) << c.code;
        EXPECT_EQ(texts(s->tranTables), c.trans) << c.code;
        EXPECT_STREQ(s->idColumn, c.id) << c.code;
        EXPECT_STREQ(s->acntNoColumn, c.acntNo) << c.code;
        EXPECT_STREQ(s->rateTable, c.rates) << c.code;
        EXPECT_STREQ(s->commTable, c.comm) << c.code;
    }
    EXPECT_EQ(findScheme(4), nullptr);
    EXPECT_EQ(findScheme(0), nullptr);
}

// A misspelt table or column in a description would only fail when some
// window or report first reads it.
TEST(SchemeTable, EveryNameADescriptionGivesIsInTheSchema)
{
    auto schemeFileTable = [](const char* name) -> const TableDesc* {
        for (const TableDesc* t : tables::schemeFileTables())
            if (dao::iequals(t->name, name)) return t;
        return nullptr;
    };
    auto expectColumn = [](const TableDesc& table, const char* column, std::uint8_t code) {
        if (*column) {
            EXPECT_NE(table.field(column), nullptr) << table.name << "." << column << " of " << int(code);
        }
    };
    for (const SchemeInfo& s : schemeTable()) {
        if (*s.mainTable) {
            const TableDesc* main = schemeFileTable(s.mainTable);
            ASSERT_NE(main, nullptr) << s.mainTable;
            for (const char* c : {s.idColumn, s.acntNoColumn, s.columns.subscriber, s.columns.amount,
                                  s.columns.opening, s.columns.maturity, s.columns.status, s.columns.branch})
                expectColumn(*main, c, s.code);
        }
        for (const char* t : s.tranTables)
            EXPECT_NE(schemeFileTable(t), nullptr) << t;
        if (*s.rateTable) {
            const TableDesc* rates = rates::ratesTable(s.rateTable);
            ASSERT_NE(rates, nullptr) << s.rateTable;
            expectColumn(*rates, s.rates.interestDate, s.code);
            expectColumn(*rates, s.rates.interest, s.code);
        }
        if (*s.commTable) {
            const TableDesc* comm = rates::ratesTable(s.commTable);
            ASSERT_NE(comm, nullptr) << s.commTable;
            for (const char* c : {s.rates.commDate, s.rates.commission, s.rates.incentive}) {
                EXPECT_STRNE(c, "") << s.commTable;
                expectColumn(*comm, c, s.code);
            }
        }
        expectColumn(tables::AgentMaster(), s.certificateColumn, s.code);
    }
}

TEST(SchemeTable, SchemeDescriptionsOfRDAndPPF)
{
    EXPECT_EQ(GetName::GetSchemeDesc(5), "RD");
    EXPECT_EQ(GetName::GetSchemeDesc(6), "PPF");
    EXPECT_EQ(GetName::GetSchemeDesc(7), "");
}

TEST(SchemeTable, InstalledTermRuleIsTheOneTheMISLookUpsCount)
{
    struct TenYears final : SchemeTermRule {
        int termYears(dao::Date) override { return 10; }
    };
    const dao::Date opening = dao::Date::fromYmd(2010, 3, 15);
    misTermRule().clear();
    EXPECT_EQ(rules::MISTermYears(opening), 6);  // the rule the data layer has alone
    misTermRule().provide(std::make_shared<TenYears>());
    EXPECT_EQ(rules::MISTermYears(opening), 10);
    EXPECT_FALSE(schemeTermRule(rules::SchemeCode::FD));
    misTermRule().clear();
}

}  // namespace
}  // namespace kd::data
