#include <sis/services.h>

#include <schemes/sis_postings.h>
#include <shell/module.h>

namespace kd::schemes::sis {

namespace {

class SISModule final : public shell::Module {
public:
    std::string name() const override { return "standing instructions"; }
    void provideServices() override { installSISDueMarking(); }
    void registerForms() override { kd::schemes::sis::registerForms(); }
    void contributeMenus(shell::MenuContributions& c) override
    {
        using shell::formflag::Shared;
        using shell::formflag::TopLevel;
        c.at("File.relationship");
        c.form("mnuFileNRP", "mnuRD_MIS_SB_Acs_Relationship", "RD_MIS_SB_ACs_&Relationship", "frmSISMaster");

        c.at("File.Self");
        c.form("mnuFileNRP", "mnuSelf", "S&elf", "frmSELFAcntEntry", TopLevel);

        c.at("File.instructions");
        // Kept hidden with no commands: nothing sets instructions up, so their
        // execution would only ever list nothing.
        c.menu("mnuFileNRP", "mnuSIS", "&Standing Instructions", true);

        c.at("Views.relationship");
        c.form("mnuViewsNRP", "mnuViewRD_MISRelationship", "View RD-MIS &Relationship",
               "frmViewRDMISRelationship", Shared);

        c.at("Views.Self");
        c.menu("mnuViewsNRP", "mnuVSelf", "S&elf");
        c.arr("mnuVSelf", "mnuSubSelf", 0, "&Transaction", "frmViewSelfTran", {}, {}, TopLevel);
        c.arr("mnuVSelf", "mnuSubSelf", 1, "&Positive Closing Balance", "frmViewSelfPosCB", {}, {}, TopLevel);

        c.at("Reports.relationship");
        c.menu("mnuReportsNRP", "mnuRDMISRelationship", "RD-MIS &Relationship");
        c.form("mnuRDMISRelationship", "mnuRdMISMaster", "&Rd MIS Master", "frmPrSISMaster", Shared);
        c.item("mnuRDMISRelationship", "mnuPendingRDInstructions", "&Pending RD Instructions",
               "frmPrPendingSISInstructions", "Menu", {5}, Shared | TopLevel);
        c.item("mnuRDMISRelationship", "mnuPendingMISInstructions", "Pending &MIS Instructions",
               "frmPrPendingSISInstructions", "Menu", {8}, Shared | TopLevel);
    }
};

}  // namespace

std::unique_ptr<shell::Module> makeModule() { return std::make_unique<SISModule>(); }

}  // namespace kd::schemes::sis
