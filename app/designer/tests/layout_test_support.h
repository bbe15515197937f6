#pragma once
// Small report models for the layout drawing tests, and a snapshot of a
// model to show that a window left it as it was.

#include <quillon/rpt_model.h>

#include <sstream>
#include <string>

namespace kd::designer::layout_test {

inline quillon::RptSectionPtr addSection(quillon::clsRptReport& r, std::int16_t id, const std::string& name,
                                         std::int16_t len)
{
    return r.colSections().Add(id, name, len);
}

inline quillon::RptFieldPtr addItem(quillon::clsRptSection& s, int type, float x, float y, float xl, float yl,
                                    const std::string& text = {})
{
    auto f = std::make_shared<quillon::clsRptField>();
    f->nFldSrNo = static_cast<std::int16_t>(s.colRptFields().Count() + 1);
    f->iFldType = static_cast<std::int16_t>(type);
    f->iFldXPos = x;
    f->iFldYPos = y;
    f->iFldXLen = xl;
    f->iFldYLen = yl;
    f->sFldName = "item" + std::to_string(f->nFldSrNo);
    if (!text.empty()) f->sFldText = dao::Variant(text);
    f->sFontName = "Arial";
    f->iFontSize = 10;
    s.colRptFields().AddField(f);
    return f;
}

// Every value of the report, its sections, groups and items, as text.
inline std::string snapshot(const quillon::clsRptReport& r)
{
    std::ostringstream o;
    o << r.nRptID << '|' << r.nRptSubID << '|' << r.nRptUserId << '|' << r.sRptName << '|' << r.nRptHeaderSecID
      << '|' << r.nPageHeaderSecID << '|' << r.nContPgHeaderSecID << '|' << r.nDetailsSecID << '|'
      << r.nPageFooterSecID << '|' << r.nRptFooterSecID << '\n';
    for (const auto& g : r.colGroups())
        o << "G" << int(g->nGrpSrNo) << '|' << g->nGrpBeforeSecID << '|' << g->nGrpAfterSecID << '\n';
    for (const auto& s : r.colSections()) {
        o << "S" << s->nSecID << '|' << s->sSecName << '|' << s->iSecLen << '|' << s->lSectionBackColor << '\n';
        for (const auto& f : s->colRptFields()) {
            for (const quillon::RptFieldProperty& p : quillon::rptFieldProperties())
                if (p.column) o << p.get(*f).toString() << ';';
            o << '\n';
        }
    }
    return o.str();
}

}  // namespace kd::designer::layout_test
