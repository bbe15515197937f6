/*
 * Presents the scheme to the shell as a module whose hooks install the due marking and register
 * the forms.
 */
#include <sis/services.h>

#include <schemes/sis_postings.h>
#include <shell/module.h>

namespace kd::schemes::sis {

namespace {

class SISModule final : public shell::Module {
public:
    std::string name() const override { return "standing instructions"; }
    void provideServices() override { installSISDueMarking(); }
    // The qualified name is needed: a plain registerForms() would find this member and call itself
    // without end.
    void registerForms() override { kd::schemes::sis::registerForms(); }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<SISModule>(); }

}  // namespace kd::schemes::sis
