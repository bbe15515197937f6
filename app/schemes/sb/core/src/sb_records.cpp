/*
 * Ties the fields of an account to the columns of SB_Main and looks accounts up by number through
 * one shared record.
 */
#include <schemes/sb_records.h>

#include <kd/data/record_columns.h>
#include <kd/data/tables.h>

namespace kd::schemes::sb {

using data::recDate;

const dao::RowMap<SBAccount>& SBAccount::rowMap()
{
    using A = SBAccount;
    // Built once, at first use. SBAccountFind makes its select from these columns and reads the
    // row back through the same map, so a column added here is read there too and must exist in
    // SB_Main.
    static const dao::RowMap<A> map =
        dao::RowMap<A>()
            .add("Agnt_SNo", &A::agntSno)
            .add("SB_IdNo", &A::sbId)
            .add("Indv_Sno", &A::indvSno)
            .add("Brnc_SNo", &A::brncSno)
            .add(recDate("Start_Date", &A::startDate, true))
            .add("Acnt_No", &A::acntNo, data::recText(data::tables::SB_Main(), "Acnt_No", dao::col::Trim))
            .add("Acnt_Type", &A::acntType)
            .add("Cash_Chk", &A::cashChk)
            .add("Init_TranId", &A::initTranId)
            .add("End_TranId", &A::endTranId)
            .add("Status", &A::status)
            .add("Acnt_Bal", &A::acntBal)
            .add(recDate("BalEdit_Date", &A::balEditDate, true))
            .add("BalEdit_Amt", &A::balEditAmt);
    return map;
}

const data::Record<SBAccount>& SBAccount::record()
{
    static const data::Record<SBAccount> accounts(data::tables::SB_Main(), rowMap(), {}, "O_SBID");
    return accounts;
}

bool SBAccount::find(dao::Database& db, std::int32_t sbId, SBAccount& out)
{
    return record().find(db, {dao::Variant(sbId)}, out);
}

}  // namespace kd::schemes::sb
