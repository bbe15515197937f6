#pragma once
// A fresh agency 01 with branches, clients and MIS accounts written as rows
// (../mis_pass_rows.h), for the MIS pass and branch-transfer windows driven
// headless. The program's clock stands at 15/06/2012.

#include "mis_ui_base.h"

#include "../mis_pass_rows.h"

#include <ui/browseview.h>

#include <dao/clock.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <string>
#include <vector>

namespace kd::schemes::mis::testing {

class MisPassWindowTest : public MisUiTest {
protected:
    // The hidden "ID" column of both windows' lists.
    static constexpr int kIdColumn = 5;

    void SetUp() override
    {
        MisUiTest::SetUp();
        if (HasFatalFailure()) return;
        // Numbers the common file's own branches leave free.
        addBranch(2, "Mall Road");
        addBranch(13, "Civil Lines");
        addBranch(14, "Sadar Bazar");
        addClient(7, "Asha Rao");
        addClient(8, "Bela Iyer");
    }
    bool closesWindow(const QString& name) const override { return name.startsWith("frmMIS"); }

    // Makes the listed row holding `id` current and zooms.
    static void zoomInto(ui::AccountWindow* w, int id) { MisUiTest::zoomInto(w, id, kIdColumn); }

    dao::ClockScope clock{dao::Date::fromYmd(2012, 6, 15)};
};

}  // namespace kd::schemes::mis::testing
