#pragma once
// One entry of a general code list (GENE_HELP of the common file), found by
// list type and code. The code of a new entry comes from the list's counter,
// drawn by the caller inside its save.

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <cstdint>
#include <string>

namespace kd::masters {

struct CodeListEntry {
    std::uint8_t type = 0;
    std::int16_t code = 0;
    // Read without blanks around them, so a default such as "Brother " is
    // shown and saved as "Brother"; the Hindi short name is read as stored.
    std::string desc, shortName, descH, shortH;

    static const dao::RowMap<CodeListEntry>& rowMap();
    static const data::Record<CodeListEntry>& record();
    std::vector<dao::Variant> key() const { return {dao::Variant(type), dao::Variant(code)}; }
};

}  // namespace kd::masters
