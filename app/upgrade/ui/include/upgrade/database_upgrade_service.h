#pragma once
// The program's version checks: the common file at start (a newer one is
// refused with the box and the program ends) and the open agency's files at
// each opening (a failed step is said after its rollback, and the agency
// does not open). Every box goes through the message component.

#include <shell/agntserv.h>

#include <upgrade/driver.h>

namespace kd::upgrade {

class DatabaseUpgradeService final : public AgntServ::DatabaseUpgrade {
public:
    // The options of every check; tests add their steps through them.
    explicit DatabaseUpgradeService(UpgradeOptions options = programOptions());
    static UpgradeOptions programOptions();

    bool checkCommonDbVersion() override;
    bool checkAgencyDbVersion() override;

private:
    UpgradeOptions options_;
};

}  // namespace kd::upgrade
