#pragma once
// The TD windows' base: the scheme window fixture with the TD form names,
// the shipped TD rates and FD_Main's columns.

#include "scheme_window_test.h"

#include <td/services.h>

#include <kd/data/databases.h>
#include <kd/data/rates_source.h>
#include <kd/data/scheme_tables.h>
#include <shell/agency_state.h>
#include <shell/forms.h>
#include <ui/accountwindow.h>
#include <widgets/messages.h>

#include <testsupport/table_rows.h>

#include <dao/clock.h>
#include <dao/dao.h>

#include "../td_print.h"
#include "../td_stored.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

namespace kd::schemes::td::testing {

using masters::testing::child;
using masters::testing::chooseAfresh;
using masters::testing::click;
using masters::testing::type;

class TdUiTest : public masters::testing::SchemeWindowTest, public TdStoredRows {
protected:
    const std::vector<std::string>& schemeFormNames() const override { return tdFormNames(); }

    // The shipped rows of each rates table named (the tables made already).
    static void addShippedRates(std::initializer_list<const char*> tables)
    {
        addShippedRatesFrom(KD_TD_SHIPPED_RATES, tables);
    }
    static dao::Variant field(int id, const std::string& column) { return columnOf("FD_Main", "FD_IdNo", id, column); }
};

}  // namespace kd::schemes::td::testing
