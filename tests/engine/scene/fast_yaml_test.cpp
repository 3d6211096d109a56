// The libyaml reader of content files: whatever it takes, it must read exactly as the
// loader's yaml-cpp path does (tree, lines, quoted flags); whatever it refuses goes there.
#include "engine/scene/fast_yaml.h"
#include "engine/scene/loader.h"
#include "support/files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

namespace wf {
namespace {

// The first difference between two trees, or "" when they are the same.
std::string differ(const Value& a, const Value& b, const std::string& at = "root") {
    // Kind is compared first because it decides which of the other fields mean anything. A null
    // against an empty list stops here and does not pass as two empty trees.
    if (a.kind != b.kind) return at + ": kind";
    // Equal content on different lines still counts as a difference, since faults are reported by
    // line.
    if (a.line != b.line) return at + ": line " + std::to_string(a.line) + " vs " + std::to_string(b.line);
    // Both quoted flags must agree as well: '1' and 1 have the same text, and only the flag tells
    // them apart. Text left in a node that is not a scalar is ignored.
    if (a.kind == Value::Kind::Scalar && (a.text != b.text || a.quoted != b.quoted))
        return at + ": text '" + a.text + "' vs '" + b.text + "'";
    // The loops below index b with a's positions, so the sizes must be equal before they run.
    if (a.items.size() != b.items.size() || a.entries.size() != b.entries.size()) return at + ": size";
    // The path grows on the way down: for "a: [1, 2]" against "a: [1, 3]" the result starts with
    // "root.a[1]: text '2' vs '3'".
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (auto d = differ(a.items[i], b.items[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    // Entries are compared by position, not looked up by key, so key order matters and a repeated
    // key is checked once for each time it occurs.
    for (std::size_t i = 0; i < a.entries.size(); ++i) {
        if (a.entries[i].first != b.entries[i].first) return at + ": key " + a.entries[i].first;
        if (auto d = differ(a.entries[i].second, b.entries[i].second, at + "." + a.entries[i].first);
            !d.empty())
            return d;
    }
    return "";
}

// Empty when the fast reader refused the text or read it as yaml-cpp does.
std::string mismatch(const std::string& text, bool* taken = nullptr) {
    Value fast;
    bool ok = readFastYaml(text, fast);
    // Set before the early return, because "" comes back both for a refused text and for a
    // matching one; only this flag tells the caller which it was.
    if (taken) *taken = ok;
    if (!ok) return "";
    Value ref;
    std::string error;
    // The fast reader may be stricter than yaml-cpp but not looser: taking a text that yaml-cpp
    // refuses is a mismatch too.
    if (!readYamlCpp(text, ref, nullptr, &error)) return "taken, but yaml-cpp refuses it: " + error;
    return differ(fast, ref);
}

struct Case {
    const char* what;
    // A std::string rather than a char pointer, so that a case can hold a NUL byte and generated
    // texts such as kDeep fit in the table.
    std::string text;
    bool taken; // the fast reader reads it (else it leaves it to yaml-cpp)
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for a parameter;
// without it the raw bytes of the struct would be printed.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.what;
}

class FastYaml : public ::testing::TestWithParam<Case> {};

// The taken flag is checked for exact equality, so a change that makes the reader accept more
// forms, or fewer, fails here even when every tree still matches. Such a change needs its table
// entry updated.
TEST_P(FastYaml, ReadsAsYamlCppOrLeavesItToIt) {
    const Case& c = GetParam();
    bool taken = false;
    EXPECT_EQ(mismatch(c.text, &taken), "") << c.what;
    EXPECT_EQ(taken, c.taken) << c.what;
}

// Deep flow nesting, past what the reader takes.
std::string nested(int depth) {
    // A depth of 2 gives "a: [[1]]" and a line break, so the brackets balance and depth is the
    // only thing that can make the reader refuse it.
    return "a: " + std::string(depth, '[') + "1" + std::string(depth, ']') + "\n";
}

// The table expects 70 levels to be refused and 40 to be taken, so the reader's limit has to stay
// between the two.
const std::string kDeep = nested(70);
const std::string kShallow = nested(40);

// A false here does not mean bad YAML: anchors and CRLF line ends are valid and are simply left to
// yaml-cpp. Two literals depend on C++ rules. The "bom" text is split in two because \xbf followed
// directly by "a" would be read as one longer hex escape. The "nul byte" text gives its length, 7,
// because construction from a bare pointer would stop after "a: x".
INSTANTIATE_TEST_SUITE_P(
    Forms, FastYaml,
    ::testing::Values(
        Case{"scene", "# head\nobjects:\n  - name: A\n    id: a\n    position: [1, -2.5, 3]\n", true},
        Case{"nested",
             "objects:\n  - name: A\n    children:\n      - name: B\n        components:\n"
             "          - type: T\n            x: 1\n  - name: C\n",
             true},
        Case{"quoted", "a: \"Main Camera\"\nb: 'it''s'\nc: \"x: #y\"\nd: \"\"\n", true},
        Case{"nulls", "a: ~\nb: null\nc: Null\nd: NULL\ne: \"null\"\nf: [~, null]\ng: nULL\n", true},
        Case{"comments", "a: 1 # one\nb: x#y\n  # indented comment\n\nc: [1, 2] # two\n", true},
        Case{"flow map", "calls:\n  - {target: a, component: B, call: C, arg: 1}\n  - {}\n", true},
        Case{"flow nesting", "a: [[1, 2], [], {k: [x]}, \"q\", 'r']\n", true},
        Case{"plain text", "text: Tap here, then go (north) / 50% off! http://x.y/z\n", true},
        Case{"unicode", "text: \"walk \xc2\xb7 tap\"\nname: caf\xc3\xa9\n", true},
        Case{"spaces in flow", "a: [ 1 ,  2 ]\nb: [Main Camera, x y]\n", true},
        Case{"list of lists", "- [1, 2]\n- a\n- b: c\n  d: e\n", true},
        Case{"negative", "a: -1\nb: [-0.5, -2]\n", true},
        Case{"deeper value", "a:\n    b: 1\n    c:\n        - 2\n", true},
        Case{"duplicate keys", "a: 1\na: 2\n", true}, Case{"key with space", "Main Camera: 1\n", true},
        Case{"merge-like key", "<<: {a: 1}\nb: 2\n", true},
        Case{"escape", "a: \"x\\ny\\t\\\"z\\\" \\u00e9\"\n", true},
        Case{"multi-line plain", "a: one\n  two\n\n  three\nb: c\n", true},
        Case{"multi-line quoted", "a: \"one\n  two\"\nb: 'x\n  y'\n", true},
        Case{"quoted blank lines", "a: 'x\n\n  y'\n", false},
        Case{"quoted leading break", "a: \"\n  x\"\n", false},
        Case{"escapes written as bytes", "a: \"x\\_y\"\nb: \"\\N\"\n", false},
        Case{"folded blank lines", "a: >\n  x\n\n  y\n", true},
        Case{"more-indented line", "a: |\n  x\n   y\n", false},
        Case{"multi-line flow", "a: [1,\n  2]\nb: {c: d,\n  e: f}\n", true},
        Case{"empty value", "a:\nb: 1\nc:\n", true}, Case{"empty item", "-\n- a\n-\n", true},
        Case{"empty before dedent", "a:\n  b:\n# x\n\nc: 1\nd:\n  - e:\n  -\nf:  # g\n", true},
        Case{"json-like flow", "a: {\"b\":1, 'c':[2]}\n", true},
        Case{"flow empty value", "a: {b: , c: 1}\n", false}, Case{"flow key alone", "a: {b, c: 1}\n", false},
        Case{"flow colon", "a: [b:c]\n", false}, Case{"flow question", "a: [1?, ?2]\n", false},
        Case{"explicit key alone", "? a\nb: 1\n", false},
        Case{"indentless list", "a:\n- 1\n- 2\nb: 3\n", true},
        Case{"block scalar at the end", "a: >\n  x\n  ", false},
        Case{"block scalars", "a: |\n  text\n  more\nb: >-\n  folded\n  line\n\nc: |+\n  kept\n\nd: 1\n",
             true},
        Case{"quoted key", "\"a\": 1\n'b c': 2\n", true}, Case{"scalar root", "just text\n", true},
        Case{"quoted root", "'just text'\n", true}, Case{"null root", "~\n", true},
        Case{"compact flow pair", "a: [b: c, d]\n", true}, Case{"trailing comma", "a: [1, 2,]\n", true},
        Case{"explicit key", "? a\n: b\n", true}, Case{"shallow nesting", kShallow, true},
        Case{"document markers", "---\na: 1\n...\n", true}, Case{"empty", "", false},
        Case{"only comments", "# nothing\n", false}, Case{"crlf", "a: 1\r\nb: 2\r\n", false},
        Case{"bom",
             "\xef\xbb\xbf"
             "a: 1\n",
             true},
        Case{"inner bom", "a:\n\xef\xbb\xbf  b: 1\n", false},
        Case{"line separator", "a: x\xe2\x80\xa8y\n", false}, Case{"anchor", "a: &x 1\nb: *x\n", false},
        Case{"anchor alone", "a: &x 1\n", false}, Case{"tag", "a: !foo 1\n", false},
        Case{"non-specific tag", "a: ! 1\n", false}, Case{"directive", "%YAML 1.1\n---\na: 1\n", false},
        Case{"two documents", "a: 1\n---\nb: 2\n", false}, Case{"null key", "~: 1\n", false},
        Case{"empty key", ": 1\n", false}, Case{"collection key", "? [a]\n: b\n", false},
        Case{"bad indent", "a: 1\n  b: 2\n", false}, Case{"unclosed", "a: [1, 2\n", false},
        Case{"colon value", "a: b: c\n", false}, Case{"text after quote", "a: \"b\" c\n", false},
        Case{"nul byte", std::string("a: x\0y\n", 7), false}, Case{"deep nesting", kDeep, false}));

// Bundled content has to be taken as well as read correctly. A refused file gives an empty
// mismatch, so without the separate check on taken it would pass unnoticed.
TEST(FastYamlContent, ReadsEveryBundledFileAsYamlCppDoes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(WF_CONTENT_DIR);
    std::vector<fs::path> files = {dir / "game.yaml"};
    for (auto& e : fs::directory_iterator(dir / "scenes"))
        if (e.path().extension() == ".yaml") files.push_back(e.path());
    // Requires game.yaml and at least two scene files, so a wrong directory or extension cannot
    // leave the loop with next to nothing to check.
    ASSERT_GT(files.size(), 2u);
    for (auto& f : files) {
        bool taken = false;
        EXPECT_EQ(mismatch(test::readFile(f), &taken), "") << f;
        EXPECT_TRUE(taken) << f << " is left to yaml-cpp";
    }
}

// Random edits of content-like text: whenever the fast reader takes the result, yaml-cpp
// must read it the same way. Catches forms the reader takes but reads differently.
TEST(FastYamlContent, EditedTextIsReadAsYamlCppDoesOrLeftToIt) {
    // Each text must be one the reader takes unedited, which the loop below asserts. A base that
    // was refused from the start would leave most of its edited copies refused too, and those
    // compare nothing.
    const std::vector<std::string> bases = {
        "# scene\nobjects:\n  - name: \"Main Camera\"\n    id: cam\n    position: [0, 5.5, -51]\n"
        "    components:\n      - type: Camera\n        fieldOfView: 60 # deg\n"
        "        calls: [{target: a, call: B}, ~]\n      - type: Text\n        text: 'it''s here: #1'\n"
        "  - name: B\n    children:\n      - name: C\n        tag: null\n",
        "title: Tap here, then [go] {x} a:b c#d 50%\nscenes: [Splash, Level-1, 'Q', \"R S\"]\n"
        "list:\n  - x\n  - -1.5e3\n  - {a: [1, {b: c}], d: \"\"}\nmap:\n   deep:\n      - k: v\n"
        "        k2: [ ]\n",
        "text: one\n  two\nnote: |\n  kept\n  lines\nq: \"a\\tb\n  c\"\nlist:\n- x\n-\n- {a: 1, b: 'c\n  "
        "d'}\n"
        "? k\n: v\nempty:\nfolded: >\n  x\n  y\nlast: [1,\n  2, ]\n",
        "a:\n  b:\n  # c\n  c: '-'\n  d:\n    -\n    - e\n    -   # f\n\n    - \"g\"\nh:\n- \n- 'i'\nj:\n"};
    // Mostly characters with a meaning in YAML, so that one insertion can change the structure.
    // The double backslash is one plain backslash followed by the letters x and a and the digit 1,
    // not a hex byte.
    const std::string alphabet = " :-#[]{},'\"\n~!&*|>?\\xa1.\t%@`+";
    for (auto& b : bases) {
        bool ok = false;
        ASSERT_EQ(mismatch(b, &ok), "");
        ASSERT_TRUE(ok) << b;
    }
    // The seed is fixed and the values are reduced with % instead of a library distribution, so
    // the same edits come up on each run and a failure can be repeated.
    std::mt19937 rng(7);
    int taken = 0;
    for (int n = 0; n < 4000; ++n) {
        std::string t = bases[n % bases.size()];
        int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // The position may equal the size, which lets insertions append at the end; the delete
            // case therefore checks it first.
            std::size_t at = rng() % (t.size() + 1);
            switch (rng() % 4) {
            case 0:
                if (at < t.size()) t.erase(at, 1);
                break;
            case 1:
                t.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            case 2:
                t.insert(at, std::string(1 + rng() % 4, ' '));
                break;
            default: { // a copy of the line at `at`, elsewhere
                // The line start is one past the last line break before `at`. In "a: 1\nb: 2\n"
                // with at = 7, the break at 4 gives b = 5, the next break is at 9, and the copy is
                // the 5 characters "b: 2\n". For at = 0 the search position stays 0, because at -
                // 1 would wrap round and search from the end. Just after a final line break the
                // copy is empty.
                std::size_t b = t.rfind('\n', at == 0 ? 0 : at - 1);
                b = b == std::string::npos ? 0 : b + 1;
                std::size_t e = t.find('\n', b);
                std::string line = t.substr(b, e == std::string::npos ? std::string::npos : e - b + 1);
                // The target is any byte position, not a line start, so the copy can also split
                // another line in two.
                t.insert(rng() % (t.size() + 1), line);
                break;
            }
            }
        }
        bool ok = false;
        std::string d = mismatch(t, &ok);
        taken += ok;
        // An assertion, not an expectation: the first mismatch ends the test and prints the edited
        // text, ready to become a case in the table above.
        ASSERT_EQ(d, "") << "text:\n" << t;
    }
    EXPECT_GT(taken, 1000); // the check means something only if many edits are taken
}

} // namespace
} // namespace wf
