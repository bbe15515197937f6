#include "tables_impl.h"

#include <dao/text.h>

#include <algorithm>

namespace kd::data::tables {

const std::vector<const TableDesc*>& schemeFileTables() {
    static const std::vector<const TableDesc*> list{
        &BH_Holder(),        &Branch_Tran(),
        &Nominee(),          &KVPConvertAB(),
        &NscKvpAccount(),    &NscKvpBookIssue(),
        &NscKvpNomination(), &NscKvpTransaction(),
        &NscKvpTransfer(),   &NscKvpTransferBranch(),
        &PPF_FinYr(),        &PPF_Main(),
        &PPF_Tran(),         &RD_Main(),
        &RD_Tran(),          &TmpRD_Tran(),
        &RDAdvChq(),         &Receipt(),
        &FD_Main(),          &FD_Tran(),
        &MIS_Main(),         &MIS_Tran(),
        &Hldy_Mast(),        &Hldy_Tran(),
        &Cash_Flow(),        &Acnt_Smry(),
        &Comm_Recv(),        &Comm_Smry(),
        &Incv_Recv(),        &Incv_Smry(),
        &TDS_Smry(),         &RD_Aslass_Grp(),
        &SB_Main(),          &SB_Tran(),
        &SB_Quarter(),       &DlyRD_Main(),
        &DlyRD_Tran(),       &DlyRD_Temp(),
        &Suggestive_Plan(),  &SISMaster(),
        &SISTran(),          &SCSS_MAIN(),
        &SCSS_Tran(),        &SISTRAN_CHILD(),
        &SELFTRAN(),         &CASH_LIMIT(),
        &SIS_Main(),         &SIS_Tran(),
    };
    return list;
}

const TableDesc* find(std::string_view name) {
    for (const TableDesc* d : schemeFileTables()) {
        if (dao::iequals(d->name, name)) return d;
    }
    for (const TableDesc* d :
         {&tmpSISMaster(), &AgentMaster(), &BranchMaster(), &FamilyMaster(), &Bank_Mast()}) {
        if (dao::iequals(d->name, name)) return d;
    }
    return nullptr;
}

}  // namespace kd::data::tables
