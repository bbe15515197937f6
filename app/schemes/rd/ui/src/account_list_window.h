#pragma once
// The small maker of named boxes the RD windows build with. Internal to kd_rd.

#include <QWidget>

namespace kd::schemes::rd::listwin {

// `w` named `name`: the name the tests and the layout look it up by.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(name);
    return w;
}
}  // namespace kd::schemes::rd::listwin
