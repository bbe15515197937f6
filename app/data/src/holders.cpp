/*
 * Maps the BH_Holder table, whose rows carry two holders of one scheme account side by side, to
 * HolderRow and AccountHolders. The column map is built once and shared by loading, saving and the
 * record object that inserts and updates. Accounts are addressed by scheme and account number
 * together, since the number alone does not tell the schemes apart. FillHolderIndvSno stands
 * apart: it fills in the subscriber number on rows that lack one, from the main tables of the
 * schemes.
 */
#include <kd/data/holders.h>

#include <kd/data/datevalid.h>
#include <kd/data/scheme_table.h>
#include <kd/data/tables.h>

#include <string>
#include <vector>

namespace kd::data {

namespace {

// The eight columns of one holder; the second holder's carry "_1".
void addHolderColumns(dao::RowMap<HolderRow>& map, HolderEntry HolderRow::*which, const std::string& suffix)
{
    using Column = dao::RowMap<HolderRow>::Column;
    // Adds a text column with its reader and writer. The two member pointers are captured by value
    // because the map keeps these functions after this call has returned; only the outer lambda
    // may capture by reference. Null reads as an empty string and is written back as one.
    auto text = [&](const char* column, std::string HolderEntry::*member) {
        map.add(Column{column + suffix,
                       [which, member](HolderRow& r, const dao::Variant& v) {
                           (r.*which).*member = v.isNull() || v.isEmpty() ? std::string() : v.toString();
                       },
                       [which, member](const HolderRow& r) -> std::optional<dao::Variant> {
                           return dao::Variant((r.*which).*member);
                       }});
    };
    // The same for small codes: Null reads as 0, and the value is narrowed to one byte on reading
    // and widened to int on writing.
    auto code = [&](const char* column, std::uint8_t HolderEntry::*member) {
        map.add(Column{column + suffix,
                       [which, member](HolderRow& r, const dao::Variant& v) {
                           (r.*which).*member =
                               v.isNull() || v.isEmpty() ? std::uint8_t(0) : static_cast<std::uint8_t>(v.toLong());
                       },
                       [which, member](const HolderRow& r) -> std::optional<dao::Variant> {
                           return dao::Variant(static_cast<int>((r.*which).*member));
                       }});
    };
    text("BH_Name", &HolderEntry::name);
    code("BH_Relation", &HolderEntry::relation);
    text("BH_Add1", &HolderEntry::add1);
    text("BH_Add2", &HolderEntry::add2);
    text("BH_Add3", &HolderEntry::add3);
    text("BH_Add4", &HolderEntry::add4);
    // The zero date stays the zero date, as the account forms always stored it.
    map.add(Column{"BH_Dob" + suffix,
                   [which](HolderRow& r, const dao::Variant& v) {
                       (r.*which).dob = ComnConvZenw::IsInvalidDate(v) ? dao::Date() : v.toDate();
                   },
                   [which](const HolderRow& r) -> std::optional<dao::Variant> { return dao::Variant((r.*which).dob); }});
    code("BH_Title", &HolderEntry::title);
}

// The order by BH_SrNo makes load and save pick the same row, the lowest number, when an account
// has several.
dao::Recordset accountHolderRow(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno)
{
    return pos.openRecordset("SELECT * FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ? ORDER BY BH_SrNo",
                             dao::RecordsetType::Snapshot, dao::opt::None, {schmIdno, int(scheme)});
}

}  // namespace

const dao::RowMap<HolderRow>& HolderRow::rowMap()
{
    static const dao::RowMap<HolderRow> map = [] {
        using R = HolderRow;
        const dao::ColumnRule<std::int32_t> key{.flags = dao::col::ReadOnly};
        dao::RowMap<R> m;
        m.add("BH_SrNo", &R::srNo, key).add("Schm_Idno", &R::schmIdno, key).add("Scheme", &R::scheme, {.flags = dao::col::ReadOnly});
        addHolderColumns(m, &R::first, "");
        addHolderColumns(m, &R::second, "_1");
        m.add("Indv_Sno", &R::indvSno);
        return m;
    }();
    return map;
}

const Record<HolderRow>& HolderRow::record()
{
    // Built on first use from the table's description and the shared map; numbers for new rows are
    // drawn through the tableMaximum rule on BH_SrNo.
    static const Record<HolderRow> rows(tables::BH_Holder(), rowMap(), NumberDraw::tableMaximum("BH_SrNo"));
    return rows;
}

// Without a row it returns false and leaves both holders as they were, so an object used again
// keeps its earlier names.
bool AccountHolders::load(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno)
{
    dao::Recordset rs = accountHolderRow(pos, scheme, schmIdno);
    const bool found = !rs.eof();
    if (found) {
        HolderRow row;
        HolderRow::rowMap().read(rs, row);
        first = row.first;
        second = row.second;
    }
    rs.close();
    return found;
}

// Replaces both holders and the subscriber number of the account's first row, or inserts a row
// when there is none. Empty holders are written too; they do not remove the row.
void AccountHolders::save(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno, std::int32_t indvSno) const
{
    HolderRow row;
    dao::Recordset rs = accountHolderRow(pos, scheme, schmIdno);
    const bool stored = !rs.eof();
    // Reading the stored row first gives the update its BH_SrNo; the other fields are overwritten
    // below.
    if (stored) HolderRow::rowMap().read(rs, row);
    rs.close();
    row.schmIdno = schmIdno;
    row.scheme = scheme;
    row.indvSno = indvSno;
    row.first = first;
    row.second = second;
    if (stored)
        HolderRow::record().update(pos, row);
    else
        HolderRow::record().insert(pos, row);
}

// Deletes every row of the account, while load and save touch only the first.
void AccountHolders::remove(dao::Database& pos, std::uint8_t scheme, std::int32_t schmIdno)
{
    pos.execute("DELETE FROM BH_Holder WHERE Schm_Idno = ? AND Scheme = ?", dao::opt::FailOnError,
                {schmIdno, int(scheme)});
}

void FillHolderIndvSno(dao::Database& pos)
{
    // The schemes whose accounts keep joint holders, a guardian or a spouse here.
    const Scheme kHeld[] = {Scheme::RD, Scheme::FD, Scheme::SB, Scheme::SCSS, Scheme::MIS, Scheme::PPF};
    struct Pending {
        std::int32_t id;
        int scheme;
    };
    // The accounts are collected and the recordset closed before the updates start, so the table
    // is not changed while it is being walked.
    std::vector<Pending> pending;
    {
        dao::Recordset rs = pos.openRecordset(
            "SELECT DISTINCT Schm_IdNo, Scheme FROM BH_Holder WHERE Indv_SNo IS NULL OR Indv_SNo = 0",
            dao::RecordsetType::Snapshot);
        for (; !rs.eof(); rs.moveNext()) {
            const dao::Variant scheme = rs.value("Scheme");
            pending.push_back({rs.value("Schm_IdNo").toLong(), scheme.isNull() || scheme.isEmpty() ? 0 : int(scheme.toLong())});
        }
        rs.close();
    }
    for (const Pending& p : pending) {
        for (const Scheme held : kHeld) {
            // Accounts of a scheme outside the list are passed over and keep their empty number.
            if (held != p.scheme) continue;
            // Table and column names differ by scheme and cannot be bound as parameters, so they
            // come from the scheme table; only the account number is bound.
            const SchemeInfo& m = scheme(held);
            dao::Recordset acc =
                pos.openRecordset(std::string("SELECT ") + m.columns.subscriber + " FROM " + m.mainTable + " WHERE " +
                                      m.idColumn + " = ?",
                                  dao::RecordsetType::Snapshot, dao::opt::None, {p.id});
            if (!acc.eof()) {
                const dao::Variant subscriber = acc.field(0).value();
                // Without an account or a subscriber nothing is written, and a later run finds the
                // row again. The update covers all rows of the account, including those already
                // filled.
                if (!subscriber.isNull() && !subscriber.isEmpty())
                    pos.execute("UPDATE BH_Holder SET Indv_Sno = ? WHERE Schm_Idno = ? AND Scheme = ?",
                                dao::opt::FailOnError, {subscriber.toLong(), p.id, p.scheme});
            }
            acc.close();
        }
    }
}

}  // namespace kd::data
