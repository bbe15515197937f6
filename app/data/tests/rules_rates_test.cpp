// Rates by effective date: the row in force, the commission and incentive
// members, certificates, RD maturity value, MIS interest and TDS, on rows of
// the tests' own, and spot checks on the shipped rates.
#include "rules_rates_fixture.h"
#include "service_doubles.h"
#include "holidays_scope.h"
#include "rules_test_values.h"

#include <kd/data/rules_codes.h>
#include <kd/data/rules_rates.h>

#include <dao/error.h>

#include <QFile>

#include <filesystem>
#include <functional>
#include <map>
#include <tuple>

namespace kd::data::rules {
namespace {

using testing::RulesRatesFixture;

using testvalues::money;

struct CommissionMember {
    const char* name;
    std::function<dao::Currency(dao::Date, dao::Currency)> lookUp;
    const char* table;
    const char* dateField;
    const char* rateField;
    bool earliestCoversBefore;  // a date before every row takes the earliest row
};

const std::vector<CommissionMember>& commissionMembers()
{
    static const std::vector<CommissionMember> members{
        {"NSC comm", [](dao::Date d, dao::Currency a) { return GetNKICommRate(d, 2, a); }, "NSCCommIncRates",
         "NSC_DateWef", "NSC_CommRates", true},
        {"NSC comm, code 1", [](dao::Date d, dao::Currency a) { return GetNKICommRate(d, 1, a); }, "NSCCommIncRates",
         "NSC_DateWef", "NSC_CommRates", true},
        {"KVP comm", [](dao::Date d, dao::Currency a) { return GetNKICommRate(d, 3, a); }, "KVPCommIncRates",
         "KVP_DateWef", "KVP_CommRates", true},
        {"RD comm", GetRDCommRate, "RDCommIncRates", "RD_DateWef", "RD_CommRates", true},
        {"RD incentive", GetRDIncvRate, "RDCommIncRates", "RD_DateWef", "RD_IncenRates", true},
        {"NSC incentive", GetNSCIncvRate, "NSCCommIncRates", "NSC_DateWef", "NSC_IncenRates", true},
        {"PPF incentive", GetPPFIncvRate, "PPFCommIncRates", "PPF_Datewef", "PPF_IncenRates", true},
        {"TD comm", GetFDCommRate, "FD_IncCommRates", "Date_efrom", "Comm_Rate", false},
        {"TD incentive", GetFDIncvRate, "FD_IncCommRates", "Date_efrom", "Incentive_Rate", false},
        {"MIS comm", GetMISCommRate, "MIS_IncCommRates", "Date_efrom", "Comm_Rate", false},
        {"MIS incentive", GetMISIncvRate, "MIS_IncCommRates", "Date_efrom", "Incentive_Rate", false},
        {"SCSS comm", GetSCSSCommRate, "SCSS_IncCommRates", "Date_efrom", "Comm_Rate", false},
        {"SCSS incentive", GetSCSSIncvRate, "SCSS_IncCommRates", "Date_efrom", "Incentive_Rate", false},
    };
    return members;
}

// Rows dated 01/04/2011 (4 %) and 01/04/2012 (3.5 %) in every commission
// table, stored newest first; each row carries every rate field of its table.
void storeTwoRates()
{
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> tables;
    for (const auto& m : commissionMembers()) {
        auto& [dateField, rateFields] = tables[m.table];
        dateField = m.dateField;
        rateFields.push_back(m.rateField);
    }
    for (const auto& [table, fields] : tables)
        for (const auto& [date, rate] : {std::pair{"01/04/2012", 3.5}, std::pair{"01/04/2011", 4.0}}) {
            dao::RowValues row{{fields.first, RulesRatesFixture::dmy(date)}};
            for (const std::string& f : fields.second) row[f] = rate;
            RulesRatesFixture::addRateRow(table, row);
        }
}

TEST_F(RulesRatesFixture, EveryCommissionMemberTakesTheRateInForceByDate)
{
    storeTwoRates();
    const dao::Currency amount = money("1000");
    struct Case {
        const char* date;
        const char* expected;        // members whose earliest row covers earlier dates
        const char* expectedStrict;  // the TD, MIS and SCSS members
    };
    const std::vector<Case> cases{
        {"10/04/2012", "35", "35"}, {"01/04/2012", "35", "35"}, {"31/03/2012", "40", "40"},
        {"01/04/2011", "40", "40"}, {"31/03/2011", "40", "0"},  {"01/01/1990", "40", "0"},
    };
    for (const auto& m : commissionMembers())
        for (const auto& c : cases)
            EXPECT_EQ(m.lookUp(dmy(c.date), amount), money(m.earliestCoversBefore ? c.expected : c.expectedStrict))
                << m.name << " on " << c.date;
}

TEST_F(RulesRatesFixture, EmptyTablesGiveNoCommission)
{
    for (const auto& m : commissionMembers())
        EXPECT_EQ(m.lookUp(dmy("10/04/2012"), money("1000")), dao::Currency()) << m.name;
    EXPECT_EQ(GetPPFCommRate(dmy("10/04/2012"), money("1000")), dao::Currency());
    EXPECT_EQ(GetRDCommRate2(dmy("10/04/2012")), 0.0f);
    EXPECT_EQ(GetTDSRate(dmy("10/04/2012")), dao::Currency());
}

TEST_F(RulesRatesFixture, SchemesWithoutACommissionTableEarnNone)
{
    storeTwoRates();
    const dao::Date day = dmy("10/04/2012");
    for (const int code : {int{SchemeCode::SB}, int{SchemeCode::DailyRD}, int{SchemeCode::Self}, 4, 0, 12}) {
        EXPECT_EQ(SchemeCommAmount(static_cast<std::uint8_t>(code), CommRate::Commission, day, money("1000")),
                  dao::Currency())
            << code;
        EXPECT_EQ(SchemeCommAmount(static_cast<std::uint8_t>(code), CommRate::Incentive, day, money("1000")),
                  dao::Currency())
            << code;
    }
    // A scheme with a table: the same figure as its named look-up.
    EXPECT_EQ(SchemeCommAmount(SchemeCode::MIS, CommRate::Incentive, day, money("1000")), money("35"));
}

TEST_F(RulesRatesFixture, RowsOfOneDateGoToTheOneStoredLast)
{
    // TDS_Rate has no unique date key, so a date may be entered twice.
    addRateRow("TDS_Rate", {{"Date_EFrom", dmy("01/04/2012")}, {"Rate", 7.0}});
    addRateRow("TDS_Rate", {{"Date_EFrom", dmy("01/04/2013")}, {"Rate", 9.0}});
    addRateRow("TDS_Rate", {{"Date_EFrom", dmy("01/04/2012")}, {"Rate", 8.0}});
    EXPECT_EQ(GetTDSRate(dmy("05/05/2012")), money("8"));
    EXPECT_EQ(GetTDSRate(dmy("05/05/2013")), money("9"));
    const auto earliest = RateRowInForceOrFirst("TDS_Rate", "Date_EFrom", dmy("01/01/2000"));
    ASSERT_TRUE(earliest);
    EXPECT_EQ(earliest->at("Rate").toDouble(), 7.0);  // before every row: the first stored of the earliest date
}

TEST_F(RulesRatesFixture, ADateStoredWithATimeStillCountsForItsDay)
{
    addRateRow("FD_IncCommRates", {{"Date_efrom", dao::Date::fromYmdHms(2012, 4, 1, 15, 30, 0)}, {"Comm_Rate", 1.0}});
    EXPECT_EQ(GetFDCommRate(dmy("01/04/2012"), money("500")), money("5"));
    EXPECT_EQ(GetFDCommRate(dao::Date::fromYmdHms(2012, 4, 1, 9, 0, 0), money("500")), money("5"));
    EXPECT_EQ(GetFDCommRate(dmy("31/03/2012"), money("500")), dao::Currency());
}

// A caller asking about many days reads a scheme's rates once; each day still
// takes the row in force on it, by the same rules as the look-up a day.
TEST_F(RulesRatesFixture, RatesReadOnceTakeTheRowInForceEachDay)
{
    // NSC from its earliest row; TD nothing before its first, and a time of
    // day counting for its day.
    addRateRow("NSCCommIncRates", {{"NSC_DateWef", dmy("01/04/2012")}, {"NSC_CommRates", 3.5}});
    addRateRow("NSCCommIncRates", {{"NSC_DateWef", dmy("01/04/2011")}, {"NSC_CommRates", 4.0}});
    addRateRow("FD_IncCommRates", {{"Date_efrom", dao::Date::fromYmdHms(2012, 4, 1, 15, 30, 0)}, {"Comm_Rate", 1.0},
                                   {"Incentive_Rate", 0.5}});
    addRateRow("FD_IncCommRates", {{"Date_efrom", dmy("01/04/2013")}, {"Comm_Rate", 3.0}});
    const struct {
        std::uint8_t scheme;
        CommRate rate;
        const char* day;
        const char* expected;  // on 1,000
        double percent;        // the rate taken
    } cases[] = {
        {SchemeCode::NSC, CommRate::Commission, "01/01/1990", "40", 4},
        {SchemeCode::NSC, CommRate::Commission, "31/03/2012", "40", 4},
        {SchemeCode::NSC, CommRate::Commission, "01/04/2012", "35", 3.5},
        {SchemeCode::NSC, CommRate::Incentive, "01/04/2012", "0", 0},  // no incentive entered
        {SchemeCode::FD, CommRate::Commission, "31/03/2012", "0", 0},
        {SchemeCode::FD, CommRate::Commission, "01/04/2012", "10", 1},
        {SchemeCode::FD, CommRate::Incentive, "31/03/2013", "5", 0.5},
        {SchemeCode::FD, CommRate::Commission, "01/04/2013", "30", 3},
        {SchemeCode::FD, CommRate::Incentive, "01/04/2013", "0", 0},
        {SchemeCode::MIS, CommRate::Commission, "01/04/2013", "0", 0},  // an empty table
        {SchemeCode::SB, CommRate::Commission, "01/04/2013", "0", 0},   // no table at all
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.scheme) + " " + c.day);
        const SchemeCommRates rates(c.scheme, c.rate);
        EXPECT_EQ(rates.amountOn(dmy(c.day), money("1000")), money(c.expected));
        EXPECT_DOUBLE_EQ(rates.rateOn(dmy(c.day)), c.percent);
        EXPECT_EQ(SchemeCommAmount(c.scheme, c.rate, dmy(c.day), money("1000")), money(c.expected));
    }
}

TEST_F(RulesRatesFixture, PPFCommissionGoesToTheEvenRupee)
{
    addRateRow("PPFCommIncRates", {{"PPF_Datewef", dmy("01/04/2000")}, {"PPF_CommRates", 1.0},
                                   {"PPF_IncenRates", 1.0}});
    const std::vector<std::pair<const char*, const char*>> cases{
        {"1250", "12"}, {"1350", "14"}, {"1260", "13"}, {"1240", "12"}, {"999.99", "10"}};
    for (const auto& [amount, expected] : cases)
        EXPECT_EQ(GetPPFCommRate(dmy("01/04/2012"), money(amount)), money(expected)) << amount;
    // The incentive is not rounded.
    EXPECT_EQ(GetPPFIncvRate(dmy("01/04/2012"), money("1250")), money("12.5"));
    // Nor is another scheme's commission.
    EXPECT_EQ(CommissionRounded(SchemeCode::PPF, money("12.5")), money("12"));
    EXPECT_EQ(CommissionRounded(SchemeCode::RD, money("12.5")), money("12.5"));
}

TEST(RulesPercent, RatesCountAsWrittenAndHalvesGoToEven)
{
    struct Case {
        const char* amount;
        double rate;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"1000", static_cast<float>(8.7), "87"},   // read back from single precision
        {"1000", static_cast<float>(0.1), "1"},
        {"123.45", 0.5, "0.6172"},                  // 0.61725: half to even
        {"123.47", 0.5, "0.6174"},                  // 0.61735: half to even (up)
        {"-200", 4.0, "-8"},
        {"0", 4.0, "0"},
    };
    for (const auto& c : cases) EXPECT_EQ(PercentOf(money(c.amount), c.rate), money(c.expected)) << c.amount;
}

TEST_F(RulesRatesFixture, CertificateMaturityDateAndTerm)
{
    addRateRow("KVPInterestRates", {{"KVP_InterestDate", dmy("01/03/2003")}, {"KVP_NoOfYears", 8.58}});
    addRateRow("KVPInterestRates", {{"KVP_InterestDate", dmy("01/01/1999")}, {"KVP_NoOfYears", 6.0}});
    addRateRow("KVPInterestRates", {{"KVP_InterestDate", dmy("01/12/2011")}, {"KVP_NoOfYears", 0.0}});
    addRateRow("NSCInterestRates", {{"NSC_InterestDate", dmy("01/12/2011")}, {"NSC_NoOfYears", 5.0}});
    addRateRow("NSCInterestRates", {{"NSC_InterestDate", dmy("01/03/2003")}, {"NSC_NoOfYears", 6.0}});
    addRateRow("NSCInterestRates_10", {{"NSC_InterestDate", dmy("01/12/2011")}, {"NSC_NoOfYears", 10.0}});

    struct Case {
        const char* purchase;
        int scheme;
        int termIn;
        const char* maturity;  // "" for the zero date
        int termOut;
        bool message;
    };
    const std::vector<Case> cases{
        {"15/06/2005", 3, 0, "15/01/2014", 9, false},    // 8.58 years: 103 months, term 9
        {"31/05/2005", 3, 10, "31/12/2013", 9, false},   // the term passed in does not matter for KVP
        {"30/06/2000", 3, 0, "30/06/2006", 6, false},
        {"31/12/1998", 3, 7, "", 7, true},               // before every row: term untouched
        {"01/01/2012", 3, 7, "", 0, true},               // a KVP row of 0 years
        {"10/01/2012", 2, 0, "10/01/2017", 5, false},
        {"10/01/2012", 2, 10, "10/01/2022", 10, false},  // only the 10-year table
        {"10/01/2011", 2, 10, "", 10, true},             // none in the 10-year table yet
        {"29/02/2004", 2, 0, "28/02/2010", 6, false},
    };
    for (const auto& c : cases) {
        messages.clear();
        std::int16_t term = static_cast<std::int16_t>(c.termIn);
        const dao::Date got = GetNKIIntRate(dmy(c.purchase), static_cast<std::int16_t>(c.scheme), term);
        const std::string label = std::string(c.purchase) + " scheme " + std::to_string(c.scheme);
        if (*c.maturity)
            EXPECT_EQ(got, dmy(c.maturity)) << label;
        else
            EXPECT_TRUE(got.isZero()) << label;
        EXPECT_EQ(term, c.termOut) << label;
        EXPECT_EQ(messages, c.message ? std::vector<std::string>{"Invalid purchase Date"} : std::vector<std::string>{})
            << label;
    }
}

TEST_F(RulesRatesFixture, CertificateMaturityValue)
{
    addRateRow("NSCInterestRates", {{"NSC_InterestDate", dmy("01/04/2013")}, {"NSC_MaturityValue", 1516.2}});
    addRateRow("NSCInterestRates", {{"NSC_InterestDate", dmy("01/03/2003")}, {"NSC_MaturityValue", 2011.0}});
    addRateRow("NSCInterestRates_10", {{"NSC_InterestDate", dmy("01/12/2011")}, {"NSC_MaturityValue", 2343.5}});
    addRateRow("KVPInterestRates", {{"KVP_InterestDate", dmy("01/03/2003")}, {"KVP_MaturityValue", 2000.0}});
    struct Case {
        const char* purchase;
        int scheme;
        int term;
        float denomination;
        float expected;
    };
    const std::vector<Case> cases{
        {"01/05/2005", 2, 6, 100.0f, 201.0f},     // 201.1
        {"01/05/2005", 2, 6, 500.0f, 1006.0f},    // 1005.5: halves to even
        {"01/05/2014", 2, 5, 1000.0f, 1516.0f},   // 1516.2
        {"01/05/2014", 2, 10, 100.0f, 234.0f},    // 234.35 from the 10-year table
        {"01/05/2005", 3, 0, 5000.0f, 10000.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetNKIMatValue(dmy(c.purchase), c.denomination, static_cast<std::int16_t>(c.scheme),
                                 static_cast<std::int16_t>(c.term)),
                  c.expected)
            << c.purchase << " " << c.denomination;
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(GetNKIMatValue(dmy("01/01/2003"), 100.0f, 2, 6), 0.0f);
    EXPECT_EQ(messages, std::vector<std::string>{"Invalid Purchase date"});
}

TEST_F(RulesRatesFixture, RDMaturityValue)
{
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/04/2013")}, {"RD_AmountPayable", 744.53}});
    addRateRow("RDIntRates", {{"Date_wef", dmy("01/04/2012")}, {"RD_AmountPayable", 746.51}});
    addRateRow("RDIntRates", {{"Date_wef", dmy("12/12/2019")}, {"RD_AmountPayable", 723.138}});
    struct Case {
        const char* date;
        const char* instalment;
        const char* maturity;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"10/05/2012", "500", "10/05/2017", "37325.5"},
        {"10/05/2012", "10", "09/05/2017", "746.51"},
        {"31/03/2013", "100", "31/03/2018", "7465.1"},
        {"01/04/2013", "100", "01/04/2018", "7445.3"},
        {"01/01/2020", "100", "01/01/2025", "7231.38"},
        {"10/05/2012", "500", "01/01/2018", "0"},  // six years by year number
        {"31/03/2012", "500", "31/03/2017", "0"},  // before every row
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetRDRate(dmy(c.date), money(c.instalment), dmy(c.maturity)), money(c.expected)) << c.date;
}

TEST_F(RulesRatesFixture, MISInterestDueIsPaidInWholeRupeesAMonth)
{
    addRateRow("MIS_InterestRates", {{"Date_efrom", dmy("01/04/2012")}, {"Int_Rate", 8.5}});
    addRateRow("MIS_InterestRates", {{"Date_efrom", dmy("01/03/2003")}, {"Int_Rate", 8.0}});
    testvalues::HolidaysScope holidays;
    struct Case {
        const char* opening;
        const char* deposit;
        const char* from;  // "" for the zero date
        const char* to;
        std::vector<const char*> holidays;
        const char* expected;
    };
    // 8 % of 1,00,000 is 666.67 a month, paid as 667.
    const std::vector<Case> cases{
        {"15/01/2012", "100000", "", "14/04/2012", {}, "1334"},
        {"15/01/2012", "100000", "", "14/04/2012", {"15/04/2012"}, "2001"},
        {"15/01/2012", "100000", "", "14/04/2012", {"15/04/2012", "14/04/2012"}, "2001"},
        {"15/01/2012", "100000", "", "14/04/2012", {"16/04/2012"}, "1334"},
        {"15/01/2012", "100000", "15/02/2012", "15/04/2012", {}, "1334"},
        {"15/01/2012", "100000", "", "14/02/2012", {}, "0"},
        {"15/01/2012", "100000", "15/03/2012", "14/03/2012", {}, "0"},
        // After maturity (5 years for an opening from 01/12/2011) nothing more is due.
        {"15/01/2012", "100000", "15/12/2016", "15/06/2018", {}, "667"},
        // Opened before 01/12/2011: 6 years.
        {"15/01/2010", "100000", "15/11/2015", "15/06/2018", {}, "1334"},
        // The rate of the opening date holds for every payout.
        {"15/04/2012", "3000", "", "15/07/2012", {}, "63"},  // 8.5 %: 21.25 a month, paid as 21
        {"15/01/2012", "3000", "", "15/04/2012", {}, "60"},
        {"15/04/2003", "1000", "", "15/04/2004", {}, "84"},  // 6.67 paid as 7, twelve times
        {"15/04/2003", "1000", "", "14/04/2004", {}, "77"},
        {"01/04/2003", "1000", "", "01/04/2004", {}, "84"},
        {"01/05/2003", "900", "", "01/06/2003", {}, "6"},     // exactly 6 a month
        // Payouts fall on the opening's day each month (a short month's last
        // day), never a day drifted to by stepping from a short month: March's
        // is the 31st, so the 29th covers 25 months and the 30th nothing new.
        {"31/01/2010", "100000", "", "29/03/2012", {}, "16675"},
        {"31/01/2010", "100000", "29/02/2012", "30/03/2012", {}, "0"},
        {"31/01/2010", "100000", "29/02/2012", "31/03/2012", {}, "667"},
        {"29/02/2012", "3000", "", "29/03/2012", {}, "20"},
        // The payout at maturity on a holiday is paid the day before; none
        // falls due after it, holiday or not.
        {"15/01/2012", "100000", "15/12/2016", "14/01/2017", {"15/01/2017"}, "667"},
        {"15/01/2012", "100000", "15/01/2017", "14/02/2017", {"15/02/2017"}, "0"},
    };
    for (const auto& c : cases) {
        holidays.days.clear();
        for (const char* h : c.holidays) holidays.days.push_back(dmy(h));
        const dao::Date from = *c.from ? dmy(c.from) : dao::Date();
        EXPECT_EQ(GetMISRate(dmy(c.opening), money(c.deposit), dmy(c.to), from), money(c.expected))
            << c.opening << " " << c.deposit << " " << c.from << " to " << c.to;
    }
    // Without the holiday module no day is a holiday.
    kd::data::holidayCalendar().clear();
    EXPECT_EQ(GetMISRate(dmy("15/01/2012"), money("100000"), dmy("14/04/2012"), {}), money("1334"));
    EXPECT_EQ(GetMISRate(dmy("01/01/2001"), money("1000"), dmy("01/01/2004"), {}), dao::Currency());  // no rate yet
}

TEST_F(RulesRatesFixture, MISPayoutsKeepTheOpeningsDayOfTheMonth)
{
    addRateRow("MIS_InterestRates", {{"Date_efrom", dmy("01/04/2018")}, {"Int_Rate", 7.3}});
    testvalues::HolidaysScope holidays;
    struct Case {
        const char* opening;
        const char* from;  // "" for the zero date
        const char* to;
        std::vector<const char*> holidays;
        int months;
    };
    const std::vector<Case> cases{
        {"31/01/2019", "", "27/02/2019", {}, 0},
        {"31/01/2019", "", "28/02/2019", {}, 1},
        // Paid on 28/02, the next payout is on 31/03, not 28/03.
        {"31/01/2019", "28/02/2019", "28/03/2019", {}, 0},
        {"31/01/2019", "28/02/2019", "31/03/2019", {}, 1},
        {"31/01/2019", "30/04/2019", "31/05/2019", {}, 1},
        {"31/01/2019", "", "31/01/2020", {}, 12},
        {"31/01/2020", "29/02/2020", "30/03/2020", {}, 0},
        {"31/01/2020", "29/02/2020", "31/03/2020", {}, 1},
        // A payout on a holiday is made the working day before.
        {"10/01/2019", "10/03/2019", "09/05/2019", {"10/05/2019"}, 2},
        {"10/01/2019", "10/03/2019", "08/05/2019", {"10/05/2019"}, 1},
        // None past maturity (five years from 15/01/2012), holiday or not.
        {"15/01/2012", "15/12/2016", "15/06/2018", {}, 1},
        {"15/01/2012", "15/01/2017", "14/02/2017", {"15/02/2017"}, 0},
        {"15/01/2012", "15/04/2012", "14/04/2012", {}, 0},
        // The last payout falls due the day after maturity, but the maturity
        // date has served the term and pays it.
        {"15/01/2012", "15/12/2016", "13/01/2017", {}, 0},
        {"15/01/2012", "15/12/2016", "14/01/2017", {}, 1},
        {"15/01/2012", "", "14/01/2017", {}, 60},
        {"29/02/2012", "", "26/02/2017", {}, 59},
        {"29/02/2012", "", "27/02/2017", {}, 60},  // 28/02/2017 less a day
        {"10/02/2004", "", "08/02/2010", {}, 71},  // six years before 01/12/2011
        {"10/02/2004", "", "09/02/2010", {}, 72},
    };
    for (const auto& c : cases) {
        holidays.days.clear();
        for (const char* h : c.holidays) holidays.days.push_back(dmy(h));
        const dao::Date from = *c.from ? dmy(c.from) : dao::Date();
        EXPECT_EQ(MISMonthsDue(dmy(c.opening), dmy(c.to), from), c.months) << c.opening << " " << c.from << " to " << c.to;
    }
    holidays.days.clear();
    // 7.3 % of 1,00,000 is 608.33 a month, paid as 608.
    EXPECT_EQ(GetMISRate(dmy("31/01/2019"), money("100000"), dmy("28/03/2019"), dmy("28/02/2019")), dao::Currency());
    EXPECT_EQ(GetMISRate(dmy("31/01/2019"), money("100000"), dmy("31/03/2019"), dmy("28/02/2019")), money("608"));
    kd::data::holidayCalendar().clear();

    const std::vector<std::tuple<const char*, const char*, const char*>> next{
        {"31/01/2019", "", "28/02/2019"},           {"31/01/2019", "28/02/2019", "31/03/2019"},
        {"31/01/2019", "30/04/2019", "31/05/2019"}, {"31/01/2019", "15/02/2019", "28/02/2019"},
        {"15/01/2012", "15/12/2016", "15/01/2017"}, {"15/01/2012", "15/01/2017", ""},
    };
    for (const auto& [opening, from, expected] : next)
        EXPECT_EQ(MISNextPayout(dmy(opening), *from ? dmy(from) : dao::Date()), *expected ? dmy(expected) : dao::Date())
            << opening << " after " << from;
}

TEST_F(RulesRatesFixture, TDSRateAndRDCommissionRate)
{
    addRateRow("TDS_Rate", {{"Date_EFrom", dmy("01/10/2024")}, {"Rate", 2.0}});
    addRateRow("TDS_Rate", {{"Date_EFrom", dmy("01/06/2016")}, {"Rate", 5.0}});
    addRateRow("TDS_Rate", {{"Date_EFrom", dmy("14/05/2020")}, {"Rate", 3.75}});
    addRateRow("RDCommIncRates", {{"RD_DateWef", dmy("01/04/2012")}, {"RD_CommRates", 3.5}});
    addRateRow("RDCommIncRates", {{"RD_DateWef", dmy("01/04/2011")}, {"RD_CommRates", 4.0}});
    const std::vector<std::pair<const char*, const char*>> tds{
        {"31/05/2016", "0"}, {"01/06/2016", "5"}, {"13/05/2020", "5"}, {"14/05/2020", "3.75"},
        {"30/09/2024", "3.75"}, {"01/10/2024", "2"}, {"01/10/2030", "2"}};
    for (const auto& [date, rate] : tds) EXPECT_EQ(GetTDSRate(dmy(date)), money(rate)) << date;
    const std::vector<std::pair<const char*, float>> rd{
        {"31/03/2011", 4.0f}, {"01/04/2011", 4.0f}, {"31/03/2012", 4.0f}, {"01/04/2012", 3.5f}, {"01/01/2030", 3.5f}};
    for (const auto& [date, rate] : rd) EXPECT_EQ(GetRDCommRate2(dmy(date)), rate) << date;
}

TEST_F(RulesRatesFixture, RowInForceNarrowedByACondition)
{
    addRateRow("RD_RetAmtDeath", {{"Date_EFROM", dmy("01/04/2012")}, {"Month", 12}, {"Amount_Payable", 125.0}});
    addRateRow("RD_RetAmtDeath", {{"Date_EFROM", dmy("01/04/2013")}, {"Month", 13}, {"Amount_Payable", 140.0}});
    addRateRow("RD_RetAmtDeath", {{"Date_EFROM", dmy("01/04/2010")}, {"Month", 12}, {"Amount_Payable", 124.0}});
    auto at = [](const char* date, int month) {
        return RateRowInForce("RD_RetAmtDeath", "Date_EFROM", dmy(date), "Month = ?", {month});
    };
    ASSERT_TRUE(at("01/05/2013", 12));
    EXPECT_EQ(at("01/05/2013", 12)->at("Amount_Payable").toCurrency(), money("125"));
    EXPECT_EQ(at("31/03/2012", 12)->at("Amount_Payable").toCurrency(), money("124"));
    EXPECT_FALSE(at("31/03/2013", 13));
    EXPECT_FALSE(at("31/03/2010", 12));
    EXPECT_FALSE(RateRowInForceOrFirst("TDS_Rate", "Date_EFrom", dmy("01/01/2020")));
}

// The row found holds each field as its own kind, as a recordset on the
// table reads it: a rate of single precision stays one, a date a date.
TEST_F(RulesRatesFixture, TheRowFoundHoldsEachFieldInItsOwnKind)
{
    addRateRow("FD_InterestRates", {{"Date_efrom", dmy("01/04/2020")}, {"NoOf_Yrs", 5}, {"Int_Rate", 6.7},
                                    {"Calc_Mode", 3}, {"ReducePercentForPreMature", 1.0}});
    const auto row = RateRowInForce("FD_InterestRates", "Date_efrom", dmy("01/06/2021"), "NoOf_Yrs = ?", {5});
    ASSERT_TRUE(row);
    EXPECT_EQ(row->at("Date_efrom").type(), dao::VarType::Date);
    EXPECT_EQ(row->at("Date_efrom").toDate(), dmy("01/04/2020"));
    EXPECT_EQ(row->at("NoOf_Yrs").type(), dao::VarType::Byte);
    EXPECT_EQ(row->at("Int_Rate").type(), dao::VarType::Single);
    EXPECT_EQ(row->at("Int_Rate").toDouble(), static_cast<double>(6.7f));
    EXPECT_EQ(row->at("Calc_Mode").type(), dao::VarType::Integer);
    EXPECT_EQ(row->at("ReducePercentForPreMature").type(), dao::VarType::Currency);
    EXPECT_TRUE(row->at("Deno_Amt").isNull());
    // A rates file without the table says so, as opening it would.
    try {
        RateRowInForce("No_Such_Rates", "Date_efrom", dmy("01/06/2021"));
        ADD_FAILURE() << "no error for a missing table";
    } catch (const dao::Error& e) {
        EXPECT_EQ(e.number(), 3078) << e.what();
    }
}

// Held for one posting: a look-up made again is answered from the row read
// the first time; another date or term is read; once the scope ends a rate
// changed meanwhile is read as stored.
TEST_F(RulesRatesFixture, RowsHeldAnswerARepeatedLookUpUntilTheScopeEnds)
{
    addRateRow("FD_InterestRates", {{"Date_efrom", dmy("01/04/2020")}, {"NoOf_Yrs", 1}, {"Int_Rate", 5.5}});
    addRateRow("FD_InterestRates", {{"Date_efrom", dmy("01/04/2020")}, {"NoOf_Yrs", 5}, {"Int_Rate", 6.7}});
    auto rate = [](const char* date, int years) {
        const auto row = RateRowInForce("FD_InterestRates", "Date_efrom", dmy(date), "NoOf_Yrs = ?", {years});
        return row ? row->at("Int_Rate").toDouble() : -1.0;
    };
    {
        RateRowsHeld held;
        EXPECT_DOUBLE_EQ(rate("01/06/2021", 1), 5.5);
        gdbRates.execute("UPDATE FD_InterestRates SET Int_Rate = 7.5", dao::opt::FailOnError);
        EXPECT_DOUBLE_EQ(rate("01/06/2021", 1), 5.5);
        EXPECT_DOUBLE_EQ(rate("01/06/2021", 5), 7.5);
        EXPECT_DOUBLE_EQ(rate("01/06/2022", 1), 7.5);
        EXPECT_DOUBLE_EQ(rate("31/03/2020", 1), -1.0);
    }
    EXPECT_DOUBLE_EQ(rate("01/06/2021", 1), 7.5);
}

// A held row answers only the look-up that read it: the same date and value
// under another condition, or another value, is read for itself.
TEST_F(RulesRatesFixture, RowsHeldTellLookUpsApartByConditionAndValue)
{
    addRateRow("FD_InterestRates", {{"Date_efrom", dmy("01/04/2020")}, {"NoOf_Yrs", 1}, {"Int_Rate", 5.5}});
    addRateRow("FD_InterestRates", {{"Date_efrom", dmy("01/04/2020")}, {"NoOf_Yrs", 5}, {"Int_Rate", 6.5}});
    auto rate = [](const char* where, const dao::Variant& years) {
        const auto row = RateRowInForce("FD_InterestRates", "Date_efrom", dmy("01/06/2021"), where, {years});
        return row ? row->at("Int_Rate").toDouble() : -1.0;
    };
    RateRowsHeld held;
    EXPECT_DOUBLE_EQ(rate("NoOf_Yrs = ?", 1), 5.5);
    // The latest row of the date with at least a year is the 5-year one.
    EXPECT_DOUBLE_EQ(rate("NoOf_Yrs >= ?", 1), 6.5);
    EXPECT_DOUBLE_EQ(rate("NoOf_Yrs = ?", 5), 6.5);
    // A time of day on the same day asks for the same row.
    const auto late = RateRowInForce("FD_InterestRates", "Date_efrom", dao::Date::fromYmdHms(2021, 6, 1, 18, 30, 0),
                                     "NoOf_Yrs = ?", {1});
    ASSERT_TRUE(late);
    EXPECT_DOUBLE_EQ(late->at("Int_Rate").toDouble(), 5.5);
}

// The shipped file, against the published figures it was built from.
class RulesShippedRates : public ::testing::Test {
protected:
    QTemporaryDir dir;
    void SetUp() override
    {
        const char* b = std::getenv("KD_BINARY_DIR");
        // The build ships its rates under this name; the program makes its own file from it.
        const std::string built = std::string(b ? b : ".") + "/bin/VELTRARD.shipped.MDB";
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        gsRatesFile = (dir.path() + "/VELTRARD.MDB").toStdString();
        ASSERT_TRUE(QFile::copy(QString::fromStdString(built), dir.path() + "/VELTRARD.shipped.MDB"));
        kd::data::filePasswords().provide(std::make_shared<kd::test::FakePasswords>([](FileKind kind) { return kind == FileKind::Rates ? std::string(KD_RATES_PASSWORD) : ""; }));
        ComnConvZenw::OpenRatesDatabase();
        ASSERT_TRUE(gdbRates && gdbRates.isOpen());
    }
    void TearDown() override
    {
        if (gdbRates && gdbRates.isOpen()) gdbRates.close();
        gdbRates = dao::Database();
        kd::data::filePasswords().clear();
        gsRatesFile.clear();
    }
    static dao::Date dmy(const char* text) { return *dao::Date::fromDmy(text); }
};

TEST_F(RulesShippedRates, PublishedFiguresComeBack)
{
    // MPKBY RD 4 %, TD and MIS 0.5 % from 01/12/2011; TD 1 % the day before.
    EXPECT_EQ(GetRDCommRate(dmy("05/01/2020"), money("5000")), money("200"));
    EXPECT_EQ(GetFDCommRate(dmy("05/01/2020"), money("10000")), money("50"));
    EXPECT_EQ(GetMISCommRate(dmy("05/01/2020"), money("10000")), money("50"));
    EXPECT_EQ(GetFDCommRate(dmy("30/11/2011"), money("10000")), money("100"));
    // TDS on commission: 10 % to 31/05/2016, 5 % from 01/06/2016, 2 % from 01/10/2024.
    EXPECT_EQ(GetTDSRate(dmy("31/05/2016")), money("10"));
    EXPECT_EQ(GetTDSRate(dmy("01/06/2016")), money("5"));
    EXPECT_EQ(GetTDSRate(dmy("01/10/2024")), money("2"));
    // KVP from 01/04/2023 doubles in 115 months; NSC from 01/04/2023: 10,000 gives 14,490.
    std::int16_t term = 0;
    EXPECT_EQ(GetNKIIntRate(dmy("10/04/2023"), 3, term), dmy("10/11/2032"));
    EXPECT_EQ(GetNKIMatValue(dmy("10/04/2023"), 10000.0f, 2, 5), 14490.0f);
    // RD at 8.4 % from 01/04/2012: Rs 10 a month gives 746.51.
    EXPECT_EQ(GetRDRate(dmy("10/04/2012"), money("10"), dmy("10/04/2017")), money("746.51"));
    // MIS at 7.4 % from 01/04/2023: 9,00,000 pays 5,550 a month.
    EXPECT_EQ(GetMISRate(dmy("10/04/2023"), money("900000"), dmy("10/07/2023"), {}), money("16650"));
}

// The published commission on each side of 01/12/2011 and from each
// scheme's start: RD 4 % throughout; TD, MIS, NSC and KVP 1 %, then 0.5 %
// (KVP not sold until its relaunch of 18/11/2014); PPF 1 %, then nil; SCSS
// 0.5 % from its launch of 02/08/2004, then nil.
TEST_F(RulesShippedRates, CommissionOnEitherSideOfDecember2011)
{
    using Rate = dao::Currency (*)(dao::Date, dao::Currency);
    const Rate nsc = [](dao::Date d, dao::Currency a) { return GetNKICommRate(d, 2, a); };
    const Rate kvp = [](dao::Date d, dao::Currency a) { return GetNKICommRate(d, 3, a); };
    const struct {
        const char* scheme;
        Rate rate;
        const char* date;
        const char* amount;
        const char* expected;
    } cases[] = {
        {"RD", GetRDCommRate, "01/04/1972", "1000", "40"},
        {"RD", GetRDCommRate, "30/11/2011", "1000", "40"},
        {"RD", GetRDCommRate, "01/12/2011", "1000", "40"},
        {"RD", GetRDCommRate, "15/03/2005", "312.50", "12.5"},
        {"TD", GetFDCommRate, "01/04/1992", "10000", "100"},
        {"TD", GetFDCommRate, "30/11/2011", "10000", "100"},
        {"TD", GetFDCommRate, "01/12/2011", "10000", "50"},
        {"MIS", GetMISCommRate, "15/08/1987", "10000", "100"},
        {"MIS", GetMISCommRate, "30/11/2011", "10000", "100"},
        {"MIS", GetMISCommRate, "01/12/2011", "10000", "50"},
        {"NSC", nsc, "08/05/1989", "10000", "100"},
        {"NSC", nsc, "30/11/2011", "333", "3.33"},
        {"NSC", nsc, "01/12/2011", "333", "1.665"},
        {"KVP", kvp, "01/04/1992", "10000", "100"},
        {"KVP", kvp, "30/11/2011", "10000", "100"},
        {"KVP", kvp, "01/12/2011", "10000", "0"},
        {"KVP", kvp, "18/11/2014", "10000", "50"},
        {"PPF", GetPPFCommRate, "01/04/1986", "10000", "100"},
        {"PPF", GetPPFCommRate, "30/11/2011", "250", "2"},
        {"PPF", GetPPFCommRate, "30/11/2011", "350", "4"},
        {"PPF", GetPPFCommRate, "01/12/2011", "10000", "0"},
        {"SCSS", GetSCSSCommRate, "01/08/2004", "10000", "0"},
        {"SCSS", GetSCSSCommRate, "02/08/2004", "10000", "50"},
        {"SCSS", GetSCSSCommRate, "30/11/2011", "10000", "50"},
        {"SCSS", GetSCSSCommRate, "01/12/2011", "10000", "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.rate(dmy(c.date), money(c.amount)), money(c.expected)) << c.scheme << " " << c.date;
    // No incentive is published before 01/12/2011, none after it.
    EXPECT_EQ(GetRDIncvRate(dmy("31/03/2011"), money("100000")), dao::Currency());
    EXPECT_EQ(GetPPFIncvRate(dmy("31/03/2011"), money("100000")), dao::Currency());
}

}  // namespace
}  // namespace kd::data::rules
