// Which builder works out each scheme's sheet: a scheme's sheet is one entry.
#include <plans/sheet_figures.h>

#include <kd/data/rules_codes.h>

#include <utility>

namespace kd::plans {

// Looks the scheme up by a linear scan of a small fixed table. Each entry is a function taking
// SheetInputs and returning SheetFigures, so a caller can run the result without knowing which
// scheme it has.
SheetBuilder sheetBuilderFor(std::uint8_t scheme)
{
    // Built once, on the first call. A new scheme needs its entry here and any new figure names in
    // sheetTokens(). The FD code leads to tdSheetFigures, the time-deposit sheet.
    static const std::pair<std::uint8_t, SheetBuilder> kBuilders[] = {
        {data::rules::SchemeCode::NSC, &nscSheetFigures},
        {data::rules::SchemeCode::KVP, &kvpSheetFigures},
        {data::rules::SchemeCode::PPF, &ppfSheetFigures},
        {data::rules::SchemeCode::RD, &rdSheetFigures},
        {data::rules::SchemeCode::MIS, &misSheetFigures},
        {data::rules::SchemeCode::SCSS, &scssSheetFigures},
        {data::rules::SchemeCode::FD, &tdSheetFigures},
    };
    for (const auto& [code, build] : kBuilders)
        if (code == scheme) return build;
    // A scheme without an entry gives a null pointer, so the result must be tested before it is
    // called.
    return nullptr;
}

// The names under which the builders store their figures, in page or in a detail row. Some are
// shared: INTRATE is set for all seven schemes, MISDENOLIMIT by both MIS and SCSS, and FNLFDMATAMT
// stands in the TD page and in its rows.
const std::vector<std::string>& sheetTokens()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<std::string> kTokens{
        "INTRATE",
        // NSC, KVP, PPF
        "NSCMATDATE", "NOOFYEAR", "NOOFYEARS", "NSCMATAMT", "NSCMNTHRANGE", "NSCAMTPAYBLE", "KVPMATDATE",
        "KVPMATAMT", "KVPMNTHRANGE", "KVPAMTPAYBLE", "KVPDUR", "PPFMINDENO", "PPFMAXDENO", "PPFDEFAULT", "PPFTAXDTL",
        // RD
        "RDMATDATE", "EXTMATYR1", "EXTMATYR2", "EXTMATYR3", "EXTMATYR4", "EXTMATYR5", "RDMATAMT", "RDMATAMT1",
        "RDPANELTY", "RDMNTHREBATE", "RDYRREBATE", "RDWDRLINTRATE", "WEXTNMATAMT1", "WEXTNMATAMT2", "WEXTNMATAMT3",
        "WEXTNMATAMT4", "WEXTNMATAMT5", "DEXTNMATAMT1", "DEXTNMATAMT2", "DEXTNMATAMT3", "DEXTNMATAMT4",
        "DEXTNMATAMT5", "RDDTHMAT1", "RDDTHMAT2", "RDDTHMAT3", "RDDTHMAT4", "RDDTHMAT5", "RDDTHMAT6", "RDDTHMAT7",
        "RDDTHMAT8", "RDDTHMAT9", "RDDTHMAT10", "RDDTHNOTE", "DATEAFTERONEYEAR", "DATEAFTERTHREEYEAR",
        "RDACVALUEPCNT",
        // MIS, SCSS
        "MISINTAMT", "MISINTAMT1", "MISMATDATE", "MISPREMATDUD", "MISPREMATAMT", "MISDEDRATEBET1TO3YR",
        "MISPREMATAMT2", "MISBONUS", "MISBONUS1", "MISBONUSDETAIL", "MISINTINRD", "MISINTBAL", "MISRDVALUE",
        "MISTOTINTBAL", "MISTOTEARN", "YIELDIRRBASIS", "MISDENOLIMIT", "SCSSINTAMT", "SCSSMATDATE",
        "SCSSPREMATDUD12", "SCSSPREMATAMT12", "SCSSPREMATDUD35", "SCSSPREMATAMT35", "DATEAFTERRANGE12YEARS",
        "DATEAFTERRANGE25YEARS", "SCSSDENOLIMIT",
        // TD
        "FDMATDATE", "FDYRINT", "FDPREMATINTRATE", "FDPREMATINTRATE3", "FDPREMATINTRATE5", "DURATION", "FDSTARTDATE",
        "FDPREVINT", "FDPREVMAT", "FDSBINT", "FDACNTNO", "FDDUR", "FDDENOAMT", "FDINTPAYABLE", "FDMATDT", "FNLFDMATAMT",
        "FDMATAMT", "FDSBBAL", "FDTOTRETURN",
    };
    return kTokens;
}

}  // namespace kd::plans
