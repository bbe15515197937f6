#include <diary/services.h>

#include <diary/frm_add_book.h>
#include <diary/frm_appoint.h>
#include <diary/mod_lic_view.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

namespace kd::diary {

namespace {

// frmAppoint's call: client, once-only, allow-addition, view key 1 and 2,
// then what the view hands over (open mode, date, stored time).
void dryOpenAppoint(const kit::FormCall& call)
{
    const auto at = [&](std::size_t i) { return i < call.args.size() ? call.args[i] : dao::Variant(dao::Null); };
    const auto num = [&](std::size_t i, std::int32_t none) { return at(i).isNull() ? none : at(i).toLong(); };
    const auto flag = [&](std::size_t i) { return at(i).isNull() || at(i).toBool(); };
    auto* form = new frmAppoint();
    ApptHandOver handOver;
    handOver.openMode = static_cast<std::uint8_t>(num(5, 0));
    if (!at(6).isNull()) handOver.apptDate = at(6).toDate().dateOnly();
    if (!at(7).isNull()) handOver.apptTime = at(7).toString();
    form->setViewContext(static_cast<std::int16_t>(num(3, 0)), static_cast<std::int16_t>(num(4, 0)), handOver);
    if (call.method == "Altr") form->Altr(num(0, 1), flag(1), flag(2));
    else if (call.method == "Addn") form->Addn(num(0, 1), flag(1), flag(2));
    else form->Menu(at(0).isNull() || at(0).toBool());
}

kit::FormGroup& diaryForms()
{
    static kit::FormGroup forms;
    return forms;
}

class DiaryModule final : public shell::Module {
public:
    std::string name() const override { return "diary"; }
    void provideServices() override
    {
        // Each service this package gives, one line each.
    }
    void registerForms() override { kd::diary::registerForms(); }
};

}  // namespace

const std::vector<std::string>& diaryFormNames() { return diaryForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
    diaryForms().add("modLicView.ViewAppointments", [](const kit::FormCall& c) { openViewAppointments(c.args); });
    diaryForms().add("frmAppoint", dryOpenAppoint);
    diaryForms().add(kFrmAddBook, [](const kit::FormCall&) { openAddBook(); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<DiaryModule>(); }

}  // namespace kd::diary
