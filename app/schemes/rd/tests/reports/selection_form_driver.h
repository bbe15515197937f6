#pragma once
// A scheme's report selection form driven headless, as the user drives it:
// opened on an engine that records what it is asked to print; its grouping
// options, pickers and date frame read as the screen shows them; and a
// report class standing in for those built elsewhere, keeping the choices
// of every run.

#include "rd_report_test_support.h"

#include <ui/rptparams.h>

#include <quillon/rpt_described.h>

#include <QAbstractButton>
#include <QGroupBox>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::rd::testing {

// A report of `Base` (a scheme's report class taking its `Choices`) that
// keeps the choices of every run it was given.
template <class Base, class Choices>
class ChoicesStandIn : public Base {
public:
    using ChoicesType = Choices;
    ChoicesStandIn() : Base(quillon::RptDescription()) {}
    void take(const Choices& c) override { runs.push_back(c); }
    std::vector<Choices> runs;
};

class SelectionFormDriver {
protected:
    // The grouping choice of the selection forms.
    static constexpr const char* kWise = "optWise";

    void openForm(ui::RptFormDesc desc, ui::RptStart start)
    {
        form = openShownRptForm(std::move(desc), std::move(start), engine);
    }
    void choose(const char* option) { form->option(kWise, option)->click(); }
    void ok() { form->cmdOk->click(); }
    // The choices of the last run of the stand-in printed last.
    template <class StandIn>
    typename StandIn::ChoicesType handed() const
    {
        using Choices = typename StandIn::ChoicesType;
        auto s = std::dynamic_pointer_cast<StandIn>(engine->printed.back());
        EXPECT_TRUE(s && !s->runs.empty());
        return s && !s->runs.empty() ? s->runs.back() : Choices{};
    }
    // The caption of the frame around a control.
    std::string frameOf(const char* name) const
    {
        for (QGroupBox* b : form->findChildren<QGroupBox*>())
            if (b->isAncestorOf(form->control(name))) return b->title().toStdString();
        return {};
    }
    // The grouping options as the screen shows them.
    std::vector<std::string> optionTexts() const
    {
        std::vector<std::string> out;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>(kWise)) out.push_back(b->text().toStdString());
        return out;
    }
    bool offers(const char* name) const
    {
        QWidget* w = form->control(name);
        return w && w->isVisibleTo(form.get());
    }

    std::shared_ptr<RdFormEngine> engine = std::make_shared<RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

}  // namespace kd::rd::testing
