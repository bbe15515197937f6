#pragma once
// What every scheme's account form does alike around its opening deposit and
// its look-up combos: the instrument's captions by deposit mode, the branch
// and bank masters opened from their combos, the subscriber's birth date
// for the minor-age rule, the instrument and bank rules, the holder and
// nominee dialogs and the account number at a pass.

#ifndef Q_MOC_RUN
#include <dao/value.h>
#endif

#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QLineEdit;
class QToolBar;
class QWidget;

namespace kd::data {
struct AccountHolders;
}

namespace kd::widgets {
class DateBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::masters {

// "DD NO." / "DD Date" for a demand draft (4), "Pay Order NO." / "Pay Order
// Date" for a pay order (5), else the cheque's.
void SetInstrumentCaptions(int depoBy, QLabel* number, QLabel* date);

// Opens the branch master on a new branch (add) or on the combo's branch; the
// form waits disabled. A branch saved there is read into the combo, chosen,
// and `taken` runs.
void OpenBranchMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);
// The same with the bank master; the form stays usable meanwhile.
void OpenBankMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);

// The client master on a new client (add) or on the combo's; a client saved
// there is read into the combo, chosen, and `taken` runs.
void OpenClientMasterFor(QWidget* form, widgets::QDBCombo* combo, bool add, std::function<void()> taken);

// The client's date of birth (the zero date when not given); false when he is not on file.
bool ClientBirthDate(std::int32_t indvSno, dao::Date& dob);

// A look-up combo's code; -1 when nothing is chosen.
int ComboCode(const widgets::QDBCombo* combo);

// The main window's edit toolbar, for forms that move over their rows; none without a main window.
QToolBar* MainEditToolBar();

// The joint holder's or guardian's dialog on `holders`; true when they changed.
bool EditAccountHolders(QWidget* form, std::uint8_t scheme, std::int32_t subscriber, std::int32_t accountId,
                        std::uint8_t acntType, data::AccountHolders& holders);
// The nominee dialog on the nominee list; true when it was closed with OK.
bool EditAccountNominees(QWidget* form, std::uint8_t scheme, std::int32_t subscriber, std::int32_t accountId,
                         dao::Date start);

// The account number typed at a pass: an empty one only when the user agrees,
// one another account of the branch holds (`taken`) never. False, with the
// focus on the box, when it is refused.
bool PassAccountNoAccepted(QLineEdit* acntNo, const std::function<bool(const std::string&)>& taken);

// The opening deposit's instrument on an account form: the mode combo, the
// cheque (demand draft, pay order) number and date under their captions, the
// bank code combo and the bank's name. The form owns one and leaves these
// controls' signals to it; `busy` is the form's loading guard, `edited` marks
// the form changed when the bank master saved a bank.
class DepositInstrument {
public:
    struct Controls {
        widgets::QDBCombo* mode = nullptr;
        QLineEdit* number = nullptr;
        QLabel* numberCaption = nullptr;
        widgets::DateBox* date = nullptr;
        QLabel* dateCaption = nullptr;
        QLineEdit* bankName = nullptr;
        widgets::QDBCombo* bankCode = nullptr;
        // The account's start date: an instrument's date to begin with.
        widgets::DateBox* start = nullptr;
    };
    // With keepTyped, going back to cash keeps the typed number and bank name.
    void attach(QWidget* form, const Controls& c, bool keepTyped, std::function<bool()> busy,
                std::function<void()> edited);

    // Enables the instrument's boxes for a mode past cash and captions them.
    // Chosen by the user: cash drops the date and the bank, an instrument
    // takes the start date.
    void modeRule(bool fromUser);
    // A bank code chosen: its name fills the name box.
    void bankCodeRule();
    // A name typed: the code stays only while the name is that bank's.
    void bankNameRule();

    std::int32_t bank() const { return bankSno_; }
    // The bank of a loaded deposit (-1 for none).
    void setBank(std::int32_t sno) { bankSno_ = sno; }

private:
    void openBankMaster(bool add);

    QWidget* form_ = nullptr;
    Controls c_;
    bool keepTyped_ = false;
    std::function<bool()> busy_;
    std::function<void()> edited_;
    std::int32_t bankSno_ = -1;
};

}  // namespace kd::masters
