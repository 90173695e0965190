// SPDX-License-Identifier: MIT
// Compares rendered gallery pages with their references, pixel by pixel.
//
//   tarn_visualcheck render  REFERENCES OUTPUT GALLERY [GALLERY ARGUMENTS...]
//       runs GALLERY --screenshot OUTPUT/render with the arguments, then compares
//       OUTPUT/render with REFERENCES
//   tarn_visualcheck compare REFERENCES CANDIDATES OUTPUT
//       compares two folders of pages that exist already
//
// Every page of either folder is compared: a page missing on one side fails, as does a page
// whose size or any pixel differs. For each failing page that was rendered, OUTPUT receives
// <page>.new.png (the rendered page) and <page>.diff.png (the differing pixels in red over a
// faded copy of it), and their paths are printed. Exit status 0 when every page is identical.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Difference
{
    qint64 pixels = 0;
    int largestChannel = 0;
    QImage picture;
};

int channelDifference(QRgb a, QRgb b)
{
    return std::max({std::abs(qAlpha(a) - qAlpha(b)), std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// Both images in non-premultiplied ARGB, compared over the larger of their sizes; a pixel that
// lies outside one of them counts as differing by 255. The picture shows `page` (the reference
// when nothing was rendered) faded towards white, with every differing pixel in pure red.
Difference compareImages(const QImage& reference, const QImage& page)
{
    const QImage a = reference.convertToFormat(QImage::Format_ARGB32);
    const QImage b = page.convertToFormat(QImage::Format_ARGB32);
    const QImage& shown = b.isNull() ? a : b;
    const int width = std::max(a.width(), b.width());
    const int height = std::max(a.height(), b.height());
    Difference d;
    d.picture = QImage(width, height, QImage::Format_RGB32);
    d.picture.fill(Qt::white);
    for (int y = 0; y < height; ++y) {
        const QRgb* lineA = y < a.height() ? reinterpret_cast<const QRgb*>(a.constScanLine(y)) : nullptr;
        const QRgb* lineB = y < b.height() ? reinterpret_cast<const QRgb*>(b.constScanLine(y)) : nullptr;
        const QRgb* lineShown = y < shown.height() ? reinterpret_cast<const QRgb*>(shown.constScanLine(y)) : nullptr;
        auto* out = reinterpret_cast<QRgb*>(d.picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const bool inA = lineA && x < a.width();
            const bool inB = lineB && x < b.width();
            const int diff = inA && inB ? channelDifference(lineA[x], lineB[x]) : 255;
            if (diff > 0) {
                ++d.pixels;
                d.largestChannel = std::max(d.largestChannel, diff);
                out[x] = qRgb(255, 0, 0);
            } else if (lineShown && x < shown.width()) {
                // A quarter of the page over white: the layout stays readable, the red stands out.
                const QRgb c = lineShown[x];
                const int alpha = qAlpha(c);
                auto fade = [alpha](int v) { return 255 - (255 - v * alpha / 255) / 4; };
                out[x] = qRgb(fade(qRed(c)), fade(qGreen(c)), fade(qBlue(c)));
            }
        }
    }
    return d;
}

QStringList pagesIn(const QString& dir)
{
    QStringList pages;
    for (const QString& file : QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files, QDir::Name)) {
        if (file.endsWith(QLatin1String(".new.png")) || file.endsWith(QLatin1String(".diff.png")))
            continue;
        pages << file.chopped(4);
    }
    return pages;
}

QString sizeText(const QImage& image)
{
    return QStringLiteral("%1 x %2").arg(image.width()).arg(image.height());
}

int compareFolders(const QString& referenceDir, const QString& candidateDir, const QString& outputDir)
{
    // Without the folder every page fails as one without a reference, and is written out.
    if (!QFileInfo(referenceDir).isDir())
        std::printf("FAIL: no reference folder %s\n", qPrintable(referenceDir));
    const QStringList references = pagesIn(referenceDir);
    const QStringList candidates = pagesIn(candidateDir);
    QStringList all = references + candidates;
    all.sort();
    all.removeDuplicates();
    if (all.isEmpty()) {
        std::printf("FAIL: no pages, neither in %s nor in %s\n", qPrintable(referenceDir), qPrintable(candidateDir));
        return 1;
    }
    QDir().mkpath(outputDir);
    QDir out(outputDir);
    // Pictures of an earlier failure would mislead.
    for (const QString& old :
         out.entryList({QStringLiteral("*.new.png"), QStringLiteral("*.diff.png")}, QDir::Files))
        out.remove(old);

    int failed = 0;
    for (const QString& page : qAsConst(all)) {
        const QString referencePath = QDir(referenceDir).filePath(page + QStringLiteral(".png"));
        const QString candidatePath = QDir(candidateDir).filePath(page + QStringLiteral(".png"));
        if (!candidates.contains(page)) {
            std::printf("FAIL %s: has a reference (%s) but is missing from the render in %s\n", qPrintable(page),
                        qPrintable(referencePath), qPrintable(candidateDir));
            ++failed;
            continue;
        }
        const QImage candidate(candidatePath);
        if (candidate.isNull()) {
            std::printf("FAIL %s: cannot read the rendered page %s\n", qPrintable(page), qPrintable(candidatePath));
            ++failed;
            continue;
        }
        const QString newPath = out.filePath(page + QStringLiteral(".new.png"));
        const QString diffPath = out.filePath(page + QStringLiteral(".diff.png"));
        if (!references.contains(page)) {
            std::printf("FAIL %s: no reference %s\n", qPrintable(page), qPrintable(referencePath));
            if (candidate.save(newPath))
                std::printf("    new:  %s\n", qPrintable(newPath));
            ++failed;
            continue;
        }
        const QImage reference(referencePath);
        if (reference.isNull()) {
            std::printf("FAIL %s: cannot read the reference %s\n", qPrintable(page), qPrintable(referencePath));
            ++failed;
            continue;
        }
        const Difference d = compareImages(reference, candidate);
        if (d.pixels == 0)
            continue;
        ++failed;
        QString what = (d.pixels == 1 ? QStringLiteral("1 pixel differs") : QStringLiteral("%1 pixels differ").arg(d.pixels))
                       + QStringLiteral(", largest channel difference %1").arg(d.largestChannel);
        if (reference.size() != candidate.size())
            what += QStringLiteral("; size %1, reference %2").arg(sizeText(candidate), sizeText(reference));
        std::printf("FAIL %s: %s\n", qPrintable(page), qPrintable(what));
        if (candidate.save(newPath))
            std::printf("    new:  %s\n", qPrintable(newPath));
        else
            std::printf("    cannot write %s\n", qPrintable(newPath));
        if (d.picture.save(diffPath))
            std::printf("    diff: %s\n", qPrintable(diffPath));
        else
            std::printf("    cannot write %s\n", qPrintable(diffPath));
    }
    if (failed > 0 || !QFileInfo(referenceDir).isDir()) {
        std::printf("%d of %d pages differ from the references in %s\n", failed, int(all.size()),
                    qPrintable(referenceDir));
        std::printf("If the change of look is meant, scripts/update-references replaces them (see CONTRIBUTING.md).\n");
        return 1;
    }
    std::printf("all %d pages identical to the references in %s\n", int(all.size()), qPrintable(referenceDir));
    return 0;
}

int render(const QString& gallery, QStringList arguments, const QString& renderDir)
{
    QDir(renderDir).removeRecursively();
    arguments << QStringLiteral("--screenshot") << renderDir;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(gallery, arguments);
    if (!process.waitForStarted(30000)) {
        std::printf("FAIL: cannot start %s: %s\n", qPrintable(gallery), qPrintable(process.errorString()));
        return 1;
    }
    if (!process.waitForFinished(300000)) {
        std::printf("FAIL: %s did not finish within 300 s\n", qPrintable(gallery));
        process.kill();
        process.waitForFinished();
        return 1;
    }
    process.readAllStandardOutput(); // the list of written files
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::printf("FAIL: %s %s ended with status %d\n", qPrintable(gallery), qPrintable(arguments.join(QLatin1Char(' '))),
                    process.exitCode());
        return 1;
    }
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: tarn_visualcheck render REFERENCES OUTPUT GALLERY [ARGUMENTS...]\n"
                         "       tarn_visualcheck compare REFERENCES CANDIDATES OUTPUT\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() >= 4 && args.at(0) == QLatin1String("render")) {
        const QString renderDir = QDir(args.at(2)).filePath(QStringLiteral("render"));
        if (render(args.at(3), args.mid(4), renderDir) != 0)
            return 1;
        return compareFolders(args.at(1), renderDir, args.at(2));
    }
    if (args.size() == 4 && args.at(0) == QLatin1String("compare"))
        return compareFolders(args.at(1), args.at(2), args.at(3));
    return usage();
}
