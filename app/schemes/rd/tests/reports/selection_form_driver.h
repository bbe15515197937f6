#pragma once
// A scheme's report selection form driven headless, as the user drives it:
// opened on an engine that records what it is asked to print; its grouping
// options, pickers and date frame read as the screen shows them; and a
// report class standing in for those built elsewhere, keeping the choices
// of every run.

#include "rd_report_test_support.h"

#include <ui/rptparams.h>

#include <quillon/rpt_described.h>

#include <widgets/messages.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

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

// The caption of the frame around `control` on `form` ("" when none).
inline std::string frameAround(const QWidget& form, const QWidget* control)
{
    for (QGroupBox* b : form.findChildren<QGroupBox*>())
        if (b->isAncestorOf(control)) return b->title().toStdString();
    return {};
}

// The captions of the labels `form` shows, without their access-key marks.
inline std::vector<std::string> visibleLabels(const QWidget& form)
{
    std::vector<std::string> out;
    for (QLabel* l : form.findChildren<QLabel*>())
        if (l->isVisibleTo(&form)) out.push_back(l->text().remove('&').toStdString());
    return out;
}

// Ok on a form whose report is not built yet: one notice, `message`, said
// before any layout is looked up, and nothing printed.
inline void expectOkSaysNotYetThere(ui::frmRptParams& form, widgets::ScriptedAnswers& answers,
                                    const RdFormEngine& engine, const std::string& message)
{
    form.cmdOk->click();
    EXPECT_EQ(answers.count(), 1u) << message;
    if (answers.count() == 1u) {
        EXPECT_EQ(answers.last().text, message);
        EXPECT_EQ(answers.last().style, widgets::msgbox::OKOnly | widgets::msgbox::Information);
    }
    answers.clear();
    EXPECT_TRUE(engine.printed.empty()) << message;
    EXPECT_TRUE(engine.defaultsAsked.empty()) << message;
}

class SelectionFormDriver {
protected:
    // The grouping choice of the selection forms.
    static constexpr const char* kWise = "optWise";

    void openForm(ui::RptFormDesc desc, ui::RptStart start)
    {
        form = openShownRptForm(std::move(desc), std::move(start), engine);
    }
    // Every slot of a scheme's list-report hooks made to give a new `StandIn`,
    // counted in `made`.
    template <class StandIn, class Hooks>
    void installStandIns(Hooks& hooks)
    {
        auto make = [this] {
            ++made;
            return std::make_shared<StandIn>();
        };
        hooks = {make, make, make};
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
    std::string frameOf(const char* name) const { return frameAround(*form, form->control(name)); }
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
    int made = 0;  // stand-ins made
};

}  // namespace kd::rd::testing
