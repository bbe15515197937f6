#pragma once
// The suggestion view: the suggestions of the scheme file by name, scheme,
// proposal dates and agency; Zoom opens one in the suggestion form, Delete
// removes the current row's, Delete All every listed one of this agency.

#include <ui/browseview.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kd::plans {

inline constexpr const char* kViewSchemeFeaturesForm = "frmViewSchemeFeatures";

// The list, its filters and buttons (the agency list read now); it reads
// its rows only while `asked` holds true (null: always).
ui::BrowseDesc schemeFeaturesViewDesc(std::shared_ptr<const bool> asked = {});
// The grid's scheme text of a stored scheme code ("" for none known).
std::string SchemeShortName(std::int32_t code);

class frmViewSchemeFeatures : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmViewSchemeFeatures(QWidget* parent = nullptr);

    // The buttons' work: after a question, the agency's suggestion of the
    // current row / of every listed row; false when nothing was deleted.
    bool DeleteCurrent();
    bool DeleteAll();

private:
    frmViewSchemeFeatures(std::shared_ptr<bool> asked, QWidget* parent);
    void followRows();
};

frmViewSchemeFeatures* openViewSchemeFeatures();

}  // namespace kd::plans
