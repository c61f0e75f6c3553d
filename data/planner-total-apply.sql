-- Applies the rows of Planner_change (a planner row's portions, with the sign of the change:
-- 1 for a row that came, -1 for one that went) to the totals, then empties it. Included by
-- every trigger of schema-upgrade-7.sql that changes the totals for a planner row; the lines
-- below stand in place of the "-- include" line, indented as they are here.
    -- An amount is refused before any total changes when a part of it, or the magnitudes of
    -- a total's parts added up with it, would not be a finite number: so no total of the
    -- parts any deletes leave can overflow.
    SELECT RAISE(ABORT, 'The amount is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner_change CROSS JOIN Nutr_amt ON Nutr_amt.FD_C = Planner_change.FD_C
        LEFT JOIN Planner_total ON Planner_total.NT_C = Nutr_amt.NT_C
        WHERE Planner_change.Sign > 0
          AND (NOT abs(coalesce(Nutr_amt.NT_VALUE * Planner_change.Portions, 0)) < 9e999
               OR NOT (coalesce(Planner_total.Size + Planner_total.SizeCorrection, 0) +
                       abs(coalesce(Nutr_amt.NT_VALUE * Planner_change.Portions, 0)) / 4294967296) * 4294967296 < 9e999);
    -- Each part is added as it is (compensated summation: Added and the rounding errors of
    -- its additions in Correction), its magnitude to Size the same way and to Changed. A
    -- total none of whose parts is left other than 0 is 0 exactly. A sum that would overflow
    -- keeps no correction: the total is counted anew below.
    INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, Correction, Size, SizeCorrection, Changed)
        SELECT NT_C, Sign, Sign * Known, Sign * (Part <> 0), Sign * Part, 0, Sign * (abs(Part) / 4294967296), 0,
               abs(Part) / 4294967296
        FROM (SELECT Nutr_amt.NT_C AS NT_C, Planner_change.Sign AS Sign, Nutr_amt.NT_VALUE IS NOT NULL AS Known,
                     coalesce(Nutr_amt.NT_VALUE * Planner_change.Portions, 0) AS Part
              FROM Planner_change CROSS JOIN Nutr_amt ON Nutr_amt.FD_C = Planner_change.FD_C
              ORDER BY Planner_change.rowid)
        WHERE true
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Nonzero = Nonzero + excluded.Nonzero,
        Added = CASE WHEN Nonzero + excluded.Nonzero = 0 THEN 0 ELSE Added + excluded.Added END,
        Correction = CASE
            WHEN Nonzero + excluded.Nonzero = 0 OR NOT abs(Added + excluded.Added) < 9e999 THEN 0
            WHEN abs(Added) >= abs(excluded.Added) THEN Correction + ((Added - (Added + excluded.Added)) + excluded.Added)
            ELSE Correction + ((excluded.Added - (Added + excluded.Added)) + Added)
        END,
        Size = CASE WHEN Nonzero + excluded.Nonzero = 0 THEN 0 ELSE Size + excluded.Size END,
        SizeCorrection = CASE
            WHEN Nonzero + excluded.Nonzero = 0 THEN 0
            WHEN abs(Size) >= abs(excluded.Size) THEN SizeCorrection + ((Size - (Size + excluded.Size)) + excluded.Size)
            ELSE SizeCorrection + ((excluded.Size - (Size + excluded.Size)) + Size)
        END,
        Changed = CASE WHEN Nonzero + excluded.Nonzero = 0 THEN 0 ELSE Changed + excluded.Changed END;
    -- A total left with no pairs goes.
    DELETE FROM Planner_total WHERE Pairs = 0 AND NT_C IN
        (SELECT NT_C FROM Nutr_amt WHERE FD_C IN (SELECT FD_C FROM Planner_change));
    -- The compensation keeps a sum to about 1e-32 of the magnitudes that came and went.
    -- Where those are more than 2^40 times the magnitude of the parts left (1e300 added and
    -- taken away again, beside a part of 1), or the sum is not finite, the total is counted
    -- anew from the planner, now that every change is in (Planner_recount).
    INSERT INTO Planner_recount (NT_C)
        SELECT NT_C FROM Planner_total
        WHERE NT_C IN (SELECT NT_C FROM Nutr_amt WHERE FD_C IN (SELECT FD_C FROM Planner_change))
          AND NOT (abs(Added) < 9e999 AND Changed <= 1099511627776 * (Size + SizeCorrection));
    DELETE FROM Planner_change;
