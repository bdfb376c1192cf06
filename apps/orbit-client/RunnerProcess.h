#pragma once
// A built program run as a process, its standard output and error caught in files: the tests that
// meet the runner (and the bundle tool beside it) as their users do.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/Files.h"

namespace runner::testing {

struct Finished {
    int code = -1;
    std::string out;
    std::string err;
};

struct Launch {
    std::vector<std::string> args;
    std::filesystem::path cwd;                // empty: the test's own
    std::map<std::string, std::string> env;   // added to the test's environment
};

// Runs `binary` to its end; its output goes through files in `scratch`.
inline Finished RunProcess(const char* binary, const Launch& launch, const std::filesystem::path& scratch) {
    const std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
    pid_t pid = fork();
    if (pid == 0) {
        int o = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int e = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(o, 1);
        dup2(e, 2);
        if (!launch.cwd.empty() && chdir(launch.cwd.c_str()) != 0) _exit(126);
        for (const auto& [name, value] : launch.env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv{const_cast<char*>(binary)};
        for (const auto& a : launch.args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(binary, argv.data());
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    Finished f;
    f.code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    f.out = base::TryReadAllText(out).value_or("");
    f.err = base::TryReadAllText(err).value_or("");
    return f;
}

}  // namespace runner::testing
