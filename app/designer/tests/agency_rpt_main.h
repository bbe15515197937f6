#pragma once
// The open agency's report engine as a test gives it: asked again at each use,
// so a fixture that opens another file later hands that one out.

#include <designer/designer.h>

#include <functional>
#include <memory>
#include <utility>

namespace kd::designer::testing {

class RptMainBy final : public AgencyRptMain {
public:
    explicit RptMainBy(std::function<std::shared_ptr<quillon::clsRptMain>()> main) : main_(std::move(main)) {}
    std::shared_ptr<quillon::clsRptMain> rptMain() override { return main_(); }

private:
    std::function<std::shared_ptr<quillon::clsRptMain>()> main_;
};

inline void useRptMain(std::function<std::shared_ptr<quillon::clsRptMain>()> main)
{
    agencyRptMain().provide(std::make_shared<RptMainBy>(std::move(main)));
}

}  // namespace kd::designer::testing
