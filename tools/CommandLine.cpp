/*
 * Turns the program's arguments into a CommandLine value and holds the help and version texts.
 * parse() lets QCommandLineParser split options from positional arguments, answers help and
 * version first, and then checks the source format and its files. It prints nothing and never
 * exits: every refusal comes back as Action::Fail with a message, which refusal() words for option
 * errors. Arguments pass through Qt as Latin-1 and return to bytes before they are stored or
 * shown.
 */
#include "CommandLine.h"

#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace importer {

namespace {

// The action needs no setting, since a new CommandLine starts as Action::Fail.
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

// Arguments are bytes (file names need not be UTF-8): each byte becomes one character and
// back, so names reach the importer exactly as given.
QString fromBytes(const std::string& bytes) {
    // Latin-1 maps the bytes 0 to 255 onto the characters of the same number, so a two-byte UTF-8
    // letter becomes two characters here and the same two bytes in toBytes(). Decoding as UTF-8
    // would lose bytes that are not valid UTF-8.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

std::string toBytes(const QString& text) {
    return text.toLatin1().toStdString();
}

// Why the parser refused the options, in the importer's own words.
std::string refusal(const QCommandLineParser& parser, const QStringList& arguments) {
    // Only the first unknown option is reported.
    if (!parser.unknownOptionNames().isEmpty()) {
        // The parser names an option without its dashes; compacted short options come one
        // letter at a time, so a longer name was written with two.
        const QString name = parser.unknownOptionNames().constFirst();
        const QString dashed = QStringLiteral("--") + name;
        // A one-letter name is ambiguous: "x" may come from -x or --x. It counts as long only if
        // some argument is "--x" or starts with "--x=".
        const bool isLong =
            name.size() > 1 || std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) {
                return a == dashed || a.startsWith(dashed + QLatin1Char('='));
            });
        return "unknown option '" + std::string(isLong ? "--" : "-") + toBytes(name) + "'";
    }
    // "Missing value after '-o'." and "Unexpected value after '--force'.": the option as written.
    const QString error = parser.errorText();
    // The option is taken from between the quotes of Qt's message; a message without quotes is
    // passed on as it is.
    const QRegularExpressionMatch quoted = QRegularExpression(QStringLiteral("'(.*)'")).match(error);
    if (!quoted.hasMatch())
        return toBytes(error);
    QString option = quoted.captured(1);
    // For "-fo" without a value the parser quotes the whole group, but the option at fault is its
    // last letter, so the message names "-o".
    if (!option.startsWith(QLatin1String("--")))
        option = QLatin1Char('-') + option.back(); // the last of compacted short options
    if (error.startsWith(QLatin1String("Missing value")))
        return "option '" + toBytes(option) + "' needs a value";
    return "option '" + toBytes(option) + "' takes no value";
}

} // namespace

CommandLine CommandLine::parse(const std::vector<std::string>& arguments) {
    QCommandLineParser parser;
    // Makes "-fo FILE" mean -f and -o FILE rather than a long option named "fo".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    // Options come first: from the source on, every argument is a file.
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    const QCommandLineOption force(QStringList{QStringLiteral("f"), QStringLiteral("force")});
    const QCommandLineOption output({QStringLiteral("o"), QStringLiteral("output")}, {},
                                    QStringLiteral("FILE"));
    const QCommandLineOption release(QStringLiteral("release"), {}, QStringLiteral("TEXT"));
    parser.addOptions({help, version, force, output, release});

    // The parser skips the first entry as the program name, and the arguments come without one, so
    // a name is put in its place.
    QStringList line{QStringLiteral("nutridex-import")};
    for (const std::string& argument : arguments)
        line << fromBytes(argument);
    // parse() only reports failure, whereas process() would print a message and end the program
    // itself.
    if (!parser.parse(line))
        return failure(refusal(parser, line));
    // Help and version come before the source checks, so "-h" alone is enough. Help wins if both
    // are given, but a bad option has already failed above.
    if (parser.isSet(help))
        return answer(Action::Help);
    if (parser.isSet(version))
        return answer(Action::Version);

    CommandLine result;
    ImportOptions& options = result.options;
    options.force = parser.isSet(force);
    // Unset options leave the defaults of ImportOptions alone. If an option is repeated, value()
    // gives the last one.
    if (parser.isSet(output))
        options.output = toBytes(parser.value(output));
    // "--release=" stores an empty text, which differs from leaving the option out, where release
    // has no value.
    if (parser.isSet(release))
        options.release = toBytes(parser.value(release));

    const QStringList positional = parser.positionalArguments();
    if (positional.isEmpty())
        return failure("no source given");
    const std::string format = toBytes(positional.constFirst());
    // The number of inputs the format takes: two for jar, one for the folder formats. Format names
    // match exactly, so "JAR" is refused.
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
    // Starts at 1 because entry 0 is the format.
    for (qsizetype i = 1; i < positional.size(); ++i)
        options.inputs.emplace_back(toBytes(positional[i]));
    // Too few and too many inputs fail alike: "jar a.jar" gives 1 where 2 are needed, "sr a b"
    // gives 2 where 1 is.
    if (options.inputs.size() != needed)
        return failure(format == "jar" ? "jar takes two files: the jar and FOOD_DES.txt"
                                       : format + " takes one folder");
    // Reached by "--output=" with nothing after it; the default name is not empty.
    if (options.output.empty())
        return failure("the output file name is empty");
    // Set last, so that a result says Import only after all checks have passed.
    result.action = Action::Import;
    return result;
}

std::string CommandLine::helpText() {
    // The text repeats the default output name of ImportOptions and the formats and options
    // parse() accepts, so a change there needs one here.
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
    // The macro must be a string literal, as it is joined with its neighbours at compile time.
    return "nutridex-import " NUTRIDEX_VERSION "\n";
}

} // namespace importer
