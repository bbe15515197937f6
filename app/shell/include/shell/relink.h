#pragma once
// The links of the agency and scheme files (kd/data/relink.h), and the
// passwords the database layer asks for when it follows one.

#include <kd/data/relink.h>

namespace kd {

// Gives the database layer the password of a linked file by its kind
// (common, agency, rates, report), from the installation's settings.
void installPasswordProvider();

}  // namespace kd
