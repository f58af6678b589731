#pragma once

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace glyphscope::cli {

// A mistake in the command line; main() prints it with the usage and exits 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The arguments of one subcommand: flags ("--bold"), options with a value ("--mode 3" or
// "--mode=3") and positional words, checked against what the command accepts.
class Arguments {
public:
    Arguments(const std::vector<std::string>& args, std::set<std::string> flags,
              std::set<std::string> options);

    bool flag(const std::string& name) const { return flagsSeen_.count(name) > 0; }
    std::optional<std::string> option(const std::string& name) const;
    std::string option(const std::string& name, const std::string& fallback) const;
    // A whole number option within [minimum, maximum]; fallback when absent.
    int intOption(const std::string& name, int fallback, int minimum, int maximum) const;
    // Every value of an option given several times, in order.
    std::vector<std::string> options(const std::string& name) const;
    const std::vector<std::string>& positional() const { return positional_; }

private:
    std::set<std::string> flagsSeen_;
    std::vector<std::pair<std::string, std::string>> values_;
    std::vector<std::string> positional_;
};

// Parses a whole number in [minimum, maximum] or throws UsageError naming what.
int parseInt(const std::string& text, int minimum, int maximum, const std::string& what);

} // namespace glyphscope::cli
