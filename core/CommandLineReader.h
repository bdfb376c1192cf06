#pragma once
// Reads the process command line, with one convention: an argument containing "-CustomArgs:"
// carries key=value pairs joined by "+".
#include <map>
#include <string>
#include <vector>

class CommandLineReader {
public:
    static std::vector<std::string> GetCommandLineArgs();
    // The runner hands over argv here.
    static void SetCommandLineArgs(std::vector<std::string> args);
    static std::string GetCommandLine();
    static std::map<std::string, std::string> GetCustomArguments();
    static std::string GetCustomArgument(const std::string& key, const std::string& defaultValue);
};
