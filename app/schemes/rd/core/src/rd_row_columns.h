#pragma once
// Row-map columns for the RD tables' value kinds the plain member rule reads
// differently (the kit's). Internal to kd_rd_core.

#include <kd/data/record_columns.h>

namespace kd::schemes::rd {

using data::recDate;
using data::recSingle;

}  // namespace kd::schemes::rd
