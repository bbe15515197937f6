#pragma once
// "&Advanced Properties" of a chart item: the report engine's chart editor
// on the item's chart. When it closes the item names the chart the user
// ended on (a copy made there, another of the set), nothing else changes.

namespace quillon {
class clsRptField;
class clsRptMain;
}  // namespace quillon

namespace kd::designer {

// Modal, the chart fitted to height/width = hgtUponWdth (the item's control).
// False, the item unchanged, when no chart editor is installed or the chart
// could not be opened (the editor has said why).
bool openChartEditor(quillon::clsRptMain& main, quillon::clsRptField& item, double hgtUponWdth);

}  // namespace kd::designer
