-- Upgrade 6: the planner totals follow every change of the amounts, as they follow every
-- change of the planner. Planner_total keeps, per nutrient, the sum over the pairs of a
-- planner row and an amount of its food; the program never changes an amount, but a hand in
-- the sqlite3 shell may, and the kept sums would then no longer be those of the plain join.
-- Amounts change rarely, so each change of a row of Nutr_amt sums its nutrient's total anew
-- from the pairs of the planner rows with the amounts. (A new database gets its amounts
-- before any planner row, with the triggers off: tools/DatabaseWriter.cpp.)

CREATE TRIGGER Nutr_amt_insert AFTER INSERT ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    -- A value whose totals would overflow is refused before any total changes.
-- include nutrient-value-check.sql
    DELETE FROM Planner_total WHERE NT_C = NEW.NT_C;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT Nutr_amt.NT_C, count(*), count(Nutr_amt.NT_VALUE),
               coalesce(sum(Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)), 0), 0
        FROM Planner INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Planner.FD_C AND Nutr_amt.NT_C = NEW.NT_C
        GROUP BY Nutr_amt.NT_C;
END;

CREATE TRIGGER Nutr_amt_delete AFTER DELETE ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    DELETE FROM Planner_total WHERE NT_C = OLD.NT_C;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT Nutr_amt.NT_C, count(*), count(Nutr_amt.NT_VALUE),
               coalesce(sum(Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)), 0), 0
        FROM Planner INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Planner.FD_C AND Nutr_amt.NT_C = OLD.NT_C
        GROUP BY Nutr_amt.NT_C;
END;

CREATE TRIGGER Nutr_amt_update AFTER UPDATE OF FD_C, NT_C, NT_VALUE ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    -- A value whose totals would overflow is refused before any total changes.
-- include nutrient-value-check.sql
    DELETE FROM Planner_total WHERE NT_C IN (OLD.NT_C, NEW.NT_C);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT Nutr_amt.NT_C, count(*), count(Nutr_amt.NT_VALUE),
               coalesce(sum(Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)), 0), 0
        FROM Planner INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Planner.FD_C
                                        AND Nutr_amt.NT_C IN (OLD.NT_C, NEW.NT_C)
        GROUP BY Nutr_amt.NT_C;
END;
