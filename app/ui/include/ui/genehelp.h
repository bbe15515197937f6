#pragma once
// Code-list descriptions (GENE_HELP of the common file, one list per help
// type) in English or Hindi, the captions of the help types, and the two
// routines by which a code combo adds or changes an entry through the
// code-list editor. Texts are empty (never Null) when there is nothing to
// give; database errors reach the caller.

#include <dao/dao.h>

#include <cstdint>
#include <functional>
#include <string>

namespace kd::widgets {
class QDBCombo;
}

namespace kd::ui {

namespace modComnNscL {

// On the caller's open GENE_HELP table recordset: the first `length`
// characters of the description; `length` blanks when the code is 0 or not in
// the list. The recordset's index is put back, its row is not.
std::string GetHelpDescOnRs(std::uint8_t helpType, std::int16_t code, std::uint8_t length, dao::Recordset& rs,
                            bool hindi);
// The description; English asks for code 0 of lists 11 and 12 give "".
std::string GetHelpDesc(std::uint8_t helpType, std::int16_t code, bool hindi);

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

std::string GetHelpShort(std::uint8_t helpType, std::int16_t code, bool hindi);
// Caption of a help type ("Title", "City Name"...); "" for types without one.
std::string GeneHelpTypeCaption(std::uint8_t helpType, bool hindi = false);
std::string GetCityDesc(std::int16_t code);

namespace GetName {
std::string GetRelationDesc(std::int16_t code);  // help type 6
std::string GetDepoByDesc(std::int16_t code);    // 19
std::string GetAcntTypeDesc(std::int16_t code);  // 18
std::string GetHelp47Desc(std::int16_t code);    // 47
// Certificate kind (21) for codes up to 4; 5 "RD", 6 "PPF", above "".
std::string GetSchemeDesc(std::int16_t code);
}  // namespace GetName

// The code-list editor window (frmGeneHelp). It opens entry glNewMastCode of
// list gnHelpType (1: a new entry) modally and, when it saves, leaves the
// entry's code in glNewMastCode and its description in gsHelpDesc. The
// editor's form installs itself here.
void setGeneHelpEditor(std::function<void()> showModal);

}  // namespace kd::ui
