#include <masters/view_zoom.h>

#include <shell/forms.h>
#include <widgets/messages.h>

#include <cstdint>
#include <utility>

namespace kd::masters {

std::function<bool(const dao::Variant& key, ui::BrowseZoomOver over)> zoomIntoForm(std::string form,
                                                                                   std::string caption,
                                                                                   ZoomArgs args)
{
    return [form = std::move(form), caption = std::move(caption), args = std::move(args)](
               const dao::Variant& key, ui::BrowseZoomOver over) {
        if (!shell::hasForm(form)) {
            widgets::MsgBox("This form is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information,
                            caption);
            return false;
        }
        std::vector<dao::Variant> menu =
            args ? args(key) : std::vector<dao::Variant>{dao::Variant(static_cast<std::int32_t>(key.toLong()))};
        return shell::openFormThen(form, {"Menu", std::move(menu)}, [over] { over(); });
    };
}

}  // namespace kd::masters
