#pragma once
// A scheme's account view (MIS, SCSS) driven headless, the cases alike in
// every such scheme: sorting by the marked column either way, and Zoom on
// an empty list. A scheme instantiates the suite with its traits:
//
//   struct Scheme {
//       using Fixture = ...;   // the view's fixture, its accounts on file
//       using View = ...;      // the account view window
//       static constexpr const char* accountForm;  // the form Zoom opens
//       static constexpr int holderWithoutAccounts;
//       static const std::vector<SortCase> sorts;  // over every account listed
//       // nothing marked, `unmarkedButton` lists in entry order
//       static constexpr const char* unmarkedButton;
//       static const std::vector<long> unmarkedIds;
//   };

#include "account_view_helpers.h"

#include <gtest/gtest.h>

#include <vector>

namespace kd::masters::testing {

template <class Scheme>
class AccountViewSuite : public Scheme::Fixture {};

TYPED_TEST_SUITE_P(AccountViewSuite);

TYPED_TEST_P(AccountViewSuite, SortsByTheMarkedColumnEitherWay)
{
    typename TypeParam::View w(viewAll());
    w.show();
    expectSorts(w, TypeParam::sorts);
    // Nothing marked: the earlier sort goes.
    EXPECT_EQ(keysSortedBy(w, {}, TypeParam::unmarkedButton), TypeParam::unmarkedIds);
}

TYPED_TEST_P(AccountViewSuite, ZoomOnAnEmptyListOpensNothing)
{
    expectZoomOnAnEmptyListOpensNothing<typename TypeParam::View>(TypeParam::accountForm,
                                                                  TypeParam::holderWithoutAccounts);
}

REGISTER_TYPED_TEST_SUITE_P(AccountViewSuite, SortsByTheMarkedColumnEitherWay, ZoomOnAnEmptyListOpensNothing);

}  // namespace kd::masters::testing
