#pragma once
// The import from the other agent program's file: seven steps in a fixed
// order (families, individuals, branches, MIS, NSC/KVP, RD, TD), each
// reading its source table and writing rows through the kit's records into
// the open agency's files. The run holds one transaction over the three
// files around all seven, so an import is whole or not at all; a dry run is
// the same run rolled back, which gives the counts shown before the user
// agrees.

#include <jet/source.h>

#include <dao/dao.h>

#include <functional>
#include <string>
#include <vector>

namespace kd::upkeep {

// The files the import writes, open in one workspace.
struct ImportFiles {
    dao::Workspace ws;
    dao::Database common;  // BranchMaster
    dao::Database agent;   // FAMILY, INDIVIDUAL
    dao::Database pos;     // MIS_Main, NscKvpTransaction, RD_Main, RD_Tran, FD_Main
    long agntSno = 0;      // the open agency
};

// What one step did: rows written, rows recognised as imported before and
// skipped, and each row it could not place, with the reason ("no client
// Ram Lal", "address of 130 characters cut to 120").
struct ImportReport {
    std::string step;  // "Family", "Individual", "Branch Master", "MIS", "NSC/KVP", "RD", "FD"
    long imported = 0;
    long skipped = 0;
    std::vector<std::string> notes;
};

// Steps run inside the caller's transaction; a row that cannot be stored
// throws (the run rolls everything back).
ImportReport ImportFamilies(const jet::Source& source, ImportFiles& files);
ImportReport ImportIndividuals(const jet::Source& source, ImportFiles& files);
ImportReport ImportBranches(const jet::Source& source, ImportFiles& files);
ImportReport ImportMIS(const jet::Source& source, ImportFiles& files);
ImportReport ImportNscKvp(const jet::Source& source, ImportFiles& files);
ImportReport ImportRD(const jet::Source& source, ImportFiles& files);
ImportReport ImportTD(const jet::Source& source, ImportFiles& files);

}  // namespace kd::upkeep
