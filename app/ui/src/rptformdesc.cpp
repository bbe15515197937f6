// A report form's description, built a parameter at a time, and the values
// the form hands its report.

#include <ui/rptparams.h>

#include <ui/browseview.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <ui/lookups.h>
#include <ui/picklists.h>
#include <ui/qdblist.h>
#include <ui/year_step.h>

#include <widgets/inputboxes.h>
#include <widgets/messages.h>
#include <widgets/qdbcombo.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>

#include <quillon/rpt_defaults.h>
#include <quillon/rpt_dialogs.h>
#include <quillon/rpt_ini.h>
#include <quillon/rpt_main.h>
#include <quillon/device_pdf.h>
#include <quillon/rpt_prmain.h>
#include <quillon/rpt_print.h>
#include <quillon/rpt_run_env.h>

#include <QFileInfo>
#include <QShowEvent>
#include <QButtonGroup>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cctype>
#include <set>

namespace kd::ui {

namespace {

// Lets ticked return a reference even for a name that has no ticks.
const std::vector<dao::Variant> kNoTicks;

}  // namespace

// ---- values -----------------------------------------------------------------

dao::Variant RptParamValues::value(const std::string& name) const {
    // Searched with find, so asking for an unknown name gives a default Variant and adds no entry
    // to the map.
    auto it = values_.find(name);
    return it == values_.end() ? dao::Variant() : it->second;
}

// The fallback stands in for a null or empty value only. A stored 0 comes back as 0, so a caller
// that passes -1 can tell code 0 from no pick.
std::int32_t RptParamValues::code(const std::string& name, std::int32_t none) const {
    const dao::Variant v = value(name);
    return v.isNull() || v.isEmpty() ? none : static_cast<std::int32_t>(v.toLong());
}

std::string RptParamValues::text(const std::string& name) const {
    const dao::Variant v = value(name);
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

// A value that is not a date gives a default Date, with no attempt to read text as one. A real
// date loses its time of day, so callers compare whole days.
dao::Date RptParamValues::date(const std::string& name) const {
    const dao::Variant v = value(name);
    return v.isDate() ? v.toDate().dateOnly() : dao::Date();
}

bool RptParamValues::checked(const std::string& name) const {
    const dao::Variant v = value(name);
    // Null and empty count as unticked and are ruled out before toBool is called.
    return !v.isNull() && !v.isEmpty() && v.toBool();
}

std::optional<double> RptParamValues::number(const std::string& name) const {
    const dao::Variant v = value(name);
    // Blank text is ruled out first, so a field left empty gives no number, while an entered 0
    // gives 0.0.
    if (text(name).empty() || !v.isNumeric()) return std::nullopt;
    return v.toDouble();
}

bool RptParamValues::blank(const std::string& name) const {
    const dao::Variant v = value(name);
    // Looks at the Variant itself, not at its text as number does.
    return v.isNull() || v.isEmpty();
}

// Gives the position, counted from 1, of the picked text in the caller's list: with "All" and
// "One" listed and "One" picked, the result is 2. The match is exact, letter case included; no
// match gives 0, and of two equal options the first counts.
int RptParamValues::optionNo(const std::string& name, std::initializer_list<const char*> options) const {
    const std::string picked = text(name);
    int n = 0;
    for (const char* o : options) {
        ++n;
        if (picked == o) return n;
    }
    return 0;
}

// Null and empty keys are dropped, so the result can be shorter than the ticked list. When nothing
// is ticked the vector is empty, which RptFilter::oneOf takes as no limit and onlyOf as no rows.
std::vector<std::int32_t> RptParamValues::tickedCodes(const std::string& name) const {
    std::vector<std::int32_t> codes;
    for (const dao::Variant& k : ticked(name))
        if (!k.isNull() && !k.isEmpty()) codes.push_back(static_cast<std::int32_t>(k.toLong()));
    return codes;
}

// The reference points into this object's map or at the shared empty list, so it must not be kept
// longer than this object.
const std::vector<dao::Variant>& RptParamValues::ticked(const std::string& name) const {
    auto it = ticks_.find(name);
    return it == ticks_.end() ? kNoTicks : it->second;
}

// ---- description ------------------------------------------------------------

namespace {

// Sets what the builders have in common; fields that a builder does not touch keep RptParam's own
// defaults.
RptParam paramOf(RptParamKind kind, std::string name, std::string caption) {
    RptParam p;
    p.kind = kind;
    p.name = std::move(name);
    p.caption = std::move(caption);
    return p;
}

RptParam picker(RptParamKind kind, std::string name, std::string caption, bool required) {
    RptParam p = paramOf(kind, std::move(name), std::move(caption));
    p.required = required;
    return p;
}

}  // namespace

// One parameter carries both ends: name and caption hold the start, name2 and caption2 the end.
// Returning the description lets calls be chained, and a condition that follows in the chain
// applies to both ends together.
RptFormDesc& RptFormDesc::dateRange(std::string fromName, std::string uptoName, std::string fromCaption,
                                    std::string uptoCaption) {
    RptParam p = paramOf(RptParamKind::DateRange, std::move(fromName), std::move(fromCaption));
    p.name2 = std::move(uptoName);
    p.caption2 = std::move(uptoCaption);
    params.push_back(std::move(p));
    return *this;
}

// Uses the range kind without setting name2 or caption2, so a single date is a range that has no
// second end.
RptFormDesc& RptFormDesc::date(std::string name, std::string caption) {
    params.push_back(paramOf(RptParamKind::DateRange, std::move(name), std::move(caption)));
    return *this;
}

// The six pickers from here to city differ only in the kind they store.
RptFormDesc& RptFormDesc::agency(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Agency, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::branch(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Branch, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::subscriber(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Subscriber, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::family(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Family, std::move(name), std::move(caption), required));
    return *this;
}
RptFormDesc& RptFormDesc::locality(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::Locality, std::move(name), std::move(caption), required));
    return *this;
}

RptFormDesc& RptFormDesc::city(std::string name, std::string caption, bool required) {
    params.push_back(picker(RptParamKind::City, std::move(name), std::move(caption), required));
    return *this;
}

RptFormDesc& RptFormDesc::account(std::string name, std::string caption, dao::QueryDesc query, std::string code,
                                  std::string shown) {
    // The code is stored in key, the same field that accounts fills for its grid. No required flag
    // is taken, so RptParam's default stands.
    RptParam p = paramOf(RptParamKind::Account, std::move(name), std::move(caption));
    p.query = std::move(query);
    p.key = std::move(code);
    p.shown = std::move(shown);
    params.push_back(std::move(p));
    return *this;
}

// Applies to the parameter added last, so it must follow the call that adds it. Repeated calls
// gather options, while the choice name is overwritten: calling it for "Kind" with "A" and then
// "B" leaves one choice and two options.
RptFormDesc& RptFormDesc::when(const std::string& choice, const std::string& option) {
    RptParam& p = last();
    p.whenChoice = choice;
    p.whenOptions.push_back(option);
    return *this;
}

// Holds one check box, so a second call replaces the first. It is stored apart from what when
// sets, and one parameter can carry both.
RptFormDesc& RptFormDesc::whenCheck(const std::string& check, bool ticked) {
    RptParam& p = last();
    p.whenCheck = check;
    p.whenTicked = ticked;
    return *this;
}

// Captions are kept by option text, and the option itself is unchanged. Naming the same option
// again replaces its caption.
RptFormDesc& RptFormDesc::showOption(const std::string& option, std::string caption) {
    last().optionCaptions[option] = std::move(caption);
    return *this;
}

RptFormDesc& RptFormDesc::choice(std::string name, std::string caption, std::vector<std::string> opts,
                                 bool dropDown) {
    RptParam p = paramOf(RptParamKind::Choice, std::move(name), std::move(caption));
    p.options = std::move(opts);
    p.dropDown = dropDown;
    // The first option is the starting pick. The test is needed because front may not be called on
    // an empty vector; without options, start keeps its default.
    if (!p.options.empty()) p.start = p.options.front();
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::check(std::string name, std::string caption, bool start) {
    RptParam p = paramOf(RptParamKind::Check, std::move(name), std::move(caption));
    p.start = start;
    params.push_back(std::move(p));
    return *this;
}

RptFormDesc& RptFormDesc::text(std::string name, std::string caption, std::string start) {
    RptParam p = paramOf(RptParamKind::Text, std::move(name), std::move(caption));
    p.start = std::move(start);
    params.push_back(std::move(p));
    return *this;
}

// Like dateRange, keeps two names in one parameter, but with a single caption for both. The names
// in follows are stored as rowsUse.
RptFormDesc& RptFormDesc::yearRange(std::string fromName, std::string uptoName, std::string caption,
                                    RptYearSteps steps, std::vector<std::string> follows) {
    RptParam p = paramOf(RptParamKind::YearRange, std::move(fromName), std::move(caption));
    p.name2 = std::move(uptoName);
    p.years = std::move(steps);
    p.rowsUse = std::move(follows);
    // Switched off here and in steppedYear; the other builders leave the default.
    p.remember = false;
    params.push_back(std::move(p));
    return *this;
}

// The kind is Text, as for a plain text field, and stepsYear is what tells the two apart. The
// starting date goes into from, not into start as it does for text, and may be absent.
RptFormDesc& RptFormDesc::steppedYear(std::string name, std::string caption, RptYearSteps steps, std::string frame,
                                      std::optional<dao::Date> start) {
    RptParam p = paramOf(RptParamKind::Text, std::move(name), std::move(caption));
    p.stepsYear = true;
    p.years = std::move(steps);
    p.frame = std::move(frame);
    p.from = start;
    p.remember = false;
    params.push_back(std::move(p));
    return *this;
}

// The caller gives no caption, so the grid's is empty. As the last parameter added, it can still
// take a when or whenCheck.
RptFormDesc& RptFormDesc::accounts(std::string name, dao::QueryDesc query, std::string key) {
    RptParam p = paramOf(RptParamKind::AccountGrid, std::move(name), {});
    p.query = std::move(query);
    p.key = std::move(key);
    params.push_back(std::move(p));
    return *this;
}

}  // namespace kd::ui
