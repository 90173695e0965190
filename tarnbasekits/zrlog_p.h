// SPDX-License-Identifier: MIT
#ifndef ZRLOG_P_H
#define ZRLOG_P_H

#include "tarnbasekits_export.h"

#include <ilog4zmanager.h>

// Writes one printf-style record through the base kit's logger; both libraries log through
// it. User text must always be passed as an argument ("%s"), never as the format. Text
// longer than the record's buffer is cut off inside it. The header is not installed: the
// function is exported only so that TarnWidgets can call it.
TARNBASEKITS_EXPORT void zrLog(int level, const char* file, int line, const char* fmt, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 4, 5)))
#endif
    ;

#define ZRLOG_TRACE(...) zrLog(LOG_LEVEL_TRACE, __FILE__, __LINE__, __VA_ARGS__)
#define ZRLOG_DEBUG(...) zrLog(LOG_LEVEL_DEBUG, __FILE__, __LINE__, __VA_ARGS__)
#define ZRLOG_INFO(...) zrLog(LOG_LEVEL_INFO, __FILE__, __LINE__, __VA_ARGS__)
#define ZRLOG_WARN(...) zrLog(LOG_LEVEL_WARN, __FILE__, __LINE__, __VA_ARGS__)
#define ZRLOG_ERROR(...) zrLog(LOG_LEVEL_ERROR, __FILE__, __LINE__, __VA_ARGS__)

#endif // ZRLOG_P_H
