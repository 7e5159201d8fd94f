// Replays a committed record headless and compares its state, every 600 frames and at the end, with
// the digests taken when it was recorded; with --write, takes those digests.
//   replay_check RECORD DIGESTS [--write]
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/headless.hpp"
#include "app/options.hpp"
#include "app/run_outputs.hpp"
#include "tests/replays/replay_digests.hpp"

namespace fs = std::filesystem;

namespace {
// Used both for the dumps asked of the run and for the frames read back, so the two agree.
// Committed digests carry their frame numbers, so changing this means every record's digests must
// be written again.
constexpr int64_t kEvery = 600;

// Returns 1 so that main can report and exit in one statement; wrong usage exits with 2 instead.
int Fail(const std::string& line) {
  std::fprintf(stderr, "replay_check: %s\n", line.c_str());
  return 1;
}

// A file that cannot be opened and one that is not JSON both give nothing: the false argument
// makes the parser return a discarded value instead of throwing.
std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file);
  if (!in) return std::nullopt;
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) return std::nullopt;
  return j;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || (argc == 4 && std::string(argv[3]) != "--write")) {
    std::fprintf(stderr, "usage: replay_check RECORD DIGESTS [--write]\n");
    return 2;
  }
  const fs::path record = argv[1], digests = argv[2];
  const bool write = argc == 4;
  const std::string name = record.filename().string();
  // The process id keeps checks running at the same time out of each other's dumps.
  const fs::path work = fs::temp_directory_path() / ("zantelo-replay-check-" + std::to_string(::getpid()));
  std::error_code ec;
  // Clears what an earlier process with the same id may have left, so that an old dump cannot be
  // taken for this run's. The error code is ignored, as there is usually nothing to remove.
  fs::remove_all(work, ec);
  fs::create_directories(work);

  // The record's own header sets the seed, the scene, the clock, the step, the save and the frames.
  app_options o;
  o.headless = true;
  o.inputFile = record.string();
  o.dump = (work / "state.json").string();
  o.dumpEvery = kEvery;
  const int status = RunHeadless(o, argv[0]);
  if (status != 0) {
    fs::remove_all(work, ec);
    return Fail(name + ": the replay itself failed (status " + std::to_string(status) + ")");
  }
  std::vector<replay::checkpoint> run;
  const auto last = ReadJson(o.dump);
  if (!last) return Fail(name + ": the replay wrote no final state");
  const int64_t end = last->value("frame", int64_t(0));
  // The final frame is left to the last dump, so it is not counted twice. A run to 1200 gives
  // checkpoints 600 and 1200, and one to 1500 gives 600, 1200 and 1500.
  for (int64_t f = kEvery; f < end; f += kEvery) {
    const auto dump = ReadJson(run_outputs::EveryDumpPath(o.dump, f));
    if (!dump) return Fail(name + ": the replay wrote no state at frame " + std::to_string(f));
    run.push_back(replay::Digest(*dump));
  }
  // Appended after the loop because FirstDifference pairs checkpoints by position and expects
  // frame order.
  run.push_back(replay::Digest(*last));
  fs::remove_all(work, ec);

  if (write) {
    std::ofstream out(digests);
    out << replay::ToJson(run).dump() << '\n';
    // A failed open leaves the stream in a failed state too, so this also catches a path that
    // cannot be opened.
    if (!out) return Fail("cannot write " + digests.string());
    std::printf("%s: %zu checkpoints to frame %lld\n", name.c_str(), run.size(), static_cast<long long>(end));
    return 0;
  }
  const auto committed = ReadJson(digests);
  if (!committed) return Fail(digests.string() + " is missing or not JSON (scripts/rerecord-replays.sh writes it)");
  std::string error;
  const auto recorded = replay::FromJson(*committed, error);
  if (!recorded) return Fail(digests.string() + ": " + error);
  // The committed run goes first: the messages treat the first argument as what was wanted and the
  // second as what happened now.
  if (auto difference = replay::FirstDifference(*recorded, run))
    return Fail(name + " no longer replays as recorded, " + *difference +
                ". If the game's behaviour was changed on purpose, re-record with scripts/rerecord-replays.sh and "
                "say why in the commit.");
  std::printf("%s: the same %zu checkpoints to frame %lld\n", name.c_str(), run.size(), static_cast<long long>(end));
  return 0;
}
