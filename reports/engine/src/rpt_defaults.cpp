/*
 * Picks which stored definition of a report to use for the current printer and paper, and fits the
 * printer and output device to the page a report wants. GetDefault first has CheckPrinter register
 * unknown printers, then looks for a draft, a saved default and finally an existing definition of
 * the report. Writing needs the report database reopened, so OpenPrinterTables(false) must be
 * paired with ClosePrinterTables, which goes back to read-only. setupPaper remembers the printer's
 * paper and orientation in mnPaperSize and mnOrientation before it changes them, and
 * RestorePrinter puts them back.
 */
#include <quillon/device.h>
#include <quillon/rpt_defaults.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_message.h>
#include <quillon/rpt_printers.h>

#include <cmath>
#include <exception>

#include "rpt_nz.h"

namespace quillon {

using dao::Variant;

namespace {

// Of a report's draft definitions, the one for this printer and paper, else
// this printer, else the first. False when the report has no draft.
bool rptDefaultsPickDraft(dao::Database& db, std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t printerCode,
                          std::int16_t paperSize, std::int16_t& nRptUserId)
{
    // The outer join keeps a draft that has no RptDefaults row; its printer and paper codes are
    // then Null, which is why they are read through nz. A draft saved for two papers comes back as
    // two rows. The ordering makes "the first" mean the lowest Rpt_UserID.
    dao::Recordset rs = db.openRecordset(
        "Select R1.Rpt_UserID AS UserID, R2.Printer_Code AS PrCode, R2.PaperSize_Code AS PsCode "
        "From Reports As R1 Left outer Join RptDefaults As R2 "
        "On R1.Rpt_ID = R2.Rpt_ID AND R1.Rpt_SubID = R2.Rpt_SubID AND R1.Rpt_UserID = R2.Rpt_UserID "
        "Where R1.Rpt_ID = ? AND R1.Rpt_SubId = ? AND R1.Rpt_Draft <> 0 Order By R1.Rpt_UserID",
        dao::RecordsetType::Snapshot, dao::opt::ReadOnly, {Variant(nRptID), Variant(nRptSubID)});
    struct Row {
        std::int16_t user;
        std::int32_t printer, paper;
    };
    std::vector<Row> rows;
    for (; !rs.eof(); rs.moveNext())
        rows.push_back({rs.value("UserID").toInt(), nz(rs.value("PrCode")), nz(rs.value("PsCode"))});
    rs.close();
    if (rows.empty())
        return false;
    const Row* pick = nullptr;
    // The !pick test keeps the earliest match, since the loops run on to the end. With rows (user
    // 1, printer 3, paper 9) and (user 2, printer 3, paper 1), asking for printer 3 and paper 1
    // gives user 2; asking for printer 3 and paper 5 fails here and gives user 1 in the next loop.
    for (const Row& r : rows)
        if (!pick && r.printer == printerCode && r.paper == paperSize)
            pick = &r;
    for (const Row& r : rows)
        if (!pick && r.printer == printerCode)
            pick = &r;
    if (!pick)
        pick = &rows.front();
    nRptUserId = pick->user;
    return true;
}

// Puts the printer on its paper that matches the wanted page (in twips), if it has one.
bool rptDefaultsFitPrinterPaper(RptPlatformPrinter& printer, const std::vector<RptPrinterPaper>& papers, float wantH,
                                float wantW, std::int16_t orientation, std::int32_t& pageW, std::int32_t& pageH)
{
    for (const RptPrinterPaper& p : papers) {
        // Paper sizes are in tenths of a millimetre: 254 make an inch, and an inch is 1440 twips.
        // A height of 2970 becomes about 16838 and a width of 2100 about 11906.
        const double ph = p.height / 254.0 * 1440.0;
        const double pw = p.width / 254.0 * 1440.0;
        // Height must agree within 100 twips but width within 500, so a slightly narrower or wider
        // sheet still counts. The first paper in the list that passes is taken, even if a later
        // one is closer.
        if (std::abs(ph - wantH) < 100 && std::abs(pw - wantW) < 500) {
            printer.SetPaperSize(p.code);
            printer.SetOrientation(orientation);
            // The scale is set after paper and orientation because a new page size brings its own
            // scale and would overwrite it. pageW and pageH change only on a match, so on false
            // the caller still holds its earlier values.
            printer.SetScaleHeight(wantH);
            printer.SetScaleWidth(wantW);
            pageW = static_cast<std::int32_t>(wantW);
            pageH = static_cast<std::int32_t>(wantH);
            return true;
        }
    }
    return false;
}

// A new page size brings its own drawing scale, as on the platform's
// printer; a portrait definition then draws its wanted page on it.
void rptDefaultsSizeDevice(OutputDevice& device, int orient, std::int32_t pageW, std::int32_t pageH, float drawW,
                           float drawH, float wantW, float wantH, bool landscape)
{
    // Width and height come before the scale, as setting them resets it. For a landscape
    // definition the scale then stays equal to the page.
    device.SetOrientation(orient);
    device.SetWidth(pageW);
    device.SetHeight(pageH);
    device.SetScaleWidth(static_cast<float>(pageW));
    device.SetScaleHeight(static_cast<float>(pageH));
    if (!landscape) {
        if (drawH > 0)
            device.SetScaleHeight(wantH);
        if (drawW > 0)
            device.SetScaleWidth(wantW);
    }
}

}  // namespace

clsRptDefaults::clsRptDefaults(std::shared_ptr<clsRptMain> main) : main_(std::move(main)) {}

void clsRptDefaults::OpenPrinterTables(bool bReadOnly)
{
    // Remembers that the database was reopened for writing, so that ClosePrinterTables knows to
    // return it to read-only. The reopening has to come before the two recordsets are opened, as
    // they are opened on that database.
    mbReopened_ = !bReadOnly;
    if (!bReadOnly)
        main_->OpenReportDb(false);
    mtblRptDefaults_ = main_->tblRptDefaultsOpen();
    mtblPrinters_ = main_->oReportDb().openRecordset("Printers", dao::RecordsetType::Table);
}

void clsRptDefaults::ClosePrinterTables()
{
    // Both recordsets are closed and dropped before the database is reopened beneath them. An
    // empty or already closed one is skipped, so calling this twice does no harm.
    for (dao::Recordset* rs : {&mtblRptDefaults_, &mtblPrinters_}) {
        if (*rs && rs->isOpen())
            rs->close();
        *rs = dao::Recordset();
    }
    if (mbReopened_) {
        mbReopened_ = false;
        main_->OpenReportDb(true);
    }
}

// Every run asks: the printers are nearly always known already, and the
// file is opened for writing (which drops its prepared statements) only
// when one must be added.
bool clsRptDefaults::AllPrintersKnown()
{
    const std::vector<std::string> installed = rptPrinter().InstalledPrinters();
    if (installed.empty())
        return true;
    // With no database open nothing can be looked up; answering false sends CheckPrinter to its
    // writing pass, which opens the database itself.
    if (!main_->oReportDb())
        return false;
    try {
        dao::Recordset known = main_->tblPrinterOpen(dao::opt::ReadOnly);
        for (const std::string& name : installed) {
            known.seek("=", {Variant(name)});
            if (known.noMatch())
                return false;
        }
    } catch (const dao::Error&) {
        return false;  // the writing pass says what is wrong
    }
    return true;
}

void clsRptDefaults::CheckPrinter()
{
    if (AllPrintersKnown())
        return;
    OpenPrinterTables(false);
    try {
        for (const std::string& name : rptPrinter().InstalledPrinters()) {
            // The index is set again on each pass because adding a printer leaves the table on
            // O_PR_CODE, where a search by name would not work.
            mtblPrinters_.setIndex("O_PR_NAME");
            mtblPrinters_.seek("=", {Variant(name)});
            if (!mtblPrinters_.noMatch())
                continue;
            mtblPrinters_.setIndex("O_PR_CODE");
            std::int32_t highest = 0;  // an empty table starts at code 1
            if (mtblPrinters_.recordCount() > 0) {
                // In O_PR_CODE order the last record holds the highest code, and the new printer
                // gets the next one: codes 1, 2 and 5 give 6, so gaps are not filled.
                mtblPrinters_.moveLast();
                highest = mtblPrinters_.value("Printer_Code").toLong();
            }
            mtblPrinters_.addNew();
            mtblPrinters_.setValue("Printer_Name", name);
            mtblPrinters_.setValue("Printer_Code", static_cast<std::int16_t>(highest + 1));
            mtblPrinters_.update();
        }
    } catch (...) {
        ClosePrinterTables();
        throw;
    }
    ClosePrinterTables();
}

bool clsRptDefaults::GetDefault(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t& nRptUserId,
                                bool bRptDraft)
{
    RptPlatformPrinter& printer = rptPrinter();
    if (printer.InstalledPrinters().empty())
        return false;
    CheckPrinter();
    // CheckPrinter has to run first, so that a newly installed printer already has a code here. It
    // may also reopen the database, so the reference to it is taken only afterwards.
    mnPrinterCode = static_cast<std::int16_t>(nz(main_->GetPrinterCode(printer.DeviceName())));
    mnPaperSize = static_cast<std::int16_t>(printer.PaperSize());
    dao::Database& db = main_->oReportDb();

    if (bRptDraft && rptDefaultsPickDraft(db, nRptID, nRptSubID, mnPrinterCode, mnPaperSize, nRptUserId))
        return true;

    bool foundDefault = false;
    {
        dao::Recordset d = main_->tblRptDefaultsOpen(dao::opt::ReadOnly);
        // A ">=" search stops at the next key in order, which may belong to another report: asked
        // for report 12 when there is none, it can land on report 13. The found record's own keys
        // are therefore compared before it is accepted.
        auto same = [&](bool printerToo) {
            return !d.noMatch() && !d.eof() && d.value("Rpt_ID").toInt() == nRptID
                && d.value("Rpt_SubId").toLong() == nRptSubID
                && (!printerToo || d.value("Printer_Code").toInt() == mnPrinterCode);
        };
        // Three searches, each looser than the last: this printer and paper, then this printer
        // with some other paper, then another printer for the same report.
        d.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(mnPrinterCode), Variant(mnPaperSize)});
        if (!d.noMatch()) {
            foundDefault = true;
        } else {
            d.seek(">=", {Variant(nRptID), Variant(nRptSubID), Variant(mnPrinterCode)});
            if (same(true)) {
                foundDefault = true;
            } else {
                d.seek(">=", {Variant(nRptID), Variant(nRptSubID)});
                foundDefault = same(false);
            }
        }
        // Without a saved default nRptUserId keeps the value the caller passed in, and that one is
        // tried against the Reports table below.
        if (foundDefault)
            nRptUserId = d.value("Rpt_UserID").toInt();
        d.close();
    }

    dao::Recordset r = main_->tblReportsOpen(dao::opt::ReadOnly);
    bool answer = foundDefault;
    // The chosen definition is checked against Reports, since a default can name one that is not
    // there. In that case the first definition with the same report and sub-report number replaces
    // it.
    r.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(nRptUserId)});
    if (!r.noMatch()) {
        answer = true;
    } else {
        r.seek(">=", {Variant(nRptID), Variant(nRptSubID)});
        if (!r.noMatch() && !r.eof() && r.value("Rpt_ID").toInt() == nRptID
            && r.value("Rpt_SubId").toLong() == nRptSubID) {
            nRptUserId = r.value("Rpt_UserID").toInt();
            answer = true;
        }
    }
    r.close();
    return answer;
}

void clsRptDefaults::DefaultMaster(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId,
                                   std::int16_t vnPrinterCode, std::int16_t vnPaperSizeCode)
{
    OpenPrinterTables(false);
    try {
        // The key is report, sub-report, printer and paper. An existing row with that key is
        // deleted and a new one added, so saving a default again replaces the earlier choice.
        mtblRptDefaults_.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(vnPrinterCode),
                                    Variant(vnPaperSizeCode)});
        if (!mtblRptDefaults_.noMatch())
            mtblRptDefaults_.deleteRecord();
        mtblRptDefaults_.addNew();
        mtblRptDefaults_.setValue("Rpt_ID", nRptID);
        mtblRptDefaults_.setValue("Rpt_SubId", nRptSubID);
        mtblRptDefaults_.setValue("Rpt_UserID", nRptUserId);
        mtblRptDefaults_.setValue("Printer_Code", vnPrinterCode);
        mtblRptDefaults_.setValue("PaperSize_Code", vnPaperSizeCode);
        mtblRptDefaults_.update();
    } catch (...) {
        ClosePrinterTables();
        throw;
    }
    ClosePrinterTables();
}

bool clsRptDefaults::IsDraftTypeReport(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId)
{
    dao::Recordset r = main_->tblReportsOpen(dao::opt::ReadOnly);
    r.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(nRptUserId)});
    // The noMatch test must stay on the left: after a failed search there is no record to read. An
    // unknown report therefore counts as not a draft.
    bool draft = !r.noMatch() && r.value("Rpt_Draft").toBool();
    r.close();
    return draft;
}

std::string clsRptDefaults::GetRptLanguage(std::int16_t nRptID, std::int32_t nRptSubID, std::int16_t nRptUserId)
{
    dao::Recordset r = main_->tblReportsOpen(dao::opt::ReadOnly);
    r.seek("=", {Variant(nRptID), Variant(nRptSubID), Variant(nRptUserId)});
    // ENGLISH is the answer both when the definition is not found and when its language is Null.
    std::string lang = "ENGLISH";
    if (!r.noMatch()) {
        Variant v = r.value("RPT_LANGUAGE");
        if (!v.isNull())
            lang = v.toString();
    }
    r.close();
    return lang;
}

std::int16_t clsRptDefaults::PrinterOrientation() const
{
    // A printer that cannot be asked gives 0, which is neither of the orientations used here, 1
    // and 2.
    try {
        return static_cast<std::int16_t>(rptPrinter().Orientation());
    } catch (...) {
        return 0;
    }
}

void clsRptDefaults::SetPrinterOrientation(std::int16_t v)
{
    // A printer that refuses the orientation is left as it is, and the caller is not told.
    try {
        rptPrinter().SetOrientation(v);
    } catch (...) {
    }
}

std::vector<RptPrinterPaper> clsRptDefaults::GetPrinterPapers() const { return rptPrinter().Papers(); }

void clsRptDefaults::RestorePrinter()
{
    RptPlatformPrinter& printer = rptPrinter();
    if (printer.InstalledPrinters().empty())
        return;
    // A remembered 0 means that nothing was recorded, so that setting is left alone. Orientation
    // is written only if it has changed since.
    if (mnOrientation != 0 && printer.Orientation() != mnOrientation)
        printer.SetOrientation(mnOrientation);
    if (mnPaperSize != 0)
        printer.SetPaperSize(mnPaperSize);
}

void clsRptDefaults::SetupPrinterPaper(const clsRptReport& report, OutputDevice* device, int devType,
                                       float& iSpaceLeft)
{
    // Errors end here as a message, so the caller carries on. setupPaper assigns iSpaceLeft as its
    // last step, so after an error it still has the caller's value.
    try {
        setupPaper(report, device, devType, iSpaceLeft);
    } catch (const dao::Error& e) {
        rptMsgBox("Error during setting Printer information.\nError Number : " + std::to_string(e.number())
                      + "\nError Description : " + e.description(),
                  msgstyle::Critical, "Printer Error");
    } catch (const std::exception& e) {
        rptMsgBox(std::string("Error during setting Printer information.\nError Number : 0\nError Description : ")
                      + e.what(),
                  msgstyle::Critical, "Printer Error");
    }
}

void clsRptDefaults::setupPaper(const clsRptReport& report, OutputDevice* device, int devType, float& iSpaceLeft)
{
    RptPlatformPrinter& printer = rptPrinter();
    const bool hasPrinter = !printer.InstalledPrinters().empty();
    float wantH = 0, wantW = 0;
    std::int32_t pageW = 0, pageH = 0;
    float drawW = 0, drawH = 0;
    int orient = 1;
    std::int32_t w = 0, h = 0;
    float sw = 0, sh = 0;

    if (hasPrinter) {
        // Must be read before the printer is turned or given another paper below, or
        // RestorePrinter would restore the changed state.
        mnOrientation = static_cast<std::int16_t>(printer.Orientation());
        mnPaperSize = static_cast<std::int16_t>(printer.PaperSize());
        if (report.bCustomSizedPaper) {
            wantH = static_cast<float>(report.lCustomPaperHeight);
            wantW = static_cast<float>(report.lCustomPaperWidth);
        } else if (main_->GetPaperWidthHeight(report.nPaperSizeCode, w, h, &sw, &sh)) {
            // A landscape report on an upright printer swaps the paper's sides. Paper 11906 by
            // 16838 gives a wanted width of 16838; a printer 11906 wide is too narrow for it and
            // is turned to orientation 2.
            if (printer.Orientation() == 1 && report.bLandScape) {
                wantH = sw;
                wantW = sh;
                if (wantW > printer.Width())
                    printer.SetOrientation(2);
            } else {
                wantH = sh;
                wantW = sw;
            }
        }
        // Read after the possible turn, so that these sizes describe the page as the printer now
        // holds it.
        pageW = static_cast<std::int32_t>(printer.Width());
        pageH = static_cast<std::int32_t>(printer.Height());
        drawW = printer.ScaleWidth();
        drawH = printer.ScaleHeight();
        orient = printer.Orientation();
    } else if (main_->GetPaperWidthHeight(report.nPaperSizeCode, w, h, &sw, &sh)) {
        // Without a printer the page comes from the paper table alone: 12240 by 15840 becomes
        // 15840 wide and 12240 high for a landscape report.
        if (report.bLandScape) {
            pageW = static_cast<std::int32_t>(sh);
            pageH = static_cast<std::int32_t>(sw);
        } else {
            pageW = static_cast<std::int32_t>(sw);
            pageH = static_cast<std::int32_t>(sh);
        }
        drawW = static_cast<float>(pageW);
        drawH = static_cast<float>(pageH);
    }

    if (!report.bLandScape && hasPrinter) {
        const bool fitted =
            rptDefaultsFitPrinterPaper(printer, GetPrinterPapers(), wantH, wantW, mnOrientation, pageW, pageH);
        if (!fitted) {
            // Continuous twelve-inch stationery is expected to be missing.
            if (wantH != 17280)
                rptMsgBox("Report Paper Size not Defined on Printer. Printing will Proceed with Default Printer "
                          "Paper Size",
                          msgstyle::Information);
            // The remembered paper goes back on and the page is measured again. drawW and drawH
            // must be read before the two scale calls that follow, or they would hold the wanted
            // size and not the printer's own.
            printer.SetPaperSize(mnPaperSize);
            if (device)
                device->SetPaperSize(mnPaperSize);
            printer.SetOrientation(orient);
            pageW = static_cast<std::int32_t>(printer.Width());
            pageH = static_cast<std::int32_t>(printer.Height());
            drawW = printer.ScaleWidth();
            drawH = printer.ScaleHeight();
            printer.SetScaleHeight(wantH);
            printer.SetScaleWidth(wantW);
        }
    }

    // A page of 0 means that no size could be found, and the device then keeps its own. Draft
    // devices are not resized either.
    if (device && pageW != 0 && pageH != 0 && devType != dtype::Draft)
        rptDefaultsSizeDevice(*device, orient, pageW, pageH, drawW, drawH, wantW, wantH, report.bLandScape);

    if (device) {
        // A scale that differs from the height means a wanted page is drawn on another sheet, and
        // its full scale height is available: 17280 on a sheet of 16838 leaves 17280. With both at
        // 16838 the bottom reserve is taken off.
        if (device->ScaleHeight() != static_cast<float>(device->Height()))
            iSpaceLeft = device->ScaleHeight();
        else
            iSpaceLeft = static_cast<float>(device->Height()) - rptBottomReserve(*device);
    }
}

}  // namespace quillon
