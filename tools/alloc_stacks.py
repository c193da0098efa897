#!/usr/bin/env python3
"""Read the call stacks an FD_ALLOC_TRACE=1 benchmark run prints and sum them by the game code
that allocated.

    FD_ALLOC_TRACE=1 build/trace/fennodrip_bench --benchmark_filter=AllocsDrawnAfterAMinute 2> t.txt
    tools/alloc_stacks.py t.txt            # one line per source, commonest first
    tools/alloc_stacks.py t.txt --stacks   # every stack, named

Build the benchmark RelWithDebInfo so addr2line can name the frames; run from the source root,
since the trace names the binary by the path it was started with.
"""
import argparse
import collections
import re
import subprocess

# Frames that say how, not who: the allocator, the standard library, the json library.
PLUMBING = re.compile(
    r'@(new_allocator|stl_|json\.hpp|alloc_count|vector\.tcc|basic_string|std_function|alloc_traits'
    r'|shared_ptr|unique_ptr|hashtable|ordered_map|char_traits|move\.h|allocator\.h|invoke'
    r'|refwrap|functional|string_view|ptr_traits)')
FRAME = re.compile(r'(.*?)\((.*?)\)\[')


def read_stacks(path):
    stacks, cur = [], None
    for line in open(path, errors='replace'):
        line = line.rstrip()
        m = re.match(r'-- (\d+) allocations', line)
        if m:
            cur = (int(m.group(1)), [])
            stacks.append(cur)
        elif cur is not None and '[0x' in line:
            m = FRAME.match(line)
            if m:
                binary, inner = m.groups()
                sym, _, off = inner.rpartition('+0x')
                cur[1].append((binary, sym, int(off or '0', 16)))
        else:
            cur = None
    return stacks


def name_frames(stacks):
    """Names every unnamed offset with one addr2line call per binary."""
    wanted = collections.defaultdict(set)
    for _, frames in stacks:
        for binary, sym, off in frames:
            if not sym:
                wanted[binary].add(off)
    names = {}
    for binary, offs in wanted.items():
        offs = sorted(offs)
        if '.so' in binary.split('/')[-1]:
            # Libraries without debug symbols: addr2line would give the nearest export, misleading.
            for off in offs:
                names[(binary, off)] = binary.split('/')[-1] + '+' + hex(off)
            continue
        out = subprocess.run(['addr2line', '-f', '-C', '-e', binary] + [hex(o - 1) for o in offs],
                             capture_output=True, text=True).stdout.split('\n')
        for i, off in enumerate(offs):
            fn = out[2 * i] if 2 * i < len(out) else '??'
            loc = out[2 * i + 1].split('/')[-1] if 2 * i + 1 < len(out) else ''
            lib = binary.split('/')[-1]
            names[(binary, off)] = (lib + '+' + hex(off)) if fn == '??' else f'{fn[:90]} @{loc}'
    return names


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument('trace')
    ap.add_argument('--stacks', action='store_true', help='print every stack instead of the sums')
    ap.add_argument('--depth', type=int, default=12)
    args = ap.parse_args()
    stacks = read_stacks(args.trace)
    names = name_frames(stacks)
    sums = collections.Counter()
    for count, frames in stacks:
        named, lib = [], ''
        for binary, sym, off in frames:
            if 'libbenchmark' in binary:
                break
            n = sym or names.get((binary, off), hex(off))
            if re.search(r'\bmalloc\b|\bcalloc\b|\brealloc\b|_Znwm|operator new|Record\(\)', n):
                continue
            if '.so' in binary and not lib:
                lib = binary.split('/')[-1]
            named.append(n)
        if args.stacks:
            print(f'{count:5d}  ' + '\n       '.join(named[:args.depth]) + '\n')
            continue
        own = [n for n in named if '@' in n and not PLUMBING.search(n) and not n.startswith(('std::', 'void std::'))]
        key = ' <- '.join(n.split('(')[0][:60] + ' @' + n.split('@')[-1] for n in own[:2])
        sums[(lib + ' | ' if lib else '') + key] += count
    if not args.stacks:
        for key, count in sums.most_common():
            print(f'{count:6d} {key}')
        print(f'{sum(sums.values()):6d} in all')


if __name__ == '__main__':
    try:
        main()
    except BrokenPipeError:
        pass
