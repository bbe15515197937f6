#include <td/rpt_nomination.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/db_helpers.h>
#include <shell/forms.h>
#include <widgets/messages.h>

#include <cmath>
#include <memory>
#include <string>

namespace kd::schemes::td {

namespace {

constexpr const char* kNomOption = "optNominee";
constexpr const char* kNomAll = "All";
// The option's name as the form was drawn; the screen shows it spelt right.
constexpr const char* kNomOne = "Indivual Wise";
constexpr const char* kNomHolder = "qdbSubscriber";

// "50%": the share as a whole number where it is one.
std::string shareText(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return "%";
    const double share = v.toDouble();
    if (share == std::floor(share)) return std::to_string(static_cast<long long>(share)) + "%";
    return v.toString() + "%";
}

}  // namespace

clsPrFDNominee::clsPrFDNominee() : clsFDRpt(describe()) {}

quillon::RptDescription clsPrFDNominee::describe()
{
    using quillon::clsRptDescribed;
    using quillon::rptCallback;
    quillon::RptDescription d;
    d.reportId = kRptFDNominee;
    d.captions = {"FD Nominee Detail", "", ""};
    // Every status, current and ended nominations; an entry without a name is
    // no nominee.
    d.rows.sql =
        "SELECT FD_Main.FD_IdNo, FD_Main.Agnt_Sno, FD_Main.Indv_Sno, FD_Main.Acnt_No, FD_Main.Status, "
        "FD_Main.Open_Date, FD_Main.Wdrl_Date, INDIVIDUAL.Indv_Name, Nominee.Nomi_Sno, Nominee.Nomi_Name, "
        "Nominee.Nomi_Relation, Nominee.Nomi_Dob, Nominee.Nomi_Share, Nominee.Nomi_Add1, Nominee.Nomi_Add2, "
        "Nominee.Nomi_Add3, Nominee.Nomi_Add4, Nominee.Nomi_From, Nominee.Nomi_Upto "
        "FROM (FD_Main INNER JOIN Nominee ON Nominee.Schm_Idno = FD_Main.FD_IdNo AND Nominee.Scheme = 7) "
        "INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = FD_Main.Indv_Sno "
        "WHERE Nominee.Nomi_Name <> ''";
    d.rows.defaultOrder = "FD_IdNo, Nomi_Sno";
    d.groups = {{.id = kFdNomineeAccountGroup, .column = "FD_IdNo"}};
    auto& t = d.tokens;
    // The nominees of each account numbered from 1, from the rows walked.
    t.push_back(quillon::rptCount("SNO", kFdNomineeAccountGroup));
    t.push_back(fdtok::relation("RELATION", "Nomi_Relation"));
    t.push_back(fdtok::date("DOB", "Nomi_Dob"));
    t.push_back(rptCallback("SHARE", [](clsRptDescribed& r) -> dao::Variant { return shareText(r.Value("Nomi_Share")); }));
    for (int i = 1; i <= 4; ++i)
        t.push_back(fdtok::text("ADD" + std::to_string(i), "Nomi_Add" + std::to_string(i)));
    t.push_back(fdtok::text("SUBNAME", "Indv_Name"));
    t.push_back(fdtok::text("NAME", "Nomi_Name"));
    t.push_back(fdtok::text("ACNT_NO", "Acnt_No"));
    t.push_back(fdtok::status("STATUS"));
    t.push_back(fdtok::date("STARTDATE", "Open_Date"));
    t.push_back(fdtok::date("MAT_DATE", "Wdrl_Date"));
    // The TD list closes the start with one blank after "To".
    ui::appendNominationPeriod(t, "  To ");
    return d;
}

void clsPrFDNominee::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Sno", GetIndvCode);
}

ui::RptFormDesc fdNomineeFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrFDNominee";
    d.caption = "FD Nominee Detail";
    d.reportId = kRptFDNominee;
    d.keepOpen = true;
    d.printSetup = false;
    d.forcePreview = true;
    d.choice(kNomOption, "", {kNomAll, kNomOne});
    d.showOption(kNomOne, "Individual Wise");
    d.last().start = std::string(kNomAll);
    // The holders of a TD account (in an agency group: of this agency's).
    dao::QueryDesc q;
    q.sql = "SELECT Indv_Sno, Indv_NmPst FROM INDIVIDUAL WHERE Indv_Sno >= 2 AND EXISTS (SELECT 1 FROM FD_Main "
            "WHERE FD_Main.Indv_Sno = INDIVIDUAL.Indv_Sno";
    if (gbGroupMode) q.sql += " AND FD_Main.Agnt_Sno = :Agent";
    q.sql += ")";
    q.defaultOrder = "Indv_NmPst, Indv_Sno";
    d.account(kNomHolder, "Individual", q, "Indv_Sno", "Indv_NmPst");
    if (gbGroupMode) d.last().programValues["Agent"] = dao::Variant(static_cast<std::int32_t>(gnAgntSno));
    d.last().database = &gdbPos;
    d.when(kNomOption, kNomOne);
    // Only the shown choice filters: a holder kept while "All" is chosen does not.
    d.validate = [](const ui::RptParamValues& v) -> std::string {
        if (v.text(kNomOption) != kNomOne) return {};
        return v.code(kNomHolder) < 2 ? "Select Individual" : "";
    };
    d.validateStyle = widgets::msgbox::OKOnly;
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

ui::RptStart fdNomineeStart()
{
    auto report = std::make_shared<std::shared_ptr<clsPrFDNominee>>();
    return [report](ui::RptRequest& request) {
        if (!*report) *report = std::make_shared<clsPrFDNominee>();
        const bool one = request.values.text(kNomOption) == kNomOne;
        (*report)->GetIndvCode = one ? request.values.code(kNomHolder, 0) : 0;
        request.print(*report);
    };
}

void openFdNomineeForm()
{
    ui::OpenRptParams(fdNomineeFormDesc(), fdNomineeStart(), shell::mainWindowWidget());
}

}  // namespace kd::schemes::td
