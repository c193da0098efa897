// fennodrip_relay: the loopback relay for online play tests.
//   fennodrip_relay --port N [--port-file FILE] [--max-seconds S] [--drop CMD]... [--delay MS]
//                   [--cut-at S]
// The port is required (0 picks a free one, written to the port file). It stops by itself
// after --max-seconds (300 unless given), and on SIGINT or SIGTERM.
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/io/files.h"
#include "tools/relay/relay.h"

namespace {
volatile std::sig_atomic_t gStop = 0;
void OnSignal(int) { gStop = 1; }

int Usage() {
  std::fprintf(stderr,
               "usage: fennodrip_relay --port N [--port-file FILE] [--max-seconds S] "
               "[--drop CMD]... [--delay MS] [--cut-at S]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  int port = -1;
  double maxSeconds = 300, cutAt = -1;
  std::string portFile;
  relay::Relay server;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--port" && more) port = std::atoi(argv[++i]);
    else if (arg == "--port-file" && more) portFile = argv[++i];
    else if (arg == "--max-seconds" && more) maxSeconds = std::atof(argv[++i]);
    else if (arg == "--drop" && more) server.DropCommand(argv[++i]);
    else if (arg == "--delay" && more) server.SetDelayMs(std::atoi(argv[++i]));
    else if (arg == "--cut-at" && more) cutAt = std::atof(argv[++i]);
    else return Usage();
  }
  if (port < 0 || port > 65535 || maxSeconds <= 0) return Usage();
  // Big buffers come from their own mappings, so a freed one goes straight back to the system.
  ::mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  if (!server.Listen(port)) return 1;
  if (!portFile.empty() && !engine::FileWriteText(portFile, std::to_string(server.Port()) + "\n"))
    return 1;
  const auto start = std::chrono::steady_clock::now();
  bool cut = false;
  while (!gStop) {
    const double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (elapsed >= maxSeconds) {
      std::fprintf(stderr, "relay: %g seconds are up; stopping\n", maxSeconds);
      break;
    }
    if (!cut && cutAt >= 0 && elapsed >= cutAt) {
      server.CutAll();
      cut = true;
    }
    // Asleep until something happens or the next deadline; a signal wakes it too.
    const double next = !cut && cutAt >= 0 ? std::min(cutAt, maxSeconds) : maxSeconds;
    server.Poll(std::clamp(static_cast<int>((next - elapsed) * 1000) + 1, 1, 250));
  }
  if (gStop) std::fprintf(stderr, "relay: stopped by a signal\n");
  server.Close();
  return 0;
}
