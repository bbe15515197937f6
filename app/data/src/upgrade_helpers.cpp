#include <kd/data/upgrade_helpers.h>

#include <kd/data/databases.h>

#include <dao/format.h>
#include <dao/text.h>
#include <dao/value.h>


#include <filesystem>
#include <fstream>

namespace kd::data {

std::string errLogPath() {
    return (std::filesystem::path(programFolder()) / "ErrLog.txt").string();
}

}  // namespace kd::data

namespace kd::data::modLic_Conv {

bool WriteErrLog(const std::string& message) {
    namespace fs = std::filesystem;
    try {
        const fs::path path = errLogPath();
        std::error_code ec;
        if (fs::exists(path, ec)) {
            // A log left read-only must still take the line.
            fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, ec);
        }
        const dao::Date now = dao::Date::now();
        const std::string line =
            "\"" + message + ", Date:" + now.toDmy() + "," + dao::format(now, "hh:nn:ss") + "\"\r\n";
        std::ofstream out(path, std::ios::binary | std::ios::app);
        if (!out) return false;
        out << line;
        out.close();
        return !out.fail();
    } catch (...) {
        return false;
    }
}

bool FieldExists(const dao::TableDef& tableDef, const std::string& fieldName) {
    for (const dao::Field& f : tableDef.fields()) {
        if (dao::iequals(f.name(), fieldName)) return true;
    }
    return false;
}

}  // namespace kd::data::modLic_Conv
