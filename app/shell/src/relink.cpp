#include <shell/relink.h>

#include <kd/data/databases.h>

#include <dao/text.h>

namespace kd {

void installPasswordProvider() {
    dao::Engine::instance().setPasswordProvider(
        [](const std::string& path) { return data::databasePassword(data::fileKindOfName(path)); });
}

}  // namespace kd
