-- Upgrade 7: planner totals that hold for any change of the planner, from the program, the
-- importer or the sqlite3 shell, and keep every digit.
-- - The compensated sum of upgrade 1 lost the digits of a small part beside two large ones
--   (1e300, 3e283 and 1: taking the first two away left 0), and a sum that overflowed
--   stored no number, so every later change of that total failed. Each total now also keeps
--   the magnitude of its parts and of the changes since it was last counted; where the
--   changes dwarf what is left, it is counted anew from the planner (the view Planner_count),
--   and a total none of whose parts is other than 0 is 0 exactly. An amount is refused when
--   the magnitudes of a total's parts would add up past the largest number, so no delete
--   can leave a sum that is not one.
-- - REPLACE INTO Planner with the rowid of a row there deletes that row without its delete
--   trigger (the engine fires none for it unless recursive triggers are on): a trigger before
--   the insert notes the row (Planner_replaced), and the insert takes its parts away.
-- - A rowid the engine hands out to a new planner row is never handed out again, so a row
--   is known by its rowid for good: after the row of the highest rowid was deleted the
--   engine gave its rowid to the next new row, and a window still showing the deleted row
--   wrote to the new one.
-- - The triggers hand the portions of the rows that came and went to one block of SQL
--   (planner-total-apply.sql, through the table Planner_change), so the arithmetic is
--   written once.
-- The totals are counted anew from the planner.

DROP TRIGGER Planner_insert;
DROP TRIGGER Planner_delete;
DROP TRIGGER Planner_update;
DROP TRIGGER Nutr_amt_insert;
DROP TRIGGER Nutr_amt_delete;
DROP TRIGGER Nutr_amt_update;
DROP TABLE Planner_total;

-- One row for each nutrient of which any planned food has an amount: the sum, over every
-- pair of a Planner row and an amount of that row's food for this nutrient, of its part
-- NT_VALUE x (CONV_C x Amount).
CREATE TABLE Planner_total (
    NT_C INTEGER PRIMARY KEY,
    -- Empty when no amount of the pairs is known, as a sum over no values is.
    Value REAL GENERATED ALWAYS AS (CASE WHEN Known > 0 THEN Added + Correction END) STORED,
    Pairs INTEGER NOT NULL,
    Known INTEGER NOT NULL, -- the pairs whose amount is known
    Nonzero INTEGER NOT NULL, -- the pairs whose part is not 0
    -- The sum of the parts as added, rounded at each addition, and the rounding errors of
    -- those additions (compensated summation).
    Added REAL NOT NULL,
    Correction REAL NOT NULL,
    -- In units of 2^32, so that neither overflows: the sum of the parts' magnitudes, kept
    -- the same way, and the sum of the magnitudes of every part added or taken away since
    -- the total was last counted from the planner.
    Size REAL NOT NULL,
    SizeCorrection REAL NOT NULL,
    Changed REAL NOT NULL
) STRICT;

-- The totals as counted from the planner, pair by pair (Added, Size as in Planner_total).
CREATE VIEW Planner_count (NT_C, Pairs, Known, Nonzero, Added, Size) AS
    SELECT NT_C, count(*), count(Part), count(nullif(Part, 0)),
           -- Parts that overflow when summed in turn, though their sum does not, are summed
           -- in units of 2^32.
           CASE WHEN abs(coalesce(sum(Part), 0)) < 9e999 THEN coalesce(sum(Part), 0)
                ELSE sum(Part / 4294967296) * 4294967296 END,
           coalesce(sum(abs(Part) / 4294967296), 0)
    FROM (SELECT Nutr_amt.NT_C AS NT_C, Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount) AS Part
          FROM Planner INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Planner.FD_C)
    GROUP BY NT_C;

-- The planner rows whose parts a trigger is about to add (Sign 1) or take away (-1): empty
-- but inside a trigger.
CREATE TABLE Planner_change (
    FD_C INTEGER NOT NULL,
    Portions REAL NOT NULL, -- CONV_C x Amount
    Sign INTEGER NOT NULL CHECK (Sign IN (-1, 1))
) STRICT;

-- A planner row that an insert or an update is about to replace, by its rowid.
CREATE TABLE Planner_replaced (
    Row INTEGER PRIMARY KEY,
    FD_C INTEGER NOT NULL,
    Portions REAL NOT NULL
) STRICT;

INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, Correction, Size, SizeCorrection, Changed)
    SELECT NT_C, Pairs, Known, Nonzero, Added, 0, Size, 0, Size FROM Planner_count;

-- A total to be counted anew from the planner, for the time of the count: the count is
-- made by a trigger, where the nutrient code is fixed, so that the engine counts that
-- nutrient's pairs only.
CREATE TABLE Planner_recount (
    NT_C INTEGER PRIMARY KEY
) STRICT;
CREATE TRIGGER Planner_recount_insert AFTER INSERT ON Planner_recount BEGIN
    UPDATE Planner_total SET (Added, Correction, Size, SizeCorrection, Changed) =
        (SELECT coalesce(sum(Added), 0), 0, coalesce(sum(Size), 0), 0, coalesce(sum(Size), 0)
         FROM Planner_count WHERE NT_C = NEW.NT_C)
    WHERE NT_C = NEW.NT_C;
    DELETE FROM Planner_recount WHERE NT_C = NEW.NT_C;
END;

-- The engine gives a new row the rowid one above the highest there. So that it never gives
-- one it gave before, an insert that leaves the rowid to it puts a placeholder row at the
-- highest rowid ever given first, when no row has it, and takes it away again once the new
-- row is in: the new row gets the next one. The placeholder is only made for a row the
-- table takes (an insert that skips its row, OR IGNORE, would leave it behind), and in the
-- transaction of the insert no other connection sees it. The bulk path of upgrade 5 does
-- the same once for the whole list (data/PlannerTotals.cpp).
CREATE TABLE Planner_rowid (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Last INTEGER NOT NULL, -- the highest rowid a planner row has had
    Placeholder INTEGER -- the rowid of the placeholder while an insert is under way
) STRICT;
INSERT INTO Planner_rowid (Id, Last) SELECT 1, coalesce(max(rowid), 0) FROM Planner;

CREATE TRIGGER Planner_rowid_kept BEFORE INSERT ON Planner
WHEN NEW.rowid = -1 -- what the engine shows for a rowid it is yet to choose
 AND NEW.Amount IS NOT NULL AND NEW.CONV_C IS NOT NULL AND NEW.FD_C IS NOT NULL AND NEW.FD_GRP_C IS NOT NULL
 AND abs(NEW.Amount) < 9e999 AND abs(NEW.CONV_C) < 9e999
 AND (SELECT Active FROM Planner_bulk) = 0
 AND (SELECT Last FROM Planner_rowid) > coalesce((SELECT max(rowid) FROM Planner), 0) BEGIN
    UPDATE Planner_rowid SET Placeholder = Last;
    INSERT INTO Planner (rowid, Amount, CONV_C, FD_C, FD_GRP_C) SELECT Last, 0, 0, 0, 0 FROM Planner_rowid;
END;
CREATE TRIGGER Planner_rowid_taken AFTER INSERT ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    DELETE FROM Planner WHERE rowid = (SELECT Placeholder FROM Planner_rowid) AND rowid <> NEW.rowid;
    UPDATE Planner_rowid SET Last = max(Last, NEW.rowid),
                             Placeholder = CASE WHEN Placeholder = NEW.rowid THEN Placeholder END;
END;

-- Only while Planner_bulk.Active is 1 do the triggers leave the totals alone (upgrade 5).
CREATE TRIGGER Planner_insert AFTER INSERT ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_change (FD_C, Portions, Sign)
        SELECT FD_C, Portions, -1 FROM Planner_replaced WHERE Row = NEW.rowid
        UNION ALL SELECT NEW.FD_C, NEW.CONV_C * NEW.Amount, 1;
    DELETE FROM Planner_replaced WHERE Row = NEW.rowid;
-- include planner-total-apply.sql
END;
CREATE TRIGGER Planner_delete AFTER DELETE ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    DELETE FROM Planner_replaced WHERE Row = OLD.rowid;
    INSERT INTO Planner_change (FD_C, Portions, Sign) VALUES (OLD.FD_C, OLD.CONV_C * OLD.Amount, -1);
-- include planner-total-apply.sql
END;
CREATE TRIGGER Planner_update AFTER UPDATE OF Amount, CONV_C, FD_C ON Planner BEGIN
    INSERT INTO Planner_change (FD_C, Portions, Sign)
        VALUES (OLD.FD_C, OLD.CONV_C * OLD.Amount, -1), (NEW.FD_C, NEW.CONV_C * NEW.Amount, 1);
-- include planner-total-apply.sql
END;

-- A row written with the rowid of a row there replaces it (REPLACE INTO, UPDATE OR REPLACE
-- of the rowid). A note made before the write is only taken up when the write happened, and
-- goes with the row it notes otherwise.
CREATE TRIGGER Planner_replacing BEFORE INSERT ON Planner
WHEN EXISTS (SELECT 1 FROM Planner WHERE rowid = NEW.rowid) BEGIN
    DELETE FROM Planner_replaced WHERE Row = NEW.rowid;
    INSERT INTO Planner_replaced (Row, FD_C, Portions)
        SELECT rowid, FD_C, CONV_C * Amount FROM Planner WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER Planner_moving BEFORE UPDATE ON Planner
WHEN NEW.rowid <> OLD.rowid AND EXISTS (SELECT 1 FROM Planner WHERE rowid = NEW.rowid) BEGIN
    DELETE FROM Planner_replaced WHERE Row = NEW.rowid;
    INSERT INTO Planner_replaced (Row, FD_C, Portions)
        SELECT rowid, FD_C, CONV_C * Amount FROM Planner WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER Planner_moved AFTER UPDATE ON Planner
WHEN NEW.rowid <> OLD.rowid AND (SELECT Active FROM Planner_bulk) = 0 BEGIN
    DELETE FROM Planner_replaced WHERE Row = OLD.rowid;
    INSERT INTO Planner_change (FD_C, Portions, Sign)
        SELECT FD_C, Portions, -1 FROM Planner_replaced WHERE Row = NEW.rowid;
    DELETE FROM Planner_replaced WHERE Row = NEW.rowid;
-- include planner-total-apply.sql
END;

-- A change of an amount counts its nutrient's totals anew (upgrade 6).
CREATE TRIGGER Nutr_amt_insert AFTER INSERT ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
-- include nutrient-value-check.sql
    DELETE FROM Planner_total WHERE NT_C = NEW.NT_C;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, Correction, Size, SizeCorrection, Changed)
        SELECT NT_C, Pairs, Known, Nonzero, Added, 0, Size, 0, Size FROM Planner_count WHERE NT_C = NEW.NT_C;
END;
CREATE TRIGGER Nutr_amt_delete AFTER DELETE ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    DELETE FROM Planner_total WHERE NT_C = OLD.NT_C;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, Correction, Size, SizeCorrection, Changed)
        SELECT NT_C, Pairs, Known, Nonzero, Added, 0, Size, 0, Size FROM Planner_count WHERE NT_C = OLD.NT_C;
END;
CREATE TRIGGER Nutr_amt_update AFTER UPDATE OF FD_C, NT_C, NT_VALUE ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
-- include nutrient-value-check.sql
    DELETE FROM Planner_total WHERE NT_C IN (OLD.NT_C, NEW.NT_C);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, Correction, Size, SizeCorrection, Changed)
        SELECT NT_C, Pairs, Known, Nonzero, Added, 0, Size, 0, Size FROM Planner_count
        WHERE NT_C IN (OLD.NT_C, NEW.NT_C);
END;
