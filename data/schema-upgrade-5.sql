-- Upgrade 5: the planner totals follow every change of the amounts, as they follow every
-- change of the planner. Planner_total keeps, per nutrient, the sum over the pairs of a
-- planner row and an amount of its food; the program never changes an amount, but a new
-- import or a hand in the sqlite3 shell may, and the kept sums would then no longer be those
-- of the plain join. Each change of a row of Nutr_amt takes its pairs with every planner row
-- of its food out of the sums and puts the new ones in.

CREATE TRIGGER Nutr_amt_insert AFTER INSERT ON Nutr_amt BEGIN
    INSERT INTO Planner_total_change
        SELECT NEW.NT_C, 1, NEW.NT_VALUE IS NOT NULL, NEW.NT_VALUE * (CONV_C * Amount)
        FROM Planner WHERE FD_C = NEW.FD_C;
END;
CREATE TRIGGER Nutr_amt_delete AFTER DELETE ON Nutr_amt BEGIN
    INSERT INTO Planner_total_change
        SELECT OLD.NT_C, -1, -(OLD.NT_VALUE IS NOT NULL), -(OLD.NT_VALUE * (CONV_C * Amount))
        FROM Planner WHERE FD_C = OLD.FD_C;
END;
CREATE TRIGGER Nutr_amt_update AFTER UPDATE OF FD_C, NT_C, NT_VALUE ON Nutr_amt BEGIN
    INSERT INTO Planner_total_change
        SELECT OLD.NT_C, -1, -(OLD.NT_VALUE IS NOT NULL), -(OLD.NT_VALUE * (CONV_C * Amount))
        FROM Planner WHERE FD_C = OLD.FD_C;
    INSERT INTO Planner_total_change
        SELECT NEW.NT_C, 1, NEW.NT_VALUE IS NOT NULL, NEW.NT_VALUE * (CONV_C * Amount)
        FROM Planner WHERE FD_C = NEW.FD_C;
END;
