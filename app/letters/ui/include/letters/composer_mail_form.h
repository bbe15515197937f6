#pragma once
// The RD pending letter's mail form: a composer over the letter it hands.

#include <rd/rpt_pending.h>

namespace kd::letters {

class ComposerMailForm final : public schemes::rd::RDPendingMailForm {
public:
    void open(const schemes::rd::RDPendingMail& mail) override;
};

}  // namespace kd::letters
