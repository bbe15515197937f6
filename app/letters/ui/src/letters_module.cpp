/*
 * Publishes the letters package to the host application. The module object fills the shared print
 * hooks and the pending-mail form hook with services, and registers the forms that menus open by
 * name in one form group shared by the whole file.
 */
#include <letters/services.h>
#include <letters/frm_pr_gen_ltrs.h>

#include <letters/frmVMatInti.h>
#include <letters/depo_slip_print.h>
#include <letters/thanks_letter_print.h>
#include <letters/frm_pr_closure.h>
#include <letters/frm_pr_mail_options.h>
#include <letters/composer_mail_form.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

#include <memory>

namespace kd::letters {

namespace {

kit::FormGroup& lettersForms()
{
    // Built on first call, so use from another file's static initialiser still finds a live group.
    static kit::FormGroup forms;
    return forms;
}

class LettersModule final : public shell::Module {
public:
    std::string name() const override { return "letters"; }
    void provideServices() override
    {
        // Each service this package gives, one line each.
        crossscheme::printHooks().depositSlip.provide(std::make_shared<DepoSlipPrint>());
        crossscheme::printHooks().thanksLetter.provide(std::make_shared<ThanksLetterPrint>());
        schemes::rd::pendingMailForm().provide(std::make_shared<ComposerMailForm>());
    }
    // The qualification matters: a plain registerForms() here would call this method again without
    // end.
    void registerForms() override { kd::letters::registerForms(); }
};

}  // namespace

const std::vector<std::string>& lettersFormNames() { return lettersForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
    lettersForms().add("frmVMatInti", openMatIntiCall);
    lettersForms().add(kClosureFormName, [](const kit::FormCall&) { openFrmPrClosure(); });
    lettersForms().add(kFrmPrMailOptions, [](const shell::FormCall&) { openLabelOptionsAlone(); });
    // Menu gets a number only from a "Menu" call with an argument: args {3} gives Menu(3), while
    // another method or no arguments gives Menu(0).
    lettersForms().add(genltrs::FormName, [](const shell::FormCall& c) {
        openGenLtrsForm()->Menu(c.method == "Menu" && !c.args.empty() ? static_cast<std::int16_t>(c.args[0].toLong()) : 0);
    });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<LettersModule>(); }

}  // namespace kd::letters
