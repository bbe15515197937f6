#pragma once
// The thanks letters (1287) as crossscheme::printHooks() asks for them:
// the accounts the form ticked, in the work table it wrote, printed through
// the form's own run.

#include <crossscheme/print_hooks.h>

namespace kd::letters {

class ThanksLetterPrint final : public crossscheme::DocumentPrint {
public:
    void print(const crossscheme::DocumentPrintRequest& request) override;
};

}  // namespace kd::letters
