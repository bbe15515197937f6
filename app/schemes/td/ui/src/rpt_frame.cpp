#include <td/rpt_frame.h>

#include <td/td_rules.h>

#include <kd/data/amount_words.h>
#include <kd/data/databases.h>
#include <kd/data/datevalid.h>
#include <kd/data/db_helpers.h>
#include <kd/data/genehelp.h>
#include <kd/data/getname.h>
#include <kd/data/rules_codes.h>

namespace kd::schemes::td {

FDListReportHooks& fdListReportHooks()
{
    static FDListReportHooks hooks;
    return hooks;
}

clsFDRpt::clsFDRpt(quillon::RptDescription description) : ui::clsSchemeRpt(std::move(description), gdbPos)
{
    setAgencyColumn("Agnt_Sno");
}

dao::QueryDesc fdAccountRows()
{
    dao::QueryDesc q;
    // A holder without a stored family groups under family 0, blank-named.
    q.sql =
        "SELECT FD_Main.*, INDIVIDUAL.Indv_Name, INDIVIDUAL.Indv_NmPst, Nz(INDIVIDUAL.Fmly_Sno, 0) AS Fmly_Sno, "
        "INDIVIDUAL.Indv_Add1, INDIVIDUAL.Indv_Add2, INDIVIDUAL.Indv_Add3, INDIVIDUAL.Indv_Add4, "
        "INDIVIDUAL.Indv_PhnR, INDIVIDUAL.Indv_PhnO, INDIVIDUAL.Indv_Mobil, FAMILY.Fmly_Name "
        "FROM (FD_Main INNER JOIN INDIVIDUAL ON INDIVIDUAL.Indv_Sno = FD_Main.Indv_Sno) "
        "LEFT JOIN FAMILY ON FAMILY.Fmly_Sno = INDIVIDUAL.Fmly_Sno";
    q.defaultOrder = "Indv_Name, Indv_Sno, Open_Date, FD_IdNo";
    return q;
}

quillon::RptDescGroup fdHolderGroup(std::int16_t id, FdFamilyWise familyWise)
{
    quillon::RptDescGroup g;
    g.id = id;
    g.key = [familyWise](quillon::clsRptDescribed& r) -> dao::Variant {
        return r.Value(familyWise(r) ? "Fmly_Sno" : "Indv_Sno");
    };
    return g;
}

std::int32_t fdCode(const quillon::clsRptDescribed& r, const std::string& column)
{
    return data::longOf(r.Value(column));
}

std::string fdAmountText(const dao::Variant& amount)
{
    const dao::Variant shown = amount.isNull() || amount.isEmpty() ? dao::Variant(dao::Currency()) : amount;
    return data::modLibMisc::FormatIndian(shown, kFdAmountPattern);
}

namespace fdtok {

using quillon::clsRptDescribed;
using quillon::rptCallback;

quillon::RptDescToken amount(std::string token, std::string column)
{
    return rptCallback(std::move(token),
                       [column](clsRptDescribed& r) -> dao::Variant { return fdAmountText(r.Value(column)); });
}

quillon::RptDescToken date(std::string token, std::string column)
{
    // An account not yet passed holds the zero date: nothing to print.
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const dao::Variant v = r.Value(column);
        return data::ComnConvZenw::IsInvalidDate(v) ? dao::Variant(std::string()) : v;
    });
}

quillon::RptDescToken status(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        if (r.Value(column).isNull()) return std::string();
        return data::rules::GetStatusName(static_cast<std::int16_t>(fdCode(r, column)));
    });
}

quillon::RptDescToken period(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const std::int32_t term = fdCode(r, column);
        return term < 0 || term > 255 ? std::string() : data::rules::GetFDPeriodName(static_cast<std::uint8_t>(term));
    });
}

quillon::RptDescToken familyHeading(std::string token, FdFamilyWise familyWise)
{
    return rptCallback(std::move(token), [familyWise](clsRptDescribed& r) -> dao::Variant {
        if (!familyWise(r)) return std::string();
        return "Family : " + data::textOf(r.Value("Fmly_Name"));
    });
}

quillon::RptDescToken jointHolder(std::string token, bool second, std::string column)
{
    return rptCallback(std::move(token), [second, column](clsRptDescribed& r) -> dao::Variant {
        if (r.Value(column).isNull()) return std::string();
        return data::GetName::GetJointHolderName(kFdSchemeCode, fdCode(r, column), second, true);
    });
}

quillon::RptDescToken relation(std::string token, std::string column)
{
    return rptCallback(std::move(token), [column](clsRptDescribed& r) -> dao::Variant {
        const std::int32_t code = fdCode(r, column);
        return code <= 0 ? std::string() : data::GetName::GetRelationDesc(static_cast<std::int16_t>(code));
    });
}

quillon::RptDescToken text(std::string token, std::string column)
{
    return rptCallback(std::move(token),
                       [column](clsRptDescribed& r) -> dao::Variant { return data::textOf(r.Value(column)); });
}

}  // namespace fdtok

}  // namespace kd::schemes::td
