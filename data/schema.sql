-- The food database nutridex.mde, as the first version made it; the upgrade files add to
-- it (data::schemaSql). Reference tables are filled by nutridex-import and only read by
-- the program; Planner and SelectN are the program's working tables.
-- Text columns ignore letter case in comparisons and sorting, as the program's queries
-- expect: NOCASE, which the program's connections make fold the letters Like folds
-- (data::useCaseBlindCollation); STRICT tables refuse a value of the wrong type (a
-- non-numeric Amount).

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

-- One row per food and nutrient; an absent row means the amount is unknown.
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

-- One portion = value per 100 g x CONV_FAC.
CREATE TABLE Conv_fac (
    FD_C INTEGER NOT NULL REFERENCES Food_nam (FD_C),
    MSR_C INTEGER NOT NULL REFERENCES Measure (MSR_C),
    CONV_FAC REAL NOT NULL,
    PRIMARY KEY (FD_C, MSR_C)
) STRICT, WITHOUT ROWID;

-- The meal planner's list. Rows have no key of their own: the program addresses them
-- by rowid, so two rows with the same four values stay distinct.
CREATE TABLE Planner (
    Amount REAL NOT NULL,
    CONV_C REAL NOT NULL,
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL
) STRICT;

-- The nutrient codes last chosen in the reference window, one row per nutrient.
CREATE TABLE SelectN (
    NT_C INTEGER NOT NULL UNIQUE
) STRICT;

-- Where the reference data comes from, shown by the About window.
CREATE TABLE Data_source (
    Name TEXT NOT NULL,
    Release TEXT NOT NULL,
    Publisher TEXT NOT NULL,
    Url TEXT NOT NULL
) STRICT;

CREATE INDEX Food_nam_by_group ON Food_nam (FD_GRP_C, FD_NM_E);
CREATE INDEX Conv_fac_by_measure ON Conv_fac (MSR_C);
-- A portion is picked by its factor: this finds the food's rows of that factor at once.
CREATE INDEX Conv_fac_by_factor ON Conv_fac (CONV_FAC);
CREATE INDEX Planner_by_food ON Planner (FD_C);

-- The initial row sources of the data-bound lists. Items and Amounts only have to open:
-- no food has code 0, so they list nothing until the program gives its own queries.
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
