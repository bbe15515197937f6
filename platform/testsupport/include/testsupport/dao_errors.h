#pragma once
// The database layer's error a call raises, for the tests of any library:
// its number (0 when the call raises none) and, when asked, its description.

#include <dao/error.h>

#include <functional>
#include <string>

namespace kd::test {

inline int errorOf(const std::function<void()>& f, std::string* description = nullptr)
{
    try {
        f();
    } catch (const dao::Error& e) {
        if (description)
            *description = e.description();
        return e.number();
    }
    return 0;
}

}  // namespace kd::test
