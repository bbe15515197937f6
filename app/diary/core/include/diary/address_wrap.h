#pragma once
// An address joined on one line, broken into printed lines of a width.

#include <cstddef>
#include <string>
#include <vector>

namespace kd::diary {

// `text` in lines of at most `width` characters, in the order of the text:
// each break at the last blank that keeps the line to the width (the blank
// dropped), or at the width itself in a word longer than that. Empty text
// gives no line.
std::vector<std::string> wrapAddressLines(const std::string& text, std::size_t width);

}  // namespace kd::diary
