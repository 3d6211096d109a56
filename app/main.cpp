// wayfinder: play the game in a window, run it headless from a script, check content,
// list component types.
#include "app/play.h"
#include "app/run.h"
#include "engine/core/numbers.h"
#include "engine/core/reflect.h"
#include "engine/runtime/register_engine.h"
#include "game/register_game.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace {

// Command-line numbers are read as content numbers are: decimal (CLI11 alone reads 010 as
// octal), in range, finite. A transform checks the text and hands CLI11 a form it reads back
// exactly; a bad number is a parse error, one line on standard error.
std::string numberError(wf::NumberFault f, const std::string& range, const std::string& text) {
    // The range is added only when the number lies outside it; for other faults it would not help.
    // The text as typed ends the message in both cases.
    return std::string(wf::describe(f)) + (f == wf::NumberFault::OutOfRange ? " (" + range + ")" : "") +
           ", got '" + text + "'";
}
// Decimal only: content may write hexadecimal, a command line is typed by people.
bool hexadecimal(const std::string& s) {
    return s.find_first_of("xX") != std::string::npos;
}
// Both bounds are allowed values. The function returns an empty string for success and the message
// otherwise, and it may rewrite its argument: "010" is read as 10 and goes on to CLI11 as "10".
CLI::Validator integerArg(long long lo, long long hi) {
    return {[lo, hi](std::string& s) {
                long long n = 0;
                wf::NumberFault f =
                    hexadecimal(s) ? wf::NumberFault::NotANumber : wf::readInteger(s, lo, hi, n);
                if (f != wf::NumberFault::None)
                    return numberError(f, std::to_string(lo) + ".." + std::to_string(hi), s);
                s = std::to_string(n);
                return std::string();
            },
            ""};
}
CLI::Validator realArg() {
    return {[](std::string& s) {
                double d = 0;
                wf::NumberFault f = hexadecimal(s) ? wf::NumberFault::NotANumber : wf::readDouble(s, d);
                if (f != wf::NumberFault::None) return numberError(f, "0, or a size 2.2e-308..1.8e308", s);
                // %a writes a double in hexadecimal floating point, which loses no bits: 0.5
                // becomes 0x1p-1. The test for hexadecimal ran on the typed text, so it does not
                // refuse this form. The longest double takes far fewer than 64 characters.
                char exact[64];
                std::snprintf(exact, sizeof exact, "%a", d);
                s = exact;
                return std::string();
            },
            ""};
}

/// The options `run` and `play` share, declared once; `window` picks the wording of the
/// defaults, which differ, and `trace` (run's) takes its place among them.
void addSessionOptions(CLI::App* cmd, wf::SessionOptions& o, bool window, bool* trace = nullptr) {
    // CLI11 keeps references to these fields and fills them during the parse, so `o` and `trace`
    // must outlive it; main holds them as locals.
    cmd->add_option("--project", o.project, "folder holding game.yaml (default: the bundled game)");
    cmd->add_option("--scene", o.scene, "start in this scene instead of build index 0");
    auto* frames =
        cmd->add_option("--frames", o.frames,
                        window ? "close after N frames (0: play until closed)" : "run N frames, then stop");
    auto* dt = cmd->add_option("--dt", o.dt,
                               window ? "every frame's delta time, in seconds (default: measured)"
                                      : "every frame's delta time, in seconds of game time");
    cmd->add_option("--input", o.input,
                    window ? "an input script played into the window" : "an input script");
    cmd->add_option("--prefs", o.prefs,
                    window ? "the preferences file (default: in the user's data folder)"
                           : "the preferences file (default: a fresh store in memory)");
    if (trace) cmd->add_flag("--trace", *trace, "print every event line, not only log lines");
    cmd->add_option("--dump", o.dump,
                    window ? "write the state dump (JSON) here when the window closes"
                           : "write the state dump (JSON) here when the run ends");
    auto* seed = cmd->add_option("--seed", o.seed,
                                 window ? "seed of the game's random numbers (default: a new one)"
                                        : "seed of the game's random numbers");
    // The transforms run before CLI11 converts the text to the field's type. A negative frame
    // count passes this range; in runHeadless it runs no frame, as the loop there counts up from
    // 0.
    frames->transform(integerArg(INT_MIN, INT_MAX));
    dt->transform(realArg());
    seed->transform(integerArg(0, UINT_MAX));
    // Takes the value the field holds now, 600 for `run`, into the help. For `play` the wording
    // above already tells what 0 means.
    if (!window) frames->capture_default_str();
    auto shown = [](auto v) {
        std::ostringstream s;
        s << v;
        return s.str();
    };
    // dt and seed are optional values, so their defaults are turned into text by hand, and only
    // when one is set: RunOptions sets 0.02 and 0. An unset one is explained by the wording alone.
    if (o.dt) dt->default_str(shown(*o.dt));
    if (o.seed) seed->default_str(shown(*o.seed));
}

} // namespace

// Registers the types, declares the commands, parses, then hands over to the command that was
// given and returns its result as the exit code. A command line that cannot be understood ends
// with 2.
int main(int argc, char** argv) {
    // Registration comes before any command runs, because `components` lists this registry and the
    // check of an input script looks its types and operations up in it.
    wf::Registry& reg = wf::Registry::get();
    wf::registerEngineTypes(reg);
    wf::registerGameTypes(reg);

    CLI::App app{"Wayfinder: a 3D adventure game for touch screens, mouse and keyboard"};
    // No command at all is allowed, as the bare program plays the game; two commands are not.
    app.require_subcommand(0, 1);

    wf::RunOptions run;
    auto* runCmd =
        app.add_subcommand("run", "run the game headless, frame by frame, with no window, sound or network");
    // The shared options see only the SessionOptions part of `run`; the trace flag belongs to
    // RunOptions and is passed beside it.
    addSessionOptions(runCmd, run, false, &run.trace);

    wf::PlayOptions play;
    auto* playCmd = app.add_subcommand("play", "open the game in a window (mouse, keyboard, touch)");
    addSessionOptions(playCmd, play, true);
    playCmd->add_option("--screenshot", play.screenshot, "save the last frame as a PNG");
    playCmd->add_option("--record", play.record,
                        "write what the player did as an input script that 'wayfinder run' replays");
    playCmd->add_option("--size", play.size, "window size in pixels, WxH");
    playCmd->add_flag("--fullscreen", play.fullscreen, "start in fullscreen");
    playCmd->add_option("--font", play.font, "the font of UI text (a .ttf file)");
    playCmd->add_flag("--stats", play.stats, "print the time a frame takes when the window closes");

    std::string checkProject;
    auto* checkCmd = app.add_subcommand("check", "load every scene of the build list and report every fault");
    checkCmd->add_option("--project", checkProject, "folder holding game.yaml (default: the bundled game)");

    bool json = false;
    auto* compCmd =
        app.add_subcommand("components", "list every component type with its fields and operations");
    compCmd->add_flag("--json", json, "as JSON");

    // The filter accepts each declared subcommand. Without a filter get_subcommands gives those
    // found by the parse, and nothing has been parsed yet.
    auto isCommand = [&](const std::string& name) {
        for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
            if (sub->get_name() == name) return true;
        return false;
    };
    // Tested ahead of the parse, so that a mistyped command is answered with the list of commands.
    // A first word that starts with '-', such as --help, is left to CLI11; an empty first word
    // counts as unknown.
    if (argc > 1 && argv[1][0] != '-' && !isCommand(argv[1])) {
        std::cerr << "wayfinder: unknown command '" << argv[1]
                  << "' (commands: play, run, check, components)\n";
        return 2;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e); // --help
        // Bad input of any kind is one line on standard error.
        std::string what = e.what();
        std::replace(what.begin(), what.end(), '\n', ' ');
        std::cerr << "wayfinder: " << what << " (see wayfinder --help)\n";
        return 2;
    }
    // An App tests true when its command was given. At most one was, so the order of these tests
    // does not matter.
    if (*runCmd) return wf::runHeadless(run);
    if (*checkCmd) return wf::runCheck(checkProject);
    if (*compCmd) return wf::runComponents(json);
    // With no command `play` still holds its defaults, as its options belong to the subcommand.
    if (*playCmd || app.get_subcommands().empty()) return wf::runPlay(play);
    return 0;
}
