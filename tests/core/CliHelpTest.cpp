// Every command qelvar-cli runs is described by --help and by its manual page.

#include "support/CliProcess.h"

#include <gtest/gtest.h>

#include <regex>

using namespace qelvar::test;

TEST(CliHelp, EveryCommandIsInTheHelpAndTheManualPage) {
    const std::string main = ReadFileText(std::string(QELVAR_SOURCE_DIR) + "/src/cli/main.cpp");
    const std::string manual = ReadFileText(std::string(QELVAR_SOURCE_DIR) + "/docs/qelvar-cli.1");
    TempDir dir;
    const CliRun help = RunCli(dir, {"--help"});
    ASSERT_EQ(help.status, 0);
    const std::regex dispatch(R"re(command == "([a-z-]+)")re");
    int commands = 0;
    for (auto it = std::sregex_iterator(main.begin(), main.end(), dispatch);
         it != std::sregex_iterator(); ++it) {
        const std::string command = (*it)[1];
        ++commands;
        if (command == "render" && help.out.find("qelvar-cli render") == std::string::npos)
            continue; // built without Qt: no render command to describe
        EXPECT_NE(help.out.find("qelvar-cli " + command + " "), std::string::npos) << command;
        EXPECT_NE(help.out.find("\n  " + command + " "), std::string::npos) << command;
        EXPECT_NE(manual.find(".B qelvar-cli " + command), std::string::npos) << command;
        EXPECT_TRUE(manual.find(".BI \"" + command + " ") != std::string::npos ||
                    manual.find(".B " + command + "\n") != std::string::npos)
            << command << " has no section under COMMANDS";
    }
    EXPECT_GE(commands, 4);
}
