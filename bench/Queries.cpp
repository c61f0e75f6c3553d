/*
 * Builds one fixed table of named SQL texts and their parameters by calling the program's query
 * builders with sample arguments; the query benchmarks put each name into their own, so names must
 * stay distinct.
 */
#include "Queries.h"

#include "data/Queries.h"

namespace bench {

namespace {

NamedQuery named(std::string name, data::Query query) {
    // Filled by position, in the field order of NamedQuery: name, sql, parameters.
    return {std::move(name), std::move(query.sql), std::move(query.parameters)};
}

} // namespace

// The queries come from the program's own list of them, so they are the ones it runs.
const std::vector<NamedQuery>& programQueries() {
    using namespace data::queries;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<NamedQuery> queries = {
        named("search a", foodSearch("a")),
        named("search butter", foodSearch("butter")),
        named("search rare word", foodSearch("quinoa")),
        named("search no match", foodSearch("xyzzy")),
        named("categories", foodGroups()),
        named("items of a group", foodsOfGroup("1")),
        named("portions of a food", portionsOfFood("1001")),
        named("results portion all", referenceResults("1", "1001", "0.142", false)),
        named("results 100g all", referenceResults("1", "1001", "", false)),
        named("results portion selected", referenceResults("1", "1001", "0.142", true)),
        named("results 100g selected", referenceResults("1", "1001", "", true)),
        named("planner totals", plannerTotals()),
    };
    return queries;
}

} // namespace bench
