// SPDX-License-Identifier: MIT
#include "gallerypage.h"

#include <zrbaseapplication.h>
#include <zrimage.h>
#include <zrimagecachemanager.h>
#include <zrroundedimagebutton.h>
#include <zrroundimage.h>
#include <zrwidget.h>

#include <QApplication>
#include <QFile>
#include <QGridLayout>
#include <QHostAddress>
#include <QLabel>
#include <QTcpServer>
#include <QTcpSocket>
#include <QVBoxLayout>

namespace {

// Builds the gallery page that shows bitmap and SVG pictures in ZRImage, ZRRoundImage and
// ZRRoundedImageButton. createPicturesPage() fills one grid from top to bottom, with a running row
// index that puts each heading above its row of labelled samples. The ZRImage samples are made by
// framedImage(), and so is the remote one, which starts with an empty path and gets its URL once
// its result handlers are connected. That URL leads to LoopbackPictureServer, which answers from a
// copy of the landscape held in memory.
const QString kLandscape = QStringLiteral(":/gallery/pictures/landscape.png");
const QString kAvatar = QStringLiteral(":/gallery/pictures/avatar.png");
const QString kBanner = QStringLiteral(":/gallery/pictures/banner.svg");

// The remote picture comes from a tiny HTTP server of the gallery's own on the loopback
// address, so the page shows the whole download path without reaching outside the machine.
class LoopbackPictureServer : public QTcpServer
{
public:
    // Reads the picture once, so later replies come from m_body and don't touch the file again. If
    // the resource can't be opened, m_body stays empty and a reply carries a Content-Length of 0.
    explicit LoopbackPictureServer(QObject* parent) : QTcpServer(parent)
    {
        QFile file(kLandscape);
        if (file.open(QIODevice::ReadOnly))
            m_body = file.readAll();
        // One newConnection signal can stand for several queued sockets, so the loop takes them
        // until nextPendingConnection() returns null.
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket* socket = nextPendingConnection()) {
                // Drops the buffer of a client that leaves before its headers are complete, so
                // m_pending keeps no key for a deleted socket. The socket is still emitting its
                // signal here, hence deleteLater() and not delete.
                connect(socket, &QTcpSocket::disconnected, this, [this, socket]() {
                    m_pending.remove(socket);
                    socket->deleteLater();
                });
                // TCP may split a request at any byte, so the bytes are gathered per socket until
                // the blank line that ends the headers. A request that arrives as "GET / HT" and
                // then "TP/1.1\r\n\r\n" takes two calls, and the first returns early.
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket]() {
                    m_pending[socket] += socket->readAll();
                    if (!m_pending[socket].contains("\r\n\r\n"))
                        return;
                    m_pending.remove(socket);
                    // The request isn't parsed, so the same PNG answers whatever path was asked
                    // for. Content-Length is taken from m_body, which tells the client how many
                    // bytes follow the blank line.
                    socket->write("HTTP/1.1 200 OK\r\nContent-Type: image/png\r\nConnection: close\r\n"
                                  "Content-Length: " + QByteArray::number(m_body.size()) + "\r\n\r\n");
                    socket->write(m_body);
                    // disconnectFromHost() waits until the queued bytes are written, so the body
                    // still goes out before the connection closes, as the Connection: close header
                    // announced.
                    socket->disconnectFromHost();
                });
            }
        });
        // Port 0 lets the system pick a free port, and url() reads the choice back through
        // serverPort(). LocalHost is the IPv4 loopback address, which is why url() can name
        // 127.0.0.1.
        listen(QHostAddress::LocalHost, 0);
    }

    // Depends on the listen() call at the end of the constructor: if that failed, the result is an
    // empty string and not an address with port 0.
    QString url() const
    {
        return isListening() ? QStringLiteral("http://127.0.0.1:%1/landscape.png").arg(serverPort()) : QString();
    }

private:
    // The PNG bytes of the reply, written only in the constructor.
    QByteArray m_body;
    // Request bytes received so far for each socket. An entry goes away when the headers are
    // complete or the client disconnects, whichever comes first.
    QHash<QTcpSocket*, QByteArray> m_pending;
};

// Sets size, backdrop and radius before the path, so the widget has its final geometry when the
// picture is assigned. The size and radius are used as they come, so the caller must already have
// multiplied them by the ratio.
ZRImage* framedImage(const QString& name, const QString& path, ZRImage::FillMode mode, QSize size, int radius = 0)
{
    auto* img = new ZRImage;
    img->setAccessibleName(name);
    img->setFixedSize(size);
    // A faint backdrop shows how the picture sits in the widget's rectangle.
    img->setAutoFillBackground(true);
    // The palette is copied, changed and set back because palette() returns a const reference.
    // Window is the role that setAutoFillBackground() paints with.
    QPalette pal = img->palette();
    pal.setColor(QPalette::Window, QColor(QStringLiteral("#d8dce3")));
    img->setPalette(pal);
    img->setBorderRadius(radius);
    img->setImagePath(path, mode);
    return img;
}

// The table is indexed with the same number that the page casts to ZRImage::FillMode, so its order
// has to follow that enum or the captions name the wrong mode. The argument must lie in 0 to 4, as
// it does in both loops below.
const char* modeName(int mode)
{
    static const char* const names[] = {"Stretch", "KeepAspect", "KeepAspectExpand", "Tile", "Pad"};
    return names[mode];
}

QWidget* createPicturesPage(double ratio)
{
    // Remote pictures need the application's cache; the gallery installs one for itself.
    if (!ZR::app()->imageCacheManager)
        ZR::app()->imageCacheManager = new ZRImageCacheManager(qApp);

    auto* page = new ZRWidget(ratio);
    auto* grid = new QGridLayout(page);
    // Headings use row++ to span the five columns and move on. Sample rows keep the index still
    // while their columns fill and step it afterwards, so a new block has to do both.
    int row = 0;
    // The products are truncated to whole pixels. At ratio 1.5 a cell is 225 x 135.
    const QSize cell(int(150 * ratio), int(90 * ratio));

    grid->addWidget(new QLabel(QStringLiteral("ZRImage: a 240 x 160 bitmap in each fill mode")), row++, 0, 1, 5);
    for (int mode = 0; mode < 5; ++mode) {
        grid->addWidget(galleryLabelled(framedImage(QStringLiteral("Landscape, %1").arg(QString::fromLatin1(modeName(mode))), kLandscape,
                                                    static_cast<ZRImage::FillMode>(mode), cell),
                                        QString::fromLatin1(modeName(mode))),
                        row, mode);
    }
    ++row;
    grid->addWidget(new QLabel(QStringLiteral("ZRImage: a 200 x 100 SVG in each fill mode")), row++, 0, 1, 5);
    for (int mode = 0; mode < 5; ++mode) {
        // The banner gets square boxes, 90 x 90 at ratio 1, while the picture is twice as wide as
        // it is high. Keeping its aspect inside such a box leaves it 90 x 45.
        grid->addWidget(galleryLabelled(framedImage(QStringLiteral("Banner, %1").arg(QString::fromLatin1(modeName(mode))), kBanner,
                                                    static_cast<ZRImage::FillMode>(mode),
                                                    QSize(cell.height(), cell.height())),
                                        QString::fromLatin1(modeName(mode))),
                        row, mode);
    }
    ++row;

    grid->addWidget(new QLabel(QStringLiteral("ZRImage: rounded corners and a remote picture")), row++, 0, 1, 5);
    grid->addWidget(galleryLabelled(framedImage(QStringLiteral("Landscape with rounded corners"), kLandscape, ZRImage::Stretch, cell,
                                                int(16 * ratio)),
                                    QStringLiteral("radius 16")),
                    row, 0);
    // A radius of half the side turns the square into a circle: at ratio 1 the side is 90 and the
    // radius 45.
    grid->addWidget(galleryLabelled(framedImage(QStringLiteral("Round avatar"), kAvatar, ZRImage::KeepAspectExpand,
                                                QSize(cell.height(), cell.height()), cell.height() / 2),
                                    QStringLiteral("radius = half the side")),
                    row, 1);
    QLabel* remoteCaption = nullptr;
    // The path stays empty until both result signals are connected further down, so that no
    // outcome can arrive unheard.
    ZRImage* remote = framedImage(QStringLiteral("Remote landscape"), QString(), ZRImage::KeepAspect, cell);
    grid->addWidget(galleryLabelled(remote, QStringLiteral("remote: loading..."), &remoteCaption), row, 2, 1,
                    2);
    // The screenshot waits for the download's outcome.
    galleryHold(page);
    // Success and failure each release the hold taken above, so a new way for the download to end
    // would need its own galleryRelease(). The caption is the context object, which ends the
    // connection when the label is deleted.
    QObject::connect(remote, &ZRImage::imageReadyFinished, remoteCaption, [remoteCaption, page]() {
        remoteCaption->setText(QStringLiteral("remote: shown"));
        galleryRelease(page);
    });
    QObject::connect(remote, &ZRImage::imageReadyError, remoteCaption,
                     [remoteCaption, page](QString, int status, int code) {
                         remoteCaption->setText(
                             QStringLiteral("remote: failed (status %1, code %2)").arg(status).arg(code));
                         galleryRelease(page);
                     });
    // Static, so a page that is built again reuses the same server and port. It is created on the
    // first call, when qApp exists to own it.
    static LoopbackPictureServer* server = new LoopbackPictureServer(qApp);
    remote->setImagePath(server->url());
    ++row;

    grid->addWidget(new QLabel(QStringLiteral("ZRRoundImage: round avatars")), row++, 0, 1, 5);
    int column = 0;
    for (int side : {32, 48, 72}) {
        auto* avatar = new ZRRoundImage(kAvatar, Qt::IgnoreAspectRatio);
        avatar->setFixedSize(int(side * ratio), int(side * ratio));
        avatar->setAccessibleName(QStringLiteral("Avatar, %1 pixels").arg(side));
        grid->addWidget(galleryLabelled(avatar, QStringLiteral("%1 px").arg(side)), row, column++);
    }
    auto* oval = new ZRRoundImage(kLandscape, Qt::KeepAspectRatio);
    oval->setFixedSize(int(120 * ratio), int(72 * ratio));
    oval->setAccessibleName(QStringLiteral("Landscape in an ellipse"));
    grid->addWidget(galleryLabelled(oval, QStringLiteral("ellipse, 120 x 72")), row, column++);
    ++row;

    grid->addWidget(new QLabel(QStringLiteral("ZRRoundedImageButton: background ring, margins and radii")), row++, 0, 1, 5);
    // Margin and radius are given for ratio 1 and multiplied in the loop below.
    struct ButtonKind
    {
        QString path;
        QColor bk;
        int margin;
        int radius;
        const char* text;
    };
    // The buttons are 40 wide at ratio 1, so a radius of 20 is half the side and gives a circle,
    // while 8 only rounds the corners.
    const ButtonKind kinds[] = {
        {kAvatar, QColor(Qt::white), 2, 20, "white ring, circle"},
        {kAvatar, QColor(QStringLiteral("#0551ff")), 3, 20, "blue ring, circle"},
        {kLandscape, QColor(QStringLiteral("#3e3e3e")), 4, 8, "rounded square"},
        {kBanner, QColor(QStringLiteral("#ffffff")), 4, 8, "SVG, keeps its aspect"},
    };
    column = 0;
    for (const ButtonKind& kind : kinds) {
        auto* button = new ZRRoundedImageButton(kind.path);
        button->setAccessibleName(QStringLiteral("Picture button, %1").arg(QString::fromLatin1(kind.text)));
        button->setFixedSize(int(40 * ratio), int(40 * ratio));
        button->setBkColor(kind.bk);
        // Truncated like the other sizes: a margin of 3 at ratio 1.5 comes to 4.5 and becomes 4.
        const int m = int(kind.margin * ratio);
        button->setBkMargins(QMargins(m, m, m, m));
        button->setBorderRadius(int(kind.radius * ratio), int(kind.radius * ratio));
        grid->addWidget(galleryLabelled(button, QString::fromLatin1(kind.text)), row, column++);
    }
    ++row;
    // The empty row after the last sample takes the spare height, which keeps the samples together
    // at the top.
    grid->setRowStretch(row, 1);
    return page;
}

// Constructed during static initialization, before a QApplication exists. Only the function's
// address is passed here, so no widget is created that early.
const GalleryPageRegistrar registrar(60, "pictures", "Pictures", &createPicturesPage);

} // namespace
