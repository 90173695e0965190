// SPDX-License-Identifier: MIT
// What the image cache keeps: the bounded disk cache and its index, freshness and
// revalidation against a real HTTP server on 127.0.0.1, the decoded-image memory cache, and
// the faults of writing to disk.
#include "images_helpers.h"
#include "tarntest.h"

#include <zrbaseapplication.h>
#include <zrimagecachemanager.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QNetworkReply>
#include <QRandomGenerator>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using ImagesTest::CacheFixture;

namespace {

// This must match the name the manager gives its index inside the cache directory. The tests wait
// for this file, read its first line, remove it and damage it, so a different name here makes
// those checks fail.
const char kIndexName[] = "tarn-images.index";

// A PNG of noise: it does not compress, so its size grows with its area.
QByteArray noisePng(int side, quint32 seed)
{
    // The seed fixes the pixels, so equal arguments give the same picture and different seeds give
    // pictures that can be told apart. The alpha byte is forced to 0xff because Format_RGB32
    // expects it.
    QImage image(side, side, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, random.generate() | 0xff000000u);
    return ImagesTest::encode(image);
}

QStringList filesIn(const QString& dir)
{
    // Hidden files are listed too, so that a leftover temporary file with a leading dot shows up
    // in a comparison. The names are sorted so that two lists can be compared with QCOMPARE.
    QStringList names = QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    names.sort();
    return names;
}

QStringList picturesIn(const QString& dir)
{
    // The pattern leaves out the index and the records that lie beside the pictures, so the size
    // of this list is the number of stored pictures.
    QStringList names = QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files);
    names.sort();
    return names;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    // A file that is missing or cannot be opened reads as an empty array, which then differs from
    // the expected body and fails the comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every answer of a manager, as "ready", "data" or "error <status> <code>".
class Answers
{
public:
    explicit Answers(ZRImageCacheManager* m)
    {
        // With m_context as the receiver, the connections end when this object goes, so no lambda
        // runs with a dangling `this`. A signal emitted in another thread is queued and arrives
        // once the event loop of this thread runs.
        QObject::connect(m, &ZRImageCacheManager::imageReady, &m_context,
                         [this](QString, QString path) { m_kinds << QStringLiteral("ready"); m_path = path; });
        // A successful request answers twice, "ready" with the path and then "data" with the
        // bitmap. m_path and m_img hold the latest values only, while m_kinds keeps the whole
        // sequence.
        QObject::connect(m, &ZRImageCacheManager::imageDataReady, &m_context,
                         [this](QString, QString, std::shared_ptr<QImage> img) {
                             m_kinds << QStringLiteral("data");
                             m_img = img;
                         });
        QObject::connect(m, &ZRImageCacheManager::imageReadyError, &m_context, [this](const QString&, int s, int c) {
            m_kinds << QStringLiteral("error %1 %2").arg(s).arg(c);
        });
    }
    const QStringList& kinds() const { return m_kinds; }
    QString path() const { return m_path; }
    std::shared_ptr<QImage> img() const { return m_img; }

private:
    QObject m_context;
    QStringList m_kinds;
    QString m_path;
    std::shared_ptr<QImage> m_img;
};

// Fetches `url` and waits for its answer; returns the stored file or an empty string.
QString fetch(ZRImageCacheManager* m, const QString& url, bool ignoreCache = false)
{
    // The listener is connected before the request, so an answer emitted during the call itself is
    // recorded as well.
    Answers answers(m);
    m->requestImage(url, ignoreCache, true);
    // Success needs two answers and failure one. Returning after "ready" alone would leave "data"
    // to arrive later, where the next Answers on the same manager would count it. value(0) of an
    // empty list is an empty string, so the test holds before the first answer; after 5000 ms the
    // fetch counts as failed.
    if (!QTest::qWaitFor([&answers]() { return answers.kinds().size() >= 2 || answers.kinds().value(0).startsWith("error"); }, 5000))
        return QString();
    return answers.kinds().value(0) == QLatin1String("ready") ? answers.path() : QString();
}

// Root passes any permission check; for the read-only directory the test gives up that
// power (the effective capabilities of this thread and the threads it starts) while it runs.
class WithoutPermissionOverride
{
public:
    WithoutPermissionOverride()
    {
        // Other users have no override to give up. m_restore stays false, so the destructor leaves
        // the capabilities alone.
        if (geteuid() != 0) {
            m_ok = true;
            return;
        }
        // Pid 0 means the calling thread. Version 3 of this interface carries 64 capability bits
        // in two 32-bit structures, which is why the data arrays have two elements.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        if (syscall(SYS_capget, &header, m_saved) != 0)
            return;
        __user_cap_data_struct reduced[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32, so their bits lie in element 0. Only the
        // effective set is reduced: the permitted set still holds them, and that is what lets the
        // destructor raise them again.
        reduced[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_ok = syscall(SYS_capset, &header, reduced) == 0;
        // Only a drop that succeeded is undone; m_saved holds the sets to return to.
        m_restore = m_ok;
    }
    ~WithoutPermissionOverride()
    {
        if (!m_restore)
            return;
        // Capabilities belong to a thread, so this object has to be destroyed in the thread that
        // made it. Threads started in between keep the reduced set.
        __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
        syscall(SYS_capset, &header, m_saved);
    }
    bool ok() const { return m_ok; }

private:
    __user_cap_data_struct m_saved[2] = {};
    bool m_ok = false;
    bool m_restore = false;
};

// Files of this process may grow to `bytes` only, as on a disk that is full.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        // Growing a file past the limit raises SIGXFSZ, whose default action ends the process.
        // With the signal ignored, the write fails with EFBIG and the code under test sees an
        // ordinary write error.
        m_handler = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_saved);
        // Only the soft limit is lowered. The hard limit stays as it was, so a process without
        // privileges may raise the soft one again in the destructor.
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        m_ok = setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        // The limit is lifted before the handler returns. The other way round, a write in another
        // thread could meet the old handler while the limit still holds and end the test program.
        setrlimit(RLIMIT_FSIZE, &m_saved);
        std::signal(SIGXFSZ, m_handler);
    }
    bool ok() const { return m_ok; }

private:
    rlimit m_saved{};
    void (*m_handler)(int) = nullptr;
    bool m_ok = false;
};

} // namespace

// A slot with a "_data" partner runs once for each of its rows. Every test builds its own
// CacheFixture, with the server and the manager it talks to, so no test relies on what another one
// stored.
class TestZRImageCacheStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void evictionFollowsUse_data();
    void evictionFollowsUse();
    void indexOutlivesTheProcess_data();
    void indexOutlivesTheProcess();
    void clearCacheRemovesOnlyItsOwnFiles();
    void conditionalReload_data();
    void conditionalReload();
    void staleIsShownThenRevalidated_data();
    void staleIsShownThenRevalidated();
    void noStoreIsNotKept();
    void decodedOncePerUnchangedFile();
    void writeFaults_data();
    void writeFaults();
    void emptyUrlRefusalIsNoWarning();
};

void TestZRImageCacheStore::evictionFollowsUse_data()
{
    // Pictures A to D (growing sizes) are stored in turn. "budget" names the pictures whose
    // sizes make the budget ("" unbounded, "-" one byte); "touch" is queried after C is stored;
    // "shrink", when set, is the budget given once all four are stored.
    QTest::addColumn<QString>("budget");
    QTest::addColumn<QString>("touch");
    QTest::addColumn<QString>("shrink");
    QTest::addColumn<QString>("kept");
    QTest::newRow("unbounded") << "" << "" << "" << "ABCD";
    // The sides are 30, 34, 38 and 42, so the areas are 900, 1156, 1444 and 1764 pixels, and the
    // sizes follow them roughly. A, B and C (3500) fit into B+C+D (4364); D makes 5264, and A
    // goes.
    QTest::newRow("fits three: the oldest goes") << "BCD" << "" << "" << "BCD";
    QTest::newRow("a query renews A") << "ACD" << "A" << "" << "ACD";
    // The budget of one byte is broken by any picture. Each new one pushes out the one before it,
    // but the newest is kept although it is over the budget by itself.
    QTest::newRow("smaller than any: the last one stays") << "-" << "" << "" << "D";
    // In pixels the budget is 3208. Storing C makes 3500, so A goes; the query then puts B after C
    // in the order of use. D brings the sum to 4364, C goes, and B+D (2920) fits.
    QTest::newRow("fits two, B renewed") << "CD" << "B" << "" << "BD";
    // With the query for B the order of use is A, C, B, D. Shrinking to B+D has to drop A and then
    // C without another picture being stored.
    QTest::newRow("a smaller budget evicts at once") << "" << "B" << "BD" << "BD";
}

void TestZRImageCacheStore::evictionFollowsUse()
{
    QFETCH(QString, budget);
    QFETCH(QString, touch);
    QFETCH(QString, shrink);
    QFETCH(QString, kept);
    CacheFixture fx;
    QVERIFY(fx.started);
    QHash<QChar, QByteArray> bodies;
    QHash<QChar, QString> urls;
    const QString names = QStringLiteral("ABCD");
    for (int i = 0; i < names.size(); ++i) {
        // Each picture gets its own side and seed, so both its size and its bytes identify it when
        // the stored file is read back.
        bodies.insert(names.at(i), noisePng(30 + 4 * i, i + 1));
        const QString path = QStringLiteral("/%1.png").arg(names.at(i));
        fx.server.setFile(path, bodies.value(names.at(i)), "image/png");
        urls.insert(names.at(i), fx.server.url(path));
    }
    const auto sizeOf = [&bodies](const QString& which) {
        qint64 total = 0;
        for (const QChar c : which)
            total += bodies.value(c).size();
        return total;
    };
    // The sum of no pictures is 0, and the "unbounded" row relies on 0 meaning no limit. That
    // differs from setMaxMemoryCacheSize, where a later test expects 0 to leave no room for
    // bitmaps nobody holds.
    fx.manager->setMaxCacheSize(budget == QLatin1String("-") ? 1 : sizeOf(budget));
    for (const QChar c : names) {
        // fetch() waits for the answer, so the pictures are stored strictly in the order A to D,
        // and the order of use is known.
        QVERIFY2(!fetch(fx.manager.get(), urls.value(c)).isEmpty(), qPrintable(QString(c)));
        if (c == QLatin1Char('C') && !touch.isEmpty())
            QVERIFY(!fx.manager->queryImage(urls.value(touch.at(0))).isEmpty());
    }
    if (!shrink.isEmpty())
        fx.manager->setMaxCacheSize(sizeOf(shrink));

    // These queries count as use as well, but nothing is stored after them, so asking cannot
    // change which pictures are found.
    QString actual;
    for (const QChar c : names) {
        const QString stored = fx.manager->queryImage(urls.value(c));
        if (!stored.isEmpty()) {
            actual += c;
            QCOMPARE(readFile(stored), bodies.value(c));
        }
    }
    QCOMPARE(actual, kept);
    // An evicted picture has to leave the disk and not just the index. The next check shows that
    // cacheSize() counts the bytes of pictures alone, without records or index.
    QCOMPARE(picturesIn(fx.cacheDir()).size(), kept.size());
    QCOMPARE(fx.manager->cacheSize(), sizeOf(kept));
}

void TestZRImageCacheStore::indexOutlivesTheProcess_data()
{
    // What a new manager finds on the disk: "kept" is the index the last one wrote, "missing"
    // and "corrupt" leave only the files, ordered by their modification times.
    QTest::addColumn<QString>("index");
    QTest::addColumn<QChar>("evicted");
    // Only the index knows about the queries, so the row that keeps it loses B, the least recently
    // used. The other rows fall back on file times, where C is the oldest. The evicted letter thus
    // tells which source the manager used.
    QTest::newRow("kept") << "kept" << QChar('B');
    QTest::newRow("missing") << "missing" << QChar('C');
    QTest::newRow("corrupt") << "corrupt" << QChar('C');
    QTest::newRow("truncated line") << "truncated" << QChar('C');
}

void TestZRImageCacheStore::indexOutlivesTheProcess()
{
    QFETCH(QString, index);
    QFETCH(QChar, evicted);
    CacheFixture fx;
    QVERIFY(fx.started);
    QHash<QChar, QString> urls;
    QHash<QChar, QString> files;
    qint64 total = 0;
    // All four pictures have the same side, so their sizes are close and any one of them makes
    // room for another. The letter's code is the seed, which keeps the contents distinct.
    for (const QChar c : QStringLiteral("ABCD")) {
        const QString path = QStringLiteral("/%1.png").arg(c);
        fx.server.setFile(path, noisePng(40, c.unicode()), "image/png");
        urls.insert(c, fx.server.url(path));
    }
    for (const QChar c : QStringLiteral("ABC")) {
        files.insert(c, fetch(fx.manager.get(), urls.value(c)));
        QVERIFY(!files.value(c).isEmpty());
        total += QFileInfo(files.value(c)).size();
    }
    // Use order B, A, C; modification times say C is the oldest, then A, then B.
    QVERIFY(!fx.manager->queryImage(urls.value('A')).isEmpty());
    QVERIFY(!fx.manager->queryImage(urls.value('C')).isEmpty());
    // The times lie in the past and a minute apart: C is 59 minutes old, A 58 and B 57. Gaps this
    // wide keep the order clear even on a file system with coarse time stamps.
    const QDateTime base = QDateTime::currentDateTime().addSecs(-3600);
    int minutes = 0;
    for (const QChar c : QStringLiteral("CAB")) {
        QFile f(files.value(c));
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(base.addSecs(60 * ++minutes), QFileDevice::FileModificationTime));
    }
    fx.manager.reset(); // writes its index
    const QString indexPath = fx.cacheDir() + QLatin1Char('/') + QLatin1String(kIndexName);
    QVERIFY(readFile(indexPath).startsWith("tarn-image-cache-index 1\n"));
    // The index is damaged while no manager exists. An earlier change would be overwritten when
    // the old manager writes its index on destruction.
    if (index == QLatin1String("missing")) {
        QVERIFY(QFile::remove(indexPath));
    } else if (index == QLatin1String("corrupt")) {
        QFile f(indexPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\x01\x02garbage\nnot an index\n");
    } else if (index == QLatin1String("truncated")) {
        QByteArray text = readFile(indexPath);
        // The cut falls at the end of the text and takes the final line break with it. WriteOnly
        // empties the file first, so the shortened text leaves no old tail behind it.
        text.chop(20);
        QFile f(indexPath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    fx.manager.reset(new ZRImageCacheManager);
    fx.manager->setCacheDirectory(fx.cacheDir());
    // The application has to be pointed at the new manager, since the previous one was destroyed
    // by the reset above.
    ZR::app()->imageCacheManager = fx.manager.get();
    // The size must be right in every row, so without a usable index the manager has to find the
    // pictures by looking at the files.
    QCOMPARE(fx.manager->cacheSize(), total);
    // Room for three of the four: storing D evicts the least recently used one.
    fx.manager->setMaxCacheSize(total + 200);
    // A 40 by 40 noise picture has 4800 bytes of raw colour, far more than the spare 200, so D
    // cannot fit without an eviction. The 200 bytes absorb small differences in size, so one
    // eviction is enough.
    QVERIFY(!fetch(fx.manager.get(), urls.value('D')).isEmpty());
    QString kept;
    for (const QChar c : QStringLiteral("ABCD")) {
        if (!fx.manager->queryImage(urls.value(c)).isEmpty())
            kept += c;
    }
    QString expected = QStringLiteral("ABCD");
    expected.remove(evicted);
    QCOMPARE(kept, expected);
    fx.manager.reset();
    QVERIFY(readFile(indexPath).startsWith("tarn-image-cache-index 1\n")); // written anew
}

void TestZRImageCacheStore::clearCacheRemovesOnlyItsOwnFiles()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route route;
    route.body = noisePng(20, 7);
    route.contentType = "image/png";
    route.etag = "\"v1\"";
    fx.server.setRoute(QStringLiteral("/c.png"), route);
    const QString url = fx.server.url(QStringLiteral("/c.png"));
    QVERIFY(!fetch(fx.manager.get(), url).isEmpty());
    // These names are near misses: a plain .png, and one of 39 hexadecimal digits that looks much
    // like a generated name. Clearing by extension or by a loose pattern would delete them.
    const QStringList foreign = {QStringLiteral("notes.txt"), QStringLiteral("photo.png"),
                                 QStringLiteral("0123456789abcdef0123456789abcdef0123456.png")};
    for (const QString& name : foreign) {
        QFile f(fx.cacheDir() + QLatin1Char('/') + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("mine");
    }
    // The manager writes its index by itself some time after a store, without being destroyed. The
    // count of files below is right only once that has happened, hence the wait.
    QTRY_VERIFY(QFileInfo::exists(fx.cacheDir() + QLatin1Char('/') + QLatin1String(kIndexName)));
    QCOMPARE(filesIn(fx.cacheDir()).size(), foreign.size() + 3); // picture, its record, the index
    fx.manager->clearCache();
    QStringList expected = foreign;
    expected.sort();
    QCOMPARE(filesIn(fx.cacheDir()), expected);
    QCOMPARE(fx.manager->cacheSize(), 0);
    QCOMPARE(fx.manager->queryImage(url), QString());
    QVERIFY(!fetch(fx.manager.get(), url).isEmpty()); // fetched anew
    // One request comes from the first fetch and one from the fetch after clearing. A count of 1
    // would mean that a cached copy had survived clearCache().
    QCOMPARE(fx.server.requestCount(QStringLiteral("/c.png")), 2);
}

void TestZRImageCacheStore::conditionalReload_data()
{
    QTest::addColumn<QByteArray>("etag");
    QTest::addColumn<QByteArray>("lastModified");
    QTest::addColumn<bool>("changed");
    const QByteArray date = "Tue, 15 Nov 1994 12:45:26 GMT";
    QTest::newRow("ETag, unchanged: 304") << QByteArray("\"a1\"") << QByteArray() << false;
    QTest::newRow("ETag, changed: 200") << QByteArray("\"a1\"") << QByteArray() << true;
    QTest::newRow("Last-Modified, unchanged: 304") << QByteArray() << date << false;
    QTest::newRow("both, changed: 200") << QByteArray("\"a1\"") << date << true;
}

void TestZRImageCacheStore::conditionalReload()
{
    QFETCH(QByteArray, etag);
    QFETCH(QByteArray, lastModified);
    QFETCH(bool, changed);
    CacheFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route route;
    route.body = ImagesTest::encode(ImagesTest::solid(8, 8, Qt::red));
    route.contentType = "image/png";
    route.etag = etag;
    route.lastModified = lastModified;
    fx.server.setRoute(QStringLiteral("/p.png"), route);
    const QString url = fx.server.url(QStringLiteral("/p.png"));
    const QString stored = fetch(fx.manager.get(), url);
    QVERIFY(!stored.isEmpty());
    // Nothing was stored before the first fetch, so it must not be conditional.
    QVERIFY(fx.server.lastRequestHeader(QStringLiteral("/p.png"), "If-None-Match").isEmpty());
    if (changed) {
        route.body = ImagesTest::encode(ImagesTest::solid(8, 8, Qt::blue));
        // A validator changes only if the row uses it. An empty one stays empty, so the row goes
        // on testing the same kind of server.
        route.etag = etag.isEmpty() ? etag : QByteArray("\"b2\"");
        route.lastModified = lastModified.isEmpty() ? lastModified : QByteArray("Wed, 16 Nov 1994 12:45:26 GMT");
        fx.server.setRoute(QStringLiteral("/p.png"), route);
    }
    // The first fetch sent a full body. The counters start again here so that the checks on 304
    // answers and body bytes cover the reload alone.
    fx.server.resetCounts();

    Answers answers(fx.manager.get());
    // Ignoring the cache means asking the server although a copy exists. The stored validators are
    // still sent, so an unchanged picture costs no body.
    fx.manager->requestImage(url, true, true);
    QTRY_COMPARE(answers.kinds().size(), 2);
    QCOMPARE(answers.kinds(), (QStringList{"ready", "data"}));
    // The request has to carry the validators of the stored copy, "a1" and not the new "b2". Where
    // the row has no validator, the comparison with an empty value demands that the header is
    // absent.
    QCOMPARE(fx.server.lastRequestHeader(QStringLiteral("/p.png"), "If-None-Match"), etag);
    QCOMPARE(fx.server.lastRequestHeader(QStringLiteral("/p.png"), "If-Modified-Since"), lastModified);
    QCOMPARE(fx.server.notModifiedCount(QStringLiteral("/p.png")), changed ? 0 : 1);
    QCOMPARE(fx.server.bodyBytesSent() == 0, !changed);
    // The path stays the same even when the content changed, so the new picture replaces the old
    // file. The colour is therefore checked both in the bitmap delivered and in the file on disk.
    QCOMPARE(answers.path(), stored);
    const QColor expected = changed ? QColor(Qt::blue) : QColor(Qt::red);
    QCOMPARE(answers.img()->pixelColor(2, 2), expected);
    QCOMPARE(QImage(stored).pixelColor(2, 2), expected);
}

void TestZRImageCacheStore::staleIsShownThenRevalidated_data()
{
    QTest::addColumn<QByteArray>("cacheControl");
    QTest::addColumn<QByteArray>("expires");
    QTest::addColumn<bool>("changed");
    // The rows that are not stale all have a changed picture on the server, so they show the cache
    // trusting its copy even when a request would have brought something new.
    QTest::addColumn<bool>("stale");
    QTest::newRow("max-age=0, changed") << QByteArray("max-age=0") << QByteArray() << true << true;
    QTest::newRow("no-cache, unchanged") << QByteArray("no-cache") << QByteArray() << false << true;
    QTest::newRow("Expires in the past") << QByteArray() << QByteArray("Thu, 01 Jan 1970 00:00:00 GMT") << true << true;
    // "0" is not a valid HTTP date, and a value like this has to count as already expired, not as
    // a missing header.
    QTest::newRow("malformed Expires") << QByteArray() << QByteArray("0") << true << true;
    // Expires alone would make this copy stale, as two rows above. The max-age of an hour takes
    // precedence, so no request may follow.
    QTest::newRow("max-age wins over Expires") << QByteArray("public, max-age=3600")
                                               << QByteArray("Thu, 01 Jan 1970 00:00:00 GMT") << true << false;
    QTest::newRow("Expires in the future") << QByteArray() << QByteArray("Fri, 31 Dec 9999 23:59:59 GMT") << true << false;
    QTest::newRow("nothing said: never stale") << QByteArray() << QByteArray() << true << false;
}

void TestZRImageCacheStore::staleIsShownThenRevalidated()
{
    QFETCH(QByteArray, cacheControl);
    QFETCH(QByteArray, expires);
    QFETCH(bool, changed);
    QFETCH(bool, stale);
    CacheFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route route;
    route.body = ImagesTest::encode(ImagesTest::solid(8, 8, Qt::red));
    route.contentType = "image/png";
    route.etag = "\"one\"";
    route.cacheControl = cacheControl;
    route.expires = expires;
    fx.server.setRoute(QStringLiteral("/s.png"), route);
    const QString url = fx.server.url(QStringLiteral("/s.png"));
    const QString stored = fetch(fx.manager.get(), url);
    QVERIFY(!stored.isEmpty());
    if (changed) {
        route.body = ImagesTest::encode(ImagesTest::solid(8, 8, Qt::blue));
        route.etag = "\"two\"";
        fx.server.setRoute(QStringLiteral("/s.png"), route);
    }

    Answers answers(fx.manager.get());
    // Many queries at once: each names the stored (old) picture at once, one revalidation runs.
    for (int i = 0; i < 20; ++i)
        QCOMPARE(fx.manager->queryImage(url), stored);
    QCOMPARE(QImage(stored).pixelColor(2, 2), QColor(Qt::red));
    // A fresh copy must cause no traffic. The 200 ms give a wrong revalidation time to reach the
    // server; the one request counted is the original fetch.
    if (!stale) {
        QTest::qWait(200);
        QCOMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 1);
        return;
    }
    QTRY_COMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 2);
    QCOMPARE(fx.server.lastRequestHeader(QStringLiteral("/s.png"), "If-None-Match"), QByteArray("\"one\""));
    const QColor renewed = changed ? QColor(Qt::blue) : QColor(Qt::red);
    // A changed picture shows up as new pixels in the stored file. An unchanged one leaves the
    // file as it is, so the 304 counted by the server is the sign that revalidation took place.
    if (changed)
        QTRY_COMPARE(QImage(stored).pixelColor(2, 2), renewed);
    else
        QTRY_COMPARE(fx.server.notModifiedCount(QStringLiteral("/s.png")), 1);
    // The pause lets surplus requests arrive before they are counted: one fetch and one
    // revalidation make 2, where a request for each query would make 21.
    QTest::qWait(100);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 2); // one revalidation for all 20
    QCOMPARE(answers.kinds(), QStringList()); // nobody asked: nothing is broadcast
    QCOMPARE(QImage(fx.manager->queryImage(url)).pixelColor(2, 2), renewed);
    // Still stale (the server grants no lifetime): that query started one more, and only one.
    QTRY_COMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 3);
    QTest::qWait(100);
    QCOMPARE(fx.server.requestCount(QStringLiteral("/s.png")), 3);
}

void TestZRImageCacheStore::noStoreIsNotKept()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    ImagesHttpServer::Route route;
    route.body = ImagesTest::encode(ImagesTest::solid(8, 8, Qt::red));
    route.contentType = "image/png";
    fx.server.setRoute(QStringLiteral("/n.png"), route);
    const QString url = fx.server.url(QStringLiteral("/n.png"));
    QVERIFY(!fetch(fx.manager.get(), url).isEmpty()); // kept the first time

    route.body = ImagesTest::encode(ImagesTest::solid(8, 8, Qt::green));
    route.cacheControl = "private, no-store";
    fx.server.setRoute(QStringLiteral("/n.png"), route);
    // Round 0 skips the cache, and the no-store answer must also remove the copy kept earlier.
    // Round 1 allows the cache, but finds nothing there and has to ask the server again.
    for (int round = 0; round < 2; ++round) {
        Answers answers(fx.manager.get());
        fx.manager->requestImage(url, round == 0, true);
        QTRY_COMPARE(answers.kinds().size(), 2);
        QCOMPARE(answers.kinds(), (QStringList{"ready", "data"}));
        QCOMPARE(answers.img()->pixelColor(2, 2), QColor(Qt::green));
        // The control can still load the file it is given, but it is not the cache's.
        QVERIFY(!answers.path().startsWith(fx.cacheDir()));
        QCOMPARE(QImage(answers.path()).pixelColor(2, 2), QColor(Qt::green));
        QCOMPARE(fx.manager->queryImage(url), QString());
        QCOMPARE(picturesIn(fx.cacheDir()), QStringList());
        QCOMPARE(fx.manager->cacheSize(), 0);
    }
    // The first fetch and the two rounds make 3. The queries in between found nothing and must not
    // have started a download of their own.
    QCOMPARE(fx.server.requestCount(QStringLiteral("/n.png")), 3);
}

void TestZRImageCacheStore::decodedOncePerUnchangedFile()
{
    CacheFixture fx;
    QVERIFY(fx.started);
    fx.server.setFile(QStringLiteral("/m.png"), ImagesTest::encode(ImagesTest::solid(16, 16, Qt::red)), "image/png");
    const QString url = fx.server.url(QStringLiteral("/m.png"));
    Answers answers(fx.manager.get());
    fx.manager->requestImage(url, false, true);
    QTRY_COMPARE(answers.kinds().size(), 2);
    const QString stored = answers.path();

    // The manager's decoding and ten later loads share one bitmap: one decode.
    const qint64 key = answers.img()->cacheKey();
    // Copies of a QImage that share their data have the same cacheKey(), while a fresh decoding
    // gets a new one. Equal keys therefore prove that the file was not decoded again.
    for (int i = 0; i < 10; ++i)
        QCOMPARE(fx.manager->loadImage(stored).cacheKey(), key);
    // With EXIF orientation applied it is another bitmap, also decoded once.
    const qint64 oriented = fx.manager->loadImage(stored, true).cacheKey();
    QVERIFY(oriented != key);
    QCOMPARE(fx.manager->loadImage(stored, true).cacheKey(), oriented);

    // A newer file is decoded again.
    QVERIFY(ImagesTest::solid(16, 16, Qt::blue).save(stored, "PNG"));
    QFile touched(stored);
    QVERIFY(touched.open(QIODevice::ReadWrite));
    // Two small pictures of one colour may have the same file size, and both writes may fall into
    // the same tick of the clock. A time five seconds ahead makes the change visible for certain.
    QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    touched.close();
    const QImage renewed = fx.manager->loadImage(stored);
    QVERIFY(renewed.cacheKey() != key);
    QCOMPARE(renewed.pixelColor(3, 3), QColor(Qt::blue));

    // Within the budget a bitmap nobody holds stays; without one it goes at the next insertion.
    QTemporaryDir dir;
    const QString a = dir.path() + QStringLiteral("/a.png");
    const QString b = dir.path() + QStringLiteral("/b.png");
    QVERIFY(ImagesTest::solid(64, 64, Qt::green).save(a));
    QVERIFY(ImagesTest::solid(64, 64, Qt::green).save(b));
    for (qint64 budget : {qint64(64) * 1024 * 1024, qint64(0)}) {
        fx.manager->setMaxMemoryCacheSize(budget);
        // The returned image is a temporary that dies with this statement, so from here on only
        // the cache can hold the bitmap. With budget 0, loading b must push it out and the next
        // load of a gets a new key.
        const qint64 first = fx.manager->loadImage(a).cacheKey();
        fx.manager->loadImage(b);
        QCOMPARE(fx.manager->loadImage(a).cacheKey() == first, budget > 0);
    }
    QCOMPARE(fx.manager->loadImage(dir.path() + QStringLiteral("/none.png")), QImage());

    // Bitmaps held by their users cost the budget nothing while held; once let go, they
    // count again and the oldest go, also when the cache is far over the budget in held
    // bitmaps and the later insertions are held too.
    const qint64 one = 64 * 64 * 4;
    // A 64 by 64 bitmap takes 16384 bytes at 4 bytes a pixel, so the budget of 49152 has room for
    // exactly three.
    fx.manager->setMaxMemoryCacheSize(3 * one);
    QStringList paths;
    for (int i = 0; i < 80; ++i) {
        paths << dir.path() + QStringLiteral("/h%1.png").arg(i);
        QVERIFY(ImagesTest::solid(64, 64, QColor(i, 0, 0)).save(paths.last()));
    }
    // Holding 40 bitmaps takes 655360 bytes, more than thirteen times the budget. The list shares
    // their data with the cache, which is what marks them as in use.
    QList<QImage> held;
    QList<qint64> keys;
    for (int i = 0; i < 40; ++i) {
        held << fx.manager->loadImage(paths.at(i));
        keys << held.last().cacheKey();
    }
    for (int i = 0; i < 40; ++i) // all kept while held, whatever the budget
        QCOMPARE(fx.manager->loadImage(paths.at(i)).cacheKey(), keys.at(i));
    held.clear();
    QList<QImage> later;
    // These 40 are held as well, so they cost the budget nothing. Their insertions are the
    // occasion at which the first 40, now let go, must be trimmed.
    for (int i = 40; i < 80; ++i)
        later << fx.manager->loadImage(paths.at(i));
    // The check is "at most 3" because the loop itself disturbs the cache: each picture that had
    // gone is decoded and inserted again, and that can push out one that was still kept.
    int stillKept = 0;
    for (int i = 0; i < 40; ++i) {
        if (fx.manager->loadImage(paths.at(i)).cacheKey() == keys.at(i))
            ++stillKept;
    }
    QVERIFY2(stillKept <= 3, qPrintable(QStringLiteral("%1 let-go bitmaps kept").arg(stillKept)));
}

void TestZRImageCacheStore::writeFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("statusCode");
    QTest::addColumn<int>("libCode");
    // The status is 200 because the headers arrived before the connection broke. Only the library
    // code tells this from the write faults, which also report 200.
    QTest::newRow("server closes mid-body") << "midbody" << 200 << int(QNetworkReply::RemoteHostClosedError);
    QTest::newRow("304 without a stored copy") << "304" << 304 << int(ZRImageCacheManager::NotModifiedWithoutCopyError);
    QTest::newRow("cache directory made read-only") << "readonly" << 200 << int(ZRImageCacheManager::CacheWriteError);
    QTest::newRow("disk full") << "full" << 200 << int(ZRImageCacheManager::CacheWriteError);
}

void TestZRImageCacheStore::writeFaults()
{
    // A stored picture is asked for again, skipping the cache, and the second fetch fails:
    // one error answer, the stored copy and the other pictures untouched, no half files.
    QFETCH(QString, fault);
    QFETCH(int, statusCode);
    QFETCH(int, libCode);
    // This comes before the fixture because threads inherit the capabilities of the thread that
    // starts them. Workers started earlier would keep root's override and write into the read-only
    // directory.
    WithoutPermissionOverride noOverride;
    if (fault == QLatin1String("readonly") && !noOverride.ok())
        QSKIP("cannot give up the permission override of root here");
    CacheFixture fx;
    QVERIFY(fx.started);
    const QByteArray kept = noisePng(24, 1);
    const QByteArray old = noisePng(24, 2);
    fx.server.setFile(QStringLiteral("/kept.png"), kept, "image/png");
    fx.server.setFile(QStringLiteral("/v.png"), old, "image/png");
    const QString keptFile = fetch(fx.manager.get(), fx.server.url(QStringLiteral("/kept.png")));
    const QString url = fx.server.url(QStringLiteral("/v.png"));
    const QString stored = fetch(fx.manager.get(), url);
    QVERIFY(!keptFile.isEmpty() && !stored.isEmpty());
    fx.manager.reset(new ZRImageCacheManager); // its index written; its worker threads start anew
    fx.manager->setCacheDirectory(fx.cacheDir());
    // The snapshot is taken after the old manager wrote its index, so the index is part of it. Any
    // extra or missing file after the fault then shows as a difference.
    const QStringList before = filesIn(fx.cacheDir());
    const qint64 sizeBefore = fx.manager->cacheSize();

    ImagesHttpServer::Route route;
    route.body = noisePng(48, 3); // larger than the disk allows below
    route.contentType = "image/png";
    // The server announces twice the length it delivers, so the end of the connection comes when
    // half of the promised body is still missing.
    if (fault == QLatin1String("midbody"))
        route.declaredLength = route.body.size() * 2;
    else if (fault == QLatin1String("304"))
        route.status = 304;
    fx.server.setRoute(QStringLiteral("/v.png"), route);
    std::unique_ptr<FileSizeLimit> limit;
    // Without the write bit no file can be created, renamed or removed in the directory, while the
    // stored pictures can still be read.
    if (fault == QLatin1String("readonly"))
        QVERIFY(QFile::setPermissions(fx.cacheDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (fault == QLatin1String("full")) {
        // The new picture has 48 × 48 × 3 = 6912 bytes of raw noise and passes 4096 on its way to
        // disk. The pictures of side 24, with 1728, are well below.
        limit.reset(new FileSizeLimit(4096));
        QVERIFY(limit->ok());
    }
    Answers answers(fx.manager.get());
    fx.manager->requestImage(url, true, true);
    QTRY_VERIFY(!answers.kinds().isEmpty());
    // The error must be the only answer, so a second one gets time to arrive before the list is
    // compared.
    QTest::qWait(100);
    // The fault is lifted before the checks, since a failing QCOMPARE leaves the function at once,
    // and the manager still writes its index when the fixture ends. In the other rows the pointer
    // is empty and this does nothing.
    limit.reset();
    QFile::setPermissions(fx.cacheDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(answers.kinds(), QStringList{QStringLiteral("error %1 %2").arg(statusCode).arg(libCode)});
    QCOMPARE(readFile(stored), old);
    QCOMPARE(readFile(keptFile), kept);
    QCOMPARE(filesIn(fx.cacheDir()), before);
    QCOMPARE(fx.manager->cacheSize(), sizeBefore);
    QCOMPARE(fx.manager->queryImage(url), stored);
}

void TestZRImageCacheStore::emptyUrlRefusalIsNoWarning()
{
    CacheFixture fx;
    // The capture starts after the fixture, so messages from setting it up are not counted among
    // the two lines expected below.
    TarnTest::LogCapture log;
    QSignalSpy errors(fx.manager.get(), &ZRImageCacheManager::imageReadyError);
    fx.manager->requestImage(QString(), false, true);
    fx.manager->requestImage(QStringLiteral("ftp://127.0.0.1/a.png"), false, true);
    QTRY_COMPARE(errors.count(), 2);
    // Argument 2 of the signal is the library code, after the URL and the status.
    QCOMPARE(errors.at(0).at(2).toInt(), int(ZRImageCacheManager::InvalidUrlError));
    const QStringList lines = log.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // The level depends on the reason: an empty URL is refused with a debug line, while a scheme
    // that is not supported gives a warning that names the URL.
    QVERIFY2(lines.at(0).contains(QLatin1String("DEBUG")) && lines.at(0).contains(QLatin1String(" refused")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QLatin1String("WARN")) && lines.at(1).contains(QLatin1String("ftp://")), qPrintable(lines.at(1)));
}

TARN_TEST_MAIN(TestZRImageCacheStore)
#include "tst_zrimagecachestore.moc"
