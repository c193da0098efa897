#pragma once
// The message layer of online play: MessagePack bodies in length-prefixed TCP frames, or bare
// bodies in store-platform packets, and what every message means to the peer that gets it.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

// Bounds on what a peer may send, far under the 1 MiB frame limit: a message over them is
// refused with a log line and the connection goes on. A bigger message body is skipped as its
// bytes arrive, never kept or decoded, so it costs a frame nothing.
inline constexpr std::size_t kMaxNetMessageBytes = 64 * 1024;
// A "cosmetics" message: an outfit of one entry per slot (the animal, the controls and four
// worn items), each key and item id a short text.
inline constexpr std::size_t kMaxCosmeticsBytes = 2 * 1024;
inline constexpr std::size_t kMaxOutfitSlots = 6;
inline constexpr std::size_t kMaxOutfitTextBytes = 64;
// A "sync": the host's synchronised objects (fighters, enemies, shots), each a flat record of
// a dozen fields.
inline constexpr std::size_t kMaxSyncBytes = kMaxNetMessageBytes;
inline constexpr std::size_t kMaxSyncObjects = 256;
inline constexpr std::size_t kMaxSyncObjectMembers = 16;

// Encodes and sends one frame on a socket; the body's bytes count toward the band.
void network_write(const Json& msg, int socket);
void Send(const Json& msg, int socket);
// Through the store platform or the current server's socket; nothing unless connected.
void NetSend(const Json& msg);
void SteamSend(const Json& msg);

// Cuts a received TCP buffer into frames; each decoded message goes to HandlePacket. A frame
// over kMaxNetMessageBytes is skipped (Network.skipBytes carries the rest of it over).
void NetParse(std::span<const std::uint8_t> bytes, int socket);
// One platform packet from a store user.
void Receive(std::uint64_t sender, std::span<const std::uint8_t> bytes);
// The dispatcher. `channel` is the TCP socket, or on the platform path the sender's store id;
// `bodyBytes` the message's encoded size (0 when not known).
void HandlePacket(const Json& msg, const Json& channel, std::size_t bodyBytes = 0);

// Who sent a message: the store id of a platform packet, the id the relay stamped on a
// forwarded TCP message ("sender"), or null for the server's own messages.
Json PacketSender(const Json& msg, const Json& channel);

// Builders.
void SendInput(int input, const Json& clientId);
void SendStats(const Json& clientId, const Json& stats);
void SendPing(struct Server& server);
void SendHing();
void SendHong(const Json& t, const Json& s, const Json& f);
void SendInfoRequest(struct Server& server);
void SendGameEvent(const std::string& event);
void SendRoomReady();
void SendHost(const Json& hostId);
void SendCosmetics(const Json& clientId, int index, const Json& outfit);
void SendPlayerSpawn(int index, int spot);
void SendSyncRequest();
void SendGameInfo(const std::string& state);
void SendRandoSync();
void SendHostMsg(const std::string& msg);
void SendBye();
