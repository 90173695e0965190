// SPDX-License-Identifier: MIT
// The base kit's logger and the library's logging helper on top of it.
#include "tarntest.h"

#include <ilog4zmanager.h>
#include <zrlog_p.h>

#include <QRegularExpression>

#include <thread>
#include <vector>

// Checks the logger through the text it writes: each test opens a TarnTest::LogCapture, logs
// through the ZRLOG macros or by hand with makeLogData and pushLog, and compares what was
// captured. The tests share the single ILog4zManager instance, so a level changed in one of them
// would carry over to the next if cleanup() did not put it back.
class TestLogger : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this after each test function, also after a failed one, so the ERROR level
    // left by threshold() cannot swallow the INFO and WARN lines that other tests wait for.
    void cleanup() { ILog4zManager::getInstance()->setLoggerLevel(0, LOG_LEVEL_DEBUG); }
    void lineFormat();
    void threshold();
    void userTextIsNeverAFormat();
    void longTextIsTruncatedInsideTheBuffer();
    void recordInterface();
    void concurrentWritersKeepLinesWhole();
};

void TestLogger::lineFormat()
{
    TarnTest::LogCapture log;
    ZRLOG_WARN("<ZRImage> image resource does not exist: %s", "a.png");
    const QString text = log.text();
    // Anchored at both ends, so a second log line in the capture would fail the match too. The
    // source is expected as a bare file name, without its directory.
    const QRegularExpression re(QStringLiteral(
        "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} WARN \\[tst_logger\\.cpp:\\d+\\] "
        "<ZRImage> image resource does not exist: a\\.png\\n$"));
    QVERIFY2(re.match(text).hasMatch(), qPrintable(text));
}

void TestLogger::threshold()
{
    ILog4zManager* logger = ILog4zManager::getInstance();
    TarnTest::LogCapture log;
    QVERIFY(logger->setLoggerLevel(0, LOG_LEVEL_ERROR));
    QCOMPARE(logger->loggerLevel(0), int(LOG_LEVEL_ERROR));
    QVERIFY(!logger->prePushLog(0, LOG_LEVEL_WARN));
    QVERIFY(logger->prePushLog(0, LOG_LEVEL_FATAL));
    QVERIFY(!logger->prePushLog(1, LOG_LEVEL_FATAL)); // only logger 0 exists
    QVERIFY(!logger->setLoggerLevel(3, LOG_LEVEL_TRACE));
    ZRLOG_WARN("dropped");
    ZRLOG_ERROR("kept");
    const QString text = log.text();
    QVERIFY(!text.contains(QStringLiteral("dropped")));
    QVERIFY(text.contains(QStringLiteral("ERROR")));
    // One newline means one line: the dropped warning left no trace, not even an empty line.
    QCOMPARE(text.count(QLatin1Char('\n')), 1);
}

void TestLogger::userTextIsNeverAFormat()
{
    TarnTest::LogCapture log;
    // The text must come out unchanged, both percent signs of "%d%%" included. Formatted a second
    // time, "%%" would shrink to "%" and "%s" would read an argument that was never passed.
    const QByteArray user = "path %s with %n and %d%%";
    ZRLOG_ERROR("<ZRTest> %s", user.constData());
    QVERIFY2(log.text().contains(QStringLiteral("<ZRTest> path %s with %n and %d%%\n")), qPrintable(log.text()));
}

void TestLogger::longTextIsTruncatedInsideTheBuffer()
{
    TarnTest::LogCapture log;
    const QByteArray big(20000, 'x');
    ZRLOG_INFO("%s", big.constData());
    const QString text = log.text();
    // The first "] " closes the source location, so the content starts two characters after it.
    const int start = text.indexOf(QStringLiteral("] ")) + 2;
    const int content = text.size() - start - 1; // without the newline
    // One less than the buffer size, because the terminating zero takes the last byte.
    QCOMPARE(content, LOG4Z_LOG_BUF_SIZE - 1);
    QVERIFY(text.endsWith(QStringLiteral("x\n")));

    // Text appended after a writer already filled part of the buffer gets only what is free.
    ILog4zManager* logger = ILog4zManager::getInstance();
    LogData* rec = logger->makeLogData(0, LOG_LEVEL_INFO);
    // The length claims 50 bytes more than the buffer holds, and pushLog must still accept the
    // record.
    rec->_contentLen = LOG4Z_LOG_BUF_SIZE + 50; // a careless writer
    QVERIFY(logger->pushLog(rec, "f.cpp", 1));
}

void TestLogger::recordInterface()
{
    ILog4zManager* logger = ILog4zManager::getInstance();
    QVERIFY(logger);
    QCOMPARE(ILog4zManager::getInstance(), logger);
    TarnTest::LogCapture log;
    QVERIFY(logger->prePushLog(0, LOG_LEVEL_INFO));
    LogData* rec = logger->makeLogData(0, LOG_LEVEL_INFO);
    QCOMPARE(rec->_contentLen, 0);
    QCOMPARE(rec->_level, int(LOG_LEVEL_INFO));
    const char msg[] = "hello";
    // Copies six bytes, the terminating zero included, while _contentLen counts the five of the
    // text.
    memcpy(rec->_content, msg, sizeof msg);
    rec->_contentLen = 5;
    QVERIFY(logger->pushLog(rec, "/some/dir/source.cpp", 42));
    QVERIFY(!logger->pushLog(nullptr, "x", 1));
    QVERIFY2(log.text().contains(QStringLiteral(" INFO [source.cpp:42] hello\n")), qPrintable(log.text()));
    QCOMPARE(QString::fromLatin1(ILog4zManager::levelName(0)), QStringLiteral("TRACE"));
    QCOMPARE(QString::fromLatin1(ILog4zManager::levelName(6)), QStringLiteral("FATAL"));
    QCOMPARE(QString::fromLatin1(ILog4zManager::levelName(7)), QStringLiteral("UNKNOWN"));
}

void TestLogger::concurrentWritersKeepLinesWhole()
{
    TarnTest::LogCapture log;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value: the loop changes it while earlier threads are still running.
        threads.emplace_back([t] {
            for (int i = 0; i < 200; ++i)
                ZRLOG_INFO("thread %d line %d end", t, i);
        });
    }
    // Joining comes before reading the capture, or lines could still be missing; destroying a
    // joinable std::thread would also end the program.
    for (std::thread& th : threads)
        th.join();
    const QStringList lines = log.text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 800);
    // The count of 4 x 200 lines alone would miss two lines mixed into each other, so the end of
    // each is checked as well.
    for (const QString& line : lines)
        QVERIFY2(line.endsWith(QStringLiteral(" end")), qPrintable(line));
}

TARN_TEST_MAIN(TestLogger)
#include "tst_logger.moc"
