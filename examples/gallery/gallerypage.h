// SPDX-License-Identifier: MIT
#ifndef GALLERYPAGE_H
#define GALLERYPAGE_H

#include <QDate>
#include <QString>
#include <QVector>

class QLabel;
class QWidget;

// A gallery page: `create` builds the page for a ratio; the window owns the result.
struct GalleryPage
{
    int order = 0;
    QString id;    // file name of the page's screenshot
    QString title; // shown in the page list
    QWidget* (*create)(double ratio) = nullptr;
};

// Pages register themselves from their own source file:
//     static const GalleryPageRegistrar reg(20, "buttons", "Buttons", &createButtonsPage);
struct GalleryPageRegistrar
{
    GalleryPageRegistrar(int order, const char* id, const char* title, QWidget* (*create)(double ratio));
};

// The registered pages sorted by order.
QVector<GalleryPage> galleryPages();

// Shared building blocks for pages.
QWidget* gallerySection(const QString& title, QWidget* content);
// `content` centred above a centred caption. The column's layout is a QVBoxLayout, so a page
// may add more below; `captionOut`, when given, receives the caption for later changes.
QWidget* galleryLabelled(QWidget* content, const QString& caption, QLabel** captionOut = nullptr);

// The day the pages treat as today: the clock's date unless --date fixed one.
QDate galleryToday();
// An invalid date goes back to the clock.
void setGalleryToday(const QDate& date);

// A page waiting for something outside its own construction (a download) holds its
// screenshot back: galleryHold(page) when the wait begins, galleryRelease(page) when it ends,
// either way. galleryHeld(page) tells whether any wait is still open.
void galleryHold(QWidget* page);
void galleryRelease(QWidget* page);
bool galleryHeld(const QWidget* page);

#endif // GALLERYPAGE_H
