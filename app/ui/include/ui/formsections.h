#pragma once
// How a described form's sections stand to one another. By default each
// section stands under the one before it; a group takes a run of them and
// puts it side by side, in a box with a caption, or in a plain frame.
// Groups nest (boxes side by side, a row of parts in a box). A form says
// them as it says its sections:
//
//     .boxed("All Deposits")
//         .grid("GrdAllDepo", depositColumns()).stretch(3)
//         .button("cmdGrp", "&Group")
//     .end()
//     .sideBySide()
//         .boxed("Form Groups").grid("GrdGrp", {}).end()
//         .boxed("Current Group Detail").grid("GrdGrpDtl", {}).end()
//     .end()
//
// Height: a grid takes a share of the form's spare height (1, or its
// stretch()); a group takes the largest share of its parts. Side by side,
// the parts share the width in those shares, and a part with none keeps
// its own width; spacer() is room that takes what is left (of the width
// alone, side by side).
// The Tab order stays the description's.

#include <cstddef>
#include <string>
#include <vector>

class QBoxLayout;
class QFrame;
class QGroupBox;
class QLayout;
class QWidget;

namespace kd::ui {

struct SectionGroup {
    enum class Kind { SideBySide, Box, Frame };
    Kind kind = Kind::SideBySide;
    std::string title;  // Box: its caption (may be empty, for a form that sets it)
    std::string name;   // Box, Frame: the widget's object name
    std::size_t first = 0;  // the first section in it
    std::size_t end = 0;    // one past its last
    bool closed = false;
};

// Lays sections out into their groups while a form is built: enter() gives
// the layout a section goes into, leave() takes its share of the height.
class SectionArranger {
public:
    SectionArranger(QWidget* form, QBoxLayout* top, const std::vector<SectionGroup>& groups);

    // Opens the groups beginning at `section`; the layout it goes into.
    QBoxLayout* enter(std::size_t section);
    // The section built, with its share of the height (0: none); closes the
    // groups ending with it. `widthOnly`: room, whose share side by side is
    // of the width alone.
    void leave(std::size_t section, int stretch, bool widthOnly = false);

    const std::vector<QGroupBox*>& boxes() const { return boxes_; }
    const std::vector<QFrame*>& frames() const { return frames_; }

private:
    struct Open {
        const SectionGroup* group;
        QBoxLayout* layout;  // what its parts go into
        QWidget* widget;     // its box or frame (nullptr side by side)
        QLayout* self;       // its own layout in its parent's, side by side
        int stretch;         // the largest share of its parts so far
    };
    QBoxLayout* current() const;
    bool sideways() const;
    // Puts a closed part (a group, or a section's cell) into the layout holding it.
    void place(QWidget* widget, QLayout* layout, int stretch, bool widthOnly = false);

    QBoxLayout* top_;
    QWidget* form_;
    const std::vector<SectionGroup>& groups_;
    std::vector<Open> open_;
    QBoxLayout* cell_ = nullptr;  // the section's own column, side by side
    std::vector<QGroupBox*> boxes_;
    std::vector<QFrame*> frames_;
};

}  // namespace kd::ui
