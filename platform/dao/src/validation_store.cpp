/*
 * Keeps a field's validation rule and message inside the name of its CHECK constraint, so the
 * table's own SQL carries them. validationConstraint writes that name, readValidation recovers it
 * from the table's SQL, and failValidation recovers it from SQLite's error message. All three
 * depend on the same prefix and the same order of four parts.
 */
#include "dao/validation.h"
#include "internal.h"

namespace dao::detail {
namespace {

// Stored constraints are found by this text; with another prefix, existing ones would no longer be
// recognised.
constexpr const char* kVrPrefix = "kd_vr_";
constexpr char kVrSep = '\x1f';

// Keeps the separator out of the parts, so a name holds exactly three of them and vrSplit can
// divide it again.
std::string vrClean(std::string s)
{
    for (char& c : s)
        if (c == kVrSep) c = ' ';
    return s;
}

struct VrName {
    std::string field, table, rule, text;
};

// Parses the part after the prefix: field, table, rule, text split by kVrSep.
bool vrSplit(const std::string& body, VrName& out)
{
    std::string parts[4];
    int n = 0;
    for (char c : body) {
        if (c == kVrSep) {
            // Stops before n could index past the four parts.
            if (++n > 3) return false;
            continue;
        }
        parts[n] += c;
    }
    // Parts may be empty, as the text is for a field with no message, but all three separators
    // must be there.
    if (n != 3) return false;
    out = {parts[0], parts[1], parts[2], parts[3]};
    return true;
}

}  // namespace

// Throws for a blank rule as well as an unreadable one, so call it only for a field that has a
// rule.
std::string validationConstraint(const std::string& table, const FieldDef& f)
{
    const auto check = validationRuleSql(f.validationRule, quoteIdent(f.name));
    if (!check)
        throw Error(3320, "DAO.TableDef",
                    "Validation rule '" + f.validationRule + "' of field '" + f.name + "' in table '" + table +
                        "' cannot be read.");
    const std::string name = std::string(kVrPrefix) + vrClean(f.name) + kVrSep + vrClean(table) + kVrSep +
                             vrClean(f.validationRule) + kVrSep + vrClean(f.validationText);
    return " CONSTRAINT " + quoteIdent(name) + " CHECK (" + *check + ")";
}

void readValidation(const std::string& sql, std::vector<FieldDef>& fields)
{
    const std::string open = std::string("\"") + kVrPrefix;
    for (std::size_t p = sql.find(open); p != std::string::npos; p = sql.find(open, p)) {
        std::string body;
        std::size_t i = p + open.size();
        // Undoes the doubling of quotes inside a quoted name; a single quote ends it.
        for (; i < sql.size(); ++i) {
            if (sql[i] == '"') {
                if (i + 1 < sql.size() && sql[i + 1] == '"') {
                    body += '"';
                    ++i;
                    continue;
                }
                break;
            }
            body += sql[i];
        }
        // Moves on before the name is split, so skipping a foreign name cannot find it again and
        // loop forever.
        p = i;
        VrName n;
        if (!vrSplit(body, n)) continue;
        // The column the CHECK names is the field now: a renamed column keeps
        // its constraint's old name, but SQLite rewrites the expression.
        // Literals in the expression are single-quoted, so the first
        // double-quoted name is the column.
        if (auto q = sql.find('"', i + 1); q != std::string::npos) {
            std::string col;
            for (std::size_t k = q + 1; k < sql.size(); ++k) {
                if (sql[k] == '"') {
                    if (k + 1 < sql.size() && sql[k + 1] == '"') {
                        col += '"';
                        ++k;
                        continue;
                    }
                    break;
                }
                col += sql[k];
            }
            // The name stored in the constraint remains the fallback when no column can be read.
            if (!col.empty()) n.field = col;
        }
        for (auto& f : fields)
            if (iequals(f.name, n.field)) {
                f.validationRule = n.rule;
                f.validationText = n.text;
            }
    }
}

// Returns normally when the message holds none of these names, leaving the caller to report the
// error itself.
void failValidation(const std::string& msg, const std::string& source)
{
    auto p = msg.find(kVrPrefix);
    if (p == std::string::npos) return;
    VrName n;
    if (!vrSplit(msg.substr(p + std::char_traits<char>::length(kVrPrefix)), n)) return;
    // The field's own message takes precedence over the general sentence.
    if (!n.text.empty()) throw Error(3317, source, n.text);
    throw Error(3317, source,
                "One or more values are prohibited by the validation rule '" + n.rule + "' set for '" + n.table + "." +
                    n.field + "'. Enter a value that the expression for this field can accept.");
}

}  // namespace dao::detail
