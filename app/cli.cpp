/*
 * Turns the command line into one call of the command it names and returns that command's exit
 * code. runCli declares a struct or variable for each command's options and binds them to a
 * subcommand of a CLI11 parser, so parsing fills them in place. After parsing it tests which
 * subcommand was given and hands its options over. The listing commands are answered first; the
 * playing ones run once the stop handlers are in place, inside a block that turns a stop request
 * into an exit code. The helpers keep --set and --seed the same for the commands that take them.
 */
#include "cli.h"

#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdlib>
#include <string>
#include <iostream>

#include "check.h"
#include "exit_codes.h"
#include "platform/engine/stop_request.h"
#include "platform/engine/log.h"
#include "demo.h"
#include "monkey.h"
#include "play.h"
#include "script_runner.h"
#include "types_command.h"
#ifdef SNIPER_WINDOW
#include "window/window_command.h"
#endif

namespace sniper::app {

// An environment variable that is set but empty counts as not set. The folder is not checked here,
// and the ExistingDirectory checks on --content run only on a value that is given, so a bad
// default is met only when a command opens it.
std::filesystem::path defaultContentDir() {
  if (const char* env = std::getenv("SNIPER_CONTENT"); env && *env) return env;
  return SNIPER_DEFAULT_CONTENT;
}

namespace {

// `--set KEY=VALUE`, any number of times: the strongest layer of the settings.
void addSettingsOption(CLI::App& command, engine::Settings::Overrides& settings) {
  // The callback runs during cli.parse and writes through a captured reference, so the settings
  // passed in must outlive the parse. Each --set takes exactly one pair: as a list option it would
  // otherwise go on taking words, and in "run --set KEY=1 game.yaml" it would swallow the script's
  // name.
  command
      .add_option_function<std::vector<std::string>>(
          "--set",
          [&settings](const std::vector<std::string>& pairs) {
            for (const std::string& pair : pairs) {
              // The split is at the first '=', so the value may hold more of them: "KEY=a=b" gives
              // "a=b". "KEY=" passes with an empty value, while "=a" is refused for its empty key.
              const size_t eq = pair.find('=');
              if (eq == std::string::npos || eq == 0)
                throw CLI::ValidationError("--set", "expected KEY=VALUE, found '" + engine::printable(pair) + "'");
              // The value is checked with the other sources' once the content's settings are read.
              if (!engine::findSetting(pair.substr(0, eq)))
                throw CLI::ValidationError(engine::unknownSetting(pair.substr(0, eq), "--set").what());
              // Pairs are stored in the order given, so a key set twice keeps its last value.
              settings[pair.substr(0, eq)] = pair.substr(eq + 1);
            }
          },
          "Set a setting, stronger than settings.yaml and SNIPER_KEY (KEY=VALUE)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
}

// The lines every playing command's exit codes end with.
constexpr const char* kStoreCodes =
    "  3  the data folder cannot be opened (held by another game, read-only, not a folder)\n"
    "  4  the game ended with progress it could not save (a full disk); the message says what\n"
    "  130, 143  stopped by SIGINT or SIGTERM: the frame under way finished, the store was saved\n";

// A seed is a whole number from 0 to 2^64 - 1; "-1" would otherwise wrap around.
CLI::Option* addSeedOption(CLI::App& command, uint64_t& seed, const std::string& what) {
  // The check sees the text before it is converted to an unsigned number. The option is returned
  // so that a caller can ask later whether a seed was given at all.
  return command.add_option("--seed", seed, what)->check(CLI::NonNegativeNumber)->type_name("N");
}

}  // namespace

// The variables the options are bound to are locals here, and must stay alive until the parse and
// the command that uses them are done. An empty windowCommand means that this program has no
// window to offer.
int runCli(int argc, char** argv, [[maybe_unused]] const WindowCommand& windowCommand) {
  CLI::App cli{"sniper: the game logic of a 3D sniper game, played headless"};
  cli.set_version_flag("--version", std::string("sniper ") + SNIPER_VERSION);
  // Exactly one subcommand is required; the last return of this function relies on it.
  cli.require_subcommand(1);
  cli.footer("Exit codes: 0 success; 1 a failure the command names; 2 a usage mistake, a malformed script or a bad\n"
             "setting; 3 a data folder that cannot be opened; 4 progress that could not be saved; 130 and 143\n"
             "stopped by SIGINT and SIGTERM. Each command's --help lists its own.");

  ScriptOptions options;
  options.contentDir = defaultContentDir();
  std::filesystem::path script;
  uint64_t seed = 0;
  CLI::App* run = cli.add_subcommand("run", "Play a script against a fresh headless game and check its expectations");
  run->footer(std::string(
      "An option given here overrides the script's header (--content over 'content:', --seed over\n"
      "'seed:'). Without --data-dir or --keep-data the run plays on a fresh temporary data folder,\n"
      "removed at the end.\n"
      "Exit codes:\n"
      "  0  every step passed\n"
      "  1  a step failed\n"
      "  2  a malformed script (an unknown step or expectation kind, a bad header value, a missing\n"
      "     script or content folder, a start that cannot load), a bad setting or a usage mistake\n") + kStoreCodes);
  run->add_option("SCRIPT", script, "The script file (YAML)")->required()->check(CLI::ExistingFile);
  // A folder given here goes to its own field and leaves the default in contentDir alone, so the
  // two can be told apart when the script's header names a folder too.
  run->add_option("--content", options.content, "Content folder (overrides the script's 'content:')")
      ->check(CLI::ExistingDirectory);
  CLI::Option* dataDir = run->add_option("--data-dir", options.dataDir, "Data folder for stored progress and coins, kept (may hold an earlier run's)");
  // Both data folder options write the same field, so they exclude each other; otherwise one would
  // overwrite the other's path. This one also marks the folder as a new one; that it is absent or
  // empty is not checked during parsing.
  run->add_option("--keep-data", options.dataDir, "Play on this new (absent or empty) data folder and keep it")
      ->excludes(dataDir)
      ->each([&options](const std::string&) { options.freshDataDir = true; });
  // The braces give the value the flag stores: --no-save writes false into saveProgress, and
  // without it the field keeps its own default.
  run->add_flag("--no-save{false}", options.saveProgress, "Keep progress and coins in memory only");
  CLI::Option* seedOption = addSeedOption(*run, seed, "Seed for the random numbers (overrides the script's)");
  run->add_flag("--events", options.events, "Print what happens as JSON lines");
  addSettingsOption(*run, options.settings);

  PlayOptions play;
  play.contentDir = defaultContentDir();
  // Mind the names: `demo` holds the play command, and `demoRun` below holds the demo command.
  CLI::App* demo = cli.add_subcommand("play", "Play the content from its first scene for a while, printing what happens");
  demo->add_option("--content", play.contentDir, "Content folder")->check(CLI::ExistingDirectory);
  demo->add_option("--data-dir", play.dataDir, "Data folder for stored progress and coins");
  demo->add_flag("--no-save{false}", play.saveProgress, "Keep progress and coins in memory only");
  demo->footer(std::string(
      "Exit codes:\n"
      "  0  played\n"
      "  1  the content could not be played\n"
      "  2  a bad setting or a usage mistake\n") + kStoreCodes);
  demo->add_option("--seconds", play.seconds,
                   "Seconds to play on the game's clock (60 frames a second), as fast as they run; downloads still "
                   "running at the end are cut off, and the summary says so")
      ->check(CLI::Validator(
          [](std::string& text) -> std::string {
            // Range alone lets "nan" through: NaN compares false with both ends.
            double value = 0;
            // Text that is no number makes stod throw, and so does one too large for a double,
            // such as "1e999"; both get the same message.
            try {
              value = std::stod(text);
            } catch (const std::exception&) {
              return "expected a number of seconds, found '" + text + "'";
            }
            // An empty string tells CLI11 that the value is accepted. "nan" and "inf" are read as
            // numbers and stopped by isfinite; 0 and 3600 pass, 3600.5 does not.
            return std::isfinite(value) && value >= 0 && value <= 3600 ? "" : "expected seconds from 0 to 3600, found '" + text + "'";
          },
          "SECONDS 0..3600"));
  demo->add_flag("--real-time", play.realTime, "Play each frame at its moment on the wall clock (--seconds then lasts as long)");
  addSeedOption(*demo, play.seed, "Seed for the random numbers");
  addSettingsOption(*demo, play.settings);

  DemoOptions demoOptions;
  demoOptions.contentDir = defaultContentDir();
  int missions = 0;
  CLI::App* demoRun = cli.add_subcommand("demo", "Play the game from a first start to the end of the story, headless");
  demoRun->footer(std::string(
      "Without --data-dir the demo plays on a fresh temporary data folder, removed at the end.\n"
      "Exit codes:\n"
      "  0  every mission played was completed\n"
      "  1  the demo could not go on (the message says where)\n"
      "  2  a bad setting or a usage mistake\n") + kStoreCodes);
  demoRun->add_option("--data-dir", demoOptions.dataDir,
                      "Data folder for stored progress and coins, kept; the demo goes on from the game it holds");
  addSeedOption(*demoRun, demoOptions.seed, "Seed for the random numbers");
  CLI::Option* missionsOption =
      demoRun->add_option("--missions", missions, "Main-story missions to play (all by default)")->check(CLI::Range(0, 1000));
  demoRun->add_option("--record", demoOptions.record, "Write the run as a script that sniper run replays to the same end");
  addSettingsOption(*demoRun, demoOptions.settings);

  std::filesystem::path checkDir = defaultContentDir();
  CLI::App* check = cli.add_subcommand("check", "Load every scene and template of a content folder and list its mistakes");
  check->footer("Exit codes:\n  0  every scene and template loads\n  1  mistakes were found (each is listed)\n"
                "  2  a usage mistake\n");
  check->add_option("--content", checkDir, "Content folder")->check(CLI::ExistingDirectory);
  MonkeyOptions monkey;
  monkey.contentDir = defaultContentDir();
  CLI::App* monkeyCommand = cli.add_subcommand("monkey", "Play the content with random input, checking the game stays sound");
  // Both ends are spelled as int64_t because Range needs them of one type and because 1 << 40
  // would overflow an int.
  monkeyCommand->add_option("--frames", monkey.frames, "Frames to play")->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
  monkeyCommand->footer(
      "Exit codes:\n  0  every check held\n  1  a check broke (the seed, the frame and a script replaying it are printed)\n"
      "  2  the content could not be played, or a usage mistake\n  130, 143  stopped by SIGINT or SIGTERM\n");
  addSeedOption(*monkeyCommand, monkey.seed, "Seed for the random input and the game's random numbers");
  monkeyCommand->add_option("--content", monkey.contentDir, "Content folder")->check(CLI::ExistingDirectory);
#ifdef SNIPER_WINDOW
  WindowOptions window;
  window.contentDir = defaultContentDir();
  uint64_t windowSeed = 0;
  CLI::App* shown = cli.add_subcommand("window", "Play the content in a window (or a script, saving screenshots)");
  // A disabled subcommand is not matched by the parser, so the call of windowCommand below is
  // reached only when there is one to call.
  shown->disabled(!windowCommand);
  shown->add_option("--content", window.contentDir, "Content folder")->check(CLI::ExistingDirectory);
  shown->add_option("--data-dir", window.dataDir, "Data folder for stored progress and coins");
  shown->add_option("--script", window.script, "Play this script in the window")->check(CLI::ExistingFile);
  shown->add_option("--screenshot-dir", window.screenshotDir, "Where screenshot steps and F12 save their PNG files (default: the current folder)");
  shown->add_option("--record", window.record, "Write the session played as a script that sniper run replays");
  shown->add_flag("--watch", window.watch, "Reload the scene when a scene or template file of the content changes");
  shown->footer("Exit codes:\n  0  the window was closed, or the script passed\n"
                "  1  the window could not open, the content could not be played, or a step failed\n"
                "  2  a malformed script, a bad setting or a usage mistake\n"
                "  3  the data folder cannot be opened\n");
  CLI::Option* windowSeedOption = addSeedOption(*shown, windowSeed, "Seed for the random numbers");
  shown->add_option("--width", window.width, "Window width in pixels")->check(CLI::Range(160, 7680));
  shown->add_option("--height", window.height, "Window height in pixels")->check(CLI::Range(120, 4320));
  shown->add_flag("--fullscreen", window.fullscreen, "Fill the whole display (F11 or Alt+Enter switches back)");
  shown->add_option("--bench-frames", window.benchFrames, "Draw this many frames of the first scene and print the rate")
      ->check(CLI::Range(1, 1000000));
  addSettingsOption(*shown, window.settings);
#endif

  // Stays empty when no NAME is given, which is how printTypes tells the whole list from a single
  // type.
  std::optional<std::string> typeName;
  CLI::App* types = cli.add_subcommand("types", "List the component types a scene or script can name: fields, operations, enums");
  types->footer("Exit codes:\n  0  listed\n  2  no component type or record has that name, or a usage mistake\n");
  types->add_option("NAME", typeName, "One component type or record");

  try {
    // The checks and callbacks above run in here. A ValidationError thrown by the --set callback
    // is a ParseError too, so it ends in the catch below, where CLI11's own codes, such as 105 for
    // a failed validation, all become 2.
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help and version are answers; every other parse error is a usage mistake.
    return cli.exit(e) == 0 ? 0 : 2;
  }
  // An option tests true when it was on the command line. The seed goes through a local because 0
  // is a valid seed: only the option itself can tell "--seed 0" from no seed, and without one the
  // script's header must stand.
  if (*seedOption) options.seed = seed;
  // A subcommand tests true when it was the one parsed. These two return before the stop handlers
  // are installed, so the exit codes for a stop do not apply to them.
  if (*types) return printTypes(typeName, std::cout, std::cerr);
  if (*check) return checkCommand(checkDir, std::cout, std::cerr);
  // The playing commands stop cleanly on SIGINT and SIGTERM; those that save handle the stop
  // themselves, the others end here with its exit code.
  engine::installStopHandlers();
  try {
    if (*run) return runScript(script, options, std::cout, std::cerr);
    if (*demoRun) {
      // Copied only when given, so that "--missions 0" stays different from leaving it out, which
      // plays all of them.
      if (*missionsOption) demoOptions.missions = missions;
      return runDemo(demoOptions, std::cout, std::cerr);
    }
    if (*monkeyCommand) return runMonkey(monkey, std::cout, std::cerr);
#ifdef SNIPER_WINDOW
    if (*windowSeedOption) window.seed = windowSeed;
    if (*shown) return windowCommand(window, argv);
#endif
    // Only play is left at this point. A new subcommand needs its own test above this line, or
    // choosing it would start play with the default options.
    return playContent(play, std::cout, std::cerr);
  } catch (const engine::StopRequested& stop) {
    std::cerr << "stopped by " << stop.name() << "\n";
    // The codes follow the shell's custom of 128 plus the signal's number: SIGINT is 2 and gives
    // 130, SIGTERM is 15 and gives 143.
    return stop.exitCode();
  }
}

}  // namespace sniper::app
