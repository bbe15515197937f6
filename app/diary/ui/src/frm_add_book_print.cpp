/*
 * Lets the user print an address book as a report or as mail labels, chosen in a parameter form.
 * addBookPrint builds the form description and a start callback around one shared AbpState, so
 * validation, the Options button and printing see the same job and label settings. Once a request
 * has passed validation, the callback saves the book, builds the chosen report and hands it to the
 * request. PrintAddressBook runs the form modally and returns the flag that the callback set.
 */
#include <diary/frm_add_book_print.h>

#include <diary/pr_add_book.h>

#include <letters/frm_pr_mail_options.h>
#include <letters/label_layout.h>
#include <letters/label_packing.h>
#include <letters/pr_mail_l.h>

#include <kd/data/databases.h>
#include <kd/data/genehelp.h>
#include <kd/data/work_tables.h>

#include <widgets/messages.h>

#include <dao/text.h>

#include <QPushButton>

#include <cstdlib>
#include <optional>
#include <utility>

namespace kd::diary {

namespace {

constexpr std::int16_t kAbpAddBookRpt = 95;
constexpr std::uint8_t kAbpCategoryHelp = 42;
constexpr const char* kAbpOptionsButton = "cmdOptions";

// Shared by the form's callbacks through a shared_ptr, so it lives as long as the last of them or
// the returned printed flag.
struct AbpState {
    AddBookPrintJob job;
    letters::LabelSettingsOpener opener;
    bool printed = false;
};

bool abpLabelChosen(const ui::RptParamValues& v) { return v.text(kAddBookPrintChoice) == kAddBookPrintLabel; }

// Labels across as last saved in the label dialog; none when no number above 0 is stored.
std::optional<int> abpStoredLabelAcross()
{
    const std::string v = dao::trim(letters::labelOptionsIni().GetValue("LabelAcross"));
    // Four characters at most keep atoi well inside int. "3" gives 3, while "0", "abc" and "12345"
    // all count as nothing stored.
    if (v.empty() || v.size() > 4) return std::nullopt;
    const int n = std::atoi(v.c_str());
    if (n <= 0) return std::nullopt;
    return n;
}

// The labels and, behind them, the work table their rows are read from: it
// goes only after the labels have closed their rows.
struct AbpLabelRun {
    // Members are destroyed in reverse order of declaration, so table must stay declared before
    // labels.
    data::WorkTable table;
    letters::clsPrMailL labels;
    explicit AbpLabelRun(data::TableDesc desc) : table(gdbPos, data::kRptWorkTablePrefix, std::move(desc)) {}
};

quillon::RptIPrintPtr abpLabels(const std::vector<AddBookPrintRow>& rows, int across)
{
    auto run = std::make_shared<AbpLabelRun>(addBookRowsDesc());
    // The rows must be in the work table before the query below opens, because a snapshot does not
    // pick up rows added later.
    fillAddBookRows(gdbPos, run->table.name(), rows);
    // The label class takes these rows as they are; it has no city to print.
    run->labels.GetSource(gdbPos.openRecordset("SELECT Indv_Name, Indv_Add1, Indv_Add2, Indv_Add3, Indv_Add4 FROM " +
                                                   dao::bracketName(run->table.name()) + " ORDER BY Seq",
                                               dao::RecordsetType::Snapshot, dao::opt::ReadOnly),
                          letters::MailRowKind::Individual);
    run->labels.GetLabelAcross(static_cast<std::uint8_t>(across));
    // The pointer leads to the labels but shares ownership of the whole run, so the work table
    // lasts until the last holder lets the report go.
    return std::shared_ptr<letters::clsPrMailL>(run, &run->labels);
}

}  // namespace

AddBookPrint addBookPrint(AddBookPrintJob job)
{
    auto st = std::make_shared<AbpState>();
    st->job = std::move(job);

    ui::RptFormDesc d;
    d.formName = kFrmAddBookPrint;
    d.caption = "Print options";
    d.reportId = kAbpAddBookRpt;
    d.choice(kAddBookPrintChoice, "", {kAddBookPrintReport, kAddBookPrintLabel});
    d.last().start = std::string(kAddBookPrintReport);
    // Report at every opening.
    d.last().remember = false;
    d.showOption(kAddBookPrintReport, "&Report").showOption(kAddBookPrintLabel, "&Label");
    // A definition chosen for one of the two holds for that one only: the
    // other is looked up afresh, never printed on definition 0 unasked.
    d.reportIdOf = [](const ui::RptParamValues& v) -> std::int16_t {
        return abpLabelChosen(v) ? letters::kRptMailLabel : kAbpAddBookRpt;
    };
    d.validateStyle = widgets::msgbox::OKOnly;
    d.validate = [st](const ui::RptParamValues& v) -> std::string {
        if (st->job.rows.empty()) return "Select at least one record  ";
        // Settings changed in this session's dialog are enough; otherwise a usable stored count is
        // required. An empty string lets the print go ahead.
        if (abpLabelChosen(v) && !st->opener.bLabelSettingsChanged && !abpStoredLabelAcross())
            return "You Must Set the Label Settings";
        return {};
    };
    d.buttons.push_back({kAbpOptionsButton, "&Options..", [st](ui::frmRptParams& form) {
                             letters::openLabelOptions(&form, st->opener);
                         }});
    d.changed = [](ui::frmRptParams& form, const std::string& name) {
        if (name.empty() && form.cmdOk) form.cmdOk->setText("O&k");
        // Options applies to labels alone, so the button follows the current choice.
        if (QPushButton* b = form.button(kAbpOptionsButton)) b->setEnabled(abpLabelChosen(form.values()));
    };

    ui::RptStart start = [st](ui::RptRequest& request) {
        // Every refusal is behind us: the book's changes are saved, then it prints.
        if (st->job.saveBook && !st->job.saveBook()) return;
        quillon::RptIPrintPtr report;
        try {
            if (abpLabelChosen(request.values)) {
                // A changed count above 0 wins over the stored one. If the dialog changed but left
                // 0, and nothing is stored, validation still passes and the labels go 1 across.
                int across = st->opener.bLabelSettingsChanged && st->opener.nLabelAcross > 0
                                 ? st->opener.nLabelAcross
                                 : abpStoredLabelAcross().value_or(1);
                report = abpLabels(st->job.rows, across);
            } else {
                auto book = std::make_shared<clsPrAddBook>();
                book->setRows(st->job.rows);
                book->GetHCategory(
                    data::modComnNscL::GetHelpDesc(kAbpCategoryHelp, static_cast<std::int16_t>(st->job.category), false));
                book->PrintCategoryHead(st->job.category != kAddBookAllCategories);
                report = book;
            }
        } catch (const std::exception& e) {
            widgets::MsgBox(std::string("The address book could not be printed.\n") + e.what(),
                            widgets::msgbox::Critical | widgets::msgbox::OKOnly, widgets::kProgramTitleCaps);
            return;
        }
        // Set once the report has been built, just before it is handed over; it does not tell
        // whether the output finished.
        st->printed = true;
        request.print(report);
    };
    // The flag pointer owns the whole state, so it can still be read after the form and its
    // callbacks are gone.
    return {std::move(d), std::move(start), std::shared_ptr<const bool>(st, &st->printed)};
}

bool PrintAddressBook(QWidget* parent, AddBookPrintJob job, std::shared_ptr<ui::RptEngine> engine)
{
    AddBookPrint print = addBookPrint(std::move(job));
    ui::frmRptParams form(std::move(print.desc), std::move(print.start), std::move(engine), parent);
    form.exec();
    // Moving desc and start into the form leaves the printed pointer intact, and exec has returned
    // by now, so the flag is final.
    return *print.printed;
}

}  // namespace kd::diary
