#pragma once
// How an RD window runs a posting of the core and tells its outcome. The
// posting is one transaction; whatever it says is told after the rollback,
// and the window keeps what the user entered.

#include <functional>
#include <string>

namespace kd::schemes::rd {

// Runs `post`. A refusal of the rules (RDPostingRefused) shows its own text
// in `refusedStyle`; any other failure (a file locked at another desk) shows
// `failedLead`, then the cause, as a critical box. True when it posted.
bool postAndTell(const std::function<void()>& post, const std::string& failedLead, int refusedStyle);

}  // namespace kd::schemes::rd
