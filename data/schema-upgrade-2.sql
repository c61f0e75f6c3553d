-- Upgrade 2: changes of the whole planner list at once (emptying it, carrying a list into a
-- new database) skip the totals row by row and set them once for the whole list
-- (data/PlannerTotals.cpp). Only while Planner_bulk.Active is 1, which is only ever so
-- inside the transaction of such a change, do the triggers below leave the totals alone.
CREATE TABLE Planner_bulk (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Active INTEGER NOT NULL CHECK (Active IN (0, 1))
) STRICT;
INSERT INTO Planner_bulk (Id, Active) VALUES (1, 0);

DROP TRIGGER Planner_insert;
CREATE TRIGGER Planner_insert AFTER INSERT ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_total_change
        SELECT NT_C, 1, NT_VALUE IS NOT NULL, NT_VALUE * (NEW.CONV_C * NEW.Amount)
        FROM Nutr_amt WHERE FD_C = NEW.FD_C;
END;
DROP TRIGGER Planner_delete;
CREATE TRIGGER Planner_delete AFTER DELETE ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_total_change
        SELECT NT_C, -1, -(NT_VALUE IS NOT NULL), -(NT_VALUE * (OLD.CONV_C * OLD.Amount))
        FROM Nutr_amt WHERE FD_C = OLD.FD_C;
END;
