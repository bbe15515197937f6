#pragma once
// The window every RD account operation (closing, branch transfer,
// withdrawal, extension) is done in: the subscriber filter and the
// account-number filter over a read-only list of accounts, Zoom to one
// account's detail, Ok / Delete / Cancel ("Quit Y/N"), and the
// single-account opening `Menu(rdId)` the views use. A window says what it
// lists and shows; the list, the filters and the flow between list and
// detail are kept here.

#ifndef Q_MOC_RUN
#include <dao/dao.h>
#endif

#include <rd/form_parts.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace kd::rd {

// What differs between the windows around their list.
struct RDAccountListLook {
    const char* objectName = "";
    const char* caption = "";
    const char* gridName = "ssdbgAcInfo";
    QStringList headers;            // the last is the account id, hidden
    bool accountFilter = true;      // the account-number box under the subscriber
    QString zoomText, okText, deleteText, cancelText;  // no Delete when empty
    bool deleteBeforeOk = false;
    bool detailShownFirst = false;  // on Zoom the detail appears before the list goes (where the focus lands)
    bool emptyListDisabled = true;  // an empty list is greyed
    bool enterInListChooses = false;
    bool refillOnEveryLeave = false;  // the subscriber box refills the list on leaving it, changed or not
    bool closesAfterWork = false;     // Ok / Delete end the window, from the list too
};

class RDAccountListWindow : public QWidget {
    Q_OBJECT
public:
    // Single-account mode on `rdId` (a view's opening): no list to go back to.
    void Menu(std::int32_t rdId);

    std::int32_t account() const { return rdId_; }
    bool inDetail() const { return detail_; }

protected:
    RDAccountListWindow(RDAccountListLook look, QWidget* parent);

    // Lays the window out, the detail widgets between the list and the
    // buttons, `leftButtons` after Zoom; then fills the list.
    void placeAndFill(const std::vector<QWidget*>& detail, const std::vector<QWidget*>& leftButtons = {});

    // The rows of the list, each ending with the account id.
    virtual std::vector<QStringList> listRows() = 0;
    // Whether `rdId` can be shown; when not the list stays (a reason told
    // by the window itself).
    virtual bool accountShowable(std::int32_t) { return true; }
    // Puts account() in the detail, once the detail is in view.
    virtual void showAccount() = 0;
    // Ok and Delete; true once done (every check answered, the posting saved).
    virtual bool okAccount() = 0;
    virtual bool deleteAccount() { return false; }
    // The list or the detail shown; a window adds its own parts.
    virtual void showView(bool detail);
    // After the detail came up.
    virtual void accountOpened() {}
    // Ok, Delete or Back done in single-account mode.
    virtual void singleDone();
    // Once, when the window closes.
    virtual void closed() {}

    // Runs `row` on each account `sql` selects (with Indv_Sno), narrowed by
    // the subscriber, the account number and (in group mode) the agent,
    // whose subscriber is a client: with the client's `nameColumn`.
    void eachListed(std::string sql, const char* nameColumn,
                    const std::function<void(dao::Recordset& rs, const std::string& name)>& row) const;
    // The subscriber of the account shown put in the box.
    void showSubscriber(const dao::Variant& indvSno);
    // The list next filtered by the subscriber the box holds.
    void listChosenSubscriber();
    void refill();
    // The list again; in single-account mode singleDone().
    void backToList();

    bool single() const { return single_; }
    widgets::QDBCombo* subscriberBox() const { return qdbSubscriber_; }
    QLineEdit* accountFilterBox() const { return txtFilterAcntNo_; }
    QLabel* accountFilterLabel() const { return lblFilterAcntno_; }
    QTableWidget* grid() const { return grid_; }
    QPushButton* zoomButton() const { return cmdZoom_; }
    QPushButton* okButton() const { return cmdOk_; }
    QPushButton* deleteButton() const { return cmdDelete_; }

    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void narrowList(std::string& sql, std::vector<dao::Variant>& params) const;
    void chooseRow();
    bool openAccount(std::int32_t rdId);
    void ok();
    void remove();
    void workDone();
    void subscriberLeft();
    void accountFilterLeft();

    RDAccountListLook look_;
    std::int32_t rdId_ = 0;
    std::int32_t subscriber_ = -1;
    std::int32_t shownSubscriber_ = -1;
    std::string filterAcntNo_;
    bool single_ = false;
    bool detail_ = false;
    bool closing_ = false;
    std::vector<QWidget*> detailParts_;

    widgets::QDBCombo* qdbSubscriber_;
    QLineEdit* txtFilterAcntNo_ = nullptr;
    QLabel* lblFilterAcntno_ = nullptr;
    QTableWidget* grid_;
    QPushButton *cmdZoom_, *cmdOk_, *cmdDelete_ = nullptr, *cmdCancel_;
};

}  // namespace kd::rd
