-- Upgrade 15: the foods by name, names that compare equal by code. The name search's results
-- window reads its rows a page at a time as it shows them; a pattern that the name index
-- cannot narrow ("a") walks this index in the window's order and stops at the end of a page,
-- instead of sorting every matching name before the first is shown.
CREATE INDEX Food_nam_by_name ON Food_nam (FD_NM_E, FD_C);
