#pragma once
// The window shown while pages go to a printer, a file or the draft device.

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

namespace quillon {

class frmRptProgress : public QDialog {
    Q_OBJECT
public:
    explicit frmRptProgress(QWidget* owner = nullptr);

    QString sLine1() const;
    void SetLine1(const QString& text);
    QString sLine2() const;
    void SetLine2(const QString& text);
    QString sLine3() const;
    void SetLine3(const QString& text);
    // "Page Number : n"
    void SetPageNumber(int n);
    // Free text on the page label ("Page : n" while replaying pages).
    void SetPageText(const QString& text);
    void SetProgress(float percent);
    int Progress() const;

    void SetCancellable(bool cancellable);
    bool WasAborted() const { return aborted_; }
    // The question asked by Cancel; returns true for Yes. Replaceable so the
    // window can be driven without a modal box.
    void SetConfirm(std::function<bool()> confirm) { confirm_ = std::move(confirm); }
    // What Cancel does (also reachable without a click).
    void RequestCancel();

signals:
    void Aborted();

protected:
    void closeEvent(QCloseEvent* e) override;
    void reject() override;

private:
    QLabel* line1_;
    QLabel* line2_;
    QLabel* line3_;
    QLabel* page_;
    QProgressBar* bar_;
    QPushButton* abort_;
    bool aborted_ = false;
    std::function<bool()> confirm_;
};

}  // namespace quillon
