#pragma once
// The rewriting's rules over the scheme file, shared by its survey and its run.

#include <dao/dao.h>

#include <string>
#include <vector>

namespace kd::upkeep {

// Rows of `table` whose parent is gone: `where` selects them; `parent` is
// the table they hang from. `step` is the run's step that removes them.
struct OrphanRule {
    int step = 0;
    std::string table;
    std::string where;
    std::string parent;
};
const std::vector<OrphanRule>& orphanRules();
std::vector<OrphanRule> orphanRulesOfStep(int step);
// Both pass over a rule whose table or parent the file lacks.
long countOrphans(dao::Database& pos, const OrphanRule& rule);
long removeOrphans(dao::Database& pos, const OrphanRule& rule);

// Rows of agents no longer in AGENT (agent 0, no agent, stays).
long countGoneAgentRows(dao::Database& pos, dao::Database& common);
long removeGoneAgentRows(dao::Database& pos, dao::Database& common);

}  // namespace kd::upkeep
