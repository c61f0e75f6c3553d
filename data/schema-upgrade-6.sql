-- Upgrade 6: the planner totals follow every change of the amounts, as they follow every
-- change of the planner. Planner_total keeps, per nutrient, the sum over the pairs of a
-- planner row and an amount of its food; the program never changes an amount, but a hand in
-- the sqlite3 shell may, and the kept sums would then no longer be those of the plain join.
-- Each change of a row of Nutr_amt takes its pairs with every planner row of its food out of
-- the sums and puts the new ones in, with the compensated summation of the planner's own
-- triggers. (A new database gets its amounts before any planner row, with the triggers off:
-- tools/DatabaseWriter.cpp.)

CREATE TRIGGER Nutr_amt_insert AFTER INSERT ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    -- A value whose totals would overflow is refused before any total changes.
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NEW.NT_C, 1, NEW.NT_VALUE IS NOT NULL, coalesce(NEW.NT_VALUE * (CONV_C * Amount), 0), 0
        FROM Planner WHERE FD_C = NEW.FD_C
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
END;

CREATE TRIGGER Nutr_amt_delete AFTER DELETE ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT OLD.NT_C, -1, -(OLD.NT_VALUE IS NOT NULL), coalesce(-(OLD.NT_VALUE * (CONV_C * Amount)), 0), 0
        FROM Planner WHERE FD_C = OLD.FD_C
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
    DELETE FROM Planner_total WHERE NT_C = OLD.NT_C AND Pairs = 0;
END;

CREATE TRIGGER Nutr_amt_update AFTER UPDATE OF FD_C, NT_C, NT_VALUE ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT OLD.NT_C, -1, -(OLD.NT_VALUE IS NOT NULL), coalesce(-(OLD.NT_VALUE * (CONV_C * Amount)), 0), 0
        FROM Planner WHERE FD_C = OLD.FD_C
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NEW.NT_C, 1, NEW.NT_VALUE IS NOT NULL, coalesce(NEW.NT_VALUE * (CONV_C * Amount), 0), 0
        FROM Planner WHERE FD_C = NEW.FD_C
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
    DELETE FROM Planner_total WHERE NT_C = OLD.NT_C AND Pairs = 0;
END;
