#pragma once
// The shipped rows of the rates database are kept as text, one file per
// table (data/rates/<Table>.csv): a header line of field names, then one row
// a line, fields separated by commas. Dates are dd/mm/yyyy, numbers use a
// point, an empty field is Null. Blank lines and lines starting with '#' are
// notes. The build of the shipped rates database reads them here.

#include <kd/data/rates_schema.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kd::data::rates {

// A source that cannot be read; what() names the file and the line.
class RatesSourceError : public std::runtime_error {
public:
    RatesSourceError(const std::string& file, int line, const std::string& what);
    const std::string& file() const { return file_; }
    int line() const { return line_; }

private:
    std::string file_;
    int line_;
};

struct RatesSourceRow {
    int line = 0;                      // in the source file, from 1
    std::vector<dao::Variant> values;  // in the order of RatesSource::fields
};

struct RatesSource {
    std::string file;
    const TableDesc* table = nullptr;
    std::vector<std::string> fields;  // as the description spells them
    std::vector<RatesSourceRow> rows;
};

// One table's rows; the table is the file's name without its extension.
// Throws RatesSourceError for an unknown table or field, a missing header,
// a wrong field count or a value its field's type cannot hold.
RatesSource readRatesSource(const std::string& path);

// Adds the rows of `src` to its table in `db` (which holds the table
// already), in the file's order. Throws RatesSourceError naming the line of
// a row the table refuses.
void addRatesSourceRows(dao::Database& db, const RatesSource& src);

// Writes a new rates database at outPath: every described table with its
// indexes, and the rows of the given sources. Every source is read before
// anything is written; on any failure no file is left at outPath. Throws
// RatesSourceError (a row the indexes refuse names its line) or dao::Error.
void buildRatesDatabase(const std::string& outPath, const std::vector<std::string>& sources,
                        const std::string& password);

}  // namespace kd::data::rates
