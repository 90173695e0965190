// SPDX-License-Identifier: MIT
#include "hostile_httpserver.h"

#include <QBuffer>
#include <QColor>
#include <QHostAddress>
#include <QImage>
#include <QImageWriter>
#include <QMutexLocker>
#include <QPainter>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <random>

namespace {

// The same numbers for the same seed and hop on every run and platform.
class Rng
{
public:
    // Multiplying by two large odd constants spreads neighbouring seeds and hops over the whole
    // 64-bit range. The unsigned arithmetic wraps, which is well defined. The hop counts from 1
    // here, so hop 0 also adds its share and seed 0 does not seed the engine with 0.
    Rng(quint64 seed, int hop)
        : m_engine(seed * 0x9E3779B97F4A7C15ULL + quint64(hop + 1) * 0xD1B54A32D192ED03ULL)
    {
    }
    // Gives 0 to n - 1, and 0 for n == 0 instead of dividing by zero. The plain remainder is
    // deliberate: the standard fixes the engine's output but not that of its distributions, which
    // differ between libraries.
    quint32 below(quint32 n) { return n == 0 ? 0 : quint32(m_engine() % n); }
    // Both ends are included: between(1, 64) is 1 + below(64). `hi` must not be less than `lo`,
    // and the width of the range has to fit an int.
    int between(int lo, int hi) { return lo + int(below(quint32(hi - lo + 1))); }
    bool chance(int percent) { return below(100) < quint32(percent); }
    QByteArray bytes(int n)
    {
        QByteArray b(n, Qt::Uninitialized);
        for (int i = 0; i < n; ++i)
            b[i] = char(m_engine() & 0xff);
        return b;
    }

private:
    std::mt19937_64 m_engine;
};

// The order is part of the behaviour. plan() draws a number below KindCount, kKindNames is indexed
// by it, and "/k/<number>/" URLs name it. Inserting or moving an entry changes the answer a seed
// stands for. Valid has to stay 0, because the "/r/" path redirects to "/k/0/".
enum Kind {
    Valid,
    WrongType,
    LyingLengthShort,
    LyingLengthLong,
    HugeContentLength,
    NoLength,
    Chunked,
    BrokenChunked,
    SplitHead,
    CloseMidHead,
    StallMidHead,
    CloseMidBody,
    StallMidBody,
    Redirect,
    AnyStatus,
    GarbledHead,
    RandomBody,
    Truncated,
    Corrupted,
    HugeDeclared,
    BigPicture,
    SvgBomb,
    SvgHugeViewBox,
    CloseAtOnce,
    KindCount
};

const char* const kKindNames[] = {"valid",          "wrong type",       "lying length (short)",
                                  "lying length (long)", "huge Content-Length", "no length",
                                  "chunked",        "broken chunking",  "head split in packets",
                                  "close mid-head", "stall mid-head",   "close mid-body",
                                  "stall mid-body", "redirect",         "any status",
                                  "garbled head",   "random body",      "truncated picture",
                                  "corrupted picture", "huge declared size", "big picture",
                                  "svg entity bomb", "svg huge viewBox", "close at once"};
// This checks only the number of names. Their order has to be kept in step with the enum by hand.
static_assert(sizeof(kKindNames) / sizeof(kKindNames[0]) == KindCount, "one name per kind");

// The checksum PNG demands at the end of each chunk. The bytes "IEND" alone give 0xAE426082, the
// value found at the end of PNG files.
quint32 crc32(const QByteArray& data)
{
    static quint32 table[256];
    // The initializer of a static local runs once, even when several threads arrive together, so
    // the table is complete before its first use.
    static const bool ready = [] {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320U ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        return true;
    }();
    Q_UNUSED(ready);
    quint32 c = 0xFFFFFFFFU;
    for (char ch : data)
        c = table[(c ^ quint8(ch)) & 0xff] ^ (c >> 8);
    return c ^ 0xFFFFFFFFU;
}

// Patches a number into bytes already there (little or big endian).
void put(QByteArray& b, int at, quint32 v, int size, bool bigEndian)
{
    // Bytes that would fall past the end are dropped, so the array never grows; `at` must not be
    // negative. With size 2, 0x1234 is written as 12 34 in big endian and as 34 12 in little
    // endian.
    for (int i = 0; i < size && at + i < b.size(); ++i) {
        const int shift = 8 * (bigEndian ? size - 1 - i : i);
        b[at + i] = char((v >> shift) & 0xff);
    }
}

QByteArray be32(quint32 v)
{
    QByteArray b(4, '\0');
    put(b, 0, v, 4, true);
    return b;
}

// The checksum covers the type and the data but not the length. An empty chunk is therefore 12
// bytes: length, type and checksum, 4 each.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    return be32(quint32(data.size())) + type + data + be32(crc32(type + data));
}

QImage pattern(Rng& r, int w, int h)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(int(r.below(256)), int(r.below(256)), int(r.below(256))));
    QPainter p(&img);
    // A second colour in the top left quarter keeps the picture from being uniform. At a width or
    // height of 1 the half is 0 and nothing is painted.
    p.fillRect(0, 0, w / 2, h / 2, QColor(int(r.below(256)), int(r.below(256)), int(r.below(256))));
    return img;
}

QByteArray encode(const QImage& img, const char* format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.write(img);
    return bytes;
}

// A 1 × 1 GIF; the sizes in the screen and image descriptors can be patched.
QByteArray gif(quint16 w = 1, quint16 h = 1)
{
    QByteArray b = QByteArray::fromHex("474946383961010001008000" "00ffffff000000" "21f90401000000002c"
                                       "000000000100010000" "0202440100" "3b");
    // GIF stores numbers in little endian, so 20000 (0x4E20) becomes the bytes 20 4E.
    put(b, 6, w, 2, false);
    put(b, 8, h, 2, false);
    const int descriptor = b.indexOf(',');
    put(b, descriptor + 5, w, 2, false);
    put(b, descriptor + 7, h, 2, false);
    return b;
}

// The type is the one that really fits the body. Faults that lie about the type put another in its
// place when they build the head.
struct Picture
{
    QByteArray body;
    QByteArray type;
};

Picture validPicture(Rng& r)
{
    // Sides start at 1, so the body is never empty. The faults that cut a body short rely on that
    // when they draw a position below its size.
    const int w = r.between(1, 64);
    const int h = r.between(1, 64);
    switch (r.below(5)) {
    case 0:
        return {encode(pattern(r, w, h), "png"), "image/png"};
    case 1:
        return {encode(pattern(r, w, h), "jpeg"), "image/jpeg"};
    case 2:
        return {encode(pattern(r, w, h), "bmp"), "image/bmp"};
    case 3:
        return {gif(), "image/gif"};
    default:
        // The colour is padded to six hex digits, so 255 becomes "0000ff" and the attribute stays
        // a valid colour.
        return {QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%1\" height=\"%2\" viewBox=\"0 0 %1 %2\">"
                               "<rect width=\"%1\" height=\"%2\" fill=\"#%3\"/></svg>")
                    .arg(w)
                    .arg(h)
                    .arg(r.below(0xffffff), 6, 16, QLatin1Char('0'))
                    .toLatin1(),
                "image/svg+xml"};
    }
}

// A picture whose header declares far more pixels than any limit allows.
Picture hugeDeclared(Rng& r)
{
    switch (r.below(5)) {
    case 0: {
        // Both sides are at least 40000, which makes 1.6 billion pixels or more. PNG stores them
        // in big endian, width first.
        QByteArray ihdr = be32(quint32(r.between(40000, 2000000000))) + be32(quint32(r.between(40000, 2000000000)));
        ihdr += QByteArray::fromHex("0806000000");
        // The chunk checksums are correct, so a decoder gets past them and has to judge the
        // declared size. The image data itself is random.
        return {QByteArray::fromHex("89504e470d0a1a0a") + pngChunk("IHDR", ihdr) + pngChunk("IDAT", r.bytes(64))
                    + pngChunk("IEND", QByteArray()),
                "image/png"};
    }
    case 1: {
        QByteArray jpeg = encode(pattern(r, 8, 8), "jpeg");
        // The baseline frame header starts with FF C0, followed by a two-byte length and one byte
        // of precision. That puts the height at offset 5 and the width at 7. Without this marker
        // the picture keeps its 8 by 8 size.
        const int sof = jpeg.indexOf("\xff\xc0");
        if (sof >= 0) {
            put(jpeg, sof + 5, quint32(r.between(30000, 65500)), 2, true);
            put(jpeg, sof + 7, quint32(r.between(30000, 65500)), 2, true);
        }
        return {jpeg, "image/jpeg"};
    }
    case 2:
        return {gif(quint16(r.between(20000, 65535)), quint16(r.between(20000, 65535))), "image/gif"};
    case 3: {
        QByteArray bmp = encode(pattern(r, 4, 4), "bmp");
        // In a BMP file with the usual info header the width is at offset 18 and the height at 22,
        // both 4 bytes in little endian.
        put(bmp, 18, quint32(r.between(100000, 2000000000)), 4, false);
        put(bmp, 22, quint32(r.between(100000, 2000000000)), 4, false);
        return {bmp, "image/bmp"};
    }
    default: {
        // WebP with an extended header: a canvas of up to 2^24 × 2^24.
        QByteArray vp8x = QByteArray::fromHex("00000000");
        // The format stores each side minus one in 24 bits, so 16777215 stands for 2^24 pixels.
        const quint32 w = quint32(r.between(100000, 16777215));
        const quint32 h = quint32(r.between(100000, 16777215));
        vp8x += QByteArray(1, char(w & 0xff)) + char((w >> 8) & 0xff) + char((w >> 16) & 0xff);
        vp8x += QByteArray(1, char(h & 0xff)) + char((h >> 8) & 0xff) + char((h >> 16) & 0xff);
        QByteArray chunk = "VP8X" + QByteArray::fromHex("0a000000") + vp8x + r.bytes(32);
        QByteArray riff = "RIFF" + QByteArray(4, '\0') + "WEBP" + chunk;
        // The RIFF size leaves out the first 8 bytes, and can be filled in only once everything is
        // joined. Here the whole is 62 bytes, so 54 is written.
        put(riff, 4, quint32(riff.size() - 8), 4, false);
        return {riff, "image/webp"};
    }
    }
}

// Each entity names the one below it ten times, so level n expands to 10^n copies of the 12
// characters in e0. Six levels already make 12 million characters and ten make 120 billion, from a
// document that stays small.
QByteArray svgBomb(Rng& r)
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY e0 \"lollollollol\">\n";
    const int levels = r.between(6, 10);
    for (int i = 1; i <= levels; ++i) {
        doc += "<!ENTITY e" + QByteArray::number(i) + " \"";
        for (int k = 0; k < 10; ++k)
            doc += "&e" + QByteArray::number(i - 1) + ";";
        doc += "\">\n";
    }
    doc += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\"><text>&e" + QByteArray::number(levels)
           + ";</text></svg>\n";
    return doc;
}

QByteArray svgHugeViewBox(Rng& r)
{
    // One form has an exponent and the other is the largest signed 32-bit number, so both float
    // and integer handling of the size are put to work.
    const QByteArray big = r.chance(50) ? "1e9" : "2147483647";
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + big + "\" height=\"" + big + "\" viewBox=\"0 0 " + big
           + " " + big + "\"><circle cx=\"5e8\" cy=\"5e8\" r=\"4e8\" fill=\"red\"/></svg>";
}

QByteArray reason(int status)
{
    return status == 200 ? "OK" : status / 100 == 3 ? "Moved" : status / 100 == 4 ? "Client Error" : "Status";
}

// Ends with the empty line that closes a head, so callers append the body directly. Header lines
// are passed without their line break.
QByteArray head(int status, const QList<QByteArray>& headers)
{
    QByteArray h = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason(status) + "\r\n";
    for (const QByteArray& line : headers)
        h += line + "\r\n";
    return h + "\r\n";
}

// Cuts the body into pieces of 1 to 4096 bytes, each led by its size in hex, so 4096 is announced
// as "1000". An empty body yields just the closing chunk. That chunk is 5 bytes long, which the
// "no last chunk" fault counts on.
QByteArray chunked(Rng& r, const QByteArray& body)
{
    QByteArray out;
    int at = 0;
    while (at < body.size()) {
        const int n = qMin(body.size() - at, r.between(1, 4096));
        out += QByteArray::number(n, 16) + "\r\n" + body.mid(at, n) + "\r\n";
        at += n;
    }
    return out + "0\r\n\r\n";
}

} // namespace

HostileHttpServer::HostileHttpServer(QObject* parent)
    : QObject(parent)
{
}

// Connections still open are dropped before the servers that own the sockets go away.
HostileHttpServer::~HostileHttpServer()
{
    stop();
}

bool HostileHttpServer::start(int count)
{
    {
        // A port nobody listens on, for redirects that lead nowhere.
        QTcpServer probe;
        // Port 0 lets the system pick a free port. The probe closes at the end of this block, and
        // only the number is kept for the redirect that has to be refused.
        if (!probe.listen(QHostAddress::LocalHost, 0))
            return false;
        m_closedPort = probe.serverPort();
    }
    for (int i = 0; i < count; ++i) {
        auto* server = new QTcpServer(this);
        // On failure the servers already opened keep listening until stop() or destruction.
        if (!server->listen(QHostAddress::LocalHost, 0))
            return false;
        connect(server, &QTcpServer::newConnection, this, [this, server]() { handleNewConnection(server); });
        m_servers << server;
        m_ports << server->serverPort();
    }
    return true;
}

void HostileHttpServer::stop()
{
    for (QTcpServer* server : qAsConst(m_servers)) {
        // Listening ends first, so no new connection comes in while the open ones are aborted.
        // abort() throws away unsent data, so a stalled answer cannot hold up the shutdown.
        server->close();
        for (QTcpSocket* socket : server->findChildren<QTcpSocket*>())
            socket->abort();
    }
}

QString HostileHttpServer::url(quint64 seed) const
{
    // The seed picks the port, so one seed keeps its URL for as long as the server runs: with 3
    // ports, seed 7 goes to index 1. Without any port the URL gets port 0. The last path part is
    // the hop, starting at 0.
    const quint16 port = m_ports.isEmpty() ? 0 : m_ports.at(int(seed % quint64(m_ports.size())));
    return QStringLiteral("http://127.0.0.1:%1/h/%2/0").arg(port).arg(seed);
}

QString HostileHttpServer::urlOnFirstPort(const QString& path) const
{
    // The path has to bring its own leading slash.
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_ports.value(0)).arg(path);
}

bool HostileHttpServer::delivered(quint64 seed, QByteArray* body) const
{
    // finishAnswer() fills this map under the same lock, so a caller on another thread gets a
    // whole copy. Until a body has been recorded for the seed, the result is false and `body`
    // stays untouched.
    QMutexLocker lock(&m_mutex);
    const auto it = m_delivered.constFind(seed);
    if (it == m_delivered.constEnd())
        return false;
    *body = it.value();
    return true;
}

HostileHttpServer::Answer HostileHttpServer::plan(quint64 seed, int hop, int fault) const
{
    // All choices come from this one generator, so the same seed, hop and ports give the same
    // answer again. describe() relies on it to name what was sent without any record. Adding or
    // moving a draw changes the answers that follow from it.
    Rng r(seed, hop);
    // The first hop is any fault; a hop reached by a redirect is mostly a valid picture.
    int kind = (hop == 0 || r.chance(30)) ? int(r.below(KindCount)) : int(Valid);
    // A number outside the table leaves the drawn kind in place. The draw has already happened by
    // then, so forcing a fault does not shift the later numbers.
    if (fault >= 0 && fault < KindCount)
        kind = fault;
    Answer a;
    a.fault = QString::fromLatin1(kKindNames[kind]);

    // How a well-framed answer ends: announced close, silent close, or kept alive.
    const int ending = int(r.below(3));
    QList<QByteArray> connection;
    if (ending == 0)
        connection << "Connection: close";
    // Builds an answer that goes out in one step with a correct Content-Length. An empty type
    // leaves the Content-Type header out. `delivers` tells finishAnswer() whether to record the
    // body for the seed.
    auto plain = [&a, &connection, ending](int status, const QByteArray& type, const QByteArray& body, bool delivers) {
        QList<QByteArray> headers = connection;
        if (!type.isEmpty())
            headers << "Content-Type: " + type;
        headers << "Content-Length: " + QByteArray::number(body.size());
        a.steps << Step{head(status, headers) + body, 0};
        a.keepAlive = ending == 2;
        a.close = !a.keepAlive;
        a.delivers = delivers;
        a.body = body;
    };
    auto hopPath = [seed, hop](int next) { return "/h/" + QByteArray::number(seed) + '/' + QByteArray::number(next); };
    // This is the choice of port made by url(), so it points back to the port the first request
    // went to. qMax keeps the remainder defined when there are no ports, and value() then yields
    // 0.
    const QByteArray here = "127.0.0.1:" + QByteArray::number(m_ports.value(int(seed % quint64(qMax(1, m_ports.size())))));
    // With few ports this is often the same port as `here`.
    const QByteArray other = "127.0.0.1:" + QByteArray::number(m_ports.value(int(r.below(quint32(qMax(1, m_ports.size()))))));

    switch (kind) {
    case Valid: {
        const Picture p = validPicture(r);
        // One answer in five has no type, so the client has to recognise the picture by its bytes.
        plain(200, r.chance(80) ? p.type : QByteArray(), p.body, true);
        break;
    }
    case WrongType: {
        const Picture p = validPicture(r);
        static const char* const types[] = {"text/html", "image/svg+xml", "image/png", "application/octet-stream",
                                            "image/", "image/jpeg; charset=\x01", "video/mp4"};
        // Only the label is wrong and the picture is whole, so the body still counts as delivered.
        // The 7 has to match the length of the list.
        plain(200, types[r.below(7)], p.body, true);
        break;
    }
    case LyingLengthShort: {
        const Picture p = validPicture(r);
        // Always less than the real size, possibly 0. A client that keeps to the header sees only
        // the first `told` bytes, and those are what is recorded. The announced close keeps it
        // from taking the surplus for the next answer.
        const int told = int(r.below(quint32(p.body.size())));
        a.steps << Step{head(200, {"Connection: close", "Content-Type: " + p.type, "Content-Length: " + QByteArray::number(told)})
                            + p.body,
                        0};
        a.delivers = true;
        a.body = p.body.left(told);
        break;
    }
    case LyingLengthLong: {
        const Picture p = validPicture(r);
        // The head promises 1 to 100000 bytes more than follow, so a client that counts is still
        // waiting when the last byte has been sent.
        a.steps << Step{head(200, {"Content-Type: " + p.type,
                                   "Content-Length: " + QByteArray::number(p.body.size() + r.between(1, 100000))})
                            + p.body,
                        0};
        break;
    }
    case HugeContentLength: {
        // The values aim at number parsing: one past the signed 32-bit range, the top of the
        // signed 64-bit range, one too long for 64 bits, a negative one and a hexadecimal one.
        static const char* const lengths[] = {"1000000000000", "9223372036854775807", "99999999999999999999999",
                                              "-1", "2147483648", "0x100", "33554433"};
        const Picture p = validPicture(r);
        a.steps << Step{head(200, {"Content-Type: " + p.type, QByteArray("Content-Length: ") + lengths[r.below(7)]})
                            + p.body,
                        0};
        break;
    }
    case NoLength: {
        // The body ends where the connection does; sometimes far beyond any download limit.
        QByteArray body = r.chance(70) ? validPicture(r).body : r.bytes(r.between(1, 3 * 1024 * 1024));
        a.steps << Step{head(200, {"Content-Type: image/png"}), 0};
        // Pieces of 256 KiB let the client give up in between. The largest body, 3 MiB, takes 12
        // steps.
        for (int at = 0; at < body.size(); at += 256 * 1024)
            a.steps << Step{body.mid(at, 256 * 1024), 0};
        a.delivers = true;
        a.body = body;
        break;
    }
    case Chunked: {
        const Picture p = validPicture(r);
        a.steps << Step{head(200, connection + QList<QByteArray>{"Content-Type: " + p.type, "Transfer-Encoding: chunked"}), 0};
        // The body follows in a step of its own, up to 20 ms after the head, so the client has to
        // cope with a head that arrives alone.
        a.steps << Step{chunked(r, p.body), r.between(0, 20)};
        a.keepAlive = ending == 2;
        a.close = !a.keepAlive;
        a.delivers = true;
        a.body = p.body;
        break;
    }
    case BrokenChunked: {
        const Picture p = validPicture(r);
        QByteArray body = chunked(r, p.body);
        switch (r.below(5)) {
        case 0: // a size larger than the chunk, then the end
            body = QByteArray::number(p.body.size() + 5000, 16) + "\r\n" + p.body + "\r\n0\r\n\r\n";
            break;
        case 1:
            body = "zz\r\n" + p.body + "\r\n0\r\n\r\n";
            break;
        case 2: // no last chunk
            // Takes off exactly the closing "0" chunk that chunked() appended, so every real chunk
            // is still complete.
            body.chop(5);
            break;
        case 3:
            // Eighteen hex digits are 72 bits, more than a 64-bit size can hold.
            body = "ffffffffffffffffff\r\n" + p.body;
            break;
        default:
            body = "-10\r\n" + p.body + "\r\n0\r\n\r\n";
            break;
        }
        a.steps << Step{head(200, {"Content-Type: " + p.type, "Transfer-Encoding: chunked"}) + body, 0};
        break;
    }
    case SplitHead: {
        const Picture p = validPicture(r);
        const QByteArray h = head(200, connection + QList<QByteArray>{"Content-Type: " + p.type,
                                                                      "Content-Length: " + QByteArray::number(p.body.size())});
        // Pieces of 1 to 8 bytes can split a header name or even a line break in two. mid()
        // shortens the last piece to what is left.
        for (int at = 0; at < h.size();) {
            const int n = r.between(1, 8);
            a.steps << Step{h.mid(at, n), r.between(0, 15)};
            at += n;
        }
        a.steps << Step{p.body, r.between(0, 15)};
        a.keepAlive = ending == 2;
        a.close = !a.keepAlive;
        a.delivers = true;
        a.body = p.body;
        break;
    }
    case CloseMidHead:
    case StallMidHead: {
        const Picture p = validPicture(r);
        const QByteArray h = head(200, {"Content-Type: " + p.type, "Content-Length: " + QByteArray::number(p.body.size())});
        // At least one byte is sent and at least one is held back, so the empty line ending the
        // head never arrives whole.
        a.steps << Step{h.left(r.between(1, h.size() - 1)), 0};
        a.stall = kind == StallMidHead;
        break;
    }
    case CloseMidBody:
    case StallMidBody: {
        const Picture p = validPicture(r);
        const QByteArray h = head(200, {"Content-Type: " + p.type, "Content-Length: " + QByteArray::number(p.body.size())});
        // Always below the full size, so at least one byte of the body is missing at this point.
        const int cut = int(r.below(quint32(p.body.size())));
        a.steps << Step{h + p.body.left(cut), 0};
        if (kind == StallMidBody && r.chance(50)) {
            // A pause, then the rest: whether it ends in time depends on the client's limit.
            a.steps << Step{p.body.mid(cut), r.between(100, 2500)};
            // If the client gives up during the pause, runStep() finds the socket closed and never
            // reaches the end, so nothing is recorded in spite of this flag.
            a.delivers = true;
            a.body = p.body;
        } else {
            a.stall = kind == StallMidBody;
        }
        break;
    }
    case Redirect: {
        static const int statuses[] = {301, 302, 303, 307, 308};
        const int status = statuses[r.below(5)];
        QByteArray location;
        // Each redirect leads to a higher hop, into a loop or nowhere. A hop sent back to itself
        // gets the same plan and so the same redirect, and only the client's own limit ends that
        // loop.
        switch (r.below(13)) {
        case 0:
            location = hopPath(hop + 1);
            break;
        case 1:
            location = "http://" + here + hopPath(hop + 1);
            break;
        case 2:
            location = "http://" + other + hopPath(hop + 1);
            break;
        case 3:
            location = "//" + other + hopPath(hop + 1);
            break;
        case 4: // to itself
            location = hopPath(hop);
            break;
        case 5: // back to the start
            location = hopPath(0);
            break;
        case 6:
            location = "http://127.0.0.1:" + QByteArray::number(m_closedPort) + hopPath(hop + 1);
            break;
        case 7:
            location = "ftp://" + here + hopPath(hop + 1);
            break;
        case 8:
            location = "https://" + here + hopPath(hop + 1);
            break;
        case 9:
            location = QByteArray();
            break;
        case 10:
            // The bracket of the IPv6 address is never closed, so this is not a valid URL.
            location = "http://[::1";
            break;
        case 11:
            location = "http://localhost:" + here.mid(10) + hopPath(hop + 1);
            break;
        default:
            // The query makes the URL look new, but handleReadyRead() cuts it off before reading
            // the path.
            location = hopPath(hop + 1) + "?again=" + QByteArray::number(r.below(1000));
            break;
        }
        QList<QByteArray> headers = connection;
        headers << "Location: " + location;
        const QByteArray body = r.chance(50) ? QByteArray("moved") : QByteArray();
        headers << "Content-Length: " + QByteArray::number(body.size());
        a.steps << Step{head(status, headers) + body, 0};
        a.keepAlive = ending == 2;
        a.close = !a.keepAlive;
        break;
    }
    case AnyStatus: {
        const int status = r.between(100, 599);
        const Picture p = validPicture(r);
        if (status < 200) {
            // An interim answer, then sometimes the real one.
            a.steps << Step{"HTTP/1.1 " + QByteArray::number(status) + " Interim\r\n\r\n", 0};
            if (r.chance(50)) {
                a.steps << Step{head(200, {"Connection: close", "Content-Type: " + p.type,
                                           "Content-Length: " + QByteArray::number(p.body.size())})
                                    + p.body,
                                r.between(0, 30)};
                a.delivers = true;
                a.body = p.body;
            }
        } else {
            // Answers with these statuses carry no body, so none is sent and none is recorded.
            const bool bodyless = status == 204 || status == 304 || status == 205;
            // No Location: even a 3xx is a final answer here.
            plain(status, p.type, bodyless ? QByteArray() : p.body, !bodyless);
        }
        break;
    }
    case GarbledHead: {
        const Picture p = validPicture(r);
        const QByteArray length = "Content-Length: " + QByteArray::number(p.body.size());
        QByteArray h;
        // Clients may reasonably accept or refuse several of these heads, so no body is recorded
        // for any of them.
        switch (r.below(8)) {
        case 0:
            h = "HTTP/1.1 2x0 OK\r\n" + length + "\r\n\r\n";
            break;
        case 1:
            h = "ICY 200 OK\r\n" + length + "\r\n\r\n";
            break;
        case 2:
            h = r.bytes(r.between(1, 200)) + "\r\n\r\n";
            break;
        case 3: // line feeds only
            h = "HTTP/1.1 200 OK\n" + length + "\nContent-Type: " + p.type + "\n\n";
            break;
        case 4:
            h = "HTTP/1.1 200 OK\r\nContent-Type " + p.type + "\r\n" + length + "\r\n\r\n";
            break;
        case 5:
            // The real length comes after up to 200000 bytes of padding, so a client that limits
            // its head may never get to it.
            h = "HTTP/1.1 200 OK\r\nX-Padding: " + QByteArray(r.between(1, 200000), 'a') + "\r\n" + length + "\r\n\r\n";
            break;
        case 6:
            // Two lengths that disagree: the client has to refuse the answer or choose one of
            // them.
            h = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n" + length + "\r\n\r\n";
            break;
        default:
            h = "HTTP/1.0 200 OK\r\nContent-Type: " + p.type + "\r\n\r\n";
            break;
        }
        a.steps << Step{h + p.body, 0};
        break;
    }
    case RandomBody: {
        static const char* const types[] = {"image/png", "image/jpeg", "image/gif", "image/webp", "image/svg+xml", ""};
        plain(200, types[r.below(6)], r.bytes(r.between(0, 65536)), true);
        break;
    }
    case Truncated: {
        const Picture p = r.chance(80) ? validPicture(r) : hugeDeclared(r);
        // At least one byte is kept. The inner qMax keeps the range valid for a body of a single
        // byte.
        plain(200, p.type, p.body.left(r.between(1, qMax(1, p.body.size() - 1))), true);
        break;
    }
    case Corrupted: {
        const Picture p = validPicture(r);
        QByteArray body = p.body;
        const int flips = r.between(1, 16);
        // Positions can repeat and a byte can be replaced by its own value, so up to 16 bytes
        // really change.
        for (int i = 0; i < flips && !body.isEmpty(); ++i)
            body[int(r.below(quint32(body.size())))] = char(r.below(256));
        plain(200, p.type, body, true);
        break;
    }
    case HugeDeclared: {
        const Picture p = hugeDeclared(r);
        plain(200, p.type, p.body, true);
        break;
    }
    case BigPicture: {
        // Near the fuzz's pixel limit, on either side of it; small to send, large to decode.
        const int side = r.chance(50) ? r.between(1500, 1990) : r.between(2100, 3000);
        QImage img(side, side, QImage::Format_RGB32);
        img.fill(QColor(int(r.below(256)), 0, 0));
        plain(200, "image/png", encode(img, "png"), true);
        break;
    }
    case SvgBomb:
        plain(200, r.chance(70) ? "image/svg+xml" : "", svgBomb(r), true);
        break;
    case SvgHugeViewBox:
        plain(200, "image/svg+xml", svgHugeViewBox(r), true);
        break;
    // No steps are added, so runStep() goes straight to finishAnswer(), which aborts the
    // connection.
    case CloseAtOnce:
    default:
        break;
    }
    return a;
}

int HostileHttpServer::faultCount()
{
    return KindCount;
}

// The name must match exactly, case included. The -1 for an unknown name is a value plan() takes
// as "no fault forced".
int HostileHttpServer::faultByName(const QString& name)
{
    for (int i = 0; i < KindCount; ++i) {
        if (name == QLatin1String(kKindNames[i]))
            return i;
    }
    return -1;
}

QString HostileHttpServer::faultName(int fault)
{
    return fault >= 0 && fault < KindCount ? QString::fromLatin1(kKindNames[fault]) : QString();
}

QString HostileHttpServer::describe(quint64 seed, int hops) const
{
    QStringList parts;
    for (int hop = 0; hop < hops; ++hop) {
        // Runs the same plan that answers the request, so the text matches what a client got
        // without anything being stored. Only a redirect leads on to another hop, so the list ends
        // at the first other fault.
        const Answer a = plan(seed, hop);
        parts << QStringLiteral("hop %1: %2").arg(hop).arg(a.fault);
        if (a.fault != QLatin1String("redirect"))
            break;
    }
    return parts.join(QStringLiteral(", "));
}

void HostileHttpServer::handleNewConnection(QTcpServer* server)
{
    // One signal can stand for several waiting connections, so the queue is emptied each time.
    while (QTcpSocket* socket = server->nextPendingConnection()) {
        ++m_connections;
        socket->setSocketOption(QAbstractSocket::LowDelayOption, 1); // split heads stay split
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // Both maps use the socket's address as their key. The entries have to go with the socket,
        // since a later one may be given the same address.
        connect(socket, &QObject::destroyed, this, [this, socket]() {
            m_answers.remove(socket);
            m_seeds.remove(socket);
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { handleReadyRead(socket); });
    }
}

void HostileHttpServer::handleReadyRead(QTcpSocket* socket)
{
    // The flag admits one request at a time on a connection. finishAnswer() clears it only for
    // answers that keep the connection open.
    if (socket->property("hostileBusy").toBool()) {
        // Answering, stalled, or a request after the answer: left unread until then.
        return;
    }
    // A head may arrive in several reads. The part received so far waits in the property and is
    // put in front of the new bytes until the empty line shows up.
    QByteArray request = socket->property("hostileHead").toByteArray() + socket->readAll();
    const int end = request.indexOf("\r\n\r\n");
    if (end < 0) {
        // A head that passes 256 KiB without ending costs the client its connection, so the buffer
        // cannot grow without bound.
        if (request.size() > 256 * 1024)
            socket->abort();
        else
            socket->setProperty("hostileHead", request);
        return;
    }
    // Whatever came after the empty line is kept as the start of the next request.
    socket->setProperty("hostileHead", request.mid(end + 4));
    socket->setProperty("hostileBusy", true);
    ++m_requests;

    const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
    // "GET /h/42/0 HTTP/1.1" gives the parts "", "h", "42" and "0", which is why a valid path has
    // 4 of them. value() returns an empty string for a missing part, so a malformed request line
    // ends in the 404 branch.
    const QList<QByteArray> path = line.value(1).split('?').value(0).split('/');
    bool seedOk = false;
    bool hopOk = false;
    quint64 seed = path.value(2).toULongLong(&seedOk);
    const int hop = path.value(3).toInt(&hopOk);
    Answer a;
    if (path.size() == 4 && path.value(1) == "h" && seedOk && hopOk && hop >= 0) {
        a = plan(seed, hop);
    } else if (path.size() == 5 && path.value(1) == "k" && path.value(3).toULongLong(&seedOk) > 0 && seedOk
               && path.value(4) == "0") {
        // In "/k/<fault>/<seed>/0" the seed sits one place further on, and the number read above
        // was the fault. A seed of 0 is not accepted in this form.
        seed = path.value(3).toULongLong();
        a = plan(seed, 0, path.value(2).toInt());
    } else if (path.size() == 3 && path.value(1) == "r" && seedOk) {
        a.fault = QStringLiteral("redirect to a valid picture");
        // Fault 0 is Valid, so the client always ends up at a sound picture after one redirect.
        a.steps << Step{head(302, {"Connection: close", "Location: /k/0/" + path.value(2) + "/0", "Content-Length: 0"}), 0};
    } else {
        a.fault = QStringLiteral("not found");
        a.steps << Step{head(404, {"Connection: close", "Content-Length: 9"}) + "not found", 0};
    }
    // Both entries have to be in place before the first step, as an answer without delays runs to
    // its end inside this call. On a kept connection they replace those of the request before.
    m_seeds.insert(socket, seed);
    m_answers.insert(socket, a);
    runStep(socket, 0);
}

void HostileHttpServer::runStep(QTcpSocket* socket, int step)
{
    const auto it = m_answers.constFind(socket);
    if (it == m_answers.constEnd())
        return;
    // Reached after the last step, or at once for an answer without steps.
    if (step >= it->steps.size()) {
        finishAnswer(socket);
        return;
    }
    const Step& s = it->steps.at(step);
    auto write = [this, socket, step]() {
        // The answer is looked up again because the client may have gone during the delay. In that
        // case the remaining steps are dropped and finishAnswer() is not called.
        const auto found = m_answers.constFind(socket);
        if (found == m_answers.constEnd() || socket->state() != QAbstractSocket::ConnectedState)
            return;
        socket->write(found->steps.at(step).bytes);
        // Hands the bytes to the system now, so that separate steps are not gathered into one
        // write.
        socket->flush();
        runStep(socket, step + 1);
    };
    if (s.delayMs > 0)
        QTimer::singleShot(s.delayMs, socket, write); // dies with the socket
    else
        write();
}

void HostileHttpServer::finishAnswer(QTcpSocket* socket)
{
    const Answer a = m_answers.value(socket);
    // The body is recorded before the connection is closed, so a client that waits for the close
    // to end its download finds the entry there. A second delivery for the same seed replaces the
    // first.
    if (a.delivers) {
        QMutexLocker lock(&m_mutex);
        m_delivered.insert(m_seeds.value(socket), a.body);
    }
    // The busy flag stays set, so further requests on this connection are not read either.
    if (a.stall)
        return; // silent until the client gives up
    if (a.keepAlive) {
        socket->setProperty("hostileBusy", false);
        // Bytes that arrived during the answer have already had their readyRead, and no new signal
        // comes for them, so the next request is started by hand. The zero timer lets the current
        // call chain unwind first.
        if (socket->bytesAvailable() > 0 || !socket->property("hostileHead").toByteArray().isEmpty())
            QTimer::singleShot(0, socket, [this, socket]() { handleReadyRead(socket); });
        return;
    }
    // abort() drops the connection on the spot. disconnectFromHost() first sends what is still
    // waiting to be written, which the other answers need.
    if (a.steps.isEmpty() && a.fault == QLatin1String("close at once"))
        socket->abort();
    else
        socket->disconnectFromHost();
}

HostileServerThread::HostileServerThread(int ports)
{
    m_thread.setObjectName(QStringLiteral("hostile http server"));
    // The thread has to run before the blocking call below, which would otherwise wait forever for
    // an event loop that never starts.
    m_thread.start();
    // Made without a parent, because an object with a parent cannot be moved to another thread.
    m_server = new HostileHttpServer;
    m_server->moveToThread(&m_thread);
    // start() runs in the server's thread, so the listening sockets are created where their events
    // are handled. The call blocks until the result is in m_started, so the ports are known once
    // the constructor returns.
    QMetaObject::invokeMethod(m_server, "start", Qt::BlockingQueuedConnection, Q_RETURN_ARG(bool, m_started),
                              Q_ARG(int, ports));
}

HostileServerThread::~HostileServerThread()
{
    HostileHttpServer* server = m_server;
    // Sockets and their timers have to be destroyed in the thread they live in. The blocking call
    // makes sure that is done before the event loop is told to quit.
    QMetaObject::invokeMethod(server, [server]() { delete server; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}
