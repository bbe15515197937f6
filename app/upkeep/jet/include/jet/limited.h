#pragma once
// The child process a Jet file is read in, held to the read limits
// (`readLimits()`): the reader's own, open to its tests.

#include <functional>
#include <string>

namespace kd::jet {

// Runs `job` in a child process, handing it the pipe to write its answer to,
// and answers what it wrote. The child's own output counts as warnings. A
// child that passes a limit is killed; one that dies or throws, or passes a
// limit, gives a SourceError naming `path`.
std::string readLimited(const std::string& path, const std::function<void(int out)>& job);

}  // namespace kd::jet
