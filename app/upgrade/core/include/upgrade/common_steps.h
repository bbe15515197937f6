#pragma once
// The common file's upgrade steps, callable one by one (the common-file
// check runs them by name as well). Each works on the common file given,
// inside the caller's transaction, and throws when it cannot be done.

#include <dao/dao.h>

namespace kd::upgrade::modLic_Conv {

// True when GENE_HELP still has its old layout: no Help_Short, or a
// Help_Type held as an Integer. Reads only.
bool UpgradeGeneHelpShort(dao::Database& common);

void ConvertAgentTable(dao::Database& common);
void ConvertBranchTable(dao::Database& common);
void ConvertGeneHelpTable(dao::Database& common);
void UpgradeGeneHelpFields(dao::Database& common);
void AddGeneHelpRetirement(dao::Database& common);

}  // namespace kd::upgrade::modLic_Conv

namespace kd::upgrade::modLic1Indx {

// The indexes AGENT is described with that the stored table lacks; the
// indexes it has stay, so nothing is dropped at every start.
void ReindexAgent(dao::Database& common);

}  // namespace kd::upgrade::modLic1Indx

namespace kd::upgrade::modConnectMDBs {

// The common file's bank and branch masters linked into the scheme file
// through its open handle, when it has no table of that name.
void AttachBankMast(dao::Database& pos, dao::Database& common);
void AttachBranchMaster(dao::Database& pos, dao::Database& common);

}  // namespace kd::upgrade::modConnectMDBs
