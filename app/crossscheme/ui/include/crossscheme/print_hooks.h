#pragma once
// The SB-103 deposit slip (1282) and the thanks letter (1287) are the
// letters' work: the forms ask for them through these slots, and until a
// module fills one their Ok says the report is not yet available.

#include <kit/services.h>
#include <ui/not_yet.h>

#include <dao/dao.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kd::ui {
struct RptRequest;
}

namespace kd::crossscheme {

// What a form asks printed: its report, the run's work table (in the scheme
// file) with the rows it chose, and the date the paper carries.
struct DocumentPrintRequest {
    std::int16_t reportId = 0;
    std::string workTable;
    std::vector<std::int32_t> ids;  // the ticked rows' ids, as the form lists them
    dao::Date date;
    // The deposit slip's list: its scheme and subscriber (below 0: every
    // one), and whether the slips print the account's balance.
    std::uint8_t scheme = 0;
    std::int32_t subscriber = -1;
    bool printBal = false;
    // The form's run the printout goes through (its engine and output).
    const ui::RptRequest* run = nullptr;
};

struct DocumentPrint {
    virtual ~DocumentPrint() = default;
    virtual void print(const DocumentPrintRequest& request) = 0;
};

struct PrintHooks {
    kit::ServiceSlot<DocumentPrint> depositSlip{"crossscheme::printHooks().depositSlip"};
    kit::ServiceSlot<DocumentPrint> thanksLetter{"crossscheme::printHooks().thanksLetter"};
};
PrintHooks& printHooks();

// An empty slot's Ok says the report is not yet available.
using ui::printOrSayNotYet;

}  // namespace kd::crossscheme
