/*
 * Shows the stored suggestions in a browse window, where they can be filtered, zoomed into and
 * deleted. schemeFeaturesViewDesc builds the whole description, from query and columns to filters
 * and buttons, and the window's constructor hands it to the base class. Both hold one shared flag,
 * false while the base is constructed and true afterwards, which decides whether the list may be
 * read. The two delete buttons come back into the window's own methods, which ask first, delete
 * under gnAgntSno and then refresh. Each reload of the model runs followRows, so the buttons keep
 * in step with the rows.
 */
#include <plans/frm_view_scheme_features.h>

#include <plans/frm_schm_features.h>
#include <plans/suggestion.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/rules_codes.h>
#include <shell/forms.h>
#include <ui/browse_look.h>
#include <widgets/messages.h>

#include <QPointer>
#include <QPushButton>

#include <map>
#include <memory>
#include <vector>

namespace kd::plans {

namespace {

// The agencies that have a suggestion in the file, by number.
std::vector<std::pair<std::int32_t, std::string>> vsfAgencies()
{
    std::vector<std::pair<std::int32_t, std::string>> out;
    if (!(gdbPos && gdbPos.isOpen())) return out;
    // The numbers are read to the end and the recordset closed before any name is looked up,
    // because the names come from the other database, with one query per number.
    std::vector<std::int32_t> numbers;
    dao::Recordset rs = gdbPos.openRecordset("SELECT DISTINCT Agnt_Sno FROM Suggestive_Plan WHERE Agnt_Sno IS NOT NULL",
                                             dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly);
    for (; !rs.eof(); rs.moveNext()) numbers.push_back(rs.value("Agnt_Sno").toLong());
    rs.close();
    for (std::int32_t n : numbers) {
        std::string name;
        if (gdbCommon && gdbCommon.isOpen()) {
            dao::Recordset a = gdbCommon.openRecordset("SELECT Agnt_Name FROM AGENT WHERE Agnt_Sno = ?",
                                                       dao::RecordsetType::ForwardOnly, dao::opt::ReadOnly, {n});
            if (!a.eof() && !a.value("Agnt_Name").isNull()) name = a.value("Agnt_Name").toString();
            a.close();
        }
        // An agency without a name is left out, and with gdbCommon closed that means all of them.
        // The result feeds both the grid's names and the agency filter.
        if (!name.empty()) out.emplace_back(n, name);
    }
    return out;
}

// Collects the suggestion numbers of the rows under the present filters. fetchAll comes before
// rowCount so that the loop does not stop at the rows loaded so far. A failed read may throw,
// which DeleteAll catches.
std::vector<std::int32_t> vsfListed(ui::BrowseModel& m)
{
    m.fetchAll();
    std::vector<std::int32_t> out;
    for (int r = 0; r < m.rowCount(); ++r) {
        const dao::Variant k = m.key(r);
        if (!k.isNull()) out.push_back(k.toLong());
    }
    return out;
}

}  // namespace

// Gives the text of the Scheme column. A code outside the list gives an empty string, so its cell
// stays blank while the row is still listed.
std::string SchemeShortName(std::int32_t code)
{
    switch (code) {
    case data::Scheme::NSC: return "NSC";
    case data::Scheme::KVP: return "KVP";
    case data::Scheme::RD: return "RD";
    case data::Scheme::PPF: return "PPF";
    case data::Scheme::FD: return "FD";
    case data::Scheme::MIS: return "MIS";
    // Senior citizens' suggestions are listed and found like the others.
    case data::Scheme::SCSS: return "SCSS";
    default: return {};
    }
}

ui::BrowseDesc schemeFeaturesViewDesc(std::shared_ptr<const bool> asked)
{
    // Without a flag the description counts as already asked for, so its rows can be read at once.
    if (!asked) asked = std::make_shared<const bool>(true);
    using K = dao::ColumnKind;
    using A = dao::ColumnAlign;
    ui::BrowseDesc d;
    d.caption = "View Scheme Features";
    d.database = &gdbPos;
    d.query.sql = "SELECT Customer_Name, Suggestion_SNo, Account_Type, Proposed_Date, Proposed_Amount, Agnt_Sno "
                  "FROM Suggestive_Plan";
    d.query.columns = {
        {.name = "Customer_Name", .caption = "Individual Name", .width = 30, .align = A::Left},
        {.name = "Suggestion_SNo", .caption = "Suggestion No", .kind = K::Integer, .width = 12, .align = A::Right},
        {.name = "Account_Type", .caption = "Scheme", .width = 8, .align = A::Left},
        {.name = "Proposed_Date", .caption = "Proposed Date", .kind = K::Date, .width = 12, .align = A::Left},
        {.name = "Proposed_Amount", .caption = "Denomination", .kind = K::Money, .width = 16, .align = A::Right},
        {.name = "Agnt_Sno", .caption = "Agency Name", .width = 24, .align = A::Left},
    };
    d.query.defaultOrder = "Suggestion_SNo";
    // The key is what zoom and both deletions receive, so it has to stay the suggestion number.
    d.keyColumn = "Suggestion_SNo";
    d.totalsLine = false;
    d.lookedUp["Account_Type"] = [](const dao::Variant& v) {
        return dao::Variant(SchemeShortName(v.isNull() ? 0 : v.toLong()));
    };
    std::map<std::int32_t, std::string> agencyNames;
    const auto agencies = vsfAgencies();
    for (const auto& [n, an] : agencies) agencyNames[n] = an;
    // The map is captured by value because this callback outlives the function. The names are
    // therefore those found when the window opened; a Null or unknown number shows as blank.
    d.lookedUp["Agnt_Sno"] = [agencyNames](const dao::Variant& v) {
        const auto it = v.isNull() ? agencyNames.end() : agencyNames.find(v.toLong());
        return dao::Variant(it == agencyNames.end() ? std::string() : it->second);
    };
    // Nothing is listed until Ok, a sort or a filter left asks for it.
    d.readable = [asked = std::move(asked)](const ui::BrowseCriteria&) { return *asked; };
    d.sortButtons = ui::BrowseDesc::SortButtons::CurrentColumn;
    // The column stores a number while the cell shows a name, so sorting on it would follow the
    // numbers and look random to the user.
    d.unsortable = {"Agnt_Sno"};

    // The names stored, one row per suggestion; choosing one lists every
    // suggestion under that very name, whatever its number.
    ui::Lookup names;
    names.name = "SuggestionNames";
    names.schemeFile = true;
    names.table = "Suggestive_Plan";
    names.codeField = "Suggestion_SNo";
    names.nameField = "Customer_Name";
    names.codeIndex = "O_SUGGESTIONSNO";
    names.nameIndex = "O_CUSTOMERNAME";
    // The combo yields a suggestion number, which the subquery turns back into a name. If
    // suggestions 4 and 9 are both stored under one name, choosing 4 lists 4 and 9.
    ui::BrowseFilter name = ui::BrowseFilter::combo(
        "Individual Name :", names, "", "VsfName",
        "Customer_Name = (SELECT n.Customer_Name FROM Suggestive_Plan AS n WHERE n.Suggestion_SNo = :VsfName)");
    name.unmatchedIsNone = true;
    name.name = "QDBIndivisual";
    name.panelRow = 0;
    d.filters.push_back(name);
    // These numbers are compared with Account_Type and must agree with the data::Scheme constants
    // used in SchemeShortName; otherwise a choice would list rows whose Scheme cell shows another
    // name. All carries a Null value in place of a code.
    ui::BrowseFilter scheme = ui::BrowseFilter::choice(
        "Savings Scheme :", "Account_Type", "VsfScheme",
        {{"All", dao::Variant()}, {"KVP", 3}, {"RD", 5}, {"FD", 7}, {"PPF", 6}, {"MIS", 8}, {"NSC", 2}, {"SCSS", 11}});
    scheme.name = "cmbSchm";
    scheme.panelRow = 0;
    scheme.panelColumn = 1;
    d.filters.push_back(scheme);
    ui::BrowseFilter dates = ui::BrowseFilter::dateRange("Proposal Date From :", "Proposed_Date", "VsfFrom", "VsfUpto");
    dates.openEnded = true;
    dates.name = "mhdDateFrom";
    dates.name2 = "MhdDateUpto";
    dates.panelRow = 1;
    d.filters.push_back(dates);
    std::vector<std::pair<std::string, dao::Variant>> agencyChoices{{"All", dao::Variant()}};
    // Rows of an agency whose name was not found have no entry of their own here and can be
    // reached only through All.
    for (const auto& [n, an] : agencies) agencyChoices.emplace_back(an, n);
    ui::BrowseFilter agency = ui::BrowseFilter::choice("Agency Name", "Agnt_Sno", "VsfAgency", agencyChoices);
    agency.name = "cmbAgent";
    agency.panelRow = 2;
    d.filters.push_back(agency);
    d.refillOnLeave = true;

    d.zoomForm = [](const dao::Variant& key, ui::BrowseZoomOver over) {
        if (key.isNull() || key.toLong() <= 0) return false;
        frmSchmFeatures* f = openSchmFeatures();
        // Connected before Menu is called, so that a ProcessOver raised while the form is loading
        // is not missed. Only action 1 is passed on as true.
        QObject::connect(f, &frmSchmFeatures::ProcessOver, [over](int nAction) { over(nAction == 1); });
        f->Menu(2, key.toLong());
        return true;
    };
    // The cast is unchecked, so a description with these buttons may be used only by a
    // frmViewSchemeFeatures.
    d.buttons.push_back({"         &Delete", "cmdDelete",
                         [](ui::BrowseWindow& w) { static_cast<frmViewSchemeFeatures&>(w).DeleteCurrent(); }});
    d.buttons.push_back({"        Delete &All", "cmdDeleteAll",
                         [](ui::BrowseWindow& w) { static_cast<frmViewSchemeFeatures&>(w).DeleteAll(); }});
    return d;
}

// The flag is made here, ahead of the delegated constructor, because the base class needs it in
// its description before any member of this class exists.
frmViewSchemeFeatures::frmViewSchemeFeatures(QWidget* parent)
    : frmViewSchemeFeatures(std::make_shared<bool>(false), parent)
{
}

frmViewSchemeFeatures::frmViewSchemeFeatures(std::shared_ptr<bool> asked, QWidget* parent)
    : ui::BrowseWindow(schemeFeaturesViewDesc(asked), parent)
{
    // Opened empty: from now on every reading is one the user asked for.
    *asked = true;
    ui::dressBrowse(
        this,
        {.window = kViewSchemeFeaturesForm,
         .caption = "View Scheme Features",
         .grid = "SSDBGSchemeView",
         .refreshName = "cmdOk",
         .refreshText = "       &Ok"});
    connect(model(), &ui::BrowseModel::reloaded, this, [this] { followRows(); });
    // A reload made before the connect above went unheard, so the opening state is set by hand.
    followRows();
}

// Zoom and the delete buttons are enabled only while there are rows. A button that is not found by
// name is skipped.
void frmViewSchemeFeatures::followRows()
{
    const bool rows = model()->rowCount() > 0;
    cmdZoom()->setEnabled(rows);
    for (const char* n : {"cmdDelete", "cmdDeleteAll"})
        if (QPushButton* b = button(n)) b->setEnabled(rows);
}

// Deletes the suggestion of the current row after a question. The result is true only if a row was
// really deleted; no current row, a Null key, any answer but Yes and an error all give false.
bool frmViewSchemeFeatures::DeleteCurrent()
{
    // Without a current cell Qt gives row -1, which the next test turns away.
    const int row = grid()->currentIndex().row();
    if (row < 0 || row >= model()->rowCount()) return false;
    const dao::Variant key = model()->key(row);
    if (key.isNull()) return false;
    const std::int32_t n = key.toLong();
    if (widgets::MsgBox("Delete suggestion " + std::to_string(n) + "?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question, widgets::kProgramTitle) !=
        widgets::msgbox::Yes)
        return false;
    long gone = 0;
    try {
        gone = deleteSuggestion(gdbPos, gnAgntSno, n);
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The suggestion could not be deleted: ") + ex.what(), widgets::msgbox::Critical,
                        widgets::kProgramTitle);
        // The list is read again after a failure too, so the grid shows what the file holds now.
        Refresh();
        return false;
    }
    if (gone == 0)
        widgets::MsgBox("Suggestion " + std::to_string(n) + " is another agency's: it was not deleted.",
                        widgets::msgbox::Exclamation, widgets::kProgramTitle);
    Refresh();
    return gone > 0;
}

// Deletes what the current filters list, not the whole table. The result is true as soon as one
// suggestion is gone, even if others were kept.
bool frmViewSchemeFeatures::DeleteAll()
{
    std::vector<std::int32_t> listed;
    try {
        // Gathered before the question, so the count the user confirms is that of the very numbers
        // handed to deleteSuggestions.
        listed = vsfListed(*model());
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The list could not be read: ") + ex.what(), widgets::msgbox::Critical,
                        widgets::kProgramTitle);
        return false;
    }
    if (listed.empty()) return false;
    if (widgets::MsgBox("Delete the " + std::to_string(listed.size()) + " suggestions listed?",
                        widgets::msgbox::YesNo | widgets::msgbox::Question, widgets::kProgramTitle) !=
        widgets::msgbox::Yes)
        return false;
    long gone = 0;
    try {
        gone = deleteSuggestions(gdbPos, gnAgntSno, listed);
    } catch (const std::exception& ex) {
        widgets::MsgBox(std::string("The suggestions could not be deleted: ") + ex.what(), widgets::msgbox::Critical,
                        widgets::kProgramTitle);
        Refresh();
        return false;
    }
    // A smaller count means some were kept: with 12 listed and 9 deleted, the message speaks of 3.
    if (gone < static_cast<long>(listed.size()))
        widgets::MsgBox(std::to_string(listed.size() - static_cast<std::size_t>(gone)) +
                            " of the suggestions listed are other agencies': they were not deleted.",
                        widgets::msgbox::Exclamation, widgets::kProgramTitle);
    Refresh();
    return gone > 0;
}

// Each call makes a new window with its own flag, so it opens empty even when another one is
// already filled.
frmViewSchemeFeatures* openViewSchemeFeatures()
{
    auto* w = new frmViewSchemeFeatures;
    shell::addChild(w);
    return w;
}

}  // namespace kd::plans
