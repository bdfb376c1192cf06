// The runner's command line and the scripts' custom arguments on any argument list (NUL
// separates the arguments): read or refused with a reason, and what is read stays in range.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "apps/orbit-client/RunnerOptions.h"
#include "core/CommandLineReader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"orbit-client"};
    std::string current;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current.push_back(static_cast<char>(data[i]));
        }
    }
    args.push_back(current);

    const runner::ParsedArguments parsed = runner::ParseArguments(args);
    if (const auto* options = std::get_if<runner::RunnerOptions>(&parsed)) {
        // One road or the other: a content folder, or a package whose bundles hold the scripts.
        FUZZ_CHECK(options->content.empty() != options->package.empty());
        FUZZ_CHECK(options->frames.has_value() != options->seconds.has_value());
        if (options->frames) FUZZ_CHECK(*options->frames >= 0);
        if (options->seconds) FUZZ_CHECK(*options->seconds > 0 && *options->seconds * runner::kFramesPerSecond <= 2147483647.0);
        FUZZ_CHECK(options->frameTimeout >= 0 && options->frameTimeout < 1e308);
    } else if (const auto* error = std::get_if<runner::ArgumentError>(&parsed)) {
        FUZZ_CHECK(!error->problem.empty());
    }

    CommandLineReader::SetCommandLineArgs(args);
    (void)CommandLineReader::GetCommandLine();
    for (const auto& [key, value] : CommandLineReader::GetCustomArguments()) {
        FUZZ_CHECK(CommandLineReader::GetCustomArgument(key, "\x01") != "\x01" || value == "\x01");
    }
    return 0;
}
