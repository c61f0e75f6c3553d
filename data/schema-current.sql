-- The layout of a current nutridex.mde, in one place: every table, index, view and trigger
-- as a new file has it (schema.sql, then every schema-upgrade-<n>.sql in turn) and as an
-- older file has it once the program has upgraded it, each written as the engine keeps it.
-- It is for reading; neither the program nor the importer runs it. A test
-- (tests/data/SchemaUpgradeTest.cpp) builds a file from it and compares it, object by
-- object and SQL text by SQL text, with a new database and with one upgraded from every
-- earlier version; a new upgrade changes this file with it.

-- The reference data: filled by nutridex-import, only read by the program.

CREATE TABLE Food_grp (
    FD_GRP_C INTEGER PRIMARY KEY,
    GRP_NM_E TEXT NOT NULL COLLATE NOCASE
) STRICT;

CREATE TABLE Food_nam (
    FD_C INTEGER PRIMARY KEY,
    FD_NM_E TEXT NOT NULL COLLATE NOCASE,
    FD_GRP_C INTEGER NOT NULL REFERENCES Food_grp (FD_GRP_C)
) STRICT;

CREATE TABLE NUTR_NAM (
    NT_C INTEGER PRIMARY KEY,
    NT_NM_E TEXT NOT NULL COLLATE NOCASE,
    UNIT TEXT NOT NULL COLLATE NOCASE
) STRICT;

CREATE TABLE Nutr_amt (
    FD_C INTEGER NOT NULL REFERENCES Food_nam (FD_C),
    NT_C INTEGER NOT NULL REFERENCES NUTR_NAM (NT_C),
    NT_VALUE REAL,
    PRIMARY KEY (FD_C, NT_C)
) STRICT, WITHOUT ROWID;

CREATE TABLE Measure (
    MSR_C INTEGER PRIMARY KEY,
    MSR_MN_E TEXT NOT NULL COLLATE NOCASE
) STRICT;

CREATE TABLE Conv_fac (
    FD_C INTEGER NOT NULL REFERENCES Food_nam (FD_C),
    MSR_C INTEGER NOT NULL REFERENCES Measure (MSR_C),
    CONV_FAC REAL NOT NULL,
    PRIMARY KEY (FD_C, MSR_C)
) STRICT, WITHOUT ROWID;

CREATE TABLE Data_source (
    Name TEXT NOT NULL,
    Release TEXT NOT NULL,
    Publisher TEXT NOT NULL,
    Url TEXT NOT NULL
) STRICT;

-- The user's own foods among the foods above (codes from 1000000000, group 1000 "My Foods
-- and Recipes"), which a new import carries over.

CREATE TABLE Own_food (
    FD_C INTEGER PRIMARY KEY REFERENCES Food_nam (FD_C)
) STRICT;

-- Recipes: own foods made of other foods, their values per 100 g the ingredients' totals
-- over the weight after cooking, and their ingredients.

CREATE TABLE Recipe (
    FD_C INTEGER PRIMARY KEY REFERENCES Own_food (FD_C),
    Weight REAL NOT NULL CHECK (Weight > 0),
    Servings REAL NOT NULL CHECK (Servings > 0)
) STRICT;

CREATE TABLE Recipe_item (
    Recipe INTEGER NOT NULL REFERENCES Recipe (FD_C),
    Position INTEGER NOT NULL,
    FD_C INTEGER NOT NULL REFERENCES Food_nam (FD_C),
    Amount REAL NOT NULL CHECK (abs(Amount) < 9e999),
    CONV_C REAL NOT NULL CHECK (abs(CONV_C) < 9e999),
    MSR_C INTEGER,
    PRIMARY KEY (Recipe, Position)
) STRICT, WITHOUT ROWID;

CREATE INDEX Recipe_item_by_food ON Recipe_item (FD_C);

-- The program's working tables: the planner list, the last staged nutrient selection and
-- the program's settings.

CREATE TABLE "Planner" (
    Amount REAL NOT NULL CONSTRAINT "Amount must be a finite number" CHECK (abs(Amount) < 9e999),
    CONV_C REAL NOT NULL CONSTRAINT "CONV_C must be a finite number" CHECK (abs(CONV_C) < 9e999),
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL
) STRICT;

CREATE TABLE SelectN (
    NT_C INTEGER NOT NULL UNIQUE
) STRICT;

CREATE TABLE Setting (
    Name TEXT PRIMARY KEY,
    Value ANY
) STRICT;

-- The diary: the meal of each row of the open day's list (Planner), the open day, and the
-- items of the other days (data/schema-upgrade-8.sql says how the two meet). Meals: 1 Breakfast, 2 Lunch,
-- 3 Dinner, 4 Snacks.

CREATE TABLE Planner_meal (
    Id INTEGER PRIMARY KEY, -- the rowid of the row of Planner
    Meal INTEGER NOT NULL CHECK (Meal BETWEEN 1 AND 4)
) STRICT;

CREATE TABLE Diary_open (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Day TEXT NOT NULL CONSTRAINT "Day must be a date written YYYY-MM-DD" CHECK (Day IS date(Day, '+0 days'))
) STRICT;

CREATE TABLE Diary_item (
    Id INTEGER PRIMARY KEY,
    Day TEXT NOT NULL CONSTRAINT "Day must be a date written YYYY-MM-DD" CHECK (Day IS date(Day, '+0 days')),
    Meal INTEGER NOT NULL CHECK (Meal BETWEEN 1 AND 4),
    Position INTEGER NOT NULL,
    Amount REAL NOT NULL CONSTRAINT "Amount must be a finite number" CHECK (abs(Amount) < 9e999),
    CONV_C REAL NOT NULL CONSTRAINT "CONV_C must be a finite number" CHECK (abs(CONV_C) < 9e999),
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL
) STRICT;

-- The diary's undo history: each step keeps the items a day had before a change.

CREATE TABLE Diary_step (
    Step INTEGER PRIMARY KEY,
    Day TEXT NOT NULL,
    Action TEXT NOT NULL
) STRICT;

CREATE TABLE Diary_step_item (
    Step INTEGER NOT NULL,
    Meal INTEGER NOT NULL CHECK (Meal BETWEEN 1 AND 4),
    Position INTEGER NOT NULL,
    Amount REAL NOT NULL,
    CONV_C REAL NOT NULL,
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL,
    PRIMARY KEY (Step, Position)
) STRICT, WITHOUT ROWID;

-- The planner's nutrient totals, kept by the triggers below.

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

CREATE TABLE Planner_bulk (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Active INTEGER NOT NULL CHECK (Active IN (0, 1))
) STRICT;

CREATE TABLE Planner_change (
    FD_C INTEGER NOT NULL,
    Portions REAL NOT NULL, -- CONV_C x Amount
    Sign INTEGER NOT NULL CHECK (Sign IN (-1, 1))
) STRICT;

CREATE TABLE Planner_replaced (
    Row INTEGER PRIMARY KEY,
    FD_C INTEGER NOT NULL,
    Portions REAL NOT NULL
) STRICT;

CREATE TABLE Planner_rowid (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Last INTEGER NOT NULL, -- the highest rowid a planner row has had
    Placeholder INTEGER -- the rowid of the placeholder while an insert is under way
) STRICT;

CREATE TABLE Planner_recount (
    NT_C INTEGER PRIMARY KEY
) STRICT;

-- The daily reference intakes of the Daily Intake window (their rows: reference-intakes.sql).

CREATE TABLE Life_stage (
    LS_C INTEGER PRIMARY KEY,
    Name TEXT NOT NULL UNIQUE
) STRICT;

CREATE TABLE Intake_nutrient (
    NT_C INTEGER PRIMARY KEY,
    Unit TEXT NOT NULL,
    Kind TEXT NOT NULL CHECK (Kind IN ('RDA', 'AI'))
) STRICT;

CREATE TABLE Intake_value (
    NT_C INTEGER NOT NULL REFERENCES Intake_nutrient (NT_C),
    LS_C INTEGER NOT NULL REFERENCES Life_stage (LS_C),
    Reference REAL NOT NULL CHECK (Reference > 0),
    UL REAL CHECK (UL > 0),
    PRIMARY KEY (NT_C, LS_C)
) STRICT, WITHOUT ROWID;

CREATE TABLE Intake_code (
    NT_C INTEGER PRIMARY KEY,
    Intake_C INTEGER NOT NULL REFERENCES Intake_nutrient (NT_C)
) STRICT;

CREATE TABLE Intake_unit (
    NT_C INTEGER NOT NULL REFERENCES Intake_code (NT_C),
    UNIT TEXT NOT NULL COLLATE NOCASE,
    Factor REAL NOT NULL CHECK (Factor > 0),
    PRIMARY KEY (NT_C, UNIT)
) STRICT, WITHOUT ROWID;

-- Indexes.

CREATE INDEX Food_nam_by_group ON Food_nam (FD_GRP_C, FD_NM_E);

CREATE INDEX Food_nam_by_name ON Food_nam (FD_NM_E, FD_C);

CREATE INDEX Conv_fac_by_measure ON Conv_fac (MSR_C);

CREATE INDEX Conv_fac_by_factor ON Conv_fac (CONV_FAC);

CREATE INDEX Planner_by_food ON Planner (FD_C);

CREATE INDEX Diary_item_by_day ON Diary_item (Day, Position);

-- The initial row sources of the data-bound lists.

CREATE VIEW Categories AS
    SELECT FD_GRP_C, GRP_NM_E AS "Group" FROM Food_grp ORDER BY GRP_NM_E;

CREATE VIEW Items AS
    SELECT FD_C, FD_NM_E, FD_GRP_C FROM Food_nam WHERE FD_C = 0;

CREATE VIEW Amounts AS
    SELECT Measure.MSR_MN_E AS Amount, Conv_fac.CONV_FAC, Conv_fac.FD_C
    FROM Conv_fac INNER JOIN Measure ON Conv_fac.MSR_C = Measure.MSR_C
    WHERE Conv_fac.FD_C = 0;

CREATE VIEW Nutrients AS
    SELECT NT_C, NT_NM_E FROM NUTR_NAM ORDER BY NT_NM_E;

-- The planner totals as counted from the planner.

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

-- The totals follow every change of the planner...

CREATE TRIGGER Planner_recount_insert AFTER INSERT ON Planner_recount BEGIN
    UPDATE Planner_total SET (Added, Correction, Size, SizeCorrection, Changed) =
        (SELECT coalesce(sum(Added), 0), 0, coalesce(sum(Size), 0), 0, coalesce(sum(Size), 0)
         FROM Planner_count WHERE NT_C = NEW.NT_C)
    WHERE NT_C = NEW.NT_C;
    DELETE FROM Planner_recount WHERE NT_C = NEW.NT_C;
END;

CREATE TRIGGER Planner_insert AFTER INSERT ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_change (FD_C, Portions, Sign)
        SELECT FD_C, Portions, -1 FROM Planner_replaced WHERE Row = NEW.rowid
        UNION ALL SELECT NEW.FD_C, NEW.CONV_C * NEW.Amount, 1;
    DELETE FROM Planner_replaced WHERE Row = NEW.rowid;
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
END;

CREATE TRIGGER Planner_delete AFTER DELETE ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    DELETE FROM Planner_replaced WHERE Row = OLD.rowid;
    INSERT INTO Planner_change (FD_C, Portions, Sign) VALUES (OLD.FD_C, OLD.CONV_C * OLD.Amount, -1);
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
END;

CREATE TRIGGER Planner_update AFTER UPDATE OF Amount, CONV_C, FD_C ON Planner BEGIN
    INSERT INTO Planner_change (FD_C, Portions, Sign)
        VALUES (OLD.FD_C, OLD.CONV_C * OLD.Amount, -1), (NEW.FD_C, NEW.CONV_C * NEW.Amount, 1);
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
END;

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
END;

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

-- ... and every change of the amounts of planned foods.

CREATE TRIGGER Nutr_amt_insert AFTER INSERT ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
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
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
    DELETE FROM Planner_total WHERE NT_C IN (OLD.NT_C, NEW.NT_C);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Nonzero, Added, Correction, Size, SizeCorrection, Changed)
        SELECT NT_C, Pairs, Known, Nonzero, Added, 0, Size, 0, Size FROM Planner_count
        WHERE NT_C IN (OLD.NT_C, NEW.NT_C);
END;

-- A row of the open day takes the meal that Setting 'Diary meal' names, whatever writes it.

CREATE TRIGGER Planner_meal_insert AFTER INSERT ON Planner BEGIN
    INSERT OR REPLACE INTO Planner_meal (Id, Meal)
        VALUES (NEW.rowid, coalesce((SELECT Value FROM Setting WHERE Name = 'Diary meal'
                                                                AND Value IN (1, 2, 3, 4)), 4));
END;

CREATE TRIGGER Planner_meal_delete AFTER DELETE ON Planner BEGIN
    DELETE FROM Planner_meal WHERE Id = OLD.rowid;
END;

-- The food names by their runs of three characters, for the name search.

CREATE VIRTUAL TABLE Food_name_index USING fts5(Name, tokenize = 'trigram case_sensitive 0');

CREATE TRIGGER Food_nam_index_insert AFTER INSERT ON Food_nam BEGIN
    DELETE FROM Food_name_index WHERE rowid = new.FD_C;
    INSERT INTO Food_name_index (rowid, Name)
        VALUES (new.FD_C, CASE WHEN instr(CAST(new.FD_NM_E AS BLOB), X'00') THEN char(1, 1, 1)
                               ELSE replace(new.FD_NM_E, 'ſ', 's') END);
END;

CREATE TRIGGER Food_nam_index_delete AFTER DELETE ON Food_nam BEGIN
    DELETE FROM Food_name_index WHERE rowid = old.FD_C;
END;

CREATE TRIGGER Food_nam_index_update AFTER UPDATE OF FD_C, FD_NM_E ON Food_nam BEGIN
    DELETE FROM Food_name_index WHERE rowid IN (old.FD_C, new.FD_C);
    INSERT INTO Food_name_index (rowid, Name)
        VALUES (new.FD_C, CASE WHEN instr(CAST(new.FD_NM_E AS BLOB), X'00') THEN char(1, 1, 1)
                               ELSE replace(new.FD_NM_E, 'ſ', 's') END);
END;

-- How many foods' names hold each run of three characters of the name index, as the
-- importer last counted them: the name search asks the index for a pattern's rarest runs.

CREATE TABLE Food_name_trigram (
    Trigram TEXT NOT NULL PRIMARY KEY,
    Foods INTEGER NOT NULL
) WITHOUT ROWID;

-- The words of the food names, for the Add Food window; Letter_base holds the rows that
-- upgrade 12 gives it.

CREATE TABLE Letter_base (
    Letter TEXT NOT NULL PRIMARY KEY,
    Base TEXT NOT NULL
) STRICT;

CREATE VIRTUAL TABLE Food_word_index USING fts5(
    Words, tokenize = "unicode61 remove_diacritics 2 separators 'ª²³µ¹º¼½¾'", prefix = '1 2');

CREATE TRIGGER Food_nam_words_insert AFTER INSERT ON Food_nam BEGIN
    DELETE FROM Food_word_index WHERE rowid = new.FD_C;
    INSERT INTO Food_word_index (rowid, Words)
        WITH RECURSIVE Step (Letter, Words) AS (
            SELECT 0, new.FD_NM_E
            UNION ALL
            SELECT Letter_base.rowid, replace(Step.Words, Letter_base.Letter, Letter_base.Base)
            FROM Step INNER JOIN Letter_base ON Letter_base.rowid = Step.Letter + 1)
        SELECT new.FD_C, Words FROM Step ORDER BY Letter DESC LIMIT 1;
END;

CREATE TRIGGER Food_nam_words_delete AFTER DELETE ON Food_nam BEGIN
    DELETE FROM Food_word_index WHERE rowid = old.FD_C;
END;

CREATE TRIGGER Food_nam_words_update AFTER UPDATE OF FD_C, FD_NM_E ON Food_nam BEGIN
    DELETE FROM Food_word_index WHERE rowid IN (old.FD_C, new.FD_C);
    INSERT INTO Food_word_index (rowid, Words)
        WITH RECURSIVE Step (Letter, Words) AS (
            SELECT 0, new.FD_NM_E
            UNION ALL
            SELECT Letter_base.rowid, replace(Step.Words, Letter_base.Letter, Letter_base.Base)
            FROM Step INNER JOIN Letter_base ON Letter_base.rowid = Step.Letter + 1)
        SELECT new.FD_C, Words FROM Step ORDER BY Letter DESC LIMIT 1;
END;

PRAGMA user_version = 16;
