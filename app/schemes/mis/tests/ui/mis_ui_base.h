#pragma once
// The MIS windows' base: the scheme window fixture with the MIS form names,
// the shipped MIS rates and MIS_Main's columns.

#include "scheme_window_test.h"

#include <mis/services.h>

#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

class MisUiTest : public masters::testing::SchemeWindowTest {
protected:
    const std::vector<std::string>& schemeFormNames() const override { return misFormNames(); }

    // The shipped rows of each rates table named (the tables made already).
    static void addShippedRates(std::initializer_list<const char*> tables)
    {
        addShippedRatesFrom(KD_MIS_SHIPPED_RATES, tables);
    }
    static dao::Variant field(int id, const std::string& column) { return columnOf("MIS_Main", "MIS_IdNo", id, column); }
};

}  // namespace kd::schemes::mis::testing
