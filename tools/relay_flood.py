#!/usr/bin/env python3
"""Measures the relay's memory under a flood: one joined peer sends MB megabytes of forwards
while another joined peer never reads and a third reads everything; then the flooder and the
silent peer leave. Prints the relay's resident memory before, at its peak during and after.

  tools/relay_flood.py build/rel/fennodrip_relay [MB]
"""
import os
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time


def text(s):
    b = s.encode()
    if len(b) < 32:
        return bytes([0xA0 | len(b)]) + b
    if len(b) < 256:
        return bytes([0xD9, len(b)]) + b
    if len(b) < 65536:
        return bytes([0xDA]) + struct.pack(">H", len(b)) + b
    return bytes([0xDB]) + struct.pack(">I", len(b)) + b


def frame(pairs):
    body = bytes([0x80 | len(pairs)]) + b"".join(text(k) + text(v) for k, v in pairs)
    return struct.pack("<I", len(body)) + body


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def main():
    if len(sys.argv) < 2:
        print(__doc__)
        return 2
    relay = sys.argv[1]
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 100
    port_file = os.path.join(tempfile.mkdtemp(), "port")
    proc = subprocess.Popen([relay, "--port", "0", "--port-file", port_file, "--max-seconds", "600"],
                            stderr=subprocess.PIPE, text=True)
    while not (os.path.exists(port_file) and open(port_file).read().strip()):
        time.sleep(0.05)
    port = int(open(port_file).read())

    def peer(name):
        s = socket.create_connection(("127.0.0.1", port))
        s.sendall(frame([("cmd", "join"), ("clientId", name)]))
        return s

    flood, silent, reader = peer("flooder"), peer("silent"), peer("reader")
    got = [0]

    def read_all():
        while True:
            try:
                chunk = reader.recv(1 << 16)
            except OSError:
                return
            if not chunk:
                return
            got[0] += len(chunk)

    threading.Thread(target=read_all, daemon=True).start()
    time.sleep(0.3)
    before = rss_kb(proc.pid)
    peak = [before]
    sampling = [True]

    def sample():
        while sampling[0]:
            peak[0] = max(peak[0], rss_kb(proc.pid))
            time.sleep(0.01)

    threading.Thread(target=sample, daemon=True).start()
    message = frame([("cmd", "flood"), ("data", "x" * (64 * 1024))])
    sent = 0
    start = time.time()
    while sent < megabytes * 1000 * 1000:
        flood.sendall(message)
        sent += len(message)
    flood_seconds = time.time() - start
    time.sleep(0.5)
    during = rss_kb(proc.pid)
    flood.close()
    silent.close()
    time.sleep(1.5)
    sampling[0] = False
    after = rss_kb(proc.pid)
    reader.close()
    proc.terminate()
    log = proc.communicate(timeout=10)[1]
    print(f"flooded {sent / 1e6:.0f} MB in {flood_seconds:.1f} s; the reading peer got {got[0] / 1e6:.0f} MB")
    print(f"relay RSS: before {before / 1024:.1f} MB, peak during {peak[0] / 1024:.1f} MB, "
          f"after both left {after / 1024:.1f} MB")
    for line in log.splitlines():
        if "too slowly" in line or "left" in line:
            print("  " + line)
    return 0


if __name__ == "__main__":
    sys.exit(main())
