// Where the relay is and how to log in: "turn://USER:PASSWORD@HOST[:PORT]".
// The user of a short-lived login holds a colon ("EXPIRY:NAME") and the
// password is base64, which has none, so the password starts after the
// last colon before the last "@".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelkar::net {

// The relay protocol's well-known UDP port.
inline constexpr uint16_t kDefaultTurnPort = 3478;

struct TurnUrl {
  std::string host;
  uint16_t port = kDefaultTurnPort;
  std::string user;
  std::string password;
  bool operator==(const TurnUrl&) const = default;
};

std::optional<TurnUrl> parseTurnUrl(std::string_view text);

}  // namespace zelkar::net
