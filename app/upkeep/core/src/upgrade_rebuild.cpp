#include <upkeep/upgrade_rebuild.h>

#include <upkeep/rebuilds.h>

#include <kd/data/databases.h>

namespace kd::upkeep {

namespace {

class UpgradePPFYearRebuild final : public upgrade::PPFYearRebuild {
public:
    void rebuildPPFYears(upgrade::StepFiles& files) override
    {
        const AgencyRules everyAgency;
        const PPFYearAnswers kept =
            PPFYearQuestions([](const schemes::ppf::EditedCredit&) { return true; }, files.pos, kd::gdbRates, everyAgency);
        RebuildPPFYears(kept, files.pos, kd::gdbRates, {}, everyAgency);
    }
};

}  // namespace

std::shared_ptr<upgrade::PPFYearRebuild> makeUpgradePPFYearRebuild()
{
    return std::make_shared<UpgradePPFYearRebuild>();
}

}  // namespace kd::upkeep
