#pragma once
// MIS interest drawings on the shipped rates: the scratch files of MisFiles,
// the post-office holidays a test lists, and the standing-instruction
// package's marking of the dues a drawing covers, heard as it is asked.

#include "mis_files_base.h"
#include "service_doubles.h"

#include <kd/data/rules_post_interest.h>
#include <kd/data/rules_rates.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

class MisDrawingFiles : public MisFiles {
protected:
    std::vector<dao::Date> holidays;
    // "on|off acntNo after upto" of each marking asked (zero dates as "-").
    std::vector<std::string> marks;

    void SetUp() override
    {
        MisFiles::SetUp();
        if (HasFatalFailure()) return;
        kd::data::holidayCalendar().provide(kd::test::holidayStep([this](dao::Date& due, dao::Date tranDate) {
            while (std::find(holidays.begin(), holidays.end(), due) != holidays.end()) due = due.addDays(-1);
            return tranDate >= due;
        }));
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>([this](std::uint8_t scheme, const std::string& acntNo, dao::Date after,
                                             dao::Date upto, bool on, dao::Database&) {
            marks.push_back(std::string(on ? "on " : "off ") + std::to_string(scheme) + " " + acntNo + " " +
                            shownDate(after) + " " + shownDate(upto));
        }));
    }
    void TearDown() override
    {
        kd::data::rules::sisDueMarking().clear();
        kd::data::holidayCalendar().clear();
        MisFiles::TearDown();
    }

    static std::string shownDate(dao::Date d) { return d.isZero() ? "-" : d.toDmy(); }

    // A passed account of the agency (opened on its pass date), Mat_Date the
    // day before the term's end.
    static void addMIS(std::int32_t id, const std::string& acntNo, const std::string& pass, const std::string& amount,
                       const std::string& maturity, int status = 1)
    {
        insertAccount({{"MIS_IdNo", id},
                       {"Agnt_Sno", 3},
                       {"Indv_Sno", 2},
                       {"Brnc_Sno", 1},
                       {"Acnt_No", acntNo},
                       {"Acnt_Type", static_cast<std::uint8_t>(2)},
                       {"Open_Date", dmy(pass)},
                       {"Pass_Date", dmy(pass)},
                       {"MIS_Amt", rs(amount)},
                       {"Mat_Date", dmy(maturity)},
                       {"Status", static_cast<std::uint8_t>(status)},
                       {"Int_Bal", dao::Currency()},
                       {"IntDate_Upto", dao::Variant(dao::Null)}});
    }
    static std::string interestFields(std::int32_t id) { return misInterestFields(id); }
    static std::vector<std::string> files() { return misDrawingFiles(); }
};

}  // namespace kd::schemes::mis::testing
