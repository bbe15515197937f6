#pragma once
// Pick lists of the four coded masters (agencies, branches, families,
// individuals) over the list picker, the titled name of an individual, the
// quick entry of a husband, the menu openers of the family and individual
// masters and the paging buttons of two list windows.
//
// Every picker is modal and returns after it has closed; out arguments are
// written only when the result is true. Database errors reach the caller.

#include <dao/dao.h>

#include <QIcon>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAbstractButton;
class QWidget;

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

class frmQDbList;

namespace modComnNscL {

// mode: 1 add, 2 modify, 5 select. With `useList` the agency list picker;
// without it the agency selection dialog (pickerform::AgencySelection).
bool PickAgent(std::uint8_t mode, std::int16_t& agencyCode, bool useList);
// filterId 0: no filter (the branch master passes 531).
bool PickBranch(std::uint8_t mode, std::int16_t& branchCode, std::int16_t filterId);
bool PickFamily(std::uint8_t mode, std::int32_t& familyCode, const std::string& caption, std::int16_t filterId,
                std::string& familyName, std::string& postName, std::int16_t& titleCode);
bool PickIndividual(std::uint8_t mode, std::int32_t& indvCode, const std::string& caption, std::int16_t filterId,
                    std::string& name, std::string& postName, std::string& titledName, std::int16_t& policyCount,
                    std::int16_t& titleCode);

// Title text (help type 7, at most 6 characters), one blank, the name; the
// name alone when there is no title.
std::string TitledIndvName(std::int16_t titleCode, const std::string& name, bool trim, dao::Recordset& geneHelp,
                           bool hindi);

void AddHusbandQuick(widgets::QDBCombo* husbandCombo, std::int32_t& husbandCode, bool& ask, bool& changed);
void EditHusbandQuick(widgets::QDBCombo* husbandCombo, std::int32_t& husbandCode, bool& ask, bool& changed);

void OpenFamilyMaster(std::int16_t filterId);
void OpenIndividualMaster(std::uint8_t pickFirst, std::int16_t filterId);
void OpenIndividualForm(std::int16_t callerKey1, std::int16_t callerKey2, std::uint8_t mode, std::int32_t indvCode,
                        std::int16_t callerFlag);
// Insert / F2 on an account form's client box: the client form serves one
// client, a new one (`add`, or no client `chosen`) or the one chosen, while
// `form` waits disabled. Any end of it enables `form` again; an OK hands the
// client's number to `taken` (the form reads its list again and selects him).
void EditClientOnce(QWidget* form, bool add, std::int32_t chosen, std::function<void(std::int32_t lMastCode)> taken);

// Tooltips "MoveFirst", "PageUp", "OneUp", "OneDown", "PageDown", "MoveLast"
// and images 18 to 23 (counted from 1) of the main window's image list.
void SetupNavToolbar(const std::array<QAbstractButton*, 6>& buttons, const std::vector<QIcon>& imlIcons);

}  // namespace modComnNscL

namespace modNSC_Get {
// The branch master (BranchMaster of the common file), "Branch Index": the
// pick list of the branch names form. filterId 0: no record filter. `mode`
// is not used.
bool PickBranchMaster(std::uint8_t mode, std::int16_t& branchCode, std::int16_t filterId);
}  // namespace modNSC_Get

// The forms of other parts of the program that the pickers and openers
// show, by name. A dialog (kit/dialogs.h) answers with the code chosen; a
// form is run from the form table as its launcher has it. Nothing happens
// when the name is not registered.
namespace pickerform {
// frmAgntSele.Menu(mode, useList, code): the agency chosen.
inline constexpr char AgencySelection[] = "frmAgntSele";
// The quick entry on client (code), 1 for a new one: the client the box is
// to show, the one added or the one it was opened on.
inline constexpr char Husband[] = "frmHusband";
// The family master: Menu(true), additions allowed.
inline constexpr char Family[] = "frmFamily";
// The client master: Menu(true) or Altr(code, true, true); as a dialog, the
// once-only entry (Addn for code 1, else Altr(code)) that answers with the
// client saved once it closes.
inline constexpr char Individual[] = "frmIndividual";
// The code-list editor on entry (list, code), code 1 for a new one: the
// code of the entry saved, its description left in gsHelpDesc.
inline constexpr char CodeListEditor[] = "frmGeneHelp";
}  // namespace pickerform

struct PickerTarget {
    const char* name;
    bool dialog;  // else a form of the form table
};
// Every name above, as the pickers use it.
const std::vector<PickerTarget>& pickerTargets();

// Called with each list picker just before it is shown (tests drive it).
struct PickerHooks {
    std::function<void(frmQDbList&)> beforePickerShown;
};
PickerHooks& pickerHooks();

}  // namespace kd::ui
