/*
 * Opens a report definition database and serves what it holds: indexed tables, printer and paper
 * lookups, section queries and stored pictures. The password, workspace and host window are shared
 * by the whole process, while the database handle, file name and open mode belong to each object.
 * Init or InitExclusive has to run before the methods that use the object's own handle.
 * GetFieldList and DeleteRecordFromReports open the file they are given instead. Painter and
 * converter objects receive a shared pointer to the engine, so the engine itself must be owned by
 * a shared_ptr.
 */
#include <dao/text.h>
#include <quillon/rpt_library.h>
#include <quillon/rpt_convupdt.h>
#include <quillon/rpt_main.h>
#include <quillon/rpt_paint.h>

#include <dao/error.h>
#include <dao/format.h>

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <fstream>
#include <iterator>
#include <sstream>

namespace quillon {

namespace {

// Settings common to all engine objects. An Init on one object therefore replaces the host window
// that the others report as well.
struct Config {
    std::string password;
    dao::Workspace ws;
    // Tells a workspace already chosen from one still to be fetched, so the library is asked only
    // when needed.
    bool wsSet = false;
    QWidget* host = nullptr;
};

Config& config()
{
    static Config c;
    return c;
}



// A comma-separated list of whole numbers, rebuilt from the parsed numbers so
// nothing but digits, signs and commas reaches the statement.
std::string numberList(const std::string& list)
{
    std::string t = dao::trimWhite(list);
    // A blank list becomes "0", because an empty IN () is not valid SQL.
    if (t.empty())
        return "0";
    std::string out;
    std::stringstream in(t);
    std::string item;
    while (std::getline(in, item, ',')) {
        item = dao::trimWhite(item);
        // stoll stops at the first character it cannot use, so the count it consumed is compared
        // with the length. "12abc" converts to 12 with 2 of 5 characters used and is refused,
        // while "7, 08" comes out as "7,8". An empty item between two commas is refused too.
        std::size_t used = 0;
        long long n = 0;
        try {
            n = std::stoll(item, &used);
        } catch (...) {
            used = 0;
        }
        if (item.empty() || used != item.size())
            throw dao::Error(dao::err::TypeMismatch, "clsRptMain:GetSectionOfReports", "Type mismatch");
        if (!out.empty())
            out += ",";
        out += std::to_string(n);
    }
    return out;
}

}  // namespace

void clsRptMain::SetReportDbPassword(const std::string& password) { config().password = password; }
std::string clsRptMain::ReportDbPassword() { return config().password; }

void clsRptMain::SetWorkspace(const dao::Workspace& ws)
{
    config().ws = ws;
    // Setting an empty workspace clears the flag, so the next Workspace() call goes back to the
    // library's main one.
    config().wsSet = static_cast<bool>(ws);
}

dao::Workspace clsRptMain::Workspace()
{
    if (!config().wsSet) {
        config().ws = rptLibRemote().gwspMain();
        config().wsSet = true;
    }
    return config().ws;
}

QWidget* clsRptMain::HostWindow() { return config().host; }

clsRptMain::~clsRptMain()
{
    // An exception leaving a destructor would end the program, so an error while closing is
    // dropped.
    try {
        CloseReportDb();
    } catch (...) {
    }
}

void clsRptMain::Init(const std::string& vsReportFileName, QWidget* ParentHWnd)
{
    config().host = ParentHWnd;
    fileName_ = vsReportFileName;
    // Kept as a member because later calls to OpenReportDb, such as the reopening after a purge,
    // must use the same mode.
    exclusive_ = false;
    OpenReportDb(true);
}

void clsRptMain::InitExclusive(const std::string& vsReportFileName, QWidget* ParentHWnd)
{
    config().host = ParentHWnd;
    fileName_ = vsReportFileName;
    exclusive_ = true;
    OpenReportDb(true);
}

void clsRptMain::OpenReportDb(bool bReadOnly)
{
    // The old handle goes first, so if the open below throws, the object is left with no database
    // rather than with the previous file.
    CloseReportDb();
    dao::OpenOptions o;
    o.readOnly = bReadOnly;
    o.exclusive = exclusive_;
    o.password = ReportDbPassword();
    db_ = Workspace().openDatabase(fileName_, o);
    readOnly_ = bReadOnly;
}

void clsRptMain::CloseReportDb()
{
    if (db_ && db_.isOpen())
        db_.close();
    // The empty handle makes a second call harmless and lets other code test db_ to learn whether
    // a database is held.
    db_ = dao::Database();
}

RptPaintPtr clsRptMain::RptPaintOpen(RptReportPtr& oRptReport)
{
    oRptReport = std::make_shared<clsRptReport>();
    auto paint = std::make_shared<clsRptPaint>();
    // The caller and the painter get the same new report object, so what the caller fills in is
    // what the painter was given. shared_from_this throws if no shared_ptr owns this engine.
    paint->Attach(shared_from_this(), oRptReport);
    return paint;
}

RptConvUpdtPtr clsRptMain::RptConvUpdtOpen(RptReportPtr& oRptReport, const dao::Database& dbUser)
{
    oRptReport = std::make_shared<clsRptReport>();
    auto store = std::make_shared<clsRptConvUpdt>();
    store->Attach(shared_from_this(), oRptReport, dbUser);
    return store;
}

dao::Recordset clsRptMain::openTable(const std::string& table, const std::string& index, int options)
{
    // Only a table-type recordset can take an index, and seek needs one. The index also sets the
    // row order, so the name passed in must suit the keys a caller seeks with.
    dao::Recordset rs = db_.openRecordset(table, dao::RecordsetType::Table, options);
    rs.setIndex(index);
    return rs;
}

dao::Recordset clsRptMain::tblReportsOpen(int o) { return openTable("Reports", "O_RPT_ID", o); }
dao::Recordset clsRptMain::tblRptGroupsOpen(int o) { return openTable("RptGroups", "O_RPTGrp_ID_SrNo", o); }
dao::Recordset clsRptMain::tblRptSectionsOpen(int o) { return openTable("RptSections", "O_RPTSEC_ID_SECID", o); }
dao::Recordset clsRptMain::tblRptFieldsOpen(int o) { return openTable("RptFields", "O_RPTFLD_ID_SECID_YPOS", o); }
dao::Recordset clsRptMain::tblRptIDOpen(int o) { return openTable("RptID", "O_RPT_ID", o); }
dao::Recordset clsRptMain::tblFieldListOpen(int o) { return openTable("RptFieldList", "O_RPTFLD_ID_SECID", o); }
dao::Recordset clsRptMain::tblRptDefaultsOpen(int o) { return openTable("RptDefaults", "O_RPTDEF_ID_PR_PS", o); }
dao::Recordset clsRptMain::tblPrinterOpen(int o) { return openTable("Printers", "O_PR_NAME", o); }
dao::Recordset clsRptMain::tblPaperSizeOpen(int o) { return openTable("PaperSizes", "O_PS_NAME", o); }
dao::Recordset clsRptMain::tblRptImages() { return openTable("RptImages", "O_RPT_IMAGE_NAME", dao::opt::None); }

dao::Variant clsRptMain::GetPrinterCode(const std::string& sPrinterName)
{
    dao::Recordset rs = openTable("Printers", "O_PR_NAME", dao::opt::ReadOnly);
    rs.seek("=", {dao::Variant(sPrinterName)});
    // The value is taken before the recordset closes. An unknown printer gives an empty Variant.
    dao::Variant v = rs.noMatch() ? dao::Variant() : rs.value("Printer_Code");
    rs.close();
    return v;
}

dao::Variant clsRptMain::GetPrinterName(const std::string& nPrinterCode)
{
    dao::Recordset rs = openTable("Printers", "O_PR_CODE", dao::opt::ReadOnly);
    // The code arrives as text and is turned into a number to match the numeric key.
    rs.seek("=", {dao::Variant(nPrinterCode).toInt()});
    dao::Variant v = rs.noMatch() ? dao::Variant() : rs.value("Printer_Name");
    rs.close();
    return v;
}

dao::Variant clsRptMain::GetPaperSizeName(const std::string& nPaperSizeCode)
{
    dao::Recordset rs = openTable("PaperSizes", "O_PS_CODE", dao::opt::ReadOnly);
    rs.seek("=", {dao::Variant(nPaperSizeCode).toInt()});
    // An unknown code gives a text Variant here, where GetPrinterName gives an empty one.
    dao::Variant v = rs.noMatch() ? dao::Variant("") : rs.value("PaperSize_Name");
    rs.close();
    return v;
}

dao::Variant clsRptMain::GetPaperSizeCode(const std::string& sPaperSizeName)
{
    // There are two kinds of miss: an empty name returns an empty Variant without opening the
    // table, and an unknown name returns the number 0.
    if (sPaperSizeName.empty())
        return {};
    dao::Recordset rs = openTable("PaperSizes", "O_PS_NAME", dao::opt::ReadOnly);
    rs.seek("=", {dao::Variant(sPaperSizeName)});
    dao::Variant v = rs.noMatch() ? dao::Variant(0) : rs.value("PaperSize_Code");
    rs.close();
    return v;
}

bool clsRptMain::GetPaperWidthHeight(std::int16_t nPaperSizeCode, std::int32_t& lWidth,
                                     std::int32_t& lHeight, float* lScaleWidth, float* lScaleHeight)
{
    dao::Recordset rs = openTable("PaperSizes", "O_PS_CODE", dao::opt::ReadOnly);
    rs.seek("=", {dao::Variant(nPaperSizeCode)});
    bool found = !rs.noMatch();
    // The outputs are written only on a match, so a caller that ignores a false result keeps its
    // old numbers. Either scale pointer may be null when that figure is not wanted.
    if (found) {
        lWidth = rs.value("Paper_Width").toLong();
        lHeight = rs.value("Paper_Height").toLong();
        if (lScaleWidth)
            *lScaleWidth = static_cast<float>(rs.value("Paper_ScaleWidth").toDouble());
        if (lScaleHeight)
            *lScaleHeight = static_cast<float>(rs.value("Paper_ScaleHeight").toDouble());
    }
    rs.close();
    return found;
}

std::vector<std::string> clsRptMain::GetFieldList(const std::string& sReportFileName, std::int16_t RptID,
                                                  std::int16_t SecId, std::int16_t)
{
    dao::OpenOptions o;
    o.readOnly = true;
    o.password = ReportDbPassword();
    // A handle of its own on the named file, so the list can be read without Init and for a file
    // other than the one this object has open.
    dao::Database db = Workspace().openDatabase(sReportFileName, o);
    std::vector<std::string> out;
    {
        // Only the base definition, with sub id 0 and user id 0, is searched. The values are bound
        // to the question marks in the order they are listed.
        dao::Recordset rs = db.openRecordset(
            "Select UCASE(Fld_Text) as FldText from RptFieldList Where Rpt_ID = ? AND Rpt_SubID = 0 "
            "AND Rpt_UserID = 0 AND Sec_ID = ? AND (Fld_Type = ? Or Fld_Type = ?)",
            dao::RecordsetType::Snapshot, dao::opt::ReadOnly,
            {dao::Variant(RptID), dao::Variant(SecId), dao::Variant(int(rptUDF)), dao::Variant(int(rptRUNTIME))});
        for (; !rs.eof(); rs.moveNext())
            out.push_back(rs.value("FldText").toString());
        rs.close();
    }
    db.close();
    return out;
}

dao::Recordset clsRptMain::GetSectionOfReports(const std::string& RptID, const std::string& RptSubId,
                                               const std::string& RptUserId)
{
    // The ids are joined into the statement as text, which is why each list first passes through
    // numberList. A list that is not made of whole numbers throws before any SQL is built.
    const std::string ids = " (" + numberList(RptID) + ")";
    const std::string subs = " (" + numberList(RptSubId) + ")";
    const std::string users = " (" + numberList(RptUserId) + ")";
    // Each column holds the id of a section in one role. Six selects over Reports and two over
    // rptGroups together find the sections that a report really refers to; a row of rptSections
    // that none of them names is left out.
    const char* reportCols[] = {"Rpt_Header", "Rpt_Footer", "Page_Header", "CPage_Header", "Page_Footer", "Rpt_Details"};
    const char* groupCols[] = {"Grp_Before", "Grp_After"};
    std::vector<std::string> selects;
    auto tail = " s1.rpt_Id in " + ids + " and S1.Rpt_SubID IN " + subs + " AND S1.Rpt_UserID IN " + users;
    for (const char* c : reportCols)
        selects.push_back(std::string("select S1.* from rptSections AS S1, Reports As R1 Where S1.Sec_Id = R1.") + c
                          + " and r1.rpt_Id = s1.rpt_Id and r1.rpt_subid = s1.rpt_subid and r1.rpt_userId = s1.rpt_userid and"
                          + tail);
    for (const char* c : groupCols)
        selects.push_back(std::string("select S1.* from rptSections AS S1, rptGroups As G1 Where S1.Sec_Id = G1.") + c
                          + " and G1.rpt_Id = s1.rpt_Id and G1.rpt_subid = s1.rpt_subid and G1.rpt_userId = s1.rpt_userid and"
                          + tail);
    std::string sql;
    // The first select goes in bare and each later one is led by UNION, giving "A UNION B UNION
    // C".
    for (const auto& s : selects)
        sql += (sql.empty() ? "" : " UNION ") + s;
    // the union removes duplicates; one ordering for the whole of it
    sql += " ORDER BY Sec_Id";
    return db_.openRecordset(sql, dao::RecordsetType::Snapshot, dao::opt::ReadOnly);
}

std::int16_t clsRptMain::GetFirstReportUserID(std::int16_t vnRptID, std::int32_t vnRptSubID)
{
    dao::Recordset rs = tblReportsOpen(dao::opt::ReadOnly);
    // The seek gives two key values and lands on the first row at or after them, which may belong
    // to another report. Asked for 5 and 2 when the next row is 6 and 0, it still matches, so both
    // ids are compared again and the result stays -1.
    rs.seek(">=", {dao::Variant(vnRptID), dao::Variant(vnRptSubID)});
    std::int16_t user = -1;
    if (!rs.noMatch() && !rs.eof() && rs.value("Rpt_ID").toInt() == vnRptID
        && rs.value("Rpt_SubId").toLong() == vnRptSubID)
        user = rs.value("Rpt_UserID").toInt();
    rs.close();
    return user;
}

namespace {

// The file's bytes when it is a picture a report may keep, else why not.
std::string readImageFile(const std::string& sFileName, dao::Bytes& bytes)
{
    const QFileInfo fi(QString::fromStdString(sFileName));
    const std::string name = fi.fileName().toStdString();
    if (!fi.exists() || !fi.isFile())
        return "The picture file " + sFileName + " was not found.";
    // The size is known before anything is read: a huge file is never loaded.
    if (fi.size() > clsRptMain::kMaxImageBytes)
        return "The picture " + name + " is larger than 2 MB. A report keeps pictures of up to 2 MB.";
    std::ifstream in(sFileName, std::ios::binary);
    if (!in)
        return "The picture file " + sFileName + " cannot be read.";
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // Judged by its content, not its name: a text file named .jpg is no picture.
    QByteArray data(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setDecideFormatFromContent(true);
    // canRead judges mainly by the start of the data, so the picture is also decoded in full. A
    // file with a good header and a broken body is refused here.
    if (!reader.canRead() || reader.read().isNull())
        return "The file " + name + " is not a picture.";
    return {};
}

}  // namespace

std::string clsRptMain::ImageFileFault(const std::string& sFileName)
{
    dao::Bytes bytes;
    // Lets a caller test a file before storing it. An empty result means it would be accepted; the
    // bytes read are thrown away.
    return readImageFile(sFileName, bytes);
}

std::string clsRptMain::AddImage(const std::string& sFileName, std::string* ErrMsg)
{
    // Each failure leaves through here: the reason goes to ErrMsg if the caller gave one, and the
    // result is empty.
    auto fail = [&](const std::string& why) {
        if (ErrMsg)
            *ErrMsg = why;
        return std::string();
    };
    try {
        dao::Bytes bytes;
        const std::string fault = readImageFile(sFileName, bytes);
        if (!fault.empty())
            return fail(fault);
        const QFileInfo fi(QString::fromStdString(sFileName));
        dao::Recordset mx = db_.openRecordset("select Max(Image_Code) as M from RptImages", dao::RecordsetType::Snapshot);
        dao::Variant m = mx.eof() ? dao::Variant(dao::Null) : mx.value("M");
        mx.close();
        // Max over an empty table yields a row holding Null, so numbering starts at 101. A highest
        // code of 57 also gives 101, and 240 gives 241.
        std::int32_t code = (m.isNull() || m.isEmpty() || m.toLong() < 101) ? 101 : m.toLong() + 1;
        dao::Recordset rs = db_.openRecordset("Select * from RptImages Order By Image_Name", dao::RecordsetType::Dynaset);
        rs.addNew();
        rs.setValue("Image_Code", code);
        rs.setValue("Image_Data", bytes);
        rs.setValue("Image_Name", fi.fileName().toStdString());
        rs.update();
        rs.close();
        // The number returns with a letter in front, so the first picture stored is reported as
        // "c101".
        return "c" + std::to_string(code);
    } catch (const dao::Error& e) {
        return fail(e.description());
    } catch (const std::exception& e) {
        return fail(e.what());
    } catch (...) {
        return fail("The picture could not be stored.");
    }
}

RptPicture clsRptMain::LoadImageByCode(const std::string& sCode)
{
    // No row, data that cannot be decoded and an exception all end as a null pointer, so a caller
    // must test the result but cannot learn the cause from it.
    try {
        dao::Recordset rs = db_.openRecordset("Select Image_Data from RptImages Where Image_Code = ?",
                                              dao::RecordsetType::Snapshot, dao::opt::ReadOnly | dao::opt::ForwardOnly,
                                              {dao::Variant(static_cast<long long>(dao::val(sCode)))});
        if (rs.eof())
            return nullptr;
        dao::Bytes bytes = rs.value("Image_Data").toBytes();
        rs.close();
        auto img = std::make_shared<QImage>();
        if (!img->loadFromData(bytes.data(), static_cast<int>(bytes.size())))
            return nullptr;
        return img;
    } catch (...) {
        return nullptr;
    }
}

bool clsRptMain::DeleteRecordFromReports(const std::string& sReportFile, std::string* ErrMsg)
{
    dao::Workspace ws = Workspace();
    // The workspace shares one connection per file, so a file this object
    // holds read-only is let go for the time of the purge.
    const bool ownFile = db_ && QFileInfo(QString::fromStdString(sReportFile)).absoluteFilePath()
                                    == QFileInfo(QString::fromStdString(fileName_)).absoluteFilePath();
    // A handle already open for writing stays open; only a read-only one has to make way.
    const bool reopen = ownFile && readOnly_;
    if (reopen)
        CloseReportDb();
    // Reopens the report file on each way out, including the early return after a failed open. It
    // is declared before db and so destroyed after it, which means the writable handle is gone by
    // the time the read-only one is asked for. A failed reopening is swallowed, since a destructor
    // must not throw, and leaves this object without a database.
    struct Restore {
        clsRptMain* self;
        bool on;
        ~Restore()
        {
            if (on) {
                try {
                    self->OpenReportDb(true);
                } catch (...) {
                }
            }
        }
    } restore{this, reopen};
    dao::Database db;
    try {
        dao::OpenOptions o;
        o.password = ReportDbPassword();
        db = ws.openDatabase(sReportFile, o);
    } catch (const dao::Error& e) {
        if (ErrMsg)
            *ErrMsg = e.description();
        return false;
    }
    bool ok = true;
    try {
        // The five deletes stand or fall together, so a failure in one table cannot leave a report
        // half purged.
        dao::inTransaction(ws, [&] {
            // FailOnError turns a row that cannot be deleted into an exception, which is what
            // makes the transaction roll back.
            for (const char* t : {"RptFields", "RptGroups", "RptSections", "Reports", "RptID"})
                db.execute(std::string("Delete from ") + t + " Where flag = 3", dao::opt::FailOnError);
        });
    } catch (const dao::Error& e) {
        if (ErrMsg)
            *ErrMsg = e.description();
        ok = false;
    }
    db.close();
    return ok;
}

}  // namespace quillon
