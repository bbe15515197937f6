#pragma once
// Code-list descriptions (GENE_HELP of the common file, one list per help
// type) in English or Hindi and the captions of the help types. Texts are
// empty (never Null) when there is nothing to give; database errors reach
// the caller.

#include <dao/dao.h>

#include <cstdint>
#include <string>

namespace kd::data {

namespace modComnNscL {

// On the caller's open GENE_HELP table recordset: the first `length`
// characters of the description; `length` blanks when the code is 0 or not in
// the list. The recordset's index is put back, its row is not.
std::string GetHelpDescOnRs(std::uint8_t helpType, std::int16_t code, std::uint8_t length, dao::Recordset& rs,
                            bool hindi);
// The description; English asks for code 0 of lists 11 and 12 give "".
std::string GetHelpDesc(std::uint8_t helpType, std::int16_t code, bool hindi);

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

}  // namespace kd::data
