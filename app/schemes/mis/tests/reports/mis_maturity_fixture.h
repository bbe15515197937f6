#pragma once
// The MIS report agency with what the maturity and interest due reports
// look at: maturity amounts of the running accounts (two of one subscriber
// with half a rupee, maturing in July and August 2024), the families'
// addresses, a subscriber with only an office phone, interest drawn up to
// various payouts (one with half a rupee left undrawn, one passed on the
// 31st, one running past maturity, one drawn up to it) and an account in
// status Extended.
//
//   id   holder          branch no.   passed      deposit   status    maturity    drawn up to
//   1    2 Anil Mehta    1      "101" 12/01/2022  1,00,000  Normal    11/01/2027  12/04/2024
//   3    2 Anil Mehta    2      "9"   02/06/2023  4,50,000  Normal    01/06/2028  02/08/2023 (0.50 left)
//   5    6 Chetan Das    1      "201" 01/02/2023  50,000    Normal    31/01/2028  01/03/2023 (agency 2)
//   9    4 Bela Rao      1      "30"  31/01/2023  10,000    Normal    30/01/2028  30/04/2024
//   10   9 Anil Mehta    2      "12"  15/01/2018  60,000    Normal    14/01/2023  15/11/2022
//   11   6 Chetan Das    1      "40"  15/01/2018  60,000    Normal    14/01/2023  15/01/2023
//   12   3 Sunita Mehta  1      "130" 10/07/2019  1,000     Normal    09/07/2024  10/06/2024
//   13   3 Sunita Mehta  2      "131" 20/08/2019  1,000     Normal    19/08/2024  20/05/2024
//   14   2 Anil Mehta    1      "50"  01/03/2019  20,000    Extended  28/02/2024

#include "mis_report_fixture.h"

#include <map>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

// The subscriber-wise intimation letters of the fixture, a line per account:
// by name with post, the two Anil Mehtas a letter each; 1,234.50 prints as
// 1,234 and 1,235.50 as 1,236.
inline const std::vector<std::vector<std::string>> kMisSubscriberLetters = {
    {"1 | 30 | 31/01/2023 | 30/01/2028 | 10,000.00 | 10,000.00"},
    {"1 | 101 | 12/01/2022 | 11/01/2027 | 1,00,000.00 | 1,00,000.00",
     "2 | 9 | 02/06/2023 | 01/06/2028 | 4,50,000.00 | 4,50,000.00"},
    {"1 | 12 | 15/01/2018 | 14/01/2023 | 60,000.00 | 60,000.00"},
    {"1 | 40 | 15/01/2018 | 14/01/2023 | 60,000.00 | 60,000.00"},
    {"1 | 130 | 10/07/2019 | 09/07/2024 | 1,000.00 | 1,234.00",
     "2 | 131 | 20/08/2019 | 19/08/2024 | 1,000.00 | 1,236.00"}};

class MisMaturityReportTest : public MisReportTest {
protected:
    void SetUp() override
    {
        MisReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = 'Mehta Bhawan', Fmly_Add2 = ' Park Street ' WHERE Fmly_Sno = 5",
                         dao::opt::FailOnError);
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = '3 Lake View', Fmly_Add2 = 'Jaipur' WHERE Fmly_Sno = 8",
                         dao::opt::FailOnError);
        gdbAgent.execute("UPDATE INDIVIDUAL SET Indv_PhnO = '2556677' WHERE Indv_Sno = 4", dao::opt::FailOnError);

        // id, agency, holder, branch, number, opened, passed, deposit, status, maturity
        addAccount({9, 1, 4, 1, "30", "31/01/2023", "31/01/2023", "10000", 1, "30/01/2028"});
        addAccount({10, 1, 9, 2, "12", "15/01/2018", "15/01/2018", "60000", 1, "14/01/2023"});
        addAccount({11, 1, 6, 1, "40", "15/01/2018", "15/01/2018", "60000", 1, "14/01/2023"});
        addAccount({12, 1, 3, 1, "130", "10/07/2019", "10/07/2019", "1000", 1, "09/07/2024"});
        addAccount({13, 1, 3, 2, "131", "20/08/2019", "20/08/2019", "1000", 1, "19/08/2024"});
        addAccount({14, 1, 2, 1, "50", "01/03/2019", "01/03/2019", "20000", 6, "28/02/2024"});

        const std::map<int, const char*> maturityAmount = {{1, "100000"}, {3, "450000"}, {5, "50000"},
                                                           {9, "10000"},  {10, "60000"}, {11, "60000"},
                                                           {12, "1234.50"}, {13, "1235.50"}, {14, "20000"},
                                                           {40000, "200000"}};
        for (const auto& [id, amount] : maturityAmount)
            gdbPos.execute("UPDATE MIS_Main SET Mat_Amt = ? WHERE MIS_IdNo = ?", dao::opt::FailOnError,
                           {*dao::Currency::parse(amount), id});
        drawnUpto(1, "12/04/2024");
        drawnUpto(3, "02/08/2023", "0.50");
        drawnUpto(5, "01/03/2023");
        drawnUpto(9, "30/04/2024");
        drawnUpto(10, "15/11/2022");
        drawnUpto(11, "15/01/2023");
        drawnUpto(12, "10/06/2024");
        drawnUpto(13, "20/05/2024");
    }

    // The account's interest drawn up to `date` ("": none yet), `left` not drawn.
    static void drawnUpto(std::int32_t id, const std::string& date, const std::string& left = "0")
    {
        gdbPos.execute("UPDATE MIS_Main SET IntDate_Upto = ?, Int_Bal = ? WHERE MIS_IdNo = ?", dao::opt::FailOnError,
                       {dateOrZero(date), *dao::Currency::parse(left), id});
    }
};

}  // namespace kd::schemes::mis::testing
