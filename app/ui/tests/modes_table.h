#pragma once
// A small code list for the grid tests' combo columns: MODES(Mode_Code,
// Mode_Name) holding 2 Cash, 3 Cheque and 4 Transfer.

#include <dao/dao.h>

#include <utility>

namespace kd::test {

inline void createModesTable(dao::Database& db)
{
    auto def = db.createTableDef("MODES");
    def.appendField(def.createField("Mode_Code", dao::DataType::Long));
    def.appendField(def.createField("Mode_Name", dao::DataType::Text, 20));
    db.appendTableDef(def);
    const std::pair<int, const char*> modes[] = {{2, "Cash"}, {3, "Cheque"}, {4, "Transfer"}};
    for (const auto& [code, name] : modes)
        db.execute("INSERT INTO MODES VALUES (?, ?)", dao::opt::None, {code, name});
}

}  // namespace kd::test
