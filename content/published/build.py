#!/usr/bin/env python3
"""Writes perguntas.json from the sources in src/, one row or entry a line.

A source line is one of:
  = TOPIC FIRST LAST                  topic and school years of the lines below
  question | right | wrong | wrong | wrong | why [| four emoji]
  {"kind": ...}                       an activity entry as JSON; "y" and "t"
                                      come from the header when it leaves them out
Blank lines and lines starting with # are skipped.

With --check nothing is written: the exit status says whether perguntas.json
is what the sources give.
"""
import json
import pathlib
import sys

HERE = pathlib.Path(__file__).resolve().parent
SUBJECTS = ["math", "portuguese", "science", "english"]
VERSION = "2026-12-30"


def read(subject):
    rows, entries = [], []
    topic, years = None, None
    path = HERE / "src" / f"{subject}.txt"
    for n, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        where = f"{path.name}:{n}"
        if line.startswith("="):
            parts = line[1:].split()
            if len(parts) != 3:
                sys.exit(f"{where}: header needs a topic and two years")
            topic, years = parts[0], [int(parts[1]), int(parts[2])]
            continue
        if topic is None:
            sys.exit(f"{where}: no header yet")
        if line.startswith("{"):
            e = json.loads(line)
            out = {"kind": e.pop("kind"), "y": e.pop("y", years), "t": e.pop("t", topic)}
            out.update(e)
            entries.append(out)
            continue
        cells = [c.strip() for c in line.split("|")]
        if len(cells) not in (6, 7):
            sys.exit(f"{where}: {len(cells)} cells")
        q, right, w1, w2, w3, why = cells[:6]
        extras = {"t": topic, "why": why}
        if len(cells) == 7:
            pics = cells[6].split()
            if len(pics) != 4:
                sys.exit(f"{where}: pics need four emoji")
            extras["pics"] = pics
        rows.append([q, right, [w1, w2, w3], years[0], years[1], extras])
    return rows, entries


def dump_list(items):
    inner = ",\n".join("      " + json.dumps(i, ensure_ascii=False) for i in items)
    return "[\n" + inner + "\n    ]"


def main():
    bank, activities = {}, {}
    for s in SUBJECTS:
        bank[s], activities[s] = read(s)
    parts = ['{\n  "version": ' + json.dumps(VERSION) + ",\n"]
    for name, per in (("bank", bank), ("activities", activities)):
        body = ",\n".join(f'    "{s}": ' + dump_list(per[s]) for s in SUBJECTS)
        parts.append(f'  "{name}": {{\n' + body + "\n  }")
        parts.append(",\n" if name == "bank" else "\n")
    parts.append("}\n")
    out = HERE / "perguntas.json"
    text = "".join(parts)
    if "--check" in sys.argv[1:]:
        if not out.exists() or out.read_text(encoding="utf-8") != text:
            sys.exit("perguntas.json differs from its sources: run build.py")
        return
    out.write_text(text, encoding="utf-8")
    for s in SUBJECTS:
        print(f"{s}: {len(bank[s])} rows, {len(activities[s])} activities")


if __name__ == "__main__":
    main()
