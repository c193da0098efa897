#!/usr/bin/env python3
"""Git merge driver for flat JSON tables (strings/*.json): a three-way merge by key.

Keys added or changed on one side are taken; a key changed differently on both sides is a
conflict (exit 1, ours left as it was). Output keeps ours' order with theirs' new keys after,
written as the tables are: two-space indent, UTF-8.
Set up with:  git config merge.jsontable.driver "python3 tools/json_merge.py %O %A %B"
"""
import json
import sys
from collections import OrderedDict


def load(path):
    try:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        if not text.strip():
            return OrderedDict()
        return json.loads(text, object_pairs_hook=OrderedDict)
    except (OSError, ValueError):
        return None


def main():
    base, ours, theirs = (load(p) for p in sys.argv[1:4])
    if not all(isinstance(d, dict) for d in (base, ours, theirs)):
        return 1
    out = OrderedDict(ours)
    conflict = False
    for key in list(base.keys()) + [k for k in theirs if k not in base]:
        b, o, t = base.get(key), ours.get(key), theirs.get(key)
        if o == t or t == b:
            continue
        if o == b:
            if key in theirs:
                out[key] = t
            else:
                out.pop(key, None)
            continue
        sys.stderr.write("json_merge: both sides changed %r\n" % key)
        conflict = True
    if conflict:
        return 1
    with open(sys.argv[2], "w", encoding="utf-8") as f:
        f.write(json.dumps(out, indent=2, ensure_ascii=False) + "\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
