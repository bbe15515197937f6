#include <masters/individual.h>

#include <dao/text.h>

namespace kd::masters {

std::string JetPatternToGlob(const std::string& jet)
{
    std::string out;
    for (std::size_t i = 0; i < jet.size(); ++i) {
        const char c = jet[i];
        if (c == '#') {
            out += "[0-9]";
        } else if (c == '[') {
            const std::size_t close = jet.find(']', i + 1);
            if (close == std::string::npos) {
                out += "[[]";  // an open bracket with no end is itself
                continue;
            }
            std::string set = jet.substr(i + 1, close - i - 1);
            if (!set.empty() && set[0] == '!') set[0] = '^';
            out += '[' + set + ']';
            i = close;
        } else {
            // * and ? mean the same in both; % _ and every other character are plain in GLOB.
            out += c;
        }
    }
    return out;
}

std::vector<std::pair<std::int32_t, std::string>> FindIndividualsByName(dao::Database& db, const std::string& typed)
{
    std::vector<std::pair<std::int32_t, std::string>> found;
    if (dao::trim(typed).empty()) return found;
    // GLOB compares case by case: both sides in capitals.
    const std::string pattern = "*" + JetPatternToGlob(dao::upper(typed)) + "*";
    dao::Recordset rs = db.openRecordset("SELECT Indv_Sno, Indv_Name FROM INDIVIDUAL WHERE upper(Indv_Name) GLOB ?",
                                         dao::RecordsetType::Snapshot, dao::opt::None, {dao::Variant(pattern)});
    for (; !rs.eof(); rs.moveNext())
        found.emplace_back(rs.value("Indv_Sno").toLong(), rs.value("Indv_Name").toString());
    rs.close();
    return found;
}

}  // namespace kd::masters
