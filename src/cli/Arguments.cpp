/*
 * Reads a subcommand's words in one left-to-right pass, sorting them into seen flags, (name,
 * value) pairs and positional words. Any "--" name that is not accepted, and any option left
 * without a value, ends the pass with a UsageError. Lookups scan the stored pairs in order:
 * single-value reads keep the last occurrence, options() keeps them all, and intOption adds a
 * range check through parseInt.
 */
#include "cli/Arguments.h"

#include <charconv>

namespace glyphscope::cli {

Arguments::Arguments(const std::vector<std::string>& args, std::set<std::string> flags,
                     std::set<std::string> options) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        // Words shorter than three characters are positional even when they start with "--". So
        // "--", "-" and "-x" all land in positional_.
        if (word.size() < 3 || word.compare(0, 2, "--") != 0) {
            positional_.push_back(word);
            continue;
        }
        std::string name = word.substr(2);
        std::optional<std::string> value;
        // "--mode=3" splits into the name "mode" and the value "3". "--mode=" gives an empty
        // value, which still counts as given.
        if (const auto equals = name.find('='); equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
        }
        // A flag written with "=", such as "--bold=1", does not match here. It falls through to
        // the options and is refused as unknown unless the same name is also an option.
        if (flags.count(name) && !value) {
            flagsSeen_.insert(name);
        } else if (options.count(name)) {
            if (!value) {
                if (i + 1 >= args.size())
                    throw UsageError("--" + name + " needs a value");
                // The following word is taken as the value as it stands, even if it starts with
                // "--", and i skips past it.
                value = args[++i];
            }
            values_.emplace_back(name, *value);
        } else {
            throw UsageError("unknown option --" + name);
        }
    }
}

// With "--mode 1 --mode 2", this yields "2". A name never given yields an empty optional.
std::optional<std::string> Arguments::option(const std::string& name) const {
    std::optional<std::string> last;
    for (const auto& [key, value] : values_)
        if (key == name)
            last = value;
    return last;
}

std::string Arguments::option(const std::string& name, const std::string& fallback) const {
    return option(name).value_or(fallback);
}

int Arguments::intOption(const std::string& name, int fallback, int minimum, int maximum) const {
    const std::optional<std::string> value = option(name);
    return value ? parseInt(*value, minimum, maximum, "--" + name) : fallback;
}

std::vector<std::string> Arguments::options(const std::string& name) const {
    std::vector<std::string> all;
    for (const auto& [key, value] : values_)
        if (key == name)
            all.push_back(value);
    return all;
}

int parseInt(const std::string& text, int minimum, int maximum, const std::string& what) {
    int value = 0;
    // from_chars accepts a leading minus but no plus sign or spaces. The end-pointer test refuses
    // trailing text such as "12a", and a number too large for int comes back as an error. For
    // example, "300" checked against 1 to 256 throws.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < minimum ||
        value > maximum)
        throw UsageError(what + " must be a whole number from " + std::to_string(minimum) + " to " +
                         std::to_string(maximum) + ", not '" + text + "'");
    return value;
}

} // namespace glyphscope::cli
