-- Upgrade 12: an index of the words of the food names, so that the Add Food window finds
-- the foods whose words begin with the typed ones without matching every name. As the
-- name index of upgrade 10 it is a filter that may hold a food too many, never one too
-- few; the finder's own matching decides.
-- - Its words are the finder's: letters and digits, case and accents ignored, every other
--   character parting them. The engine's tokenizer takes the accents off the letters that
--   have them; the Latin letters that are letters of their own (ß, æ, ø, ł, ...) become
--   the letters the finder reads them as through Letter_base, and the signs of Latin-1
--   that the tokenizer would count as letters part words.
-- - The same triggers as the name index's keep it in step with Food_nam.
CREATE TABLE Letter_base (
    Letter TEXT NOT NULL PRIMARY KEY,
    Base TEXT NOT NULL
) STRICT;

INSERT INTO Letter_base (Letter, Base) VALUES
    ('Æ', 'ae'), ('æ', 'ae'), ('Ð', 'd'), ('ð', 'd'), ('Ø', 'o'), ('ø', 'o'), ('Þ', 'th'), ('þ', 'th'),
    ('ß', 'ss'), ('Đ', 'd'), ('đ', 'd'), ('Ħ', 'h'), ('ħ', 'h'), ('ı', 'i'), ('Ĳ', 'ij'), ('ĳ', 'ij'),
    ('ĸ', 'k'), ('Ŀ', 'l'), ('ŀ', 'l'), ('Ł', 'l'), ('ł', 'l'), ('ŉ', 'n'), ('Ŋ', 'n'), ('ŋ', 'n'),
    ('Œ', 'oe'), ('œ', 'oe'), ('Ŧ', 't'), ('ŧ', 't');

CREATE VIRTUAL TABLE Food_word_index USING fts5(
    Words, tokenize = "unicode61 remove_diacritics 2 separators 'ª²³µ¹º¼½¾'", prefix = '1 2');

CREATE TRIGGER Food_nam_words_insert AFTER INSERT ON Food_nam BEGIN
    DELETE FROM Food_word_index WHERE rowid = new.FD_C;
    INSERT INTO Food_word_index (rowid, Words)
        WITH RECURSIVE Step (Letter, Words) AS (
            SELECT 0, new.FD_NM_E
            UNION ALL
            SELECT Letter_base.rowid, replace(Step.Words, Letter_base.Letter, Letter_base.Base)
            FROM Step INNER JOIN Letter_base ON Letter_base.rowid = Step.Letter + 1)
        SELECT new.FD_C, Words FROM Step ORDER BY Letter DESC LIMIT 1;
END;

CREATE TRIGGER Food_nam_words_delete AFTER DELETE ON Food_nam BEGIN
    DELETE FROM Food_word_index WHERE rowid = old.FD_C;
END;

CREATE TRIGGER Food_nam_words_update AFTER UPDATE OF FD_C, FD_NM_E ON Food_nam BEGIN
    DELETE FROM Food_word_index WHERE rowid IN (old.FD_C, new.FD_C);
    INSERT INTO Food_word_index (rowid, Words)
        WITH RECURSIVE Step (Letter, Words) AS (
            SELECT 0, new.FD_NM_E
            UNION ALL
            SELECT Letter_base.rowid, replace(Step.Words, Letter_base.Letter, Letter_base.Base)
            FROM Step INNER JOIN Letter_base ON Letter_base.rowid = Step.Letter + 1)
        SELECT new.FD_C, Words FROM Step ORDER BY Letter DESC LIMIT 1;
END;

-- Each name through every letter of Letter_base in turn.
INSERT INTO Food_word_index (rowid, Words)
    WITH RECURSIVE Step (FD_C, Letter, Words) AS (
        SELECT FD_C, 0, FD_NM_E FROM Food_nam
        UNION ALL
        SELECT Step.FD_C, Letter_base.rowid, replace(Step.Words, Letter_base.Letter, Letter_base.Base)
        FROM Step INNER JOIN Letter_base ON Letter_base.rowid = Step.Letter + 1)
    SELECT FD_C, Words FROM Step WHERE Letter = (SELECT max(rowid) FROM Letter_base);
