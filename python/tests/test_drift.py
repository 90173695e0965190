# SPDX-License-Identifier: MIT
"""The bindings against the installed headers: every class, enum, base and public or
protected member of a header is bound, or listed in python/not-bound.txt with a reason;
nothing is bound that the headers do not have, and no entry of the list is stale."""
import os
import pytest

from conftest import QT

import sipmodel
import tarnheaders

PYTHON_DIR = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PREFIX = os.environ.get("TARNWIDGETS_PREFIX")


def header_key(m):
    """A header member's key, with the kind its declaration in a .sip file has."""
    key = m.key
    if m.refqual == "&":
        key = key[:-1]  # an &-qualified member is called on the wrapped object as any other
    if m.kind == "dtor":
        return f"dtor ~{m.name.lstrip('~')}(0)"
    return key


def not_bound():
    entries = {}
    with open(os.path.join(PYTHON_DIR, "not-bound.txt")) as f:
        for line in f:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            what, _, reason = line.partition(": ")
            assert reason.strip(), f"not-bound.txt: '{line}' gives no reason"
            entries[what.strip()] = reason.strip()
    return entries


@pytest.fixture(scope="module")
def installed():
    if not PREFIX:
        pytest.skip("TARNWIDGETS_PREFIX names no installed package (scripts/test-python sets it)")
    package = "TarnWidgetsQt6" if QT == 6 else "TarnWidgets"
    include = os.path.join(PREFIX, "include", package)
    headers = sorted(os.path.join(include, h) for h in os.listdir(include)
                     if h.startswith(("zr", "ilog4z")) and h.endswith(".h"))
    reader = tarnheaders.HeaderSet([include], QT)
    classes = {}
    for k in reader.parse_many(headers):
        if not k.name.startswith("Q") and (k.members or k.enums):
            classes[k.name] = k
    return classes


def expected_keys(k):
    keys = set()
    for m in k.members:
        if m.deleted and m.kind != "ctor":
            continue
        if m.kind == "ctor" and m.access == "private" and any(
                o.kind == "ctor" and o.access != "private" for o in k.members):
            continue
        keys.add(header_key(m))
    return keys


def test_bindings_match_the_installed_headers(installed):
    bound = sipmodel.read(os.path.join(PYTHON_DIR, "sip"))
    left_out = not_bound()
    used = set()
    problems = []
    for name, k in sorted(installed.items()):
        if name not in bound:
            if name in left_out:
                used.add(name)
            else:
                problems.append(f"{name} ({k.header}) has no binding")
            continue
        s = bound[name]
        if [b.split("::")[-1] for b in k.bases] != s.bases and k.bases != s.bases:
            problems.append(f"{name}: bases {k.bases} in the header, {s.bases} bound")
        for e in k.enums:
            if e.access != "public" or not e.name:
                continue
            if s.enums.get(e.name) != e.values:
                problems.append(f"{name}::{e.name}: values {e.values} in the header, {s.enums.get(e.name)} bound")
        want = expected_keys(k)
        for key in sorted(want - s.keys):
            entry = f"{name}::{key}"
            if entry in left_out:
                used.add(entry)
            else:
                problems.append(f"{entry} is in {k.header} but not bound")
        for key in sorted(s.keys - want):
            problems.append(f"{name}::{key} is bound but not in {k.header}")
        extra_enums = set(s.enums) - {e.name for e in k.enums}
        for e in sorted(extra_enums):
            problems.append(f"{name}::{e} is a bound enum not in {k.header}")
    for entry in sorted(set(left_out) - used):
        problems.append(f"not-bound.txt: '{entry}' is stale (bound, or gone from the headers)")
    assert not problems, "\n".join(problems)


def test_reader_sees_what_the_headers_declare(installed):
    # a guard on the reader itself: known members of each kind are found
    frameless = {header_key(m) for m in installed["ZRFramelessWidget"].members}
    assert "signal positionChanged(1)" in frameless
    assert "virtual handleCloseBtnClicked(0)" in frameless
    assert "ctor ZRFramelessWidget(2)" in frameless
    assert "virtual mousePressEvent(1)" in frameless
    assert "static showToast(3)" in {header_key(m) for m in installed["ZRToast"].members}
    assert [e.name for e in installed["ZRImage"].enums] == ["FillMode"]
    assert installed["ZRBaseStyleTitleBar"].bases == ["ZRAbstractTitleBar"]
