#pragma once
// What clearing or closing an agency must leave: no scheme keeps a
// certificate, an authority number, a branch or a limit.

#include <kd/data/scheme_agency.h>

#include <gtest/gtest.h>

namespace kd::data::testing {

inline void expectNoSchemeAgencies()
{
    for (AgentScheme s : kAgentSchemes) {
        SCOPED_TRACE(agentSchemePrefix(s));
        EXPECT_EQ(schemeAgency(s).certificateNo, "");
        EXPECT_EQ(schemeAgency(s).authorityNumber, "");
        EXPECT_EQ(schemeAgency(s).branch, 0);
        EXPECT_EQ(schemeAgency(s).aslassLimit, dao::Currency());
    }
}

}  // namespace kd::data::testing
