#pragma once
// An item's print flags as the item dialogs show them: a box per flag; a
// non-zero field-set mask shows "Printable" unchecked and disabled and gives
// printable back False; the mask itself passes through unchanged.

#include <designer/item_values.h>

#include <cstdint>
#include <string>

namespace kd::ui {
class FormFields;
}

namespace kd::designer {

// The flag boxes of a described dialog by object name; "" where it has none.
struct ItemFlagBoxes {
    std::string printable = "chkPrintable";
    std::string confirm = "chkConfirm";
    std::string notOnFirst = "chkPrtFirstPage";
    std::string notOnLast = "chkPrtLastPage";
    std::string onlyOnFirst = "chkPrnOnlyFstPg";
    std::string onlyOnLast = "chkPrnOnlyLstPg";
    std::string backColorFixedLen;
};

void showItemFlags(const ui::FormFields& fields, const ItemFlagBoxes& boxes, const ItemFlags& flags);
// The boxes' values; `mask` is given back as it came, printable False when it is not 0.
ItemFlags readItemFlags(const ui::FormFields& fields, const ItemFlagBoxes& boxes, std::int32_t mask);

}  // namespace kd::designer
