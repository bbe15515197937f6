#pragma once
// The TD report agency with what the maturity reports look at: maturity
// values (FD_Amt + Mat_IntBal) with halves of a rupee either side of even,
// a family's address and telephones, a second subscriber of a name already
// used, three running accounts of one subscriber maturing on different
// days, an account closed on death, one passed on 29 February, one of the
// group's other agency still owing interest, and the shipped TD rates.

#include "td_report_fixture.h"

#include <kd/data/rates_source.h>

#include <map>
#include <string>
#include <vector>

namespace kd::schemes::td::testing {

class TdMaturityReportTest : public TdReportTest {
protected:
    void SetUp() override
    {
        TdReportTest::SetUp();
        if (HasFatalFailure()) return;
        createRatesTables();
        data::rates::addRatesSourceRows(
            gdbRates, data::rates::readRatesSource(std::string(KD_TD_SHIPPED_RATES) + "/FD_InterestRates.csv"));
        gdbAgent.execute("UPDATE FAMILY SET Fmly_Add1 = 'Mehta Bhawan', Fmly_Add2 = ' Park Street ', "
                         "Fmly_PhnR = '2223333', Fmly_PhnO = '', Fmly_Mobil = '9811111111' WHERE Fmly_Sno = 5",
                         dao::opt::FailOnError);
        // A second Anil Mehta, of no family.
        addHolder(9, "Anil Mehta", "Shri Anil Mehta", 0, "77 Ring Road", "", "", "");

        // id, agency, holder, branch, number, opened, passed, amount, term, status, wdrl date, paid, drawn upto
        addAccount({8, 1, 6, 1, "130", "10/05/2019", "10/05/2019", "100000", 5, 5, "15/08/2024", "125000.75"});
        addAccount({9, 1, 6, 1, "131", "10/12/2023", "10/12/2023", "5000", 1, 1, "09/12/2024"});
        addAccount({10, 1, 6, 2, "132", "15/02/2024", "15/02/2024", "5000", 1, 1, "14/02/2025"});
        addAccount({11, 1, 9, 1, "140", "01/04/2021", "01/04/2021", "10000", 5, 1, "31/03/2026"});
        addAccount({12, 1, 2, 1, "150", "29/02/2024", "29/02/2024", "20000", 2, 1, "27/02/2026"});
        addAccount({13, 2, 9, 1, "210", "05/04/2022", "05/04/2022", "10000", 5, 1, "04/04/2027"});
        // The interest each running deposit earns to maturity.
        const std::map<int, const char*> toMaturity = {{1, "2462.50"}, {2, "10463.50"}, {6, "400000"},
                                                       {9, "1230.50"},  {10, "1231.50"}, {11, "3435.11"},
                                                       {12, "2874.36"}, {13, "4000"}};
        for (const auto& [id, interest] : toMaturity)
            gdbPos.execute("UPDATE FD_Main SET Mat_IntBal = ? WHERE FD_IdNo = ?", dao::opt::FailOnError,
                           {*dao::Currency::parse(interest), id});
    }
};

}  // namespace kd::schemes::td::testing
