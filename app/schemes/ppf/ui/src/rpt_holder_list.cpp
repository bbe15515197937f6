#include <ppf/rpt_holder_list.h>

#include <ppf/engine.h>

#include <kd/data/db_helpers.h>
#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>
#include <shell/agency_state.h>
#include <shell/forms.h>

#include <dao/clock.h>

#include <memory>
#include <string>
#include <vector>

namespace kd::schemes::ppf {

namespace {

constexpr const char* kPPFHolderAmountPattern = "##,##,##,##0.00";
constexpr const char* kHlBranchWise = "Branch Wise";
constexpr const char* kHlSubscriberWise = "Subcriber Wise";
constexpr const char* kHlFamilyWise = "Family Wise";

clsPrPPFAccount& hlRpt(quillon::clsRptDescribed& r) { return static_cast<clsPrPPFAccount&>(r); }

// The column the list groups by; "" when it is one group.
const char* hlGroupColumn(const clsPrPPFAccount& r)
{
    if (r.bFmlyWise) return "Fmly_Sno";
    if (r.bBrncWise) return "Brnc_Sno";
    return "";
}

dao::Variant hlAddress(quillon::clsRptDescribed& r, const char* column)
{
    return hlRpt(r).addressShown() ? dao::Variant(data::textOf(r.Value(column))) : dao::Variant(std::string());
}

dao::Variant hlJoint(quillon::clsRptDescribed& r, bool second)
{
    return data::GetName::GetJointHolderName(data::rules::SchemeCode::PPF,
                                             static_cast<std::int32_t>(r.Value("PPF_Idno").toLong()), second, true);
}

}  // namespace

clsPrPPFAccount::clsPrPPFAccount() : ui::clsSchemeRpt(describe(), gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

quillon::RptDescription clsPrPPFAccount::describe()
{
    using quillon::rptCallback;
    using quillon::rptColumn;
    using quillon::rptTextColumn;
    quillon::RptDescription d;
    d.reportId = kRptPPFAccount;
    d.captions = {"PPF Accounts List", "", ""};
    // A holder without a family groups under family 0, blank-named.
    d.rows.sql =
        "SELECT PPF_Main.PPF_Idno, PPF_Main.Agnt_Sno, PPF_Main.Indv_Idno, PPF_Main.Brnc_Sno, PPF_Main.Acnt_No, "
        "PPF_Main.Pass_Date, PPF_Main.Mat_Date, PPF_Main.Noof_Extn, PPF_Main.Acnt_Status, PPF_Main.Ext_Type, "
        "INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Sno, INDIVIDUAL.Indv_Add1, "
        "INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, INDIVIDUAL.Indv_PhnR, INDIVIDUAL.Indv_PhnO, "
        "INDIVIDUAL.Indv_Mobil, FAMILY.Fmly_Name, BM.Brnc_Name AS BrncName "
        "FROM ((PPF_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = PPF_Main.Indv_Idno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno) "
        "LEFT JOIN BranchMaster AS BM ON BM.Brnc_Sno = PPF_Main.Brnc_Sno";
    d.rows.defaultOrder = "Indv_NmPst, Pass_Date, CAST(Acnt_No AS INTEGER), Acnt_No, PPF_Idno";
    quillon::RptDescGroup group;
    group.id = 1;
    group.key = [](quillon::clsRptDescribed& r) -> dao::Variant {
        const std::string column = hlGroupColumn(hlRpt(r));
        return column.empty() ? dao::Variant(std::string()) : r.Value(column);
    };
    d.groups = {group};
    auto& t = d.tokens;
    t.push_back(rptCallback("RECNO", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return hlRpt(r).rowNumber();
    }));
    t.push_back(rptCallback("GRPNAME", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const auto& self = hlRpt(r);
        if (self.bFmlyWise) return "Family : " + data::textOf(r.Value("Fmly_Name"));
        if (self.bBrncWise) return "Branch : " + data::textOf(r.Value("BrncName"));
        return std::string();
    }));
    t.push_back(rptCallback("RPTDATE", [](quillon::clsRptDescribed&) -> dao::Variant {
        return "Date : " + dao::Date::today().toDmy();
    }));
    t.push_back(quillon::rptConstant("RPTNAME", std::string("PPF Accounts List")));
    t.push_back(rptCallback("ACNTBAL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::FormatIndian(dao::Variant(hlRpt(r).rowBalance()), kPPFHolderAmountPattern);
    }));
    t.push_back(rptCallback("TOTACNTBAL", [](quillon::clsRptDescribed& r) -> dao::Variant {
        return data::modLibMisc::FormatIndian(dao::Variant(hlRpt(r).balanceTotal()), kPPFHolderAmountPattern);
    }));
    t.push_back(rptColumn("NAME", "Indv_Name"));
    t.push_back(rptColumn("ACNT_NO", "Acnt_No"));
    t.push_back(rptColumn("START_DATE", "Pass_Date"));
    t.push_back(rptColumn("MAT_DATE", "Mat_Date"));
    t.push_back(rptColumn("NO_EXTN", "Noof_Extn"));
    t.push_back(rptCallback("STATUS", [](quillon::clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value("Acnt_Status");
        return v.isNull() ? std::string() : data::rules::GetStatusName(static_cast<std::int16_t>(v.toInt()));
    }));
    t.push_back(rptCallback("ADD1", [](quillon::clsRptDescribed& r) { return hlAddress(r, "Indv_Add1"); }));
    t.push_back(rptCallback("ADD2", [](quillon::clsRptDescribed& r) { return hlAddress(r, "Indv_Add2"); }));
    t.push_back(rptCallback("ADD3", [](quillon::clsRptDescribed& r) { return hlAddress(r, "Indv_Add3"); }));
    t.push_back(rptCallback("ADD4", [](quillon::clsRptDescribed& r) { return hlAddress(r, "Indv_Add4"); }));
    t.push_back(rptCallback("JOINT1", [](quillon::clsRptDescribed& r) { return hlJoint(r, false); }));
    t.push_back(rptCallback("JOINT2", [](quillon::clsRptDescribed& r) { return hlJoint(r, true); }));
    // As stored (blanks too); only a Null prints nothing.
    t.push_back(rptTextColumn("INDVPHONER", "Indv_PhnR"));
    t.push_back(rptTextColumn("INDVPHONEO", "Indv_PhnO"));
    t.push_back(rptTextColumn("INDVMOBILE", "Indv_Mobil"));
    return d;
}

std::vector<std::int32_t> clsPrPPFAccount::statuses() const
{
    namespace S = data::rules::AcntStatus;
    std::vector<std::int32_t> out;
    if (bMatured) out.insert(out.end(), {S::Matured, S::Prematured});
    if (bContinue) out.push_back(S::Normal);
    if (bTransfer) out.push_back(S::Transferred);
    if (out.empty()) out.push_back(S::NotPassed);
    return out;
}

void clsPrPPFAccount::addConditions(ui::RptFilter& f)
{
    f.serial("Indv_Idno", nIndv).serial("Fmly_Sno", nFmly).serial("Brnc_Sno", nBrnch);
    f.dateFrom("Pass_Date", dDateFrom).dateUpto("Pass_Date", dDateUpto);
    // An extended account is listed whatever its state, within the other bounds.
    std::string list;
    dao::QueryParams params;
    for (const std::int32_t s : statuses()) {
        const std::string name = "PPFHlStatus" + std::to_string(params.size());
        list += (list.empty() ? ":" : ", :") + name;
        params[name] = dao::Variant(s);
    }
    std::string condition = "Acnt_Status IN (" + list + ")";
    if (bExtended) condition += " OR Ext_Type <> ''";
    f.always(condition, params);
    const std::string tail = "Pass_Date, CAST(Acnt_No AS INTEGER), Acnt_No, PPF_Idno";
    SetOrderBy(bFmlyWise   ? "Fmly_Sno, " + tail
               : bBrncWise ? "Brnc_Sno, Indv_NmPst, " + tail
                           : "Indv_NmPst, " + tail);
}

void clsPrPPFAccount::startCopy()
{
    rowNo_ = 0;
    firstOfGroup_ = true;
    lastKey_ = dao::Variant();
    total_ = dao::Currency();
}

void clsPrPPFAccount::accumulateRow()
{
    const std::string column = hlGroupColumn(*this);
    const dao::Variant key = column.empty() ? dao::Variant(std::string()) : Value(column);
    firstOfGroup_ = lastKey_.isEmpty() || !(key == lastKey_);
    lastKey_ = key;
    // Family-wise each family counts from 1.
    rowNo_ = bFmlyWise && firstOfGroup_ ? 1 : rowNo_ + 1;
}

dao::Currency clsPrPPFAccount::rowBalance()
{
    const dao::Variant id = Value("PPF_Idno");
    if (id.isNull()) return {};
    const auto ppfId = static_cast<std::int32_t>(id.toLong());
    if (ppfId != balanceOf_) {
        balance_ = GetPPFBalance(ppfId, gdFinYearC, Database());
        balanceOf_ = ppfId;
    }
    return balance_;
}

void clsPrPPFAccount::OnDetail()
{
    // Each account printed counts once, whatever the layout asks, in every copy.
    total_ = total_ + rowBalance();
}

ui::RptFormDesc ppfAccountFormDesc()
{
    ui::RptFormDesc d;
    d.formName = "frmPrPPFAccount";
    d.caption = "PPF Account";
    d.reportId = kRptPPFAccount;
    d.keepOpen = true;
    d.printSetup = false;
    d.forcePreview = true;
    d.choice("optGrpOrder", "", {kHlBranchWise, kHlSubscriberWise, kHlFamilyWise});
    d.showOption(kHlSubscriberWise, "Subscriber Wise");  // the misspelt name stays the kept value
    d.last().start = std::string(kHlSubscriberWise);
    // Only the picker of the option chosen narrows the list.
    d.subscriber("qdbSubscriber", "&Subscriber").when("optGrpOrder", kHlSubscriberWise);
    d.family("qdbFamily", "Fa&mily").when("optGrpOrder", kHlFamilyWise);
    d.last().lookupName = ui::look::FamilyNames;  // the family's own name, in name order
    d.branch("qdbBranch", "&Branch").when("optGrpOrder", kHlBranchWise);
    d.last().useBranchMaster = true;
    d.dateRange("mhdDateFrom", "mhdDateUpto", "From", "Upto");
    d.last().frame = "Date Range";
    d.last().allowBlank = true;
    d.last().from = d.last().upto = dao::Date();  // blank: no bound
    d.check("chkMatured", "Matured", true);
    d.check("chkContinue", "Continue", true);
    d.check("chkTrans", "Transferred", true);
    d.check("chkExtend", "Extended", true);
    d.check("chkAdd", "Print Address", true);
    // Every opening starts as the form is drawn.
    for (ui::RptParam& p : d.params) p.remember = false;
    return d;
}

void startPPFAccount(ui::RptRequest& request)
{
    const ui::RptParamValues& v = request.values;
    auto report = std::make_shared<clsPrPPFAccount>();
    const std::string mode = v.text("optGrpOrder");
    report->bPrintAdd = v.checked("chkAdd");
    report->bFmlyWise = mode == kHlFamilyWise;
    report->bIndvWise = mode == kHlSubscriberWise;
    report->bBrncWise = mode == kHlBranchWise;
    report->nFmly = v.code("qdbFamily");
    report->nIndv = v.code("qdbSubscriber");
    report->nBrnch = v.code("qdbBranch");
    report->dDateFrom = v.date("mhdDateFrom");
    report->dDateUpto = v.date("mhdDateUpto");
    report->bMatured = v.checked("chkMatured");
    report->bContinue = v.checked("chkContinue");
    report->bTransfer = v.checked("chkTrans");
    report->bExtended = v.checked("chkExtend");
    request.print(report);
}

void openPPFAccountForm()
{
    ui::OpenRptParams(ppfAccountFormDesc(), startPPFAccount, shell::mainWindowWidget());
}

}  // namespace kd::schemes::ppf
