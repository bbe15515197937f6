#pragma once
// The data layer's scratch data folder (lookup_fixture.h) for widget tests:
// the same files and row writers, with the application object the widgets
// need.

#include "../../data/tests/lookup_fixture.h"

#include <testsupport/app_environment.h>

namespace kd::test {

class DataFixture : public kd::data::testing::LookupFixture {
protected:
    void SetUp() override {
        ensureApp();
        LookupFixture::SetUp();
    }
};

}  // namespace kd::test
