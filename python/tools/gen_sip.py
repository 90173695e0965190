#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Drafts python/sip/<header>.sip from the library's headers.

    /usr/bin/python3 python/tools/gen_sip.py BUILD_DIR

BUILD_DIR is a configured build of the library (for its generated export headers). The
output is reviewed and committed; what cannot be derived from a header (ownership of
arguments, code for callbacks and for types SIP has no notion of) is in the tables below, so
that running the script again gives the committed files.
"""
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
import tarnheaders as th  # noqa: E402

# Arguments whose object changes owner: (class, method, argument) -> annotation.
ARG_ANNOTATIONS = {
    ("ZRFramelessWidget", "setContentWidget", "w"): "Transfer",
    ("ZRFramelessWidget", "setCustomTitleBar", "bar"): "Transfer",
    ("ZRFramelessWidget", "setCustomFooterBar", "bar"): "Transfer",
    ("ZRFramelessWidget", "reSetResizeItem", "item"): "KeepReference",
    ("ZRMenu", "addItem", "widget"): "Transfer",
    ("ZRHeaderView", "setHeaderItemWidget", "widget"): "Transfer",
    ("ZRComboBox", "setLineEditDelegate", "delegate"): "KeepReference",
    ("ZRComboEdit", "setItemDelegate", "delegate"): "KeepReference",
    ("ZRComboEdit", "setModel", "model"): "KeepReference",
    ("ZRResizeItem", "ZRResizeItem", "widget"): "TransferThis",
    ("ZRResizeItem", "createBorderItems", "widget"): "",
}

# Enums that are ints to Python under PyQt6 as well: their values are compared with the
# ints of signals and used as keys of the per-state image maps.
INT_ENUMS = {"ButtonState", "ButtonMode", "ErrorCode", "EMouseOperateReason"}

# Members left out, with the reason written to not-bound.txt.
NOT_BOUND = {
    ("ZRImageButton", "setIcons", "&&"): "the overload for a temporary map (&&-qualified) is the same call to Python as the one taking a const map",
    ("ILog4zManager", "setOutputStream", ""): "takes a C FILE*, which Python code has no handle to",
    ("LogData", "_content", ""): "a fixed-size char array; Python code logs through its own logging, not by filling records",
}

QT6_ONLY_OVERLOADS = {("ZRDrawUIUtils", "createFont")}

CALLBACK_CODE = """    void setShowIconConditionCallback(SIP_PYOBJECT callback /TypeHint="Optional[Callable[[QDate], bool]]"/);
%MethodCode
        std::function<bool(const QDate&)> fn;
        if (!tarnCallbackFromPython(a0, &fn)) {
            sipIsErr = 1;
        } else {
            Py_BEGIN_ALLOW_THREADS
            sipCpp->setShowIconConditionCallback(fn);
            Py_END_ALLOW_THREADS
        }
%End
"""

SPECIAL = {
    ("ZRCalendarWidget", "setShowIconConditionCallback"): CALLBACK_CODE,
    ("ZRCalendarControl", "setShowIconConditionCallback"): CALLBACK_CODE,
    ("ZRCalendarWidget", "dayNamesView"): """    QHeaderView *dayNamesView();
%MethodCode
        sipRes = sipCpp->dayNamesView().data();
%End
""",
}

CONVERT_TO_SUBCLASS = """%ConvertToSubClassCode
    // The most derived class the meta-object names that Python knows of.
    sipType = nullptr;
    for (const QMetaObject* mo = sipCpp->metaObject(); mo && !sipType; mo = mo->superClass())
        sipType = sipFindType(mo->className());
%End
"""


def qt_variants(text):
    """(Qt 5 text, Qt 6 text) of a declaration, or None when both are the same."""
    q5, q6 = text, text
    q5 = q5.replace("QVector<double>", "QVector<qreal>")
    q6 = q6.replace("QVector<double>", "QList<qreal>").replace("QVector<int>", "QList<int>")
    q6 = q6.replace("const QVector<QString>&", "const QStringList&")
    q5 = q5.replace("ZRCellDate", "const QDate&")
    q6 = q6.replace("ZRCellDate", "QDate")
    if q5 == q6:
        return None
    return q5, q6


class Gen:
    def __init__(self, classes):
        self.classes = {k.name: k for k in classes}
        self.enum_owner = {}
        self.value_owner = {}
        for k in classes:
            for e in k.enums:
                self.enum_owner.setdefault(e.name, []).append(k.name)
                for v in e.values:
                    self.value_owner.setdefault(v, []).append(k.name)
        self.not_bound = []

    def ancestry(self, name):
        out = []
        while name in self.classes:
            out.append(name)
            bases = self.classes[name].bases
            name = bases[0] if bases else None
        return out

    def qualify(self, text, cls, table):
        chain = self.ancestry(cls)

        def fix(m):
            word = m.group(0)
            owners = table.get(word)
            if not owners:
                return word
            for c in chain:
                if c in owners:
                    return f"{c}::{word}"
            return word
        # words not already qualified
        return re.sub(r"(?<![:\w])[A-Za-z_]\w*(?!\w)(?!::)", fix, text)

    def type_text(self, t, cls):
        t = re.sub(r"\s*<\s*", "<", t)
        t = re.sub(r"\s*>", ">", t)
        t = re.sub(r",\s*", ", ", t)
        t = t.replace(" *", "*").replace(" &", "&")
        t = self.qualify(t, cls, self.enum_owner)
        return t

    def is_enum(self, t):
        name = t.split("::")[-1]
        return name in self.enum_owner or t in ("QFont::Weight",)

    def param_text(self, cls, m, p, overloaded):
        t = self.type_text(p.type, cls)
        t = t.replace("*", " *").replace("&", " &") if False else t
        ann = []
        if m.kind == "ctor" and p.name == "parent" and t.endswith("*"):
            ann.append("TransferThis")
        key = (cls, m.name, p.name)
        if key in ARG_ANNOTATIONS:
            ann = [ARG_ANNOTATIONS[key]] if ARG_ANNOTATIONS[key] else []
        # Python converts ints to bools, doubles and (under PyQt5) enums: an overloaded call
        # takes exactly the type of each overload.
        if overloaded and (t in ("bool", "int") or self.is_enum(t)):
            ann.append("Constrained")
        s = f"{t} {p.name}"
        if ann:
            s += " /" + ", ".join(ann) + "/"
        if p.default:
            s += " = " + self.qualify(p.default, cls, self.value_owner)
        return s

    def decl(self, k, m, overloaded):
        params = ", ".join(self.param_text(k.name, m, p, overloaded) for p in m.params)
        if m.kind == "ctor":
            return f"{m.name}({params});"
        if m.kind == "dtor":
            return f"{'virtual ' if m.virtual else ''}{m.name}();"
        if m.kind == "field":
            return f"{self.type_text(m.result, k.name)} {m.name};"
        res = self.type_text(m.result, k.name)
        pre = ""
        if m.static and k.kind == "class":
            pre = "static "
        if m.virtual:
            pre = "virtual "
        post = " const" if m.const else ""
        if m.pure:
            post += " = 0"
        return f"{pre}{res} {m.name}({params}){post};".lstrip()

    def emit_member(self, k, m, overloaded):
        special = SPECIAL.get((k.name, m.name))
        if special:
            return special
        text = "    " + self.decl(k, m, overloaded) + "\n"
        if (k.name, m.name) in QT6_ONLY_OVERLOADS and any(p.type == "QFont::Weight" for p in m.params):
            # On Qt 5 a QFont.Weight is the int the other overload takes, with the same effect.
            return "%If (TarnQt6 -)\n" + text + "%End\n"
        variants = qt_variants(text)
        if variants:
            return ("%If (- TarnQt6)\n" + variants[0] + "%End\n%If (TarnQt6 -)\n" + variants[1] + "%End\n")
        return text

    def skip(self, k, m):
        key = (k.name, m.name, m.refqual)
        if key in NOT_BOUND:
            self.not_bound.append(f"{k.name}::{m.key}: {NOT_BOUND[key]}")
            return True
        return m.deleted and m.kind != "ctor"

    def klass(self, k):
        out = []
        if k.kind == "namespace":
            out.append(f"namespace {k.name}\n{{\n%TypeHeaderCode\n#include <{k.header}>\n%End\n")
            for m in k.members:
                if self.skip(k, m):
                    continue
                out.append(self.emit_member(k, m, False))
            out.append("};\n")
            return "".join(out)
        bases = " : " + ", ".join(k.bases) if k.bases else ""
        ann = []
        if not any(m.kind == "ctor" and m.access != "private" and not m.deleted for m in k.members):
            ann.append("NoDefaultCtors")
        if k.name == "ILog4zManager":
            ann = ["Abstract", "NoDefaultCtors"]
        out.append(f"class {k.name}{bases}{' /' + ', '.join(ann) + '/' if ann else ''}\n{{\n")
        out.append(f"%TypeHeaderCode\n#include <{k.header}>\n%End\n")
        if k.qobject and (not k.bases or k.bases[0] not in self.classes):
            out.append(CONVERT_TO_SUBCLASS)
        names = {}
        for m in k.members:
            names[(m.kind, m.name)] = names.get((m.kind, m.name), 0) + 1
        sections = [("public", lambda m: m.access == "public" and m.kind != "signal"),
                    ("signals", lambda m: m.kind == "signal"),
                    ("protected", lambda m: m.access == "protected"),
                    ("private", lambda m: m.access == "private" or (m.deleted and m.kind == "ctor"))]
        emitted = set()
        for title, pred in sections:
            body = []
            if title == "public":
                for e in k.enums:
                    if e.access != "public":
                        continue
                    if not e.name:
                        continue
                    values = "".join(f"        {v},\n" for v in e.values)
                    if e.name in INT_ENUMS:
                        # PyQt6 makes enums Python enums; these stay ints there too.
                        body.append(f"%If (TarnQt6 -)\n    enum {e.name} /BaseType=IntEnum/\n    {{\n{values}    }};\n%End\n"
                                    f"%If (- TarnQt6)\n    enum {e.name}\n    {{\n{values}    }};\n%End\n\n")
                    else:
                        body.append(f"    enum {e.name}\n    {{\n{values}    }};\n\n")
            for m in k.members:
                if id(m) in emitted or not pred(m):
                    continue
                if title != "private" and m.deleted:
                    continue
                emitted.add(id(m))
                if self.skip(k, m):
                    continue
                if title == "private":
                    if m.kind == "ctor":
                        body.append(f"    {m.name}({', '.join(self.type_text(p.type, k.name) for p in m.params)});\n")
                    continue
                body.append(self.emit_member(k, m, names[(m.kind, m.name)] > 1))
            if body:
                out.append(f"\n{title}:\n" + "".join(body))
        out.append("};\n")
        return "".join(out)


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "default"))
    headers = th.public_headers(ROOT)
    inc = sorted({os.path.dirname(h) for h in headers}) + [os.path.join(build, "tarnbasekits"), os.path.join(build, "tarnwidgets")]
    hs = th.HeaderSet(inc, 5)
    parsed = {}
    for h in headers:
        parsed[h] = [k for k in hs.parse(h) if not k.name.startswith("Q")]  # noqa
    gen = Gen([k for ks in parsed.values() for k in ks])
    outdir = os.path.join(ROOT, "python", "sip")
    files = []
    for h, ks in parsed.items():
        ks = [k for k in ks if k.members or k.enums]
        if not ks:
            continue
        name = os.path.basename(h)[:-2] + ".sip"
        text = "// SPDX-License-Identifier: MIT\n// Bindings of " + os.path.basename(h) + ".\n\n" + "\n".join(gen.klass(k) for k in ks)
        with open(os.path.join(outdir, name), "w") as f:
            f.write(text)
        files.append(name)
    with open(os.path.join(outdir, "classes.sip"), "w") as f:
        f.write("// SPDX-License-Identifier: MIT\n// Every header of the library, in the order of its layers.\n\n")
        for name in files:
            f.write(f"%Include {name}\n")
    with open(os.path.join(ROOT, "python", "not-bound.txt"), "w") as f:
        f.write("# Members of the installed headers that the bindings leave out, one a line:\n"
                "#   Class::kind name(arity): reason\n")
        for line in gen.not_bound:
            f.write(line + "\n")
    print(f"{len(files)} files")


if __name__ == "__main__":
    main()
