/*
 * Maps SCSS_MAIN rows to SCSSAccount and finds them by id. The column map and the record built on
 * it are made on first use and shared by later calls. find reports a missing row by its result,
 * and onFile turns that into an error.
 */
#include <scss/records.h>

#include <dao/error.h>

#include <kd/data/deposit_columns.h>
#include <kd/data/tables.h>

namespace kd::schemes::scss {

using data::recDate;

const dao::RowMap<SCSSAccount>& SCSSAccount::rowMap()
{
    using A = SCSSAccount;
    const dao::TableDesc& table = data::tables::SCSS_MAIN();
    static const dao::RowMap<A> map =
        data::depositAccountColumns(table, "SCSS_IdNo", &A::scssId, "SCSS_Amt", &A::scssAmt)
            .add(recDate("Retire_Date", &A::retireDate, true))
            .add("Retire_Type", &A::retireType)
            .add("Indv_Age", &A::indvAge)
            .add(recDate("LstExtn_From", &A::lstExtnFrom, true))
            .add("Extn_Yrs", &A::extnYrs)
            .add(recDate("ExtMat_Date", &A::extMatDate, true))
            .add(recDate("ExtOn_Date", &A::extOnDate, true))
            .add("SCSS_NARRATION", &A::narration, data::recText(table, "SCSS_NARRATION"));
    return map;
}

const data::Record<SCSSAccount>& SCSSAccount::record()
{
    static const data::Record<SCSSAccount> accounts(data::tables::SCSS_MAIN(), rowMap(), {}, "O_SCSS_IdNO");
    return accounts;
}

bool SCSSAccount::find(dao::Database& db, std::int32_t scssId, SCSSAccount& out)
{
    return record().find(db, {dao::Variant(scssId)}, out);
}

// For callers that cannot go on without the row: passRowOnFile uses the result unchecked because a
// missing account raises here, with `who` naming the caller.
SCSSAccount SCSSAccount::onFile(dao::Database& db, std::int32_t scssId, const char* who)
{
    SCSSAccount a;
    if (!find(db, scssId, a))
        dao::raise(dao::err::NoCurrentRecord, who, "SCSS account " + std::to_string(scssId) + " is not in the file.");
    return a;
}

}  // namespace kd::schemes::scss
