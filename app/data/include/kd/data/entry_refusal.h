#pragma once
// A check's refusal of an entry, as its form shows it: the box it goes in,
// its text and the control the focus goes back to. Checks below the windows
// only report a question; the form asks it and runs the checks again on Yes.

#include <string>

namespace kd::data {

enum class RefusalBox {
    Information,  // the information icon, under the refusal's title
    Plain,        // only OK, under the program's title
    Critical,     // the critical icon, under the refusal's title
    Question,     // yes/no under the refusal's title
};

template <class Focus>
struct EntryRefusal {
    using Box = RefusalBox;
    Box box = Box::Plain;
    std::string title;  // of an information, critical or question box
    std::string text;
    Focus focus{};
};

}  // namespace kd::data
