/*
 * Matches table and column names letter by letter without regard to case, and serves tables kept
 * in memory to code that reads through a Source.
 */
#include <jet/source.h>

#include <cctype>

namespace kd::jet {

namespace {

bool sameName(const std::string& a, const std::string& b)
{
    // Unequal lengths end the comparison here, which also keeps b[i] in range in the loop below.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

// The first match wins if two columns share a name; -1 means there is none.
int Table::column(const std::string& wanted) const
{
    for (size_t i = 0; i < columns.size(); ++i)
        if (sameName(columns[i], wanted)) return static_cast<int>(i);
    return -1;
}

bool Source::hasTable(const std::string& name) const
{
    for (const std::string& t : tableNames())
        if (sameName(t, name)) return true;
    return false;
}

void MemorySource::add(Table table) { tables_.push_back(std::move(table)); }

std::vector<std::string> MemorySource::tableNames() const
{
    std::vector<std::string> names;
    for (const Table& t : tables_) names.push_back(t.name);
    return names;
}

// Returns a copy, so changing the result leaves the stored table alone.
Table MemorySource::readTable(const std::string& name) const
{
    for (const Table& t : tables_)
        if (sameName(t.name, name)) return t;
    throw SourceError("Table " + name + " not found");
}

}  // namespace kd::jet
