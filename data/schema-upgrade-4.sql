-- Upgrade: the daily reference intakes that the Daily Intake window sets the planner's
-- totals against, and the program's own settings (the person that window shows). Databases
-- of an earlier layout get them when the program starts (data::upgradeDatabase).

-- The life-stage groups of the reference tables, in the order the person list shows them.
CREATE TABLE Life_stage (
    LS_C INTEGER PRIMARY KEY,
    Name TEXT NOT NULL UNIQUE
) STRICT;

-- A nutrient of the reference tables, by the code of the food data that holds its amounts
-- in the tables' own terms, with the unit of the tables and the kind of its reference
-- intake: a recommended dietary allowance (RDA) or, where none is set, an adequate intake (AI).
CREATE TABLE Intake_nutrient (
    NT_C INTEGER PRIMARY KEY,
    Unit TEXT NOT NULL,
    Kind TEXT NOT NULL CHECK (Kind IN ('RDA', 'AI'))
) STRICT;

-- The reference intake of a nutrient for a life-stage group, in the tables' unit, and the
-- tolerable upper intake level (UL) where one applies to what food holds.
CREATE TABLE Intake_value (
    NT_C INTEGER NOT NULL REFERENCES Intake_nutrient (NT_C),
    LS_C INTEGER NOT NULL REFERENCES Life_stage (LS_C),
    Reference REAL NOT NULL CHECK (Reference > 0),
    UL REAL CHECK (UL > 0),
    PRIMARY KEY (NT_C, LS_C)
) STRICT, WITHOUT ROWID;

-- Which reference nutrient a code of the food data is an amount of. Several codes may give
-- one nutrient (vitamin D in IU and in µg); a code without a unit in Intake_unit cannot be
-- compared with it.
CREATE TABLE Intake_code (
    NT_C INTEGER PRIMARY KEY,
    Intake_C INTEGER NOT NULL REFERENCES Intake_nutrient (NT_C)
) STRICT;

-- The units of a code that convert to the tables' unit by a fixed factor: amount in the
-- tables' unit = amount in UNIT x Factor. A unit not listed here is not compared.
CREATE TABLE Intake_unit (
    NT_C INTEGER NOT NULL REFERENCES Intake_code (NT_C),
    UNIT TEXT NOT NULL COLLATE NOCASE,
    Factor REAL NOT NULL CHECK (Factor > 0),
    PRIMARY KEY (NT_C, UNIT)
) STRICT, WITHOUT ROWID;

-- The program's own settings, one row per name; the program reads no configuration file.
CREATE TABLE Setting (
    Name TEXT PRIMARY KEY,
    Value ANY
) STRICT;

-- include reference-intakes.sql
