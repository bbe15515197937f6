/*
 * Lets callers pick agencies, branches, families and individuals from lists, and opens the related
 * entry forms by their registered names. The list pickers open the look-up's table, let runPicker
 * show it, and change the caller's variables just when a row was chosen. The husband dialog is
 * given its client through the global glNewMastCode, which must be set before it opens; code 1
 * stands for no existing client.
 */
#include <ui/picklists.h>

#include <ui/genehelp.h>
#include <ui/lookups.h>
#include <ui/qdblist.h>
#include <ui/uiglobals.h>

#include <widgets/qdbcombo.h>

#include <kit/dialogs.h>
#include <kit/forms.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/recordfilter.h>

#include <dao/text.h>

#include <QAbstractButton>
#include <QApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

namespace kd::ui {

// Individual stands twice because it is used in both ways: OpenIndividualForm launches it as a
// form, and EditClientOnce opens it as a dialog.
const std::vector<PickerTarget>& pickerTargets() {
    static const std::vector<PickerTarget> targets = {
        {pickerform::AgencySelection, true},
        {pickerform::Husband, true},
        {pickerform::Family, false},
        {pickerform::Individual, false},
        {pickerform::Individual, true},
        {pickerform::CodeListEditor, true},
    };
    return targets;
}

// One shared set of hooks; whatever is set through this reference applies to later pickers too.
PickerHooks& pickerHooks() {
    static PickerHooks h;
    return h;
}

namespace modComnNscL {

namespace {

std::string text(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }
std::int16_t int16(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? 0 : v.toInt(); }

// Runs the launcher of a form as it is: the form checks its own right.
void launchForm(const char* name, const kit::FormCall& call) {
    const kit::FormLauncher* registered = kit::findForm(name);
    // A form that is not registered is passed over without a message.
    if (!registered) return;
    const kit::FormLauncher launcher = *registered;  // a launcher may register forms itself
    launcher(call);
}

// Shows the list picker over `rs`, the rows of look-up `l` under its record
// filter `filterId` (0: none); the chosen code, or nothing.
bool runPicker(dao::Recordset& rs, const Lookup& l, const std::string& caption, std::int32_t filterId,
               std::int32_t& chosen) {
    frmQDbList picker(QApplication::activeWindow());
    picker.sCaption = caption;
    picker.sCodeExpr = l.codeField;
    picker.sNameExpr = l.nameField;
    picker.sNameFallback = l.nameFallback;
    picker.lPrefix = dao::Null;
    picker.lPrefix2 = dao::Null;
    picker.sCodeOrder = l.codeIndex;
    picker.sNameOrder = l.nameIndex;
    picker.lIDFilter = filterId;
    picker.setRecordSource(rs);
    // Runs after all properties and the rows are set, so the hook sees the picker as it will be
    // shown and can still change it.
    if (pickerHooks().beforePickerShown) pickerHooks().beforePickerShown(picker);
    picker.exec();
    // On cancel, chosen keeps the value the caller gave it.
    if (picker.bCancelled()) return false;
    chosen = picker.lValue();
    return true;
}

// Table type is required: the callers set an index and seek on these rows, which DAO allows on
// table-type recordsets alone.
dao::Recordset lookupRows(const Lookup& l) { return lookupFile(l).openRecordset(l.table, dao::RecordsetType::Table); }

}  // namespace

bool PickAgent(std::uint8_t mode, std::int16_t& agencyCode, bool useList) {
    if (!useList) {
        const kit::FormCall call{"Menu", {dao::Variant(static_cast<int>(mode)), dao::Variant(useList),
                                          dao::Variant(agencyCode)}};
        const kit::DialogAnswer chosen = kit::askDialog(pickerform::AgencySelection, call);
        // A null or empty answer still counts as chosen and gives agency 0. With no answer at all
        // the code stays as it was and the result is false.
        if (chosen) agencyCode = chosen->isNull() || chosen->isEmpty() ? 0 : chosen->toInt();
        return chosen.has_value();
    }
    // Modes 1 and 5 have filters of their own; any other mode, such as 2, gets AgentOther.
    const std::int32_t filter = mode == 1 ? data::ListFilterId::AgentAdd
                                : mode == 5 ? data::ListFilterId::AgentChange
                                            : data::ListFilterId::AgentOther;
    const Lookup& l = lookup(look::Agencies);
    dao::Recordset rs = lookupRows(l);
    std::int32_t chosen = 0;
    const bool ok = runPicker(rs, l, l.caption, filter, chosen);
    rs.close();
    // The picker works with 32-bit codes, so agency codes must fit into 16 bits.
    if (ok) agencyCode = static_cast<std::int16_t>(chosen);
    return ok;
}

// The mode is ignored; filterId alone selects the record filter.
bool PickBranch(std::uint8_t, std::int16_t& branchCode, std::int16_t filterId) {
    const Lookup& l = lookup(look::Branches);
    dao::Recordset rs = lookupRows(l);
    std::int32_t chosen = 0;
    const bool ok = runPicker(rs, l, l.caption, filterId, chosen);
    rs.close();
    if (ok) branchCode = static_cast<std::int16_t>(chosen);
    return ok;
}

bool PickFamily(std::uint8_t mode, std::int32_t& familyCode, const std::string& caption, std::int16_t filterId,
                std::string& familyName, std::string& postName, std::int16_t& titleCode) {
    const Lookup& l = lookup(look::Families);
    dao::Recordset rs = lookupRows(l);
    std::int32_t chosen = 0;
    // Mode 1 takes the caller's filter, any other mode the look-up's own.
    const bool ok = runPicker(rs, l, caption, mode == 1 ? filterId : l.filterId, chosen);
    if (ok) {
        familyCode = chosen;
        // seek works on the current index, and the picker has orders of its own by code and by
        // name, so the code index is set first. The rows must stay open until the names are read.
        rs.setIndex("O_FMLY_SNO");
        rs.seek(">=", {chosen});
        // If no row is found, the code is still returned but the names and the title keep their
        // old values.
        if (!rs.noMatch()) {
            familyName = text(rs.value("Fmly_Name"));
            postName = text(rs.value("Fmly_PostN"));
            titleCode = int16(rs.value("fmly_Title"));
        }
    }
    rs.close();
    return ok;
}

bool PickIndividual(std::uint8_t mode, std::int32_t& indvCode, const std::string& caption, std::int16_t filterId,
                    std::string& name, std::string& postName, std::string& titledName, std::int16_t& policyCount,
                    std::int16_t& titleCode) {
    const Lookup& l = lookup(look::Clients);
    dao::Recordset rs = lookupRows(l);
    std::int32_t chosen = 0;
    const bool ok = runPicker(rs, l, caption, mode == 1 ? filterId : l.filterId, chosen);
    if (ok) {
        indvCode = chosen;
        rs.setIndex("O_INDV_SNO");
        rs.seek(">=", {chosen});
        if (!rs.noMatch()) {
            titleCode = int16(rs.value("Indv_Ttle"));
            name = text(rs.value("Indv_Name"));
            postName = text(rs.value("indv_PostN"));
            dao::Recordset help = gdbCommon.openRecordset("GENE_HELP", dao::RecordsetType::Table);
            // Uses titleCode and name, so both must have been read from the row before this call.
            titledName = TitledIndvName(titleCode, name, true, help, false);
            help.close();
            policyCount = int16(rs.value("Indv_TPol"));
        }
    }
    rs.close();
    return ok;
}

std::string TitledIndvName(std::int16_t titleCode, const std::string& name, bool trim, dao::Recordset& geneHelp,
                           bool hindi) {
    // Title "Dr" and name "ABC" give "Dr ABC"; an empty title gives the bare name without a
    // leading blank. Blanks after the title are always cut, those after the name just when trim is
    // set.
    const std::string title = dao::trimRight(data::modComnNscL::GetHelpDescOnRs(7, titleCode, 6, geneHelp, hindi));
    const std::string result = title.empty() ? name : title + " " + name;
    return trim ? dao::trimRight(result) : result;
}

namespace {
// The quick entry on client glNewMastCode (1: a new one).
void husbandQuick(widgets::QDBCombo* combo, std::int32_t& code, bool& changed) {
    const kit::DialogAnswer shown = kit::askDialog(pickerform::Husband, {"", {dao::Variant(glNewMastCode)}});
    // No answer and an empty answer both become 1, which counts as no change and leaves the box
    // and the code alone.
    const std::int32_t client = shown && !shown->isNull() && !shown->isEmpty() ? shown->toLong() : 1;
    changed = client > 1;
    if (changed) {
        if (combo) {
            // A client just added is not yet among the rows the box has read.
            dao::Recordset rs = combo->RecordSource();
            if (rs && rs.isOpen()) {
                rs.requery();
                combo->setRecordSource(rs);
            }
            // Comes after the requery, so that a client just added can be found among the rows.
            combo->setValue(dao::Variant(client));
        }
        code = client;
    }
    // Reset on both outcomes, so that the code does not carry over to the next form that reads the
    // global.
    glNewMastCode = 1;
}
}  // namespace

void AddHusbandQuick(widgets::QDBCombo* husbandCombo, std::int32_t& husbandCode, bool& ask, bool& changed) {
    // Offers the entry just while no husband is set, which is code 1. On this early return changed
    // is not written, so the caller must initialise it.
    if (husbandCode != 1 || !ask) return;
    glNewMastCode = 1;
    husbandQuick(husbandCombo, husbandCode, changed);
}

void EditHusbandQuick(widgets::QDBCombo* husbandCombo, std::int32_t& husbandCode, bool& ask, bool& changed) {
    if (!ask) return;
    // Opens the entry on the present husband; a code of 1 makes it a new client, as in
    // AddHusbandQuick.
    glNewMastCode = husbandCode;
    husbandQuick(husbandCombo, husbandCode, changed);
}

void OpenFamilyMaster(std::int16_t) {
    glNewMastCode = 1;
    launchForm(pickerform::Family, {"Menu", {dao::Variant(true)}});
}

void OpenIndividualMaster(std::uint8_t pickFirst, std::int16_t filterId) {
    if (pickFirst) {
        std::int32_t code = 0;
        std::string name, post, titled;
        std::int16_t policies = 0, title = 0;
        // With pickFirst the form is not opened: the picked code is left in glNewMastCode for the
        // caller, and the names are dropped. On cancel the global is unchanged.
        if (PickIndividual(1, code, "Individual Index", filterId, name, post, titled, policies, title))
            glNewMastCode = code;
        return;
    }
    OpenIndividualForm(0, 0, 1, 0, 1);
}

void OpenIndividualForm(std::int16_t callerKey1, std::int16_t callerKey2, std::uint8_t, std::int32_t indvCode,
                        std::int16_t callerFlag) {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the launch, so that the form can read its caller's keys as it opens.
    gnCallerViewKey1 = callerKey1;
    gnCallerViewKey2 = callerKey2;
    gnCallerViewFlag = callerFlag;
    QGuiApplication::restoreOverrideCursor();
    // Codes below 2 open the form without a client. From 2 up it is opened on that client: 57 goes
    // out as "Altr" with 57 as first argument.
    if (indvCode < 2)
        launchForm(pickerform::Individual, {"Menu", {dao::Variant(true)}});
    else
        launchForm(pickerform::Individual,
                   {"Altr", {dao::Variant(indvCode), dao::Variant(true), dao::Variant(true)}});
}

void EditClientOnce(QWidget* form, bool add, std::int32_t chosen, std::function<void(std::int32_t)> taken) {
    // Checked before the form is disabled, since without a dialog no callback would come to enable
    // it again.
    if (!kit::hasDialog(pickerform::Individual)) return;
    // The form may be destroyed while the dialog is open. The pointer then turns null, and the
    // callback neither touches the form nor calls taken.
    QPointer<QWidget> waiting(form);
    if (waiting) waiting->setEnabled(false);
    const std::int32_t code = add || chosen < 2 ? 1 : chosen;
    // Captures copies, so the callback still works when it runs after this function has returned.
    const auto over = [waiting, taken](const kit::DialogAnswer& saved) {
        if (!waiting) return;
        // Enabled again whether or not something was saved, and before taken runs, so that taken
        // can work on a live form.
        waiting->setEnabled(true);
        const std::int32_t client = saved && !saved->isNull() && !saved->isEmpty() ? saved->toLong() : 0;
        if (client > 1 && taken) taken(client);
    };
    kit::openDialog(pickerform::Individual, {"", {dao::Variant(code)}}, over);
}

void SetupNavToolbar(const std::array<QAbstractButton*, 6>& buttons, const std::vector<QIcon>& imlIcons) {
    static const char* const tips[] = {"MoveFirst", "PageUp", "OneUp", "OneDown", "PageDown", "MoveLast"};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        // A null button is skipped, but the others keep the tip and icon of their own position.
        if (!buttons[i]) continue;
        buttons[i]->setToolTip(tips[i]);
        const std::size_t image = 17 + i;  // images 18..23, counted from 1
        // The first button takes index 17, the sixth 22. With a shorter list the buttons beyond it
        // get their tip but no icon.
        if (image < imlIcons.size()) buttons[i]->setIcon(imlIcons[image]);
    }
}

}  // namespace modComnNscL

namespace modNSC_Get {

// PickBranch over the branch master instead of the agency's branches.
bool PickBranchMaster(std::uint8_t, std::int16_t& branchCode, std::int16_t filterId) {
    const Lookup& l = lookup(look::BranchMaster);
    // lookupRows and runPicker sit in an unnamed namespace inside modComnNscL, so this function
    // can reach them just from within the same source file.
    dao::Recordset rs = modComnNscL::lookupRows(l);
    std::int32_t chosen = 0;
    const bool ok = modComnNscL::runPicker(rs, l, l.caption, filterId, chosen);
    rs.close();
    if (ok) branchCode = static_cast<std::int16_t>(chosen);
    return ok;
}

}  // namespace modNSC_Get
}  // namespace kd::ui
