-- Upgrade 1: the planner totals of thousands of planned foods within a tenth of a second.
-- Databases of the first version get it when the program starts (data::upgradeDatabase).

-- The amounts in nutrient order: the totals of a planner of thousands of foods are summed
-- along it, nutrient by nutrient, with no sort of the hundreds of thousands of products.
CREATE INDEX Nutr_amt_by_nutrient ON Nutr_amt (NT_C, FD_C, NT_VALUE);

-- The planner's portions of each planned food: Factor is the sum of CONV_C x Amount over
-- the food's Planner rows, kept by the triggers below at every change of Planner. The
-- planner totals find a food's portions here by the food code alone, the engine's quickest
-- lookup.
CREATE TABLE Planned_food (
    FD_C INTEGER PRIMARY KEY,
    Factor REAL GENERATED ALWAYS AS (Added + Correction) STORED,
    -- The sum of the changes as added, rounded at each addition, and the rounding errors of
    -- those additions (compensated summation): together they keep every digit of the sum
    -- however many rows come and go, large or small.
    Added REAL NOT NULL,
    Correction REAL NOT NULL
) STRICT;

-- A row inserted here adds its Portions to its food's sum.
CREATE VIEW Planned_food_change (FD_C, Portions) AS SELECT FD_C, Factor FROM Planned_food;
CREATE TRIGGER Planned_food_add INSTEAD OF INSERT ON Planned_food_change BEGIN
    INSERT INTO Planned_food (FD_C, Added, Correction) VALUES (NEW.FD_C, NEW.Portions, 0)
    ON CONFLICT (FD_C) DO UPDATE SET
        Added = Added + excluded.Added,
        Correction = Correction + CASE
            WHEN abs(Added) >= abs(excluded.Added) THEN (Added - (Added + excluded.Added)) + excluded.Added
            ELSE (excluded.Added - (Added + excluded.Added)) + Added
        END;
END;

CREATE TRIGGER Planner_insert AFTER INSERT ON Planner BEGIN
    INSERT INTO Planned_food_change VALUES (NEW.FD_C, NEW.CONV_C * NEW.Amount);
END;
CREATE TRIGGER Planner_delete AFTER DELETE ON Planner BEGIN
    INSERT INTO Planned_food_change VALUES (OLD.FD_C, -(OLD.CONV_C * OLD.Amount));
    DELETE FROM Planned_food
    WHERE FD_C = OLD.FD_C AND NOT EXISTS (SELECT 1 FROM Planner WHERE FD_C = OLD.FD_C);
END;
CREATE TRIGGER Planner_update AFTER UPDATE OF Amount, CONV_C, FD_C ON Planner BEGIN
    INSERT INTO Planned_food_change VALUES (OLD.FD_C, -(OLD.CONV_C * OLD.Amount));
    DELETE FROM Planned_food
    WHERE FD_C = OLD.FD_C AND NOT EXISTS (SELECT 1 FROM Planner WHERE FD_C = OLD.FD_C);
    INSERT INTO Planned_food_change VALUES (NEW.FD_C, NEW.CONV_C * NEW.Amount);
END;

INSERT INTO Planned_food_change SELECT FD_C, CONV_C * Amount FROM Planner;
-- The statistics of the new index, which the engine weighs against the primary key.
ANALYZE Nutr_amt;
