#pragma once
// The address book's "Print options": the ticked rows as the address-book
// report (95, clsPrAddBook) or as mailing labels (901, the letters package's
// clsPrMailL), with "&Define Rpt.", "&Print Setup", "&Options.." (labels
// only) and "O&k". The book hands over its ticked rows as values, in the
// grid's order; every refusal (no row ticked, no label layout, the chooser
// cancelled) comes back before the book is told to save, so a refused print
// saves nothing.

#include <ui/rptparams.h>

#include <dao/value.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QWidget;

namespace kd::diary {

// One ticked row of the address book, as its grid holds it.
struct AddBookPrintRow {
    std::int32_t Indv_Sno = 0;
    std::string Indv_Name, Indv_PostN;
    std::string Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4;
    std::int32_t Category = 0;  // code of list 42
    std::string Indv_PhnR, Indv_PhnO, Indv_Mobil, Indv_EMail;
    dao::Variant DOB, DOM;  // dates; Null or the zero date: none
};

// The category combo's value that lists every category.
inline constexpr std::int32_t kAddBookAllCategories = 7;

struct AddBookPrintJob {
    // The ticked rows in the grid's current order.
    std::vector<AddBookPrintRow> rows;
    // The category combo's value (kAddBookAllCategories: all).
    std::int32_t category = kAddBookAllCategories;
    // Called once the print goes ahead, before it runs: the book saves its
    // unsaved changes. False (its own message shown) stops the print.
    std::function<bool()> saveBook;
};

// The form's name in the options file and the form table.
inline constexpr const char* kFrmAddBookPrint = "frmAddBookPrint";
// The choice and its options ("&Report" / "&Label").
inline constexpr const char* kAddBookPrintChoice = "optChoice";
inline constexpr const char* kAddBookPrintReport = "Report";
inline constexpr const char* kAddBookPrintLabel = "Label";

// The print frame over `job` (kept by the description and its start).
struct AddBookPrint {
    ui::RptFormDesc desc;
    ui::RptStart start;
    // Set once a print was handed to the engine (the book saved first).
    std::shared_ptr<const bool> printed;
};
AddBookPrint addBookPrint(AddBookPrintJob job);

// Opens the print frame modally over `parent`; true when a print was
// started (the book then unloads), false when it was refused or cancelled.
// `engine` nullptr: the program's.
bool PrintAddressBook(QWidget* parent, AddBookPrintJob job, std::shared_ptr<ui::RptEngine> engine = nullptr);

}  // namespace kd::diary
