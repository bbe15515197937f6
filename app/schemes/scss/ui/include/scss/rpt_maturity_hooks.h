#pragma once
// Puts the reports that follow an account to its maturity behind the SCSS
// selection form: the matured and due maturity lists (codes 1 and 3), the
// maturity intimation letters (code 4) and the interest due list (code 5).

namespace kd::schemes::scss {

void installScssMaturityReports();

}  // namespace kd::schemes::scss
