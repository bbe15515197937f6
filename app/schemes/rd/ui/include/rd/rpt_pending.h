#pragma once
// The RD pending list: the form (frmPrRDPending) and its printouts -- the
// list and letter of the report engine (1153, 1169), and the list and letter
// of its "New Reports" kind (1178, 1179), which can also go out by e-mail.

#include <rd/agency_rules.h>
#include <rd/pending.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::rd {

// The mail form of a later issue, opened without waiting on one prepared
// letter: the PDF the engine wrote to a private temporary file.
struct RDPendingMail {
    std::string emailId;        // To; empty when the addressee has none
    std::uint8_t acntStat = 1;  // the address book: 1 subscribers, 2 families
    std::string subject;
    std::string message;
    std::string attachment;     // the letter's PDF
};
struct RDPendingHooks {
    std::function<void(const RDPendingMail&)> mailForm;
};
RDPendingHooks& rdPendingHooks();

// Registers frmPrRDPending in the main window's form table.
void registerReportFormsPending();

}  // namespace kd::rd
