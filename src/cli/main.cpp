// glyphscope-cli: the headless jobs of Glyphscope (crop, identify, font and database tools).

#include "cli/Arguments.h"
#include "cli/Commands.h"
#include "platform/Error.h"

#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>

using namespace glyphscope::cli;

namespace {

const Command kCommands[] = {
    {"crop", "crop IMAGE OUTDIR [--to-black]", runCrop},
    {"identify",
     "identify IMAGE (--codepoint N | --char C) [--pick K] [--to-black] [--background LEVEL]\n"
     "      [--source system|folders|database] [--fonts DIR] [--mode 1|3|5|7] [--threshold P]\n"
     "      [--bold] [--italic] [--symbols] [--box 0..3] [--format tsv|json] [--top N]\n"
     "      [--jobs N]",
     runIdentify},
    {"fontinfo", "fontinfo FILE...", runFontInfo},
    {"db", "db build [ROOT...] | add DIR | list | count [FILTER] | drives", runDb},
    {"render",
     "render (--font FILE | --face NAME) --codepoint N --sample WxH [--mode M] [--bold]\n"
     "      [--italic] [--to-black] OUT.bmp",
     runRender},
    {"compare",
     "compare SAMPLE.bmp --font FILE --codepoint N [--mode M] [--bold] [--italic] [--to-black]\n"
     "      [--threshold P]",
     runCompare},
};

int printUsage(std::FILE* out) {
    std::fputs("usage: glyphscope-cli COMMAND [ARGS]\ncommands:\n", out);
    for (const Command& command : kCommands)
        std::fprintf(out, "  %s\n", command.usage);
    return out == stdout ? 0 : 2;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return printUsage(stderr);
    if (!std::strcmp(argv[1], "help") || !std::strcmp(argv[1], "--help"))
        return printUsage(stdout);
    for (const Command& command : kCommands) {
        if (std::strcmp(argv[1], command.name) != 0)
            continue;
        try {
            return command.run(std::vector<std::string>(argv + 2, argv + argc));
        } catch (const UsageError& error) {
            std::fprintf(stderr, "glyphscope-cli %s: %s\nusage: glyphscope-cli %s\n", command.name,
                         error.what(), command.usage);
            return 2;
        } catch (const std::exception& error) {
            std::fprintf(stderr, "glyphscope-cli %s: %s\n", command.name, error.what());
            return 1;
        }
    }
    std::fprintf(stderr, "glyphscope-cli: unknown command '%s'\n", argv[1]);
    return printUsage(stderr);
}
