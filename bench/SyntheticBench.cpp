// The actions whose time must not grow with the number of foods, on synthetic databases of
// 1, 8, 32 and 128 times the default foods: each food copied with a new code and its name
// with a suffix (" ~2", " ~3", ...), with its portions. The nutrient amounts are not copied:
// none of these actions reads them. Each database is made once, by the suite, in the
// cache folder, and used again by later runs.
#include "BenchSupport.h"
#include "Scenarios.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SchemaText.h"

#include <QCoreApplication>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int Factors[] = {1, 8, 32, 128};

// The codes of the copies start past every code of the default foods.
constexpr long long CodeStep = 100000;

fs::path cacheFolder() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    return (cache && *cache ? fs::path(cache) : fs::path(std::getenv("HOME")) / ".cache") / "nutridex";
}

std::int64_t layoutVersion(const fs::path& file) {
    data::Connection connection(file.string());
    data::Statement version = connection.prepare("PRAGMA user_version");
    return version.step() ? version.column(0).toInteger() : 0;
}

// The folder whose nutridex.mde holds factor times the foods of the working copy.
fs::path syntheticFolder(int factor) {
    const fs::path folder = cacheFolder() / ("bench-" + std::to_string(factor) + "x");
    const fs::path file = folder / "nutridex.mde";
    const fs::path partial = folder / "partial.mde";
    // One of an earlier layout is upgraded as the program upgrades a person's file, in
    // seconds; one of another layout is made again, which takes minutes at 128x.
    if (fs::exists(file)) {
        const std::int64_t version = layoutVersion(file);
        if (version == data::SchemaVersion)
            return folder;
        if (version > 0 && version < data::SchemaVersion) {
            fs::copy_file(file, partial, fs::copy_options::overwrite_existing);
            {
                data::Connection connection(partial.string());
                data::upgradeDatabase(connection);
                connection.execute("ANALYZE");
            }
            fs::rename(partial, file);
            return folder;
        }
    }
    fs::remove(file);
    fs::create_directories(folder);
    fs::remove(partial);
    fs::copy_file(workDatabase(), partial);
    {
        data::Connection connection(partial.string());
        connection.execute("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF");
        data::Transaction transaction(connection);
        connection.execute("DELETE FROM Planner; CREATE TEMP TABLE Copy (k INTEGER PRIMARY KEY);");
        for (int k = 2; k <= factor; ++k)
            connection.execute("INSERT INTO temp.Copy VALUES (" + std::to_string(k) + ")");
        connection.execute("INSERT INTO Food_nam (FD_C, FD_NM_E, FD_GRP_C) "
                           "SELECT FD_C + (k - 1) * " +
                           std::to_string(CodeStep) +
                           ", FD_NM_E || ' ~' || k, FD_GRP_C FROM Food_nam CROSS JOIN temp.Copy "
                           "WHERE FD_C < " +
                           std::to_string(CodeStep) +
                           ";"
                           "INSERT INTO Conv_fac (FD_C, MSR_C, CONV_FAC) "
                           "SELECT FD_C + (k - 1) * " +
                           std::to_string(CodeStep) +
                           ", MSR_C, CONV_FAC FROM Conv_fac CROSS JOIN temp.Copy WHERE FD_C < " +
                           std::to_string(CodeStep) + ";");
        data::countNameTrigrams(connection);
        transaction.commit();
        connection.execute("ANALYZE");
    }
    fs::rename(partial, file);
    return folder;
}

// The working directory for the life of a scope.
class InFolder final {
public:
    explicit InFolder(const fs::path& folder)
        : m_previous(fs::current_path()) {
        fs::current_path(folder);
    }
    InFolder(const InFolder&) = delete;
    InFolder& operator=(const InFolder&) = delete;
    ~InFolder() { fs::current_path(m_previous); }

private:
    fs::path m_previous;
};

// The peak resident memory from the last reset, in MB (Linux).
double peakMemoryMb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
}
void resetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakAtLargest = 0;

std::string nameAt(int factor, const std::string& action) {
    return "synthetic " + std::to_string(factor) + "x: " + action;
}

} // namespace

void registerSyntheticBenchmarks() {
    const auto at = [](int factor, const std::string& action, double budgetMs, auto run, Timing timing) {
        add(
            nameAt(factor, action), budgetMs,
            [factor, run](benchmark::State& state) {
                const InFolder folder(syntheticFolder(factor));
                if (factor == Factors[std::size(Factors) - 1])
                    resetPeakMemory();
                run(state);
                if (factor == Factors[std::size(Factors) - 1])
                    peakAtLargest = std::max(peakAtLargest, peakMemoryMb());
            },
            timing);
    };
    for (const int factor : Factors) {
        at(
            factor, "search rare word", 0, [](benchmark::State& state) { searchWindow(state, "quinoa"); },
            Timing::Manual);
        at(factor, "reference category pick", 0, categoryPick, Timing::Real);
        at(factor, "reference food pick", 0, itemPick, Timing::Real);
        at(
            factor, "add food keystroke, milk whole", 16,
            [](benchmark::State& state) { typedMatchesOf(state, "milk whol", 'e'); }, Timing::Manual);
        at(
            factor, "add food keystroke, first letter", 16,
            [](benchmark::State& state) { typedMatchesOf(state, "", 'm'); }, Timing::Manual);
    }
    const int largest = Factors[std::size(Factors) - 1];
    // The results window reads the rows it shows: its first screen does not wait for the rest.
    for (const int factor : {Factors[0], largest})
        at(
            factor, "search a, first screen", 0, [](benchmark::State& state) { searchWindow(state, "a"); },
            Timing::Manual);
    for (const char* action :
         {"search rare word", "search a, first screen", "reference category pick", "reference food pick"})
        derive({nameAt(largest, action) + " over " + nameAt(1, action),
                [largest, action = std::string(action)](const auto& median) {
                    return median(nameAt(largest, action)) / median(nameAt(1, action));
                },
                1.5, "x"});
    // At 1x the rare word finds 2 foods, at 128x 256, a screenful: beside the first screen of
    // "a" at 1x, the growth of the search itself, the rows painted alike.
    derive({nameAt(largest, "search rare word") + " over " + nameAt(1, "search a, first screen"),
            [largest](const auto& median) {
                return median(nameAt(largest, "search rare word")) /
                       median(nameAt(1, "search a, first screen"));
            },
            0, "x"});
    derive({"peak memory over the actions at " + std::to_string(largest) + "x foods",
            [](const auto&) { return peakAtLargest; }, 150, "MB"});
}

} // namespace bench
