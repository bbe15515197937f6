/*
 * Looks up and stores single values in a text file of bracketed sections and key=value lines, on
 * behalf of an object that remembers one path and one section name. The object turns a key name
 * into its stored form and passes it to the free functions, which load the whole file on each
 * call. Nothing is cached, so a change made on disk between two calls is seen by the second.
 */
#include <dao/text.h>
#include <quillon/rpt_ini.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

namespace quillon {

namespace {



bool sameName(const std::string& a, const std::string& b) { return dao::iequals(a, b); }

std::vector<std::string> readLines(const std::string& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (std::getline(in, line)) {
        // Binary mode leaves the carriage return on CRLF lines. It has to go here because the
        // writer adds a fresh CRLF to each line, and the old one would otherwise double up with
        // every save.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The section name of a header line, or nullopt. The name runs from the first
// '[' to the last ']', so a name that itself holds brackets survives.
bool sectionOf(const std::string& line, std::string& name)
{
    std::string t = dao::trimWhite(line);
    if (t.size() < 2 || t.front() != '[')
        return false;
    auto close = t.rfind(']');
    if (close == std::string::npos || close == 0)
        return false;
    // For "[A[1]]" the last bracket is at index 5, so four characters from index 1 give "A[1]".
    // Text after the last bracket is ignored.
    name = t.substr(1, close - 1);
    return true;
}

bool keyOf(const std::string& line, std::string& key, std::string& value)
{
    // Only the first '=' splits the line, so a value may hold more of them: "a = b=c" gives key
    // "a" and value "b=c".
    auto eq = line.find('=');
    if (eq == std::string::npos)
        return false;
    key = dao::trimWhite(line.substr(0, eq));
    value = dao::trimWhite(line.substr(eq + 1));
    // A line whose key part starts with ';' counts as a comment. The two outputs are already
    // filled by then, so use them only when the result is true.
    return !key.empty() && key.front() != ';';
}

}  // namespace

std::string rptIniRead(const std::string& file, const std::string& section, const std::string& key)
{
    bool inSection = false;
    for (const auto& line : readLines(file)) {
        std::string name, k, v;
        if (sectionOf(line, name)) {
            inSection = sameName(name, section);
            continue;
        }
        if (inSection && keyOf(line, k, v) && sameName(k, key))
            return v;
    }
    // A missing file, section or key ends here with the same empty string that a key without a
    // value gives.
    return {};
}

void rptIniWrite(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value)
{
    auto lines = readLines(file);
    const std::string entry = key + "=" + value;
    long sectionAt = -1;
    // Index of the last non-blank line in the section. A new key goes right after it, ahead of any
    // blank lines: header 0, "A=1" at 1, blank at 2 puts the entry at 2.
    long lastOfSection = -1;
    bool written = false;
    for (long i = 0; i < static_cast<long>(lines.size()) && !written; ++i) {
        std::string name, k, v;
        if (sectionOf(lines[i], name)) {
            if (sectionAt >= 0)
                break;  // left our section without finding the key
            if (sameName(name, section))
                sectionAt = lastOfSection = i;
            continue;
        }
        if (sectionAt < 0)
            continue;
        if (keyOf(lines[i], k, v) && sameName(k, key)) {
            lines[i] = entry;
            written = true;
        } else if (!dao::trimWhite(lines[i]).empty()) {
            lastOfSection = i;
        }
    }
    if (!written) {
        if (sectionAt < 0) {
            if (!lines.empty() && !dao::trimWhite(lines.back()).empty())
                lines.emplace_back();
            lines.push_back("[" + section + "]");
            lines.push_back(entry);
        } else {
            lines.insert(lines.begin() + lastOfSection + 1, entry);
        }
    }
    std::string text;
    for (const auto& l : lines)
        text += l + "\r\n";
    QDir().mkpath(QFileInfo(QString::fromStdString(file)).absolutePath());
    // The text goes to a temporary file that replaces the real one only at commit, so an
    // interrupted write leaves the old contents in place.
    QSaveFile out(QString::fromStdString(file));
    if (!out.open(QIODevice::WriteOnly))
        return;
    out.write(text.data(), static_cast<qint64>(text.size()));
    out.commit();
}

clsRptINI::clsRptINI()
{
    // Until a form points it at its agency's file: beside the program.
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    path_ = (dir + "/QuillonReports.INI").toStdString();
}

std::string clsRptINI::KeyOf(const std::string& KeyName, bool bDefault)
{
    // "Margin" with bDefault becomes "DEFAULT_MARGIN", so a report's default and its current value
    // sit side by side in one section.
    return dao::upper(bDefault ? "DEFAULT_" + KeyName : KeyName);
}

std::string clsRptINI::GetValue(const std::string& KeyName, bool bDefault) const
{
    // The profile read goes through a 255-character buffer.
    std::string v = rptIniRead(path_, reportName_, KeyOf(KeyName, bDefault));
    if (v.size() > 254)
        v.resize(254);
    return v;
}

void clsRptINI::PutValue(const std::string& KeyName, const std::string& NewValue, bool bDefault)
{
    rptIniWrite(path_, reportName_, KeyOf(KeyName, bDefault), NewValue);
}

void clsRptINI::SetReportName(const std::string& name)
{
    // A blank name is ignored and the earlier section stays in use.
    if (!dao::trimWhite(name).empty())
        reportName_ = name;
}

void clsRptINI::SetReportFilePath(const std::string& AppPath, const std::string& AppEXEName,
                                  const std::string& sCompanyCode)
{
    // "C:/App", "Demo" and "01" give "C:/App/DemoReports01.INI".
    path_ = AppPath + "/" + AppEXEName + "Reports" + sCompanyCode + ".INI";
}

}  // namespace quillon
