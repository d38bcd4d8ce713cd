#!/usr/bin/env python3
"""Writes the fuzzers' seed corpora from the test fixtures, the built-in
content and a few hand-made shapes. Run again after the fixtures change; the
output is committed so CI needs no step of its own."""
import json
import os
import shutil
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HERE = os.path.join(ROOT, "tests", "fuzz")
DATA = os.path.join(ROOT, "tests", "data")
BAD = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "..", "shared", "testdata", "bad-files")
MAX_LEN = 16384  # the fuzzers' -max_len for JSON inputs


def put(kind, name, data):
    if isinstance(data, str):
        data = data.encode()
    assert len(data) <= (65536 if kind == "photo" else MAX_LEN), (kind, name, len(data))
    with open(os.path.join(HERE, kind, name), "wb") as f:
        f.write(data)


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def bad(name):
    path = os.path.join(BAD, name)
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    # The store fuzzer's first byte chose operations; the rest is the file.
    return data[1:] if name.startswith("store-") else data


def nest(depth, inner="1"):
    return "[" * depth + inner + "]" * depth


for kind in ("progress", "content", "photo"):
    folder = os.path.join(HERE, kind)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)

# ---- progress.json -------------------------------------------------------------
for name in ("progress_odd.json", "report_progress.json"):
    with open(os.path.join(DATA, name), "rb") as f:
        put("progress", name, f.read())
# The fixture nests 100,000 lists; a few thousand show the same refusal.
put("progress", "progress_deep.json", '{"year":3,"x":' + nest(5000) + "}")
for name in ("progress-1.bin", "store-1.bin", "store-2.bin", "store-3.bin"):
    data = bad(name)
    if data is not None:
        put("progress", "bad-" + name, data)

every_key = {
    "year": 3, "name": "Beatriz Conceição", "sound": False, "shells": 420, "spent": 100,
    "stars": {"1:math:somar": 3, "2:portuguese:silabas": 2},
    "review": {"1:math": [{"q": "2+2", "options": ["4", "3", "5", "6"], "answer": 0,
                            "topic": "somar", "due": "2026-03-06", "step": 1}]},
    "topics": {"1:math:somar": {"n": 12, "ok": 9, "last": "110111"}},
    "days": {"2026-03-05": {"secs": 612.5, "n": 14, "ok": 11, "rounds": 2, "games": 1,
                             "trace": 3, "subj": {"math": 1, "english": 1}}},
    "owned": ["coroa", "oculos", "foguete"], "wearing": {"head": "coroa", "face": "oculos"},
    "bought": ["coroa"], "skin": "roxo",
    "paused": {"year": 1, "subject": "math", "topic": "somar", "reviewing": True, "index": 2,
               "questions": [{"q": "1+1", "options": ["2", "3", "4", "5"], "answer": 0}] * 10,
               "right": 1, "missed": 1, "revision": [{"q": "1+1"}], "results": [True, False]},
    "goal": {"kind": "stars", "target": 12, "minutes": 20, "reward": "um gelado",
             "start": "2026-03-01", "end": "2026-03-08", "base": 4, "seen": True, "photo": True},
    "games_per_day": 5, "reminders": {"round": False, "daily": True, "goal": True, "hour": 17},
    "medals": {"primeira": "2026-03-01", "estrelas10": "2026-03-04"},
    "stats": {"kinds": {"pairs": 4, "write": 2, "order": 1}, "chests": 2, "traced": 5},
    "best_streak": 6, "level_seen": 3,
    "missions": {"date": "2026-03-05", "year": 3, "list": ["subj:math", "certas10", "estrelas"],
                 "done": ["certas10"]},
    "streak_on": False, "text_size": 2, "colorblind": True, "captions": True, "adaptive": False,
    "time_limit": 30, "extra_time": {"date": "2026-03-05", "minutes": 15},
    "content_on": False, "content_checked": "2026-03-05",
}
put("progress", "every-key.json", json.dumps(every_key, ensure_ascii=False, indent=1))
put("progress", "empty-object.json", "{}")
put("progress", "deep-16.json", '{"stars":' + nest(15) + "}")
put("progress", "deep-17.json", '{"stars":' + nest(16) + "}")
put("progress", "long-name.json", compact({"name": "á" * 3000, "year": 2}))
put("progress", "long-keys.json", compact({"topics": {"1:math:" + "x" * 4000: {"n": 1, "ok": 1}}}))
put("progress", "wrong-types.json", compact({k: [v] for k, v in every_key.items()}))
put("progress", "huge-numbers.json",
    compact({"shells": 9223372036854775807, "spent": -9223372036854775808, "year": 1e308,
             "level_seen": -1, "best_streak": 18446744073709551615,
             "days": {"2026-03-05": {"secs": 1e308, "n": -1e308}}}))
put("progress", "many-objects.json", '{"stars":[' + ",".join(["{}"] * 1500) + "]}")
put("progress", "keys-1000.json", compact({"stars": {"k%d" % i: 1 for i in range(1000)}}))
put("progress", "keys-1001.json", compact({"stars": {"k%d" % i: 1 for i in range(1001)}}))

# ---- question files ------------------------------------------------------------
for name in ("question_file_mixed.json", "deep_question_file.json"):
    with open(os.path.join(DATA, name), "rb") as f:
        put("content", name, f.read())
data = bad("content-1.bin")
if data is not None:
    put("content", "bad-content-1.json", '{"version":1,"bank":{"math":[' + ",".join(["{}"] * 2000) + "]}}")
data = bad("json-1.bin")
if data is not None:
    put("content", "bad-json-1.json", '{"version":1,"bank":' + data[:MAX_LEN - 64].decode(errors="ignore").rsplit(",", 1)[0] + "}}")

# Built-in entries of every kind, in files of a few kilobytes.
for part in ("bank", "activities"):
    folder = os.path.join(ROOT, "content", part)
    for name in sorted(os.listdir(folder)):
        subject = name[:-5]
        with open(os.path.join(folder, name), encoding="utf-8") as f:
            entries = json.load(f)
        chunk, n = [], 0
        for entry in entries + [None]:
            text = compact({"version": "2026-12-30", part: {subject: chunk + ([entry] if entry else [])}})
            if entry is None or len(text.encode()) > 6000:
                if chunk:
                    put("content", "%s-%s-%d.json" % (part, subject, n),
                        compact({"version": "2026-12-30", part: {subject: chunk}}))
                    n += 1
                chunk = []
            if entry is not None:
                chunk.append(entry)

# The boards' awkward records (huge emoji counts, long words), as math activities.
with open(os.path.join(ROOT, "content", "activities", "math.json"), encoding="utf-8") as f:
    math_topic = json.load(f)[0]["t"]
with open(os.path.join(DATA, "boards_awkward.json"), encoding="utf-8") as f:
    awkward = [dict(entry, y=[1, 2], t=math_topic) for entry in json.load(f)]
put("content", "boards_awkward.json", compact({"version": 1, "activities": {"math": awkward}}))

put("content", "version-only.json", '{"version":1}')
put("content", "deep-16.json", '{"version":1,"bank":{"math":' + nest(13) + "}}")
put("content", "deep-17.json", '{"version":1,"bank":{"math":' + nest(14) + "}}")
put("content", "long-strings.json",
    compact({"version": "v" * 2000, "bank": {"math": [["q" * 201, "1", ["2", "3", "4"], 1, 2, {"t": "somar"}],
                                                       ["ã" * 200, "1", ["2", "3", "4"], 1, 2, {"t": "somar"}]]}}))
put("content", "keys-1001.json", compact({"version": 1, "bank": {"k%d" % i: [] for i in range(1001)}}))

# ---- photos --------------------------------------------------------------------
photos = os.path.join(DATA, "photo")
for name in sorted(os.listdir(photos)):
    with open(os.path.join(photos, name), "rb") as f:
        put("photo", name, f.read())
if shutil.which("convert"):
    for fmt, size in (("png", "3x2"), ("jpg", "5x3"), ("webp", "4x4"), ("png", "700x20")):
        out = os.path.join(HERE, "photo", "small-%s.%s" % (size, fmt))
        subprocess.run(["convert", "-size", size, "gradient:red-blue", "-strip", out], check=True)
