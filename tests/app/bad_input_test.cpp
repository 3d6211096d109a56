// Every kind of bad input, through the real `wayfinder` program: faults in scene files,
// game.yaml, input scripts and the command line end the program with status 2 and one
// line on standard error that names the file, the line and the fault, and leave the
// preferences file as it was; a damaged preferences file is set aside with a warning and
// the game plays on from an empty store.
#include "support/files.h"
#include "support/fixture.h"
#include "support/program.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <vector>

#ifndef WF_WAYFINDER_BIN
#error "WF_WAYFINDER_BIN must name the wayfinder program"
#endif

namespace wf {
namespace {

namespace fs = std::filesystem;

using test::Outcome;

/// The real program with `args`.
Outcome runWayfinder(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit = {}) {
    // The first argument is the program path that the build supplies, and the caller's arguments
    // follow unchanged. The limit goes on to `runProgram`; just the full-disk test passes one.
    std::vector<std::string> argv = {WF_WAYFINDER_BIN};
    argv.insert(argv.end(), args.begin(), args.end());
    return test::runProgram(argv, fileSizeLimit);
}

// Parent folders are made first, so a path may name folders that do not exist yet.
// UnreadableSceneFile relies on this: once Main.yaml is removed, writing `scenes/Main.yaml/inner`
// makes Main.yaml a folder. An existing file is replaced.
void writeFile(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    // Binary mode keeps the bytes exact, and `<<` on a `std::string` writes its full length, zero
    // bytes included. The stream is a temporary, so it is flushed and closed at the end of this
    // statement, before a program is started on the file.
    std::ofstream(p, std::ios::binary) << text;
}

// Splits at line breaks and drops empty lines, so a count of the result is a count of lines that
// say something. A trailing line break adds nothing, and empty text gives an empty vector.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);)
        if (!l.empty()) out.push_back(l);
    return out;
}

// Replaces in one pass from left to right. `from` must not be empty: an empty string is found
// again after each insertion, and the loop would not end.
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // The search resumes behind the inserted text, so a replacement that itself contains `from` is
    // not expanded again.
    for (auto p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}

// The project every row starts from: two scenes, and a level-unlock zone that raises the
// saved level in the first physics steps, so a run that got as far as playing would change
// the preferences file.
const char* kGame = "scenes: [Main, Other]\n";
// Unlock and Hazard are given no position, so neither is set apart from the other and the trigger
// has a Damage object to meet. Cam has no `id`, so its name serves as one; the input script rows
// address it as `Cam`. Moving or renaming these objects would change what the base test and the
// script rows prove.
const char* kMain = R"(objects:
  - name: Unlock
    components:
      - type: LevelLockUnlock
      - type: BoxCollider
        isTrigger: true
  - name: Hazard
    tag: Damage
    components:
      - type: BoxCollider
  - name: Cam
    components:
      - type: VirtualCamera
)";
// The scene may be empty but its file must exist, because game.yaml lists it.
// SceneInBuildListWithoutFile deletes it to show that.
const char* kOther = "objects: []\n";
// The tests compare these bytes exactly. HighScore is a key the base scene does not change, so
// after a successful run it must still be 7 beside the new `levelAt`.
const char* kPrefs = "{\"HighScore\": 7}\n";
const char* kDelete = "\x01"; // a file content meaning: remove this file from the project

/// A fault row: the files that differ from the base project (paths relative to the
/// project; "in.txt" is the input script, beside it), the arguments ({p} is the project,
/// {d} the row's folder), and the one stderr line expected: its file, its line (0: none)
/// and a phrase of its message.
struct FaultRow {
    // Becomes the last part of the test's name, so it may hold just letters, digits and
    // underscores and must be unique within its table. The same name may recur in another table.
    const char* name;
    // Applied in the order given, which matters when one entry clears the way for the next, as in
    // UnreadableSceneFile.
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args;
    // The text the line must start with. It is often a path with a placeholder, but for
    // command-line faults it can be an option such as `--dt` or the word `wayfinder`.
    std::string file;
    int line;
    // Matched as a substring anywhere in the line, so a row pins down the part of the message that
    // matters and leaves the rest free.
    std::string fault;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// `FaultRow`. Without it a failing row would be printed as raw bytes.
void PrintTo(const FaultRow& r, std::ostream* os) {
    *os << r.name;
}

using Files = std::vector<std::pair<std::string, std::string>>;

// Builds a complete working project on disk, then lays a test's own files over it. The preferences
// file lies beside the project folder, not in it, so the tests can scan `dir` for stray copies of
// it without meeting project files.
struct Sandbox {
    fs::path dir, project, prefs;
    explicit Sandbox(const Files& files = {}) {
        dir = test::tempDir();
        project = dir / "p";
        prefs = dir / "prefs.json";
        // The base files are written before the row's files, so that a row can overwrite or delete
        // one of them and inherit the others.
        writeFile(project / "game.yaml", kGame);
        writeFile(project / "scenes/Main.yaml", kMain);
        writeFile(project / "scenes/Other.yaml", kOther);
        writeFile(prefs, kPrefs);
        for (auto& [path, text] : files) {
            // The input script belongs to the command line and not to the project, so it goes
            // beside the project folder, where `{d}/in.txt` points.
            fs::path p = path == "in.txt" ? dir / path : project / path;
            if (text == kDelete)
                fs::remove(p);
            else
                writeFile(p, text);
        }
    }
    // Fills in the placeholders once the folder is known, which the static tables cannot do. With
    // a sandbox at /tmp/x, `{p}/game.yaml` becomes /tmp/x/p/game.yaml and `{d}/in.txt` becomes
    // /tmp/x/in.txt.
    std::string expand(const std::string& s) const {
        return replaceAll(replaceAll(s, "{p}", project.string()), "{d}", dir.string());
    }
};

// One test body serves the five tables below; a new fault needs a new row and no new code.
class BadInput : public ::testing::TestWithParam<FaultRow> {};

// Builds the row's project, runs the program once on it, and then checks the exit status, the
// single error line, the silence on standard output and the untouched preferences.
TEST_P(BadInput, EndsWithStatus2AndOneLineNamingFileLineAndFault) {
    const FaultRow& row = GetParam();
    Sandbox box(row.files);
    std::vector<std::string> args;
    for (auto& a : row.args)
        args.push_back(box.expand(a));
    // Points `run` and `play` at the sandbox's preferences file, so that a write would be noticed.
    // The option goes directly behind the command and not at the end: for `run --project` with its
    // value missing, an appended `--prefs` would be taken up behind `--project` and the row would
    // no longer end in an option without a value. Other commands get no such option.
    if (!args.empty() && (args[0] == "run" || args[0] == "play"))
        args.insert(args.begin() + 1, {"--prefs", box.prefs.string()});
    Outcome o = runWayfinder(args);
    EXPECT_EQ(o.status, 2) << o.err;
    std::vector<std::string> err = lines(o.err);
    // This has to be an ASSERT, because `err[0]` is read below and an empty vector has no such
    // element.
    ASSERT_EQ(err.size(), 1u) << o.err;
    std::string where = box.expand(row.file) + (row.line > 0 ? ":" + std::to_string(row.line) + ": " : ": ");
    // `rfind` with position 0 can match only at the very start, so this is a prefix test and not a
    // search through the line.
    EXPECT_EQ(err[0].rfind(where, 0), 0u) << "expected the line to start with '" << where << "': " << err[0];
    EXPECT_NE(err[0].find(row.fault), std::string::npos) << "expected '" << row.fault << "' in: " << err[0];
    // Nothing on standard output means that no warning was printed there either; a damaged
    // preferences file is reported on that stream, not on standard error.
    EXPECT_EQ(o.out, "");
    EXPECT_EQ(test::readFile(box.prefs), kPrefs) << "the preferences file changed";
    // A copy set aside is named `prefs.json.corrupt-...` and a half-finished save
    // `prefs.json.tmp`, so neither may be present. The trailing dot in the pattern keeps the
    // preferences file itself from matching.
    for (auto& e : fs::directory_iterator(box.dir)) {
        EXPECT_EQ(e.path().filename().string().find("prefs.json."), std::string::npos) << e.path();
    }
}

std::string scene(const std::string& objects) {
    return "objects:\n" + objects;
}

// Nine anchors, each ten of the one before: a billion values from a few hundred bytes.
std::string aliasBomb() {
    std::string t = "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\n";
    for (int i = 1; i < 9; ++i) {
        t += "a" + std::to_string(i) + ": &a" + std::to_string(i) + " [";
        for (int k = 0; k < 10; ++k)
            t += (k ? ", *a" : "*a") + std::to_string(i - 1);
        t += "]\n";
    }
    return t + "objects: []\n";
}

// The five frames are the same number the base test needs to see `levelAt` written, so a fault row
// that wrongly went on to play would change the preferences. This vector must be defined before
// `kWithScript` and the tables: they copy it while the program's statics are set up, which happens
// in order of definition within a file.
const std::vector<std::string> kRun = {"run", "--project", "{p}", "--frames", "5"};
// The row's own options come after the common ones, so an option whose value is missing can stay
// last.
std::vector<std::string> run(std::vector<std::string> extra) {
    std::vector<std::string> a = kRun;
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}
// For rows that test `--frames` itself: the option then appears once, with the row's value, and
// not a second time behind a valid one.
std::vector<std::string> runNoFrames(std::vector<std::string> extra) {
    std::vector<std::string> a = {"run", "--project", "{p}"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}
// `play` checks the same options the same way, and its own outputs with them, before it
// opens a window (so these rows need no display).
std::vector<std::string> play(std::vector<std::string> extra) {
    std::vector<std::string> a = {"play", "--project", "{p}", "--frames", "5"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
}
// Calls `run`, which copies `kRun`, so it has to come after it. The placeholder stays in the text
// until the test expands it for its own sandbox.
const std::vector<std::string> kWithScript = run({"--input", "{d}/in.txt"});
const std::string kScene = "{p}/scenes/Main.yaml", kGameFile = "{p}/game.yaml", kScript = "{d}/in.txt";

const FaultRow kSceneRows[] = {
    // Content is UTF-8: a file saved in Latin-1 is refused at the line of its first bad byte.
    {"NotUtf8",
     {{"scenes/Main.yaml", "objects:\n  - name: A\n  - name: Caf\xe9\n"}},
     kRun,
     kScene,
     3,
     "not UTF-8 text (byte 0xE9)"},
    // A fault in an aliased value names the line that uses it.
    {"FaultThroughAnAlias",
     {{"scenes/Main.yaml", scene("  - name: &f wide\n  - name: B\n    components:\n      - type: Camera\n"
                                 "        fieldOfView: *f\n")}},
     kRun,
     kScene,
     6,
     "expected a number, got 'wide'"},
    {"IdOfAnInstance",
     {{"scenes/Main.yaml", scene("  - name: A\n    id: bullet#1\n")}},
     kRun,
     kScene,
     3,
     "has the form of an instance's id"},
    {"YamlSyntaxError",
     {{"scenes/Main.yaml", "objects:\n  - name: A\n    position: [0, 0\n  - name: B\n"}},
     kRun,
     kScene,
     4,
     "does not parse"},
    {"TabIndentation", {{"scenes/Main.yaml", "objects:\n\t- name: A\n"}}, kRun, kScene, 2, "does not parse"},
    {"UnknownComponent",
     {{"scenes/Main.yaml", scene("  - name: A\n    components:\n      - type: Bogus\n")}},
     kRun,
     kScene,
     4,
     "unknown component type 'Bogus'"},
    {"UnknownField",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: BoxCollider\n        bogus: 1\n")}},
     kRun,
     kScene,
     5,
     "unknown field 'bogus' on BoxCollider"},
    {"WrongValueTypeVector",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: BoxCollider\n        size: big\n")}},
     kRun,
     kScene,
     5,
     "expected a vector"},
    {"WrongValueTypeNumber",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: SphereCollider\n        radius: [1]\n")}},
     kRun,
     kScene,
     5,
     "expected a number"},
    {"WrongValueTypeBool",
     {{"scenes/Main.yaml", scene("  - name: A\n    active: maybe\n")}},
     kRun,
     kScene,
     3,
     "expected true or false"},
    {"IntegerOutOfRange",
     {{"scenes/Main.yaml", scene("  - name: A\n    layer: 99999999999999999999\n")}},
     kRun,
     kScene,
     3,
     "expected an integer"},
    {"IntFieldPastInt",
     {{"scenes/Main.yaml", scene("  - name: A\n    components:\n      - type: TapDetector\n"
                                 "        tapLayerMask: 2147483648\n")}},
     kRun,
     kScene,
     5,
     "number out of range"},
    {"FloatFieldPastFloat",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: SphereCollider\n        radius: 1e39\n")}},
     kRun,
     kScene,
     5,
     "number out of range"},
    {"FloatFieldPastDouble",
     {{"scenes/Main.yaml", scene("  - name: A\n    position: [0, 1e999, 0]\n")}},
     kRun,
     kScene,
     3,
     "number out of range"},
    {"FloatFieldUnderflow",
     {{"scenes/Main.yaml", scene("  - name: A\n    scale: [1, 1, 1e-60]\n")}},
     {"check", "--project", "{p}"},
     kScene,
     3,
     "number out of range"},
    {"LayerOutOfRange",
     {{"scenes/Main.yaml", scene("  - name: A\n    layer: 32\n")}},
     kRun,
     kScene,
     3,
     "layer must be 0..31"},
    {"ReferenceToMissingObject",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: VirtualCamera\n        follow: nobody\n")}},
     kRun,
     kScene,
     5,
     "no object with id 'nobody'"},
    {"ReferenceToMissingTemplate",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: EnemyAI\n        bulletTemplate: nothing\n")}},
     kRun,
     kScene,
     5,
     "no template with id 'nothing'"},
    {"ReferenceToMissingMaterial",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: Renderer\n        material: nomat\n")}},
     kRun,
     kScene,
     5,
     "no material with id 'nomat'"},
    {"ButtonBindingToMissingObject",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: Button\n        onClick:\n"
             "          - {target: gone, component: Animator, call: SetTrigger, arg: x}\n")}},
     kRun,
     kScene,
     6,
     "no object with id 'gone'"},
    {"ButtonBindingToUnknownOperation",
     {{"scenes/Main.yaml", scene("  - name: A\n    components:\n      - type: Button\n        onClick:\n"
                                 "          - {target: A, component: Button, call: Explode}\n")}},
     kRun,
     kScene,
     6,
     "no public operation 'Explode'"},
    {"DuplicateId",
     {{"scenes/Main.yaml", scene("  - name: A\n  - name: B\n    id: A\n")}},
     kRun,
     kScene,
     4,
     "duplicate id 'A'"},
    {"DuplicateKey",
     {{"scenes/Main.yaml", scene("  - name: A\n    position: [1, 2, 3]\n    position: [4, 5, 6]\n")}},
     kRun,
     kScene,
     4,
     "duplicate key 'position'"},
    {"UnknownObjectKey",
     {{"scenes/Main.yaml", scene("  - name: A\n    colour: red\n")}},
     kRun,
     kScene,
     3,
     "unknown object key 'colour'"},
    {"ObjectWithoutName",
     {{"scenes/Main.yaml", scene("  - id: a\n")}},
     kRun,
     kScene,
     2,
     "object needs a name"},
    {"ComponentWithoutType",
     {{"scenes/Main.yaml", scene("  - name: A\n    components:\n      - size: [1, 1, 1]\n")}},
     kRun,
     kScene,
     4,
     "a component needs a type"},
    {"SceneNotAMapping", {{"scenes/Main.yaml", "- name: A\n"}}, kRun, kScene, 1, "must be a mapping"},
    {"SelfReferencingAlias",
     {{"scenes/Main.yaml", "objects: &loop\n  - name: A\n    children: *loop\n"}},
     kRun,
     kScene,
     2,
     "aliases expand without end"},
    {"AliasesExpandingWithoutEnd",
     {{"scenes/Main.yaml", aliasBomb()}},
     kRun,
     kScene,
     6, // the alias that takes it past the limit
     "aliases expand without end"},
    {"AnchorOutsideItsFrame",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: RectTransform\n      - type: RectAnchor\n"
             "        max: [1.5, 1]\n")}},
     kRun,
     kScene,
     6,
     "anchors are fractions of the frame"},
    {"AssetOutsideTheProject",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: AudioSource\n        clip: /etc/shadow\n")}},
     {"check", "--project", "{p}"},
     kScene,
     5,
     "asset path '/etc/shadow' leaves the project folder"},
    {"AssetAboveTheProject",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: Renderer\n        mesh: models/../../../proc/self/"
             "environ.glb\n")}},
     {"check", "--project", "{p}"},
     kScene,
     5,
     "leaves the project folder"},
    {"MissingAssetWhenChecked",
     {{"scenes/Main.yaml",
       scene("  - name: A\n    components:\n      - type: AudioSource\n        clip: sounds/gone.wav\n")}},
     {"check", "--project", "{p}"},
     kScene,
     5,
     "missing asset file 'sounds/gone.wav'"},
    {"UnreadableSceneFile",
     {{"scenes/Main.yaml", kDelete}, {"scenes/Main.yaml/inner", "x"}},
     kRun,
     kGameFile,
     1,
     "scene 'Main'"},
};

const FaultRow kGameRows[] = {
    {"SceneInBuildListWithoutFile",
     {{"scenes/Other.yaml", kDelete}},
     kRun,
     kGameFile,
     1,
     "scene 'Other' has no file"},
    {"NoBuildList", {{"game.yaml", "title: Wayfinder\n"}}, kRun, kGameFile, 1, "needs 'scenes'"},
    {"EmptyBuildList", {{"game.yaml", "scenes: []\n"}}, kRun, kGameFile, 1, "non-empty list"},
    {"SceneListedTwice",
     {{"game.yaml", "scenes: [Main, Other, Main]\n"}},
     kRun,
     kGameFile,
     1,
     "scene 'Main' is listed twice"},
    {"SceneNameIsAPath", {{"game.yaml", "scenes: [Main, ../Other]\n"}}, kRun, kGameFile, 1, "'../Other'"},
    {"UnknownStartScene", {}, run({"--scene", "Nowhere"}), "--scene", 0, "unknown scene 'Nowhere'"},
    {"UnknownGameKey",
     {{"game.yaml", "scenes: [Main, Other]\nscenez: [Main]\n"}},
     kRun,
     kGameFile,
     2,
     "unknown key 'scenez'"},
    {"FixedTimestepNotANumber",
     {{"game.yaml", "scenes: [Main, Other]\nfixedTimestep: fast\n"}},
     kRun,
     kGameFile,
     2,
     "expected a number"},
    {"FixedTimestepTooSmall",
     {{"game.yaml", "scenes: [Main, Other]\nfixedTimestep: 1e-300\n"}},
     kRun,
     kGameFile,
     2,
     "fixedTimestep"},
    {"FixedTimestepUnderflow",
     {{"game.yaml", "scenes: [Main, Other]\nfixedTimestep: 0.01e-3002\n"}},
     kRun,
     kGameFile,
     2,
     "number out of range"},
    {"FixedTimestepUnderflowWhenChecked",
     {{"game.yaml", "scenes: [Main, Other]\nfixedTimestep: 0.01e-3002\n"}},
     {"check", "--project", "{p}"},
     kGameFile,
     2,
     "number out of range"},
    {"FixedTimestepOverflow",
     {{"game.yaml", "scenes: [Main, Other]\nfixedTimestep: 1e999\n"}},
     kRun,
     kGameFile,
     2,
     "number out of range"},
    {"ScreenNotWholePixels",
     {{"game.yaml", "scenes: [Main, Other]\nscreen: [1280.5, 720]\n"}},
     kRun,
     kGameFile,
     2,
     "screen"},
    {"ScreenTooLarge",
     {{"game.yaml", "scenes: [Main, Other]\nscreen: [1e20, 720]\n"}},
     kRun,
     kGameFile,
     2,
     "screen"},
    {"QueriesHitTriggersNotABool",
     {{"game.yaml", "scenes: [Main, Other]\nqueriesHitTriggers: 3\n"}},
     kRun,
     kGameFile,
     2,
     "expected true or false"},
    {"UiTakesTapsNotABool",
     {{"game.yaml", "scenes: [Main, Other]\nuiTakesTaps: often\n"}},
     kRun,
     kGameFile,
     2,
     "expected true or false"},
    {"GameYamlSyntaxError", {{"game.yaml", "scenes: [Main, Other\n"}}, kRun, kGameFile, 2, "does not parse"},
    {"GameYamlNotAMapping", {{"game.yaml", "[Main, Other]\n"}}, kRun, kGameFile, 1, "must be a mapping"},
    {"NoGameYaml", {{"game.yaml", kDelete}}, kRun, kGameFile, 0, "cannot read the project file"},
};

const FaultRow kScriptRows[] = {
    {"UnknownAction",
     {{"in.txt", "0 key A down\n3 jump high\n"}},
     kWithScript,
     kScript,
     2,
     "unknown action 'jump'"},
    {"MissingAction", {{"in.txt", "# comment\n\n4\n"}}, kWithScript, kScript, 3, "missing action"},
    {"FrameNotANumber", {{"in.txt", "one key A down\n"}}, kWithScript, kScript, 1, "expected a frame number"},
    {"NegativeFrame", {{"in.txt", "-1 key A down\n"}}, kWithScript, kScript, 1, "expected a frame number"},
    {"FractionalFrame", {{"in.txt", "1.5 key A down\n"}}, kWithScript, kScript, 1, "expected a frame number"},
    {"FrameTooLarge",
     {{"in.txt", "99999999999 key A down\n"}},
     kWithScript,
     kScript,
     1,
     "expected a frame number"},
    {"UnknownKey", {{"in.txt", "0 key Shift down\n"}}, kWithScript, kScript, 1, "expected: key NAME down|up"},
    {"BadKeyState", {{"in.txt", "0 key A pressed\n"}}, kWithScript, kScript, 1, "expected: key NAME down|up"},
    {"UnknownAxis", {{"in.txt", "0 axis Sideways 1\n"}}, kWithScript, kScript, 1, "axis"},
    {"AxisNotANumber", {{"in.txt", "0 axis Horizontal left\n"}}, kWithScript, kScript, 1, "axis"},
    {"AxisOutOfRange", {{"in.txt", "0 axis Vertical 7\n"}}, kWithScript, kScript, 1, "-1..1"},
    {"AxisNotFinite", {{"in.txt", "0 axis Vertical nan\n"}}, kWithScript, kScript, 1, "axis"},
    {"TouchBadPhase", {{"in.txt", "0 touch 0 tapped 10 10\n"}}, kWithScript, kScript, 1, "touch"},
    {"TouchFingerTooLarge",
     {{"in.txt", "0 touch 99999999999 began 10 10\n"}},
     kWithScript,
     kScript,
     1,
     "touch"},
    {"TouchFingerFractional", {{"in.txt", "0 touch 0.5 began 10 10\n"}}, kWithScript, kScript, 1, "touch"},
    {"TouchFingerNegative", {{"in.txt", "0 touch -1 began 10 10\n"}}, kWithScript, kScript, 1, "touch"},
    {"MouseBadNumber", {{"in.txt", "0 mouse down 10 ten\n"}}, kWithScript, kScript, 1, "mouse"},
    {"MouseCoordinateOverflow", {{"in.txt", "0 mouse move 1e39 10\n"}}, kWithScript, kScript, 1, "mouse"},
    {"MouseCoordinateUnderflow",
     {{"in.txt", "0 mouse move 1e-50 3\n"}},
     kWithScript,
     kScript,
     1,
     "'1e-50': number out of range"},
    {"MoveCoordinatePastDouble",
     {{"in.txt", "0 move Cam 1 2 1e999\n"}},
     kWithScript,
     kScript,
     1,
     "'1e999': number out of range"},
    {"FramePastIntSaysSo",
     {{"in.txt", "2147483648 key A down\n"}},
     kWithScript,
     kScript,
     1,
     "'2147483648': number out of range"},
    {"MouseCoordinateInfinite", {{"in.txt", "0 mouse move inf 10\n"}}, kWithScript, kScript, 1, "mouse"},
    {"MoveBadNumber", {{"in.txt", "0 move Cam 1 2 z\n"}}, kWithScript, kScript, 1, "move"},
    {"PressUnknownObject",
     {{"in.txt", "0 press Nobody\n"}},
     kWithScript,
     kScript,
     1,
     "unknown object id 'Nobody'"},
    {"ClickWithoutObject", {{"in.txt", "0 click\n"}}, kWithScript, kScript, 1, "click ID"},
    {"CallUnknownType",
     {{"in.txt", "0 call Cam Bogus Run\n"}},
     kWithScript,
     kScript,
     1,
     "unknown component type 'Bogus'"},
    {"CallUnknownOperation",
     {{"in.txt", "0 call Cam Animator Dance\n"}},
     kWithScript,
     kScript,
     1,
     "no public operation 'Dance'"},
    {"CallMissingArgument",
     {{"in.txt", "0 call Cam Animator SetTrigger\n"}},
     kWithScript,
     kScript,
     1,
     "needs an argument"},
    {"CallWrongArgumentType",
     {{"in.txt", "0 call Cam SceneManaging ChangeScene five\n"}},
     kWithScript,
     kScript,
     1,
     "bad argument: expected an integer, got 'five'"},
    {"CallArgumentPastInt",
     {{"in.txt", "0 call Cam SceneManaging ChangeScene -2147483649\n"}},
     kWithScript,
     kScript,
     1,
     "bad argument: number out of range"},
    {"MissingScript",
     {},
     run({"--input", "{d}/none.txt"}),
     "{d}/none.txt",
     0,
     "cannot read the input script"},
    {"ScriptIsAFolder", {}, run({"--input", "{d}"}), "{d}", 0, "cannot read the input script"},
};

// The start of the line shows how far the command line got. Text that cannot be read as the
// option's kind of number, such as `many`, `0x10`, `inf` or a seed of 4294967296 (2^32), is
// reported under `wayfinder`. A number that reads well but that the option does not allow, such as
// `--frames -1` or `--dt 1e300`, is reported under the option. A file that cannot be used is
// reported under its own path, as in ProjectIsAFile, where game.yaml is looked for inside
// game.yaml.
const FaultRow kCommandRows[] = {
    // Outputs are tried before the first frame, not found unwritable after the run.
    {"DumpCannotBeMade",
     {},
     run({"--dump", "/proc/wayfinder-dump.json"}),
     "/proc/wayfinder-dump.json",
     0,
     "cannot write the state dump"},
    {"UnknownCommand", {}, {"frobnicate"}, "wayfinder", 0, "unknown command 'frobnicate'"},
    {"UnknownFlag", {}, run({"--turbo"}), "wayfinder", 0, "--turbo"},
    {"UnexpectedArgument", {}, run({"extra"}), "wayfinder", 0, "extra"},
    {"ProjectValueMissing", {}, {"run", "--project"}, "wayfinder", 0, "--project"},
    {"ProjectFolderMissing",
     {},
     {"run", "--project", "{d}/nowhere"},
     "{d}/nowhere/game.yaml",
     0,
     "cannot read the project file"},
    {"ProjectIsAFile",
     {},
     {"run", "--project", "{p}/game.yaml"},
     "{p}/game.yaml/game.yaml",
     0,
     "cannot read the project file"},
    {"CheckProjectFolderMissing",
     {},
     {"check", "--project", "{d}/nowhere"},
     "{d}/nowhere/game.yaml",
     0,
     "cannot read the project file"},
    {"FramesNotANumber", {}, runNoFrames({"--frames", "many"}), "wayfinder", 0, "--frames"},
    {"FramesFractional", {}, runNoFrames({"--frames", "2.5"}), "wayfinder", 0, "--frames"},
    {"FramesHexadecimal", {}, runNoFrames({"--frames", "0x10"}), "wayfinder", 0, "not a number, got '0x10'"},
    {"DtHexadecimal", {}, run({"--dt", "0x1p-6"}), "wayfinder", 0, "not a number, got '0x1p-6'"},
    {"FramesTooLarge", {}, runNoFrames({"--frames", "99999999999"}), "wayfinder", 0, "--frames"},
    {"FramesPastDouble",
     {},
     runNoFrames({"--frames", "1e999"}),
     "wayfinder",
     0,
     "--frames: number out of range"},
    {"FramesNegative", {}, runNoFrames({"--frames", "-1"}), "--frames", 0, "must not be negative"},
    {"FramesValueMissing", {}, {"run", "--project", "{p}", "--frames"}, "wayfinder", 0, "--frames"},
    {"DtZero", {}, run({"--dt", "0"}), "--dt", 0, "positive"},
    {"DtNegative", {}, run({"--dt", "-0.5"}), "--dt", 0, "positive"},
    {"DtNotANumber", {}, run({"--dt", "fast"}), "wayfinder", 0, "--dt"},
    {"DtNotFinite", {}, run({"--dt", "inf"}), "wayfinder", 0, "--dt: number not finite"},
    {"DtUnderflow", {}, run({"--dt", "1e-400"}), "wayfinder", 0, "--dt: number out of range"},
    {"DtHuge", {}, run({"--dt", "1e300"}), "--dt", 0, "must be at most 60 seconds"},
    {"SeedNotANumber", {}, run({"--seed", "lucky"}), "wayfinder", 0, "--seed"},
    {"SeedNegative", {}, run({"--seed", "-3"}), "wayfinder", 0, "--seed"},
    {"SeedPast32Bits", {}, run({"--seed", "4294967296"}), "wayfinder", 0, "--seed: number out of range"},
    {"PrefsValueMissing", {}, {"run", "--project", "{p}", "--prefs"}, "wayfinder", 0, "--prefs"},
    {"DumpIntoMissingFolder",
     {},
     run({"--dump", "{d}/nowhere/dump.json"}),
     "{d}/nowhere/dump.json",
     0,
     "cannot write the state dump"},
    {"DumpIsAFolder", {}, run({"--dump", "{d}"}), "{d}", 0, "cannot write the state dump"},
    {"DumpOverThePreferences",
     {},
     run({"--dump", "{d}/prefs.json"}),
     "--dump",
     0,
     "names the same file as --prefs"},
    {"ComponentsUnknownFlag", {}, {"components", "--yaml"}, "wayfinder", 0, "--yaml"},
};

// Repeats a sample of the `run` faults and adds the options used here with `play` alone:
// `--screenshot`, `--record` and `--size`. The width in SizePastInt is 2^32 + 1, which would turn
// into 1 if it were cut to 32 bits, so the row fails if the size is narrowed before it is checked.
// RecordOverTheScript names one file as both input and output.
const FaultRow kPlayRows[] = {
    {"DtZero", {}, play({"--dt", "0"}), "--dt", 0, "must be positive"},
    {"DtNotFinite", {}, play({"--dt", "inf"}), "wayfinder", 0, "--dt: number not finite"},
    {"SeedPast32Bits", {}, play({"--seed", "4294967296"}), "wayfinder", 0, "--seed: number out of range"},
    {"FramesNegative",
     {},
     {"play", "--project", "{p}", "--frames", "-1"},
     "--frames",
     0,
     "must not be negative"},
    {"SeedNegative", {}, play({"--seed", "-3"}), "wayfinder", 0, "--seed"},
    {"UnknownStartScene", {}, play({"--scene", "Nowhere"}), "--scene", 0, "unknown scene 'Nowhere'"},
    {"BadScriptLine",
     {{"in.txt", "0 jump\n"}},
     play({"--input", "{d}/in.txt"}),
     kScript,
     1,
     "unknown action"},
    {"DumpIntoMissingFolder",
     {},
     play({"--dump", "{d}/nowhere/dump.json"}),
     "{d}/nowhere/dump.json",
     0,
     "cannot write the state dump"},
    {"ScreenshotIsAFolder", {}, play({"--screenshot", "{d}"}), "{d}", 0, "cannot write the screenshot"},
    {"RecordIntoMissingFolder",
     {},
     play({"--record", "{d}/nowhere/rec.txt"}),
     "{d}/nowhere/rec.txt",
     0,
     "cannot write the recording"},
    {"RecordOverTheScript",
     {{"in.txt", "0 key A down\n"}},
     play({"--input", "{d}/in.txt", "--record", "{d}/in.txt"}),
     "--record",
     0,
     "names the same file as --input"},
    {"BadSize", {}, play({"--size", "wide"}), "--size", 0, "WIDTHxHEIGHT"},
    {"SizePastInt", {}, play({"--size", "4294967297x720"}), "--size", 0, "WIDTHxHEIGHT"},
};

// Gives readable test names, such as
// SceneFile/BadInput.EndsWithStatus2AndOneLineNamingFileLineAndFault/NotUtf8, in place of a bare
// index, so that one row can be picked with a filter.
std::string rowName(const ::testing::TestParamInfo<FaultRow>& i) {
    return i.param.name;
}

// The first argument is a prefix that keeps the tables apart. DtZero and UnknownStartScene each
// occur in two of them and would clash if the tables shared one prefix.
INSTANTIATE_TEST_SUITE_P(SceneFile, BadInput, ::testing::ValuesIn(kSceneRows), rowName);
INSTANTIATE_TEST_SUITE_P(GameFile, BadInput, ::testing::ValuesIn(kGameRows), rowName);
INSTANTIATE_TEST_SUITE_P(InputScript, BadInput, ::testing::ValuesIn(kScriptRows), rowName);
INSTANTIATE_TEST_SUITE_P(CommandLine, BadInput, ::testing::ValuesIn(kCommandRows), rowName);
INSTANTIATE_TEST_SUITE_P(PlayCommandLine, BadInput, ::testing::ValuesIn(kPlayRows), rowName);

// Files that are not text files: a pipe (which would block a reader for ever), a device
// that never ends, and a file beyond the size read. Each is refused before it is read.
TEST(BadInputFiles, PipesDevicesAndHugeFilesAreRefusedUnread) {
    Sandbox box;
    // `mkfifo` fails when the path exists, so the base game.yaml has to go first.
    fs::remove(box.project / "game.yaml");
    // Stops the test if the pipe could not be made, since the exact message expected below would
    // then be about something else.
    ASSERT_EQ(::mkfifo((box.project / "game.yaml").c_str(), 0644), 0);
    Outcome o = runWayfinder({"check", "--project", box.project.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, (box.project / "game.yaml").string() +
                         ": not a regular file (a pipe or a device): name a file\n");

    Sandbox big;
    // 64 << 20 is 67,108,864 bytes, so the file is one byte over the limit. The fault is in the
    // second scene: `check` has to look at the listed scenes, not just at the first.
    fs::resize_file(big.project / "scenes/Other.yaml", (64u << 20) + 1); // sparse: nothing written
    o = runWayfinder({"check", "--project", big.project.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, (big.project / "scenes/Other.yaml").string() + ": larger than 64 MB: not read\n");

    // Both the project and the script are unusable here, and which of them is reported first is
    // left open. What counts is that the program ends with status 2 instead of reading the endless
    // device.
    o = runWayfinder({"run", "--project", box.dir.string() + "/none", "--input", "/dev/zero"});
    EXPECT_EQ(o.status, 2);
    // With a sound project the script is the only fault left, so the message can now be compared
    // in full.
    Sandbox plain;
    o = runWayfinder({"run", "--project", plain.project.string(), "--input", "/dev/zero", "--prefs",
                      plain.prefs.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "/dev/zero: not a regular file (a pipe or a device): name a file\n");
    EXPECT_EQ(test::readFile(plain.prefs), kPrefs);
}

// Output that cannot be written is no success, standard output included.
TEST(BadInputFiles, AFullStandardOutputIsAFailure) {
    Sandbox box;
    // A shell is needed for the redirection. Linux lets /dev/full be opened but fails writes to it
    // as a full disk would. `--trace` makes sure there is output to lose, and the error text is
    // thrown away because only the status is tested.
    std::string cmd = std::string(WF_WAYFINDER_BIN) + " run --trace --frames 3 --project " +
                      box.project.string() + " > /dev/full 2>/dev/null";
    // `std::system` returns a wait status, not an exit code, so the code has to be unpacked. The
    // shell passes on the status of the command it ran.
    EXPECT_EQ(WEXITSTATUS(std::system(cmd.c_str())), 2);
}

// A dump that cannot be written (a full disk) is exit 2, never success with an empty file.
TEST(BadInputFiles, ADumpToAFullDiskIsAFailure) {
    Sandbox box;
    // Unlike the missing-folder rows, this path opens without trouble and fails only when bytes
    // reach it. The program therefore has to check the result of the writing as well as of the
    // opening.
    Outcome o =
        runWayfinder({"run", "--project", box.project.string(), "--frames", "3", "--dump", "/dev/full"});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, "/dev/full: cannot write the state dump\n");
}

// A scene of more values than are read is refused as it is read, not after it is built.
TEST(BadInputFiles, ASceneOfTooManyValuesIsRefusedWhileRead) {
    std::string objects = "objects:\n";
    for (int i = 0; i < 260000; ++i)
        objects += "  - name: O" + std::to_string(i) + "\n";
    Sandbox box(Files{{"scenes/Other.yaml", objects}});
    Outcome o = runWayfinder({"check", "--project", box.project.string()});
    EXPECT_EQ(o.status, 2);
    EXPECT_EQ(o.err, (box.project / "scenes/Other.yaml").string() +
                         ":250001: does not parse: more than 500000 values\n");
}

// One event a line: a name holding a line break cannot split a trace line or forge one.
TEST(BadInputFiles, ControlCharactersInNamesAreEscapedInTraceLines) {
    // The C++ text `\\n` reaches YAML as `\n` inside double quotes, which YAML turns into a real
    // line break, so the loaded name has two lines. The plain id `a` lets the script address the
    // object without spelling that name.
    Sandbox box(Files{{"scenes/Main.yaml", scene("  - name: \"A\\n7 quit\"\n    id: a\n    components:\n"
                                                 "      - type: Animator\n")},
                      {"in.txt", "1 call a Animator SetTrigger go\n"}});
    Outcome o = runWayfinder({"run", "--project", box.project.string(), "--frames", "3", "--trace", "--input",
                              (box.dir / "in.txt").string()});
    EXPECT_EQ(o.status, 0) << o.err;
    // The break must come out as a backslash and an `n`. Printed raw, the second event would split
    // into "1 anim: A" and "7 quit go", and the latter would look like an event of frame 7. The
    // list also shows that nothing else was traced.
    EXPECT_EQ(lines(o.out), (std::vector<std::string>{"0 load: Main 0", "1 anim: A\\n7 quit go"}));
}

// The base project plays, and a run that plays writes the preferences file: the rows above
// would see a write.
TEST(BadInputBase, TheBaseProjectPlaysAndWritesThePreferences) {
    Sandbox box;
    Outcome o = runWayfinder(
        {"run", "--project", box.project.string(), "--frames", "5", "--prefs", box.prefs.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // Parsed values are compared, not text, so spacing and key order do not matter. `levelAt` is
    // what the unlock zone adds, and HighScore shows that saving keeps keys the game did not
    // touch.
    EXPECT_EQ(nlohmann::json::parse(test::readFile(box.prefs)),
              nlohmann::json::parse(R"({"HighScore": 7, "levelAt": 1})"));
}

// Frames out of order are not a fault: actions run in frame order, file order kept within
// a frame.
TEST(BadInputBase, ScriptFramesOutOfOrderRunInFrameOrder) {
    // Main is cut down to a bare Cam, so only the script moves it. Frame 3 has two moves, to z = 3
    // and then to z = 4, with frame 1 written between them. `0.0` is an honest zero and must be
    // accepted, whereas the 1e-50 of the row above is refused because it would be rounded away.
    Sandbox box(
        Files{{"scenes/Main.yaml", "objects:\n  - name: Cam\n"},
              {"in.txt", "3 move Cam 0 0 3\n1 move Cam 0 0 1\n3 move Cam 0 0 4\n0 mouse move 0.0 3\n"}});
    fs::path dump = box.dir / "dump.json";
    Outcome o = runWayfinder({"run", "--project", box.project.string(), "--frames", "5", "--input",
                              (box.dir / "in.txt").string(), "--dump", dump.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    // Counts the matches, so the test cannot pass by finding no Cam and skipping the comparison.
    // The final check also rules out a second object with that id.
    int seen = 0;
    auto state = nlohmann::json::parse(test::readFile(dump));
    for (auto& obj : state["objects"]) {
        if (obj["id"] != "Cam") continue;
        // If the two moves of frame 3 changed places while being sorted, z would end at 3.
        EXPECT_EQ(obj["position"], nlohmann::json::parse("[0, 0, 4]"));
        ++seen;
    }
    EXPECT_EQ(seen, 1);
}

// Command-line numbers are decimal: a leading zero is not octal.
TEST(BadInputBase, CommandLineNumbersAreDecimal) {
    Sandbox box;
    fs::path dump = box.dir / "dump.json";
    // Read as octal, `010` would be 8 frames. Read as decimal it is 10, and 10 steps of 0.010 give
    // the 0.1 seconds expected below.
    Outcome o = runWayfinder({"run", "--project", box.project.string(), "--frames", "010", "--dt", "0.010",
                              "--dump", dump.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    auto state = nlohmann::json::parse(test::readFile(dump));
    EXPECT_EQ(state["frame"], 10);
    // The comparison allows a few units in the last place, because neither 0.01 nor 0.1 is exact
    // in binary.
    EXPECT_DOUBLE_EQ(state["time"].get<double>(), 0.1);
}

// `run` opens no asset file, so content that names a missing one still plays.
TEST(BadInputBase, RunNeedsNoAssetFiles) {
    // This is the same missing clip that `check` refuses in MissingAssetWhenChecked; here it must
    // not stop the run.
    Sandbox box(Files{
        {"scenes/Other.yaml",
         scene("  - name: A\n    components:\n      - type: AudioSource\n        clip: sounds/gone.wav\n")}});
    Outcome o = runWayfinder({"run", "--project", box.project.string(), "--frames", "2"});
    EXPECT_EQ(o.status, 0) << o.err;
}

/// A damaged preferences file: the run warns once, starts from an empty store and plays;
/// the damaged bytes are kept beside it under a new name.
struct PrefsRow {
    const char* name;
    // A `std::string` and not a C string, because BinaryZeros consists of zero bytes and a C
    // string would end at the first of them.
    std::string content;
};

void PrintTo(const PrefsRow& r, std::ostream* os) {
    *os << r.name;
}

// Kept apart from `BadInput` because the outcome is the opposite: status 0, an empty standard
// error and a warning on standard output.
class DamagedPrefs : public ::testing::TestWithParam<PrefsRow> {};

TEST_P(DamagedPrefs, WarnsStartsEmptyPlaysOnAndKeepsTheDamagedFileAside) {
    // The base scene would set `levelAt` while it plays. With no objects, nothing writes to the
    // store, so the dump must show it still empty at the end.
    Sandbox box(Files{{"scenes/Main.yaml", "objects: []\n"}});
    // Replaces the valid preferences that the sandbox has just written, so it has to come after
    // the constructor.
    writeFile(box.prefs, GetParam().content);
    fs::path dump = box.dir / "dump.json";
    Outcome o = runWayfinder({"run", "--project", box.project.string(), "--frames", "7", "--prefs",
                              box.prefs.string(), "--dump", dump.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    std::vector<std::string> out = lines(o.out);
    // No `--trace` is given, so the warning is the only output expected. ASSERT guards the reads
    // of `out[0]` below.
    ASSERT_EQ(out.size(), 1u) << o.out;
    EXPECT_EQ(out[0].rfind("warning: Preferences file " + box.prefs.string(), 0), 0u) << out[0];
    auto d = nlohmann::json::parse(test::readFile(dump));
    // Reaching frame 7 shows that the run went its full length after the warning.
    EXPECT_EQ(d["frame"], 7);
    // An empty object, not a partly filled one: in Truncated, the readable `levelAt` before the
    // break must not be rescued.
    EXPECT_EQ(d["prefs"], nlohmann::json::object());
    int kept = 0;
    for (auto& e : fs::directory_iterator(box.dir)) {
        std::string n = e.path().filename().string();
        // Only the start of the name is fixed; the rest is up to the program, so the folder is
        // searched instead of one path being opened.
        if (n.rfind("prefs.json.corrupt-", 0) != 0) continue;
        ++kept;
        // Byte for byte, so that the player could still repair the file by hand.
        EXPECT_EQ(test::readFile(e.path()), GetParam().content);
        EXPECT_NE(out[0].find(e.path().string()), std::string::npos) << "the warning names where it is kept";
    }
    // Exactly one copy. None would mean the damaged data was lost, and more would mean it was set
    // aside repeatedly.
    EXPECT_EQ(kept, 1);
}

// A sound file is one object whose values are integers that fit an int; a single bad value
// condemns the whole file. The numbers climb through wider types: 99999999999 fits 64 bits but not
// an int, 18446744073709551615 is the largest unsigned 64-bit value, the next is beyond that, and
// 1e999 is beyond a double. Array, Number and Null are valid JSON but not objects. Empty is a file
// of no bytes, which is damaged, not missing.
const PrefsRow kPrefsRows[] = {
    {"Garbage", "hello there"},
    {"Truncated", "{\"levelAt\": 3, \"HighSc"},
    {"Empty", ""},
    {"StringValue", "{\"levelAt\": \"3\"}"},
    {"FractionalValue", "{\"levelAt\": 2.5}"},
    {"BoolValue", "{\"levelAt\": true}"},
    {"NestedValue", "{\"levelAt\": {\"n\": 3}}"},
    {"ValueAboveIntRange", "{\"levelAt\": 99999999999}"},
    {"ValueBelowIntRange", "{\"levelAt\": -99999999999}"},
    {"HugeUnsignedValue", "{\"levelAt\": 18446744073709551615}"},
    {"ValuePast64Bits", "{\"levelAt\": 99999999999999999999999}"},
    {"ValuePastDouble", "{\"levelAt\": 1e999}"},
    {"ValueUnderflow", "{\"levelAt\": -1e-999}"},
    {"Array", "[1, 2, 3]"},
    {"Number", "3"},
    {"Null", "null"},
    {"InvalidUtf8Key", "{\"\xff\": 1}"},
    {"BinaryZeros", std::string("\0\0\0\0", 4)},
};

INSTANTIATE_TEST_SUITE_P(PrefsFile, DamagedPrefs, ::testing::ValuesIn(kPrefsRows),
                         [](const ::testing::TestParamInfo<PrefsRow>& i) {
                             return std::string(i.param.name);
                         });

// A preferences path that names a folder is not a damaged file: it is left where it is,
// the run warns and plays from an empty store.
TEST(DamagedPrefsPath, AFolderIsNeitherMovedNorReplaced) {
    Sandbox box;
    // The file must go first, since a folder cannot be made under a path that is a regular file.
    fs::remove(box.prefs);
    // The inner folder makes it visible if the directory was emptied or replaced by a new one of
    // the same name.
    fs::create_directories(box.prefs / "inside");
    Outcome o = runWayfinder(
        {"run", "--project", box.project.string(), "--frames", "5", "--prefs", box.prefs.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    // The wording and the number of warnings are left open here; the test cares that the player is
    // told and that the folder survives.
    EXPECT_NE(o.out.find("warning: "), std::string::npos) << o.out;
    EXPECT_TRUE(fs::is_directory(box.prefs / "inside"));
    for (auto& e : fs::directory_iterator(box.dir)) {
        EXPECT_EQ(e.path().filename().string().find("prefs.json."), std::string::npos) << e.path();
    }
}

// A data folder that cannot be written, for root too: the run warns once, plays on and
// ends with status 0; what was saved before is left as it was.
int countLines(const std::string& text, const std::string& prefix) {
    // Counts lines that begin with the prefix. The comparison yields 0 or 1, which is added
    // directly, and a line holding the text further on is not counted.
    int n = 0;
    for (auto& l : lines(text))
        n += l.rfind(prefix, 0) == 0;
    return n;
}

TEST(UnwritablePrefs, ADataFolderThatCannotBeMadeWarnsAndTheGamePlaysOn) {
    Sandbox box;
    // The path runs through `data`, which is about to become a regular file, so creating the
    // folder below it fails whatever rights the user has. A read-only folder would not stop root.
    fs::path blocker = box.dir / "data", prefs = blocker / "wayfinder" / "prefs.json";
    writeFile(blocker, "a file, not a folder");
    fs::path dump = box.dir / "dump.json";
    Outcome o = runWayfinder({"run", "--project", box.project.string(), "--frames", "9", "--prefs",
                              prefs.string(), "--dump", dump.string()});
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    // Exactly one over nine frames: later attempts to save must not repeat the warning.
    EXPECT_EQ(countLines(o.out, "warning: Preferences could not be saved to " + prefs.string()), 1) << o.out;
    auto state = nlohmann::json::parse(test::readFile(dump));
    EXPECT_EQ(state["frame"], 9);
    // The failed save must not undo the value in the running game, and the dump shows the store as
    // the game sees it.
    EXPECT_EQ(state["prefs"]["levelAt"], 1) << "the values stay in memory";
    EXPECT_EQ(test::readFile(blocker), "a file, not a folder");
}

TEST(UnwritablePrefs, AFullDiskWarnsAndLeavesTheSavedFileAsItWas) {
    Sandbox box;
    // Every file the program writes may hold 8 bytes: the new preferences do not fit.
    Outcome o = runWayfinder(
        {"run", "--project", box.project.string(), "--frames", "9", "--prefs", box.prefs.string(), "--trace"},
        8);
    // The saved text is already 17 bytes with HighScore alone, more than double the limit, so a
    // new file that also holds `levelAt` cannot fit.
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_EQ(o.err, "");
    std::vector<std::string> out = lines(o.out);
    // Gives the index of the first line that contains the text, or -1 if there is none. The cast
    // to `int` keeps -1 below any real index, which the comparisons below depend on.
    auto at = [&](const std::string& what) {
        for (std::size_t i = 0; i < out.size(); ++i)
            if (out[i].find(what) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    int warning = at("warning: Preferences could not be saved to " + box.prefs.string());
    // Must be checked on its own: with a missing warning, -1 would let the next comparison pass
    // for any line found.
    EXPECT_GE(warning, 0) << o.out;
    // Scene Other is loaded after the warning, so play went on instead of halting at the failed
    // save. If that line were missing, -1 could not be greater than a found index, and the check
    // would fail.
    EXPECT_GT(at("load: Other 1"), warning) << "the game goes on after the failed save\n" << o.out;
    int warnings = 0;
    for (auto& l : out)
        warnings += l.find("warning: Preferences could not be saved") != std::string::npos;
    EXPECT_EQ(warnings, 1) << o.out;
    // The old content must survive a save that fails halfway, so the new text cannot have been
    // written straight over it.
    EXPECT_EQ(test::readFile(box.prefs), kPrefs);
    // The partial temporary file has to be cleared away too, or it would stay beside the
    // preferences.
    EXPECT_FALSE(fs::exists(box.prefs.string() + ".tmp"));
}

} // namespace
} // namespace wf
