-- Upgrade 16: how many foods' names hold each run of three characters of the name index.
-- The index reads the foods of every run it is asked for, and a common run ("qui", in every
-- "liquid") costs more than all the rest of a search for "quinoa" at a million foods: the
-- name search asks the index for the rarest runs of a pattern. The importer counts them
-- again; a count that is out of date only makes a search slower, never its rows different.
CREATE TABLE Food_name_trigram (
    Trigram TEXT NOT NULL PRIMARY KEY,
    Foods INTEGER NOT NULL
) WITHOUT ROWID;

CREATE VIRTUAL TABLE temp.Food_name_terms USING fts5vocab(main, Food_name_index, row);
INSERT INTO Food_name_trigram (Trigram, Foods) SELECT term, doc FROM temp.Food_name_terms;
DROP TABLE temp.Food_name_terms;
