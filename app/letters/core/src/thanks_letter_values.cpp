/*
 * Turns a scheme code into the letter's title and its amount caption, which differs from
 * "Denomination" for PPF alone.
 */
#include <letters/thanks_letter_values.h>

#include <kd/data/rules_codes.h>

namespace kd::letters {

std::string thanksLetterTitle(std::uint8_t scheme)
{
    return data::rules::GetSchemeName(scheme) + " - Thanks Letter ";
}

std::string thanksLetterAmountCaption(std::uint8_t scheme)
{
    return scheme == data::rules::SchemeCode::PPF ? "A/c Balance" : "Denomination";
}

}  // namespace kd::letters
