// The YAML reader: the tree it makes (kinds, texts, quoted flags, lines) and the line and
// wording of every fault, including the limits on aliases and nesting.
#include "engine/scene/yaml_reader.h"
#include "support/files.h"
#include "support/value_lines.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace wf {
namespace {

// A tree in one line: `text@LINE`, 'quoted'@LINE, ~@LINE, [..]@LINE, {key: ..}@LINE.
std::string show(const Value& v) {
    // Every node is printed as its form followed by its line, so one string comparison checks
    // kind, text, quoted flag and line together. Map keys are printed bare: their own quotes and
    // lines do not show in the expected trees.
    std::string s;
    switch (v.kind) {
    case Value::Kind::Null:
        s = "~";
        break;
    case Value::Kind::Scalar:
        // A line break inside a scalar becomes a backslash and an n, which keeps the tree on one
        // line: the block scalar "one", "two" prints as 'one\ntwo\n'.
        for (char c : v.text)
            s += c == '\n' ? std::string("\\n") : std::string(1, c);
        // Quotes inside the text are not escaped, so the scalar it's prints as 'it's'. The output
        // is for comparing, not for parsing back.
        if (v.quoted) s = "'" + s + "'";
        break;
    case Value::Kind::List:
        s = "[";
        for (std::size_t i = 0; i < v.items.size(); ++i)
            s += (i ? ", " : "") + show(v.items[i]);
        s += "]";
        break;
    case Value::Kind::Map:
        s = "{";
        for (std::size_t i = 0; i < v.entries.size(); ++i)
            s += (i ? ", " : "") + v.entries[i].first + ": " + show(v.entries[i].second);
        s += "}";
        break;
    }
    // The line is added after the children have printed themselves, so a collection's own line
    // follows its closing bracket, as in [1@1, 2@2]@1.
    return s + "@" + std::to_string(v.line);
}

// A fault comes back as text too, so a form that unexpectedly fails shows the fault's line and
// message in the comparison instead of a bare false.
std::string read(const std::string& text) {
    Value v;
    YamlFault f;
    if (!readYaml(text, v, f)) return "fault " + std::to_string(f.line) + ": " + f.message;
    return show(v);
}

// One text that must read, with the exact output of show() expected for it.
struct Form {
    const char* what;
    std::string text;
    const char* tree;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Form.
// It makes a failing case print its description rather than the whole struct.
void PrintTo(const Form& f, std::ostream* os) {
    *os << f.what;
}

class YamlForms : public ::testing::TestWithParam<Form> {};

TEST_P(YamlForms, ReadAsThisTree) {
    EXPECT_EQ(read(GetParam().text), GetParam().tree) << GetParam().what;
}

// The flag tells the word "null" from a null value: quoted it stays text, and so does the plain
// nULL, which is not one of the accepted spellings. The byte order mark is a literal of its own
// because a hex escape takes in every hex digit after it, and the a of the key would be one.
INSTANTIATE_TEST_SUITE_P(
    Each, YamlForms,
    ::testing::Values(
        Form{"scene", "# head\nobjects:\n  - name: A\n    position: [1, -2.5, 3]\n",
             "{objects: [{name: A@3, position: [1@4, -2.5@4, 3@4]@4}@3]@3}@2"},
        Form{"nulls and their quoted words",
             "a: ~\nb: null\nc: Null\nd: NULL\ne: \"null\"\nf: nULL\ng: '~'\n",
             "{a: ~@1, b: ~@2, c: ~@3, d: ~@4, e: 'null'@5, f: nULL@6, g: '~'@7}@1"},
        // As a reader of the text would point at it: the token after the empty value.
        Form{"empty values take the line of the token after them", "a:\nb: 1\nc:\n# x\n\nd:\n- \n-\n",
             "{a: ~@2, b: 1@2, c: ~@6, d: [~@8, ~@9]@7}@1"},
        Form{"an empty value at the end without a line break", "a: 1\nb:", "{a: 1@1, b: ~@2}@1"},
        Form{"quoted, block and flow scalars are quoted",
             "a: 'it''s'\nb: \"x\\ty \\u00e9\"\nc: |\n  one\n  two\nd: >-\n  f\n  g\ne: [\"q\", r]\n",
             "{a: 'it's'@1, b: 'x\ty \xc3\xa9'@2, c: 'one\\ntwo\\n'@3, d: 'f g'@6, e: ['q'@9, r@9]@9}@1"},
        Form{"multi-line plain and quoted", "a: one\n  two\n\n  three\nb: 'x\n  y'\n",
             "{a: one two\\nthree@1, b: 'x y'@5}@1"},
        Form{"flow collections over lines", "a: [1,\n  2]\nb: {c: d,\n  e: [f]}\n",
             "{a: [1@1, 2@2]@1, b: {c: d@3, e: [f@4]@4}@3}@1"},
        Form{"keys as written", "Main Camera: 1\n\"q\": 2\n~: 3\n? e\n: f\n",
             "{Main Camera: 1@1, q: 2@2, ~: 3@3, e: f@5}@1"},
        Form{"duplicate keys are kept (the loader reports them)", "a: 1\na: 2\n", "{a: 1@1, a: 2@2}@1"},
        // A copy takes the line of the alias that uses it: a fault in it names that line.
        Form{"an alias is a copy of its anchor, on the alias's line",
             "a: &x\n  k: [1, &y 2]\nb: *x\nc: [*y, *x]\n",
             "{a: {k: [1@2, 2@2]@2}@1, b: {k: [1@3, 2@3]@3}@3, c: [2@4, {k: [1@4, 2@4]@4}@4]@4}@1"},
        Form{"an alias names the latest anchor of its name", "a: &x 1\nb: &x [2]\nc: *x\nd: &x [&x 3, *x]\n",
             "{a: 1@1, b: [2@2]@2, c: [2@3]@3, d: [3@4, 3@4]@4}@1"},
        Form{"an anchored empty value, used on another line", "a: &x\nb: *x\n", "{a: ~@1, b: ~@2}@1"},
        Form{"an alias of a scalar as a key", "- &k name: A\n  *k : B\n", "[{name: A@1, name: B@2}@1]@1"},
        Form{"document markers and a directive", "%YAML 1.1\n---\na: 1\n...\n", "{a: 1@3}@3"},
        Form{"no document", "# only a comment\n\n", "~@0"}, Form{"nothing", "", "~@0"},
        Form{"an empty document", "\n---\n\n", "~@4"}, Form{"a scalar root", "just text\n", "just text@1"},
        Form{"a byte order mark at the start",
             "\xef\xbb\xbf"
             "a: 1\n",
             "{a: 1@1}@1"},
        Form{"CRLF and CR line breaks count as libyaml counts them", "a: 1\r\nb: 2\rc: 3\r\n",
             "{a: 1@1, b: 2@2, c: 3@3}@1"}));

// One text that must fail. The line has to match exactly, the message only in part, so a case can
// pin the telling words and leave out the rest.
struct Fault {
    const char* what;
    std::string text;
    int line;
    const char* message; // a part of it
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.what;
}

class YamlFaults : public ::testing::TestWithParam<Fault> {};

TEST_P(YamlFaults, NameTheLineAndWhatIsWrong) {
    const Fault& c = GetParam();
    Value v = Value::scalar("untouched");
    YamlFault f;
    // This must stop the test: after a successful read there is no fault whose line and message
    // could be checked.
    ASSERT_FALSE(readYaml(c.text, v, f)) << c.what << ": " << show(v);
    EXPECT_EQ(f.line, c.line) << c.what << ": " << f.message;
    EXPECT_NE(f.message.find(c.message), std::string::npos) << c.what << ": " << f.message;
    EXPECT_EQ(show(v), "untouched@0") << c.what;
}

std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// `inner` in `depth` nested flow lists, each opened on a line of its own.
std::string nested(int depth, const std::string& inner = "1") {
    return repeat("[\n", depth) + inner + repeat("]", depth) + "\n";
}

INSTANTIATE_TEST_SUITE_P(
    Each, YamlFaults,
    ::testing::Values(
        Fault{"unclosed flow list", "objects:\n  - name: A\n    position: [0, 0\n  - name: B\n", 4,
              "did not find expected ',' or ']' (while parsing a flow sequence on line 3)"},
        Fault{"unclosed at the end", "scenes: [Main, Other\n", 2, "did not find expected ',' or ']'"},
        Fault{"unclosed at the end without a line break", "a: 1\nb: [1", 2,
              "did not find expected ',' or ']'"},
        Fault{"bad indentation", "a: 1\n  b: 2\n", 2, "mapping values are not allowed"},
        Fault{"a dedented key in a list", "objects:\n  - name: A\n   bad: [1\n", 3,
              "did not find expected '-' indicator"},
        Fault{"text after a quote", "a: 1\nb: \"c\" d\n", 2, "did not find expected key"},
        Fault{"a key running past its line", "a: 1\nb\nc: 2\n", 2, "could not find expected ':'"},
        Fault{"a tab", "objects:\n\t- name: A\n", 2,
              "a tab character that cannot start any token (indent with spaces)"},
        Fault{"a control character", std::string("a: 1\nb: x\0y\n", 12), 2,
              "control characters are not allowed (0x00)"},
        Fault{"bad UTF-8", "a: 1\n\nb: \xff\n", 3, "invalid leading UTF-8 octet (0xFF)"},
        Fault{"a core tag", "a: 1\nb: !!str 5\n", 2, "tags are not supported ('!!str')"},
        Fault{"the non-specific tag", "a: ! x\n", 1, "('!')"},
        Fault{"a tagged list", "a:\n  !!seq [1]\n", 2, "('!!seq')"},
        Fault{"a local tag on a mapping", "!thing {a: 1}\n", 1, "('!thing')"},
        Fault{"a second document", "a: 1\n---\nb: 2\n", 2, "a second document starts here"},
        Fault{"text after an end marker", "a: 1\n...\nb: 2\n", 3, "did not find expected <document start>"},
        Fault{"a byte order mark inside",
              "a: 1\n\xef\xbb\xbf"
              "b: 2\n",
              2, "a byte order mark (U+FEFF) inside the text"},
        Fault{"two byte order marks at the start",
              "\xef\xbb\xbf\xef\xbb\xbf"
              "a: 1\n",
              1, "byte order mark"},
        Fault{"a list as a key", "a: 1\n? [b]\n: c\n", 2, "a list as a mapping key"},
        Fault{"a mapping as a key", "? {b: 1}\n: c\n", 1, "a mapping as a mapping key"},
        Fault{"an alias of a list as a key", "a: &l [1]\n*l : 2\n", 2, "alias *l is a list or mapping"},
        Fault{"an alias with no anchor", "a: 1\nb: *x\nc: &x 2\n", 2, "alias *x has no anchor &x before it"},
        // The limits: the fault names the first value past one in reading order, aliases
        // expanded.
        // The 1 on line 256 is the 256th level below the root.
        Fault{"nested too deep", "a: " + nested(255), 256, "nested more than 256 levels deep"},
        Fault{"an alias inside its own anchor", "objects: &loop\n  - name: A\n    children: *loop\n", 2,
              "aliases expand without end (or nest too deep), from alias *loop on line 3"},
        Fault{"an alias inside its own flow anchor", "x: &l [1, [2, *l]]\n", 1, "from alias *l on line 1"},
        Fault{"aliases nesting too deep", "a: &a " + nested(200) + "b: " + nested(100, "*a"), 302,
              "from alias *a on line 302"},
        Fault{
            "aliases expanding a billion-fold",
            "a0: &a0 [x, x, x, x, x, x, x, x, x, x]\na1: &a1 [*a0, *a0, *a0, *a0, *a0, *a0, *a0, *a0, *a0, "
            "*a0]\na2: &a2 [*a1, *a1, *a1, *a1, *a1, *a1, *a1, *a1, *a1, *a1]\na3: &a3 [*a2, *a2, *a2, *a2, "
            "*a2, *a2, *a2, *a2, *a2, *a2]\na4: &a4 [*a3, *a3, *a3, *a3, *a3, *a3, *a3, *a3, *a3, *a3]\na5: "
            "&a5 "
            "[*a4, *a4, *a4, *a4, *a4, *a4, *a4, *a4, *a4, *a4]\n",
            6, "aliases expand without end (or nest too deep), from alias *a4 on line 6"}));

// Just inside the limits a text reads; one more value or level is a fault.
TEST(YamlLimits, ReadUpToTheLimitsAndNoFurther) {
    // One list fewer than in the "nested too deep" fault: the map, 254 lists and the 1 make 256
    // levels, counting the root. Searching backwards from position 0 tests for a prefix, which a
    // returned fault text would not have.
    EXPECT_EQ(read("a: " + nested(254)).rfind("{a: [[", 0), 0u);
    std::string list;
    // The list itself counts as a value, so 499,999 items bring the total to exactly 500,000.
    for (int i = 0; i < 499999; ++i)
        list += "- 1\n";
    Value v;
    YamlFault f;
    ASSERT_TRUE(readYaml(list, v, f)) << f.message; // the list and its 499,999 items
    EXPECT_EQ(v.items.size(), 499999u);
    list += "- 1\n";
    ASSERT_FALSE(readYaml(list, v, f));
    EXPECT_EQ(f.line, 500000);
    EXPECT_EQ(f.message, "more than 500000 values");
}

TEST(YamlLines, AreCountedAsLibyamlCountsThem) {
    // Five kinds of break: CR LF as one, CR, LF, and the Unicode breaks U+0085, U+2028 and U+2029.
    // The literal is split before e and f because both are hex digits and would otherwise be read
    // into the escape before them.
    const std::string t = "a\r\nb\rc\nd\xc2\x85"
                          "e\xe2\x80\xa8"
                          "f\xe2\x80\xa9g";
    EXPECT_EQ(yamlLineAt(t, 0), 1);
    EXPECT_EQ(yamlLineAt(t, 3), 2); // after "\r\n"
    EXPECT_EQ(yamlLineAt(t, 5), 3);
    EXPECT_EQ(yamlLineAt(t, t.find('e')), 5);
    EXPECT_EQ(yamlLineAt(t, t.size()), 7);
}

TEST(YamlContent, ReadsEveryBundledFile) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(WF_CONTENT_DIR);
    std::vector<fs::path> files = {dir / "game.yaml"};
    for (auto& e : fs::directory_iterator(dir / "scenes"))
        if (e.path().extension() == ".yaml") files.push_back(e.path());
    // Guards against a wrong or empty folder, with which the loop would pass while checking next
    // to nothing. It asks for at least two scenes beside game.yaml.
    ASSERT_GT(files.size(), 2u);
    for (auto& path : files) {
        Value v;
        YamlFault f;
        EXPECT_TRUE(readYaml(test::readFile(path), v, f)) << path << ":" << f.line << ": " << f.message;
        EXPECT_EQ(v.kind, Value::Kind::Map) << path;
    }
}

// Random edits of content-like text: each reads, or faults on a line of the text; every
// value is on a line of the text (the root of a text with no document has line 0).
TEST(YamlContent, EditedTextReadsOrFaultsOnOneOfItsLines) {
    // Between them the bases hold comments, quoted, block and flow values, an explicit key, empty
    // values, anchors and aliases, so that small edits land next to many kinds of syntax.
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
        "a: &x\n  k: [1, &y 2]\nb: *x\nc: [*y, *x]\nd: &z\ne: *z\nf:\n  -\n  - g\n"};
    // Mostly characters with a meaning in YAML. The byte 0xa1 is a UTF-8 continuation byte without
    // a lead byte, so inserting it also tries the encoding faults.
    const std::string alphabet = " :-#[]{},'\"\n~!&*|>?\\xa1.\t%@`+\r";
    // The fixed seed makes every run try the same texts. Numbers are reduced with % because the
    // standard distributions may give different results from one library to another.
    std::mt19937 rng(7);
    int read = 0, faulted = 0;
    for (int n = 0; n < 4000; ++n) {
        std::string t = bases[static_cast<std::size_t>(n) % bases.size()];
        for (int e = 0, edits = 1 + static_cast<int>(rng() % 3); e < edits; ++e) {
            // The position may be the very end, which insert accepts; the + 1 also keeps the
            // divisor above zero if the text is empty. Erasing needs a real character, hence the
            // check in case 0.
            const std::size_t at = rng() % (t.size() + 1);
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
                // The search starts one before `at`, so a position right after a line break
                // belongs to the line that begins there.
                std::size_t b = t.rfind('\n', at == 0 ? 0 : at - 1);
                b = b == std::string::npos ? 0 : b + 1;
                const std::size_t end = t.find('\n', b);
                // The copy includes its line break, or runs to the end of the text if there is
                // none. When b equals the size, substr gives an empty string rather than throwing.
                // The copy may land in the middle of another line.
                t.insert(rng() % (t.size() + 1), t.substr(b, end == std::string::npos ? end : end - b + 1));
                break;
            }
            }
        }
        const int lines = yamlLineAt(t, t.size());
        Value v;
        YamlFault f;
        if (readYaml(t, v, f)) {
            ++read;
            ASSERT_TRUE(v.line == 0 ? v.isNull() : test::linesWithin(v, lines)) << show(v) << "\ntext:\n"
                                                                                << t;
        } else {
            ++faulted;
            ASSERT_GE(f.line, 1) << f.message << "\ntext:\n" << t;
            ASSERT_LE(f.line, lines) << f.message << "\ntext:\n" << t;
            ASSERT_FALSE(f.message.empty());
        }
    }
    // Both outcomes must be common among the 4000 texts, or one half of the checks above would
    // hardly be exercised.
    EXPECT_GT(read, 500);
    EXPECT_GT(faulted, 500);
}

} // namespace
} // namespace wf
