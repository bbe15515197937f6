#pragma once
// The charts package as a module: the report engine's chart pictures and
// chart copies, the chart viewer and the chart selection.

#include <memory>

namespace kd::shell {
class Module;
}

namespace kd::charts {

std::unique_ptr<shell::Module> makeModule();

}  // namespace kd::charts
