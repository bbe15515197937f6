#pragma once
// The nominee report of a monthly-income scheme (MIS, SCSS) and its form,
// the cases alike in every such scheme: the numbering in each copy, the
// holders the form offers and what it hands the report, and the menu
// opening it by name. A scheme instantiates the suite with its traits:
//
//   struct Scheme {
//       using Fixture = ...;      // the scheme's report fixture, clients 2-6
//       using Report = ...;       // the nominee report class
//       static ui::RptFormDesc formDesc();
//       static const std::vector<std::string>& formNames();
//       static void registerForms();
//       static constexpr const char* formName, *caption, *mainTable;
//       static constexpr std::int16_t reportId;
//       static constexpr int snoX;  // where a nominee's number prints
//   };

#include "nominee_form_driver.h"

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <shell/forms.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

template <class Scheme>
class NomineeReportFixture : public Scheme::Fixture, protected NomineeFormDriver {
protected:
    void TearDown() override
    {
        form.reset();
        for (const std::string& n : Scheme::formNames()) shell::unregisterForm(n);
        Scheme::Fixture::TearDown();
    }
    static std::shared_ptr<typename Scheme::Report> report(std::int32_t holder)
    {
        auto r = std::make_shared<typename Scheme::Report>();
        r->GetIndvCode = holder;
        return r;
    }
    void open() { openNomineeForm<typename Scheme::Report>(Scheme::formDesc()); }
};

template <class Scheme>
class NomineeReportSuite : public NomineeReportFixture<Scheme> {};

TYPED_TEST_SUITE_P(NomineeReportSuite);

TYPED_TEST_P(NomineeReportSuite, EachCopyNumbersTheNomineesAfresh)
{
    auto r = this->report(2);
    r->oRptPrintParams()->iCopies = 2;
    const auto pages = kd::reporttest::printPages(this->layouts_, r);
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[0], pages[1]);
    EXPECT_EQ(this->numbersAt(pages, TypeParam::snoX), (std::vector<std::string>{"1", "2", "3", "1", "2", "3"}));
}

TYPED_TEST_P(NomineeReportSuite, TheFormOffersTheSchemesHoldersAndHandsAllOrTheOnePicked)
{
    // Client 1 is never offered, nor a client without an account of the
    // scheme, nor in a group one whose accounts are all another agency's.
    this->addHolder(1, "Self", "Self", 0, "", "", "", "");
    this->addHolder(11, "Dev Joshi", "Shri Dev Joshi", 0, "", "", "", "");
    this->addAccount({30, 1, 1, 1, "301", "01/01/2024", "01/01/2024", "1000", 1, "31/12/2028"});
    gdbPos.execute(std::string("UPDATE ") + TypeParam::mainTable + " SET Agnt_Sno = 2 WHERE Indv_Sno = 4",
                   dao::opt::FailOnError);
    gbGroupMode = true;
    this->open();
    this->template expectHoldersOfferedAndThePickHanded<typename TypeParam::Report>(
        this->answers, TypeParam::caption,
        {"Shri Anil Mehta", "Shri Anil Mehta", "Shri Chetan Das", "Smt Sunita Mehta"}, TypeParam::reportId);
}

TYPED_TEST_P(NomineeReportSuite, TheReportsMenuOpensTheFormByName)
{
    TypeParam::registerForms();
    expectMenuOpensNomineeForm(TypeParam::formName, TypeParam::caption, TypeParam::reportId);
}

REGISTER_TYPED_TEST_SUITE_P(NomineeReportSuite, EachCopyNumbersTheNomineesAfresh,
                            TheFormOffersTheSchemesHoldersAndHandsAllOrTheOnePicked,
                            TheReportsMenuOpensTheFormByName);

}  // namespace kd::schemes::rd::testing
