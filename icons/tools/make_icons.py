#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws the default host icons of TarnWidgets (small SVGs and two PNGs) and the
resource collection listing them. Run from anywhere: python3 icons/tools/make_icons.py"""
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# State colours: primary / hover / pressed / disabled are visibly different.
STATE = {
    "primary": "#b4b4b4", "default": "#b4b4b4", "hover": "#ffffff", "hovered": "#ffffff",
    "pressed": "#0551ff", "disabled": "#5a5a5a",
}
DARK_STATE = {  # for icons drawn on light backgrounds (calendar, inputs, combo)
    "primary": "#8c8c8c", "default": "#595959", "hover": "#0551ff", "hovered": "#0551ff",
    "pressed": "#0340cc", "disabled": "#d0d0d0",
}


def svg(body, size=24):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 24 24">%s</svg>\n'
            % (size, size, body))


def stroke(d, c, w=2):
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"/>' % (d, c, w)


SHAPES = {
    "close": lambda c: stroke("M6 6L18 18M18 6L6 18", c),
    "min": lambda c: stroke("M5 12H19", c),
    "max": lambda c: '<rect x="5" y="5" width="14" height="14" fill="none" stroke="%s" stroke-width="2"/>' % c,
    "restore": lambda c: ('<rect x="5" y="9" width="10" height="10" fill="none" stroke="%s" stroke-width="2"/>' % c
                          + stroke("M9 9V5H19V15H15", c)),
    "refresh": lambda c: stroke("M19 12A7 7 0 1 1 16.9 7M19 4V8H15", c),
    "clearCache": lambda c: stroke("M5 7H19M10 7V4H14V7M7 7L8 20H16L17 7M10 11V16M14 11V16", c),
    "preMonth": lambda c: stroke("M14 6L8 12L14 18", c),
    "nextMonth": lambda c: stroke("M10 6L16 12L10 18", c),
    "preYear": lambda c: stroke("M12 6L6 12L12 18M18 6L12 12L18 18", c),
    "nextYear": lambda c: stroke("M6 6L12 12L6 18M12 6L18 12L12 18", c),
    "clear_content": lambda c: ('<circle cx="12" cy="12" r="9" fill="%s"/>' % c + stroke("M9 9L15 15M15 9L9 15", "#ffffff")),
    "pulldown": lambda c: stroke("M6 9L12 15L18 9", c),
    "pullup": lambda c: stroke("M6 15L12 9L18 15", c),
    "export_doc": lambda c: stroke("M6 3H14L18 7V21H6ZM14 3V7H18M12 10V17M9 14L12 17L15 14", c),
}


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def png(w, h, pixel):
    raw = b"".join(b"\x00" + b"".join(struct.pack("BBBB", *pixel(x, y)) for x in range(w)) for y in range(h))

    def chunk(kind, payload):
        return struct.pack(">I", len(payload)) + kind + payload + struct.pack(">I", zlib.crc32(kind + payload) & 0xffffffff)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    files = []

    def add(rel, data):
        write(rel, data)
        files.append(rel)

    for name in ("close", "max", "min", "refresh", "restore"):
        for st in ("primary", "hover", "pressed", "disabled"):
            add("Icons/controls/dialog_%s_%s.svg" % (name, st), svg(SHAPES[name](STATE[st])))
    for st in ("primary", "hover", "pressed"):
        add("Icons/controls/dialog_clearCache_%s.svg" % st, svg(SHAPES["clearCache"](STATE[st])))
    for name in ("preMonth", "nextMonth", "preYear", "nextYear"):
        for st in ("default", "hover", "pressed"):
            add("Icons/controls/calendar_%s_%s.svg" % (name, st), svg(SHAPES[name](DARK_STATE[st])))
    for st in ("primary", "hovered", "pressed"):
        add("Icons/controls/input/clear_content_%s.svg" % st, svg(SHAPES["clear_content"](DARK_STATE[st])))
    add("Icons/account/pulldown_CountryCode_primary.svg", svg(SHAPES["pulldown"](DARK_STATE["primary"])))
    add("Icons/account/pulldown_CountryCode_hover.svg", svg(SHAPES["pulldown"](DARK_STATE["hover"])))
    add("Icons/account/pulldown_disabled.svg", svg(SHAPES["pulldown"](DARK_STATE["disabled"])))
    add("Icons/account/pullup_primary.svg", svg(SHAPES["pullup"](DARK_STATE["primary"])))
    add("Icons/account/pullup_hovered.svg", svg(SHAPES["pullup"](DARK_STATE["hover"])))
    add("Icons/account/pullup_disabled.svg", svg(SHAPES["pullup"](DARK_STATE["disabled"])))
    for st in ("primary", "hover", "pressed", "disabled"):
        add("Icons/Courseware/doc/export_doc_%s.svg" % st, svg(SHAPES["export_doc"](DARK_STATE[st])))
    for name, colour in (("past", "#8c8c8c"), ("today", "#0551ff"), ("future", "#26c281")):
        add("Icons/ClassSchedule/icon_class_%s.svg" % name,
            '<svg xmlns="http://www.w3.org/2000/svg" width="6" height="6" viewBox="0 0 6 6">'
            '<circle cx="3" cy="3" r="3" fill="%s"/></svg>\n' % colour)
    add("images/Icons/loading_circle.svg",
        svg('<circle cx="12" cy="12" r="9" fill="none" stroke="#0551ff" stroke-opacity="0.2" stroke-width="3"/>'
            + stroke("M12 3A9 9 0 0 1 21 12", "#0551ff", 3), 48))
    add("images/Icons/Options/devicetest_voice_handler.svg",
        '<svg xmlns="http://www.w3.org/2000/svg" width="16" height="16" viewBox="0 0 16 16">'
        '<circle cx="8" cy="8" r="7" fill="#ffffff" stroke="#0551ff" stroke-width="2"/></svg>\n')

    def forbidden(x, y):
        d = math.hypot(x - 15.5, y - 15.5)
        on_ring = 11 <= d <= 14
        on_bar = d < 11 and abs((x - 15.5) - (y - 15.5)) < 2.2
        return (230, 40, 40, 255) if on_ring or on_bar else (0, 0, 0, 0)

    def spinner(x, y):
        # 4 x 4 supersampling for smooth edges on the 156 x 156 bitmap.
        cover = 0.0
        alpha_sum = 0.0
        for sy in range(4):
            for sx in range(4):
                px, py = x + (sx + 0.5) / 4 - 78, y + (sy + 0.5) / 4 - 78
                if 54 <= math.hypot(px, py) <= 70:
                    angle = (math.degrees(math.atan2(py, px)) + 360) % 360
                    cover += 1
                    alpha_sum += 40 + 215 * angle / 360
        if cover == 0:
            return (0, 0, 0, 0)
        return (5, 81, 255, int(alpha_sum / 16))

    add("Icons/controls/red_mouse_forbidden.png", png(32, 32, forbidden))
    add("images/Icons/loginLoading.png", png(156, 156, spinner))

    qrc = ['<!DOCTYPE RCC><RCC version="1.0">', '<qresource prefix="/">']
    qrc += ["    <file>%s</file>" % f for f in sorted(files)]
    qrc += ["</qresource>", "</RCC>", ""]
    write("icons.qrc", "\n".join(qrc))
    print("%d files" % len(files))


if __name__ == "__main__":
    main()
