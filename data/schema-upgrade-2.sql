-- Upgrade 2: the text columns' NOCASE ignores the case of Latin-1 and Latin Extended-A
-- letters too on every connection of the program (data::useCaseBlindCollation), not only of
-- ASCII ones as the engine's own NOCASE does. Indexes over such columns were built in the
-- engine's order; rebuilt, they follow the program's.
REINDEX NOCASE;
