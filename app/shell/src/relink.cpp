#include <shell/relink.h>

#include <kd/data/databases.h>

#include <dao/text.h>

namespace kd {

void installPasswordProvider() {
    dao::Engine::instance().setPasswordProvider([](const std::string& path) {
        std::string name = path;
        const auto slash = name.find_last_of("/\\");
        if (slash != std::string::npos) name = name.substr(slash + 1);
        const std::string u = dao::upper(name);
        const auto dot = u.rfind('.');
        const std::string ext = dot == std::string::npos ? std::string() : u.substr(dot);
        if (u.rfind("VELTRARD", 0) == 0) return data::databasePassword(data::FileKind::Rates);
        if (ext == ".MDB" || u.rfind("REPORT", 0) == 0) return data::databasePassword(data::FileKind::Report);
        if (u.rfind("COMM", 0) == 0) return data::databasePassword(data::FileKind::Common);
        if (u.rfind("AGEN", 0) == 0) return data::databasePassword(data::FileKind::Agent);
        return data::databasePassword(data::FileKind::Pos);
    });
}

}  // namespace kd
