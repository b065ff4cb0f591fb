// The ferrumo-server program: one line with its address on standard output, its options, HTTPS with a
// certificate, and a clean stop on SIGTERM.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "ServerFixture.h"

// Runs the built server program as a child process and checks what it prints, how it answers over
// http and how it exits; the https test instead starts GameServer inside the test process. Spawn
// fills a Program with the child's pid and the read ends of two pipes. A test then reads the
// address line, connects to the port in it, sends SIGTERM and collects the exit status. ReadAll
// comes after Wait, when the child is gone and its pipes can report their end. Files the tests
// write go into the fixture's temporary directory.
extern char** environ;

namespace gameserver::test {
namespace {

// Owns the child and the read ends of its two pipes. The destructor kills a child that still runs,
// so a test left early by a failed ASSERT leaves no server behind; a pid of -1 means there is
// nothing to kill or reap.
struct Program {
    pid_t pid = -1;
    int   out = -1;  // its standard output
    int   err = -1;  // its standard error

    ~Program() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (out >= 0) close(out);
        if (err >= 0) close(err);
    }

    // Reads standard output up to its first line end (or its end).
    std::string FirstLine() const {
        std::string line;
        char        c = 0;
        // One byte at a time, so that nothing after the line end is taken from the pipe and a
        // later ReadAll still finds it. The read blocks until the child writes or its output ends,
        // which also makes the caller wait for the server to announce itself.
        while (read(out, &c, 1) == 1) {
            line += c;
            if (c == '\n') break;
        }
        return line;
    }
    // The end comes once no process holds the write end, so on a child that still runs this would
    // block.
    static std::string ReadAll(int fd) {
        std::string text;
        char        buffer[512];
        ssize_t     n = 0;
        while ((n = read(fd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
        return text;
    }
    // Waits for the end; the exit status, or -1 when it did not exit normally.
    int Wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        // The pid is reaped and the system may give it to another process, so the destructor must
        // no longer signal it.
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

// A failed ASSERT leaves this function only, not the calling test: the caller goes on with out
// still -1, and FirstLine then reads nothing and returns an empty string.
void Spawn(Program& program, const std::vector<std::string>& args) {
    int outPipe[2], errPipe[2];
    ASSERT_EQ(pipe(outPipe), 0);
    ASSERT_EQ(pipe(errPipe), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    posix_spawn_file_actions_addclose(&actions, outPipe[0]);
    posix_spawn_file_actions_addclose(&actions, errPipe[0]);
    std::vector<std::string> all = {FERRUMO_SERVER_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, so all must be complete before this loop; a later
    // insertion could move the strings and leave argv dangling. posix_spawn finds the end of the
    // list by the null pointer.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    ASSERT_EQ(posix_spawn(&program.pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its copies of the write ends, or reads would never see the end of
    // the output after the child exits.
    close(outPipe[1]);
    close(errPipe[1]);
    program.out = outPipe[0];
    program.err = errPipe[0];
}

class BinaryTest : public ::testing::Test {
  protected:
    BinaryTest() {
        // The pid in the name keeps test processes that run at the same time apart.
        dir = std::filesystem::temp_directory_path() / ("ferrumo-server-binary-" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
    }
    ~BinaryTest() override {
        std::error_code ignored;
        // The error_code form does not throw on a failed removal; an exception leaving a
        // destructor would end the whole test run. Programs local to a test body are destroyed
        // before the fixture, so their servers are gone by now.
        std::filesystem::remove_all(dir, ignored);
    }
    std::string Db() const { return (dir / "server.db").string(); }

    // A self-signed certificate for 127.0.0.1 and its key, as PEM files.
    void WriteCertificate(const std::string& certPath, const std::string& keyPath) const {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509*     cert = X509_new();
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        // Valid from a minute ago, which allows for small clock differences, until an hour from
        // now.
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        // Issuer equal to subject makes it self-signed. The name is copied here, so the common
        // name must already be in it, and signing comes last because the signature covers the
        // fields set before.
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
        FILE* c = std::fopen(certPath.c_str(), "w");
        FILE* k = std::fopen(keyPath.c_str(), "w");
        PEM_write_X509(c, cert);
        PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(c);
        std::fclose(k);
        X509_free(cert);
        EVP_PKEY_free(key);
    }

    std::filesystem::path dir;
};

TEST_F(BinaryTest, PrintsOnlyItsAddressServesAndStopsOnSigterm) {
    Program server;
    // Port 0 asks the system for a free port, so the real one is known only from the printed line.
    Spawn(server, {"--db", Db(), "--port", "0"});
    const std::string line = server.FirstLine();
    std::smatch       match;
    // The match must cover the whole line with its line end. Its results point into line, which
    // therefore has to stay alive while they are used.
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/\n)"))) << line;

    httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
    const auto      reply =
        client.Post("/release/get_player_setting_verification.php", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "success,3");

    kill(server.pid, SIGTERM);
    // Zero needs a normal exit: a child killed by the signal itself would give -1.
    EXPECT_EQ(server.Wait(), 0);
    EXPECT_EQ(Program::ReadAll(server.out), "") << "nothing after the address";
    EXPECT_TRUE(std::filesystem::exists(Db()));
}

TEST_F(BinaryTest, RefusesMissingOrWrongOptionsWithTheReason) {
    // Status 2 goes with options that are refused as written, status 1 with well-formed options
    // the server will not start with.
    const struct {
        std::vector<std::string> args;
        int                      status;
        std::string              error;
    } cases[] = {
        {{}, 2, "ferrumo-server: --db FILE is required (see --help)\n"},
        {{"--db", "x.db", "--port", "70000"}, 2, "ferrumo-server: --port: \"70000\" is not a port\n"},
        {{"--db", "x.db", "--fault", "login.php=404"},
         2,
         "ferrumo-server: fault: unknown kind \"404\" (delay, 500, 204, drop, truncate, garbage, none)\n"},
        {{"--db", "x.db", "--colour"}, 2, "ferrumo-server: unknown option --colour (see --help)\n"},
        {{"--db"}, 2, "ferrumo-server: --db needs a value (see --help)\n"},
        {{"--db", "x.db", "--host", "0.0.0.0"},
         1,
         "ferrumo-server: plain http is served on loopback addresses only; give a certificate and a key for "
         "0.0.0.0\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        Program program;
        Spawn(program, c.args);
        // The short messages stay in the pipes after the child exits, so they can be read
        // afterwards.
        EXPECT_EQ(program.Wait(), c.status);
        EXPECT_EQ(Program::ReadAll(program.out), "");
        EXPECT_EQ(Program::ReadAll(program.err), c.error);
    }
    Program help;
    Spawn(help, {"--help"});
    EXPECT_EQ(help.Wait(), 0);
    EXPECT_NE(Program::ReadAll(help.out).find("--fault PLAN"), std::string::npos);
}

TEST_F(BinaryTest, ConfigFileReplacesTheDigestConstants) {
    const std::string config = (dir / "server.conf").string();
    std::FILE*        file = std::fopen(config.c_str(), "w");
    std::fputs("# digest constants agreed with the game\ndigest_buy_life = 3, 5\n", file);
    std::fclose(file);
    Program server;
    Spawn(server, {"--db", Db(), "--config", config});
    std::smatch       match;
    const std::string line = server.FirstLine();
    ASSERT_TRUE(std::regex_match(line, match, std::regex(R"(http://127\.0\.0\.1:(\d+)/\n)"))) << line;
    httplib::Client client("127.0.0.1", std::stoi(match[1].str()));
    const char*     form = "application/x-www-form-urlencoded";
    const auto      id = client.Post("/release/register.php",
                                     "uuid=0123456789abcdef0123456789abcdef_abcd&uuid_random=ABCDefgh&ownerName="
                                          "Registering&os=Linux&appver=29",
                                     form);
    ASSERT_TRUE(id);
    ASSERT_EQ(id->body, "1");
    // The account's uuid is the registered one, then the new id and uuid_random, joined by
    // underscores; the id is 1 because the database is new.
    const std::string keys =
        "id=1&uuid=0123456789abcdef0123456789abcdef_abcd_1_ABCDefgh&shop_no=1109&point=100";
    protocol::DigestKeys configured = protocol::DigestKeys::Defaults();
    std::string          error;
    ASSERT_TRUE(configured.Set("digest_buy_life", "3,5", error));
    // 3 * 100 + 5 = 305: the point value times the multiplier, plus the addend.
    EXPECT_EQ(configured.Value(protocol::DigestScript::BuyLife, {100}), 305);
    const std::string defaultKey =
        protocol::DigestKeys::Defaults().ValueKey(protocol::DigestScript::BuyLife, {100});
    // The key made with the default constants must now fail, which shows that the file replaces
    // them rather than adding to them.
    EXPECT_EQ(client.Post("/release/buy_life.php", keys + "&value_key=" + defaultKey, form)->body,
              "error_digest");
    // The expected key is the SHA-256 of the decimal text 305. The answer of 70 is the starting
    // 100 less 30, so the refused request before it charged nothing.
    EXPECT_EQ(
        client.Post("/release/buy_life.php", keys + "&value_key=" + protocol::CreateSha256("305"), form)
            ->body,
        "success,70");
    kill(server.pid, SIGTERM);
    EXPECT_EQ(server.Wait(), 0);

    file = std::fopen(config.c_str(), "w");
    std::fputs("digest_buy_life = 3\n", file);
    std::fclose(file);
    Program refused;
    Spawn(refused, {"--db", Db(), "--config", config});
    EXPECT_EQ(refused.Wait(), 2);
    EXPECT_EQ(Program::ReadAll(refused.err),
              "ferrumo-server: " + config +
                  ":1: digest_buy_life: expected 2 numbers (the multipliers, then "
                  "the addend)\n");
}

TEST_F(BinaryTest, ServesHttpsWithACertificate) {
    const std::string cert = (dir / "cert.pem").string(), key = (dir / "key.pem").string();
    WriteCertificate(cert, key);
    ServerOptions options;
    options.databasePath = Db();
    options.certFile = cert;
    options.keyFile = key;
    options.log = [](std::string_view) {};
    std::string                       error;
    const std::unique_ptr<GameServer> server = GameServer::Start(options, error);
    ASSERT_TRUE(server) << error;
    EXPECT_EQ(server->BaseUrl(), "https://127.0.0.1:" + std::to_string(server->Port()) + "/");

    httplib::SSLClient client("127.0.0.1", server->Port());
    // Being self-signed, the certificate serves as its own authority, so the client can verify it
    // with this one file.
    client.set_ca_cert_path(cert.c_str());
    client.enable_server_certificate_verification(true);
    const auto reply = client.Post("/release/get_daily_content.php", "", "application/x-www-form-urlencoded");
    ASSERT_TRUE(reply) << httplib::to_string(reply.error());
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(Split(reply->body, ",").size(), 8u);

    // The first server is still running, so the failing start gets a database of its own. The
    // error speaks of the certificate although the key is the file that is absent.
    options.keyFile = (dir / "missing.pem").string();
    options.databasePath = (dir / "other.db").string();
    EXPECT_FALSE(GameServer::Start(options, error));
    EXPECT_NE(error.find("cannot read the certificate"), std::string::npos) << error;
}

}  // namespace
}  // namespace gameserver::test
