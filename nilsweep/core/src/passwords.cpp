#include <nilsweep/sweep.h>

#include <kd/data/databases.h>
#include <kd/data/settings_file.h>

namespace kd::nilsweep {

void loadInstallationPasswords(const std::string& programFolder)
{
    data::setProgramFolder(programFolder);
    data::provideInstallationPasswords(data::installationSettingsFile(programFolder));
}

}  // namespace kd::nilsweep
