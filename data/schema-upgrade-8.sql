-- Upgrade 8: a diary of days, each with its own list of items, each item in a meal.
--
-- Planner stays the real table of the open day's list: the planner windows, their queries
-- (select * from Planner, the totals), the totals triggers and the sqlite3 shell see it as
-- they always did, and a positional four-value INSERT INTO Planner VALUES (...) still
-- lands in the open day. The other days' items wait in Diary_item. Moving to another day
-- (data/Diary.cpp) is one transaction: the open day's rows go from Planner into Diary_item
-- under their day, the new day's rows come out of Diary_item into Planner, and the totals
-- follow as they follow any change of Planner. So Diary_item never holds a row of the open
-- day, and Planner_total is always the total of the open day.
--
-- Diary_open keeps the open day, in its one row; Setting keeps the meal that new rows take
-- ('Diary meal', Snacks while there is none), once the user has picked one. A meal is a number: 1 Breakfast, 2 Lunch, 3 Dinner,
-- 4 Snacks. The meal of a row of Planner is kept beside it in Planner_meal, under the row's
-- rowid, filled by a trigger from 'Diary meal' whatever writes the row (the item editor,
-- the Diary, the shell) and emptied by a trigger with it. The compaction keeps Planner's
-- rowids 1, 2, ... before it rewrites the file, as the rewrite would number them, so the
-- meals stay with their rows.
--
-- Position orders the items of a day as Planner's rowids order them while the day is open,
-- so a day comes back in the order it left.
--
-- The rows of an existing file become the list of the day of the upgrade, as snacks.

CREATE TABLE Planner_meal (
    Id INTEGER PRIMARY KEY, -- the rowid of the row of Planner
    Meal INTEGER NOT NULL CHECK (Meal IN (1, 2, 3, 4))
) STRICT;

CREATE TABLE Diary_open (
    Id INTEGER PRIMARY KEY CHECK (Id = 1),
    Day TEXT NOT NULL CONSTRAINT "Day must be a date written YYYY-MM-DD" CHECK (Day IS date(Day, '+0 days'))
) STRICT;

CREATE TABLE Diary_item (
    Id INTEGER PRIMARY KEY,
    Day TEXT NOT NULL CONSTRAINT "Day must be a date written YYYY-MM-DD" CHECK (Day IS date(Day, '+0 days')),
    Meal INTEGER NOT NULL CHECK (Meal IN (1, 2, 3, 4)),
    Position INTEGER NOT NULL,
    Amount REAL NOT NULL CONSTRAINT "Amount must be a finite number" CHECK (abs(Amount) < 9e999),
    CONV_C REAL NOT NULL CONSTRAINT "CONV_C must be a finite number" CHECK (abs(CONV_C) < 9e999),
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL
) STRICT;

CREATE INDEX Diary_item_by_day ON Diary_item (Day, Position);

INSERT INTO Diary_open (Id, Day) VALUES (1, date('now', 'localtime'));

INSERT INTO Planner_meal (Id, Meal) SELECT rowid, 4 FROM Planner;

-- OR REPLACE: a REPLACE INTO Planner that reuses the rowid of a row deletes that row
-- without its delete trigger.
CREATE TRIGGER Planner_meal_insert AFTER INSERT ON Planner BEGIN
    INSERT OR REPLACE INTO Planner_meal (Id, Meal)
        VALUES (NEW.rowid, coalesce((SELECT Value FROM Setting WHERE Name = 'Diary meal'
                                                                AND Value IN (1, 2, 3, 4)), 4));
END;

CREATE TRIGGER Planner_meal_delete AFTER DELETE ON Planner BEGIN
    DELETE FROM Planner_meal WHERE Id = OLD.rowid;
END;
