/*
 * Maps MIS_Main rows to MISAccount. The row map adds the narration to the shared deposit-account
 * columns, the record joins that map to the table, and find reads one account by id through it;
 * map and record are built once.
 */
#include <mis/records.h>

#include <kd/data/deposit_columns.h>
#include <kd/data/tables.h>

namespace kd::schemes::mis {

const dao::RowMap<MISAccount>& MISAccount::rowMap()
{
    const dao::TableDesc& table = data::tables::MIS_Main();
    static const dao::RowMap<MISAccount> map =
        data::depositAccountColumns(table, "MIS_IdNo", &MISAccount::misId, "MIS_Amt", &MISAccount::misAmt)
            .add("MIS_NARRATION", &MISAccount::narration, data::recText(table, "MIS_NARRATION"));
    return map;
}

const data::Record<MISAccount>& MISAccount::record()
{
    static const data::Record<MISAccount> accounts(data::tables::MIS_Main(), rowMap(), {}, "O_MIS_IdNO");
    return accounts;
}

bool MISAccount::find(dao::Database& db, std::int32_t misId, MISAccount& out)
{
    return record().find(db, {dao::Variant(misId)}, out);
}

}  // namespace kd::schemes::mis
