#pragma once
// Puts the reports that follow an account to its maturity behind the TD
// selection form: the maturity detail (codes 1 and 3), the maturity
// intimation letters (code 4) and the interest due list (code 5).

namespace kd::schemes::td {

void installFdMaturityReports();

}  // namespace kd::schemes::td
