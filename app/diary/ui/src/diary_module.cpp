#include <diary/services.h>
#include <diary/frm_add_book.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

namespace kd::diary {

namespace {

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
    diaryForms().add(kFrmAddBook, [](const kit::FormCall&) { openAddBook(); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<DiaryModule>(); }

}  // namespace kd::diary
