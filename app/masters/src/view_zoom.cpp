/*
 * Opens a form on the key of a chosen row, either as a zoom callback for a browse or directly.
 * Both ways first check that the form is registered and tell the user if it is not.
 */
#include <masters/view_zoom.h>

#include <shell/forms.h>
#include <widgets/messages.h>

#include <cstdint>
#include <utility>

namespace kd::masters {

namespace {

bool zoomFormThere(const std::string& form, const std::string& caption)
{
    if (shell::hasForm(form)) return true;
    widgets::MsgBox("This form is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                    caption);
    return false;
}

// Forms get the key as a 32-bit integer, whatever type the column had.
dao::Variant zoomKeyOf(const dao::Variant& key) { return dao::Variant(static_cast<std::int32_t>(key.toLong())); }

}  // namespace

std::function<bool(const dao::Variant& key, ui::BrowseZoomOver over)> zoomIntoForm(std::string form,
                                                                                   std::string caption,
                                                                                   ZoomArgs args)
{
    // The closure owns its strings and args, since it outlives this call. Registration is checked
    // at each zoom, not here.
    return [form = std::move(form), caption = std::move(caption), args = std::move(args)](
               const dao::Variant& key, ui::BrowseZoomOver over) {
        if (!zoomFormThere(form, caption)) return false;
        // Without an args function the form gets the key alone.
        std::vector<dao::Variant> menu = args ? args(key) : std::vector<dao::Variant>{zoomKeyOf(key)};
        // over is captured by copy, so the callback can still run after this call has returned.
        return shell::openFormThen(form, {"Menu", std::move(menu)}, [over] { over(); });
    };
}

bool openFormOnKey(const std::string& form, const std::string& caption, const dao::Variant& key)
{
    return zoomFormThere(form, caption) && shell::openForm(form, {"Menu", {zoomKeyOf(key)}});
}

}  // namespace kd::masters
