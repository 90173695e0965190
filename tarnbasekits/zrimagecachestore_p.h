// SPDX-License-Identifier: MIT
#ifndef ZRIMAGECACHESTORE_P_H
#define ZRIMAGECACHESTORE_P_H

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <list>

class QNetworkReply;

// The image cache manager's two stores: the files on disk with their use order and freshness
// records, and the decoded bitmaps in memory. Private to the base kit.
namespace ZRImageCacheStore {

// How long a stored picture may be shown without asking the server, and how to ask.
struct Freshness
{
    QByteArray etag;
    QByteArray lastModified;
    qint64 lifetime = -1;  // milliseconds the server granted; -1: it said nothing, never stale
    qint64 expiresAt = -1; // milliseconds since the epoch; -1: never
    bool noStore = false;  // the server asked not to keep the picture

    bool hasValidators() const { return !etag.isEmpty() || !lastModified.isEmpty(); }
    bool worthKeeping() const { return hasValidators() || lifetime >= 0; }
    bool isStale(qint64 now) const { return expiresAt >= 0 && now >= expiresAt; }
};

// The freshness a response grants, read from ETag, Last-Modified, Cache-Control (max-age,
// no-cache, no-store), Expires, Date and Age, counted from `now`.
Freshness freshnessOf(const QNetworkReply* reply, qint64 now);
// A 304 answer renews `stored`: what it says replaces, what it leaves out is kept.
Freshness renewed(const Freshness& stored, const Freshness& answer, qint64 now);

// Names of what the manager writes into its directory: "<40 hex digits>.<suffix>" for a
// picture, "<40 hex digits>.meta" for its freshness record, and the index file.
extern const char* const kKnownSuffixes[9];
extern const char kIndexFileName[];
bool isKnownSuffix(const QString& suffix);
/// Whether a URL scheme is one the manager downloads from: http or https.
bool isHttpScheme(const QString& scheme);
bool isPictureName(const QString& name);
bool isRecordName(const QString& name);
QString recordPath(const QString& dir, const QString& hash);

bool writeRecord(const QString& path, const QString& url, const Freshness& freshness);
bool readRecord(const QString& path, Freshness* freshness);
// Writes through a temporary file renamed over `path`, so a reader sees the old or the new
// content, never a part.
bool writeAtomically(const QString& path, const QByteArray& data);

// The pictures of one cache directory, by file name, in the order of their last use. Not
// thread-safe: the manager guards it with its mutex.
class DiskCache
{
public:
    struct Entry
    {
        qint64 size = 0;
        qint64 lastUse = 0;
        bool recordRead = false;
        Freshness freshness;
    };

    explicit DiskCache(const QString& dir);

    const QString& dir() const { return m_dir; }
    qint64 bytes() const { return m_bytes; }
    bool isDirty() const { return m_dirty; }
    void setClean() { m_dirty = false; }
    bool contains(const QString& fileName) const { return m_entries.contains(fileName); }

    // Marks the picture as just used; one found on disk that is not listed yet is added.
    void touch(const QString& fileName);
    // The picture's freshness, read from its record on first use.
    Freshness freshness(const QString& fileName);
    // A picture was (re)written; other files of the same hash are gone.
    void stored(const QString& fileName, qint64 size, const Freshness& freshness);
    void renewed(const QString& fileName, const Freshness& freshness);
    // Forgets every picture of `hash` (the files are removed by the caller or already gone).
    void forgetHash(const QString& hash);
    // Removes least recently used pictures, never one whose hash is protected, until the
    // pictures fit `budget` (0: no bound). Returns the paths removed.
    QStringList evict(qint64 budget, const QSet<QString>& protectedHashes);
    // Removes every file of the manager in the directory; returns the picture paths removed.
    QStringList clear();

    QByteArray serialize() const;

private:
    void load();
    void rebuildFromDirectory(const QHash<QString, qint64>& lastUses);
    qint64 tick();
    void removeEntry(const QString& fileName);

    QString m_dir;
    QHash<QString, Entry> m_entries;
    qint64 m_bytes = 0;
    qint64 m_clock = 0;
    bool m_dirty = false;
};

// Decoded bitmaps by (file, size, modification time, orientation), shared by everyone who
// decodes the same unchanged file. Thread-safe. The budget bounds the bitmaps the cache alone
// keeps alive: one still held elsewhere (shown by a control) costs it nothing, since its
// pixels exist anyway.
class DecodedCache
{
public:
    explicit DecodedCache(qint64 budget);

    qint64 budget() const;
    void setBudget(qint64 bytes);

    QImage find(const QString& path, bool autoTransform);
    void insert(const QString& path, bool autoTransform, const QImage& image);
    // Decodes through the cache: a hit costs a file status look-up, a miss one decode.
    QImage load(const QString& path, bool autoTransform);
    void forget(const QString& path);

private:
    // Where a kept bitmap is. Only the cache can hand a bitmap out (find(), load(), the
    // caller of insert()), so one that nobody held when last looked at and that has not been
    // handed out since is still held by nobody: the spares are exactly the bitmaps that
    // count against the budget, and their bytes are a running total.
    enum Place { Spare, Recent, Held };
    struct Item
    {
        QString key;
        QString path;
        QImage image;
        Place place = Recent;
    };
    using List = std::list<Item>;

    List& listOf(Place place);
    void moveLocked(List::iterator it, Place to);
    List::iterator eraseLocked(List::iterator it);
    // Sorts the bitmaps handed out since the last insertion into spares and held ones.
    void settleRecentLocked();
    // Evicts the oldest spares while they exceed the budget; with \a always, or after an
    // eighth of the cache's insertions (at least 16), first looks again at the held ones.
    void trimLocked(bool always);

    mutable QMutex m_mutex;
    List m_spare;  // held by nobody else, most recently used first
    List m_recent; // handed out since the last insertion
    List m_held;   // held elsewhere when last looked at
    QHash<QString, List::iterator> m_byKey;
    qint64 m_budget;
    qint64 m_spareBytes = 0;
    qint64 m_insertsSinceSweep = 0;
};

} // namespace ZRImageCacheStore

#endif // ZRIMAGECACHESTORE_P_H
