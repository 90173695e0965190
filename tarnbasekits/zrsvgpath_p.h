// SPDX-License-Identifier: MIT
#ifndef ZRSVGPATH_P_H
#define ZRSVGPATH_P_H

#include <QFileInfo>
#include <QLatin1String>
#include <QString>

// The one test for "this picture is an SVG", for both libraries: its suffix is "svg" in any
// case. Everything else ("svgz" included) is decoded as a bitmap. Header only and not
// installed.
namespace ZRSvgPath {

/// `suffix` is the text after the dot, without the dot.
inline bool isSvgSuffix(const QString& suffix)
{
    return suffix.compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
}

/// Judged by the file name's suffix as QFileInfo gives it, so a dot in a folder name or a
/// query string does not count.
inline bool isSvgPath(const QString& path)
{
    return isSvgSuffix(QFileInfo(path).suffix());
}

} // namespace ZRSvgPath

#endif // ZRSVGPATH_P_H
