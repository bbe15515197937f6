#pragma once
// The SCSS windows' base: the scheme window fixture with the SCSS form
// names, the shipped SCSS rates and SCSS_MAIN's columns.

#include "scheme_window_test.h"

#include <scss/services.h>

#include <QLineEdit>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

class ScssUiTest : public masters::testing::SchemeWindowTest {
protected:
    const std::vector<std::string>& schemeFormNames() const override { return scssFormNames(); }

    // The shipped rows of each rates table named (the tables made already).
    static void addShippedRates(std::initializer_list<const char*> tables)
    {
        addShippedRatesFrom(KD_SCSS_SHIPPED_RATES, tables);
    }
    // A branch name near the 50 characters the branch master holds.
    static constexpr const char* kLongBranchName = "Netaji Subhash Chandra Bose Marg Head Post Office";
    static dao::Variant field(int id, const std::string& column)
    {
        return columnOf("SCSS_MAIN", "SCSS_IdNo", id, column);
    }
};

}  // namespace kd::schemes::scss::testing
