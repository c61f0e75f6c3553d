#pragma once

namespace data {

class Connection;

// Changes of the whole planner list at once. Row by row, the triggers keep the totals
// (Planner_total) at every change of a planner row, about fifty amounts a row; a change of
// the whole list sets them once instead.

// Empties the planner list and its totals in one transaction, in a time that hardly
// depends on the length of the list: either both are emptied or, when anything fails,
// both stay as they were.
void clearPlanner(Connection& connection);
// The same inside a transaction of the caller's, before any bulk insert into the list.
void emptyPlanner(Connection& connection);

// Inside a transaction of the caller's: between begin and end, rows inserted into the
// planner leave the totals alone (and take rowids no planner row had, as row by row); end
// sets the totals of the whole list from the parts of its rows, the very parts the triggers
// add and take away, so a row deleted later takes away what was counted for it.
void beginPlannerBulkInsert(Connection& connection);
void endPlannerBulkInsert(Connection& connection);
// Empties the list and begins a bulk insert of the rows that replace it, for a short list:
// its rows are deleted one by one, but leave the totals alone, which end sets anew. Unlike
// emptyPlanner it leaves the file's layout as it is, so no statement of any connection has
// to be prepared anew after it.
void beginPlannerReplace(Connection& connection);

} // namespace data
