#pragma once
// Private to the table description files: short names for the layouts.

#include <kd/data/tables.h>

namespace kd::data::tables {
using T = dao::DataType;
}  // namespace kd::data::tables
