#pragma once
// The layout a grid form prints with: the stored default for the current
// printer and paper, else the one the user picks in the definition chooser;
// Define Rpt. fixes a chosen one for the window's later prints.

#include <cstdint>
#include <string>

class QWidget;

namespace quillon {
class clsRptID;
class clsRptPrintParams;
}

namespace kd::ui {

class RptEngine;

struct RptLayoutChoice {
    std::int16_t report = 0;  // Rpt_ID
    bool fixed = false;
    std::int16_t user = 0;
    // A layout found or chosen at a print stays for the later ones.
    bool keepFirst = false;

    // The definition to print with, written into id; false when none was found or chosen.
    bool settle(RptEngine& engine, quillon::clsRptID& id, QWidget* parent);
    // Define Rpt.: the chosen layout is fixed; false when none was chosen.
    bool define(RptEngine& engine, QWidget* parent);
    // Print Setup: with the printer and paper left as they were, the next
    // print looks the default up again.
    void pageSetup(RptEngine& engine, quillon::clsRptPrintParams& params, QWidget* parent);
};

// The page-control dialog on params; true when it left the current printer
// and its paper as they were (confirmed or not). With `printed`, the
// definition that will print, its Printer Setup shows that one's orientation.
bool pageSetupKeepsPrinter(RptEngine& engine, quillon::clsRptPrintParams& params, QWidget* parent,
                           const quillon::clsRptID* printed = nullptr);

}  // namespace kd::ui
