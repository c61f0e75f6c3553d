// The food finder of the Add Food window: which food comes first for what a person types.
#include "data/FoodFinder.h"
#include "data/CaseBlind.h"
#include "data/Connection.h"
#include "data/Settings.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class FoodFinderTest : public ::testing::Test {
protected:
    testing_support::ScopedWorkDir dir;
    void SetUp() override {
        testing_support::createDatabase(data::settings::DatabaseFile,
                                        testing_support::fixtureSql("add-food.sql"));
    }
    std::vector<std::string> found(std::string_view typed) {
        data::Connection connection(data::settings::DatabaseFile);
        return data::findFoodNames(connection, typed);
    }
    static std::ptrdiff_t place(const std::vector<std::string>& names, std::string_view name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    }
};

TEST_F(FoodFinderTest, TheLikelyFoodComesFirst) {
    const struct {
        const char* typed;
        const char* first;
    } cases[] = {
        {"banana", "Bananas, raw"},
        {"BANANAS", "Bananas, raw"},
        {"ban ra", "Bananas, raw"},
        {"raw banana", "Bananas, raw"}, // its first word is typed, the pepper's is not
        {"oats", "Cereals, oats, regular and quick, not fortified, dry"},
        {"milk whole", "Milk, whole, 3.25% milkfat, with added vitamin D"},
        {"whole milk", "Milk, whole, 3.25% milkfat, with added vitamin D"},
        {"Whole,  MILK!", "Milk, whole, 3.25% milkfat, with added vitamin D"},
        {"milk dry", "Milk, dry, whole, with added vitamin D"},
        {"apple skin", "Apples, raw, with skin"},
        {"creme brulee", "Desserts, crème brûlée"},
        {"CRÈME", "Desserts, crème brûlée"},
        {"brûl", "Desserts, crème brûlée"},
        {"3.25", "Milk, whole, 3.25% milkfat, with added vitamin D"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> names = found(c.typed);
        ASSERT_FALSE(names.empty()) << c.typed;
        EXPECT_EQ(names.front(), c.first) << c.typed;
    }
}

TEST_F(FoodFinderTest, EveryTypedWordMustBeginAWordOfTheName) {
    EXPECT_EQ(
        found("banana"),
        (std::vector<std::string>{"Bananas, raw", "Bananas, dehydrated, or banana powder",
                                  "Pepper, banana, raw", "Babyfood, fruit, bananas with tapioca, strained"}));
    EXPECT_TRUE(found("nana").empty());          // inside a word only
    EXPECT_TRUE(found("banana cheese").empty()); // one word missing
    EXPECT_TRUE(found("").empty());
    EXPECT_TRUE(found(" , %").empty());
}

TEST_F(FoodFinderTest, OatsBeforeAnyBabyfood) {
    const std::vector<std::string> names = found("oats");
    ASSERT_EQ(names.size(), 4u);
    EXPECT_EQ(names[0], "Cereals, oats, regular and quick, not fortified, dry");
    EXPECT_EQ(names[1], "Cereals, oats, regular and quick, cooked with water, without salt");
    EXPECT_GT(place(names, "Babyfood, cereal, with oats, dry"), 1);
}

TEST_F(FoodFinderTest, FoodsPlannedBeforeComeFirstAmongEqualNames) {
    // "Pepper, banana, raw" and "Pepper, sweet, raw" match "pepper" equally well.
    const struct {
        const char* planner;
        const char* first;
    } cases[] = {
        {"", "Pepper, banana, raw"}, // by name
        {"(1, 0.01, 11002, 11)", "Pepper, sweet, raw"},
        {"(1, 0.01, 11001, 11), (1, 0.01, 11001, 11), (1, 0.01, 11002, 11)",
         "Pepper, banana, raw"},                                               // more often
        {"(1, 0.01, 11002, 11), (1, 0.01, 11001, 11)", "Pepper, banana, raw"}, // as often, more recently
        {"(1, 0.01, 11001, 11), (1, 0.01, 11002, 11)", "Pepper, sweet, raw"},
    };
    for (const auto& c : cases) {
        testing_support::executeSql(data::settings::DatabaseFile, "DELETE FROM Planner;");
        if (*c.planner)
            testing_support::executeSql(data::settings::DatabaseFile,
                                        std::string("INSERT INTO Planner VALUES ") + c.planner + ";");
        EXPECT_EQ(found("pepper").front(), c.first) << c.planner;
    }
    // Planned foods only break ties: a better name still comes first.
    testing_support::executeSql(data::settings::DatabaseFile,
                                "INSERT INTO Planner VALUES (1, 0.01, 11001, 11);");
    EXPECT_EQ(found("banana").front(), "Bananas, raw");
}

TEST_F(FoodFinderTest, PlannerCountsAreReadAgainOnRequest) {
    data::Connection connection(data::settings::DatabaseFile);
    data::FoodFinder finder(connection);
    EXPECT_EQ(finder.food(finder.find("pepper").front()).name, "Pepper, banana, raw");
    connection.execute("INSERT INTO Planner VALUES (1, 0.01, 11002, 11);");
    EXPECT_EQ(finder.food(finder.find("pepper").front()).name, "Pepper, banana, raw");
    finder.reloadPlanned(connection);
    const data::FoodFinder::Food& first = finder.food(finder.find("pepper").front());
    EXPECT_EQ(first.name, "Pepper, sweet, raw");
    EXPECT_EQ(first.code, 11002);
    EXPECT_EQ(first.group, 11);
    EXPECT_EQ(first.groupName, "Vegetables and Vegetable Products");
}

TEST_F(FoodFinderTest, TypingOnFindsWhatAFreshSearchFinds) {
    data::Connection connection(data::settings::DatabaseFile);
    const data::FoodFinder typing(connection);
    for (const char* text : {"m", "mi", "milk", "milk ", "milk w", "milk wh", "milk w", "milk", "mil", "b",
                             "ba", "ban", "bananas", "bananas r", "ban", "o", "oats d"}) {
        const data::FoodFinder fresh(connection);
        EXPECT_EQ(typing.find(text), fresh.find(text)) << text;
    }
}

// The finder asks the index of the names' words first, which must give every food whose
// words begin with the typed ones: each Latin letter with or without its accents, a letter
// of its own (ß, æ, ł) as the letters it is read as, a sign that parts words, a NUL.
TEST_F(FoodFinderTest, EveryNameIsFoundByEachOfItsWords) {
    std::vector<std::string> names = {"Kcal\u00B2per \u00B5gram", "Quinoa\u00BDcooked", "Oil\u00D7seed",
                                      std::string("Nul\0inside name", 16)};
    for (char32_t c = 0xC0; c <= 0x17F; ++c) {
        if (c == 0xD7 || c == 0xF7)
            continue;
        std::string letter;
        if (c < 0x800) {
            letter.push_back(static_cast<char>(0xC0 | (c >> 6)));
            letter.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
        names.push_back("Zq" + letter + "x, " + letter + "berry");
    }
    {
        data::Connection connection(data::settings::DatabaseFile);
        data::Statement insert = connection.prepare("INSERT INTO Food_nam VALUES (?1, ?2, 11)");
        for (std::size_t i = 0; i < names.size(); ++i) {
            insert.reset();
            insert.bind(1, data::Value(static_cast<std::int64_t>(50000 + i)));
            insert.bind(2, data::Value(names[i]));
            insert.step();
        }
    }
    data::Connection connection(data::settings::DatabaseFile);
    for (const std::string& name : names) {
        for (const std::string& word : data::searchWords(name)) {
            const data::FoodFinder finder(connection);
            std::vector<std::string> found;
            for (const int index : finder.find(word))
                found.push_back(finder.food(index).name);
            EXPECT_NE(place(found, name), static_cast<std::ptrdiff_t>(found.size()))
                << name << " by " << word;
        }
    }
}

// A list reads a screenful of matches first and the others as it is scrolled or paged to, in
// any order: the order must be that of every match ranked at once.
TEST_F(FoodFinderTest, ManyMatchesKeepOneOrderWhicheverRowIsReadFirst) {
    // 600 names of the same form in pairs of the same word ignoring case and accents, so the
    // name decides; a third of them with "zest" not first, some planned.
    const char* words[] = {"apple", "Apple", "\u00C9clair", "\u00E9clair", "banana", "BANANA", "z\u00FCrich"};
    std::string foods = "INSERT INTO Food_nam VALUES ";
    for (int i = 0; i < 600; ++i) {
        const std::string name =
            std::string(i % 3 == 2 ? "Lemon zest " : "Zest ") + words[i % 7] + " " + std::to_string(i % 50);
        foods += (i ? ", (" : "(") + std::to_string(60000 + i) + ", '" + name + "', 9)";
    }
    testing_support::executeSql(data::settings::DatabaseFile,
                                foods +
                                    "; INSERT INTO Planner VALUES (1, 0.01, 60007, 9), (1, 0.01, 60400, 9);");
    data::Connection connection(data::settings::DatabaseFile);
    const data::FoodFinder finder(connection);
    const std::vector<int> ranked = finder.find("zest");
    ASSERT_EQ(ranked.size(), 600u);
    EXPECT_EQ(finder.code(ranked[0]), 60400); // planned last
    EXPECT_EQ(finder.code(ranked[1]), 60007);

    const struct {
        const char* order;
        std::vector<int> firstRead;
    } cases[] = {{"the last first", {599}}, {"the middle first", {250, 101}}, {"a screen down", {120, 0}}};
    for (const auto& c : cases) {
        finder.find("x");
        const data::FoodFinder::Matches matches = finder.search("zest");
        for (const int rank : c.firstRead)
            EXPECT_EQ(matches.at(rank), ranked[static_cast<std::size_t>(rank)]) << c.order;
        std::vector<int> read;
        for (int rank = 0; rank < matches.count(); ++rank)
            read.push_back(matches.at(rank));
        EXPECT_EQ(read, ranked) << c.order;
        EXPECT_EQ(matches.rankOf(ranked[450]), 450) << c.order;
    }

    // Where the words match alike, by name ignoring case and accents, then by code.
    for (std::size_t i = 2; i + 1 < 400; ++i) {
        const data::FoodFinder::Food a = finder.food(ranked[i]);
        const data::FoodFinder::Food b = finder.food(ranked[i + 1]);
        const int order = data::compareCaseBlind(a.name, b.name);
        EXPECT_TRUE(order < 0 || (order == 0 && a.code < b.code)) << a.name << " before " << b.name;
    }
    EXPECT_EQ(finder.food(ranked[2]).name, "Zest apple 0");
    EXPECT_NE(finder.food(ranked[399]).name.find("clair"), std::string::npos); // É after z
}

TEST_F(FoodFinderTest, AFoodIsFoundByItsExactNameAndGroup) {
    testing_support::executeSql(
        data::settings::DatabaseFile,
        "INSERT INTO Food_nam VALUES (60001, 'Bananas, RAW', 9), (60002, 'Bananas, raw', 11);");
    data::Connection connection(data::settings::DatabaseFile);
    const data::FoodFinder finder(connection);
    const auto codeOf = [&](const std::string& name, const std::string& group) -> std::int64_t {
        const std::optional<int> index = finder.foodNamed(name, group);
        return index ? finder.code(*index) : -1;
    };
    EXPECT_EQ(codeOf("Bananas, raw", "Fruits and Fruit Juices"), 9001);
    EXPECT_EQ(codeOf("Bananas, RAW", "Fruits and Fruit Juices"), 60001);
    EXPECT_EQ(codeOf("Bananas, raw", "Vegetables and Vegetable Products"), 60002);
    EXPECT_EQ(codeOf("bananas, raw", "Fruits and Fruit Juices"), -1);
    EXPECT_EQ(codeOf("Bananas, raw", "fruits and fruit juices"), -1);
}

} // namespace
