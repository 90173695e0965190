// SPDX-License-Identifier: MIT
#include "zrtranslator.h"

#include "zrlog_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <QTranslator>

namespace {

// Where the build puts the compiled translations inside the library.
const QString kTranslationsDir = QStringLiteral(":/tarnwidgets/translations");

// The translator is a child of the application object and dies with it. QPointer then turns null,
// so a later installTranslator() call does not touch a deleted object.
QPointer<QTranslator>& installed()
{
    static QPointer<QTranslator> translator;
    return translator;
}

} // namespace

namespace TarnWidgets {

bool installTranslator(const QLocale& locale)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) {
        ZRLOG_WARN("<TarnWidgets> installTranslator needs the application object; nothing installed");
        return false;
    }
    // The old translator goes before the new one is tried, so a failed load below leaves none
    // installed and the texts fall back to those in the source.
    if (QTranslator* old = installed()) {
        QCoreApplication::removeTranslator(old);
        old->deleteLater();
        installed() = nullptr;
    }
    auto* translator = new QTranslator(app);
    if (!translator->load(locale, QStringLiteral("tarnwidgets"), QStringLiteral("_"), kTranslationsDir)) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    installed() = translator;
    return true;
}

QStringList availableTranslations()
{
    QStringList names;
    const QStringList files = QDir(kTranslationsDir).entryList({QStringLiteral("tarnwidgets_*.qm")}, QDir::Files);
    // Cuts the prefix of 12 characters and the 3 of ".qm": "tarnwidgets_de_DE.qm" has 20, so
    // mid(12, 5) gives "de_DE".
    for (const QString& file : files)
        names << file.mid(int(qstrlen("tarnwidgets_")), file.size() - int(qstrlen("tarnwidgets_")) - 3);
    return names;
}

} // namespace TarnWidgets
