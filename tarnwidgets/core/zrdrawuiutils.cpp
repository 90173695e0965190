// SPDX-License-Identifier: MIT
#include "zrdrawuiutils.h"

#include "zrfont_p.h"
#include "zrqtcompat.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// The whole file as text, or a null string when it cannot be opened.
QString readTextFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    // A null result means failure to the callers below, and fromUtf8() can return null for an
    // empty file, hence the check that follows.
    QString text = QString::fromUtf8(file.readAll());
    // An empty file that opened is still a success.
    if (text.isNull())
        text = QLatin1String("");
    return text;
}

// Takes and returns the concrete layout type, so the callers can set spacing without a cast.
// Without a parent the layout is installed nowhere and the caller owns it.
template <typename Layout>
Layout* installLayout(Layout* layout, QWidget* parent, int left, int top, int right, int bottom)
{
    // The parent must not have a layout yet: QWidget::setLayout() then only warns, and the new
    // layout stays uninstalled.
    if (parent)
        parent->setLayout(layout);
    layout->setContentsMargins(left, top, right, bottom);
    return layout;
}

} // namespace

ZRDrawUIUtils::ZRDrawUIUtils(QObject* parent)
    : QObject(parent)
{
}

QFont ZRDrawUIUtils::createFont(QWidget* w, int pixelSize, int weight)
{
    // The converted value is a QFont::Weight, which selects the other overload. On Qt 6, 75
    // becomes 700, and 69, halfway between 63 and 75, becomes 650.
    return createFont(w, pixelSize, ZRQtCompat::fontWeight(weight));
}

QFont ZRDrawUIUtils::createFont(QWidget* w, int pixelSize, QFont::Weight weight)
{
    QFont font = w ? w->font() : QFont();
    // A size below 1 leaves the copied size as it was; the weight is still applied.
    ZRFont::setPixelSize(font, pixelSize);
    font.setWeight(weight);
    return font;
}

QFont ZRDrawUIUtils::setFont(QWidget* w, int pixelSize, QFont::Weight weight)
{
    const QFont font = createFont(w, pixelSize, weight);
    if (w)
        w->setFont(font);
    return font;
}

QFrame* ZRDrawUIUtils::createHSplitLine(QWidget* parent, int height)
{
    auto* line = new QFrame(parent);
    line->setFixedHeight(height);
    // Both kinds of split line share this name, so one #splitLine style sheet rule reaches both.
    line->setObjectName(QStringLiteral("splitLine"));
    return line;
}

QFrame* ZRDrawUIUtils::createVSplitLine(QWidget* parent, int width)
{
    auto* line = new QFrame(parent);
    line->setFixedWidth(width);
    line->setObjectName(QStringLiteral("splitLine"));
    return line;
}

QHBoxLayout* ZRDrawUIUtils::createHLayout(QWidget* parent, int left, int top, int right, int bottom,
                                          int spacing)
{
    auto* layout = installLayout(new QHBoxLayout, parent, left, top, right, bottom);
    layout->setSpacing(spacing);
    return layout;
}

QVBoxLayout* ZRDrawUIUtils::createVLayout(QWidget* parent, int left, int top, int right, int bottom,
                                          int spacing)
{
    auto* layout = installLayout(new QVBoxLayout, parent, left, top, right, bottom);
    layout->setSpacing(spacing);
    return layout;
}

QGridLayout* ZRDrawUIUtils::createGLayout(QWidget* parent, int left, int top, int right, int bottom,
                                          int hSpacing, int vSpacing)
{
    auto* layout = installLayout(new QGridLayout, parent, left, top, right, bottom);
    // The grid takes two gaps, where setSpacing() would make them equal.
    layout->setHorizontalSpacing(hSpacing);
    layout->setVerticalSpacing(vSpacing);
    return layout;
}

void ZRDrawUIUtils::loadStyleSheet(QWidget* w, const QString& path)
{
    if (!w)
        return;
    const QString sheet = readTextFile(path);
    // Tests for null, not empty: a file that opens but holds nothing clears the current sheet.
    if (!sheet.isNull())
        w->setStyleSheet(sheet);
}

void ZRDrawUIUtils::loadStyleSheet(QApplication* app, const QString& path)
{
    if (!app)
        return;
    const QString sheet = readTextFile(path);
    if (!sheet.isNull())
        app->setStyleSheet(sheet);
}

void ZRDrawUIUtils::loadStyleSheets(QWidget* w, const QVector<QString>& paths)
{
    if (!w)
        return;
    QString joined;
    // A file that does not open adds nothing. With no separator, a rule or comment left unclosed
    // in one file runs into the next.
    for (const QString& path : paths)
        joined += readTextFile(path);
    // Set once after the loop, since each setStyleSheet() call replaces the previous sheet.
    w->setStyleSheet(joined);
}
