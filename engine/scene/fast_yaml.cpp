#include "engine/scene/fast_yaml.h"

#include <yaml.h>

#include <cstdint>
#include <cstring>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

namespace wf {

namespace {

// The loader's yaml-cpp path faults past 256 levels or 500000 values; well short of that
// the text is left to it, so it is the one to say so.
constexpr std::size_t kMaxDepth = 64;
constexpr long kMaxValues = 400000;
// Both parsers limit implicit keys to about 1024 characters, counted a little differently.
constexpr std::size_t kMaxKey = 512;

// The plain words yaml-cpp reads as null (the empty one is an empty node).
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

// libyaml also breaks lines at '\r', NEL, LS and PS, which yaml-cpp does not: its line
// numbers would differ.
bool onlyNewlineBreaks(std::string_view t) {
    const auto* p = reinterpret_cast<const unsigned char*>(t.data());
    const std::size_t n = t.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Eight bytes at a time while they are ASCII without '\r' (the whole of most files).
        while (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            const std::uint64_t cr = w ^ 0x0D0D0D0D0D0D0D0DULL;
            if ((((cr - 0x0101010101010101ULL) & ~cr) | w) & 0x8080808080808080ULL) break;
            i += 8;
        }
        if (i >= n) break;
        const unsigned char c = p[i];
        if (c == '\r') return false;
        if (c == 0xC2 && i + 1 < n && p[i + 1] == 0x85) return false;
        if (c == 0xE2 && i + 2 < n && p[i + 1] == 0x80 && (p[i + 2] == 0xA8 || p[i + 2] == 0xA9))
            return false;
        // A byte order mark after the start: libyaml skips it, yaml-cpp keeps it as text.
        if (c == 0xEF && i > 0 && i + 2 < n && p[i + 1] == 0xBB && p[i + 2] == 0xBF) return false;
    }
    return true;
}

class Parser {
  public:
    explicit Parser(std::string_view text) {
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

    // The next event, or null on a parse error (left to yaml-cpp to word).
    const yaml_event_t* next() {
        if (have_) yaml_event_delete(&e_);
        have_ = ok_ && yaml_parser_parse(&p_, &e_) != 0;
        return have_ ? &e_ : nullptr;
    }

  private:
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
    std::size_t first = 0; // where its children start in the shared list
    std::string key;
    yaml_mark_t keyEnd{};   // just past the pending key
    std::size_t line = 0;   // its first line (0-based)
    std::size_t column = 0; // column of its first character
    bool wantKey = true;
    bool flow = false;
};

class Builder {
  public:
    explicit Builder(std::string_view text) : text_(text) {
        stack_.reserve(kMaxDepth + 2);
        // libyaml's marks count characters, not bytes; a byte-order mark is not counted.
        lineStarts_.push_back(text.size() >= 3 && text.compare(0, 3, "\xef\xbb\xbf") == 0 ? 3 : 0);
        for (std::size_t i = text.find('\n'); i != std::string_view::npos; i = text.find('\n', i + 1))
            lineStarts_.push_back(i + 1);
    }

    bool done() const { return done_; }
    Value& root() { return root_; }

    bool scalar(const yaml_event_t& e) {
        const auto& s = e.data.scalar;
        if (s.anchor || s.tag) return false;
        const char* text = reinterpret_cast<const char*>(s.value);
        const bool plain = s.style == YAML_PLAIN_SCALAR_STYLE;
        if (!plain && !sameScalarText(e)) return false;
        // In flow collections yaml-cpp reads ':' in plain scalars and empty nodes its own
        // way; such text is left to it.
        if (plain && !stack_.empty() && stack_.back().flow &&
            (s.length == 0 || std::memchr(text, ':', s.length)))
            return false;
        if (!stack_.empty()) {
            Frame& f = stack_.back();
            if (f.v.kind == Value::Kind::Map && f.wantKey) {
                // yaml-cpp would take a null key as ""; such a file is left to it.
                if ((plain && isNullWord(text, s.length)) || s.length > kMaxKey) return false;
                f.key.assign(text, s.length);
                f.keyEnd = e.end_mark;
                f.wantKey = false;
                return true;
            }
        }
        if (!(plain && s.length == 0) && !indentedUnder(e, false)) return false;
        int line = static_cast<int>(e.start_mark.line) + 1;
        // An empty node: yaml-cpp gives it the line of the token after it, libyaml the
        // line of the one before. An empty value of an explicit key ('?' with no ':'
        // after the key), which yaml-cpp gives the key's line, is left to it.
        if (plain && s.length == 0) {
            if (stack_.empty()) return false;
            const Frame& f = stack_.back();
            if (f.v.kind == Value::Kind::Map) {
                std::size_t i = offset(f.keyEnd);
                while (i < text_.size() && text_[i] == ' ')
                    ++i;
                if (i == text_.size() || text_[i] != ':') return false;
            }
            line += breaksBeforeNextToken(offset(e.start_mark));
        }
        Value* v = place();
        if (!v) return false;
        v->line = line;
        if (plain && isNullWord(text, s.length)) {
            v->kind = Value::Kind::Null;
        } else {
            v->kind = Value::Kind::Scalar;
            v->text.assign(text, s.length);
            v->quoted = !plain; // yaml-cpp tags every non-plain scalar "!"
        }
        return true;
    }

    bool open(const yaml_event_t& e, Value::Kind kind) {
        const bool seq = kind == Value::Kind::List;
        if (seq ? (e.data.sequence_start.anchor || e.data.sequence_start.tag)
                : (e.data.mapping_start.anchor || e.data.mapping_start.tag))
            return false;
        if (!stack_.empty() && stack_.back().v.kind == Value::Kind::Map && stack_.back().wantKey)
            return false; // a collection as a key
        if (stack_.size() >= kMaxDepth || !indentedUnder(e, seq)) return false;
        Frame& f = stack_.emplace_back();
        f.v.kind = kind;
        f.first = seq ? items_.size() : entries_.size();
        f.flow = seq ? e.data.sequence_start.style == YAML_FLOW_SEQUENCE_STYLE
                     : e.data.mapping_start.style == YAML_FLOW_MAPPING_STYLE;
        f.v.line = static_cast<int>(e.start_mark.line) + 1;
        f.line = e.start_mark.line;
        f.column = e.start_mark.column;
        return true;
    }

    bool close(const yaml_event_t& e) {
        if (stack_.empty()) return false;
        // yaml-cpp ends plain scalars at '?' in flow collections, where libyaml also takes
        // it as a key indicator; any '?' there leaves the text to yaml-cpp.
        const Frame& f = stack_.back();
        if (flowStart(f)) {
            // The whole of its lines is looked at: a '?' in a comment beside it is rare.
            const std::size_t from = lineStarts_[f.line];
            const std::size_t to =
                e.end_mark.line + 1 < lineStarts_.size() ? lineStarts_[e.end_mark.line + 1] : text_.size();
            if (from > to || text_.substr(from, to - from).find('?') != std::string_view::npos) return false;
        }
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
        Value v = std::move(top.v);
        stack_.pop_back();
        return attach(std::move(v));
    }

  private:
    // Whether yaml-cpp reads a quoted or block scalar as libyaml did. They fold empty
    // and more-indented lines differently, end a block scalar differently at a last line
    // without a break, and yaml-cpp writes the escapes \N and \_ as single bytes.
    bool sameScalarText(const yaml_event_t& e) const {
        const auto& s = e.data.scalar;
        const std::string_view v(reinterpret_cast<const char*>(s.value), s.length);
        if (s.style == YAML_LITERAL_SCALAR_STYLE || s.style == YAML_FOLDED_SCALAR_STYLE) {
            if (text_.empty() || text_.back() != '\n') return false;
            const std::string_view body = v.substr(0, v.find_last_not_of('\n') + 1);
            if (body.empty() || body.find("\n\n") != std::string_view::npos) return false;
            for (std::size_t i = 0; i != std::string_view::npos; i = body.find('\n', i + 1)) {
                const std::size_t at = i == 0 ? 0 : i + 1;
                if (at < body.size() && (body[at] == ' ' || body[at] == '\t')) return false;
            }
            return v.size() - body.size() <= 1 || s.style == YAML_LITERAL_SCALAR_STYLE;
        }
        if (e.start_mark.line != e.end_mark.line &&
            (v.find('\n') != std::string_view::npos || v.empty() || v.front() == ' ' || v.back() == ' '))
            return false;
        return s.style != YAML_DOUBLE_QUOTED_SCALAR_STYLE ||
               (v.find("\xc2\x85") == std::string_view::npos && v.find("\xc2\xa0") == std::string_view::npos);
    }

    // The byte offset of a mark.
    std::size_t offset(const yaml_mark_t& m) const {
        if (m.line >= lineStarts_.size()) return text_.size();
        std::size_t i = lineStarts_[m.line];
        for (std::size_t chars = 0; i < text_.size(); ++i) {
            if ((static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) continue; // inside a character
            if (chars++ == m.column) break;
        }
        return i;
    }

    // The outermost of nested flow collections.
    bool flowStart(const Frame& f) const { return f.flow && (&f == &stack_.front() || !(&f - 1)->flow); }

    // A value in a block collection must start right of it (a list as a map's value may
    // share the keys' column). libyaml also takes a block scalar that starts on a later
    // line at the '-' or key column, which yaml-cpp refuses; such text is left to it.
    bool indentedUnder(const yaml_event_t& e, bool list) const {
        if (stack_.empty() || stack_.back().flow) return true;
        const Frame& f = stack_.back();
        const std::size_t col = e.start_mark.column;
        return col > f.column || (col == f.column && list && f.v.kind == Value::Kind::Map);
    }

    // The line breaks between offset i and the next token: only spaces, tabs, breaks and
    // comments lie between an empty node and it.
    int breaksBeforeNextToken(std::size_t i) const {
        int breaks = 0;
        for (; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '\n') {
                ++breaks;
            } else if (c == '#') {
                while (i + 1 < text_.size() && text_[i + 1] != '\n')
                    ++i;
            } else if (c != ' ' && c != '\t') {
                break;
            }
        }
        return breaks;
    }

    // The place of the next value (the root, or a new last child of the open collection),
    // or null past the most values taken.
    Value* place() {
        if (++values_ > kMaxValues) return nullptr;
        if (stack_.empty()) {
            done_ = true;
            return &root_;
        }
        Frame& f = stack_.back();
        if (f.v.kind == Value::Kind::List) return &items_.emplace_back();
        f.wantKey = true;
        return &entries_
                    .emplace_back(std::piecewise_construct, std::forward_as_tuple(std::move(f.key)),
                                  std::tuple<>())
                    .second;
    }

    bool attach(Value&& v) {
        Value* p = place();
        if (!p) return false;
        *p = std::move(v);
        return true;
    }

    std::string_view text_;
    std::vector<std::size_t> lineStarts_;
    std::vector<Frame> stack_;
    std::vector<Value> items_;
    std::vector<std::pair<std::string, Value>> entries_;
    Value root_;
    long values_ = 0;
    bool done_ = false;
};

bool read(std::string_view text, Value& out) {
    Parser p(text);
    const yaml_event_t* e = p.next();
    if (!e || e->type != YAML_STREAM_START_EVENT || e->data.stream_start.encoding != YAML_UTF8_ENCODING)
        return false;
    e = p.next();
    // An empty stream, or directives, whose handling differs between the two parsers.
    if (!e || e->type != YAML_DOCUMENT_START_EVENT || e->data.document_start.version_directive ||
        e->data.document_start.tag_directives.start != e->data.document_start.tag_directives.end)
        return false;
    Builder b(text);
    while (!b.done()) {
        e = p.next();
        if (!e) return false;
        bool ok = false;
        switch (e->type) {
        case YAML_SCALAR_EVENT:
            ok = b.scalar(*e);
            break;
        case YAML_SEQUENCE_START_EVENT:
            ok = b.open(*e, Value::Kind::List);
            break;
        case YAML_MAPPING_START_EVENT:
            ok = b.open(*e, Value::Kind::Map);
            break;
        case YAML_SEQUENCE_END_EVENT:
        case YAML_MAPPING_END_EVENT:
            ok = b.close(*e);
            break;
        default: // aliases
            break;
        }
        if (!ok) return false;
    }
    // yaml-cpp reads only the first document; a file with more is left to it.
    e = p.next();
    if (!e || e->type != YAML_DOCUMENT_END_EVENT) return false;
    e = p.next();
    if (!e || e->type != YAML_STREAM_END_EVENT) return false;
    out = std::move(b.root());
    return true;
}

} // namespace

bool readFastYaml(std::string_view text, Value& out) {
    if (!onlyNewlineBreaks(text)) return false;
    return read(text, out);
}

} // namespace wf
