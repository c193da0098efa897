#pragma once
// Non-blocking TCP for the main thread. Nothing here waits: TcpPoll(), called once a frame,
// moves the data and reports through engine::Async() as AsyncEvents of kind Socket:
//   "connect"    id = socket, status 0 connected / -1 failed or timed out (the id is then gone)
//   "accept"     id = listener, map["socket"] = the new socket's id, map["ip"], map["port"]
//   "data"       id = socket, the bytes in `data`
//   "disconnect" id = socket, the other end closed or the connection broke (the id is gone)
#include <cstdint>
#include <span>
#include <string>

namespace engine {

// Starts connecting; -1 for a bad host or port. A refused or unreachable address is not known
// yet: it arrives as a failed "connect". Names other than literals and localhost are looked up
// off the main thread.
int TcpConnect(const std::string& host, int port, int timeoutMs = 5000);
// Listens on 127.0.0.1 only; port 0 picks a free one (see TcpLocalPort). -1 when it cannot.
int TcpListen(int port);
// The local port of a socket or listener, -1 for an unknown id.
int TcpLocalPort(int id);
// Queues bytes; what the system does not take now is sent by later polls. Bytes queued before
// the connection is made go out once it is. False for an unknown id or a listener.
bool TcpSend(int id, std::span<const std::uint8_t> bytes);
// Closes at once, without a "disconnect" event; queued bytes the system cannot take are lost.
void TcpClose(int id);
void TcpPoll();
// Sockets and listeners open now.
int TcpSocketCount();
void TcpCloseAll();

}  // namespace engine
