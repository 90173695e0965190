// SPDX-License-Identifier: MIT
#include "zrlog_p.h"

#include <QtGlobal>

#include <cstdarg>
#include <cstdio>

// Appends one formatted text to the record makeLogData() returns, after whatever it already holds,
// and hands it to pushLog(). When prePushLog() turns the level down, no record is requested or
// formatted.
void zrLog(int level, const char* file, int line, const char* fmt, ...)
{
    ILog4zManager* logger = ILog4zManager::getInstance();
    if (!fmt || !logger->prePushLog(LOG4Z_MAIN_LOGGER_ID, level))
        return;
    LogData* rec = logger->makeLogData(LOG4Z_MAIN_LOGGER_ID, level);
    if (!rec)
        return;
    const int used = qBound(0, rec->_contentLen, LOG4Z_LOG_BUF_SIZE - 1);
    // At least 1, because used stops one short of the buffer size, so the terminating zero has
    // room.
    const int room = LOG4Z_LOG_BUF_SIZE - used;
    va_list args;
    va_start(args, fmt);
    const int written = std::vsnprintf(rec->_content + used, static_cast<size_t>(room), fmt, args);
    va_end(args);
    // vsnprintf reports the length it wanted; only what fitted (room - 1 at most) is there.
    rec->_contentLen = written < 0 ? used : used + qMin(written, room - 1);
    logger->pushLog(rec, file, line);
}
