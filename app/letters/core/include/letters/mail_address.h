#pragma once
// E-mail addresses as the composer's boxes hold them: several in a box,
// separated by commas, each checked before anything is sent.

#include <string>
#include <vector>

namespace kd::letters {

// A plain address: local part "@" domain, no spaces or control characters,
// the local part of letters, digits and !#$%&'*+-/=?^_`{|}~. with no dot at
// either end or two in a row, the domain of at least two labels of letters,
// digits and inner hyphens. Quoted local parts and literal domains are not
// taken: no subscriber has one, and a mistyped address is far likelier.
bool mailAddressIsValid(const std::string& address);

// The addresses of a box, split at commas, each without its outer spaces.
// An empty piece (a box ending in a comma, ",,") is kept as "", so the
// check refuses it rather than losing it silently. An empty box gives none.
std::vector<std::string> splitMailAddresses(const std::string& box);

// The first address of `addresses` that is not valid; nullptr when all are.
const std::string* firstInvalidAddress(const std::vector<std::string>& addresses);

}  // namespace kd::letters
