/*
 * Tests the mirror command line: errors, accepted forms, usage text and help text. parse puts the
 * program name first and calls mirror_parseOptions. It turns any cxxopts exception into the text
 * mirror_optionErrorText gives, so each case compares a single string. An empty error means the
 * command line was accepted.
 */
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Outcome {
    MirrorOptions options;
    std::string error;  // empty when the command line was accepted
};

Outcome parse(std::vector<std::string> args) {
    // Stands in argv[0]; the parser skips it as the program name.
    args.insert(args.begin(), "mirror");
    // The pointers point into args, which is not changed again, so they stay valid for the parse.
    std::vector<const char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(arg.c_str());
    }
    Outcome outcome;
    try {
        outcome.options = mirror_parseOptions(int(argv.size()), argv.data());
    } catch (const cxxopts::exceptions::exception& error) {
        outcome.error = mirror_optionErrorText(error);
    }
    return outcome;
}

struct ErrorCase {
    std::vector<std::string> args;
    std::string message;
};

// Each case is one bad command line and the exact library message, with its names in apostrophes.
TEST(Options, BadCommandLinesGiveTheLibraryMessageWithApostrophes) {
    const std::vector<ErrorCase> cases = {
        {{"--helpme"}, "Option 'helpme' does not exist"},
        {{"-x"}, "Option 'x' does not exist"},
        {{"---bluetooth"}, "Argument '---bluetooth' starts with a - but has incorrect syntax"},
        {{"--connect"}, "Option 'connect' is missing an argument"},
        {{"--zmq-target"}, "Option 'zmq-target' is missing an argument"},
        {{"-p"}, "Option 'p' is missing an argument"},
        // The library reads the rest of a short-option group as the value of a valued option.
        {{"-pt"}, "Argument 't' failed to parse"},
        {{"--zmq-port", "abc"}, "Argument 'abc' failed to parse"},
        {{"-p", "12.5"}, "Argument '12.5' failed to parse"},
        {{"--bluetooth=maybe"}, "Argument 'maybe' failed to parse"},
    };
    for (const ErrorCase& c : cases) {
        // The first argument is streamed to name the failing case.
        EXPECT_EQ(parse(c.args).error, c.message) << c.args.front();
    }
}

TEST(Options, AcceptedCommandLines) {
    Outcome none = parse({});
    ASSERT_EQ(none.error, "");
    EXPECT_FALSE(none.options.bluetooth);
    EXPECT_FALSE(none.options.connect.has_value());
    EXPECT_FALSE(none.options.zmq);
    EXPECT_FALSE(none.options.zmqTargetGiven);
    EXPECT_EQ(none.options.zmqTarget, "127.0.0.1");
    EXPECT_FALSE(none.options.zmqPortGiven);
    EXPECT_EQ(none.options.zmqPort, 2500);
    EXPECT_TRUE(none.options.positional.empty());

    Outcome bt = parse({"--bluetooth", "--connect", "00:11:22:33:44:55"});
    ASSERT_EQ(bt.error, "");
    EXPECT_TRUE(bt.options.bluetooth);
    EXPECT_EQ(bt.options.connect.value_or("-"), "00:11:22:33:44:55");

    // "--connect=" gives a present but empty address; value_or("-") tells this apart from an
    // absent one.
    Outcome empty = parse({"--connect="});
    ASSERT_EQ(empty.error, "");
    EXPECT_EQ(empty.options.connect.value_or("-"), "");

    Outcome zmq = parse({"-t", "10.0.0.2", "-p", "4000", "extra"});
    ASSERT_EQ(zmq.error, "");
    EXPECT_TRUE(zmq.options.zmqTargetGiven);
    EXPECT_EQ(zmq.options.zmqTarget, "10.0.0.2");
    EXPECT_TRUE(zmq.options.zmqPortGiven);
    EXPECT_EQ(zmq.options.zmqPort, 4000);
    EXPECT_EQ(zmq.options.positional, std::vector<std::string>{"extra"});

    // A short valued option takes the rest of its group as its value, here 4000.
    Outcome grouped = parse({"-p4000"});
    ASSERT_EQ(grouped.error, "");
    EXPECT_EQ(grouped.options.zmqPort, 4000);

    // "-t" takes the rest of the group, "p", as the target, so "4000" is left as a positional
    // argument and the port keeps its default.
    Outcome targetGroup = parse({"-tp", "4000"});
    ASSERT_EQ(targetGroup.error, "");
    EXPECT_EQ(targetGroup.options.zmqTarget, "p");
    EXPECT_EQ(targetGroup.options.positional, std::vector<std::string>{"4000"});

    Outcome flag = parse({"--zmq"});
    ASSERT_EQ(flag.error, "");
    EXPECT_TRUE(flag.options.zmq);
    EXPECT_FALSE(flag.options.help);

    // Help is accepted next to other options and only sets the flag; it does not stop the parse
    // with an error.
    for (const char* help : {"--help", "-h"}) {
        Outcome asked = parse({"-p", "4000", help});
        ASSERT_EQ(asked.error, "") << help;
        EXPECT_TRUE(asked.options.help) << help;
    }
}

TEST(Options, UsageTextListsTheOptionsUnderTheProgramName) {
    const std::string usage = mirror_usageText();
    // rfind at position 0 checks that the usage begins with this heading, which names the program
    // Mirror.
    EXPECT_EQ(usage.rfind("\nUsage:\n  Mirror [OPTION...]\n\n", 0), 0u) << usage;
    for (const char* text : {"--bluetooth", "Use Bluetooth connection", "--connect arg",
                             "Connect to specific address using Bluetooth", "--zmq",
                             "Use ZeroMQ connection (default)", "-t, --zmq-target arg", "Brontel Target",
                             "-p, --zmq-port arg", "Brontel Port", "-h, --help"}) {
        EXPECT_NE(usage.find(text), std::string::npos) << text;
    }
    // The positional arguments are accepted but must not be listed in the usage.
    EXPECT_EQ(usage.find("positional parameters"), std::string::npos);
}

TEST(Options, HelpAddsTheKeysAndTheEnvironmentToTheUsage) {
    const std::string help = mirror_helpText();
    // The help is the usage text followed by the window's keys and the environment variables it
    // reads.
    EXPECT_EQ(help.rfind(mirror_usageText(), 0), 0u) << help;
    for (const char* text : {"\nKeys in the window:\n  q ", "\n  f ", "\nEnvironment:\n  KQ_RENDER_MODE ",
                             "\n  KQLINK_PIN ", "\n  KQLINK_ADDRESS ", "\n  KQ_CLINICIAN_PASSWORD ",
                             "\n  KQ_MASTER_KEY ", "\n  DISPLAY ", "\n  SDL_VIDEODRIVER ", "build/release/data"}) {
        EXPECT_NE(help.find(text), std::string::npos) << text;
    }
}

}  // namespace
