#pragma once
// Field validation rules: the Jet rule language a field's ValidationRule is
// written in, turned into the SQLite CHECK that keeps it on every write.

#include <optional>
#include <string>

namespace dao {

// The CHECK expression for `rule` on the column `column` (already quoted), or
// nothing when the rule is outside what the layer reads: comparisons with
// literal numbers, strings and #dd/mm/yyyy# dates, Between, In, Like, Is [Not]
// Null, And, Or, Not and parentheses, the field itself left unnamed.
std::optional<std::string> validationRuleSql(const std::string& rule, const std::string& column);

}  // namespace dao
