#include <diary/address_wrap.h>

namespace kd::diary {

std::vector<std::string> wrapAddressLines(const std::string& text, std::size_t width)
{
    std::vector<std::string> lines;
    std::string rest = text;
    while (!rest.empty()) {
        if (rest.size() <= width) {
            lines.push_back(rest);
            break;
        }
        // At the last blank that lets the line keep to the width, else at the width.
        std::size_t cut = rest.rfind(' ', width);
        std::size_t next = cut;
        if (cut == std::string::npos || cut == 0) {
            cut = width;
            next = width;
        } else {
            ++next;
        }
        std::string line = rest.substr(0, cut);
        while (!line.empty() && line.back() == ' ') line.pop_back();
        lines.push_back(line);
        rest = rest.substr(next);
        while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
    }
    return lines;
}

}  // namespace kd::diary
