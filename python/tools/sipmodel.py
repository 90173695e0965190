# SPDX-License-Identifier: MIT
"""Reads the module's .sip files into the same keys as tarnheaders.Member.key.

Only the declarations matter here: code blocks (%MethodCode, %TypeHeaderCode, ...) are
skipped, and both branches of every %If count, since each member is declared for one Qt
version or for both.
"""
import os
import re

_DECL = re.compile(r"^(?P<pre>(?:virtual\s+|static\s+)*)(?P<head>.*?)(?P<name>~?\w+)\s*\((?P<args>.*)\)\s*(?P<post>[^;]*);$")


def _arity(args):
    args = re.sub(r"/[^/]*/", "", args).strip()
    if not args:
        return 0
    depth = 0
    count = 1
    for ch in args:
        if ch in "<([":
            depth += 1
        elif ch in ">)]":
            depth -= 1
        elif ch == "," and depth == 0:
            count += 1
    return count


class SipClass:
    def __init__(self, name, kind, bases):
        self.name = name
        self.kind = kind
        self.bases = bases
        self.keys = set()
        self.enums = {}


def read(sip_dir):
    classes = {}
    for fn in sorted(os.listdir(sip_dir)):
        if fn.endswith(".sip"):
            _read_file(os.path.join(sip_dir, fn), classes)
    return classes


def _read_file(path, classes):
    cur = None
    section = "private"
    in_code = False
    enum = None
    for raw in open(path):
        line = raw.split("//")[0].strip()
        if not line:
            continue
        if in_code:
            if line == "%End":
                in_code = False
            continue
        if line.startswith("%"):
            if line.startswith("%If") or line == "%End" or line.startswith("%Include") \
                    or line.startswith("%Import") or line.startswith("%Module") or line.startswith("%Timeline"):
                continue
            in_code = True
            continue
        m = re.match(r"^(class|namespace)\s+(\w+)\s*(?::\s*([^/{]+))?", line)
        if m and not line.endswith(";"):
            bases = [b.strip() for b in (m.group(3) or "").split(",") if b.strip()]
            cur = classes.setdefault(m.group(2), SipClass(m.group(2), m.group(1), bases))
            section = "public" if m.group(1) == "namespace" else "private"
            continue
        if cur is None:
            continue
        if line in ("public:", "protected:", "private:", "signals:", "public slots:", "protected slots:"):
            section = line[:-1].split()[0]
            continue
        if line == "};" and enum is None:
            cur = None
            continue
        em = re.match(r"^enum\s+(\w+)", line)
        if em:
            enum = em.group(1)
            cur.enums.setdefault(enum, [])
            continue
        if enum is not None:
            if line.startswith("};"):
                enum = None
            elif line not in ("{",):
                value = line.rstrip(",").split("=")[0].strip()
                if value and value not in cur.enums[enum]:
                    cur.enums[enum].append(value)
            continue
        if line in ("{",):
            continue
        d = _DECL.match(line)
        if d:
            name = d.group("name")
            pre = d.group("pre")
            if d.group("head").strip() == "operator":
                name = "operator " + name  # a conversion: operator QColor() const
            if name == cur.name:
                kind = "ctor"
            elif name == "~" + cur.name:
                kind = "dtor"
            elif section == "signals":
                kind = "signal"
            elif "virtual" in pre:
                kind = "virtual"
            elif "static" in pre:
                kind = "static"
            else:
                kind = "method"
            cur.keys.add(f"{kind} {name}({_arity(d.group('args'))})")
            continue
        f = re.match(r"^(?P<type>[\w:<>, *&]+?)\s*\b(?P<name>\w+)\s*;$", line)
        if f:
            cur.keys.add(f"field {f.group('name')}(0)")
    return classes
