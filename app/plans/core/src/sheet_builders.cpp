// Which builder works out each scheme's sheet: a scheme's sheet is one entry.
#include <plans/sheet_figures.h>

#include <kd/data/rules_codes.h>

#include <utility>

namespace kd::plans {

SheetBuilder sheetBuilderFor(std::uint8_t scheme)
{
    static const std::pair<std::uint8_t, SheetBuilder> kBuilders[] = {
        {data::rules::SchemeCode::NSC, &nscSheetFigures},
        {data::rules::SchemeCode::KVP, &kvpSheetFigures},
        {data::rules::SchemeCode::PPF, &ppfSheetFigures},
        {data::rules::SchemeCode::FD, &tdSheetFigures},
    };
    for (const auto& [code, build] : kBuilders)
        if (code == scheme) return build;
    return nullptr;
}

const std::vector<std::string>& sheetTokens()
{
    static const std::vector<std::string> kTokens{
        "INTRATE",
        // NSC, KVP, PPF
        "NSCMATDATE", "NOOFYEAR", "NOOFYEARS", "NSCMATAMT", "NSCMNTHRANGE", "NSCAMTPAYBLE", "KVPMATDATE",
        "KVPMATAMT", "KVPMNTHRANGE", "KVPAMTPAYBLE", "KVPDUR", "PPFMINDENO", "PPFMAXDENO", "PPFDEFAULT", "PPFTAXDTL",
        // TD
        "FDMATDATE", "FDYRINT", "FDPREMATINTRATE", "FDPREMATINTRATE3", "FDPREMATINTRATE5", "DURATION", "FDSTARTDATE",
        "FDPREVINT", "FDPREVMAT", "FDSBINT", "FDACNTNO", "FDDUR", "FDDENOAMT", "FDINTPAYABLE", "FDMATDT", "FNLFDMATAMT",
        "FDMATAMT", "FDSBBAL", "FDTOTRETURN",
    };
    return kTokens;
}

}  // namespace kd::plans
