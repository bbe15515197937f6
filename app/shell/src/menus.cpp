#include <shell/menus.h>

#include <kd/data/scheme_table.h>

#include <cstdint>
#include <initializer_list>
#include <stdexcept>
#include <utility>

namespace kd::shell {

// ---- writing entries ------------------------------------------------------------

MenuEntry& MenuWriter::menu(const std::string& parent, const std::string& name, const std::string& caption,
                            bool hidden)
{
    MenuEntry e;
    e.parent = parent;
    e.name = name;
    e.caption = caption;
    e.kind = MenuKind::Menu;
    e.hidden = hidden;
    return add(std::move(e));
}

MenuEntry& MenuWriter::sep(const std::string& parent, const std::string& name)
{
    MenuEntry e;
    e.parent = parent;
    e.name = name;
    e.caption = "-";
    e.kind = MenuKind::Separator;
    return add(std::move(e));
}

MenuEntry& MenuWriter::item(const std::string& parent, const std::string& name, const std::string& caption,
                            const std::string& target, const std::string& method, Args args, unsigned flags)
{
    MenuEntry e;
    e.parent = parent;
    e.name = name;
    e.caption = caption;
    e.target = target;
    e.call.method = method;
    e.call.args = std::move(args);
    e.call.flags = flags;
    return add(std::move(e));
}

MenuEntry& MenuWriter::form(const std::string& parent, const std::string& name, const std::string& caption,
                            const std::string& formName, unsigned flags)
{
    return item(parent, name, caption, formName, {}, {}, flags);
}

MenuEntry& MenuWriter::arr(const std::string& parent, const std::string& array, int index,
                           const std::string& caption, const std::string& formName, const std::string& method,
                           Args args, unsigned flags)
{
    return item(parent, array + "(" + std::to_string(index) + ")", caption, formName, method, std::move(args), flags);
}

MenuEntry& MenuWriter::nominee(const std::string& parent, const std::string& name, const std::string& caption,
                               int scheme)
{
    return item(parent, name, caption, "frmNominee", "Menu1", {scheme}, formflag::Modal);
}

void MenuWriter::accountMenu(const std::string& parent, const std::string& sub, const std::string& caption,
                             const std::string& array, const std::string& allCaption, const std::string& view,
                             int viewNo, int familyView, Args allArgs, unsigned allFlags)
{
    menu(parent, sub, caption);
    if (allArgs.empty()) allArgs = {false, 0, false, 0, 0, std::uint8_t{3}};
    arr(sub, array, 0, allCaption, view, "Menu", std::move(allArgs), allFlags);
    arr(sub, array, 1, "&Individual Wise", "modNSC_Get.ViewIndvWise", {}, {viewNo});
    arr(sub, array, 2, "&Date Wise", "frmViewNKIDate", "Menu", {viewNo, 0, false, std::uint8_t{3}});
    arr(sub, array, 3, "&Family Wise", "modNSC_Get.ViewFamilyWise", {}, {familyView});
}

void MenuContributions::at(const std::string& place) { place_ = place; }

MenuEntry& MenuContributions::add(MenuEntry e)
{
    if (place_.empty())
        throw std::logic_error("menu entry \"" + e.name + "\" of " + module_ + ": no place named for it");
    std::vector<MenuEntry>& block = blocks_[place_];
    block.push_back(std::move(e));
    return block.back();
}

namespace {

using formflag::Modal;
using formflag::Shared;
using formflag::TopLevel;

// The works still to come whose windows the shell's own items open.
const char* const kLetters = "letters and mail";
const char* const kFeatures = "scheme features and plans";
const char* const kDiary = "diary and address book";
const char* const kImport = "rewriting and import";

// The shell's own entries, and between them the places of the packages'.
class Skeleton final : public MenuWriter {
public:
    std::vector<MenuEntry> entries;
    // Each place with the number of own entries before it, in the order named.
    std::vector<std::pair<std::string, std::size_t>> places;

    void place(const std::string& name) { places.emplace_back(name, entries.size()); }
    // One place for each scheme, in the order the schemes stand in a menu.
    // Each scheme's place, in the scheme table's menu order; the Reports menu
    // only for schemes that have reports of their own.
    void schemePlaces(const std::string& menu)
    {
        for (const data::SchemeInfo* s : data::schemeMenuPlaces())
            if (menu != "Reports" || *s->menus.report != 0) place(menu + "." + s->menus.place);
    }

protected:
    MenuEntry& add(MenuEntry e) override
    {
        entries.push_back(std::move(e));
        return entries.back();
    }
};

void writeMenuBarTops(Skeleton& b)
{
    b.menu("", "mnuFileNRP", "&File");
    b.menu("", "mnuViewsNRP", "&Views");
    b.menu("", "mnuReportsNRP", "&Reports");
    b.menu("", "mnuOrgn", "&Agency");
    b.menu("", "mnuSearch", "&Search");
    b.menu("", "mnuWindow", "&Windows");
    b.menu("", "mnuHelp", "&Help");
}

void writeFileMenu(Skeleton& b)
{
    const std::string F = "mnuFileNRP";
    b.place("File.relationship");
    b.place("File.masters");
    b.sep(F, "mnuBar1");
    b.place("File.rates");
    b.sep(F, "mnuBar2");
    b.schemePlaces("File");
    b.sep(F, "mnuDiv2");
    b.place("File.instructions");
    b.form(F, "mnuCashFlow", "&Cash Flow", "frmCashFlow");
    b.form(F, "mnuAcntSmry", "Accounts &Summary", "frmAcntSmry");
    b.form(F, "mnuCommSmry", "&Commission Maintenance", "frmCommSmry");
    b.form(F, "mnuIncvSmry", "&Incentive Maintenance", "frmIncvSmry");
    b.form(F, "mnuTDS", "&TDS Details", "frmTDS");
    b.sep(F, "mnudiv1");
    b.item(F, "mnuAskLoginPassword", "Ask Login &Password", "@AskLoginPassword").checkable = true;
    b.item(F, "mnuChangePassword", "Change &Password", "@ChangePassword");
    b.sep(F, "mnuBar");
    b.form(F, "mnuRewriting", "&Rewriting", "frmRewiting", Shared | Modal);
    b.item(F, "mnuAdjScrnResolution", "Adjust Screen Resolution", "@AdjustScreenResolution").checkable = true;
    b.form(F, "mnuConversion", "Conversion", "frmConversion", Shared | TopLevel);
    b.item(F, "mnuReIndex", "ReIndex", "@ReIndex");
    b.sep(F, "mnuB");
    b.item(F, "MyExit", "E&xit", "@Exit");
}

void writeViewsMenu(Skeleton& b)
{
    const std::string VW = "mnuViewsNRP";
    b.place("Views.relationship");
    b.item(VW, "ViewMinorToMajorConv", "Minor to Major &Conversion - Due List", "frmMinorToMajorConv", "Menu", {1});
    b.form(VW, "mnuSchemeFeatures", "&Scheme Features", "frmViewSchemeFeatures");
    b.schemePlaces("Views");
}

void writeReportsMenu(Skeleton& b)
{
    const std::string RP = "mnuReportsNRP";
    b.form(RP, "mnuSchmFeatures", "&Scheme Features", "frmSchmFeatures");
    b.form(RP, "mnuFormWdrl", "Form 7/SB &Withdrawal", "frmPrWdrl");
    b.form(RP, "MnuFormClosure", "A/C &Closure Form SB-7A", "FrmPrClosure");
    b.form(RP, "mnuFormDepo", "Form 103/SB &Deposit", "frmPrDepo");
    b.form(RP, "MenuFrmACG", "Form A.C.G. -17", "FrmCommReceipt_IPTD_PPF_RD_SAS");
    b.form(RP, "MnuCommReport", "Commission Report", "FrmPrCommissionRpt");
    b.form(RP, "mnuBrncCommIncv", "&Branch Wise Commission / Incentive", "frmBrncWiseCommDtl");
    b.form(RP, "mnuRptIntAccrued", "&Yearly Interest Accrued Detail", "frmPrIntAccrued");
    b.form(RP, "mnuPrDuePass", "&A/c(s) Due to Pass", "frmPrPassStatus");
    b.form(RP, "mnuMat_Indv_Wise", "Maturity Due List (&Individual Wise)", "frmMatListIndvWise");
    b.item(RP, "mnuPrMinorToMajor", "Minor to Major &Conversion - Due List", "frmMinorToMajorConv", "Menu", {0});
    b.place("Reports.investment");
    b.place("Reports.relationship");
    b.schemePlaces("Reports");
    b.form(RP, "mnuPrThanksLetter", "&Thanks Letter", "frmPrThanksLetter");
    b.form(RP, "mnuGenLttr", "General Letter&s", "frmPrGenLtrs");
    b.form(RP, "mnuAddDry", "&Address Diary", "frmAddBook");
    b.place("Reports.designer");
    b.sep(RP, "mnuRepoBar1");
    b.item(RP, "mnuDeleteRepo", "&Delete Report From List", "@DeleteUserReports");
}

// Agency, Search, Windows and Help: the shell's own commands.
void writeAgencyToHelpMenus(Skeleton& b)
{
    b.item("mnuOrgn", "mnuSubOrgn(0)", "&Select Agency", "@SelectAgency");
    b.sep("mnuOrgn", "mnuSubOrgn(1)");
    b.item("mnuOrgn", "mnuSubOrgn(2)", "&Create New Agency", "@CreateAgency");
    b.sep("mnuOrgn", "mnuSubOrgn(3)");
    b.item("mnuOrgn", "mnuSubOrgn(4)", "&Modify Agency Information", "@ModifyAgency");
    b.sep("mnuOrgn", "mnuSubOrgn(5)");
    b.item("mnuOrgn", "mnuSubOrgn(6)", "E&xit", "@Exit");

    b.place("Search");

    b.item("mnuWindow", "mnuSubWindow(0)", "Tile &Horizontal", "@TileHorizontal");
    b.item("mnuWindow", "mnuSubWindow(1)", "Tile &Vertical", "@TileVertical");
    b.item("mnuWindow", "mnuSubWindow(2)", "&Cascade", "@Cascade");
    b.item("mnuWindow", "mnuSubWindow(3)", "&Arrange Icons", "@ArrangeIcons");
    b.sep("mnuWindow", "mnuSubWindow(4)");
    b.item("mnuWindow", "mnuSubWindow(5)", "&Close All Forms", "@CloseAllForms");

    b.item("mnuHelp", "mnuSubHelp(4)", "&License Agreement", "@License");
    b.item("mnuHelp", "mnuSubHelp(5)", "&Installation Report", "@InstallationReport");
    b.item("mnuHelp", "mnuSubHelp(6)", "&Order Letter", "@OrderLetter");
    b.sep("mnuHelp", "mnuSubHelp(7)");
    b.item("mnuHelp", "mnuSubHelp(8)", "&About Kalvo Dunet", "@About");
}

// The order of the writers is the order of the entries, and so of the menus.
Skeleton buildSkeleton()
{
    Skeleton b;
    writeMenuBarTops(b);
    writeFileMenu(b);
    writeViewsMenu(b);
    writeReportsMenu(b);
    writeAgencyToHelpMenus(b);
    return b;
}

const Skeleton& skeleton()
{
    static const Skeleton s = buildSkeleton();
    return s;
}

struct Assembled {
    std::vector<MenuEntry> table;
    std::map<std::string, std::size_t> index;
};

Assembled assemble(const std::vector<MenuContributions>& contributions)
{
    const Skeleton& s = skeleton();
    std::map<std::string, std::string> owner;  // control name -> who gave it
    for (const MenuEntry& e : s.entries) owner.emplace(e.name, "the shell");
    for (const MenuContributions& c : contributions)
        for (const auto& [place, block] : c.blocks()) {
            bool named = false;
            for (const auto& p : s.places) named = named || p.first == place;
            if (!named)
                throw std::logic_error("menu entries of " + c.module() + ": the menus have no place \"" + place +
                                       "\"");
            for (const MenuEntry& e : block) {
                const auto [it, added] = owner.emplace(e.name, c.module());
                if (!added)
                    throw std::logic_error("menu entry \"" + e.name + "\" of " + c.module() + ": the name is " +
                                           it->second + "'s already");
            }
        }

    Assembled out;
    auto placeEntries = [&](const std::string& place) {
        for (const MenuContributions& c : contributions) {
            const auto it = c.blocks().find(place);
            if (it != c.blocks().end()) out.table.insert(out.table.end(), it->second.begin(), it->second.end());
        }
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i <= s.entries.size(); ++i) {
        for (; next < s.places.size() && s.places[next].second == i; ++next) placeEntries(s.places[next].first);
        if (i < s.entries.size()) out.table.push_back(s.entries[i]);
    }
    for (std::size_t i = 0; i < out.table.size(); ++i) out.index.emplace(out.table[i].name, i);
    return out;
}

Assembled& current()
{
    static Assembled a = assemble({});
    return a;
}

}  // namespace

void assembleMenuTable(const std::vector<MenuContributions>& contributions)
{
    current() = assemble(contributions);
}

const std::vector<MenuEntry>& menuTable() { return current().table; }

const MenuEntry* findMenuEntry(const std::string& name)
{
    const Assembled& a = current();
    auto it = a.index.find(name);
    return it == a.index.end() ? nullptr : &a.table[it->second];
}

bool isPopupMenu(const std::string& name)
{
    static const char* const names[] = {"mnuFileNSCKVPIVP",  "mnuFileRD",         "mnuFilePPF",
                                        "mnuRatesNSCKVPIVP", "mnuRatesRD",        "mnuRatesPPF",
                                        "mnuViewsNSCKVPIVP", "mnuViewsRD",        "mnuViewsPPF",
                                        "mnuReportsNSCKVPIVP", "mnuReportsRD",    "mnuReportsPPF"};
    for (const char* n : names)
        if (name == n) return true;
    return false;
}

}  // namespace kd::shell
