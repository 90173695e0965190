// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QVariant>

#include <algorithm>

namespace {
// Gathers the pages that registrars append during static initialization and hands out sorted
// copies; it also keeps the fixed date and a hold count on each page widget. The list is a
// function-local static, built on first use, so registrars in other source files work in whatever
// order they initialize.
QVector<GalleryPage>& registry()
{
    static QVector<GalleryPage> pages;
    return pages;
}

QDate& fixedToday()
{
    static QDate date;
    return date;
}

const char* const kHeldProperty = "galleryHeld";
} // namespace

QDate galleryToday()
{
    return fixedToday().isValid() ? fixedToday() : QDate::currentDate();
}

void setGalleryToday(const QDate& date)
{
    fixedToday() = date.isValid() ? date : QDate();
}

void galleryHold(QWidget* page)
{
    // An unset property reads as 0, so the first hold gives 1. Counting lets waits overlap: two
    // holds and one release leave 1, still held.
    page->setProperty(kHeldProperty, page->property(kHeldProperty).toInt() + 1);
}

void galleryRelease(QWidget* page)
{
    // Clamped, since a surplus release reaching -1 would cancel the next hold.
    page->setProperty(kHeldProperty, qMax(0, page->property(kHeldProperty).toInt() - 1));
}

bool galleryHeld(const QWidget* page)
{
    return page->property(kHeldProperty).toInt() > 0;
}

GalleryPageRegistrar::GalleryPageRegistrar(int order, const char* id, const char* title,
                                           QWidget* (*create)(double ratio))
{
    registry().append(GalleryPage{order, QString::fromLatin1(id), QString::fromUtf8(title), create});
}

QVector<GalleryPage> galleryPages()
{
    QVector<GalleryPage> pages = registry();
    // Stable, so pages with equal order keep their registration order.
    std::stable_sort(pages.begin(), pages.end(),
                     [](const GalleryPage& a, const GalleryPage& b) { return a.order < b.order; });
    return pages;
}

QWidget* gallerySection(const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    // The layout reparents content to box, which then deletes it; the caller owns the parentless
    // box.
    layout->addWidget(content);
    return box;
}

QWidget* galleryLabelled(QWidget* content, const QString& caption, QLabel** captionOut)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(content, 0, Qt::AlignHCenter);
    auto* label = new QLabel(caption);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    if (captionOut)
        *captionOut = label;
    return box;
}
