#include "engine/scene/yaml_reader.h"

#include <yaml.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace wf {

namespace {

// Aliases make a node graph, not a tree: an alias inside its own anchor, or a few anchors
// that repeat one another, would expand without end. So the tree, aliases expanded, may hold
// this many values (keys not counted) and nest this deep; the first value in reading order
// past either is the file's fault.
constexpr long kMaxValues = 500000;
constexpr std::size_t kMaxNesting = 256;
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

const char kBom[] = "\xef\xbb\xbf";

// The plain words read as null (the empty one is an empty value).
bool isNullWord(const char* s, std::size_t n) {
    switch (n) {
    case 0:
        return true;
    case 1:
        return s[0] == '~';
    case 4:
        return std::memcmp(s, "null", 4) == 0 || std::memcmp(s, "Null", 4) == 0 ||
               std::memcmp(s, "NULL", 4) == 0;
    default:
        return false;
    }
}

// The length of the line break at t[i] as libyaml reads it, or 0.
std::size_t breakAt(std::string_view t, std::size_t i) {
    const auto b = [&](std::size_t k) { return i + k < t.size() ? static_cast<unsigned char>(t[i + k]) : 0; };
    switch (b(0)) {
    case '\n':
        return 1;
    case '\r':
        return b(1) == '\n' ? 2 : 1;
    case 0xC2:
        return b(1) == 0x85 ? 2 : 0;
    case 0xE2:
        return b(1) == 0x80 && (b(2) == 0xA8 || b(2) == 0xA9) ? 3 : 0;
    default:
        return 0;
    }
}

int lineOf(const yaml_mark_t& m) {
    return static_cast<int>(m.line) + 1;
}

// The byte a mark (line and column, counted in characters) points at, or the end.
std::size_t offsetOf(std::string_view t, const yaml_mark_t& m) {
    std::size_t i = t.compare(0, 3, kBom) == 0 ? 3 : 0;
    for (std::size_t line = 0; line < m.line && i < t.size();) {
        const std::size_t n = breakAt(t, i);
        line += n != 0;
        i += n ? n : 1;
    }
    for (std::size_t chars = 0; i < t.size(); ++i) {
        if ((static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) continue; // inside a character
        if (chars++ == m.column) break;
    }
    return i;
}

// A byte order mark past the start is most likely another file pasted in, and no editor
// shows it; libyaml would skip one at the start of a line and keep one elsewhere as text.
std::size_t innerBom(std::string_view t) {
    if (t.size() >= 2 && ((t[0] == '\xff' && t[1] == '\xfe') || (t[0] == '\xfe' && t[1] == '\xff')))
        return kNone; // UTF-16, which libyaml decodes
    const std::size_t at = t.find(kBom, t.compare(0, 3, kBom) == 0 ? 3 : 0);
    return at == std::string_view::npos ? kNone : at;
}

std::string tagName(const yaml_char_t* tag) {
    const std::string t = reinterpret_cast<const char*>(tag);
    const std::string core = "tag:yaml.org,2002:";
    return t.rfind(core, 0) == 0 ? "!!" + t.substr(core.size()) : t;
}

class Parser {
  public:
    explicit Parser(std::string_view text) : text_(text) {
        ok_ = yaml_parser_initialize(&p_) != 0;
        if (ok_)
            yaml_parser_set_input_string(&p_, reinterpret_cast<const unsigned char*>(text.data()),
                                         text.size());
    }
    ~Parser() {
        if (have_) yaml_event_delete(&e_);
        if (ok_) yaml_parser_delete(&p_);
    }
    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    // The next event, or null on a parse error (then see fault()).
    const yaml_event_t* next() {
        if (have_) yaml_event_delete(&e_);
        have_ = ok_ && yaml_parser_parse(&p_, &e_) != 0;
        return have_ ? &e_ : nullptr;
    }

    // An empty value has the line of the token after it (as a reader of the text would
    // point at it): libyaml has looked at that token to know the value is empty, and it
    // waits at the head of its queue.
    int nextTokenLine() const {
        const bool queued = p_.token_available && p_.tokens.head != p_.tokens.tail;
        return clamp(lineOf(queued ? p_.tokens.head->start_mark : p_.mark));
    }

    // libyaml's account of the error, with the line of the problem.
    YamlFault fault() const {
        if (!ok_ || p_.error == YAML_MEMORY_ERROR) return {1, "out of memory"};
        YamlFault f;
        f.message = p_.problem ? p_.problem : "unreadable text";
        if (p_.error == YAML_READER_ERROR) {
            // Found while decoding the input, ahead of the scanner: a byte offset, no mark.
            f.line = yamlLineAt(text_, p_.problem_offset);
            if (p_.problem_value != -1) {
                char hex[16];
                std::snprintf(hex, sizeof hex, " (0x%02X)", static_cast<unsigned>(p_.problem_value));
                f.message += hex;
            }
            return f;
        }
        // A key that runs past its line is the fault of the line it started on.
        const bool key = p_.context && std::strcmp(p_.context, "while scanning a simple key") == 0;
        f.line = clamp(lineOf(key ? p_.context_mark : p_.problem_mark));
        const std::size_t at = offsetOf(text_, p_.problem_mark);
        if (at < text_.size() && text_[at] == '\t') {
            f.message = "found a tab character that cannot start any token (indent with spaces)";
            return f;
        }
        if (p_.context) {
            f.message += std::string(" (") + p_.context;
            if (!key && p_.context_mark.line != p_.problem_mark.line)
                f.message += " on line " + std::to_string(lineOf(p_.context_mark));
            f.message += ")";
        }
        return f;
    }

  private:
    // At the end of a text without a last line break libyaml counts one line more.
    int clamp(int line) const {
        const std::size_t n = text_.size();
        if (n > 0 && (text_[n - 1] == '\n' || text_[n - 1] == '\r' ||
                      (n >= 2 && breakAt(text_, n - 2) == 2) || (n >= 3 && breakAt(text_, n - 3) == 3)))
            return line;
        if (lastLine_ == 0) lastLine_ = yamlLineAt(text_, n);
        return std::min(line, lastLine_);
    }

    std::string_view text_;
    mutable int lastLine_ = 0;
    yaml_parser_t p_;
    yaml_event_t e_;
    bool ok_ = false;
    bool have_ = false;
};

// A collection being read; a mapping holds its pending key between key and value. Its
// children wait in the builder's shared lists until it closes, so that each collection
// gets its own list in one allocation of the right size.
struct Frame {
    Value v;
    std::size_t first = 0;      // where its children start in the shared list
    std::size_t anchor = kNone; // its entry in the anchors
    std::string key;
    bool wantKey = true;
};

// An anchored value, kept for its aliases; an open one is still being read.
struct Anchor {
    std::string name;
    Value value;
    std::size_t frame = kNone; // its collection on the stack while open
};

class Builder {
  public:
    Builder() { stack_.reserve(32); }

    Value& root() { return root_; }
    const YamlFault& fault() const { return fault_; }

    bool scalar(const yaml_event_t& e, const Parser& p) {
        const auto& s = e.data.scalar;
        if (s.tag) return tagged(e, s.tag);
        const char* text = reinterpret_cast<const char*>(s.value);
        const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE;
        const int line = lineOf(e.start_mark);
        if (wantKey()) {
            Frame& f = stack_.back();
            f.key.assign(text, s.length);
            f.wantKey = false;
            if (s.anchor) {
                Value v;
                fill(v, text, s.length, plain, line);
                keep(s.anchor, std::move(v));
            }
            return true;
        }
        if (!visit(line)) return false;
        Value* v = slot();
        fill(*v, text, s.length, plain, plain && s.length == 0 && !s.anchor ? p.nextTokenLine() : line);
        if (s.anchor) keep(s.anchor, Value(*v));
        return true;
    }

    bool open(const yaml_event_t& e, Value::Kind kind) {
        const bool list = kind == Value::Kind::List;
        const yaml_char_t* tag = list ? e.data.sequence_start.tag : e.data.mapping_start.tag;
        const yaml_char_t* anchor = list ? e.data.sequence_start.anchor : e.data.mapping_start.anchor;
        if (tag) return tagged(e, tag);
        const int line = lineOf(e.start_mark);
        if (wantKey()) return fail(line, list ? "a list as a mapping key" : "a mapping as a mapping key");
        if (!visit(line)) return false;
        Frame& f = stack_.emplace_back();
        f.v.kind = kind;
        f.v.line = line;
        f.first = list ? items_.size() : entries_.size();
        if (anchor) {
            f.anchor = anchors_.size();
            anchors_.push_back({reinterpret_cast<const char*>(anchor), Value(), stack_.size() - 1});
        }
        return true;
    }

    void close() {
        Frame& top = stack_.back();
        if (top.v.kind == Value::Kind::List) {
            const auto from = items_.begin() + static_cast<std::ptrdiff_t>(top.first);
            top.v.items.assign(std::make_move_iterator(from), std::make_move_iterator(items_.end()));
            items_.erase(from, items_.end());
        } else {
            const auto from = entries_.begin() + static_cast<std::ptrdiff_t>(top.first);
            top.v.entries.assign(std::make_move_iterator(from), std::make_move_iterator(entries_.end()));
            entries_.erase(from, entries_.end());
        }
        const std::size_t anchor = top.anchor;
        Value* v = nullptr;
        {
            Value done = std::move(top.v);
            stack_.pop_back();
            v = slot();
            *v = std::move(done);
        }
        if (anchor != kNone) {
            anchors_[anchor].value = *v;
            anchors_[anchor].frame = kNone;
        }
    }

    bool alias(const yaml_event_t& e) {
        const std::string name = reinterpret_cast<const char*>(e.data.alias.anchor);
        const int line = lineOf(e.start_mark);
        std::size_t a = anchors_.size();
        while (a > 0 && anchors_[a - 1].name != name)
            --a;
        if (a == 0) return fail(line, "alias *" + name + " has no anchor &" + name + " before it");
        const Anchor& anchor = anchors_[a - 1];
        if (wantKey()) {
            if (anchor.frame != kNone || anchor.value.kind == Value::Kind::List ||
                anchor.value.kind == Value::Kind::Map)
                return fail(line, "alias *" + name + " is a list or mapping, used as a mapping key");
            stack_.back().key = anchor.value.text;
            stack_.back().wantKey = false;
            return true;
        }
        const std::string why = "aliases expand without end (or nest too deep), from alias *" + name +
                                " on line " + std::to_string(line);
        if (anchor.frame != kNone) return fail(endlessAt(anchor.frame), why);
        long values = values_;
        // The alias that takes the text past a limit is where it went wrong.
        if (int at = 0; !within(anchor.value, stack_.size(), values, at)) return fail(line, why);
        values_ = values;
        Value* copy = slot();
        *copy = anchor.value;
        // A fault in the copy is the alias's: it names the line that uses the value, where
        // the fix may belong, not the anchor's.
        relocate(*copy, line);
        return true;
    }

  private:
    static void relocate(Value& v, int line) {
        v.line = line;
        for (auto& i : v.items)
            relocate(i, line);
        for (auto& [k, i] : v.entries)
            relocate(i, line);
    }

    bool wantKey() const {
        return !stack_.empty() && stack_.back().v.kind == Value::Kind::Map && stack_.back().wantKey;
    }

    static void fill(Value& v, const char* text, std::size_t n, bool plain, int line) {
        v.line = line;
        if (plain && isNullWord(text, n)) {
            v.kind = Value::Kind::Null;
        } else {
            v.kind = Value::Kind::Scalar;
            v.text.assign(text, n);
            v.quoted = !plain;
        }
    }

    void keep(const yaml_char_t* name, Value v) {
        anchors_.push_back({reinterpret_cast<const char*>(name), std::move(v), kNone});
    }

    bool fail(int line, std::string message) {
        fault_ = {line, std::move(message)};
        return false;
    }

    bool tagged(const yaml_event_t& e, const yaml_char_t* tag) {
        return fail(lineOf(e.start_mark), "tags are not supported ('" + tagName(tag) +
                                              "'): write the value without one, quoted to make it text");
    }

    // Counts a value that starts on `line` at the current depth, against the limits.
    bool visit(int line) {
        if (++values_ > kMaxValues) return fail(line, "more than 500000 values");
        if (stack_.size() >= kMaxNesting) return fail(line, "nested more than 256 levels deep");
        return true;
    }

    // Counts the values of `v` at depth `depth` on, in reading order: false at the first past
    // a limit, whose line goes to `at`.
    static bool within(const Value& v, std::size_t depth, long& values, int& at) {
        if (++values > kMaxValues || depth >= kMaxNesting) {
            at = v.line;
            return false;
        }
        for (auto& i : v.items)
            if (!within(i, depth + 1, values, at)) return false;
        for (auto& [k, i] : v.entries)
            if (!within(i, depth + 1, values, at)) return false;
        return true;
    }

    // An alias inside its own anchor (open collection number `frame` on the stack) stands for
    // a tree without end: the anchor holds the alias, which holds the anchor again, and so on.
    // In reading order each turn visits the open collections from the anchor's in, each
    // followed by its finished children, then the alias one turn deeper. The line of the
    // first value past a limit, as for an alias that expands too far.
    int endlessAt(std::size_t frame) const {
        std::vector<std::pair<int, std::size_t>> turn; // line, depth below the anchor
        for (std::size_t j = frame; j < stack_.size(); ++j) {
            turn.emplace_back(stack_[j].v.line, j - frame);
            for (const Value* c : finishedChildren(j))
                flatten(*c, j - frame + 1, turn);
        }
        const std::size_t step = stack_.size() - frame;
        long values = values_;
        for (std::size_t depth = stack_.size();; depth += step)
            for (auto& [line, below] : turn)
                if (++values > kMaxValues || depth + below >= kMaxNesting) return line;
    }

    std::vector<const Value*> finishedChildren(std::size_t j) const {
        const bool list = stack_[j].v.kind == Value::Kind::List;
        std::size_t end = list ? items_.size() : entries_.size();
        for (std::size_t k = j + 1; k < stack_.size(); ++k)
            if (stack_[k].v.kind == stack_[j].v.kind) {
                end = stack_[k].first;
                break;
            }
        std::vector<const Value*> out;
        for (std::size_t i = stack_[j].first; i < end; ++i)
            out.push_back(list ? &items_[i] : &entries_[i].second);
        return out;
    }

    static void flatten(const Value& v, std::size_t depth, std::vector<std::pair<int, std::size_t>>& out) {
        if (out.size() > static_cast<std::size_t>(kMaxValues)) return;
        out.emplace_back(v.line, depth);
        for (auto& i : v.items)
            flatten(i, depth + 1, out);
        for (auto& [k, i] : v.entries)
            flatten(i, depth + 1, out);
    }

    // The place of the next value: the root, or a new last child of the open collection.
    Value* slot() {
        if (stack_.empty()) return &root_;
        Frame& f = stack_.back();
        if (f.v.kind == Value::Kind::List) return &items_.emplace_back();
        f.wantKey = true;
        return &entries_
                    .emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(f.key)),
                                  std::tuple<>())
                    .second;
    }

    std::vector<Frame> stack_;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> entries_;
    std::vector<Anchor> anchors_;
    Value root_;
    YamlFault fault_;
    long values_ = 0;
};

} // namespace

int yamlLineAt(std::string_view text, std::size_t offset) {
    int line = 1;
    for (std::size_t i = 0; i < offset && i < text.size();) {
        const std::size_t n = breakAt(text, i);
        line += n != 0;
        i += n ? n : 1;
    }
    return line;
}

bool readYaml(std::string_view text, Value& out, YamlFault& fault) {
    if (const std::size_t at = innerBom(text); at != kNone) {
        fault = {yamlLineAt(text, at),
                 "a byte order mark (U+FEFF) inside the text: only the start of a file may hold one"};
        return false;
    }
    Parser p(text);
    Builder b;
    bool document = false;
    for (;;) {
        const yaml_event_t* e = p.next();
        if (!e) {
            fault = p.fault();
            return false;
        }
        bool ok = true;
        switch (e->type) {
        case YAML_DOCUMENT_START_EVENT:
            if (document) {
                fault = {lineOf(e->start_mark), "a second document starts here: a file holds one"};
                return false;
            }
            document = true;
            break;
        case YAML_STREAM_END_EVENT:
            out = std::move(b.root());
            return true;
        case YAML_SCALAR_EVENT:
            ok = b.scalar(*e, p);
            break;
        case YAML_SEQUENCE_START_EVENT:
            ok = b.open(*e, Value::Kind::List);
            break;
        case YAML_MAPPING_START_EVENT:
            ok = b.open(*e, Value::Kind::Map);
            break;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            b.close();
            break;
        case YAML_ALIAS_EVENT:
            ok = b.alias(*e);
            break;
        default: // the stream's start, a document's end
            break;
        }
        if (!ok) {
            fault = b.fault();
            return false;
        }
    }
}

} // namespace wf
