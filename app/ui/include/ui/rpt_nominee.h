#pragma once
// What the nomination reports of the account schemes share: the nominee
// items of a line (name, relation, birth, share, address, period) and the
// parameter form that prints every holder's accounts or one holder's, the
// holders offered being those with an account of the scheme.

#include <ui/rptclass.h>
#include <ui/rptlists.h>
#include <ui/rptparams.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kd::ui {

// Whether an account whose holder's record is gone still prints its nominees
// (the holder's name then blank) or is left out.
enum class NomineeHolder { MustExist, MayBeMissing };

// How a scheme's accounts table reaches its holder.
struct NomineeHolderLink {
    std::string column = "Indv_Sno";  // the accounts table's holder column
    NomineeHolder holder = NomineeHolder::MustExist;
};

// The nominee lines of a scheme's accounts, every status and every period,
// an entry without a name being no nominee: `accountColumns` of `table`
// (with its `idColumn`, Agnt_Sno and the holder column of `link`), the
// holder's Indv_Name and the Nominee columns the nominee items read; by
// account, then nominee.
dao::QueryDesc nomineeRows(const std::string& table, const std::string& idColumn, int schemeCode,
                           const std::vector<std::string>& accountColumns, const NomineeHolderLink& link = {});

// The account's items of a nominee line: SNO (the nominees of each account
// numbered from 1 in every copy, the account being `accountGroup`), SUBNAME
// (the holder's Indv_Name), ACNT_NO, STATUS (its name) and STARTDATE
// (Open_Date, blank while unset).
// `statusColumn`: the accounts table's status.
void appendNomineeAccountTokens(std::vector<quillon::RptDescToken>& tokens, std::int16_t accountGroup,
                                const std::string& statusColumn = "Status");

// MAT_DATE of an account's heading: a closed account's (Matured, Prematured,
// Expired) closing day, AcMat_Date; else the maturity date as stored,
// Mat_Date (already the day before the term's anniversary); blank while unset.
quillon::RptDescToken nomineeMaturityDate(std::string token = "MAT_DATE");

// NAME, RELATION (blank for a code not listed), DOB (blank while unset),
// SHARE ("50%", blank when none), ADD1 to ADD4 (a Null blank) from the Nominee columns, then
// the nominee's period (appendNominationPeriod with `toText`).
// With `sharePercent` false SHARE is the share as stored ("50"), no sign.
void appendNomineeTokens(std::vector<quillon::RptDescToken>& tokens, std::string toText = "  To  ",
                         bool sharePercent = true);

// The named nominees of the accounts of `table` (keyed by `idColumn`)
// under `schemeCode`, one row each, by their serial: the account's id,
// Agnt_Sno, Indv_Sno, Brnc_Sno, Acnt_No, Acnt_Type and `accountColumns`,
// the holder's Indv_Name and Indv_Add1 to Indv_Add4, and the Nominee
// columns the items below read. A report keeps to one account by its
// conditions.
dao::QueryDesc oneAccountNomineeRows(const std::string& table, const std::string& idColumn, int schemeCode,
                                     const std::vector<std::string>& accountColumns);
// The same for the accounts of scheme `scheme`, their table and id column
// the scheme table's.
dao::QueryDesc oneAccountNomineeRows(std::uint8_t scheme, const std::vector<std::string>& accountColumns);

// The items of the nominees of one account, on rows of the account
// (Acnt_No, Acnt_Type, Brnc_Sno), its holder (Indv_Name, Indv_Add1 to
// Indv_Add4) and the Nominee columns: SUBSCRIBERNAME, ACCOUNTNO,
// ACCOUNTTYPE (its name; blank for none), INDVADDRESS1 to 4 and
// NOMINEEADDRESS1 to 4 (a Null blank), NAMEOFNOMINEE,
// RELATIONWITHACHOLDER (its name; blank for none), ACCOUNTOFFICENAME (the
// branch's name), DOB, then the nominee's period (appendNominationPeriod).
void appendOneAccountNomineeTokens(std::vector<quillon::RptDescToken>& tokens);

// The form: option optNominee "All" / "Individual Wise" (All at the start)
// and the holder qdbSubscriber, the clients above 1 with an account in
// `accountsTable` of the scheme file (in an agency group, one of this
// agency's). "Individual Wise" without a holder is refused with "Select
// Individual". The report prints to the screen and the form stays open.
// Where a scheme's form was drawn otherwise, `look` says how; its defaults are the above.
struct NomineeFormLook {
    std::string holderCaption = "Individual";
    std::string oneValue = "Indivual Wise";  // the kept value of "Individual Wise"
    bool keepOpen = true;
};
RptFormDesc nomineeFormDesc(std::string formName, std::string caption, std::int16_t reportId,
                            const std::string& accountsTable, const std::string& holderColumn = "Indv_Sno",
                            const NomineeFormLook& look = {});
// The holder the form chose: 0 while "All" is chosen, whatever the combo shows.
std::int32_t nomineeHolder(const RptParamValues& values);

// OK of that form for a new opening: one report class `R` for the opening,
// given the holder chosen (its GetIndvCode) before each run.
template <class R>
RptStart nomineeStart()
{
    auto report = std::make_shared<std::shared_ptr<R>>();
    return [report](RptRequest& request) {
        if (!*report) *report = std::make_shared<R>();
        (*report)->GetIndvCode = nomineeHolder(request.values);
        request.print(*report);
    };
}

// The nominee list of a scheme's accounts, account by account, accounts of
// every status and nominations current and ended alike, and its form: what
// one scheme's list has of its own. The accounts table, its id column and
// the report number are the scheme table's.
struct NomineeListDesc {
    std::uint8_t scheme = 0;
    std::string formName;
    std::string caption;                      // of the form and of the report
    std::vector<std::string> accountColumns;  // the account's columns the list reads
    quillon::RptDescToken maturity;           // MAT_DATE of an account's heading
    std::string toText = "  To  ";            // of the nominee's period
    // Where a scheme's list differs: how its accounts reach their holder,
    // its status column, the share as stored, and its form.
    NomineeHolderLink link;
    std::string statusColumn = "Status";
    bool sharePercent = true;
    NomineeFormLook form;
};

// The layout's group: one account.
inline constexpr std::int16_t kNomineeAccountGroup = 11;

// The report's description: nomineeRows, grouped by account, the account's
// items, `maturity`, then the nominee's.
quillon::RptDescription nomineeListDescription(const NomineeListDesc& list);
// nomineeFormDesc of the list.
RptFormDesc nomineeFormDesc(const NomineeListDesc& list);

// A nominee list's report class on a scheme's report class `Base` (built
// from a description alone): every holder, or the one of GetIndvCode.
template <class Base>
class clsNomineeListRpt : public Base {
public:
    explicit clsNomineeListRpt(const NomineeListDesc& list)
        : Base(nomineeListDescription(list)), holderColumn_(list.link.column)
    {
    }

    std::int32_t GetIndvCode = 0;  // the holder's Indv_Sno; 0: every holder

protected:
    void addConditions(RptFilter& f) override { f.serial(holderColumn_, GetIndvCode); }

private:
    std::string holderColumn_;
};

}  // namespace kd::ui
