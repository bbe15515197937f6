#include <quillon/rpt_ids.h>
#include <quillon/rpt_model.h>

namespace quillon {

namespace {
std::string numKey(long n) { return n == 0 ? std::string() : std::to_string(n); }
}  // namespace

RptFieldPtr clsRptFields::AddField(const RptFieldPtr& oRptField, std::int16_t Before)
{
    Insert(oRptField, numKey(oRptField->nFldSrNo), numKey(Before));
    return oRptField;
}

RptFieldPtr clsRptFields::Add(const clsRptFieldArgs& a)
{
    auto f = std::make_shared<clsRptField>();
    f->nFldSrNo = a.nFldSrNo;
    f->sFldName = a.sFldName;
    f->iFldType = a.iFldType;
    f->iFldXPos = a.iFldXPos;
    f->iFldYPos = a.iFldYPos;
    f->iFldXLen = a.iFldXLen;
    f->iFldYLen = a.iFldYLen;
    f->sFldText = a.sFldText;
    f->sFldFormat = a.sFldFormat;
    f->sFloatingDec = a.sFloatingDec;
    f->bFldPrintable = a.bFldPrintable;
    f->bFldConfirm = a.bFldConfirm;
    f->bFldNotOnFstPg = a.bFldNotOnFstPg;
    f->bFldNotOnLstPg = a.bFldNotOnLstPg;
    f->nFldVertAlign = a.nFldVertAlign;
    f->nFldHorzAlign = a.nFldHorzAlign > 2 ? 0 : a.nFldHorzAlign;
    f->iFldSetMask = a.iFldSetMask;
    f->sFontName = a.sFontName.empty() ? std::string("Times New Roman") : a.sFontName;
    f->iFontSize = a.iFontSize == 0 ? 10 : a.iFontSize;
    f->bFontBold = a.bFontBold;
    f->bFontItalic = a.bFontItalic;
    f->bFontUnderline = a.bFontUnderline;
    f->bFontStrikethru = a.bFontStrikethru;
    f->lForeColor = a.lForeColor;
    f->nSubRptID = a.nSubRptID;
    f->nFlag = a.nFlag;
    f->BorderStyle = a.iBorderStyle;
    f->lBackColor = a.lBackColor;
    f->bBackColor_FixedLen = a.bBackColorFixedLen;
    f->bTrimText = a.bTrimText;
    f->objPicture = a.objPic;
    f->nSubRpt_SubID = a.nSubRpt_SubID;
    f->nSubRpt_UserID = a.nSubRpt_UserID;
    f->bFldOnlyOnFstPg = a.bFldOnlyOnFstPg;
    f->bFldOnlyOnLstPg = a.bFldOnlyOnLstPg;
    f->bWordwrap = a.bWordwrap;
    f->nFldId = a.nFldId;
    return AddField(f, a.Before);
}

RptSectionPtr clsRptSections::Add(std::int16_t nSecID, const std::string& sSecName,
                                  std::int16_t iSecLen, std::int16_t iSecSpaces,
                                  std::int32_t lSecAttrib, bool bBottomAlign, std::uint8_t nFlag,
                                  std::int32_t lSectionBackColor, bool bSectionSqueese,
                                  bool bSecOnSamePg)
{
    auto s = std::make_shared<clsRptSection>();
    s->nSecID = nSecID;
    s->sSecName = sSecName;
    s->iSecLen = iSecLen;
    s->iSecSpaces = iSecSpaces;
    s->lSecAttrib = lSecAttrib;
    s->bBottomAlign = bBottomAlign;
    s->nFlag = nFlag;
    s->lSectionBackColor = lSectionBackColor;
    s->bSectionSqz = bSectionSqueese;
    s->bSectionOnSamePg = bSecOnSamePg;
    Insert(s, numKey(nSecID));
    return s;
}

RptGroupPtr clsRptGroups::Add(std::uint8_t nGrpSrNo, std::int16_t nGrpID, const std::string& sGrpName,
                              std::int16_t nGrpBeforeSecID, std::int16_t nGrpAfterSecID,
                              std::uint8_t Before, std::uint8_t nFlag)
{
    auto g = std::make_shared<clsRptGroup>();
    g->nGrpSrNo = nGrpSrNo;
    g->nGrpID = nGrpID;
    g->sGrpName = sGrpName;
    g->nGrpBeforeSecID = nGrpBeforeSecID;
    g->nGrpAfterSecID = nGrpAfterSecID;
    g->nFlag = nFlag;
    Insert(g, numKey(nGrpSrNo), numKey(Before));
    return g;
}

RptRunTimeFieldPtr clsRptRunTimeFields::Add(const std::string& sFldName, const std::string& sFldText)
{
    auto f = std::make_shared<clsRptRunTimeField>();
    f->sFldName = sFldName;
    f->sFldText = sFldText;
    Insert(f, sFldName);
    return f;
}

}  // namespace quillon
