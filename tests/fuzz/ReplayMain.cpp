// Replays stored inputs through a fuzz target's LLVMFuzzerTestOneInput without libFuzzer, so
// that an ordinary build (g++, or the sanitizer build) runs them as a test. Every file of the
// folders given is fed once, in name order; a fault ends the program as it would end the
// fuzzer, and the input named last is the one that caused it. A folder without inputs fails:
// it would make the test pass without replaying anything.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> inputsIn(const fs::path& folder) {
    std::vector<fs::path> inputs;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file())
            inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

// Runs one input from a buffer of exactly its size, as libFuzzer does, so that the address
// sanitizer catches a read one byte past its end.
bool replay(const fs::path& input) {
    std::printf("replay: %s\n", input.c_str());
    std::fflush(stdout);
    std::ifstream stream(input, std::ios::binary);
    const std::size_t size = fs::file_size(input);
    const auto data = std::make_unique<std::uint8_t[]>(size);
    if (!stream.read(reinterpret_cast<char*>(data.get()), static_cast<std::streamsize>(size))) {
        std::fprintf(stderr, "replay: cannot read %s\n", input.c_str());
        return false;
    }
    LLVMFuzzerTestOneInput(data.get(), size);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::vector<fs::path> inputs = inputsIn(argv[i]);
        if (inputs.empty()) {
            std::fprintf(stderr, "replay: no inputs in %s\n", argv[i]);
            return 1;
        }
        for (const fs::path& input : inputs) {
            if (!replay(input))
                return 1;
            ++count;
        }
    }
    std::printf("replay: %d inputs ran clean\n", count);
    return 0;
}
