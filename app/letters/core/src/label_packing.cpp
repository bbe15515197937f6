/*
 * Places address records side by side, so that one row of a work table holds a whole row of
 * labels. mailWorkColumn makes the column names that tie the two halves together:
 * labelWorkTableDesc declares them and packLabelRows fills them. Both must therefore be given the
 * same kind and the same number across.
 */
#include <letters/label_packing.h>

#include <dao/text.h>

#include <set>
#include <utility>
#include <vector>

namespace kd::letters {

namespace {

// Wide enough for the widest address line a client file holds: a label never
// loses the end of an address.
constexpr int kPackLineWidth = 50;
constexpr int kPackCityWidth = 15;

}  // namespace

// Both lists keep the same order, name first and city last, because a line is known by its index
// here and index 5 gets the city's width.
const std::array<std::string, 6>& mailLineColumns(MailRowKind kind)
{
    static const std::array<std::string, 6> indv = {"Indv_Name", "Indv_Add1", "Indv_Add2",
                                                    "Indv_Add3", "Indv_Add4", "Indv_City"};
    static const std::array<std::string, 6> fmly = {"Fmly_Name", "Fmly_Add1", "Fmly_Add2",
                                                    "Fmly_Add3", "Fmly_Add4", "Fmly_City"};
    return kind == MailRowKind::Family ? fmly : indv;
}

std::string mailWorkColumn(MailRowKind kind, int line, int position)
{
    return mailLineColumns(kind).at(static_cast<std::size_t>(line)) + std::to_string(position);
}

data::TableDesc labelWorkTableDesc(MailRowKind kind, int across)
{
    // Three across make 19 fields: the sequence number and three times six lines.
    data::TableDesc desc;
    desc.fields.push_back(data::Fld("Seq", dao::DataType::Long));
    for (int position = 1; position <= across; ++position)
        for (int line = 0; line < 6; ++line)
            desc.fields.push_back(
                data::Text(mailWorkColumn(kind, line, position), line == 5 ? kPackCityWidth : kPackLineWidth));
    return desc;
}

int packLabelRows(dao::Recordset& source, dao::Database& db, const std::string& table, MailRowKind kind,
                  int across)
{
    // The line columns the rows have (the address book's have no city).
    std::set<std::string> have;
    // Names are put in upper case on both sides, so a difference in case does not lose a column.
    for (int i = 0; i < source.fieldCount(); ++i) have.insert(dao::upper(source.field(i).name()));
    const auto& columns = mailLineColumns(kind);

    int rows = 0;
    // Only the inner loop moves the source on, so across must be at least 1. Seven records at
    // three across make three rows; the last one fills position 1 and leaves the columns of the
    // other two out.
    while (!source.eof()) {
        std::vector<std::pair<std::string, dao::Variant>> values;
        values.emplace_back("Seq", dao::Variant(static_cast<std::int32_t>(rows + 1)));
        for (int position = 1; position <= across && !source.eof(); ++position) {
            for (int line = 0; line < 6; ++line) {
                if (!have.contains(dao::upper(columns[static_cast<std::size_t>(line)]))) continue;
                dao::Variant v = source.value(columns[static_cast<std::size_t>(line)]);
                // Other types become text for the text columns of the work table; null and empty
                // values go through as they are.
                if (!v.isNull() && !v.isEmpty()) v = dao::Variant(v.toString());
                values.emplace_back(mailWorkColumn(kind, line, position), std::move(v));
            }
            source.moveNext();
        }
        db.addRow(table, values);
        ++rows;
    }
    return rows;
}

}  // namespace kd::letters
