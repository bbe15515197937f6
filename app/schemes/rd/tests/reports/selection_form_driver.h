#pragma once
// A scheme's report selection form driven headless, as the user drives it:
// opened on an engine that records what it is asked to print; its grouping
// options, pickers and date frame read as the screen shows them; and a
// report class standing in for those built elsewhere, keeping the choices
// of every run.

#include "rd_report_test_support.h"

#include <kd/data/current_agency.h>
#include <shell/forms.h>
#include <ui/rptlists.h>
#include <ui/rptparams.h>
#include <widgets/qdbcombo.h>

#include <quillon/rpt_described.h>

#include <widgets/messages.h>

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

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
    static constexpr const char* kRptFamilyWiseOption = "Family Wise";

    void openForm(ui::RptFormDesc desc, ui::RptStart start)
    {
        form = openShownRptForm(std::move(desc), std::move(start), engine);
    }
    // From now on the lists made beside the form (codes 1, 3, 4 and 5) are
    // each a new `StandIn`, counted in `made`.
    void installStandIns() { standIns_ = true; }
    // A scheme's maker of its lists, `own`, with the stand-ins put in once installed.
    template <class StandIn, class Ptr>
    std::function<Ptr(std::uint8_t)> listMaker(std::function<Ptr(std::uint8_t)> own)
    {
        return [this, own](std::uint8_t code) -> Ptr {
            if (!standIns_ || code == ui::ListRptCode::HolderList || code == ui::ListRptCode::IntWithdrawals)
                return own(code);
            ++made;
            return std::make_shared<StandIn>();
        };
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

    // The account numbers the picker `name` offers, in number order.
    std::vector<std::string> accountsListed(const std::string& name = "qdbAcno") const
    {
        std::vector<std::string> out;
        for (const auto& r : formCombo(*form, name)->rows()) out.push_back(r.name.toStdString());
        std::sort(out.begin(), out.end(), [](const std::string& a, const std::string& b) {
            return std::stoi(a) != std::stoi(b) ? std::stoi(a) < std::stoi(b) : a < b;
        });
        return out;
    }

    // The holder list's branch-wise choices: the branch picker, the branch and
    // account picked, and the dates typed.
    struct HolderListPicks {
        const char* branchBox;
        int branch;
        std::string account;
        dao::Date from, upto;
    };
    // The holder list of code 0 as Ok hands it on, into `list`: untouched,
    // subscriber-wise for all, running accounts only, no addresses, no
    // dates; then branch-wise on `picks` with addresses and closed accounts
    // asked for, the same report printed again. `account` is the list's
    // account-number member.
    template <class List, class Wise>
    void expectHolderListPicks(const std::function<void(std::uint8_t)>& open, std::string List::*account,
                               Wise subscriberWise, Wise branchWise, const HolderListPicks& picks,
                               std::shared_ptr<List>& list)
    {
        open(0);
        EXPECT_FALSE(form->values().checked("chkAdd"));
        EXPECT_TRUE(form->values().checked("chkContinued"));
        ok();
        ASSERT_EQ(engine->printed.size(), 1u);
        list = std::dynamic_pointer_cast<List>(engine->printed[0]);
        ASSERT_TRUE(list);
        EXPECT_FALSE(list->bAddr);
        EXPECT_TRUE(list->bContinued);
        EXPECT_EQ(list->wise, subscriberWise);
        EXPECT_EQ(list->nIndv, 0);
        EXPECT_EQ(list->nBranch, 0);
        EXPECT_EQ((*list).*account, "");
        EXPECT_TRUE(list->dDateFrom.isZero() && list->dDateUpto.isZero());
        choose("Branch Wise");
        form->setParamValue(picks.branchBox, dao::Variant(picks.branch));
        form->setParamValue("qdbAcno", dao::Variant(picks.account));
        form->setParamValue("chkAdd", true);
        form->setParamValue("chkContinued", false);
        form->setParamValue("mhdDateFrom", dao::Variant(picks.from));
        form->setParamValue("mhdDateUpto", dao::Variant(picks.upto));
        ok();
        ASSERT_EQ(engine->printed.size(), 2u);
        EXPECT_EQ(engine->printed[1], engine->printed[0]);
        EXPECT_TRUE(list->bAddr);
        EXPECT_FALSE(list->bContinued);
        EXPECT_EQ(list->wise, branchWise);
        EXPECT_EQ(list->nBranch, picks.branch);
        EXPECT_EQ((*list).*account, picks.account);
        EXPECT_EQ(list->dDateFrom, picks.from);
        EXPECT_EQ(list->dDateUpto, picks.upto);
    }

    // What the form of one code offers and prints.
    struct CodeForm {
        std::uint8_t code;
        std::string frame;  // the date frame's caption
        std::int16_t reportId;
        bool fromBox, holderListBoxes;
        std::vector<std::string> options;  // the grouping options as shown
        bool branch;                       // the branch picker (`branchName`) is there
    };
    // Stand-ins installed, the form of each code (by `open`) captioned
    // `caption`, as `c` says: subscriber-wise at the start with its picker
    // alone offered; Ok prints the code's report to the preview, hands the
    // code to the stand-ins and leaves the form open.
    template <class StandIn>
    void expectEachCodeForm(const std::function<void(std::uint8_t)>& open, const std::string& caption,
                            const std::vector<CodeForm>& cases, const char* branchName)
    {
        for (const CodeForm& c : cases) {
            open(c.code);
            EXPECT_EQ(form->windowTitle().toStdString(), caption);
            EXPECT_EQ(frameOf("mhdDateUpto"), c.frame) << int(c.code);
            EXPECT_EQ(form->control("mhdDateFrom") != nullptr, c.fromBox) << int(c.code);
            EXPECT_EQ(form->control("chkAdd") != nullptr, c.holderListBoxes) << int(c.code);
            EXPECT_EQ(form->control("chkContinued") != nullptr, c.holderListBoxes) << int(c.code);
            EXPECT_EQ(form->control(branchName) != nullptr, c.branch) << int(c.code);
            // The subscriber option keeps its name; the screen shows it spelt right.
            EXPECT_EQ(optionTexts(), c.options) << int(c.code);
            EXPECT_TRUE(form->option(kWise, "Subcriber Wise")->isChecked());
            EXPECT_TRUE(offers("qdbSubscriber"));
            for (const char* hidden : {"qdbFamily", "qdbAcno", branchName}) EXPECT_FALSE(offers(hidden)) << hidden;
            ok();
            ASSERT_FALSE(engine->printed.empty()) << int(c.code);
            EXPECT_EQ(engine->ids.back().nRptID, c.reportId) << int(c.code);
            EXPECT_TRUE(engine->params.back().bPrintToScreen) << int(c.code);
            if (c.code != ui::ListRptCode::HolderList && c.code != ui::ListRptCode::IntWithdrawals) {
                EXPECT_EQ(handed<StandIn>().code, c.code);
                EXPECT_EQ(handed<StandIn>().bDueList, c.code == ui::ListRptCode::DueMaturity) << int(c.code);
            }
            EXPECT_TRUE(form->isVisible()) << "stays open for the next run";
            form.reset();
        }
    }

    // Stand-ins installed, one opening of `code` (by `open`) run twice, the
    // second family-wise, keeps its one report; another opening makes its own.
    template <class StandIn>
    void expectOneReportPerOpening(const std::function<void(std::uint8_t)>& open, std::uint8_t code)
    {
        open(code);
        ok();
        choose(kRptFamilyWiseOption);
        ok();
        ASSERT_EQ(engine->printed.size(), 2u);
        EXPECT_EQ(engine->printed[0], engine->printed[1]);
        EXPECT_EQ(made, 1);
        auto s = std::dynamic_pointer_cast<StandIn>(engine->printed[1]);
        ASSERT_TRUE(s);
        ASSERT_EQ(s->runs.size(), 2u);
        EXPECT_TRUE(s->runs[0].indvWise());
        EXPECT_TRUE(s->runs[1].fmlyWise());
        open(code);
        ok();
        EXPECT_NE(engine->printed[2], engine->printed[0]);
        EXPECT_EQ(made, 2);
    }
    // The account picker of the holder list (by `open`) under `option`
    // offers every numbered account of the file (`all`); under the branch's
    // option, once the branch picker `branchName` chose branch 2, that
    // branch's (`ofBranch2`); in an agency group only the agency's own
    // (`agencyOwn`).
    void expectAccountPickerFollowsTheBranch(const std::function<void(std::uint8_t)>& open, const char* option,
                                             const std::vector<std::string>& all, const char* branchName,
                                             const std::vector<std::string>& ofBranch2,
                                             const std::vector<std::string>& agencyOwn)
    {
        open(ui::ListRptCode::HolderList);
        choose(option);
        EXPECT_EQ(accountsListed(), all);
        choose("Branch Wise");
        form->setParamValue(branchName, dao::Variant(2));
        EXPECT_EQ(accountsListed(), ofBranch2);
        form.reset();
        gbGroupMode = true;
        open(ui::ListRptCode::HolderList);
        choose(option);
        EXPECT_EQ(accountsListed(), agencyOwn);
    }
    // Stand-ins installed, the interest due list (by `open`) has one date,
    // "Interest On" and no "From", starting at `today`; Ok hands it on as the
    // upper date and a cleared box as the zero date.
    template <class StandIn>
    void expectInterestDueDateStartsAt(const std::function<void(std::uint8_t)>& open, dao::Date today)
    {
        open(ui::ListRptCode::IntDueList);
        const std::vector<std::string> labels = visibleLabels(*form);
        EXPECT_NE(std::find(labels.begin(), labels.end(), "Interest On"), labels.end());
        EXPECT_EQ(std::find(labels.begin(), labels.end(), "From"), labels.end());
        EXPECT_EQ(form->values().date("mhdDateUpto"), today);
        ok();
        EXPECT_EQ(handed<StandIn>().dDateUpto, today);
        EXPECT_TRUE(handed<StandIn>().dDateFrom.isZero());
        // Cleared: the class is given the zero date.
        form->setParamValue("mhdDateUpto", dao::Variant(dao::Null));
        ok();
        EXPECT_TRUE(handed<StandIn>().dDateUpto.isZero());
    }
    // No default layout (the chooser opens and is cancelled): Ok twice on
    // the form of `code` (by `open`) asks for the layout of `reportId` each
    // time and prints nothing.
    void expectNoLayoutChosenAsksAgain(const std::function<void(std::uint8_t)>& open, std::uint8_t code,
                                       std::int16_t reportId)
    {
        engine->defaultUserId = 0;
        open(code);
        ok();
        ok();
        EXPECT_EQ(engine->chooserAsked, (std::vector<std::int16_t>{reportId, reportId}));
        EXPECT_TRUE(engine->printed.empty());
    }
    // The menu's form `formName` opens, by Menu with each code 0 to 5, the
    // form of the code: captioned `caption`, its report number, one date for
    // code 5 and the holder list's checks for code 0.
    static void expectMenuOpensEachCode(const std::string& formName, const std::string& caption,
                                        std::int16_t (*reportIdOf)(std::uint8_t))
    {
        ASSERT_TRUE(shell::hasForm(formName));
        for (int code = 0; code <= 5; ++code) {
            ASSERT_TRUE(shell::openForm(formName, {"Menu", {dao::Variant(code)}}));
            const auto shown = shownRptForms();
            ASSERT_EQ(shown.size(), 1u) << code;
            EXPECT_EQ(shown[0]->windowTitle().toStdString(), caption);
            EXPECT_EQ(shown[0]->desc().reportId, reportIdOf(static_cast<std::uint8_t>(code)));
            EXPECT_EQ(shown[0]->control("mhdDateFrom") != nullptr, code != 5) << code;
            EXPECT_EQ(shown[0]->control("chkContinued") != nullptr, code == 0) << code;
            delete shown[0];
        }
    }

    std::shared_ptr<RdFormEngine> engine = std::make_shared<RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
    int made = 0;  // stand-ins made
    bool standIns_ = false;
};

}  // namespace kd::schemes::rd::testing
