#pragma once
// What the thanks letter (1287) prints besides its rows: the title of the
// scheme's letter and the caption of its amount column.

#include <cstdint>
#include <string>

namespace kd::letters {

// The scheme's short name and " - Thanks Letter " ("NSC - Thanks Letter ").
std::string thanksLetterTitle(std::uint8_t scheme);
// "A/c Balance" for PPF (its letters list the balance), else "Denomination".
std::string thanksLetterAmountCaption(std::uint8_t scheme);

}  // namespace kd::letters
