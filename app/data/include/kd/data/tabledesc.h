#pragma once
// Every table of every data file is described once, as data: its fields in
// order and its indexes. Table creation, re-indexing, upgrade checks and tests
// all read these descriptions instead of repeating the layout in code.

#include <dao/dao.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kd::data {

struct FieldDesc {
    std::string name;
    dao::DataType type;
    int size = 0;                 // characters, Text fields only
    bool allowZeroLength = true;  // Text and Memo only
    int attributes = 0;           // dao::fattr::AutoIncrField for the SNo counters
    dao::Variant defaultValue{};  // Empty: the field has no default
};

struct IndexDesc {
    std::string name;
    std::string key;  // "+A;-B" or "A;B"
    bool primary = false;
    bool unique = false;
    bool ignoreNulls = false;
};

struct TableDesc {
    std::string name;
    std::vector<FieldDesc> fields;
    std::vector<IndexDesc> indexes;
    std::string logLabel;  // " : Receipt" — appended to the error-log line of a failing step
};

// Short forms so the descriptions read like the layouts they transcribe.
inline FieldDesc Text(std::string name, int size, bool allowZeroLength = true) {
    return {std::move(name), dao::DataType::Text, size, allowZeroLength};
}
inline FieldDesc Memo(std::string name, bool allowZeroLength = true) {
    return {std::move(name), dao::DataType::Memo, 0, allowZeroLength};
}
inline FieldDesc Fld(std::string name, dao::DataType type) { return {std::move(name), type}; }
inline FieldDesc Counter(std::string name) {
    return {std::move(name), dao::DataType::Long, 0, true, dao::fattr::AutoIncrField};
}
// A field with a default value, set right after the field is created.
inline FieldDesc Dflt(FieldDesc f, dao::Variant value) {
    f.defaultValue = std::move(value);
    return f;
}
inline IndexDesc Idx(std::string name, std::string key, bool primary, bool unique, bool ignoreNulls = false) {
    return {std::move(name), std::move(key), primary, unique, ignoreNulls};
}

}  // namespace kd::data
