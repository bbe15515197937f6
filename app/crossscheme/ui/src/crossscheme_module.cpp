/*
 * Ties the cross-scheme windows to the application shell. The shell module made here forwards its
 * registration call to a free function, which adds one handler per form name to a single shared
 * form group. A handler builds or opens its window when it runs, and the list of form names is
 * read from that same group.
 */
#include <crossscheme/cash_flow_form.h>
#include <crossscheme/mat_list_indv_wise.h>
#include <crossscheme/pr_pass_status.h>
#include <crossscheme/pr_int_accrued.h>
#include <crossscheme/frm_pr_depo.h>
#include <crossscheme/frm_pr_wdrl.h>
#include <crossscheme/acnt_smry_form.h>
#include <crossscheme/print_hooks.h>
#include <crossscheme/services.h>
#include <crossscheme/minor_to_major_form.h>
#include <crossscheme/thanks_letter_form.h>

#include <kit/forms.h>
#include <shell/forms.h>
#include <shell/module.h>

namespace kd::crossscheme {

namespace {

kit::FormGroup& crossSchemeForms()
{
    // Built on the first call, so it is ready even if another file's static initialisation asks
    // for it.
    static kit::FormGroup forms;
    return forms;
}

class CrossSchemeModule final : public shell::Module {
public:
    std::string name() const override { return "crossscheme"; }
    // The qualification matters: a bare registerForms() would find this member and recurse without
    // end.
    void registerForms() override { kd::crossscheme::registerForms(); }
};

// With the module, so that the slots are linked wherever it is.
PrintHooks gPrintHooks;

}  // namespace

PrintHooks& printHooks() { return gPrintHooks; }

const std::vector<std::string>& crossSchemeFormNames() { return crossSchemeForms().names(); }

void registerForms()
{
    // Each form, one line each, under the name the menus call it by.
    crossSchemeForms().add(mtmform::FormName, [](const shell::FormCall& c) {
        // The argument counts only for a "Menu" call that has one; otherwise 0 is passed. The cast
        // keeps the low eight bits, so 257 would arrive as 1.
        openMinorToMajorForm(c.method == "Menu" && !c.args.empty() ? static_cast<std::uint8_t>(c.args[0].toLong()) : 0);
    });
    crossSchemeForms().add(tlform::FormName, [](const shell::FormCall&) { openThanksLetterForm(); });
    // Created without a parent; the form sets WA_DeleteOnClose, so closing it frees it.
    crossSchemeForms().add("frmCashFlow", [](const shell::FormCall&) { shell::addChild(new frmCashFlow()); });
    crossSchemeForms().add("frmPrPassStatus", [](const shell::FormCall&) { openPrPassStatus(); });
    crossSchemeForms().add("frmMatListIndvWise", [](const shell::FormCall&) { openMatListIndvWise(); });
    crossSchemeForms().add("frmPrIntAccrued", [](const shell::FormCall&) { openIntAccruedForm(); });
    crossSchemeForms().add("frmPrWdrl", [](const shell::FormCall&) { openFormWdrl(); });
    crossSchemeForms().add("frmPrDepo", [](const shell::FormCall&) { openFormDepo(); });
    crossSchemeForms().add("frmAcntSmry", [](const kit::FormCall&) { shell::addChild(newAcntSmryWindow()); });
}

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<CrossSchemeModule>(); }

}  // namespace kd::crossscheme
