-- Upgrade 13: recipes. A recipe is an own food (Own_food) whose values per 100 g are its
-- ingredients' totals divided by its weight after cooking, and whose portion "1 serving" is
-- that weight divided by its servings. The ingredients are kept, so that a change to one
-- recomputes the recipe's values in Nutr_amt, where the planner totals follow them. An
-- ingredient is held as a planner row is: the food, its amount of a portion, the portion's
-- factor (CONV_C) and, to show its name, its measure.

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
