// SPDX-License-Identifier: MIT
#include "zrimagecachestore_p.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QLocale>
#include <QMutexLocker>
#include <QNetworkReply>
#include <QSaveFile>

#include <algorithm>

namespace ZRImageCacheStore {

// Remembers downloaded pictures on disk and decoded bitmaps in memory. Response headers become a
// Freshness, which travels to a small text record beside each picture and is read back when first
// asked for. On disk, the directory decides which pictures exist, while the index file contributes
// only their use times, by which eviction picks the oldest. In memory, a bitmap moves between
// three lists according to whether anyone outside still shares its pixels, and only unshared ones
// are evicted. The byte totals are running sums, so an entry has to enter, leave or change list
// through the helpers that adjust them.
const char* const kKnownSuffixes[9] = {"png", "jpg", "jpeg", "gif", "bmp", "webp", "svg", "ico", "img"};
const char kIndexFileName[] = "tarn-images.index";

namespace {

const char kIndexHeader[] = "tarn-image-cache-index 1";
constexpr int kHashLength = 40; // hex digits of a SHA-1

// Upper-case digits are refused, so a file named with them is neither listed as a picture nor
// deleted by clear().
bool isHash(const QString& text)
{
    if (text.size() != kHashLength)
        return false;
    for (const QChar c : text) {
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))))
            return false;
    }
    return true;
}

QString hashOf(const QString& fileName)
{
    return fileName.left(kHashLength);
}

// An HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT"); invalid when it is anything else.
QDateTime parseHttpDate(const QByteArray& value)
{
    // The C locale keeps day and month names English whatever the user's language is.
    const QString text = QString::fromLatin1(value).trimmed();
    QDateTime date = QLocale::c().toDateTime(text, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'"));
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::RFC2822Date);
    // The pattern matches GMT as plain text, which leaves the parsed time marked as local. This
    // relabels it without shifting the clock digits: 08:49:37 stays 08:49:37, now in UTC.
    if (date.isValid())
        date.setTimeSpec(Qt::UTC);
    return date;
}

qint64 ageSeconds(const QNetworkReply* reply)
{
    bool ok = false;
    const qint64 age = reply->rawHeader("Age").trimmed().toLongLong(&ok);
    return ok && age > 0 ? age : 0;
}

} // namespace

// The lifetime is settled in steps: Cache-Control first, Expires only if that set nothing, then
// the deduction for Age. When neither header speaks it stays -1, and so does expiresAt, which
// isStale() reads as never stale.
Freshness freshnessOf(const QNetworkReply* reply, qint64 now)
{
    Freshness f;
    f.etag = reply->rawHeader("ETag").trimmed();
    f.lastModified = reply->rawHeader("Last-Modified").trimmed();
    bool ruled = false; // Cache-Control set the lifetime; Expires is then ignored
    const QList<QByteArray> directives = reply->rawHeader("Cache-Control").toLower().split(',');
    for (const QByteArray& raw : directives) {
        const QByteArray d = raw.trimmed();
        if (d == "no-store") {
            f.noStore = true;
        } else if (d == "no-cache") {
            // Unlike max-age, this does not look at `ruled`, so no-cache wins in either order:
            // "max-age=600, no-cache" ends at 0. Among several max-age values the first one
            // counts.
            f.lifetime = 0;
            ruled = true;
        } else if (d.startsWith("max-age=") && !ruled) {
            bool ok = false;
            // The bound of a hundred years is applied in seconds, before the multiplication by
            // 1000, so a huge value cannot overflow. A number too long for 64 bits fails to parse
            // and gives 0.
            const qint64 seconds = d.mid(8).trimmed().toLongLong(&ok);
            // A malformed max-age makes the picture stale at once rather than fresh forever.
            f.lifetime = ok && seconds > 0 ? qMin(seconds, qint64(100) * 365 * 24 * 3600) * 1000 : 0;
            ruled = true;
        }
    }
    // Expires is measured against the server's own Date, so a wrong local clock does not distort
    // the lifetime: Date 12:00:00 and Expires 12:10:00 give 600000 ms. An unreadable Expires
    // counts as already past.
    if (!ruled && reply->hasRawHeader("Expires")) {
        const QDateTime expires = parseHttpDate(reply->rawHeader("Expires"));
        const QDateTime date = parseHttpDate(reply->rawHeader("Date"));
        const qint64 from = date.isValid() ? date.toMSecsSinceEpoch() : now;
        f.lifetime = expires.isValid() ? qMax(qint64(0), expires.toMSecsSinceEpoch() - from) : 0;
    }
    // Time already spent in caches along the way is used up: max-age=600 with Age 100 leaves
    // 500000 ms. The test keeps -1 out of the subtraction, where the clamp would turn "said
    // nothing" into "stale now".
    if (f.lifetime > 0)
        f.lifetime = qMax(qint64(0), f.lifetime - ageSeconds(reply) * 1000);
    f.expiresAt = f.lifetime >= 0 ? now + f.lifetime : -1;
    return f;
}

// The stored lifetime is a duration, so it can be counted afresh from `now`: with 600000 ms stored
// and an answer silent about caching, the picture is fresh for another ten minutes. noStore comes
// from the answer alone.
Freshness renewed(const Freshness& stored, const Freshness& answer, qint64 now)
{
    Freshness f = answer;
    if (f.etag.isEmpty())
        f.etag = stored.etag;
    if (f.lastModified.isEmpty())
        f.lastModified = stored.lastModified;
    if (f.lifetime < 0)
        f.lifetime = stored.lifetime;
    f.expiresAt = f.lifetime >= 0 ? now + f.lifetime : -1;
    return f;
}

bool isHttpScheme(const QString& scheme)
{
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

bool isKnownSuffix(const QString& suffix)
{
    for (const char* known : kKnownSuffixes) {
        if (suffix == QLatin1String(known))
            return true;
    }
    return false;
}

// The length test comes first so that at(40) is within the name. Since "meta" is not a known
// suffix, no name is both a picture and a record, and extra text after the suffix disqualifies a
// name too.
bool isPictureName(const QString& name)
{
    return name.size() > kHashLength + 1 && name.at(kHashLength) == QLatin1Char('.') && isHash(hashOf(name))
           && isKnownSuffix(name.mid(kHashLength + 1));
}

bool isRecordName(const QString& name)
{
    return name.size() == kHashLength + 5 && name.endsWith(QLatin1String(".meta")) && isHash(hashOf(name));
}

QString recordPath(const QString& dir, const QString& hash)
{
    return dir + QLatin1Char('/') + hash + QLatin1String(".meta");
}

// The steps stop at the first failure. Without commit(), QSaveFile discards its temporary file and
// whatever stood at `path` remains.
bool writeAtomically(const QString& path, const QByteArray& data)
{
    QSaveFile file(path);
    // The explicit flush matters: commit() does not notice a final flush that wrote only a
    // part (a full disk), and would rename the cut file into place.
    return file.open(QIODevice::WriteOnly) && file.write(data) == data.size() && file.flush() && file.commit();
}

// readRecord() passes over the url line, and noStore is not written, so it reads back as false.
bool writeRecord(const QString& path, const QString& url, const Freshness& f)
{
    QByteArray data;
    data += "url " + url.toUtf8() + '\n';
    data += "etag " + f.etag + '\n';
    data += "last-modified " + f.lastModified + '\n';
    data += "lifetime " + QByteArray::number(f.lifetime) + '\n';
    data += "expires " + QByteArray::number(f.expiresAt) + '\n';
    return writeAtomically(path, data);
}

// Unknown keys are skipped and absent ones keep their defaults. A malformed number returns false
// with `f` already partly filled, so a caller must not use it then.
bool readRecord(const QString& path, Freshness* f)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *f = Freshness();
    const QList<QByteArray> lines = file.read(64 * 1024).split('\n');
    for (const QByteArray& line : lines) {
        // Without a space, left(-1) yields the whole line as key with an empty value. The empty
        // piece after the final newline is thus ignored, while a bare "lifetime" fails as a
        // number.
        const int space = line.indexOf(' ');
        const QByteArray key = line.left(space);
        const QByteArray value = space < 0 ? QByteArray() : line.mid(space + 1).trimmed();
        bool ok = true;
        if (key == "etag")
            f->etag = value;
        else if (key == "last-modified")
            f->lastModified = value;
        else if (key == "lifetime")
            f->lifetime = value.toLongLong(&ok);
        else if (key == "expires")
            f->expiresAt = value.toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

DiskCache::DiskCache(const QString& dir)
    : m_dir(dir)
{
    load();
}

// Strictly increasing, so two uses within one millisecond still have an order: with the clock at
// 1000 and the system time at 990, the result is 1001.
qint64 DiskCache::tick()
{
    // Wall-clock milliseconds, so that pictures found without an index entry (ordered by
    // their modification time) fall into the same order; never going back.
    m_clock = qMax(m_clock + 1, QDateTime::currentMSecsSinceEpoch());
    return m_clock;
}

// One bad line discards all the use times, not just its own, and marks the index for rewriting. A
// missing index is no error: the scan then falls back to modification times.
void DiskCache::load()
{
    QHash<QString, qint64> lastUses;
    QFile index(m_dir + QLatin1Char('/') + QLatin1String(kIndexFileName));
    if (index.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = index.readAll().split('\n');
        bool valid = !lines.isEmpty() && lines.first() == kIndexHeader;
        for (int i = 1; valid && i < lines.size(); ++i) {
            if (lines.at(i).isEmpty())
                continue;
            const QList<QByteArray> fields = lines.at(i).split(' ');
            bool ok = fields.size() == 2;
            const qint64 lastUse = ok ? fields.at(0).toLongLong(&ok) : 0;
            const QString name = ok ? QString::fromLatin1(fields.at(1)) : QString();
            valid = ok && lastUse >= 0 && isPictureName(name);
            if (valid)
                lastUses.insert(name, lastUse);
        }
        if (!valid) // a damaged index says nothing reliable: the directory alone decides
            lastUses.clear();
        m_dirty = !valid;
    }
    rebuildFromDirectory(lastUses);
}

void DiskCache::rebuildFromDirectory(const QHash<QString, qint64>& lastUses)
{
    const QFileInfoList files = QDir(m_dir).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QFileInfo& info : files) {
        const QString name = info.fileName();
        if (!isPictureName(name))
            continue;
        Entry entry;
        entry.size = info.size();
        const auto known = lastUses.constFind(name);
        if (known != lastUses.cend()) {
            entry.lastUse = *known;
        } else {
            entry.lastUse = info.lastModified().toMSecsSinceEpoch();
            m_dirty = true;
        }
        // Raising the clock to the newest use seen makes the next tick() later than every listed
        // picture, even if the system time was set back.
        m_clock = qMax(m_clock, entry.lastUse);
        m_bytes += entry.size;
        m_entries.insert(name, entry);
    }
    // Catches index lines whose file is gone. Files the index did not know have set the flag
    // above.
    if (m_entries.size() != lastUses.size())
        m_dirty = true;
}

void DiskCache::touch(const QString& fileName)
{
    auto it = m_entries.find(fileName);
    if (it == m_entries.end()) {
        const QFileInfo info(m_dir + QLatin1Char('/') + fileName);
        if (!info.isFile())
            return;
        it = m_entries.insert(fileName, Entry());
        it->size = info.size();
        m_bytes += it->size;
    }
    it->lastUse = tick();
    m_dirty = true;
}

Freshness DiskCache::freshness(const QString& fileName)
{
    const auto it = m_entries.find(fileName);
    if (it == m_entries.end())
        return Freshness();
    if (!it->recordRead) {
        // Set before reading, so a missing or damaged record costs one attempt and not one per
        // call. Such a picture gets the default Freshness, which never goes stale.
        it->recordRead = true;
        if (!readRecord(recordPath(m_dir, hashOf(fileName)), &it->freshness))
            it->freshness = Freshness();
    }
    return it->freshness;
}

void DiskCache::stored(const QString& fileName, qint64 size, const Freshness& freshness)
{
    // Comes first so that an overwritten picture is not counted twice: a 300-byte png replaced by
    // a 500-byte jpg of the same hash changes the total by 200. Only entries are dropped here, no
    // files.
    forgetHash(hashOf(fileName));
    Entry entry;
    entry.size = size;
    entry.lastUse = tick();
    entry.recordRead = true;
    entry.freshness = freshness;
    m_bytes += size;
    m_entries.insert(fileName, entry);
    m_dirty = true;
}

// The index stays clean, because it holds use times only; writing the record is left to the
// caller.
void DiskCache::renewed(const QString& fileName, const Freshness& freshness)
{
    const auto it = m_entries.find(fileName);
    if (it == m_entries.end())
        return;
    it->recordRead = true;
    it->freshness = freshness;
}

void DiskCache::removeEntry(const QString& fileName)
{
    const auto it = m_entries.find(fileName);
    if (it == m_entries.end())
        return;
    m_bytes -= it->size;
    m_entries.erase(it);
    m_dirty = true;
}

void DiskCache::forgetHash(const QString& hash)
{
    for (const char* suffix : kKnownSuffixes)
        removeEntry(hash + QLatin1Char('.') + QLatin1String(suffix));
}

// Protected or undeletable pictures are skipped, so the total may still exceed the budget
// afterwards. With sizes 40, 30 and 50 from the oldest and a budget of 90, removing the first
// leaves 80 and ends the loop.
QStringList DiskCache::evict(qint64 budget, const QSet<QString>& protectedHashes)
{
    QStringList removed;
    if (budget <= 0 || m_bytes <= budget)
        return removed;
    // A separate sorted list is needed also because removeEntry() changes m_entries during the
    // loop. Equal times are ordered by name.
    QList<QPair<qint64, QString>> order;
    order.reserve(m_entries.size());
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        order.append({it->lastUse, it.key()});
    std::sort(order.begin(), order.end());
    for (const auto& candidate : qAsConst(order)) {
        if (m_bytes <= budget)
            break;
        const QString hash = hashOf(candidate.second);
        if (protectedHashes.contains(hash))
            continue;
        const QString path = m_dir + QLatin1Char('/') + candidate.second;
        // A file that cannot be removed stays counted: the directory is what is really used.
        if (!QFile::remove(path) && QFileInfo::exists(path))
            continue;
        QFile::remove(recordPath(m_dir, hash));
        removeEntry(candidate.second);
        removed.append(path);
    }
    return removed;
}

// Works from the directory rather than m_entries, so records without a picture and unlisted
// pictures go too. Files with foreign names are left alone.
QStringList DiskCache::clear()
{
    QStringList removed;
    const QStringList names = QDir(m_dir).entryList(QDir::Files | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        const bool picture = isPictureName(name);
        if (!picture && !isRecordName(name) && name != QLatin1String(kIndexFileName))
            continue;
        const QString path = m_dir + QLatin1Char('/') + name;
        if (QFile::remove(path) && picture)
            removed.append(path);
        if (picture)
            removeEntry(name);
    }
    // Must follow the loop, since removeEntry() sets the flag.
    m_dirty = false; // the index file went with the rest
    return removed;
}

// Lines come in arbitrary hash order; the use time on each carries the order.
QByteArray DiskCache::serialize() const
{
    QByteArray data = QByteArray(kIndexHeader) + '\n';
    for (auto it = m_entries.cbegin(); it != m_entries.cend(); ++it)
        data += QByteArray::number(it->lastUse) + ' ' + it.key().toLatin1() + '\n';
    return data;
}

DecodedCache::DecodedCache(qint64 budget)
    : m_budget(budget)
{
}

qint64 DecodedCache::budget() const
{
    QMutexLocker lock(&m_mutex);
    return m_budget;
}

void DecodedCache::setBudget(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_budget = bytes;
    // Settling first lets bitmaps released since they were handed out count as spares, so a
    // smaller budget takes effect at once.
    settleRecentLocked();
    trimLocked(true);
}

namespace {

// Size and modification time are part of the key, so a rewritten file misses its old bitmap, which
// lingers until evicted or forgotten. An empty key means there is no such file.
QString decodedKey(const QString& path, bool autoTransform)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return QString();
    return path + QLatin1Char('\n') + QString::number(info.size()) + QLatin1Char('\n')
           + QString::number(info.lastModified().toMSecsSinceEpoch()) + (autoTransform ? QLatin1String("\nr") : QLatin1String());
}

} // namespace

QImage DecodedCache::find(const QString& path, bool autoTransform)
{
    const QString key = decodedKey(path, autoTransform);
    if (key.isEmpty())
        return QImage();
    QMutexLocker lock(&m_mutex);
    const auto it = m_byKey.constFind(key);
    if (it == m_byKey.cend())
        return QImage();
    moveLocked(*it, Recent); // handed out: whether it stays held is seen at the next insertion
    return (*it)->image;
}

void DecodedCache::insert(const QString& path, bool autoTransform, const QImage& image)
{
    const QString key = decodedKey(path, autoTransform);
    if (key.isEmpty() || image.isNull())
        return;
    QMutexLocker lock(&m_mutex);
    // Has to run before the new item is added: the caller still holds that image, so it would be
    // filed as held straight away.
    settleRecentLocked();
    const auto it = m_byKey.find(key);
    if (it != m_byKey.end()) {
        // The list item goes first, because its iterator is stored in the hash entry erased next.
        eraseLocked(*it);
        m_byKey.erase(it);
    }
    m_recent.push_front({key, path, image, Recent});
    m_byKey.insert(key, m_recent.begin());
    trimLocked(false);
}

// Decoding runs without the lock, so two threads may decode the same file at once; the later
// insertion replaces the earlier. A failed decode returns a null image that is not kept, and the
// next call tries again.
QImage DecodedCache::load(const QString& path, bool autoTransform)
{
    QImage image = find(path, autoTransform);
    if (!image.isNull())
        return image;
    QImageReader reader(path);
    if (autoTransform)
        reader.setAutoTransform(true);
    image = reader.read();
    insert(path, autoTransform, image);
    return image;
}

// Searches the lists by path because one file can have several items, for different orientations
// or earlier contents.
void DecodedCache::forget(const QString& path)
{
    QMutexLocker lock(&m_mutex);
    for (List* list : {&m_spare, &m_recent, &m_held}) {
        for (auto it = list->begin(); it != list->end();) {
            if (it->path == path) {
                m_byKey.remove(it->key);
                it = eraseLocked(it);
            } else {
                ++it;
            }
        }
    }
}

DecodedCache::List& DecodedCache::listOf(Place place)
{
    return place == Spare ? m_spare : place == Recent ? m_recent : m_held;
}

void DecodedCache::moveLocked(List::iterator it, Place to)
{
    if (it->place == Spare)
        m_spareBytes -= it->image.sizeInBytes();
    if (to == Spare)
        m_spareBytes += it->image.sizeInBytes();
    List& from = listOf(it->place);
    it->place = to;
    // splice() relinks the node without copying it, so the iterators kept in m_byKey stay valid.
    listOf(to).splice(listOf(to).begin(), from, it);
}

// Leaves m_byKey alone: each caller removes the key itself.
DecodedCache::List::iterator DecodedCache::eraseLocked(List::iterator it)
{
    if (it->place == Spare)
        m_spareBytes -= it->image.sizeInBytes();
    return listOf(it->place).erase(it);
}

void DecodedCache::settleRecentLocked()
{
    // From the oldest, so that the most recently handed out ends up first.
    while (!m_recent.empty()) {
        const auto it = std::prev(m_recent.end());
        // isDetached() is true when the cache's copy is the only one sharing the pixels.
        moveLocked(it, it->image.isDetached() ? Spare : Held);
    }
}

void DecodedCache::trimLocked(bool always)
{
    // Looking through all held bitmaps on each insertion would be slow in a large cache: 400
    // bitmaps give a sweep every 50 insertions, and fewer than 136 give one every 16.
    const qint64 sweepAfter = qMax<qint64>(16, qint64(m_byKey.size()) / 8);
    if (always || ++m_insertsSinceSweep >= sweepAfter) {
        // A held bitmap its holder let go of becomes a spare, as one just used.
        m_insertsSinceSweep = 0;
        for (auto it = m_held.end(); it != m_held.begin();) {
            --it;
            const auto current = it;
            if (current->image.isDetached()) {
                // Steps off the node before it moves; otherwise the loop would go on walking in
                // m_spare.
                ++it;
                moveLocked(current, Spare);
            }
        }
    }
    // The oldest spares go first.
    while (m_spareBytes > m_budget && !m_spare.empty()) {
        const auto it = std::prev(m_spare.end());
        // The key lives inside the item, so it is used before the item is erased.
        m_byKey.remove(it->key);
        eraseLocked(it);
    }
}

} // namespace ZRImageCacheStore
