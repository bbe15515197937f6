/*
 * Lets the user import another database file into the open agency, rehearsing the import before
 * writing anything. StartConversion drives the sequence: it opens the source through opener_, runs
 * RunImport dry, puts the counts in a question, has the files copied and runs RunImport again on
 * the same source. Both runs report back through progress, which moves the bar and the label, and
 * showSummary replaces the list after each. busy_ locks the controls while a run is under way and
 * is released before a message box opens.
 */
#include <upkeep/conversion_form.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/paths.h>
#include <ui/common_pickers.h>

#include <widgets/messages.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace kd::upkeep {

namespace {

// The import's boxes name the file it reads and the program it reads into
// (the title came from the sister program's window, with the source left out).
std::string cnvTitle(const std::string& path)
{
    // For a path ending in old.mdb the title reads "Data Import from old.mdb to" and the program's
    // title; with an empty path, as when nothing was chosen, the "from" part drops out.
    const std::string name = QFileInfo(QString::fromStdString(path)).fileName().toStdString();
    return (name.empty() ? std::string("Data Import") : "Data Import from " + name) + " to " + widgets::kProgramTitle;
}
constexpr const char* kCnvCaption = "Conversion";

// The names given here are the keys by which the constructor finds its controls, so a rename must
// be made in both places. The two holders start empty and receive the progress bar and the summary
// list.
const ui::FormDesc& cnvDesc()
{
    static const ui::FormDesc d = ui::FormDesc()
                                      .section({}, 1)
                                      .field("", "Data Path", "TxtDataPath")
                                      .label("Label2")
                                      .button("CmdSelectDataPath", "...")
                                      .beside()
                                      .holder("fraProgress")
                                      .section({}, 1)
                                      .note("", "Label1")
                                      .holder("fraSummary")
                                      .bar()
                                      .button("cmdStartConversion", "Start Conversion")
                                      .pushedRight()
                                      .button("cmdClose", "Close");
    return d;
}

// The readers' reasons are bare clauses; shown to the user each ends as a sentence.
std::string cnvSentence(std::string why)
{
    // "file is locked" becomes "file is locked." while a reason that already ends in a stop, an
    // exclamation or a question mark is kept. The empty test comes first because back() on an
    // empty string is undefined.
    if (!why.empty() && why.back() != '.' && why.back() != '!' && why.back() != '?') why += '.';
    return why;
}

void cnvSay(const std::string& path, const std::string& text, int style)
{
    widgets::MsgBox(text, style, cnvTitle(path));
}

}  // namespace

frmConversion::frmConversion(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmConversion");
    setWindowTitle(kCnvCaption);
    setAttribute(Qt::WA_DeleteOnClose);
    fields_.build(this, cnvDesc());
    TxtDataPath = qobject_cast<QLineEdit*>(fields_.control("TxtDataPath"));
    CmdSelectDataPath = qobject_cast<QPushButton*>(fields_.control("CmdSelectDataPath"));
    cmdStartConversion = qobject_cast<QPushButton*>(fields_.control("cmdStartConversion"));
    cmdClose = qobject_cast<QPushButton*>(fields_.control("cmdClose"));
    Label1 = findChild<QLabel*>("Label1");
    if (Label1) Label1->clear();

    pbAll = new QProgressBar;
    pbAll->setObjectName("pbAll");
    // The step numbers RunImport reports go straight into setValue, and QProgressBar ignores a
    // value outside its range, so a step above 7 would not move the bar.
    pbAll->setRange(0, 7);
    pbAll->setValue(0);
    fields_.holder("fraProgress")->layout()->addWidget(pbAll);
    lstSummary = new QListWidget;
    lstSummary->setObjectName("lstSummary");
    lstSummary->setMinimumHeight(160);
    fields_.holder("fraSummary")->layout()->addWidget(lstSummary);
    // Done after the bar and the list are in their holders, so that the size hint counts them.
    resize(560, sizeHint().height());

    // The default opener; setSourceOpener replaces it, and the one in place when StartConversion
    // runs is used.
    opener_ = [](const std::string& path) { return jet::openJetFile(path); };
    if (CmdSelectDataPath) connect(CmdSelectDataPath, &QPushButton::clicked, this, [this] { selectPath(); });
    if (cmdStartConversion) connect(cmdStartConversion, &QPushButton::clicked, this, [this] { StartConversion(); });
    if (cmdClose) connect(cmdClose, &QPushButton::clicked, this, [this] {
        if (!busy_) close();
    });
}

void frmConversion::selectPath()
{
    const QString chosen = ui::pickOpenFile(this, QString(), QString());
    // An empty answer leaves the path already in the box untouched.
    if (!chosen.isEmpty()) TxtDataPath->setText(chosen);
}

// The path box turns read-only instead of disabled. Every call with true needs its matching false,
// or the buttons stay dead and StartConversion returns at once.
void frmConversion::setBusy(bool busy)
{
    busy_ = busy;
    for (QPushButton* b : {CmdSelectDataPath, cmdStartConversion, cmdClose})
        if (b) b->setEnabled(!busy);
    if (TxtDataPath) TxtDataPath->setReadOnly(busy);
}

void frmConversion::progress(int stepsDone, const std::string& status)
{
    pbAll->setValue(stepsDone);
    if (Label1) Label1->setText(QString::fromStdString(status));
    // Repaint only: a click now would land inside the run's transaction.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmConversion::showSummary(const ImportRunResult& result, bool dryRun)
{
    // Clearing first means the real run's lines replace those of the dry run; a failure comes
    // last, below whatever steps were reported.
    lstSummary->clear();
    for (const std::string& line : importSummary(result, dryRun)) lstSummary->addItem(QString::fromStdString(line));
    if (!result.failure.empty()) lstSummary->addItem(QString::fromStdString("Stopped: " + result.failure));
}

void frmConversion::StartConversion()
{
    // progress handles events in the middle of a run, so a second call could arrive from there; it
    // must not start an import inside another.
    if (busy_) return;
    // The path as the box shows it, typed or chosen.
    const std::string path = TxtDataPath->text().trimmed().toStdString();
    if (path.empty()) {
        cnvSay(path, "Select the database Path", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    if (!(gdbCommon && gdbCommon.isOpen() && gdbAgent && gdbAgent.isOpen() && gdbPos && gdbPos.isOpen())) {
        cnvSay(path, "Open the agency to import into first.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    std::unique_ptr<jet::Source> source;
    try {
        // A throw from either the opener or the check ends here, before a run has started. The
        // source is declared outside the block because both runs below read from it.
        source = opener_(path);
        checkImportSource(*source, path);
    } catch (const std::exception& e) {
        cnvSay(path, cnvSentence(e.what()) + "\nNothing was imported.", widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }

    ImportFiles files;
    files.ws = gdbCommon.workspace();
    files.common = gdbCommon;
    files.agent = gdbAgent;
    files.pos = gdbPos;
    files.agntSno = gnDataAgntSno;
    const auto step = [this](int n, const std::string& s) { progress(n, s); };

    setBusy(true);
    pbAll->setValue(0);
    // The third argument makes this the dry run. A failed import is told by completed being false,
    // with the reason in failure, so the result has to be tested before going on.
    const ImportRunResult dry = RunImport(*source, files, true, step);
    setBusy(false);
    showSummary(dry, true);
    pbAll->setValue(0);
    if (!dry.completed) {
        if (Label1) Label1->setText("Nothing imported");
        cnvSay(path, "The file cannot be imported:\n" + cnvSentence(dry.failure) + "\nNothing was imported.",
               widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // Asked with no transaction open.
    std::string ask;
    const std::vector<std::string> lines = importSummary(dry, true);
    // The counts, one a step; the notes stay in the window's list.
    for (std::size_t i = 0; i < dry.reports.size() && i < lines.size(); ++i) ask += lines[i] + "\n";
    // With 7 reports and 9 lines, the first 7 go into the question and the other 2 are notes,
    // which this sentence points to; with equal numbers it is left out.
    if (lines.size() > dry.reports.size()) ask += "\nThe rows noted in the window are not imported.\n";
    ask += "\nImport now? A copy of the agency's files is taken first.";
    if (widgets::MsgBox(ask, widgets::msgbox::YesNo | widgets::msgbox::Question, cnvTitle(path)) != widgets::msgbox::Yes) {
        if (Label1) Label1->setText("Nothing imported");
        return;
    }
    std::string copy;
    try {
        // Taken after the user's Yes and before the real run: a copy made later would already hold
        // imported rows. If it throws, the import is not started.
        copy = CopyImportFiles(files, gsDataFolder);
    } catch (const std::exception& e) {
        cnvSay(path, std::string("The copy of the agency's files could not be made:\n") + cnvSentence(e.what()) +
                   "\nNothing was imported.",
               widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }

    setBusy(true);
    const ImportRunResult real = RunImport(*source, files, false, step);
    setBusy(false);
    showSummary(real, false);
    if (!real.completed) {
        pbAll->setValue(0);
        if (Label1) Label1->setText("Nothing imported");
        cnvSay(path, "The conversion did not complete:\n" + cnvSentence(real.failure) + "\nNothing was imported.",
               widgets::msgbox::OKOnly | widgets::msgbox::Critical);
        return;
    }
    // Added after showSummary, which clears the list and would otherwise wipe this line out.
    lstSummary->addItem(QString::fromStdString("Copy of the files before the import: " + copy));
    widgets::MsgBox("Conversion Complete...", widgets::msgbox::OKOnly, widgets::kProgramTitle);
}

}  // namespace kd::upkeep
