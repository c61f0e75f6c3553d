-- Daily reference intakes of healthy adults, for the Daily Intake window.
--
-- Source: the Dietary Reference Intakes (DRI) of the Food and Nutrition Board of the
-- National Academies of Sciences, Engineering, and Medicine (formerly the Institute of
-- Medicine), Washington, DC: The National Academies Press. Their summary tables
-- "Recommended Dietary Allowances and Adequate Intakes" (vitamins; elements; total water and
-- macronutrients) and "Tolerable Upper Intake Levels" (vitamins; elements), with the updates
-- for calcium and vitamin D (2011) and for sodium and potassium (2019). These are public
-- facts; the values below are those of the tables, in the tables' units, per day.
--
-- Keyed by the nutrient numbers of the USDA Standard Reference, which the Canadian Nutrient
-- File's nutrient codes follow. Left out on purpose, rather than compared wrongly:
-- - vitamin A in IU (318): the IU of retinol and of the carotenoids differ, so no factor
--   turns it into retinol activity equivalents (RAE, code 320), which the tables use;
-- - preformed niacin (406) and total folate (417): the tables count niacin equivalents
--   (409) and dietary folate equivalents (435), which food amounts alone do not give;
-- - vitamin E in IU: no code here takes it (alpha-tocopherol in mg, 323, is compared);
-- - the ULs of vitamin A, vitamin E, niacin, folate and magnesium, which apply to preformed
--   vitamin A or to supplements and fortificants only, not to all that food holds;
-- - sodium's chronic disease risk reduction intake (2019), which is not a UL;
-- - energy, fat and fatty acids, water, and nutrients the food data has no code for
--   (biotin, iodine, chromium, molybdenum, chloride).
-- Carbohydrate is compared by difference (205), which counts fibre in; total fibre with the
-- food data's total dietary fibre (291).

INSERT INTO Life_stage (LS_C, Name) VALUES
    (1, 'Female, 19-30 years'),
    (2, 'Female, 31-50 years'),
    (3, 'Female, 51-70 years'),
    (4, 'Female, over 70 years'),
    (5, 'Male, 19-30 years'),
    (6, 'Male, 31-50 years'),
    (7, 'Male, 51-70 years'),
    (8, 'Male, over 70 years'),
    (9, 'Pregnancy, 19-30 years'),
    (10, 'Pregnancy, 31-50 years'),
    (11, 'Lactation, 19-30 years'),
    (12, 'Lactation, 31-50 years');

INSERT INTO Intake_nutrient (NT_C, Unit, Kind) VALUES
    (203, 'g', 'RDA'),   -- protein
    (205, 'g', 'RDA'),   -- carbohydrate
    (291, 'g', 'AI'),    -- total fibre
    (320, 'µg', 'RDA'),  -- vitamin A, as retinol activity equivalents
    (401, 'mg', 'RDA'),  -- vitamin C
    (328, 'µg', 'RDA'),  -- vitamin D
    (323, 'mg', 'RDA'),  -- vitamin E, as alpha-tocopherol
    (430, 'µg', 'AI'),   -- vitamin K
    (404, 'mg', 'RDA'),  -- thiamin
    (405, 'mg', 'RDA'),  -- riboflavin
    (409, 'mg', 'RDA'),  -- niacin, as niacin equivalents
    (415, 'mg', 'RDA'),  -- vitamin B6
    (435, 'µg', 'RDA'),  -- folate, as dietary folate equivalents
    (418, 'µg', 'RDA'),  -- vitamin B12
    (410, 'mg', 'AI'),   -- pantothenic acid
    (421, 'mg', 'AI'),   -- choline
    (301, 'mg', 'RDA'),  -- calcium
    (312, 'µg', 'RDA'),  -- copper
    (313, 'mg', 'AI'),   -- fluoride
    (303, 'mg', 'RDA'),  -- iron
    (304, 'mg', 'RDA'),  -- magnesium
    (315, 'mg', 'AI'),   -- manganese
    (305, 'mg', 'RDA'),  -- phosphorus
    (317, 'µg', 'RDA'),  -- selenium
    (309, 'mg', 'RDA'),  -- zinc
    (306, 'mg', 'AI'),   -- potassium
    (307, 'mg', 'AI');   -- sodium

-- Every reference nutrient is an amount of itself; then the codes that also give one.
INSERT INTO Intake_code (NT_C, Intake_C) SELECT NT_C, NT_C FROM Intake_nutrient;
INSERT INTO Intake_code (NT_C, Intake_C) VALUES
    (318, 320),  -- vitamin A in IU: not comparable, no unit below
    (324, 328),  -- vitamin D in IU
    (406, 409),  -- preformed niacin: not comparable
    (417, 435);  -- total folate: not comparable

-- Each code in the unit of the tables, then the units that differ by a fixed factor.
INSERT INTO Intake_unit (NT_C, UNIT, Factor)
    SELECT NT_C, Unit, 1 FROM Intake_nutrient;
INSERT INTO Intake_unit (NT_C, UNIT, Factor) VALUES
    (324, 'IU', 0.025),   -- vitamin D: 1 IU = 0.025 µg
    (409, 'NE', 1),       -- niacin equivalents, in mg
    (312, 'mg', 1000),    -- copper
    (313, 'µg', 0.001);   -- fluoride

-- The reference intake (RDA or AI) and the UL of each nutrient, one column per life-stage
-- group: female 19-30, 31-50, 51-70, over 70 (f19 to f71); male the same (m19 to m71);
-- pregnancy and lactation 19-30 and 31-50 (p19, p31, l19, l31).
INSERT INTO Intake_value (NT_C, LS_C, Reference, UL)
WITH Recommended (NT_C, f19, f31, f51, f71, m19, m31, m51, m71, p19, p31, l19, l31) AS (VALUES
    --      f19   f31   f51   f71   m19   m31   m51   m71   p19   p31   l19   l31
    (203,    46,   46,   46,   46,   56,   56,   56,   56,   71,   71,   71,   71),  -- protein, g
    (205,   130,  130,  130,  130,  130,  130,  130,  130,  175,  175,  210,  210),  -- carbohydrate, g
    (291,    25,   25,   21,   21,   38,   38,   30,   30,   28,   28,   29,   29),  -- total fibre, g
    (320,   700,  700,  700,  700,  900,  900,  900,  900,  770,  770, 1300, 1300),  -- vitamin A, µg RAE
    (401,    75,   75,   75,   75,   90,   90,   90,   90,   85,   85,  120,  120),  -- vitamin C, mg
    (328,    15,   15,   15,   20,   15,   15,   15,   20,   15,   15,   15,   15),  -- vitamin D, µg
    (323,    15,   15,   15,   15,   15,   15,   15,   15,   15,   15,   19,   19),  -- vitamin E, mg
    (430,    90,   90,   90,   90,  120,  120,  120,  120,   90,   90,   90,   90),  -- vitamin K, µg
    (404,   1.1,  1.1,  1.1,  1.1,  1.2,  1.2,  1.2,  1.2,  1.4,  1.4,  1.4,  1.4),  -- thiamin, mg
    (405,   1.1,  1.1,  1.1,  1.1,  1.3,  1.3,  1.3,  1.3,  1.4,  1.4,  1.6,  1.6),  -- riboflavin, mg
    (409,    14,   14,   14,   14,   16,   16,   16,   16,   18,   18,   17,   17),  -- niacin, mg NE
    (415,   1.3,  1.3,  1.5,  1.5,  1.3,  1.3,  1.7,  1.7,  1.9,  1.9,  2.0,  2.0),  -- vitamin B6, mg
    (435,   400,  400,  400,  400,  400,  400,  400,  400,  600,  600,  500,  500),  -- folate, µg DFE
    (418,   2.4,  2.4,  2.4,  2.4,  2.4,  2.4,  2.4,  2.4,  2.6,  2.6,  2.8,  2.8),  -- vitamin B12, µg
    (410,     5,    5,    5,    5,    5,    5,    5,    5,    6,    6,    7,    7),  -- pantothenic acid, mg
    (421,   425,  425,  425,  425,  550,  550,  550,  550,  450,  450,  550,  550),  -- choline, mg
    (301,  1000, 1000, 1200, 1200, 1000, 1000, 1000, 1200, 1000, 1000, 1000, 1000),  -- calcium, mg
    (312,   900,  900,  900,  900,  900,  900,  900,  900, 1000, 1000, 1300, 1300),  -- copper, µg
    (313,     3,    3,    3,    3,    4,    4,    4,    4,    3,    3,    3,    3),  -- fluoride, mg
    (303,    18,   18,    8,    8,    8,    8,    8,    8,   27,   27,    9,    9),  -- iron, mg
    (304,   310,  320,  320,  320,  400,  420,  420,  420,  350,  360,  310,  320),  -- magnesium, mg
    (315,   1.8,  1.8,  1.8,  1.8,  2.3,  2.3,  2.3,  2.3,  2.0,  2.0,  2.6,  2.6),  -- manganese, mg
    (305,   700,  700,  700,  700,  700,  700,  700,  700,  700,  700,  700,  700),  -- phosphorus, mg
    (317,    55,   55,   55,   55,   55,   55,   55,   55,   60,   60,   70,   70),  -- selenium, µg
    (309,     8,    8,    8,    8,   11,   11,   11,   11,   11,   11,   12,   12),  -- zinc, mg
    (306,  2600, 2600, 2600, 2600, 3400, 3400, 3400, 3400, 2900, 2900, 2800, 2800),  -- potassium, mg
    (307,  1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500, 1500)   -- sodium, mg
), Upper_level (NT_C, f19, f31, f51, f71, m19, m31, m51, m71, p19, p31, l19, l31) AS (VALUES
    --      f19   f31   f51   f71   m19   m31   m51   m71   p19   p31   l19   l31
    (401,  2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000),  -- vitamin C, mg
    (328,   100,  100,  100,  100,  100,  100,  100,  100,  100,  100,  100,  100),  -- vitamin D, µg
    (415,   100,  100,  100,  100,  100,  100,  100,  100,  100,  100,  100,  100),  -- vitamin B6, mg
    (421,  3500, 3500, 3500, 3500, 3500, 3500, 3500, 3500, 3500, 3500, 3500, 3500),  -- choline, mg
    (301,  2500, 2500, 2000, 2000, 2500, 2500, 2000, 2000, 2500, 2500, 2500, 2500),  -- calcium, mg
    (312, 10000,10000,10000,10000,10000,10000,10000,10000,10000,10000,10000,10000),  -- copper, µg
    (313,    10,   10,   10,   10,   10,   10,   10,   10,   10,   10,   10,   10),  -- fluoride, mg
    (303,    45,   45,   45,   45,   45,   45,   45,   45,   45,   45,   45,   45),  -- iron, mg
    (315,    11,   11,   11,   11,   11,   11,   11,   11,   11,   11,   11,   11),  -- manganese, mg
    (305,  4000, 4000, 4000, 3000, 4000, 4000, 4000, 3000, 3500, 3500, 4000, 4000),  -- phosphorus, mg
    (317,   400,  400,  400,  400,  400,  400,  400,  400,  400,  400,  400,  400),  -- selenium, µg
    (309,    40,   40,   40,   40,   40,   40,   40,   40,   40,   40,   40,   40)   -- zinc, mg
), Wide AS (
    SELECT Recommended.NT_C, 1 AS LS_C, Recommended.f19 AS Reference, Upper_level.f19 AS UL FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 2, Recommended.f31, Upper_level.f31 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 3, Recommended.f51, Upper_level.f51 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 4, Recommended.f71, Upper_level.f71 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 5, Recommended.m19, Upper_level.m19 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 6, Recommended.m31, Upper_level.m31 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 7, Recommended.m51, Upper_level.m51 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 8, Recommended.m71, Upper_level.m71 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 9, Recommended.p19, Upper_level.p19 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 10, Recommended.p31, Upper_level.p31 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 11, Recommended.l19, Upper_level.l19 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
    UNION ALL SELECT Recommended.NT_C, 12, Recommended.l31, Upper_level.l31 FROM Recommended LEFT JOIN Upper_level USING (NT_C)
)
SELECT NT_C, LS_C, Reference, UL FROM Wide;
