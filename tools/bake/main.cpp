// bake: draws, synthesises and composes every asset of the game into an asset tree.
//   bake --out DIR [--only PREFIX] [--jobs N]
//   bake --contact-sheet FILE [--only PREFIX]
//   bake --list
//   bake --loudness [--only PREFIX]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "catalogue.hpp"
#include "game_mix.hpp"
#include "inspect.hpp"
#include "tree_writer.hpp"

namespace {
// Returns 2 so that main can print the help and exit in one statement; 1 is kept for a run whose
// output failed.
int Usage() {
  std::fprintf(stderr,
               "usage: bake --out DIR [--only PREFIX] [--jobs N]\n"
               "       bake --contact-sheet FILE [--only PREFIX] [--jobs N]\n"
               "       bake --list [--only PREFIX]\n"
               "       bake --backgrounds-sheet FILE\n"
               "       bake --loudness [--only PREFIX]\n");
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string out, sheet, only, backgrounds;
  bool list = false, loudness = false;
  int jobs = 0;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Captures i by reference, so taking a value also moves the loop past it: with "--jobs 4", i
    // ends on "4" and the next turn reads the argument after it. False means the option came last,
    // with no value behind it.
    auto value = [&](std::string& v) {
      if (i + 1 >= argc) return false;
      v = argv[++i];
      return true;
    };
    std::string n;
    if (a == "--out") {
      if (!value(out)) return Usage();
    } else if (a == "--contact-sheet") {
      if (!value(sheet)) return Usage();
    } else if (a == "--backgrounds-sheet") {
      if (!value(backgrounds)) return Usage();
    } else if (a == "--only") {
      if (!value(only)) return Usage();
    } else if (a == "--jobs") {
      if (!value(n)) return Usage();
      // atoi gives 0 for text that is not a number, the same value as when --jobs is left out.
      jobs = std::atoi(n.c_str());
    } else if (a == "--list") {
      list = true;
    } else if (a == "--loudness") {
      loudness = true;
    } else {
      return Usage();
    }
  }
  // --only and --jobs merely adjust other modes, so alone they leave nothing to do.
  if (out.empty() && sheet.empty() && backgrounds.empty() && !list && !loudness) return Usage();
  const bake::catalogue& cat = bake::Catalogue();
  // The modes are not exclusive: those requested run in the order below, whatever their order on
  // the command line.
  if (list)
    for (auto& e : cat.Entries())
      if (bake::Matches(e, only)) std::printf("%-8s %s\n", bake::KindName(e.kind), e.path.c_str());
  if (loudness) bake::PrintLoudnessTable(stdout, only);
  // A failure below sets this to 1 without returning, so the remaining outputs are still
  // attempted.
  int status = 0;
  if (!out.empty()) {
    auto t0 = std::chrono::steady_clock::now();
    bake::bake_report r = bake::BakeTree(cat, {out, only, jobs});
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    for (auto& e : r.errors) std::fprintf(stderr, "bake: %s\n", e.c_str());
    // Printed even after errors. Megabytes are decimal: 2,500,000 bytes shows as 2.5 MB.
    std::printf("bake: %d files, %.1f MB in %.1f s -> %s\n", r.files, r.bytes / 1e6, s, out.c_str());
    if (!r.errors.empty()) status = 1;
  }
  if (!sheet.empty()) {
    if (!bake::WriteContactSheet(cat, sheet, only, jobs)) {
      std::fprintf(stderr, "bake: no contact sheet written (nothing matched or cannot write %s)\n", sheet.c_str());
      status = 1;
    }
  }
  // Neither --only nor --jobs reaches this sheet.
  if (!backgrounds.empty() && !bake::WriteBackgroundSheet(cat, backgrounds)) {
    std::fprintf(stderr, "bake: cannot write %s\n", backgrounds.c_str());
    status = 1;
  }
  return status;
}
