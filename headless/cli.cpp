#include "headless/cli.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "events/script.h"
#include "headless/printable.h"
#include "headless/runner.h"
#include "settings/regular_file.h"

namespace zelkar::sim {

namespace {

constexpr const char* kUsage =
    R"(usage: zelkar-sim [--seed N] [--script FILE] [--dump ticks|end|hash] [--record FILE]
       zelkar-sim --host [[ADDRESS:]PORT] --code CODE [online options]
       zelkar-sim --join HOST[:PORT] --code CODE [online options]
       zelkar-sim --meet HOST[:PORT] --host PORT | --join CODE [online options]
       zelkar-sim --sync-test N [--script FILE] [--seed N]
       zelkar-sim --help

Plays Zelkar without a window from a script (FILE, or standard input) and
prints the game record as JSON Lines: with --dump ticks one object after
every tick, with --dump end (the default) one at the end. With --dump hash
it prints instead one line after every tick: the tick number, a blank and
a 64-bit hash of the whole game state in 16 hex digits. Two runs that print
the same lines played the same match, bit for bit.

Options of a local run:
  --seed N                  the generator's state, 0 to 4294967295 (default 0)
  --script FILE             read the script from FILE instead of standard input
  --dump ticks|end|hash     what to print (above)
  --record FILE             write the match as a replay file: the seed, then
                            every event played, the computer's decisions as
                            the key lines it pressed (as the window records);
                            the file plays the same match without the computer
  --help, -h                print this text

Script commands, one a line; # starts a comment, blank lines are ignored.
A replay file starts with the line "zelkar-replay 1"; a file naming
another version is refused.
  seed N                    the generator's state (default 0, or --seed N);
                            only before the first start
  config K T S              config.txt values: keyboard kind, tick interval
                            in ms, sound switch (default config 1 10 1)
  start random [friction]   start panel: random obstacle count, friction box
                            ticked or not, then the start button
  start given TEXT [friction]
                            the same with TEXT typed into the count box
  down VK [SHIFT]           key press (also each auto-repeat): virtual-key code
                            0-255, shift state 0-7 (1 Shift, 2 Ctrl, 4 Alt)
  up VK                     key release
  tick [N]                  N ticks of the simulation timer (default 1); ticks
                            are run only while the timer runs
  answer TEXT               TEXT typed into the answer box
  cpu left|right LEVEL      from here on the computer plays that side (LEVEL 1..3)

A TEXT that is empty or holds blanks, # or a leading " is written in double
quotes, with "" for a quote inside it. The start button and the answer box
act only while they are shown; after the program has ended no event acts.

The script must be a regular file (or a pipe on standard input) of at most
16 MiB; a replay file must end with a line break.

Online play (each side plays its own script; both print the same hashes):
  --host [[ADDRESS:]PORT]   wait for the other player on UDP PORT (41830)
  --join HOST[:PORT]        connect straight to a host (port 41830)
  --code CODE               the session code both sides give: 1 to 16
                            printable characters without blanks
  --meet HOST[:PORT]        with --host PORT: register at a meeting point
                            (port 41831) and print the code to pass on; with
                            --join CODE: join by that code, both sides first
                            opening a path through their routers
  --side left|right         the player this side plays (the host's default left)
  --input-delay N           this side's keys act N frames later (0 to 8)
  --relay turn://USER:PASSWORD@HOST[:PORT]
                            play through this relay server
  --relay-peer IPV4         hosting through --relay: an address that may send
                            (may be given more than once)
  --no-portmap              the host does not ask its router to forward the port
  --record FILE             write the merged match as a replay file
  --dump hash, --seed N     as above (--seed is the host's to give)
With --meet the code also guards the session unless --code is given. Each
step is bounded: 5 s for the meeting point to answer, 30 s for a joiner,
10 s for the path to open. On SIGTERM, SIGINT or SIGHUP an online run
completes its hash lines and recording, then dies by that signal.

The sync test:
  --sync-test N             roll a local game back N ticks (1 to 8) after every
                            tick and replay it; every replayed hash must equal
                            the first run's. A script with cpu lines is refused:
                            record it with --record first and test the record.

Exit status:
  0    done (an online run: the session ended as its players chose)
  1    the script could not be read, or the output or the record written
  2    a bad option or a bad command (the message names the line)
  3    an online session did not end as its players chose (refused, lost,
       out of step, no peer, no path), or the sync test found a difference
  128+N  an online run stopped by signal N
)";

struct Options {
  uint32_t seed = 0;
  std::string scriptPath;  // empty: standard input
  std::string recordPath;  // empty: no replay file
  DumpMode dump = DumpMode::End;
  bool help = false;
};

// Fills opts, or returns what is wrong with the command line.
std::string parseOptions(const std::vector<std::string>& args, Options& opts) {
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      opts.help = true;
      continue;
    }
    if (a != "--seed" && a != "--script" && a != "--dump" && a != "--record")
      return "unknown option \"" + a + "\"";
    if (i + 1 == args.size()) return a + " needs a value";
    const std::string& v = args[++i];
    if (a == "--seed") {
      const auto seed = parseSeed(v);
      if (!seed) return "--seed must be a whole number from 0 to 4294967295, not \"" + v + "\"";
      opts.seed = *seed;
    } else if (a == "--script") {
      opts.scriptPath = v;
    } else if (a == "--record") {
      if (v.empty()) return "--record needs a file name";
      opts.recordPath = v;
    } else if (v == "ticks" || v == "end" || v == "hash") {
      opts.dump = v == "ticks" ? DumpMode::Ticks : v == "end" ? DumpMode::End : DumpMode::Hash;
    } else {
      return "--dump must be \"ticks\", \"end\" or \"hash\", not \"" + v + "\"";
    }
  }
  return {};
}

// The whole stream, or nullopt when it fails or holds more than maxBytes.
std::optional<std::string> readBounded(std::istream& in, std::size_t maxBytes) {
  std::string text;
  char buffer[64 * 1024];
  while (text.size() <= maxBytes) {
    in.read(buffer, std::streamsize(std::min(sizeof buffer, maxBytes + 1 - text.size())));
    text.append(buffer, std::size_t(in.gcount()));
    if (in.bad()) return std::nullopt;
    if (in.eof()) return text;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readScriptInput(const std::string& path, std::istream& in,
                                           std::ostream& err, const std::string& inProblem) {
  if (path.empty() && !inProblem.empty()) {
    err << "zelkar-sim: standard input " << inProblem << "\n";
    return std::nullopt;
  }
  if (path.empty()) {
    std::optional<std::string> read = readBounded(in, kMaxScriptBytes);
    if (!read) {
      err << "zelkar-sim: <stdin>: cannot be read"
          << (in.bad() ? "" : " (larger than " + std::to_string(kMaxScriptBytes) + " bytes)")
          << "\n";
    }
    return read;
  }
  FileRead file = readRegularFile(path, kMaxScriptBytes);
  if (!file.ok()) err << "zelkar-sim: " << printable(path) << " " << file.error << "\n";
  return std::move(file.bytes);
}

int simMain(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
            std::ostream& err, const std::string& inProblem, const SeatMaker& seats) {
  Options opts;
  if (const std::string e = parseOptions(args, opts); !e.empty()) {
    err << "zelkar-sim: " << printable(e) << "\n" << kUsage;
    return kExitBad;
  }
  if (opts.help) {
    out << kUsage;
    return out.flush() ? kExitOk : kExitIo;
  }

  const std::string name = opts.scriptPath.empty() ? "<stdin>" : opts.scriptPath;
  const std::optional<std::string> read = readScriptInput(opts.scriptPath, in, err, inProblem);
  if (!read) return kExitIo;
  const std::string& text = *read;

  const ParsedScript script = parseScript(text);
  if (script.error) {
    err << "zelkar-sim: " << printable(name) << ": line " << script.error->line << ": "
        << printable(script.error->message) << "\n";
    return kExitBad;
  }

  if (!seats) {
    for (const ScriptLine& line : script.commands) {
      if (!std::holds_alternative<CpuCommand>(line.command)) continue;
      err << "zelkar-sim: " << printable(name) << ": line " << line.line
          << ": cpu: no computer player in this program\n";
      return kExitBad;
    }
  }
  // Opened before the run, so that a path that cannot be written is told
  // before a long match is played, and after the script was read, so that
  // a recording never replaces the script it is made from.
  std::ofstream record;
  if (!opts.recordPath.empty()) {
    std::error_code ignored;
    if (!opts.scriptPath.empty() &&
        std::filesystem::equivalent(opts.scriptPath, opts.recordPath, ignored)) {
      err << "zelkar-sim: --record " << printable(opts.recordPath)
          << " is the script itself; name another file\n";
      return kExitBad;
    }
    record.open(opts.recordPath, std::ios::binary | std::ios::trunc);
    if (!record) {
      err << "zelkar-sim: cannot write " << printable(opts.recordPath) << "\n";
      return kExitIo;
    }
  }
  Runner runner(out, opts.dump, opts.seed, seats);
  if (record.is_open()) runner.keepRecording();
  runner.run(script.commands);
  if (record.is_open()) {
    // The seed the run began with comes first, as the window writes it; a
    // seed line of the script follows among the events and wins as it did.
    std::vector<Command> kept{SeedCommand{opts.seed}};
    kept.insert(kept.end(), runner.recording().begin(), runner.recording().end());
    record << replayText(kept);
    record.close();
    if (!record) {
      err << "zelkar-sim: cannot write " << printable(opts.recordPath) << "\n";
      return kExitIo;
    }
  }
  if (runner.droppedSounds() > 0) {
    err << "zelkar-sim: warning: " << runner.droppedSounds()
        << " sound requests did not fit the game's queue and are missing from \"sounds\"\n";
  }
  if (!out.flush()) {
    err << "zelkar-sim: cannot write the output\n";
    return kExitIo;
  }
  return kExitOk;
}

}  // namespace zelkar::sim
