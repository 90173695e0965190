// SPDX-License-Identifier: MIT
#ifndef ILOG4ZMANAGER_H
#define ILOG4ZMANAGER_H

#include "tarnbasekits_export.h"

#include <cstdio>

/// Identifies a logger; the controls always write to logger 0.
using LoggerId = int;

constexpr LoggerId LOG4Z_MAIN_LOGGER_ID = 0;
/// Size of a record's content buffer, terminating NUL included.
constexpr int LOG4Z_LOG_BUF_SIZE = 8192;

enum ENUM_LOG_LEVEL : int {
    LOG_LEVEL_TRACE = 0,
    LOG_LEVEL_DEBUG = 1,
    LOG_LEVEL_INFO = 2,
    LOG_LEVEL_WARN = 3,
    LOG_LEVEL_ERROR = 4,
    LOG_LEVEL_ALARM = 5,
    LOG_LEVEL_FATAL = 6,
};

/// One log record. The writer appends text to `_content` and keeps `_contentLen` in step;
/// `_content` always stays NUL-terminated within its LOG4Z_LOG_BUF_SIZE bytes.
struct LogData
{
    LoggerId _id = 0;
    int _level = 0;
    long long _timeMs = 0; ///< milliseconds since the epoch, set by makeLogData()
    int _contentLen = 0;
    char _content[LOG4Z_LOG_BUF_SIZE] = {};
};

/**
 * The logger the controls write to.
 *
 * A record is written in three steps, each safe to call from any thread:
 *
 *     if (ILog4zManager::getInstance()->prePushLog(0, LOG_LEVEL_WARN)) {
 *         LogData* rec = ILog4zManager::getInstance()->makeLogData(0, LOG_LEVEL_WARN);
 *         // append text to rec->_content ...
 *         ILog4zManager::getInstance()->pushLog(rec, __FILE__, __LINE__);
 *     }
 *
 * Each record becomes one line on the output stream (standard error by default):
 * local time, level name, source file name and line, then the content.
 */
class TARNBASEKITS_EXPORT ILog4zManager
{
public:
    virtual ~ILog4zManager();

    /// The process-wide logger; never null.
    static ILog4zManager* getInstance();

    /// True when a record of `level` for logger `id` would be written.
    virtual bool prePushLog(LoggerId id, int level) = 0;
    /// A new empty record owned by the caller until it is handed to pushLog().
    virtual LogData* makeLogData(LoggerId id, int level) = 0;
    /// Writes the record and frees it; `file` may be null.
    virtual bool pushLog(LogData* log, const char* file, int line) = 0;

    /// Records below `level` are dropped (default: LOG_LEVEL_DEBUG). Out-of-range ids are refused.
    virtual bool setLoggerLevel(LoggerId id, int level) = 0;
    virtual int loggerLevel(LoggerId id) const = 0;
    /// Where lines go; null restores standard error. The stream is not owned.
    virtual void setOutputStream(FILE* stream) = 0;

    /// The name of a level ("TRACE" to "FATAL"), or "UNKNOWN".
    static const char* levelName(int level);

protected:
    ILog4zManager() = default;
};

#endif // ILOG4ZMANAGER_H
