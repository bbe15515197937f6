#pragma once
// The routines by which a code combo adds or changes a code-list entry
// through the code-list editor (pickerform::CodeListEditor, ui/picklists.h).
// The descriptions themselves are read in kd/data/genehelp.h.

#include <kd/data/genehelp.h>

#include <dao/dao.h>

#include <cstdint>
#include <functional>

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

namespace modComnNscL {

// Opens the code-list editor for a new entry of `helpType` when `ask` is set
// and `code` is 1; afterwards `code` holds the saved entry's code (still 1
// when nothing was saved) and the combo's text (or *description with
// `toVariant`) the saved description; when nothing was saved the text is
// left as it was.
void ShowGeneHelp(std::uint8_t helpType, dao::Variant& code, bool ask, widgets::QDBCombo* target, bool toVariant,
                  dao::Variant* description = nullptr);
// The same for the entry `code` that the combo shows.
void ShowGeneHelpFor(std::uint8_t helpType, dao::Variant& code, bool unused, widgets::QDBCombo* target,
                     bool toVariant, dao::Variant* description = nullptr);

}  // namespace modComnNscL

}  // namespace kd::ui
