#include <quillon/device_progress.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace quillon {

frmRptProgress::frmRptProgress(QWidget* owner) : QDialog(owner)
{
    setWindowTitle(QStringLiteral("Print Progress ..."));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::Tool);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setModal(false);

    auto* frame = new QGroupBox(this);
    auto* fl = new QVBoxLayout(frame);
    auto centred = [&](const QString& text) {
        auto* l = new QLabel(text, frame);
        l->setAlignment(Qt::AlignCenter);
        fl->addWidget(l);
        return l;
    };
    line1_ = centred(QStringLiteral("Printing ..."));
    line2_ = centred(QStringLiteral(" "));
    line3_ = centred(QStringLiteral(" "));
    page_ = centred(QStringLiteral("Page Number : 1"));
    bar_ = new QProgressBar(frame);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    fl->addWidget(bar_);

    abort_ = new QPushButton(QStringLiteral("&Cancel"), this);
    abort_->setDefault(true);
    connect(abort_, &QPushButton::clicked, this, &frmRptProgress::RequestCancel);

    auto* l = new QVBoxLayout(this);
    l->addWidget(frame);
    l->addWidget(abort_, 0, Qt::AlignHCenter);
    resize(334, 152);  // 5010 x 2280 twips at 15 twips a pixel

    confirm_ = [this] {
        return QMessageBox::question(this, QStringLiteral("Printing"),
                                     QStringLiteral("Do you want to cancel printing?"),
                                     QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
               == QMessageBox::Yes;
    };
}

QString frmRptProgress::sLine1() const { return line1_->text(); }
void frmRptProgress::SetLine1(const QString& text) { line1_->setText(text); line1_->repaint(); }
QString frmRptProgress::sLine2() const { return line2_->text(); }
void frmRptProgress::SetLine2(const QString& text) { line2_->setText(text); line2_->repaint(); }
QString frmRptProgress::sLine3() const { return line3_->text(); }
void frmRptProgress::SetLine3(const QString& text) { line3_->setText(text); line3_->repaint(); }

void frmRptProgress::SetPageNumber(int n) { SetPageText(QStringLiteral("Page Number : %1").arg(n)); }

void frmRptProgress::SetPageText(const QString& text)
{
    page_->setText(text);
    page_->repaint();
}

void frmRptProgress::SetProgress(float percent) { bar_->setValue(int(std::clamp(percent, 0.0f, 100.0f))); }
int frmRptProgress::Progress() const { return bar_->value(); }
void frmRptProgress::SetCancellable(bool cancellable) { abort_->setEnabled(cancellable); }

void frmRptProgress::RequestCancel()
{
    if (aborted_ || !confirm_ || !confirm_())
        return;
    aborted_ = true;
    setWindowTitle(QStringLiteral("Printing Aborted ..."));
    emit Aborted();
}

// Closing the window or Escape means Cancel; the window itself stays until
// its owner is done with it.
void frmRptProgress::closeEvent(QCloseEvent* e)
{
    if (e->spontaneous()) {
        e->ignore();
        RequestCancel();
        return;
    }
    QDialog::closeEvent(e);
}

void frmRptProgress::reject() { RequestCancel(); }

}  // namespace quillon
