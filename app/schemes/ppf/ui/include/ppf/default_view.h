#pragma once
// The PPF accounts in default for a range of financial years, of every
// individual or of one: each reading builds the default list afresh in a
// file of its own, which goes at the next reading or when the view closes.
// The view only shows.

#include <ui/browseview.h>

#include <memory>
#include <string>

namespace kd::kit {
struct FormCall;
}
namespace kd::shell {
using kit::FormCall;
}

namespace kd::schemes::ppf {

class PPFDefaultRun;

class frmPPFVDefault : public ui::BrowseWindow {
    Q_OBJECT
public:
    explicit frmPPFVDefault(QWidget* parent = nullptr);
    ~frmPPFVDefault() override;

    // The file of the list on show ("" before the first reading).
    std::string workFile() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmPPFVDefault(std::shared_ptr<PPFDefaultRun> run, QWidget* parent);
    std::shared_ptr<PPFDefaultRun> run_;
};

// The launcher of the form table: a new view each time.
void openPPFDefaultView(const shell::FormCall& call);

}  // namespace kd::schemes::ppf
