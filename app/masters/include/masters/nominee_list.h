#pragma once
// The nominee hand-over lives below the windows; the names stay here for the forms.

#include <kd/data/nominees.h>

namespace kd::masters {

using data::gNomineeDeleted;
using data::gNomineeList;
using data::NomineeRec;
using data::ResetNomineeList;
using data::StoreNomineeList;

}  // namespace kd::masters
