#include "CommandLine.h"

#include <string_view>

namespace importer {

namespace {

CommandLine failure(std::string error) {
    CommandLine line;
    line.error = std::move(error);
    return line;
}

CommandLine answer(CommandLine::Action what) {
    CommandLine line;
    line.action = what;
    return line;
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    CommandLine line;
    ImportOptions& options = line.options;
    std::size_t i = 0;
    for (; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--") {
            ++i;
            break;
        }
        if (argument.size() < 2 || argument[0] != '-')
            break;
        if (argument.starts_with("--")) {
            const auto equals = argument.find('=');
            const std::string name(argument.substr(0, equals));
            const bool takesValue = name == "--output" || name == "--release";
            std::optional<std::string> value;
            if (equals != std::string_view::npos)
                value = std::string(argument.substr(equals + 1));
            else if (takesValue && i + 1 < arguments.size())
                value = arguments[++i];
            if (takesValue && !value)
                return failure("option '" + name + "' needs a value");
            if (!takesValue && value)
                return failure("option '" + name + "' takes no value");
            if (name == "--help")
                return answer(Action::Help);
            if (name == "--version")
                return answer(Action::Version);
            if (name == "--force")
                options.force = true;
            else if (name == "--output")
                options.output = *value;
            else if (name == "--release")
                options.release = *value;
            else
                return failure("unknown option '" + name + "'");
            continue;
        }
        for (std::size_t at = 1; at < argument.size(); ++at) {
            const char flag = argument[at];
            if (flag == 'h')
                return answer(Action::Help);
            if (flag == 'V')
                return answer(Action::Version);
            if (flag == 'f') {
                options.force = true;
            } else if (flag == 'o') {
                if (at + 1 < argument.size())
                    options.output = std::string(argument.substr(at + 1));
                else if (i + 1 < arguments.size())
                    options.output = arguments[++i];
                else
                    return failure("option '-o' needs a value");
                break;
            } else {
                return failure(std::string("unknown option '-") + flag + "'");
            }
        }
    }

    if (i == arguments.size())
        return failure("no source given");
    const std::string& format = arguments[i++];
    std::size_t needed = 1;
    if (format == "jar") {
        options.format = SourceFormat::UsdaJar;
        needed = 2;
    } else if (format == "sr") {
        options.format = SourceFormat::UsdaSr;
    } else if (format == "cnf") {
        options.format = SourceFormat::Cnf;
    } else {
        return failure("unknown source '" + format + "' (expected jar, sr or cnf)");
    }
    options.inputs.assign(arguments.begin() + static_cast<std::ptrdiff_t>(i), arguments.end());
    if (options.inputs.size() != needed)
        return failure(format == "jar" ? "jar takes two files: the jar and FOOD_DES.txt"
                                       : format + " takes one folder");
    if (options.output.empty())
        return failure("the output file name is empty");
    line.action = Action::Import;
    return line;
}

std::string CommandLine::helpText() {
    return R"(Usage: nutridex-import [OPTION]... jar USDA_SR24_JAR FOOD_DES_TXT
  or:  nutridex-import [OPTION]... sr SR_FOLDER
  or:  nutridex-import [OPTION]... cnf CNF_FOLDER
Builds the Nutridex food database from public food-composition data.

Sources:
  jar   USDA SR24 from usda_sr24.jar (Debian package cronometer), with the food groups
        of an SR FOOD_DES.txt (Debian package gourmand)
  sr    a folder of USDA SR ASCII files, SR24 to SR28: FD_GROUP.txt, FOOD_DES.txt,
        NUTR_DEF.txt, NUT_DATA.txt, WEIGHT.txt
  cnf   a folder of Canadian Nutrient File 2015 CSV files: FOOD GROUP.csv,
        FOOD NAME.csv, NUTRIENT NAME.csv, NUTRIENT AMOUNT.csv, MEASURE NAME.csv,
        CONVERSION FACTOR.csv

Options:
  -o, --output=FILE    the database to build (default: nutridex.mde)
  -f, --force          replace an existing database, carrying over its planner rows
                       and nutrient selection where their food or nutrient remains
      --release=TEXT   the release recorded for the About window
                       (default: the one the data shows)
  -h, --help           show this help and exit
  -V, --version        show the version and exit

The database is built in a temporary file beside FILE and takes its place only when
complete. Progress is shown when standard error is a terminal.
Exit status: 0 on success, 1 when the import fails, 2 for a wrong command line.
)";
}

std::string CommandLine::versionText() {
    return "nutridex-import " NUTRIDEX_VERSION "\n";
}

} // namespace importer
