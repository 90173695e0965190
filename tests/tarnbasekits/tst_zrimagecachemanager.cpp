// SPDX-License-Identifier: MIT
// The image cache against a real HTTP server on 127.0.0.1.
#include "images_helpers.h"
#include "tarntest.h"

#include <zrbaseapplication.h>
#include <zrimagecachemanager.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>

using ImagesTest::CacheFixture;

namespace {

// Every answer of a manager, in arrival order.
struct Answer
{
    QString kind; // "ready", "data" or "error"
    QString url;
    // Stays empty for an "error".
    QString localPath;
    // Null for "ready" and "error", and for "data" when the request wanted no bitmap or the
    // picture is an SVG.
    std::shared_ptr<QImage> img;
    // Filled in by errors alone, and 0 there when no HTTP answer arrived; the other two kinds
    // carry 0.
    int statusCode = 0;
    // Holds either a QNetworkReply error or one of ZRImageCacheManager's own codes;
    // failures_data() expects both sorts.
    int libCode = 0;
};

// Puts three signals into one list, so that a test can check their order as well as their number.
// A successful request adds two entries, "ready" and then "data", and a failed one adds a single
// "error"; the tests therefore wait for sizes such as 2, 4 and 6. Create it before the event loop
// runs, or early answers are missed.
class AnswerLog
{
public:
    explicit AnswerLog(ZRImageCacheManager* m)
    {
        // m_context is the receiver, so the connections end with the log and no lambda runs on a
        // destroyed one.
        QObject::connect(m, &ZRImageCacheManager::imageReady, &m_context,
                         [this](QString url, QString path) { m_answers.append({QStringLiteral("ready"), url, path, {}, 0, 0}); });
        QObject::connect(m, &ZRImageCacheManager::imageDataReady, &m_context,
                         [this](QString url, QString path, std::shared_ptr<QImage> img) {
                             m_answers.append({QStringLiteral("data"), url, path, img, 0, 0});
                         });
        QObject::connect(m, &ZRImageCacheManager::imageReadyError, &m_context,
                         [this](const QString& url, int status, int code) {
                             m_answers.append({QStringLiteral("error"), url, QString(), {}, status, code});
                         });
    }
    const QList<Answer>& answers() const { return m_answers; }
    QStringList kinds() const
    {
        QStringList k;
        for (const Answer& a : m_answers)
            k << a.kind;
        return k;
    }
    int size() const { return m_answers.size(); }

private:
    QObject m_context;
    QList<Answer> m_answers;
};

// Hidden files are listed too, so a leftover whose name starts with a dot does not go unnoticed. A
// directory that does not exist gives an empty list.
QStringList filesIn(const QString& dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

// Each test has its own server and temporary directory, so no stored copy passes from one to
// another. Answers arrive through the event loop, which QTRY_COMPARE runs until the expected count
// is reached. Reaching it does not prove that nothing follows, so tests that must rule out a
// further answer wait on with qWait and then check again.
class TestZRImageCacheManager : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missThenHitThenReload();
    void storedSuffix_data();
    void storedSuffix();
    void failures_data();
    void failures();
    void refusedUrls_data();
    void refusedUrls();
    void safeRedirectIsFollowed();
    void concurrentRequestsShareOneDownload();
    void localFilesAreTheirOwnCopies();
    void deletedWhileDownloading();
};

// Four requests for one URL follow each other: a download, a cache hit, a forced reload and one
// without a bitmap. Each adds two answers, so the log grows to 2, 4, 6 and 8, while the server's
// request count tells which of them went over the network.
void TestZRImageCacheManager::missThenHitThenReload()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/a.png"), ImagesTest::encode(ImagesTest::solid(30, 20, Qt::red)), "image/png");
    const QString url = fx.server.url(QStringLiteral("/a.png"));
    AnswerLog log(fx.manager.get());

    QCOMPARE(fx.manager->queryImage(url), QString());
    fx.manager->requestImage(url, false, true);
    QCOMPARE(log.size(), 0); // never answered from inside requestImage
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log.kinds(), (QStringList{"ready", "data"}));
    const QString path = log.answers().at(0).localPath;
    QCOMPARE(log.answers().at(0).url, url);
    QCOMPARE(log.answers().at(1).url, url);
    QCOMPARE(log.answers().at(1).localPath, path);
    QVERIFY2(path.startsWith(fx.cacheDir() + QLatin1Char('/')) && path.endsWith(QLatin1String(".png")), qPrintable(path));
    QVERIFY(log.answers().at(1).img);
    QCOMPARE(log.answers().at(1).img->size(), QSize(30, 20));
    QCOMPARE(log.answers().at(1).img->pixelColor(5, 5), QColor(Qt::red));
    QCOMPARE(fx.manager->queryImage(url), path);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/a.png")), 1);

    // A second manager on the same directory finds the stored copy on disk.
    ZRImageCacheManager other;
    other.setCacheDirectory(fx.cacheDir());
    QCOMPARE(other.queryImage(url), path);

    // From the cache: answered again, without a download.
    fx.manager->requestImage(url, false, true);
    QTRY_COMPARE(log.size(), 4);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/a.png")), 1);

    // Skipping the cache downloads again and replaces the copy.
    fx.server.setFile(QStringLiteral("/a.png"), ImagesTest::encode(ImagesTest::solid(30, 20, Qt::blue)), "image/png");
    // The server now sends blue in place of red, so the colour tells a new download from the old
    // copy.
    fx.manager->requestImage(url, true, true);
    QTRY_COMPARE(log.size(), 6);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/a.png")), 2);
    // Entry 5 is the "data" answer of the third request: the requests so far fill entries 0-1, 2-3
    // and 4-5.
    QCOMPARE(log.answers().at(5).img->pixelColor(5, 5), QColor(Qt::blue));
    // Reads the file itself, since a fresh bitmap in the answer would not show that the copy on
    // disk was replaced.
    QCOMPARE(QImage(fx.manager->queryImage(url)).pixelColor(5, 5), QColor(Qt::blue));
    // One picture, the old copy replaced (the index of the cache may sit beside it).
    QCOMPARE(QDir(fx.cacheDir()).entryList({QStringLiteral("*.png")}, QDir::Files).size(), 1);

    // Not decoding: the bitmap is left out.
    fx.manager->requestImage(url, false, false);
    QTRY_COMPARE(log.size(), 8);
    QVERIFY(!log.answers().at(7).img);
}

// Each row pairs a path and a Content-Type with the suffix the stored file must get. A picture
// type decides first, then the suffix of the path, and "img" is used when neither tells:
// "/shot.svg" sent as image/png is stored as png, "/p/pic.png" sent as application/octet-stream
// also as png.
void TestZRImageCacheManager::storedSuffix_data()
{
    const QByteArray png = ImagesTest::encode(ImagesTest::solid(4, 4, Qt::green));
    QFile svgFile(QStringLiteral(TARN_IMAGES_FIXTURES "/two_halves.svg"));
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svg = svgFile.readAll();

    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("bitmap");
    QTest::newRow("png by path") << "/p/pic.png" << png << QByteArray("application/octet-stream") << "png" << true;
    // The charset parameter must not keep the type from being recognised, and the query is no part
    // of a suffix. The bitmap is expected to be absent because SVGs are answered without one.
    QTest::newRow("svg by type, no suffix") << "/avatar?id=7" << svg << QByteArray("image/svg+xml; charset=utf-8")
                                            << "svg" << false;
    // The suffix is matched whatever its case and stored in lower case.
    QTest::newRow("svg by path") << "/logo.SVG" << svg << QByteArray() << "svg" << false;
    QTest::newRow("type wins over path") << "/shot.svg" << png << QByteArray("image/png") << "png" << true;
    QTest::newRow("jpeg by type") << "/photo" << ImagesTest::encode(ImagesTest::solid(4, 4, Qt::green), "JPG")
                                  << QByteArray("image/jpeg") << "jpg" << true;
    QTest::newRow("unknown: decoder guesses") << "/blob" << png << QByteArray() << "img" << true;
}

void TestZRImageCacheManager::storedSuffix()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, suffix);
    QFETCH(bool, bitmap);
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(path, body, contentType);
    const QString url = fx.server.url(path);
    AnswerLog log(fx.manager.get());
    fx.manager->requestImage(url, false, true);
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log.kinds(), (QStringList{"ready", "data"}));
    const QString local = log.answers().at(0).localPath;
    QCOMPARE(QFileInfo(local).suffix(), suffix);
    QCOMPARE(fx.manager->queryImage(url), local);
    // An SVG is a success without a bitmap, so the pointer is null although the answer is "data".
    QCOMPARE(bool(log.answers().at(1).img), bitmap);
    if (bitmap)
        QCOMPARE(log.answers().at(1).img->size(), QSize(4, 4));
    QFile stored(local);
    QVERIFY(stored.open(QIODevice::ReadOnly));
    // Compared byte for byte: the cache keeps what the server sent, not a picture encoded again.
    QCOMPARE(stored.readAll(), body);
}

// The rows rely on the limits failures() sets, 64 KiB and 1000 pixels; a body meant to fail for
// another reason has to stay below both. The status expected is that of the HTTP answer, or 0
// where none came in time.
void TestZRImageCacheManager::failures_data()
{
    QTest::addColumn<ImagesHttpServer::Route>("route");
    QTest::addColumn<int>("statusCode");
    QTest::addColumn<int>("libCode");

    ImagesHttpServer::Route r;
    r.status = 404;
    r.body = "missing";
    QTest::newRow("404") << r << 404 << int(QNetworkReply::ContentNotFoundError);
    // Starting from an empty route keeps one row's status, body or delay out of the next.
    r = {};
    r.status = 500;
    QTest::newRow("500") << r << 500 << int(QNetworkReply::InternalServerError);
    r = {};
    r.body = ImagesTest::encode(ImagesTest::solid(4, 4, Qt::red));
    // The body is a 4 x 4 picture, far below the limit, so the error has to come from the declared
    // 100 MiB.
    r.declaredLength = 100 * 1024 * 1024;
    QTest::newRow("declared length too large") << r << 200 << int(ZRImageCacheManager::DownloadTooLargeError);
    r = {};
    // 204800 bytes against a limit of 65536. No length is sent, so the excess can be noticed only
    // by counting what arrives.
    r.body = QByteArray(200 * 1024, 'x');
    r.sendLength = false;
    QTest::newRow("streamed body too large") << r << 200 << int(ZRImageCacheManager::DownloadTooLargeError);
    r = {};
    QFile huge(QStringLiteral(TARN_IMAGES_FIXTURES "/huge_header.png"));
    QVERIFY(huge.open(QIODevice::ReadOnly));
    r.body = huge.readAll();
    r.contentType = "image/png";
    // 900 million pixels would take about 3.6 GB at four bytes each, so the size must be refused
    // before decoding.
    QTest::newRow("30000 x 30000 header") << r << 200 << int(ZRImageCacheManager::ImageTooLargeError);
    r = {};
    r.body = ImagesTest::encode(ImagesTest::solid(40, 40, Qt::red)); // 1600 pixels, above the 1000 set below
    QTest::newRow("above the pixel limit") << r << 200 << int(ZRImageCacheManager::ImageTooLargeError);
    r = {};
    r.body = "<html>not a picture</html>";
    r.contentType = "image/png";
    QTest::newRow("undecodable") << r << 200 << int(ZRImageCacheManager::UndecodableError);
    r = {};
    // 204 is a success status without a body, so the failure is reported as an undecodable picture
    // and not as an HTTP error.
    r.status = 204;
    QTest::newRow("empty body") << r << 204 << int(ZRImageCacheManager::UndecodableError);
    r = {};
    r.body = ImagesTest::encode(ImagesTest::solid(4, 4, Qt::red));
    // Far beyond the 300 ms that failures() allows this row, so no status arrives and 0 is
    // expected.
    r.delayMs = 20000;
    QTest::newRow("timeout") << r << 0 << int(ZRImageCacheManager::TimeoutError);
    r = {};
    r.status = 302;
    r.location = "ftp://127.0.0.1/x.png";
    QTest::newRow("redirect to ftp") << r << 302 << int(ZRImageCacheManager::UnsafeRedirectError);
    // r is not reset here: the 302 stays and just the target changes.
    r.location = "file:///etc/hostname";
    QTest::newRow("redirect to file") << r << 302 << int(ZRImageCacheManager::UnsafeRedirectError);
    // Has to be the path under which failures() installs the route, or the redirect would not lead
    // back to itself.
    r.location = "/f.png"; // itself
    QTest::newRow("redirect loop") << r << 302 << int(QNetworkReply::TooManyRedirectsError);
}

void TestZRImageCacheManager::failures()
{
    QFETCH(ImagesHttpServer::Route, route);
    QFETCH(int, statusCode);
    QFETCH(int, libCode);
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.manager->setMaxDownloadSize(64 * 1024);
    fx.manager->setMaxImagePixels(1000);
    // Only the row about the time limit gets a short one: elsewhere a slow machine must not
    // turn the expected error into a timeout.
    if (libCode == ZRImageCacheManager::TimeoutError)
        fx.manager->setTransferTimeout(300);
    fx.server.setRoute(QStringLiteral("/f.png"), route);
    const QString url = fx.server.url(QStringLiteral("/f.png"));
    AnswerLog log(fx.manager.get());
    fx.manager->requestImage(url, false, true);
    // One entry is the whole answer to a failure; a "ready" sent before the error would show up in
    // kinds().
    QTRY_COMPARE(log.size(), 1);
    QTest::qWait(50); // a success would have sent a second answer by now
    QCOMPARE(log.kinds(), QStringList{"error"});
    QCOMPARE(log.answers().at(0).url, url);
    QCOMPARE(log.answers().at(0).statusCode, statusCode);
    QCOMPARE(log.answers().at(0).libCode, libCode);
    // Nothing, not even a partial file, is left for a later query.
    QCOMPARE(fx.manager->queryImage(url), QString());
    // The directory has to be completely empty, so an index file would fail this as well.
    QCOMPARE(filesIn(fx.cacheDir()), QStringList());
}

// None of these rows gets an HTTP answer, which is why refusedUrls() expects status 0 throughout.
void TestZRImageCacheManager::refusedUrls_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("libCode");
    QTest::newRow("empty") << QString() << int(ZRImageCacheManager::InvalidUrlError);
    QTest::newRow("no host") << "http://" << int(ZRImageCacheManager::InvalidUrlError);
    QTest::newRow("ftp") << "ftp://127.0.0.1/a.png" << int(ZRImageCacheManager::UnsupportedSchemeError);
    QTest::newRow("file url") << "file:///etc/hostname" << int(ZRImageCacheManager::UnsupportedSchemeError);
    QTest::newRow("data url") << "data:image/png;base64,AAAA" << int(ZRImageCacheManager::UnsupportedSchemeError);
    // A plain path counts as a local file and fails because it is missing, whereas the same kind
    // of target written as a file: URL is refused for its scheme.
    QTest::newRow("missing local file") << "/nonexistent/dir/a.png" << int(ZRImageCacheManager::FileNotFoundError);
    QTest::newRow("connection refused") << QStringLiteral("http://127.0.0.1:%1/a.png").arg(ImagesHttpServer::closedPort())
                                        << int(QNetworkReply::ConnectionRefusedError);
}

void TestZRImageCacheManager::refusedUrls()
{
    QFETCH(QString, url);
    QFETCH(int, libCode);
    CacheFixture fx;
    AnswerLog log(fx.manager.get());
    fx.manager->requestImage(url, false, true);
    // Even a refusal that needs no network is not sent from inside requestImage; it arrives once
    // QTRY_COMPARE runs the event loop.
    QCOMPARE(log.size(), 0);
    QTRY_COMPARE(log.size(), 1);
    QCOMPARE(log.kinds(), QStringList{"error"});
    QCOMPARE(log.answers().at(0).url, url);
    QCOMPARE(log.answers().at(0).statusCode, 0);
    QCOMPARE(log.answers().at(0).libCode, libCode);
    QCOMPARE(fx.manager->queryImage(url), QString());
}

// Counterpart to the redirect rows of failures_data(): a target with an http scheme is followed.
// Two requests reach the server, one for each path, yet the caller gets a single pair of answers.
void TestZRImageCacheManager::safeRedirectIsFollowed()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route moved;
    moved.status = 302;
    moved.location = fx.server.url(QStringLiteral("/new.png")).toLatin1();
    fx.server.setRoute(QStringLiteral("/old"), moved);
    fx.server.setFile(QStringLiteral("/new.png"), ImagesTest::encode(ImagesTest::solid(8, 8, Qt::green)), QByteArray());
    const QString url = fx.server.url(QStringLiteral("/old"));
    AnswerLog log(fx.manager.get());
    fx.manager->requestImage(url, false, true);
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log.kinds(), (QStringList{"ready", "data"}));
    QCOMPARE(log.answers().at(1).url, url); // answered for the URL that was asked
    QCOMPARE(log.answers().at(1).img->pixelColor(1, 1), QColor(Qt::green));
    QCOMPARE(fx.server.requestCount(QStringLiteral("/old")), 1);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/new.png")), 1);
}

void TestZRImageCacheManager::concurrentRequestsShareOneDownload()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/s.png"), ImagesTest::encode(ImagesTest::solid(6, 6, Qt::red)), "image/png", 150);
    const QString url = fx.server.url(QStringLiteral("/s.png"));
    AnswerLog log(fx.manager.get());
    // The first asker does not want the bitmap; a later one does, and gets it.
    fx.manager->requestImage(url, false, false);
    // These nine requests are made before the event loop runs again, so they join the first one.
    // Five of them (i = 0, 2, 4, 6, 8) ask to skip the cache, but the download they join is fresh
    // already and no second one is needed.
    for (int i = 0; i < 9; ++i)
        fx.manager->requestImage(url, i % 2 == 0, true);
    QTRY_COMPARE(log.size(), 2);
    // Requests answered separately would add further pairs during this wait.
    QTest::qWait(200);
    QCOMPARE(log.kinds(), (QStringList{"ready", "data"}));
    QVERIFY(log.answers().at(1).img);
    QCOMPARE(log.answers().at(1).img->size(), QSize(6, 6));
    QCOMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 1);

    // A request that skips the cache, joining a read of the stored copy, gets a fresh download.
    fx.server.setFile(QStringLiteral("/s.png"), ImagesTest::encode(ImagesTest::solid(6, 6, Qt::blue)), "image/png");
    fx.manager->requestImage(url, false, true);
    // Made before the read of the red copy can answer. The two requests share one pair of answers,
    // and it must carry the blue picture: the count of 2 is the earlier download plus this one.
    fx.manager->requestImage(url, true, true);
    QTRY_COMPARE(log.size(), 4);
    QTest::qWait(100);
    QCOMPARE(log.size(), 4);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 2);
    QCOMPARE(log.answers().at(3).img->pixelColor(0, 0), QColor(Qt::blue));
}

// Local files and resources are used where they lie: queryImage returns the path it was given, or
// an empty string if nothing is there, and an answer names that same path.
void TestZRImageCacheManager::localFilesAreTheirOwnCopies()
{
    CacheFixture fx;
    // Lies outside cacheDir(), so it does not disturb the check at the end that the cache
    // directory stayed empty.
    const QString file = fx.dir.path() + QStringLiteral("/local.png");
    QVERIFY(ImagesTest::solid(5, 7, Qt::blue).save(file));
    const QString resource = QStringLiteral(":/Icons/ClassSchedule/icon_class_today.svg");
    QVERIFY(QFileInfo::exists(resource));

    QCOMPARE(fx.manager->queryImage(file), file);
    QCOMPARE(fx.manager->queryImage(resource), resource);
    QCOMPARE(fx.manager->queryImage(fx.dir.path() + QStringLiteral("/none.png")), QString());

    AnswerLog log(fx.manager.get());
    // Asking to skip the cache makes no difference here, since the file is its own copy.
    fx.manager->requestImage(file, true, true);
    QTRY_COMPARE(log.size(), 2);
    QCOMPARE(log.answers().at(1).localPath, file);
    QCOMPARE(log.answers().at(1).img->size(), QSize(5, 7));
    fx.manager->requestImage(resource, false, true);
    QTRY_COMPARE(log.size(), 4);
    QCOMPARE(log.answers().at(3).localPath, resource);
    QVERIFY(!log.answers().at(3).img); // SVGs are rendered by the control
    QCOMPARE(filesIn(fx.cacheDir()), QStringList()); // nothing copied
}

// Deletes a manager at two awkward moments, with a download and a refusal pending and then with a
// read of a stored copy pending, and checks that no answer arrives afterwards. The manager is a
// plain pointer because the test itself decides when it goes.
void TestZRImageCacheManager::deletedWhileDownloading()
{
    ImagesHttpServer server;
    QVERIFY(server.start());
    server.setFile(QStringLiteral("/slow.png"), ImagesTest::encode(ImagesTest::solid(4, 4, Qt::red)), "image/png", 1000);
    QTemporaryDir dir;
    auto* manager = new ZRImageCacheManager;
    manager->setCacheDirectory(dir.path());
    // Registered with the application so that the check after the delete can show that this
    // pointer is cleared too.
    ZR::app()->imageCacheManager = manager;
    AnswerLog log(manager);
    manager->requestImage(server.url(QStringLiteral("/slow.png")), false, true);
    // The delete must hit an open download, so the test first waits until the server has the
    // request; its answer is still about a second away.
    QTRY_COMPARE(server.totalRequests(), 1);
    manager->requestImage(QStringLiteral("ftp://x/y.png"), false, true); // its refusal is still queued
    delete manager;
    QCOMPARE(ZR::app()->imageCacheManager, nullptr);
    // Longer than the server's delay of 1000 ms, so its answer falls within the wait.
    QTest::qWait(1200); // the server answers meanwhile; nobody is left to hear it
    // Covers both requests: neither the download nor the queued refusal was answered.
    QCOMPARE(log.size(), 0);

    // Deleted while a stored copy is being decoded on a worker thread.
    manager = new ZRImageCacheManager;
    manager->setCacheDirectory(dir.path());
    server.setFile(QStringLiteral("/fast.png"), ImagesTest::encode(ImagesTest::solid(400, 400, Qt::red)), "image/png");
    // The first log was connected to the deleted manager, so the new one needs its own.
    AnswerLog second(manager);
    manager->requestImage(server.url(QStringLiteral("/fast.png")), false, true);
    // The first request has to finish, so that the next finds a stored copy to read and does not
    // download.
    QTRY_COMPARE(second.size(), 2);
    manager->requestImage(server.url(QStringLiteral("/fast.png")), false, true);
    delete manager;
    QTest::qWait(50);
    // Still the pair from the first request: the read cut short by the delete gave no answer.
    QCOMPARE(second.size(), 2);
}

TARN_TEST_MAIN(TestZRImageCacheManager)
#include "tst_zrimagecachemanager.moc"
