#include <nilsweep/sweep.h>

#include <kd/data/databases.h>
#include <kd/data/settings_file.h>

#include <QSettings>
#include <QString>

#include <memory>

namespace kd::nilsweep {

namespace {

class NilsweepPasswords : public data::FilePasswords {
public:
    NilsweepPasswords(std::string common, std::string agent, std::string report, std::string rates)
        : common_(std::move(common)), agent_(std::move(agent)), report_(std::move(report)), rates_(std::move(rates))
    {
    }
    std::string password(data::FileKind kind) override
    {
        switch (kind) {
        case data::FileKind::Common: return common_;
        case data::FileKind::Agent: return agent_;
        case data::FileKind::Report: return report_;
        case data::FileKind::Rates: return rates_;
        case data::FileKind::Pos: return {};  // scheme files carry none
        }
        return {};
    }

private:
    std::string common_, agent_, report_, rates_;
};

}  // namespace

void loadInstallationPasswords(const std::string& programFolder)
{
    data::setProgramFolder(programFolder);
    QSettings settings(QString::fromStdString(data::installationSettingsFile(programFolder)), QSettings::IniFormat);
    settings.beginGroup("Passwords");
    auto value = [&](const char* key) { return settings.value(key).toString().toStdString(); };
    data::filePasswords().provide(
        std::make_shared<NilsweepPasswords>(value("Common"), value("Agent"), value("Report"), value("Rates")));
}

}  // namespace kd::nilsweep
