// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {
QVector<GalleryPage>& registry()
{
    static QVector<GalleryPage> pages;
    return pages;
}
} // namespace

GalleryPageRegistrar::GalleryPageRegistrar(int order, const char* id, const char* title,
                                           QWidget* (*create)(double ratio))
{
    registry().append(GalleryPage{order, QString::fromLatin1(id), QString::fromUtf8(title), create});
}

QVector<GalleryPage> galleryPages()
{
    QVector<GalleryPage> pages = registry();
    std::stable_sort(pages.begin(), pages.end(),
                     [](const GalleryPage& a, const GalleryPage& b) { return a.order < b.order; });
    return pages;
}

QWidget* gallerySection(const QString& title, QWidget* content)
{
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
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
