-- Upgrade 10: an index of the food names by every run of three characters, so that the name
-- search reads only the foods whose names hold the literal parts of its pattern instead of
-- matching every name with Like. The index is a filter ahead of Like, which still decides:
-- it may hold a food too many, never one too few.
-- - The triggers keep it in step with Food_nam whoever writes there (the importer, the
--   program, the sqlite3 shell). An insert first drops what the index holds under its code:
--   REPLACE INTO Food_nam deletes the row it replaces without the delete trigger.
-- - Letter case is the index's own (ASCII at least, as Like); the long s, which Like takes
--   for an s, is indexed as one. The index reads a name only up to a NUL, which Like takes
--   for a character: a name that holds one is indexed as three characters 1, which every
--   search of the index also asks for, so it is left to Like.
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

INSERT INTO Food_name_index (rowid, Name)
    SELECT FD_C, CASE WHEN instr(CAST(FD_NM_E AS BLOB), X'00') THEN char(1, 1, 1) ELSE replace(FD_NM_E, 'ſ', 's') END
    FROM Food_nam;
