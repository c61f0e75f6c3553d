-- Refuses a nutrient value (NEW of a trigger on Nutr_amt) whose part in a planner total, or
-- that total with it, would not be a finite number, before any total changes. Included by
-- the upgrades that write the triggers on Nutr_amt; the lines below stand in place of the
-- "-- include" line, indented as they are here.
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
