// The reference window reads its codes from the database and binds them to its queries: a
// database whose codes are crafted to change a query changes nothing it lists.
#include "ReferenceDriver.h"

#include "ui/DataCombo.h"

namespace {

using testing_support::ReferenceTest;

// SetUp calls the override before it opens the window, so the window only ever sees the crafted
// tables.
class CraftedCodes : public ReferenceTest {
protected:
    // The rows take a detour through g and f because the new tables reuse the old names. The new
    // code columns declare no type, so SQLite stores the crafted text unchanged, and NOCASE is
    // spelled out because CREATE TABLE AS does not carry a collation over.
    void createTestDatabase() override {
        testing_support::createSmallDatabase();
        // Tables without STRICT hold any text in a code column.
        testing_support::executeSql(
            "nutridex.mde",
            "CREATE TABLE g AS SELECT * FROM Food_grp; CREATE TABLE f AS SELECT * FROM Food_nam;"
            "DROP TABLE Food_nam; DROP TABLE Food_grp;"
            "CREATE TABLE Food_grp (FD_GRP_C, GRP_NM_E COLLATE NOCASE);"
            "CREATE TABLE Food_nam (FD_C, FD_NM_E COLLATE NOCASE, FD_GRP_C);"
            "INSERT INTO Food_grp SELECT * FROM g; INSERT INTO Food_nam SELECT * FROM f; DROP TABLE g; DROP "
            "TABLE f;"
            "INSERT INTO Food_grp VALUES ('1'' OR ''1''=''1', 'Crafted group'),"
            "    ('0'' UNION SELECT type, name, sql FROM sqlite_schema --', 'Union group');"
            "UPDATE Food_nam SET FD_GRP_C = '1'' OR ''1''=''1' WHERE FD_C = 9001;");
    }
};

// Pasted between quotes, the first crafted code would read '1' OR '1'='1', which is true for every
// food. Bound as a value it matches only food 9001, the one row given that code.
TEST_F(CraftedCodes, ListOnlyTheirOwnFoodsAndValues) {
    openReference();
    ASSERT_TRUE(pick(combo(1), QStringLiteral("Crafted group")));
    EXPECT_EQ(entries(combo(2)), QStringList{QStringLiteral("Apples, raw, with skin")});
    ASSERT_TRUE(pick(combo(2), QStringLiteral("Apples, raw, with skin")));
    ASSERT_TRUE(pick(combo(3), QStringLiteral("1 medium")));
    click("cmdButton_1");
    // No nutrient was selected, so the results hold every nutrient of the food.
    EXPECT_EQ(gridRows(),
              (QStringList{"Apples, raw, with skin|1 medium|Energy|94.64|kcal",
                           "Apples, raw, with skin|1 medium|Protein|0.4732|g",
                           "Apples, raw, with skin|1 medium|sugars, total|18.9098|g",
                           "Apples, raw, with skin|1 medium|Vitamin C, total ascorbic acid|8.372|mg"}));
    EXPECT_TRUE(dialogs.boxes().empty());
}

TEST_F(CraftedCodes, AUnionCodeListsNoSchema) {
    openReference();
    ASSERT_TRUE(pick(combo(1), QStringLiteral("Union group")));
    // No food carries this code, so any entry here would have come from the UNION.
    EXPECT_EQ(entries(combo(2)), QStringList{});
    EXPECT_TRUE(dialogs.boxes().empty());
}

} // namespace
