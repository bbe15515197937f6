// The SCSS quarterly interest on 1,00,000 by start date, on the shipped
// rates, against the post office's published rates (each quarter 1,00,000 x
// rate / 400, worked by hand): the rate of the start date holds for the
// whole term, a change counts from its first day.
#include "scss_files_base.h"

#include <scss/scss_rules.h>

namespace kd::schemes::scss {
namespace {

using PublishedPayouts = testing::ScssFiles;

TEST_F(PublishedPayouts, AFullQuarterPaysTheRateInForceOnTheStartDate)
{
    struct Case {
        const char* start;
        const char* paidUpTo;  // the quarter end before the quarter paid
        const char* upTo;
        const char* quarter;
    };
    const Case cases[] = {
        {"02/08/2004", "30/09/2004", "31/12/2004", "2250"},  // 9.0 from the launch
        {"30/11/2011", "31/12/2011", "31/03/2012", "2250"},
        {"01/12/2011", "31/12/2011", "31/03/2012", "2250"},  // 9.0 again
        {"31/03/2012", "31/03/2012", "30/06/2012", "2250"},
        {"01/04/2012", "30/06/2012", "30/09/2012", "2325"},  // 9.3
        {"01/04/2013", "30/06/2013", "30/09/2013", "2300"},  // 9.2
        {"31/03/2015", "31/03/2015", "30/06/2015", "2300"},
        {"01/04/2015", "30/06/2015", "30/09/2015", "2325"},  // 9.3
        {"01/04/2016", "30/06/2016", "30/09/2016", "2150"},  // 8.6
        {"01/10/2016", "31/12/2016", "31/03/2017", "2125"},  // 8.5
        {"01/04/2017", "30/06/2017", "30/09/2017", "2100"},  // 8.4
        {"01/07/2017", "30/09/2017", "31/12/2017", "2075"},  // 8.3
        {"30/09/2018", "30/09/2018", "31/12/2018", "2075"},
        {"01/10/2018", "31/12/2018", "31/03/2019", "2175"},  // 8.7
        {"01/07/2019", "30/09/2019", "31/12/2019", "2150"},  // 8.6
        {"01/04/2020", "30/06/2020", "30/09/2020", "1850"},  // 7.4
        {"31/03/2021", "31/03/2021", "30/06/2021", "1850"},  // the withdrawn cut of 31/03/2021 never applied
        {"30/09/2022", "30/09/2022", "31/12/2022", "1850"},
        {"01/10/2022", "31/12/2022", "31/03/2023", "1900"},  // 7.6
        {"01/01/2023", "31/03/2023", "30/06/2023", "2000"},  // 8.0
        {"01/04/2023", "30/06/2023", "30/09/2023", "2050"},  // 8.2
        {"31/03/2026", "31/03/2026", "30/06/2026", "2050"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetSCSSIntDue(dmy(c.start), rs("100000"), dmy(c.upTo), dmy(c.paidUpTo)), rs(c.quarter)) << c.start;
}

TEST_F(PublishedPayouts, TheFirstBrokenPeriodAndAYearAtTheRateOfTheStart)
{
    // 7.4 % from 15/04/2020: 77 days to 30/06/2020, 1,561.10 paid as 1,561.
    EXPECT_EQ(GetSCSSIntDue(dmy("15/04/2020"), rs("100000"), dmy("30/06/2020"), {}), rs("1561"));
    // Four quarters to 30/06/2024 at 7.4 though 8.2 is in force by then.
    EXPECT_EQ(GetSCSSIntDue(dmy("15/04/2020"), rs("100000"), dmy("30/06/2024"), dmy("30/06/2023")), rs("7400"));
    // Before the launch no rate is in force.
    EXPECT_EQ(GetSCSSIntDue(dmy("01/08/2004"), rs("100000"), dmy("31/12/2004"), dmy("30/09/2004")), rs("0"));
}

}  // namespace
}  // namespace kd::schemes::scss
