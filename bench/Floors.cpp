/*
 * Measures the least time a window needs to show given rows: a plain SQLite query put into a bare
 * table view, for benchmarks to be compared with. Queries go through stepAll on one shared
 * connection to the working copy, and bareQuery turns their rows into text cells that BareModel
 * hands to the view. floorWindow times a whole new window in each iteration, while floorTypedList
 * keeps one window and times only the change of its rows. Both time from the start of the action,
 * query included, to the painting of the table's viewport.
 */
#include "Floors.h"

#include "BenchSupport.h"
#include "Painted.h"
#include "WindowDriver.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <memory>
#include <stdexcept>

namespace bench {

namespace {

sqlite3* plainConnection() {
    // Opened at the first query and kept for the rest of the process, so later iterations do not
    // pay for opening it.
    static sqlite3* db = [] {
        sqlite3* opened = nullptr;
        if (sqlite3_open(workDatabase().c_str(), &opened) != SQLITE_OK)
            throw std::runtime_error("cannot open the working copy");
        return opened;
    }();
    return db;
}

void bindValue(sqlite3_stmt* statement, int parameter, const data::Value& value) {
    switch (value.type()) {
    case data::Value::Type::Null:
        sqlite3_bind_null(statement, parameter);
        break;
    case data::Value::Type::Integer:
        sqlite3_bind_int64(statement, parameter, value.toInteger());
        break;
    case data::Value::Type::Real:
        sqlite3_bind_double(statement, parameter, value.toDouble());
        break;
    case data::Value::Type::Text: {
        const std::string text = value.toText();
        // SQLITE_TRANSIENT makes SQLite take its own copy, needed because text is gone before the
        // statement is stepped.
        sqlite3_bind_text(statement, parameter, text.c_str(), static_cast<int>(text.size()),
                          SQLITE_TRANSIENT);
        break;
    }
    }
}

// Calls row once for every result row while the statement stands on it, and returns how many there
// were. Column pointers are valid only until the next step, so row must copy what it keeps.
template <class Row>
int stepAll(const std::string& sql, const std::vector<data::Value>& parameters, Row&& row) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(plainConnection(), sql.c_str(), static_cast<int>(sql.size()), &statement,
                           nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(plainConnection())) + " in " + sql);
    // SQLite counts parameters from 1: parameters[0] is bound to ?1.
    for (std::size_t i = 0; i < parameters.size(); ++i)
        bindValue(statement, static_cast<int>(i) + 1, parameters[i]);
    int rows = 0;
    while (sqlite3_step(statement) == SQLITE_ROW) {
        row(statement);
        ++rows;
    }
    sqlite3_finalize(statement);
    return rows;
}

class BareModel final : public QAbstractTableModel {
public:
    explicit BareModel(BareRows rows)
        : m_rows(std::move(rows)) {}
    // A table has no rows below its cells, so only the invalid root index reports any.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_rows.rows(); }
    int columnCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_rows.columns;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole)
            return {};
        // Cells lie row after row in one vector: with 2 columns, row 3, column 1 is cell 3 * 2 + 1
        // = 7.
        return QString::fromStdString(
            m_rows.cells[static_cast<std::size_t>(index.row() * m_rows.columns + index.column())]);
    }

private:
    BareRows m_rows;
};

} // namespace

// Rewrites the wildcards * and ? as % and _, but only inside quoted literals, so a parameter such
// as ?1 and a multiplication stay as they are. For example, Like 'milk*' AND x = ?1 becomes Like
// 'milk%' AND x = ?1. A doubled quote within a literal switches the flag twice and so leaves it
// unchanged.
std::string withBuiltInLike(const std::string& sql) {
    std::string text = sql;
    bool inLiteral = false;
    for (char& c : text) {
        if (c == '\'')
            inLiteral = !inLiteral;
        else if (inLiteral && c == '*')
            c = '%';
        else if (inLiteral && c == '?')
            c = '_';
    }
    return text;
}

BareRows bareQuery(const std::string& sql, const std::vector<data::Value>& parameters) {
    BareRows rows;
    stepAll(sql, parameters, [&rows](sqlite3_stmt* statement) {
        // Taken from the rows themselves, so a result without rows leaves columns at its initial
        // value.
        rows.columns = sqlite3_column_count(statement);
        for (int i = 0; i < rows.columns; ++i) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            // SQLite gives a null pointer for a NULL value, which is shown as an empty cell.
            rows.cells.emplace_back(text ? text : "");
        }
    });
    return rows;
}

int bareCount(const std::string& sql, const std::vector<data::Value>& parameters) {
    // Steps through the whole result without reading a column.
    return stepAll(sql, parameters, [](sqlite3_stmt*) {});
}

void bareExecute(const std::string& sql) {
    char* message = nullptr;
    if (sqlite3_exec(plainConnection(), sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied before the next line frees SQLite's buffer, since the exception still needs the
        // text.
        const std::string error = message ? message : "failed";
        sqlite3_free(message);
        throw std::runtime_error(error + " in " + sql.substr(0, 200));
    }
}

void floorWindow(benchmark::State& state, const std::function<BareRows()>& readRows, int widthTwips,
                 int heightTwips) {
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<QWidget> window;
        QTableView* table = nullptr;
        const double seconds = runUntilPainted(
            [&] {
                window = std::make_unique<QWidget>();
                // Sizes come in twips, 15 to a pixel at 96 dots per inch: 10800 by 8400 gives 720
                // by 560 pixels.
                window->resize(widthTwips / 15, heightTwips / 15);
                auto* layout = new QVBoxLayout(window.get());
                table = new QTableView(window.get());
                auto* model = new BareModel(readRows());
                // The view does not own its model; as a child of the table it is deleted along
                // with the window.
                model->setParent(table);
                rows = model->rowCount({});
                table->setModel(model);
                layout->addWidget(table);
                window->show();
            },
            [&](QWidget* widget) { return table && widget == table->viewport(); });
        state.SetIterationTime(seconds);
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        // Taking the window down and delivering the events this leaves are kept out of the timing
        // and away from the next iteration.
        window.reset();
        deliverPostedEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void floorTypedList(benchmark::State& state, const std::function<BareRows(int iteration)>& readRows,
                    int widthTwips, int heightTwips) {
    QWidget window;
    window.resize(widthTwips / 15, heightTwips / 15);
    auto* layout = new QVBoxLayout(&window);
    auto* table = new QTableView(&window);
    layout->addWidget(table);
    // The first painting of the empty table happens before the loop, so no iteration includes
    // opening the window.
    runUntilPainted([&] { window.show(); }, [&](QWidget* widget) { return widget == table->viewport(); });
    int iteration = 0;
    int rows = 0;
    for (auto _ : state) {
        const double seconds = runUntilPainted(
            [&] {
                // The number of the round lets the caller supply different rows each time.
                auto* model = new BareModel(readRows(iteration++));
                model->setParent(table);
                rows = model->rowCount({});
                // The old model is deleted only after the view has let go of it. In the first
                // round there is none, and deleting a null pointer does nothing.
                QAbstractItemModel* last = table->model();
                table->setModel(model);
                delete last;
            },
            [&](QWidget* widget) { return widget == table->viewport(); });
        state.SetIterationTime(seconds);
        state.counters["paints"] = lastPaintPasses();
        state.PauseTiming();
        deliverPostedEvents();
        state.ResumeTiming();
    }
    // The count from the last iteration.
    state.counters["rows"] = rows;
}

} // namespace bench
