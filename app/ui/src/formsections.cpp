#include <ui/formsections.h>

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace kd::ui {

SectionArranger::SectionArranger(QWidget* form, QBoxLayout* top, const std::vector<SectionGroup>& groups)
    : top_(top), form_(form), groups_(groups)
{
}

QBoxLayout* SectionArranger::current() const { return open_.empty() ? top_ : open_.back().layout; }

bool SectionArranger::sideways() const
{
    return !open_.empty() && open_.back().group->kind == SectionGroup::Kind::SideBySide;
}

QBoxLayout* SectionArranger::enter(std::size_t section)
{
    for (const SectionGroup& g : groups_) {
        if (g.first != section) continue;
        Open o{&g, nullptr, nullptr, nullptr, 0};
        switch (g.kind) {
        case SectionGroup::Kind::SideBySide:
            o.layout = new QHBoxLayout;
            o.self = o.layout;
            current()->addLayout(o.layout);
            break;
        case SectionGroup::Kind::Box: {
            auto* box = new QGroupBox(QString::fromStdString(g.title), form_);
            boxes_.push_back(box);
            o.widget = box;
            break;
        }
        case SectionGroup::Kind::Frame: {
            auto* frame = new QFrame(form_);
            frame->setFrameShape(QFrame::Box);
            frames_.push_back(frame);
            o.widget = frame;
            break;
        }
        }
        if (o.widget) {
            o.widget->setObjectName(QString::fromStdString(g.name));
            o.layout = new QVBoxLayout(o.widget);
            current()->addWidget(o.widget);
        }
        open_.push_back(o);
    }
    if (!sideways()) return current();
    // Side by side, a section's list and the row under it keep together in a column.
    cell_ = new QVBoxLayout;
    cell_->setContentsMargins(0, 0, 0, 0);
    current()->addLayout(cell_);
    return cell_;
}

void SectionArranger::place(QWidget* widget, QLayout* layout, int stretch, bool widthOnly)
{
    if (widget)
        current()->setStretchFactor(widget, stretch);
    else
        current()->setStretchFactor(layout, stretch);
    if (!open_.empty() && !widthOnly) open_.back().stretch = std::max(open_.back().stretch, stretch);
}

void SectionArranger::leave(std::size_t section, int stretch, bool widthOnly)
{
    if (cell_) {
        // Room side by side widens its cell; the row keeps its height.
        place(nullptr, cell_, stretch, widthOnly);
        cell_ = nullptr;
    } else if (!open_.empty()) {
        open_.back().stretch = std::max(open_.back().stretch, stretch);
    }
    while (!open_.empty() && open_.back().group->end == section + 1) {
        const Open done = open_.back();
        open_.pop_back();
        place(done.widget, done.self, done.stretch);
    }
}

}  // namespace kd::ui
