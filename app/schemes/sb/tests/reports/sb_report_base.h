#pragma once
// What the SB report fixtures stand on: a fresh agency 01 with the shared
// clients (scheme_report_test.h), the clock at 15/06/2024.

#include "scheme_report_test.h"

#include <dao/clock.h>

#include <string>

namespace kd::schemes::sb::testing {

// A day typed dd/mm/yyyy.
inline dao::Date sbDay(const std::string& text) { return kd::schemes::rd::testing::reportDmy(text); }

class SbReportBase : public kd::schemes::rd::testing::OneSchemeReportTest<1> {
protected:
    const dao::ClockScope clock_{dao::Date::fromYmdHms(2024, 6, 15, 10, 0, 0)};

    // The agency with its clients; false when it could not be made.
    bool setUpSbReportAgency()
    {
        SchemeReportTest::SetUp();
        if (HasFatalFailure()) return false;
        addClients();
        return true;
    }
};

}  // namespace kd::schemes::sb::testing
