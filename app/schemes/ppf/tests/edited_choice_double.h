#pragma once
// The window that asks which interest to keep, as a test's function answers it.
#include <ppf/recalc.h>

#include <memory>

namespace kd::schemes::ppf::testing {

class FakeEditedChoice final : public EditedInterestChoice {
public:
    explicit FakeEditedChoice(EditedCreditChoice fn) : fn_(std::move(fn)) {}
    dao::Currency choose(const EditedCredit& question) override { return fn_(question); }

private:
    EditedCreditChoice fn_;
};

inline std::shared_ptr<FakeEditedChoice> editedChoice(EditedCreditChoice fn)
{
    return std::make_shared<FakeEditedChoice>(std::move(fn));
}

}  // namespace kd::schemes::ppf::testing
