-- Upgrade 14: the diary's tables written for lists of thousands of items.
-- - A meal is checked to be 1 to 4 as a range: the engine checked the list of the four
--   values against every row written, which took longer than writing the row.
-- - The items of an undo step are kept in the order of their step and position themselves,
--   without an index beside them. Keeping the step before a Clear/Delete of a long list
--   wrote each item twice, once in the table and once in its index. The positions are
--   numbered again, 1, 2, ... within each step in their order, since a position now names
--   its item.
-- The tables are made again with their rows; the engine cannot change a check in place.
CREATE TEMP TABLE Kept_meal AS SELECT Id, Meal FROM Planner_meal;
DROP TABLE Planner_meal;
CREATE TABLE Planner_meal (
    Id INTEGER PRIMARY KEY, -- the rowid of the row of Planner
    Meal INTEGER NOT NULL CHECK (Meal BETWEEN 1 AND 4)
) STRICT;
INSERT INTO Planner_meal (Id, Meal) SELECT Id, Meal FROM temp.Kept_meal;
DROP TABLE temp.Kept_meal;

CREATE TEMP TABLE Kept_item AS SELECT * FROM Diary_item;
DROP TABLE Diary_item;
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
INSERT INTO Diary_item (Id, Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C)
    SELECT Id, Day, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C FROM temp.Kept_item;
DROP TABLE temp.Kept_item;
CREATE INDEX Diary_item_by_day ON Diary_item (Day, Position);

CREATE TEMP TABLE Kept_step_item AS
    SELECT Step, Meal, row_number() OVER (PARTITION BY Step ORDER BY Position, rowid) AS Position, Amount,
           CONV_C, FD_C, FD_GRP_C
    FROM Diary_step_item;
DROP TABLE Diary_step_item;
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
INSERT INTO Diary_step_item (Step, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C)
    SELECT Step, Meal, Position, Amount, CONV_C, FD_C, FD_GRP_C FROM temp.Kept_step_item;
DROP TABLE temp.Kept_step_item;
