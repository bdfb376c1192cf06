#include "data/FTPTool.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <thread>
#include <filesystem>
#include <fstream>

#include "data/DataLog.h"

namespace fs = std::filesystem;

namespace {

// A real FTPS server (explicit TLS required on control and data) with a certificate made here.
constexpr const char* kServerScript = R"PY(
import sys, os
from OpenSSL import crypto
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler
from pyftpdlib.servers import FTPServer
root, user, password = sys.argv[1], sys.argv[2], sys.argv[3]
key = crypto.PKey(); key.generate_key(crypto.TYPE_RSA, 2048)
cert = crypto.X509(); cert.get_subject().CN = "127.0.0.1"; cert.set_serial_number(1)
cert.gmtime_adj_notBefore(0); cert.gmtime_adj_notAfter(3600)
cert.set_issuer(cert.get_subject()); cert.set_pubkey(key)
cert.add_extensions([crypto.X509Extension(b"subjectAltName", False, b"IP:127.0.0.1"),
                     crypto.X509Extension(b"basicConstraints", True, b"CA:TRUE")])
cert.sign(key, "sha256")
pem = os.path.join(root, "cert.pem")
with open(pem, "wb") as f:
    f.write(crypto.dump_certificate(crypto.FILETYPE_PEM, cert)); f.write(crypto.dump_privatekey(crypto.FILETYPE_PEM, key))
files = os.path.join(root, "files"); os.makedirs(files, exist_ok=True)
auth = DummyAuthorizer(); auth.add_user(user, password, files, perm="elradfmw")
# The client starts TLS on the data connection as soon as it connects, before it sends the
# transfer command; the stock handler drops a data connection that is readable that early.
class DataHandler(TLS_DTPHandler):
    def readable(self):
        return True if self._ssl_accepting else super().readable()
TLS_FTPHandler.dtp_handler = DataHandler
TLS_FTPHandler.certfile = pem; TLS_FTPHandler.auth_failed_timeout = 0; TLS_FTPHandler.authorizer = auth
TLS_FTPHandler.tls_control_required = True; TLS_FTPHandler.tls_data_required = True
server = FTPServer(("127.0.0.1", 0), TLS_FTPHandler)
print(server.address[1], flush=True)
server.serve_forever()
)PY";

class FtpsServer {
public:
    FtpsServer(const fs::path& root, const std::string& user, const std::string& password) : root_(root) {
        fs::create_directories(root);
        std::ofstream(root / "server.py") << kServerScript;
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(fds[1], STDOUT_FILENO);
            close(fds[0]);
            const std::string script = (root / "server.py").string(), r = root.string();
            execl(ORBIT_SYSTEM_PYTHON, ORBIT_SYSTEM_PYTHON, script.c_str(), r.c_str(), user.c_str(), password.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        FILE* out = fdopen(fds[0], "r");
        if (out && fscanf(out, "%d", &port_) != 1) port_ = 0;
        if (out) fclose(out);
    }
    ~FtpsServer() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
        fs::remove_all(root_);
    }
    int port() const { return port_; }
    std::string Url(const std::string& file) const { return "ftp://127.0.0.1:" + std::to_string(port_) + "/" + file; }
    fs::path files() const { return root_ / "files"; }
    std::string cert() const { return (root_ / "cert.pem").string(); }

private:
    fs::path root_;
    pid_t pid_ = -1;
    int port_ = 0;
};

TEST(FTPTool, CredentialObjectChangesOnlyWithTheAccount) {
    FTPTool::SetUsrPwd("u", "p");
    auto first = FTPTool::Credentials();
    FTPTool::SetUsrPwd("u", "p");
    EXPECT_EQ(FTPTool::Credentials(), first);
    FTPTool::SetUsrPwd("u", "q");
    EXPECT_NE(FTPTool::Credentials(), first);
    EXPECT_THROW(FTPTool::UploadStr("http://example.invalid/x", "x"), std::invalid_argument);
}

// An upload still pending or finished but not waited for must not bring the process down at exit.
TEST(FTPTool, ExitWithUploadsStartedIsClean) {
    const pid_t pid = fork();
    if (pid == 0) {
        FTPTool::UploadStr("ftp://127.0.0.1:1/x.txt", "x");  // refused at once
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        FTPTool::UploadStr("ftp://127.0.0.1:1/y.txt", "y");
        std::exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
}

TEST(FTPTool, RoundTripOverExplicitTls) {
    FtpsServer server(fs::temp_directory_path() / ("ftps_" + std::to_string(::getpid())), "tester", "s3cret-pw");
    ASSERT_GT(server.port(), 0) << "pyftpdlib server did not start";

    DataLog::ScopedCapture log;
    FTPTool::SetUsrPwd("tester", "s3cret-pw");

    // Without trusting the test certificate the standard validation refuses the server.
    FTPTool::SetCaFile("");
    FTPTool::UploadStr(server.Url("refused.txt"), "x");
    FTPTool::WaitForUploads();
    EXPECT_FALSE(fs::exists(server.files() / "refused.txt"));
    EXPECT_EQ(log.lines().size(), 1u);

    FTPTool::SetCaFile(server.cert());
    FTPTool::UploadStr(server.Url("notes.txt"), "hello ftps");
    FTPTool::UploadStr(server.Url("empty.txt"), "");
    FTPTool::WaitForUploads();
    ASSERT_TRUE(fs::exists(server.files() / "notes.txt"));
    EXPECT_EQ(fs::file_size(server.files() / "empty.txt"), 0u);

    EXPECT_EQ(FTPTool::Download(server.Url("notes.txt")), "hello ftps");
    EXPECT_TRUE(log.Contains(DataLog::Level::Info, "10 bytes"));
    EXPECT_FALSE(log.Contains(DataLog::Level::Info, "hello ftps"));  // size, not content
    EXPECT_EQ(FTPTool::Download(server.Url("missing.txt")), std::nullopt);

    FTPTool::SetUsrPwd("tester", "wrong-pw");
    FTPTool::UploadStr(server.Url("denied.txt"), "x");
    FTPTool::WaitForUploads();
    EXPECT_FALSE(fs::exists(server.files() / "denied.txt"));

    for (const auto& line : log.lines()) {
        EXPECT_EQ(line.text.find("s3cret-pw"), std::string::npos) << line.text;
        EXPECT_EQ(line.text.find("wrong-pw"), std::string::npos) << line.text;
    }
    FTPTool::SetCaFile("");
}

}  // namespace
