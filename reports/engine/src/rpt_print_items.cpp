// Which items of a section print, with which text, and the sub-reports and
// charts among them.
#include <dao/text.h>
#include <quillon/rpt_print.h>

#include <quillon/rpt_chart.h>
#include <quillon/rpt_library.h>
#include <quillon/rpt_prmain.h>

#include <dao/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

namespace quillon {

namespace {

using dao::trim;
using dao::upper;

// An item's stored text; a line or box item's is Null.
std::string textOf(const dao::Variant& v)
{
    return v.isNull() || v.isEmpty() ? std::string() : v.toString();
}

// Serial and page numbers: a text of "X" prints the bare number, any other
// text is put in front of it.
dao::Variant numbered(const dao::Variant& text, long long n)
{
    std::string t = textOf(text);
    if (upper(trim(t)) == "X")
        return dao::Variant(n);
    return dao::Variant(trim(t + std::to_string(n)));
}

RptChartFactory& chartFactory()
{
    static RptChartFactory f;
    return f;
}

}  // namespace

void setRptChartFactory(RptChartFactory factory)
{
    chartFactory() = std::move(factory);
}

const RptChartFactory& rptChartFactory()
{
    return chartFactory();
}

const clsRptPrint::SectionPlan& clsRptPrint::PlanOf(std::int16_t nSecID)
{
    if (plansOf_ != oRptReport.get()) {
        sectionPlans_.clear();
        plansOf_ = oRptReport.get();
    }
    for (const auto& plan : sectionPlans_)
        if (plan->nSecID == nSecID)
            return *plan;
    auto plan = std::make_unique<SectionPlan>();
    plan->nSecID = nSecID;
    plan->section = oRptReport->colSections().Item(std::to_string(nSecID));
    for (const auto& item : plan->section->colRptFields()) {
        if (item->nFlag == rptflag::Remove)
            continue;
        if (item->iFldType == rptSUBREPORT || item->iFldType == rptCHART)
            plan->placedRelative = true;
        plan->items.push_back(item.get());
        plan->texts.push_back(textOf(item->sFldText));
    }
    // The class is asked for its items line by line and, within a line,
    // from the left: a class that hands out one value per position across
    // (a sheet of labels) depends on it. Sections with sub-reports or charts
    // keep the definition's order, as what those print may feed later items.
    if (!plan->placedRelative) {
        const auto& items = plan->items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i]->iFldType == rptUDF || items[i]->iFldType == rptMEMO)
                plan->askOrder.push_back(i);
        std::stable_sort(plan->askOrder.begin(), plan->askOrder.end(), [&](std::size_t a, std::size_t b) {
            if (items[a]->iFldYPos != items[b]->iFldYPos)
                return items[a]->iFldYPos < items[b]->iFldYPos;
            return items[a]->iFldXPos < items[b]->iFldXPos;
        });
    }
    sectionPlans_.push_back(std::move(plan));
    return *sectionPlans_.back();
}

void clsRptPrint::SendSection(std::int16_t nSecID)
{
    miSubRptYOffset = 0;
    if (nSecID == 0)
        return;
    const SectionPlan& plan = PlanOf(nSecID);
    const clsRptSection& sec = *plan.section;
    clsRptFields list;
    const bool firstPage = IsFirstPage();
    const bool lastPage = IsLastPage();
    const std::size_t count = plan.items.size();
    list.Reserve(count);
    std::vector<char> printables(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const clsRptField* item = plan.items[i];
        bool printable = (item->iFldSetMask & mlEnabledFldSets) != 0 || item->bFldPrintable;
        if (item->bFldConfirm) {
            if (rptICallBack->PrintField(*item))
                printable = (item->iFldSetMask & mlEnabledFldSets) != 0 || item->bFldPrintable;
            else
                printable = false;
        }
        if ((firstPage && item->bFldNotOnFstPg) || (!firstPage && item->bFldOnlyOnFstPg) ||
            (lastPage && item->bFldNotOnLstPg) || (!lastPage && item->bFldOnlyOnLstPg))
            printable = false;
        printables[i] = printable;
    }
    // The printable ones of the plan's order: a stable order of a part is
    // that part of the whole's.
    std::vector<std::optional<dao::Variant>> asked(count);
    for (std::size_t i : plan.askOrder)
        if (printables[i])
            asked[i] = GetItemValue(plan.texts[i]);
    for (std::size_t i = 0; i < count; ++i)
        PrepareItem(list, printables[i] != 0, *plan.items[i], plan.texts[i], nSecID, asked[i] ? &*asked[i] : nullptr);
    FlushItems(list, nSecID, sec.bBottomAlign, static_cast<float>(sec.iSecLen), sec.iSecSpaces);
}

void clsRptPrint::PrepareItem(clsRptFields& list, bool printable, const clsRptField& item,
                              const std::string& text, std::int16_t nSecID, const dao::Variant* askedValue)
{
    dao::Variant value = std::string();
    if (printable) {
        clsRptPrMain& pm = *moRptPrMain;
        switch (item.iFldType) {
        case rptTEXT:
            value = trim(textOf(item.sFldText));
            break;
        case rptFIELD:
            value = mtblSource->Value(text);
            break;
        case rptUDF:
        case rptMEMO:
            value = askedValue ? *askedValue : GetItemValue(text);
            break;
        case rptSERIALNUMBER:
            value = numbered(item.sFldText, iSerialNumber);
            break;
        case rptPAGENUMBER:
            value = numbered(item.sFldText, pm.iPageNumber);
            break;
        case rptNEXTPAGE:
            value = numbered(item.sFldText, pm.iPageNumber + 1);
            break;
        case rptLINE:
        case rptBOX:
            break;
        case rptPICTURE:
            value = trim(textOf(item.sFldText));
            break;
        case rptCHART: {
            // The picture belongs to the definition's item, so the copy
            // made below carries it.
            auto& def = const_cast<clsRptField&>(item);
            def.objPicture = GetChartPicture(textOf(item.sFldText), item);
            break;
        }
        case rptSUBREPORT:
            // The items after it are placed relative to its top, in the
            // next part of the section - only when that part was started.
            if (PrintSubReport(list, item.nSubRptID, nSecID))
                miSubRptYOffset = static_cast<std::int16_t>(std::nearbyint(item.iFldYPos));
            return;
        default:
            return;
        }
    }
    if (value.isNull())
        value = std::string();
    AddItem(list, printable, item, text, value);
}

void clsRptPrint::AddItem(clsRptFields& list, bool printable, const clsRptField& item,
                          const std::string& text, const dao::Variant& value)
{
    RptFieldPtr copy = ItemCopy(item);
    if (!dao::isBlank(item.sFldFormat) && !dao::isBlank(item.sFloatingDec)) {
        int decimals = static_cast<int>(dao::roundHalfEven(dao::val(item.sFloatingDec)));
        copy->sFldFormat = FloatingDecFormat(item.sFldFormat, decimals);
    }
    if (!copy->sFldFormat.empty()) {
        dao::FormatPattern& read = itemFormats_[&item];
        if (read.pattern() != copy->sFldFormat)
            read = dao::FormatPattern(copy->sFldFormat);
        copy->oPrintFormat = read;
    }
    copy->sFldName = text;
    copy->sFldText = value;
    copy->bFldPrintable = printable;
    if (copy->iFldYPos - miSubRptYOffset > 0)
        copy->iFldYPos -= miSubRptYOffset;
    // Copies are added without a key: the list only keeps their order.
    list.Insert(copy, std::string());
}

RptFieldPtr clsRptPrint::ItemCopy(const clsRptField& item)
{
    // Every item of every row is copied: copied into kept storage, not into
    // a new allocation each time. Sections printed inside another (a page
    // header at a break) find the outer section's copies still held.
    const std::size_t n = itemCopies_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t at = (nextItemCopy_ + k) % n;
        RptFieldPtr& kept = itemCopies_[at];
        if (kept.use_count() != 1)
            continue;
        nextItemCopy_ = (at + 1) % n;
        *kept = item;
        return kept;
    }
    itemCopies_.push_back(item.Clone());
    nextItemCopy_ = 0;
    return itemCopies_.back();
}

std::string clsRptPrint::FloatingDecFormat(const std::string& sFormat, int iDecimals)
{
    if (sFormat.empty() || sFormat.back() != ':')
        return sFormat;
    std::string head = sFormat.substr(0, sFormat.size() - 1);
    if (iDecimals <= 0)
        return head + " ";
    std::string whole;
    auto n = static_cast<std::size_t>(iDecimals);
    if (n < head.size()) {
        std::string stuffed = rptLibRemote().STUFF(
            head, static_cast<std::int16_t>(head.size() - n + 1), 0, ".");
        whole = stuffed.substr(0, stuffed.find('.'));
    }
    // More decimals than the format has characters: all of it is decimals.
    return whole + "0." + std::string(n, '0');
}

dao::Variant clsRptPrint::GetItemValue(const std::string& sFldText)
{
    dao::Variant v = rptICallBack->GetFldValue(sFldText);
    if (v.isEmpty()) {
        if (IsSubReport())
            return moParentPrint->GetItemValue(sFldText);
        moRptPrMain->unansweredTokens.insert(sFldText);
        return std::string();
    }
    return v;
}

RptPicture clsRptPrint::GetChartPicture(const std::string& sFldText, const clsRptField& oField)
{
    // Without a chart engine the item prints nothing.
    if (!moChart) {
        if (!rptChartFactory())
            return nullptr;
        moChart = rptChartFactory()();
        if (!moChart)
            return nullptr;
        moChart->Init(moRptMain.get(), static_cast<std::int16_t>(dao::val(sFldText)),
                      oField.nSubRpt_SubID, oField.nSubRpt_UserID);
    } else {
        moChart->ChangeChrtID(static_cast<std::int16_t>(dao::val(sFldText)), oField.nSubRpt_SubID,
                              oField.nSubRpt_UserID);
    }
    // A table when the report class gives one; else the item's value.
    if (RptChartTable table = rptICallBack->GetChartData(sFldText); !table.empty())
        moChart->ApplyChartData(table);
    else
        moChart->ApplyDatatoChrt(rptICallBack->GetFldValue(sFldText));
    double ratio = (oField.iFldXLen == 0 || oField.iFldYLen == 0)
                       ? 1.0
                       : static_cast<double>(oField.iFldYLen) / oField.iFldXLen;
    return moChart->GetChrtPic(ratio);
}

bool clsRptPrint::PrintSubReport(clsRptFields& list, std::int16_t nSubRptID, std::int16_t nSecID)
{
    std::shared_ptr<clsRptPrint> sub;
    for (const auto& [id, run] : mcolSubReports)
        if (id == nSubRptID) {
            sub = run;
            break;
        }
    if (!sub)
        return false;
    FlushItems(list, nSecID, false, 0, 0);
    sub->PrintCopy();
    list.Clear();
    return true;
}

}  // namespace quillon
