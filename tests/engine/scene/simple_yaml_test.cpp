// The fast reader of plain content YAML: whatever it takes, it must read exactly as
// yaml-cpp does (tree, lines, quoted flags); whatever it refuses goes to yaml-cpp.
#include "engine/scene/simple_yaml.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace wf {
namespace {

// The loader's conversion of a yaml-cpp tree, as the reference.
Value fromYamlCpp(const YAML::Node& n) {
    Value v;
    // yaml-cpp counts lines from 0, while Value counts them from 1.
    v.line = n.Mark().line + 1;
    switch (n.Type()) {
    case YAML::NodeType::Scalar:
        v.kind = Value::Kind::Scalar;
        v.text = n.Scalar();
        // yaml-cpp gives a quoted scalar the tag "!" and a plain one "?", which is the only trace
        // of the quotes left in its tree.
        v.quoted = n.Tag() == "!";
        // Only plain text can be null: ~ becomes Null, while "null" in quotes has the tag "!" and
        // stays a scalar with that text.
        if (!v.quoted && (v.text == "~" || v.text == "null")) v.kind = Value::Kind::Null;
        break;
    case YAML::NodeType::Sequence:
        v.kind = Value::Kind::List;
        for (auto it : n)
            v.items.push_back(fromYamlCpp(it));
        break;
    // Only the text of a key is kept, so its own line and quotes are not part of the comparison.
    // Entries are appended in yaml-cpp's order, with no check for a key that is already there.
    case YAML::NodeType::Map:
        v.kind = Value::Kind::Map;
        for (auto it : n)
            v.entries.emplace_back(it.first.Scalar(), fromYamlCpp(it.second));
        break;
    // Nodes that yaml-cpp itself types as null end up here, with their line already set above.
    default:
        v.kind = Value::Kind::Null;
        break;
    }
    return v;
}

// The first difference between two trees, or "" when they are the same.
std::string differ(const Value& a, const Value& b, const std::string& at = "root") {
    // The checks run from the node inwards, so the result names the outermost place where the
    // trees part, not one of its consequences further down.
    if (a.kind != b.kind) return at + ": kind";
    if (a.line != b.line) return at + ": line " + std::to_string(a.line) + " vs " + std::to_string(b.line);
    // Text and quotes count for scalars only; two nulls are equal whatever text they were written
    // with.
    if (a.kind == Value::Kind::Scalar && (a.text != b.text || a.quoted != b.quoted))
        return at + ": text '" + a.text + "' vs '" + b.text + "'";
    // Must come before the loops, which use a's indices on b.
    if (a.items.size() != b.items.size() || a.entries.size() != b.entries.size()) return at + ": size";
    for (std::size_t i = 0; i < a.items.size(); ++i)
        if (auto d = differ(a.items[i], b.items[i], at + "[" + std::to_string(i) + "]"); !d.empty()) return d;
    // Compared pair by pair in order, so the same keys in another order are a difference.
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
    bool ok = readSimpleYaml(text, fast);
    // Reported even for a refused text, whose empty result would otherwise look like a match.
    if (taken) *taken = ok;
    if (!ok) return "";
    // yaml-cpp reports bad text by throwing. Caught here, that becomes a mismatch with its
    // message, because the fast reader has just accepted the same text.
    try {
        return differ(fast, fromYamlCpp(YAML::Load(text)));
    } catch (const YAML::Exception& e) {
        return "taken, but yaml-cpp refuses it: " + e.msg;
    }
}

struct Case {
    const char* what;
    // Turned into a std::string when passed to mismatch, which stops at the first NUL, so a case
    // with a NUL byte inside cannot be written in this table.
    const char* text;
    bool taken; // the fast reader reads it (else it leaves it to yaml-cpp)
};

class SimpleYaml : public ::testing::TestWithParam<Case> {};

// The two checks are separate expectations, so one run shows both a wrong tree and a wrong
// decision to take the text.
TEST_P(SimpleYaml, ReadsAsYamlCppOrLeavesItToIt) {
    const Case& c = GetParam();
    bool taken = false;
    EXPECT_EQ(mismatch(c.text, &taken), "") << c.what;
    EXPECT_EQ(taken, c.taken) << c.what;
}

// Cases marked false include valid YAML, such as a block scalar or a list at its key's own indent.
// For these only the refusal is tested: mismatch returns before yaml-cpp is asked.
INSTANTIATE_TEST_SUITE_P(
    Forms, SimpleYaml,
    ::testing::Values(
        Case{"scene", "# head\nobjects:\n  - name: A\n    id: a\n    position: [1, -2.5, 3]\n", true},
        Case{"nested",
             "objects:\n  - name: A\n    children:\n      - name: B\n        components:\n"
             "          - type: T\n            x: 1\n  - name: C\n",
             true},
        Case{"quoted", "a: \"Main Camera\"\nb: 'it''s'\nc: \"x: #y\"\nd: \"\"\n", true},
        Case{"nulls", "a: ~\nb: null\nc: Null\nd: NULL\ne: \"null\"\nf: [~, null]\n", true},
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
        Case{"empty", "", false}, Case{"only comments", "# nothing\n", false}, Case{"tab", "a:\t1\n", false},
        Case{"crlf", "a: 1\r\nb: 2\r\n", false}, Case{"escape", "a: \"x\\ny\"\n", false},
        Case{"multi-line plain", "a: one\n  two\n", false},
        Case{"multi-line quoted", "a: \"one\n  two\"\n", false},
        Case{"multi-line flow", "a: [1,\n  2]\n", false}, Case{"empty value", "a:\nb: 1\n", false},
        Case{"empty item", "-\n- a\n", false}, Case{"indentless list", "a:\n- 1\n- 2\n", false},
        Case{"anchor", "a: &x 1\nb: *x\n", false}, Case{"tag", "a: !foo 1\n", false},
        Case{"block scalar", "a: |\n  text\n", false}, Case{"document marker", "---\na: 1\n", false},
        Case{"bad indent", "a: 1\n  b: 2\n", false}, Case{"unclosed", "a: [1, 2\n", false},
        Case{"trailing comma", "a: [1, 2,]\n", false}, Case{"compact flow pair", "a: [b: c]\n", false},
        Case{"colon value", "a: b: c\n", false}, Case{"quoted key", "\"a\": 1\n", false},
        Case{"text after quote", "a: \"b\" c\n", false}, Case{"scalar root", "just text\n", false},
        Case{"bom",
             "\xef\xbb\xbf"
             "a: 1\n",
             false}));

std::string readFile(const std::filesystem::path& p) {
    // Binary mode keeps line ends as they are on disk. On Windows, text mode would turn CRLF into
    // LF and hide that the reader refuses such a file.
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    // A file that cannot be opened gives an empty string. The reader refuses empty text, so the
    // content test below then fails on its taken check.
    ss << in.rdbuf();
    return ss.str();
}

TEST(SimpleYamlContent, ReadsEveryBundledFileAsYamlCppDoes) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(WF_CONTENT_DIR);
    std::vector<fs::path> files = {dir / "game.yaml"};
    // Looks only at the scenes directory itself and does not descend into subdirectories.
    for (auto& e : fs::directory_iterator(dir / "scenes"))
        if (e.path().extension() == ".yaml") files.push_back(e.path());
    ASSERT_GT(files.size(), 2u);
    for (auto& f : files) {
        bool taken = false;
        EXPECT_EQ(mismatch(readFile(f), &taken), "") << f;
        // Matching is not enough for bundled files: one that falls back to yaml-cpp gives no
        // mismatch and is caught only here.
        EXPECT_TRUE(taken) << f << " is left to yaml-cpp";
    }
}

// Random edits of content-like text: whenever the fast reader takes the result, yaml-cpp
// must read it the same way. Catches forms the reader takes but reads differently.
TEST(SimpleYamlContent, EditedTextIsReadAsYamlCppDoesOrLeftToIt) {
    // Only forms this reader takes belong here, so no block scalars, empty values or values over
    // several lines: the loop below asserts that each base is taken before it is edited.
    const std::vector<std::string> bases = {
        "# scene\nobjects:\n  - name: \"Main Camera\"\n    id: cam\n    position: [0, 5.5, -51]\n"
        "    components:\n      - type: Camera\n        fieldOfView: 60 # deg\n"
        "        calls: [{target: a, call: B}, ~]\n      - type: Text\n        text: 'it''s here: #1'\n"
        "  - name: B\n    children:\n      - name: C\n        tag: null\n",
        "title: Tap here, then [go] {x} a:b c#d 50%\nscenes: [Splash, Level-1, 'Q', \"R S\"]\n"
        "list:\n  - x\n  - -1.5e3\n  - {a: [1, {b: c}], d: \"\"}\nmap:\n   deep:\n      - k: v\n"
        "        k2: [ ]\n"};
    const std::string alphabet = " :-#[]{},'\"\n~!&*|>?\\xa1.";
    for (auto& b : bases) {
        bool ok = false;
        ASSERT_EQ(mismatch(b, &ok), "");
        ASSERT_TRUE(ok) << b;
    }
    // With a fixed seed and plain % the edits are the same on each run, so a reported text can be
    // reproduced.
    std::mt19937 rng(7);
    int taken = 0;
    for (int n = 0; n < 4000; ++n) {
        // The bases take turns, which gives each of the two 2000 edited copies.
        std::string t = bases[n % bases.size()];
        int edits = 1 + static_cast<int>(rng() % 3);
        for (int e = 0; e < edits; ++e) {
            // One more than the size, so that text can also be inserted at the very end; deletion
            // skips that position.
            std::size_t at = rng() % (t.size() + 1);
            switch (rng() % 3) {
            case 0:
                if (at < t.size()) t.erase(at, 1);
                break;
            case 1:
                t.insert(at, 1, alphabet[rng() % alphabet.size()]);
                break;
            default:
                // One to four spaces at a random place: at a line start this shifts the
                // indentation, elsewhere it widens a gap or splits a word.
                t.insert(at, std::string(1 + rng() % 4, ' '));
                break;
            }
        }
        bool ok = false;
        std::string d = mismatch(t, &ok);
        taken += ok;
        // Stops at the first mismatch and prints the whole edited text, since the path in d alone
        // does not show what was read.
        ASSERT_EQ(d, "") << "text:\n" << t;
    }
    EXPECT_GT(taken, 500); // the check means something only if many edits are taken
}

} // namespace
} // namespace wf
