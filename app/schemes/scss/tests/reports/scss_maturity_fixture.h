#pragma once
// The SCSS report agency with what the maturity lists, the intimation
// letters and the interest due list look at: maturity amounts (two with
// half a rupee), the MEHTA family's address, and three more running
// accounts: one credited up to its maturity, one maturing in July 2024 and
// one of Bela Rao's. Account 2 of the agency was extended past its first
// five years and stays Normal.
//
//   id   holder          branch no.   passed      deposit   maturity    credited to
//   9    4 Bela Rao      1      "30"  31/01/2023  10,000    30/01/2028  31/03/2024
//   10   6 Chetan Das    1      "40"  15/05/2019  60,000    14/05/2024  14/05/2024 (its maturity)
//   12   9 Anil Mehta    2      "12"  10/07/2019  60,000    09/07/2024  31/12/2023
//
// Maturity amounts: the deposits, but 3's (15,00,000.50) and 12's (60,001.50).

#include "scss_report_fixture.h"

#include <map>

namespace kd::schemes::scss::testing {

class ScssMaturityReportTest : public ScssReportTest {
protected:
    void SetUp() override
    {
        ScssReportTest::SetUp();
        if (HasFatalFailure()) return;
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = 'Mehta Bhawan', Fmly_Add2 = ' Park Street ' WHERE Fmly_Sno = 5",
                         dao::opt::FailOnError);
        // id, agency, holder, branch, number, opened, passed, deposit, status, maturity, closed, paid out, credited to
        addAccount({9, 1, 4, 1, "30", "31/01/2023", "31/01/2023", "10000", 1, "30/01/2028", "", "", "31/03/2024"});
        addAccount({10, 1, 6, 1, "40", "15/05/2019", "15/05/2019", "60000", 1, "14/05/2024", "", "", "14/05/2024"});
        addAccount({12, 1, 9, 2, "12", "10/07/2019", "10/07/2019", "60000", 1, "09/07/2024", "", "", "31/12/2023"});
        gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Amt = SCSS_Amt", dao::opt::FailOnError);
        const std::map<int, const char*> halfRupee = {{3, "1500000.50"}, {12, "60001.50"}};
        for (const auto& [id, amount] : halfRupee)
            gdbPos.execute("UPDATE SCSS_MAIN SET Mat_Amt = ? WHERE SCSS_IdNo = ?", dao::opt::FailOnError,
                           {*dao::Currency::parse(amount), id});
    }

    // The account's interest credited up to `date`, `balance` not paid out.
    static void creditedUpto(std::int32_t id, const std::string& date, const std::string& balance = "0")
    {
        gdbPos.execute("UPDATE SCSS_MAIN SET IntDate_Upto = ?, Int_Bal = ? WHERE SCSS_IdNo = ?", dao::opt::FailOnError,
                       {dateOrZero(date), *dao::Currency::parse(balance), id});
    }
};

}  // namespace kd::schemes::scss::testing
