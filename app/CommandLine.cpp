/*
 * Turns the argument list into one CommandLine value, an action and, for a refusal, its reason,
 * and supplies the help and version texts. Nothing is printed and the process is not ended here;
 * that is left to the caller. Parse errors come before any option is looked at, help wins over
 * version, and a stray positional argument is refused only when neither was asked for.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

#include <algorithm>

namespace {

CommandLine answer(CommandLine::Action action, const QString& error = {}) {
    return CommandLine{action, error};
}

// The option the parser could not place, as the user wrote it: the parser names it
// without its dashes, and compacted short options come one letter at a time.
QString unknownOption(const QString& name, const QStringList& arguments) {
    const QString dashed = QStringLiteral("--") + name;
    // A name of several letters must have come after a double dash, since short options are split
    // into letters. A single letter can be either: "--x" or "--x=1" matches an argument and is
    // reported as "--x", while the x of "-hx" matches none and becomes "-x".
    const bool isLong =
        name.size() > 1 || std::any_of(arguments.begin(), arguments.end(), [&](const QString& a) {
            return a == dashed || a.startsWith(dashed + QLatin1Char('='));
        });
    return (isLong ? dashed : QStringLiteral("-") + name);
}

} // namespace

CommandLine CommandLine::parse(int argc, char** argv) {
    // The program name stays in front because parse() skips the first element.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption version(QStringList{QStringLiteral("V"), QStringLiteral("version")});
    parser.addOptions({help, version});
    // parse() only records errors, whereas process() would print them and exit by itself.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty())
            return answer(Action::Fail,
                          QStringLiteral("unknown option '%1'")
                              .arg(unknownOption(parser.unknownOptionNames().constFirst(), arguments)));
        // What remains is a value given to an option that takes none ("--help=all").
        for (const QString& argument : arguments)
            if (argument.startsWith(QLatin1String("--")) && argument.contains(QLatin1Char('=')))
                return answer(Action::Fail, QStringLiteral("option '%1' takes no value")
                                                .arg(argument.section(QLatin1Char('='), 0, 0)));
        return answer(Action::Fail, parser.errorText());
    }
    if (parser.isSet(help))
        return answer(Action::Help);
    if (parser.isSet(version))
        return answer(Action::Version);
    if (!parser.positionalArguments().isEmpty())
        return answer(
            Action::Fail,
            QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    return answer(Action::Run);
}

QString CommandLine::helpText() {
    return QStringLiteral(R"(Usage: nutridex [OPTION]
Opens the Nutridex main window, which searches foods by name and leads to the
nutrient reference (the nutrients of a food per portion or per 100 g), the meal
planner (its nutrient totals, exported to a tab-delimited file) and the About
window. The program works on the food database nutridex.mde in its working
folder; the installed command runs it in your data folder (see nutridex(1)).

Options:
  -h, --help      show this help and exit
  -V, --version   show the version and exit

Exit status: 0 when the main window is closed, 1 when the program cannot start
(no display to show its windows on), 2 for a wrong command line.
)");
}

QString CommandLine::versionText() {
    // NUTRIDEX_VERSION has to be a string literal, as it is joined to its neighbours at compile
    // time.
    return QStringLiteral("nutridex " NUTRIDEX_VERSION "\n");
}
