/*
 * Turns the command line into the options of one of three subcommands and hands them to the
 * function that carries it out, whose result becomes the return value. The options are bound by
 * reference to local structs that already hold their defaults, so parsing overwrites just what the
 * user gave. Nothing runs until parsing has succeeded.
 */
#include "cli.h"

#include <CLI/CLI.hpp>

#include <cstdlib>
#include <iostream>

#include "monkey.h"
#include "play.h"
#include "script_runner.h"

namespace sniper::app {

std::filesystem::path defaultContentDir() {
  // A variable that is set but empty counts as unset and falls through to the built-in folder.
  if (const char* env = std::getenv("SNIPER_CONTENT"); env && *env) return env;
  return SNIPER_DEFAULT_CONTENT;
}

namespace {

// `--set KEY=VALUE`, any number of times: the strongest layer of the settings.
void addSettingsOption(CLI::App& command, engine::Settings::Overrides& settings) {
  // The callback keeps a reference to settings, which must therefore outlive the parse. Each --set
  // takes a single value, so a script name that follows it is not swallowed as another pair.
  command
      .add_option_function<std::vector<std::string>>(
          "--set",
          [&settings](const std::vector<std::string>& pairs) {
            for (const std::string& pair : pairs) {
              // Splits at the first equals sign: "A=b=c" sets A to "b=c", and "A=" sets it to an
              // empty text. A missing sign or an empty key is refused.
              const size_t eq = pair.find('=');
              if (eq == std::string::npos || eq == 0)
                throw CLI::ValidationError("--set", "expected KEY=VALUE, found '" + pair + "'");
              // A key given twice keeps its last value.
              settings[pair.substr(0, eq)] = pair.substr(eq + 1);
            }
          },
          "Set a setting, stronger than settings.yaml and SNIPER_KEY (KEY=VALUE)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
}

}  // namespace

int runCli(int argc, char** argv) {
  CLI::App cli{"sniper: the game logic of a 3D sniper game, played headless"};
  cli.set_version_flag("--version", std::string("sniper ") + SNIPER_VERSION);
  // Exactly one subcommand is required, which the dispatch at the end relies on.
  cli.require_subcommand(1);

  ScriptOptions options;
  options.contentDir = defaultContentDir();
  std::filesystem::path script;
  // Kept apart from options.seed, so that a seed is passed on only when the option was really
  // given, even if its value is 0.
  uint64_t seed = 0;
  CLI::App* run = cli.add_subcommand("run", "Play a script against a fresh headless game and check its expectations");
  run->add_option("SCRIPT", script, "The script file (YAML)")->required()->check(CLI::ExistingFile);
  run->add_option("--content", options.contentDir, "Content folder when the script names none")->check(CLI::ExistingDirectory);
  run->add_option("--data-dir", options.dataDir, "Data folder for stored progress and coins");
  // The {false} makes the flag store false in saveProgress when it is present.
  run->add_flag("--no-save{false}", options.saveProgress, "Keep progress and coins in memory only");
  CLI::Option* seedOption = run->add_option("--seed", seed, "Seed for the random numbers (overrides the script's)");
  run->add_flag("--events", options.events, "Print what happens as JSON lines");
  addSettingsOption(*run, options.settings);

  PlayOptions play;
  play.contentDir = defaultContentDir();
  CLI::App* demo = cli.add_subcommand("play", "Play the content from its first scene for a while, printing what happens");
  demo->add_option("--content", play.contentDir, "Content folder")->check(CLI::ExistingDirectory);
  demo->add_option("--data-dir", play.dataDir, "Data folder for stored progress and coins");
  demo->add_flag("--no-save{false}", play.saveProgress, "Keep progress and coins in memory only");
  demo->add_option("--seconds", play.seconds, "Seconds of real time to play")->check(CLI::Range(0.0, 3600.0));
  demo->add_option("--seed", play.seed, "Seed for the random numbers");
  addSettingsOption(*demo, play.settings);

  MonkeyOptions monkey;
  monkey.contentDir = defaultContentDir();
  CLI::App* monkeyCommand = cli.add_subcommand("monkey", "Play the content with random input, checking the game stays sound");
  // From one frame up to 2 to the power of 40.
  monkeyCommand->add_option("--frames", monkey.frames, "Frames to play")->check(CLI::Range(int64_t{1}, int64_t{1} << 40));
  monkeyCommand->add_option("--seed", monkey.seed, "Seed for the random input and the game's random numbers");
  monkeyCommand->add_option("--content", monkey.contentDir, "Content folder")->check(CLI::ExistingDirectory);

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Requests for help and the version arrive here as well; exit prints the fitting text and
    // returns 0 for those and an error code for real mistakes.
    return cli.exit(e);
  }
  // Without this test the default 0 would replace the seed of the script.
  if (*seedOption) options.seed = seed;
  if (*run) return runScript(script, options, std::cout, std::cerr);
  if (*monkeyCommand) return runMonkey(monkey, std::cout, std::cerr);
  // With one subcommand required and the other two ruled out, this is play.
  return playContent(play, std::cout, std::cerr);
}

}  // namespace sniper::app
