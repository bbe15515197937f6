#pragma once
// The bank master (Bank_Mast of the common file) and the cash-deposit
// limits (CASH_LIMIT of the scheme file).

#include <ui/entryform.h>
#include <ui/formdesc.h>

#include <dao/dao.h>
#include <dao/rowmap.h>
#include <kd/data/record.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <string>

class QComboBox;
class QLineEdit;
class QToolBar;

namespace kd::widgets {
class IntBox;
class QDBCombo;
}  // namespace kd::widgets

namespace kd::masters {

// A bank of Bank_Mast: code and name are stored without blanks around them.
struct BankRecord {
    std::int16_t sno = 0;
    std::string code, name;

    static const dao::RowMap<BankRecord>& rowMap();
    // Found by its number; a new bank takes the highest number plus one.
    static const data::Record<BankRecord>& record();
};

// The message that refuses the bank, empty when it may be stored.
std::string ValidateBank(dao::Database& db, std::int32_t bankSno, const std::string& code, const std::string& name);
// Highest Bank_Sno plus one (1 for an empty table).
std::int32_t NextBankSno(dao::Database& db);
// Checks and stores in one transaction; a new bank (number 0 or not found)
// gets the next number. Returns the bank's number, or 0 with `message` set
// when the checks refuse it. Engine errors go to the caller (rolled back).
std::int32_t StoreBank(dao::Database& db, std::int32_t bankSno, const std::string& code, const std::string& name,
                       std::string& message);

// The bank master form: code and name bound to Bank_Mast, checked by
// ValidateBank and stored as StoreBank stores.
class frmBankMaster : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmBankMaster(QWidget* parent = nullptr);
    ~frmBankMaster() override;

    // The menu road: browse and add banks one after another.
    void Menu();
    // The combo road: one bank, then report its number.
    void NewBank();
    void ModifyBank(std::int32_t niBankIdno);
    bool ValidateData();
    // The bank on show; 0 for a new one.
    std::int32_t currentBank() const { return mode() == ui::kEditMoveAdd ? 0 : currentCode(); }

signals:
    // Sent when the form closes, with the bank on show (0: none).
    void ProcessOver(int bankSno);

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool canDelete(std::int32_t) override { return false; }
    void shown() override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool reported_ = false;
    ui::FormFields fields_;
};

// Scheme code from the scheme box's text (0 when not one of the seven).
int CashLimitSchemeCode(const std::string& text);

// One limit of CASH_LIMIT (scheme file, typed layout), found by scheme code
// and account type. A key of 0 is none (Null); a limit never set reads as 0.
struct CashLimitRecord {
    std::int32_t scheme = 0;
    std::int32_t accountType = 0;
    dao::Currency limit;

    static const dao::RowMap<CashLimitRecord>& rowMap();
    static const data::Record<CashLimitRecord>& record();
};

// The most cash a deposit of a scheme and account type may take: one row
// of CASH_LIMIT (scheme POS file) per scheme and type, its key.
class frmCashLimit : public ui::EntryForm {
    Q_OBJECT
public:
    explicit frmCashLimit(QWidget* parent = nullptr);
    ~frmCashLimit() override;

    // The scheme box was left or chosen: the type defaults to 2.
    void SchemeSetup();
    // Shows the entry of the scheme and type chosen.
    void ShowLimit();
    void StoreLimit() { cmdOk(); }
    int schemeCode() const { return scheme_; }
    int accountType() const { return acType_; }

protected:
    void prepare(Setup& setup) override;
    dao::RowValues fetch(std::int32_t code, bool add) override;
    bool check() override;
    std::int32_t store(const dao::RowValues& row, bool add) override;
    bool saved() override;
    void remove(std::int32_t code) override;
    void shown() override;

private:
    void openLimits();
    // The limit of the key shown (scheme and type), nothing else read.
    CashLimitRecord shownKey() const;
    // The scheme box was left after typing.
    void schemeLeft();

    QString schemeTaken_;  // the scheme text last taken in
    int scheme_ = 0;
    int acType_ = 0;
    bool clearScheme_ = false;
    dao::Recordset limits_;
    ui::FormFields fields_;
    QComboBox* cmbSchm_;
    widgets::QDBCombo* QDBAccountType_;
    widgets::IntBox* mhIntMaxLimit_;
};

}  // namespace kd::masters
