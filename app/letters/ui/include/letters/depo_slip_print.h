#pragma once
// The SB-103 form's deposit slips (1282) as crossscheme::printHooks()
// asks for them: the form's list of the day, its ticks, date and "Print A/C
// Balance", printed through the form's own run.

#include <crossscheme/print_hooks.h>

namespace kd::letters {

class DepoSlipPrint final : public crossscheme::DocumentPrint {
public:
    void print(const crossscheme::DocumentPrintRequest& request) override;
};

}  // namespace kd::letters
