# SPDX-License-Identifier: MIT
"""The image cache manager from Python, against an HTTP server of the test's own on
127.0.0.1: its three signals, the decoded picture as a QImage, and the application's
guarded pointer to it."""
import gc
import http.server
import threading

import pytest

from conftest import QtCore, QtGui, enum, sip, spin, tw


def png_bytes(colour, w=8, h=6):
    image = QtGui.QImage(w, h, QtGui.QImage.Format.Format_ARGB32)
    image.fill(QtGui.QColor(colour))
    data = QtCore.QByteArray()
    buf = QtCore.QBuffer(data)
    buf.open(QtCore.QIODevice.OpenModeFlag.WriteOnly)
    image.save(buf, "PNG")
    return bytes(data)


@pytest.fixture(scope="module")
def server():
    files = {"/red.png": png_bytes("#ff0000"), "/blue.png": png_bytes("#0000ff", 5, 5)}

    class Handler(http.server.BaseHTTPRequestHandler):
        def do_GET(self):
            body = files.get(self.path)
            if body is None:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "image/png")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body)

        def log_message(self, *args):
            pass

    httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=httpd.serve_forever, daemon=True)
    thread.start()
    yield f"http://127.0.0.1:{httpd.server_address[1]}"
    httpd.shutdown()
    httpd.server_close()


@pytest.fixture
def manager(tmp_path):
    m = tw.ZRImageCacheManager()
    m.setCacheDirectory(str(tmp_path / "cache"))
    tw.ZR.app().imageCacheManager = m
    yield m
    if not sip.isdeleted(m):
        sip.delete(m)


def test_success_answers_with_ready_then_data_ready(server, manager):
    events = []
    manager.imageReady.connect(lambda url, path: events.append(("ready", url, path)))
    manager.imageDataReady.connect(lambda url, path, img: events.append(("data", url, img)))
    manager.imageReadyError.connect(lambda url, status, lib: events.append(("error", url)))
    url = server + "/red.png"
    manager.requestImage(url, False, True)
    assert spin(lambda: len(events) >= 2)
    assert [e[0] for e in events] == ["ready", "data"]
    assert events[0][1] == url and QtCore.QFile.exists(events[0][2])
    img = events[1][2]
    assert isinstance(img, QtGui.QImage)
    assert (img.width(), img.height()) == (8, 6)
    assert img.pixelColor(2, 2) == QtGui.QColor("#ff0000")
    assert manager.queryImage(url) == events[0][2]


def test_undecoded_answer_carries_none(server, manager):
    got = []
    manager.imageDataReady.connect(lambda url, path, img: got.append(img))
    manager.requestImage(server + "/blue.png", True, False)
    assert spin(lambda: got)
    assert got == [None]


def test_scaled_request_gives_its_copy_while_the_answer_is_emitted(server, manager):
    size = QtCore.QSize(4, 3)
    keep = QtCore.Qt.AspectRatioMode.IgnoreAspectRatio
    url = server + "/red.png"
    scaled = []
    manager.imageDataReady.connect(lambda u, path, img: scaled.append(manager.scaledImage(u, size, keep)))
    manager.requestImage(url, True, size, keep)
    assert spin(lambda: scaled)
    assert scaled[0].size() == size
    assert scaled[0].pixelColor(1, 1) == QtGui.QColor("#ff0000")
    assert manager.scaledImage(url, size, keep).isNull()  # only while the answer is emitted


@pytest.mark.parametrize("path, status, lib", [
    ("/missing.png", 404, 203),  # QNetworkReply::ContentNotFoundError
    ("ftp://127.0.0.1/x.png", 0, enum(tw.ZRImageCacheManager, "ErrorCode", "UnsupportedSchemeError")),
])
def test_failure_answers_with_image_ready_error(server, manager, path, status, lib):
    errors = []
    manager.imageReadyError.connect(lambda url, s, l: errors.append((url, s, l)))
    url = server + path if path.startswith("/") else path
    manager.requestImage(url, False, True)
    assert spin(lambda: errors)
    assert errors[0] == (url, status, lib)


def test_image_widget_shows_the_remote_picture(server, manager):
    w = tw.ZRImage()
    w.resize(8, 6)
    finished = []
    w.imageReadyFinished.connect(lambda: finished.append(True))
    w.setImagePath(server + "/red.png", False)
    assert spin(lambda: finished)
    assert w.getOriginImage().pixelColor(1, 1) == QtGui.QColor("#ff0000")
    sip.delete(w)


def test_application_pointer_reads_none_once_the_manager_is_deleted(manager):
    assert tw.ZR.app().imageCacheManager is manager
    sip.delete(manager)
    assert tw.ZR.app().imageCacheManager is None
    other = tw.ZRImageCacheManager()
    tw.ZR.app().imageCacheManager = other
    del other
    gc.collect()  # the Python owner let go of it: the manager is gone, and so is the pointer
    assert tw.ZR.app().imageCacheManager is None
