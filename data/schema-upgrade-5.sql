-- Upgrade 5: the totals triggers write Planner_total directly, one statement for all the
-- amounts of a planner row's food (through the view, each amount ran a trigger of its
-- own); and changes of the whole planner list at once (emptying it, carrying a list into a
-- new database) skip the totals row by row and set them once for the whole list
-- (data/PlannerTotals.cpp). Only while Planner_bulk.Active is 1, which is only ever so
-- inside the transaction of such a change, do the triggers leave the totals alone.
CREATE TABLE Planner_bulk (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Active INTEGER NOT NULL CHECK (Active IN (0, 1))
) STRICT;
INSERT INTO Planner_bulk (Id, Active) VALUES (1, 0);

-- Each adds the pairs and amounts of one planner row (or takes them away), with the
-- compensated summation that Planner_total_add did for one amount at a time; a total left
-- with no pairs goes. The view and its trigger have no use left: every connection would
-- still read them when it opens.
DROP TRIGGER Planner_total_add;
DROP VIEW Planner_total_change;
DROP TRIGGER Planner_insert;
CREATE TRIGGER Planner_insert AFTER INSERT ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    -- An amount whose totals would overflow is refused before any total changes.
    SELECT RAISE(ABORT, 'The amount is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Nutr_amt LEFT JOIN Planner_total ON Planner_total.NT_C = Nutr_amt.NT_C
        WHERE Nutr_amt.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(Nutr_amt.NT_VALUE * (NEW.CONV_C * NEW.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(Nutr_amt.NT_VALUE * (NEW.CONV_C * NEW.Amount), 0)) < 9e999);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NT_C, 1, NT_VALUE IS NOT NULL, coalesce(NT_VALUE * (NEW.CONV_C * NEW.Amount), 0), 0
        FROM Nutr_amt WHERE FD_C = NEW.FD_C
-- include planner-total-sum.sql
END;
DROP TRIGGER Planner_delete;
CREATE TRIGGER Planner_delete AFTER DELETE ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NT_C, -1, -(NT_VALUE IS NOT NULL), coalesce(-(NT_VALUE * (OLD.CONV_C * OLD.Amount)), 0), 0
        FROM Nutr_amt WHERE FD_C = OLD.FD_C
-- include planner-total-sum.sql
    DELETE FROM Planner_total WHERE Pairs = 0 AND NT_C IN (SELECT NT_C FROM Nutr_amt WHERE FD_C = OLD.FD_C);
END;
DROP TRIGGER Planner_update;
CREATE TRIGGER Planner_update AFTER UPDATE OF Amount, CONV_C, FD_C ON Planner BEGIN
    -- An amount whose totals would overflow is refused before any total changes.
    SELECT RAISE(ABORT, 'The amount is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Nutr_amt LEFT JOIN Planner_total ON Planner_total.NT_C = Nutr_amt.NT_C
        WHERE Nutr_amt.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(Nutr_amt.NT_VALUE * (NEW.CONV_C * NEW.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(Nutr_amt.NT_VALUE * (NEW.CONV_C * NEW.Amount), 0)) < 9e999);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NT_C, -1, -(NT_VALUE IS NOT NULL), coalesce(-(NT_VALUE * (OLD.CONV_C * OLD.Amount)), 0), 0
        FROM Nutr_amt WHERE FD_C = OLD.FD_C
-- include planner-total-sum.sql
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NT_C, 1, NT_VALUE IS NOT NULL, coalesce(NT_VALUE * (NEW.CONV_C * NEW.Amount), 0), 0
        FROM Nutr_amt WHERE FD_C = NEW.FD_C
-- include planner-total-sum.sql
    DELETE FROM Planner_total WHERE Pairs = 0 AND NT_C IN (SELECT NT_C FROM Nutr_amt WHERE FD_C = OLD.FD_C);
END;
