#pragma once
// The RD pending list: the form (frmPrRDPending) and its printouts -- the
// list and letter of the report engine (1153, 1169), and the list and letter
// of its "New Reports" kind (1178, 1179), which can also go out by e-mail.

#include <rd/agency_rules.h>
#include <rd/holder_lists.h>
#include <rd/pending.h>

#include <ui/rptclass.h>
#include <ui/rptletters.h>
#include <ui/rptparams.h>

#include <kit/services.h>
#include <shell/forms.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::rd {

// The mail form, opened without waiting on one prepared letter: the page
// the engine wrote to a private temporary file, which the mail form then
// owns (and alone deletes), and the report and definition that printed it,
// to print it again into another file.
struct RDPendingMail {
    std::string emailId;        // To; empty when the addressee has none
    std::uint8_t acntStat = 1;  // the address book: 1 subscribers, 2 families
    std::string subject;
    std::string message;
    std::string attachment;     // the letter as an HTML page
    quillon::RptIPrintPtr report;
    quillon::clsRptID definition;
};
struct RDPendingMailForm {
    virtual ~RDPendingMailForm() = default;
    virtual void open(const RDPendingMail& mail) = 0;
};
kit::ServiceSlot<RDPendingMailForm>& pendingMailForm();

// What the pending lists share: the accounts and the date they are printed
// for, the agency's rules, their two report numbers (list and letter) and,
// as letters, each group of level `letterGroup` (0: any level) after the
// first starting on a page of its own.
class clsPrRDPendingBase : public ui::clsSchemeRpt {
public:
    bool bLetterFormat = false;
    dao::Date dDateUpto;
    std::vector<std::int32_t> rdIds;  // the accounts to print

    bool IsCompatibleRptID(std::int16_t vnRptID, std::int32_t* vnRptSubID = nullptr,
                           std::int16_t* vnRptUser = nullptr) override;
    void BeforeGroup(std::int16_t nGrpID) override;

protected:
    clsPrRDPendingBase(quillon::RptDescription description, RDAgencyRules agency, std::int16_t listId,
                       std::int16_t letterId, std::int16_t letterGroup);
    void startCopy() override { letters_.restart(); }

    RDAgencyRules agency_;

private:
    ui::RptLetterRun letters_;
    std::int16_t listId_;
    std::int16_t letterId_;
    std::int16_t letterGroup_;
};

// Reports 1153 (list) and 1169 (one letter per group, each on its own page,
// its rows numbered from 1): the accounts `rdIds` as on `dDateUpto`, with
// months due, default fee and amount payable, and group and report totals.
// The holder codes of its selection are kept, not used.
class clsPrRDPending : public clsPrRDPendingBase, public RDListSelection {
public:
    explicit clsPrRDPending(RDAgencyRules agency);

    void RptDate(const dao::Variant& date);

protected:
    // Each run reads the accounts into a work table of its own.
    void startRun() override;
};

// The form's "New Reports": 1178 (list) and 1179 (letter, one per group on
// its own page). Rows carry the selection's heading (with the family as a
// second heading when asked), the latest deposit mode and the open advance
// cheque; ordered by the group codes, then by name or account number. As
// letters, the headings carry the addressee's address.
class clsPrRDPendingNew : public clsPrRDPendingBase {
public:
    explicit clsPrRDPendingNew(RDAgencyRules agency);

    std::uint8_t iGrpOrder = 1;  // as clsPrRDPending
    bool bFamilySecond = false;  // the family as a second heading (city or branch selection)
    bool bNameWise = true;       // else by account number

    bool PrintSection(std::int16_t nSecID) override;

protected:
    void startRun() override;

private:
    // The family as a second heading: asked for, under a city or branch selection.
    bool familySecond() const;
};

// The pending form's description for report type 1 (the pending list) or
// any other (the lapsed accounts list), and what its OK does.
ui::RptFormDesc pendingFormDesc(std::uint8_t reportType, const RDAgencyRules& agency);
ui::RptStart pendingFormStart(std::uint8_t reportType, const RDAgencyRules& agency);

// Registers frmPrRDPending through `add` (the RD windows' registrar).
void registerReportFormsPending(const shell::FormRegistrar& add);

}  // namespace kd::schemes::rd
