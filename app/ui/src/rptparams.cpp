/*
 * Runs the dialog that asks for a report's parameters and then starts the report. The constructor
 * builds controls from a description and fills them from its starting values and the options file;
 * after that a change to one value goes through valueChanged, which shows or hides dependent
 * controls, reads dependent lists again and then tells the description's hook. OK checks the
 * values, saves them, settles which layout to print and hands a request to the start function. The
 * flag restoring_ silences change handling while the form itself sets values, and values() is the
 * one reading of the controls that the other steps share.
 */
#include <ui/rptparams.h>
#include <ui/rptlayout.h>

#include "rptparams_control.h"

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

// Null and empty both give "", so sameKey counts them as equal.
std::string text(const dao::Variant& v) { return v.isNull() || v.isEmpty() ? std::string() : v.toString(); }

// Codes compare as their text: a saved tick and a row's key may differ in
// their number type.
bool sameKey(const dao::Variant& a, const dao::Variant& b) { return text(a) == text(b); }

// Empty items between commas are kept and a comma at the end adds none: "3,,7" gives "3", "" and
// "7", "3," gives just "3", and "" gives an empty list.
std::vector<std::string> splitList(const std::string& s) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == ',') {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

// A saved code back as a number when it is one, so it finds its row.
dao::Variant savedCode(const std::string& t) {
    // Nine digits at most, so the number fits even a 32-bit long. "1204" becomes the number 1204,
    // while "12a", "-5" and a ten-digit code stay text.
    if (!t.empty() && t.size() < 10 && std::all_of(t.begin(), t.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
        return dao::Variant(std::stol(t));
    return dao::Variant(t);
}

// The column's text for the grid, the key kept beside it.
QTableWidgetItem* cell(const std::string& s) {
    auto* item = new QTableWidgetItem(QString::fromStdString(s));
    // Items are editable by default in a QTableWidget; the grid's data cells are for reading.
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

namespace {
kit::ServiceSlot<RptParamServices> gRptParamServices{"ui::rptParamServices"};
}

kit::ServiceSlot<RptParamServices>& rptParamServices() { return gRptParamServices; }

std::shared_ptr<RptEngine> providedRptEngine() {
    // Null when no service has been provided; callers test for it.
    return gRptParamServices ? gRptParamServices->engine() : nullptr;
}

RptParamHooks& rptParamHooks() {
    // One set for the whole program, made on first use, so a hook set here acts on each form
    // opened later.
    static RptParamHooks h;
    return h;
}

void RptRequest::print(const quillon::RptIPrintPtr& report) const {
    if (engine) engine->print(report, id, params);
}

// ---- the form ---------------------------------------------------------------

namespace {

// The index of the option chosen in a Choice's controls; -1 for none.
int chosenOption(const std::vector<QRadioButton*>& radios, const QComboBox* list) {
    // A choice shown as a list is answered by the list alone; the radio buttons count when there
    // is none. A list with nothing selected also gives -1.
    if (list) return list->currentIndex();
    for (std::size_t i = 0; i < radios.size(); ++i)
        if (radios[i]->isChecked()) return static_cast<int>(i);
    return -1;
}

}  // namespace

frmRptParams::frmRptParams(RptFormDesc desc, RptStart start, std::shared_ptr<RptEngine> engine, QWidget* parent)
    : QDialog(parent), desc_(std::move(desc)), start_(std::move(start)), engine_(std::move(engine)) {
    // -1 means that no layout is chosen yet and the default is to be looked up at OK. chosenFor_
    // ties the choice to one report id, since the form may switch reports.
    chosenUser_ = desc_.useDefault ? std::int16_t(-1) : desc_.reportUserId;
    chosenFor_ = desc_.reportId;
    params_ = desc_.printParams;
    // Draft is switched on by either the print parameters or the description; neither can switch
    // it off for the other.
    params_.bPrintDraft = params_.bPrintDraft || desc_.draft;
    setWindowTitle(QString::fromStdString(desc_.caption));
    setObjectName(QString::fromStdString(desc_.formName));
    // The order matters: RestoreValues works on the controls that build() makes, and the captions
    // are fitted once the texts are in.
    build();
    RestoreValues();
    fitCaptions(this);
    installFormBehaviour(this);
    // Called last, with an empty name, so the hook meets a form that is already filled and can
    // tell this first call from a later change.
    if (desc_.changed) desc_.changed(*this, {});
}

frmRptParams::~frmRptParams() {
    // Hiding the dialog takes the focus off a box, which would report a
    // change to controls already gone.
    desc_.changed = nullptr;
    // Cuts the signals from the children to this form, since QObject deletes the children after
    // this destructor's body has run and the members are gone.
    for (QObject* o : findChildren<QObject*>()) o->disconnect(this);
}

RptEngine* frmRptParams::engine() const {
    // An engine given to the constructor wins over the provided one. The result can be null, and
    // the click handlers test it.
    if (engine_) return engine_.get();
    // the service holds the engine it hands out
    return providedRptEngine().get();
}

std::string reportOptionsFile() {
    // The hook's file wins outright; without a hook the path is worked out here on each call, so
    // it follows a change of data folder or agency.
    if (rptParamHooks().optionsFile) return rptParamHooks().optionsFile();
    quillon::clsRptINI ini;  // beside the program until a data folder is known
    if (!gsDataFolder.empty())
        ini.SetReportFilePath(gsDataFolder, "KalvoDunet", data::AgntServ::GetAgencyNoText(gnDataAgntSno));
    return ini.FilePath();
}

std::string frmRptParams::iniFile() const { return reportOptionsFile(); }

void frmRptParams::ShowYearRange(const std::string& name) {
    // Either name of the range finds it, the one for its start or the one for its end.
    for (auto& c : controls_)
        if (c->param->kind == RptParamKind::YearRange && (c->param->name == name || c->param->name2 == name))
            showYears(*c);
}

// Empty both when no range has this name and when showYears has not yet found any bounds.
std::optional<std::pair<dao::Date, dao::Date>> frmRptParams::yearBounds(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->kind == RptParamKind::YearRange && (c->param->name == name || c->param->name2 == name))
            return c->bounds;
    return std::nullopt;
}

namespace {

}  // namespace

void frmRptParams::startTextYear(Control& c) {
    const RptYearSteps& y = c.param->years;
    // The first year shown is the one that holds the starting date, or today when there is none.
    // With a yearStart that goes back to 1 April, 10 February 2021 gives 1 April 2020.
    const dao::Date start = c.param->from ? c.param->from->dateOnly() : dao::Date::today();
    c.chosen[0] = y.yearStart ? y.yearStart(start) : start;
    c.edit->setText(y.label ? QString::fromStdString(y.label(*c.chosen[0])) : QString());
}

void frmRptParams::stepTextYear(Control& c, int by) {
    // Nothing to step from until startTextYear has set a year.
    if (!c.chosen[0]) return;
    const RptYearSteps& y = c.param->years;
    // The bounds are asked for again at each step, as they may depend on other values of the form.
    // Without any, the step is made unbounded.
    const auto found = y.bounds ? y.bounds(values()) : std::nullopt;
    const std::optional<dao::Date> stepped = yearStepped(*c.chosen[0], by, found);
    if (!stepped) return;
    const dao::Date to = *stepped;
    c.chosen[0] = to;
    c.edit->setText(y.label ? QString::fromStdString(y.label(to)) : QString());
    // Text set by the program is not reported as a change, so the lists that depend on this year
    // are refreshed from here.
    valueChanged(c.param->name);
}

void frmRptParams::showYears(Control& c) {
    const RptYearSteps& y = c.param->years;
    if (!y.bounds) return;
    const auto found = y.bounds(values());
    if (!found) return;  // nothing to step through: the range stays as it was
    // Both bounds are brought to the start of their year, so that chosen values and bounds compare
    // like with like.
    auto kept = [&y](dao::Date d) { return y.yearStart ? y.yearStart(d.dateOnly()) : d.dateOnly(); };
    const dao::Date lo = kept(found->first);
    // Keeps the range from running backwards if the last date falls before the first: the end then
    // equals the start.
    const dao::Date hi = std::max(lo, kept(found->second));
    c.bounds = std::pair{lo, hi};
    // Filling again puts both ends back to the full range, whatever had been stepped to before.
    c.chosen[0] = lo;
    c.chosen[1] = hi;
    for (int i = 0; i < 2; ++i)
        c.yearBox[i]->setText(y.label ? QString::fromStdString(y.label(*c.chosen[i])) : QString());
}

void frmRptParams::stepYear(Control& c, int which, int by) {
    // Index 0 is the start of the range and 1 its end. Nothing moves before showYears has found
    // bounds.
    if (!c.bounds || !c.chosen[which]) return;
    // A step that would pass a bound does nothing.
    const std::optional<dao::Date> stepped = yearStepped(*c.chosen[which], by, c.bounds);
    if (!stepped) return;
    const dao::Date to = *stepped;
    c.chosen[which] = to;
    const RptYearSteps& y = c.param->years;
    c.yearBox[which]->setText(y.label ? QString::fromStdString(y.label(to)) : QString());
}

// Reads the controls afresh on each call. A control that is not offered still gets its name in the
// result, with Null or no ticks, so a query bound by name finds a value for it.
RptParamValues frmRptParams::values() const {
    RptParamValues v;
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!offered(*c)) {
            // Another selection mode: it does not narrow the report.
            if (p.kind == RptParamKind::AccountGrid) v.setTicked(p.name, {});
            else v.set(p.name, dao::Variant(dao::Null));
            if (!p.name2.empty()) v.set(p.name2, dao::Variant(dao::Null));
            continue;
        }
        switch (p.kind) {
        case RptParamKind::DateRange: {
            // A box that yields no date becomes Null, as does a choice with no option picked or a
            // year not yet set.
            const auto f = c->from->date(), u = c->upto->date();
            v.set(p.name, f ? dao::Variant(*f) : dao::Variant(dao::Null));
            if (!p.name2.empty()) v.set(p.name2, u ? dao::Variant(*u) : dao::Variant(dao::Null));
            break;
        }
        case RptParamKind::Choice: {
            const int at = chosenOption(c->radios, c->list);
            v.set(p.name, at >= 0 ? dao::Variant(p.options[static_cast<std::size_t>(at)]) : dao::Variant(dao::Null));
            break;
        }
        case RptParamKind::Check:
            v.set(p.name, c->box->isChecked());
            break;
        case RptParamKind::Text:
            v.set(p.name, c->edit->text().toStdString());
            break;
        case RptParamKind::YearRange:
            v.set(p.name, c->chosen[0] ? dao::Variant(*c->chosen[0]) : dao::Variant(dao::Null));
            v.set(p.name2, c->chosen[1] ? dao::Variant(*c->chosen[1]) : dao::Variant(dao::Null));
            break;
        case RptParamKind::AccountGrid: {
            std::vector<dao::Variant> keys;
            const int current = c->grid->currentRow();
            for (int r = 0; r < c->grid->rowCount(); ++r)
                if (p.currentRowOnly ? r == current : tickedAt(*c, r))
                    keys.push_back(c->keys[static_cast<std::size_t>(r)]);
            v.setTicked(p.name, std::move(keys));
            break;
        }
        default:  // pickers: the code, Null when blank or not a listed name
            v.set(p.name, c->combo->Value());
            break;
        }
    }
    return v;
}

// Puts a saved or given text into a control. A text the control cannot take, such as a date that
// does not parse or an option that is not on the form, leaves it as it was.
void frmRptParams::setValue(const Control& c, const std::string& which, const std::string& t) {
    const RptParam& p = *c.param;
    const QString q = QString::fromStdString(t);
    switch (p.kind) {
    case RptParamKind::DateRange: {
        widgets::DateBox* b = which == p.name ? c.from : c.upto;
        const auto d = widgets::DateBox::parse(q);
        if (d) b->setDate(*d);
        break;
    }
    case RptParamKind::Choice: {
        const auto it = std::find(p.options.begin(), p.options.end(), t);
        if (it == p.options.end()) break;  // an option the form no longer has
        const int at = static_cast<int>(it - p.options.begin());
        if (c.list) c.list->setCurrentIndex(at);
        else c.radios[static_cast<std::size_t>(at)]->setChecked(true);
        break;
    }
    case RptParamKind::Check:
        // "1" is what SaveValues writes; "True" is taken in any letter case. Any other text clears
        // the tick.
        c.box->setChecked(q == "1" || q.compare("True", Qt::CaseInsensitive) == 0);
        break;
    case RptParamKind::Text:
        c.edit->setText(q);
        break;
    case RptParamKind::AccountGrid:
        break;  // ticks are set by fillGrid
    case RptParamKind::YearRange:
        break;  // never remembered: the range comes from the data
    default:
        c.combo->setValue(savedCode(t));
        break;
    }
}

void frmRptParams::RestoreValues() {
    // Description's starting values first, then the DEFAULT_ set, then the
    // values last used: the later one wins where it has a value. The grids
    // are read once at the end, bound with the values restored.
    restoring_ = true;
    std::optional<std::pair<dao::Date, dao::Date>> period;
    if (gRptParamServices) period = gRptParamServices->workingPeriod();
    // Without a service, or without a working period from it, both ends start at today.
    const auto [periodFrom, periodUpto] = period.value_or(std::pair{dao::Date::today(), dao::Date::today()});
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (p.kind == RptParamKind::DateRange) {
            // A zero starting date starts the box blank.
            auto start = [](const std::optional<dao::Date>& d, dao::Date period) -> std::optional<dao::Date> {
                // Three cases: no starting date takes the working period, a zero date gives a
                // blank box, and a real date is used as it stands.
                if (!d) return period;
                return d->isZero() ? std::nullopt : d;
            };
            c->from->setDate(start(p.from, periodFrom));
            c->upto->setDate(start(p.upto, periodUpto));
        } else if (p.kind == RptParamKind::Choice) {
            // A start that is not among the options selects nothing here.
            setValue(*c, p.name, text(p.start));
        } else if (p.kind == RptParamKind::Check) {
            // Empty and Null are ruled out before toBool is asked, and leave the box unticked.
            c->box->setChecked(!p.start.isEmpty() && !p.start.isNull() && p.start.toBool());
        } else if (p.kind == RptParamKind::Text) {
            if (p.stepsYear) startTextYear(*c);
            else c->edit->setText(QString::fromStdString(text(p.start)));
        } else if (c->combo) {
            if (p.kind == RptParamKind::Account) fillAccounts(*c);
            c->combo->clear();
        }
    }

    // From here on saved values replace the starting values set above, for the controls marked to
    // be remembered.
    const std::string file = iniFile();
    const std::string section = desc_.formName;
    // Read without the options file's 254-character limit of GetValue: a
    // long list of ticks must come back whole.
    auto saved = [&](const std::string& n, bool def) {
        return quillon::rptIniRead(file, section, quillon::clsRptINI::KeyOf(n, def));
    };
    std::map<const Control*, std::vector<dao::Variant>> gridTicks;
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!p.remember) continue;
        for (const std::string& n : {p.name, p.name2}) {
            if (n.empty()) continue;
            // The last-used value is tried first and the DEFAULT_ one second, and the first that
            // is not empty ends the search. With "3" last used and "5" as default the control gets
            // "3"; with nothing last used it gets "5".
            for (bool def : {false, true}) {
                const std::string t = saved(n, def);
                if (t.empty()) continue;
                if (p.kind == RptParamKind::AccountGrid) {
                    // Taking the reference creates the entry even when the saved text is just "-".
                    // The grid then receives an empty list of ticks, which unticks its rows,
                    // instead of no list, which would apply the description's start.
                    auto& ticks = gridTicks[c.get()];
                    for (const auto& k : splitList(t))
                        if (!k.empty() && k != "-") ticks.emplace_back(k);
                } else {
                    // The account list follows the values restored before it.
                    if (p.kind == RptParamKind::Account) fillAccounts(*c);
                    setValue(*c, n, t);
                }
                break;
            }
        }
    }
    restoring_ = false;
    // Modes are settled before lists and grids are read, because values() gives Null for controls
    // that are not offered and the queries are bound with those values.
    applyModes();
    for (const auto& c : controls_) {
        if (c->param->kind == RptParamKind::YearRange) showYears(*c);
        if (c->combo && c->param->kind == RptParamKind::Account) fillAccounts(*c);
        if (!c->grid) continue;
        auto it = gridTicks.find(c.get());
        // A null pointer means that nothing was saved, which is not the same as a saved empty
        // list.
        fillGrid(*c, it == gridTicks.end() ? nullptr : &it->second);
    }
}

// Writes the last-used set, or the DEFAULT_ set when asDefault is true. A date, text or picker
// that is not offered is written blank, and RestoreValues passes over blanks.
void frmRptParams::SaveValues(bool asDefault) {
    const std::string file = iniFile();
    const std::string section = desc_.formName;
    const RptParamValues v = values();
    auto put = [&](const std::string& n, const std::string& value) {
        quillon::rptIniWrite(file, section, quillon::clsRptINI::KeyOf(n, asDefault), value);
    };
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        // Year ranges are left out, as setValue would not take them back.
        if (!p.remember || p.kind == RptParamKind::YearRange) continue;
        switch (p.kind) {
        case RptParamKind::DateRange:
            for (const std::string& n : {p.name, p.name2}) {
                if (n.empty()) continue;
                const dao::Variant d = v.value(n);
                // Written as day, month, year text, which setValue parses again; a missing date is
                // written blank.
                put(n, d.isDate() ? d.toDate().toDmy() : std::string());
            }
            break;
        case RptParamKind::Check:
            put(p.name, !v.value(p.name).isNull() && v.value(p.name).toBool() ? "1" : "0");
            break;
        case RptParamKind::AccountGrid: {
            // "-" keeps "nothing ticked" apart from "never saved".
            std::string list;
            for (const auto& k : v.ticked(p.name)) {
                if (!list.empty()) list += ',';
                list += text(k);
            }
            put(p.name, list.empty() ? "-" : list);
            break;
        }
        default:
            put(p.name, text(v.value(p.name)));
            break;
        }
    }
}

// The values a grid or list is bound with, as one text.
std::string frmRptParams::boundText(const Control& c) const {
    const RptParamValues v = values();
    std::string out;
    // Names and values are joined in a fixed order, with a control character after each pair so
    // that neighbouring values cannot run together. Equal texts mean that the grid would be bound
    // with the same values.
    for (const std::string& n : c.uses) out += n + '=' + text(v.value(n)) + '\x1f';
    return out;
}

// Reads the rows and sets their ticks. When saved is given it alone decides the ticks, even if
// empty; when null, the earlier ticks (with keepTicks) or the description's start decide.
void frmRptParams::fillGrid(Control& c, const std::vector<dao::Variant>* saved) {
    const RptParam& p = *c.param;
    QTableWidget* g = c.grid;
    // Kept for refreshFor, which skips a grid whose bound values have not changed.
    c.lastBound = boundText(c);
    // A row already shown keeps its tick; a row new to the grid takes the
    // saved ticks when there are any, else the description's start.
    std::map<std::string, bool> shown;
    // Must come before the grid and its keys are cleared below. Ticks are remembered by key, not
    // by row, so they follow an account that moves to another place in the list.
    if (p.keepTicks)
        for (int r = 0; r < g->rowCount(); ++r) shown[text(c.keys[static_cast<std::size_t>(r)])] = tickedAt(c, r);
    g->setRowCount(0);
    c.keys.clear();
    // Left empty for a grid filled at once; tickedAt and tickAll take that as the sign to read the
    // table's own items.
    c.made.clear();
    c.ticks.clear();
    c.cells.clear();
    // A lazy grid records its keys and ticks now and creates the table items when rows come into
    // view. A description that supplies row keys is handled this way even without rowsAsShown.
    const bool lazy = p.rowsAsShown || p.rowKeys;
    auto tickOf = [&](const dao::Variant& key) {
        if (saved)
            return std::any_of(saved->begin(), saved->end(), [&](const dao::Variant& t) { return sameKey(t, key); });
        // A key that was not shown before falls through to the description's start.
        if (auto it = shown.find(text(key)); p.keepTicks && it != shown.end()) return it->second;
        return p.tickAllAtStart;
    };
    auto addRow = [&](const dao::Variant& key, const std::function<dao::Variant(const std::string&)>& value) {
        c.keys.push_back(key);
        if (lazy) {
            // Kept until the row comes into view.
            c.ticks.push_back(tickOf(key) ? 1 : 0);
            c.made.push_back(0);
            if (!p.rowKeys) {
                // Copied now, because the recordset has moved on and been closed by the time the
                // row is shown. With rowKeys there is nothing to copy: makeRows asks for the
                // values later.
                std::vector<dao::Variant> row;
                row.reserve(p.query.columns.size());
                for (const auto& col : p.query.columns) row.push_back(value(col.name));
                c.cells.push_back(std::move(row));
            }
            return;
        }
        const int r = g->rowCount();
        g->insertRow(r);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(tickOf(key) ? Qt::Checked : Qt::Unchecked);
        g->setItem(r, 0, tick);
        for (std::size_t i = 0; i < p.query.columns.size(); ++i) {
            const auto& col = p.query.columns[i];
            QTableWidgetItem* item = cell(dao::formatColumn(col, value(col.name)));
            item->setTextAlignment(Qt::AlignVCenter | columnAlignment(col));
            // Grid column 0 holds the tick, so column i of the query stands in grid column i + 1.
            g->setItem(r, static_cast<int>(i) + 1, item);
        }
    };
    if (p.rowKeys) {
        // The values that gave the keys are kept, so rows made later on scrolling are worked out
        // from the same values even if the form has changed since.
        c.filledWith = values();
        for (const dao::Variant& key : p.rowKeys(c.filledWith)) addRow(key, {});
    } else if (p.computedRows) {
        for (const dao::RowValues& row : p.computedRows(values())) {
            auto value = [&](const std::string& n) {
                // A column that the computed row does not hold shows as Null.
                const auto it = row.find(n);
                return it == row.end() ? dao::Variant(dao::Null) : it->second;
            };
            addRow(value(p.key), value);
        }
    } else {
        dao::Database* db = p.database ? p.database : &gdbAgent;
        if (!db || !*db || !db->isOpen()) return;
        // Fixed program values go in first; a form value of the same name replaces them.
        dao::QueryParams bound = p.programValues;
        const RptParamValues v = values();
        for (const std::string& n : c.uses) bound[n] = v.value(n);
        dao::Recordset rs = dao::openQuery(*db, p.query, bound);
        for (; !rs.eof(); rs.moveNext())
            addRow(rs.value(p.key), [&](const std::string& n) {
                // A column with a function of its own is worked out from the current record and
                // the form's values; the others are read straight from the record.
                const auto worked = p.computed.find(n);
                return worked == p.computed.end() ? rs.value(n) : worked->second(rs, v);
            });
        rs.close();
    }
    if (lazy) {
        // The table gets its full row count at once, so the scroll bar is right although just the
        // first rows have items.
        g->setRowCount(static_cast<int>(c.keys.size()));
        makeRows(c, 0, kGridFirstRows);
    }
    if (g->rowCount() > 0) g->setCurrentCell(0, p.currentRowOnly ? 1 : 0);
    // Where the current row is the answer, an empty grid offers nothing to choose and is switched
    // off.
    if (p.currentRowOnly) g->setEnabled(g->rowCount() > 0);
    if (c.count)
        c.count->setText(QString::fromStdString(desc_.gridCount) + QString::number(g->rowCount()));
    // Captions may depend on the form's values, so they are set again at each fill. A column name
    // the query does not have is ignored.
    if (p.captionsOf)
        for (const auto& [column, caption] : p.captionsOf(values()))
            for (std::size_t i = 0; i < p.query.columns.size(); ++i)
                if (p.query.columns[i].name == column)
                    g->model()->setHeaderData(static_cast<int>(i) + 1, Qt::Horizontal, QString::fromStdString(caption));
    keepColumnsInView(g);
    // OK is available while there are rows, and comes back when a later fill finds some.
    if (p.okNeedsRows && cmdOk) cmdOk->setEnabled(g->rowCount() > 0);
    // Called last, so the hook sees the finished rows, ticks and captions.
    if (p.filled) p.filled(*this);
}

// Creates the items of rows first up to but not including last, with both limits cut to the grid.
// Rows already made are skipped, so a tick changed by the user is not overwritten.
void frmRptParams::makeRows(Control& c, int first, int last) {
    const RptParam& p = *c.param;
    QTableWidget* g = c.grid;
    first = std::max(first, 0);
    last = std::min(last, static_cast<int>(c.made.size()));
    std::vector<int> rows;
    for (int r = first; r < last; ++r)
        if (!c.made[static_cast<std::size_t>(r)]) rows.push_back(r);
    if (rows.empty()) return;
    std::vector<dao::RowValues> worked;
    if (p.rowKeys) {
        std::vector<dao::Variant> keys;
        for (int r : rows) keys.push_back(c.keys[static_cast<std::size_t>(r)]);
        // All missing rows are asked for in one call. The answer must follow the order of the
        // keys, as row and values are matched by position; rows beyond its end show Null.
        worked = p.rowsOfKeys ? p.rowsOfKeys(c.filledWith, keys) : std::vector<dao::RowValues>{};
    }
    for (std::size_t at = 0; at < rows.size(); ++at) {
        const auto r = static_cast<std::size_t>(rows[at]);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        tick->setCheckState(c.ticks[r] ? Qt::Checked : Qt::Unchecked);
        g->setItem(rows[at], 0, tick);
        for (std::size_t i = 0; i < p.query.columns.size(); ++i) {
            const auto& col = p.query.columns[i];
            dao::Variant v(dao::Null);
            if (!p.rowKeys) {
                v = c.cells[r][i];
            } else if (at < worked.size()) {
                if (const auto it = worked[at].find(col.name); it != worked[at].end()) v = it->second;
            }
            QTableWidgetItem* item = cell(dao::formatColumn(col, v));
            item->setTextAlignment(Qt::AlignVCenter | columnAlignment(col));
            g->setItem(rows[at], static_cast<int>(i) + 1, item);
        }
        // From now on the table's item holds the tick, and c.ticks is no longer read for this row.
        c.made[r] = 1;
        // The swap gives the memory back, which clear() need not do. The values are not needed
        // again, since the row is never made twice between fills.
        if (!p.rowKeys) std::vector<dao::Variant>().swap(c.cells[r]);
    }
}

// The rows in view, and a page beyond them, made.
void frmRptParams::makeShownRows(Control& c) {
    QTableWidget* g = c.grid;
    const int top = std::max(g->rowAt(0), 0);
    // rowAt gives -1 when the rows end above the bottom of the view. A whole page from the top is
    // then asked for, and makeRows cuts it to the rows there are.
    int bottom = g->rowAt(g->viewport()->height() - 1);
    if (bottom < 0) bottom = top + kGridFirstRows;
    makeRows(c, top, bottom + kGridFirstRows / 2);
    // The current row may lie outside the view; the space key in eventFilter needs its tick item.
    if (g->currentRow() >= 0) makeRows(c, g->currentRow(), g->currentRow() + 1);
}

// The tick lives in c.ticks until the row is made and in the table item afterwards. Reading the
// item alone would miss the ticks of rows not yet scrolled to.
bool frmRptParams::tickedAt(const Control& c, int row) {
    const auto r = static_cast<std::size_t>(row);
    if (r < c.made.size() && !c.made[r]) return c.ticks[r] != 0;
    const QTableWidgetItem* tick = c.grid->item(row, 0);
    return tick && tick->checkState() == Qt::Checked;
}

void frmRptParams::tickAll(Control& c, bool on) {
    QTableWidget* g = c.grid;
    for (int r = 0; r < g->rowCount(); ++r) {
        const auto at = static_cast<std::size_t>(r);
        // The same split as in tickedAt: a row not yet made takes the tick in c.ticks, and
        // makeRows carries it over to the item.
        if (at < c.made.size() && !c.made[at]) c.ticks[at] = on ? 1 : 0;
        else if (QTableWidgetItem* tick = g->item(r, 0)) tick->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
}

// Keys of all rows, ticked or not, in grid order. Empty when no grid has this name.
std::vector<dao::Variant> frmRptParams::gridKeys(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name && c->grid) return c->keys;
    return {};
}

void frmRptParams::RefillGrid(const std::string& name) {
    // No saved list is passed, so ticks survive just where the description has keepTicks.
    for (auto& c : controls_)
        if (c->param->name == name && c->grid) fillGrid(*c, nullptr);
}

void frmRptParams::fillAccounts(Control& c) {
    const RptParam& p = *c.param;
    widgets::QDBCombo* combo = c.combo;
    // The choice stays when the new rows still list it.
    const dao::Variant was = combo->Value();
    dao::Database* db = p.database ? p.database : &gdbAgent;
    if (!db || !*db || !db->isOpen()) return;
    dao::QueryParams bound = p.programValues;
    const RptParamValues v = values();
    // Bound with the values of this moment. A deferred list keeps its own copy of them and of the
    // query, and reads the database when it is first needed.
    for (const std::string& n : c.uses) bound[n] = v.value(n);
    // A list another mode offers (hidden) is read when it is first needed.
    if (offered(c)) combo->setRecordSource(dao::openQuery(*db, p.query, bound));
    else combo->setDeferredSource([db, query = p.query, bound] { return dao::openQuery(*db, query, bound); });
    if (!was.isNull()) combo->setValue(was);
}

// Both conditions must hold, the one on a check box and the one on a choice; a control that names
// neither is always offered.
bool frmRptParams::offered(const Control& c) const {
    const RptParam& p = *c.param;
    if (!p.whenCheck.empty()) {
        for (const auto& other : controls_) {
            if (other->param->kind != RptParamKind::Check || other->param->name != p.whenCheck) continue;
            // A box that is itself not offered counts as unticked, however it stands, so modes can
            // depend on one another. The chain of whenCheck names must not lead back to its start,
            // or this call would not end.
            const bool ticked = other->box && other->box->isChecked() && offered(*other);
            // With whenTicked false the control is offered while the box is unticked.
            if (ticked != p.whenTicked) return false;
            break;
        }
    }
    if (p.whenChoice.empty()) return true;
    for (const auto& other : controls_) {
        const RptParam& o = *other->param;
        if (o.kind != RptParamKind::Choice || o.name != p.whenChoice) continue;
        const int at = chosenOption(other->radios, other->list);
        // With no option chosen, none of the controls that depend on the choice is offered.
        if (at < 0) return false;
        const std::string& chosen = o.options[static_cast<std::size_t>(at)];
        return std::find(p.whenOptions.begin(), p.whenOptions.end(), chosen) != p.whenOptions.end();
    }
    return true;  // no such choice on the form: always offered
}

bool frmRptParams::offered(const std::string& name) const {
    for (const auto& c : controls_)
        if (c->param->name == name || (!c->param->name2.empty() && c->param->name2 == name)) return offered(*c);
    // A name that is not on the form is not offered.
    return false;
}

void frmRptParams::applyModes() {
    // Clearing a picker of another mode must not refill lists one by one.
    const bool was = restoring_;
    restoring_ = true;
    // The controls going off are hidden before those coming on are shown:
    // a control shown lays the form out at once, and with both modes' rows
    // in view for a moment the form would grow and never give the room back.
    for (const bool on : {false, true}) {
        for (const auto& c : controls_) {
            // Controls without a condition are never touched. The others are handled in one of the
            // two passes, the one that matches their state.
            if ((c->param->whenChoice.empty() && c->param->whenCheck.empty()) || offered(*c) != on) continue;
            if (!on && c->combo) c->combo->clear();
            for (QWidget* w : c->widgets) {
                // With whenGreys a control that is not offered stays in sight but disabled, so the
                // form keeps its shape.
                w->setVisible(on || c->param->whenGreys);
                w->setEnabled(on);
            }
        }
    }
    // Put back to what it was, not to false, so a caller that had silenced changes keeps them
    // silenced.
    restoring_ = was;
}

void frmRptParams::valueChanged(const std::string& name) {
    // Values set while the form restores or switches modes refresh nothing one by one; the caller
    // refreshes once at the end.
    if (restoring_) return;
    // Refreshed first, so the hook finds lists and grids that already match the new value.
    refreshFor(name);
    if (desc_.changed) desc_.changed(*this, name);
}

void frmRptParams::setParamValue(const std::string& name, const dao::Variant& v) {
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        // The first control with this name, as its first or second, takes the value and the search
        // ends there. An unknown name does nothing.
        if (p.name != name && (p.name2.empty() || p.name2 != name)) continue;
        // Null, empty and a zero date all blank the box; the name tells which end of the range is
        // meant.
        if (p.kind == RptParamKind::DateRange && (v.isNull() || v.isEmpty() || (v.isDate() && v.toDate().isZero()))) {
            (name == p.name ? c->from : c->upto)->setDate(std::nullopt);
            valueChanged(name);
        } else if (c->combo && (v.isNull() || v.isEmpty())) {
            c->combo->clear();
        } else if (p.kind == RptParamKind::DateRange && v.isDate()) {
            (name == p.name ? c->from : c->upto)->setDate(v.toDate().dateOnly());
            valueChanged(name);
        } else {
            setValue(*c, name, text(v));
            // A box set from the program tells nobody by itself.
            if (p.kind == RptParamKind::Text) valueChanged(name);
        }
        return;
    }
}

// Brings the form in line with one changed value. If the value steers a mode, the whole form is
// gone through; otherwise just the controls that use this name are.
void frmRptParams::refreshFor(const std::string& name) {
    bool modes = false;
    for (const auto& c : controls_)
        if (c->param->whenChoice == name || c->param->whenCheck == name) modes = true;
    if (modes) {
        applyModes();
        // A mode change may have cleared any picker: every list is read again,
        // but a grid whose bound values all stayed keeps its rows and ticks (a
        // choice that only swaps the buttons shown); one that names none is read.
        for (auto& c : controls_) {
            if (c->combo && c->param->kind == RptParamKind::Account) fillAccounts(*c);
            if (c->grid && (c->uses.empty() || boundText(*c) != c->lastBound)) fillGrid(*c, nullptr);
            if (c->param->kind == RptParamKind::YearRange) showYears(*c);
        }
        // The loop above has covered the controls that use this name as well.
        return;
    }
    for (auto& c : controls_) {
        // Controls that are not bound with this value stay untouched.
        if (!c->uses.count(name)) continue;
        // A value left as it was (a box that only lost the focus) reads nothing again.
        if (c->grid && boundText(*c) != c->lastBound) RefillGrid(c->param->name);
        else if (c->combo) fillAccounts(*c);
        else if (c->param->kind == RptParamKind::YearRange) showYears(*c);
    }
}

bool frmRptParams::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* grid = qobject_cast<QTableWidget*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        // Space turns the tick of the current row from whichever column has the focus. Returning
        // true keeps the key from the table, which could otherwise turn the tick back.
        if (grid && key->key() == Qt::Key_Space && grid->currentRow() >= 0) {
            if (QTableWidgetItem* tick = grid->item(grid->currentRow(), 0))
                tick->setCheckState(tick->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
            return true;
        }
        const QString typed = key->text();
        const bool printable = typed.size() == 1 && typed[0].isPrint() && !typed[0].isSpace();
        for (const auto& c : controls_) {
            // Applies to a choice shown as a list whose description maps typed characters to
            // options; other widgets get their keys unchanged.
            if (!printable || !c->list || c->list != watched || !c->param->typedOption) continue;
            const int option = c->param->typedOption(typed[0].toLatin1());
            // A negative answer means that the character stands for no option, and the key goes on
            // to the usual handling.
            if (option < 0) break;
            c->list->setCurrentIndex(option);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Stops at the first thing wrong, shows one message, moves the focus there and returns false.
// Controls that are not offered are passed over, so a hidden box cannot block OK.
bool frmRptParams::check() {
    const RptParamValues v = values();
    auto refuse = [](const std::string& message, QWidget* at, int style = -1) {
        // A style below zero stands for the usual exclamation box.
        widgets::MsgBox(message, style >= 0 ? style : widgets::msgbox::OKOnly | widgets::msgbox::Exclamation,
                        widgets::kProgramTitleCaps);
        if (at) at->setFocus();
        return false;
    };
    for (const auto& c : controls_) {
        const RptParam& p = *c->param;
        if (!offered(*c)) continue;
        switch (p.kind) {
        case RptParamKind::DateRange: {
            for (widgets::DateBox* b : {c->from, c->upto}) {
                // A parameter without a second name is a single date, and its second box is not
                // checked.
                if (b == c->upto && p.name2.empty()) continue;
                // Blank is a matter of allowBlank; anything typed must be a valid date even where
                // blank is allowed.
                if (b->isBlank() ? !p.allowBlank : !b->isValidDate()) {
                    b->selectAll();
                    return refuse(p.badDateMessage, b);
                }
            }
            if (p.lenientDates) break;
            const auto f = c->from->date(), u = c->upto->date();
            // Tested when both ends have a date. Equal dates pass, as a range of one day.
            if (!p.name2.empty() && f && u && *f > *u) return refuse("The From date is after the Upto date.", c->from);
            break;
        }
        case RptParamKind::AccountGrid:
            // OK then does nothing and shows no message; this comes before emptyMessage, which
            // would otherwise speak.
            if (p.emptyDoesNothing && c->grid->rowCount() == 0) return false;
            if (!p.emptyMessage.empty() && c->grid->rowCount() == 0)
                return refuse(p.emptyMessage, nullptr, widgets::msgbox::OKOnly);
            if (p.atLeastOne && v.ticked(p.name).empty()) return refuse("Tick at least one account.", c->grid);
            break;
        case RptParamKind::Choice:
        case RptParamKind::Check:
        case RptParamKind::Text:
        case RptParamKind::YearRange:  // the order of the years is the description's own check
            break;
        default: {
            const std::string caption = plainCaption(p.caption);
            // Text that matches no row of the list. Blanks alone count as an empty box.
            const bool unmatched = !c->combo->text().trimmed().isEmpty() && !c->combo->IsMatched();
            // Blank is no way out of a required picker: its message never offers it.
            if (p.required && (unmatched || v.value(p.name).isNull())) {
                if (!p.requiredMessage.empty()) return refuse(p.requiredMessage, c->combo, desc_.validateStyle);
                return refuse("Choose " + caption + (unmatched ? " from the list." : "."), c->combo);
            }
            if (unmatched) return refuse("Choose " + caption + " from the list, or leave it blank.", c->combo);
            break;
        }
        }
    }
    // The description's own check runs last, on values whose controls have each passed; an empty
    // message means that it agrees.
    if (desc_.validate) {
        const std::string message = desc_.validate(v);
        if (!message.empty()) return refuse(message, nullptr, desc_.validateStyle);
    }
    return true;
}

void frmRptParams::cmdOk_Click() {
    if (!check()) return;
    // Saved before the engine and the layout are settled, so the entries are remembered even if
    // the chooser is then cancelled.
    SaveValues();
    RptEngine* e = engine();
    if (!e) {
        widgets::MsgBox("The report engine is not ready.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    RptRequest request;
    request.values = values();
    request.engine = e;
    // A plain pointer, as is the engine's: a form from ShowRptParams is gone once that call
    // returns, so the request must not be used after that.
    request.form = this;
    request.id = definitionToPrint();
    // Changes the form's own parameters, so preview also stays on for later runs of a form kept
    // open.
    if (desc_.forcePreview) params_.bPrintToScreen = true;
    request.params = params_;
    if (request.id.nRptUserId < 0) {  // neither fixed by the form nor chosen earlier
        request.id.nRptUserId = 0;
        // The chooser opens when the engine finds no default. User id 0 is where both begin, in
        // place of the -1 that asked for the search.
        if (!e->defaultDefinition(request.id) && !e->chooseDefinition(request.id, true, this))
            return;  // the chooser was cancelled: nothing prints, the form stays as it was
        if (desc_.keepFirstLayout) {
            // Later OKs on a form kept open then reuse this layout, as long as the report id stays
            // the same.
            chosenUser_ = request.id.nRptUserId;
            chosenFor_ = request.id.nRptID;
        }
    }
    // A modeless form is out of the way while its report runs.
    const bool hideWhileRunning = desc_.keepOpen && !isModal() && isVisible();
    if (hideWhileRunning) hide();
    // Back on the screen also when the run stops on an error: a hidden form would be lost.
    const auto showAgain = qScopeGuard([this, hideWhileRunning] {
        if (hideWhileRunning) show();
    });
    if (start_) start_(request);
    if (!desc_.keepOpen) accept();
}

void frmRptParams::cmdDefine_Click() {
    RptEngine* e = engine();
    if (!e) return;
    quillon::clsRptID id;
    id.nRptID = currentReportId();
    id.nRptSubID = desc_.reportSubId;
    id.bDraftType = desc_.draft;
    // The earlier choice is offered again just for the report it was made for; another report
    // starts from 0.
    id.nRptUserId = chosenUser_ >= 0 && chosenFor_ == id.nRptID ? chosenUser_ : 0;
    // The choice is kept when the dialog is confirmed; a cancel leaves the earlier one in force.
    if (e->chooseDefinition(id, false, this)) {
        chosenUser_ = id.nRptUserId;
        chosenFor_ = id.nRptID;
    }
}

std::int16_t frmRptParams::currentReportId() const {
    // The report can change with the form's values, which is why a chosen layout is stored along
    // with its id.
    return desc_.reportIdOf ? desc_.reportIdOf(values()) : desc_.reportId;
}

void frmRptParams::cmdPrintSetup_Click() {
    // Written back only when confirmed; kept for every later OK.
    RptEngine* e = engine();
    if (!e) return;
    // Page setup works on the layout that OK would print at this moment.
    const quillon::clsRptID printed = definitionToPrint();
    if (!desc_.setupLooksUpAgain) {
        e->pageControlFor(params_, printed, this);
        return;
    }
    // Dropping the choice makes the next OK search for the default again. A form that does not use
    // the default keeps its layout.
    if (pageSetupKeepsPrinter(*e, params_, this, &printed) && desc_.useDefault) chosenUser_ = -1;
}

quillon::clsRptID frmRptParams::definitionToPrint() const {
    // As OK would take it; user -1: the default the engine finds for the printer.
    quillon::clsRptID id;
    id.nRptID = currentReportId();
    id.nRptSubID = desc_.reportSubId;
    id.bDraftType = desc_.draft;
    // Order of precedence: a layout fixed by the form's values, then one chosen for this same
    // report, then -1 for a search. An answer of 0 or less from userIdOf fixes nothing.
    if (const std::int16_t fixed = desc_.userIdOf ? desc_.userIdOf(values()) : 0; fixed > 0)
        id.nRptUserId = fixed;
    else if (chosenUser_ >= 0 && chosenFor_ == id.nRptID)
        id.nRptUserId = chosenUser_;
    else
        id.nRptUserId = -1;
    return id;
}

void frmRptParams::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // Sizing is done once, at the first show by the program. Spontaneous events come from the
    // window system, such as a window restored from its icon, and must not undo the user's own
    // sizing.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    for (const auto& c : controls_)
        if (c->grid) keepColumnsInView(c->grid);
    FitFormAtLoad(this);
    // Not every window manager gives a new window the keyboard: the form asks
    // for it, typing going to its first box.
    if (!focusWidget()) focusNextChild();
    activateWindow();
}

void frmRptParams::keyPressEvent(QKeyEvent* e) {
    // Ctrl+Enter prints from anywhere on the form (Enter alone moves on).
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && (e->modifiers() & Qt::ControlModifier)) {
        cmdOk_Click();
        return;
    }
    QDialog::keyPressEvent(e);
}

void ShowRptParams(const RptFormDesc& desc, RptStart start, QWidget* parent) {
    // No engine is passed, so engine() asks the provided service whenever it needs one. The call
    // returns when the form is closed.
    frmRptParams form(desc, std::move(start), nullptr, parent);
    form.exec();
}

frmRptParams* OpenRptParams(const RptFormDesc& desc, RptStart start, QWidget* parent) {
    auto* form = new frmRptParams(desc, std::move(start), nullptr, parent);
    // The form deletes itself when closed, so the caller must neither delete it nor use the
    // returned pointer after that.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->setModal(false);
    form->show();
    return form;
}

}  // namespace kd::ui
