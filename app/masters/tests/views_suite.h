#pragma once
// A scheme's views (MIS, SCSS) driven headless, the cases alike in every
// such scheme. A scheme instantiates the suite with its traits:
//
//   struct Scheme {
//       using Fixture = ...;   // the views' fixture, account 16 transferred
//       static ui::BrowseWindow* newBranchTransferView();
//   };

#include "view_driving.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kd::masters::testing {

template <class Scheme>
class SchemeViewsSuite : public Scheme::Fixture {};

TYPED_TEST_SUITE_P(SchemeViewsSuite);

// The transfer form is none of the scheme's forms registered here.
TYPED_TEST_P(SchemeViewsSuite, AZoomIntoAFormNotYetRegisteredIsSaid)
{
    ui::BrowseWindow* w = shown(TypeParam::newBranchTransferView());
    current(w, 16);
    this->answers.ok();
    EXPECT_FALSE(w->Zoom());
    EXPECT_EQ(this->takeMessages(), std::vector<std::string>{"This form is not yet available."});
    EXPECT_TRUE(w->isEnabled());
}

REGISTER_TYPED_TEST_SUITE_P(SchemeViewsSuite, AZoomIntoAFormNotYetRegisteredIsSaid);

}  // namespace kd::masters::testing
