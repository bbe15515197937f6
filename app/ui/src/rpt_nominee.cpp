#include <ui/rpt_nominee.h>

#include <ui/rptselect.h>
#include <ui/rpttokens.h>

#include <kd/data/current_agency.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <kd/data/scheme_table.h>
#include <widgets/messages.h>

#include <cmath>
#include <utility>

namespace kd::ui {

namespace {

constexpr const char* kNomOption = "optNominee";
constexpr const char* kNomAll = "All";
// The option's name as the form was drawn; the screen shows it spelt right.
constexpr const char* kNomOne = "Indivual Wise";
constexpr const char* kNomHolder = "qdbSubscriber";

// "50%": the share as a whole number where it is one; blank when none is stored.
std::string shareText(const dao::Variant& v)
{
    if (v.isNull() || v.isEmpty()) return {};
    const double share = v.toDouble();
    if (share == std::floor(share)) return std::to_string(static_cast<long long>(share)) + "%";
    return v.toString() + "%";
}

}  // namespace

dao::QueryDesc nomineeRows(const std::string& table, const std::string& idColumn, int schemeCode,
                           const std::vector<std::string>& accountColumns, const NomineeHolderLink& link)
{
    std::string select;
    for (const std::string& c : std::vector<std::string>{idColumn, "Agnt_Sno", link.column})
        select += table + "." + c + ", ";
    for (const std::string& c : accountColumns) select += table + "." + c + ", ";
    dao::QueryDesc q;
    q.sql = "SELECT " + select +
            "INDIVIDUAL.Indv_Name, Nominee.Nomi_Sno, Nominee.Nomi_Name, Nominee.Nomi_Relation, Nominee.Nomi_Dob, "
            "Nominee.Nomi_Share, Nominee.Nomi_Add1, Nominee.Nomi_Add2, Nominee.Nomi_Add3, Nominee.Nomi_Add4, "
            "Nominee.Nomi_From, Nominee.Nomi_Upto FROM (" +
            table + " INNER JOIN Nominee ON Nominee.Schm_Idno = " + table + "." + idColumn +
            " AND Nominee.Scheme = " + std::to_string(schemeCode) + ") " +
            (link.holder == NomineeHolder::MayBeMissing ? "LEFT" : "INNER") + " JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = " +
            table + "." + link.column + " WHERE Nominee.Nomi_Name <> ''";
    q.defaultOrder = idColumn + ", Nomi_Sno";
    return q;
}

void appendNomineeAccountTokens(std::vector<quillon::RptDescToken>& t, std::int16_t accountGroup,
                                const std::string& statusColumn)
{
    t.push_back(quillon::rptCount("SNO", accountGroup));
    t.push_back(rpttok::text("SUBNAME", "Indv_Name"));
    t.push_back(rpttok::text("ACNT_NO", "Acnt_No"));
    t.push_back(rpttok::status("STATUS", statusColumn));
    t.push_back(rpttok::date("STARTDATE", "Open_Date"));
}

quillon::RptDescToken nomineeMaturityDate(std::string token)
{
    return quillon::rptCallback(std::move(token), [](quillon::clsRptDescribed& r) -> dao::Variant {
        namespace St = data::rules::AcntStatus;
        const std::int32_t status = rptCode(r, "Status");
        const bool closed = status == St::Matured || status == St::Prematured || status == St::Expired;
        const dao::Variant v = r.Value(closed ? "AcMat_Date" : "Mat_Date");
        return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(std::string()) : v;
    });
}

void appendNomineeTokens(std::vector<quillon::RptDescToken>& t, std::string toText, bool sharePercent)
{
    t.push_back(rpttok::text("NAME", "Nomi_Name"));
    t.push_back(rpttok::relation("RELATION", "Nomi_Relation"));
    t.push_back(rpttok::date("DOB", "Nomi_Dob"));
    if (sharePercent)
        t.push_back(quillon::rptCallback("SHARE", [](quillon::clsRptDescribed& r) -> dao::Variant {
            return shareText(r.Value("Nomi_Share"));
        }));
    else
        t.push_back(quillon::rptTextColumn("SHARE", "Nomi_Share"));
    for (int i = 1; i <= 4; ++i) t.push_back(rpttok::text("ADD" + std::to_string(i), "Nomi_Add" + std::to_string(i)));
    appendNominationPeriod(t, std::move(toText));
}

dao::QueryDesc oneAccountNomineeRows(const std::string& table, const std::string& idColumn, int schemeCode,
                                     const std::vector<std::string>& accountColumns)
{
    std::string select;
    for (const std::string& c : {idColumn, std::string("Agnt_Sno"), std::string("Indv_Sno"), std::string("Brnc_Sno"),
                                 std::string("Acnt_No"), std::string("Acnt_Type")})
        select += table + "." + c + ", ";
    for (const std::string& c : accountColumns) select += table + "." + c + ", ";
    dao::QueryDesc q;
    q.sql = "SELECT " + select +
            "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, "
            "INDIVIDUAL.Indv_Add4, Nominee.Nomi_Sno, Nominee.Nomi_Name, Nominee.Nomi_Relation, Nominee.Nomi_Add1, "
            "Nominee.Nomi_Add2, Nominee.Nomi_Add3, Nominee.Nomi_Add4, Nominee.Nomi_Dob, Nominee.Nomi_From, "
            "Nominee.Nomi_Upto FROM (" +
            table + " INNER JOIN Nominee ON Nominee.Schm_Idno = " + table + "." + idColumn +
            " AND Nominee.Scheme = " + std::to_string(schemeCode) + ") LEFT JOIN INDIVIDUAL ON " + table +
            ".Indv_Sno = INDIVIDUAL.Indv_Sno "
            // A nominee without a name is no nominee.
            "WHERE Nominee.Nomi_Name IS NOT NULL";
    q.defaultOrder = "Nomi_Sno";
    return q;
}

dao::QueryDesc oneAccountNomineeRows(std::uint8_t scheme, const std::vector<std::string>& accountColumns)
{
    const data::SchemeInfo* s = data::findScheme(scheme);
    if (!s) return {};
    return oneAccountNomineeRows(s->mainTable, s->idColumn, scheme, accountColumns);
}

void appendOneAccountNomineeTokens(std::vector<quillon::RptDescToken>& t)
{
    using quillon::rptCallback;
    auto blankIfNull = [](const dao::Variant& v) { return v.isNull() ? dao::Variant(std::string()) : v; };
    t.push_back(quillon::rptColumn("SUBSCRIBERNAME", "Indv_Name"));
    t.push_back(quillon::rptColumn("ACCOUNTNO", "Acnt_No"));
    t.push_back(rpttok::accountType("ACCOUNTTYPE"));
    for (int i = 1; i <= 4; ++i) {
        const std::string n = std::to_string(i);
        const std::string holder = "Indv_Add" + n;
        const std::string nominee = "Nomi_Add" + n;
        t.push_back(rptCallback("INDVADDRESS" + n, [holder, blankIfNull](quillon::clsRptDescribed& r) {
            return blankIfNull(r.Value(holder));
        }));
        t.push_back(rptCallback("NOMINEEADDRESS" + n, [nominee, blankIfNull](quillon::clsRptDescribed& r) {
            return blankIfNull(r.Value(nominee));
        }));
    }
    t.push_back(quillon::rptColumn("NAMEOFNOMINEE", "Nomi_Name"));
    t.push_back(rptCallback("RELATIONWITHACHOLDER", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value("Nomi_Relation");
        return v.isNull() ? std::string() : data::GetName::GetRelationDesc(v.toInt());
    }));
    t.push_back(rptCallback("ACCOUNTOFFICENAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::GetName::GetBranchName(r.Value("Brnc_Sno").toInt());
    }));
    t.push_back(quillon::rptColumn("DOB", "Nomi_Dob"));
    appendNominationPeriod(t);
}

RptFormDesc nomineeFormDesc(std::string formName, std::string caption, std::int16_t reportId,
                            const std::string& accountsTable, const std::string& holderColumn,
                            const NomineeFormLook& look)
{
    RptFormDesc d;
    d.formName = std::move(formName);
    d.caption = std::move(caption);
    d.reportId = reportId;
    d.keepOpen = look.keepOpen;
    d.printSetup = false;
    d.forcePreview = true;
    d.choice(kNomOption, "", {kNomAll, look.oneValue});
    d.showOption(look.oneValue, "Individual Wise");
    d.last().start = std::string(kNomAll);
    holderPicker(d, kNomHolder, look.holderCaption, accountsTable, holderColumn);
    d.when(kNomOption, look.oneValue);
    // Only the shown choice filters: a holder kept while "All" is chosen does not.
    d.validate = [one = look.oneValue](const RptParamValues& v) -> std::string {
        if (v.text(kNomOption) != one) return {};
        return v.code(kNomHolder) < 2 ? "Select Individual" : "";
    };
    d.validateStyle = widgets::msgbox::OKOnly;
    for (RptParam& p : d.params) p.remember = false;
    return d;
}

quillon::RptDescription nomineeListDescription(const NomineeListDesc& list)
{
    const data::SchemeInfo* scheme = data::findScheme(list.scheme);
    quillon::RptDescription d;
    if (!scheme) return d;
    d.reportId = scheme->reports.nominee;
    d.captions = {list.caption, "", ""};
    d.rows = nomineeRows(scheme->mainTable, scheme->idColumn, list.scheme, list.accountColumns, list.link);
    d.groups = {{.id = kNomineeAccountGroup, .column = scheme->idColumn}};
    auto& t = d.tokens;
    // The nominees of each account numbered from 1 in every copy, whether or
    // not the layout prints the holder.
    appendNomineeAccountTokens(t, kNomineeAccountGroup, list.statusColumn);
    t.push_back(list.maturity);
    appendNomineeTokens(t, list.toText, list.sharePercent);
    return d;
}

RptFormDesc nomineeFormDesc(const NomineeListDesc& list)
{
    const data::SchemeInfo* scheme = data::findScheme(list.scheme);
    return nomineeFormDesc(list.formName, list.caption, scheme ? scheme->reports.nominee : std::int16_t{0},
                           scheme ? scheme->mainTable : "", list.link.column, list.form);
}

std::int32_t nomineeHolder(const RptParamValues& values)
{
    return values.text(kNomOption) == kNomOne ? values.code(kNomHolder, 0) : 0;
}

}  // namespace kd::ui
