// The actions whose time must not grow with the number of foods, on synthetic databases of
// 1, 8, 32 and 128 times the default foods: each food copied with a new code and its name
// with a suffix (" ~2", " ~3", ...), with its portions. The nutrient amounts are not copied:
// none of these actions reads them. Each database is made once, by the suite, in the
// cache folder, and used again by later runs. The peak memory of the actions at the largest
// size is measured in a process of their own, as the program runs at that size: the suite
// runs itself again for them alone.
#include "BenchSupport.h"
#include "Scenarios.h"

#include "data/Connection.h"
#include "data/Schema.h"
#include "data/SchemaText.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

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

// Set in the process the suite starts for the actions at the largest size: the file it
// writes their peak memory to, in MB.
constexpr const char* PeakFileVariable = "NUTRIDEX_BENCH_PEAK_FILE";
// That process runs the actions in about a minute; one that takes this long is stopped.
constexpr std::chrono::seconds PeakRunLimit{600};

// The names of the benchmarks at the largest size, as registered.
std::vector<std::string>& largestActions() {
    static std::vector<std::string> names;
    return names;
}

std::string regexQuoted(const std::string& text) {
    std::string quoted;
    for (const char c : text) {
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos)
            quoted += '\\';
        quoted += c;
    }
    return quoted;
}

// Runs this executable again on the given benchmarks alone and returns the peak memory it
// reports for them, in MB; infinity, with the reason on stderr, when it fails or takes too
// long.
double peakInOwnProcess(const std::vector<std::string>& names) {
    const fs::path folder = workDatabase().parent_path();
    const fs::path peakFile = folder / "peak-memory.txt";
    const fs::path log = folder / "peak-memory.log";
    fs::remove(peakFile);
    const auto failed = [](const std::string& why) {
        std::fprintf(stderr, "peak memory at the largest size: %s\n", why.c_str());
        return std::numeric_limits<double>::infinity();
    };
    std::string filter = "--benchmark_filter=^(";
    for (std::size_t i = 0; i < names.size(); ++i)
        filter += (i ? "|" : "") + regexQuoted(names[i]);
    filter += ")(/|$)";
    const std::string failure =
        runProcess({fs::read_symlink("/proc/self/exe").string(), filter, "--benchmark_color=false"},
                   {std::string(PeakFileVariable) + "=" + peakFile.string(),
                    // its working copy goes into this run's folder
                    "TMPDIR=" + folder.string()},
                   log, PeakRunLimit);
    if (!failure.empty())
        return failed(failure);
    double peak = 0;
    std::ifstream reported(peakFile);
    if (!(reported >> peak) || !(peak > 0))
        return failed("its run reported no peak");
    return peak;
}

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
                if (factor == Factors[std::size(Factors) - 1]) {
                    peakAtLargest = std::max(peakAtLargest, peakMemoryMb());
                    if (const char* file = std::getenv(PeakFileVariable))
                        std::ofstream(file) << peakAtLargest << '\n';
                }
            },
            timing);
        if (factor == Factors[std::size(Factors) - 1])
            largestActions().push_back(nameAt(factor, action));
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
    for (const int factor : {Factors[0], largest}) {
        at(
            factor, "search a, first screen", 0, [](benchmark::State& state) { searchWindow(state, "a"); },
            Timing::Manual);
        // The item editor's food list is read as the reference window's is.
        at(factor, "item editor category pick", 0, itemEditorCategoryPick, Timing::Real);
    }
    for (const char* action : {"search rare word", "search a, first screen", "reference category pick",
                               "reference food pick", "item editor category pick"})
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
    // Measured in this process, the figure would start from what every benchmark before left
    // resident: the actions that ran here run again in a process of their own.
    derive({"peak memory over the actions at " + std::to_string(largest) + "x foods",
            [](const auto& median) {
                if (std::getenv(PeakFileVariable))
                    return peakAtLargest;
                std::vector<std::string> ran;
                for (const std::string& name : largestActions())
                    if (!std::isnan(median(name)))
                        ran.push_back(name);
                return ran.empty() ? std::nan("") : peakInOwnProcess(ran);
            },
            150, "MB"});
}

} // namespace bench
