#pragma once
// The report options file: the choices a user made on an option form,
// remembered from one use to the next in a plain INI file (one section per
// form, one key per control; a "DEFAULT_" set beside the last-used set).
// Each agency has its own file in the data folder. Saving and filling a
// form's controls is the widget library's (rpt_ini_forms.h).

#include <string>

namespace quillon {

class clsRptINI {
public:
    clsRptINI();

    // The value of the key in section ReportName; "" when the key, the
    // section or the file is missing. At most 254 characters come back.
    std::string GetValue(const std::string& KeyName, bool bDefault = false) const;
    // Writes the key (file and section are created as needed).
    void PutValue(const std::string& KeyName, const std::string& NewValue, bool bDefault = false);

    const std::string& ReportName() const { return reportName_; }
    // An empty or blank name is refused (the old name stays).
    void SetReportName(const std::string& name);

    // The file becomes AppPath/AppEXEName + "Reports" + sCompanyCode + ".INI".
    void SetReportFilePath(const std::string& AppPath, const std::string& AppEXEName,
                           const std::string& sCompanyCode = {});
    const std::string& FilePath() const { return path_; }
    // The file as the program names it (its options file, wherever a test keeps it).
    void SetFilePath(const std::string& path) { path_ = path; }

    // Key of a value: "DEFAULT_" in front for the default set, all capitals.
    static std::string KeyOf(const std::string& KeyName, bool bDefault);

private:
    std::string path_;
    std::string reportName_ = "[NONE]";
};

// Plain INI access: one key of one section of a file (section and key names
// compare without regard to case).
std::string rptIniRead(const std::string& file, const std::string& section, const std::string& key);
// Creates the file and the section when needed; replaces the key's value in
// place or adds the key at the end of its section.
void rptIniWrite(const std::string& file, const std::string& section, const std::string& key,
                 const std::string& value);

}  // namespace quillon
