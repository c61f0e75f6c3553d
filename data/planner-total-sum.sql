-- The compensated summation of the planner totals (see Planner_total in
-- schema-upgrade-1.sql): the end of an INSERT INTO Planner_total (NT_C, Pairs, Known, Added,
-- Correction) that adds its values to a total already there. Added keeps the sum as added,
-- rounded at each addition; Correction gathers the rounding error of each addition.
-- Included by the upgrades that write a totals trigger, so the arithmetic is written once;
-- the lines below stand in place of the "-- include" line, indented as they are here.
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
