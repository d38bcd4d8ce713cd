/*
 * Drives the downloader against a real local HTTPS server and checks what reaches the question
 * set, the cache file, the saved progress and the wire. A test writes a body file, starts the
 * server in some mode, then builds an Installed on the server's address; the order matters because
 * the port is known once the server is up. A download is started through the store's daily check,
 * the on/off switch or a direct fetch, and wait_for turns the event loop until it finishes.
 * Content and Storage are reached without an object, so their state is shared across the process
 * and Installed sets it up and clears it for each test.
 */
#include "platform/downloader.h"

#include "core/app.h"
#include "core/clock.h"
#include "core/content.h"
#include "core/content_testing.h"
#include "core/storage.h"
#include "tests/platform/content_server.h"

#include <QEventLoop>
#include <QSslCertificate>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

QCoreApplication& app() {
    // QCoreApplication keeps references to argc and argv, so they are static and outlive this
    // call. The object is created on the first call and never deleted; an instance that already
    // exists is used instead.
    static int argc = 1;
    static char name[] = "downloader_test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* a =
        QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
    return a ? *a : *QCoreApplication::instance();
}

// Every case but the dripping server finishes well within this, even on a
// loaded machine; the dripping server is given a short deadline to fail at.
constexpr int TEST_DEADLINE_MS = 10000;
constexpr int DRIP_DEADLINE_MS = 1500;

// A file that cannot be opened reads as empty, the same as one that has no bytes.
QByteArray read_all(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file the content server publishes, every entry of it taken.
constexpr long long GOOD_ENTRIES = 567;

QByteArray good_file() {
    return read_all(SOURCE_DIR "/content/published/perguntas.json");
}

// The good file padded with trailing spaces to exactly `size` bytes.
QByteArray padded(qsizetype size) {
    // Trailing spaces are legal JSON whitespace, so a padded file still parses and differs from
    // the good one in length alone. A size below the good file's own gives a count that is not
    // positive, and nothing is appended.
    QByteArray body = good_file();
    body.append(size - body.size(), ' ');
    return body;
}

// Call this after the download has started and before returning to the event loop: a finished
// signal sent before the connection is made would be missed, and the wait would run its full 20
// seconds. The loop is the context of both the connection and the timer, so neither can touch
// these locals after the return.
Downloader::Result wait_for(Downloader* d) {
    Downloader::Result result;
    // Survives only when the timer ends the loop. At 20000 ms the timer is twice TEST_DEADLINE_MS,
    // so the downloader's own deadline comes first.
    result.error = "never finished";
    QEventLoop loop;
    QObject::connect(d, &Downloader::finished, &loop, [&](const Downloader::Result& r) {
        result = r;
        loop.quit();
    });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    return result;
}

// Holds exactly one question, so a count of 1 means the old file is still in use and GOOD_ENTRIES
// means it was replaced.
const char* PREVIOUS =
    R"({"version": 1, "bank": {"math": [["Quanto é 2 + 2?", "4", ["3", "5", "6"], 1, 1, {"t": "somar"}]]}})";
const char* OLD_DATE = "2026-01-01";

// A store in a private folder that already holds an accepted file from an
// earlier day, wired to its downloader exactly as the app is.
struct Installed {
    // Declared before the store so that the folder is removed after the store is gone.
    QTemporaryDir dir;
    Store store;
    Downloader* downloader = nullptr;

    // The order counts: the folder is set before anything is written, the cache is written before
    // it is loaded, and the old date is saved so that the progress file exists for a
    // before-and-after comparison. The display hook gives a fixed answer, whatever machine runs
    // the tests.
    explicit Installed(const QString& base, int deadline_ms = TEST_DEADLINE_MS) {
        app();
        Storage::set_dir(dir.path().toStdString());
        Storage::write_atomic(Content::CACHE, PREVIOUS);
        Content::load_cached();
        store.content_checked = OLD_DATE;
        store.save();
        store.hooks.has_display = [] { return true; };
        downloader = Downloader::install(
            store, Downloader::Settings{QUrl(base), deadline_ms, ContentServer::ca_pem()});
    }
    // The downloader goes first, while the store it was installed on is still alive.
    ~Installed() {
        delete downloader;
        Content::Testing::clear();
    }
    // Both readers go to the disk rather than to the store, so they show what was really written.
    QByteArray cache() const { return read_all(dir.filePath(Content::CACHE)); }
    QByteArray progress() const { return read_all(dir.filePath(Store::SAVE_PATH)); }
};

// The one request a client without a cookie jar or locale headers sends.
void expect_plain_request(const QJsonObject& request, int port, const QString& target) {
    // The headers are compared as one ordered array, so an extra header, a missing one or a
    // different order fails just as a wrong value does.
    EXPECT_EQ(request["method"].toString(), "GET");
    EXPECT_EQ(request["target"].toString(), target);
    EXPECT_EQ(request["version"].toString(), "HTTP/1.1");
    QJsonArray expected = {QJsonArray{"Host", QStringLiteral("127.0.0.1:%1").arg(port)},
                           QJsonArray{"User-Agent", "Maralume/" + QString(MARALUME_VERSION)},
                           QJsonArray{"Accept-Encoding", "identity"},
                           QJsonArray{"Connection", "close"}};
    EXPECT_EQ(request["headers"].toArray(), expected)
        << QJsonDocument(request).toJson().toStdString();
}

// One server behaviour and its expected outcome. An empty error with taken false is a valid pair:
// the transfer succeeds but the content is refused, as in the invalid_json row.
struct Behaviour {
    const char* name;
    const char* mode;
    QByteArray body;
    bool other_host;
    // Taken: the file replaces the content and the cache, and today counts.
    bool taken;
    // What the downloader says went wrong ("" when the transfer itself succeeds).
    const char* error;
};

// GoogleTest finds this by the argument's namespace and prints the row's name in place of the raw
// bytes of the struct.
void PrintTo(const Behaviour& row, std::ostream* out) {
    *out << row.name;
}

class ServerBehaviour : public ::testing::TestWithParam<Behaviour> {};

TEST_P(ServerBehaviour, TakesOnlyAWholeGoodFileAndLeavesEverythingElseAsItWas) {
    const Behaviour& row = GetParam();
    app();
    ASSERT_FALSE(ContentServer::certs().isEmpty()) << "python3 or openssl failed";
    QTemporaryDir bodies;
    QString body_file = bodies.filePath("body.json");
    {
        // The inner scope closes the file, which flushes it before the server process reads it.
        QFile f(body_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(row.body);
    }
    ContentServer server;
    ASSERT_TRUE(server.start(row.mode, body_file, row.other_host));
    Installed inst(server.base(),
                   std::string(row.mode) == "drip" ? DRIP_DEADLINE_MS : TEST_DEADLINE_MS);
    // Taken before the check, so that a refused download can be shown to leave the progress file
    // identical byte for byte.
    const QByteArray progress_before = inst.progress();
    const long long count_before = Content::count();

    inst.store.check_content();
    // The check returns with the transfer still under way; its result arrives once wait_for runs
    // the event loop.
    ASSERT_TRUE(inst.downloader->running());
    Downloader::Result result = wait_for(inst.downloader);

    // The result's ok follows the transfer alone, not whether the content was accepted.
    EXPECT_EQ(result.ok, std::string(row.error).empty()) << result.error.toStdString();
    if (*row.error) {
        EXPECT_TRUE(result.error.contains(row.error)) << result.error.toStdString();
    }
    EXPECT_FALSE(inst.downloader->running());
    if (row.taken) {
        EXPECT_EQ(Content::count(), GOOD_ENTRIES);
        // The cache keeps the body exactly as received, padding spaces included.
        EXPECT_EQ(inst.cache(), row.body);
        EXPECT_EQ(inst.store.content_checked, Clock::local_date());
        EXPECT_NE(inst.progress(), progress_before);
    } else {
        EXPECT_EQ(Content::count(), count_before);
        EXPECT_EQ(inst.cache(), QByteArray(PREVIOUS));
        // A failed or refused download leaves the old date, so it does not count as today's check.
        EXPECT_EQ(inst.store.content_checked, OLD_DATE);
        EXPECT_EQ(inst.progress(), progress_before);
    }

    auto requests = server.requests();
    if (row.other_host) {
        // Nothing at all is sent to a server that cannot prove who it is.
        EXPECT_TRUE(requests.empty());
    } else {
        ASSERT_FALSE(requests.empty());
        // Just the first request is checked, since a redirect row may log several.
        expect_plain_request(requests.front(), server.port(), Downloader::PATH);
    }
}

// The limit is inclusive: a body of MAX bytes is taken and one of MAX + 1 is refused, tried with a
// declared length, in chunks and ended by close.
const qsizetype MAX = Content::MAX_BYTES;

// The lambda makes each row's name part of its test's name, so names must be unique and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Downloads, ServerBehaviour,
    ::testing::Values(
        Behaviour{"good_file", "length", good_file(), false, true, ""},
        Behaviour{"good_file_chunked", "chunked", good_file(), false, true, ""},
        Behaviour{"good_file_ended_by_close", "close", good_file(), false, true, ""},
        Behaviour{"exactly_max_bytes", "length", padded(MAX), false, true, ""},
        Behaviour{"exactly_max_bytes_chunked", "chunked", padded(MAX), false, true, ""},
        Behaviour{"exactly_max_bytes_ended_by_close", "close", padded(MAX), false, true, ""},
        Behaviour{"cut_short", "short", good_file(), false, false, "closed early"},
        Behaviour{"three_redirects", "redirect:3", good_file(), false, true, ""},
        Behaviour{"four_redirects", "redirect:4", good_file(), false, false, "too many redirects"},
        Behaviour{"redirect_to_http", "redirect-http", good_file(), false, false,
                  "redirect not to https"},
        Behaviour{"status_404", "status:404", {}, false, false, "status 404"},
        Behaviour{"status_500", "status:500", {}, false, false, "status 500"},
        Behaviour{"status_304", "status:304", {}, false, false, "status 304"},
        Behaviour{"over_max_with_length", "length", padded(MAX + 1), false, false,
                  "body over the limit"},
        Behaviour{"over_max_chunked", "chunked", padded(MAX + 1), false, false,
                  "body over the limit"},
        Behaviour{"over_max_ended_by_close", "close", padded(MAX + 1), false, false,
                  "body over the limit"},
        Behaviour{"gzip_bomb", "gzip", {}, false, false, "encoded body"},
        Behaviour{"one_byte_at_a_time", "drip", {}, false, false, "deadline passed"},
        Behaviour{"certificate_for_another_host", "length", good_file(), true, false, "host"},
        Behaviour{"invalid_json", "length", "{\"version\": 1, \"bank\": {", false, false, ""},
        Behaviour{"no_version", "length", "{\"bank\": {}}", false, false, ""}),
    [](const ::testing::TestParamInfo<Behaviour>& info) { return info.param.name; });

TEST(Downloader, NeverSendsBackACookieAndDoesNotDownloadTwiceADay) {
    app();
    ASSERT_FALSE(ContentServer::certs().isEmpty());
    QTemporaryDir bodies;
    QString body_file = bodies.filePath("body.json");
    {
        QFile f(body_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good_file());
    }
    ContentServer server;
    ASSERT_TRUE(server.start("cookie", body_file));
    Installed inst(server.base());
    inst.store.check_content();
    ASSERT_TRUE(wait_for(inst.downloader).ok);
    ASSERT_EQ(inst.store.content_checked, Clock::local_date());

    // The same day, the check does nothing, for this run and for the next start.
    inst.store.check_content();
    EXPECT_FALSE(inst.downloader->running());
    // A second store reading the same folder stands for the next start of the app.
    Store next;
    next._load();
    next.hooks.has_display = [] { return true; };
    EXPECT_EQ(next.content_checked, Clock::local_date());
    // Borrowing the first store's hook means that a download wrongly started by this store would
    // show up in inst.downloader and in the server's log.
    next.hooks.start_fetch = inst.store.hooks.start_fetch;
    next.check_content();
    EXPECT_FALSE(inst.downloader->running());
    EXPECT_EQ(server.requests().size(), 1);

    // A forced second download carries no cookie.
    ASSERT_TRUE(inst.downloader->fetch());
    EXPECT_FALSE(inst.downloader->fetch()) << "a running download is not doubled";
    ASSERT_TRUE(wait_for(inst.downloader).ok);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // fetch() goes past the once-a-day check. The exact header list has no Cookie entry, so
    // sending one back would fail here.
    expect_plain_request(requests[1], server.port(), Downloader::PATH);
}

TEST(Downloader, SwitchingOnDownloadsAndSwitchingOffKeepsTheQuestions) {
    app();
    ASSERT_FALSE(ContentServer::certs().isEmpty());
    QTemporaryDir bodies;
    QString body_file = bodies.filePath("body.json");
    {
        QFile f(body_file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(good_file());
    }
    ContentServer server;
    ASSERT_TRUE(server.start("length", body_file));
    Installed inst(server.base());
    Content::switch_downloads(inst.store, false);
    EXPECT_FALSE(inst.downloader->running());
    // The one question is the entry in PREVIOUS: switching off does not unload what is already
    // there.
    EXPECT_EQ(Content::count(), 1);
    Content::switch_downloads(inst.store, true);
    ASSERT_TRUE(inst.downloader->running());
    ASSERT_TRUE(wait_for(inst.downloader).ok);
    EXPECT_EQ(Content::count(), GOOD_ENTRIES);
    Content::switch_downloads(inst.store, false);
    EXPECT_EQ(Content::count(), GOOD_ENTRIES);
    // Read afresh from disk, which shows that the switch was saved and not just changed in memory.
    Store saved;
    saved._load();
    EXPECT_FALSE(saved.content_on);
}

// An empty file column means the address is refused. A port and a lone final slash are accepted;
// another scheme, a path, a query, a fragment, a user name or a missing host is not.
TEST(Downloader, OnlyABareHttpsAddressIsUsed) {
    struct Row {
        const char* base;
        const char* file;
    } rows[] = {
        {"https://conteudos.example", "https://conteudos.example/maralume/perguntas.json"},
        {"https://127.0.0.1:8443/", "https://127.0.0.1:8443/maralume/perguntas.json"},
        {"http://conteudos.example", ""},
        {"ftp://conteudos.example", ""},
        {"https://conteudos.example/outra/pasta", ""},
        {"https://conteudos.example/?crianca=ana", ""},
        {"https://conteudos.example/#x", ""},
        {"https://ana@conteudos.example", ""},
        {"https://", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.base);
        // StrictMode keeps QUrl from repairing a malformed address before file_url sees it.
        EXPECT_EQ(Downloader::file_url(QUrl(row.base, QUrl::StrictMode)).toString(),
                  QString(row.file));
    }
    // A refused address makes fetch() return false at once, with nothing left running.
    Downloader refuses(Downloader::Settings{QUrl("http://127.0.0.1:1"), 1000, {}});
    EXPECT_FALSE(refuses.fetch());
    EXPECT_FALSE(refuses.running());
}

TEST(Downloader, EnvironmentOverridesTheBuiltInServerAndAddsCertificates) {
    app();
    ASSERT_FALSE(ContentServer::certs().isEmpty());
    // Cleared first, so that values set in the shell running the tests cannot pass for the
    // built-in ones.
    qunsetenv("MARALUME_CONTENT_URL");
    qunsetenv("MARALUME_CA_FILE");
    Downloader::Settings built_in = Downloader::from_environment();
    EXPECT_EQ(built_in.base.toString(), QString(MARALUME_CONTENT_URL));
    EXPECT_TRUE(built_in.extra_ca_pem.isEmpty());
    EXPECT_EQ(built_in.deadline_ms, Downloader::DEADLINE_MS);

    qputenv("MARALUME_CONTENT_URL", "https://127.0.0.1:8443");
    qputenv("MARALUME_CA_FILE", ContentServer::ca_file().toLocal8Bit());
    Downloader::Settings env = Downloader::from_environment();
    // Unset before the checks, because a failed ASSERT returns early and would leave the variables
    // set for later tests.
    qunsetenv("MARALUME_CONTENT_URL");
    qunsetenv("MARALUME_CA_FILE");
    EXPECT_EQ(env.base.toString(), "https://127.0.0.1:8443");
    // Parsing the setting shows that it carries the file's PEM text and not its path.
    const QList<QSslCertificate> cas = QSslCertificate::fromData(env.extra_ca_pem);
    ASSERT_EQ(cas.size(), 1);
    EXPECT_EQ(cas.front().subjectInfo(QSslCertificate::CommonName).value(0), "Maralume test CA");
}

} // namespace
