-- Upgrade 11: the user's own foods. They are rows of the reference tables like any food
-- (Food_nam, Nutr_amt, Measure, Conv_fac), so every search and list shows them unchanged;
-- this table marks which foods are the user's, so that a new import of the reference data
-- can carry them over and the program can tell them from the imported foods. Their codes
-- start at 1000000000, beyond those of every source the importer reads; their group
-- "My Foods and Recipes" has the code 1000 and is added with the first own food.

CREATE TABLE Own_food (
    FD_C INTEGER PRIMARY KEY REFERENCES Food_nam (FD_C)
) STRICT;
