// SPDX-License-Identifier: MIT
#ifndef ZRBASEAPPLICATION_H
#define ZRBASEAPPLICATION_H

#include "tarnbasekits_export.h"

class ZRImageCacheManager;

/**
 * The process-wide application object of the base kit.
 *
 * It is not a QApplication: it only carries the services that controls look up at
 * run time. The application installs its image cache once, at start-up:
 *
 *     ZR::app()->imageCacheManager = new ZRImageCacheManager(qApp);
 */
class TARNBASEKITS_EXPORT ZRBaseApplication
{
public:
    ZRBaseApplication() = default;
    ZRBaseApplication(const ZRBaseApplication&) = delete;
    ZRBaseApplication& operator=(const ZRBaseApplication&) = delete;

    /// The shared image cache, or null while the application has installed none.
    /// Not owned: whoever installs a manager keeps it alive (controls guard it with QPointer).
    ZRImageCacheManager* imageCacheManager = nullptr;
};

namespace ZR {
/// The process-wide application object; never null.
TARNBASEKITS_EXPORT ZRBaseApplication* app();
} // namespace ZR

#endif // ZRBASEAPPLICATION_H
