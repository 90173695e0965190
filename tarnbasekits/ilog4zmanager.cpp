// SPDX-License-Identifier: MIT
#include "ilog4zmanager.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <mutex>

namespace {

// Filters, stamps and prints log records for a single logger id. A caller asks prePushLog first,
// fills the record from makeLogData and hands it to pushLog, which does not check the level again.
// The level is atomic so that filtering takes no lock, while a mutex covers the output stream and
// each write to it.
class Log4zManager final : public ILog4zManager
{
public:
    bool prePushLog(LoggerId id, int level) override
    {
        // With the default level 1, levels 1 to 6 pass and 0 is dropped. Relaxed order is enough
        // because the level guards no other data.
        return id == LOG4Z_MAIN_LOGGER_ID && level >= m_level.load(std::memory_order_relaxed)
               && level <= LOG_LEVEL_FATAL;
    }

    LogData* makeLogData(LoggerId id, int level) override
    {
        auto* rec = new LogData;
        rec->_id = id;
        rec->_level = level;
        rec->_timeMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
        return rec;
    }

    bool pushLog(LogData* log, const char* file, int line) override
    {
        if (!log)
            return false;
        // Never trust the length a writer left behind: clamp it and terminate the text.
        if (log->_contentLen < 0 || log->_contentLen >= LOG4Z_LOG_BUF_SIZE)
            log->_contentLen = LOG4Z_LOG_BUF_SIZE - 1;
        // A length of 9000 has become 8191 here, the last valid index.
        log->_content[log->_contentLen] = '\0';

        const std::time_t secs = static_cast<std::time_t>(log->_timeMs / 1000);
        std::tm tmLocal{};
        // Fills a local struct, so threads formatting at once share no static buffer.
        localtime_r(&secs, &tmLocal);
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H:%M:%S", &tmLocal);

        const char* base = file ? std::strrchr(file, '/') : nullptr;
        // "src/a.cpp" gives "a.cpp", a name without a slash stays whole, and null gives "?".
        base = base ? base + 1 : (file ? file : "?");

        {
            // Held from choosing the stream to the flush, so lines from different threads cannot
            // mix.
            std::lock_guard<std::mutex> lock(m_mutex);
            FILE* out = m_out ? m_out : stderr;
            std::fprintf(out, "%s.%03d %s [%s:%d] %s\n", stamp, static_cast<int>(log->_timeMs % 1000),
                         levelName(log->_level), base, line, log->_content);
            std::fflush(out);
        }
        // The caller's pointer dangles from here on; a record can be pushed only once.
        delete log;
        return true;
    }

    bool setLoggerLevel(LoggerId id, int level) override
    {
        if (id != LOG4Z_MAIN_LOGGER_ID)
            return false;
        m_level.store(level, std::memory_order_relaxed);
        return true;
    }

    int loggerLevel(LoggerId id) const override
    {
        return id == LOG4Z_MAIN_LOGGER_ID ? m_level.load(std::memory_order_relaxed) : -1;
    }

    void setOutputStream(FILE* stream) override
    {
        // Waits for a line in progress, so after this returns pushLog no longer uses the previous
        // stream.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_out = stream;
    }

private:
    std::atomic<int> m_level{LOG_LEVEL_DEBUG};
    std::mutex m_mutex;
    FILE* m_out = nullptr;
};

} // namespace

ILog4zManager::~ILog4zManager() = default;

ILog4zManager* ILog4zManager::getInstance()
{
    // Deliberately leaked: controls may log from static destructors at exit.
    static ILog4zManager* instance = new Log4zManager;
    return instance;
}

const char* ILog4zManager::levelName(int level)
{
    static const char* const names[] = {"TRACE", "DEBUG", "INFO", "WARN", "ERROR", "ALARM", "FATAL"};
    return level >= 0 && level <= LOG_LEVEL_FATAL ? names[level] : "UNKNOWN";
}
