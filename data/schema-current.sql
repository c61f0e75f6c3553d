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

-- The planner's nutrient totals, kept by the triggers below.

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

CREATE TABLE Planner_bulk (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Active INTEGER NOT NULL CHECK (Active IN (0, 1))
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

CREATE INDEX Conv_fac_by_measure ON Conv_fac (MSR_C);

CREATE INDEX Conv_fac_by_factor ON Conv_fac (CONV_FAC);

CREATE INDEX Planner_by_food ON Planner (FD_C);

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

-- The totals follow every change of the planner...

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
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
END;

CREATE TRIGGER Planner_delete AFTER DELETE ON Planner
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NT_C, -1, -(NT_VALUE IS NOT NULL), coalesce(-(NT_VALUE * (OLD.CONV_C * OLD.Amount)), 0), 0
        FROM Nutr_amt WHERE FD_C = OLD.FD_C
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
    DELETE FROM Planner_total WHERE Pairs = 0 AND NT_C IN (SELECT NT_C FROM Nutr_amt WHERE FD_C = OLD.FD_C);
END;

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
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT NT_C, 1, NT_VALUE IS NOT NULL, coalesce(NT_VALUE * (NEW.CONV_C * NEW.Amount), 0), 0
        FROM Nutr_amt WHERE FD_C = NEW.FD_C
    ON CONFLICT (NT_C) DO UPDATE SET
        Pairs = Pairs + excluded.Pairs,
        Known = Known + excluded.Known,
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
    DELETE FROM Planner_total WHERE Pairs = 0 AND NT_C IN (SELECT NT_C FROM Nutr_amt WHERE FD_C = OLD.FD_C);
END;

-- ... and every change of the amounts of planned foods.

CREATE TRIGGER Nutr_amt_insert AFTER INSERT ON Nutr_amt
WHEN (SELECT Active FROM Planner_bulk) = 0 BEGIN
    -- A value whose totals would overflow is refused before any total changes.
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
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
    SELECT RAISE(ABORT, 'The nutrient value is too large: the nutrient totals of the planner would no longer be numbers.')
        FROM Planner LEFT JOIN Planner_total ON Planner_total.NT_C = NEW.NT_C
        WHERE Planner.FD_C = NEW.FD_C
          AND (NOT abs(coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999
               OR NOT abs(coalesce(Planner_total.Added, 0) +
                          coalesce(NEW.NT_VALUE * (Planner.CONV_C * Planner.Amount), 0)) < 9e999);
    DELETE FROM Planner_total WHERE NT_C IN (OLD.NT_C, NEW.NT_C);
    INSERT INTO Planner_total (NT_C, Pairs, Known, Added, Correction)
        SELECT Nutr_amt.NT_C, count(*), count(Nutr_amt.NT_VALUE),
               coalesce(sum(Nutr_amt.NT_VALUE * (Planner.CONV_C * Planner.Amount)), 0), 0
        FROM Planner INNER JOIN Nutr_amt ON Nutr_amt.FD_C = Planner.FD_C
                                        AND Nutr_amt.NT_C IN (OLD.NT_C, NEW.NT_C)
        GROUP BY Nutr_amt.NT_C;
END;

PRAGMA user_version = 6;
