// SPDX-License-Identifier: MIT
// An application window as a user builds one: the frameless window with its standard title
// bar, a local picture and the calendar, with the default icons and nothing else. Checks
// that every resource path the controls use is there and that the pictures are painted.
#include <tarnwidgets_resources.h>
#include <zrbasestyletitlebar.h>
#include <zrcalendarnavibar.h>
#include <zrcalendarwidget.h>
#include <zrframelesswidget.h>
#include <zrimagebutton.h>
#include <zrlocalimage.h>

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QVBoxLayout>

#include <cstdio>
#include <iterator>

namespace {

// Counts pixels with any opacity at all, so an antialiased edge counts as much as a solid pixel. A
// result of 0 means that nothing was drawn.
int paintedPixels(QWidget* w)
{
    const QImage image = w->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    int painted = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                ++painted;
        }
    }
    return painted;
}

// Failures are added up instead of ending the run, so one run reports every problem; main() turns
// the sum into the exit code.
int failures = 0;

// `what` states the expected condition, so the printed line names what did not hold.
void check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "FAIL: %s\n", what);
        ++failures;
    }
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);

    // Goes through the table of paths the library publishes, so a path added there is checked
    // without a change here.
    for (const TarnWidgets::ResourcePath& res : TarnWidgets::resourcePaths) {
        if (!QFile::exists(QString::fromLatin1(res.path))) {
            std::fprintf(stderr, "FAIL: %s (used by %s) is not in the default icons\n", res.path, res.control);
            ++failures;
        }
    }

    ZRFramelessWidget window(1.0);
    // Picture and calendar are children of the page, and the layout installs itself on it through
    // its constructor.
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* picture = new ZRLocalImage(page);
    // The fixed size also sets the bar for the last check: 78 * 78 / 4 = 1521, so more than 1521
    // pixels must be painted.
    picture->setFixedSize(78, 78);
    picture->setImagePath(QStringLiteral(":/images/Icons/loginLoading.png"));
    auto* calendar = new ZRCalendarWidget(1.0, page);
    layout->addWidget(picture);
    layout->addWidget(calendar);
    window.setContentWidget(page);
    window.resize(480, 520);
    window.show();
    calendar->initlize();
    // Delivers the events that showing the window and setting up the calendar have queued, before
    // anything is measured.
    QApplication::processEvents();

    // Gives null for a title bar of another class. That counts as one failure, and the button
    // checks are then skipped.
    auto* bar = qobject_cast<ZRBaseStyleTitleBar*>(window.titleBar());
    check(bar != nullptr, "the window has the standard title bar");
    if (bar) {
        // Found by class and object name, so renaming the button breaks this lookup. The && in the
        // checks below keeps a null result away from paintedPixels().
        auto* close = bar->findChild<ZRImageButton*>(QStringLiteral("titlebar_closeBtn"));
        auto* minimize = bar->findChild<ZRImageButton*>(QStringLiteral("titlebar_minBtn"));
        check(close && paintedPixels(close) > 0, "the title bar's close button shows its icon");
        check(minimize && paintedPixels(minimize) > 0, "the title bar's minimize button shows its icon");
    }
    // The search covers all descendants of the navigation bar. The count is checked by itself
    // because the loop below would pass on an empty list.
    const QList<ZRImageButton*> arrows = calendar->naviBar()->findChildren<ZRImageButton*>();
    check(arrows.size() == 4, "the calendar has four arrows");
    for (ZRImageButton* arrow : arrows)
        check(paintedPixels(arrow) > 0, "a calendar arrow shows its icon");
    // A quarter of the area rather than one pixel, so a few stray pixels do not pass for a
    // picture.
    check(paintedPixels(picture) > picture->width() * picture->height() / 4, "the picture is painted");

    if (failures == 0)
        std::printf("title bar, picture and calendar show their pictures (%d resource paths)\n",
                    int(std::size(TarnWidgets::resourcePaths)));
    return failures == 0 ? 0 : 1;
}
