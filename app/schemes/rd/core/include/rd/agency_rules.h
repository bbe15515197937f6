#pragma once
// The open agency's settings the RD postings and lists follow. The windows
// fill it from the shell when they start (rd/services.h) and hand it over, so
// the postings read no process-wide state and a test states what it runs under.

#include <kd/data/current_agency.h>

#include <cstdint>

namespace kd::schemes::rd {

// The agency's rules every scheme follows (its number, group mode), and
// RD's own.
struct RDAgencyRules : AgencyRules {
    std::int16_t lotAgent = 0;  // the agency whose ASLAAS lots are numbered and listed
    // Default months counted under the due-date rule (15th or month's end).
    bool dueDateRule = false;
    // The default fee goes to the nearest 0.50.
    bool roundPenalty = false;
};

}  // namespace kd::schemes::rd
