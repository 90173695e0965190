# SPDX-License-Identifier: MIT
"""Reads the library's public headers with libclang into a plain model of classes.

Used by the generator that drafts the .sip files and by the test that checks the
bindings against the installed headers. Each class lists its bases, enums, and its public
and protected members with their access, kind (method, static, signal, slot, virtual,
constructor, destructor, field) and parameters as written in the header.
"""
import glob
import os
import re
import subprocess
from dataclasses import dataclass, field

import clang.cindex as ci

_LIBCLANG_CANDIDATES = sorted(glob.glob("/usr/lib/llvm-*/lib/libclang.so*")) + sorted(
    glob.glob("/usr/lib/x86_64-linux-gnu/libclang-*.so*"))


def _init_libclang():
    if ci.Config.loaded:
        return
    for path in _LIBCLANG_CANDIDATES:
        if os.path.exists(path):
            ci.Config.set_library_file(path)
            return


@dataclass
class Param:
    type: str
    name: str
    default: str = ""


@dataclass
class Member:
    kind: str          # ctor, dtor, method, signal, field
    name: str
    access: str        # public, protected
    params: list = field(default_factory=list)
    result: str = ""
    virtual: bool = False
    pure: bool = False
    override: bool = False
    static: bool = False
    const: bool = False
    refqual: str = ""  # "", "&", "&&"
    slot: bool = False
    deleted: bool = False
    text: str = ""

    @property
    def key(self):
        """What the bindings must carry for this member: its kind, name and arity."""
        kind = self.kind
        if kind == "method":
            if self.static:
                kind = "static"
            elif self.virtual:
                kind = "virtual"
        return f"{kind} {self.name}({len(self.params)}){self.refqual}"


@dataclass
class Enum:
    name: str
    access: str
    values: list


@dataclass
class Klass:
    name: str
    header: str
    kind: str                  # class, namespace
    bases: list = field(default_factory=list)
    members: list = field(default_factory=list)
    enums: list = field(default_factory=list)
    qobject: bool = False      # has a meta-object of its own (Q_OBJECT)


def qt_include_dirs(major):
    qmake = "qmake6" if int(major) == 6 else "qmake"
    for tool in ([qmake], ["/usr/lib/qt6/bin/qmake"] if int(major) == 6 else ["/usr/lib/qt5/bin/qmake"]):
        try:
            out = subprocess.run(tool + ["-query", "QT_INSTALL_HEADERS"], check=True,
                                 capture_output=True, text=True).stdout.strip()
            break
        except (OSError, subprocess.CalledProcessError):
            out = ""
    if not out:
        out = f"/usr/include/x86_64-linux-gnu/qt{major}"
    dirs = [out] + [os.path.join(out, m) for m in ("QtCore", "QtGui", "QtWidgets", "QtSvg", "QtNetwork")]
    return dirs


def _clang_builtin_include():
    found = sorted(glob.glob("/usr/lib/llvm-*/lib/clang/*/include"))
    return found[-1:] if found else []


def _tokens_text(tokens):
    out = ""
    prev = ""
    for t in tokens:
        s = t.spelling
        if out and not (s in ",)>]&*:;" or prev in "(<[:~" or s == "(" and re.match(r"\w", prev) is None and prev not in ">"):
            if not (s in ("(",) and re.match(r"[\w>]", prev[-1:] or "")):
                out += " "
        out += s
        prev = s
    out = out.replace(" :: ", "::").replace(":: ", "::").replace(" ::", "::")
    return out


def _param_of(cursor):
    toks = [t.spelling for t in cursor.get_tokens()]
    default = ""
    if "=" in toks:
        i = toks.index("=")
        default = _tokens_text(list(cursor.get_tokens())[i + 1:])
        toks = toks[:i]
    name = cursor.spelling
    type_toks = list(toks)
    if name and type_toks and type_toks[-1] == name:
        type_toks = type_toks[:-1]
    return Param(type=_join_type(type_toks), name=name, default=default)


def _join_type(toks):
    s = ""
    for t in toks:
        if s and not (t in ",>&*:" or s[-1] in "<:" ):
            s += " "
        s += t
    s = s.replace(" ::", "::").replace(":: ", "::")
    return s


def _annotations(cursor):
    return [c.spelling for c in cursor.get_children() if c.kind == ci.CursorKind.ANNOTATE_ATTR]


def _result_text(cursor):
    """The return type as written (before the name)."""
    toks = [t.spelling for t in cursor.get_tokens()]
    name = cursor.spelling
    try:
        i = toks.index(name.split("<")[0]) if not name.startswith("operator") else toks.index("operator")
    except ValueError:
        return cursor.result_type.spelling
    head = [t for t in toks[:i] if t not in ("virtual", "static", "explicit", "inline", "Q_INVOKABLE",
                                             "TARNWIDGETS_EXPORT", "TARNBASEKITS_EXPORT", "constexpr")]
    return _join_type(head)


def _member_of(cursor, access, annotations):
    kind_map = {ci.CursorKind.CONSTRUCTOR: "ctor", ci.CursorKind.DESTRUCTOR: "dtor",
                ci.CursorKind.CXX_METHOD: "method", ci.CursorKind.FIELD_DECL: "field",
                ci.CursorKind.FUNCTION_DECL: "method", ci.CursorKind.VAR_DECL: "field",
                ci.CursorKind.CONVERSION_FUNCTION: "method"}
    kind = kind_map[cursor.kind]
    toks = [t.spelling for t in cursor.get_tokens()]
    m = Member(kind=kind, name=cursor.spelling, access=access)
    m.text = _tokens_text(list(cursor.get_tokens()))
    if kind == "field":
        m.result = _join_type([t for t in toks[:toks.index(cursor.spelling)] if t not in ("static", "inline")])
        m.static = cursor.kind == ci.CursorKind.VAR_DECL
        return m
    if "qt_signal" in annotations:
        m.kind = "signal"
    if "qt_slot" in annotations:
        m.slot = True
    m.params = [_param_of(c) for c in cursor.get_children() if c.kind == ci.CursorKind.PARM_DECL]
    if kind in ("method",):
        m.result = _result_text(cursor)
    method = cursor.kind in (ci.CursorKind.CXX_METHOD, ci.CursorKind.CONVERSION_FUNCTION)
    m.static = cursor.is_static_method() if method else cursor.kind == ci.CursorKind.FUNCTION_DECL
    m.virtual = cursor.is_virtual_method() if method or cursor.kind == ci.CursorKind.DESTRUCTOR else False
    m.pure = cursor.is_pure_virtual_method() if method else False
    m.const = cursor.is_const_method() if method else False
    m.override = any(c.kind == ci.CursorKind.CXX_OVERRIDE_ATTR for c in cursor.get_children()) or "override" in toks
    m.deleted = "delete" in toks[-2:] or (len(toks) > 1 and toks[-1] == "delete")
    # ref-qualifier: '&' or '&&' after the closing parenthesis of the parameter list
    depth = 0
    close = None
    for i, t in enumerate(toks):
        if t == "(":
            depth += 1
        elif t == ")":
            depth -= 1
            if depth == 0:
                close = i
                if m.kind != "ctor":
                    break
    if close is not None:
        tail = toks[close + 1:]
        for t in tail:
            if t in ("&", "&&"):
                m.refqual = t
    return m


class HeaderSet:
    """Parses headers of the library and yields the classes they declare."""

    def __init__(self, include_dirs, qt_major, extra_args=()):
        _init_libclang()
        self.index = ci.Index.create()
        self.args = ["-x", "c++", "-std=c++17", "-fPIC",
                     "-DQT_ANNOTATE_ACCESS_SPECIFIER(x)=__attribute__((annotate(#x)))",
                     "-DQT_CORE_LIB", "-DQT_GUI_LIB", "-DQT_WIDGETS_LIB"]
        for d in list(include_dirs) + qt_include_dirs(qt_major) + _clang_builtin_include():
            self.args += ["-I", d]
        self.args += list(extra_args)

    def parse(self, header):
        return self.parse_many([header])

    def parse_many(self, headers):
        """The classes of all `headers`, read in one pass, in the order of the list."""
        source = "".join(f'#include "{os.path.abspath(h)}"\n' for h in headers)
        tu = self.index.parse("tarnheaders_all.cpp", args=self.args,
                              unsaved_files=[("tarnheaders_all.cpp", source)],
                              options=ci.TranslationUnit.PARSE_SKIP_FUNCTION_BODIES)
        errors = [d for d in tu.diagnostics if d.severity >= ci.Diagnostic.Error]
        if errors:
            raise RuntimeError("; ".join(str(d) for d in errors[:5]))
        wanted = {os.path.realpath(h): h for h in headers}
        found = {h: [] for h in headers}
        for cur in tu.cursor.get_children():
            if cur.location.file is None:
                continue
            header = wanted.get(os.path.realpath(cur.location.file.name))
            if header is None:
                continue
            classes = found[header]
            if cur.kind in (ci.CursorKind.CLASS_DECL, ci.CursorKind.STRUCT_DECL) and cur.is_definition():
                classes.append(self._klass(cur, header))
            elif cur.kind == ci.CursorKind.NAMESPACE:
                k = self._namespace(cur, header)
                if k.members or k.enums:
                    classes.append(k)
        return [k for h in headers for k in found[h]]

    def _namespace(self, cur, header):
        k = Klass(name=cur.spelling, header=os.path.basename(header), kind="namespace")
        for c in cur.get_children():
            if c.kind == ci.CursorKind.FUNCTION_DECL:
                m = _member_of(c, "public", [])
                m.static = False
                m.result = _result_text(c)
                k.members.append(m)
            elif c.kind == ci.CursorKind.ENUM_DECL:
                k.enums.append(Enum(c.spelling, "public",
                                    [e.spelling for e in c.get_children() if e.kind == ci.CursorKind.ENUM_CONSTANT_DECL]))
        return k

    def _klass(self, cur, header):
        k = Klass(name=cur.spelling, header=os.path.basename(header), kind="class")
        access = "private" if cur.kind == ci.CursorKind.CLASS_DECL else "public"
        annotations = []
        for c in cur.get_children():
            if c.kind == ci.CursorKind.CXX_ACCESS_SPEC_DECL:
                access = c.access_specifier.name.lower()
                annotations = _annotations(c)
                continue
            if c.kind == ci.CursorKind.CXX_BASE_SPECIFIER:
                k.bases.append(c.type.spelling if c.type.spelling else c.spelling)
                continue
            if c.kind == ci.CursorKind.CXX_METHOD and c.spelling in ("metaObject", "qt_metacast", "qt_metacall"):
                k.qobject = True
                continue
            if c.kind == ci.CursorKind.VAR_DECL and c.spelling == "staticMetaObject":
                continue
            if access not in ("public", "protected"):
                # a private constructor still tells that the class cannot be built
                if c.kind == ci.CursorKind.CONSTRUCTOR:
                    m = _member_of(c, "private", [])
                    k.members.append(m)
                continue
            if c.kind == ci.CursorKind.ENUM_DECL:
                k.enums.append(Enum(c.spelling, access,
                                    [e.spelling for e in c.get_children() if e.kind == ci.CursorKind.ENUM_CONSTANT_DECL]))
            elif c.kind in (ci.CursorKind.CONSTRUCTOR, ci.CursorKind.DESTRUCTOR, ci.CursorKind.CXX_METHOD,
                            ci.CursorKind.CONVERSION_FUNCTION, ci.CursorKind.FIELD_DECL, ci.CursorKind.VAR_DECL):
                own = _annotations(c)
                m = _member_of(c, access, annotations + own)
                if m.name.startswith("qt_") or m.name in ("tr", "trUtf8"):
                    continue
                k.members.append(m)
        return k


def public_headers(root):
    """The library's exported headers in a source tree, base kit first."""
    out = sorted(glob.glob(os.path.join(root, "tarnbasekits", "*.h")))
    out += sorted(glob.glob(os.path.join(root, "tarnwidgets", "*", "*.h")))
    return [h for h in out if not h.endswith("_p.h")]
