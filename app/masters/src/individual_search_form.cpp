#include <masters/individual_form.h>
#include <masters/services.h>

#include "form_helpers.h"

#include <kd/data/databases.h>
#include <ui/fitform.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace kd::masters {

using namespace detail;

namespace {
constexpr int kMaxPatternLength = 255;
// Lines of names in view at the opening: a common piece finds hundreds.
constexpr int kRowsInView = 20;
// A name is at most 30 characters.
constexpr int kNameChars = 30;
}  // namespace

frmsubname::frmsubname(QWidget* parent) : QWidget(parent)
{
    setObjectName("frmsubname");
    setWindowTitle("Search Pattern Name ");
    Text1_ = new QLineEdit(this);
    Text1_->setObjectName("Text1");
    CmdSearch_ = new QPushButton("&Search", this);
    CmdSearch_->setObjectName("CmdSearch");
    GrdLedger_ = new QTableWidget(0, 2, this);
    GrdLedger_->setObjectName("GrdLedger");
    GrdLedger_->setHorizontalHeaderLabels({"Individual ID", "Individual Name"});
    GrdLedger_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GrdLedger_->setSelectionBehavior(QAbstractItemView::SelectRows);
    GrdLedger_->setSelectionMode(QAbstractItemView::SingleSelection);
    GrdLedger_->verticalHeader()->setVisible(false);
    GrdLedger_->horizontalHeader()->setStretchLastSection(true);
    GrdLedger_->setEnabled(false);
    cmdZoom_ = new QPushButton("      &Zoom", this);
    cmdZoom_->setObjectName("cmdZoom");
    cmdClose_ = new QPushButton("      &Close", this);
    cmdClose_->setObjectName("cmdClose");
    for (QPushButton* b : {CmdSearch_, cmdZoom_, cmdClose_}) b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel("Enter Pattern Name :", this));
    row->addWidget(Text1_, 1);
    row->addWidget(CmdSearch_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdZoom_);
    buttons->addWidget(cmdClose_);
    auto* v = new QVBoxLayout(this);
    v->addLayout(row);
    v->addWidget(GrdLedger_, 1);
    v->addLayout(buttons);

    ui::setColumnChars(GrdLedger_, 0, 12);
    ui::setColumnChars(GrdLedger_, 1, kNameChars);
    // Opens with room for a page of names, as the layout gives it for the grid.
    const QSize laidOut = sizeHint();
    const QSize gridHint = GrdLedger_->sizeHint();
    resize(std::max(laidOut.width(), laidOut.width() - gridHint.width() + ui::wholeColumnsWidth(GrdLedger_)),
           laidOut.height() - gridHint.height() + ui::rowsInViewHeight(GrdLedger_, kRowsInView));

    connect(CmdSearch_, &QPushButton::clicked, this, &frmsubname::FillNameGrid);
    connect(cmdZoom_, &QPushButton::clicked, this, &frmsubname::Zoom);
    connect(GrdLedger_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { Zoom(); });
    connect(cmdClose_, &QPushButton::clicked, this, &QWidget::close);
}

frmsubname::~frmsubname() = default;

void frmsubname::FillNameGrid()
{
    const std::string typed = str(Text1_->text());
    if (dao::trim(typed).empty()) return;
    // Far longer than any name; the engine would refuse the pattern it makes.
    if (Text1_->text().size() > kMaxPatternLength) {
        infoBox("The pattern is too long to search by: type at most " + std::to_string(kMaxPatternLength) +
                " characters of the name.");
        return;
    }
    // The scheme file reaches the clients through its link; the agency file
    // is the same table where no scheme file is open.
    dao::Database& db = kd::gdbPos && kd::gdbPos.isOpen() && kd::gdbPos.hasTable("INDIVIDUAL") ? kd::gdbPos : kd::gdbAgent;
    // The Search menu stays when the agency closes: there are no clients to read then.
    if (!db || !db.isOpen()) {
        infoBox("No agency is open.");
        return;
    }
    std::vector<std::pair<std::int32_t, std::string>> found;
    try {
        found = FindIndividualsByName(db, typed);
    } catch (const dao::Error& e) {
        // The lines of the last search stay.
        infoBox("The names could not be searched.\n" + e.description());
        return;
    }
    GrdLedger_->setVisible(true);
    GrdLedger_->setRowCount(0);
    GrdLedger_->setRowCount(static_cast<int>(found.size()));
    for (int r = 0; r < static_cast<int>(found.size()); ++r) {
        GrdLedger_->setItem(r, 0, new QTableWidgetItem(QString::number(found[r].first)));
        GrdLedger_->setItem(r, 1, new QTableWidgetItem(qs(found[r].second)));
    }
    if (!found.empty()) GrdLedger_->setCurrentCell(0, 0);
    GrdLedger_->setEnabled(!found.empty());
}

void frmsubname::Zoom()
{
    if (GrdLedger_->rowCount() == 0) return;
    // Lines left from before the agency closed name clients of no open file.
    if (!kd::gdbAgent || !kd::gdbAgent.isOpen()) {
        infoBox("No agency is open.");
        return;
    }
    const int r = GrdLedger_->currentRow() < 0 ? 0 : GrdLedger_->currentRow();
    const std::int32_t sno = GrdLedger_->item(r, 0)->text().toInt();
    auto* f = new frmIndividual;
    oFrmIndividual_ = f;
    connect(f, &frmIndividual::ProcessOver, this, &frmsubname::oFrmIndividual_ProcessOver);
    setEnabled(false);
    hide();
    f->Altr(sno, true, true);
}

void frmsubname::oFrmIndividual_ProcessOver(int, int, bool)
{
    setEnabled(true);
    show();
}

void frmsubname::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    if (enter && !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        // Enter on a button presses it; elsewhere it moves on.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget()))
            button->click();
        else
            focusNextChild();
        return;
    }
    QWidget::keyPressEvent(e);
}

void frmsubname::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Fitted at the first showing only: coming back from the master form it
    // stays where the user left it.
    if (fitted_ || e->spontaneous()) return;
    fitted_ = true;
    ui::FitFormAtLoad(this);
}

frmsubname* showSearchPatternName()
{
    static QPointer<frmsubname> one;
    if (!one) {
        one = new frmsubname;
        one->setAttribute(Qt::WA_DeleteOnClose);
        showForm(one, false);
    } else {
        one->show();
        one->raise();
    }
    return one;
}

}  // namespace kd::masters
