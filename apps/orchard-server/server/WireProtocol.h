// The leaderboard protocol as the server reads and writes it. A request body is the Base64
// text of a frame (command id, then payload); a reply body is "data=" and the Base64 of a
// frame. Requests are checked strictly: a body that is not clean Base64, a frame shorter than
// its fields or longer than them, an unknown command id or a bad name is refused with the
// reason, before anything is stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/LeaderStore.h"

namespace server {

constexpr size_t kMaxBodyBytes = 4096;
constexpr size_t kMaxNameBytes = 64;
constexpr int kTopRows = 20;

// The bytes of strict Base64 text: standard alphabet, CR LF line breaks allowed anywhere,
// "=" padding only at the end, whole groups of four. None for anything else.
std::optional<std::vector<uint8_t>> decodeBase64Strictly(const std::string& text);

// 1 to 64 bytes of well-formed UTF-8 (shortest forms, no surrogates, at most U+10FFFF) with no
// control character (C0, DEL, C1). Returns the reason when the name is refused.
std::optional<std::string> nameProblem(const std::string& name);

struct LoginRequest {
    std::string name;
};

struct TopRequest {
    Board board = Board::Score;
    int playerId = 0;
    int value = 0;
};

// A parsed request, or the reason it was refused.
template <typename T>
struct Parsed {
    std::optional<T> request;
    std::string error;
};

Parsed<LoginRequest> parseLogin(const std::string& body);
Parsed<TopRequest> parseTop(const std::string& body);

std::string loginReply(int playerId, const std::string& name);
std::string topReply(Board board, const BoardView& view);

}  // namespace server
