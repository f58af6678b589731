// glyphscope-cli: the headless jobs of Glyphscope (crop, identify, font and database tools).

#include "cli/Commands.h"
#include "engine/common/Messages.h"

#include <cstdio>
#include <exception>
#include <iostream>

using namespace glyphscope::cli;

namespace {

// The exit code of any mistake in the command line.
constexpr int kUsageMistake = 2;

// "help" alone prints every command; "help COMMAND" that command's own usage.
void addHelpCommand(CLI::App& program) {
    CLI::App* help = program.add_subcommand("help", "Print the usage of every command, or of one");
    // The topic is kept in a shared_ptr so the option's target outlives this function.
    auto topic = std::make_shared<std::string>();
    help->add_option("command", *topic, "the command to explain");
    help->callback([&program, help, topic] {
        if (topic->empty()) {
            // Straight from the formatter: App::help() would describe the chosen "help" itself.
            std::cout << program.get_formatter()->make_help(&program, "glyphscope-cli",
                                                            CLI::AppFormatMode::Normal);
            return;
        }
        // An empty filter lists every registered command, not only the one that was chosen.
        for (const CLI::App* command : program.get_subcommands({}))
            if (command != help && command->get_name() == *topic) {
                std::cout << command->help("glyphscope-cli");
                return;
            }
        // An unknown topic reaches main's UsageError handler and exits with 2.
        throw UsageError(glyphscope::MessageId::NoSuchCommand, {*topic});
    });
}

// The name of the command the words chose, for messages.
std::string chosenCommand(const CLI::App& program) {
    // Without a filter, this gives only the commands the parse chose. The result is empty when
    // none was reached, so messages then say just "glyphscope-cli".
    const auto chosen = program.get_subcommands();
    return chosen.empty() ? std::string() : " " + chosen.front()->get_name();
}

// The line that points a mistaken command line to the usage of the command it chose.
std::string usageHint(const CLI::App& program) {
    return glyphscope::formatMessage(glyphscope::MessageId::SeeUsage,
                                     {"glyphscope-cli" + chosenCommand(program)});
}

} // namespace

int main(int argc, char** argv) {
    CLI::App program{"Identifies the typeface of lettering in a picture, and the font and "
                     "database jobs around it.",
                     "glyphscope-cli"};
    program.require_subcommand(1);
    int exitCode = 0;
    // Each command's callback writes its result into exitCode, which main returns after parsing.
    addCropCommand(program, exitCode);
    addIdentifyCommand(program, exitCode);
    addFontInfoCommand(program, exitCode);
    addDbCommand(program, exitCode);
    addRenderCommand(program, exitCode);
    addCompareCommand(program, exitCode);
    addIndexCommand(program, exitCode);
    addHelpCommand(program);

    const auto known = [&program](const char* name) {
        for (const CLI::App* command : program.get_subcommands({}))
            if (command->get_name() == name)
                return true;
        return false;
    };
    // A first word that is neither an option nor a command is refused before CLI11 sees it. For
    // example, "glyphscope-cli idenitfy x.png" prints UnknownCommand and exits 2, while "--help"
    // still goes to the parser.
    if (argc > 1 && argv[1][0] != '-' && !known(argv[1])) {
        std::fprintf(
            stderr, "glyphscope-cli: %s\n%s\n",
            glyphscope::formatMessage(glyphscope::MessageId::UnknownCommand, {argv[1]}).c_str(),
            glyphscope::formatMessage(glyphscope::MessageId::SeeUsage, {"glyphscope-cli"}).c_str());
        return kUsageMistake;
    }
    try {
        program.parse(argc, argv);
    } catch (const CLI::CallForHelp& request) {
        // program.exit prints the requested help and returns CLI11's exit code for it.
        return program.exit(request);
    } catch (const CLI::CallForAllHelp& request) {
        return program.exit(request);
    } catch (const CLI::ParseError& mistake) {
        std::fprintf(stderr, "glyphscope-cli%s: %s\n%s\n", chosenCommand(program).c_str(),
                     mistake.what(), usageHint(program).c_str());
        return kUsageMistake;
    } catch (const UsageError& mistake) {
        std::fprintf(stderr, "glyphscope-cli%s: %s\n%s\n", chosenCommand(program).c_str(),
                     mistake.what(), usageHint(program).c_str());
        return kUsageMistake;
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "glyphscope-cli%s: %s\n", chosenCommand(program).c_str(),
                     failure.what());
        // Any other failure exits with 1.
        return 1;
    }
    // This is 0 when the chosen command's callback never set it, for example after "help".
    return exitCode;
}
