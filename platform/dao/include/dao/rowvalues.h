#pragma once
// The values of one row by column name, the way a form's binder and a record
// class's row mapping hand a row to each other. Column names compare without
// regard to case, as the engine's do.

#include <dao/text.h>
#include <dao/value.h>

#include <map>
#include <string>

namespace dao {

using ColumnNameLess = NoCaseLess;

using RowValues = std::map<std::string, Variant, ColumnNameLess>;

}  // namespace dao
