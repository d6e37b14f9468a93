/*
 * Drives the openssl command for tests that need TLS: short runs write keys and certificates to a
 * temporary folder, and a long-running s_server child acts as the peer. TestCertificates waits for
 * each run to finish, so an issuer's files exist before a certificate is signed with them.
 * SslServer learns its port from the child's output, read through a pipe, and then leaves that
 * pipe to a thread until the destructor ends the child.
 */
#include "tls_test_support.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

extern char** environ;

namespace vexo::nettest {
namespace {

constexpr int kSslServerStartLimitMs = 10000;

// The pointers refer to the strings' own buffers, so the caller's vector must stay alive and
// unchanged until the spawn has returned. The closing null ends the list, as posix_spawnp
// requires.
std::vector<char*> ProcessArguments(std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (std::string& argument : arguments)
    argv.push_back(argument.data());
  argv.push_back(nullptr);
  return argv;
}

// Blocks until the command ends and throws unless it exits with 0. The caller passes at least the
// subcommand, which is at index 1 once "openssl" is put in front and which names the failure.
void RunOpenssl(std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), "openssl");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t process;
  std::vector<char*> argv = ProcessArguments(arguments);
  int failed = posix_spawnp(&process, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The order of the tests matters: process is only set when the spawn succeeded, so waitpid must
  // not be reached after a failure.
  if (failed != 0 || waitpid(process, &status, 0) != process || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0) {
    throw std::runtime_error("openssl " + arguments.at(1) + " failed");
  }
}

// Reads the s_server output up to its "ACCEPT host:port" line.
uint16_t ReadAcceptedPort(int output) {
  const std::string marker = "ACCEPT 127.0.0.1:";
  std::string text;
  for (;;) {
    size_t found = text.find(marker);
    if (found != std::string::npos && text.find('\n', found) != std::string::npos) {
      return static_cast<uint16_t>(std::stoi(text.substr(found + marker.size())));
    }
    pollfd ready{output, POLLIN, 0};
    char chunk[512];
    // The limit holds for each wait, not for the whole start. A timeout gives -1 and a server that
    // has exited gives 0 at the end of the pipe; both throw with the text read so far.
    ssize_t received = poll(&ready, 1, kSslServerStartLimitMs) == 1 ? read(output, chunk, sizeof chunk) : -1;
    if (received <= 0) throw std::runtime_error("openssl s_server did not start: " + text);
    text.append(chunk, static_cast<size_t>(received));
  }
}

}  // namespace

const TestCertificates& TestCertificates::Get() {
  // Built by the first call and destroyed at normal program exit, which removes the folder. Tests
  // that never call Get run no openssl command.
  static const TestCertificates certificates;
  return certificates;
}

TestCertificates::TestCertificates() {
  // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
  // pointer to a literal.
  char folder[] = "/tmp/vexo-net-test-XXXXXX";
  if (mkdtemp(folder) == nullptr) throw std::runtime_error("no temporary folder");
  fFolder = folder;

  // An empty issuer makes a self-signed root; otherwise the issuer's .crt and .key sign the new
  // certificate.
  auto make = [this](const std::string& name, const std::string& subject, const std::string& issuer,
                     std::vector<std::string> extensions, const std::string& password = {}) {
    std::vector<std::string> arguments = {"req",      "-x509",
                                          "-newkey",  "ec",
                                          "-pkeyopt", "ec_paramgen_curve:prime256v1",
                                          "-days",    "2",
                                          "-subj",    subject,
                                          "-out",     Path(name + ".crt"),
                                          "-keyout",  Path(name + ".key")};
    if (password.empty()) {
      arguments.push_back("-noenc");
    } else {
      arguments.insert(arguments.end(), {"-passout", "pass:" + password});
    }
    if (!issuer.empty())
      arguments.insert(arguments.end(), {"-CA", Path(issuer + ".crt"), "-CAkey", Path(issuer + ".key")});
    for (std::string& extension : extensions)
      arguments.insert(arguments.end(), {"-addext", std::move(extension)});
    RunOpenssl(std::move(arguments));
  };
  const std::string leaf = "basicConstraints=critical,CA:FALSE";
  // Both roots come first, because the calls below read their files to sign with.
  make("ca", "/CN=Tarnwick Test CA", "", {});
  make("other-ca", "/CN=Tarnwick Other CA", "", {});
  make("server", "/CN=127.0.0.1", "ca", {leaf, "subjectAltName=IP:127.0.0.1"});
  make("wrong-host", "/CN=other.example", "ca", {leaf, "subjectAltName=DNS:other.example"});
  make("untrusted", "/CN=127.0.0.1", "other-ca", {leaf, "subjectAltName=IP:127.0.0.1"});
  make("client", "/CN=Tarnwick Test Client", "ca", {leaf, "extendedKeyUsage=clientAuth"}, kClientKeyPassword);
  make("stranger", "/CN=Tarnwick Stranger", "other-ca", {leaf, "extendedKeyUsage=clientAuth"});
}

TestCertificates::~TestCertificates() {
  std::filesystem::remove_all(fFolder);
}

std::string TestCertificates::Path(std::string_view file) const {
  return fFolder + "/" + std::string(file);
}

SslServer::SslServer(const std::vector<std::string>& arguments, const std::string& workFolder) {
  int pipeEnds[2];
  // Close-on-exec keeps both ends out of other child processes, where a stray write end would hold
  // back the end of the output. The copy that dup2 makes on descriptor 1 does not inherit the
  // flag, so s_server keeps its stdout.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (!workFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, workFolder.c_str());
  // Port 0 lets the system choose a free port, which is why it has to be read back from the
  // output.
  std::vector<std::string> all = {"openssl", "s_server", "-accept", "127.0.0.1:0"};
  all.insert(all.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv = ProcessArguments(all);
  int failed = posix_spawnp(&fProcess, "openssl", &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child now has its own copy of the write end. If this one stayed open, reads would never
  // see the end of the output and the drain thread could not be joined.
  close(pipeEnds[1]);
  fOutput = pipeEnds[0];
  if (failed != 0) {
    close(fOutput);
    throw std::runtime_error("cannot start openssl s_server");
  }
  try {
    fPort = ReadAcceptedPort(fOutput);
  } catch (...) {
    // The destructor does not run for an object whose constructor throws, so the child is ended
    // and reaped here.
    kill(fProcess, SIGTERM);
    waitpid(fProcess, nullptr, 0);
    close(fOutput);
    throw;
  }
  // s_server logs every connection; keep its pipe from filling up.
  fDrain = std::thread([output = fOutput] {
    char chunk[4096];
    while (read(output, chunk, sizeof chunk) > 0) {
    }
  });
}

SslServer::~SslServer() {
  // The drain thread leaves its loop when the child's end of the pipe closes, so the child must
  // end before the join. The descriptor is closed last, when the thread no longer reads from it.
  kill(fProcess, SIGTERM);
  waitpid(fProcess, nullptr, 0);
  fDrain.join();
  close(fOutput);
}

std::string SslServer::Url(std::string_view target) const {
  return "https://127.0.0.1:" + std::to_string(fPort) + std::string(target);
}

}  // namespace vexo::nettest
