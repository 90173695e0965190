// SPDX-License-Identifier: MIT
// Start and stop of the library: the embedded style sheets are registered while the
// shared object is loaded, and unregistered when it is unloaded.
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
    ZRLibraryLifetime() { zrInitLibraryResources(); }
    ~ZRLibraryLifetime() { zrCleanupLibraryResources(); }
};

const ZRLibraryLifetime libraryLifetime;

} // namespace
