#pragma once
// A scheme's nominee report form ("frmPr...Nominee") driven headless on an
// engine that records what it is asked to print: the holders its picker
// offers, what Ok hands the report, and the menu opening it by name.

#include "rd_report_test_support.h"

#include <shell/forms.h>
#include <ui/rpt_nominee.h>
#include <ui/rptparams.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <QAbstractButton>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

// The menu's form `formName` (registered) opens by name, captioned
// `caption`, for report `reportId`.
inline void expectMenuOpensNomineeForm(const std::string& formName, const std::string& caption, std::int16_t reportId)
{
    ASSERT_TRUE(shell::openForm(formName));
    const auto shown = shownRptForms();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->windowTitle().toStdString(), caption);
    EXPECT_EQ(shown[0]->desc().reportId, reportId);
    delete shown[0];
}

class NomineeFormDriver {
protected:
    // The form of `desc` shown over the engine, its report a new `Report`.
    template <class Report>
    void openNomineeForm(ui::RptFormDesc desc)
    {
        form = openShownRptForm(std::move(desc), ui::nomineeStart<Report>(), engine);
    }
    // The holders the picker offers, as listed.
    std::vector<std::string> offered() const
    {
        std::vector<std::string> out;
        for (const auto& r : formCombo(*form, "qdbSubscriber")->rows()) out.push_back(r.name.toStdString());
        return out;
    }
    // The open form captioned `caption` offers All and one holder, the
    // holders `holders`; one holder without a pick says "Select Individual"
    // and prints nothing; holder 6 picked prints report `reportId` of that
    // holder to the screen and leaves the form open; All then prints every
    // holder's on the same report.
    template <class Report>
    void expectHoldersOfferedAndThePickHanded(widgets::ScriptedAnswers& answers, const std::string& caption,
                                              const std::vector<std::string>& holders, std::int16_t reportId)
    {
        EXPECT_EQ(form->windowTitle().toStdString(), caption);
        std::vector<std::string> options;
        for (QAbstractButton* b : form->findChildren<QAbstractButton*>("optNominee"))
            options.push_back(b->text().toStdString());
        EXPECT_EQ(options, (std::vector<std::string>{"All", "Individual Wise"}));
        EXPECT_EQ(offered(), holders);

        // One holder without a pick prints nothing.
        form->option("optNominee", "Indivual Wise")->click();
        answers.ok();
        form->cmdOk->click();
        ASSERT_EQ(answers.count(), 1u);
        EXPECT_EQ(answers.last().text, "Select Individual");
        answers.clear();
        EXPECT_TRUE(engine->printed.empty());

        form->setParamValue("qdbSubscriber", dao::Variant(6));
        form->cmdOk->click();
        ASSERT_EQ(engine->printed.size(), 1u);
        auto printed = std::dynamic_pointer_cast<Report>(engine->printed[0]);
        ASSERT_TRUE(printed);
        EXPECT_EQ(printed->GetIndvCode, 6);
        EXPECT_EQ(engine->ids[0].nRptID, reportId);
        EXPECT_TRUE(engine->params[0].bPrintToScreen);
        EXPECT_TRUE(form->isVisible()) << "stays open for the next run";
        // "All" while the holder is still shown prints every holder's, on the same report.
        form->option("optNominee", "All")->click();
        form->cmdOk->click();
        ASSERT_EQ(engine->printed.size(), 2u);
        EXPECT_EQ(engine->printed[1], engine->printed[0]);
        EXPECT_EQ(printed->GetIndvCode, 0);
        EXPECT_EQ(answers.count(), 0u);
    }
    std::shared_ptr<RdFormEngine> engine = std::make_shared<RdFormEngine>();
    std::unique_ptr<ui::frmRptParams> form;
};

}  // namespace kd::schemes::rd::testing
