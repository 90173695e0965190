// SPDX-License-Identifier: MIT
// tarnwidgets-gallery: every control of the library on a page.
//   tarnwidgets-gallery [--ratio R] [--scale S] [--page ID] [--theme light|dark|highcontrast|system]
//                       [--dark] [--language NAME] [--rtl] [--date yyyy-MM-dd] [--screenshot DIR]
// --dark is --theme dark.
// --scale S (or QT_SCALE_FACTOR=S) shows the gallery as on a screen of device pixel ratio S;
// the ratio stays the controls' own scale on top of it. --date fixes the day the calendar
// pages treat as today, so that their screenshots do not change with the clock.
#include "gallerypage.h"

#include <zrbaseapplication.h>
#include <zrimagecachemanager.h>
#include <zrtheme.h>
#include <zrtranslator.h>

#include <QAbstractAnimation>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QDir>
#include <QFont>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimeLine>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

class GalleryWindow : public QWidget
{
public:
    explicit GalleryWindow(double ratio)
        : m_ratio(ratio)
    {
        setWindowTitle(QStringLiteral("TarnWidgets gallery"));
        auto* root = new QHBoxLayout(this);
        m_list = new QListWidget(this);
        m_list->setAccessibleName(QStringLiteral("Pages"));
        m_list->setFixedWidth(200);
        root->addWidget(m_list);

        auto* right = new QVBoxLayout;
        auto* bar = new QHBoxLayout;
        bar->addWidget(new QLabel(QStringLiteral("Ratio:"), this));
        m_ratioBox = new QComboBox(this);
        for (double r : {1.0, 1.25, 1.5, 2.0})
            m_ratioBox->addItem(QString::number(r), r);
        bar->addWidget(m_ratioBox);
        // The library's look: the four modes of the theme and its accent colour.
        bar->addWidget(new QLabel(QStringLiteral("Theme:"), this));
        m_theme = new QComboBox(this);
        m_theme->addItem(QStringLiteral("Light"), int(ZRTheme::Light));
        m_theme->addItem(QStringLiteral("Dark"), int(ZRTheme::Dark));
        m_theme->addItem(QStringLiteral("High contrast"), int(ZRTheme::HighContrast));
        m_theme->addItem(QStringLiteral("System"), int(ZRTheme::System));
        m_theme->setCurrentIndex(m_theme->findData(int(ZRTheme::instance()->mode())));
        bar->addWidget(m_theme);
        bar->addWidget(new QLabel(QStringLiteral("Accent:"), this));
        m_accent = new QComboBox(this);
        m_accent->addItem(QStringLiteral("Designed blue"), QColor());
        m_accent->addItem(QStringLiteral("Green"), QColor(0x1f, 0x8a, 0x5b));
        m_accent->addItem(QStringLiteral("Purple"), QColor(0x7b, 0x4d, 0xd6));
        m_accent->addItem(QStringLiteral("Orange"), QColor(0xd9, 0x6b, 0x1c));
        m_accent->addItem(QStringLiteral("Other..."));
        bar->addWidget(m_accent);
        // The library's own texts in another language, and its controls mirrored.
        bar->addWidget(new QLabel(QStringLiteral("Language:"), this));
        m_language = new QComboBox(this);
        m_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
        for (const QString& name : TarnWidgets::availableTranslations())
            m_language->addItem(QLocale(name).nativeLanguageName(), name);
        bar->addWidget(m_language);
        m_rightToLeft = new QCheckBox(QStringLiteral("Right to left"), this);
        bar->addWidget(m_rightToLeft);
        bar->addStretch();
        right->addLayout(bar);
        m_stack = new QStackedWidget(this);
        right->addWidget(m_stack, 1);
        root->addLayout(right, 1);

        m_pages = galleryPages();
        for (const GalleryPage& page : m_pages)
            m_list->addItem(page.title);
        const int ratioIndex = m_ratioBox->findData(ratio);
        if (ratioIndex < 0)
            m_ratioBox->addItem(QString::number(ratio), ratio);
        m_ratioBox->setCurrentIndex(m_ratioBox->findData(ratio));

        connect(m_list, &QListWidget::currentRowChanged, m_stack, &QStackedWidget::setCurrentIndex);
        connect(m_ratioBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
            m_ratio = m_ratioBox->currentData().toDouble();
            rebuild();
        });
        connect(m_theme, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
            ZRTheme::instance()->setMode(ZRTheme::Mode(m_theme->currentData().toInt()));
        });
        connect(m_accent, qOverload<int>(&QComboBox::activated), this, [this](int index) {
            if (index == m_accent->count() - 1) {
                const QColor picked = QColorDialog::getColor(ZRTheme::instance()->accentColor(), this,
                                                             QStringLiteral("Accent colour"));
                if (picked.isValid())
                    ZRTheme::instance()->setAccentColor(picked);
                return;
            }
            ZRTheme::instance()->setAccentColor(m_accent->itemData(index).value<QColor>());
        });
        // Page backgrounds follow the theme; the controls repaint by themselves.
        connect(ZRTheme::instance(), &ZRTheme::changed, this, [this] { applyTheme(); });
        connect(m_language, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int) {
            TarnWidgets::installTranslator(QLocale(m_language->currentData().toString()));
        });
        connect(m_rightToLeft, &QCheckBox::toggled, this, [](bool on) {
            QApplication::setLayoutDirection(on ? Qt::RightToLeft : Qt::LeftToRight);
        });
        rebuild();
        m_list->setCurrentRow(0);
    }

    int pageIndex(const QString& id) const
    {
        for (int i = 0; i < m_pages.size(); ++i) {
            if (m_pages.at(i).id == id)
                return i;
        }
        return -1;
    }

    void setCurrentPage(int index) { m_list->setCurrentRow(index); }
    void setRightToLeft(bool on) { m_rightToLeft->setChecked(on); }
    /// False when no translation of `name` is shipped.
    bool setLanguage(const QString& name)
    {
        const int index = m_language->findData(name);
        if (index < 0)
            return false;
        m_language->setCurrentIndex(index);
        return true;
    }
    const QVector<GalleryPage>& pages() const { return m_pages; }
    QWidget* pageWidget(int index) const { return m_stack->widget(index); }

private:
    void rebuild()
    {
        const int current = qMax(0, m_stack->currentIndex());
        while (m_stack->count() > 0) {
            QWidget* w = m_stack->widget(0);
            m_stack->removeWidget(w);
            w->deleteLater();
        }
        for (const GalleryPage& page : m_pages) {
            auto* scroll = new QScrollArea;
            scroll->setAccessibleName(page.title);
            scroll->setWidgetResizable(true);
            QWidget* content = page.create(m_ratio);
            content->setObjectName(QStringLiteral("galleryPage"));
            // Pages are often plain QWidgets, which paint a style-sheet background only when asked.
            content->setAttribute(Qt::WA_StyledBackground);
            scroll->setWidget(content);
            m_stack->addWidget(scroll);
        }
        m_stack->setCurrentIndex(qMin(current, m_stack->count() - 1));
        applyTheme();
    }

    void applyTheme()
    {
        // The Light pages keep their own grey; the others take the theme's roles.
        const QString sheet =
            ZRTheme::instance()->effectiveMode() == ZRTheme::Light
                ? QStringLiteral("QWidget#galleryPage { background: #f5f6f8; color: #2d2d33; }")
                : ZRTheme::instance()->fillStyleSheet(QStringLiteral(
                      "QWidget#galleryPage { background: @Surface; color: @Text; } QGroupBox, QLabel { color: @Text; }"));
        // Set on each page: a changed sheet on an ancestor does not reliably re-polish pages
        // that already sit in a scroll area.
        for (int i = 0; i < m_stack->count(); ++i) {
            if (auto* scroll = qobject_cast<QScrollArea*>(m_stack->widget(i)))
                scroll->widget()->setStyleSheet(sheet);
        }
    }

    double m_ratio = 1.0;
    QListWidget* m_list = nullptr;
    QComboBox* m_ratioBox = nullptr;
    QComboBox* m_theme = nullptr;
    QComboBox* m_accent = nullptr;
    QComboBox* m_language = nullptr;
    QCheckBox* m_rightToLeft = nullptr;
    QStackedWidget* m_stack = nullptr;
    QVector<GalleryPage> m_pages;
};

// The page painted with every running animation at its first frame: the busy indicators
// turn with the clock, and a screenshot must not depend on when it was taken. Nothing runs
// between the rewind and the paint, and the animations go on afterwards.
QPixmap grabAtFirstFrame(QWidget* content)
{
    QList<QAbstractAnimation*> animations;
    for (QAbstractAnimation* a : content->findChildren<QAbstractAnimation*>()) {
        if (a->state() == QAbstractAnimation::Running) {
            a->pause();
            a->setCurrentTime(0);
            animations << a;
        }
    }
    QList<QTimeLine*> timeLines;
    for (QTimeLine* t : content->findChildren<QTimeLine*>()) {
        if (t->state() == QTimeLine::Running) {
            t->setPaused(true);
            t->setCurrentTime(0);
            timeLines << t;
        }
    }
    const QPixmap shot = content->grab();
    for (QAbstractAnimation* a : animations)
        a->resume();
    for (QTimeLine* t : timeLines)
        t->setPaused(false);
    return shot;
}

// Renders each page at a size that shows all of it and writes DIR/<id>.png; then the pages
// whose controls mirror right to left once more, as DIR/<id>-rtl.png.
int takeScreenshots(GalleryWindow& window, const QString& dirPath, const QString& onlyPage)
{
    QDir dir;
    if (!dir.mkpath(dirPath)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(dirPath));
        return 1;
    }
    window.resize(1280, 900);
    window.show();
    int failures = 0;
    const QStringList mirrored{QStringLiteral("windows"), QStringLiteral("input"), QStringLiteral("calendar"),
                               QStringLiteral("buttons")};
    const bool wasRightToLeft = QApplication::layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < 2 * window.pages().size(); ++i) {
        const bool rtlPass = i >= window.pages().size();
        const GalleryPage& page = window.pages().at(i % window.pages().size());
        if (!onlyPage.isEmpty() && page.id != onlyPage)
            continue;
        if (rtlPass && (wasRightToLeft || !mirrored.contains(page.id)))
            continue;
        window.setRightToLeft(rtlPass || wasRightToLeft);
        window.setCurrentPage(i % window.pages().size());
        auto* scroll = static_cast<QScrollArea*>(window.pageWidget(i % window.pages().size()));
        QWidget* content = scroll->widget();
        // Let layouts, timers started on show and deferred deletions settle.
        for (int n = 0; n < 5; ++n)
            QApplication::processEvents();
        const QSize full = content->sizeHint().expandedTo(scroll->viewport()->size());
        content->resize(full);
        QApplication::processEvents();
        // A page waiting for a download is rendered once the answer is in.
        const QDeadlineTimer deadline(15000);
        while (galleryHeld(content) && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        if (galleryHeld(content))
            std::fprintf(stderr, "page %s: still waiting after 15 s, rendered as it is\n", qPrintable(page.id));
        const QString file =
            QDir(dirPath).filePath(page.id + (rtlPass ? QStringLiteral("-rtl.png") : QStringLiteral(".png")));
        const QPixmap shot = grabAtFirstFrame(content);
        if (!shot.save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            ++failures;
        } else {
            std::printf("%s\n", qPrintable(file));
        }
    }
    return failures == 0 ? 0 : 1;
}

} // namespace

// The screen scale has to be known before the application starts, so --scale is read here
// and handed to Qt as QT_SCALE_FACTOR; the parser below only checks and documents it.
void applyScaleArgument(int argc, char* argv[])
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        QByteArray value;
        if (arg == "--scale" && i + 1 < argc)
            value = argv[i + 1];
        else if (arg.startsWith("--scale="))
            value = arg.mid(8);
        else
            continue;
        bool ok = false;
        const double scale = value.toDouble(&ok);
        if (ok && scale >= 0.5 && scale <= 8.0)
            qputenv("QT_SCALE_FACTOR", QByteArray::number(scale));
        else
            std::fprintf(stderr, "invalid scale '%s', using the screen's\n", value.constData());
        return;
    }
}

int main(int argc, char* argv[])
{
    applyScaleArgument(argc, argv);
    // Declared before the application, so that it outlives the image cache the application owns.
    std::unique_ptr<QTemporaryDir> screenshotCache;
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    // Qt 6 always scales by the screen's device pixel ratio and gives icons at that density;
    // Qt 5 does when asked.
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
#endif
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tarnwidgets-gallery"));
    QApplication::setStyle(QStringLiteral("Fusion"));
    // In pixels, as the controls size their own text: a default font in points comes out at
    // another size on each platform and Qt version (12 pt at 100 dpi offscreen on Qt 5,
    // 9 pt at 96 dpi on Qt 6), and the pages would not look alike.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    QApplication::setFont(font);

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Shows every TarnWidgets control."));
    parser.addHelpOption();
    QCommandLineOption ratioOpt(QStringLiteral("ratio"), QStringLiteral("Scale factor of the controls."),
                                QStringLiteral("R"), QStringLiteral("1"));
    QCommandLineOption pageOpt(QStringLiteral("page"), QStringLiteral("Page to open (or to render)."),
                               QStringLiteral("ID"));
    QCommandLineOption scaleOpt(QStringLiteral("scale"),
                                QStringLiteral("Screen scale (device pixel ratio), as QT_SCALE_FACTOR."),
                                QStringLiteral("S"));
    QCommandLineOption darkOpt(QStringLiteral("dark"), QStringLiteral("The Dark theme (as --theme dark)."));
    QCommandLineOption themeOpt(QStringLiteral("theme"),
                                QStringLiteral("The library's theme: light, dark, highcontrast or system."),
                                QStringLiteral("MODE"), QStringLiteral("light"));
    QCommandLineOption languageOpt(QStringLiteral("language"),
                                   QStringLiteral("Language of the library's texts (e.g. de)."), QStringLiteral("NAME"));
    QCommandLineOption rtlOpt(QStringLiteral("rtl"), QStringLiteral("Lay the controls out right to left."));
    QCommandLineOption shotOpt(QStringLiteral("screenshot"), QStringLiteral("Render every page to DIR/<page>.png and exit."),
                               QStringLiteral("DIR"));
    QCommandLineOption dateOpt(QStringLiteral("date"), QStringLiteral("The day the pages treat as today."),
                               QStringLiteral("yyyy-MM-dd"));
    parser.addOptions({ratioOpt, scaleOpt, pageOpt, themeOpt, darkOpt, languageOpt, rtlOpt, dateOpt, shotOpt});
    parser.process(app);

    if (parser.isSet(dateOpt)) {
        const QDate today = QDate::fromString(parser.value(dateOpt), QStringLiteral("yyyy-MM-dd"));
        if (!today.isValid()) {
            std::fprintf(stderr, "invalid date '%s', expected yyyy-MM-dd\n", qPrintable(parser.value(dateOpt)));
            return 2;
        }
        setGalleryToday(today);
    }
    const bool screenshots = parser.isSet(shotOpt);
    // Screenshots are compared pixel by pixel: another font would change every page.
    if (screenshots && QFontInfo(font).family() != font.family()) {
        std::fprintf(stderr, "the font %s is not installed (Debian: fonts-dejavu-core); it is %s instead\n",
                     qPrintable(font.family()), qPrintable(QFontInfo(font).family()));
        return 1;
    }
    // Screenshots fetch the remote picture into a cache of their own, not the user's, so a
    // copy kept from an earlier run can never stand in for the download.
    if (screenshots) {
        screenshotCache.reset(new QTemporaryDir);
        if (!ZR::app()->imageCacheManager)
            ZR::app()->imageCacheManager = new ZRImageCacheManager(qApp);
        ZR::app()->imageCacheManager->setCacheDirectory(screenshotCache->path());
    }

    bool ok = false;
    double ratio = parser.value(ratioOpt).toDouble(&ok);
    if (!ok || !(ratio > 0.0) || ratio > 8.0) {
        std::fprintf(stderr, "invalid ratio '%s', using 1\n", qPrintable(parser.value(ratioOpt)));
        ratio = 1.0;
    }

    const QString themeName = parser.isSet(darkOpt) ? QStringLiteral("dark") : parser.value(themeOpt).toLower();
    const QMap<QString, ZRTheme::Mode> themes{{QStringLiteral("light"), ZRTheme::Light},
                                              {QStringLiteral("dark"), ZRTheme::Dark},
                                              {QStringLiteral("highcontrast"), ZRTheme::HighContrast},
                                              {QStringLiteral("system"), ZRTheme::System}};
    if (!themes.contains(themeName)) {
        std::fprintf(stderr, "no theme '%s' (light, dark, highcontrast, system)\n", qPrintable(themeName));
        return 2;
    }
    ZRTheme::instance()->setMode(themes.value(themeName));

    GalleryWindow window(ratio);
    window.setRightToLeft(parser.isSet(rtlOpt));
    if (parser.isSet(languageOpt) && !window.setLanguage(parser.value(languageOpt)))
        std::fprintf(stderr, "no translation '%s', the texts stay English\n", qPrintable(parser.value(languageOpt)));
    const QString page = parser.value(pageOpt);
    if (!page.isEmpty()) {
        const int index = window.pageIndex(page);
        if (index < 0) {
            std::fprintf(stderr, "no page '%s'\n", qPrintable(page));
            return 2;
        }
        window.setCurrentPage(index);
    }
    if (screenshots)
        return takeScreenshots(window, parser.value(shotOpt), page);

    window.resize(1280, 860);
    window.show();
    // Keys go to the gallery from the start, also on a display without a window manager.
    window.activateWindow();
    return app.exec();
}
