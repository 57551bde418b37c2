#include "headless/net_options.h"

#include <algorithm>

#include "events/script.h"
#include "headless/net_meet.h"
#include "net/turn_message.h"

namespace zelkar::sim {

bool wantsNetRun(const std::vector<std::string>& args) {
  return std::any_of(args.begin(), args.end(), [](const std::string& a) {
    const std::string name = a.substr(0, a.find('='));
    return name == "--host" || name == "--join" || name == "--sync-test";
  });
}

std::string parseNetOptions(const std::vector<std::string>& args, NetOptions& opts) {
  using Mode = net::OnlineOptions::Mode;
  std::vector<std::string> rest = args;
  if (std::string e = net::takeOnlineOptions(rest, opts.online); !e.empty()) return e;
  bool seedGiven = false;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const std::string& a = rest[i];
    static const char* const kNames[] = {"--script", "--record",     "--dump", "--seed",
                                         "--relay",  "--relay-peer", "--meet"};
    if (a == "--no-portmap") {
      opts.portmap = false;
      continue;
    }
    if (std::find(std::begin(kNames), std::end(kNames), a) == std::end(kNames))
      return "unknown option \"" + a + "\"";
    if (i + 1 == rest.size()) return a + " needs a value";
    const std::string& v = rest[++i];
    if (a == "--seed") {
      const auto n = parseWhole(v, 0, kMaxSeed);
      if (!n) return "--seed must be a whole number from 0 to 4294967295, not \"" + v + "\"";
      opts.seed = uint32_t(*n);
      seedGiven = true;
    } else if (a == "--script") {
      opts.scriptPath = v;
    } else if (a == "--record") {
      if (v.empty()) return "--record needs a file name";
      opts.recordPath = v;
    } else if (a == "--meet") {
      if (auto e = parseMeetOption(v, opts); !e.empty()) return e;
    } else if (a == "--relay") {
      opts.relay = net::parseTurnUrl(v);
      if (!opts.relay) return "--relay wants turn://USER:PASSWORD@HOST[:PORT], not \"" + v + "\"";
    } else if (a == "--relay-peer") {
      if (!net::turn::parseAddr4(v)) return "--relay-peer wants an IPv4 address, not \"" + v + "\"";
      opts.relayPeers.push_back(v);
    } else if (v != "hash") {
      return "online runs print --dump hash only, not \"" + v + "\"";
    } else {
      opts.dumpHash = true;
    }
  }
  const net::OnlineOptions& o = opts.online;
  if (auto e = finishJoinTarget(opts); !e.empty()) return e;
  if (o.mode == Mode::SyncTest && (!opts.recordPath.empty() || opts.dumpHash))
    return "--sync-test takes only --script and --seed";
  // A seat anyone on the network could take is refused rather than offered;
  // a script runs unattended, so no one could be asked for a code. Through
  // a meeting point the code it gives is the session code.
  if (o.online() && !o.code && !opts.meet) return "an online run needs --code CODE on both sides";
  if (o.mode == Mode::Join && seedGiven) return "--seed is the host's to give";
  if (!o.online() && (opts.relay || !opts.relayPeers.empty() || !opts.portmap))
    return "--relay, --relay-peer and --no-portmap are for --host and --join";
  if (!opts.relayPeers.empty() && (o.mode != Mode::Host || !opts.relay))
    return "--relay-peer is for a host that plays through --relay";
  return {};
}

}  // namespace zelkar::sim
