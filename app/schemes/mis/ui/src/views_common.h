#pragma once
// The MIS views as the shared scheme views read them: MIS_Main with its
// deposit, MIS_Tran for the drawings, scheme code 8 in Branch_Tran.

#include <masters/scheme_views.h>

namespace kd::schemes::mis {

masters::SchemeViewTables misViewTables();

}  // namespace kd::schemes::mis
