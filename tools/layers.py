#!/usr/bin/env python3
"""Holds the include direction: folders are floors, and a file includes only its own floor or a
lower one. Reads every #include "..." between the code folders, prints each line that goes up a
floor and the largest include circle (a .h with its .cpp is one unit), and exits 1 when a line
goes up that tools/layers_allow.txt does not list, or when that list names a line that no longer
goes up (so the list only shrinks)."""
import argparse
import collections
import os
import re
import sys

# Top to bottom: app, game, legacy, ui, the world's five folders, frame, engine.
FLOOR = {'engine': 0, 'frame': 1,
         'kitchen': 2, 'characters': 2, 'customers': 2, 'progress': 2, 'wardrobe': 2,
         'ui': 3, 'legacy': 4, 'game': 5, 'app': 6}
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+)"')


def code_files(root):
    out = []
    for top in FLOOR:
        for base, _, names in os.walk(os.path.join(root, top)):
            for n in names:
                if n.endswith(('.h', '.hpp', '.cpp')):
                    out.append(os.path.relpath(os.path.join(base, n), root).replace(os.sep, '/'))
    return sorted(out)


def unit(path):
    return re.sub(r'\.(h|hpp|cpp)$', '', path)


def floor_of(path):
    return FLOOR[path.split('/')[0]]


def scan(root):
    files = code_files(root)
    known = set(files)
    edges = collections.defaultdict(set)
    up = []
    for f in files:
        with open(os.path.join(root, f), errors='replace') as src:
            for n, line in enumerate(src, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                inc = m.group(1)
                rel = os.path.normpath(os.path.join(os.path.dirname(f), inc)).replace(os.sep, '/')
                target = inc if inc in known else rel if rel in known else None
                if target is None or unit(target) == unit(f):
                    continue
                edges[unit(f)].add(unit(target))
                if floor_of(target) > floor_of(f):
                    up.append((f, n, target))
    return files, edges, up


def largest_circle(units, edges):
    # Tarjan's strongly connected components, iterative so deep chains need no recursion limit.
    index, low, on, stack, comps = {}, {}, set(), [], []
    for start in units:
        if start in index:
            continue
        work = [(start, iter(sorted(edges.get(start, ()))))]
        index[start] = low[start] = len(index)
        stack.append(start)
        on.add(start)
        while work:
            v, it = work[-1]
            w = next(it, None)
            if w is not None:
                if w not in index:
                    index[w] = low[w] = len(index)
                    stack.append(w)
                    on.add(w)
                    work.append((w, iter(sorted(edges.get(w, ())))))
                elif w in on:
                    low[v] = min(low[v], index[w])
                continue
            work.pop()
            if work:
                low[work[-1][0]] = min(low[work[-1][0]], low[v])
            if low[v] == index[v]:
                comp = []
                while True:
                    w = stack.pop()
                    on.discard(w)
                    comp.append(w)
                    if w == v:
                        break
                comps.append(comp)
    return max(comps, key=len) if comps else []


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument('--src', default=os.path.dirname(here))
    ap.add_argument('--allow', default=os.path.join(here, 'layers_allow.txt'))
    a = ap.parse_args()

    files, edges, up = scan(a.src)
    allowed = set()
    if os.path.exists(a.allow):
        with open(a.allow) as f:
            allowed = {l.strip() for l in f if l.strip() and not l.startswith('#')}

    failed = False
    seen = set()
    for f, n, target in up:
        key = f'{f} -> {target}'
        seen.add(key)
        if key not in allowed:
            print(f'{f}:{n}: includes {target}, a higher floor', file=sys.stderr)
            failed = True
    for key in sorted(allowed - seen):
        print(f'{a.allow}: "{key}" no longer goes up: take it off the list', file=sys.stderr)
        failed = True

    units = sorted({unit(f) for f in files})
    big = largest_circle(units, edges)
    folders = collections.Counter(u.split('/')[0] for u in big)
    floors = sorted({floor_of(u) for u in big})
    print(f'layers: {len(units)} units, {len(up)} include lines go up ({len(allowed)} allowed); '
          f'largest circle {len(big)} units over floors {floors} {dict(folders)}')
    return 1 if failed else 0


if __name__ == '__main__':
    sys.exit(main())
