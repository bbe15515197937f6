/*
 * Launches the account views: each launcher first gathers a choice from a dialog, then passes it
 * on to the view form or to the period dialog. The date and the city and locality dialogs sit in
 * service slots filled from elsewhere, and the launchers test a slot before calling through it.
 * AccountViewChoice holds the choice made, and ViewCallArgs reads a call's loose argument list
 * with defaults for blanks. registerViewLaunchers() ties the launchers to the registry names the
 * menus call.
 */
#include <masters/view_launchers.h>

#include <shell/brncacntinput.h>
#include <shell/forms.h>
#include <ui/picklists.h>
#include <widgets/messages.h>

#include <QApplication>

namespace kd::masters {

// The dates are copied only when dateSele is set; otherwise from and upto keep their earlier
// values, so readers must look at dated first.
void AccountViewChoice::takeMenu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                                 const dao::Variant& eDate, std::uint8_t type)
{
    // Null and empty both become a default Date, so toDate() is not called on a blank.
    const auto dateOf = [](const dao::Variant& v) { return v.isNull() || v.isEmpty() ? dao::Date() : v.toDate(); };
    client = indvSele;
    clientCode = indv;
    dated = dateSele;
    if (dateSele) {
        from = dateOf(sDate);
        upto = dateOf(eDate);
    }
    viewType = type;
}

// An index past the end, a Null and an empty value all count as blank. The bounds test comes
// first, so args[i] is not read out of range; the typed readers below rely on this.
bool ViewCallArgs::isBlank(std::size_t i) const { return i >= args.size() || args[i].isNull() || args[i].isEmpty(); }
dao::Variant ViewCallArgs::arg(std::size_t i) const { return i < args.size() ? args[i] : dao::Variant(dao::Null); }
// With args {Null, 5} and blank -1, index 0 gives -1, index 1 gives 5 and index 2 gives -1.
std::int32_t ViewCallArgs::number(std::size_t i, std::int32_t blank) const
{
    return isBlank(i) ? blank : static_cast<std::int32_t>(args[i].toLong());
}
bool ViewCallArgs::flag(std::size_t i) const { return !isBlank(i) && args[i].toBool(); }
dao::Date ViewCallArgs::date(std::size_t i) const { return isBlank(i) ? dao::Date() : args[i].toDate(); }
std::string ViewCallArgs::text(std::size_t i) const { return isBlank(i) ? std::string() : args[i].toString(); }

// Leaves client, clientCode and dated as they were; viewType is what marks the choice as a branch
// one.
void AccountViewChoice::takeBranch(std::int32_t branchCode, const std::string& acnt, dao::Date fromDate,
                                   dao::Date uptoDate)
{
    viewType = kBranch;
    branch = branchCode;
    acntNo = acnt;
    from = fromDate;
    upto = uptoDate;
}

namespace {
kit::ServiceSlot<DateDialog> gDateDialog{"masters::dateDialog"};
kit::ServiceSlot<CityLocalityInput> gCityLocalityInput{"masters::cityLocalityInput"};
}  // namespace

kit::ServiceSlot<DateDialog>& dateDialog() { return gDateDialog; }
kit::ServiceSlot<CityLocalityInput>& cityLocalityInput() { return gCityLocalityInput; }

namespace modNSC_Get {

namespace {

// The view types of the date dialog.
constexpr std::uint8_t kViewOfFamily = 0;
constexpr std::uint8_t kViewOfIndividual = 3;

// Shared by the RD and PPF launchers, which differ only in the caption and the view form opened.
void branchWise(const char* caption, const char* viewForm)
{
    long branch = -1;
    std::string account;
    dao::Date from, upto;
    bool ok = false;
    {
        // The inner block destroys the dialog before the view form opens. Menu hands its answers
        // back through the arguments, and ok stays false unless it sets it.
        frmBrncAcntInput dialog(QApplication::activeWindow());
        dialog.setWindowTitle(caption);
        dialog.Menu(branch, account, from, upto, ok);
    }
    // MenuBranch receives branch, account, from and upto by position, so this order has to match
    // what the view form reads.
    if (ok)
        shell::openForm(viewForm, {"MenuBranch",
                                   {dao::Variant(static_cast<std::int32_t>(branch)), dao::Variant(account),
                                    dao::Variant(from), dao::Variant(upto)}});
}

// The client and family views go on to the period dialog; without it a pick
// would lead nowhere, so the user is told before choosing anyone.
bool dateDialogReady()
{
    if (gDateDialog) return true;
    widgets::MsgBox("This view is not yet available.", widgets::msgbox::OKOnly | widgets::msgbox::Information);
    return false;
}

}  // namespace

void ViewIndvWise(std::uint8_t viewCode)
{
    // Tested before the pick, which also makes the call through the slot at the end valid.
    if (!dateDialogReady()) return;
    std::int32_t code = 0;
    std::string name, post, titled;
    std::int16_t policies = 0, title = 0;
    // Only code is used afterwards; the other variables are there to receive the picker's
    // remaining results. A false return ends the launch with nothing opened.
    if (!ui::modComnNscL::PickIndividual(2, code, "Individual Index", 0, name, post, titled, policies, title)) return;
    gDateDialog->menu(viewCode, code, true, kViewOfIndividual);
}

void ViewFamilyWise(std::uint8_t viewCode)
{
    if (!dateDialogReady()) return;
    std::int32_t code = 0;
    std::string name, post;
    std::int16_t title = 0;
    if (!ui::modComnNscL::PickFamily(2, code, "Family Index", 0, name, post, title)) return;
    // The last argument tells the shared period dialog that code is a family's, not an
    // individual's.
    gDateDialog->menu(viewCode, code, true, kViewOfFamily);
}

void ShowRDBranchView() { branchWise("RD Branch Wise", "frmViewRDAccount"); }

void ShowPPFBranchView() { branchWise("PPF Branch Wise", "frmViewPPFAcnt"); }

void ShowRDLocalityView()
{
    // An empty slot ends the launch without a message.
    if (!gCityLocalityInput) return;
    std::int32_t city = -1, locality = -1;
    dao::Date from, upto;
    if (!gCityLocalityInput->menu(city, locality, from, upto)) return;
    // Opens the same form as the RD branch view, but through MenuLocat, whose first two arguments
    // are city and locality.
    shell::openForm("frmViewRDAccount", {"MenuLocat",
                                         {dao::Variant(city), dao::Variant(locality), dao::Variant(from),
                                          dao::Variant(upto)}});
}

}  // namespace modNSC_Get

namespace {


// The menus hand the view code as the call's first argument.
std::uint8_t viewCodeOf(const shell::FormCall& c)
{
    // The empty list is tested first because args[0] would be out of range; a missing or blank
    // code counts as 0.
    return c.args.empty() || c.args[0].isNull() || c.args[0].isEmpty() ? std::uint8_t{0} : c.args[0].toByte();
}

}  // namespace

const std::vector<std::string>& viewLauncherNames()
{
    // The order matters: registerViewLaunchers() picks the names by index, so a name inserted in
    // the middle would shift the later ones onto the wrong handlers.
    static const std::vector<std::string> names{"modNSC_Get.ViewIndvWise", "modNSC_Get.ViewFamilyWise",
                                                "modNSC_Get.ViewRDBranchWise", "modNSC_Get.ViewPPFBranchWise",
                                                "modNSC_Get.ViewRDLocalityWise"};
    return names;
}

void registerViewLaunchers()
{
    const std::vector<std::string>& names = viewLauncherNames();
    shell::registerForm(names[0], [](const shell::FormCall& c) { modNSC_Get::ViewIndvWise(viewCodeOf(c)); });
    shell::registerForm(names[1],
                        [](const shell::FormCall& c) { modNSC_Get::ViewFamilyWise(viewCodeOf(c)); });
    shell::registerForm(names[2], [](const shell::FormCall&) { modNSC_Get::ShowRDBranchView(); });
    shell::registerForm(names[3], [](const shell::FormCall&) { modNSC_Get::ShowPPFBranchView(); });
    shell::registerForm(names[4], [](const shell::FormCall&) { modNSC_Get::ShowRDLocalityView(); });
}

}  // namespace kd::masters
