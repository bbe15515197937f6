#pragma once
// The library's questions through the program's message and input boxes
// (so the tests' scripted answers reach them too).

#include <ostavik/library.h>

namespace kd::backup::ui {

class WidgetDialogue : public Dialogue {
public:
    int message(const std::string& text, int style, const std::string& title) override;
    std::optional<std::string> input(const std::string& prompt, const std::string& title) override;
};

// Installs a WidgetDialogue for its lifetime and puts the previous one back.
class BoxesInstalled {
public:
    BoxesInstalled();
    ~BoxesInstalled();
    BoxesInstalled(const BoxesInstalled&) = delete;
    BoxesInstalled& operator=(const BoxesInstalled&) = delete;

private:
    WidgetDialogue dialogue_;
    Dialogue* previous_ = nullptr;
};

}  // namespace kd::backup::ui
