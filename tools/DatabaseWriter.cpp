#include "DatabaseWriter.h"

#include "Progress.h"
#include "data/Error.h"
#include "data/Schema.h"

namespace importer {

namespace {

constexpr std::size_t ProgressStep = 4096;

// Runs one prepared insert per item, binding the values bind() returns.
template <typename Items, typename Bind>
void insertAll(data::Connection& connection, std::string_view sql, const Items& items, Bind&& bind,
               std::size_t& done, Progress& progress) {
    auto insert = connection.prepare(sql);
    for (const auto& item : items) {
        bind(insert, item);
        insert.step();
        insert.reset();
        if (++done % ProgressStep == 0)
            progress.advance(done);
    }
}

// The layout's triggers off for the life of a scope.
class TriggersOff final {
public:
    explicit TriggersOff(data::Connection& connection)
        : m_connection(connection) {
        m_connection.setTriggersEnabled(false);
    }
    TriggersOff(const TriggersOff&) = delete;
    TriggersOff& operator=(const TriggersOff&) = delete;
    ~TriggersOff() {
        try {
            m_connection.setTriggersEnabled(true);
        } catch (const data::Error&) {
            // the engine refuses only an unknown option, which this is not
        }
    }

private:
    data::Connection& m_connection;
};

} // namespace

DatabaseWriter::DatabaseWriter(const std::filesystem::path& emptyFile)
    : m_connection(emptyFile.string()) {
    // The file is a temporary one that only replaces the target once complete and synced
    // to disk, so it needs no journal file and no syncing of its own while it is built.
    m_connection.execute("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF; PRAGMA cache_size=-131072");
}

void DatabaseWriter::write(const FoodData& data, Progress& progress) {
    using data::Statement;
    using data::Value;
    const std::size_t total = data.groups.size() + data.foods.size() + data.nutrients.size() +
                              data.values.size() + data.measures.size() + data.factors.size();
    progress.begin("Writing the database", total);
    std::size_t done = 0;

    data::Transaction transaction(m_connection);
    m_connection.execute(data::schemaSql());
    insertAll(
        m_connection, "INSERT INTO Food_grp (FD_GRP_C, GRP_NM_E) VALUES (?, ?)", data.groups,
        [](Statement& s, const FoodGroup& g) {
            s.bind(1, Value(g.code));
            s.bind(2, Value(g.name));
        },
        done, progress);
    insertAll(
        m_connection, "INSERT INTO Food_nam (FD_C, FD_NM_E, FD_GRP_C) VALUES (?, ?, ?)", data.foods,
        [](Statement& s, const Food& f) {
            s.bind(1, Value(f.code));
            s.bind(2, Value(f.name));
            s.bind(3, Value(f.group));
        },
        done, progress);
    insertAll(
        m_connection, "INSERT INTO NUTR_NAM (NT_C, NT_NM_E, UNIT) VALUES (?, ?, ?)", data.nutrients,
        [](Statement& s, const Nutrient& n) {
            s.bind(1, Value(n.code));
            s.bind(2, Value(n.name));
            s.bind(3, Value(n.unit));
        },
        done, progress);
    // The amounts go in before any planner row, so the triggers that keep the planner totals
    // in step with the amounts have nothing to do; firing them for every amount would double
    // the time of the import.
    {
        const TriggersOff triggersOff(m_connection);
        insertAll(
            m_connection, "INSERT INTO Nutr_amt (FD_C, NT_C, NT_VALUE) VALUES (?, ?, ?)", data.values,
            [](Statement& s, const NutrientValue& v) {
                s.bind(1, Value(v.food));
                s.bind(2, Value(v.nutrient));
                s.bind(3, Value(v.value));
            },
            done, progress);
    }
    insertAll(
        m_connection, "INSERT INTO Measure (MSR_C, MSR_MN_E) VALUES (?, ?)", data.measures,
        [](Statement& s, const Measure& m) {
            s.bind(1, Value(m.code));
            s.bind(2, Value(m.text));
        },
        done, progress);
    insertAll(
        m_connection, "INSERT INTO Conv_fac (FD_C, MSR_C, CONV_FAC) VALUES (?, ?, ?)", data.factors,
        [](Statement& s, const Factor& f) {
            s.bind(1, Value(f.food));
            s.bind(2, Value(f.measure));
            s.bind(3, Value(f.factor));
        },
        done, progress);

    auto source =
        m_connection.prepare("INSERT INTO Data_source (Name, Release, Publisher, Url) VALUES (?, ?, ?, ?)");
    source.bind(1, Value(data.source.name));
    source.bind(2, Value(data.source.release));
    source.bind(3, Value(data.source.publisher));
    source.bind(4, Value(data.source.url));
    source.step();
    progress.end();

    progress.begin("Gathering query statistics", 1);
    data::countNameTrigrams(m_connection);
    m_connection.execute("ANALYZE");
    // The working tables are empty now. Say how large they get in use, so the engine plans
    // the queries that join them for that size: the staged selection as if it held every
    // nutrient, the planner as a meal's worth of rows.
    m_connection.execute(
        "DELETE FROM sqlite_stat1 WHERE tbl IN ('Planner', 'SelectN');"
        "INSERT INTO sqlite_stat1 (tbl, idx, stat) VALUES ('Planner', 'Planner_by_food', '20 1');"
        "INSERT INTO sqlite_stat1 (tbl, idx, stat) SELECT 'SelectN', 'sqlite_autoindex_SelectN_1', "
        "max(count(*), 1) || ' 1' FROM NUTR_NAM;"
        "ANALYZE sqlite_schema;");
    transaction.commit();
    progress.end();
}

CarryOver::Counts DatabaseWriter::writeCarryOver(const FoodData& data, const CarryOver& carry) {
    data::Transaction transaction(m_connection);
    const CarryOver::Counts counts = carry.writeTo(m_connection, data);
    transaction.commit();
    return counts;
}

} // namespace importer
