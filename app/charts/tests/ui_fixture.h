#pragma once
// The windows' tests: one application, offscreen, and a scratch
// report-definition file with charts in it.

#include "core_fixture.h"

#include <charts/frm_vu_chart.h>

#include <testsupport/qtapp.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace kd::charts::testing {

class ChartUiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { kd::test::ensureApp(); }
};

// A chart file and viewers over it, closed without questions at the end.
class ChartWindowTest : public ChartFile {
protected:
    static void SetUpTestSuite() { kd::test::ensureApp(); }

    void TearDown() override
    {
        {
            widgets::ScriptedAnswers quiet;
            for (QPointer<QWidget>& w : opened_)
                if (w) delete w.data();
        }
        ChartFile::TearDown();
    }

    // The viewer shown (not modal) on `key`.
    frmVuChart* openViewer(const ChartKey& key)
    {
        auto* v = new frmVuChart();
        opened_.emplace_back(v);
        EXPECT_TRUE(v->Init(db, key));
        EXPECT_TRUE(v->ShowForm(false, -1));
        return v;
    }
    template <class W>
    W* keep(W* w)
    {
        opened_.emplace_back(w);
        return w;
    }

    std::vector<QPointer<QWidget>> opened_;
};

}  // namespace kd::charts::testing
