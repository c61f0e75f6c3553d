-- Upgrade 9: the diary's undo history. Before each change to a day through the Diary, and
-- before the planner overview's Clear/Delete, the day's items are kept as they were, in one
-- step (Diary_step, with its items in Diary_step_item); undoing the last step puts that
-- day's items back as they were, in one transaction with the change it takes back. The
-- history is in the file, so it outlives the windows and a restart; the last 50 steps stay.

CREATE TABLE Diary_step (
    Step INTEGER PRIMARY KEY,
    Day TEXT NOT NULL,
    Action TEXT NOT NULL
) STRICT;

CREATE TABLE Diary_step_item (
    Step INTEGER NOT NULL,
    Meal INTEGER NOT NULL CHECK (Meal IN (1, 2, 3, 4)),
    Position INTEGER NOT NULL,
    Amount REAL NOT NULL,
    CONV_C REAL NOT NULL,
    FD_C INTEGER NOT NULL,
    FD_GRP_C INTEGER NOT NULL
) STRICT;

CREATE INDEX Diary_step_item_by_step ON Diary_step_item (Step, Position);
