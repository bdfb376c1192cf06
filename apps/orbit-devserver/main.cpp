// orbit-devserver: the development file, login and game servers of one world, for the demo and
// the end-to-end tests (tools/devserver/DevServer.h says what each serves).
//
//   orbit-devserver --root DIR --world FILE [--host H] [--http-port N] [--login-port N]
//                   [--game-ports N,M] [--control-port N] [--ready FILE] [--signatures FILE]
//
// Logs one line per request or message to standard output, runs until SIGINT or SIGTERM.
// Exits 0 when stopped, 1 when it cannot start (the message names the key, path or port), 2 for
// bad options.
#include <signal.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/Files.h"
#include "tools/devserver/DevServer.h"

int main(int argc, char** argv) {
    const auto line = devserver::ParseDevServerCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (line.help) {
        std::cout << devserver::kDevServerUsage;
        return 0;
    }
    if (!line.options) {
        std::cerr << "orbit-devserver: " << line.error << "\n" << devserver::kDevServerUsage;
        return 2;
    }
    // The servers' threads inherit the mask: the signals reach only the wait below.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    try {
        devserver::DevServer server(*line.options, [](const std::string& text) { std::cout << text << std::endl; });
        const auto& p = server.ports();
        if (line.options->ready) base::WriteFileAtomic(*line.options->ready, server.ReadyJson());
        std::cout << "orbit-devserver: serving " << line.options->root.string() << " on " << line.options->host << ":"
                  << p.http << ", login " << p.login << ", game";
        for (int port : p.game) std::cout << " " << port;
        std::cout << ", control 127.0.0.1:" << p.control << std::endl;
        int signal = 0;
        sigwait(&stop, &signal);
        std::cout << "orbit-devserver: stopping" << std::endl;
    } catch (const devserver::DevServerError& e) {
        std::cerr << "orbit-devserver: " << e.what() << "\n";
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "orbit-devserver: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
