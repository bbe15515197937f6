#pragma once
// The Views menu's launchers that ask for a client, a family or a filter
// before a scheme's account view opens: individual wise, family wise, RD and
// PPF branch / account wise and RD locality wise.
//
// The date dialog and the locality dialog are windows of other parts of the
// program, each provided as a service. Until one is, its step does
// nothing (the chain stops there, nothing is shown), except that the client
// and family views say they are not yet available before any pick list. The
// account views open through the form table: frmViewRDAccount and
// frmViewPPFAcnt by MenuBranch (branch, -1: any; account number; period, zero
// dates: open) and frmViewRDAccount by MenuLocat (city, locality, period).

#include <dao/value.h>
#include <kit/services.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::masters {

// frmViewNKIDate.Menu: asks for a period, then opens the account view of
// `viewCode` for one individual (view type 3) or the members of one family
// (view type 0).
struct DateDialog {
    virtual ~DateDialog() = default;
    virtual void menu(std::uint8_t viewCode, std::int32_t clientCode, bool clientChosen, std::uint8_t viewType) = 0;
};
kit::ServiceSlot<DateDialog>& dateDialog();

// frmCityLocatInput.Menu: true when the user gave a city and locality.
struct CityLocalityInput {
    virtual ~CityLocalityInput() = default;
    virtual bool menu(std::int32_t& city, std::int32_t& locality, dao::Date& from, dao::Date& upto) = 0;
};
kit::ServiceSlot<CityLocalityInput>& cityLocalityInput();

// What an account view was opened for, alike in every scheme: a subscriber or
// a family, a period of opening, the view type, a branch and account number.
// A scheme's selection adds its own.
struct AccountViewChoice {
    // The view types of the Views menu and the date dialog.
    static constexpr std::uint8_t kFamily = 0, kBranch = 2, kSubscriber = 3;

    bool client = false;           // one subscriber (kSubscriber) or one family (kFamily)
    std::int32_t clientCode = 0;   // Indv_Sno, or Fmly_Sno for a family
    bool dated = false;            // the opening-date range applies
    dao::Date from, upto;          // opening dates; the branch view takes each when valid
    std::uint8_t viewType = kSubscriber;
    std::int32_t branch = 0;       // 0 or less: every branch
    std::string acntNo;            // blank: every account

    // The views' Menu: a subscriber or family (`indvSele`, `indv`), the
    // opening dates when `dateSele` (a blank one the zero date), the view type.
    void takeMenu(bool indvSele, std::int32_t indv, bool dateSele, const dao::Variant& sDate,
                  const dao::Variant& eDate, std::uint8_t type);
    // The views' MenuBranch: one branch and account number, opened between the dates that are valid.
    void takeBranch(std::int32_t branchCode, const std::string& acnt, dao::Date fromDate, dao::Date uptoDate);
};

// The arguments of a call that opens an account view, read leniently: one
// missing or blank (Null, Empty) is Null, `blank`, false, the zero date or "".
struct ViewCallArgs {
    const std::vector<dao::Variant>& args;

    dao::Variant arg(std::size_t i) const;
    std::int32_t number(std::size_t i, std::int32_t blank = 0) const;
    bool flag(std::size_t i) const;
    dao::Date date(std::size_t i) const;
    std::string text(std::size_t i) const;

private:
    bool isBlank(std::size_t i) const;
};

namespace modNSC_Get {

// "Individual Index" (the standard client filter), then the date dialog for
// that individual's accounts. Cancelling the list ends it.
void ViewIndvWise(std::uint8_t viewCode);
// "Family Index", then the date dialog for the family members' accounts.
void ViewFamilyWise(std::uint8_t viewCode);
// The branch / account dialog captioned "RD Branch Wise" / "PPF Branch
// Wise", then the view; cancelled, nothing else happens.
void ShowRDBranchView();
void ShowPPFBranchView();
// The city / locality dialog, then the RD account view.
void ShowRDLocalityView();

}  // namespace modNSC_Get

// Registers the launchers under the names the menus call:
// modNSC_Get.ViewIndvWise and .ViewFamilyWise (argument: the view code),
// .ViewRDBranchWise, .ViewPPFBranchWise and .ViewRDLocalityWise.
void registerViewLaunchers();
// Those names, for the program's inventory.
const std::vector<std::string>& viewLauncherNames();

}  // namespace kd::masters
