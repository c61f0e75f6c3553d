-- Upgrade 3: the planner holds finite numbers only. An amount typed as 1e999 was stored as
-- infinity; its totals became NaN, which the totals table cannot hold, so every later change
-- of the planner failed. The engine cannot add a CHECK to a table: Planner is made anew with
-- its checks, keeping its rows (and their rowids, so their order) but those whose amount,
-- factor or nutrient values are not finite, and its totals are made again from the rows kept.
-- The codes are INTEGER columns of STRICT tables, which hold whole numbers only.
-- (9e999 is infinity, so "< 9e999" holds for every finite number and for no other.)

CREATE TABLE Planner_checked (
    Amount REAL NOT NULL CONSTRAINT "Amount must be a finite number" CHECK (abs(Amount) < 9e999),
    CONV_C REAL NOT NULL CONSTRAINT "CONV_C must be a finite number" CHECK (abs(CONV_C) < 9e999),
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL
) STRICT;

INSERT INTO Planner_checked (rowid, Amount, CONV_C, FD_C, FD_GRP_C)
    SELECT rowid, Amount, CONV_C, FD_C, FD_GRP_C FROM Planner
    WHERE abs(Amount) < 9e999 AND abs(CONV_C) < 9e999
      AND NOT EXISTS (SELECT 1 FROM Nutr_amt
                      WHERE Nutr_amt.FD_C = Planner.FD_C
                        AND NOT abs(Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)) < 9e999)
    ORDER BY rowid;

-- Takes its index and its triggers with it.
DROP TABLE Planner;
ALTER TABLE Planner_checked RENAME TO Planner;
CREATE INDEX Planner_by_food ON Planner (FD_C);

-- A total that would not be finite (an amount so large that its product with the factor
-- or a nutrient value, or the sum with the other items, overflows) refuses the change.
DROP TRIGGER Planner_total_add;
CREATE TRIGGER Planner_total_add INSTEAD OF INSERT ON Planner_total_change BEGIN
    SELECT RAISE(ABORT, 'The amount is too large: the nutrient totals of the planner would no longer be numbers.')
    WHERE NOT abs(coalesce(NEW.Amount, 0)) < 9e999
       OR NOT abs(coalesce((SELECT Added FROM Planner_total WHERE NT_C = NEW.NT_C), 0) +
                  coalesce(NEW.Amount, 0)) < 9e999;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
    VALUES (NEW.NT_C, NEW.Pairs, NEW.Known, coalesce(NEW.Amount, 0), 0)
-- include planner-total-sum.sql
    DELETE FROM Planner_total WHERE NT_C = NEW.NT_C AND Pairs = 0;
END;

CREATE TRIGGER Planner_insert AFTER INSERT ON Planner BEGIN
    INSERT INTO Planner_total_change
        SELECT NT_C, 1, NT_VALUE IS NOT NULL, NT_VALUE * (NEW.CONV_C * NEW.Amount)
        FROM Nutr_amt WHERE FD_C = NEW.FD_C;
END;
CREATE TRIGGER Planner_delete AFTER DELETE ON Planner BEGIN
    INSERT INTO Planner_total_change
        SELECT NT_C, -1, -(NT_VALUE IS NOT NULL), -(NT_VALUE * (OLD.CONV_C * OLD.Amount))
        FROM Nutr_amt WHERE FD_C = OLD.FD_C;
END;
CREATE TRIGGER Planner_update AFTER UPDATE OF Amount, CONV_C, FD_C ON Planner BEGIN
    INSERT INTO Planner_total_change
        SELECT NT_C, -1, -(NT_VALUE IS NOT NULL), -(NT_VALUE * (OLD.CONV_C * OLD.Amount))
        FROM Nutr_amt WHERE FD_C = OLD.FD_C;
    INSERT INTO Planner_total_change
        SELECT NT_C, 1, NT_VALUE IS NOT NULL, NT_VALUE * (NEW.CONV_C * NEW.Amount)
        FROM Nutr_amt WHERE FD_C = NEW.FD_C;
END;

DELETE FROM Planner_total;
INSERT INTO Planner_total_change
    SELECT Nutr_amt.NT_C, 1, Nutr_amt.NT_VALUE IS NOT NULL,
           Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)
    FROM Planner INNER JOIN Nutr_amt ON Planner.FD_C = Nutr_amt.FD_C;
