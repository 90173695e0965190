// SPDX-License-Identifier: MIT
// Start and stop of the library: the embedded style sheets and the accessibility factory
// are registered while the shared object is loaded, and unregistered when it is unloaded.
#include "zraccessible_p.h"

#include <QtCore/QtGlobal>
#include <QDir>

static void zrInitLibraryResources()
{
    Q_INIT_RESOURCE(controls);
}

static void zrCleanupLibraryResources()
{
    Q_CLEANUP_RESOURCE(controls);
}

namespace {

struct ZRLibraryLifetime
{
    ZRLibraryLifetime()
    {
        zrInitLibraryResources();
        ZRAccessible::installFactory();
    }
    ~ZRLibraryLifetime()
    {
        ZRAccessible::removeFactory();
        zrCleanupLibraryResources();
    }
};

const ZRLibraryLifetime libraryLifetime;

} // namespace
