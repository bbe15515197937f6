/*
 * Trims text, cuts it to a number of characters and narrows a Variant to eight bits, raising
 * Overflow where the value would not fit.
 */
#include <dao/text.h>
#include <dao/rowmap.h>

namespace dao::rowmap_detail {

std::string trimBlanks(const std::string& s) { return dao::trim(s); }

// A count of 2 turns "aéb" into "aé", three bytes.
std::string firstChars(const std::string& s, int count)
{
    // Text sizes count characters: never cut inside a UTF-8 sequence.
    std::size_t i = 0;
    for (int n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return s.substr(0, i);
}

std::int8_t toInt8(const Variant& v)
{
    const std::int16_t n = v.toInt();
    if (n < -128 || n > 127) raise(err::Overflow, "RowMap");
    return static_cast<std::int8_t>(n);
}

}  // namespace dao::rowmap_detail
