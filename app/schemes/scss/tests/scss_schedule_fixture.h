#pragma once
// The schedule's accounts on the shipped rates (9 % for a start before
// April 2012), the SCSS rules joined to the interest posting and the
// standing-instruction dues recorded, not marked. Paid on 15/04/2012:
//
//   id     no.    branch  holder   deposit   paid up to    available on 15/04/2012
//   1      "101"  1       1        100000    (none)        1134 (46 days from 15/02)
//   2      "102"  1       2         50000    31/03/2012       0
//   40000  "101"  2       3        100000    (none)        2022 (82 days from 10/01)

#include "scss_files_base.h"
#include "service_doubles.h"

#include <scss/scss_rules.h>

#include <kd/data/current_agency.h>
#include <kd/data/rules_post_interest.h>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

class ScssScheduleFiles : public ScssFiles {
protected:
    // The dues the runs asked to mark, as "account upto"; a run reaching
    // `failOn_` fails there.
    std::vector<std::string> marked_;
    std::string failOn_;

    void SetUp() override
    {
        ScssFiles::SetUp();
        if (HasFatalFailure()) return;
        installSCSSInterestRules();
        kd::data::rules::sisDueMarking().provide(std::make_shared<kd::test::FakeDueMarking>(
            [this](std::uint8_t, const std::string& acntNo, dao::Date, dao::Date upto, bool on, dao::Database&) {
                if (acntNo == failOn_) throw dao::Error(3260, "SISTran", "Couldn't update; currently locked by another user");
                if (on) marked_.push_back(acntNo + " " + upto.toDmy());
            }));
        scheduleAccount(1, "101", 1, "15/02/2012", "100000");
        scheduleAccount(2, "102", 1, "15/02/2012", "50000", "31/03/2012");
        addPayment(2, 1, "02/04/2012", "562");
        scheduleAccount(40000, "101", 2, "10/01/2012", "100000");
    }
    void TearDown() override
    {
        kd::gbGroupMode = false;
        kd::data::rules::sisDueMarking().clear();
        ScssFiles::TearDown();
    }

    static void scheduleAccount(std::int32_t id, const std::string& acntNo, std::int16_t branch,
                                const std::string& pass, const std::string& deposit, const std::string& upto = "",
                                const std::string& bal = "0", std::int16_t status = 1, std::int32_t agent = 3)
    {
        insertAccount({{"SCSS_IdNo", id},
                       {"Agnt_Sno", agent},
                       {"Indv_Sno", id == 40000 ? 3 : id},
                       {"Brnc_Sno", branch},
                       {"Acnt_No", acntNo},
                       {"Open_Date", dmy(pass)},
                       {"Pass_Date", dmy(pass)},
                       {"SCSS_Amt", rs(deposit)},
                       {"Status", status},
                       {"IntDate_Upto", upto.empty() ? dao::Variant(dao::Null) : dao::Variant(dmy(upto))},
                       {"Int_Bal", rs(bal)}});
    }
    // "Int_Bal IntDate_Upto" as stored (Null for no date).
    static std::string standing(std::int32_t id)
    {
        const dao::Variant upto = column(id, "IntDate_Upto");
        return data::curOf(column(id, "Int_Bal")).toString() + " " + (upto.isNull() ? "Null" : upto.toDate().toDmy());
    }
};

}  // namespace kd::schemes::scss::testing
