#pragma once
// An entry form's OK running the checks of its scheme's rules: each refusal
// goes in its box through the message component; a question is asked, and
// on Yes the form takes the answer and the checks run again.

#ifndef Q_MOC_RUN
#include <kd/data/entry_refusal.h>
#endif

#include <functional>
#include <optional>
#include <string>

namespace kd::ui {

// Shows a refusal that is not a question in its box.
void showRefusal(data::RefusalBox box, const std::string& title, const std::string& text);
// Asks a question refusal; true for Yes.
bool askRefusal(const std::string& title, const std::string& text);

// True when `check` finds nothing (more) to refuse. A question answered Yes
// goes to `agreed` and the checks run again; No, or any other refusal once
// shown, gives the focus to its control (`focusOn`) and answers false.
template <class Focus>
bool settleChecks(const std::function<std::optional<data::EntryRefusal<Focus>>()>& check,
                  const std::function<void(const data::EntryRefusal<Focus>&)>& agreed,
                  const std::function<void(Focus)>& focusOn)
{
    for (;;) {
        const std::optional<data::EntryRefusal<Focus>> r = check();
        if (!r) return true;
        if (r->box == data::RefusalBox::Question) {
            if (askRefusal(r->title, r->text)) {
                agreed(*r);
                continue;
            }
        } else {
            showRefusal(r->box, r->title, r->text);
        }
        focusOn(r->focus);
        return false;
    }
}

}  // namespace kd::ui
