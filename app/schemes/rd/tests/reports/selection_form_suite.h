#pragma once
// A monthly-income scheme's report selection form (MIS, SCSS) driven
// headless, the cases alike in every such scheme: the interest due list's
// one date, the account picker following the branch, one report per
// opening, no layout chosen, and the menu opening each code. A scheme
// instantiates the suite with its traits:
//
//   struct Scheme {
//       using Fixture = ...;   // the scheme's report fixture, on 15/06/2024
//       using StandIn = ...;   // ChoicesStandIn over the scheme's report class
//       using RptPtr = ...;
//       static ui::RptFormDesc formDesc(std::uint8_t code);
//       static ui::RptStart start(std::uint8_t code, std::function<RptPtr(std::uint8_t)> make);
//       static RptPtr makeReport(std::uint8_t code);
//       static const std::vector<std::string>& formNames();
//       static void registerForms();
//       static std::int16_t reportIdOf(std::uint8_t code);
//       static constexpr const char* formName, *caption;
//       static constexpr std::int16_t holderListReportId;
//       // the account picker: the option it is read under, the branch
//       // picker's name, and the accounts of the file, of branch 2 and of
//       // the agency alone
//       static constexpr const char* accountOption, *branchPicker;
//       static const std::vector<std::string> allAccounts, branch2Accounts, agencyAccounts;
//   };

#include "scheme_report_test.h"
#include "selection_form_driver.h"

#include <shell/forms.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::schemes::rd::testing {

template <class Scheme>
class SelectionFormFixture : public Scheme::Fixture, protected SelectionFormDriver {
protected:
    void TearDown() override
    {
        form.reset();
        for (const std::string& n : Scheme::formNames()) shell::unregisterForm(n);
        Scheme::Fixture::TearDown();
    }
    void open(std::uint8_t code)
    {
        openForm(Scheme::formDesc(code),
                 Scheme::start(code, listMaker<typename Scheme::StandIn, typename Scheme::RptPtr>(Scheme::makeReport)));
    }
    auto handed() const { return SelectionFormDriver::handed<typename Scheme::StandIn>(); }
};

template <class Scheme>
class SelectionFormSuite : public SelectionFormFixture<Scheme> {};

TYPED_TEST_SUITE_P(SelectionFormSuite);

TYPED_TEST_P(SelectionFormSuite, TheInterestDueListHasOneDateInterestOnStartingToday)
{
    this->installStandIns();
    this->template expectInterestDueDateStartsAt<typename TypeParam::StandIn>(
        [this](std::uint8_t code) { this->open(code); }, reportDmy("15/06/2024"));
}

TYPED_TEST_P(SelectionFormSuite, TheAccountPickerListsTheAgencysAccountsAndFollowsTheBranch)
{
    this->expectAccountPickerFollowsTheBranch([this](std::uint8_t code) { this->open(code); },
                                              TypeParam::accountOption, TypeParam::allAccounts,
                                              TypeParam::branchPicker, TypeParam::branch2Accounts,
                                              TypeParam::agencyAccounts);
}

TYPED_TEST_P(SelectionFormSuite, OneReportPerOpeningRunAgainWithEachOk)
{
    this->installStandIns();
    this->template expectOneReportPerOpening<typename TypeParam::StandIn>(
        [this](std::uint8_t code) { this->open(code); }, ui::ListRptCode::DueMaturity);
}

TYPED_TEST_P(SelectionFormSuite, NoLayoutChosenPrintsNothingAndTheNextOkAsksAgain)
{
    this->expectNoLayoutChosenAsksAgain([this](std::uint8_t code) { this->open(code); }, 0,
                                        TypeParam::holderListReportId);
}

TYPED_TEST_P(SelectionFormSuite, TheReportsMenuOpensTheFormOfEachCode)
{
    TypeParam::registerForms();
    SelectionFormDriver::expectMenuOpensEachCode(TypeParam::formName, TypeParam::caption, TypeParam::reportIdOf);
}

REGISTER_TYPED_TEST_SUITE_P(SelectionFormSuite, TheInterestDueListHasOneDateInterestOnStartingToday,
                            TheAccountPickerListsTheAgencysAccountsAndFollowsTheBranch,
                            OneReportPerOpeningRunAgainWithEachOk, NoLayoutChosenPrintsNothingAndTheNextOkAsksAgain,
                            TheReportsMenuOpensTheFormOfEachCode);

}  // namespace kd::schemes::rd::testing
