-- Upgrade 1: the planner's nutrient totals, kept up to date at every change of the planner,
-- so the totals window reads them at once however long the list. Databases of the first
-- version get it when the program starts (data::upgradeDatabase).

-- One row for each nutrient of which any planned food has an amount: the sum, over every
-- pair of a Planner row and an amount of that row's food for this nutrient, of
-- NT_VALUE x (CONV_C x Amount). Nutr_amt changes only while a database is built, before
-- it holds any planner row, so only a change of Planner changes a total.
CREATE TABLE Planner_total (
    NT_C INTEGER PRIMARY KEY,
    -- Empty when no amount of the pairs is known, as a sum over no values is.
    Value REAL GENERATED ALWAYS AS (CASE WHEN Known > 0 THEN Added + Correction END) STORED,
    Pairs INTEGER NOT NULL,
    Known INTEGER NOT NULL, -- the pairs whose amount is known
    -- The sum of the changes as added, rounded at each addition, and the rounding errors of
    -- those additions (compensated summation): together they keep every digit of the sum
    -- however many rows come and go, large or small.
    Added REAL NOT NULL,
    Correction REAL NOT NULL
) STRICT;

-- A row inserted here adds its pairs and its amount to its nutrient's total; a total left
-- with no pairs goes.
CREATE VIEW Planner_total_change (NT_C, Pairs, Known, Amount) AS
    SELECT NT_C, Pairs, Known, Value FROM Planner_total;
CREATE TRIGGER Planner_total_add INSTEAD OF INSERT ON Planner_total_change BEGIN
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

-- An item whose value is not a finite number (an amount typed as 1e999) cannot be summed;
-- a later upgrade removes it.
INSERT INTO Planner_total_change
    SELECT Nutr_amt.NT_C, 1, Nutr_amt.NT_VALUE IS NOT NULL,
           Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)
    FROM Planner INNER JOIN Nutr_amt ON Planner.FD_C = Nutr_amt.FD_C
    WHERE coalesce(abs(Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)), 0) < 9e999;
