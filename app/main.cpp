// wayfinder: play the game in a window, run it headless from a script, check content,
// list component types.
#include "app/play.h"
#include "app/run.h"
#include "engine/core/numbers.h"
#include "engine/core/reflect.h"
#include "engine/register_engine.h"
#include "game/register_game.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <iostream>

namespace {
// Command-line numbers are read as content numbers are: decimal (CLI11 alone reads 010 as
// octal), in range, finite. A transform checks the text and hands CLI11 a form it reads back
// exactly; a bad number is a parse error, one line on standard error.
std::string numberError(wf::NumberFault f, const std::string& range, const std::string& text) {
    return std::string(wf::describe(f)) + (f == wf::NumberFault::OutOfRange ? " (" + range + ")" : "") +
           ", got '" + text + "'";
}
CLI::Validator integerArg(long long lo, long long hi) {
    return {[lo, hi](std::string& s) {
                long long n = 0;
                wf::NumberFault f = wf::readInteger(s, lo, hi, n);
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
                wf::NumberFault f = wf::readDouble(s, d);
                if (f != wf::NumberFault::None) return numberError(f, "0, or a size 2.2e-308..1.8e308", s);
                char exact[64];
                std::snprintf(exact, sizeof exact, "%a", d);
                s = exact;
                return std::string();
            },
            ""};
}
} // namespace

int main(int argc, char** argv) {
    wf::Registry& reg = wf::Registry::get();
    wf::registerEngineTypes(reg);
    wf::registerGameTypes(reg);

    CLI::App app{"Wayfinder: a 3D adventure game for touch screens, mouse and keyboard"};
    app.require_subcommand(0, 1);

    wf::RunOptions run;
    auto* runCmd =
        app.add_subcommand("run", "run the game headless, frame by frame, with no window, sound or network");
    runCmd->add_option("--project", run.project, "folder holding game.yaml (default: the bundled game)");
    runCmd->add_option("--scene", run.scene, "start in this scene instead of build index 0");
    runCmd->add_option("--frames", run.frames, "run N frames, then stop")
        ->transform(integerArg(INT_MIN, INT_MAX))
        ->capture_default_str();
    runCmd->add_option("--dt", run.dt, "every frame's delta time, in seconds of game time")
        ->transform(realArg())
        ->capture_default_str();
    runCmd->add_option("--input", run.input, "an input script");
    runCmd->add_option("--prefs", run.prefs, "the preferences file (default: a fresh store in memory)");
    runCmd->add_flag("--trace", run.trace, "print every event line, not only log lines");
    runCmd->add_option("--dump", run.dump, "write the state dump (JSON) here when the run ends");
    runCmd->add_option("--seed", run.seed, "seed of the game's random numbers")
        ->transform(integerArg(0, UINT_MAX))
        ->capture_default_str();

    wf::PlayOptions play;
    auto* playCmd = app.add_subcommand("play", "open the game in a window (mouse, keyboard, touch)");
    playCmd->add_option("--project", play.project, "folder holding game.yaml (default: the bundled game)");
    playCmd->add_option("--scene", play.scene, "start in this scene instead of build index 0");
    playCmd->add_option("--prefs", play.prefs, "the preferences file (default: in the user's data folder)");
    playCmd->add_option("--input", play.input, "an input script played into the window");
    playCmd->add_option("--frames", play.frames, "close after N frames (0: play until closed)")
        ->transform(integerArg(INT_MIN, INT_MAX));
    playCmd->add_option("--screenshot", play.screenshot, "save the last frame as a PNG");
    playCmd->add_option("--size", play.size, "window size in pixels, WxH");
    playCmd->add_flag("--fullscreen", play.fullscreen, "start in fullscreen");
    playCmd->add_option("--dt", play.dt, "every frame's delta time, in seconds (default: measured)")
        ->transform(realArg());
    playCmd->add_option("--dump", play.dump, "write the state dump (JSON) here when the window closes");
    playCmd->add_option("--font", play.font, "the font of UI text (a .ttf file)");
    playCmd->add_option("--seed", play.seed, "seed of the game's random numbers (default: a new one)")
        ->transform(integerArg(0, UINT_MAX));
    playCmd->add_flag("--stats", play.stats, "print the time a frame takes when the window closes");

    std::string checkProject;
    auto* checkCmd = app.add_subcommand("check", "load every scene of the build list and report every fault");
    checkCmd->add_option("--project", checkProject, "folder holding game.yaml (default: the bundled game)");

    bool json = false;
    auto* compCmd =
        app.add_subcommand("components", "list every component type with its fields and operations");
    compCmd->add_flag("--json", json, "as JSON");

    auto isCommand = [&](const std::string& name) {
        for (const CLI::App* sub : app.get_subcommands([](const CLI::App*) { return true; }))
            if (sub->get_name() == name) return true;
        return false;
    };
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
    if (*runCmd) return wf::runHeadless(run);
    if (*checkCmd) return wf::runCheck(checkProject);
    if (*compCmd) return wf::runComponents(json);
    if (*playCmd || app.get_subcommands().empty()) return wf::runPlay(play);
    return 0;
}
