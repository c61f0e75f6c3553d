/*
 * Checks how the importer reads its command line, in two ways: whole runs, compared by exit code
 * and by what goes to each output stream, and direct calls of the parser, whose resulting options
 * are examined. The wrong command lines run in an empty folder, so that any file they created
 * would show.
 */
#include "tools/CommandLine.h"
#include "ImportTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using import_test::runImport;

TEST(CommandLine, HelpAndVersionGoToStandardOutput) {
    for (const char* option : {"--help", "-h"}) {
        const auto result = runImport({option});
        EXPECT_EQ(result.exitCode, 0);
        // rfind with position 0 can match only at the start, so this tests for a prefix and leaves
        // the rest of the help text free to change.
        EXPECT_EQ(result.out.rfind("Usage: nutridex-import [OPTION]... jar USDA_SR24_JAR FOOD_DES_TXT\n", 0),
                  0u)
            << result.out;
        EXPECT_EQ(result.err, "");
    }
    const auto version = runImport({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, importer::CommandLine::versionText());
    EXPECT_EQ(version.out.rfind("nutridex-import ", 0), 0u);
}

TEST(CommandLine, WrongCommandLinesFailWithStatus2AndTouchNothing) {
    testing_support::ScopedWorkDir dir;
    // Options count only before the source. In "sr d --force" the last word is therefore a second
    // folder, hence "sr takes one folder". In "-fx" the f is accepted and only x is named, and in
    // "-fo" nothing follows the o that could be its value.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{}, "no source given"},
        {{"--bogus", "sr", "d"}, "unknown option '--bogus'"},
        {{"-x", "sr", "d"}, "unknown option '-x'"},
        {{"-fx", "sr", "d"}, "unknown option '-x'"},
        {{"--x", "sr", "d"}, "unknown option '--x'"},
        {{"xml", "d"}, "unknown source 'xml' (expected jar, sr or cnf)"},
        {{"sr"}, "sr takes one folder"},
        {{"jar", "usda_sr24.jar"}, "jar takes two files: the jar and FOOD_DES.txt"},
        {{"sr", "d", "--force"}, "sr takes one folder"},
        {{"sr", "d", "-o"}, "sr takes one folder"},
        {{"--output"}, "option '--output' needs a value"},
        {{"-fo"}, "option '-o' needs a value"},
        {{"--force=yes", "sr", "d"}, "option '--force' takes no value"},
    };
    for (const auto& [arguments, message] : cases) {
        const auto result = runImport(arguments);
        // Status 2 marks a wrong command line, as distinct from the 1 of an import that fails on
        // its data.
        EXPECT_EQ(result.exitCode, 2) << message;
        EXPECT_EQ(result.err,
                  "nutridex-import: " + message + "\nTry 'nutridex-import --help' for more information.\n");
        EXPECT_EQ(result.out, "");
    }
    EXPECT_TRUE(import_test::folderEntries(".").empty());
}

TEST(CommandLine, OptionsComeBeforeTheSource) {
    using importer::CommandLine;
    const auto line = CommandLine::parse({"-f", "-o", "out.mde", "--release=2015b", "cnf", "folder"});
    // The error text is shown on failure, as it says which argument the parser refused.
    ASSERT_EQ(line.action, CommandLine::Action::Import) << line.error;
    EXPECT_TRUE(line.options.force);
    EXPECT_EQ(line.options.output, "out.mde");
    EXPECT_EQ(line.options.release, "2015b");
    EXPECT_EQ(line.options.format, importer::SourceFormat::Cnf);
    EXPECT_EQ(line.options.inputs, std::vector<std::filesystem::path>{"folder"});

    // The "--" ends the options, so "-a.jar" is taken as a file name although it begins with a
    // dash. With no options given, the defaults show.
    const auto defaults = CommandLine::parse({"--", "jar", "-a.jar", "FOOD_DES.txt"});
    ASSERT_EQ(defaults.action, CommandLine::Action::Import) << defaults.error;
    EXPECT_FALSE(defaults.options.force);
    EXPECT_EQ(defaults.options.output, "nutridex.mde");
    EXPECT_EQ(defaults.options.inputs, (std::vector<std::filesystem::path>{"-a.jar", "FOOD_DES.txt"}));

    // Compacted short options, a value joined to its option, and a folder name that is not
    // UTF-8, which reaches the importer byte for byte.
    const auto compacted = CommandLine::parse({"-foout.mde", "sr", "d\xff\xfe"});
    ASSERT_EQ(compacted.action, CommandLine::Action::Import) << compacted.error;
    // "-foout.mde" is read letter by letter: f takes no value, so o comes next, and o takes all
    // that remains, "out.mde".
    EXPECT_TRUE(compacted.options.force);
    EXPECT_EQ(compacted.options.output, "out.mde");
    EXPECT_EQ(compacted.options.inputs, std::vector<std::filesystem::path>{"d\xff\xfe"});
}

} // namespace
