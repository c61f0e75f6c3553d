/*
 * Holds the working database, the tables of budgets and floors, and the helper processes that the
 * benchmarks share. The first call of workDatabase makes the copy and moves the process into its
 * folder; later calls return the same path, and runSql and fillPlanner write to that copy.
 * Budgets, floors and derived figures are recorded by name while benchmarks register and are
 * looked up again for the summary. runProcess stands apart from these: it runs a child under a
 * time limit and turns its end into a text.
 */
#include "BenchSupport.h"

#include "data/Connection.h"
#include "data/PlannerTotals.h"
#include "data/Schema.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace bench {

namespace fs = std::filesystem;

// Built on first use, so a benchmark that registers from a static initializer in another source
// file finds the table ready whatever the order of initialization. The two accessors below work
// the same way.
std::map<std::string, double>& budgets() {
    static std::map<std::string, double> table;
    return table;
}

struct Floor {
    std::string name;
    double maxRatio = 0;
};

// Keyed by the benchmark's name; the name inside the value is that of its floor.
std::map<std::string, Floor>& floors() {
    static std::map<std::string, Floor> table;
    return table;
}

std::vector<Derived>& derivedList() {
    static std::vector<Derived> list;
    return list;
}

fs::path defaultDatabase() {
    if (const char* path = std::getenv("NUTRIDEX_BENCH_DB"))
        return path;
    // An empty XDG_DATA_HOME counts as unset. With HOME=/home/u and neither variable set, the
    // result is /home/u/.local/share/nutridex/nutridex.mde.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const fs::path base =
        dataHome && *dataHome ? fs::path(dataHome) : fs::path(std::getenv("HOME")) / ".local/share";
    return base / "nutridex" / "nutridex.mde";
}

// The run's working folder, removed with everything in it when the run ends.
class WorkFolder {
public:
    WorkFolder() {
        std::string pattern = (fs::temp_directory_path() / "nutridex-bench-XXXXXX").string();
        // mkdtemp writes the final name over the X characters in place, so pattern holds the real
        // path afterwards.
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("cannot create a temporary folder");
        m_path = pattern;
    }
    ~WorkFolder() {
        // The overload with an error code reports a failed removal there instead of throwing out
        // of a destructor.
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    WorkFolder(const WorkFolder&) = delete;
    WorkFolder& operator=(const WorkFolder&) = delete;

    const fs::path& path() const { return m_path; }

private:
    fs::path m_path;
};

const fs::path& workDatabase() {
    // Constructed before path and therefore destroyed after it. If the steps below throw, path
    // stays uninitialized and the next call tries them again in the same folder.
    static const WorkFolder folder;
    static const fs::path path = [] {
        const fs::path source = defaultDatabase();
        if (!fs::exists(source))
            throw std::runtime_error("no database at " + source.string() + ": run scripts/make-database");
        // From here on a relative file name means one in the working folder, as the next lines
        // rely on.
        fs::current_path(folder.path());
        fs::copy_file(source, "nutridex.mde");
        // As the program does at start, for a database an earlier version made.
        data::Connection connection("nutridex.mde");
        data::upgradeDatabase(connection);
        return fs::absolute("nutridex.mde");
    }();
    return path;
}

// Each call has a connection of its own, so a temporary table lives only within one sql text:
// create, use and drop it in the same call.
void runSql(const std::string& sql) {
    data::Connection connection(workDatabase().string());
    connection.execute(sql);
}

void fillPlanner(int rows) {
    // One portion of each of the first n foods that have one, cycling when n is larger,
    // written as the importer carries a list over: the totals set once at the end.
    data::Connection connection(workDatabase().string());
    data::clearPlanner(connection);
    data::Transaction transaction(connection);
    data::beginPlannerBulkInsert(connection);
    // k numbers the foods from 0, so i % count(*) can pick one directly. With 3 portions and 5
    // rows, i = 0 to 4 takes k = 0, 1, 2, 0, 1 and the amounts 1, 2, 3, 1, 2. CROSS JOIN makes
    // SQLite keep n as the outer loop and look up each portion by its key.
    connection.execute(
        "CREATE TEMP TABLE portions (k INTEGER PRIMARY KEY, FD_C, FD_GRP_C, factor);"
        "INSERT INTO portions SELECT row_number() OVER (ORDER BY c.FD_C) - 1, c.FD_C, f.FD_GRP_C, "
        "min(c.CONV_FAC) FROM Conv_fac c JOIN Food_nam f ON f.FD_C = c.FD_C GROUP BY c.FD_C;"
        "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i + 1 < " +
        std::to_string(rows) +
        ") INSERT INTO Planner (Amount, CONV_C, FD_C, FD_GRP_C) "
        "SELECT 1 + i % 3, factor, FD_C, FD_GRP_C FROM n CROSS JOIN portions "
        "ON k = i % (SELECT count(*) FROM portions);"
        "DROP TABLE portions;");
    data::endPlannerBulkInsert(connection);
    transaction.commit();
}

void budget(const std::string& name, double milliseconds) {
    // A second declaration under the same name replaces the first.
    budgets()[name] = milliseconds;
}

void floorOf(const std::string& name, const std::string& floorName, double maxRatio) {
    floors()[name] = {floorName, maxRatio};
}

void derive(Derived derived) {
    derivedList().push_back(std::move(derived));
}

const std::vector<Derived>& derivedFigures() {
    return derivedList();
}

double ratioBudgetOf(const std::string& name) {
    const auto found = floors().find(name);
    return found == floors().end() ? 0 : found->second.maxRatio;
}

double budgetOf(const std::string& name) {
    const auto found = budgets().find(name);
    return found == budgets().end() ? 0 : found->second;
}

std::string floorNameOf(const std::string& name) {
    const auto found = floors().find(name);
    return found == floors().end() ? std::string() : found->second.name;
}

benchmark::internal::Benchmark* add(const std::string& name, double budgetMs,
                                    std::function<void(benchmark::State&)> function, Timing timing) {
    // A budget of 0 is not stored, and budgetOf then answers 0 for the name as well.
    if (budgetMs > 0)
        budget(name, budgetMs);
    // The function is captured by value because the benchmark runs long after this call has
    // returned. Seven repetitions give the median that budgets and ratios are compared with, in
    // the milliseconds they are declared in.
    auto* registered =
        benchmark::RegisterBenchmark(name.c_str(), [function](benchmark::State& state) { function(state); })
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(7)
            ->ReportAggregatesOnly(true);
    // A window timed to its last paint waits a while after it for more: a few iterations
    // each, so the run stays short.
    return timing == Timing::Manual ? registered->UseManualTime()->Iterations(5) : registered->UseRealTime();
}

namespace {

// The last lines of a log, each on a line of its own after a colon: what a failed process
// said, since the run's folder goes with the run.
std::string lastLinesOf(const fs::path& log) {
    std::ifstream file(log);
    std::deque<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(line);
        if (lines.size() > 5)
            lines.pop_front();
    }
    // An empty or unreadable log adds nothing to the message, not even the colon.
    std::string text = lines.empty() ? "" : ":";
    for (const std::string& line : lines)
        text += "\n    " + line;
    return text;
}

} // namespace

std::string runProcess(const std::vector<std::string>& arguments, const std::vector<std::string>& variables,
                       const fs::path& log, std::chrono::seconds limit) {
    // Copies, because posix_spawn takes pointers to writable characters. The pointers lead into
    // these strings, so the vector must not change once argv is filled.
    std::vector<std::string> texts = arguments;
    std::vector<char*> argv;
    for (std::string& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable)
        environment.emplace_back(*variable);
    environment.insert(environment.end(), variables.begin(), variables.end());
    // Filled only after environment is complete: growing that vector could move its strings and
    // leave these pointers dangling.
    std::vector<char*> envp;
    for (std::string& variable : environment)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the opening of the log: standard error then shares its file offset, and the two
    // streams do not overwrite each other.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    std::fflush(nullptr); // what this process has written goes out before the child's
    pid_t child = 0;
    const int started = posix_spawn(&child, argv[0], &files, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    // posix_spawn returns the error number itself, so errno is not consulted.
    if (started != 0)
        return "cannot start " + arguments[0];

    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    for (;;) {
        // With WNOHANG the call returns 0 at once while the child is still running, which lets the
        // loop watch the deadline.
        const pid_t ended = waitpid(child, &status, WNOHANG);
        if (ended == child)
            break;
        if (ended < 0 && errno != EINTR)
            return "lost " + arguments[0];
        if (std::chrono::steady_clock::now() >= deadline) {
            // SIGKILL cannot be caught or ignored, so the blocking wait after it collects the
            // child and leaves no zombie behind.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return arguments[0] + " was stopped after " + std::to_string(limit.count()) + " s" +
                   lastLinesOf(log);
        }
        // A running child is looked at about every 5 ms; after an interrupted wait the next look
        // follows without a pause.
        std::this_thread::sleep_for(std::chrono::milliseconds(ended == 0 ? 5 : 0));
    }
    // Asked first, since the exit status has a meaning only for a child that exited by itself.
    if (WIFSIGNALED(status))
        return arguments[0] + " was ended by signal " + std::to_string(WTERMSIG(status)) + lastLinesOf(log);
    if (WEXITSTATUS(status) != 0)
        return arguments[0] + " ended with status " + std::to_string(WEXITSTATUS(status)) + lastLinesOf(log);
    return {};
}

} // namespace bench
