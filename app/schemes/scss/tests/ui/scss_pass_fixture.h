#pragma once
// A fresh agency 01 with branches, clients and SCSS accounts written as rows
// (../scss_pass_rows.h), for the SCSS pass and extension windows driven
// headless. The program's clock stands at 15/06/2012.

#include "scss_ui_base.h"

#include "../scss_pass_rows.h"

#include <dao/clock.h>

#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace kd::schemes::scss::testing {

class ScssPassWindowTest : public ScssUiTest {
protected:
    void SetUp() override
    {
        ScssUiTest::SetUp();
        if (HasFatalFailure()) return;
        // Numbers the common file's own branches leave free.
        addBranch(2, "Mall Road");
        addBranch(13, "Civil Lines");
        addClient(7, "Asha Rao");
        addClient(8, "Bela Iyer");
        registerForms();
    }
    bool closesWindow(const QString& name) const override { return name.startsWith("frmSCSS"); }

    dao::ClockScope clock{dao::Date::fromYmd(2012, 6, 15)};
};

}  // namespace kd::schemes::scss::testing
