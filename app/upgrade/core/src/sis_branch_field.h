#pragma once
// Older standing-instruction tables kept the branch as BranchSno; the
// current layout calls it Brnc_Sno, a 16-bit number.

#include <dao/dao.h>

#include <string>

namespace kd::upgrade::sis {

// The stored `table`'s BranchSno becomes Brnc_Sno (its values as CInt makes
// them; into a Brnc_Sno the table has already, where BranchSno holds one)
// and BranchSno goes. Every other field, index and row stays. Nothing
// happens to a missing table or one without BranchSno.
void replaceBranchSno(dao::Database& db, const std::string& table);

}  // namespace kd::upgrade::sis
