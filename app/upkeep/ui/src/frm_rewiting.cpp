/*
 * Runs the repair of the open agency from a modal dialog and shows its progress. cmdOk_Click calls
 * the member RunRewriting, which gathers every answer first and then hands them, with the window
 * itself as progress receiver, to the free function of the same name. That function calls back
 * into stepBegins, stepEnds and accountProgress, which repaint by hand because the event loop is
 * blocked meanwhile. running_ keeps the window open during the run, and the value of pb1_ later
 * tells whether a run had begun.
 */
#include <upkeep/frm_rewiting.h>

#include <shell/forms.h>
#include <shell/mainwindow.h>
#include <ui/fitform.h>
#include <ui/libmisc.h>
#include <widgets/messages.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include <initializer_list>

namespace kd::upkeep {

namespace {

constexpr const char* kFrwTitle = "Rewriting...";

std::string frwSummary(const RewriteResult& r) {
    std::string text;
    for (const RewriteStepReport& s : r.steps) {
        // A step that changed nothing is still listed if it has a note. Status "PPF Main..." with
        // one changed row gives "PPF Main: 1 row(s)", on a new line of its own, so the result can
        // be appended directly to "Done.....".
        if (s.changed == 0 && s.note.empty()) continue;
        std::string status = s.status;
        while (!status.empty() && status.back() == '.') status.pop_back();
        text += "\n" + status + ": " + std::to_string(s.changed) + " row(s)";
        if (!s.note.empty()) text += ". " + s.note;
    }
    return text;
}

}  // namespace

frmRewiting::frmRewiting(QWidget* parent) : QDialog(parent) {
    setObjectName("frmRewiting");
    setWindowTitle("Rewriting");
    auto* layout = new QVBoxLayout(this);
    lblStatus_ = new QLabel(this);
    lblStatus_->setObjectName("lblStatus");
    layout->addWidget(lblStatus_);
    lstTables_ = new QListWidget(this);
    lstTables_->setObjectName("lstTables");
    lstTables_->setStyleSheet("QListWidget { background-color: #E0E0E0; }");
    // The row order matters: stepBegins ticks a row by the index the run passes to it.
    for (const std::string& item : rewritingItems()) {
        auto* it = new QListWidgetItem(QString::fromStdString(item), lstTables_);
        // The run ticks the items; a tick of the user's would do nothing.
        it->setFlags(Qt::ItemIsEnabled);
        it->setCheckState(Qt::Unchecked);
    }
    layout->addWidget(lstTables_);
    pb2_ = new QProgressBar(this);
    pb2_->setObjectName("pb2");
    pb2_->setMaximumHeight(10);
    pb2_->setTextVisible(false);
    pb2_->hide();
    layout->addWidget(pb2_);
    pb1_ = new QProgressBar(this);
    pb1_->setObjectName("pb1");
    // One more than the number of steps, because RunRewriting moves the bar to 1 before the first
    // step begins.
    pb1_->setRange(0, rewritingStepCount() + 1);
    pb1_->setValue(0);
    layout->addWidget(pb1_);
    auto* buttons = new QHBoxLayout;
    cmdOk_ = new QPushButton("      &Ok", this);
    cmdOk_->setObjectName("cmdOk");
    cmdCancel_ = new QPushButton("      &Cancel", this);
    cmdCancel_->setObjectName("cmdCancel");
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    layout->addLayout(buttons);
    for (QWidget* w : std::initializer_list<QWidget*>{cmdOk_, cmdCancel_, lstTables_})
        w->installEventFilter(this);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { cmdOk_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { close(); });
    resize(420, 520);
}

void frmRewiting::ShowStatus(const std::string& text) {
    lblStatus_->setText(QString::fromStdString(text));
    // Paints at once; a plain update would wait for the event loop, which does not turn while a
    // step is working.
    lblStatus_->repaint();
}

void frmRewiting::repaintNow() {
    // Clicks and keys are held back, not dropped: Qt delivers them once events are processed
    // without this flag.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void frmRewiting::stepBegins(int, const std::string& status, int item) {
    ShowStatus(status);
    // An index outside the list, such as -1, ticks nothing and changes the status text alone.
    if (item >= 0 && item < lstTables_->count()) {
        lstTables_->item(item)->setCheckState(Qt::Checked);
        lstTables_->scrollToItem(lstTables_->item(item));
    }
    repaintNow();
}

void frmRewiting::stepEnds(int, int overall) {
    pb1_->setValue(overall);
    pb2_->hide();
    setWindowTitle("ReWriting");
    repaintNow();
}

void frmRewiting::accountProgress(int done, int total, const std::string& caption) {
    // Qt shows a bar with the range 0 to 0 as a moving busy indicator, so a total of 0 becomes the
    // range 0 to 1, which stands empty at done = 0.
    pb2_->setRange(0, total > 0 ? total : 1);
    pb2_->setValue(done);
    pb2_->show();
    setWindowTitle(QString::fromStdString(caption));
    repaintNow();
}

bool frmRewiting::RunRewriting() {
    // The run closes and reopens the agency's files: a window still reading
    // them would be left on a closed file.
    if (auto* main = qobject_cast<frmAppMain*>(shell::mainWindowWidget())) {
        int others = 0;
        // The dialog itself, its own children and the windows that contain it do not count;
        // otherwise it would block its own run.
        for (QWidget* w : main->loadedForms())
            if (w != this && !isAncestorOf(w) && !w->isAncestorOf(this)) ++others;
        if (others > 0) {
            widgets::MsgBox("Please close the other windows before rewriting.", widgets::msgbox::Exclamation,
                            kFrwTitle);
            return false;
        }
    }
    RewriteSurvey survey;
    try {
        survey = surveyRewriting();
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The agency's files cannot be read: ") + e.what(),
                        widgets::msgbox::Critical, kFrwTitle);
        return false;
    }
    const std::vector<std::string> lines = survey.lines();
    if (!lines.empty()) {
        std::string text = "Rewriting will remove:";
        for (const std::string& l : lines) text += "\n" + l;
        text += "\n\nGo on?";
        // Any answer but Yes leaves with pb1_ still at 0, which is how cmdOk_Click knows to keep
        // the window open.
        if (widgets::MsgBox(text, widgets::msgbox::Question | widgets::msgbox::YesNo, kFrwTitle) !=
            widgets::msgbox::Yes)
            return false;
    }
    RewriteAnswers answers;
    // No does not stop the rewriting here; it just leaves the recalculation out.
    answers.recalculatePPF = widgets::MsgBox("Want To Recalculate Interest of PPF A/C's ",
                                             widgets::msgbox::Question | widgets::msgbox::YesNo,
                                             "Re Calculate Interest of PPF") == widgets::msgbox::Yes;
    try {
        // The year rebuild's questions about interest credits the user edited.
        answers.ppfYears = PPFYearQuestions(schemes::ppf::KeepEditedCredit);
    } catch (const std::exception& e) {
        widgets::MsgBox(std::string("The PPF accounts cannot be read: ") + e.what(),
                        widgets::msgbox::Critical, kFrwTitle);
        return false;
    }

    // From here closeEvent and reject refuse to close the window. The bar's first move to 1 also
    // marks the run as begun, so it must stay after the last early return.
    running_ = true;
    pb1_->setValue(1);
    // The namespace is spelled out because the member of the same name hides the free function.
    // RewriteProgress is a private base, so passing *this as one works just inside the class.
    const RewriteResult r = upkeep::RunRewriting(answers, *this);
    // Cleared before the boxes below, since cmdOk_Click closes the window afterwards and
    // closeEvent would refuse while this is set.
    running_ = false;
    ShowStatus({});
    setWindowTitle("Rewriting");

    if (r.revisionsLowered)
        widgets::MsgBox(
            "You have Corrupted Database !\r\nPlease After Completed Rewriting Select Each Agent and Close "
            "Them.\r\n End Then Again Run Rewriting !!!! Thanks !!!!");
    if (r.done) {
        std::string kept;
        if (r.copyKept)
            kept = "\n\nAn earlier rewriting had not completed: the copy of the files from before it is kept in " +
                   r.copyFolder + ".";
        widgets::MsgBox("Done....." + frwSummary(r) + kept, widgets::msgbox::Information, kFrwTitle);
        return true;
    }
    std::string text = "Rewriting stopped at \"" + r.failedStep + "\":\n" + r.error;
    // Three endings: the files were put back; no step was reported, as when another user holds a
    // file and the run is refused at the start; or steps were made and not undone, and the user is
    // told where the copy lies.
    text += r.restored ? "\n\nThe files are as they were before the rewriting."
                       : (r.steps.empty() ? "\n\nNothing was changed."
                                          : "\n\nA copy of the files taken before the "
                                            "rewriting is in " +
                                                r.copyFolder + ".");
    widgets::MsgBox(text, widgets::msgbox::Critical, kFrwTitle);
    return false;
}

void frmRewiting::cmdOk_Click() {
    cmdOk_->setEnabled(false);
    cmdCancel_->setEnabled(false);
    // A false result has two meanings, and the bar separates them: at 0 the run was refused
    // beforehand and the user may try again; at 1 or more it had begun, so the window closes even
    // after a failure.
    const bool ran = RunRewriting();
    cmdOk_->setEnabled(true);
    cmdCancel_->setEnabled(true);
    // A run ends with the window closed; a refusal leaves it open to try again.
    if (ran || pb1_->value() > 0) close();
}

void frmRewiting::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (!fitted_) {
        // Show events come again each time the window is shown; the flag limits the fitting to the
        // first.
        fitted_ = true;
        ui::FitFormAtLoad(this);
    }
}

bool frmRewiting::eventFilter(QObject* watched, QEvent* e) {
    // The program's focus colouring of the buttons and the list.
    if (auto* w = qobject_cast<QWidget*>(watched)) {
        if (e->type() == QEvent::FocusIn)
            ui::modLibMisc::HighlightControl(w);
        else if (e->type() == QEvent::FocusOut)
            ui::modLibMisc::UnhighlightControl(w);
    }
    return QDialog::eventFilter(watched, e);
}

void frmRewiting::closeEvent(QCloseEvent* e) {
    // The run cannot be stopped once it has begun.
    if (running_) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void frmRewiting::reject() {
    // Escape reaches a dialog through reject, so the guard in closeEvent alone would not hold the
    // window open during a run.
    if (!running_) QDialog::reject();
}

void openRewiting() {
    auto* f = new frmRewiting(shell::mainWindowWidget());
    shell::addChild(f, shell::formflag::Modal);
}

}  // namespace kd::upkeep
