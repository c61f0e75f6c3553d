#include "Queries.h"

#include "app/Search.h"
#include "planner/PlannerDetailsQueries.h"
#include "planner/PlannerResults.h"
#include "reference/ResultsQuery.h"

namespace bench {

namespace {

NamedQuery named(std::string name, reference::BoundQuery query) {
    return {std::move(name), std::move(query.sql), std::move(query.parameters)};
}

} // namespace

// The texts come from the windows' own query builders, so they are the ones the program runs.
const std::vector<NamedQuery>& programQueries() {
    static const std::vector<NamedQuery> queries = {
        {"search a", Search::SearchQuery, {"a"}},
        {"search butter", Search::SearchQuery, {"butter"}},
        {"search rare word", Search::SearchQuery, {"quinoa"}},
        {"search no match", Search::SearchQuery, {"xyzzy"}},
        {"categories", planner::categoryQuery(""), {}},
        {"items of a group", planner::itemQuery("WHERE Food_grp.FD_GRP_C Like '1' "), {}},
        {"portions of a food", planner::portionQuery("WHERE Food_nam.FD_C Like '1001' "), {}},
        named("results portion all", reference::resultsQuery("1", "1001", "0.142", false)),
        named("results 100g all", reference::resultsQuery("1", "1001", "", false)),
        named("results portion selected", reference::resultsQuery("1", "1001", "0.142", true)),
        named("results 100g selected", reference::resultsQuery("1", "1001", "", true)),
        {"planner totals", PlannerResults::TotalsQuery, {}},
    };
    return queries;
}

} // namespace bench
